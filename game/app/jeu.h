#pragma once
// Start-up of a run: random seed and first side, empty move list, graphics, mouse, menu.
#include "liste.h"

void InitialisationJeu(int* joueur, liste** L);
