// The game's text tables as the generator writes them: every text present in both languages,
// the quoted wording verbatim, directives that never outrun their callers, plain warnings, and
// texts that the font can draw and that fit the boxes showing them.
#include "texts.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// English wording that the game's code quotes; it must stand in the table unchanged.
const std::map<int, std::string> QUOTED_ENGLISH = {
    {22, "Hello"},
    {27, "Love story"},
    {36, "Sundry"},
    {37, "Series"},
    {39, "(Program)"},
    {40, "(Full)"},
    {42, "No returns."},
    {44, "Commendable, #s, but unfortunately you have no credit!"},
    {45, "This slot is over!"},
    {46, "This slot is currently being shown!"},
    {47, "You can use this show only once!"},
    {49, "The programs end at 1 AM!"},
    {50, "Let's have some money, #s! How much are you paying back?"},
    {51, "Series currently being shown!"},
    {52, "$100.000."},
    {53, "And then there's the production!"},
    {54, "This movie is not for sale!"},
    {55, "Movie currently being shown!"},
    {56, "$200.000."},
    {57, "Live program!"},
    {58, "All!"},
    {59, "Not enough money!"},
    {60, "You're one of a kind! You haven't got enough money!"},
    {61, "There! And now back to work, #s!"},
    {62, "This studio is too small!"},
    {64, "Only one episode is allowed!"},
    {65, "You already have too many shopping lists!"},
    {66, "No screenplay!"},
    {68, "The previous production has not yet been shown."},
    {73, "Get out of here! This place is haunted."},
    {77, "No #s, please."},
    {78, "#s, please."},
    {80, "#s or "},
    {81, "#d. day"},
    {82, "You look for your junk yourself, I have too much to do."},
    {83, "TV family"},
    {84, "TV picture"},
    {88, "Music"},
    {89, "Warning:~#s"},
    {90, "On"},
    {91, "Off"},
    {92, "(Empty)"},
    {95, "Adverts in stock:"},
    {96, "Info board"},
    {97, "#s:~Transmitters:~ #d~Total viewers:~ #s million"},
    {98, "You've reached the maximum number of transmitters!"},
    {99, "This is your last transmitter!"},
    {100, "Unfortunately the '#s' category is full!"},
    {101, "There is no place any more in the library for series!"},
    {102, "The bag is full"},
    {105, "You've signed this advertisement contract already!"},
    {108, "I can't use these premises."},
    {116, "What! Really? You're ready to give up a studio that's so cheap? (size #d)"},
    {118, "Well, this studio is empty at this time, you can have it for $#l per day. (size #d)"},
    {136, "Porter"},
    {137, "Free studio"},
    {138, "Free"},
    {139, "Studio of"},
    {140, "Studio"},
    {141, "Sir, can I be of assistance?~~New shopping list~Production info~Start production"},
    {142, "Production No."},
    {143, "Production on for #s"},
    {144, "Production not yet begun"},
    {146, "Actor"},
    {147, "Actress"},
    {148, "Child"},
    {149, "Alien"},
    {150, "MC"},
    {151, "Singer"},
    {152, "Star guest"},
    {153, "#s refuses to collaborate because of your bad name!"},
    {154, "Enough already! I've never heard so much garbage in my life, you jerk! You're FIRED!"},
    {155, "#s, you're still working here! Darn."},
    {156, "They're finally finished, #s. About time."},
    {157, "My dear #s, and how are you this morning?"},
    {158, "What were you up to yesterday? Producing #d hours of cancelled shows?~"},
    {159, "You haven't run #d commercials yesterday! Are you nuts?~"},
    {161, "Do you know what you're producing? Garbage! You are a failure!~"},
    {162, "Well, all in all you're not that bad at your job...~"},
    {165, "You better look for another job!"},
    {166, "You better start paying attention to your job, #s, or you'll be gone!"},
    {167, "#s, I want us to be the biggest! And you're the man for the job!"},
    {168, "Get out or you'll be thrown out!"},
    {169, "What are you waiting for? Get cracking!"},
    {170, "Best of luck, #s! You know who's the enemy!"},
    {172, "You dare to show your face? You failure!"},
    {173, "Get to the point, #s! Time is money!"},
    {174, "#s, how are you? Can I help you?"},
    {175, "I've had enough. I quit."},
    {176, "I... I need more money."},
    {177, "I want to pay off my credit!"},
    {178, "You dare to speak to me like that, you jerk? No need to quit, you're fired!"},
    {179, "But #s, we don't want to be to hasty..."},
    {180, "On the contrary!"},
    {181, "Aw, all right then..."},
    {182, "After all I've done for you, you quit? Get lost!"},
    {183, "You see, I knew you were sensible."},
    {184, "You've got the nerve! Out! Ouuuuut!"},
    {185, "All right, you'll get $200.000 credit. But the interest is quite high!"},
    {186, "You wasteful jerk! Another $200.000 credit? Never!"},
    {187, "But I need the money!"},
    {188, "A minimum of $100.000 ?"},
    {189, "Fool."},
    {191, "Get lost!"},
    {192, "Hmm... but don't show your face in here again!"},
    {193, "Now you've gone to far! Get out!"},
    {194, "All right, you'll get $400.000 credit. But the interest is quite high!"},
    {195, "You're one of a kind! You want another $400.000 credit?"},
    {196, "I need the money!"},
    {197, "Let's say $200.000."},
    {198, "Either $400.000 or I quit!"},
    {200, "Get out of my sight!"},
    {201, "But only this once... since you're unique, #s."},
    {202, "Show me what you're made of, #s!"},
    {203, "Because of your bad Image you may not take part in the movie auction!"},
    {204, "The #s agency refuses to collaborate with you!"},
    {205, "Because of your bad Image you are not allowed to get the '#s' commercial!"},
    {206, "today"},
    {207, "tomorrow"},
    {234, "What's your choice?"},
    {235, "Presents~~~Equipment  "},
    {236, "You must first buy a shopping list in the studio!"},
    {237, "Standard"},
    {238, "Advanced"},
    {239, "Deluxe"},
    {241, "Everything needed for the production has not yet been purchased!"},
    {242, "Production in progress. It'll end #s at #d:00 o'clock"},
    {243, "There are no productions at this time."},
    {244, "A screenplay is being written in this studio at this time!"},
    {245, "Done"},
    {246, "Start"},
    {247, "New news programs are being produced."},
    {258, "Yesterday"},
    {259, "Today"},
    {260, "Our catalog with presents"},
    {262, "If you think I'm for sale, babe, you should at least know my price..."},
    {268, "(Old)"},
    {269, "Income:"},
    {270, "Studio No. #d reports:~#s~production~has been completed at #d:00 and is already in the library. For other productions please check immediately!"},
    {274, "day after tomorrow"},
    {275, "You missed the #s live, you idiot!"},
    {276, "Expenses:"},
    {280, "Previous balance:"},
    {281, "Total"},
    {282, "+income~-expenses~-interest"},
    {283, "Current balance:"},
    {284, "#*7s~OK"},
    {286, "Please insert the disk to save the current game to and press a mouse button!"},
    {287, "Please insert the save disk again!"},
    {288, "Week"},
    {289, "Pause"},
    {290, "Political news"},
    {291, "Show business"},
    {292, "Sundry"},
    {293, "Family series"},
    {297, "Sundry series"},
    {298, "You were surprised by #s!~That'll cost you $#l and a black eye."},
    {299, "There's someone in this area already!"},
    {301, "Meanwhile #s..."},
    {302, "You surprised #s!~Bingo: $#l!"},
    {303, "This room is currently empty."},
    {304, "Bomb alarm! Go to a safe place!"},
    {305, "Are you crazy?"},
    {306, "No entrance, work in progress!"},
    {311, "Closed due to bereavement."},
    {314, "Good afternoon, #s!~I heard you had a visit by the bailiffs today?"},
    {315, "Good afternoon, #s!~You've got some good news: #s had an advanced notice for today from the bailiff!"},
    {316, "Good afternoon, #s!~I heard that the movie agency on the 7th floor is to be impounded?"},
    {317, "Hello, #s!~What a boring day today, eh?"},
    {319, "USA"},
    {330, "Computer"},
    {331, "Player"},
    {332, "New game"},
    {333, "Load game"},
    {334, "Select one!"},
    {335, "Only 10 productions are possible!"},
    {336, "Image"},
    {337, "Ratings"},
    {338, "Due to your practices we hereby immediately cancel our supplier contract~Agency '#s'"},
    {348, "You have no key, you bozo!"},
    {349, "Here's the master key, darling, maybe it can help you..."},
    {352, "Without the complete cast of characters I can't say anything at all!"},
    {353, "The production is good!"},
    {354, "The production is real neat!"},
    {355, "The production is poor!"},
    {356, "The production is a catastrophe!"},
    {357, "#s is particularly bad."},
    {358, "the shabby scene"},
    {359, "the average actors"},
    {360, "I can only extend my congratulations on this fantastic result!"},
    {362, "(OK)"},
    {363, "Humor~Appearance~Skill"},
    {364, "An important message for #s"},
    {365, " Episode: "},
    {366, "Select a player"},
    {367, "End"},
    {368, "Transmitter: $#l"},
    {369, "Auction:"},
    {370, "Bid: $#l"},
    {371, "Scrap:"},
    {372, "Throw away"},
    {373, "#s~#s~No. #d"},
    {374, "#s~episode #d: #s~(#s)"},
    {376, "#40f critics~#40f press"},
    {377, "#d episodes/#d blocks~#d.#s"},
    {378, "New viewers:~ #s million~price:~ $#l "},
    {379, "Viewers:~ #s million~price:~ $#l "},
    {380, "Viewers:~ #s million~New viewers:~ #s million~price:~ $#l "},
    {381, "Viewers~ #s~price~ $#l "},
    {382, " $#_8l Bonus~ $#_8l Penalty~min. #s million (= #_2d %)"},
    {383, "#d out of #d within #d days"},
    {384, "Done!!!"},
    {385, "#d adverts in #d days"},
    {386, "#d productions"},
    {387, "#d out of #d episodes"},
    {388, "#d episodes"},
    {389, "** #dstudio * #d block(s) **"},
    {390, "So far #d productions"},
    {391, "#d out of #d episodes are written"},
    {392, "<Error>"},
    {393, "Price:~ $#l"},
    {394, "Execution: #s~Price: $#l "},
    {395, "#s~#d. block of #d~#s million (#d %)"},
    {396, "#s~#d. block of #d~#s million (#d %)"},
    {397, "#s: $#l~(#d. time)"},
    {398, "Money:~ $#_9l ~Credit:~ $#_9l "},
    {399, "#s million (#d%)"},
    {400, "N/A"},
    {401, "#s million (#d%)"},
    {402, "ERROR!"},
    {403, "Maximum viewers:~ #s million~Current rating:~ #s~Next advert:~ #s"},
    {404, "News"},
    {405, "Program cancelled"},
    {406, " (#d. block)"},
    {407, "#d/#d blown"},
    {408, "Done!"},
    {409, "#d/#d OK"},
    {410, ">>"},
    {411, "<<"},
    {412, "#s 19#02d~#40f critics~#40f box office"},
    {415, "(#d of #d)"},
    {416, "In #d day(s). #s"},
    {417, "#40f current"},
    {418, "#d blocks"},
    {419, "X rated!!"},
    {420, "Easy"},
    {421, "Normal"},
    {422, "Difficult"},
    {423, "#d of #d until end of day"},
    {424, "#d of #d until tomorrow night"},
    {425, "#s, #d:00 hours #s"},
    {426, "Saved game not found. Quit?"},
    {427, "Disk full!"},
    {327, "Brasil"},
};

