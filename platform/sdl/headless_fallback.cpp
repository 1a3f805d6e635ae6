// The headless backend inside the window library under another name, so that the game
// program can run without a display when ALIGNIX_VIDEO=headless asks for it.
#define platform_create_backend platform_create_headless_backend
#include "../headless/headless_backend.cpp"
