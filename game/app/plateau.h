#pragma once
// The board on the screen: one button per cell around (320, 260), a checkered frame,
// the symbols, and the player's click turned into a cell.
#include "graphics.h"

// The board's cells stand CELL_PITCH pixels apart, each a button CELL_SIDE + 1 pixels
// wide, the whole centred on (BOARD_CENTRE_X, BOARD_CENTRE_Y). Its "Alignix " label has
// its top left LABEL_LEFT pixels right of the board's left edge, LABEL_ABOVE above its top.
constexpr int CELL_PITCH = 35;
constexpr int CELL_SIDE = 30;
constexpr int BOARD_CENTRE_X = 320;
constexpr int BOARD_CENTRE_Y = 260;
constexpr int LABEL_LEFT = 3;
constexpr int LABEL_ABOVE = 26;

// The symbols' colours: the player's crosses and the computer's rings.
constexpr colors CROSS_COLOUR = BLACK;
constexpr colors RING_COLOUR = LIGHTRED;

void TraceGrille(int longueur, int largeur);
void TraceCase(int* tab, int i, int longueur, int largeur);
int Joueur2(int* T, int longueur, int largeur);

// Corners of the board for `longueur` rows and `largeur` columns: d1 left, d2 top,
// d3 right, d4 bottom.
struct bords_grille {
    int d1, d2, d3, d4;
};
bords_grille BordsGrille(int longueur, int largeur);
