#pragma once
// The "Personnaliser" dialog: width, height, symbols to align and depth.

// The dialog's window, and the rectangle it saves: the window and, below it, the strip
// into which the depth list opens.
constexpr int DIALOG_X1 = 180, DIALOG_Y1 = 150, DIALOG_X2 = 450, DIALOG_Y2 = 370;
constexpr int DIALOG_SAVE_Y2 = 390;
// Its three lists' boxes: left edge, and the tops of the width, height and depth lists.
constexpr int LISTS_X = 280;
constexpr int LIST_WIDTH_TOP = 205, LIST_HEIGHT_TOP = 235, LIST_DEPTH_TOP = 295;

// 1 after OK, with the four values written; 0 after "Annuler", nothing written.
int TracePerso(int* lo, int* la, int* nb, int* deg);
