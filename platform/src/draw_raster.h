#pragma once
// Pixel-level helpers shared by the drawing operations. Callers pass on-screen
// coordinates only; clipping is done before these are reached.
#include "draw_state.h"
#include "framebuffer.h"

#include <cstdint>

namespace raster {

// Colour numbers are four bits, as on the adapter: anything else is cut to them.
inline unsigned char colour_index(int colour) { return static_cast<unsigned char>(colour & 15); }

inline void plot(int x, int y, int colour) {
    fb::pixels[y * SCREEN_WIDTH + x] = colour_index(colour);
}

// The fill pattern is anchored to the screen, not to the shape being filled.
inline unsigned char pattern_colour(int x, int y) {
    bool set = (draw_state::fill_pattern[y & 7] >> (7 - (x & 7))) & 1;
    return colour_index(set ? draw_state::fill_colour : draw_state::background);
}

inline void plot_pattern(int x, int y) { fb::pixels[y * SCREEN_WIDTH + x] = pattern_colour(x, y); }

// Spans take 64-bit ends so callers can pass unclipped values; empty when x0 > x1.
void span(int y, std::int64_t x0, std::int64_t x1, int colour);
void pattern_span(int y, std::int64_t x0, std::int64_t x1);

} // namespace raster
