// The tune compiler: reads the line-based notation of songs_tunes.inc and writes songs in the
// driver's format.
//
// Notation, one statement per line, ';' starts a comment:
//   voice NAME  C0  m20 m40 m60 m80 mE0  c20 c40 c60 c80 cE0   an instrument, 11 hex bytes
//   song NUMBER TITLE...                                       starts a song
//   tempo BPM STEPS                                            beats a minute, steps a beat
//   bar STEPS                                                  steps a bar, checked at '|'
//   ch N tokens... | ch N-M tokens...                          a channel, or a chord group
// Tokens: @voice, vN volume (attenuation 0..63), lN default length in steps, qN key off N
// ticks before a note's end (0 = held, the next note retriggers), tBPM tempo change, '|' bar
// line, [ ... ]N repeat, notes c4 f#3 bb5 (octave 0..7) or chords c4+e4+g4 for a group, r rest,
// ~ tie (holds what sounds). Notes, rests and ties take an optional :STEPS length.
#include "song.h"
#include "enc_bytes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Compiles tune text into finished songs in one pass over its lines. song_compile cuts the text
// into lines and words, and parse_line hands each statement to its handler, which fills the shared
// Compiler state: the voice list and the draft of the open song. Channel tokens become cells of
// the draft, and finish_song encodes it when the next song starts or the text ends. A voice must
// therefore be defined before a token names it, and tempo and bar must precede a song's channel
// lines. The first fault leaves its reason in the Compiler and stops the run.
struct Voice {
    std::string name;
    u8 regs[11];
};

// One note or rest of a channel and the changes that take effect with it.
struct Cell {
    // Octave times 12 plus pitch class, so c4 is 48. The limit of 95 lets finish_song write the
    // doubled value, at most 190, into one byte.
    int semitone;      // 0..95, -1 rest
    u32 steps;
    int voice;         // index into the voice list, -1 no change
    int volume;        // attenuation, -1 no change
    int tempo;         // bpm, -1 no change
    u32 gap;          // ticks of silence at the end of a note
};

// Lives as long as the song draft, so a later ch line for the same channel carries on with its
// step count, voice and defaults.
struct ChannelDraft {
    bool used = false;
    std::vector<Cell> cells;
    u32 steps = 0;         // steps written so far
    u32 length = 4;        // default length of a note
    u32 gap = 2;
    int voice = -1;        // voice in effect
    // Changes wait here until the next note or rest takes them; -1 means nothing is waiting.
    int pending_voice = -1, pending_volume = -1, pending_tempo = -1;
};

struct SongDraft {
    int number = 0;
    std::string name;
    u32 bpm = 0, steps_per_beat = 0, bar = 0;
    ChannelDraft channels[SONG_CHANNELS];
};

// Voices outlive a song, so later songs can use them. Cells refer to them by index, which holds
// because the list is only appended to.
struct Compiler {
    std::vector<Voice> voices;
    bool in_song = false;
    SongDraft song;
    int line = 0;
    // Kept apart from line because finish_song runs at the next song statement or the end of the
    // text, when line has moved on.
    int song_line = 0;
    std::string why;
};

bool fault(Compiler &c, const std::string &what)
{
    c.why = "line " + std::to_string(c.line) + ": " + what;
    return false;
}

// A fault of the song as a whole, reported at its "song" line.
bool song_fault(Compiler &c, const std::string &what)
{
    c.why = "line " + std::to_string(c.song_line) + ": song " + std::to_string(c.song.number) + " " + what;
    return false;
}

std::vector<std::string> split_words(const std::string &text)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// A whole-token decimal number within 0..limit; -1 when it is not one.
long parse_number(const std::string &s, long limit)
{
    // Six digits at most keep the value inside a long. A bare prefix such as 'v' or ']' leaves an
    // empty number, which is refused here too.
    if (s.empty() || s.size() > 6)
        return -1;
    for (char ch : s)
        if (ch < '0' || ch > '9')
            return -1;
    long v = std::atol(s.c_str());
    return v <= limit ? v : -1;
}

