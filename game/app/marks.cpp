#include "marks.h"

#include "mouse_v2.h"
#include "objet.h"
#include "plateau.h"
#include "play_options.h"
#include "winning_line.h"

namespace {

int last_move = -1;
bool line_cells[100] = {};
bool line_shown = false;

int CellX(int cell, int lo, int la) { return BordsGrille(lo, la).d1 + CELL_PITCH * (cell % la); }
int CellY(int cell, int lo, int la) { return BordsGrille(lo, la).d2 + CELL_PITCH * (cell / la); }

// The dot in the colour given: the mark's, or the cell's face to take it away.
void DrawDot(int cell, int lo, int la, int colour) {
    const int centre_x = CellX(cell, lo, la) + CELL_SIDE / 2;
    const int centre_y = CellY(cell, lo, la) + CELL_SIDE / 2;
    const int before = getcolor();
    CacheMouse();
    setcolor(colour);
    setfillpattern(Gray50, colour);
    fillellipse(centre_x, centre_y, MARK_DOT_RADIUS, MARK_DOT_RADIUS);
    setcolor(before);
    AfficheMouse();
}

// Two lines inside the cell's edges; the symbol is drawn again over them, whole.
void DrawFrame(const int* T, int cell, int lo, int la) {
    const int x = CellX(cell, lo, la), y = CellY(cell, lo, la);
    const int before = getcolor();
    CacheMouse();
    setcolor(MARK_COLOUR);
    rectangle(x + 1, y + 1, x + CELL_SIDE - 1, y + CELL_SIDE - 1);
    rectangle(x + 2, y + 2, x + CELL_SIDE - 2, y + CELL_SIDE - 2);
    TraceCase(const_cast<int*>(T), cell, lo, la);
    setcolor(before);
    AfficheMouse();
}

// Which board the marks are on: the game's, whose size the last mark gave.
int marked_lo = 0, marked_la = 0;

} // namespace

void MarkLastMove(const int* T, int cell, int lo, int la) {
    if (!MarksOn() || T[cell] != 1) return;
    last_move = cell;
    marked_lo = lo;
    marked_la = la;
    DrawDot(cell, lo, la, MARK_COLOUR);
}

void ClearLastMove() {
    if (last_move < 0) return;
    DrawDot(last_move, marked_lo, marked_la, LIGHTGRAY);
    last_move = -1;
}

bool MarkWinningLine(const int* T, int lo, int la, int nb, int side) {
    if (!MarksOn() || WinningCells(T, lo, la, nb, side, line_cells) == 0) return false;
    line_shown = true;
    for (int i = 0; i < lo * la; i++)
        if (line_cells[i]) DrawFrame(T, i, lo, la);
    return true;
}

void ForgetMarks() {
    last_move = -1;
    line_shown = false;
}

void RedrawMarks(const int* T, int lo, int la) {
    if (line_shown)
        for (int i = 0; i < lo * la; i++)
            if (line_cells[i]) DrawFrame(T, i, lo, la);
    if (last_move >= 0) DrawDot(last_move, lo, la, MARK_COLOUR);
}
