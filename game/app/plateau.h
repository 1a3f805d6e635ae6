#pragma once
// The board on the screen: one button per cell around (320, 260), a checkered frame,
// the symbols, and the player's click turned into a cell.

void TraceGrille(int longueur, int largeur);
void TraceCase(int* tab, int i, int longueur, int largeur);
int Joueur2(int* T, int longueur, int largeur);

// Corners of the board for `longueur` rows and `largeur` columns: d1 left, d2 top,
// d3 right, d4 bottom.
struct bords_grille {
    int d1, d2, d3, d4;
};
bords_grille BordsGrille(int longueur, int largeur);
