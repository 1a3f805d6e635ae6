#pragma once
// The games won, drawn and lost against the computer, counted for each setting (rows,
// columns, symbols to align, depth): each setting's count is one of the game's settings
// (settings.h), kept between runs, and the window's title shows the one being played.
#include <string>

namespace scores {

struct Setting {
    int lo = 0, la = 0, nb = 0, deg = 0;
};

struct Tally {
    int won = 0, drawn = 0, lost = 0;
    bool empty() const { return won == 0 && drawn == 0 && lost == 0; }
};

enum class Outcome { won, drawn, lost };

// A count stops here rather than overflow.
inline constexpr int MAX_COUNT = 999999999;

// The setting's name among the game's settings: "score.5.5.4.4" (lo, la, nb, deg).
std::string SettingName(const Setting& setting);
// Its value: "won drawn lost", as "2 1 3"; the empty value is no game counted.
std::string FormatTally(const Tally& tally);
// False, with `problem` saying why, unless the text is empty or three whole numbers from
// 0 to MAX_COUNT.
bool ParseTally(const std::string& text, Tally& tally, std::string& problem);
// The tally with one more game of that outcome.
Tally Counted(Tally tally, Outcome outcome);

// Whether the menu or the dialog can make the setting: only those have a score.
bool Playable(const Setting& setting);

} // namespace scores
