/*
 * Records the cells played, in order, and unwinds them on request. StartMoves must open each game,
 * and each move must be noted once, since TakeBack relies on this list matching the board T.
 */
#include "take_back.h"

#include "button.h"
#include "mouse_v2.h"
#include "plateau.h"
#include "play_keys.h"

namespace {

constexpr int MOST_MOVES = 100; // a move a cell

struct coups {
    int cells[MOST_MOVES];
    int count = 0;
    int fixed = 0; // the opening, never taken back
};
coups moves;

void Note(int cell) {
    if (moves.count < MOST_MOVES) moves.cells[moves.count++] = cell;
    // The keys typed so far were typed during that move's turn, not the next one's.
    ForgetKeys();
}

} // namespace

void StartMoves() {
    moves.count = 0;
    moves.fixed = 0;
    ForgetKeys();
}

void NoteMove(int cell) { Note(cell); }

void NoteOpening(int cell) {
    Note(cell);
    // Set after the opening is appended, so every index below fixed is out of TakeBack's reach.
    moves.fixed = moves.count;
}

int LastMove() { return moves.count > 0 ? moves.cells[moves.count - 1] : -1; }

int TakeBack(int* T, int lo, int la, int* cpt, int* joueur, int camp) {
    // Searches back for camp's latest move. With cells 4, 0, 8, 2 played in turn by two sides and
    // camp the first, it skips 2 and stops at index 2 (cell 8); cells 2 and 8 are emptied, *cpt
    // drops by 2 and two moves remain.
    int from = moves.count - 1;
    while (from >= moves.fixed && T[moves.cells[from]] != camp)
        from--;
    if (from < moves.fixed) return 0;
    CacheMouse();
    for (int m = moves.count - 1; m >= from; m--) {
        T[moves.cells[m]] = 0;
        DrawEmptyCell(moves.cells[m], lo, la);
    }
    AfficheMouse();
    *cpt -= moves.count - from;
    *joueur = camp;
    moves.count = from;
    return 1;
}

void DrawEmptyCell(int i, int lo, int la) {
    const bords_grille b = BordsGrille(lo, la);
    const int x = b.d1 + CELL_PITCH * (i % la);
    const int y = b.d2 + CELL_PITCH * (i / la);
    button cell;
    cell.init(x, y, x + CELL_SIDE, y + CELL_SIDE, 0, 1);
    cell.tracer();
}
