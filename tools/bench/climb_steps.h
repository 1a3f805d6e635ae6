#pragma once

// The steps of alignix-hard's climb: changes of a board that keep the stone counts of a
// computer turn (as many of each side, or one more of the player's).

#include <random>

// One step on T, lo rows of la cells: a stone jumped to any empty cell or slid to one next
// to it, the colours of a stone of each side swapped, a stone of each side added or taken
// away, the stones shifted by a cell or mirrored, or the rows from one drawn at random on
// taken from `other` (another hard board of the same shape, or null). False when the step
// drawn cannot be made, T then left in any state.
bool ClimbStep(int* T, int lo, int la, const int* other, std::mt19937& random);

// A cell of T's n holding v, drawn at random; -1 when there is none.
int CellHolding(const int* T, int n, int v, std::mt19937& random);
