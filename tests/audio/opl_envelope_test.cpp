// FM synthesiser: envelope times and states, measured from the output with a key-scale
// contribution of 0 (key-scale rate off, block 1).
#include "audio/opl_tone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Multiple 15 at F-number 512, block 1: the phase index moves by 15 a sample, so every cycle
// of about 68 samples passes the peak of the log-sine table and shows the level exactly.
const u16 PROBE_F = 512;
const u8 PROBE_BLOCK = 1;

std::unique_ptr<OplChip> probe(OplVoice carrier)
{
    std::unique_ptr<OplChip> chip = opl_new_chip();
    carrier.r20 = (u8)((carrier.r20 & 0xF0) | 0x0F);
    opl_set_channel(chip.get(), 0, 0x00, OPL_MUTE, carrier);
    opl_key(chip.get(), 0, PROBE_F, PROBE_BLOCK, true);
    return chip;
}

const OplSlot &carrier_of(const OplChip *chip)
{
    return *chip->channels[0].operators[1];
}

// Samples until the left output first reaches full level, or -1 within the limit.
int samples_to_full_level(OplChip *chip, int limit)
{
    for (int i = 0; i < limit; i++) {
        i16 out[2];
        opl_generate(chip, out);
        if (out[0] == 4084)
            return i;
    }
    return -1;
}

// Samples until the carrier's envelope reaches 511, or -1 within the limit.
int samples_to_silence(OplChip *chip, int limit)
{
    for (int i = 0; i < limit; i++) {
        i16 out[2];
        opl_generate(chip, out);
        if (carrier_of(chip).envelope_level == 511)
            return i;
    }
    return -1;
}

bool all_silent(const OplRender &r)
{
    for (i16 v : r.left)
        if (v != 0 && v != -1)
            return false;
    return true;
}

} // namespace

TEST(OplEnvelope, attack_from_silence_halves_with_each_rate_step)
{
    // About 2,842 ms at rate 1, halved with each step (rate 4 about 355 ms, 7 about 44 ms).
    for (u8 rate = 1; rate <= 8; rate++) {
        std::unique_ptr<OplChip> chip = probe(OplVoice{ 0, 0, (u8)(rate << 4), 0, 0 });
        double expected_ms = 2842.0 / (1 << (rate - 1));
        int n = samples_to_full_level(chip.get(), 3 * OPL_CHIP_RATE);
        ASSERT_GT(n, 0) << "rate " << int(rate);
        EXPECT_NEAR(n * 1000.0 / OPL_CHIP_RATE, expected_ms, expected_ms * 0.03 + 1.5)
            << "rate " << int(rate);
    }
}

TEST(OplEnvelope, release_takes_504_times_2_to_the_13_minus_rate_samples)
{
    for (u8 rate = 6; rate <= 15; rate++) {
        std::unique_ptr<OplChip> chip = probe(OplVoice{ 0x20, 0, 0xF0, rate, 0 });
        opl_render(chip.get(), 100);
        ASSERT_EQ(carrier_of(chip.get()).envelope_level, 0);
        opl_key(chip.get(), 0, PROBE_F, PROBE_BLOCK, false);
        double expected = 504.0 * std::ldexp(1.0, 13 - rate);
        int n = samples_to_silence(chip.get(), 80000);
        EXPECT_NEAR(n, expected, expected * 0.02 + 4) << "rate " << int(rate);
    }
}

TEST(OplEnvelope, attack_15_reaches_level_0_in_the_key_on_sample)
{
    // A key-on queued before sample 100 is applied after it, so sample 101 is the key-on
    // sample: its level is 0 at once, and the operator is heard from sample 102 on output A
    // and from sample 103 on output B.
    std::unique_ptr<OplChip> chip = opl_new_chip();
    opl_set_channel(chip.get(), 0, 0x00, OPL_MUTE, OplVoice{ 0x0F, 0x00, 0xF0, 0x00, 0x00 });
    opl_write_register(chip.get(), 0xA0, PROBE_F & 0xFF);
    opl_write_register(chip.get(), 0xB0, (u8)(PROBE_F >> 8 | PROBE_BLOCK << 2));
    OplRender before = opl_render(chip.get(), 100);
    EXPECT_TRUE(all_silent(before));
    opl_write_register_buffered(chip.get(), 0xB0, (u8)(PROBE_F >> 8 | PROBE_BLOCK << 2 | 0x20));
    OplRender r = opl_render(chip.get(), 4);  // samples 100..103
    EXPECT_EQ(r.left[1], 0);
    EXPECT_EQ(carrier_of(chip.get()).envelope_level, 0);
    EXPECT_GT(r.left[2], 0);
    EXPECT_EQ(r.right[2], 0);
    EXPECT_EQ(r.right[3], r.left[2]);
}

