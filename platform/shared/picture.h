#pragma once
// The picture a window or a page shows: the screen's colour indices through the palette,
// with the pointer's arrow laid over it. The framebuffer itself is never touched.
#include <cstdint>

namespace picture {

constexpr int ARROW_WIDTH = 12;
constexpr int ARROW_HEIGHT = 19;

// 'B' black outline, 'W' white body, ' ' see-through; the hot spot is the top left.
extern const char* const ARROW[ARROW_HEIGHT];

// Writes SCREEN_WIDTH * SCREEN_HEIGHT pixels 0xAARRGGBB into `out`; the arrow's hot spot
// at (pointer_x, pointer_y) when `pointer_shown`, clipped at the screen's edges.
void compose(const unsigned char* indices, std::uint32_t* out, bool pointer_shown, int pointer_x,
             int pointer_y);

} // namespace picture
