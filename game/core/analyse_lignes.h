#pragma once

#include "ensemble_cases.h"
#include "geometrie.h"

// What one side can still make of the windows (runs of nb cells) that hold no
// stone of the other side. The search asks it at nearly every node.
template <class E> struct Manques {
    E un;          // empty cells completing a window at once
    E deux;        // empty cells of windows lacking two cells
    E trois;       // empty cells of windows lacking three cells
    E fourches;    // empty cells opening two threats at once (asked for only)
    bool possible; // some window lacks at most the given number of cells
};

// The stones `moi` with x among them: the empty cells that complete a window
// through x, against the stones `lui`.
template <class E> E MenacesPar(const Geometrie<E>& g, E moi, E lui, int x) {
    E m{};
    for (int w = g.debut[x]; w < g.debut[x + 1]; w++) {
        const E& f = g.parCase[w];
        E e = f & ~moi;
        // Without branches: which windows pass is too irregular to predict.
        const int passe = static_cast<int>(Vide(f & lui)) & static_cast<int>(Seule(e));
        m |= Masque<E>(passe != 0) & e;
    }
    return m;
}

// Any board: one window after the other.
template <class E> class AnalyseFenetres {
  public:
    void init(const Geometrie<E>& g) { g_ = &g; }

    Manques<E> analyser(E moi, E lui, int a, bool fourches) const {
        Manques<E> m{E{}, E{}, E{}, E{}, false};
        for (const E& f : g_->fenetres) {
            if (!Vide(f & lui)) continue;
            E e = f & ~moi;
            if (Seule(e))
                m.un |= e;
            else if (Paire(e))
                m.deux |= e;
            else if (AuPlus(e, 3))
                m.trois |= e;
            if (!m.possible && AuPlus(e, a)) m.possible = true;
        }
        if (fourches)
            for (E reste = m.deux; !Vide(reste); reste = SansPremiere(reste)) {
                int x = Premiere(reste);
                if (Plusieurs(MenacesPar(*g_, moi | Case<E>(x), lui, x))) m.fourches |= Case<E>(x);
            }
        return m;
    }

  private:
    const Geometrie<E>* g_ = nullptr;
};

// Boards of at most 64 cells and lines of at most 7: every window of a direction at
// once, by shifting the board along the direction and counting the empty cells of
// each window in three bit planes.
class AnalyseDecalages {
  public:
    static bool convient(int lo, int la, int nb) { return lo * la <= 64 && nb <= 7; }

    void init(const Geometrie<Cases64>& g) {
        nb_ = g.nb;
        plateau_ = g.plateau;
        directions_ = 0;
        // Positive steps only: right, down, down right, down left.
        const int d[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
        for (const auto& dir : d) {
            Cases64 debuts = 0;
            for (int c = 0; c < g.n; c++) {
                int i = c % g.la + (nb_ - 1) * dir[0];
                int j = c / g.la + (nb_ - 1) * dir[1];
                if (i >= 0 && i < g.la && j >= 0 && j < g.lo) debuts |= Case<Cases64>(c);
            }
            if (debuts == 0) continue;
            pas_[directions_] = dir[0] + dir[1] * g.la;
            debuts_[directions_] = debuts;
            directions_++;
        }
    }

    Manques<Cases64> analyser(Cases64 moi, Cases64 lui, int a, bool fourches) const {
        Manques<Cases64> m{0, 0, 0, 0, false};
        const Cases64 vides = plateau_ & ~(moi | lui);
        Cases64 une = 0;
        for (int d = 0; d < directions_; d++) {
            const int s = pas_[d];
            Cases64 libres = debuts_[d];
            Cases64 c0 = 0, c1 = 0, c2 = 0;
            for (int k = 0; k < nb_; k++) {
                libres &= ~(lui >> (k * s));
                Cases64 b = vides >> (k * s);
                Cases64 r0 = c0 & b;
                c0 ^= b;
                Cases64 r1 = c1 & r0;
                c1 ^= r0;
                c2 ^= r1;
            }
            const Cases64 s1 = libres & c0 & ~c1 & ~c2;
            const Cases64 s2 = libres & ~c0 & c1 & ~c2;
            const Cases64 s3 = libres & c0 & c1 & ~c2;
            if (!m.possible) m.possible = (libres & AuPlusVides(c0, c1, c2, a)) != 0;
            Cases64 e1 = 0, e2 = 0, e3 = 0;
            for (int k = 0; k < nb_; k++) {
                e1 |= s1 << (k * s);
                e2 |= s2 << (k * s);
                e3 |= s3 << (k * s);
            }
            m.un |= e1 & vides;
            m.deux |= e2 & vides;
            m.trois |= e3 & vides;
            if (!fourches || s2 == 0) continue;
            // A fork is a cell that two windows lacking two cells pair with two
            // different cells: sort the pairs by direction and by the partner's offset.
            for (int ecart = 1; ecart < nb_; ecart++) {
                Cases64 avant = 0, apres = 0;
                for (int i = 0; i + ecart < nb_; i++) {
                    int j = i + ecart;
                    Cases64 p = s2 & (vides >> (i * s)) & (vides >> (j * s));
                    avant |= p << (i * s);
                    apres |= p << (j * s);
                }
                m.fourches |= une & avant;
                une |= avant;
                m.fourches |= une & apres;
                une |= apres;
            }
        }
        return m;
    }

  private:
    // The windows whose count of empty cells (bit planes c0, c1, c2) is at most a.
    static Cases64 AuPlusVides(Cases64 c0, Cases64 c1, Cases64 c2, int a) {
        if (a >= 7) return ~Cases64{0};
        Cases64 r = 0;
        for (int v = 0; v <= a; v++)
            r |= ((v & 1) ? c0 : ~c0) & ((v & 2) ? c1 : ~c1) & ((v & 4) ? c2 : ~c2);
        return r;
    }

    int nb_ = 0;
    Cases64 plateau_ = 0;
    int directions_ = 0;
    int pas_[4] = {};
    Cases64 debuts_[4] = {};
};
