// Small helpers for the FM synthesiser tests: set up operators and channels with immediate
// register writes, key notes, and render a stretch of output.
#pragma once
#include "audio/opl.h"

#include <algorithm>
#include <memory>
#include <vector>

// One operator's registers 0x20, 0x40, 0x60, 0x80 and 0xE0.
struct OplVoice {
    u8 r20, r40, r60, r80, rE0;
};

// A carrier that jumps to full level and stays there: multiple 1, TL 0, attack 15, no decay.
constexpr OplVoice OPL_STEADY = { 0x01, 0x00, 0xF0, 0x00, 0x00 };
// An operator that never sounds and, being half sine, outputs exactly 0 in both halves.
constexpr OplVoice OPL_MUTE = { 0x00, 0x3F, 0x00, 0x00, 0x01 };

struct OplRender {
    std::vector<i16> left, right;
};

inline std::unique_ptr<OplChip> opl_new_chip()
{
    std::unique_ptr<OplChip> chip(new OplChip);
    opl_reset(chip.get(), OPL_CHIP_RATE);
    return chip;
}

// Register offset of a channel's modulator (which 0) or carrier (which 1).
inline int opl_operator_offset(int channel, int which)
{
    return channel / 3 * 8 + channel % 3 + which * 3;
}

inline void opl_set_operator(OplChip *chip, int channel, int which, OplVoice v)
{
    int o = opl_operator_offset(channel, which);
    opl_write_register(chip, (u16)(0x20 + o), v.r20);
    opl_write_register(chip, (u16)(0x40 + o), v.r40);
    opl_write_register(chip, (u16)(0x60 + o), v.r60);
    opl_write_register(chip, (u16)(0x80 + o), v.r80);
    opl_write_register(chip, (u16)(0xE0 + o), v.rE0);
}

inline void opl_set_channel(OplChip *chip, int channel, u8 rC0, OplVoice modulator, OplVoice carrier)
{
    opl_set_operator(chip, channel, 0, modulator);
    opl_set_operator(chip, channel, 1, carrier);
    opl_write_register(chip, (u16)(0xC0 + channel), rC0);
}

inline void opl_key(OplChip *chip, int channel, u16 f_number, u8 block, bool on)
{
    opl_write_register(chip, (u16)(0xA0 + channel), (u8)f_number);
    opl_write_register(chip, (u16)(0xB0 + channel),
                       (u8)((f_number >> 8) | (block << 2) | (on ? 0x20 : 0)));
}

inline OplRender opl_render(OplChip *chip, int samples)
{
    OplRender r;
    r.left.resize(samples);
    r.right.resize(samples);
    for (int i = 0; i < samples; i++) {
        i16 out[2];
        opl_generate(chip, out);
        r.left[i] = out[0];
        r.right[i] = out[1];
    }
    return r;
}

inline int opl_peak(const std::vector<i16> &v, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min(to, v.size());
    return *std::max_element(v.begin() + from, v.begin() + to);
}

inline int opl_trough(const std::vector<i16> &v, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min(to, v.size());
    return *std::min_element(v.begin() + from, v.begin() + to);
}
