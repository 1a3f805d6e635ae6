/*
 * Turns the window state and game settings into `key = value` text and back, and moves that text
 * to and from disk through config_file. Loading runs read, then parse, then at most one warning;
 * saving runs format, then replace. A settings-only save joins the two paths: it reads the file's
 * window state again and formats it with the new settings. Parsing starts from a default State and
 * overwrites fields line by line, so a bad line costs only its own value.
 */
#include "window_state.h"

#include "config_file.h"
#include "quoted_text.h"
#include "settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace window_state {

namespace {

// Far larger than any file this program writes: a bigger one is not ours.
constexpr std::size_t MAX_FILE_SIZE = 64 * 1024;

// Carriage return counts as blank so that files with CRLF line ends parse alike; newline need not,
// as parse has already split on it.
std::string trim(const std::string& s) {
    const char* blanks = " \t\r";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The whole text must be one decimal number in range: "12px" stops before the end and fails, as do
// "+5" and an overflowing number. On failure `value` is untouched, so the default or an earlier
// good line stands.
bool parse_int(const std::string& text, int low, int high, int& value) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || text.empty() || v < low || v > high) return false;
    value = v;
    return true;
}

// Exact lower-case words only; "True" or "1" is a bad value and leaves `value` as it was.
bool parse_bool(const std::string& text, bool& value) {
    if (text != "true" && text != "false") return false;
    value = text == "true";
    return true;
}

// Records the first problem and counts the others.
struct Problems {
    std::string first;
    int more = 0;

    // An empty `first` means no fault so far, so `p` must not be empty. Three faults give the
    // first one followed by "(and 2 more)".
    void add(const std::string& p) {
        if (first.empty())
            first = p;
        else
            ++more;
    }
    std::string text() const {
        if (more == 0) return first;
        return first + " (and " + std::to_string(more) + " more)";
    }
};

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

void warn(const std::string& path, const std::string& what) {
    std::fprintf(stderr, "alignix: %s: %s\n", config_file::shown(path).c_str(), what.c_str());
}

} // namespace

// A relative or empty XDG_CONFIG_HOME counts as unset and falls through to HOME.
std::string config_path(const char* xdg_config_home, const char* home) {
    if (absolute(xdg_config_home)) return std::string(xdg_config_home) + "/alignix/alignix.conf";
    if (absolute(home)) return std::string(home) + "/.config/alignix/alignix.conf";
    return "";
}

std::string appdata_config_path(const char* appdata) {
    if (appdata == nullptr) return "";
    std::string folder = appdata;
    // A folder on a drive (C:\Users\...) or on a network share (\\server\...).
    bool drive = folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) &&
                 folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/');
    // The third character must not be a separator: a share needs a server name after its two
    // backslashes.
    bool share = folder.size() >= 3 && folder[0] == '\\' && folder[1] == '\\' &&
                 folder[2] != '\\' && folder[2] != '/';
    if (!drive && !share) return "";
    // Trailing separators go so that the join below adds just one. Stopping at two characters
    // keeps the drive: "C:\" becomes "C:", then "C:\Alignix\alignix.conf".
    while (folder.size() > 2 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder + "\\Alignix\\alignix.conf";
}

std::string config_path() { return config_file::default_path(); }

// When a key is repeated, its last good line wins. Both outputs are cleared first, so nothing from
// an earlier call remains.
State parse(const std::string& text, std::string& problem, Settings* settings) {
    problem.clear();
    if (settings != nullptr) settings->clear();
    State s;
    Problems problems;
    bool has_x = false, has_y = false;
    const std::string bom = "\xEF\xBB\xBF";
    std::size_t start = text.compare(0, bom.size(), bom) == 0 ? bom.size() : 0;
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = trim(text.substr(start, end - start));
        // After a last line without a newline this is one past the text's size, which ends the
        // loop.
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        std::string where = "line " + std::to_string(number);
        // A NUL byte is no text of ours: the line goes, the scores on the others stay.
        if (line.find('\0') != std::string::npos) {
            problems.add(where + " is not text; ignored");
            continue;
        }
        std::size_t equals = line.find('=');
        // A line without "=" and one starting with it both give an empty key, and both are refused
        // below. Past that check `equals` is a real position.
        std::string key = equals == std::string::npos ? "" : trim(line.substr(0, equals));
        // A stray line is passed over like a bad value: the rest, the scores among it,
        // is kept, and so is kept again by the next save.
        if (key.empty()) {
            problems.add(where + " is not \"key = value\"; ignored");
            continue;
        }
        std::string value = trim(line.substr(equals + 1));
        bool good = true;
        if (key == "width") {
            good = parse_int(value, MIN_SIZE, MAX_SIZE, s.width);
        } else if (key == "height") {
            good = parse_int(value, MIN_SIZE, MAX_SIZE, s.height);
        } else if (key == "x") {
            good = parse_int(value, -MAX_POSITION, MAX_POSITION, s.x);
            // Zero is a valid coordinate, so a flag records that one was read. A later bad
            // duplicate does not unset it.
            has_x = has_x || good;
        } else if (key == "y") {
            good = parse_int(value, -MAX_POSITION, MAX_POSITION, s.y);
            has_y = has_y || good;
        } else if (key == "fullscreen") {
            good = parse_bool(value, s.fullscreen);
        } else if (key == "scaling") {
            good = window_layout::parse_scaling(value, s.scaling);
        } else if (key == "maximised") {
            good = parse_bool(value, s.maximised);
        } else if (key.rfind(SETTING_PREFIX, 0) == 0 &&
                   settings::valid_name(key.substr(sizeof SETTING_PREFIX - 1))) {
            // A name that is not a setting's is an unknown key: the message quotes it.
            good = settings::valid_value(value);
            // sizeof counts the terminating NUL, hence the minus one: 5 characters of "game." are
            // cut off. Without a map the value is still checked and reported.
            if (good && settings != nullptr)
                (*settings)[key.substr(sizeof SETTING_PREFIX - 1)] = value;
        } else {
            problems.add(where + ": unknown key " + quoted_text::quoted(key) + " ignored");
            continue;
        }
        if (!good)
            problems.add(where + ": bad " + key + " " + quoted_text::quoted(value) + " ignored");
    }
    // Half a size or half a position says nothing.
    if ((s.width == 0) != (s.height == 0)) {
        // Parsed sizes start at MIN_SIZE, so 0 can only mean that no good line gave that side.
        problems.add("a size needs both width and height; ignored");
        s.width = s.height = 0;
    }
    if (has_x != has_y) problems.add("a position needs both x and y; ignored");
    s.has_position = has_x && has_y;
    // A lone coordinate is dropped too, so a State without a position always has both at 0.
    if (!s.has_position) s.x = s.y = 0;
    problem = problems.text();
    return s;
}

