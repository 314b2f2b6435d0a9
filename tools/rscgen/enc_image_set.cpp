#include "enc_image_set.h"
#include "enc_bytes.h"

#include <queue>

namespace {

constexpr int ESCAPE = 256;

// Bits go out from bit 0 to bit 7 of each byte.
struct LsbWriter {
    std::vector<u8> bytes;
    u32 bits = 0;
};

void put_bit(LsbWriter &w, u32 bit)
{
    if (w.bits % 8 == 0)
        w.bytes.push_back(0);
    if (bit)
        w.bytes.back() |= (u8)(1u << (w.bits % 8));
    ++w.bits;
}

void put_byte(LsbWriter &w, u32 v)
{
    for (int i = 0; i < 8; ++i)
        put_bit(w, v >> i & 1);
}

struct HuffNode {
    u32 weight;
    int symbol;  // 0..256 for a leaf, -1 for an inner node
    int left, right;
    bool holds_escape;
};

// One code tree: its nodes and each symbol's code (path bits from the root, 1 = right).
struct HuffTree {
    std::vector<HuffNode> nodes;
    int root = -1;
    std::vector<std::vector<u8>> code = std::vector<std::vector<u8>>(257);
    u32 inner = 0;
};

// Huffman tree over the symbols of non-zero weight in `weight` (0..255) and the escape, which
// is always a leaf. Ties go to the older node, so the same weights give the same tree.
HuffTree build_tree(const u32 *weight, u32 escape_weight)
{
    HuffTree t;
    t.nodes.push_back({escape_weight, ESCAPE, -1, -1, true});
    for (int s = 0; s < 256; ++s)
        if (weight[s] > 0)
            t.nodes.push_back({weight[s], s, -1, -1, false});
    auto later = [&t](int a, int b) {
        if (t.nodes[a].weight != t.nodes[b].weight)
            return t.nodes[a].weight > t.nodes[b].weight;
        return a > b;
    };
    std::priority_queue<int, std::vector<int>, decltype(later)> q(later);
    for (int i = 0; i < (int)t.nodes.size(); ++i)
        q.push(i);
    while (q.size() > 1) {
        int a = q.top();
        q.pop();
        int b = q.top();
        q.pop();
        t.nodes.push_back({t.nodes[a].weight + t.nodes[b].weight, -1, a, b,
                           t.nodes[a].holds_escape || t.nodes[b].holds_escape});
        q.push((int)t.nodes.size() - 1);
        ++t.inner;
    }
    t.root = q.top();
    return t;
}

// Pre-order: 1 and the value for a leaf (none for the escape), 0 and both subtrees for an inner
// node. The subtree holding the escape goes left, so the escape is the first leaf read.
void write_tree(HuffTree &t, int n, std::vector<u8> &path, LsbWriter &w)
{
    HuffNode &node = t.nodes[n];
    if (node.symbol >= 0) {
        put_bit(w, 1);
        if (node.symbol != ESCAPE)
            put_byte(w, (u32)node.symbol);
        t.code[node.symbol] = path;
        return;
    }
    if (t.nodes[node.right].holds_escape)
        std::swap(node.left, node.right);
    put_bit(w, 0);
    path.push_back(0);
    write_tree(t, node.left, path, w);
    path.back() = 1;
    write_tree(t, node.right, path, w);
    path.pop_back();
}

void put_code(LsbWriter &w, const std::vector<u8> &code)
{
    for (u8 b : code)
        put_bit(w, b);
}

bool valid_set(const std::vector<EncImage> &images)
{
    if (images.empty() || images.size() > 255)
        return false;
    for (const EncImage &im : images)
        if (im.width < 1 || im.width > 255 || im.height < 1 || im.height > 255 ||
            im.pixels.size() != (size_t)im.width * (size_t)im.height)
            return false;
    return true;
}

// Header: count, width and height of each image, node limit (u16 BE), total pixels (u32 BE).
std::vector<u8> header(const std::vector<EncImage> &images, u32 node_limit, u32 total)
{
    size_t c = images.size();
    std::vector<u8> out(2 * c + 7, 0);
    out[0] = (u8)c;
    for (size_t i = 0; i < c; ++i) {
        out[1 + 2 * i] = (u8)images[i].width;
        out[2 + 2 * i] = (u8)images[i].height;
    }
    enc_put_u16_be(out, 2 * c + 1, node_limit);
    enc_put_u32_be(out, 2 * c + 3, total);
    return out;
}

std::vector<u8> all_pixels(const std::vector<EncImage> &images)
{
    std::vector<u8> px;
    for (const EncImage &im : images)
        px.insert(px.end(), im.pixels.begin(), im.pixels.end());
    return px;
}

}  // namespace

std::vector<u8> enc_image_set(const std::vector<EncImage> &images)
{
    if (!valid_set(images))
        return {};
    std::vector<u8> px = all_pixels(images);

    // A context tree codes the values seen at least twice after its pixel value; the rest
    // escape to the main tree, which also codes the first pixel.
    std::vector<u32> pairs(256 * 256, 0);
    for (size_t i = 1; i < px.size(); ++i)
        ++pairs[px[i - 1] * 256 + px[i]];
    std::vector<u32> ctx(256 * 256, 0);
    u32 ctx_escapes[256] = {};
    u32 main_weight[256] = {};
    ++main_weight[px[0]];
    for (int p = 0; p < 256; ++p)
        for (int s = 0; s < 256; ++s) {
            u32 n = pairs[p * 256 + s];
            if (n >= 2) {
                ctx[p * 256 + s] = n;
            } else if (n == 1) {
                ++ctx_escapes[p];
                ++main_weight[s];
            }
        }

    LsbWriter w;
    std::vector<HuffTree> trees;
    trees.reserve(257);
    trees.push_back(build_tree(main_weight, 0));
    for (int p = 0; p < 256; ++p)
        trees.push_back(build_tree(&ctx[p * 256], ctx_escapes[p]));
    u32 inner = 0;
    std::vector<u8> path;
    for (HuffTree &t : trees) {
        write_tree(t, t.root, path, w);
        inner += t.inner;
    }
    if (inner > 65535)
        return {};

    const HuffTree &g = trees[0];
    put_code(w, g.code[px[0]]);
    for (size_t i = 1; i < px.size(); ++i) {
        const HuffTree &t = trees[1 + px[i - 1]];
        if (ctx[px[i - 1] * 256 + px[i]] > 0) {
            put_code(w, t.code[px[i]]);
        } else {
            put_code(w, t.code[ESCAPE]);
            put_code(w, g.code[px[i]]);
        }
    }

    std::vector<u8> out = header(images, inner, (u32)px.size());
    out.insert(out.end(), w.bytes.begin(), w.bytes.end());
    return out;
}

std::vector<u8> enc_image_set_raw(const std::vector<EncImage> &images)
{
    if (!valid_set(images))
        return {};
    LsbWriter w;
    for (int t = 0; t < 257; ++t)
        put_bit(w, 1);
    for (const EncImage &im : images)
        for (u8 v : im.pixels)
            put_byte(w, v);
    std::vector<u8> out = header(images, 0, (u32)all_pixels(images).size());
    out.insert(out.end(), w.bytes.begin(), w.bytes.end());
    return out;
}

u32 enc_sprite_sheet_bytes(const std::vector<EncImage> &images)
{
    u32 n = 2 + 8 * (u32)images.size();
    for (const EncImage &im : images)
        n += (u32)((im.width + 7) / 8 * 8 * im.height);
    return n;
}
