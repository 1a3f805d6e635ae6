#pragma once

// A board shape as the fast search sees it: the cells around each cell and every
// window of nb cells in a line, built once per shape.

#include "cell_set.h"
#include "search_buffer.h"

#include <cassert>

template <class E> struct Geometry {
    int lo = 0;
    int la = 0;
    int nb = 0;
    int n = 0;
    E board{};
    E neighbours[100]{}; // the cells Voisin looks at around each cell
    Buffer<E> windows;   // every run of nb cells in a row, column or diagonal
    // The windows through cell c are byCell[start[c]] to byCell[start[c + 1] - 1].
    int start[101]{};
    Buffer<E> byCell;
    E reach[100]{}; // the cells of the windows through each cell

    bool matches(int i_lo, int i_la, int i_nb) const {
        return lo == i_lo && la == i_la && nb == i_nb;
    }

    void init(int i_lo, int i_la, int i_nb) {
        assert(i_lo >= 1 && i_la >= 1 && i_lo * i_la <= 100 && i_nb >= 1);
        assert(i_lo * i_la <= static_cast<int>(8 * sizeof(E)));
        lo = i_lo;
        la = i_la;
        nb = i_nb;
        n = lo * la;
        board = E{};
        for (int c = 0; c < n; c++) {
            board |= Cell<E>(c);
            neighbours[c] = E{};
            for (int dj = -1; dj <= 1; dj++)
                for (int di = -1; di <= 1; di++)
                    if ((di != 0 || dj != 0) && OnBoard(c % la + di, c / la + dj))
                        neighbours[c] |= Cell<E>(c + di + dj * la);
        }

        // Counted first, then filled: one allocation each.
        const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        std::size_t total = 0;
        for (const auto& d : directions)
            for (int c = 0; c < n; c++)
                if (OnBoard(c % la + (nb - 1) * d[0], c / la + (nb - 1) * d[1])) total++;
        windows.resize(total);
        std::size_t w = 0;
        for (const auto& d : directions)
            for (int c = 0; c < n; c++)
                if (OnBoard(c % la + (nb - 1) * d[0], c / la + (nb - 1) * d[1])) {
                    E f{};
                    for (int k = 0; k < nb; k++)
                        f |= Cell<E>(c + k * (d[0] + d[1] * la));
                    windows[w++] = f;
                }

        std::size_t passes = 0;
        for (const E& f : windows)
            passes += static_cast<std::size_t>(Count(f));
        byCell.resize(passes);
        int k = 0;
        for (int c = 0; c < n; c++) {
            start[c] = k;
            for (const E& f : windows)
                if (!Empty(f & Cell<E>(c))) byCell[static_cast<std::size_t>(k++)] = f;
        }
        start[n] = k;
        for (int c = 0; c < n; c++) {
            reach[c] = E{};
            for (int p = start[c]; p < start[c + 1]; p++)
                reach[c] |= byCell[static_cast<std::size_t>(p)];
        }
    }

  private:
    bool OnBoard(int i, int j) const { return i >= 0 && i < la && j >= 0 && j < lo; }
};
