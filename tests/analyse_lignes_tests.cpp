#include "analyse_lignes.h"
#include "geometrie.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The analysis by shifts (boards of up to 64 cells) against the one that walks
// the windows, on random boards of every shape it takes, lines already made
// included.
TEST(AnalyseLignes, ShiftsSeeWhatTheWindowsSee) {
    std::mt19937 h(64);
    for (int essai = 0; essai < 20000; essai++) {
        int lo = 1 + static_cast<int>(h() % 8);
        int la = 1 + static_cast<int>(h() % 8);
        int nb = 2 + static_cast<int>(h() % 6);
        if (!AnalyseDecalages::convient(lo, la, nb)) continue;
        Geometrie<Cases64> g;
        g.init(lo, la, nb);
        AnalyseFenetres<Cases64> fenetres;
        fenetres.init(g);
        AnalyseDecalages decalages;
        decalages.init(g);

        Cases64 moi = 0;
        Cases64 lui = 0;
        unsigned densite = 1 + h() % 4;
        for (int c = 0; c < g.n; c++) {
            unsigned tirage = h() % 8;
            if (tirage < densite)
                moi |= Case<Cases64>(c);
            else if (tirage < 2 * densite)
                lui |= Case<Cases64>(c);
        }
        int a = 1 + static_cast<int>(h() % 8);
        Manques<Cases64> attendu = fenetres.analyser(moi, lui, a, true);
        Manques<Cases64> obtenu = decalages.analyser(moi, lui, a, true);
        SCOPED_TRACE(::testing::Message() << lo << "x" << la << " nb " << nb << " a " << a
                                          << " moi " << moi << " lui " << lui);
        ASSERT_EQ(obtenu.un, attendu.un);
        ASSERT_EQ(obtenu.deux, attendu.deux);
        ASSERT_EQ(obtenu.trois, attendu.trois);
        ASSERT_EQ(obtenu.fourches, attendu.fourches);
        ASSERT_EQ(obtenu.possible, attendu.possible);
    }
}

// Forks counted by partner: two windows pairing a cell with the same partner make
// no fork, two partners in one line do.
TEST(AnalyseLignes, ForksNeedTwoDifferentPartners) {
    Geometrie<Cases64> g;
    AnalyseDecalages d;
    // One row: "o..o" with nb 3 pairs cell 1 with 2 and cell 2 with 1 only.
    g.init(1, 4, 3);
    d.init(g);
    Manques<Cases64> m = d.analyser(Case<Cases64>(0) | Case<Cases64>(3), 0, 2, true);
    EXPECT_EQ(m.fourches, Cases64{0});
    EXPECT_EQ(m.deux, Case<Cases64>(1) | Case<Cases64>(2));
    // "..oo.." with nb 4: cell 1 pairs with 0 and with 4, cell 4 with 1 and 5.
    g.init(1, 6, 4);
    d.init(g);
    m = d.analyser(Case<Cases64>(2) | Case<Cases64>(3), 0, 2, true);
    EXPECT_EQ(m.fourches, Case<Cases64>(1) | Case<Cases64>(4));
}

} // namespace
