// FM synthesiser: waveforms, connections, feedback, the order of the stereo outputs and the
// registers that change nothing.
#include "audio/opl_tone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// F-number 512, block 4, multiple 1: a period of exactly 128 samples.
const u16 EXACT_F = 512;
const u8 EXACT_BLOCK = 4;

// Magnitude of the k-th harmonic of a tone with a period of 128 samples.
double harmonic(const std::vector<i16> &v, size_t from, int k)
{
    const double pi = 3.14159265358979323846;
    double re = 0, im = 0;
    for (size_t i = from; i < v.size(); i++) {
        double a = 2 * pi * k * (double)(i - from) / 128.0;
        re += v[i] * std::cos(a);
        im += v[i] * std::sin(a);
    }
    return std::hypot(re, im);
}

} // namespace

TEST(OplWaveform, exponent_and_log_sine_tables_follow_their_formulas)
{
    // round(1024 x 2^((255 - i) / 256)) and round(-256 x log2(sin((i + 0.5) x pi / 512))).
    EXPECT_EQ(OPL_EXP[0], 2042);
    EXPECT_EQ(OPL_EXP[128], 1444);
    EXPECT_EQ(OPL_EXP[255], 1024);
    EXPECT_EQ(OPL_LOG_SINE[0], 2137);
    EXPECT_EQ(OPL_LOG_SINE[1], 1731);
    EXPECT_EQ(OPL_LOG_SINE[128], 127);
    EXPECT_EQ(OPL_LOG_SINE[247], 1);
    EXPECT_EQ(OPL_LOG_SINE[248], 0);
    EXPECT_EQ(OPL_LOG_SINE[255], 0);
    for (int i = 1; i < 256; i++) {
        ASSERT_LT(OPL_EXP[i], OPL_EXP[i - 1]) << i;
        ASSERT_LE(OPL_LOG_SINE[i], OPL_LOG_SINE[i - 1]) << i;
    }
}

TEST(OplWaveform, each_waveform_has_its_sign_in_each_quarter)
{
    // Expected sign of the output in the four quarters of the phase: 1, 0 (silent) or -1.
    struct Case { u8 waveform; int sign[4]; };
    const Case cases[] = {
        { 0, { 1, 1, -1, -1 } },   // sine
        { 1, { 1, 1, 0, 0 } },     // half sine
        { 2, { 1, 1, 1, 1 } },     // absolute sine
        { 3, { 1, 0, 1, 0 } },     // quarter sine
    };
    for (const Case &c : cases) {
        std::unique_ptr<OplChip> chip = opl_new_chip();
        OplVoice carrier = OPL_STEADY;
        carrier.rE0 = c.waveform;
        opl_set_channel(chip.get(), 0, 0x00, OPL_MUTE, carrier);
        opl_key(chip.get(), 0, EXACT_F, EXACT_BLOCK, true);
        opl_render(chip.get(), 10);
        const OplSlot &slot = *chip->channels[0].operators[1];
        for (int i = 0; i < 1024; i++) {
            i16 out[2];
            opl_generate(chip.get(), out);
            int quarter = (slot.phase_index >> 8) & 3;
            int sign = out[0] > 0 ? 1 : out[0] < 0 ? -1 : 0;
            ASSERT_EQ(sign, c.sign[quarter]) << "waveform " << int(c.waveform) << " phase "
                                             << slot.phase_index;
        }
    }
}

TEST(OplWaveform, values_4_to_7_select_their_low_two_bits)
{
    for (u8 value = 4; value < 8; value++) {
        OplRender r[2];
        for (int k = 0; k < 2; k++) {
            std::unique_ptr<OplChip> chip = opl_new_chip();
            OplVoice modulator = { 0x02, 0x10, 0xF0, 0x00, (u8)(k ? value : value & 3) };
            opl_set_channel(chip.get(), 0, 0x01, modulator, modulator);
            opl_key(chip.get(), 0, 577, 4, true);
            r[k] = opl_render(chip.get(), 2000);
        }
        EXPECT_EQ(r[1].left, r[0].left) << "waveform value " << int(value);
    }
}

