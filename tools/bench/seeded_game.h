#pragma once

#include <random>
#include <vector>

struct Reglage {
    int lo;
    int la;
    int nb;
    int deg;
};

// A computer turn met in a game: the board before the computer's move.
struct Tour {
    int T[100];
    int coups; // symbols on the board
};

// Writes T as one line of alignix-analyse's input on standard output.
void EcrirePosition(const Reglage& r, const int* T);

// Plays one game to its end and returns every turn on which the computer searched.
// The computer plays as the game does (a best-scored candidate drawn at random);
// the player plays a random candidate one move in four and otherwise the computer's
// own choice seen from its side, so that games look like games, not like noise.
std::vector<Tour> JouerPartie(const Reglage& r, bool ordinateurCommence, std::mt19937& hasard);
