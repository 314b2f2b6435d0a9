// The generator's encoders against the game's own decoders: whatever the encoders write, the
// game must read back exactly.
#include "enc_bytes.h"
#include "enc_image_set.h"
#include "enc_lzw.h"
#include "enc_rle.h"
#include "rsc_container.h"
#include "rscgen.h"

#include "runtime/res.h"
#include "shell/host.h"
#include "shell/host_decode.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A fixed pseudo-random byte sequence (same on every run).
std::vector<u8> noise(size_t n, u32 seed, u32 range = 256)
{
    std::vector<u8> v(n);
    for (size_t i = 0; i < n; ++i) {
        // The state wraps modulo 2^32, which is defined for u32. The output comes from bits 16 and
        // up because the low bits of such a generator repeat after short periods. A range of 16
        // gives values 0 to 15.
        seed = seed * 1103515245u + 12345u;
        v[i] = (u8)((seed >> 16) % range);
    }
    return v;
}

std::vector<u8> repeat(u8 v, size_t n) { return std::vector<u8>(n, v); }

std::vector<u8> bytes_of(const std::string &s) { return std::vector<u8>(s.begin(), s.end()); }

// Unpacks through the game's decoder exactly as the resource layer does (input = packed + 8).
std::vector<u8> unpack(const std::vector<u8> &packed, bool *ok)
{
    // The length stored in the header counts code bytes alone, so the 8 header bytes are added to
    // get the input size. A refused stream gives a null pointer, which becomes ok = false and an
    // empty vector. The decoder's buffer is copied first and then freed here.
    i32 n = 0;
    u8 *out = host_decode_lzw(packed.data(), host_packed_length(packed.data()) + PACKED_HEADER_BYTES, &n);
    *ok = out != nullptr;
    std::vector<u8> v(out, out + (out ? n : 0));
    std::free(out);
    return v;
}

// ---- LZW ---------------------------------------------------------------------------------

struct LzwCase {
    // The encoder is part of the case, so one loop can run the greedy, literal and
    // limited-dictionary forms through the same checks.
    const char *name;
    std::vector<u8> raw;
    std::function<std::vector<u8>(const std::vector<u8> &)> encode;
    u32 packed;  // expected code bytes, 0 = not pinned
};

