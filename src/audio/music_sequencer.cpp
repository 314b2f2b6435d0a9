// The song sequencer: register reset, channel volumes, rewind and the tick that plays each
// channel's due events. A song is a 25-byte header naming up to nine event streams; see
// music_driver.h for who calls this and on which thread.
#include "audio/music_driver_state.h"

#include <algorithm>

namespace {

// Register offsets of each channel's two operators.
constexpr u8 MODULATOR[MUSIC_CHANNELS] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
constexpr u8 CARRIER[MUSIC_CHANNELS] = {3, 4, 5, 11, 12, 13, 19, 20, 21};
constexpr u8 OPERATOR_BASES[5] = {0x20, 0x40, 0x60, 0x80, 0xE0};
// F-numbers of the twelve semitones.
constexpr u16 FNUM[12] = {343, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647};

// Event command bits.
enum : u8 {
    CMD_INSTRUMENT = 0x01, CMD_VOLUME = 0x02, CMD_KEY_OFF = 0x04, CMD_NOTE = 0x08,
    CMD_RAW_FREQ = 0x10, CMD_KEY_ON = 0x20, CMD_TEMPO = 0x40, CMD_DELAY_ONLY = 0x80,
};
constexpr u8 KEY_BIT = 0x20;

MusicDriver &d() { return *music_driver(); }

// A song byte; at or past the end it reads 0.
u8 byte_at(u32 k) { return k < d().song_length ? d().song[k] : 0; }
u16 word_at(u32 k) { return (u16)(byte_at(k) | byte_at(k + 1) << 8); }

// An operator register that exists: offsets 0-5, 8-13 and 16-21 of its group.
bool operator_register(int reg)
{
    int offset = reg & 0x1F;
    return offset < 22 && offset % 8 < 6;
}

u8 reset_value(int reg, bool *write)
{
    *write = true;
    if (reg >= 0xE0 && reg <= 0xF5 && operator_register(reg)) return 0;
    if (reg >= 0xC0 && reg <= 0xC8) return 0;
    if (reg == 0xBD) return 0;
    if (reg == 0xB8) return 0x0E;
    if (reg == 0xB7) return 0x09;
    if (reg >= 0xB0 && reg <= 0xB6) return 0x1F;
    if (reg == 0xA8) return 0x02;
    if (reg == 0xA7) return 0x57;
    if ((reg >= 0x80 && reg <= 0x95) || (reg >= 0x60 && reg <= 0x75))
        if (operator_register(reg)) return 0xEE;
    if (reg >= 0x40 && reg <= 0x55 && operator_register(reg)) return 0x3F;
    if (reg >= 0x20 && reg <= 0x35 && operator_register(reg)) return 0;
    if (reg == 0x08) return 0x40;
    if (reg >= 0x02 && reg <= 0x04) return 0;
    if (reg == 0x01) return 0x20;
    *write = false;
    return 0;
}

void key_off(int ch)
{
    u8 b0 = d().register_shadow[0xB0 + ch];
    if (b0 & KEY_BIT)
        music_write((u8)(0xB0 + ch), (u8)(b0 & ~KEY_BIT));
}

void end_channel(int ch)
{
    d().channel_position[ch] = 0;
    d().channel_due[ch] = 0;
    d().active_channels--;
    key_off(ch);
}

// The instrument whose 11 bytes start at o + 1.
void set_instrument(int ch, u32 o)
{
    d().channel_volume[ch] = byte_at(o + 8);
    for (int i = 0; i < 5; ++i)
        music_write((u8)(OPERATOR_BASES[i] + MODULATOR[ch]), byte_at(o + 2 + i));
    music_write((u8)(0xC0 + ch), byte_at(o + 1));
    for (int i = 0; i < 5; ++i)
        music_write((u8)(OPERATOR_BASES[i] + CARRIER[ch]), byte_at(o + 7 + i));
}

// Frequency and key state of one event; returns the read position after its parameters.
u32 set_frequency(int ch, u8 c, u32 k)
{
    u8 *shadow = d().register_shadow;
    u8 key = (u8)((c | shadow[0xB0 + ch]) & KEY_BIT);
    u8 a0, b0;
    if (c & CMD_NOTE) {
        if (k >= d().song_length) {
            a0 = 0x57;
            b0 = (u8)(0x01 | key);
        } else {
            u32 s = byte_at(k) / 2u;
            u32 f = FNUM[s % 12];
            a0 = (u8)(f & 0xFF);
            b0 = (u8)(((f | (s / 12) << 10) >> 8) | key);
        }
        k += 1;
    } else if (c & CMD_RAW_FREQ) {
        a0 = byte_at(k);
        b0 = (u8)(byte_at(k + 1) | key);
        k += 2;
    } else {
        a0 = shadow[0xA0 + ch];
        b0 = (u8)(shadow[0xB0 + ch] | key);
    }
    music_write((u8)(0xA0 + ch), a0);
    music_write((u8)(0xB0 + ch), b0);
    return k;
}

// Plays channel ch's due event; false when it ended the song's last channel.
bool play_event(int ch)
{
    MusicDriver &m = d();
    u32 k = m.channel_position[ch];
    u8 c = byte_at(k);
    if (k >= m.song_length || c == 0 || c > CMD_DELAY_ONLY) {
        end_channel(ch);
        return m.active_channels > 0;
    }
    k += 1;
    if (c & CMD_INSTRUMENT) {
        set_instrument(ch, k + 1 < m.song_length ? word_at(k) : 0);
        k += 2;
    }
    if (c & CMD_VOLUME) {
        m.channel_volume[ch] = byte_at(k);
        music_set_channel_volume(ch, m.channel_volume[ch]);
        k += 1;
    }
    if (c & CMD_KEY_OFF)
        music_write((u8)(0xB0 + ch), (u8)(m.register_shadow[0xB0 + ch] & ~KEY_BIT));
    if (c & (CMD_NOTE | CMD_RAW_FREQ | CMD_KEY_ON))
        k = set_frequency(ch, c, k);
    if (c & CMD_TEMPO) {
        u16 v = word_at(k);
        if (v > 99)
            m.pit_divisor = v;
        k += 2;
    }
    // The next event is due its delay after this one's due tick, so a late channel catches up.
    m.channel_due[ch] = (u16)(m.channel_due[ch] + byte_at(k));
    // A stream running off a 65,535-byte song stays past the end instead of wrapping to 0.
    m.channel_position[ch] = (u16)std::min<u32>(k + 1, 0xFFFF);
    return true;
}

// The due events of every channel; false when the song's last channel ended.
bool channel_pass()
{
    MusicDriver &m = d();
    for (int ch = 0; ch < MUSIC_CHANNELS; ++ch) {
        if (m.channel_position[ch] == 0 || m.channel_due[ch] > m.tick)
            continue;
        if (!play_event(ch))
            return false;
    }
    return true;
}

void fade_step()
{
    MusicDriver &m = d();
    int a = m.fade_level >> 8;
    for (int ch = 0; ch < MUSIC_CHANNELS; ++ch) {
        u8 v = m.channel_volume[ch];
        if ((v & 0x3F) != 0x3F)
            music_set_channel_volume(ch, (u8)((v & 0xC0) | std::min(63, (v & 0x3F) + a)));
    }
    if (m.fade_level == 0) {
        m.fade_step = 0;
    } else if (m.fade_level > 0x3F00) {
        m.stopped = 1;
        m.fade_step = 0;
        music_silence();
    } else {
        m.fade_level = (u16)std::max(0, m.fade_level + m.fade_step);
    }
}

}  // namespace

