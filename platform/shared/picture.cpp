/*
 * Builds a 32-bit picture in two passes: every screen index goes through a colour table made
 * afresh on each call, then the arrow is painted over the result, so the order matters.
 */
#include "picture.h"
#include "graphics.h"
#include "palette.h"

namespace picture {

// Each row must be ARROW_WIDTH characters long, because compose reads that many without looking
// for the end.
const char* const ARROW[ARROW_HEIGHT] = {
    "B           ", "BB          ", "BWB         ", "BWWB        ", "BWWWB       ",
    "BWWWWB      ", "BWWWWWB     ", "BWWWWWWB    ", "BWWWWWWWB   ", "BWWWWWWWWB  ",
    "BWWWWWWWWWB ", "BWWWWWWBBBBB", "BWWWBWWB    ", "BWWBBWWB    ", "BWB  BWWB   ",
    "BB   BWWB   ", "B     BWWB  ", "      BWWB  ", "       BB   ",
};

namespace {

constexpr std::uint32_t argb(const PaletteColour& c) {
    return 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

} // namespace

void compose(const unsigned char* indices, std::uint32_t* out, bool pointer_shown, int pointer_x,
             int pointer_y) {
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = argb(PALETTE[i]);
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
        out[i] = colours[indices[i] & 15];
    if (!pointer_shown) return;

    for (int row = 0; row < ARROW_HEIGHT; ++row) {
        int y = pointer_y + row;
        if (y < 0 || y >= SCREEN_HEIGHT) continue;
        for (int col = 0; col < ARROW_WIDTH; ++col) {
            int x = pointer_x + col;
            char c = ARROW[row][col];
            // Clipping is per pixel, so an arrow at x 635 still shows its first five columns and
            // none wrap onto the next row.
            if (x < 0 || x >= SCREEN_WIDTH || c == ' ') continue;
            out[y * SCREEN_WIDTH + x] = c == 'B' ? colours[BLACK] : colours[WHITE];
        }
    }
}

} // namespace picture
