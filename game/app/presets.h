#pragma once
// The menu's ready-made games, one row each: the menu makes a button of each, in this
// order, with its help bubble; the tests, the monkey and the fuzz target read it too.
#include "menu_geometry.h"
#include "texts.h"

#include <cstddef>
#include <iterator>

struct MenuPreset {
    Text word; // the button's label and its bubble's title (texts.h)
    int x, y;  // the button's top left corner
    int lo;    // rows
    int la;    // columns
    int nb;    // symbols to align
    int deg;   // how many moves the computer looks ahead
};

inline constexpr MenuPreset PRESETS[] = {
    {Text::MENU_CLASSIC, MENU_LEFT_X, MENU_TOP_Y, 3, 3, 3, 8},
    {Text::MENU_MEDIUM, MENU_LEFT_X, MENU_MIDDLE_Y, 5, 5, 4, 4},
    {Text::MENU_LARGE, MENU_LEFT_X, MENU_BOTTOM_Y, 6, 6, 4, 4},
};
inline constexpr std::size_t PRESET_COUNT = std::size(PRESETS);
