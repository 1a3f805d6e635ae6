/*
 * Holds the current drawing colours and fill pattern, which start at the values
 * graphics_reset_state restores, so both paths give the same defaults.
 */
#include "draw_state.h"

#include "graphics.h"

#include <cstring>

namespace draw_state {

int colour = WHITE;
unsigned char fill_pattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
int fill_colour = WHITE;
int background = BLACK;

} // namespace draw_state

void graphics_reset_state() {
    draw_state::colour = WHITE;
    std::memset(draw_state::fill_pattern, 0xFF, sizeof draw_state::fill_pattern);
    draw_state::fill_colour = WHITE;
    draw_state::background = BLACK;
}
