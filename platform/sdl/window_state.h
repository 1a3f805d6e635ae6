#pragma once
// The window as it was left, and the game's settings (settings.h), kept between runs in a
// small `key = value` text file under the user's configuration folder. No SDL here, so
// it is tested on its own.
#include "window_layout.h"

#include <map>
#include <string>

namespace window_state {

struct State {
    // The window's size and position in window points, when not full screen; a size of 0
    // means none is known, and a position is only kept where the desktop reports one.
    int width = 0;
    int height = 0;
    bool has_position = false;
    int x = 0;
    int y = 0;
    bool fullscreen = false;
    window_layout::Scaling scaling = window_layout::Scaling::automatic;
    // Maximised by the window manager; the size and position above are then the ones it
    // goes back to when restored.
    bool maximised = false;
};

// The game's settings by name, kept as `game.NAME = value` lines.
using Settings = std::map<std::string, std::string>;
inline constexpr char SETTING_PREFIX[] = "game.";

// The sizes and positions a file may hold; anything outside is a bad value.
inline constexpr int MIN_SIZE = 1;
inline constexpr int MAX_SIZE = 16384;
inline constexpr int MAX_POSITION = 65535;

// The host's place for the file (config_file.h); empty when nothing is kept.
std::string config_path();
// On POSIX hosts: $XDG_CONFIG_HOME/alignix/alignix.conf, or
// $HOME/.config/alignix/alignix.conf; empty when neither is set to an absolute path.
std::string config_path(const char* xdg_config_home, const char* home);
// On Windows: %APPDATA%\Alignix\alignix.conf; empty unless APPDATA is an absolute path.
std::string appdata_config_path(const char* appdata);

// The state a text describes; a UTF-8 byte-order mark before it (as some editors write)
// is skipped. Lines that are not `key = value`, comments (#) or blank, lines with a NUL
// byte, unknown keys and bad values are skipped, the rest kept. `problem` gets the first
// fault found, empty when there is none. The settings go to `settings` when given.
State parse(const std::string& text, std::string& problem, Settings* settings = nullptr);

// The file's text for a state and the settings, its sizes and positions brought within
// what `parse` takes.
std::string format(const State& state, const Settings& settings = {});

// The remembered state (and settings, when asked); the defaults when the path is empty
// or the file is missing. An unreadable or faulty file prints one line on stderr.
State load(const std::string& path, Settings* settings = nullptr);

// Writes the state and settings through a temporary file in the same folder, put in the
// old one's place, creating the folders (private to the user) if missing. Nothing for an
// empty path; a failure prints one line on stderr and returns false.
bool save(const std::string& path, const State& state, const Settings& settings = {});

// The settings written over those of the file, its window state kept as it is there:
// for the game's changes while it runs. Silent; false when nothing could be written.
bool save_settings(const std::string& path, const Settings& settings);

} // namespace window_state
