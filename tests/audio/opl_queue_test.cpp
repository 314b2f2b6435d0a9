// FM synthesiser: the write queue and golden renders of short register streams.
#include "audio/opl_tone.h"

#include <gtest/gtest.h>

namespace {

// One write of a register stream, queued just before its sample is generated.
struct StreamWrite {
    u32 sample;
    u16 reg;
    u8 value;
};

// Renders a stream as opl-render does and returns the FNV-1a hash of the 16-bit little-endian
// left/right pairs.
u64 render_hash(const std::vector<StreamWrite> &stream, u32 samples)
{
    std::unique_ptr<OplChip> chip = opl_new_chip();
    u64 hash = 0xCBF29CE484222325ull;
    size_t next = 0;
    for (u32 s = 0; s < samples; s++) {
        for (; next < stream.size() && stream[next].sample == s; next++)
            opl_write_register_buffered(chip.get(), stream[next].reg, stream[next].value);
        i16 out[2];
        opl_generate(chip.get(), out);
        for (i16 v : out)
            for (u8 byte : { (u8)((u16)v & 0xFF), (u8)((u16)v >> 8) })
                hash = (hash ^ byte) * 0x100000001B3ull;
    }
    return hash;
}

const OplSlot &carrier_of_channel_0(const OplChip *chip)
{
    return *chip->channels[0].operators[1];
}

} // namespace

TEST(OplQueue, queued_writes_land_two_samples_apart_in_order)
{
    std::unique_ptr<OplChip> chip = opl_new_chip();
    opl_render(chip.get(), 10);
    opl_write_register_buffered(chip.get(), 0x43, 10);
    opl_write_register_buffered(chip.get(), 0x43, 20);
    opl_write_register_buffered(chip.get(), 0x43, 30);
    EXPECT_EQ(carrier_of_channel_0(chip.get()).total_level, 0);
    // The first is due at once and applied after the next sample; each further one two later.
    const u8 expected[] = { 10, 10, 20, 20, 30, 30 };
    for (u8 tl : expected) {
        opl_render(chip.get(), 1);
        EXPECT_EQ(carrier_of_channel_0(chip.get()).total_level, tl);
    }
    // A write queued later than the previous due time plus two is due at once again.
    opl_render(chip.get(), 20);
    opl_write_register_buffered(chip.get(), 0x43, 40);
    opl_render(chip.get(), 1);
    EXPECT_EQ(carrier_of_channel_0(chip.get()).total_level, 40);
}

TEST(OplQueue, a_full_ring_applies_its_oldest_write_at_once)
{
    std::unique_ptr<OplChip> chip = opl_new_chip();
    for (int i = 0; i < OPL_WRITE_RING; i++)
        opl_write_register_buffered(chip.get(), 0x43, (u8)((i + 1) & 0x3F));
    EXPECT_EQ(carrier_of_channel_0(chip.get()).total_level, 0);
    EXPECT_EQ(chip->write_sample_count, 0u);

    opl_write_register_buffered(chip.get(), 0x43, 0x2A);
    EXPECT_EQ(carrier_of_channel_0(chip.get()).total_level, 1);
    EXPECT_EQ(chip->write_sample_count, 2u);  // the due time of the oldest write

    // The rest follow two samples apart, in the order written, the newest last.
    std::vector<u8> applied;
    for (int s = 0; s < 2 * OPL_WRITE_RING + 10; s++) {
        opl_render(chip.get(), 1);
        u8 tl = carrier_of_channel_0(chip.get()).total_level;
        if (tl != (applied.empty() ? 1 : applied.back()))
            applied.push_back(tl);
        if (s % 2 == 0 && s < 2 * (OPL_WRITE_RING - 1)) {
            ASSERT_EQ(tl, (u8)((s / 2 + 1) & 0x3F)) << "sample " << s;
        }
    }
    ASSERT_EQ(applied.size(), (size_t)OPL_WRITE_RING);
    for (int i = 0; i < OPL_WRITE_RING - 1; i++)
        ASSERT_EQ(applied[i], (u8)((i + 2) & 0x3F)) << "write " << i;
    EXPECT_EQ(applied.back(), 0x2A);
}

// A bell-like FM note on channel 0 with feedback, released after a quarter of a second.
static const std::vector<StreamWrite> BELL = {
    { 0, 0x20, 0x07 }, { 0, 0x40, 0x16 }, { 0, 0x60, 0xF3 }, { 0, 0x80, 0x25 }, { 0, 0xE0, 0x00 },
    { 0, 0xC0, 0x0A },
    { 0, 0x23, 0x01 }, { 0, 0x43, 0x00 }, { 0, 0x63, 0xF2 }, { 0, 0x83, 0x36 }, { 0, 0xE3, 0x00 },
    { 0, 0xA0, 0x41 }, { 0, 0xB0, 0x32 },
    { 12000, 0xB0, 0x12 },
};

