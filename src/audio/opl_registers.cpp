// FM synthesiser: reset, register decoding, channel wiring and the write queue.
#include "audio/opl.h"

#include <cstring>

// Decodes FM register writes into the state of one OplChip. Writes reach opl_write_register
// directly or through the ring in opl_write_register_buffered, and it passes them by register
// group to an operator or a channel handler. The handlers store the bit fields first and then
// recompute what derives from them. Operators and channels are wired together by pointers into the
// chip itself, so opl_reset must run before any write, and a reset chip can't be copied or moved
// in memory without breaking that wiring.
void opl_reset(OplChip *chip, u32 sample_rate)
{
    std::memset(chip, 0, sizeof *chip);
    // This loop has to come before the channel loop, which replaces some of the modulation sources
    // set here.
    for (int i = 0; i < OPL_OPERATORS; i++) {
        OplSlot *slot = &chip->operators[i];
        slot->chip = chip;
        slot->modulation_source = &chip->zero;
        // The tremolo reference reads one byte; the low byte of the zero word is 0 as well.
        slot->tremolo_source = reinterpret_cast<const u8 *>(&chip->zero);
        slot->envelope_level = 511;
        slot->total_attenuation = 511;
        slot->envelope_state = OPL_RELEASE;
        slot->number = (u8)i;
        // Matches what a 0xC0 write with feedback 0 stores: shift 9 - 0, with the feedback mask
        // still 0 from the memset.
        slot->feedback_shift = 9;
        slot->wave_masks = OPL_WAVE_MASKS[0];
        slot->wave_base = OPL_WAVE_BASE[0];
    }
    for (int n = 0; n < OPL_CHANNELS; n++) {
        OplChannel *channel = &chip->channels[n];
        // The table gives the channel's first operator and the second lies three further on:
        // channel 3 gets operators 6 and 9.
        int first = OPL_CHANNEL_OPERATOR[n];
        channel->operators[0] = &chip->operators[first];
        channel->operators[1] = &chip->operators[first + 3];
        channel->operators[0]->channel = channel;
        channel->operators[1]->channel = channel;
        opl_slot_update_envelope_rates(channel->operators[0]);
        opl_slot_update_envelope_rates(channel->operators[1]);
        channel->chip = chip;
        for (int k = 0; k < 4; k++)
            channel->outputs[k] = &chip->zero;
        channel->enable_a = 0xFFFF;
        channel->enable_b = 0xFFFF;
        channel->number = (u8)n;
        // Needs the channel's operators and chip pointer, so it comes last. The algorithm is still
        // 0 here, which chains the modulator into the carrier.
        opl_channel_setup_algorithm(channel);
    }
    chip->tremolo_shift = 4;
    chip->vibrato_shift = 1;
    // Output rate over chip rate in 1/1024 steps, so equal rates give 1024. The product is formed
    // in 64 bits because it could exceed 32.
    chip->rate_ratio = (i32)(((u64)sample_rate * 1024) / OPL_CHIP_RATE);
}

namespace {

void opl_slot_update_key_scale_attenuation(OplSlot *slot)
{
    const OplChannel *channel = slot->channel;
    // The top four bits of the 10-bit f_number pick the table entry, and each block below 8 takes
    // off 32. With f_number 0x200 and block 4 this is 56 * 4 - 128 = 96. Low notes go negative and
    // are clamped to 0; the largest result, 224, fits the u8.
    int ksl = OPL_KSL[channel->f_number >> 6] * 4 - (8 - channel->block) * 32;
    slot->key_scale_attenuation = (u8)(ksl < 0 ? 0 : ksl);
    // Key scale level 0 shifts by 8, which removes the key scaling entirely. With total level 16,
    // level 1 and an attenuation of 96 the offset is 64 + 48 = 112.
    slot->level_offset = (u16)(slot->total_level * 4
                               + (slot->key_scale_attenuation >> OPL_KSL_SHIFT[slot->key_scale_level]));
}

}  // namespace

void opl_channel_update_key_scale(OplChannel *channel)
{
    // Gives 0 to 15: the block plus bit 9 of f_number, or bit 8 when note_select is 1. Block 4
    // with f_number 0x200 gives 9, or 8 with note_select set.
    channel->key_scale_value = (u8)(channel->block * 2
                                    + ((channel->f_number >> (9 - channel->chip->note_select)) & 1));
    for (OplSlot *slot : channel->operators) {
        opl_slot_update_key_scale_attenuation(slot);
        opl_slot_update_envelope_rates(slot);
    }
}

