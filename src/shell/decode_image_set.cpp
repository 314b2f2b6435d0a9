// Image sets: a header of image sizes, then one bit stream holding 257 Huffman code trees (a main
// tree and one per preceding pixel value) and the pixels of every image, order-1 coded.
#include "shell/host_decode.h"

#include <cstdlib>

namespace {

// One above the largest byte value, so symbols and node ids share one number range: up to 256 is a
// leaf, from 257 on an inner node.
constexpr u32 ESCAPE = 256;
constexpr u32 FIRST_NODE = 257;
constexpr i32 MAX_TREE_DEPTH = 301;
// Node ids are 16 bits wide: the largest id, node limit + 256, must stay below 65,536.
constexpr u32 MAX_NODE_LIMIT = 0xFFFF - 256;

struct BitStream {
    const u8 *data;
    u32 len;
    u32 pos;
    u32 bit = 0;
    bool exhausted = false;
};

// Next bit, least significant first; 0 and the exhausted flag past the end.
u32 read_bit(BitStream *s)
{
    if (s->pos >= s->len) {
        s->exhausted = true;
        return 0;
    }
    u32 v = (s->data[s->pos] >> s->bit) & 1u;
    if (++s->bit == 8) {
        s->bit = 0;
        s->pos += 1;
    }
    return v;
}

u32 read_byte(BitStream *s)
{
    u32 v = 0;
    for (u32 k = 0; k < 8; ++k)
        v |= read_bit(s) << k;
    return v;
}

struct Trees {
    u16 *left;
    u16 *right;
    u32 node_limit;
    // Keeps counting across all 257 trees, which share the left and right arrays; node_limit
    // therefore bounds their nodes together.
    u32 next_node = FIRST_NODE;
    bool escape_seen = false;
};

// Reads one tree in pre-order; its root (a symbol 0..256 or a node id), or -1.
i32 read_tree(BitStream *s, Trees *t, i32 depth)
{
    // Past the end read_bit delivers 0, which would look like yet another inner node; this test
    // and the depth limit end the recursion on a damaged stream.
    if (depth >= MAX_TREE_DEPTH || s->exhausted)
        return -1;
    if (read_bit(s)) {
        // The first leaf of each tree is the escape and has no byte after it; every later leaf is
        // followed by its 8-bit value. The caller clears the flag before each further tree.
        if (!t->escape_seen) {
            t->escape_seen = true;
            return (i32)ESCAPE;
        }
        return (i32)read_byte(s);
    }
    u32 n = t->next_node++;
    // Node 257 counts as the first, so a limit of 3 admits ids 257 to 259, stored at indexes 0 to
    // 2.
    if (n - 256 > t->node_limit)
        return -1;
    i32 l = read_tree(s, t, depth + 1);
    if (l < 0)
        return -1;
    i32 r = read_tree(s, t, depth + 1);
    if (r < 0)
        return -1;
    t->left[n - FIRST_NODE] = (u16)l;
    t->right[n - FIRST_NODE] = (u16)r;
    return (i32)n;
}

// Walks from root r down to a leaf, taking right on 1 and left on 0. A root that is itself a leaf
// costs no bits. Children have higher ids than their parent, so the walk ends even when the stream
// has run out.
u32 read_symbol(BitStream *s, const Trees *t, u32 r)
{
    while (r > ESCAPE)
        r = read_bit(s) ? t->right[r - FIRST_NODE] : t->left[r - FIRST_NODE];
    return r;
}

struct Header {
    u32 count;
    u32 node_limit;
    u32 total;
    u32 stream;  // offset of the bit stream
};

// Reads the header when the resource is long enough for it; false otherwise.
bool read_header(const u8 *data, u32 len, Header *h)
{
    if (len < 1)
        return false;
    h->count = data[0];
    // One count byte, two size bytes per image, two for the node limit and four for the total: 3
    // images put the stream at offset 13.
    h->stream = 2 * h->count + 7;
    if (h->count < 1 || len < h->stream)
        return false;
    const u8 *p = data + 2 * h->count + 1;
    // Both header numbers are stored high byte first, unlike the bits of the stream.
    h->node_limit = (u32)p[0] << 8 | p[1];
    h->total = (u32)p[2] << 24 | (u32)p[3] << 16 | (u32)p[4] << 8 | p[5];
    return true;
}

u64 pixel_sum(const u8 *data, u32 count)
{
    u64 sum = 0;
    for (u32 i = 0; i < count; ++i)
        sum += (u32)data[1 + 2 * i] * data[2 + 2 * i];
    return sum;
}

i32 decode_fail(ImageSet *out, Trees *t, u8 *pixels, ImageSetEntry *entries)
{
    std::free(t->left);
    std::free(t->right);
    std::free(pixels);
    std::free(entries);
    *out = ImageSet{0, nullptr, nullptr};
    return -1;
}

}  // namespace

