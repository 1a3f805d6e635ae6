#pragma once

// The line analysis of the fast search: what one side can still make of the
// windows of nb cells, by walking the windows (WindowScan, any board) or by shifting
// the whole board along each direction (ShiftScan, boards of up to 64 cells).

#include "cell_set.h"
#include "geometry.h"

#include <type_traits>

// What one side can still make of the windows (runs of nb cells) that hold no
// stone of the other side. The search asks it at nearly every node.
template <class E> struct Missing {
    E one;            // empty cells completing a window at once
    E two;            // empty cells of windows lacking two cells
    E three;          // empty cells of windows lacking three cells
    E forks;          // empty cells opening two threats at once (asked for only)
    bool possible;    // some window lacks at most the given number of cells
    E threeStarts[4]; // ShiftScan: the first cells of the windows lacking three, by direction
};

// ShiftScan: the first cells of the windows lacking two, by direction, kept apart from
// Missing and written only when asked for: a larger Missing slows every analysis.
template <class E> struct TwoStarts { E byDirection[4]; };

// The stones `mine` with x among them: the empty cells that complete a window
// through x, against the stones `theirs`.
template <class E> E ThreatsThrough(const Geometry<E>& g, E mine, E theirs, int x) {
    E m{};
    for (int w = g.start[x]; w < g.start[x + 1]; w++) {
        const E& f = g.byCell[w];
        E e = f & ~mine;
        // Without branches: which windows pass is too irregular to predict.
        const int passes = static_cast<int>(Empty(f & theirs)) & static_cast<int>(Single(e));
        m |= Mask<E>(passes != 0) & e;
    }
    return m;
}

// Any board: one window after the other.
template <class E> class WindowScan {
  public:
    void init(const Geometry<E>& g) { g_ = &g; }

    Missing<E> analyse(E mine, E theirs, int a, bool withForks) const {
        Missing<E> m{E{}, E{}, E{}, E{}, false, {}};
        for (const E& f : g_->windows) {
            if (!Empty(f & theirs)) continue;
            E e = f & ~mine;
            if (Single(e))
                m.one |= e;
            else if (Pair(e))
                m.two |= e;
            else if (AtMost(e, 3))
                m.three |= e;
            if (!m.possible && AtMost(e, a)) m.possible = true;
        }
        if (withForks)
            for (E rest = m.two; !Empty(rest); rest = WithoutLowest(rest)) {
                int x = Lowest(rest);
                if (Several(ThreatsThrough(*g_, mine | Cell<E>(x), theirs, x)))
                    m.forks |= Cell<E>(x);
            }
        return m;
    }

    // analyse(mine, theirs, a, true); this analysis keeps no starts.
    Missing<E> analyse(E mine, E theirs, int a, TwoStarts<E>&) const {
        return analyse(mine, theirs, a, true);
    }

    Missing<E> twosAndForks(E mine, E theirs) const { return analyse(mine, theirs, 2, true); }

    // analyse(mine, theirs, 2, false).two alone.
    E twos(E mine, E theirs) const {
        E two{};
        for (const E& f : g_->windows)
            if (Empty(f & theirs) && Pair(f & ~mine)) two |= f & ~mine;
        return two;
    }

    // See ShiftScan::forkMakers; here every cell, which sorts out nothing.
    E forkMakers(const Missing<E>&, E, E) const { return ~E{}; }

    // See ShiftScan::windowsThrough; this analysis does not keep them.
    bool keepsWindowsThrough() const { return false; }
    template <class F2, class F3>
    bool windowsThrough(const Missing<E>&, const TwoStarts<E>&, int, F2, F3) const {
        return false;
    }

  private:
    const Geometry<E>* g_ = nullptr;
};

// Boards of at most 64 cells and lines of at most 7: every window of a direction at
// once, by shifting the board along the direction and counting the empty cells of
// each window in three bit planes.
class ShiftScan {
  private:
    // f(std::integral_constant<int, NB>) for this board's line length, so that each copy
    // of a loop over a window's cells knows its length.
    template <class F> auto ByLength(F f) const {
        switch (nb_) {
        case 2:
            return f(std::integral_constant<int, 2>{});
        case 3:
            return f(std::integral_constant<int, 3>{});
        case 4:
            return f(std::integral_constant<int, 4>{});
        case 5:
            return f(std::integral_constant<int, 5>{});
        case 6:
            return f(std::integral_constant<int, 6>{});
        default:
            return f(std::integral_constant<int, 7>{});
        }
    }

