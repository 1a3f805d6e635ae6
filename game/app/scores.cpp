/*
 * Turns settings and tallies into text and back, and does the counting, without touching the
 * stored settings itself. What FormatTally writes, ParseTally reads back.
 */
#include "scores.h"

#include "settings.h"

#include <cerrno>
#include <cstdlib>

namespace scores {

std::string SettingName(const Setting& s) {
    return settings::SCORES_PREFIX + std::to_string(s.lo) + "." + std::to_string(s.la) + "." +
           std::to_string(s.nb) + "." + std::to_string(s.deg);
}

std::string FormatTally(const Tally& t) {
    return std::to_string(t.won) + " " + std::to_string(t.drawn) + " " + std::to_string(t.lost);
}

bool ParseTally(const std::string& text, Tally& tally, std::string& problem) {
    // The tally is emptied first and filled only once all three numbers have passed, so a failure
    // never leaves it half read.
    tally = {};
    if (text.empty()) return true;
    long v[3];
    const char* p = text.c_str();
    for (long& value : v) {
        while (*p == ' ')
            p++;
        // Checked before strtol, which would itself accept a sign or other white space: "-1 0 0"
        // is refused here.
        if (*p < '0' || *p > '9') {
            problem = "not three whole numbers";
            return false;
        }
        char* end = nullptr;
        errno = 0;
        value = std::strtol(p, &end, 10);
        if (errno == ERANGE || value > MAX_COUNT) {
            problem = "a count out of range";
            return false;
        }
        p = end;
    }
    // Anything after the third number is refused, even a space: "2 1 3 " fails.
    if (*p != '\0') {
        problem = "not three whole numbers";
        return false;
    }
    tally = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2])};
    return true;
}

Tally Counted(Tally t, Outcome outcome) {
    int& n = outcome == Outcome::won ? t.won : outcome == Outcome::drawn ? t.drawn : t.lost;
    // At MAX_COUNT the game is dropped, so the written value still parses.
    if (n < MAX_COUNT) n++;
    return t;
}

bool Playable(const Setting& s) {
    return s.lo >= 3 && s.lo <= 8 && s.la >= 3 && s.la <= 8 && s.nb >= 3 && s.nb <= 5 &&
           s.deg >= 2 && s.deg <= 8;
}

} // namespace scores
