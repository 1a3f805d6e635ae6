#include "quoted_text.h"

#include "text_bytes.h"

#include <cstdio>

namespace quoted_text {

namespace {

// The controls, and characters that print nothing but change how the rest of the line
// reads: the bidi controls, zero-width marks and the Unicode line and paragraph
// separators. Surrogates and code points past U+10FFFF never decode.
bool unsafe(unsigned long cp) {
    return cp < 0xA0 || cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF;
}

std::string hex(unsigned char byte) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

// The escaped text, and where it stopped: at the end, or before the first character
// that would pass `limit` bytes.
std::string escape(const std::string& text, char mark, std::size_t limit, std::size_t& stop,
                   bool backslash_escaped = true) {
    std::string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned long cp = 0;
        int length = text_bytes::utf8_sequence(bytes + i, cp);
        std::size_t step = length > 0 ? static_cast<std::size_t>(length) : 1;
        if (i + step > limit) break;
        unsigned char b = bytes[i];
        if (length == 1 && b >= 0x20 && b < 0x7F) {
            if ((b == '\\' && backslash_escaped) ||
                (mark != '\0' && b == static_cast<unsigned char>(mark)))
                out += '\\';
            out += static_cast<char>(b);
        } else if (length > 1 && !unsafe(cp)) {
            out.append(text, i, step);
        } else {
            for (std::size_t k = 0; k < step; ++k)
                out += hex(bytes[i + k]);
        }
        i += step;
    }
    stop = i;
    return out;
}

} // namespace

std::string escaped(const std::string& text, char mark) {
    std::size_t stop = 0;
    return escape(text, mark, text.size(), stop);
}

std::string windows_path(const std::string& path) {
    std::size_t stop = 0;
    return escape(path, '\0', path.size(), stop, false);
}

std::string quoted(const std::string& text, char mark, std::size_t limit) {
    std::size_t stop = 0;
    std::string out = mark + escape(text, mark, limit, stop) + mark;
    if (stop < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace quoted_text
