#pragma once
// Scripted players for whole games: each looks at the board and picks an empty cell.
#include "script.h"

namespace script {

// The lowest empty cell.
Player first_empty(int lo, int la);

// Full look-ahead with the computer taken as a perfect opponent: wins when it can and
// never loses otherwise (`prefer_loss` turns it around: it loses whenever the opponent
// can make it).
Player perfect(int lo, int la, int nb, bool prefer_loss = false);

// The move with the best chance of `goal` against the computer as it really plays at
// depth `deg` (each best-scored move equally likely), found by looking at every game.
enum class Goal { win, win_on_last_cell };
Player against_computer(int lo, int la, int nb, int deg, Goal goal);

} // namespace script
