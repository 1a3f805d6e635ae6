#pragma once

// Board of lo rows by la columns held row by row in an array of 100 cells:
// index = column + row * la. A cell holds 0 (empty), 1 (computer) or -1 (player).
// Yes/no results are 1 and 0. Only cells 0 to lo * la - 1 are ever read or written.

// Empties every cell of the board.
void InitTab(int* T, int lo, int la);
// Copies the board's cells from `source` into `dest`.
void copie(const int* source, int* dest, int lo, int la);
// The index of the cell in column i, row j.
int CalculXY(int i, int j, int la);
// 1 when column i, row j lies on the board.
int IndiceValide(int i, int j, int lo, int la);
// 1 when index `ind` is a cell of the board and holds a symbol; any other index gives 0.
int EstPresent(const int* T, int ind, int lo, int la);
// 1 when one of the up to eight cells around cell i holds a symbol.
int Voisin(const int* T, int i, int lo, int la);
// The centre cell, the upper left one of the middle four on an even side.
int milieu(int lo, int la);

// 1 when joueur has nb symbols in a row along a row of the board.
int Largeur(const int* T, int lo, int la, int nb, int joueur);
// 1 when joueur has nb symbols in a row along a column.
int Longueur(const int* T, int lo, int la, int nb, int joueur);
// 1 when joueur has nb symbols in a row along a diagonal going down to the right.
int Diag1(const int* T, int lo, int la, int nb, int joueur);
// 1 when joueur has nb symbols in a row along a diagonal going down to the left.
int Diag2(const int* T, int lo, int la, int nb, int joueur);
// 1 when joueur has a line of nb in any of the four directions.
int Victoire(const int* T, int lo, int la, int nb, int joueur);
// 1 when the game is over after joueur's move: the board is full (cpt moves) or it won.
int FinPartie(const int* T, int lo, int la, int nb, int cpt, int joueur);

// The other side: 1 for -1 and -1 for 1.
int InverseJoueur(int j);