const std::map<int, std::string> QUOTED_GERMAN = {
    {89, "Achtung:~#s"},
    {245, "Finito"},
    {287, "Bitte Spieldiskette wieder einlegen!"},
    {429, "Bitte Vorspann-Diskette einlegen!"},
};

// The directive letters each caller passes, in order, for the texts that are formatted with
// arguments and whose wording is ours. Texts quoted above take the directives of their quotation;
// every other text is plain.
const std::map<int, std::string> CALLER_SIGNATURES = {
    {41, "s"},  {43, "s"},   {109, "ld"}, {111, "ld"}, {113, "d"},  {114, "sd"}, {164, "s"},
    {190, "s"}, {199, "s"},  {271, "sl"}, {272, "sl"}, {273, "s"},  {307, "d"},  {310, "d"},
    {344, "ss"}, {345, "ss"}, {347, "ss"}, {351, "sss"}, {375, "s"}, {413, "sdff"}, {414, "ff"},
};

// Texts shown through ui_warning(n), which inserts them into "Warning:~#s".
const std::set<int> WARNING_TEXTS = {42,  45,  46,  47,  49,  51,  53,  54,  55,  57,  59,
                                     62,  64,  65,  66,  68,  70,  98,  99,  101, 102, 103,
                                     105, 119, 120, 203, 236, 241, 243, 335, 427};

