// The remembered window's file on Windows: under %APPDATA%, through the system's wide
// (UTF-16) calls, so that a folder named in any language is found.
// Its fuzz target runs it natively against the stand-ins of tests/fuzz/win32/windows.h:
// a Win32 call added here needs one there.
#include "config_file.h"
#include "config_temporary.h"
#include "quoted_text.h"
#include "window_state.h"

#include <windows.h>

#include <string>
#include <vector>

namespace config_file {

namespace {

std::wstring wide(const std::string& utf8) {
    // The conversion call reports a length of zero as an error, so empty text is answered here.
    if (utf8.empty()) return L"";
    // The first call, with no buffer, only measures; the second fills. The length is passed
    // explicitly, so no ending zero is counted: "é" is 2 bytes of UTF-8 and gives n = 1.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

std::string utf8(const std::wstring& w) {
    if (w.empty()) return "";
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                        nullptr);
    return s;
}

// The system's words for an error code, as UTF-8 on one line.
std::string describe(DWORD code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
    // pointer, so it must be released with LocalFree. IGNORE_INSERTS leaves placeholders such as
    // %1 alone, as no arguments are passed for them.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring w = n > 0 && text != nullptr ? std::wstring(text, n) : L"";
    if (text != nullptr) LocalFree(text);
    // System messages usually end in a full stop and a line break, which would split the caller's
    // one-line message.
    while (!w.empty() &&
           (w.back() == L'\r' || w.back() == L'\n' || w.back() == L' ' || w.back() == L'.'))
        w.pop_back();
    if (w.empty()) return "error " + std::to_string(code);
    return utf8(w);
}

// Each missing folder on the way to `dir`, from the deepest one that exists (a drive's
// root, a network share); the folders under %APPDATA% are the user's own. A loop, not a
// recursion: a path of thousands of parts must not use up the stack.
bool make_folders(const std::wstring& dir) {
    std::vector<std::wstring> missing;
    for (std::wstring at = dir;;) {
        DWORD attributes = GetFileAttributesW(at.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
            break;
        }
        missing.push_back(at);
        std::size_t sep = at.find_last_of(L"\\/");
        if (sep == std::wstring::npos || sep == 0) break;
        at.resize(sep);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (!CreateDirectoryW(it->c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    return true;
}

// Whether process `pid` is gone, so that no save of its is under way.
bool gone(unsigned long pid) {
    if (pid == 0 || pid > MAXDWORD) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
}

// Removes the temporary files of `base` in `dir` that saves killed midway left.
void remove_stale(const std::wstring& dir, const std::string& base) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((dir + L"\\" + wide(base) + L".*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    unsigned long self = GetCurrentProcessId();
    do {
        unsigned long pid = 0;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            config_temporary::writer(base, utf8(found.cFileName), pid) && pid != self && gone(pid))
            DeleteFileW((dir + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

} // namespace

std::string default_path() {
    const wchar_t* appdata = _wgetenv(L"APPDATA");
    if (appdata == nullptr) return "";
    return window_state::appdata_config_path(utf8(appdata).c_str());
}

std::string shown(const std::string& path) { return quoted_text::windows_path(path); }

const char* keys_explained() { return "README.txt beside alignix.exe"; }

Read read(const std::string& path, std::size_t limit, std::string& text, std::string& error) {
    text.clear();
    // A folder cannot be opened as a file: the system would only say that access is denied.
    DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return Read::not_regular;
    HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return Read::missing;
        error = describe(code);
        return Read::failed;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return Read::not_regular;
    }
    char buffer[4096];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            error = describe(GetLastError());
            CloseHandle(file);
            return Read::failed;
        }
        if (n == 0) break;
        text.append(buffer, n);
        if (text.size() > limit) {
            CloseHandle(file);
            return Read::too_large;
        }
    }
    CloseHandle(file);
    return Read::ok;
}

bool replace(const std::string& path, const std::string& text, std::string& error) {
    std::wstring target = wide(path);
    std::size_t sep = target.find_last_of(L"\\/");
    std::wstring dir = sep == std::wstring::npos ? L"." : target.substr(0, sep);
    std::string base = utf8(sep == std::wstring::npos ? target : target.substr(sep + 1));
    // A name of its own for the temporary file: two runs may save at once.
    std::wstring temporary =
        dir + L"\\" + wide(config_temporary::name(base, GetCurrentProcessId()));
    HANDLE file = INVALID_HANDLE_VALUE;
    if (sep == std::wstring::npos || make_folders(dir)) {
        remove_stale(dir, base);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    bool ok = file != INVALID_HANDLE_VALUE;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        DWORD n = 0;
        ok = WriteFile(file, text.data() + done, static_cast<DWORD>(text.size() - done), &n,
                       nullptr) != 0 &&
             n > 0;
        done += n;
    }
    if (ok) ok = FlushFileBuffers(file) != 0;
    DWORD code = GetLastError();
    if (file != INVALID_HANDLE_VALUE && !CloseHandle(file) && ok) {
        ok = false;
        code = GetLastError();
    }
    if (ok && !MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        code = GetLastError();
    }
    if (!ok) {
        if (file != INVALID_HANDLE_VALUE) DeleteFileW(temporary.c_str());
        error = describe(code);
    }
    return ok;
}

} // namespace config_file
