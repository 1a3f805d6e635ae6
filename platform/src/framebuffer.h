#pragma once
// The screen itself: 640 x 480 colour indices. Drawing writes here; backends read it.
#include "graphics.h"

namespace fb {

extern unsigned char pixels[SCREEN_WIDTH * SCREEN_HEIGHT];
// Bumped by every operation that may have changed a pixel, so a backend presents
// only when something changed.
extern unsigned long version;

inline bool on_screen(int x, int y) {
    return x >= 0 && y >= 0 && x < SCREEN_WIDTH && y < SCREEN_HEIGHT;
}

} // namespace fb
