#pragma once
// The size the display server gives a window, which SDL may not know: in full screen with
// no window manager SDL takes the window to cover the display, while nothing resized it.
#include <SDL.h>

// The window's size in pixels as the X server has it; false elsewhere (other video
// drivers, a build without X11), where SDL's own size stands.
bool real_window_size(SDL_Window* window, int& width, int& height);
