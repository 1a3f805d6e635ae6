/*
 * Plays seeded games in which both sides can use the same search, and prints boards. JouerPartie
 * keeps one board, 1 for the computer and -1 for the player, and saves a copy before each computer
 * search. The draws come from the caller's generator in sequence, so one draw more or less changes
 * what follows.
 */
#include "seeded_game.h"

#include "liste.h"
#include "recherche.h"
#include "regles.h"

#include <cstdio>

namespace {

int Tirer(std::mt19937& hasard, int n) {
    return static_cast<int>(hasard() % static_cast<unsigned>(n));
}

// The computer's choice for side 1 on T, as the game loop makes it.
int Choix(const int* T, const Reglage& r, std::mt19937& hasard) {
    liste* L;
    InitListe(&L);
    ConstructionListe(T, r.lo, r.la, r.nb, 1, r.deg, &L);
    int nbfils = 0;
    float valeur = 0.0f;
    // nbfils is the number of candidates to draw from; Tirer gives 0 to nbfils - 1, and the + 1
    // makes it a rank from 1.
    NbFilsListe(L, &nbfils, &valeur);
    int i = IemeFilsListe(L, valeur, Tirer(hasard, nbfils) + 1);
    TuerListe(&L);
    InitListe(&L);
    return i;
}

int CoupJoueur(const int* T, int coups, const Reglage& r, std::mt19937& hasard) {
    const int n = r.lo * r.la;
    // An empty board has no cell beside a stone, so the candidate list below would be empty and
    // Tirer would divide by zero.
    if (coups == 0) return Tirer(hasard, n);
    if (Tirer(hasard, 4) == 0) {
        int candidats[100];
        int k = 0;
        for (int i = 0; i < n; i++)
            if (T[i] == 0 && Voisin(T, i, r.lo, r.la)) candidats[k++] = i;
        return candidats[Tirer(hasard, k)];
    }
    // Choix searches for side 1, so the signs are swapped; the cell it returns needs no
    // converting.
    int inverse[100];
    for (int i = 0; i < n; i++)
        inverse[i] = -T[i];
    return Choix(inverse, r, hasard);
}

} // namespace

std::vector<Tour> JouerPartie(const Reglage& r, bool ordinateurCommence, std::mt19937& hasard) {
    std::vector<Tour> tours;
    int T[100];
    InitTab(T, r.lo, r.la);
    int joueur = ordinateurCommence ? 1 : -1;
    for (int coups = 0;; coups++) {
        int i;
        if (joueur == 1 && coups == 0) {
            // The opening move is fixed, without a search, so no Tour is recorded for it.
            i = milieu(r.lo, r.la);
        } else if (joueur == 1) {
            Tour t;
            copie(T, t.T, r.lo, r.la);
            t.coups = coups;
            tours.push_back(t);
            i = Choix(T, r, hasard);
        } else {
            i = CoupJoueur(T, coups, r, hasard);
        }
        T[i] = joueur;
        if (FinPartie(T, r.lo, r.la, r.nb, coups + 1, joueur)) return tours;
        joueur = InverseJoueur(joueur);
    }
}

void EcrirePosition(const Reglage& r, const int* T) {
    std::printf("%d %d %d %d ", r.lo, r.la, r.nb, r.deg);
    for (int c = 0; c < r.lo * r.la; c++)
        std::printf(" %d", T[c]);
    std::printf("\n");
}
