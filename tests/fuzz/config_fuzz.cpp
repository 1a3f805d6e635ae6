// The configuration file: its parser on any text, and the Windows program's file code
// (config_file_windows.cpp, built here against the in-memory Win32 of win32/windows.h)
// on any %APPDATA%, folders, old files, leftover temporary files and failing writes.
// A text's state and settings, written out, read back the same with no problem; a
// problem is one safe line. A save that succeeds reads back whole and leaves no
// temporary file, removing those of ended processes but not of running ones; a save that
// fails says why and leaves the old file as it was; no handle stays open.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/config_fuzz -max_total_time=3600 \
//       build-asan/tests/fuzz/corpus_config tests/fuzz/corpus/config
#include "config_file.h"
#include "config_temporary.h"
#include "fault.h"
#include "safe_text.h"
#include "window_state.h"

#include <windows.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace {

using fuzz::require;

bool same(const window_state::State& a, const window_state::State& b) {
    return a.width == b.width && a.height == b.height && a.has_position == b.has_position &&
           a.x == b.x && a.y == b.y && a.fullscreen == b.fullscreen && a.scaling == b.scaling &&
           a.maximised == b.maximised;
}

void check_text(const std::string& text) {
    std::string problem;
    window_state::Settings settings;
    const window_state::State state = window_state::parse(text, problem, &settings);
    fuzz::check_safe(problem);
    std::string again_problem;
    window_state::Settings again_settings;
    const window_state::State again =
        window_state::parse(window_state::format(state, settings), again_problem, &again_settings);
    require(again_problem.empty(), "the file written from a state has a problem");
    require(same(again, state) && again_settings == settings,
            "a state written and read back is not the same");
}

std::wstring wide(const std::string& utf8) {
    std::wstring w;
    for (char32_t c : win32::code_points(utf8))
        w += static_cast<wchar_t>(c);
    return w;
}

// %APPDATA% as Windows may give it: a drive's folder or a share's, deep or not, in any
// letters, or anything at all.
std::string appdata(FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        return "C:\\Users\\h\xc3\xa9l\xc3\xa8ne\\AppData\\Roaming";
    case 1:
        return "\\\\server\\share\\profiles/" + d.ConsumeRandomLengthString(12);
    case 2: {
        std::string deep = "D:";
        for (int n = d.ConsumeIntegralInRange<int>(1, 300); n > 0; --n)
            deep += "\\p";
        return deep;
    }
    case 3:
        return "C:\\" + d.ConsumeRandomLengthString(40);
    default:
        return d.ConsumeRandomLengthString(40);
    }
}

void check_windows_file(FuzzedDataProvider& d) {
    win32::world = win32::World{};
    win32::World& w = win32::world;
    w.self = d.ConsumeIntegralInRange<DWORD>(1, 9);
    w.running = {w.self};
    for (DWORD pid = 1; pid < 10; ++pid)
        if (d.ConsumeBool()) w.running.insert(pid);
    w.has_appdata = d.ConsumeIntegralInRange<int>(0, 9) != 0;
    w.appdata = wide(appdata(d));
    const std::string path = config_file::default_path();
    if (path.empty()) return;
    const std::wstring where = win32::normal(wide(path).c_str());
    const std::wstring folder = win32::parent(where);
    const std::string base = "alignix.conf";

    // What the folder holds already.
    if (d.ConsumeBool()) {
        for (std::wstring at = folder; !at.empty() && !win32::root(at); at = win32::parent(at))
            w.files[at].folder = true;
        for (int n = d.ConsumeIntegralInRange<int>(0, 3); n > 0; --n) {
            const std::string name =
                d.ConsumeBool() ? config_temporary::name(base, d.ConsumeIntegralInRange<int>(0, 12))
                                : base + "." + d.ConsumeRandomLengthString(10);
            w.files[win32::normal(wide(path.substr(0, path.size() - base.size()) + name).c_str())]
                .data = "left";
        }
        switch (d.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            w.files[where].folder = true;
            break;
        case 1:
            w.files[where].device = true;
            break;
        default:
            w.files[where].data = d.ConsumeRandomLengthString(200);
        }
    }
    const auto before = w.files;
    w.fail_in = d.ConsumeBool() ? -1 : d.ConsumeIntegralInRange<int>(0, 8);
    w.failure = d.ConsumeBool() ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED;
    w.most_written = d.ConsumeIntegralInRange<DWORD>(1, 300);

    window_state::State state;
    state.width = d.ConsumeIntegralInRange<int>(-5, 40000);
    state.height = d.ConsumeIntegralInRange<int>(-5, 40000);
    const std::string text = window_state::format(state, {{"lang", "en"}});
    std::string error;
    const bool saved = config_file::replace(path, text, error);
    require(w.open_handles == 0, "a handle left open");
    const std::wstring mine = win32::normal(
        wide(path.substr(0, path.size() - base.size()) + config_temporary::name(base, w.self))
            .c_str());
    // (One of the same name may be an earlier process's, of the same id.)
    require(w.files.count(mine) == 0 || before.count(mine) != 0,
            "the save's temporary file was left behind");
    if (!saved) {
        fuzz::check_safe(error);
        require(!error.empty(), "a failed save that says nothing");
        auto old = before.find(where);
        if (old != before.end())
            require(w.files.count(where) != 0 && w.files.at(where).data == old->second.data,
                    "a failed save spoilt the old file");
        return;
    }
    require(!w.files.at(where).folder, "saved over a folder");
    for (const auto& [name, node] : before) {
        unsigned long pid = 0;
        if (win32::parent(name) != folder || node.folder) continue;
        std::string entry;
        for (wchar_t c : name.substr(folder.size() + 1))
            entry += static_cast<char>(c);
        if (!config_temporary::writer(base, entry, pid)) continue;
        const bool alive = w.running.count(static_cast<DWORD>(pid)) != 0;
        if (alive && pid != w.self)
            require(w.files.count(name) != 0, "a running save's temporary file was removed");
        if (!alive && pid != 0)
            require(w.files.count(name) == 0, "an ended save's temporary file was left");
    }

    std::string read;
    w.fail_in = -1;
    require(config_file::read(path, 64 * 1024, read, error) == config_file::Read::ok &&
                read == text,
            "a saved file does not read back whole");
    require(w.open_handles == 0, "a handle left open by a read");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider d(data, size);
    if (d.ConsumeBool()) {
        check_windows_file(d);
        return 0;
    }
    check_text(d.ConsumeRemainingBytesAsString());
    return 0;
}
