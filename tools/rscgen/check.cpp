/*
 * Validates the two generated data files against the manifest and gathers every finding as text in
 * a CheckReport. Data flows from the directories to single resources and then to passes that span
 * several: the directories must be sound first, because the later steps use their offsets
 * unchecked. Each manifest row then becomes a Subject, which the table of format checks sends to
 * its decoder or parser. The resource look-up and the host's resource table are shared program
 * state, so they are filled before use and emptied again before returning.
 */
#include "check.h"
#include "asset_manifest.h"
#include "asset_scenery.h"
#include "rsc_container.h"
#include "news_check.h"
#include "song_check.h"
#include "world_check.h"

#include "runtime/res.h"
#include "shell/host.h"
#include "shell/host_decode.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// The resource being checked and where its findings go.
struct Subject {
    CheckReport *report;
    const AssetEntry *entry;
    int number;
    // Filled by res_find before a format check runs; absent resources are sorted out earlier, so
    // the checks need no null test.
    const u8 *data;
    u32 len;
};

// Only records the finding: control goes back to the caller, which must itself return or continue
// when later reads depend on the failed rule. Text beyond 255 characters is cut off, and the
// arguments must match the printf format.
void fail(const Subject &s, const char *fmt, ...)
{
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    s.report->failures.push_back({s.number, buf});
}

// Little-endian and read byte by byte, so p needs no alignment: the bytes 34 12 give 0x1234.
u32 u16_at(const u8 *p) { return (u32)p[0] | (u32)p[1] << 8; }
u32 u32_at(const u8 *p) { return u16_at(p) | u16_at(p + 2) << 16; }

// An offset table of `count` entries: offsets[0] right after the table, rising, the last one
// at the end of the resource. False (with a finding) when not.
bool offsets_sound(const Subject &s, u32 count)
{
    // One offset more than there are entries, so that the last entry has an end too: 200 entries
    // take 201 offsets, and the first must be 402.
    u32 table = 2 * (count + 1);
    if (s.len < table) {
        fail(s, "%u bytes cannot hold %u offsets", s.len, count + 1);
        return false;
    }
    if (u16_at(s.data) != table) {
        fail(s, "first offset %u, the table ends at %u", u16_at(s.data), table);
        return false;
    }
    for (u32 n = 1; n <= count; ++n)
        if (u16_at(s.data + 2 * n) < u16_at(s.data + 2 * (n - 1))) {
            fail(s, "offset of entry %u falls back", n);
            return false;
        }
    // With the first offset at the table's end and none falling back, this bounds them all:
    // callers may read between two neighbouring offsets without testing against s.len again.
    if (u16_at(s.data + 2 * count) != s.len) {
        fail(s, "last offset %u, resource ends at %u", u16_at(s.data + 2 * count), s.len);
        return false;
    }
    return true;
}

void check_coverage_map(const Subject &s)
{
    // The row starts at 2 * 21 * 108 = 4536 and ends at 4578, the manifest's least size for this
    // resource. There is no length test here because check_data_files skips this check when the
    // size is out of range.
    const u8 *row = s.data + 2 * ASSET_MAP_ROW_WORDS * (ASSET_MAP_ROWS - 1);
    for (u32 i = 0; i < 2 * ASSET_MAP_ROW_WORDS; ++i)
        if (row[i] != 0) {
            fail(s, "row 108 of the coverage map is not empty");
            return;
        }
}

void check_text_table(const Subject &s)
{
    u32 pos = 0;
    int count = 0;
    while (pos < s.len) {
        const void *nul = std::memchr(s.data + pos, 0, s.len - pos);
        if (!nul) {
            fail(s, "text %d has no NUL", count);
            return;
        }
        // Length without the NUL. An empty text gives 0 and still counts as one of the texts.
        u32 n = (u32)((const u8 *)nul - (s.data + pos));
        // 499 characters plus the NUL just fit. A longer text is reported, but the walk goes on,
        // since its end is known and the later texts can still be counted.
        if (n + 1 > ASSET_TEXT_BUFFER)
            fail(s, "text %d is %u bytes long", count, n);
        pos += n + 1;
        ++count;
    }
    if (count != ASSET_TEXT_COUNT)
        fail(s, "%d texts, not %d", count, ASSET_TEXT_COUNT);
}

