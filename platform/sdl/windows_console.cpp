#include "windows_console.h"

#include <windows.h>

#include <cstdio>

namespace windows_console {

namespace {

// A handle the program was given: a file, a pipe or a console of its own.
bool given(DWORD which) {
    HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

} // namespace

void print_to_parent_console() {
    bool out = given(STD_OUTPUT_HANDLE);
    bool err = given(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out && std::freopen("CONOUT$", "w", stdout) != nullptr)
        setvbuf(stdout, nullptr, _IONBF, 0);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

} // namespace windows_console