// Entries that are never shown and hold the filler in both languages (English also 428, 429).
const std::set<int> FILLER_BOTH = {0, 328, 329};

// The table comes back as one run of bytes with a NUL after each string, so cutting at the NULs
// gives a vector whose index is the text number. A failed build is reported without ending the
// test, which is why callers assert the size of 430 before they index the result.
std::vector<std::string> table_strings(int language)
{
    std::vector<u8> bytes;
    std::string err;
    EXPECT_EQ(texts_build_table(language, bytes, err), 0) << err;
    std::vector<std::string> out;
    std::string cur;
    for (u8 b : bytes) {
        // An empty text still pushes an entry: two NULs in a row add an empty string, so the
        // numbers of the later texts do not shift.
        if (b == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += (char)b;
        }
    }
    // A last string without its NUL would stay in cur and be missing from out, so the leftover is
    // checked here.
    EXPECT_TRUE(cur.empty()) << "bytes after the last string";
    return out;
}

// A text split into what the formatter sees: its directives and whether any is faulty.
struct Directives {
    std::string letters;     // one letter per directive, in order
    bool malformed = false;  // a '#' that is no directive (the formatter writes its marker)
    bool unpadded = false;   // a number with a width but no pad flag: its NUL pad ends the text
    std::string sample;      // the text with each directive replaced by a typical argument
};

