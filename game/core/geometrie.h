#pragma once

#include "ensemble_cases.h"
#include "tampon.h"

// What the fast search needs to know of a board's shape, built once per shape:
// the cells around each cell and every window of nb cells in a line.
template <class E> struct Geometrie {
    int lo = 0;
    int la = 0;
    int nb = 0;
    int n = 0;
    E plateau{};
    E voisins[100]{};   // the cells Voisin looks at around each cell
    Tampon<E> fenetres; // every run of nb cells in a row, column or diagonal
    // The windows through cell c are parCase[debut[c]] to parCase[debut[c + 1] - 1].
    int debut[101]{};
    Tampon<E> parCase;
    E portee[100]{}; // the cells of the windows through each cell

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

        // Counted first, then filled: one allocation each.
        const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        std::size_t total = 0;
        for (const auto& d : directions)
            for (int c = 0; c < n; c++)
                if (Sur(c % la + (nb - 1) * d[0], c / la + (nb - 1) * d[1])) total++;
        fenetres.dimensionner(total);
        std::size_t w = 0;
        for (const auto& d : directions)
            for (int c = 0; c < n; c++)
                if (Sur(c % la + (nb - 1) * d[0], c / la + (nb - 1) * d[1])) {
                    E f{};
                    for (int k = 0; k < nb; k++)
                        f |= Case<E>(c + k * (d[0] + d[1] * la));
                    fenetres[w++] = f;
                }

        std::size_t passages = 0;
        for (const E& f : fenetres)
            passages += static_cast<std::size_t>(Compte(f));
        parCase.dimensionner(passages);
        int k = 0;
        for (int c = 0; c < n; c++) {
            debut[c] = k;
            for (const E& f : fenetres)
                if (!Vide(f & Case<E>(c))) parCase[static_cast<std::size_t>(k++)] = f;
        }
        debut[n] = k;
        for (int c = 0; c < n; c++) {
            portee[c] = E{};
            for (int p = debut[c]; p < debut[c + 1]; p++)
                portee[c] |= parCase[static_cast<std::size_t>(p)];
        }
    }

  private:
    bool Sur(int i, int j) const { return i >= 0 && i < la && j >= 0 && j < lo; }
};
