#pragma once

#include <random>
#include <vector>

struct Setting {
    int lo;
    int la;
    int nb;
    int deg;
};

// A computer turn met in a game: the board before the computer's move.
struct Turn {
    int T[100];
    int moves; // symbols on the board
};

// Writes T as one line of alignix-analyse's input on standard output.
void WritePosition(const Setting& r, const int* T);

// Plays one game to its end and returns every turn on which the computer searched.
// The computer plays as the game does (a best-scored candidate drawn at random);
// the player plays a random candidate one move in four and otherwise the computer's
// own choice seen from its side, so that games look like games, not like noise.
std::vector<Turn> PlayGame(const Setting& r, bool computer_opens, std::mt19937& random);
