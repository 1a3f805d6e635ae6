// The search played on a few game positions while the page waits for the player, one
// turn a call, so that the browser has compiled and optimised the search's code before
// the computer's first real turn: a freshly loaded module runs its first hard turn about
// half again as slowly as a warm one.
#include "search_warm_up.h"

#include "liste.h"
#include "recherche.h"

namespace {

struct WarmPosition {
    int lo, la, nb;
    signed char cells[64];
};

// Middle and early turns of seeded games (tools/bench/corpus.txt) at the settings whose
// turns cost most, 8 x 8 with four and five to align and 6 x 6 and 7 x 7, at depth 8 a
// fraction of a millisecond each, a few at four times slower.
const WarmPosition POSITIONS[] = {
    {8, 8, 5, {0, 0, 0, 0, 1, 1,  -1, 0, 0, 0, 0, -1, 0,  0,  0, 0, 0, 1, 1, -1, 0, 0,
               0, 0, 0, 0, 0, 1,  0,  0, 0, 0, 0, 0,  -1, -1, 0, 0, 0, 0, 0, 0,  1, 0,
               0, 0, 0, 0, 0, -1, 0,  0, 0, 0, 0, 0,  0,  0,  0, 0, 0, 0, 0, 0}},
    {8, 8, 4, {0,  0, 0,  0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,
               0,  0, 0,  0, 0, -1, 0, 0, 0, 0,  0, 0, 0, 1, 0, 1, 0, -1, 0, 0, 0, 0,
               -1, 1, -1, 0, 0, 0,  0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1, 0,  0, 0}},
    {6, 6, 4, {0, 0, 0, 0,  0, 0, 0, 1, -1, 0, 0, 0, 0, 0, 1, 0, -1, 0,
               0, 0, 0, -1, 0, 0, 0, 0, 1,  0, 0, 0, 0, 0, 0, 0, 0,  0}},
    {8, 8, 5, {0, 1, 0, 0,  0,  0,  0,  0, 0, -1, 0, 0,  0, 0, 0,  0, 0, -1, -1, 0, 0,  0,
               0, 0, 0, -1, 0,  0,  0,  0, 0, 0,  0, -1, 1, 0, -1, 0, 0, 0,  -1, 1, -1, 1,
               0, 1, 1, 0,  -1, -1, -1, 1, 1, 0,  1, -1, 0, 1, 0,  0, 1, 0,  0,  0}},
    {7, 7, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 1,
               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0}},
    {8, 8, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0}},
};
const int COUNT = sizeof POSITIONS / sizeof POSITIONS[0];
// Each position is played once a round, at the round's depth: the engine optimises a
// function only once it has run for a while, and the shallow first rounds also pay for
// compiling the search's functions at all, so that no step is long.
const int DEPTHS[] = {3, 6, 8, 8};
const int ROUNDS = sizeof DEPTHS / sizeof DEPTHS[0];

} // namespace

extern "C" int alignix_warm_up(int step) {
    if (step < 0 || step > ROUNDS * COUNT) return 0;
    int board[100] = {};
    liste* list;
    InitListe(&list);
    if (step == 0) {
        // A move on a small board, one move ahead: the search's tables are taken and
        // cleared, in a step of their own.
        board[4] = -1;
        ConstructionListe(board, 3, 3, 3, 1, 1, &list);
        TuerListe(&list);
        return 1;
    }
    step--;
    const WarmPosition& p = POSITIONS[step % COUNT];
    for (int i = 0; i < p.lo * p.la; i++)
        board[i] = p.cells[i];
    ConstructionListe(board, p.lo, p.la, p.nb, 1, DEPTHS[step / COUNT], &list);
    TuerListe(&list);
    return step + 1 < ROUNDS * COUNT ? 1 : 0;
}
