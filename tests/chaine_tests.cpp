/*
 * Checks the C string helpers on tables of inputs and expected results, mostly at their edges:
 * empty text, bounds out of range, replacements that grow the text, and the extreme integers.
 * Helpers that write into a caller's buffer are run on plain arrays for their results, and on a
 * Guard where the size limit matters. A Guard takes a copy of its bytes when built, and after the
 * call every byte outside the allowed size must still match that copy.
 */
#include "chaine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A text buffer of a given size with guard bytes on both sides, so that a
// write outside the size the function was given shows.
class Guard {
  public:
    // More guard than any case could overrun by; a fill byte that is neither the end
    // byte nor a space, so that a stray end or pad shows.
    static constexpr std::size_t GUARD = 32;
    static constexpr char FILL = 0x5A;

    // The size is unsigned so that the compiler sees the buffer is never empty.
    Guard(std::size_t taille, const std::string& text) : size_(taille) {
        // The extra 64 bytes leave room for a starting text longer than taille, as the
        // broken-taille cases need. Counting the rear guard, the text and its end byte must fit in
        // taille + 96 bytes.
        bytes_.assign(GUARD * 2 + taille + 64, FILL);
        std::memcpy(data(), text.c_str(), text.size() + 1);
        // Copied after the text is in place, so the part of a long text that lies beyond taille
        // counts as bytes to be left alone.
        before_ = bytes_;
    }

    char* data() { return bytes_.data() + GUARD; }

    // Every byte outside [0, taille) of the buffer is as it was before the call.
    bool intact_beyond_taille() const {
        for (std::size_t k = 0; k < bytes_.size(); ++k) {
            // With a size of 6, indices 32 to 37 are skipped and all others are compared.
            if (k >= GUARD && k - GUARD < size_) continue;
            if (bytes_[k] != before_[k]) return false;
        }
        return true;
    }

  private:
    std::size_t size_;
    std::vector<char> bytes_;
    std::vector<char> before_;
};

// The search moves on by one character after a match: "aa" is found in "aaaa" at 0, 1 and 2. An
// empty pattern counts as 0.
TEST(Chaine, StrcountCountsOverlappingMatches) {
    struct Case {
        const char* ch;
        const char* sch;
        int expected;
    };
    const Case cases[] = {
        {"aaaa", "aa", 3},    {"ab", "abc", 0},  {"", "a", 0},        {"abc", "", 0},
        {"abcabc", "abc", 2}, {"abc", "abc", 1}, {"xabab", "bab", 1}, {"abc", "d", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strcount(c.ch, c.sch), c.expected) << c.ch << " / " << c.sch;
    }
}

TEST(Chaine, StrsliceAdjustsBounds) {
    struct Case {
        const char* source;
        int debut;
        int fin;
        const char* expected;
    };
    const Case cases[] = {
        {"hello", 1, 3, "ell"},   {"hello", 3, 100, "lo"},  {"hello", 10, 20, "o"},
        {"hello", 3, 1, ""},      {"hello", -5, 0, "h"},    {"hello", -5, -1, "h"},
        {"hello", 0, 4, "hello"}, {"hello", 0, 5, "hello"}, {"", 0, 3, ""},
        {"", -1, -1, ""},
    };
    for (const Case& c : cases) {
        // dest holds exactly the slice and its end byte.
        Guard g(std::strlen(c.expected) + 1, "");
        strslice(g.data(), c.source, c.debut, c.fin);
        EXPECT_STREQ(g.data(), c.expected) << c.source << " " << c.debut << ".." << c.fin;
        EXPECT_TRUE(g.intact_beyond_taille()) << c.source << " " << c.debut << ".." << c.fin;
    }
}

// Source and destination may be the same buffer, so the slice must be moved down without losing
// characters still to be read.
TEST(Chaine, StrsliceIntoItsOwnSource) {
    char t[] = "hello";
    strslice(t, t, 1, 3);
    EXPECT_STREQ(t, "ell");
}

