#pragma once
// Typed text as the console keyboard would give it: one byte a character in the
// screen font's code page 437.
#include <string>

namespace text_bytes {

// Printable ASCII as itself, the Latin-1 letters and signs that code page 437 has as
// their byte there ("é" is 0x82), everything else dropped.
std::string from_utf8(const char* text);

} // namespace text_bytes
