#include "text_bytes.h"

namespace text_bytes {

namespace {

// Code page 437 bytes of U+00A0 to U+00FF; 0 where the code page has no such character.
constexpr unsigned char LATIN1_TO_CP437[96] = {
    0xFF, 0xAD, 0x9B, 0x9C, 0x00, 0x9D, 0x00, 0x00, 0x00, 0x00, 0xA6, 0xAE, 0xAA, 0x00, 0x00, 0x00,
    0xF8, 0xF1, 0xFD, 0x00, 0x00, 0xE6, 0x00, 0xFA, 0x00, 0x00, 0xA7, 0xAF, 0xAC, 0xAB, 0x00, 0xA8,
    0x00, 0x00, 0x00, 0x00, 0x8E, 0x8F, 0x92, 0x80, 0x00, 0x90, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0xA5, 0x00, 0x00, 0x00, 0x00, 0x99, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9A, 0x00, 0x00, 0xE1,
    0x85, 0xA0, 0x83, 0x00, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0x00, 0xA4, 0x95, 0xA2, 0x93, 0x00, 0x94, 0xF6, 0x00, 0x97, 0xA3, 0x96, 0x81, 0x00, 0x00, 0x98,
};

int byte_for(unsigned long code_point) {
    if (code_point >= 0x20 && code_point < 0x7F) return static_cast<int>(code_point);
    if (code_point >= 0xA0 && code_point <= 0xFF) {
        int b = LATIN1_TO_CP437[code_point - 0xA0];
        // A gap becomes -1 because from_utf8 keeps any result from 0 up, and would otherwise add a
        // zero byte to the text.
        return b != 0 ? b : -1;
    }
    return -1;
}

} // namespace

int utf8_sequence(const unsigned char* p, unsigned long& code_point) {
    // The smallest code point each length may carry: anything below it is an over-long
    // form, which would let a byte such as ESC or '/' pass as a letter.
    static constexpr unsigned long SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    unsigned long cp;
    int extra;
    if (*p < 0x80) {
        cp = *p;
        extra = 0;
    } else if ((*p & 0xE0) == 0xC0) {
        cp = *p & 0x1F;
        extra = 1;
    } else if ((*p & 0xF0) == 0xE0) {
        cp = *p & 0x0F;
        extra = 2;
    } else if ((*p & 0xF8) == 0xF0) {
        cp = *p & 0x07;
        extra = 3;
    } else {
        return 0; // a stray continuation or invalid lead byte
    }
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (p[i] & 0x3F);
    }
    if (cp < SMALLEST[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    code_point = cp;
    return extra + 1;
}

std::string from_utf8(const char* text) {
    std::string bytes;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        unsigned long cp = 0;
        int length = utf8_sequence(p, cp);
        if (length == 0) { // resume at the next byte, which may start a character
            // Only one byte is skipped: in 0xC3 0x41 the cut-short lead is dropped and the "A"
            // after it is kept.
            ++p;
            continue;
        }
        p += length;
        int b = byte_for(cp);
        if (b >= 0) bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

} // namespace text_bytes