TEST(OplEnvelope, attack_0_never_sounds_and_release_0_never_releases)
{
    std::unique_ptr<OplChip> mute = probe(OplVoice{ 0, 0, 0x00, 0, 0 });
    EXPECT_TRUE(all_silent(opl_render(mute.get(), OPL_CHIP_RATE)));

    std::unique_ptr<OplChip> held = probe(OplVoice{ 0, 0, 0xF0, 0x00, 0 });
    opl_render(held.get(), 100);
    opl_key(held.get(), 0, PROBE_F, PROBE_BLOCK, false);
    OplRender r = opl_render(held.get(), OPL_CHIP_RATE);
    EXPECT_EQ(opl_peak(r.left, r.left.size() - 1000), 4084);
    EXPECT_EQ(carrier_of(held.get()).envelope_state, OPL_RELEASE);
}

TEST(OplEnvelope, sustain_is_held_only_with_the_envelope_type_bit)
{
    // Decay 15 to sustain level 4 (-12 dB), release rate 5. With the envelope-type bit the
    // level stays while the key is held; without it the sustain phase fades at the release rate.
    for (u8 hold : { 0x20, 0x00 }) {
        std::unique_ptr<OplChip> chip = probe(OplVoice{ hold, 0x00, 0xFF, 0x45, 0x00 });
        opl_render(chip.get(), 100);
        EXPECT_EQ(carrier_of(chip.get()).envelope_state, OPL_SUSTAIN);
        OplRender r = opl_render(chip.get(), OPL_CHIP_RATE / 2);
        int first = opl_peak(r.left, 0, 300);
        int last = opl_peak(r.left, r.left.size() - 500);
        EXPECT_NEAR(first, 1021, 25) << "hold " << int(hold);  // level 64: 4084 >> 2
        if (hold)
            EXPECT_EQ(last, first);
        else
            EXPECT_LT(last, first / 4);
    }
}

TEST(OplEnvelope, sustain_level_15_decays_out_of_hearing)
{
    // Level 15 is stored as 31: the decay goes on to level 496, 93 dB down, where the output is
    // silence. With the envelope-type bit it stays there; without it the release rate carries
    // it on into the off region, where it is held at 511.
    for (u8 hold : { 0x20, 0x00 }) {
        std::unique_ptr<OplChip> chip = probe(OplVoice{ hold, 0x00, 0xFF, 0xFF, 0x00 });
        EXPECT_EQ(carrier_of(chip.get()).sustain_level, 31);
        opl_render(chip.get(), 200);
        EXPECT_EQ(carrier_of(chip.get()).envelope_state, OPL_SUSTAIN);
        EXPECT_GE(carrier_of(chip.get()).envelope_level, 496);
        EXPECT_TRUE(all_silent(opl_render(chip.get(), 5000)));
        EXPECT_EQ(carrier_of(chip.get()).envelope_level == 511, hold == 0) << "hold " << int(hold);
    }
}

TEST(OplEnvelope, key_on_restarts_only_from_release)
{
    // A slow attack (7), a decay (5) towards sustain level 2 and the sustain itself: a second
    // key-on in any of them changes nothing against a tone that was keyed once.
    const OplVoice voice = { 0x20, 0x00, 0x75, 0x2F, 0x00 };
    for (int at : { 500, 3000, 20000 }) {
        std::unique_ptr<OplChip> once = probe(voice);
        std::unique_ptr<OplChip> twice = probe(voice);
        opl_render(once.get(), at);
        opl_render(twice.get(), at);
        u8 state = carrier_of(twice.get()).envelope_state;
        EXPECT_EQ(state, at == 500 ? OPL_ATTACK : at == 3000 ? OPL_DECAY : OPL_SUSTAIN);
        opl_key(twice.get(), 0, PROBE_F, PROBE_BLOCK, true);
        EXPECT_EQ(opl_render(twice.get(), 3000).left, opl_render(once.get(), 3000).left)
            << "state " << int(state);
    }

    // From release the key-on resets the phase and restarts the attack, so with attack 15 the
    // tone plays exactly as a freshly keyed one from the sample after the key-on sample (which
    // is still heard at the released level).
    const OplVoice instant = { 0x20, 0x00, 0xF0, 0x04, 0x00 };
    std::unique_ptr<OplChip> fresh = probe(instant);
    std::unique_ptr<OplChip> again = probe(instant);
    opl_render(again.get(), 777);
    opl_key(again.get(), 0, PROBE_F, PROBE_BLOCK, false);
    opl_render(again.get(), 1001);
    ASSERT_EQ(carrier_of(again.get()).envelope_state, OPL_RELEASE);
    ASSERT_NE(carrier_of(again.get()).envelope_level, 511);
    opl_key(again.get(), 0, PROBE_F, PROBE_BLOCK, true);
    std::vector<i16> restarted = opl_render(again.get(), 3000).left;
    std::vector<i16> first = opl_render(fresh.get(), 3000).left;
    EXPECT_NE(restarted[0], 0);
    EXPECT_EQ(first[0], 0);
    EXPECT_TRUE(std::equal(restarted.begin() + 1, restarted.end(), first.begin() + 1));
}