void check_string_table(const Subject &s)
{
    if (!offsets_sound(s, s.entry->min_entries))
        return;
    for (u32 n = 1; n <= s.entry->min_entries; ++n) {
        // Entries are numbered from 1, so entry n lies between offsets n - 1 and n.
        u32 pos = u16_at(s.data + 2 * (n - 1)), end = u16_at(s.data + 2 * n);
        for (u32 k = 0; k < s.entry->strings; ++k) {
            // The test pos >= end comes first because it protects the read of the length byte. A
            // length of 3 at position 10 takes bytes 10..13, so the entry must end at 14 or later.
            if (pos >= end || pos + 1 + s.data[pos] > end) {
                fail(s, "entry %u: string %u runs past the entry", n, k + 1);
                return;
            }
            pos += 1 + s.data[pos];
        }
        // Too few strings fail in the loop above; bytes left over here mean too many. Together
        // they force an exact fill.
        if (pos != end) {
            fail(s, "entry %u holds more than %u strings", n, s.entry->strings);
            return;
        }
    }
}

// Stories may hold only the placeholders "#1".."#5", at most five of them.
void check_news_texts(const Subject &s)
{
    if (!offsets_sound(s, ASSET_NEWS_STORIES))
        return;
    for (u32 n = 1; n <= (u32)ASSET_NEWS_STORIES; ++n) {
        u32 pos = u16_at(s.data + 2 * (n - 1)), end = u16_at(s.data + 2 * n);
        int placeholders = 0;
        for (; pos < end; ++pos) {
            if (s.data[pos] != '#')
                continue;
            // A '#' as the story's last byte fails before the next byte is read, so a placeholder
            // cannot borrow its digit from the following story.
            if (pos + 1 >= end || s.data[pos + 1] < '1' || s.data[pos + 1] > '5') {
                fail(s, "story %u: '#' is not a placeholder #1..#5", n);
                // Leaves this story only; the ones after it are still examined.
                break;
            }
            // Repeats count separately: "#1#1" makes two.
            ++placeholders;
        }
        if (placeholders > 5)
            fail(s, "story %u has %d placeholders", n, placeholders);
    }
}

void check_cast_names(const Subject &s)
{
    u32 table = 2 * ASSET_CAST_WORDS;
    if (s.len < table) {
        fail(s, "%u bytes cannot hold %u offsets", s.len, ASSET_CAST_WORDS);
        return;
    }
    for (u32 w = 0; w < (u32)ASSET_CAST_WORDS; ++w) {
        u32 off = u16_at(s.data + 2 * w);
        // The order matters: an offset below 160 would point into the table itself, and off >=
        // s.len must be ruled out before s.len - off, which is unsigned and would wrap.
        if (off != 0 && (off < table || off >= s.len || !std::memchr(s.data + off, 0, s.len - off)))
            fail(s, "word %u: offset %u holds no NUL-terminated string", w, off);
    }
}

// Two length tables, each followed by its texts; every contract needs an advertiser text,
// because the agency refill searches until it finds one.
void check_ad_texts(const Subject &s)
{
    u32 pos = 0;
    for (int table = 0; table < 2; ++table) {
        // 51 lengths make 102 bytes. The first of them is not read, as contracts are numbered from
        // 1.
        u32 head = 2 * (ASSET_AD_CONTRACTS + 1);
        if (pos + head > s.len) {
            fail(s, "length table %d runs past the end", table + 1);
            return;
        }
        u32 body = 0;
        for (u32 i = 1; i <= (u32)ASSET_AD_CONTRACTS; ++i) {
            u32 n = u16_at(s.data + pos + 2 * i);
            if (table == 0 && n == 0)
                fail(s, "contract %u has no advertiser text", i);
            body += n;
        }
        // If the first texts claim more bytes than exist, pos passes the end and the next round's
        // header test reports it; after the second round the final comparison does.
        pos += head + body;
    }
    if (pos != s.len)
        fail(s, "the texts end at %u, the resource at %u", pos, s.len);
}

