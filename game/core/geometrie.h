#pragma once

#include "ensemble_cases.h"

#include <vector>

// What the fast search needs to know of a board's shape, built once per shape:
// the cells around each cell and every window of nb cells in a line.
template <class E> struct Geometrie {
    int lo = 0;
    int la = 0;
    int nb = 0;
    int n = 0;
    E plateau{};
    E voisins[100]{};        // the cells Voisin looks at around each cell
    std::vector<E> fenetres; // every run of nb cells in a row, column or diagonal
    // The windows through cell c are parCase[debut[c]] to parCase[debut[c + 1] - 1].
    std::vector<int> debut;
    std::vector<E> parCase;

    bool est(int i_lo, int i_la, int i_nb) const { return lo == i_lo && la == i_la && nb == i_nb; }

    void init(int i_lo, int i_la, int i_nb) {
        lo = i_lo;
        la = i_la;
        nb = i_nb;
        n = lo * la;
        plateau = E{};
        for (int c = 0; c < n; c++) {
            plateau |= Case<E>(c);
            voisins[c] = E{};
            for (int dj = -1; dj <= 1; dj++)
                for (int di = -1; di <= 1; di++)
                    if ((di != 0 || dj != 0) && Sur(c % la + di, c / la + dj))
                        voisins[c] |= Case<E>(c + di + dj * la);
        }

        fenetres.clear();
        const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        for (const auto& d : directions)
            for (int c = 0; c < n; c++)
                if (Sur(c % la + (nb - 1) * d[0], c / la + (nb - 1) * d[1])) {
                    E f{};
                    for (int k = 0; k < nb; k++)
                        f |= Case<E>(c + k * (d[0] + d[1] * la));
                    fenetres.push_back(f);
                }

        debut.assign(n + 1, 0);
        parCase.clear();
        for (int c = 0; c < n; c++) {
            debut[c] = static_cast<int>(parCase.size());
            for (const E& f : fenetres)
                if (!Vide(f & Case<E>(c))) parCase.push_back(f);
        }
        debut[n] = static_cast<int>(parCase.size());
    }

  private:
    bool Sur(int i, int j) const { return i >= 0 && i < la && j >= 0 && j < lo; }
};
