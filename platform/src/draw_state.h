#pragma once
// What the drawing operations draw with: the line and text colour, the fill pattern
// and its colour. initgraph puts the defaults back with graphics_reset_state().

namespace draw_state {

extern int colour;                    // lines, outlines and text
extern unsigned char fill_pattern[8]; // row y mod 8; bit 7 is x mod 8 == 0
extern int fill_colour;               // set pattern bits; clear bits take the background
extern int background;                // never changed: black

} // namespace draw_state

void graphics_reset_state();
