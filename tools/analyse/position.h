#pragma once

#include "liste.h"

#include <string>

// One position read from a line of input: the game's parameters and its cells.
struct Position {
    int lo = 0;
    int la = 0;
    int nb = 0;
    int deg = 0;
    int T[100] = {};
};

enum class LineKind { Position, Skipped, Error };

// Reads "lo la nb deg" and the lo x la cells from one line. Blank lines and lines
// whose first non-blank character is '#' are Skipped; on Error, error says why.
LineKind ReadPosition(const std::string& line, Position& p, std::string& error);

// Fills the empty list *L with the computer's candidates (side 1) on p, scored by
// the game's search or by the literal one.
void ListMoves(const Position& p, bool use_literal, liste** L);