void opl_channel_setup_algorithm(OplChannel *channel)
{
    OplChip *chip = channel->chip;
    OplSlot *modulator = channel->operators[0];
    OplSlot *carrier = channel->operators[1];
    // The modulator feeds on its own earlier output in both algorithms; only the carrier's source
    // and the output list differ.
    modulator->modulation_source = &modulator->feedback_input;
    // With bit 0 set both operators are heard side by side; otherwise the modulator only bends the
    // carrier's phase and the carrier alone is heard.
    if (channel->algorithm & 1) {
        carrier->modulation_source = &chip->zero;
        channel->outputs[0] = &modulator->output;
        channel->outputs[1] = &carrier->output;
    } else {
        carrier->modulation_source = &modulator->output;
        channel->outputs[0] = &carrier->output;
        channel->outputs[1] = &chip->zero;
    }
    // Unused outputs point at the zero word rather than null, so they can be read and summed like
    // the others.
    channel->outputs[2] = &chip->zero;
    channel->outputs[3] = &chip->zero;
}

void opl_channel_update_algorithm(OplChannel *channel)
{
    // opl_channel_setup_algorithm reads algorithm, not connection, so the copy must come first.
    channel->algorithm = channel->connection;
    opl_channel_setup_algorithm(channel);
}

namespace {

void opl_write_operator(OplChip *chip, u8 group, u8 low, u8 value)
{
    // The offset keeps bit 4 of the register, so 0x35 arrives with group 0x20 and offset 0x15,
    // which is operator 17. Offsets that belong to no operator give -1 and the write is dropped.
    int n = OPL_REGISTER_OPERATOR[low & 0x1F];
    if (n < 0)
        return;
    OplSlot *slot = &chip->operators[n];
    switch (group) {
    case 0x20:
        slot->tremolo_source = (value & 0x80) ? &chip->tremolo
                                              : reinterpret_cast<const u8 *>(&chip->zero);
        slot->vibrato = (value >> 6) & 1;
        slot->sustain_hold = (value >> 5) & 1;
        slot->key_scale_rate = (value >> 4) & 1;
        slot->multiplier = value & 0x0F;
        opl_slot_update_phase_increment(slot);
        opl_slot_update_envelope_rates(slot);
        break;
    case 0x40:
        slot->key_scale_level = (value >> 6) & 3;
        slot->total_level = value & 0x3F;
        opl_slot_update_key_scale_attenuation(slot);
        break;
    case 0x60:
        slot->attack_rate = value >> 4;
        slot->decay_rate = value & 0x0F;
        opl_slot_update_envelope_rates(slot);
        break;
    case 0x80:
        slot->sustain_level = value >> 4;
        // With steps of 3 dB, the top setting means 93 dB and not 45, hence 31.
        if (slot->sustain_level == 15)
            slot->sustain_level = 31;
        slot->release_rate = value & 0x0F;
        opl_slot_update_envelope_rates(slot);
        break;
    case 0xE0:
        // OPL2 mode knows four waveforms; values 4-7 select value AND 3.
        slot->waveform = value & 3;
        slot->wave_masks = OPL_WAVE_MASKS[slot->waveform];
        slot->wave_base = OPL_WAVE_BASE[slot->waveform];
        break;
    }
}

void opl_channel_set_key(OplChannel *channel, bool on)
{
    // Only bit 0 of key changes; the other bits keep their value.
    for (OplSlot *slot : channel->operators)
        slot->key = on ? (u8)(slot->key | 1) : (u8)(slot->key & ~1);
}

void opl_write_channel(OplChip *chip, u8 group, u8 n, u8 value)
{
    if (n >= OPL_CHANNELS)
        return;
    OplChannel *channel = &chip->channels[n];
    switch (group) {
    case 0xA0:
    case 0xB0:
        // The pitch is split over two registers, so each write replaces its own bits and keeps the
        // rest. Writing 0x98 to 0xA0 and then 0x31 to 0xB0 gives f_number 0x198, block 4 and key
        // on.
        if (group == 0xA0) {
            channel->f_number_register = (u16)((channel->f_number_register & 0x300) | value);
        } else {
            channel->f_number_register = (u16)((channel->f_number_register & 0xFF)
                                               | ((value & 3) << 8));
            channel->block_register = (value >> 2) & 7;
        }
        channel->f_number = channel->f_number_register;
        channel->block = channel->block_register;
        // Reads f_number and block, so it must follow the two copies above.
        opl_channel_update_key_scale(channel);
        opl_slot_update_phase_increment(channel->operators[0]);
        opl_slot_update_phase_increment(channel->operators[1]);
        if (group == 0xB0)
            opl_channel_set_key(channel, (value & 0x20) != 0);
        break;
    case 0xC0:
        channel->feedback = (value >> 1) & 7;
        for (OplSlot *slot : channel->operators) {
            // Feedback 1 to 7 gives shifts 8 to 2, so a higher setting feeds back more; 0 is
            // switched off by the mask instead.
            slot->feedback_shift = (u8)(9 - channel->feedback);
            slot->feedback_mask = channel->feedback ? 0xFFFF : 0;
        }
        channel->connection = value & 1;
        opl_channel_update_algorithm(channel);
        // OPL2 mode: every channel sounds on both stereo outputs.
        channel->enable_a = 0xFFFF;
        channel->enable_b = 0xFFFF;
        channel->enable_c = 0;
        channel->enable_d = 0;
        break;
    }
}

}  // namespace

