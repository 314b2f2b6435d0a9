// FM synthesiser: pitch, vibrato, levels, key scaling, tremolo, silence and output clamping.
#include "audio/opl_tone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Times of the rising zero crossings (negative to non-negative).
std::vector<size_t> rising_crossings(const std::vector<i16> &v)
{
    std::vector<size_t> c;
    for (size_t i = 1; i < v.size(); i++)
        if (v[i - 1] < 0 && v[i] >= 0)
            c.push_back(i);
    return c;
}

// Mean frequency in Hz between the first and the last rising crossing.
double measured_frequency(const std::vector<i16> &v)
{
    std::vector<size_t> c = rising_crossings(v);
    if (c.size() < 2)
        return 0;
    return (double)(c.size() - 1) * OPL_CHIP_RATE / (double)(c.back() - c.front());
}

double db(double ratio)
{
    return 20 * std::log10(ratio);
}

// A steady tone on channel 0, carrier alone.
std::unique_ptr<OplChip> steady_tone(u16 f_number, u8 block, OplVoice carrier = OPL_STEADY)
{
    std::unique_ptr<OplChip> chip = opl_new_chip();
    opl_set_channel(chip.get(), 0, 0x00, OPL_MUTE, carrier);
    opl_key(chip.get(), 0, f_number, block, true);
    return chip;
}

} // namespace

TEST(OplPitch, zero_crossings_follow_the_integer_phase_increment)
{
    // Expected = (((f << block) >> 1) x OPL_MULTIPLIER[mult] >> 1) x 49716 / 2^19.
    struct Case { u16 f; u8 block; u8 mult; double hz; };
    const Case cases[] = {
        { 577, 4, 1, 437.7168 },   // increment 4616
        { 577, 0, 1, 27.3098 },    // 288, not 288.5: the shift truncates
        { 577, 7, 1, 3501.7348 },  // 36928
        { 1023, 4, 1, 776.0629 },  // 8184
        { 577, 4, 0, 218.8584 },   // half the frequency: 2308
        { 577, 4, 11, 4377.1684 }, // 11 acts as 10: 46160
        { 577, 4, 13, 5252.6021 }, // 13 acts as 12: 55392
        { 577, 4, 15, 6565.7526 }, // 15 acts as 15: 69240
    };
    for (const Case &c : cases) {
        OplVoice carrier = OPL_STEADY;
        carrier.r20 = c.mult;
        std::unique_ptr<OplChip> chip = steady_tone(c.f, c.block, carrier);
        OplRender r = opl_render(chip.get(), OPL_CHIP_RATE);
        EXPECT_NEAR(measured_frequency(r.left), c.hz, c.hz * 2e-4)
            << "F-number " << c.f << " block " << int(c.block) << " multiple " << int(c.mult);
    }
}

TEST(OplPitch, vibrato_keeps_the_mean_pitch_and_repeats_every_8192_samples)
{
    OplVoice wobbling = OPL_STEADY;
    wobbling.r20 |= 0x40;
    std::unique_ptr<OplChip> plain_chip = steady_tone(577, 4);
    std::unique_ptr<OplChip> vibrato_chip = steady_tone(577, 4, wobbling);
    const int period = 8192;
    OplRender plain = opl_render(plain_chip.get(), 6 * period);
    OplRender vibrato = opl_render(vibrato_chip.get(), 6 * period);

    EXPECT_NEAR(measured_frequency(vibrato.left), measured_frequency(plain.left), 0.05);
    // The deviation sums to zero over a period: both tones are back in phase at every
    // multiple of 8,192 samples and stay so while the deviation is 0 (its first 1,024 samples).
    for (int k = 1; k < 6; k++)
        for (int i = k * period; i < k * period + 1024; i++)
            ASSERT_EQ(vibrato.left[i], plain.left[i]) << "sample " << i;
    bool differs = false;
    for (int i = 1024; i < period && !differs; i++)
        differs = vibrato.left[i] != plain.left[i];
    EXPECT_TRUE(differs);
}

TEST(OplLevel, full_level_peaks_at_4084_and_minus_4085)
{
    std::unique_ptr<OplChip> chip = steady_tone(577, 4);
    OplRender r = opl_render(chip.get(), 10000);
    EXPECT_EQ(opl_peak(r.left), 4084);
    EXPECT_EQ(opl_trough(r.left), -4085);
}

