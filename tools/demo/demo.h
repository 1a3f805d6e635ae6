#pragma once
// A tour of the platform in one screen: the drawing operations, the pointer followed
// by a mark with the button bits written out, typed keys, and a "quit" box. What it
// sees goes to standard output, one line an event, for tests to compare:
//     press <x> <y> buttons <bits>     new buttons down at that screen pixel
//     key <byte>                       a byte from the keyboard
//     quit <x> <y>                     the left click in the quit box that ends it

namespace demo {

// The quit box, both edges included.
constexpr int QUIT_LEFT = 560;
constexpr int QUIT_TOP = 8;
constexpr int QUIT_RIGHT = 631;
constexpr int QUIT_BOTTOM = 31;

// The status line "x=... y=... buttons=..." and the last key, in yellow.
constexpr int STATUS_X = 8;
constexpr int STATUS_Y = 24;
constexpr int KEY_Y = 40;

// The sixteen colours as bars along the bottom, colour c at x from 40 c to 40 c + 39.
constexpr int PALETTE_TOP = 448;
constexpr int PALETTE_BOTTOM = 471;

// Colours of the dot left where a button went down: left, right, other.
constexpr int LEFT_DOT = 12;
constexpr int RIGHT_DOT = 10;
constexpr int OTHER_DOT = 13;

// The mark that follows the pointer: a cross reaching MARK_ARM pixels each way.
constexpr int MARK_ARM = 4;
constexpr int MARK_COLOUR = 14;

// Draws the whole screen; the pointer must be hidden.
void draw_screen();

// Follows the mouse and the keys until a left click in the quit box; the pointer is
// shown on entry and left shown.
void run();

} // namespace demo