void music_reset_registers()
{
    music_write(0x01, 0x20);
    for (int reg = 0xFF; reg >= 0x01; --reg) {
        bool write;
        u8 v = reset_value(reg, &write);
        if (write)
            music_write((u8)reg, v);
    }
}

void music_set_channel_volume(int ch, u8 volume)
{
    u8 *shadow = d().register_shadow;
    music_write((u8)(0x40 + CARRIER[ch]), volume);
    if (shadow[0xC0 + ch] & 1) {
        u8 reg = (u8)(0x40 + MODULATOR[ch]);
        music_write(reg, (u8)((shadow[reg] & 0xC0) | (volume & 0x3F)));
    }
}

void music_silence()
{
    for (int ch = 0; ch < MUSIC_CHANNELS; ++ch) {
        key_off(ch);
        music_set_channel_volume(ch, (u8)((d().channel_volume[ch] & 0xC0) | 0x3F));
    }
}

void music_restore_volumes()
{
    for (int ch = 0; ch < MUSIC_CHANNELS; ++ch)
        music_set_channel_volume(ch, d().channel_volume[ch]);
}

void music_rewind_song()
{
    MusicDriver &m = d();
    music_write(0xBD, 0);
    m.tempo_multiplier = m.song_length > 4 ? m.song[4] : 0;
    if (m.song_length > 6 && word_at(5) >= 100)
        m.pit_divisor = word_at(5);
    m.active_channels = 0;
    for (int ch = 0; ch < MUSIC_CHANNELS; ++ch) {
        m.channel_volume[ch] = 0x3F;
        m.channel_due[ch] = 0;
        m.channel_position[ch] = 8u + 2 * ch < m.song_length ? word_at(7 + 2 * ch) : 0;
        if (m.channel_position[ch] != 0)
            m.active_channels++;
    }
    m.tick = 0;
}

void music_sequencer_tick()
{
    MusicDriver &m = d();
    // A song that ends is rewound and its tick 0 played in the same tick; the loop count
    // bounds how often, also for a song that ends again at once.
    for (;;) {
        if (channel_pass()) {
            m.tick++;
            if (m.tick != 0)
                break;
        }
        m.loop_count--;
        if (m.loop_count == 0) {
            m.stopped = 1;
            break;
        }
        music_rewind_song();
    }
    if (m.fade_step != 0)
        fade_step();
}
