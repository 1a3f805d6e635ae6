#include "plateau.h"

#include "button.h"
#include "graphics.h"
#include "mouse_v2.h"
#include "objet.h"
#include "regles.h"

#include <cassert>

bords_grille BordsGrille(int longueur, int largeur) {
    const int w = ((largeur - 1) * CELL_PITCH + CELL_SIDE) / 2;
    const int h = ((longueur - 1) * CELL_PITCH + CELL_SIDE) / 2;
    return {BOARD_CENTRE_X - w, BOARD_CENTRE_Y - h, BOARD_CENTRE_X + w, BOARD_CENTRE_Y + h};
}

void TraceGrille(int longueur, int largeur) {
    button cases[100];
    const bords_grille b = BordsGrille(longueur, largeur);
    for (int i = 0; i < longueur * largeur; i++) {
        const int x = b.d1 + CELL_PITCH * (i % largeur);
        const int y = b.d2 + CELL_PITCH * (i / largeur);
        cases[i].init(x, y, x + CELL_SIDE, y + CELL_SIDE, 0, 1);
        cases[i].tracer();
    }
    // The checkered frame: strips 11 pixels wide a few pixels off the cells, and a second
    // strip above the top one, the label written in the gap between them.
    setfillpattern(Gray20, LIGHTGRAY);
    bar(b.d1 - 12, b.d4 + 2, b.d3 + 12, b.d4 + 12);
    bar(b.d1 - 12, b.d2 - 13, b.d3 + 12, b.d2 - 3);
    bar(b.d1 - 13, b.d2 - 47, b.d3 + 12, b.d2 - 37);
    bar(b.d1 - 13, b.d2 - 37, b.d1 - 3, b.d4 + 12);
    bar(b.d3 + 2, b.d2 - 37, b.d3 + 12, b.d4 + 12);
    setcolor(WHITE);
    outtextxy(b.d1 + LABEL_LEFT, b.d2 - LABEL_ABOVE, "Alignix ");
}

void TraceCase(int* tab, int i, int longueur, int largeur) {
    CacheMouse();
    const bords_grille b = BordsGrille(longueur, largeur);
    const int x = b.d1 + CELL_PITCH * (i % largeur);
    const int y = b.d2 + CELL_PITCH * (i / largeur);
    // Both symbols fill the cell's 31 pixels but a margin: a ring of two circles round its
    // centre, a cross from corner to corner 2 pixels in.
    if (tab[i] == 1) {
        setcolor(RING_COLOUR);
        circle(x + 15, y + 15, 13);
        circle(x + 15, y + 15, 12);
    } else {
        setcolor(CROSS_COLOUR);
        line(x + 2, y + 2, x + 28, y + 28);
        line(x + 2, y + 28, x + 28, y + 2);
    }
    AfficheMouse();
}

int Joueur2(int* T, int longueur, int largeur) {
    int resultat = -1;
    const bords_grille b = BordsGrille(longueur, largeur);
    if (BoutonGaucheXY(b.d1 + 2, b.d2 + 2, b.d3 - 2, b.d4 - 2)) {
        const int X = (position_x - b.d1) / CELL_PITCH;
        const int Y = (position_y - b.d2) / CELL_PITCH;
        const int i = CalculXY(X, Y, largeur);
        assert(i >= 0 && i < longueur * largeur);
        if (T[i] == 0) {
            resultat = i;
            T[i] = -1;
        }
    }
    return resultat;
}
