#pragma once
// Typed text as the console keyboard would give it: one byte a character in the
// screen font's code page 437; and the UTF-8 sequences it is read from.
#include <string>

namespace text_bytes {

// Printable ASCII as itself, the Latin-1 letters and signs that code page 437 has as
// their byte there ("é" is 0x82), everything else dropped.
std::string from_utf8(const char* text);

// The length of the whole UTF-8 sequence at `p` (1 to 4, its code point in `code_point`),
// or 0 for a stray or invalid byte, a sequence cut short, an over-long form, a surrogate
// or a code point past U+10FFFF. Reads no further than a byte that ends it, so a
// terminating zero stops it.
int utf8_sequence(const unsigned char* p, unsigned long& code_point);

} // namespace text_bytes
