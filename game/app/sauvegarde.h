#pragma once
// Screen rectangles saved under the modal screens. When the heap cannot supply the
// buffer nothing is copied, and closing redraws what the rectangle held instead:
// the menu, and the board of the game in progress with its symbols.

// Takes a buffer of `*size` bytes and copies the rectangle into it; null when the heap
// refused, with nothing copied.
void* SauveZone(int x1, int y1, int x2, int y2, unsigned* size);

// Puts `arrow` back at (x1, y1) and frees it; without a buffer, redraws the rectangle.
void RestaureZone(void* arrow, int x1, int y1, int x2, int y2);

// The board that a redraw shows: main's board and its size, set at each game start;
// a null board (before the first game, while the screen is cleared) draws none.
void PlateauCourant(int* T, int lo, int la);
