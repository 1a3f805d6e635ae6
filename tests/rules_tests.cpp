#include "regles.h"

#include "support/board_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

struct LineCase {
    const char* name;
    int lo, la, nb;
    const char* board;
    int joueur;
    int expected;
};

// Runs read along rows and columns: exact and longer lines, breaks, no wrap.
const LineCase LINE_CASES[] = {
    {"row of exactly nb", 3, 3, 3, "... ooo ...", 1, 1},
    {"row longer than nb", 1, 5, 3, ".oooo", 1, 1},
    {"row of the player", 1, 5, 3, "xxx..", -1, 1},
    {"row ends at the last column", 1, 5, 3, "..xxx", -1, 1},
    {"row broken by an empty cell", 1, 5, 3, "oo.oo", 1, 0},
    {"row broken by the other side", 1, 5, 3, "ooxoo", 1, 0},
    {"other side's row is not ours", 1, 5, 3, "ooo..", -1, 0},
    {"row does not wrap to the next", 3, 3, 3, "..o oo. ...", 1, 0},
    {"column of exactly nb", 3, 3, 3, ".x. .x. .x.", -1, 1},
    {"column longer than nb", 5, 1, 4, "ooooo", 1, 1},
    {"column broken by an empty cell", 5, 1, 3, "oo.oo", 1, 0},
    {"column broken by the other side", 5, 1, 3, "ooxoo", 1, 0},
    {"column does not wrap to the next", 3, 3, 3, ".o. .o. o..", 1, 0},
    {"descending diagonal does not carry over", 3, 3, 3, "x.. oo. ..o", 1, 0},
    {"ascending diagonal does not carry over", 3, 3, 3, "..o oo. x..", 1, 0},
    {"nb above both sides: full row", 3, 3, 4, "ooo ooo ooo", 1, 0},
    {"nb of one: any symbol", 2, 2, 1, ".. .x", -1, 1},
};

void PrintTo(const LineCase& a, std::ostream* os) { *os << a.name; }

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, VictoireFindsExactlyTheLinesOfNb) {
    const LineCase& a = GetParam();
    // Cells beyond the board hold the side itself: a scan that strays finds more.
    BoardText p(a.board, a.joueur);
    ASSERT_EQ(p.size(), a.lo * a.la);
    EXPECT_EQ(Victoire(p.T(), a.lo, a.la, a.nb, a.joueur), a.expected);
}

