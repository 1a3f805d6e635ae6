// No display server to ask (real_window_size.h): SDL's own size stands.
#include "real_window_size.h"

bool real_window_size(SDL_Window*, int&, int&) { return false; }
