/*
 * Scores a side's candidate moves by looking ahead: each move is tried on a copy of the board, and
 * the replies' scores are folded one at a time into a running score through T1 or T2. The
 * functions in literal do this by plain recursion, the side changing and deg dropping by one at
 * each level. The unqualified entry points hand their arguments to the fast search unchanged.
 */
#include "recherche.h"

#include "fast_search.h"
#include "regles.h"

namespace {

// The board array's cells: the largest board the search takes.
const int BOARD_CELLS = 100;

int SizeAccepted(int lo, int la) {
    // Each side is bounded before the product, so lo * la cannot overflow.
    return lo >= 1 && la >= 1 && lo <= BOARD_CELLS && la <= BOARD_CELLS && lo * la <= BOARD_CELLS;
}

// Any score outside -1..1 (or NaN) is pinned to the nearest end of the table.
int ScoreIndex(float score) {
    float t = 2.0f * score + 1.0f;
    // Catches -1 (t = -1) as well as NaN, which fails every comparison.
    if (!(t >= 0.0f)) return 0;
    if (t >= 3.0f) return 3;
    return static_cast<int>(t);
}

// The candidate rule: an empty cell next to a symbol of either side.
int IsCandidate(const int* T, int i, int lo, int la) { return T[i] == 0 && Voisin(T, i, lo, la); }

} // namespace

const float T1[4][4] = {
    {-1.0f, -1.0f, 0.5f, 1.0f},
    {-1.0f, 0.5f, 0.5f, 1.0f},
    {0.5f, 0.5f, 0.5f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
};

// A -1 here is final, as a 1 is in T1: no later score changes it.
const float T2[4][4] = {
    {-1.0f, -1.0f, -1.0f, -1.0f},
    {-1.0f, 0.5f, 0.5f, 1.0f},
    {-1.0f, 0.5f, 0.5f, 0.5f},
    {-1.0f, 1.0f, 0.5f, 1.0f},
};

float Matrice(float avant, float apres, int j) {
    int x = ScoreIndex(avant);
    int y = ScoreIndex(apres);
    return j == 1 ? T1[x][y] : T2[x][y];
}

namespace literal {

void ConstructionListe(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A) {
    if (!SizeAccepted(lo, la)) return;
    for (int i = 0; i < lo * la; i++) {
        if (!IsCandidate(T, i, lo, la)) continue;
        int work[BOARD_CELLS];
        copie(T, work, lo, la);
        work[i] = joueur;
        AjoutListe(work, A, i, lo, la, nb, joueur);
        // AjoutListe puts its node at the head, so *A is the move just added; 0 means it made no
        // line.
        if ((*A)->valeur == 0.0f && deg > 1)
            (*A)->valeur = RecursifListe(work, lo, la, nb, InverseJoueur(joueur), deg - 1);
    }
}

float RecursifListe(const int* T, int lo, int la, int nb, int joueur, int deg) {
    if (!SizeAccepted(lo, la)) return 0.0f;
    float res = Victoire(T, lo, la, nb, joueur) ? static_cast<float>(joueur) : 0.0f;
    for (int i = 0; i < lo * la; i++) {
        if (!IsCandidate(T, i, lo, la)) continue;
        int work[BOARD_CELLS];
        copie(T, work, lo, la);
        work[i] = joueur;
        float renvoie;
        if (Victoire(work, lo, la, nb, joueur))
            renvoie = static_cast<float>(joueur);
        else if (deg > 1)
            renvoie = RecursifListe(work, lo, la, nb, InverseJoueur(joueur), deg - 1);
        else
            renvoie = 0.0f;
        // For side 1, replies scoring -1, 0.5, 1 take res from 0 to -1, 0.5, then 1. A 0 at the
        // last level folds to 0.5, so res stays 0 only without candidates.
        res = Matrice(res, renvoie, joueur);
    }
    return res;
}

} // namespace literal

void ConstructionListe(const int* T, int lo, int la, int nb, int joueur, int deg, liste** A) {
    // Without fast:: this would call itself forever.
    fast::ConstructionListe(T, lo, la, nb, joueur, deg, A);
}

float RecursifListe(const int* T, int lo, int la, int nb, int joueur, int deg) {
    return fast::RecursifListe(T, lo, la, nb, joueur, deg);
}

int PrepareTurn(int lo, int la, int nb) { return fast::PrepareTurn(lo, la, nb); }