i32 host_image_set_check(const u8 *data, u32 len)
{
    Header h;
    if (!read_header(data, len, &h))
        return 0;
    u64 sum = pixel_sum(data, h.count);
    // Decoding relies on this: a non-zero total means pixels[0] exists, and equality makes the
    // image slices fill the pixel block exactly.
    return sum != 0 && sum == h.total ? 1 : 0;
}

i32 host_decode_image_set(const u8 *data, u32 len, ImageSet *out)
{
    *out = ImageSet{0, nullptr, nullptr};
    Header h;
    if (len <= 7 || !host_image_set_check(data, len) || !read_header(data, len, &h))
        return -1;
    Trees t{nullptr, nullptr, h.node_limit};
    if (h.node_limit > MAX_NODE_LIMIT)
        return -1;
    t.left = static_cast<u16 *>(std::calloc(h.node_limit + 1, sizeof(u16)));
    t.right = static_cast<u16 *>(std::calloc(h.node_limit + 1, sizeof(u16)));
    u8 *pixels = static_cast<u8 *>(std::malloc(h.total));
    ImageSetEntry *entries =
        static_cast<ImageSetEntry *>(std::calloc(h.count, sizeof(ImageSetEntry)));
    // Whichever allocations succeeded are released by decode_fail, since free ignores null.
    if (!t.left || !t.right || !pixels || !entries)
        return decode_fail(out, &t, pixels, entries);

    // One reader serves trees and pixels in turn; nothing is aligned to a byte between them.
    BitStream s{data, len, h.stream};
    i32 main_root = read_tree(&s, &t, 0);
    if (main_root < 0)
        return decode_fail(out, &t, pixels, entries);
    u32 context[256];
    for (u32 v = 0; v < 256; ++v) {
        t.escape_seen = false;
        i32 root = read_tree(&s, &t, 0);
        if (root < 0)
            return decode_fail(out, &t, pixels, entries);
        context[v] = (u32)root;
    }

    // The first pixel has no predecessor to choose a context tree, so it uses the main tree, where
    // an escape means a raw byte follows.
    u32 g = (u32)main_root;
    u32 sym = read_symbol(&s, &t, g);
    if (sym == ESCAPE)
        sym = read_byte(&s);
    pixels[0] = (u8)sym;
    for (u32 i = 1; i < h.total && !s.exhausted; ++i) {
        // The previous pixel's value picks the tree. An escape falls back to the main tree, and a
        // second escape to 8 raw bits.
        sym = read_symbol(&s, &t, context[pixels[i - 1]]);
        if (sym == ESCAPE) {
            sym = read_symbol(&s, &t, g);
            if (sym == ESCAPE)
                sym = read_byte(&s);
        }
        pixels[i] = (u8)sym;
    }
    if (s.exhausted)
        return decode_fail(out, &t, pixels, entries);

    u32 offset = 0;
    for (u32 i = 0; i < h.count; ++i) {
        entries[i].width = data[1 + 2 * i];
        entries[i].height = data[2 + 2 * i];
        entries[i].pixels = pixels + offset;
        // Images of 4x2 and 3x3 start at offsets 0 and 8 and together use 17 bytes.
        offset += (u32)entries[i].width * (u32)entries[i].height;
    }
    std::free(t.left);
    std::free(t.right);
    // Ownership of both blocks passes to the caller, who releases them with host_free_image_set;
    // the entries point into the single pixel block and are not freed one by one.
    out->count = (i32)h.count;
    out->entries = entries;
    out->pixels = pixels;
    return 0;
}

void host_free_image_set(ImageSet *set)
{
    std::free(set->entries);
    std::free(set->pixels);
    *set = ImageSet{0, nullptr, nullptr};
}