// Three channels: an additive organ with the other waveforms, deep vibrato and tremolo, key
// scaling and a note change on the same key.
static const std::vector<StreamWrite> ORGAN = {
    { 0, 0xBD, 0xC0 }, { 0, 0x08, 0x40 },
    { 0, 0x21, 0xE1 }, { 0, 0x41, 0x8A }, { 0, 0x61, 0xA4 }, { 0, 0x81, 0x17 }, { 0, 0xE1, 0x01 },
    { 0, 0x24, 0x62 }, { 0, 0x44, 0x45 }, { 0, 0x64, 0x83 }, { 0, 0x84, 0x08 }, { 0, 0xE4, 0x02 },
    { 0, 0xC1, 0x05 }, { 0, 0xA1, 0x81 }, { 0, 0xB1, 0x2D },
    { 100, 0x28, 0x31 }, { 100, 0x48, 0x05 }, { 100, 0x68, 0xF8 }, { 100, 0x88, 0x4F },
    { 100, 0xE8, 0x03 }, { 100, 0x2B, 0x21 }, { 100, 0x4B, 0xC3 }, { 100, 0x6B, 0xD6 },
    { 100, 0x8B, 0x23 }, { 100, 0xEB, 0x06 }, { 100, 0xC5, 0x0E }, { 100, 0xA5, 0xFF },
    { 100, 0xB5, 0x3B },
    { 3000, 0x32, 0x0C }, { 3000, 0x52, 0x00 }, { 3000, 0x72, 0xC1 }, { 3000, 0x92, 0x1A },
    { 3000, 0xF2, 0x07 }, { 3000, 0xC8, 0x01 }, { 3000, 0x35, 0x01 }, { 3000, 0x55, 0x04 },
    { 3000, 0x75, 0xC2 }, { 3000, 0x95, 0x13 }, { 3000, 0xA8, 0x20 }, { 3000, 0xB8, 0x26 },
    { 9000, 0xA1, 0x30 }, { 9000, 0xB1, 0x2E }, { 14000, 0xB5, 0x1B }, { 14000, 0xB8, 0x06 },
    { 16000, 0xB8, 0x26 },
};

// The driver's style: a register reset burst from 0xFF down, then notes on all nine channels
// from a fixed pseudo-random sequence, with instrument, volume and key changes.
static std::vector<StreamWrite> busy_stream()
{
    std::vector<StreamWrite> s;
    for (int r = 0xFF; r >= 0x20; r--)
        if (r < 0xA0 || r > 0xBF || r == 0xBD)
            if (r < 0xA0 ? (r & 7) < 6 && (r & 0x1F) < 0x16 : r < 0xC9 || r >= 0xE0)
                s.push_back({ 0, (u16)r, (u8)(r >= 0x40 && r < 0x60 ? 0x3F : 0) });
    u32 seed = 12345;
    auto next = [&seed](u32 n) { seed = seed * 1103515245u + 12345u; return (seed >> 16) % n; };
    for (u32 t = 500; t < 40000; t += 100 + next(400)) {
        u8 ch = (u8)next(9);
        int mod = ch / 3 * 8 + ch % 3;
        s.push_back({ t, (u16)(0xB0 + ch), (u8)next(0x20) });
        s.push_back({ t, (u16)(0x20 + mod), (u8)next(256) });
        s.push_back({ t, (u16)(0x40 + mod), (u8)next(256) });
        s.push_back({ t, (u16)(0x60 + mod), (u8)(next(256) | 0x10) });
        s.push_back({ t, (u16)(0x80 + mod), (u8)next(256) });
        s.push_back({ t, (u16)(0xE0 + mod), (u8)next(8) });
        s.push_back({ t, (u16)(0xC0 + ch), (u8)next(16) });
        s.push_back({ t, (u16)(0x23 + mod), (u8)next(256) });
        s.push_back({ t, (u16)(0x43 + mod), (u8)next(0x30) });
        s.push_back({ t, (u16)(0x63 + mod), (u8)(next(256) | 0x80) });
        s.push_back({ t, (u16)(0x83 + mod), (u8)next(256) });
        s.push_back({ t, (u16)(0xE3 + mod), (u8)next(4) });
        s.push_back({ t, (u16)(0xA0 + ch), (u8)next(256) });
        s.push_back({ t, (u16)(0xB0 + ch), (u8)(0x20 | next(0x20)) });
    }
    return s;
}

TEST(OplGolden, short_stream_renders_are_unchanged)
{
    // The same hashes come from opl-render on these streams written out as text.
    EXPECT_EQ(render_hash(BELL, 24000), 0x657D20F7F9408D60ull);
    EXPECT_EQ(render_hash(ORGAN, 20000), 0xE85AEA1B9F46160Eull);
    EXPECT_EQ(render_hash(busy_stream(), 40000), 0x9C07650F4B5AD36Dull);
}
