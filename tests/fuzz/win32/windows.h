/*
 * Answers file, process, search and text-conversion calls out of one shared world object, so a run
 * depends only on what was put there beforehand. Each path goes through normal() before it is
 * looked up, since entries are found by comparing whole strings. Files, processes and searches
 * come back as heap-allocated Handle objects, counted when given out and again when closed. File,
 * process and search calls that refuse leave their code in last_error, and those that count as
 * writing first pass a countdown that can make one of them fail. The text conversions keep no
 * state.
 */
#pragma once
// Just enough of the Win32 API for the Windows configuration file's code
// (platform/sdl/config_file_windows.cpp) to build and run natively in its fuzz target: a
// file system in memory, processes known by id, and failures on demand. Paths are
// compared as Windows does, '/' and '\' alike and runs of them as one, letters as typed.
// A Win32 call that code starts to use needs its stand-in here.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <utility>

using BOOL = int;
using UINT = unsigned;
using DWORD = std::uint32_t;
using HANDLE = void*;

inline constexpr BOOL FALSE = 0;
inline constexpr UINT CP_UTF8 = 65001;
inline constexpr DWORD MAXDWORD = 0xFFFFFFFF;
inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x100,
                       FORMAT_MESSAGE_IGNORE_INSERTS = 0x200, FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF, FILE_ATTRIBUTE_DIRECTORY = 0x10,
                       FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2, ERROR_PATH_NOT_FOUND = 3, ERROR_ACCESS_DENIED = 5,
                       ERROR_INVALID_HANDLE = 6, ERROR_DISK_FULL = 112,
                       ERROR_INVALID_PARAMETER = 87, ERROR_ALREADY_EXISTS = 183,
                       ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000, STILL_ACTIVE = 259;
inline constexpr DWORD GENERIC_READ = 0x80000000, GENERIC_WRITE = 0x40000000, FILE_SHARE_READ = 1;
inline constexpr DWORD CREATE_ALWAYS = 2, OPEN_EXISTING = 3;
inline constexpr DWORD FILE_TYPE_DISK = 1, FILE_TYPE_CHAR = 2;
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1, MOVEFILE_WRITE_THROUGH = 8;
inline constexpr int MAX_PATH = 260;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    wchar_t cFileName[MAX_PATH];
};