// Reads '#', an optional pad flag, an optional '*', width digits, then one letter. "#_8l" gives
// pad, one digit and l; "#40f" gives no pad, two digits and f. Text outside directives is copied
// into the sample, which the glyph and line tests then examine.
Directives parse_directives(const std::string &s)
{
    Directives d;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '#') {
            d.sample += s[i];
            continue;
        }
        size_t j = i + 1;
        bool pad = false;
        if (j < s.size() && s[j] == '_') {
            pad = true;
            ++j;
        } else if (j < s.size() && s[j] == '+') {
            pad = true;
            // The plus takes one more character with it, whatever that is, so j moves by two. That
            // may put j past the end of the text, and each later read therefore tests j against
            // the size first.
            j += 2;
        } else if (j < s.size() && s[j] == '0') {
            // The zero is not skipped, since it also counts as a width digit: "#02d" sets pad and
            // then counts two digits.
            pad = true;
        }
        if (j < s.size() && s[j] == '*')
            ++j;
        size_t digits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            ++j;
            ++digits;
        }
        char letter = j < s.size() ? s[j] : 0;
        // A text that ends inside a directive gives letter 0 and is malformed, as are an unknown
        // letter and a width of more than ten digits. The continue leaves i on the '#', so the '#'
        // is dropped from the sample and the characters behind it are copied as plain text.
        if (digits > 10 || !letter || std::string("dflsvz").find(letter) == std::string::npos) {
            d.malformed = true;
            continue;
        }
        // The pad rule concerns the letters d, z and l; a width on s or f, as in "#40f", is
        // accepted as it is. A '*' directly after the '#' also exempts the directive. "#2d" would
        // be marked, "#_2d" and "#02d" would not.
        if (digits > 0 && !pad && std::string("dzl").find(letter) != std::string::npos &&
            s[i + 1] != '*')
            d.unpadded = true;
        d.letters += letter;
        // The replacements give the text a realistic length: "(size #d)" becomes "(size 99)". An f
        // contributes nothing, so "#40f critics" is measured as " critics".
        d.sample += letter == 's' ? "Benedikt" : letter == 'l' ? "1000000" : letter == 'f' ? "" : "99";
        i = j;
    }
    return d;
}

