#pragma once

// Board of lo rows by la columns held row by row in an array of 100 cells:
// index = column + row * la. A cell holds 0 (empty), 1 (computer) or -1 (player).
// Yes/no results are 1 and 0. Only cells 0 to lo * la - 1 are ever read or written.

void InitTab(int* T, int lo, int la);
void copie(const int* source, int* dest, int lo, int la);
int CalculXY(int i, int j, int la);
int IndiceValide(int i, int j, int lo, int la);
int EstPresent(const int* T, int ind, int lo, int la);
int Voisin(const int* T, int i, int lo, int la);
int milieu(int lo, int la);

int Largeur(const int* T, int lo, int la, int nb, int joueur);
int Longueur(const int* T, int lo, int la, int nb, int joueur);
int Diag1(const int* T, int lo, int la, int nb, int joueur);
int Diag2(const int* T, int lo, int la, int nb, int joueur);
int Victoire(const int* T, int lo, int la, int nb, int joueur);
int FinPartie(const int* T, int lo, int la, int nb, int cpt, int joueur);

int InverseJoueur(int j);
