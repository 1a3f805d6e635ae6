#pragma once
// The six menu buttons in the top left corner, and one poll of them.
#include "button.h"
#include "menu_geometry.h"
#include "presets.h"

#include <cstddef>
#include <string>

// The menu's rectangle, (0, 0) to here: the part of the screen a new game keeps, from
// its buttons' places (a preset's among them): (300, 55) for the menu as it stands.
constexpr int MenuEdge(bool right) {
    int x = MENU_RIGHT_X, y = MENU_BOTTOM_Y;
    for (const MenuPreset& p : PRESETS) {
        x = p.x > x ? p.x : x;
        y = p.y > y ? p.y : y;
    }
    return right ? x + MENU_BUTTON_W + MENU_RIGHT_MARGIN : y + MENU_BUTTON_H;
}
constexpr int MENU_X2 = MenuEdge(true), MENU_Y2 = MenuEdge(false);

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
button& MenuButton(std::size_t i);

// A menu button's label: the word centred in the 15 characters every label has.
std::string MenuLabel(Text word);

void TracerMenu();
void AttenteBouton(int* statut, int* fin, int* lo, int* la, int* nb, int* deg);

// Draws the six buttons as they stand, marks included (the menu's area is redrawn
// this way when its saved image is missing).
void RetracerMenu();
