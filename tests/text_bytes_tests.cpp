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
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_bytes::from_utf8(c.utf8), c.bytes) << c.utf8;
}

} // namespace
