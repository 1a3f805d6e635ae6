// The X server asked for the window's size (real_window_size.h). Kept apart from the
// backend so that Xlib's names stay out of it.
#include "real_window_size.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

bool real_window_size(SDL_Window* window, int& width, int& height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0)
        return false;
    width = attributes.width;
    height = attributes.height;
    return width > 0 && height > 0;
}