TEST(OplLevel, total_level_and_key_scaling_attenuate_in_steps_of_3_16_db)
{
    // Attenuation in units of 0.1875 dB: TL x 4 plus the key-scale attenuation
    // (OPL_KSL[f >> 6] x 4 - (8 - block) x 32, at least 0) shifted by the key-scale level.
    struct Case { u8 tl; u8 ksl; u16 f; u8 block; int units; };
    const Case cases[] = {
        { 1, 0, 577, 4, 4 },       // -0.75 dB per TL step
        { 2, 0, 577, 4, 8 },
        { 4, 0, 577, 4, 16 },
        { 8, 0, 577, 4, 32 },
        { 16, 0, 577, 4, 64 },
        { 32, 0, 577, 4, 128 },
        { 0, 3, 577, 4, 104 },     // 58 x 4 - 4 x 32
        { 0, 1, 577, 4, 52 },
        { 0, 2, 577, 4, 26 },
        { 0, 1, 1023, 7, 112 },    // 64 x 4 - 32, halved
        { 0, 3, 577, 0, 0 },       // 58 x 4 - 256 is below zero
        { 4, 2, 577, 4, 42 },      // both add
    };
    for (const Case &c : cases) {
        OplVoice carrier = OPL_STEADY;
        carrier.r40 = (u8)(c.ksl << 6 | c.tl);
        std::unique_ptr<OplChip> chip = steady_tone(c.f, c.block, carrier);
        OplRender r = opl_render(chip.get(), 4000);
        // 2^(-units / 32) is 0.1875 dB per unit; the magnitude is truncated to an integer.
        EXPECT_NEAR(opl_peak(r.left), 4084 * std::pow(2.0, -c.units / 32.0), 1.5)
            << "TL " << int(c.tl) << " KSL " << int(c.ksl) << " F-number " << c.f
            << " block " << int(c.block);
    }
}

TEST(OplLevel, tremolo_repeats_every_13440_samples_with_its_depth)
{
    // F-number 512, block 4: a period of exactly 128 samples, which divides 13,440, so with
    // tremolo the whole output repeats with the tremolo period.
    struct Case { u8 rBD; double depth_db; };
    const Case cases[] = { { 0x00, 1.125 }, { 0x80, 4.875 } };
    const int period = 13440;
    for (const Case &c : cases) {
        OplVoice carrier = OPL_STEADY;
        carrier.r20 |= 0x80;
        std::unique_ptr<OplChip> chip = steady_tone(512, 4, carrier);
        opl_write_register(chip.get(), 0xBD, c.rBD);
        OplRender r = opl_render(chip.get(), 2 * period + 1024);
        for (int i = 1024; i < period + 1024; i++)
            ASSERT_EQ(r.left[i + period], r.left[i]) << "sample " << i;
        bool half_differs = false;
        for (int i = 1024; i < period / 2 + 1024 && !half_differs; i++)
            half_differs = r.left[i + period / 2] != r.left[i];
        EXPECT_TRUE(half_differs);

        int loudest = 0, softest = 1 << 30;
        for (int w = 1024; w + 128 <= period + 1024; w += 128) {
            int peak = opl_peak(r.left, w, w + 128);
            loudest = std::max(loudest, peak);
            softest = std::min(softest, peak);
        }
        EXPECT_EQ(loudest, 4084);
        EXPECT_NEAR(db((double)loudest / softest), c.depth_db, 0.05) << "register 0xBD " << int(c.rBD);
    }
}

TEST(OplLevel, a_silent_channel_flips_between_0_and_minus_1)
{
    // Channel 0 plays a note and releases it at the fastest rate; channel 1 has a frequency
    // but was never keyed. Both keep running phases whose negative halves give -1.
    std::unique_ptr<OplChip> chip = opl_new_chip();
    OplVoice fast_release = OPL_STEADY;
    fast_release.r80 = 0x0F;
    opl_set_channel(chip.get(), 0, 0x00, fast_release, fast_release);
    opl_key(chip.get(), 0, 577, 4, true);
    opl_key(chip.get(), 1, 600, 4, false);
    opl_render(chip.get(), 200);
    opl_key(chip.get(), 0, 577, 4, false);
    opl_render(chip.get(), 200);
    OplRender r = opl_render(chip.get(), 5000);
    int minus_one = 0;
    for (i16 v : r.left) {
        ASSERT_TRUE(v >= -2 && v <= 0) << v;
        minus_one += v < 0;
    }
    EXPECT_GT(minus_one, 0);
    EXPECT_TRUE(std::equal(r.left.begin(), r.left.end() - 1, r.right.begin() + 1));
}

TEST(OplLevel, nine_loud_channels_clamp_to_16_bits)
{
    // Additive channels with two equal carriers peak at 8,168 each; nine of them in phase
    // pass the 16-bit range on both sides.
    std::unique_ptr<OplChip> chip = opl_new_chip();
    for (int ch = 0; ch < OPL_CHANNELS; ch++) {
        opl_set_channel(chip.get(), ch, 0x01, OPL_STEADY, OPL_STEADY);
        opl_key(chip.get(), ch, 577, 4, true);
    }
    OplRender r = opl_render(chip.get(), 2000);
    EXPECT_EQ(opl_peak(r.left), 32767);
    EXPECT_EQ(opl_trough(r.left), -32768);
    EXPECT_EQ(opl_peak(r.right), 32767);
    EXPECT_EQ(opl_trough(r.right), -32768);
}
