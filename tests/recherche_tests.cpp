#include "fast_search.h"
#include "recherche.h"

#include "support/board_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Moves = std::vector<std::pair<int, float>>;

// The list ConstructionListe builds for the computer, head first; T must not move.
Moves BuildList(const char* text, int lo, int la, int nb, int deg) {
    BoardText p(text, 1);
    const BoardText before = p;
    liste* L;
    InitListe(&L);
    ConstructionListe(p.T(), lo, la, nb, 1, deg, &L);
    EXPECT_TRUE(p == before) << "the board was changed";
    Moves c;
    for (const liste* n = L; n != nullptr; n = n->frere)
        c.emplace_back(n->position, n->valeur);
    TuerListe(&L);
    return c;
}

// Folds the scores of a position's candidates in index order, as the search does.
float Fold(std::initializer_list<float> scores, int j) {
    float result = 0.0f;
    for (float s : scores)
        result = Matrice(result, s, j);
    return result;
}

const float SCORES[] = {-1.0f, 0.0f, 0.5f, 1.0f};

TEST(Matrice, TablesByAccumulatedRowAndNewColumn) {
    const float computer[4][4] = {
        {-1, -1, 0.5f, 1}, {-1, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}};
    const float player[4][4] = {
        {-1, -1, -1, -1}, {-1, 0.5f, 0.5f, 1}, {-1, 0.5f, 0.5f, 0.5f}, {-1, 1, 0.5f, 1}};
    for (int x = 0; x < 4; x++) {
        for (int y = 0; y < 4; y++) {
            EXPECT_EQ(Matrice(SCORES[x], SCORES[y], 1), computer[x][y]) << x << "," << y;
            EXPECT_EQ(Matrice(SCORES[x], SCORES[y], -1), player[x][y]) << x << "," << y;
            EXPECT_EQ(Matrice(SCORES[x], SCORES[y], 0), player[x][y]) << x << "," << y;
        }
    }
}

TEST(Matrice, ScoresOutsideTheTableStayInside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Matrice(-5.0f, 0.5f, 1), 0.5f);
    EXPECT_EQ(Matrice(nan, 1.0f, -1), -1.0f);
    EXPECT_EQ(Matrice(7.0f, 0.0f, -1), 1.0f);
    EXPECT_EQ(Matrice(0.5f, 1e30f, -1), 0.5f);
}

TEST(Matrice, FoldsDependOnTheOrderOfUnevaluatedMoves) {
    EXPECT_EQ(Fold({-1.0f, 0.0f}, 1), -1.0f);
    EXPECT_EQ(Fold({0.0f, -1.0f}, 1), 0.5f);
    EXPECT_EQ(Fold({1.0f, 0.0f}, -1), 1.0f);
    EXPECT_EQ(Fold({0.0f, 1.0f}, -1), 0.5f);
    EXPECT_EQ(Fold({0.0f}, 1), 0.5f);
    EXPECT_EQ(Fold({0.5f, 1.0f, -1.0f}, 1), 1.0f);
    EXPECT_EQ(Fold({0.5f, -1.0f, 1.0f}, -1), -1.0f);
}

struct Case {
    const char* name;
    int lo, la, nb, deg;
    const char* board;
    Moves expected; // head first: highest cell index first
};