// Builds the whole file afresh: comments and unknown keys of an older file are not carried over.
std::string format(const State& state, const Settings& settings) {
    std::string text = "# The Alignix window as it was last left, and the game's settings; see " +
                       std::string(config_file::keys_explained()) + ".\n";
    // Clamping keeps the next parse from refusing the line: a width of 20000 is written as 16384.
    auto size = [](int v) { return std::to_string(std::clamp(v, MIN_SIZE, MAX_SIZE)); };
    auto position = [](int v) {
        return std::to_string(std::clamp(v, -MAX_POSITION, MAX_POSITION));
    };
    // Both sides or neither, since parse reports half a size as a fault.
    if (state.width > 0 && state.height > 0) {
        text += "width = " + size(state.width) + "\n";
        text += "height = " + size(state.height) + "\n";
    }
    if (state.has_position) {
        text += "x = " + position(state.x) + "\n";
        text += "y = " + position(state.y) + "\n";
    }
    text += std::string("fullscreen = ") + (state.fullscreen ? "true" : "false") + "\n";
    text += std::string("scaling = ") + window_layout::scaling_name(state.scaling) + "\n";
    text += std::string("maximised = ") + (state.maximised ? "true" : "false") + "\n";
    // Entries that parse would refuse are left out. The map's order makes the lines come out
    // sorted by name.
    for (const auto& [name, value] : settings)
        if (settings::valid_name(name) && settings::valid_value(value))
            text += SETTING_PREFIX + name + " = " + value + "\n";
    return text;
}

namespace {

// The file's state without a word on a fault; the defaults when it cannot be read.
State read_quietly(const std::string& path) {
    std::string text, error, problem;
    if (config_file::read(path, MAX_FILE_SIZE, text, error) != config_file::Read::ok)
        return State{};
    // No settings map is passed: the caller has newer settings and wants only the window state.
    return parse(text, problem);
}

} // namespace

State load(const std::string& path, Settings* settings) {
    // Cleared before the early returns, so a missing or unreadable file leaves no stale settings
    // with the caller.
    if (settings != nullptr) settings->clear();
    if (path.empty()) return State{};
    std::string text, error;
    switch (config_file::read(path, MAX_FILE_SIZE, text, error)) {
    case config_file::Read::missing:
        return State{};
    case config_file::Read::not_regular:
        warn(path, "not a regular file; ignored");
        return State{};
    case config_file::Read::too_large:
        warn(path, "too large for a window state; ignored");
        return State{};
    case config_file::Read::failed:
        warn(path, "cannot read: " + error + "; ignored");
        return State{};
    case config_file::Read::ok:
        break;
    }
    std::string problem;
    State s = parse(text, problem, settings);
    // However many lines were faulty, this is one warning, and the good values are still returned.
    if (!problem.empty()) warn(path, problem);
    return s;
}

// An empty path is false here because nothing was written, whereas `save` takes it as success. The
// error text is dropped to stay silent.
bool save_settings(const std::string& path, const Settings& settings) {
    if (path.empty()) return false;
    std::string error;
    return config_file::replace(path, format(read_quietly(path), settings), error);
}

// True for an empty path: keeping nothing is a valid setup, not a failure.
bool save(const std::string& path, const State& state, const Settings& settings) {
    if (path.empty()) return true;
    std::string error;
    if (config_file::replace(path, format(state, settings), error)) return true;
    warn(path, "cannot save the window state: " + error);
    return false;
}

} // namespace window_state
