/*
 * Plays a seeded game between sides 1 and -1 and collects the boards on which side 1 searches.
 * PlayGame alternates the sides until FinPartie ends the game, and both Choose and PlayerMove take
 * their chance from the caller's generator. The sequence of Draw calls therefore fixes the game:
 * one draw more or less changes the moves after it.
 */
#include "seeded_game.h"

#include "liste.h"
#include "recherche.h"
#include "regles.h"

#include <cstdio>

namespace {

// Gives 0 to n - 1; n must be positive. The plain remainder gives the same value with every
// standard library, which std::uniform_int_distribution does not promise.
int Draw(std::mt19937& random, int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
}

// The computer's choice for side 1 on T, as the game loop makes it.
int Choose(const int* T, const Setting& r, std::mt19937& random) {
    liste* L;
    InitListe(&L);
    ConstructionListe(T, r.lo, r.la, r.nb, 1, r.deg, &L);
    int nbfils = 0;
    float valeur = 0.0f;
    NbFilsListe(L, &nbfils, &valeur);
    int i = IemeFilsListe(L, valeur, Draw(random, nbfils) + 1);
    TuerListe(&L);
    InitListe(&L);
    return i;
}

int PlayerMove(const int* T, int moves, const Setting& r, std::mt19937& random) {
    const int n = r.lo * r.la;
    if (moves == 0) return Draw(random, n);
    if (Draw(random, 4) == 0) {
        int candidates[100];
        int k = 0;
        for (int i = 0; i < n; i++)
            if (T[i] == 0 && Voisin(T, i, r.lo, r.la)) candidates[k++] = i;
        return candidates[Draw(random, k)];
    }
    // Choose searches for side 1, so the signs are swapped to put the player in that place.
    int reverse[100];
    for (int i = 0; i < n; i++)
        reverse[i] = -T[i];
    return Choose(reverse, r, random);
}

} // namespace

std::vector<Turn> PlayGame(const Setting& r, bool computer_opens, std::mt19937& random) {
    std::vector<Turn> turns;
    int T[100];
    InitTab(T, r.lo, r.la);
    int joueur = computer_opens ? 1 : -1;
    for (int moves = 0;; moves++) {
        int i;
        if (joueur == 1 && moves == 0) {
            i = milieu(r.lo, r.la);
        } else if (joueur == 1) {
            Turn t;
            // Copied before T[i] is set below, so the turn lacks the move it leads to.
            copie(T, t.T, r.lo, r.la);
            t.moves = moves;
            turns.push_back(t);
            i = Choose(T, r, random);
        } else {
            i = PlayerMove(T, moves, r, random);
        }
        T[i] = joueur;
        if (FinPartie(T, r.lo, r.la, r.nb, moves + 1, joueur)) return turns;
        joueur = InverseJoueur(joueur);
    }
}

void WritePosition(const Setting& r, const int* T) {
    std::printf("%d %d %d %d ", r.lo, r.la, r.nb, r.deg);
    for (int c = 0; c < r.lo * r.la; c++)
        std::printf(" %d", T[c]);
    std::printf("\n");
}
