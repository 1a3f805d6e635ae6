#pragma once

// The computer's look-ahead: the folding tables and Matrice, the literal search kept
// as the reference, and the game's entry points.

#include "liste.h"

// Scores are seen from the computer (side 1): 1 a line for it, -1 a line for the
// player, 0.5 neither within the horizon, 0 not evaluated or a full board.

// Folding tables, rows by the accumulated score, columns by the new one:
// T1 when the computer is to move, T2 otherwise. Index = 2 * score + 1.
extern const float T1[4][4];
extern const float T2[4][4];

float Matrice(float avant, float apres, int j);

// The search exactly as the rules define it: every candidate in index order, one
// board copy per move, no pruning. Kept under this name as the reference for any
// faster search, which must give the same score for every candidate.
namespace literal {
void ConstructionListe(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A);
float RecursifListe(const int* T, int lo, int la, int nb, int joueur, int deg);
} // namespace literal

// The game's search: the fast one (fast_search.h), which gives the literal
// search's lists and scores exactly.
// Adds one scored node per candidate of joueur (an empty cell next to a symbol) to
// the empty list *A; the head ends at the highest cell index. T is left unchanged.
// Boards of more than 100 cells are refused: nothing is added.
void ConstructionListe(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A);
// The score of the position T with joueur to move and deg moves still to try.
float RecursifListe(const int* T, int lo, int la, int nb, int joueur, int deg);
// Called by the game just before a turn of ConstructionListe on a board of this shape
// that follows a pause (the player's move): reads the search's table back into the
// caches, which the pause leaves to the program's other work. A hard turn would
// otherwise lose a fifth of its time to the misses; this costs some 40 us. Returns the
// positions the last turn stored.
int PrepareTurn(int lo, int la, int nb);
