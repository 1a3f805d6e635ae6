#pragma once
// What the fuzz targets hold a message to: text a terminal shows as it stands, with no
// control byte and nothing but well-formed UTF-8, checked by a decoder of their own (by
// the ranges of well-formed sequences) rather than the program's.
#include "fault.h"

#include <string>

namespace fuzz {

// The length of the well-formed UTF-8 sequence at `i` of a character from U+00A0 on, or
// 0: the second byte's range depends on the first, which rules out over-long forms,
// surrogates and code points past U+10FFFF.
inline std::size_t well_formed(const std::string& s, std::size_t i, unsigned long& cp) {
    const auto b = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size() || b(i + 1) < low || b(i + 1) > high) return 0;
    cp = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (b(i + k) & 0x3F);
    }
    return n;
}

// Line ends are allowed where `lines` is set.
inline void check_safe(const std::string& shown, bool lines = false) {
    for (std::size_t i = 0; i < shown.size();) {
        const auto c = static_cast<unsigned char>(shown[i]);
        if ((c >= 0x20 && c < 0x7F) || (lines && c == '\n')) {
            ++i;
            continue;
        }
        unsigned long cp = 0;
        const std::size_t n = well_formed(shown, i, cp);
        if (n == 0) fault("a byte that is not well-formed UTF-8 reached the message");
        if (cp < 0xA0) fault("a C1 control reached the message");
        if ((cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x2028 ||
            cp == 0x2029)
            fault("a character that reorders or breaks the line reached the message");
        i += n;
    }
}

} // namespace fuzz
