#pragma once
// The window's own icon, the installed icon's drawing at 64 x 64, written by the icon tool
// (alignix-icon --window-icon) and kept in the tree: the program needs neither the drawing
// code nor a file.
inline constexpr int WINDOW_ICON_SIDE = 64;

// Row by row, four bytes a pixel: red, green, blue, alpha (SDL_PIXELFORMAT_RGBA32).
extern const unsigned char WINDOW_ICON_RGBA[WINDOW_ICON_SIDE * WINDOW_ICON_SIDE * 4];
