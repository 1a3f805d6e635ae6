#pragma once
// Where the menu and its buttons stand.

// The buttons' top left corners: two columns of three, a row every 17 pixels. Every label
// has 15 characters, so each button's right edge is MENU_BUTTON_W pixels right of its
// left edge and its bottom edge MENU_BUTTON_H below its top.
constexpr int MENU_LEFT_X = 7, MENU_RIGHT_X = 144;
constexpr int MENU_TOP_Y = 6, MENU_MIDDLE_Y = 23, MENU_BOTTOM_Y = 40;
constexpr int MENU_LABEL_LENGTH = 15;
constexpr int MENU_BUTTON_W = 135, MENU_BUTTON_H = 15;
// The menu's rectangle (menu.h) reaches this far right of its rightmost button.
constexpr int MENU_RIGHT_MARGIN = 21;
