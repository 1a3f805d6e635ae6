/*
 * Changes a board in place by one small random step. ClimbStep draws which step to make, and the
 * helpers choose their stones and cells through CellHolding. They all draw from the caller's
 * generator, so the order of draws decides the result and reordering them changes what a seed
 * gives. A helper may return false after it has written to T, so a caller that wants to keep its
 * board passes a copy.
 */
#include "climb_steps.h"

#include <algorithm>

namespace {

const int PLAYER = -1;
const int COMPUTER = 1;

int Draw(std::mt19937& random, int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
}

int AnySide(std::mt19937& random) { return Draw(random, 2) == 0 ? COMPUTER : PLAYER; }

bool Jump(int* T, int n, std::mt19937& random) {
    const int from = CellHolding(T, n, AnySide(random), random);
    const int to = CellHolding(T, n, 0, random);
    if (from < 0 || to < 0) return false;
    std::swap(T[from], T[to]);
    return true;
}

// The draws give a column and a row offset of -1, 0 or 1. With la 8, cell 10 is column 2, row 1,
// and offsets 1 and 0 lead to cell 11. Offsets 0 and 0 land on the stone itself, which is not
// empty, so the step is refused.
bool Slide(int* T, int lo, int la, std::mt19937& random) {
    const int from = CellHolding(T, lo * la, AnySide(random), random);
    const int i = from % la + Draw(random, 3) - 1;
    const int j = from / la + Draw(random, 3) - 1;
    // The test on from comes first and the read of T last, so T is read only at a cell inside the
    // board.
    if (from < 0 || i < 0 || i >= la || j < 0 || j >= lo || T[i + j * la] != 0) return false;
    std::swap(T[from], T[i + j * la]);
    return true;
}

bool SwapColours(int* T, int n, std::mt19937& random) {
    const int a = CellHolding(T, n, COMPUTER, random);
    const int b = CellHolding(T, n, PLAYER, random);
    if (a < 0 || b < 0) return false;
    std::swap(T[a], T[b]);
    return true;
}

bool AddPair(int* T, int n, std::mt19937& random) {
    const int a = CellHolding(T, n, 0, random);
    if (a < 0) return false;
    T[a] = COMPUTER;
    // Drawn after the first stone is placed, so the two can't share a cell. With a single empty
    // cell this finds none and T keeps the lone stone.
    const int b = CellHolding(T, n, 0, random);
    if (b < 0) return false;
    T[b] = PLAYER;
    return true;
}

bool AnyStone(const int* T, int n) {
    return std::any_of(T, T + n, [](int v) { return v != 0; });
}

// A stone of each side taken away, one at least left on the board.
bool RemovePair(int* T, int n, std::mt19937& random) {
    const int a = CellHolding(T, n, COMPUTER, random);
    const int b = CellHolding(T, n, PLAYER, random);
    if (a < 0 || b < 0) return false;
    T[a] = T[b] = 0;
    return AnyStone(T, n);
}

// Every stone one cell along a direction, when none leaves the board.
bool Shift(int* T, int lo, int la, std::mt19937& random) {
    const int di = Draw(random, 3) - 1;
    const int dj = Draw(random, 3) - 1;
    // Built apart from T, so a stone moved onto a cell not yet visited isn't moved twice.
    int moved[100] = {};
    for (int c = 0; c < lo * la; c++) {
        if (T[c] == 0) continue;
        const int i = c % la + di;
        const int j = c / la + dj;
        if (i < 0 || i >= la || j < 0 || j >= lo) return false;
        moved[i + j * la] = T[c];
    }
    std::copy(moved, moved + lo * la, T);
    return di != 0 || dj != 0;
}

// Left to right, top to bottom, or across the diagonal on a square board.
bool Mirror(int* T, int lo, int la, std::mt19937& random) {
    const int kind = Draw(random, 3);
    // Swapping row and column stays on the board only when it is square.
    if (kind == 2 && lo != la) return false;
    int mirrored[100];
    for (int c = 0; c < lo * la; c++) {
        const int i = c % la;
        const int j = c / la;
        const int to = kind == 0   ? la - 1 - i + j * la
                       : kind == 1 ? i + (lo - 1 - j) * la
                                   : j + i * la;
        mirrored[to] = T[c];
    }
    std::copy(mirrored, mirrored + lo * la, T);
    return true;
}

// Stones taken away at random until the counts are a computer turn's again.
bool Balance(int* T, int n, std::mt19937& random) {
    // Each pass removes one stone from the side in excess, so the loop ends: 7 player stones
    // against 4 become 5 against 4.
    for (;;) {
        const int players = static_cast<int>(std::count(T, T + n, PLAYER));
        const int computers = static_cast<int>(std::count(T, T + n, COMPUTER));
        if (players - computers > 1)
            T[CellHolding(T, n, PLAYER, random)] = 0;
        else if (computers > players)
            T[CellHolding(T, n, COMPUTER, random)] = 0;
        else
            return AnyStone(T, n);
    }
}

bool Cross(int* T, int lo, int la, const int* other, std::mt19937& random) {
    if (other == nullptr || lo < 2) return false;
    // From 1 to lo - 1, so the top row stays T's and the bottom row comes from the other board.
    const int from = (1 + Draw(random, lo - 1)) * la;
    std::copy(other + from, other + lo * la, T + from);
    return Balance(T, lo * la, random);
}

} // namespace

int CellHolding(const int* T, int n, int v, std::mt19937& random) {
    int cells[100];
    int k = 0;
    for (int c = 0; c < n; c++)
        if (T[c] == v) cells[k++] = c;
    return k == 0 ? -1 : cells[Draw(random, k)];
}

bool ClimbStep(int* T, int lo, int la, const int* other, std::mt19937& random) {
    const int n = lo * la;
    // Jumps and slides come up twice in ten draws each, the other steps once.
    switch (Draw(random, 10)) {
    case 0:
    case 1:
        return Jump(T, n, random);
    case 2:
    case 3:
        return Slide(T, lo, la, random);
    case 4:
        return SwapColours(T, n, random);
    case 5:
        return AddPair(T, n, random);
    case 6:
        return RemovePair(T, n, random);
    case 7:
        return Shift(T, lo, la, random);
    case 8:
        return Mirror(T, lo, la, random);
    default:
        return Cross(T, lo, la, other, random);
    }
}