// Measured width of one character, as the font measures it.
int char_width(u8 c)
{
    if (c == ' ')
        return 4;
    // The width table lives in the segment, so a test must call seg_reset before it measures.
    // Taking the character as u8 keeps codes above 127 from becoming negative offsets.
    int w = seg_u8(TXT_GLYPH_WIDTH + c);
    // One is added to the table's width, so a glyph of 5 counts as 6. A code with width 0 still
    // takes 2.
    return w > 0 ? w + 1 : 2;
}

// Lines the game draws for a text wrapped at blanks and hyphens in the given cells.
int count_lines(const std::string &text, int cells)
{
    // An empty text gives 0 lines. The cell count must be at least 1: with 0 no character would be
    // taken and n - 1 below would wrap round.
    int lines = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t n = 0;
        // Eight units of width make a cell. The width is tested before a character is added, so
        // the last one taken may reach across the right edge: with 2 cells, characters are taken
        // until the width is 16 or more.
        int width = 0;
        while (pos + n < text.size() && width / 8 < cells)
            width += char_width((u8)text[pos + n++]);
        std::string part = text.substr(pos, n);
        // The first '~' inside the piece ends the line, ahead of blanks and hyphens, and is itself
        // swallowed. One at the very end of a text adds no empty line, because pos then equals the
        // size and the loop stops.
        size_t tilde = part.find('~');
        size_t next;
        if (tilde != std::string::npos) {
            next = pos + tilde + 1;
        } else if (pos + n >= text.size()) {
            next = text.size();
        } else {
            next = pos + n;
            // Searches backward for the last break in the piece and stops at index 1. A blank at
            // index 0 does not count, or a line beginning with one could end up holding just that
            // blank; this is why " wor" in the 2-cell example is cut hard. Without a blank or
            // hyphen the line ends after n characters, in the middle of a word.
            for (size_t k = n - 1; k >= 1; --k) {
                if (part[k] == ' ') {
                    next = pos + k + 1;
                    break;
                }
                if (part[k] == '-') {
                    next = pos + k + 1;
                    break;
                }
            }
        }
        ++lines;
        pos = next;
    }
    return lines;
}

std::string cp437(const char *utf8)
{
    std::string out;
    EXPECT_EQ(texts_to_cp437(utf8, out), 0) << utf8;
    return out;
}

// Indexed by the language constant, which makes German 0 and English 1; the loops from
// TEXTS_GERMAN to TEXTS_ENGLISH and the choice language ? en : de rest on the same order.
const char *LANGUAGE_NAMES[2] = {"German", "English"};

} // namespace

TEST(TextTable, holds_430_texts_per_language_each_number_once)
{
    std::set<int> numbers;
    for (const TextSource &t : texts_source()) {
        EXPECT_TRUE(numbers.insert(t.number).second) << "text " << t.number << " twice";
        EXPECT_TRUE(t.english && t.german) << "text " << t.number;
    }
    // 430 distinct numbers with the lowest 0 and the highest 429 leave no gap, so these three
    // checks together prove that the whole range is filled.
    EXPECT_EQ(numbers.size(), 430u);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 429);
    for (int language = TEXTS_GERMAN; language <= TEXTS_ENGLISH; ++language) {
        std::vector<std::string> table = table_strings(language);
        // Ends the test on a wrong size, since the loop below indexes up to 429. The limit there
        // counts the NUL: a text may have at most 498 characters.
        ASSERT_EQ(table.size(), 430u) << LANGUAGE_NAMES[language];
        for (int n = 0; n < 430; ++n)
            EXPECT_LT(table[n].size() + 1, 500u) << LANGUAGE_NAMES[language] << " text " << n;
    }
}