TEST(Chaine, DeletionsInPlace) {
    struct Case {
        const char* input;
        void (*op)(char*);
        const char* expected;
    };
    // The lambdas fit strdelchar to the one-argument op. Deleting the end byte changes nothing,
    // strdelseparateur keeps the carriage return, and strchomp takes off a single newline at most.
    const Case cases[] = {
        {"a,,b,c", [](char* s) { strdelchar(s, ','); }, "abc"},
        {",,,", [](char* s) { strdelchar(s, ','); }, ""},
        {"abc", [](char* s) { strdelchar(s, '\0'); }, "abc"},
        {" a\tb\nc\r", strdelseparateur, "abc\r"},
        {"line\n", strchomp, "line"},
        {"line\r\n", strchomp, "line\r"},
        {"line\n\n", strchomp, "line\n"},
        {"line", strchomp, "line"},
        {"", strchomp, ""},
        {"abc", strchop, "ab"},
        {"a", strchop, ""},
        {"", strchop, ""},
    };
    for (const Case& c : cases) {
        char t[16];
        std::strcpy(t, c.input);
        c.op(t);
        EXPECT_STREQ(t, c.expected) << '"' << c.input << '"';
    }
}

// The scan goes on one character after the start of the last match, so it can match inside the
// text just put in: "a" with "a" -> "ba" turns into "ba", "bba" and so on until taille 6 cuts it
// to "bbbbb" after 5 replacements. A result too long loses its tail, keeping taille - 1
// characters: "abXYZWef" at taille 8 becomes "abXYZWe". An nb of zero or less sets no limit of its
// own.
TEST(Chaine, StrreplaceScansAndCuts) {
    struct Case {
        const char* ch;
        const char* old;
        const char* nwc;
        int taille;
        int nb;
        const char* expected;
        int replacements;
    };
    const Case cases[] = {
        {"hello world", "o", "0", 20, 1, "hell0 world", 1},
        {"hello world", "o", "0", 20, 0, "hell0 w0rld", 2},
        {"hello world", "o", "0", 20, -3, "hell0 w0rld", 2},
        {"hello world", "o", "0", 20, 2, "hell0 w0rld", 2},
        {"abcXdef", "X", "123", 20, 0, "abc123def", 1},
        {"abcXYZdef", "XYZ", "1", 20, 0, "abc1def", 1},
        {"abcdef", "cd", "XYZW", 8, 0, "abXYZWe", 1},
        {"aaaa", "aa", "b", 20, 0, "bb", 2},
        {"a", "a", "ba", 6, 0, "bbbbb", 5},
        {"a", "a", "ba", 6, 2, "bba", 2},
        {"a,b,c", ",", "", 20, 0, "abc", 2},
        {"abc", "abcd", "x", 20, 0, "abc", 0},
        {"", "a", "x", 20, 0, "", 0},
        {"abc", "", "x", 20, 0, "abc", 0},
        {"abc", "z", "x", 20, 0, "abc", 0},
        {"xx", "x", "yyyyyy", 5, 0, "yyyy", 1},
    };
    for (const Case& c : cases) {
        char t[32];
        std::strcpy(t, c.ch);
        EXPECT_EQ(strreplace(t, c.old, c.nwc, c.taille, c.nb), c.replacements)
            << c.ch << " " << c.old << "->" << c.nwc;
        EXPECT_STREQ(t, c.expected) << c.ch << " " << c.old << "->" << c.nwc;
    }
}

// The text has 39999 letters and nb is 0, yet the count stops at 32767: index 32766 is the last
// one replaced.
TEST(Chaine, StrreplaceNbCapsAtLargestSixteenBitValue) {
    std::vector<char> large(40000, 'a');
    large.back() = '\0';
    EXPECT_EQ(strreplace(large.data(), "a", "b", static_cast<int>(large.size()), 0), 32767);
    EXPECT_EQ(large[32766], 'b');
    EXPECT_EQ(large[32767], 'a');
}

TEST(Chaine, StrreplaceKeepsWithinABrokenTaille) {
    // A taille below the text's length + 1: the text may only shorten.
    struct Case {
        const char* ch;
        const char* old;
        const char* nwc;
        int taille;
        const char* expected;
        int replacements;
    };
    // The cut comes only with a replacement. "g" lies past the cut at taille 4, but its match
    // still counts and leaves "abc", while "z" matches nothing and the long text stays whole. A
    // taille of 0 or less forbids any write.
    const Case cases[] = {
        {"abcdefgh", "b", "XYZ", 4, "aXY", 1},
        {"abcdefgh", "g", "X", 4, "abc", 1},
        {"abcdefgh", "z", "X", 4, "abcdefgh", 0},
        {"abcdefgh", "a", "XYZ", 1, "", 1},
        {"abcdefgh", "a", "XYZ", 0, "abcdefgh", 0},
        {"abcdefgh", "a", "XYZ", -7, "abcdefgh", 0},
        {"a", "a", "ba", 2, "b", 1},
    };
    for (const Case& c : cases) {
        // A taille of 0 or less gives a Guard of size zero, so the whole buffer must come back
        // unchanged.
        Guard g(c.taille > 0 ? static_cast<std::size_t>(c.taille) : 0, c.ch);
        EXPECT_EQ(strreplace(g.data(), c.old, c.nwc, c.taille, 0), c.replacements)
            << c.ch << " taille " << c.taille;
        EXPECT_STREQ(g.data(), c.expected) << c.ch << " taille " << c.taille;
        EXPECT_TRUE(g.intact_beyond_taille()) << c.ch << " taille " << c.taille;
    }
}

