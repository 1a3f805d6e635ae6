/*
 * Runs the computer's search on a copy of the board for either side and returns one cell, which
 * ShowHint then blinks. The game's own board is only read.
 */
#include "hint.h"

#include "host.h"
#include "liste.h"
#include "mouse_v2.h"
#include "plateau.h"
#include "recherche.h"
#include "regles.h"
#include "take_back.h"

int HintCell(const int* T, int lo, int la, int nb, int deg, int camp) {
    // The search plays side 1: camp's symbols become 1 and the other side's -1.
    int seen[100];
    int symbols = 0;
    for (int i = 0; i < lo * la; i++) {
        // With camp -1, a cross (-1) becomes 1 and a ring (1) becomes -1; with camp 1 nothing
        // changes.
        seen[i] = T[i] * camp;
        symbols += T[i] != 0;
    }
    // Leaves before InitListe, so there is no list to free.
    if (symbols == 0) return milieu(lo, la);
    liste* L;
    int nbfils;
    float valeur;
    InitListe(&L);
    CacheMouse();
    PrepareTurn(lo, la, nb);
    ConstructionListe(seen, lo, la, nb, 1, deg, &L);
    NbFilsListe(L, &nbfils, &valeur);
    // Ranks start at 1: three equal best cells give a rank from 1 to 3.
    const int cell = nbfils > 0 ? IemeFilsListe(L, valeur, random_below(nbfils) + 1) : -1;
    TuerListe(&L);
    AfficheMouse();
    return cell;
}

void ShowHint(int i, int lo, int la, int camp) {
    int symbol[100]; // TraceCase reads cell i alone
    symbol[i] = camp;
    for (int blink = 0; blink < HINT_BLINKS; blink++) {
        TraceCase(symbol, i, lo, la);
        delay(HINT_PHASE_MS);
        CacheMouse();
        DrawEmptyCell(i, lo, la);
        AfficheMouse();
        delay(HINT_PHASE_MS);
    }
}
