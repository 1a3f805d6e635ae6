#pragma once
// The cells of a side's lines: where a game won by the rules shows what won it.

// Sets in_line[i] for every cell i that lies in a run of at least nb of `side`'s
// symbols along a row, a column or a diagonal, clears the others of the lo x la board,
// and returns how many cells were set.
int WinningCells(const int* T, int lo, int la, int nb, int side, bool* in_line);
