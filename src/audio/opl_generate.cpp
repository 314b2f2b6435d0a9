// FM synthesiser: operator stepping (feedback, envelope, phase, waveform) and the per-sample
// order of operators, mixing, timers and queued writes.
#include "audio/opl.h"

namespace {

// Arithmetic shift right of a signed value, as the chip's adders do it.
inline i32 opl_shift_signed(i32 v, int n)
{
    return v >> n;
}

inline i16 opl_clamp16(i32 v)
{
    return (i16)(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

// Level v (base plus attenuation x 8) to a magnitude. An operator's attenuation stays below
// 1,024 (envelope 511, total level 252, key scaling 224, tremolo 26), so v >> 8 stays below 64:
// the shift needs no clamp, and every shift past 12 gives 0 as the clamp to 8191 did.
inline i32 opl_exp_level(u32 v)
{
    return (i32)(((u64)OPL_EXP[v & 255] * 2) >> (v >> 8));
}

}  // namespace

// The four waveforms differ only in the base they take from the phase (OPL_WAVE_BASE, silent
// parts included) and in their sign (the invert mask). A table and a mask instead of tests on
// the waveform number keep the branch predictor out of the inner loop.
__attribute__((always_inline)) static inline i16 opl_wave(const u16 *base, u16 invert_mask, u16 p,
                                                          u16 a)
{
    i32 m = opl_exp_level(base[p & 1023] + a * 8u);
    i32 invert = -(i32)((p & invert_mask) != 0);
    return (i16)(m ^ invert);
}

namespace {

// Any attenuation from 512 up silences every waveform; the public entry points limit it so the
// shift above stays in range.
inline i16 opl_waveform(u8 waveform, u16 p, u16 a)
{
    if (a > 1023)
        a = 1023;
    return opl_wave(OPL_WAVE_BASE[waveform & 3], OPL_WAVE_MASKS[waveform & 3].invert, p, a);
}

}  // namespace

i16 opl_waveform_sine(u16 p, u16 a) { return opl_waveform(0, p, a); }
i16 opl_waveform_half_sine(u16 p, u16 a) { return opl_waveform(1, p, a); }
i16 opl_waveform_absolute_sine(u16 p, u16 a) { return opl_waveform(2, p, a); }
i16 opl_waveform_quarter_sine(u16 p, u16 a) { return opl_waveform(3, p, a); }

namespace {

// The effective rate of a rate register value with the channel's key scaling, kept per state
// so the envelope does not recompute it every sample.
OplEnvelopeRate opl_effective_rate(const OplSlot *slot, u8 rate)
{
    u8 ksv = slot->channel->key_scale_value;
    u8 r = (u8)(rate * 4 + (slot->key_scale_rate ? ksv : ksv >> 2));
    u8 h = r >> 2;
    if (h >= 16)
        h = 15;
    return OplEnvelopeRate{ h, (u8)(r & 3), (u8)(rate == 0) };
}

}  // namespace

void opl_slot_update_envelope_rates(OplSlot *slot)
{
    slot->envelope_rates[OPL_ATTACK] = opl_effective_rate(slot, slot->attack_rate);
    slot->envelope_rates[OPL_DECAY] = opl_effective_rate(slot, slot->decay_rate);
    slot->envelope_rates[OPL_SUSTAIN] = opl_effective_rate(slot, slot->release_rate);
    slot->envelope_rates[OPL_RELEASE] = slot->envelope_rates[OPL_SUSTAIN];
}

// Envelope step size of an effective rate at this sample (0 = none).
__attribute__((always_inline)) static inline u8 opl_envelope_shift(OplEnvelopeRate rate,
                                                                   const OplChip *chip)
{
    if (rate.zero)
        return 0;
    if (rate.high < 12) {
        if (!chip->envelope_tick)
            return 0;
        switch (rate.high + chip->envelope_add) {
        case 12: return 1;
        case 13: return (rate.low >> 1) & 1;
        case 14: return rate.low & 1;
        default: return 0;
        }
    }
    u8 shift = (u8)((rate.high & 3) + OPL_ENVELOPE_STEP[rate.low][chip->envelope_timer_low]);
    if (shift >= 4)
        return 3;
    return shift ? shift : chip->envelope_tick;
}

// One envelope step. Each state takes only the part of the rule that can apply to it; "off"
// is a level in 0x1F8..0x1FF, where every state but attack is held at 511.
__attribute__((always_inline)) static inline void opl_slot_envelope(OplSlot *slot, const OplChip *chip)
{
    u16 old = slot->envelope_level;
    slot->total_attenuation = (u16)(old + slot->level_offset + *slot->tremolo_source);
    bool off = (old & 0x1F8) == 0x1F8;
    const OplEnvelopeRate *rates = slot->envelope_rates;
    u8 shift;
    u16 level = old;
    slot->phase_reset = 0;
    switch (slot->envelope_state) {
    case OPL_ATTACK:
        if (old == 0) {
            slot->envelope_state = OPL_DECAY;
        } else if (slot->key) {
            shift = opl_envelope_shift(rates[OPL_ATTACK], chip);
            if (shift > 0 && rates[OPL_ATTACK].high != 15)
                level = (u16)(old + opl_shift_signed(~(i32)old, 4 - shift));
        }
        break;
    case OPL_DECAY:
        if ((old >> 4) == slot->sustain_level)
            slot->envelope_state = OPL_SUSTAIN;
        if (off) {
            level = 511;
        } else if (slot->envelope_state == OPL_DECAY) {
            shift = opl_envelope_shift(rates[OPL_DECAY], chip);
            if (shift > 0)
                level = (u16)(old + (1 << (shift - 1)));
        }
        break;
    case OPL_SUSTAIN:
        if (off) {
            level = 511;
        } else if (!slot->sustain_hold) {
            shift = opl_envelope_shift(rates[OPL_RELEASE], chip);
            if (shift > 0)
                level = (u16)(old + (1 << (shift - 1)));
        }
        break;
    default:
        if (slot->key) {
            // A key-on from release restarts the envelope; attack rate 15 reaches 0 at once.
            if (rates[OPL_ATTACK].high == 15)
                level = 0;
            slot->phase_reset = 1;
            slot->envelope_state = OPL_ATTACK;
        } else if (off) {
            level = 511;
        } else {
            shift = opl_envelope_shift(rates[OPL_RELEASE], chip);
            if (shift > 0)
                level = (u16)(old + (1 << (shift - 1)));
        }
        break;
    }
    slot->envelope_level = level & 0x1FF;
    if (!slot->key)
        slot->envelope_state = OPL_RELEASE;
}

// The increment holds the vibrato offset of the chip's vibrato position; it is recomputed at the
// register writes that change it and when the position moves (every 1024 samples), not per sample.
void opl_slot_update_phase_increment(OplSlot *slot)
{
    const OplChannel *channel = slot->channel;
    const OplChip *chip = slot->chip;
    u16 f = channel->f_number;
    if (slot->vibrato) {
        i32 d = (f >> 7) & 7;
        u8 position = chip->vibrato_position;
        if ((position & 3) == 0)
            d = 0;
        else if (position & 1)
            d >>= 1;
        d >>= chip->vibrato_shift;
        if (position & 4)
            d = -d;
        f = (u16)(f + d);
    }
    slot->phase_increment = ((((u32)f << channel->block) >> 1) * OPL_MULTIPLIER[slot->multiplier]) >> 1;
}

namespace {

inline void opl_slot_phase(OplSlot *slot)
{
    slot->phase_index = (u16)(slot->phase >> 9);
    if (slot->phase_reset)
        slot->phase = 0;
    slot->phase += slot->phase_increment;
}

}  // namespace

__attribute__((always_inline)) static inline void opl_slot_step(OplSlot *slot)
{
    const OplChip *chip = slot->chip;
    slot->feedback_input = (i16)(opl_shift_signed(slot->previous_output + slot->output,
                                                  slot->feedback_shift) & slot->feedback_mask);
    slot->previous_output = slot->output;
    if (slot->envelope_level == 511 && slot->envelope_state == OPL_RELEASE && !slot->key) {
        // Released and silent: the envelope stays at 511 and every magnitude is 0, so only the
        // sign of the waveform remains. The phase runs on, as a key-on reads it.
        slot->total_attenuation = (u16)(511 + slot->level_offset + *slot->tremolo_source);
        slot->phase_reset = 0;
        opl_slot_phase(slot);
        u16 p = (u16)(slot->phase_index + *slot->modulation_source);
        slot->output = (i16)-(i32)((p & slot->wave_masks.invert) != 0);
        return;
    }
    opl_slot_envelope(slot, chip);
    opl_slot_phase(slot);
    slot->output = opl_wave(slot->wave_base, slot->wave_masks.invert,
                            (u16)(slot->phase_index + *slot->modulation_source),
                            slot->total_attenuation);
}

void opl_slot_generate(OplSlot *slot)
{
    opl_slot_step(slot);
}

namespace {

// A channel's output: the 16-bit sum of its output references. Two-operator wiring uses only
// the first two (the others point at zero), so only those are added.
inline i16 opl_channel_output(const OplChannel &channel)
{
    return (i16)(*channel.outputs[0] + *channel.outputs[1]);
}

// Sum of the outputs of channels first..last-1. In OPL2 mode every channel is admitted to
// outputs A and B (enable_a and enable_b are always 0xFFFF), so no mask is applied.
inline i32 opl_mix(const OplChip *chip, int first, int last)
{
    i32 sum = 0;
    for (int n = first; n < last; n++)
        sum += opl_channel_output(chip->channels[n]);
    return sum;
}

inline void opl_step_timers(OplChip *chip)
{
    if ((chip->sample_timer & 63) == 63)
        chip->tremolo_position = (u8)((chip->tremolo_position + 1) % 210);
    chip->tremolo = chip->tremolo_position < 105
        ? (u8)(chip->tremolo_position >> chip->tremolo_shift)
        : (u8)((210 - chip->tremolo_position) >> chip->tremolo_shift);
    if ((chip->sample_timer & 1023) == 1023) {
        chip->vibrato_position = (chip->vibrato_position + 1) & 7;
        for (OplSlot &slot : chip->operators)
            if (slot.vibrato)
                opl_slot_update_phase_increment(&slot);
    }
    chip->sample_timer++;
}

inline void opl_step_envelope_clock(OplChip *chip)
{
    if (chip->envelope_tick) {
        u32 low_bits = (u32)(chip->envelope_timer & 0x1FFF);
        chip->envelope_add = low_bits ? (u8)(__builtin_ctz(low_bits) + 1) : 0;
        chip->envelope_timer_low = (u8)(chip->envelope_timer & 3);
    }
    if (chip->envelope_tick || chip->envelope_timer_carry) {
        if (chip->envelope_timer == 0xFFFFFFFFFull) {
            chip->envelope_timer = 0;
            chip->envelope_timer_carry = 1;
        } else {
            chip->envelope_timer++;
            chip->envelope_timer_carry = 0;
        }
    }
    chip->envelope_tick ^= 1;
}

inline void opl_apply_due_writes(OplChip *chip)
{
    for (;;) {
        OplWrite *w = &chip->writes[chip->write_current];
        if (!(w->reg & 0x200) || w->due > chip->write_sample_count)
            break;
        w->reg &= 0x1FF;
        opl_write_register(chip, w->reg, w->value);
        chip->write_current = (chip->write_current + 1) % OPL_WRITE_RING;
    }
    chip->write_sample_count++;
}

}  // namespace

void opl_generate_4ch(OplChip *chip, i16 out[4])
{
    // B and D carry the full mix of the previous sample.
    out[1] = opl_clamp16(chip->mix[1]);
    out[3] = opl_clamp16(chip->mix[3]);
    for (int i = 0; i < 15; i++)
        opl_slot_step(&chip->operators[i]);
    // Outputs C and D exist for OPL3 mode; in OPL2 mode every enable_c and enable_d is 0,
    // so their mixes are 0 and are not summed.
    // The carriers of channels 6-8 come last, so only those three channels differ between
    // the two mixes.
    i32 first_six = opl_mix(chip, 0, 6);
    chip->mix[0] = first_six + opl_mix(chip, 6, 9);
    for (int i = 15; i < 18; i++)
        opl_slot_step(&chip->operators[i]);
    // A carries channels 0-5 of this sample and the carriers of 6-8 from the previous one.
    out[0] = opl_clamp16(chip->mix[0]);
    out[2] = opl_clamp16(chip->mix[2]);
    chip->mix[1] = first_six + opl_mix(chip, 6, 9);
    opl_step_timers(chip);
    opl_step_envelope_clock(chip);
    opl_apply_due_writes(chip);
}

void opl_generate(OplChip *chip, i16 out[2])
{
    i16 all[4];
    opl_generate_4ch(chip, all);
    out[0] = all[0];
    out[1] = all[1];
}