void check_news_words(const Subject &s)
{
    if (s.len < ASSET_NEWS_WORDS_HEADER) {
        fail(s, "%u bytes cannot hold the length header", s.len);
        return;
    }
    // The words have no offsets, so their summed lengths alone tell where they end. The header is
    // 1122 bytes: lengths adding up to 3000 need a resource of 4122.
    u32 body = 0;
    for (u32 i = 1; i <= (u32)ASSET_NEWS_LISTS; ++i)
        for (u32 k = 1; k <= (u32)ASSET_NEWS_LIST_WORDS; ++k)
            body += u16_at(s.data + 2 * (10 * i + k));
    if (ASSET_NEWS_WORDS_HEADER + body != s.len)
        fail(s, "the words end at %u, the resource at %u", ASSET_NEWS_WORDS_HEADER + body, s.len);
}

void check_palette(const Subject &s)
{
    // The count takes 2 bytes and a colour 3, so one colour needs 5 bytes and 256 colours need
    // 770. The test for 2 bytes must come before the count is read.
    if (s.len < 2 || 2 + 3 * u16_at(s.data) != s.len)
        fail(s, "a palette of %u bytes does not hold its count of colours", s.len);
}

// Takes either shape table, whatever its length. A resource may have several rows or none, and a
// fixed size is written as equal limits. Entries beyond set.count are passed over here because the
// image count is checked separately.
template <size_t N> void check_shapes(const Subject &s, const ImageSet &set, const AssetShape (&shapes)[N])
{
    for (const AssetShape &shape : shapes) {
        if (shape.number != s.number)
            continue;
        for (int e = shape.first; e <= shape.last && e <= set.count; ++e) {
            const ImageSetEntry &im = set.entries[e - 1];
            if (im.width < shape.min_width || im.width > shape.max_width || im.height < shape.min_height ||
                im.height > shape.max_height)
                fail(s, "entry %d is %dx%d, wanted %u..%u x %u..%u", e, im.width, im.height,
                     shape.min_width, shape.max_width, shape.min_height, shape.max_height);
        }
    }
}

void check_image_set(const Subject &s)
{
    // The header is vetted before the decoder works from it.
    if (host_image_set_check(s.data, s.len) != 1) {
        fail(s, "image-set header refused");
        return;
    }
    ImageSet set{};
    if (host_decode_image_set(s.data, s.len, &set) != 0) {
        fail(s, "image set does not decode");
        return;
    }
    if (set.count < s.entry->min_entries)
        fail(s, "%d images, the game draws up to entry %u", set.count, s.entry->min_entries);
    // The sheet has 2 bytes, then 8 per image, then the pixels with each width rounded up to a
    // multiple of 8. One image of 9x19 gives 2 + 8 + 16 * 19 = 314 bytes.
    u32 sheet = 2 + 8 * (u32)set.count;
    for (i32 i = 0; i < set.count; ++i)
        sheet += (u32)((set.entries[i].width + 7) / 8 * 8 * set.entries[i].height);
    if (sheet > ASSET_MAX_SHEET || sheet < s.entry->sheet_min || sheet > s.entry->sheet_max)
        fail(s, "decoded sheet of %u bytes, allowed %u..%u", sheet, s.entry->sheet_min,
             s.entry->sheet_max < ASSET_MAX_SHEET ? s.entry->sheet_max : ASSET_MAX_SHEET);
    check_shapes(s, set, ASSET_SHAPES);
    check_shapes(s, set, SCENERY_SHAPES);
    for (const AssetOpaque &o : ASSET_OPAQUE) {
        if (o.number != s.number)
            continue;
        for (int e = o.first; e <= o.last && e <= set.count; ++e) {
            const ImageSetEntry &im = set.entries[e - 1];
            for (i32 i = 0; i < im.width * im.height; ++i)
                if (im.pixels[i] == 0) {
                    // One finding per entry is enough; the pixel index is turned back into column
                    // and row so that the spot can be found in the picture.
                    fail(s, "entry %d is transparent at (%d, %d)", e, i % im.width, i / im.width);
                    break;
                }
        }
    }
    // The decoded set belongs to this function, and im.pixels must not be used past this point.
    host_free_image_set(&set);
}