    // The windows of direction d free of theirs (open, by first cell) and the count of
    // their empty cells in three bit planes (c0 + 2 c1 + 4 c2).
    struct Counts {
        Cells64 open, c0, c1, c2;
    };
    template <int NB> Counts CountEmpties(int d, Cells64 theirs, Cells64 empties) const {
        const int s = steps_[d];
        Counts w{starts_[d], 0, 0, 0};
        for (int k = 0; k < NB; k++) {
            w.open &= ~(theirs >> (k * s));
            const Cells64 b = empties >> (k * s);
            const Cells64 r0 = w.c0 & b;
            w.c0 ^= b;
            const Cells64 r1 = w.c1 & r0;
            w.c1 ^= r0;
            w.c2 ^= r1;
        }
        return w;
    }

  public:
    static bool fits(int lo, int la, int nb) { return lo * la <= 64 && nb <= 7; }

    void init(const Geometry<Cells64>& g) {
        nb_ = g.nb;
        board_ = g.board;
        directions_ = 0;
        // Looking at the windows through a cell costs less where it has only a few.
        readThrough_ = g.start[g.n] >= WINDOWS_PER_CELL_TO_READ * g.n;
        // Positive steps only: right, down, down right, down left.
        const int d[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
        for (const auto& dir : d) {
            Cells64 starts = 0;
            for (int c = 0; c < g.n; c++) {
                int i = c % g.la + (nb_ - 1) * dir[0];
                int j = c / g.la + (nb_ - 1) * dir[1];
                if (i >= 0 && i < g.la && j >= 0 && j < g.lo) starts |= Cell<Cells64>(c);
            }
            if (starts == 0) continue;
            const int step = dir[0] + dir[1] * g.la;
            steps_[directions_] = step;
            starts_[directions_] = starts;
            for (int c = 0; c < 64; c++)
                startsThrough_[directions_][c] = windowAt_[directions_][c] = 0;
            for (Cells64 rest = starts; rest != 0; rest &= rest - 1) {
                const int s = Lowest(rest);
                for (int k = 0; k < nb_; k++) {
                    windowAt_[directions_][s] |= Cell<Cells64>(s + k * step);
                    startsThrough_[directions_][s + k * step] |= Cell<Cells64>(s);
                }
            }
            directions_++;
        }
        // One copy per line length, so that every loop over a window unrolls.
        ByLength([&](auto nb) {
            constexpr int NB = decltype(nb)::value;
            analyse_ = &ShiftScan::Analyse<NB>;
            analyseKeepingStarts_ = &ShiftScan::AnalyseKeepingStarts<NB>;
            twosAndForks_ = &ShiftScan::TwosAndForks<NB>;
            twos_ = &ShiftScan::Twos<NB>;
            return 0;
        });
    }

    // The analyses the search asks at nearly every node call the copy for this board's
    // line length, chosen once in init, through a pointer: a switch each time cost a call
    // of its own, with a frame that the stack protector guards.
    Missing<Cells64> analyse(Cells64 mine, Cells64 theirs, int a, bool withForks) const {
        return (this->*analyse_)(mine, theirs, a, withForks);
    }

    // analyse(mine, theirs, a, true), and the starts of the windows lacking two into starts.
    Missing<Cells64> analyse(Cells64 mine, Cells64 theirs, int a,
                             TwoStarts<Cells64>& starts) const {
        return (this->*analyseKeepingStarts_)(mine, theirs, a, starts.byDirection);
    }

    // analyse(mine, theirs, 2, true) for its two and forks alone; the rest is left empty.
    Missing<Cells64> twosAndForks(Cells64 mine, Cells64 theirs) const {
        return (this->*twosAndForks_)(mine, theirs);
    }

    // analyse(mine, theirs, 2, false).two alone.
    Cells64 twos(Cells64 mine, Cells64 theirs) const { return (this->*twos_)(mine, theirs); }

    // On a board without a fork for mine, m its analysis: the cells of its windows
    // lacking three that can make one, a window lacking three through them also holding
    // a cell of m.two or sharing another cell it lacks with a second such window. Any
    // other move leaves no window lacking two with two partners.
    Cells64 forkMakers(const Missing<Cells64>& m, Cells64 mine, Cells64 theirs) const {
        return ByLength([&](auto nb) { return ForkMakers<decltype(nb)::value>(m, mine, theirs); });
    }

    // Whether windowsThrough answers on this shape: where it does not, an analysis
    // need not write the starts of the windows lacking two.
    bool keepsWindowsThrough() const { return readThrough_; }

    // two(cells) and three(cells) for each window through x that lacked two and three
    // cells on the board of m, a full analysis that wrote twoStarts; true, but false on
    // the shapes with fewer than four windows a cell, and on WindowScan's, which keeps none.
    template <class F2, class F3>
    bool windowsThrough(const Missing<Cells64>& m, const TwoStarts<Cells64>& twoStarts, int x,
                        F2 two, F3 three) const {
        if (!readThrough_) return false;
        for (int d = 0; d < directions_; d++) {
            for (Cells64 hits = twoStarts.byDirection[d] & startsThrough_[d][x]; hits != 0;
                 hits &= hits - 1)
                two(windowAt_[d][Lowest(hits)]);
            for (Cells64 hits = m.threeStarts[d] & startsThrough_[d][x]; hits != 0;
                 hits &= hits - 1)
                three(windowAt_[d][Lowest(hits)]);
        }
        return true;
    }

  private:
    template <int NB>
    Cells64 ForkMakers(const Missing<Cells64>& m, Cells64 mine, Cells64 theirs) const {
        const Cells64 empties = board_ & ~(mine | theirs);
        Cells64 makers = 0;
        for (int d = 0; d < directions_; d++) {
            const int s = steps_[d];
            const Cells64 s3 = m.threeStarts[d];
            if (s3 == 0) continue;
            Cells64 touch = 0;
            for (int k = 0; k < NB; k++)
                touch |= m.two >> (k * s);
            makers |= Spread<NB>(s3 & touch, s);
            // Two such windows of this direction, g cells apart, lacking two cells of
            // their overlap.
            for (int g = 1; g < NB; g++) {
                const Cells64 both = s3 & (s3 >> (g * s));
                if (both == 0) continue;
                Cells64 once = 0, twice = 0;
                for (int k = g; k < NB; k++) {
                    Cells64 b = empties >> (k * s);
                    twice |= once & b;
                    once |= b;
                }
                const Cells64 pairs = both & twice;
                for (int k = g; k < NB; k++)
                    makers |= pairs << (k * s);
            }
        }
        return makers & empties;
    }

    template <int NB> Missing<Cells64> TwosAndForks(Cells64 mine, Cells64 theirs) const {
        return Analyse<NB, false>(mine, theirs, 2, true);
    }

    template <int NB> Cells64 Twos(Cells64 mine, Cells64 theirs) const {
        const Cells64 empties = board_ & ~(mine | theirs);
        Cells64 two = 0;
        for (int d = 0; d < directions_; d++) {
            const int s = steps_[d];
            const Counts w = CountEmpties<NB>(d, theirs, empties);
            const Cells64 open = w.open, c0 = w.c0, c1 = w.c1, c2 = w.c2;
            two |= Spread<NB>(open & ~c0 & c1 & ~c2, s);
        }
        return two & empties;
    }

    // FULL false: two and forks alone, as twosAndForks gives them.
    template <int NB, bool FULL = true>
    Missing<Cells64> Analyse(Cells64 mine, Cells64 theirs, int a, bool withForks) const {
        return Scan<NB, FULL>(mine, theirs, a, withForks, nullptr);
    }

    // The full analysis with forks, and the starts of the windows lacking two into
    // twoStarts. Apart from Analyse, so that neither passes an argument on the stack.
    template <int NB>
    Missing<Cells64> AnalyseKeepingStarts(Cells64 mine, Cells64 theirs, int a,
                                          Cells64* twoStarts) const {
        return Scan<NB, true>(mine, theirs, a, true, twoStarts);
    }

    // Both, twoStarts null when not asked for.
    template <int NB, bool FULL>
    [[gnu::always_inline]] Missing<Cells64> Scan(Cells64 mine, Cells64 theirs, int a,
                                                 bool withForks, Cells64* twoStarts) const {
        Missing<Cells64> m{0, 0, 0, 0, false, {}};
        const Cells64 empties = board_ & ~(mine | theirs);
        Cells64 once = 0;
        for (int d = 0; d < directions_; d++) {
            const int s = steps_[d];
            const Counts w = CountEmpties<NB>(d, theirs, empties);
            const Cells64 open = w.open, c0 = w.c0, c1 = w.c1, c2 = w.c2;
            const Cells64 s2 = open & ~c0 & c1 & ~c2;
            m.two |= Spread<NB>(s2, s) & empties;
            if (FULL) {
                const Cells64 s1 = open & c0 & ~c1 & ~c2;
                const Cells64 s3 = open & c0 & c1 & ~c2;
                if (twoStarts != nullptr) twoStarts[d] = s2;
                m.threeStarts[d] = s3;
                if (!m.possible) m.possible = (open & AtMostEmpty(c0, c1, c2, a)) != 0;
                m.one |= Spread<NB>(s1, s) & empties;
                m.three |= Spread<NB>(s3, s) & empties;
            }
            if (!withForks || s2 == 0) continue;
            // A fork is a cell that two windows lacking two cells pair with two
            // different cells: sort the pairs by direction and by the partner's offset.
            for (int gap = 1; gap < NB; gap++) {
                Cells64 before = 0, after = 0;
                for (int i = 0; i + gap < NB; i++) {
                    int j = i + gap;
                    Cells64 p = s2 & (empties >> (i * s)) & (empties >> (j * s));
                    before |= p << (i * s);
                    after |= p << (j * s);
                }
                m.forks |= once & before;
                once |= before;
                m.forks |= once & after;
                once |= after;
            }
        }
        return m;
    }

    // The windows whose count of empty cells (bit planes c0, c1, c2) is at most a.
    static Cells64 AtMostEmpty(Cells64 c0, Cells64 c1, Cells64 c2, int a) {
        switch (a) {
        case 0:
            return ~(c2 | c1 | c0);
        case 1:
            return ~(c2 | c1);
        case 2:
            return ~(c2 | (c1 & c0));
        case 3:
            return ~c2;
        case 4:
            return ~(c2 & (c1 | c0));
        case 5:
            return ~(c2 & c1);
        case 6:
            return ~(c2 & c1 & c0);
        default:
            return a < 0 ? 0 : ~Cells64{0};
        }
    }

    // Every cell of the windows of a direction (step s) that start in `starts`: by
    // doubling, offsets 0 to NB - 1.
    template <int NB> static Cells64 Spread(Cells64 starts, int s) {
        Cells64 r = starts;
        int covered = 1;
        for (; 2 * covered <= NB; covered *= 2)
            r |= r << (covered * s);
        if (covered < NB) r |= r << ((NB - covered) * s);
        return r;
    }

    int nb_ = 0;
    Missing<Cells64> (ShiftScan::*analyse_)(Cells64, Cells64, int, bool) const = nullptr;
    Missing<Cells64> (ShiftScan::*analyseKeepingStarts_)(Cells64, Cells64, int,
                                                         Cells64*) const = nullptr;
    Missing<Cells64> (ShiftScan::*twosAndForks_)(Cells64, Cells64) const = nullptr;
    Cells64 (ShiftScan::*twos_)(Cells64, Cells64) const = nullptr;
    Cells64 board_ = 0;
    int directions_ = 0;
    static const int WINDOWS_PER_CELL_TO_READ = 4;
    bool readThrough_ = false;
    int steps_[4] = {};
    Cells64 starts_[4] = {};
    // By direction: the cells of the window starting at each cell, and the starts of
    // the windows through each cell.
    Cells64 windowAt_[4][64] = {};
    Cells64 startsThrough_[4][64] = {};
};
