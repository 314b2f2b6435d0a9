// Text tables and the language-choice table from texts_table.inc.
#include "texts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Turns the bilingual source table into the bytes of the text resources. The T macro compiles the
// table in; texts_build_table puts one language's wordings in number order, converts them with
// texts_to_cp437 and ends each with a NUL, and texts_resources wraps both tables and the language
// choice as resources. One character table serves both directions of the conversion, so an entry
// added there is known to both.
#define FILLER TEXTS_FILLER
#define T(n, en, de) {n, en, de},
const std::vector<TextSource> TEXT_SOURCE = {
#include "texts_table.inc"
};
#undef T
#undef FILLER

// Characters beyond ASCII that the game's font draws, with their code page 437 codes.
struct Cp437Char {
    u32 code_point;
    u8 code;
};
// Codes must stay distinct, and code points nonzero and below 0x800: the way back takes 0 as not
// found, and utf8_append writes two bytes at most.
constexpr Cp437Char CP437_EXTRA[] = {
    {0xE4, 0x84}, {0xF6, 0x94}, {0xFC, 0x81}, {0xC4, 0x8E}, {0xD6, 0x99}, {0xDC, 0x9A}, // äöüÄÖÜ
    {0xDF, 0xE1}, {0xE9, 0x82}, {0xE8, 0x8A}, {0xEA, 0x88}, {0xE1, 0xA0}, {0xE0, 0x85}, // ßéèêáà
    {0xE2, 0x83}, {0xFA, 0xA3}, {0xF9, 0x97}, {0xF3, 0xA2}, {0xF1, 0xA4}, {0xC9, 0x90}, // âúùóñÉ
    {0xED, 0xA1}, {0xBF, 0xA8}, {0xA1, 0xAD},                                           // í¿¡
};

int cp437_code(u32 cp)
{
    if (cp >= 0x20 && cp <= 0x7E)
        return (int)cp;
    for (const Cp437Char &c : CP437_EXTRA)
        if (c.code_point == cp)
            return c.code;
    return -1;
}

// Reads one UTF-8 sequence at s[i]; returns its length (0 when malformed).
int utf8_decode(const std::string &s, size_t i, u32 &cp)
{
    u8 b = (u8)s[i];
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size())
        return 0;
    // The mask strips the length bits from the lead byte. For ä, bytes C3 A4, it leaves 3, and 3
    // << 6 | 0x24 gives 0xE4.
    cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        u8 c = (u8)s[i + k];
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = cp << 6 | (c & 0x3F);
    }
    return len;
}

void utf8_append(std::string &out, u32 cp)
{
    if (cp < 0x80) {
        out += (char)cp;
    } else {
        out += (char)(0xC0 | cp >> 6);
        out += (char)(0x80 | (cp & 0x3F));
    }
}

} // namespace

const std::vector<TextSource> &texts_source()
{
    return TEXT_SOURCE;
}

const char *texts_wording(int n, int language)
{
    for (const TextSource &t : TEXT_SOURCE)
        if (t.number == n)
            return language == TEXTS_GERMAN ? t.german : t.english;
    return nullptr;
}

int texts_to_cp437(const std::string &utf8, std::string &out)
{
    out.clear();
    for (size_t i = 0; i < utf8.size();) {
        u32 cp = 0;
        int len = utf8_decode(utf8, i, cp);
        // A malformed sequence has length 0 and becomes -1 here, so the loop cannot stall by
        // advancing 0 bytes.
        int code = len ? cp437_code(cp) : -1;
        if (code < 0)
            return -1;
        out += (char)code;
        i += len;
    }
    return 0;
}

int texts_from_cp437(const std::string &cp437, std::string &out)
{
    out.clear();
    for (char ch : cp437) {
        u8 b = (u8)ch;
        u32 cp = 0;
        if (b >= 0x20 && b <= 0x7E) {
            cp = b;
        } else {
            for (const Cp437Char &c : CP437_EXTRA)
                if (c.code == b)
                    cp = c.code_point;
            if (cp == 0)
                return -1;
        }
        utf8_append(out, cp);
    }
    return 0;
}

int texts_build_table(int language, std::vector<u8> &out, std::string &err)
{
    out.clear();
    const char *slots[TEXTS_COUNT] = {};
    // The slots put the entries in number order, whatever their order in the source, and a slot
    // already filled reveals a repeated number.
    for (const TextSource &t : TEXT_SOURCE) {
        if (t.number < 0 || t.number >= TEXTS_COUNT || slots[t.number]) {
            err = "text " + std::to_string(t.number) + " out of range or repeated";
            return -1;
        }
        slots[t.number] = language == TEXTS_GERMAN ? t.german : t.english;
    }
    for (int n = 0; n < TEXTS_COUNT; ++n) {
        if (!slots[n]) {
            err = "text " + std::to_string(n) + " missing";
            return -1;
        }
        std::string bytes;
        if (texts_to_cp437(slots[n], bytes) != 0) {
            err = "text " + std::to_string(n) + " holds a character outside code page 437";
            return -1;
        }
        out.insert(out.end(), bytes.begin(), bytes.end());
        // The table holds no offsets; text n starts after n NULs. A gap would shift the texts
        // behind it, so a missing number is a fault.
        out.push_back(0);
    }
    return 0;
}

std::vector<u8> texts_language_choice()
{
    // Key codes of the game's keyboard: 41 = D, 42 = E.
    struct Row {
        i8 key;
        const char *label;
    };
    const Row rows[2] = {{41, "(D)eutsch"}, {42, "(E)nglish"}};
    std::vector<u8> out(TEXTS_LANGUAGE_CHOICE_SIZE, 0);
    for (int r = 0; r < 2; ++r) {
        // A row is 20 bytes with the label from its byte 1. The nine-character labels fill bytes 1
        // to 9, and the zeroed vector supplies the NUL at byte 10.
        out[20 * r] = (u8)rows[r].key;
        std::memcpy(&out[20 * r + 1], rows[r].label, std::strlen(rows[r].label));
    }
    return out;
}

void texts_resources(std::vector<Resource> &out)
{
    const int numbers[2] = {TEXTS_RES_GERMAN, TEXTS_RES_ENGLISH};
    // The language also indexes numbers, so that array must list German first, matching the
    // constants 0 and 1. A table that cannot be built ends the program with status 1.
    for (int language = TEXTS_GERMAN; language <= TEXTS_ENGLISH; ++language) {
        Resource r{numbers[language], 2, {}};
        std::string err;
        if (texts_build_table(language, r.bytes, err) != 0) {
            std::fprintf(stderr, "rscgen: text table %d: %s\n", numbers[language], err.c_str());
            std::exit(1);
        }
        out.push_back(std::move(r));
    }
    out.push_back(Resource{TEXTS_RES_LANGUAGE_CHOICE, 2, texts_language_choice()});
}