// Unpacks an LZW resource the way the game does (input bounded by packed + 8) and checks that
// it gives exactly its `unpacked` length. The caller frees the result.
u8 *unpack(const Subject &s, i32 *out_len)
{
    *out_len = 0;
    if (s.len < PACKED_HEADER_BYTES) {
        fail(s, "too short for a packed header");
        return nullptr;
    }
    // The header gives the length of the codes alone. Bytes after them are tolerated, but a claim
    // beyond the resource is refused before decoding.
    u32 input = host_packed_length(s.data) + PACKED_HEADER_BYTES;
    if (input > s.len) {
        fail(s, "header claims %u code bytes, the resource holds %u", input - 8, s.len - 8);
        return nullptr;
    }
    u8 *out = host_decode_lzw(s.data, input, out_len);
    if (!out) {
        fail(s, "LZW stream does not decode");
        return nullptr;
    }
    if (*out_len != (i32)host_packed_unpacked(s.data)) {
        fail(s, "unpacks to %d bytes, header says %u", *out_len, host_packed_unpacked(s.data));
        // The buffer is released here because a null result tells callers there is nothing to
        // free.
        std::free(out);
        return nullptr;
    }
    return out;
}

void check_song(const Subject &s)
{
    i32 n = 0;
    u8 *song = unpack(s, &n);
    if (!song)
        return;
    // 25 is what the reads below need: nine 16-bit channel offsets from byte 7 end at byte 24.
    if (n < 25) {
        fail(s, "a song of %d bytes is refused", n);
    } else {
        if (song[3] > 2)
            fail(s, "song version %u is refused", song[3]);
        for (int c = 0; c < 9; ++c) {
            u32 off = u16_at(song + 7 + 2 * c);
            if (off >= (u32)n)
                fail(s, "channel %d starts at %u, past the song's %d bytes", c, off, n);
        }
        // Every channel's event stream must end within the song.
        std::string why;
        if (song_check(song, (u32)n, why) != 0)
            fail(s, "%s", why.c_str());
    }
    std::free(song);
}

void check_animation(const Subject &s)
{
    i32 n = 0;
    u8 *stream = unpack(s, &n);
    if (!stream)
        return;
    // The first unpacked byte is the frame count, so a stream holds at most 255 frames.
    u32 frames = n > 0 ? stream[0] : 0;
    if (frames < s.entry->min_entries)
        fail(s, "%u frames, the intro needs %u", frames, s.entry->min_entries);
    // One window serves the whole stream: each frame is decoded over what the frames before it
    // left, starting from zeros.
    std::vector<u8> window(ASSET_ANIM_PIXELS, 0);
    const u8 *cursor = stream + 1, *end = stream + n;
    for (u32 f = 1; f <= frames; ++f)
        if (host_decode_rle(&cursor, end, window.data(), ASSET_ANIM_PIXELS) != 0) {
            fail(s, "frame %u does not decode over the 208x144 window", f);
            break;
        }
    std::free(stream);
}

// Fills the slot of a format without further rules, so the table can be called without a null
// test.
void check_nothing(const Subject &) {}

typedef void (*FormatCheck)(const Subject &);