int find_voice(const Compiler &c, const std::string &name)
{
    for (size_t i = 0; i < c.voices.size(); ++i)
        if (c.voices[i].name == name)
            return (int)i;
    return -1;
}

bool parse_voice(Compiler &c, const std::vector<std::string> &w)
{
    if (w.size() != 13)
        return fault(c, "a voice is a name and 11 hex bytes");
    if (find_voice(c, w[1]) >= 0)
        return fault(c, "voice " + w[1] + " is defined twice");
    Voice v;
    v.name = w[1];
    for (int i = 0; i < 11; ++i) {
        const std::string &h = w[2 + i];
        char *end = nullptr;
        unsigned long x = std::strtoul(h.c_str(), &end, 16);
        if (h.size() != 2 || *end != '\0')
            return fault(c, "voice byte '" + h + "' is not two hex digits");
        v.regs[i] = (u8)x;
    }
    c.voices.push_back(v);
    return true;
}

// Semitone of a note name such as c4, f#3 or bb5; -1 when the token is not a note in range.
int parse_pitch(const std::string &s)
{
    static const int PITCH_CLASS[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (s.size() < 2 || s[0] < 'a' || s[0] > 'g')
        return -1;
    int pc = PITCH_CLASS[s[0] - 'a'];
    size_t i = 1;
    // In bb5 the second b is a flat, giving 5 * 12 + 10 = 70; b5 has a digit there and gives 71.
    if (s[i] == '#' || (s[i] == 'b' && s.size() == 3)) {
        pc += s[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '7')
        return -1;
    int semitone = (s[i] - '0') * 12 + pc;
    // An accidental may cross an octave, so b#3 equals c4, but cb0 gives -1 and b#7 gives 96, and
    // both are refused.
    return semitone >= 0 && semitone < 96 ? semitone : -1;
}

// Expands [ ... ]N repeats, nested ones too.
bool expand_repeats(Compiler &c, const std::vector<std::string> &in, size_t &at, std::vector<std::string> &out,
                    bool nested)
{
    while (at < in.size()) {
        const std::string &t = in[at++];
        if (t == "[") {
            std::vector<std::string> body;
            if (!expand_repeats(c, in, at, body, true))
                return false;
            // The nested call returns just past the matching ]N, so the count is in the word
            // before at. Inner repeats are already expanded in body: [ c4 [ d4 ]2 ]3 yields c4 d4
            // d4 three times, nine tokens.
            long times = parse_number(in[at - 1].substr(1), 64);
            if (times < 1)
                return fault(c, "a repeat closes with ]N, N 1..64");
            for (long k = 0; k < times; ++k)
                out.insert(out.end(), body.begin(), body.end());
        } else if (t[0] == ']') {
            if (!nested)
                return fault(c, "']' without '['");
            return true;
        } else {
            out.push_back(t);
        }
    }
    // Running out of words is the normal end of the outer call, but an unclosed bracket for a
    // nested one.
    return nested ? fault(c, "'[' without ']'") : true;
}

// Splits "body:steps" into body and its length, the channel default when there is no ':'.
bool split_length(Compiler &c, const std::string &t, u32 fallback, std::string &body, u32 &steps)
{
    size_t colon = t.find(':');
    body = t.substr(0, colon);
    steps = fallback;
    if (colon == std::string::npos)
        return true;
    long n = parse_number(t.substr(colon + 1), 256);
    if (n < 1)
        return fault(c, "length in '" + t + "' is not 1..256 steps");
    steps = (u32)n;
    return true;
}

// Takes the pending changes into the new cell and clears them, so they are encoded once. The gap
// is copied and stays in force, so a later q token leaves earlier notes alone.
void add_cell(ChannelDraft &ch, int semitone, u32 steps)
{
    ch.cells.push_back(Cell{semitone, steps, ch.pending_voice, ch.pending_volume, ch.pending_tempo, ch.gap});
    ch.pending_voice = ch.pending_volume = ch.pending_tempo = -1;
    ch.steps += steps;
}

// One token applied to the channels first..last of a group.
bool apply_token(Compiler &c, const std::string &t, int first, int last)
{
    SongDraft &s = c.song;
    int count = last - first + 1;
    char k = t[0];
    if (t == "|") {
        // Steps count from the start of the song across ch lines: with a bar of 16 a bar line
        // passes at 0, 16 or 32 and faults at 20 with 4 steps over.
        for (int i = first; i <= last; ++i)
            if (s.channels[i].steps % s.bar != 0)
                return fault(c, "channel " + std::to_string(i) + ": bar line after " +
                                    std::to_string(s.channels[i].steps % s.bar) + " steps of a bar");
        return true;
    }
    if (k == '@') {
        int v = find_voice(c, t.substr(1));
        if (v < 0)
            return fault(c, "no voice named " + t.substr(1));
        for (int i = first; i <= last; ++i)
            s.channels[i].pending_voice = s.channels[i].voice = v;
        return true;
    }
    if (k == 'v' || k == 'l' || k == 'q' || k == 't') {
        long limit = k == 'v' ? 63 : k == 'l' ? 256 : k == 'q' ? 64 : 400;
        long n = parse_number(t.substr(1), limit);
        if (n < (k == 'l' || k == 't' ? 1 : 0))
            return fault(c, "'" + t + "' is out of range");
        // A tempo change alters the timer rate alone. The ticks in a step stay those of the song's
        // tempo statement, so the divisor is tried with that count, as finish_song does when it
        // encodes the change.
        if (k == 't' && song_divisor((u32)n, s.steps_per_beat, song_ticks_per_step(s.bpm, s.steps_per_beat)) == 0)
            return fault(c, "tempo " + t.substr(1) + " gives no tick length the timer can count");
        for (int i = first; i <= last; ++i) {
            ChannelDraft &ch = s.channels[i];
            // finish_song merges the volume with two bits of the voice, so there must be a voice
            // to take them from.
            if (k == 'v' && ch.voice < 0)
                return fault(c, "channel " + std::to_string(i) + " sets a volume before it has a voice");
            if (k == 'v')
                ch.pending_volume = (int)n;
            else if (k == 'l')
                ch.length = (u32)n;
            else if (k == 'q')
                ch.gap = (u32)n;
            else
                ch.pending_tempo = (int)n;
        }
        return true;
    }
    std::string body;
    u32 steps = 0;
    // A group shares one length; without :STEPS it is the default of the group's first channel.
    if (!split_length(c, t, s.channels[first].length, body, steps))
        return false;
    if (body == "~") {
        for (int i = first; i <= last; ++i) {
            ChannelDraft &ch = s.channels[i];
            // A tie lengthens the last cell in place and makes no event that could carry a change.
            // It extends a rest as well, and reaches back over bar lines and ch lines; a note's
            // gap moves to the new end.
            if (ch.cells.empty() || ch.pending_voice >= 0 || ch.pending_volume >= 0 || ch.pending_tempo >= 0)
                return fault(c, "a tie needs a note before it and no change of voice, volume or tempo");
            ch.cells.back().steps += steps;
            ch.steps += steps;
        }
        return true;
    }
    std::vector<int> notes;
    if (body != "r") {
        size_t from = 0;
        // The <= lets a trailing plus yield an empty name, which parse_pitch refuses; with < the
        // token c4+ would pass as c4.
        while (from <= body.size()) {
            size_t plus = body.find('+', from);
            std::string name = body.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
            int semitone = parse_pitch(name);
            if (semitone < 0)
                return fault(c, "'" + t + "' is not a note, chord, rest or command");
            notes.push_back(semitone);
            if (plus == std::string::npos)
                break;
            from = plus + 1;
        }
        if ((int)notes.size() > count)
            return fault(c, "chord '" + t + "' has more notes than the group has channels");
    }
    // Notes go to the channels in order and channels left over rest, which keeps the group in
    // step: c4+e4 on 3-5 gives c4 to 3, e4 to 4 and a rest to 5. For r the list is empty, so the
    // whole group rests.
    for (int i = first; i <= last; ++i) {
        ChannelDraft &ch = s.channels[i];
        int semitone = i - first < (int)notes.size() ? notes[i - first] : -1;
        if (semitone >= 0 && ch.voice < 0)
            return fault(c, "channel " + std::to_string(i) + " plays before it has a voice");
        add_cell(ch, semitone, steps);
    }
    return true;
}

bool parse_channel(Compiler &c, const std::vector<std::string> &w)
{
    // The bar check divides by bar and the tick computation by bpm, so neither may be 0 from here
    // on.
    if (!c.in_song || c.song.bar == 0 || c.song.bpm == 0)
        return fault(c, "a channel needs a song with its tempo and bar first");
    if (w.size() < 2)
        return fault(c, "a channel line names its channel");
    size_t dash = w[1].find('-');
    // A malformed number becomes -1, and the comparisons below catch that as well as a reversed
    // range such as 5-3.
    long first = parse_number(w[1].substr(0, dash), SONG_CHANNELS - 1);
    long last = dash == std::string::npos ? first : parse_number(w[1].substr(dash + 1), SONG_CHANNELS - 1);
    if (first < 0 || last < first)
        return fault(c, "channel '" + w[1] + "' is not 0..8 or a range of them");
    for (long i = first; i <= last; ++i)
        c.song.channels[i].used = true;
    std::vector<std::string> tokens;
    size_t at = 2;
    if (!expand_repeats(c, w, at, tokens, false))
        return false;
    for (const std::string &t : tokens)
        if (!apply_token(c, t, (int)first, (int)last))
            return false;
    return true;
}

// Event writer of one channel stream.
struct Stream {
    std::vector<u8> bytes;
};

// Appends one event; a delay beyond a byte goes on in delay-only events.
void emit(Stream &s, u8 cmd, const std::vector<u8> &params, u32 delay)
{
    // An event ends with its delay byte. A delay of 600 goes out as 255 with the command, then 255
    // and 90 in two delay-only events.
    u32 first = delay > 255 ? 255 : delay;
    s.bytes.push_back(cmd);
    s.bytes.insert(s.bytes.end(), params.begin(), params.end());
    s.bytes.push_back((u8)first);
    for (delay -= first; delay > 0; delay -= first) {
        first = delay > 255 ? 255 : delay;
        s.bytes.push_back(SONG_EVENT_DELAY_ONLY);
        s.bytes.push_back((u8)first);
    }
}

// Checks the draft and lays it out as header, instrument rows, then one event stream for each used
// channel. The song joins out as the last step, so a fault adds nothing there.
bool finish_song(Compiler &c, std::vector<CompiledSong> &out)
{
    SongDraft &s = c.song;
    u32 ticks = song_ticks_per_step(s.bpm, s.steps_per_beat);
    u32 length = 0;
    for (const ChannelDraft &ch : s.channels)
        if (ch.used && ch.steps > length)
            length = ch.steps;
    if (length == 0)
        return song_fault(c, "has no notes");
    if (length % s.bar != 0)
        return song_fault(c, "ends inside a bar");

    // Instruments in order of first use.
    std::vector<int> rows;
    // First use runs channel by channel, not by time. Events address an instrument by its row's
    // offset, so the rows must be written in this same order.
    for (const ChannelDraft &ch : s.channels)
        for (const Cell &cell : ch.cells)
            if (cell.voice >= 0 && std::find(rows.begin(), rows.end(), cell.voice) == rows.end())
                rows.push_back(cell.voice);

    CompiledSong song{s.number, s.name, std::vector<u8>(SONG_HEADER_BYTES, 0), length * ticks};
    std::vector<u8> &b = song.bytes;
    b[3] = SONG_VERSION;
    b[4] = 1;
    enc_put_u16(b, 5, song_divisor(s.bpm, s.steps_per_beat, ticks));
    // A row is its index and the 11 voice bytes. The offsets computed below need
    // SONG_INSTRUMENT_BYTES to match these 12 bytes.
    for (size_t r = 0; r < rows.size(); ++r) {
        b.push_back((u8)r);
        b.insert(b.end(), c.voices[rows[r]].regs, c.voices[rows[r]].regs + 11);
    }
    for (int i = 0; i < SONG_CHANNELS; ++i) {
        const ChannelDraft &ch = s.channels[i];
        if (!ch.used)
            continue;
        // A waiting change has no cell to travel in and would be lost silently, so it is a fault.
        if (ch.pending_voice >= 0 || ch.pending_volume >= 0 || ch.pending_tempo >= 0)
            return song_fault(c, "channel " + std::to_string(i) + " ends with a change no note follows");
        // The streams are encoded separately; equal step counts are what make them end together.
        if (ch.steps != length)
            return song_fault(c, "channel " + std::to_string(i) + " lasts " + std::to_string(ch.steps) +
                                     " steps, the song " + std::to_string(length));
        Stream st;
        // A note with gap 0 writes no key-off of its own. keyed passes that on to the next cell,
        // whose event releases the old note and, if it is a note itself, strikes the new one.
        bool keyed = false;
        int voice = -1, volume = -1;
        for (const Cell &cell : ch.cells) {
            // Parameters follow in a fixed order: instrument, volume, note, tempo, then the delay
            // from emit. Reordering the blocks below would change the format.
            u8 cmd = 0;
            std::vector<u8> params;
            if (cell.voice >= 0) {
                voice = cell.voice;
                cmd |= SONG_EVENT_INSTRUMENT;
                u32 row = (u32)(std::find(rows.begin(), rows.end(), voice) - rows.begin());
                params.push_back((u8)(SONG_HEADER_BYTES + SONG_INSTRUMENT_BYTES * row));
                params.push_back((u8)((SONG_HEADER_BYTES + SONG_INSTRUMENT_BYTES * row) >> 8));
            }
            if (cell.volume >= 0)
                volume = cell.volume;
            // An instrument brings its own level, so a volume set earlier is given again.
            if (volume >= 0 && (cell.volume >= 0 || cell.voice >= 0)) {
                cmd |= SONG_EVENT_VOLUME;
                // Keeps the top two bits of voice byte 7 and replaces the low six with the
                // attenuation: 0x8A with v20 gives 0x94.
                params.push_back((u8)((c.voices[voice].regs[7] & 0xC0) | volume));
            }
            u32 span = cell.steps * ticks;
            if (keyed)
                cmd |= SONG_EVENT_KEY_OFF;
            keyed = false;
            if (cell.semitone >= 0) {
                cmd |= SONG_EVENT_NOTE | SONG_EVENT_KEY_ON;
                params.push_back((u8)(2 * cell.semitone));
            }
            if (cell.tempo >= 0) {
                cmd |= SONG_EVENT_TEMPO;
                u32 d = song_divisor((u32)cell.tempo, s.steps_per_beat, ticks);
                params.push_back((u8)d);
                params.push_back((u8)(d >> 8));
            }
            if (cell.semitone < 0) {
                // A rest can still carry a key-off or changes; with none of them cmd is 0 and the
                // delay-only code takes its place.
                emit(st, cmd ? cmd : (u8)SONG_EVENT_DELAY_ONLY, params, span);
                continue;
            }
            // At least one tick must sound. At 6 ticks a step, a one-step note with gap 2 sounds
            // for 4 ticks, while gap 6 is a fault. Ties are already counted in cell.steps.
            if (span <= cell.gap)
                return song_fault(c, "channel " + std::to_string(i) + " has a note no longer than its gap");
            emit(st, cmd, params, span - cell.gap);
            if (cell.gap > 0)
                emit(st, SONG_EVENT_KEY_OFF, {}, cell.gap);
            else
                keyed = true;
        }
        st.bytes.push_back(SONG_EVENT_END);
        // The stream will start at the present end of b, so its offset is taken before the append.
        // An unused channel keeps offset 0.
        enc_put_u16(b, 7 + 2 * i, (u32)b.size());
        b.insert(b.end(), st.bytes.begin(), st.bytes.end());
    }
    if (b.size() > 65535)
        return song_fault(c, "is longer than 65,535 bytes");
    for (const CompiledSong &other : out)
        if (other.number == s.number)
            return song_fault(c, "is defined twice");
    out.push_back(std::move(song));
    return true;
}

bool parse_line(Compiler &c, const std::vector<std::string> &w, std::vector<CompiledSong> &out)
{
    const std::string &k = w[0];
    if (k == "voice")
        return parse_voice(c, w);
    if (k == "song") {
        // The open song must be encoded before its draft is overwritten below. Its faults are thus
        // reported ahead of those in the new statement.
        if (c.in_song && !finish_song(c, out))
            return false;
        long n = w.size() >= 3 ? parse_number(w[1], 599) : -1;
        if (n < 1)
            return fault(c, "a song is a resource number and a title");
        c.song = SongDraft{};
        c.song.number = (int)n;
        for (size_t i = 2; i < w.size(); ++i)
            c.song.name += (i > 2 ? " " : "") + w[i];
        c.in_song = true;
        c.song_line = c.line;
        return true;
    }
    if (!c.in_song)
        return fault(c, "'" + k + "' outside a song");
    if (k == "tempo") {
        long bpm = w.size() == 3 ? parse_number(w[1], 400) : -1;
        long steps = w.size() == 3 ? parse_number(w[2], 16) : -1;
        if (bpm < 1 || steps < 1)
            return fault(c, "tempo is beats a minute and steps a beat");
        if (song_divisor((u32)bpm, (u32)steps, song_ticks_per_step((u32)bpm, (u32)steps)) == 0)
            return fault(c, "tempo gives no tick length the timer can count");
        c.song.bpm = (u32)bpm;
        c.song.steps_per_beat = (u32)steps;
        return true;
    }
    if (k == "bar") {
        long steps = w.size() == 2 ? parse_number(w[1], 256) : -1;
        if (steps < 1)
            return fault(c, "bar is its length in steps");
        c.song.bar = (u32)steps;
        return true;
    }
    if (k == "ch")
        return parse_channel(c, w);
    return fault(c, "unknown statement '" + k + "'");
}

}  // namespace

// Adds half the divisor to round to the nearest tick: 120 beats of 4 steps make 480 steps a
// minute, so 240 is added. Both arguments must be nonzero.
u32 song_ticks_per_step(u32 bpm, u32 steps)
{
    u32 per_minute = bpm * steps;
    u32 t = (60 * SONG_TICKS_PER_SECOND + per_minute / 2) / per_minute;
    return t < 2 ? 2 : t;
}

// Timer count for one tick. The ticks in a step were rounded, so the rate is derived from the
// rounded number, which brings the tempo back close to the one asked for. Returns 0 for a zero
// product or a count outside 100..65535, and callers test for that.
u32 song_divisor(u32 bpm, u32 steps, u32 ticks)
{
    u64 per_minute = (u64)bpm * steps * ticks;
    if (per_minute == 0)
        return 0;
    u64 d = ((u64)SONG_PIT_CLOCK * 60 + per_minute / 2) / per_minute;
    return d >= 100 && d <= 65535 ? (u32)d : 0;
}

// Returns 0, or -1 with the reason in why. Songs finished before the fault stay in out.
int song_compile(const char *source, std::vector<CompiledSong> &out, std::string &why)
{
    Compiler c;
    const char *p = source;
    while (*p) {
        const char *eol = std::strchr(p, '\n');
        size_t n = eol ? (size_t)(eol - p) : std::strlen(p);
        std::string text(p, n);
        p += n + (eol ? 1 : 0);
        ++c.line;
        size_t semi = text.find(';');
        if (semi != std::string::npos)
            text.resize(semi);
        std::vector<std::string> w = split_words(text);
        if (!w.empty() && !parse_line(c, w, out)) {
            why = c.why;
            return -1;
        }
    }
    if (c.in_song && !finish_song(c, out)) {
        why = c.why;
        return -1;
    }
    return 0;
}
