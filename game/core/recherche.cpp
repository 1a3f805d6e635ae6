#include "recherche.h"

#include "recherche_rapide.h"
#include "regles.h"

namespace {

// The board array's cells: the largest board the search takes.
const int BOARD_CELLS = 100;

int TailleAcceptee(int lo, int la) {
    return lo >= 1 && la >= 1 && lo <= BOARD_CELLS && la <= BOARD_CELLS && lo * la <= BOARD_CELLS;
}

// Any score outside -1..1 (or NaN) is pinned to the nearest end of the table.
int IndiceScore(float score) {
    float t = 2.0f * score + 1.0f;
    if (!(t >= 0.0f)) return 0;
    if (t >= 3.0f) return 3;
    return static_cast<int>(t);
}

// The candidate rule: an empty cell next to a symbol of either side.
int EstCandidat(const int* T, int i, int lo, int la) { return T[i] == 0 && Voisin(T, i, lo, la); }

} // namespace

const float T1[4][4] = {
    {-1.0f, -1.0f, 0.5f, 1.0f},
    {-1.0f, 0.5f, 0.5f, 1.0f},
    {0.5f, 0.5f, 0.5f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
};

const float T2[4][4] = {
    {-1.0f, -1.0f, -1.0f, -1.0f},
    {-1.0f, 0.5f, 0.5f, 1.0f},
    {-1.0f, 0.5f, 0.5f, 0.5f},
    {-1.0f, 1.0f, 0.5f, 1.0f},
};

float Matrice(float avant, float apres, int j) {
    int x = IndiceScore(avant);
    int y = IndiceScore(apres);
    return j == 1 ? T1[x][y] : T2[x][y];
}

namespace litteral {

void ConstructionListe(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A) {
    if (!TailleAcceptee(lo, la)) return;
    for (int i = 0; i < lo * la; i++) {
        if (!EstCandidat(T, i, lo, la)) continue;
        int travail[BOARD_CELLS];
        copie(T, travail, lo, la);
        travail[i] = joueur;
        AjoutListe(travail, A, i, lo, la, nb, joueur);
        if ((*A)->valeur == 0.0f && deg > 1)
            (*A)->valeur = RecursifListe(travail, lo, la, nb, InverseJoueur(joueur), deg - 1);
    }
}

float RecursifListe(const int* T, int lo, int la, int nb, int joueur, int deg) {
    if (!TailleAcceptee(lo, la)) return 0.0f;
    float res = Victoire(T, lo, la, nb, joueur) ? static_cast<float>(joueur) : 0.0f;
    for (int i = 0; i < lo * la; i++) {
        if (!EstCandidat(T, i, lo, la)) continue;
        int travail[BOARD_CELLS];
        copie(T, travail, lo, la);
        travail[i] = joueur;
        float renvoie;
        if (Victoire(travail, lo, la, nb, joueur))
            renvoie = static_cast<float>(joueur);
        else if (deg > 1)
            renvoie = RecursifListe(travail, lo, la, nb, InverseJoueur(joueur), deg - 1);
        else
            renvoie = 0.0f;
        res = Matrice(res, renvoie, joueur);
    }
    return res;
}

} // namespace litteral

void ConstructionListe(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A) {
    rapide::ConstructionListe(T, lo, la, nb, joueur, deg, A);
}

float RecursifListe(const int* T, int lo, int la, int nb, int joueur, int deg) {
    return rapide::RecursifListe(T, lo, la, nb, joueur, deg);
}