// By AssetFormat: the checks beyond the size range.
const FormatCheck FORMAT_CHECKS[] = {
    check_nothing,       // ASSET_RECORDS
    check_coverage_map,  // ASSET_COVERAGE_MAP
    check_text_table,    // ASSET_TEXT_TABLE
    check_string_table,  // ASSET_STRING_TABLE
    check_news_texts,    // ASSET_NEWS_TEXTS
    check_cast_names,    // ASSET_CAST_NAMES
    check_ad_texts,      // ASSET_AD_TEXTS
    check_news_words,    // ASSET_NEWS_WORDS
    check_palette,       // ASSET_PALETTE
    check_image_set,     // ASSET_IMAGE_SET
    check_song,          // ASSET_SONG
    check_animation,     // ASSET_ANIMATION
};
// This guards the number of checks, not their order: a new format must be put at the same place in
// the enum and in the table.
static_assert(sizeof FORMAT_CHECKS / sizeof FORMAT_CHECKS[0] == ASSET_ANIMATION + 1, "one check per format");

struct DirEntry {
    u32 offset;
    u32 length;
};

// An entry is six bytes, a 32-bit offset and a 16-bit length, so entry 43 starts at byte 258. The
// file must already be known to hold its whole directory.
DirEntry dir_entry(const std::vector<u8> &file, int n)
{
    return {u32_at(&file[6 * n]), u16_at(&file[6 * n + 4])};
}

// The directory of one file: sound entries, nothing in the save-file numbers or the
// disk-media marker.
void check_directory(CheckReport &r, const std::vector<u8> &file, int f)
{
    if (file.size() < RES_DIR_BYTES) {
        r.failures.push_back({-1, "SOURCE" + std::to_string(f) + " is shorter than its directory"});
        return;
    }
    for (int n = 0; n < RES_DIR_ENTRIES; ++n) {
        DirEntry e = dir_entry(file, n);
        std::string where = "in SOURCE" + std::to_string(f) + ": ";
        if (e.length == 0)
            continue;
        if ((n >= RES_SAVE_DIRECTORY && n <= RES_SAVE_SLOT_LAST) || n == RES_MEDIA_MARKER)
            r.failures.push_back({n, where + "this number must stay empty"});
        // The length field has 16 bits, so 65,535 is the one value that can fail here.
        if (e.length > ASSET_MAX_BYTES)
            r.failures.push_back({n, where + "65,535 bytes read as missing"});
        // The sum is taken in 64 bits, since a large 32-bit offset plus a length could wrap round
        // and seem to fit.
        if (e.offset < RES_DIR_BYTES || (u64)e.offset + e.length > file.size())
            r.failures.push_back({n, where + "entry outside the file's data"});
    }
}

// The resources of both files as the generator wrote them, for the world's invariant pass.
std::vector<Resource> resources_of(const std::vector<u8> &file1, const std::vector<u8> &file2)
{
    std::vector<Resource> all;
    for (int f = 1; f <= 2; ++f) {
        const std::vector<u8> &file = f == 1 ? file1 : file2;
        for (int n = 0; n < RES_DIR_ENTRIES; ++n) {
            DirEntry e = dir_entry(file, n);
            // Copies the bytes, so the list outlives the look-up. The iterator range relies on
            // check_directory having accepted the entry.
            if (e.length)
                all.push_back({n, f, std::vector<u8>(file.begin() + e.offset, file.begin() + e.offset + e.length)});
        }
    }
    return all;
}

}  // namespace

