#pragma once
// The six menu buttons in the top left corner, and one poll of them.
#include "button.h"
#include "menu_geometry.h"
#include "presets.h"

#include <cstddef>
#include <string>

// The presets' buttons, one per row of PRESETS; the first three by their own names.
extern button preset_buttons[PRESET_COUNT];
extern button& btnclas;
extern button& btnmoyen;
extern button& btnexpert;
extern button btnperso;
extern button btnpoint;
extern button btnquitter;

// Every menu button in the order TracerMenu makes them: the presets, then "Personnaliser",
// "?" and "Quitter".
constexpr std::size_t MENU_BUTTON_COUNT = PRESET_COUNT + 3;
button& menu_button(std::size_t i);

// A menu button's label: the word centred in the 15 characters every label has.
std::string MenuLabel(Text word);

void TracerMenu();
void AttenteBouton(int* statut, int* fin, int* lo, int* la, int* nb, int* deg);

// Draws the six buttons as they stand, marks included (the menu's area is redrawn
// this way when its saved image is missing).
void RetracerMenu();
