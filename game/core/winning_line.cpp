#include "winning_line.h"

namespace {

// One direction at a time: a run is followed from its first cell, and only a run of nb
// or more marks its cells.
void MarkRuns(const int* T, int lo, int la, int nb, int side, int dx, int dy, bool* in_line) {
    for (int y = 0; y < lo; y++)
        for (int x = 0; x < la; x++) {
            const int px = x - dx, py = y - dy;
            const bool starts = px < 0 || px >= la || py < 0 || py >= lo || T[px + py * la] != side;
            if (T[x + y * la] != side || !starts) continue;
            int length = 0;
            while (x + length * dx >= 0 && x + length * dx < la && y + length * dy < lo &&
                   T[x + length * dx + (y + length * dy) * la] == side)
                length++;
            if (length < nb) continue;
            for (int k = 0; k < length; k++)
                in_line[x + k * dx + (y + k * dy) * la] = true;
        }
}

} // namespace

int WinningCells(const int* T, int lo, int la, int nb, int side, bool* in_line) {
    for (int i = 0; i < lo * la; i++)
        in_line[i] = false;
    MarkRuns(T, lo, la, nb, side, 1, 0, in_line);
    MarkRuns(T, lo, la, nb, side, 0, 1, in_line);
    MarkRuns(T, lo, la, nb, side, 1, 1, in_line);
    MarkRuns(T, lo, la, nb, side, -1, 1, in_line);
    int count = 0;
    for (int i = 0; i < lo * la; i++)
        count += in_line[i] ? 1 : 0;
    return count;
}
