#include "geometry.h"
#include "line_analysis.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// Stones drawn cell by cell on g's board: mine with odds mineIn / of, theirs with
// theirsIn / of.
void DrawStones(std::mt19937& h, const Geometry<Cells64>& g, unsigned mineIn, unsigned theirsIn,
                unsigned of, Cells64& mine, Cells64& theirs) {
    mine = 0;
    theirs = 0;
    for (int c = 0; c < g.n; c++) {
        unsigned draw = h() % of;
        if (draw < mineIn)
            mine |= Cell<Cells64>(c);
        else if (draw < mineIn + theirsIn)
            theirs |= Cell<Cells64>(c);
    }
}

// The windows through each empty cell that lack two and three cells, as the shifts keep
// them in their analysis m, are those of the board.
void ExpectThreesThrough(const Geometry<Cells64>& g, const ShiftScan& shifts,
                         const Missing<Cells64>& m, const TwoStarts<Cells64>& twoStarts,
                         Cells64 mine, Cells64 theirs) {
    for (int x = 0; x < g.n; x++) {
        if (((mine | theirs) & Cell<Cells64>(x)) != 0) continue;
        std::multiset<Cells64> expected[2], got[2];
        for (int w = g.start[x]; w < g.start[x + 1]; w++) {
            const Cells64 f = g.byCell[static_cast<std::size_t>(w)];
            const int lacking = Count(f & ~mine);
            if ((f & theirs) == 0 && (lacking == 2 || lacking == 3))
                expected[lacking - 2].insert(f);
        }
        // Shapes with few windows a cell leave them to be looked at one by one.
        if (!shifts.windowsThrough(
                m, twoStarts, x, [&](Cells64 f) { got[0].insert(f); },
                [&](Cells64 f) { got[1].insert(f); }))
            return;
        ASSERT_EQ(got[0], expected[0]) << "cell " << x << ", lacking two";
        ASSERT_EQ(got[1], expected[1]) << "cell " << x << ", lacking three";
    }
}

// The analysis by shifts (boards of up to 64 cells) against the one that walks
// the windows, on random boards of every shape it takes, lines already made
// included; and the windows lacking three it keeps.
TEST(LineAnalysis, ShiftsSeeWhatTheWindowsSee) {
    std::mt19937 h(64);
    for (int trial = 0; trial < 20000; trial++) {
        int lo = 1 + static_cast<int>(h() % 8);
        int la = 1 + static_cast<int>(h() % 8);
        int nb = 2 + static_cast<int>(h() % 6);
        if (!ShiftScan::fits(lo, la, nb)) continue;
        Geometry<Cells64> g;
        g.init(lo, la, nb);
        WindowScan<Cells64> windows;
        windows.init(g);
        ShiftScan shifts;
        shifts.init(g);

        Cells64 mine, theirs;
        unsigned density = 1 + h() % 4;
        DrawStones(h, g, density, density, 8, mine, theirs);
        int a = 1 + static_cast<int>(h() % 8);
        Missing<Cells64> expected = windows.analyse(mine, theirs, a, true);
        Missing<Cells64> got = shifts.analyse(mine, theirs, a, true);
        SCOPED_TRACE(::testing::Message() << lo << "x" << la << " nb " << nb << " a " << a
                                          << " mine " << mine << " theirs " << theirs);
        ASSERT_EQ(got.one, expected.one);
        ASSERT_EQ(got.two, expected.two);
        ASSERT_EQ(got.three, expected.three);
        ASSERT_EQ(got.forks, expected.forks);
        ASSERT_EQ(got.possible, expected.possible);
        ASSERT_EQ(shifts.twos(mine, theirs), expected.two);
        const Missing<Cells64> twoForks = shifts.twosAndForks(mine, theirs);
        const Missing<Cells64> expectedTwo = windows.analyse(mine, theirs, 2, true);
        ASSERT_EQ(twoForks.two, expectedTwo.two);
        ASSERT_EQ(twoForks.forks, expectedTwo.forks);
        ASSERT_EQ(windows.twos(mine, theirs), expected.two);
        TwoStarts<Cells64> twoStarts;
        const Missing<Cells64> withStarts = shifts.analyse(mine, theirs, a, twoStarts);
        ASSERT_EQ(withStarts.two, expected.two);
        ExpectThreesThrough(g, shifts, withStarts, twoStarts, mine, theirs);
    }
}

// On a board without a fork, a move outside the windows lacking two and outside
// forkMakers leaves the board without a fork.
TEST(LineAnalysis, NoForkAppearsOutsideTheForkMakers) {
    std::mt19937 h(65);
    int tried = 0;
    for (int trial = 0; trial < 20000; trial++) {
        int lo = 3 + static_cast<int>(h() % 6);
        int la = 3 + static_cast<int>(h() % 6);
        int nb = 3 + static_cast<int>(h() % 3);
        Geometry<Cells64> g;
        g.init(lo, la, nb);
        ShiftScan shifts;
        shifts.init(g);
        Cells64 mine, theirs;
        DrawStones(h, g, 2, 2, 8, mine, theirs);
        Missing<Cells64> m = shifts.analyse(mine, theirs, 3, true);
        if (m.forks != 0 || m.one != 0) continue;
        const Cells64 makers = shifts.forkMakers(m, mine, theirs);
        for (int x = 0; x < g.n; x++) {
            const Cells64 cx = Cell<Cells64>(x);
            if (((mine | theirs | m.two | makers) & cx) != 0) continue;
            tried++;
            ASSERT_EQ(shifts.analyse(mine | cx, theirs, 2, true).forks, Cells64{0})
                << lo << "x" << la << " nb " << nb << " mine " << mine << " theirs " << theirs
                << " x " << x;
        }
    }
    EXPECT_GT(tried, 1000);
}

// Forks counted by partner: two windows pairing a cell with the same partner make
// no fork, two partners in one line do.
TEST(LineAnalysis, ForksNeedTwoDifferentPartners) {
    Geometry<Cells64> g;
    ShiftScan d;
    // One row: "o..o" with nb 3 pairs cell 1 with 2 and cell 2 with 1 only.
    g.init(1, 4, 3);
    d.init(g);
    Missing<Cells64> m = d.analyse(Cell<Cells64>(0) | Cell<Cells64>(3), 0, 2, true);
    EXPECT_EQ(m.forks, Cells64{0});
    EXPECT_EQ(m.two, Cell<Cells64>(1) | Cell<Cells64>(2));
    // "..oo.." with nb 4: cell 1 pairs with 0 and with 4, cell 4 with 1 and 5.
    g.init(1, 6, 4);
    d.init(g);
    m = d.analyse(Cell<Cells64>(2) | Cell<Cells64>(3), 0, 2, true);
    EXPECT_EQ(m.forks, Cell<Cells64>(1) | Cell<Cells64>(4));
}

} // namespace