void opl_write_register(OplChip *chip, u16 reg, u8 value)
{
    // The second register bank is not built (see opl.h).
    if (reg & 0x100)
        return;
    u8 r = (u8)reg;
    u8 group = r & 0xF0;
    switch (group) {
    case 0x00:
        // Channels take up the new setting at their next 0xA0 or 0xB0 write, when the key scale
        // value is recomputed.
        if (r == 0x08)
            chip->note_select = (value >> 6) & 1;
        break;
    case 0x20:
    case 0x30:
        opl_write_operator(chip, 0x20, r, value);
        break;
    case 0x40:
    case 0x50:
        opl_write_operator(chip, 0x40, r, value);
        break;
    case 0x60:
    case 0x70:
        opl_write_operator(chip, 0x60, r, value);
        break;
    case 0x80:
    case 0x90:
        opl_write_operator(chip, 0x80, r, value);
        break;
    case 0xE0:
    case 0xF0:
        opl_write_operator(chip, 0xE0, r, value);
        break;
    case 0xA0:
    case 0xC0:
        opl_write_channel(chip, group, r & 0x0F, value);
        break;
    case 0xB0:
        // Must be caught before the channel writes, which would take 0xBD for channel 13.
        if (r == 0xBD) {
            chip->tremolo_shift = (value & 0x80) ? 2 : 4;
            chip->vibrato_shift = (value & 0x40) ? 0 : 1;
            // The vibrato depth is shared by the whole chip, so the increments of all operators
            // are recomputed after it is set.
            for (OplSlot &slot : chip->operators)
                opl_slot_update_phase_increment(&slot);
            chip->rhythm = value & 0x3F;
        } else {
            opl_write_channel(chip, group, r & 0x0F, value);
        }
        break;
    }
}

void opl_write_register_buffered(OplChip *chip, u16 reg, u8 value)
{
    OplWrite *w = &chip->writes[chip->write_last];
    // Bit 0x200 marks an entry as pending; register numbers use only the nine bits below it.
    if (w->reg & 0x200) {
        // The ring is full: the oldest pending write goes through now, and the queue's clock
        // jumps to its due time.
        w->reg &= 0x1FF;
        opl_write_register(chip, w->reg, w->value);
        chip->write_current = (chip->write_last + 1) % OPL_WRITE_RING;
        chip->write_sample_count = w->due;
    }
    w->reg = (u16)((reg & 0x1FF) | 0x200);
    w->value = value;
    // Writes fall due at least 2 counts apart and never before the queue's clock. With the last
    // due at 100 and the clock at 500, the next two are due at 500 and 502.
    u64 due = chip->write_last_due + 2;
    if (due < chip->write_sample_count)
        due = chip->write_sample_count;
    w->due = due;
    chip->write_last_due = due;
    chip->write_last = (chip->write_last + 1) % OPL_WRITE_RING;
}
