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

// Every option the program takes, in the order --help lists them. The parser, --help, the
// manual page's check and the tests all read this table: an option is added here, then
// to Options and parse() for what it does, and to the manual page.
enum class Option { FULLSCREEN, WINDOW, SCALE, HELP, VERSION };
struct OptionEntry {
    Option option;
    const char* name;  // as typed: "--scale"
    const char* value; // the value it takes, as --help names it ("MODE"); nullptr for none
    const char* help;  // --help's words for it; each further line as it stands under the first
};
inline constexpr OptionEntry OPTIONS[] = {
    {Option::FULLSCREEN, "--fullscreen", nullptr, "start in full screen"},
    {Option::WINDOW, "--window", nullptr, "start in a window"},
    {Option::SCALE, "--scale", "MODE",
     "how the 640 x 480 screen is shown:\n"
     "  integer  the largest whole-number scale that fits, in\n"
     "           black margins\n"
     "  sharp    filling the window at 4:3, enlarged by a whole\n"
     "           number, then smoothly for the last fraction\n"
     "  auto     integer when twice the screen fits, else sharp\n"
     "  N        a window N times the screen's size, integer"},
    {Option::HELP, "--help", nullptr, "show this help and exit"},
    {Option::VERSION, "--version", nullptr, "show the version and exit"},
};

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
