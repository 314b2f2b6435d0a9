// Songs for the music driver's tests, written byte by byte: a 25-byte header, then each
// channel's event stream and any instruments, at the offsets the builder hands out.
#pragma once
#include "shell/types.h"

#include <initializer_list>
#include <vector>

struct SongBuilder {
    std::vector<u8> bytes = std::vector<u8>(25, 0);

    SongBuilder(u8 version = 0, u8 multiplier = 1, u16 divisor = 11930)
    {
        bytes[3] = version;
        bytes[4] = multiplier;
        bytes[5] = (u8)divisor;
        bytes[6] = (u8)(divisor >> 8);
    }
    // Appends bytes and returns the offset of the first.
    u16 append(std::initializer_list<u8> b)
    {
        u16 at = (u16)bytes.size();
        bytes.insert(bytes.end(), b);
        return at;
    }
    // Appends a stream and names it as the channel's.
    u16 channel(int ch, std::initializer_list<u8> events)
    {
        u16 at = append(events);
        bytes[7 + 2 * ch] = (u8)at;
        bytes[8 + 2 * ch] = (u8)(at >> 8);
        return at;
    }
    u16 channel(int ch, const std::vector<u8> &events)
    {
        u16 at = (u16)bytes.size();
        bytes.insert(bytes.end(), events.begin(), events.end());
        start(ch, at);
        return at;
    }
    // A 12-byte instrument row: the unread byte, feedback/connection, modulator 0x20, 0x40, 0x60,
    // 0x80, 0xE0, carrier the same. Returns the offset the instrument command names.
    u16 instrument(std::initializer_list<u8> eleven)
    {
        u16 at = append({0});
        bytes.insert(bytes.end(), eleven);
        return at;
    }
    // Sets the channel's stream to an offset of one's own choosing (e.g. beyond the end).
    void start(int ch, u16 at)
    {
        bytes[7 + 2 * ch] = (u8)at;
        bytes[8 + 2 * ch] = (u8)(at >> 8);
    }
    u16 length() const { return (u16)bytes.size(); }
};

// A stream that waits `ticks` ticks (in delay-only events of up to 255) and ends.
inline std::vector<u8> song_wait_stream(u32 ticks)
{
    std::vector<u8> s;
    while (ticks > 0) {
        u32 d = ticks > 255 ? 255 : ticks;
        s.push_back(0x80);
        s.push_back((u8)d);
        ticks -= d;
    }
    s.push_back(0x00);
    return s;
}