TEST(OplConnection, additive_adds_both_operators_and_fm_hears_only_the_carrier)
{
    struct Case { u8 rC0; int peak; int trough; };
    const Case cases[] = {
        { 0x01, 8168, -8170 },     // two equal carriers in phase: twice 4084 and -4085
        { 0x00, 4084, -4085 },     // the modulator bends the carrier's phase but is not heard
    };
    for (const Case &c : cases) {
        std::unique_ptr<OplChip> chip = opl_new_chip();
        opl_set_channel(chip.get(), 0, c.rC0, OPL_STEADY, OPL_STEADY);
        opl_key(chip.get(), 0, 577, 4, true);
        OplRender r = opl_render(chip.get(), 10000);
        EXPECT_EQ(opl_peak(r.left), c.peak) << "connection " << int(c.rC0);
        EXPECT_EQ(opl_trough(r.left), c.trough) << "connection " << int(c.rC0);
    }
}

TEST(OplConnection, feedback_raises_the_second_and_third_harmonics)
{
    // The modulator heard alone (additive, silent carrier), with and without self-modulation.
    double overtone_ratio[2];
    for (int k = 0; k < 2; k++) {
        std::unique_ptr<OplChip> chip = opl_new_chip();
        u8 feedback = k ? 7 : 0;
        opl_set_channel(chip.get(), 0, (u8)(feedback << 1 | 1), OPL_STEADY, OPL_MUTE);
        opl_key(chip.get(), 0, EXACT_F, EXACT_BLOCK, true);
        OplRender r = opl_render(chip.get(), 128 * 65);
        double fundamental = harmonic(r.left, 128, 1);
        overtone_ratio[k] = (harmonic(r.left, 128, 2) + harmonic(r.left, 128, 3)) / fundamental;
    }
    EXPECT_LT(overtone_ratio[0], 0.01);
    EXPECT_GT(overtone_ratio[1], 0.2);
}

TEST(OplOutputOrder, right_lags_left_for_channels_0_to_5_only)
{
    // Left is mixed after operators 0-14: channels 0-5 of this sample, the carriers of 6-8
    // of the previous one. Right is the previous sample's full mix.
    for (int channel : { 0, 5, 6, 8 }) {
        std::unique_ptr<OplChip> chip = opl_new_chip();
        opl_set_channel(chip.get(), channel, 0x00, OplVoice{ 0x01, 0x20, 0xF0, 0x00, 0x00 },
                        OPL_STEADY);
        opl_key(chip.get(), channel, 577, 4, true);
        OplRender r = opl_render(chip.get(), 5000);
        ASSERT_NE(opl_peak(r.left), 0);
        if (channel < 6) {
            EXPECT_TRUE(std::equal(r.left.begin(), r.left.end() - 1, r.right.begin() + 1))
                << "channel " << channel;
            EXPECT_NE(r.left, r.right);
        } else {
            EXPECT_EQ(r.left, r.right) << "channel " << channel;
        }
    }
}

TEST(OplRegisters, unmapped_and_second_bank_registers_change_nothing)
{
    // Nine different tones with audible modulators; one chip also gets 0xFF written to every
    // register that maps to nothing, and to the second bank, which is not built.
    std::vector<u16> unmapped = { 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x09, 0x0F, 0x10, 0x1F };
    for (int group : { 0x20, 0x40, 0x60, 0x80, 0xE0 }) {
        for (int low : { 0x06, 0x07, 0x0E, 0x0F })
            unmapped.push_back((u16)(group + low));
        for (int low = 0x16; low <= 0x1F; low++)
            unmapped.push_back((u16)(group + low));
    }
    for (int r = 0xA9; r <= 0xAF; r++) unmapped.push_back((u16)r);
    for (int r = 0xB9; r <= 0xBC; r++) unmapped.push_back((u16)r);
    unmapped.push_back(0xBE);
    unmapped.push_back(0xBF);
    for (int r = 0xC9; r <= 0xDF; r++) unmapped.push_back((u16)r);
    for (int r = 0x100; r <= 0x1FF; r++) unmapped.push_back((u16)r);

    OplRender r[2];
    for (int k = 0; k < 2; k++) {
        std::unique_ptr<OplChip> chip = opl_new_chip();
        for (int ch = 0; ch < OPL_CHANNELS; ch++) {
            OplVoice modulator = { (u8)(0x01 + ch % 4), (u8)(0x08 + ch), 0xF2, 0x24, (u8)(ch & 3) };
            opl_set_channel(chip.get(), ch, (u8)(ch << 1 & 0x0E), modulator, OPL_STEADY);
            opl_key(chip.get(), ch, (u16)(300 + 70 * ch), (u8)(2 + ch % 3), true);
        }
        opl_render(chip.get(), 1000);
        if (k)
            for (u16 reg : unmapped)
                opl_write_register(chip.get(), reg, 0xFF);
        r[k] = opl_render(chip.get(), 4000);
    }
    EXPECT_EQ(r[1].left, r[0].left);
    EXPECT_EQ(r[1].right, r[0].right);
}

