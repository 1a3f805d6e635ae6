#pragma once
// The six menu buttons in the top left corner, and one poll of them.
#include "button.h"

// The menu's rectangle, (0, 0) to here: the part of the screen a new game keeps.
constexpr int MENU_X2 = 300, MENU_Y2 = 55;

extern button btnclas;
extern button btnmoyen;
extern button btnexpert;
extern button btnperso;
extern button btnpoint;
extern button btnquitter;

void TracerMenu();
void AttenteBouton(int* statut, int* fin, int* lo, int* la, int* nb, int* deg);

// Draws the six buttons as they stand, marks included (the menu's area is redrawn
// this way when its saved image is missing).
void RetracerMenu();