const Case CASES[] = {
    // A line at once scores 1 whatever the horizon; with deg >= 2 every move that
    // leaves the player's line open scores -1, the block 0.5.
    {"win_now_deg1", 3, 3, 3, 1, "oo. xx. ...", {{8, 0}, {7, 0}, {6, 0}, {5, 0}, {2, 1}}},
    {"win_now_deg2", 3, 3, 3, 2, "oo. xx. ...", {{8, -1}, {7, -1}, {6, -1}, {5, 0.5f}, {2, 1}}},
    {"win_now_deg6", 3, 3, 3, 6, "oo. xx. ...", {{8, -1}, {7, -1}, {6, -1}, {5, 0.5f}, {2, 1}}},
    {"must_block_deg2", 3, 3, 3, 2, "xx. o.. ...", {{7, -1}, {6, -1}, {5, -1}, {4, -1}, {2, 0.5f}}},
    // The computer forks on its second move: it needs three moves of horizon.
    {"fork_deg2", 1, 5, 3, 2, "..o..", {{3, 0.5f}, {1, 0.5f}}},
    {"fork_deg3", 1, 5, 3, 3, "..o..", {{3, 1}, {1, 1}}},
    // The player forks if the computer takes a corner: four moves of horizon.
    {"player_fork_deg3",
     3,
     3,
     3,
     3,
     "x.. .o. ..x",
     {{7, 0.5f}, {6, 0.5f}, {5, 0.5f}, {3, 0.5f}, {2, 0.5f}, {1, 0.5f}}},
    {"player_fork_deg4",
     3,
     3,
     3,
     4,
     "x.. .o. ..x",
     {{7, 0.5f}, {6, -1}, {5, 0.5f}, {3, 0.5f}, {2, -1}, {1, 0.5f}}},
    // After the player's centre, the edges lose and the corners hold.
    {"centre_deg8",
     3,
     3,
     3,
     8,
     "... .x. ...",
     {{8, 0.5f}, {7, -1}, {6, 0.5f}, {5, -1}, {3, -1}, {2, 0.5f}, {1, -1}, {0, 0.5f}}},
    {"one_cell_wins", 3, 3, 3, 8, "oxo xox ox.", {{8, 1}}},
    {"one_cell_draws_deg1", 3, 3, 3, 1, "oxo oxx xo.", {{8, 0}}},
    {"one_cell_draws_deg5", 3, 3, 3, 5, "oxo oxx xo.", {{8, 0}}},
    {"full_board", 3, 3, 3, 4, "oxo oxx xoo", {}},
    {"empty_board", 3, 3, 3, 4, "... ... ...", {}},
    // nb above the board: nothing can win, the board fills up.
    {"nb_too_big", 2, 2, 3, 4, "x... ", {{3, 0.5f}, {2, 0.5f}, {1, 0.5f}}},
    {"only_neighbours", 1, 6, 3, 1, "..x...", {{3, 0}, {1, 0}}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ConstructionTest : public ::testing::TestWithParam<Case> {};

TEST_P(ConstructionTest, ScoresEveryCandidateHighestIndexFirst) {
    const Case& c = GetParam();
    EXPECT_EQ(BuildList(c.board, c.lo, c.la, c.nb, c.deg), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Recherche, ConstructionTest, ::testing::ValuesIn(CASES),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Construction, ThreeByThreeEndsBeforeTheHorizonOfEight) {
    const char* positions[] = {"... .x. ...", "x.. .o. ...", "... .o. ..x", ".x. .o. ..."};
    for (const char* p : positions)
        EXPECT_EQ(BuildList(p, 3, 3, 3, 8), BuildList(p, 3, 3, 3, 20)) << p;
}

TEST(Construction, FirstBestFromTheHeadIsTheHighestIndex) {
    BoardText p("... .x. ...");
    liste* L;
    InitListe(&L);
    ConstructionListe(p.T(), 3, 3, 3, 1, 8, &L);
    int nbfils = 0;
    float val = 0.0f;
    NbFilsListe(L, &nbfils, &val);
    EXPECT_EQ(val, 0.5f);
    EXPECT_EQ(nbfils, 4);
    EXPECT_EQ(IemeFilsListe(L, val, 1), 8);
    EXPECT_EQ(IemeFilsListe(L, val, 4), 0);
    TuerListe(&L);
}

TEST(Construction, RefusesBoardsBeyondOneHundredCells) {
    int T[200] = {};
    T[5] = -1;
    liste* L;
    InitListe(&L);
    ConstructionListe(T, 11, 10, 3, 1, 2, &L);
    EXPECT_EQ(L, nullptr);
    EXPECT_EQ(RecursifListe(T, 11, 10, 3, 1, 2), 0.0f);
}

TEST(Recursif, PositionScores) {
    // A full board scores 0 unless the side to move already has a line.
    BoardText full("oxo oxx xoo");
    EXPECT_EQ(RecursifListe(full.T(), 3, 3, 3, 1, 4), 0.0f);
    BoardText won("ooo xxo xox");
    EXPECT_EQ(RecursifListe(won.T(), 3, 3, 3, 1, 4), 1.0f);
    EXPECT_EQ(RecursifListe(won.T(), 3, 3, 3, -1, 4), 0.0f);
    // The player to move with a line at hand.
    BoardText threat("xx. o.. o..");
    EXPECT_EQ(RecursifListe(threat.T(), 3, 3, 3, -1, 1), -1.0f);
    EXPECT_EQ(RecursifListe(threat.T(), 3, 3, 3, -1, 3), -1.0f);
    // With one move of horizon and no line, every candidate folds 0 into 0.5.
    BoardText quiet("... .x. ...");
    EXPECT_EQ(RecursifListe(quiet.T(), 3, 3, 3, 1, 1), 0.5f);
    EXPECT_EQ(literal::RecursifListe(quiet.T(), 3, 3, 3, 1, 1), 0.5f);
}

// Found by the analyser's fuzzer: depths beyond 127 moves made the fast search give a
// win where the literal one sees none (alignix-analyse takes any depth).
TEST(FastSearch, DepthsBeyondTheBoardScoreAsTheLiteralSearch) {
    BoardText p("o.. xx. .o.");
    for (int deg : {8, 127, 128, 255, 300, 100000}) {
        liste* literal_list;
        InitListe(&literal_list);
        literal::ConstructionListe(p.T(), 3, 3, 3, 1, deg, &literal_list);
        liste* fast;
        InitListe(&fast);
        fast::ConstructionListe(p.T(), 3, 3, 3, 1, deg, &fast);
        for (const liste *a = literal_list, *b = fast; a != nullptr || b != nullptr;
             a = a->frere, b = b->frere) {
            ASSERT_TRUE(a != nullptr && b != nullptr) << "deg " << deg;
            EXPECT_EQ(a->position, b->position) << "deg " << deg;
            EXPECT_EQ(a->valeur, b->valeur) << "deg " << deg << ", cell " << a->position;
        }
        TuerListe(&literal_list);
        TuerListe(&fast);
    }
}

} // namespace

// The game reads the table back before each turn: that read sees what the last turn of
// the kind of board stored and leaves every list as it was, on both kinds of board (up to
// 64 cells, and beyond).
TEST(FastSearch, PreparingATurnSeesTheLastTurnAndChangesNoList) {
    const Moves small = BuildList("x.. .o. ..x", 3, 3, 3, 8);
    EXPECT_GT(PrepareTurn(3, 3, 3), 0);
    EXPECT_EQ(BuildList("x.. .o. ..x", 3, 3, 3, 8), small);
    std::string rows;
    for (int r = 0; r < 10; r++)
        rows += std::string(r == 4 ? "....xo...." : r == 5 ? ".....x...." : "..........") + " ";
    const Moves large = BuildList(rows.c_str(), 10, 10, 4, 6);
    EXPECT_GT(PrepareTurn(10, 10, 4), 0);
    EXPECT_EQ(BuildList(rows.c_str(), 10, 10, 4, 6), large);
}
