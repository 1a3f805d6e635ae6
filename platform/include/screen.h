#pragma once
// Read access to the framebuffer, for tests and tools.
#include <string>

namespace screen {

const unsigned char* pixels();   // SCREEN_WIDTH * SCREEN_HEIGHT colour indices, row by row
int pixel(int x, int y);         // -1 outside the screen
bool save_png(const char* path); // the standard 16-colour palette; false on failure

// Reads back `count` characters drawn in `colour` with their top left at (x, y), one
// every 8 pixels; a cell that matches no glyph reads as '?'. Only the pixels of `colour`
// are compared, so text over any background reads back.
std::string text_at(int x, int y, int count, int colour);

} // namespace screen