INSTANTIATE_TEST_SUITE_P(Regles, LineTest, ::testing::ValuesIn(LINE_CASES),
                         [](const auto& param_info) {
                             std::string n = param_info.param.name;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

enum Direction { ROW, COLUMN, DOWN_DIAGONAL, UP_DIAGONAL };

struct Trace {
    int lo, la, nb;
    int column, line, dc, dl, longueur;
    Direction direction;
};

// Straight lines laid from (column, line) by steps (dc, dl), on wide and tall boards,
// touching each edge in turn.
const Trace TRACES[] = {
    {3, 5, 3, 2, 1, 1, 0, 3, ROW},
    {5, 3, 3, 1, 2, 0, 1, 3, COLUMN},
    // Descending (down and to the right) on 3 rows x 5 columns.
    {3, 5, 3, 0, 0, 1, 1, 3, DOWN_DIAGONAL}, // first column, top row
    {3, 5, 3, 1, 0, 1, 1, 3, DOWN_DIAGONAL}, // top row to bottom row
    {3, 5, 3, 2, 0, 1, 1, 3, DOWN_DIAGONAL}, // ends in the last column
    // Descending on 5 rows x 3 columns.
    {5, 3, 3, 0, 1, 1, 1, 3, DOWN_DIAGONAL}, // first column to last column
    {5, 3, 3, 0, 2, 1, 1, 3, DOWN_DIAGONAL}, // ends on the bottom row
    // Ascending (up and to the right) on 3 x 5.
    {3, 5, 3, 0, 2, 1, -1, 3, UP_DIAGONAL}, // bottom row, first column
    {3, 5, 3, 1, 2, 1, -1, 3, UP_DIAGONAL},
    {3, 5, 3, 2, 2, 1, -1, 3, UP_DIAGONAL}, // reaches the last column
    // Ascending on 5 x 3.
    {5, 3, 3, 0, 4, 1, -1, 3, UP_DIAGONAL}, // bottom row to last column
    {5, 3, 3, 0, 3, 1, -1, 3, UP_DIAGONAL},
    {5, 3, 3, 0, 2, 1, -1, 3, UP_DIAGONAL}, // ends on the top row
    // Longer than nb, inside a wider board.
    {4, 7, 3, 2, 0, 1, 1, 4, DOWN_DIAGONAL},
    {4, 7, 3, 6, 0, -1, 1, 4, UP_DIAGONAL},
};

void PrintTo(const Trace& t, std::ostream* os) {
    *os << t.lo << "x" << t.la << " from (" << t.column << "," << t.line << ") by (" << t.dc << ","
        << t.dl << ")";
}

class TraceTest : public ::testing::TestWithParam<Trace> {};

TEST_P(TraceTest, OnlyItsOwnDirectionFindsIt) {
    const Trace& t = GetParam();
    for (int joueur : {1, -1}) {
        for (int longueur : {t.longueur, t.nb - 1}) {
            // Cells beyond the board hold the side itself: a scan that strays finds more.
            int T[100];
            for (int k = 0; k < 100; k++)
                T[k] = k < t.lo * t.la ? 0 : joueur;
            for (int k = 0; k < longueur; k++)
                T[CalculXY(t.column + k * t.dc, t.line + k * t.dl, t.la)] = joueur;
            int found = longueur >= t.nb ? 1 : 0;
            SCOPED_TRACE(testing::Message() << "joueur " << joueur << " longueur " << longueur);
            EXPECT_EQ(Largeur(T, t.lo, t.la, t.nb, joueur), t.direction == ROW ? found : 0);
            EXPECT_EQ(Longueur(T, t.lo, t.la, t.nb, joueur), t.direction == COLUMN ? found : 0);
            EXPECT_EQ(Diag1(T, t.lo, t.la, t.nb, joueur), t.direction == DOWN_DIAGONAL ? found : 0);
            EXPECT_EQ(Diag2(T, t.lo, t.la, t.nb, joueur), t.direction == UP_DIAGONAL ? found : 0);
            EXPECT_EQ(Victoire(T, t.lo, t.la, t.nb, joueur), found);
            EXPECT_EQ(Victoire(T, t.lo, t.la, t.nb, -joueur), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Regles, TraceTest, ::testing::ValuesIn(TRACES));

TEST(FinPartie, FullCountEndsTheGameWithoutLookingForALine) {
    BoardText empty("... ... ...");
    EXPECT_EQ(FinPartie(empty.T(), 3, 3, 3, 9, 1), 1);
    BoardText drawn("oxo oxx xoo");
    EXPECT_EQ(FinPartie(drawn.T(), 3, 3, 3, 9, -1), 1);
    EXPECT_EQ(FinPartie(drawn.T(), 3, 3, 3, 8, -1), 0);
    // Exact equality: a count past the board is not "full".
    EXPECT_EQ(FinPartie(drawn.T(), 3, 3, 3, 10, -1), 0);
}

TEST(FinPartie, TestsOnlyTheSideItIsGiven) {
    BoardText p("xxx oo. ...");
    EXPECT_EQ(FinPartie(p.T(), 3, 3, 3, 5, -1), 1);
    EXPECT_EQ(FinPartie(p.T(), 3, 3, 3, 5, 1), 0);
}

TEST(FinPartie, NbAboveTheBoardEndsOnlyWhenFull) {
    BoardText p("ooo ooo oo.");
    EXPECT_EQ(FinPartie(p.T(), 3, 3, 4, 8, 1), 0);
    EXPECT_EQ(FinPartie(p.T(), 3, 3, 4, 9, 1), 1);
}

TEST(EstPresent, OffBoardIndicesAreNeverRead) {
    // Everything around the 2 x 3 board is occupied.
    BoardText p("o.. .x.", 1);
    for (int ind : {-1, -2, -3, -4, -100, 6, 7, 9, 99, 100})
        EXPECT_EQ(EstPresent(p.T(), ind, 2, 3), 0) << "index " << ind;
    const int expected[] = {1, 0, 0, 0, 1, 0};
    for (int ind = 0; ind < 6; ind++)
        EXPECT_EQ(EstPresent(p.T(), ind, 2, 3), expected[ind]) << "index " << ind;
}

// Neighbourhood by coordinates, the way the rules state it.
int NeighbourByCoordinates(int cell, int occupied, int la) {
    int dc = cell % la - occupied % la;
    int dl = cell / la - occupied / la;
    return cell != occupied && dc >= -1 && dc <= 1 && dl >= -1 && dl <= 1;
}

TEST(Voisin, OneOccupiedCellIsSeenFromTheEightAroundItOnly) {
    const int shapes[][2] = {{1, 1}, {1, 4}, {4, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 5}};
    for (const auto& f : shapes) {
        int lo = f[0], la = f[1];
        for (int occupied = 0; occupied < lo * la; occupied++) {
            int T[100] = {};
            T[occupied] = -1;
            for (int i = 0; i < lo * la; i++)
                EXPECT_EQ(Voisin(T, i, lo, la), NeighbourByCoordinates(i, occupied, la))
                    << lo << " x " << la << ", cell " << i << ", occupied " << occupied;
        }
    }
}

TEST(Voisin, EmptyBoardHasNoNeighbourAnywhere) {
    BoardText p("........ ........ ........", 1);
    for (int i = 0; i < 24; i++)
        EXPECT_EQ(Voisin(p.T(), i, 3, 8), 0) << "cell " << i;
}

TEST(Voisin, NoWrapBetweenTheFirstAndLastColumns) {
    // 3 x 4: the last column is occupied, seen from the first column of each row.
    BoardText last("...o ...o ...o", 1);
    for (int i : {0, 4, 8})
        EXPECT_EQ(Voisin(last.T(), i, 3, 4), 0) << "cell " << i;
    BoardText first_column("o... o... o...", 1);
    for (int i : {3, 7, 11})
        EXPECT_EQ(Voisin(first_column.T(), i, 3, 4), 0) << "cell " << i;
    // The cell itself does not count.
    BoardText alone(".... .x.. ....");
    EXPECT_EQ(Voisin(alone.T(), 5, 3, 4), 0);
}

TEST(Milieu, UpperLeftOfTheMiddleOnEvenSides) {
    const int cases[][3] = {{3, 3, 4}, {5, 5, 12}, {6, 6, 14}, {8, 8, 27}, {3, 8, 11},
                            {4, 4, 5}, {8, 3, 10}, {1, 1, 0},  {1, 8, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(milieu(c[0], c[1]), c[2]) << c[0] << " x " << c[1];
}

TEST(Indices, CalculXYAndIndiceValide) {
    EXPECT_EQ(CalculXY(0, 0, 5), 0);
    EXPECT_EQ(CalculXY(4, 0, 5), 4);
    EXPECT_EQ(CalculXY(0, 1, 5), 5);
    EXPECT_EQ(CalculXY(2, 3, 5), 17);
    const int cases[][3] = {{0, 0, 1}, {4, 2, 1}, {5, 0, 0}, {0, 3, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(IndiceValide(c[0], c[1], 3, 5), c[2]) << c[0] << ", " << c[1];
    EXPECT_EQ(InverseJoueur(1), -1);
    EXPECT_EQ(InverseJoueur(-1), 1);
}

TEST(Plateau, InitTabAndCopieTouchOnlyTheUsedCells) {
    BoardText p("oxo xox", 1);
    InitTab(p.T(), 2, 3);
    BoardText expected("... ...", 1);
    EXPECT_TRUE(p == expected);

    BoardText source("ox. .xo", 7);
    BoardText dest("", 1);
    copie(source.T(), dest.T(), 2, 3);
    BoardText copied("ox. .xo", 1);
    EXPECT_TRUE(dest == copied);
}

} // namespace

// The sanitized build keeps the assertions: a board larger than the array, or a cell
// off the board, stops the program where it is asked for.
TEST(RulesDeathTest, PreconditionsStopTheProgramWhereAssertionsRun) {
#ifdef NDEBUG
    GTEST_SKIP() << "this build drops the assertions (NDEBUG)";
#else
    static int T[100];
    const struct {
        const char* name;
        void (*appel)();
    } CASES[] = {
        {"board beyond the array", [] { InitTab(T, 11, 10); }},
        {"copy beyond the array", [] { copie(T, T, 10, 11); }},
        {"line on a board beyond the array", [] { Victoire(T, 20, 20, 3, 1); }},
        {"neighbours of a cell after the last", [] { Voisin(T, 9, 3, 3); }},
        {"neighbours of a negative cell", [] { Voisin(T, -1, 3, 3); }},
    };
    for (const auto& c : CASES)
        EXPECT_DEATH(c.appel(), "Assertion") << c.name;
#endif
}
