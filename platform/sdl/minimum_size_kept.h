#pragma once
// The window's minimum size held on Windows where the host resizes the window itself.
// Under Wine the X window manager may shrink the window past SDL's minimum: Windows then
// keeps the window at its minimum, but nothing tells the X server, and the picture is
// cropped. Elsewhere the minimum holds by itself and this does nothing.
#include <SDL.h>

// Called once the window exists and its minimum is set.
void keep_minimum_size(SDL_Window* window);