TEST(LzwRoundTrip, every_case_unpacks_to_exactly_its_input)
{
    auto greedy = [](const std::vector<u8> &r) { return enc_lzw(r); };
    auto literal = [](const std::vector<u8> &r) { return enc_lzw_literal(r); };
    auto small_dict = [](const std::vector<u8> &r) { return enc_lzw_limited(r, 300); };
    auto full_dict = [](const std::vector<u8> &r) { return enc_lzw_limited(r, 65536); };
    // The pinned sizes follow from 9-bit codes: one literal is 9 bits, so 2 bytes; "aaa" is two
    // codes, 18 bits, so 3 bytes; three literals are 27 bits, so 4 bytes.
    const LzwCase cases[] = {
        {"one byte", {0x41}, greedy, 2},
        // "aaa": literal a, then code 258 while it is being defined.
        {"KwKwK", bytes_of("aaa"), greedy, 3},
        {"KwKwK run", repeat('x', 5000), greedy, 0},
        // Eight 9-bit literals fill exactly 9 bytes; the dropped last code needs a 10th.
        {"ends on a byte boundary", bytes_of("abcdefgh"), literal, 10},
        {"ends inside a byte", bytes_of("abc"), literal, 4},
        {"literal only", noise(20000, 7), literal, 0},
        // Random bytes add an entry per code: the dictionary passes 511 and 1023 (widths 10, 11).
        {"widens past 511 and 1023", noise(3000, 1), greedy, 0},
        {"resets at the dictionary limit", noise(20000, 2, 16), greedy, 0},
        {"resets often with a small dictionary", noise(5000, 3, 8), small_dict, 0},
        {"grows past 4,095 codes without a reset", noise(60000, 4, 16), full_dict, 0},
        {"text", bytes_of("the rain in spain falls mainly on the plain, the plain, the plain"), greedy, 0},
        {"longest resource", noise(65535, 5, 4), greedy, 0},
    };
    for (const LzwCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u8> packed = c.encode(c.raw);
        // Eight header bytes and at least one code byte must be there before the header is read
        // and bytes 4 to 7 are copied out below.
        ASSERT_GE(packed.size(), 9u);
        EXPECT_EQ(host_packed_unpacked(packed.data()), c.raw.size());
        EXPECT_EQ(host_packed_length(packed.data()) + 8u, packed.size());
        EXPECT_EQ(std::vector<u8>(packed.begin() + 4, packed.begin() + 8), (std::vector<u8>{0x00, 0x08, 0x09, 0x00}));
        if (c.packed) {
            EXPECT_EQ(host_packed_length(packed.data()), c.packed);
        }
        bool ok = false;
        std::vector<u8> out = unpack(packed, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(out, c.raw);
    }
}

TEST(LzwRoundTrip, greedy_packing_shrinks_repetitive_data)
{
    // Each greedy phrase over a single repeated byte can be one longer than the last, so 100 codes
    // cover 1 + 2 + ... + 100 = 5,050 bytes. At 9 bits each that is 113 bytes plus the header,
    // well below 200. Literals alone take 5,000 * 9 / 8 = 5,625 bytes.
    std::vector<u8> raw = repeat('x', 5000);
    EXPECT_LT(enc_lzw(raw).size(), 200u);
    EXPECT_GT(enc_lzw_literal(raw).size(), 5000u);
}

// An encoder reports refusal with an empty vector, never with a cut-off stream. The literal case
// has an input length that would still fit in the header, but its 65,535 codes of 9 bits need
// 73,727 bytes.
TEST(LzwRoundTrip, refuses_what_the_header_cannot_describe)
{
    EXPECT_TRUE(enc_lzw({}).empty());                // the reader always takes a first literal
    EXPECT_TRUE(enc_lzw(repeat(1, 65536)).empty());  // unpacked is a u16
    EXPECT_TRUE(enc_lzw_literal(noise(65535, 9)).empty());  // 9 bits a byte pass 65,534 bytes
    EXPECT_TRUE(enc_lzw_limited(bytes_of("ab"), 258).empty());
}

// ---- RLE ---------------------------------------------------------------------------------

struct RleCase {
    // An empty before is passed to the encoder as a null pointer, so it cannot skip any pixel.
    // Otherwise before has the same size as after, and the frame is decoded on top of it.
    const char *name;
    std::vector<u8> before;  // empty: paint every pixel
    std::vector<u8> after;
};

std::vector<u8> with(std::vector<u8> v, size_t at, std::vector<u8> put)
{
    // v is a copy, so the caller's picture stays as it was and calls can be nested, the innermost
    // patch being applied first. The patch must fit: at + put.size() may not pass the end of v.
    std::copy(put.begin(), put.end(), v.begin() + at);
    return v;
}

TEST(RleRoundTrip, frames_paint_exactly_the_target_picture)
{
    std::vector<u8> grey = repeat(7, 600);
    // A full repaint cannot leave any pixel alone, so a single 0x64 in the target would make the
    // encoder fail. Those values are moved to 0x65.
    std::vector<u8> noise_without_0x64 = noise(2000, 11);
    for (u8 &x : noise_without_0x64)
        x = x == 0x64 ? 0x65 : x;
    // The skip cases are about the gaps between changes. In "short and long skips" pixels 3, 9, 10
    // and 400 change, leaving gaps of 3, 5 and 389 pixels, the last one too long for a single
    // count byte, and then 199 unchanged pixels at the end.
    const RleCase cases[] = {
        {"run of 254", {}, repeat(9, 254)},
        {"run of 255 (count 255, 0)", {}, repeat(9, 255)},
        {"run of 510 (count 255, 255, 0)", {}, repeat(9, 510)},
        {"run of 1000", {}, repeat(200, 1000)},
        {"code values 0x62 and 0x63 alone", {}, {1, 0x62, 2, 0x63, 3, 0x62, 0x63, 4}},
        {"code values in long runs", {}, with(repeat(0x63, 300), 100, repeat(0x62, 50))},
        {"0x64 kept where it already is", repeat(0x64, 20), with(repeat(0x64, 20), 5, {1, 2, 3})},
        {"short and long skips", grey, with(with(with(grey, 3, {1}), 9, {2, 3}), 400, {4})},
        {"skip of 510", grey, with(grey, 511, {5})},
        {"nothing changes", grey, grey},
        {"noise without 0x64", {}, noise_without_0x64},
    };
    for (const RleCase &c : cases) {
        SCOPED_TRACE(c.name);
        u32 n = (u32)c.after.size();
        std::vector<u8> frame;
        ASSERT_EQ(enc_rle_frame(c.before.empty() ? nullptr : c.before.data(), c.after.data(), n, frame), 0);
        // A full repaint starts from 0xEE, so a pixel the frame misses shows up wherever the
        // target has another value. A partial frame must start from the same picture the encoder
        // compared against.
        std::vector<u8> pixels = c.before.empty() ? repeat(0xEE, n) : c.before;
        const u8 *cursor = frame.data();
        ASSERT_EQ(host_decode_rle(&cursor, frame.data() + frame.size(), pixels.data(), n), 0);
        // The decoder must stop exactly at the end of the frame. In an animation the next frame
        // starts where the cursor is left.
        EXPECT_EQ(cursor, frame.data() + frame.size());
        EXPECT_EQ(pixels, c.after);
    }
}

TEST(RleRoundTrip, a_changed_pixel_of_value_0x64_cannot_be_painted)
{
    std::vector<u8> before = repeat(1, 8), after = with(before, 4, {0x64});
    // The 0xAA already in the output must survive the failure, so a caller never finds half a
    // frame appended. For an animation, one such pixel in one frame refuses the whole stream.
    std::vector<u8> frame = {0xAA};
    EXPECT_EQ(enc_rle_frame(before.data(), after.data(), 8, frame), -1);
    EXPECT_EQ(frame, std::vector<u8>{0xAA});
    EXPECT_TRUE(enc_animation(repeat(0, ENC_ANIM_PIXELS), {with(repeat(0, ENC_ANIM_PIXELS), 77, {0x64})}).empty());
}

TEST(RleRoundTrip, animation_stream_replays_every_frame_over_the_window)
{
    std::vector<u8> start = noise(ENC_ANIM_PIXELS, 21, 16);
    std::vector<std::vector<u8>> frames;
    std::vector<u8> pic = start;
    // Each frame is built on the one before. The block moves 20 columns a step and is 30 wide, so
    // it overlaps the previous block by 10 columns: frame 0 paints columns 0 to 29, frame 1
    // columns 20 to 49. The colours run from 0x5F to 0x63, below the unpaintable 0x64.
    for (u32 f = 0; f < 5; ++f) {
        for (u32 y = 40; y < 60; ++y)
            for (u32 x = 20 * f; x < 20 * f + 30; ++x)
                pic[y * ENC_ANIM_WIDTH + x] = (u8)(0x5F + f);  // 0x62, 0x63 only as runs
        frames.push_back(pic);
    }
    std::vector<u8> packed = enc_animation(start, frames);
    ASSERT_FALSE(packed.empty());
    bool ok = false;
    std::vector<u8> stream = unpack(packed, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(stream[0], 5);
    // The stream is one count byte followed by the frames back to back. The window is not reset
    // between frames, because each one was encoded against the picture before it; one wrong frame
    // would spoil those after it.
    std::vector<u8> window = start;
    const u8 *cursor = stream.data() + 1, *end = stream.data() + stream.size();
    for (const std::vector<u8> &want : frames) {
        ASSERT_EQ(host_decode_rle(&cursor, end, window.data(), ENC_ANIM_PIXELS), 0);
        EXPECT_EQ(window, want);
    }
    EXPECT_EQ(cursor, end);
}

// ---- Image sets --------------------------------------------------------------------------

EncImage picture(int w, int h, const std::function<u8(int, int)> &f)
{
    // Pixels are stored row by row, with pixel (x, y) at y * w + x, and f is asked once for each
    // of them.
    EncImage im{w, h, std::vector<u8>((size_t)w * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            im.pixels[(size_t)y * w + x] = f(x, y);
    return im;
}

struct ImageSetCase {
    const char *name;
    std::vector<EncImage> images;
};

std::vector<ImageSetCase> image_set_cases()
{
    // These pictures feed three tests. They include the smallest size, a single colour, equal
    // frames, little repetition, and sides of 255, the largest accepted since 256 is refused
    // further down. Stripes are 10 columns wide in colours 1 to 4, so column 40 is back at colour
    // 1.
    return {
        {"one pixel", {picture(1, 1, [](int, int) { return (u8)42; })}},
        {"one colour", {picture(40, 30, [](int, int) { return (u8)3; })}},
        {"stripes", {picture(160, 109, [](int x, int) { return (u8)(x / 10 % 4 + 1); })}},
        {"figure frames", std::vector<EncImage>(10, picture(13, 19, [](int x, int y) { return (u8)((x * y) % 5); }))},
        {"noise", {picture(64, 64, [](int x, int y) { return (u8)((x * 7919 + y * 104729) >> 3); })}},
        {"mixed sizes",
         {picture(8, 8, [](int x, int y) { return (u8)(x == y); }), picture(255, 3, [](int x, int) { return (u8)x; }),
          picture(2, 255, [](int, int y) { return (u8)(y & 1 ? 255 : 0); })}},
        {"largest picture", {picture(255, 255, [](int x, int y) { return (u8)((x / 16 + y / 16) % 7); })}},
    };
}

void expect_decodes_to(const std::vector<u8> &set, const std::vector<EncImage> &images)
{
    // The two calls signal success differently: the check returns 1, the decoder 0. A failed
    // ASSERT leaves only this helper, so the caller goes on with its next case. The count is
    // asserted before the loop because it indexes out.entries by the expected number of pictures.
    ASSERT_EQ(host_image_set_check(set.data(), (u32)set.size()), 1);
    ImageSet out{};
    ASSERT_EQ(host_decode_image_set(set.data(), (u32)set.size(), &out), 0);
    ASSERT_EQ(out.count, (i32)images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out.entries[i].width, images[i].width);
        EXPECT_EQ(out.entries[i].height, images[i].height);
        EXPECT_EQ(std::vector<u8>(out.entries[i].pixels, out.entries[i].pixels + images[i].pixels.size()),
                  images[i].pixels);
    }
    host_free_image_set(&out);
}

TEST(ImageSetRoundTrip, huffman_and_escape_only_forms_decode_to_the_pictures)
{
    for (const ImageSetCase &c : image_set_cases()) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("huffman");
            expect_decodes_to(enc_image_set(c.images), c.images);
        }
        {
            SCOPED_TRACE("escape only");
            std::vector<u8> raw = enc_image_set_raw(c.images);
            // The position depends on the number of pictures, two bytes for each. With one picture
            // h is 9 and the limit is read from bytes 3 and 4, high byte first; with ten h is 27
            // and it is bytes 21 and 22.
            size_t h = 2 * c.images.size() + 7;
            EXPECT_EQ(raw[h - 6] << 8 | raw[h - 5], 0);  // node limit
            expect_decodes_to(raw, c.images);
        }
    }
}

TEST(ImageSetRoundTrip, huffman_form_is_smaller_for_pictures_with_structure)
{
    // The Huffman form must be under half the escape-only size. A single pixel has nothing to
    // save, and the noise picture has too little repetition to expect such a gain.
    for (const ImageSetCase &c : image_set_cases()) {
        if (std::string(c.name) == "noise" || std::string(c.name) == "one pixel")
            continue;
        SCOPED_TRACE(c.name);
        EXPECT_LT(enc_image_set(c.images).size() * 2, enc_image_set_raw(c.images).size());
    }
}

TEST(ImageSetRoundTrip, a_stream_cut_short_is_refused)
{
    for (const ImageSetCase &c : image_set_cases()) {
        SCOPED_TRACE(c.name);
        for (const std::vector<u8> &set : {enc_image_set(c.images), enc_image_set_raw(c.images)}) {
            ImageSet out{};
            // Only the last byte is withheld, so both forms must need their whole stream. A
            // refused set leaves no pictures and no pixel buffer behind.
            EXPECT_EQ(host_decode_image_set(set.data(), (u32)set.size() - 1, &out), -1);
            EXPECT_EQ(out.count, 0);
            EXPECT_EQ(out.pixels, nullptr);
        }
    }
}

TEST(ImageSetRoundTrip, sets_the_header_cannot_describe_are_refused)
{
    EncImage ok = picture(4, 4, [](int, int) { return (u8)1; });
    // Each set breaks one rule: no pictures, 256 pictures, width 0, width 256, and 15 pixels where
    // 4 x 4 needs 16. The 256 pictures are valid by themselves, so only their number can be the
    // reason.
    const std::vector<EncImage> bad[] = {
        {},
        std::vector<EncImage>(256, ok),
        {EncImage{0, 4, {}}},
        {EncImage{256, 1, std::vector<u8>(256)}},
        {EncImage{4, 4, std::vector<u8>(15)}},
    };
    for (const std::vector<EncImage> &set : bad) {
        EXPECT_TRUE(enc_image_set(set).empty());
        EXPECT_TRUE(enc_image_set_raw(set).empty());
    }
}

// ---- Container and directory -------------------------------------------------------------

TEST(ContainerRoundTrip, the_game_unwraps_exactly_the_input)
{
    const std::vector<u8> inputs[] = {{}, {1}, noise(100000, 31), repeat(5, 300000)};
    for (const std::vector<u8> &raw : inputs) {
        SCOPED_TRACE(raw.size());
        std::vector<u8> c = rsc_container(raw);
        // The table points into c, so it is unregistered at the end of the pass, before c goes
        // away. Every pass uses the same name, so the cache must be emptied or a later input would
        // get an earlier answer.
        HostResource table[] = {{"SOURCE1", c.data(), (u32)c.size()}};
        host_set_resources(table, 1);
        host_clear_data_cache();
        // Starting at -1 proves that the size is written even for the empty input, which must give
        // a non-null pointer and size 0. The comparison has to come before the cache is cleared,
        // since out may point into it.
        i32 size = -1;
        const u8 *out = host_load_data_resource("SOURCE1", &size);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ((size_t)size, raw.size());
        EXPECT_TRUE(raw.empty() || std::memcmp(out, raw.data(), raw.size()) == 0);
        host_clear_data_cache();
        host_set_resources(nullptr, 0);
    }
}

TEST(DirectoryRoundTrip, the_game_finds_every_resource_in_its_file)
{
    std::vector<Resource> all = {
        {0, 1, bytes_of("first")}, {599, 1, noise(65534, 41)}, {7, 2, bytes_of("seven")}, {300, 2, {9}},
    };
    std::vector<u8> f1 = rsc_build_file(all, 1), f2 = rsc_build_file(all, 2);
    // File 2 holds 3,600 bytes of directory, then "seven" with 5 bytes and resource 300 with 1.
    // The resources of file 1 add nothing to it.
    EXPECT_EQ(f2.size(), 3600u + 6);
    res_install_data_files(f1.data(), (u32)f1.size(), f2.data(), (u32)f2.size());
    for (const Resource &r : all) {
        SCOPED_TRACE(r.number);
        u32 len = 0;
        const u8 *p = res_find(r.number, &len);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::vector<u8>(p, p + len), r.bytes);
    }
    // Number 1 is in neither file, so the lookup must return null instead of a neighbour's bytes.
    u32 len = 0;
    EXPECT_EQ(res_find(1, &len), nullptr);
    res_forget_data_files();
}

}  // namespace
