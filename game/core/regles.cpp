/*
 * Rules of the game as plain functions over a board array the caller owns, with no state kept
 * between calls. The win check tries four direction scans in turn; they differ only in the edge
 * cells and steps they hand to one shared line walker.
 */
#include "regles.h"

#include <cassert>

// The board's cells fit the array of 100.
[[maybe_unused]] static bool Fits(int lo, int la) {
    // Bounding each side first keeps the product at 10000 or less, so it cannot overflow. A zero
    // side passes, and loops over the cells then do nothing.
    return lo >= 0 && la >= 0 && lo <= 100 && la <= 100 && lo * la <= 100;
}

void InitTab(int* T, int lo, int la) {
    assert(Fits(lo, la));
    for (int k = 0; k < lo * la; k++)
        T[k] = 0;
}

void copie(const int* source, int* dest, int lo, int la) {
    assert(Fits(lo, la));
    for (int k = 0; k < lo * la; k++)
        dest[k] = source[k];
}

int CalculXY(int i, int j, int la) { return i + j * la; }

int IndiceValide(int i, int j, int lo, int la) {
    return (i >= 0 && i < la && j >= 0 && j < lo) ? 1 : 0;
}

int EstPresent(const int* T, int ind, int lo, int la) {
    // Truncating division sends every negative index off the board too.
    int column = ind % la;
    int row = ind / la;
    // This test must precede the read of T[ind], because Voisin passes indices beyond both ends of
    // the board.
    if (!IndiceValide(column, row, lo, la)) return 0;
    return T[ind] != 0 ? 1 : 0;
}

int Voisin(const int* T, int i, int lo, int la) {
    assert(Fits(lo, la) && i >= 0 && i < lo * la);
    // With one column, the left-edge offsets would include -la + 1 = 0, the cell itself.
    if (la == 1) return (EstPresent(T, i - 1, lo, la) || EstPresent(T, i + 1, lo, la)) ? 1 : 0;

    // The column picks the side offsets so that no neighbour wraps to another row.
    int column = i % la;
    int left[] = {-la, -la + 1, 1, la + 1, la};
    int right[] = {-la, -la - 1, -1, la - 1, la};
    int middle[] = {-la - 1, -la, -la + 1, -1, 1, la - 1, la, la + 1};
    const int* offsets = middle;
    int n = 8;
    // On a board three wide, offset -1 from cell 3 would reach cell 2, the end of the row above.
    // Top and bottom rows need no case, since EstPresent rejects indices outside.
    if (column == 0) {
        offsets = left;
        n = 5;
    } else if (column == la - 1) {
        offsets = right;
        n = 5;
    }
    for (int k = 0; k < n; k++)
        if (EstPresent(T, i + offsets[k], lo, la)) return 1;
    return 0;
}

int milieu(int lo, int la) { return ((lo - 1) / 2) * la + (la - 1) / 2; }

// Counts the run along one line from (i, j), stepping by (di, dj) while on the board.
static int Run(const int* T, int lo, int la, int nb, int joueur, int i, int j, int di, int dj) {
    assert(Fits(lo, la));
    int counter = 0;
    while (IndiceValide(i, j, lo, la)) {
        if (T[CalculXY(i, j, la)] == joueur) {
            counter++;
            if (counter >= nb) return 1;
        } else {
            counter = 0;
        }
        i += di;
        j += dj;
    }
    return 0;
}

int Largeur(const int* T, int lo, int la, int nb, int joueur) {
    for (int j = 0; j < lo; j++)
        if (Run(T, lo, la, nb, joueur, 0, j, 1, 0)) return 1;
    return 0;
}

int Longueur(const int* T, int lo, int la, int nb, int joueur) {
    for (int i = 0; i < la; i++)
        if (Run(T, lo, la, nb, joueur, i, 0, 0, 1)) return 1;
    return 0;
}

int Diag1(const int* T, int lo, int la, int nb, int joueur) {
    for (int i = 0; i < la; i++)
        if (Run(T, lo, la, nb, joueur, i, lo - 1, -1, -1)) return 1;
    // The bottom row has already covered the right-hand corner, so this stops at row lo - 2.
    for (int j = 0; j < lo - 1; j++)
        if (Run(T, lo, la, nb, joueur, la - 1, j, -1, -1)) return 1;
    return 0;
}

int Diag2(const int* T, int lo, int la, int nb, int joueur) {
    for (int i = 0; i < la; i++)
        if (Run(T, lo, la, nb, joueur, i, 0, -1, 1)) return 1;
    for (int j = 1; j < lo; j++)
        if (Run(T, lo, la, nb, joueur, la - 1, j, -1, 1)) return 1;
    return 0;
}

int Victoire(const int* T, int lo, int la, int nb, int joueur) {
    return (Largeur(T, lo, la, nb, joueur) || Longueur(T, lo, la, nb, joueur) ||
            Diag1(T, lo, la, nb, joueur) || Diag2(T, lo, la, nb, joueur))
               ? 1
               : 0;
}

int FinPartie(const int* T, int lo, int la, int nb, int cpt, int joueur) {
    // A full board answers 1 before any line is sought, so the result alone does not tell a draw
    // from a win.
    if (cpt == lo * la) return 1;
    return Victoire(T, lo, la, nb, joueur);
}

int InverseJoueur(int j) { return -j; }
