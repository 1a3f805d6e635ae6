#pragma once
// The marks the player may ask for on the board: a dot in the computer's last ring until
// the player's next move, and at the end of a game won by the rules a frame round each
// cell of the winning line. Only drawn while marks are on; each erases to the cell as
// the board draws it.
#include "graphics.h"

// The marks' colour: readable on the grey cell, beside the red ring and the black cross.
constexpr int MARK_COLOUR = BLUE;
// The dot's radius round the cell's centre, inside the ring's 12.
constexpr int MARK_DOT_RADIUS = 3;
// How long a winning line is shown before the result window covers it.
constexpr unsigned LINE_SHOWN_MS = 1000;

// Marks the ring just put in `cell` as the computer's last move, when marks are on.
void MarkLastMove(const int* T, int cell, int lo, int la);
// Takes the last move's dot away, if one is drawn.
void ClearLastMove();
// Frames the cells of `side`'s lines, when marks are on; true when a line was framed.
bool MarkWinningLine(const int* T, int lo, int la, int nb, int side);
// A new board: nothing is marked on it.
void ForgetMarks();
// Draws again the marks of the board in sight (its picture was redrawn, not restored).
void RedrawMarks(const int* T, int lo, int la);
