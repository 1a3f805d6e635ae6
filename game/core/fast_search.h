#pragma once

// The look-ahead search with the same results as the literal one, node for node and
// score for score, in far less time. It decides the two yes/no questions that the
// folding tables reduce a position to ("can the side to move force a line?", "is it
// forced to lose?"), stopping at the first move that answers them.
// How, step by step: docs/SEARCH.md.

#include "liste.h"

namespace fast {
void ConstructionListe(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A);
float RecursifListe(const int* T, int lo, int la, int nb, int joueur, int deg);
// The yes/no questions asked since the program started: a turn's cost counted
// the same on every machine and every run, for the tools that look for slow turns.
long Questions();
// See PrepareTurn (recherche.h).
int PrepareTurn(int lo, int la, int nb);
} // namespace fast