CheckReport check_data_files(const std::vector<u8> &file1, const std::vector<u8> &file2)
{
    CheckReport r;
    check_directory(r, file1, 1);
    check_directory(r, file2, 2);
    // Stop here: the code below slices and looks up by these offsets and lengths, which are
    // meaningless after a directory failure.
    if (!r.failures.empty())
        return r;
    for (int n = 0; n < RES_DIR_ENTRIES; ++n)
        if (dir_entry(file1, n).length && dir_entry(file2, n).length)
            r.failures.push_back({n, "in both files; file 1 hides file 2's copy"});

    // From here to res_forget_data_files the look-up serves these two files, so no path in between
    // may return early.
    res_install_data_files(file1.data(), (u32)file1.size(), file2.data(), (u32)file2.size());
    for (const AssetEntry &e : ASSET_MANIFEST) {
        Subject s{&r, &e, e.number, nullptr, 0};
        s.data = res_find(e.number, &s.len);
        if (!s.data) {
            // Not a failure: a data set that is only partly written can still pass, and the
            // summary gives the number missing.
            r.absent.push_back(e.number);
            continue;
        }
        ++r.checked;
        const std::vector<u8> &home = e.file == 1 ? file1 : file2;
        // The look-up finds a resource in either file, so its home directory is asked directly.
        if (dir_entry(home, e.number).length == 0)
            fail(s, "stored in the other file; the manifest puts it in SOURCE%u", e.file);
        if (s.len < e.min_bytes || s.len > e.max_bytes) {
            fail(s, "%u bytes, wanted %u..%u", s.len, e.min_bytes, e.max_bytes);
            // These two formats stop at a wrong size because their checks test no length
            // themselves. The others go on, which may yield more precise findings.
            if (e.format == ASSET_RECORDS || e.format == ASSET_COVERAGE_MAP)
                continue;
        }
        FORMAT_CHECKS[e.format](s);
    }
    // The news and programme-text rules through the game's own look-up, once the news is written.
    u32 events_len = 0;
    if (res_find(48, &events_len)) {
        std::vector<CheckFailure> news = news_check([](i32 n, u32 *len) { return res_find(n, len); });
        r.failures.insert(r.failures.end(), news.begin(), news.end());
    }
    res_forget_data_files();

    // The data rules of the world's records and tables, once the new-game state is written.
    bool world = dir_entry(file1, 43).length || dir_entry(file2, 43).length;
    std::string why;
    if (world && world_check(resources_of(file1, file2), why) != 0)
        r.failures.push_back({-1, "world invariants: " + why});
    return r;
}

CheckReport check_data_dir(const std::string &dir)
{
    std::vector<u8> files[2], containers[2];
    // Collects the unreadable files of both pairs first, so one run names them all before giving
    // up.
    CheckReport bad;
    for (int f = 0; f < 2; ++f) {
        std::string base = dir + "/SOURCE" + std::to_string(f + 1);
        if (!rsc_read_file(base + ".RSC", files[f]))
            bad.failures.push_back({-1, "cannot read " + base + ".RSC"});
        if (!rsc_read_file(base + ".qnbz", containers[f]))
            bad.failures.push_back({-1, "cannot read " + base + ".qnbz"});
    }
    if (!bad.failures.empty())
        return bad;
    CheckReport r = check_data_files(files[0], files[1]);

    // The embedded copies go through the game's own container loader.
    HostResource table[2] = {{"SOURCE1", containers[0].data(), (u32)containers[0].size()},
                             {"SOURCE2", containers[1].data(), (u32)containers[1].size()}};
    host_set_resources(table, 2);
    // An earlier load must not answer for these containers, so the cache is emptied before the
    // first request.
    host_clear_data_cache();
    for (int f = 0; f < 2; ++f) {
        i32 size = 0;
        const u8 *raw = host_load_data_resource(table[f].name, &size);
        // Null and size are tested first, so memcmp compares two buffers of equal, known length.
        if (!raw || (size_t)size != files[f].size() || std::memcmp(raw, files[f].data(), files[f].size()) != 0)
            r.failures.push_back({-1, std::string(table[f].name) + ".qnbz does not unwrap to the data file"});
    }
    // The table and the container bytes are locals, so the host must let go of them before this
    // function returns.
    host_clear_data_cache();
    host_set_resources(nullptr, 0);
    return r;
}

// Returns the number of failures, so 0 means passed; absent resources are printed but not counted
// in it. A negative resource number marks a finding about a whole file or the whole data set.
int check_print(const CheckReport &report, FILE *out)
{
    for (const CheckFailure &f : report.failures) {
        if (f.number < 0)
            std::fprintf(out, "rscgen check: %s\n", f.message.c_str());
        else
            std::fprintf(out, "rscgen check: resource %d: %s\n", f.number, f.message.c_str());
    }
    std::fprintf(out, "rscgen check: %d resources checked, %zu not written yet, %zu failures\n", report.checked,
                 report.absent.size(), report.failures.size());
    return (int)report.failures.size();
}