namespace win32 {

// A folder has an entry of its own and its contents are separate entries whose paths begin with
// its path. Drives and shares need no entry, as root() recognises them by their form.
struct Node {
    bool folder = false;
    bool device = false; // a name that opens as something other than a disk file
    std::string data;
};

// The world the calls see; the fuzz target sets it up before each run.
struct World {
    // Keys must be in the form normal() gives: a key set up with '/' or a closing '\' after a
    // folder's name would never be matched.
    std::map<std::wstring, Node> files;
    // OpenProcess looks only here, so the program's own id must be added too if it is to be found
    // running.
    std::set<DWORD> running; // process ids
    DWORD self = 1;
    std::wstring appdata;
    bool has_appdata = false;
    int fail_in = -1; // the number of writing calls that succeed before one fails
    DWORD failure = ERROR_DISK_FULL;
    // A low value forces short writes: at 4, a WriteFile of 10 bytes succeeds but reports 4, and
    // the caller has to send the rest.
    DWORD most_written = MAXDWORD; // a WriteFile writes no more at once
    // Successful calls leave it alone, so it means something only just after a failure.
    DWORD last_error = 0;
    // Back at its earlier value once every handle given out has been closed, which makes a leaked
    // one visible.
    int open_handles = 0;
};
inline World world;

inline std::wstring normal(const wchar_t* path) {
    std::wstring out;
    for (const wchar_t* c = path; *c != 0; ++c) {
        const wchar_t w = *c == L'/' ? L'\\' : *c;
        // A run of '\' shrinks to one, except that a second one at the very start stays, because
        // "\\server" marks a share. So "C:/a//b" becomes "C:\a\b", and "\\\srv" becomes "\\srv".
        const bool keep = w != L'\\' || out.empty() || out.back() != L'\\' || out.size() == 1;
        if (keep) out += w;
    }
    // Stopping at three characters keeps "C:\" whole, while "C:\a\" loses its last '\'.
    while (out.size() > 3 && out.back() == L'\\')
        out.pop_back();
    return out;
}

// Gives the path without a closing '\': "C:\a\b" gives "C:\a" and "C:\a" gives "C:". A bare name,
// or a share's server alone, gives the empty string, which root() does not accept.
inline std::wstring parent(const std::wstring& path) {
    const std::size_t sep = path.find_last_of(L'\\');
    return sep == std::wstring::npos || sep < 2 ? L"" : path.substr(0, sep);
}

// A drive ("C:", "C:\") or a share ("\\server\share"): always there, a folder.
inline bool root(const std::wstring& path) {
    if (path.size() >= 2 && path[1] == L':' && path.size() <= 3) return true;
    if (path.rfind(L"\\\\", 0) != 0) return false;
    // The first '\' after the server's name must exist and be the last: "\\srv\share" is a root,
    // but "\\srv\share\dir" needs an entry like any other folder.
    const std::size_t server = path.find(L'\\', 2);
    return server != std::wstring::npos && path.find(L'\\', server + 1) == std::wstring::npos;
}

inline bool folder(const std::wstring& path) {
    if (root(path)) return true;
    auto it = world.files.find(path);
    return it != world.files.end() && it->second.folder;
}

// Returns FALSE so that a BOOL call can record its error and leave in one statement; calls that
// return a handle ignore the result and give their own failure value.
inline BOOL fail(DWORD code) {
    world.last_error = code;
    return FALSE;
}

// A writing call that fails when its turn comes.
inline bool write_fails() {
    if (world.fail_in < 0) return false;
    // With fail_in at 2, two calls pass and the third fails. The count is then -1, so later calls
    // succeed again and the caller's recovery can be seen.
    return world.fail_in-- == 0;
}

// Owned by the caller until CloseHandle deletes it. It keeps a path and not a pointer to the node,
// so nothing dangles when a move or a delete erases the entry.
struct Handle {
    enum Kind { FILE, PROCESS, SEARCH };
    Handle(Kind k, std::wstring p, bool w = false) : kind(k), path(std::move(p)), writing(w) {}
    Kind kind;
    std::wstring path; // the file's, or the folder searched
    bool writing = false;
    // Only reading moves this; writing appends to the data whatever its value.
    std::size_t at = 0;
    DWORD pid = 0;
    // Filled once when the search starts, so files made or deleted meanwhile do not change which
    // names are given.
    std::set<std::wstring> found; // a search's names still to give
};

inline HANDLE open(Handle* h) {
    ++world.open_handles;
    return h;
}

inline std::u32string code_points(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // A byte from 0x80 to 0xBF cannot start a character and gets length 0, which makes it
        // invalid below.
        int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        char32_t cp = n == 1 ? b : n == 4 ? b & 7 : n == 3 ? b & 15 : b & 31;
        // The length test comes before the loop so that a sequence cut short by the end of the
        // text is never read past it.
        bool good = n > 0 && i + n <= utf8.size();
        for (int k = 1; good && k < n; ++k) {
            good = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
            cp = cp << 6 | (utf8[i + k] & 0x3F);
        }
        out += good ? cp : U'\uFFFD';
        // After a bad sequence only one byte is skipped, so a good character right behind it is
        // still found. The cut-off pair E2 82 gives two U+FFFD.
        i += good ? n : 1;
    }
    return out;
}

} // namespace win32

inline DWORD GetLastError() { return win32::world.last_error; }
inline DWORD GetCurrentProcessId() { return win32::world.self; }

inline wchar_t* _wgetenv(const wchar_t* name) {
    // The pointer returned leads into the world's own string, so it holds only until appdata is
    // changed.
    if (std::wcscmp(name, L"APPDATA") != 0 || !win32::world.has_appdata) return nullptr;
    return win32::world.appdata.data();
}

inline int MultiByteToWideChar(UINT, DWORD, const char* s, int n, wchar_t* out, int room) {
    const std::u32string cps = win32::code_points(std::string(s, static_cast<std::size_t>(n)));
    // A room of 0 asks for the size needed, so callers call twice. The length must be given
    // explicitly, and no end zero is counted or written.
    if (room == 0) return static_cast<int>(cps.size());
    if (room < static_cast<int>(cps.size())) return 0;
    for (std::size_t i = 0; i < cps.size(); ++i)
        out[i] = static_cast<wchar_t>(cps[i]);
    return static_cast<int>(cps.size());
}

inline int WideCharToMultiByte(UINT, DWORD, const wchar_t* w, int n, char* out, int room,
                               const char*, BOOL*) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        auto c = static_cast<std::uint32_t>(w[i]);
        // Surrogates and values past the last code point have no UTF-8 form, so U+FFFD takes their
        // place.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        const int bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes == 1) {
            s += static_cast<char>(c);
            continue;
        }
        // The shift yields the lead byte's marker: C0, E0 or F0 for 2, 3 or 4 bytes. For 0x20AC,
        // of 3 bytes, this gives E0 | 2 = E2, and the loop adds 82 and AC.
        s += static_cast<char>(((0xF00 >> bytes) & 0xFF) | c >> (6 * (bytes - 1)));
        for (int k = bytes - 2; k >= 0; --k)
            s += static_cast<char>(0x80 | (c >> (6 * k) & 0x3F));
    }
    if (room == 0) return static_cast<int>(s.size());
    if (room < static_cast<int>(s.size())) return 0;
    std::memcpy(out, s.data(), s.size());
    return static_cast<int>(s.size());
}

