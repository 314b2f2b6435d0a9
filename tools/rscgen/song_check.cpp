// The generator's reading of songs: load check, stream walk and a play-through that follows the
// music driver's sequencer tick by tick (no fades, no pause: a song started at full volume).
#include "song_check.h"
#include "song.h"

#include "audio/opl.h"

#include <memory>

namespace {

constexpr u32 SONG_MIN_LENGTH = 25;
constexpr u8 SONG_MAX_VERSION = 2;
// Dividing the timer clock by 11930 gives about 100 ticks a second. It applies until a song
// supplies a divisor of at least 100.
constexpr u16 SONG_DEFAULT_DIVISOR = 11930;
constexpr double SONG_PIT_HZ = 1193182.0;
// Register offsets of each channel's modulator; its carrier lies 3 higher.
constexpr u8 SONG_MODULATOR[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
// Frequency numbers of the twelve semitones of one octave; the octave itself goes into the block
// bits.
constexpr u16 SONG_FNUM[12] = {343, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647};
constexpr u8 OPERATOR_BASES[5] = {0x20, 0x40, 0x60, 0x80, 0xE0};

u32 u16_at(const u8 *p) { return (u32)p[0] | (u32)p[1] << 8; }

// Parameter bytes that follow command byte `c`, before its delay byte.
u32 parameter_bytes(u8 c)
{
    u32 n = 0;
    if (c & SONG_EVENT_INSTRUMENT)
        n += 2;
    if (c & SONG_EVENT_VOLUME)
        n += 1;
    // A note takes precedence over a raw frequency when both bits are set. play_event must skip
    // the same number of bytes, or the two would disagree on where the delay lies.
    if (c & SONG_EVENT_NOTE)
        n += 1;
    else if (c & SONG_EVENT_RAW_FREQ)
        n += 2;
    if (c & SONG_EVENT_TEMPO)
        n += 2;
    return n;
}

// Besides 0x00, the values 0x81 to 0xFF end a stream, so 0x80 is a plain delay and cannot be
// combined with other bits.
bool channel_ends(u8 c) { return c == SONG_EVENT_END || c > SONG_EVENT_DELAY_ONLY; }

// Walks one stream; the tick count at its end, or -1 with `why`.
i32 walk_stream(const u8 *song, u32 length, u32 start, std::string &why)
{
    u32 pos = start, ticks = 0;
    for (;;) {
        if (pos >= length) {
            why = "runs past the song's end without an end byte";
            return -1;
        }
        u8 c = song[pos];
        if (channel_ends(c))
            return (i32)ticks;
        u32 k = pos + 1;
        // The 12-byte row must fit whole, so its last byte, at offset + 11, has to lie inside the
        // song.
        if ((c & SONG_EVENT_INSTRUMENT) && (k + 1 >= length || u16_at(song + k) + 11 >= length)) {
            why = "names an instrument past the song's end";
            return -1;
        }
        k += parameter_bytes(c);
        if (k >= length) {
            why = "has an event whose delay byte lies past the song's end";
            return -1;
        }
        // channel_pass plays at most one event per channel and tick, so a delay of 0 could not be
        // honoured.
        if (song[k] == 0) {
            why = "has an event with a delay of 0";
            return -1;
        }
        ticks += song[k];
        pos = k + 1;
    }
}

// The driver's state while it plays.
struct Player {
    OplChip *chip;
    const u8 *song;
    u32 length;
    // Last value written to each register, kept because single bits such as key-on are changed
    // later without reading the chip.
    u8 shadow[256] = {};
    u8 volume[9] = {};
    // Absolute tick of each channel's next event, counted from the start of the pass.
    u16 due[9] = {};
    // Offset of each channel's next command byte; 0 means that the channel has no stream or has
    // ended.
    u16 position[9] = {};
    // Number of channels with a non-zero position. When it reaches 0, the pass is over.
    i32 active = 0;
    u16 tick = 0;
    u16 divisor = SONG_DEFAULT_DIVISOR;
    u8 multiplier = 1;
    u16 loop_count = 0;
    bool stopped = false;
    SongSound *sound;
};

u8 byte_at(const Player &p, u32 at) { return at < p.length ? p.song[at] : 0; }

void write(Player &p, u8 reg, u8 value)
{
    p.shadow[reg] = value;
    opl_write_register_buffered(p.chip, reg, value);
}

void set_channel_volume(Player &p, int ch, u8 v)
{
    u8 modulator = (u8)(0x40 + SONG_MODULATOR[ch]);
    // The carrier always takes the volume. The modulator is heard directly only when bit 0 of
    // register C0 is set, so only then does it follow, keeping its own top two bits.
    write(p, (u8)(modulator + 3), v);
    if (p.shadow[0xC0 + ch] & 1)
        write(p, modulator, (u8)((p.shadow[modulator] & 0xC0) | (v & 0x3F)));
}

void reset_registers(Player &p)
{
    write(p, 0x01, 0x20);
    for (int r = 0xFF; r >= 0x01; --r) {
        int group = r & 0xE0, slot = r & 0x1F;
        // Operator registers come in three groups of six, at offsets 0 to 5, 8 to 13 and 16 to 21;
        // the gaps between them are skipped.
        bool op = slot < 22 && (slot & 7) < 6;
        if (r >= 0xE0 && r <= 0xF5 && op) write(p, (u8)r, 0);
        else if (r >= 0xC0 && r <= 0xC8) write(p, (u8)r, 0);
        else if (r == 0xBD) write(p, (u8)r, 0);
        else if (r == 0xB8) write(p, (u8)r, 0x0E);
        else if (r == 0xB7) write(p, (u8)r, 0x09);
        else if (r >= 0xB0 && r <= 0xB6) write(p, (u8)r, 0x1F);
        else if (r == 0xA8) write(p, (u8)r, 0x02);
        else if (r == 0xA7) write(p, (u8)r, 0x57);
        else if ((group == 0x80 || group == 0x60) && op) write(p, (u8)r, 0xEE);
        else if (group == 0x40 && op) write(p, (u8)r, 0x3F);
        else if (group == 0x20 && op) write(p, (u8)r, 0);
        else if (r == 0x08) write(p, (u8)r, 0x40);
        else if (r >= 0x02 && r <= 0x04) write(p, (u8)r, 0);
        else if (r == 0x01) write(p, (u8)r, 0x20);
    }
}

void rewind(Player &p)
{
    write(p, 0xBD, 0);
    p.multiplier = p.length > 4 ? p.song[4] : 0;
    // A smaller divisor is ignored, which leaves the previous one in force, including one set by a
    // tempo event.
    if (p.length > 6 && u16_at(p.song + 5) >= 100)
        p.divisor = (u16)u16_at(p.song + 5);
    p.active = 0;
    for (int i = 0; i < 9; ++i) {
        // 0x3F is the greatest attenuation, so a channel counts as silent until an instrument or
        // volume event changes it.
        p.volume[i] = 0x3F;
        p.due[i] = 0;
        p.position[i] = 8 + 2 * (u32)i < p.length ? (u16)u16_at(p.song + 7 + 2 * i) : 0;
        p.active += p.position[i] != 0;
    }
    p.tick = 0;
}

// One event of channel `ch`.
void play_event(Player &p, int ch, u8 c)
{
    // k moves through the parameters in their fixed order: instrument, volume, frequency, tempo,
    // delay. Each branch must advance it by exactly what it reads.
    u32 k = p.position[ch] + 1u;
    u8 modulator = SONG_MODULATOR[ch], carrier = (u8)(modulator + 3);
    u8 b0 = (u8)(0xB0 + ch), a0 = (u8)(0xA0 + ch);
    if (c & SONG_EVENT_INSTRUMENT) {
        u32 o = k + 1 < p.length ? u16_at(p.song + k) : 0;
        // Byte 8 of the row is the carrier's level register, which serves as the channel's volume.
        p.volume[ch] = byte_at(p, o + 8);
        for (int r = 0; r < 5; ++r)
            write(p, (u8)(OPERATOR_BASES[r] + modulator), byte_at(p, o + 2 + r));
        write(p, (u8)(0xC0 + ch), byte_at(p, o + 1));
        for (int r = 0; r < 5; ++r)
            write(p, (u8)(OPERATOR_BASES[r] + carrier), byte_at(p, o + 7 + r));
        k += 2;
    }
    if (c & SONG_EVENT_VOLUME) {
        p.volume[ch] = byte_at(p, k);
        set_channel_volume(p, ch, p.volume[ch]);
        k += 1;
    }
    // Key-off comes before the frequency step, so an event with both key bits releases the note
    // and strikes it again.
    if (c & SONG_EVENT_KEY_OFF)
        write(p, b0, (u8)(p.shadow[b0] & ~0x20));
    if (c & (SONG_EVENT_NOTE | SONG_EVENT_RAW_FREQ | SONG_EVENT_KEY_ON)) {
        // A channel that is already sounding keeps its key bit, so a new pitch without key-on
        // changes the note without cutting it.
        u8 key = (u8)((c | p.shadow[b0]) & SONG_EVENT_KEY_ON);
        if (c & SONG_EVENT_NOTE) {
            if (k < p.length) {
                // The note byte counts in half semitones. Byte 96 gives s = 48, octave 4 and f =
                // 343 + 4096 = 0x1157, so A0 gets 0x57 and B0 gets 0x11 plus the key bit.
                u32 s = p.song[k] / 2u;
                u32 f = SONG_FNUM[s % 12] | (s / 12) << 10;
                write(p, a0, (u8)f);
                write(p, b0, (u8)((f >> 8) | key));
            } else {
                write(p, a0, 0x57);
                write(p, b0, (u8)(0x01 | key));
            }
            k += 1;
        } else if (c & SONG_EVENT_RAW_FREQ) {
            write(p, a0, byte_at(p, k));
            write(p, b0, (u8)((k + 1 < p.length ? p.song[k + 1] : 0) | key));
            k += 2;
        } else {
            write(p, a0, p.shadow[a0]);
            write(p, b0, (u8)(p.shadow[b0] | key));
        }
    }
    if (c & SONG_EVENT_TEMPO) {
        u32 v = byte_at(p, k) | (u32)byte_at(p, k + 1) << 8;
        if (v > 99)
            p.divisor = (u16)v;
        k += 2;
    }
    // The delay is added to the due tick and not to the current one, so timing follows the sum of
    // the delays.
    if (k < p.length)
        p.due[ch] = (u16)(p.due[ch] + p.song[k]);
    p.position[ch] = (u16)(k + 1);
}

// The channel pass of one tick; true when the song ended in it.
bool channel_pass(Player &p)
{
    for (int ch = 0; ch < 9; ++ch) {
        if (p.position[ch] == 0 || p.due[ch] > p.tick)
            continue;
        u8 c = byte_at(p, p.position[ch]);
        if (p.position[ch] >= p.length || channel_ends(c)) {
            p.position[ch] = 0;
            p.due[ch] = 0;
            --p.active;
            u8 b0 = (u8)(0xB0 + ch);
            // An ending channel releases its note, which would otherwise go on sounding.
            if (p.shadow[b0] & 0x20)
                write(p, b0, (u8)(p.shadow[b0] & ~0x20));
            if (p.active == 0)
                return true;
            continue;
        }
        play_event(p, ch, c);
    }
    return false;
}

void sequencer_tick(Player &p)
{
    ++p.sound->ticks;
    bool ended = channel_pass(p);
    // The tick counter has 16 bits; wrapping to 0 also ends the pass.
    if (!ended)
        ended = ++p.tick == 0;
    if (!ended)
        return;
    // loop_count starts at 0, so the first decrement wraps to 65535 and the song repeats instead
    // of stopping after one pass.
    if (--p.loop_count == 0) {
        p.stopped = true;
        return;
    }
    rewind(p);
    ++p.sound->rewinds;
    // A song whose streams all end on tick 0 would rewind for ever; this walk stops it instead.
    if (channel_pass(p))
        p.stopped = true;
}

i16 scaled(i16 s, u32 &clipped)
{
    // Inputs up to 10922 fit after scaling; 10923 becomes 32769 and is clamped and counted.
    i32 v = 3 * (i32)s;
    if (v > 32767 || v < -32768) {
        ++clipped;
        return v > 0 ? (i16)32767 : (i16)-32768;
    }
    return (i16)v;
}

}  // namespace

int song_check(const u8 *song, u32 length, std::string &why)
{
    // This test must come first: the header reads below reach up to byte 24.
    if (length < SONG_MIN_LENGTH) {
        why = "a song of " + std::to_string(length) + " bytes is refused";
        return -1;
    }
    if (song[3] > SONG_MAX_VERSION) {
        why = "song version " + std::to_string(song[3]) + " is refused";
        return -1;
    }
    for (int ch = 0; ch < 9; ++ch) {
        u32 start = u16_at(song + 7 + 2 * ch);
        std::string what;
        // A start offset of 0 means an unused channel and is accepted.
        if (start != 0 && walk_stream(song, length, start, what) < 0) {
            why = "channel " + std::to_string(ch) + " " + what;
            return -1;
        }
    }
    return 0;
}

i32 song_channel_ticks(const u8 *song, u32 length, int channel)
{
    if (length < SONG_MIN_LENGTH || channel < 0 || channel > 8)
        return -1;
    u32 start = u16_at(song + 7 + 2 * channel);
    std::string why;
    return start == 0 ? -1 : walk_stream(song, length, start, why);
}

SongSound song_play(const u8 *song, u32 length, u32 frames)
{
    SongSound sound;
    // A refused song returns an empty result without any samples.
    if (length < SONG_MIN_LENGTH || song[3] > SONG_MAX_VERSION)
        return sound;
    std::unique_ptr<OplChip> chip(new OplChip);
    opl_reset(chip.get(), OPL_CHIP_RATE);
    Player p{chip.get(), song, length};
    p.sound = &sound;
    reset_registers(p);
    rewind(p);
    // Started at full volume: the nine volumes are restored.
    for (int ch = 0; ch < 9; ++ch)
        set_channel_volume(p, ch, p.volume[ch]);

    sound.left.resize(frames);
    sound.right.resize(frames);
    double samples_to_tick = 0;
    for (u32 f = 0; f < frames; ++f) {
        // The count starts at 0, so the first tick runs before the first sample.
        if (samples_to_tick <= 0) {
            // Once the song has stopped, the chip still generates, so the result keeps its full
            // length.
            if (p.active > 0 && !p.stopped)
                sequencer_tick(p);
            double multiplier = p.multiplier ? p.multiplier : 1;
            // The period is added to the remainder, not assigned, so fractions of a sample carry
            // over and the tempo does not drift.
            samples_to_tick += p.divisor * (double)OPL_CHIP_RATE * multiplier / SONG_PIT_HZ;
        }
        samples_to_tick -= 1;
        i16 out[2];
        opl_generate(chip.get(), out);
        sound.left[f] = scaled(out[0], sound.clipped);
        sound.right[f] = scaled(out[1], sound.clipped);
    }
    return sound;
}
