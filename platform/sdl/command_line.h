#pragma once
// The program's options: what the window starts with, or an answer and an exit before
// anything starts. No SDL here, so it is tested on its own.
#include "window_layout.h"
#include "window_state.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace command_line {

// The largest whole scale --scale takes: beyond any display's size.
inline constexpr int MAX_WHOLE_SCALE = 16;

// Every option the program takes, in the order --help lists them. The parser, --help, the
// manual page's check and the tests all read this table. An option that sets one of the
// game's settings (settings.h) is a row here and an entry in the manual page: the value
// given must be one of the words of `accepted`, and the game reads it by the setting's
// name; a row without a value is a flag that sets the setting to `accepted`, its one value.
// Any other option is also added to Options and parse() for what it does.
// SETTING: every option that sets a setting, all read the same way.
enum class Option { FULLSCREEN, WINDOW, SCALE, SETTING, RESET_SCORES, HELP, VERSION };
struct OptionEntry {
    Option option;
    const char* name;     // as typed: "--scale"
    const char* value;    // the value it takes, as --help names it ("MODE"); nullptr for none
    const char* accepted; // the values it takes, as its error lines say; nullptr for none
    const char* setting;  // the setting it sets; nullptr for none
    const char* help;     // --help's words for it; each further line as it stands under the first
};
static_assert(MAX_WHOLE_SCALE == 16, "--scale's accepted values name the largest scale");
inline constexpr OptionEntry OPTIONS[] = {
    {Option::FULLSCREEN, "--fullscreen", nullptr, nullptr, nullptr, "start in full screen"},
    {Option::WINDOW, "--window", nullptr, nullptr, nullptr, "start in a window"},
    {Option::SCALE, "--scale", "MODE", "integer, sharp, auto or a whole number from 1 to 16",
     nullptr,
     "how the 640 x 480 screen is shown:\n"
     "  integer  the largest whole-number scale that fits, in\n"
     "           black margins\n"
     "  sharp    filling the window at 4:3, enlarged by a whole\n"
     "           number, then smoothly for the last fraction\n"
     "  auto     integer when twice the screen fits, else sharp\n"
     "  N        a window N times the screen's size, integer"},
    {Option::SETTING, "--lang", "LANG", "fr or en", "lang",
     "the language of the game's texts: fr (French, the\n"
     "default) or en (English)"},
    {Option::SETTING, "--marks", nullptr, "on", "marks",
     "mark the computer's last ring until your next move,\n"
     "and the winning line before the result"},
    {Option::SETTING, "--no-marks", nullptr, "off", "marks", "no marks (the default)"},
    {Option::SETTING, "--two-players", nullptr, "on", "two_players",
     "two players at one machine: the rings are played\n"
     "by hand too"},
    {Option::SETTING, "--one-player", nullptr, "off", "two_players",
     "one player against the computer (the default)"},
    {Option::RESET_SCORES, "--reset-scores", nullptr, nullptr, nullptr,
     "forget the games won, drawn and lost of every setting"},
    {Option::HELP, "--help", nullptr, nullptr, nullptr, "show this help and exit"},
    {Option::VERSION, "--version", nullptr, nullptr, nullptr, "show the version and exit"},
};

struct Options {
    std::optional<bool> fullscreen;                // --fullscreen, --window
    std::optional<window_layout::Scaling> scaling; // --scale MODE (integer for --scale N)
    int whole_scale = 0;                           // --scale N; 0 when not given
    window_state::Settings settings;               // the settings' options, by setting name
    bool reset_scores = false;                     // --reset-scores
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
// The remembered settings with the options' laid over them.
window_state::Settings starting_settings(window_state::Settings remembered, const Options& options);

std::string help_text();
std::string version_text();

} // namespace command_line
