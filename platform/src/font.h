#pragma once
// The screen font: code page 437 in 8 x 8 pixels, indexed by the unsigned byte.

namespace font {

constexpr int GLYPH_SIZE = 8;
// Row r of glyph c is glyphs[c][r]; bit 7 is the leftmost pixel.
extern const unsigned char glyphs[256][GLYPH_SIZE];

} // namespace font
