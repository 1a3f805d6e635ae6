// Message quoting and typed text on any bytes. A quoted or escaped value holds no
// control byte and no byte that is not well-formed UTF-8 (checked by a decoder of this
// target's own, by the ranges of well-formed sequences), reads back to the value's
// bytes, and is cut at a character's end within its limit; typed text becomes printable
// code page 437 bytes only.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/quoted_fuzz -max_total_time=3600 \
//       build-asan/tests/fuzz/corpus_quoted tests/fuzz/corpus/quoted
#include "fault.h"
#include "quoted_text.h"
#include "safe_text.h"
#include "text_bytes.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace {

using fuzz::fault;
using fuzz::require;

// What a reader of the message gets back: \xNN as its byte, a backslash before the mark
// or a backslash as that character.
std::string unescaped(const std::string& shown) {
    std::string out;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '\\') {
            out += shown[i];
            continue;
        }
        require(i + 1 < shown.size(), "a lone backslash at the end");
        if (shown[i + 1] == 'x') {
            require(i + 3 < shown.size(), "\\x without two digits");
            out += static_cast<char>(std::stoi(shown.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += shown[++i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider d(data, size);
    const char marks[] = {'\0', '"', '\''};
    const char mark = marks[d.ConsumeIntegralInRange<int>(0, 2)];
    const std::size_t limit = d.ConsumeIntegralInRange<std::size_t>(0, 64);
    const std::string text = d.ConsumeRemainingBytesAsString();

    const std::string escaped = quoted_text::escaped(text, mark);
    fuzz::check_safe(escaped);
    require(unescaped(escaped) == text, "the escaped text does not read back to the value");
    if (mark != '\0') {
        for (std::size_t i = 0; i < escaped.size(); ++i)
            if (escaped[i] == mark && (i == 0 || escaped[i - 1] != '\\'))
                fault("the mark stands unescaped inside the value");
    }

    const char outer = mark == '\0' ? '"' : mark;
    const std::string quoted = quoted_text::quoted(text, outer, limit);
    fuzz::check_safe(quoted);
    require(quoted.size() >= 2 && quoted[0] == outer,
            "the quoted text does not open with its mark");
    const std::string tail = "... (" + std::to_string(text.size()) + " bytes)";
    const bool cut = quoted.size() >= tail.size() &&
                     quoted.compare(quoted.size() - tail.size(), tail.size(), tail) == 0 &&
                     quoted[quoted.size() - tail.size() - 1] == outer;
    const std::string body = quoted.substr(1, quoted.size() - 2 - (cut ? tail.size() : 0));
    const std::string shown = unescaped(body);
    require(text.compare(0, shown.size(), shown) == 0, "the quoted text is not the value's start");
    require(cut == (text.size() > limit), "a long value not cut, or a short one cut");
    require(cut ? shown.size() <= limit : shown == text, "more than the limit shown");
    // A cut falls at most a character's last three bytes short of the limit.
    if (cut) require(shown.size() + 3 >= limit, "cut too early");

    for (unsigned char c : text_bytes::from_utf8(text.c_str()))
        if (c < 0x20 || c == 0x7F) fault("typed text gave a control byte");
    return 0;
}