// Both sides of the wording comparisons are in code page 437: the tables are built that way and
// the quotations go through cp437() first, as a UTF-8 umlaut would not match its one-byte code.
TEST(TextTable, quoted_texts_stand_verbatim_and_fillers_where_the_table_has_none)
{
    std::vector<std::string> en = table_strings(TEXTS_ENGLISH);
    std::vector<std::string> de = table_strings(TEXTS_GERMAN);
    ASSERT_EQ(en.size(), 430u);
    ASSERT_EQ(de.size(), 430u);
    for (const auto &[n, text] : QUOTED_ENGLISH)
        EXPECT_EQ(en[n], cp437(text.c_str())) << "English text " << n;
    for (const auto &[n, text] : QUOTED_GERMAN)
        EXPECT_EQ(de[n], cp437(text.c_str())) << "German text " << n;
    for (int n : FILLER_BOTH) {
        EXPECT_EQ(en[n], TEXTS_FILLER) << n;
        EXPECT_EQ(de[n], TEXTS_FILLER) << n;
    }
    // These two are checked for English alone, because German text 429 has wording of its own in
    // QUOTED_GERMAN.
    EXPECT_EQ(en[428], TEXTS_FILLER);
    EXPECT_EQ(en[429], TEXTS_FILLER);
    EXPECT_EQ(std::string(TEXTS_FILLER).size() + 1, 6u);
    // Default player names fit their 41-byte name blocks.
    for (int n : {63, 67, 69})
        for (int language = TEXTS_GERMAN; language <= TEXTS_ENGLISH; ++language)
            EXPECT_LE((language ? en : de)[n].size(), 40u) << n;
}

// The expected letters come from the quotation if there is one, else from CALLER_SIGNATURES, else
// they stay empty. With an empty expectation a single directive in a text is enough to fail, which
// keeps texts shown without arguments plain.
TEST(TextTable, directives_never_outrun_their_callers)
{
    for (const TextSource &t : texts_source()) {
        std::string expected;
        auto quoted = QUOTED_ENGLISH.find(t.number);
        if (quoted != QUOTED_ENGLISH.end())
            expected = parse_directives(quoted->second).letters;
        else if (CALLER_SIGNATURES.count(t.number))
            expected = CALLER_SIGNATURES.at(t.number);
        for (const char *text : {t.english, t.german}) {
            // The source wording is parsed as UTF-8 here. That does no harm, since the bytes of a
            // multi-byte character are all 0x80 or above and cannot be taken for a '#', a digit or
            // a letter.
            Directives d = parse_directives(text);
            EXPECT_FALSE(d.malformed) << "text " << t.number << ": " << text;
            EXPECT_FALSE(d.unpadded) << "text " << t.number << ": " << text;
            // The formatter takes arguments in order, so a text may drop only trailing ones.
            EXPECT_EQ(expected.compare(0, d.letters.size(), d.letters), 0)
                << "text " << t.number << " has " << d.letters << ", caller passes " << expected
                << ": " << text;
            // A quoted number is held to equality in both languages, so its German text may not
            // drop even a trailing directive. For the others a prefix is enough: with "sdff"
            // passed for 413, "sd" is accepted and "sf" is not.
            if (quoted != QUOTED_ENGLISH.end()) {
                EXPECT_EQ(d.letters, expected) << "text " << t.number << " lost a directive";
            }
        }
    }
}

TEST(TextTable, warnings_and_door_signs_are_plain)
{
    std::set<int> signs = {TEXT_SIGN_INFO_BOARD, TEXT_SIGN_PORTER, TEXT_SIGN_FREE_STUDIO,
                           TEXT_SHORT_FREE_STUDIO, TEXT_SIGN_STUDIO, TEXT_SHORT_STUDIO};
    for (int n = TEXT_SIGN_OFFICE; n <= TEXT_SHORT_SWEETHEART; ++n)
        signs.insert(n);
    for (int n : TEXT_SIGN_TENANTS)
        signs.insert(n);
    // The byte limit applies to signs and not to warnings, whose numbers go up to 427.
    for (int n : signs)
        EXPECT_LE(n, 255) << "door signs are byte text numbers";
    std::set<int> plain = WARNING_TEXTS;
    plain.insert(signs.begin(), signs.end());
    for (int n : plain) {
        for (int language = TEXTS_GERMAN; language <= TEXTS_ENGLISH; ++language) {
            std::string text = texts_wording(n, language);
            // A '#' fails even as part of a well-formed directive: a warning is itself the
            // argument of text 89 and brings no arguments of its own.
            EXPECT_EQ(text.find('#'), std::string::npos) << LANGUAGE_NAMES[language] << " " << n;
            EXPECT_NE(text, TEXTS_FILLER) << LANGUAGE_NAMES[language] << " " << n;
        }
    }
}

