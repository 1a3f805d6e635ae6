#pragma once
// What the game tells the player's screen reader beside its screen: the name of an event
// (ANNOUNCE_WON and the rest), then its values if it has any, separated by spaces, which
// the host says in the player's language. The page
// words it in its live region; the window has no such channel and says nothing; the
// headless backend keeps every one for tests.
#include <string>

inline constexpr const char* ANNOUNCE_WON = "won";
inline constexpr const char* ANNOUNCE_DRAWN = "drawn";
inline constexpr const char* ANNOUNCE_LOST = "lost";
inline constexpr const char* ANNOUNCE_CROSSES_WON = "crossesWon"; // two players
inline constexpr const char* ANNOUNCE_RINGS_WON = "ringsWon";
inline constexpr const char* ANNOUNCE_TAKEN_BACK = "takenBack";
inline constexpr const char* ANNOUNCE_HINT = "hint"; // then the cell's row and column, from 1

void announce(const std::string& event);