// The chip keeps values derived from its registers (phase increments, levels, envelope rates,
// feedback, waveform) between writes. A register changed under sounding notes must take full
// effect at once: writing every register again with the value it holds then changes nothing.
TEST(OplRegisters, a_change_under_a_sounding_note_needs_no_second_write)
{
    // Three voices: vibrato and tremolo with feedback and key scaling; additive with multiples
    // 0 and 15 and a slow decay; sustained with key scale level 3.
    const u8 setup[][2] = {
        { 0x20, 0xF3 }, { 0x40, 0x92 }, { 0x60, 0xA4 }, { 0x80, 0x35 }, { 0xE0, 0x01 },
        { 0x23, 0xD1 }, { 0x43, 0x40 }, { 0x63, 0xF6 }, { 0x83, 0x14 }, { 0xC0, 0x0A },
        { 0x21, 0x10 }, { 0x41, 0x20 }, { 0x61, 0xC8 }, { 0x81, 0x57 }, { 0xE1, 0x03 },
        { 0x24, 0x2F }, { 0x44, 0xC4 }, { 0x64, 0xF4 }, { 0x84, 0xF2 }, { 0xE4, 0x02 },
        { 0xC1, 0x01 },
        { 0x22, 0x27 }, { 0x42, 0xD8 }, { 0x62, 0xFF }, { 0x82, 0x0F }, { 0xE2, 0x02 },
        { 0x25, 0x61 }, { 0x45, 0x80 }, { 0x65, 0xF1 }, { 0x85, 0xF8 }, { 0xC2, 0x06 },
        { 0xA0, 0xC5 }, { 0xB0, 0x36 }, { 0xA1, 0x58 }, { 0xB1, 0x2D }, { 0xA2, 0xFF }, { 0xB2, 0x3F },
    };
    struct Change {
        const char *what;
        u8 reg, value;
    };
    const Change changes[] = {
        { "multiple", 0x20, 0xFE }, { "vibrato off", 0x23, 0x91 }, { "vibrato on", 0x21, 0x50 },
        { "total level", 0x43, 0x10 }, { "key scale level", 0x45, 0x40 },
        { "decay rate", 0x64, 0xFC }, { "key scale rate", 0x24, 0x3F },
        { "release rate", 0x83, 0x1F }, { "sustain and release", 0x85, 0x2A },
        { "waveform", 0xE0, 0x02 }, { "feedback", 0xC0, 0x0E }, { "connection", 0xC1, 0x00 },
        { "F-number", 0xA0, 0x20 }, { "block", 0xB1, 0x21 }, { "depth", 0xBD, 0xC0 },
        { "key-off", 0xB2, 0x1F },
    };
    // Not in the table: note select (0x08) reaches a channel's key scaling only with its next
    // F-number or block write.
    for (const Change &change : changes) {
        OplRender renders[2];
        for (int again = 0; again < 2; again++) {
            std::unique_ptr<OplChip> chip = opl_new_chip();
            u8 held[256] = {};
            auto write = [&](u8 reg, u8 value) {
                opl_write_register(chip.get(), reg, value);
                held[reg] = value;
            };
            for (const auto &w : setup)
                write(w[0], w[1]);
            opl_render(chip.get(), 3000);
            write(change.reg, change.value);
            if (again)
                for (const auto &w : setup)
                    opl_write_register(chip.get(), w[0], held[w[0]]);
            renders[again] = opl_render(chip.get(), 12000);
        }
        EXPECT_GT(opl_peak(renders[0].left), 500) << change.what;
        EXPECT_EQ(renders[0].left, renders[1].left) << change.what;
        EXPECT_EQ(renders[0].right, renders[1].right) << change.what;
    }
}
