#include "minimum_size_kept.h"

#include <SDL_syswm.h>
#include <windows.h>

namespace {

WNDPROC sdl_procedure = nullptr;
// Posted, so that the window is resized again after the move that was cut short is over.
const UINT RESIZE_AGAIN = WM_APP + 1;

// Windows brings a size asked below the minimum back up to it, in place. Under Wine the
// X window then stays at the size the window manager asked for; a real change of size,
// one pixel more then back, is what Wine gives to the X server.
LRESULT CALLBACK kept_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == RESIZE_AGAIN) {
        RECT r;
        if (!IsIconic(window) && !IsZoomed(window) && GetWindowRect(window, &r)) {
            const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
            SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + 1, flags);
            SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, flags);
        }
        return 0;
    }
    if (message != WM_WINDOWPOSCHANGING)
        return CallWindowProcW(sdl_procedure, window, message, w, l);
    const WINDOWPOS* asked = reinterpret_cast<const WINDOWPOS*>(l);
    const bool sized = (asked->flags & SWP_NOSIZE) == 0;
    const int cx = asked->cx;
    const int cy = asked->cy;
    LRESULT result = CallWindowProcW(sdl_procedure, window, message, w, l);
    if (sized && (asked->cx > cx || asked->cy > cy) && !IsIconic(window))
        PostMessageW(window, RESIZE_AGAIN, 0, 0);
    return result;
}

} // namespace

void keep_minimum_size(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (sdl_procedure != nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_WINDOWS)
        return;
    sdl_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        info.info.win.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&kept_procedure)));
}
