#include "windows_console.h"

#include <windows.h>

#include <cstdio>

namespace windows_console {

namespace {

bool unseen = false;

// A handle the program was given: a file, a pipe or a console of its own.
bool given(DWORD which) {
    HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

std::wstring wide(const std::string& text) {
    // The program's messages are UTF-8; anything else is taken in the system's code page.
    UINT page = CP_UTF8;
    int n = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, text.data(),
                                static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) {
        page = CP_ACP;
        n = MultiByteToWideChar(page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    }
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(page, 0, text.data(), static_cast<int>(text.size()), w.data(), n);
    return w;
}

} // namespace

void print_to_parent_console() {
    bool out = given(STD_OUTPUT_HANDLE);
    bool err = given(STD_ERROR_HANDLE);
    if (out && err) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        unseen = !out && !err;
        return;
    }
    // Whole lines in the order they were printed: stdout written when it is flushed
    // (at a message's end, or at the end), not a character at a time.
    if (!out && std::freopen("CONOUT$", "w", stdout) != nullptr)
        std::setvbuf(stdout, nullptr, _IOFBF, 4096);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

void tell_if_unseen(const std::string& text) {
    if (!unseen) return;
    std::string shown = text;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
        shown.pop_back();
    MessageBoxW(nullptr, wide(shown).c_str(), L"Alignix", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace windows_console
