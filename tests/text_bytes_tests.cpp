// Typed text as the console's code page 437 bytes.
#include "text_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextBytes, TypedTextBecomesCodePage437Bytes) {
    struct Case {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"abc XYZ 09~!", "abc XYZ 09~!"},
        {"\xC3\xA9", "\x82"},                         // é
        {"\xC3\xA0\xC3\xA7\xC3\xA8", "\x85\x87\x8A"}, // à ç è
        {"\xC3\x89\xC3\x9C", "\x90\x9A"},             // É Ü
        {"\xC2\xB0\xC2\xBD", "\xF8\xAB"},             // ° ½
        {"\xC3\x80", ""},                             // À: not in the code page
        {"\xE2\x82\xAC", ""},                         // €
        {"\xF0\x9F\x98\x80x", "x"},                   // an emoji, then x
        {"\x7F\x01\t", ""},                           // control characters
        {"\xC3", ""},                                 // cut short
        {"\xC3"
         "a",
         "a"},              // broken sequence: the ASCII after it stays
        {"\x80\xBFz", "z"}, // stray continuation bytes
        {"\xC1\xA9z", "z"}, // an over-long form of a letter the code page has
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_bytes::from_utf8(c.utf8), c.bytes) << c.utf8;
}

// Only the shortest form of a character decodes: an over-long one would carry a control
// or a '/' past a check made on the bytes.
TEST(TextBytes, EachCharacterHasOneEncoding) {
    struct Case {
        const char* utf8;
        int length;
        unsigned long code_point;
    } cases[] = {
        {"A", 1, 0x41},
        {"\x7F", 1, 0x7F},
        {"\xC2\x80", 2, 0x80},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xED\x9F\xBF", 3, 0xD7FF},
        {"\xEE\x80\x80", 3, 0xE000},
        {"\xEF\xBF\xBF", 3, 0xFFFF},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC0\xAF", 0, 0},         // '/' in two bytes
        {"\xC1\xBF", 0, 0},         // U+007F in two bytes
        {"\xE0\x82\xA9", 0, 0},     // U+00A9 in three bytes
        {"\xE0\x9F\xBF", 0, 0},     // U+07FF in three bytes
        {"\xF0\x8F\xBF\xBF", 0, 0}, // U+FFFF in four bytes
        {"\xED\xA0\x80", 0, 0},     // the first surrogate
        {"\xED\xBF\xBF", 0, 0},     // the last surrogate
        {"\xF4\x90\x80\x80", 0, 0}, // U+110000
        {"\xF7\xBF\xBF\xBF", 0, 0}, // the largest four bytes can carry
        {"\xF8\x88\x80\x80\x80", 0, 0},
    };
    for (const Case& c : cases) {
        unsigned long cp = 0;
        EXPECT_EQ(text_bytes::utf8_sequence(reinterpret_cast<const unsigned char*>(c.utf8), cp),
                  c.length)
            << c.utf8;
        if (c.length > 0) {
            EXPECT_EQ(cp, c.code_point) << c.utf8;
        }
    }
}

} // namespace
