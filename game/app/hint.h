#pragma once
// The hint: the cell the computer would choose in the place of the side to move, shown
// by its symbol blinking there, the board left as it was.

// The computer's own choice for side `camp`: its search at depth `deg` on the board seen
// from camp's side (the two symbols swapped when camp is the player's), one of the
// best-scored cells drawn as the computer draws its own (random_below); on an empty board
// the centre, where the computer opens. -1 on a full board.
int HintCell(const int* T, int lo, int la, int nb, int deg, int camp);

// Blinks camp's symbol in the empty cell i HINT_BLINKS times, on and off HINT_PHASE_MS
// each (about a second in all), then leaves the cell as TraceGrille drew it.
constexpr int HINT_BLINKS = 3;
constexpr unsigned HINT_PHASE_MS = 170;
void ShowHint(int i, int lo, int la, int camp);
