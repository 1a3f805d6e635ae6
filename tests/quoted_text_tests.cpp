// Values from a file, the environment or the command line, as a message shows them:
// no terminal control gets through, and a long value is cut.
#include "quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedText, ControlsAndBrokenBytesAreWrittenOutAndTextKept) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"blurry", "\"blurry\""},
        {"", "\"\""},
        {"a \"b\" c\\d", "\"a \\\"b\\\" c\\\\d\""},
        {"\x1b[2J\x1b]0;title\x07", "\"\\x1B[2J\\x1B]0;title\\x07\""},
        {"one\ntwo\rthree\tfour", "\"one\\x0Atwo\\x0Dthree\\x09four\""},
        {std::string("nul\0byte", 8), "\"nul\\x00byte\""},
        {"\x7f", "\"\\x7F\""},
        {"h\xc3\xa9l\xc3\xa8ne", "\"h\xc3\xa9l\xc3\xa8ne\""}, // UTF-8 letters stay
        {"\xc2\x9b"
         "31m",
         "\"\\xC2\\x9B31m\""}, // C1 control (CSI)
        {"\x9b"
         "31m",
         "\"\\x9B31m\""}, // 8-bit CSI alone
        {"\xe2\x80\xae"
         "txt",
         "\"\\xE2\\x80\\xAEtxt\""}, // right-to-left override
        {"a\xe2\x80\xa8"
         "b",
         "\"a\\xE2\\x80\\xA8b\""},                        // line separator
        {"\xc0\x9b", "\"\\xC0\\x9B\""},                   // overlong ESC
        {"\xe0\x82\xa9", "\"\\xE0\\x82\\xA9\""},          // overlong copyright sign
        {"\xf0\x80\x81\x81", "\"\\xF0\\x80\\x81\\x81\""}, // overlong A
        {"\xf4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\""}, // past U+10FFFF
        {"\xf4\x8f\xbf\xbd", "\"\xf4\x8f\xbf\xbd\""},     // the last character kept
        {"\xed\xa0\x80", "\"\\xED\\xA0\\x80\""},          // a surrogate
        {"\xe2\x82", "\"\\xE2\\x82\""},                   // cut short
        {"\xff\xfe", "\"\\xFF\\xFE\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quoted_text::quoted(c.text), c.shown) << c.shown;
}

TEST(QuotedText, TheMarkIsEscapedAndAPathNeedsNone) {
    EXPECT_EQ(quoted_text::quoted("it's", '\''), "'it\\'s'");
    EXPECT_EQ(quoted_text::quoted("say \"x\"", '\''), "'say \"x\"'");
    EXPECT_EQ(quoted_text::escaped("/home/h\xc3\xa9l\xc3\xa8ne/.config"),
              "/home/h\xc3\xa9l\xc3\xa8ne/.config");
    EXPECT_EQ(quoted_text::escaped("/tmp/\x1b[31mred"), "/tmp/\\x1B[31mred");
}

// A Windows path keeps its single backslashes; what a terminal would act on is still
// written out.
TEST(QuotedText, AWindowsPathAsWindowsWritesIt) {
    struct Case {
        const char* path;
        const char* shown;
    } cases[] = {
        {"C:\\Users\\Zo\xc3\xa9\\AppData\\Roaming\\Alignix\\alignix.conf",
         "C:\\Users\\Zo\xc3\xa9\\AppData\\Roaming\\Alignix\\alignix.conf"},
        {"\\\\server\\share\\alignix.conf", "\\\\server\\share\\alignix.conf"},
        {"C:\\x\x1b[31m\\y", "C:\\x\\x1B[31m\\y"},
        {"C:\\\xe2\x80\xae"
         "evil",
         "C:\\\\xE2\\x80\\xAE"
         "evil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quoted_text::windows_path(c.path), c.shown) << c.shown;
}

TEST(QuotedText, ALongValueIsCutAtACharactersEnd) {
    std::string long_value(5000, 'x');
    std::string shown = quoted_text::quoted(long_value);
    EXPECT_EQ(shown, "\"" + std::string(quoted_text::MAX_SHOWN, 'x') + "\"... (5000 bytes)");
    // A two-byte letter across the limit is left out whole.
    std::string letters = std::string(quoted_text::MAX_SHOWN - 1, 'a') + "\xc3\xa9" + "zzz";
    EXPECT_EQ(quoted_text::quoted(letters), "\"" + std::string(quoted_text::MAX_SHOWN - 1, 'a') +
                                                "\"... (" + std::to_string(letters.size()) +
                                                " bytes)");
    // Escaping does not count against the limit: the value's own bytes do.
    std::string escapes(quoted_text::MAX_SHOWN, '\x1b');
    EXPECT_EQ(quoted_text::quoted(escapes).size(), 2 + 4 * quoted_text::MAX_SHOWN);
    EXPECT_EQ(quoted_text::quoted(std::string(quoted_text::MAX_SHOWN, 'y')),
              "\"" + std::string(quoted_text::MAX_SHOWN, 'y') + "\"");
}

} // namespace
