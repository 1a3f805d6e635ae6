/*
 * Draws text by looking up each byte's bitmap in a table and plotting its set bits in the current
 * line colour; pixels under clear bits keep what they had.
 */
#include "font.h"

#include "draw_raster.h"
#include "graphics.h"

#include <cstdint>

namespace font {

const unsigned char glyphs[256][GLYPH_SIZE] = {
#include "../font/cp437_8x8.inc"
};

} // namespace font

void outtextxy(int x, int y, const char* textstring) {
    if (textstring == nullptr) return;
    ++fb::version;
    // 64-bit positions: a long text far to the left must not wrap around onto the screen.
    std::int64_t left = x;
    // Read as unsigned so that bytes above 127 index glyphs 128 to 255, not negative rows.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(textstring); *p != 0;
         ++p, left += font::GLYPH_SIZE) {
        if (left >= SCREEN_WIDTH) break;
        // Later glyphs may still reach the screen: from x = -8 the first is skipped and the second
        // lands at 0.
        if (left + font::GLYPH_SIZE <= 0) continue;
        const unsigned char* glyph = font::glyphs[*p];
        for (int row = 0; row < font::GLYPH_SIZE; ++row) {
            std::int64_t py = static_cast<std::int64_t>(y) + row;
            if (py < 0 || py >= SCREEN_HEIGHT) continue;
            for (int col = 0; col < font::GLYPH_SIZE; ++col) {
                std::int64_t px = left + col;
                if ((glyph[row] >> (7 - col) & 1) && px >= 0 && px < SCREEN_WIDTH)
                    raster::plot(static_cast<int>(px), static_cast<int>(py), draw_state::colour);
            }
        }
    }
}