TEST(TextTable, every_character_has_a_glyph)
{
    seg_reset();
    for (int language = TEXTS_GERMAN; language <= TEXTS_ENGLISH; ++language) {
        std::vector<std::string> table = table_strings(language);
        ASSERT_EQ(table.size(), 430u);
        for (int n = 0; n < 430; ++n) {
            // The sample is tested in place of the raw text, so that the '#' and its letters,
            // which are not drawn, need no glyph while the characters of typical arguments do.
            std::string sample = parse_directives(table[n]).sample;
            for (char ch : sample) {
                // char may be signed: without the cast, code 0x94 would become -108 and point
                // before the glyph index.
                u8 c = (u8)ch;
                // The blank and the '~' pass without a glyph, since the first has its fixed width
                // and the second is a line break.
                bool drawable = c == ' ' || c == '~' || seg_u8(TXT_GLYPH_INDEX + c) != 0;
                EXPECT_TRUE(drawable) << LANGUAGE_NAMES[language] << " text " << n << " code "
                                      << (int)c << " would draw as a full stop";
            }
        }
    }
}

TEST(TextTable, texts_fit_the_boxes_that_show_them)
{
    seg_reset();
    // The line measure follows the game's: in 2 cells "Hello world" breaks hard into "Hello",
    // " wor" and "ld"; in 3 cells at the blank; 6 cells hold it whole.
    EXPECT_EQ(count_lines("Hello world", 2), 3);
    EXPECT_EQ(count_lines("Hello world", 3), 2);
    EXPECT_EQ(count_lines("Hello world", 6), 1);
    EXPECT_EQ(count_lines("A~B", 10), 2);
    struct Box {
        // The label appears in failure messages and also selects the genre prefix below, so a
        // change to "genre menu line" has to be made in both places.
        const char *what;
        int cells;
        int max_lines;
        std::vector<int> texts;
    };
    const std::vector<Box> boxes = {
        {"warning (below its heading)", 19, 3,
         {42, 45, 46, 47, 49, 51, 53, 54, 55, 57, 59, 62, 64, 65, 66, 68, 70, 98, 99, 100, 101,
          102, 103, 105, 153, 203, 204, 205, 236, 241, 243, 335, 427}},
        {"yes/no box", 23, 6, {116, 118}},
        {"speech box", 15, 10, {262, 263, 264, 349, 350}},
        {"boss's line", 18, 6, {44,  50,  60,  61,  172, 173, 174, 178, 179, 182, 183, 184, 185,
                                186, 190, 191, 192, 193, 194, 195, 199, 200, 201, 202}},
        {"answer", 15, 3, {52, 56, 58, 171, 175, 176, 177, 180, 181, 187, 188, 189, 196, 197, 198}},
        {"boss's review", 18, 11, {72, 154, 155, 156, 157}},
        {"message log", 29, 8, {43, 270, 271, 272, 275, 307, 308, 309, 310, 312, 338, 344, 345,
                                346, 347, 351}},
        {"office notice", 29, 9, {41, 273}},
        {"save or load box", 18, 4, {285, 286}},
        {"disk prompt", 18, 3, {287, 429}},
        {"rental plan card", 14, 5, {108, 109, 111, 113, 114}},
        {"sweetheart's award card", 15, 2, {375}},
        {"genre menu line", 11, 1, {27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37}},
    };
    for (const Box &box : boxes) {
        for (int n : box.texts) {
            for (int language = TEXTS_GERMAN; language <= TEXTS_ENGLISH; ++language) {
                // Measured in code page 437 because char_width takes one byte as one character; in
                // UTF-8 an umlaut would count as two.
                std::string text = cp437(texts_wording(n, language));
                // Fillers are not shown, so they are passed over: text 429 is measured in German
                // alone.
                if (text == TEXTS_FILLER)
                    continue;
                if (std::string(box.what) == "genre menu line")
                    text = "\xC0 " + text;  // "#v #s": the shelf-state icon, then the name
                std::string sample = parse_directives(text).sample;
                EXPECT_LE(count_lines(sample, box.cells), box.max_lines)
                    << box.what << ": " << LANGUAGE_NAMES[language] << " text " << n;
            }
        }
    }
    // The boss's review joins a complaint, a second complaint and the award line in one box, and
    // tomorrow's award with the closing remark.
    for (int language = TEXTS_GERMAN; language <= TEXTS_ENGLISH; ++language) {
        auto sample = [&](int n) { return parse_directives(cp437(texts_wording(n, language))).sample; };
        // Joined before measuring, since a piece can continue on the line where the previous one
        // ended. The English texts 158 and 159 end in '~', so there each following part begins a
        // line of its own. The limits are those of the boss's review above.
        EXPECT_LE(count_lines(sample(158) + sample(159) + sample(160), 18), 11) << language;
        EXPECT_LE(count_lines(sample(164) + sample(166), 18), 11) << language;
        // Measured in the 15 by 10 of the speech box. The name is the same eight letters that
        // replace an s directive.
        EXPECT_LE(count_lines(sample(22) + " Benedikt, " + sample(261), 15), 10) << language;
    }
}

