#pragma once
// The six menu buttons in the top left corner, and one poll of them.
#include "button.h"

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
