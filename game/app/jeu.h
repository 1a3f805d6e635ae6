#pragma once
// Start-up of a run: random seed and first side, empty move list, graphics, mouse, menu.
#include "liste.h"

void InitialisationJeu(int* joueur, liste** L);

// Pauses of the main loop: before each game's first move, and before the result window,
// so that the last move stays in sight for half a second.
constexpr unsigned GAME_START_PAUSE_MS = 300;
constexpr unsigned RESULT_PAUSE_MS = 500;

// The result window that ends every game decided by the rules.
constexpr int RESULT_X1 = 180, RESULT_Y1 = 150, RESULT_X2 = 400, RESULT_Y2 = 270;