// The buffer argument is really the address of a pointer, as with FORMAT_MESSAGE_ALLOCATE_BUFFER,
// whatever flags are passed. The caller owns the text and releases it with LocalFree, which
// matches the malloc here.
inline DWORD FormatMessageW(DWORD, const void*, DWORD code, DWORD, wchar_t* buffer, DWORD, void*) {
    const std::wstring text = L"Error " + std::to_wstring(code) + L".\r\n";
    auto* copy = static_cast<wchar_t*>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
    std::wmemcpy(copy, text.c_str(), text.size() + 1);
    *reinterpret_cast<wchar_t**>(buffer) = copy;
    return static_cast<DWORD>(text.size());
}

inline void* LocalFree(void* p) {
    std::free(p);
    return nullptr;
}

inline DWORD GetFileAttributesW(const wchar_t* name) {
    const std::wstring path = win32::normal(name);
    if (win32::folder(path)) return FILE_ATTRIBUTE_DIRECTORY;
    if (win32::world.files.count(path) != 0) return FILE_ATTRIBUTE_NORMAL;
    // The error tells a missing file from a missing folder: for "C:\a\b" it is
    // ERROR_FILE_NOT_FOUND if "C:\a" exists, else ERROR_PATH_NOT_FOUND.
    win32::fail(win32::folder(win32::parent(path)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
}

inline BOOL CreateDirectoryW(const wchar_t* name, void*) {
    const std::wstring path = win32::normal(name);
    if (win32::root(path) || win32::world.files.count(path) != 0)
        return win32::fail(ERROR_ALREADY_EXISTS);
    if (!win32::folder(win32::parent(path))) return win32::fail(ERROR_PATH_NOT_FOUND);
    // Checked after the path tests, so a call refused for its arguments does not use up the
    // countdown.
    if (win32::write_fails()) return win32::fail(win32::world.failure);
    win32::world.files[path].folder = true;
    return 1;
}

inline HANDLE CreateFileW(const wchar_t* name, DWORD access, DWORD, void*, DWORD disposition, DWORD,
                          HANDLE) {
    const std::wstring path = win32::normal(name);
    auto it = win32::world.files.find(path);
    const bool writing = (access & GENERIC_WRITE) != 0;
    if (win32::folder(path)) {
        win32::fail(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!win32::folder(win32::parent(path))) {
        win32::fail(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (disposition == OPEN_EXISTING && it == win32::world.files.end()) {
        win32::fail(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // Opening only to read never touches the countdown.
    if (writing) {
        if (win32::write_fails()) {
            win32::fail(win32::world.failure);
            return INVALID_HANDLE_VALUE;
        }
        if (disposition == CREATE_ALWAYS) win32::world.files[path] = win32::Node{};
    }
    return win32::open(new win32::Handle{win32::Handle::FILE, path, writing});
}

inline BOOL CloseHandle(HANDLE handle) {
    // Neither value points to a Handle, so they must be turned away before the count and the
    // delete.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return win32::fail(ERROR_INVALID_HANDLE);
    --win32::world.open_handles;
    delete static_cast<win32::Handle*>(handle);
    return 1;
}

inline DWORD GetFileType(HANDLE handle) {
    auto* h = static_cast<win32::Handle*>(handle);
    return win32::world.files[h->path].device ? FILE_TYPE_CHAR : FILE_TYPE_DISK;
}

inline BOOL ReadFile(HANDLE handle, void* buffer, DWORD size, DWORD* done, void*) {
    auto* h = static_cast<win32::Handle*>(handle);
    const std::string& data = win32::world.files[h->path].data;
    // At the end of the data the read succeeds with 0 bytes: 10 bytes read 4 at a time give 4, 4,
    // 2, then 0. The comparison also keeps the subtraction from wrapping below zero.
    const std::size_t n =
        h->at >= data.size() ? 0 : std::min<std::size_t>(size, data.size() - h->at);
    std::memcpy(buffer, data.data() + h->at, n);
    h->at += n;
    *done = static_cast<DWORD>(n);
    return 1;
}

inline BOOL WriteFile(HANDLE handle, const void* buffer, DWORD size, DWORD* done, void*) {
    auto* h = static_cast<win32::Handle*>(handle);
    *done = 0;
    if (!h->writing) return win32::fail(ERROR_ACCESS_DENIED);
    if (win32::write_fails()) return win32::fail(win32::world.failure);
    const DWORD n = std::min(size, win32::world.most_written);
    win32::world.files[h->path].data.append(static_cast<const char*>(buffer), n);
    *done = n;
    return 1;
}

// Has nothing to store, but takes its turn in the countdown, so a failure can fall between the
// last write and the rename.
inline BOOL FlushFileBuffers(HANDLE) {
    return win32::write_fails() ? win32::fail(win32::world.failure) : 1;
}

inline BOOL MoveFileExW(const wchar_t* from, const wchar_t* to, DWORD flags) {
    const std::wstring source = win32::normal(from), target = win32::normal(to);
    auto it = win32::world.files.find(source);
    if (it == win32::world.files.end()) return win32::fail(ERROR_FILE_NOT_FOUND);
    if (win32::folder(target)) return win32::fail(ERROR_ACCESS_DENIED);
    if (win32::world.files.count(target) != 0 && (flags & MOVEFILE_REPLACE_EXISTING) == 0)
        return win32::fail(ERROR_ALREADY_EXISTS);
    if (!win32::folder(win32::parent(target))) return win32::fail(ERROR_PATH_NOT_FOUND);
    // The last test before any change, so a failed move leaves both source and target as they
    // were.
    if (win32::write_fails()) return win32::fail(win32::world.failure);
    // Copied first because erasing ends the iterator. Erasing before storing also lets a file
    // moved onto itself survive.
    win32::Node moved = it->second;
    win32::world.files.erase(it);
    win32::world.files[target] = moved;
    return 1;
}

// Not counted as a writing call, so removing a file still works when the next write is set to
// fail.
inline BOOL DeleteFileW(const wchar_t* name) {
    const std::wstring path = win32::normal(name);
    auto it = win32::world.files.find(path);
    if (it == win32::world.files.end()) return win32::fail(ERROR_FILE_NOT_FOUND);
    if (it->second.folder) return win32::fail(ERROR_ACCESS_DENIED);
    win32::world.files.erase(it);
    return 1;
}

inline HANDLE OpenProcess(DWORD, BOOL, DWORD pid) {
    if (win32::world.running.count(pid) == 0) {
        win32::fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* h = new win32::Handle{win32::Handle::PROCESS, L""};
    h->pid = pid;
    return win32::open(h);
}

// A process is looked for only in OpenProcess; one that could be opened is reported as still
// running.
inline BOOL GetExitCodeProcess(HANDLE, DWORD* code) {
    *code = STILL_ACTIVE;
    return 1;
}

// Patterns of the form "FOLDER\PREFIX*SUFFIX", as the temporary files are looked for.
inline bool next_found(win32::Handle* h, WIN32_FIND_DATAW* found) {
    if (h->found.empty()) return false;
    const std::wstring name = *h->found.begin();
    h->found.erase(h->found.begin());
    // Longer names are cut to 259 characters to leave room for the end zero.
    const std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::wmemcpy(found->cFileName, name.c_str(), n);
    found->cFileName[n] = 0;
    found->dwFileAttributes =
        win32::folder(h->path + L"\\" + name) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    return true;
}

inline HANDLE FindFirstFileW(const wchar_t* pattern, WIN32_FIND_DATAW* found) {
    const std::wstring p = win32::normal(pattern);
    const std::wstring dir = win32::parent(p), name = p.substr(dir.size() + 1);
    const std::size_t star = name.find(L'*');
    const std::wstring prefix = name.substr(0, star),
                       suffix = star == std::wstring::npos ? L"" : name.substr(star + 1);
    auto* h = new win32::Handle{win32::Handle::SEARCH, dir};
    const std::wstring inside = dir + L"\\";
    // The map is sorted, so the paths inside the folder lie side by side and the loop can stop at
    // the first that does not begin with it.
    for (auto it = win32::world.files.lower_bound(inside);
         it != win32::world.files.end() && it->first.rfind(inside, 0) == 0; ++it) {
        const std::wstring& path = it->first;
        // A further '\' means the entry lies in a subfolder, which a search does not enter.
        if (path.find(L'\\', inside.size()) != std::wstring::npos) continue;
        const std::wstring entry = path.substr(dir.size() + 1);
        // The size test keeps prefix and suffix from sharing characters: "ab*bc" does not match
        // "abc", as 3 is less than 4. It also keeps the subtraction in the suffix test from
        // wrapping.
        if (entry.size() >= prefix.size() + suffix.size() && entry.rfind(prefix, 0) == 0 &&
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
            h->found.insert(entry);
    }
    if (!next_found(h, found)) {
        // Deleted directly and not through CloseHandle, because open() has not counted it yet.
        delete h;
        win32::fail(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return win32::open(h);
}

inline BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* found) {
    return next_found(static_cast<win32::Handle*>(handle), found)
               ? 1
               : win32::fail(ERROR_NO_MORE_FILES);
}

inline BOOL FindClose(HANDLE handle) { return CloseHandle(handle); }