TEST(TextTable, code_page_437_round_trip_and_refusal)
{
    for (int language = TEXTS_GERMAN; language <= TEXTS_ENGLISH; ++language) {
        std::vector<std::string> table = table_strings(language);
        ASSERT_EQ(table.size(), 430u);
        for (int n = 0; n < 430; ++n) {
            std::string back;
            ASSERT_EQ(texts_from_cp437(table[n], back), 0) << n;
            EXPECT_EQ(back, texts_wording(n, language)) << LANGUAGE_NAMES[language] << " " << n;
        }
    }
    std::string out;
    // The literal is split before the e because a hex escape takes as many hex digits as follow,
    // and e is one: "\x9Fe" would be read as a single escape.
    EXPECT_EQ(texts_to_cp437("Gr\xC3\xB6\xC3\x9F" "e", out), 0);
    // The umlaut and the sharp s shrink from two bytes each to 0x94 and 0xE1, so seven bytes
    // become five.
    EXPECT_EQ(out, "Gr\x94\xE1" "e");
    // A character the font cannot draw, a control code and broken UTF-8 are refused.
    for (const char *bad : {"5 \xE2\x82\xAC", "\xE2\x80\x9EHallo", "tab\there", "\xC3", "\xFF"})
        EXPECT_EQ(texts_to_cp437(bad, out), -1) << bad;
}

TEST(TextTable, resources_are_the_two_tables_and_the_language_choice)
{
    std::vector<Resource> res;
    texts_resources(res);
    // Holds pointers into res, so res must not grow or be cleared while the map is in use.
    std::map<int, const Resource *> by_number;
    for (const Resource &r : res) {
        EXPECT_EQ(r.file, 2);
        EXPECT_LE(r.bytes.size(), 65534u);
        by_number[r.number] = &r;
    }
    ASSERT_EQ(by_number.size(), 3u);
    // Must come before the lookups below: operator[] on an absent number would insert a null
    // pointer, which would then be dereferenced.
    ASSERT_TRUE(by_number.count(199) && by_number.count(253) && by_number.count(41));
    std::vector<u8> german, english;
    std::string err;
    ASSERT_EQ(texts_build_table(TEXTS_GERMAN, german, err), 0);
    ASSERT_EQ(texts_build_table(TEXTS_ENGLISH, english, err), 0);
    EXPECT_EQ(by_number[199]->bytes, german);
    EXPECT_EQ(by_number[253]->bytes, english);
    // Two records of 20 bytes, each a signed number byte followed by a NUL-terminated string: 41
    // at offset 0 with its text at 1, and 42 at offset 20 with its text at 21. "(D)eutsch" with
    // its NUL takes 10 of the 19 bytes left for it.
    const std::vector<u8> &choice = by_number[41]->bytes;
    ASSERT_EQ(choice.size(), 40u);
    EXPECT_EQ((i8)choice[0], 41);
    EXPECT_STREQ((const char *)&choice[1], "(D)eutsch");
    EXPECT_EQ((i8)choice[20], 42);
    EXPECT_STREQ((const char *)&choice[21], "(E)nglish");
}
