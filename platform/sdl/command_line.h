#pragma once
// The program's options: what the window starts with, or an answer and an exit before
// anything starts. No SDL here, so it is tested on its own.
#include "window_layout.h"
#include "window_state.h"

#include <optional>
#include <string>
#include <vector>

namespace command_line {

// The largest whole scale --scale takes: beyond any display's size.
inline constexpr int MAX_WHOLE_SCALE = 16;

struct Options {
    std::optional<bool> fullscreen;                // --fullscreen, --window
    std::optional<window_layout::Scaling> scaling; // --scale MODE (integer for --scale N)
    int whole_scale = 0;                           // --scale N; 0 when not given
};

struct Parsed {
    // True: print `output` on stdout and `error` on stderr, then end with `status`.
    bool exit = false;
    int status = 0;
    std::string output;
    std::string error; // one line
    Options options;   // when not exiting
};

// The arguments after the program's name, read from left to right: --help and --version
// answer at once, the first fault ends with status 2, a later option beats an earlier one.
Parsed parse(const std::vector<std::string>& arguments);
Parsed parse(int argc, const char* const* argv);

// For the program's start: returns the options, or prints and ends the process.
Options parse_or_exit(int argc, const char* const* argv);

// The remembered state with the options laid over it. A whole scale drops the remembered
// size (the window is sized from the scale) and, unless --fullscreen is given, opens a
// window.
window_state::State starting_state(window_state::State remembered, const Options& options);

std::string help_text();
std::string version_text();

} // namespace command_line