// Five characters and the end byte fill the 6 bytes exactly, so one byte more would land in the
// guard.
TEST(Chaine, StrreplaceGrowingTextStaysInsideTaille) {
    Guard g(6, "a");
    EXPECT_EQ(strreplace(g.data(), "a", "ba", 6, 0), 5);
    EXPECT_STREQ(g.data(), "bbbbb");
    EXPECT_TRUE(g.intact_beyond_taille());
}

// taille is a least width, filled with spaces on the left; it never cuts, so 123456 at 3 keeps its
// six digits. INT32_MIN has no positive counterpart in 32 bits, so simply changing its sign would
// not do. Values such as 100200 check that inner zeros are kept.
TEST(Chaine, InttostrDigitsAndPadding) {
    struct Case {
        std::int32_t sc;
        int taille;
        const char* expected;
    };
    const Case cases[] = {
        {42, 5, "   42"},
        {-42, 5, "  -42"},
        {1000, 0, "1000"},
        {1000, -4, "1000"},
        {0, 0, "0"},
        {0, 3, "  0"},
        {7, 1, "7"},
        {123456, 3, "123456"},
        {1000000000, 0, "1000000000"},
        {2147483647, 0, "2147483647"},
        {INT32_MIN, 0, "-2147483648"},
        {INT32_MIN, 12, " -2147483648"},
        {-1, 0, "-1"},
        {100200, 0, "100200"},
        {9, 0, "9"},
        {10, 0, "10"},
    };
    for (const Case& c : cases) {
        char cl[32];
        inttostr(cl, c.sc, c.taille);
        EXPECT_STREQ(cl, c.expected) << c.sc << " taille " << c.taille;
    }
}

// The width stops at 29, which with the end byte fills the 30 bytes; "-5" then sits at 27 and 28.
TEST(Chaine, InttostrTailleAboveLimitPadsToTwentyNine) {
    for (int taille : {29, 30, 100}) {
        Guard g(30, "");
        inttostr(g.data(), -5, taille);
        EXPECT_EQ(std::strlen(g.data()), 29u) << taille;
        EXPECT_STREQ(g.data() + 27, "-5") << taille;
        EXPECT_TRUE(g.intact_beyond_taille()) << taille;
    }
}

// EstAlphanumerique takes more than letters and digits: every code listed from 33 to 122 is in it,
// punctuation included, while the space and 123 are not.
TEST(Chaine, CharacterClassesAtTheirBoundaries) {
    struct Case {
        int code;
        int numeric;
        int alphabetic;
        int alphanumeric;
    };
    const Case cases[] = {
        {0, 0, 0, 0},    {32, 0, 0, 0},   {33, 0, 0, 1},  {47, 0, 0, 1},  {48, 1, 0, 1},
        {57, 1, 0, 1},   {58, 0, 0, 1},   {64, 0, 0, 1},  {65, 0, 1, 1},  {90, 0, 1, 1},
        {91, 0, 0, 1},   {95, 0, 0, 1},   {96, 0, 0, 1},  {97, 0, 1, 1},  {122, 0, 1, 1},
        {123, 0, 0, 0},  {126, 0, 0, 0},  {127, 0, 0, 0}, {128, 0, 0, 0}, {0x82, 0, 0, 0},
        {0xE9, 0, 0, 0}, {0xFF, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Where char is signed, codes from 128 up become negative here, which a comparison with
        // only an upper bound would let through.
        const char ch = static_cast<char>(c.code);
        EXPECT_EQ(EstNumerique(ch), c.numeric) << c.code;
        EXPECT_EQ(EstAlphabetique(ch), c.alphabetic) << c.code;
        EXPECT_EQ(EstAlphanumerique(ch), c.alphanumeric) << c.code;
    }
}

TEST(Chaine, NoByteFromOneTwentyEightUpIsInAnyClass) {
    for (int code = 128; code < 256; ++code) {
        const char ch = static_cast<char>(code);
        EXPECT_EQ(EstNumerique(ch) + EstAlphabetique(ch) + EstAlphanumerique(ch), 0) << code;
    }
}

} // namespace
