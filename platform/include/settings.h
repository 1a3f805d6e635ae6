#pragma once
// The game's settings: small named text values (the language, ...) that the player gives
// on the command line or the page and that the game keeps from one run to the next.
//
// The program's entry lays the command line's values over those kept from earlier runs;
// the game reads them with get() and changes them with set(). Where they are kept is the
// backend's: the window's configuration file, the browser's storage, memory alone for the
// headless backend (tests set what they need; headless::reset forgets them). A value that
// cannot be kept stays for the run, silently.
#include <string>

namespace settings {

// The game's scores are the settings whose names start with this; --reset-scores forgets
// them all.
inline constexpr const char* SCORES_PREFIX = "score.";

// A name is 1 to 32 of a-z, 0-9, '_' and '.'; a value up to 200 printable ASCII
// characters (space to '~'), neither starting nor ending with a space.
bool valid_name(const std::string& name);
bool valid_value(const std::string& value);

// The value under `name`; `fallback` when none is set.
std::string get(const std::string& name, const std::string& fallback = "");

// Sets and keeps the value; false, and nothing changed, for a bad name or value.
bool set(const std::string& name, const std::string& value);

} // namespace settings
