// The game's search against the literal one: every node of ConstructionListe (cell
// and score, in list order) and RecursifListe for both sides, on random reachable
// positions with fixed seeds and on the hard corpora (tools/bench/corpus-hard*.txt)
// where the literal search is quick enough. ALIGNIX_EQUALITY=<n> multiplies the counts
// by n and adds deeper settings and more of the hard corpus, for a longer run:
//   ALIGNIX_EQUALITY=5 ./build/tests/recherche_equality_tests
#include "liste.h"
#include "position.h"
#include "recherche.h"
#include "regles.h"

#include "support/board_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Nodes = std::vector<std::pair<int, float>>;

Nodes BuildList(bool literal, const int* T, int lo, int la, int nb, int joueur, int deg) {
    liste* L;
    InitListe(&L);
    if (literal)
        literal::ConstructionListe(T, lo, la, nb, joueur, deg, &L);
    else
        ConstructionListe(T, lo, la, nb, joueur, deg, &L);
    Nodes n;
    for (const liste* p = L; p != nullptr; p = p->frere)
        n.emplace_back(p->position, p->valeur);
    TuerListe(&L);
    return n;
}

// The position as alignix-analyse reads it, so that a failure can be replayed.
std::string Text(const int* T, int lo, int la, int nb, int deg) {
    std::ostringstream s;
    s << lo << ' ' << la << ' ' << nb << ' ' << deg << ' ';
    for (int c = 0; c < lo * la; c++)
        s << ' ' << T[c];
    return s.str();
}

// Both searches on T, for both sides to move; false at the first difference.
bool Compare(const int* T, int lo, int la, int nb, int deg) {
    for (int joueur : {1, -1}) {
        Nodes expected = BuildList(true, T, lo, la, nb, joueur, deg);
        Nodes got = BuildList(false, T, lo, la, nb, joueur, deg);
        EXPECT_EQ(got, expected) << Text(T, lo, la, nb, deg) << " (side " << joueur << ")";
        float a = literal::RecursifListe(T, lo, la, nb, joueur, deg);
        float b = RecursifListe(T, lo, la, nb, joueur, deg);
        EXPECT_EQ(b, a) << "RecursifListe " << Text(T, lo, la, nb, deg) << " (side " << joueur
                        << ")";
        if (got != expected || a != b) return false;
    }
    return true;
}

int Factor() {
    const char* v = std::getenv("ALIGNIX_EQUALITY");
    int f = v != nullptr ? std::atoi(v) : 1;
    return f >= 1 ? f : 1;
}

struct Setting {
    int lo, la, nb, deg;
    int positions;
    int max_empties;     // positions keep at most this many empty cells (0: any)
    bool sparse = false; // stones anywhere, not only next to others
};

void PrintTo(const Setting& r, std::ostream* os) {
    *os << r.lo << "x" << r.la << "_nb" << r.nb << "_deg" << r.deg
        << (r.sparse ? "_scattered" : "");
}

// A reachable position: moves of alternating sides from the empty board, the first
// anywhere, then next to a symbol, none making a line; false when the game runs
// out of such moves first. Scattered positions (no game reaches them, but they are
// boards like any other to the search) put every stone anywhere: they hold forks
// and lines far from the stones, where the candidate rule matters most.
bool Draw(std::mt19937& h, const Setting& r, int* T) {
    const int n = r.lo * r.la;
    InitTab(T, r.lo, r.la);
    int cap = r.max_empties > 0 && r.max_empties < n ? r.max_empties : n - 1;
    int empties = 1 + static_cast<int>(h() % static_cast<unsigned>(cap));
    int joueur = (h() & 1) != 0 ? 1 : -1;
    for (int moves = 0; n - moves > empties; moves++) {
        int without[100];
        int k = 0;
        for (int i = 0; i < n; i++) {
            if (T[i] != 0 || (moves > 0 && !r.sparse && !Voisin(T, i, r.lo, r.la))) continue;
            T[i] = joueur;
            if (!Victoire(T, r.lo, r.la, r.nb, joueur)) without[k++] = i;
            T[i] = 0;
        }
        if (k == 0) return false;
        T[without[h() % static_cast<unsigned>(k)]] = joueur;
        joueur = -joueur;
    }
    return true;
}

void Try(const Setting& r, int positions) {
    std::mt19937 h(static_cast<unsigned>(r.lo * 1000003 + r.la * 10007 + r.nb * 101 + r.deg));
    int done = 0;
    for (int attempts = 0; done < positions && attempts < 50 * positions; attempts++) {
        int T[100];
        if (!Draw(h, r, T)) continue;
        done++;
        if (!Compare(T, r.lo, r.la, r.nb, r.deg)) return;
    }
    EXPECT_EQ(done, positions) << "too few reachable positions";
}

class Equality : public ::testing::TestWithParam<Setting> {};

TEST_P(Equality, SameListsAndScoresAsTheLiteralSearch) {
    Try(GetParam(), GetParam().positions * Factor());
}

// Small enough for the literal search; the depth-8 settings are taken late in the
// game, where the literal search still finishes quickly, so that the deepest
// questions of the fast search meet the reference too.
const Setting SETTINGS[] = {
    {3, 3, 3, 1, 100, 0},
    {3, 3, 3, 2, 150, 0},
    {3, 3, 3, 3, 150, 0},
    {3, 3, 3, 4, 150, 0},
    {3, 3, 3, 5, 150, 0},
    {3, 3, 3, 6, 150, 0},
    {3, 3, 3, 7, 150, 0},
    {3, 3, 3, 8, 200, 0},
    {3, 3, 2, 8, 100, 0},
    {3, 3, 4, 8, 60, 0},
    {4, 4, 3, 5, 80, 0},
    {4, 4, 4, 5, 60, 0},
    {4, 4, 3, 8, 150, 9},
    {4, 4, 4, 8, 25, 9},
    {4, 4, 4, 7, 35, 9},
    {5, 5, 3, 3, 300, 0},
    {5, 5, 4, 4, 100, 0},
    {5, 5, 5, 4, 70, 0},
    {5, 5, 4, 2, 300, 0},
    {5, 5, 4, 8, 70, 8},
    {5, 5, 3, 6, 100, 9},
    {3, 5, 3, 5, 90, 0},
    {5, 3, 3, 5, 90, 0},
    {2, 6, 3, 5, 200, 0},
    {1, 7, 3, 6, 200, 0},
    {7, 1, 3, 6, 200, 0},
    {4, 5, 3, 7, 100, 9},
    {4, 5, 4, 6, 40, 10},
    {6, 6, 4, 3, 150, 0},
    {8, 8, 4, 2, 150, 0},
    {8, 8, 5, 3, 50, 0},
    {3, 8, 3, 4, 150, 0},
    {8, 3, 3, 4, 150, 0},
    {5, 5, 3, 5, 100, 12, true},
    {5, 5, 4, 5, 70, 12, true},
    {5, 5, 4, 6, 25, 11, true},
    {6, 6, 4, 5, 60, 12, true},
    {6, 6, 4, 6, 40, 10, true},
    {4, 6, 4, 7, 40, 10, true},
    {6, 6, 4, 8, 20, 9, true},
    {7, 7, 5, 6, 20, 10, true},
    // Past 64 cells, and lines longer than 7, the search takes its general path.
    {10, 10, 4, 2, 40, 0},
    {10, 10, 5, 3, 30, 20},
    {9, 11, 4, 3, 30, 25},
    {1, 100, 3, 6, 60, 0},
    {2, 50, 4, 4, 40, 0},
    {8, 8, 8, 3, 30, 20},
    {9, 9, 4, 4, 20, 14, true},
};

INSTANTIATE_TEST_SUITE_P(Recherche, Equality, ::testing::ValuesIn(SETTINGS),
                         ::testing::PrintToStringParamName());

struct Case {
    const char* name;
    int lo, la, nb, deg;
    const char* board;
};

void PrintTo(const Case& g, std::ostream* os) { *os << g.name; }

// Boards past 64 cells, built by hand around the places where a set of cells
// spills into its second word (cells 63 and 64) and around the edges.
const Case LARGE_BOARDS[] = {
    // The player's open three across cell 64 (row 6): every move but the two
    // blocks loses.
    {"open_three_on_row_6", 10, 10, 4, 3,
     ".......... .......... .......... .......... .......... .........o "
     "...xxx.... ......o... .......... .........."},
    // A column of four computer rings from row 4 down through the word boundary.
    {"column_across_the_boundary", 10, 10, 5, 3,
     ".......... .......... .......... .......... ...o...... ...o...x.. "
     "...o...x.. ...o...x.. .......... .........."},
    // Stones in the four corners: no line wraps from one edge to the other.
    {"corners", 10, 10, 3, 4,
     "o........x .......... .......... .......... .......... .......... "
     ".......... .......... .......... x........o"},
    // Diagonals through the last cells, both directions.
    {"diagonals_at_the_end", 10, 10, 4, 3,
     ".......... .......... .......... .......... .......... .......... "
     ".......x.. ........x. .o......o. ......o..x"},
    // One long row: a fork on either side of cell 64.
    {"long_row", 1, 100, 3, 5,
     ".................................................."
     "............o.o..x.x.............................."},
    // Two rows of fifty: columns are two cells high, lines run along the rows and
    // the short diagonals.
    {"two_rows", 2, 50, 3, 4,
     "..............................o.x................. "
     "..............................xo.o................"},
    // 99 cells, odd width: the diagonal steps differ from the 10 x 10 ones.
    {"nine_by_eleven", 9, 11, 4, 3,
     "........... ........... ........... ....o...... .....x..... "
     "......x.... .......x... ....o...... ..........."},
    // A line already on the board for the player, past cell 64.
    {"player_line_already", 10, 10, 4, 4,
     ".......... .......... .......... .......... .......... .......... "
     ".......... .o..xxxx.. .o........ .o........"},
    // Lines of 8 on 8 x 8 are beyond the shifted analysis, which stops at 7.
    {"line_of_eight", 8, 8, 8, 3,
     "........ oooooo.. xxxxxx.. ........ ........ ........ ........ ........"},
};

// Positions on which a shortcut of the fast search that looked right was wrong:
// found by running variants of it against the literal search.
const Case WITNESSES[] = {
    // A quiet move that makes a fork from two new windows at once: one of its
    // windows is not yet a window lacking two cells.
    {"fork_from_two_new_windows", 5, 5, 4, 5, ".ox.. ..o.. .xox. o.oxx .oxxo"},
    // An answer that opens two threats of its own refutes whatever forks remain.
    {"answer_with_two_threats", 4, 4, 3, 6, "ox.o ...x x..o oo.x"},
};

// Inputs at the edges of what the search is asked.
const Case LIMITS[] = {
    {"depth_zero", 3, 3, 3, 0, "x.. .o. ..."},
    {"negative_depth", 3, 4, 3, -2, "x... .o.. ...."},
    {"depth_one", 4, 4, 3, 1, "x... .o.. ..x. ...."},
    {"full_board", 3, 3, 3, 5, "oxo oxx xoo"},
    {"last_cell", 3, 3, 3, 5, "oxo oxx xo."},
    {"computer_line_already", 4, 4, 3, 3, "ooo. x... x... ...."},
    {"both_lines_already", 4, 4, 3, 4, "ooo. xxx. .... ...."},
    {"lines_of_two", 3, 4, 2, 5, ".... .o.. ...x"},
};

class LargeBoardEquality : public ::testing::TestWithParam<Case> {};

TEST_P(LargeBoardEquality, SameListsAndScoresAsTheLiteralSearch) {
    const Case& g = GetParam();
    BoardText p(g.board);
    ASSERT_EQ(p.size(), g.lo * g.la);
    Compare(p.T(), g.lo, g.la, g.nb, g.deg);
}

INSTANTIATE_TEST_SUITE_P(LargeBoards, LargeBoardEquality, ::testing::ValuesIn(LARGE_BOARDS),
                         [](const auto& param_info) { return std::string(param_info.param.name); });
INSTANTIATE_TEST_SUITE_P(Witnesses, LargeBoardEquality, ::testing::ValuesIn(WITNESSES),
                         [](const auto& param_info) { return std::string(param_info.param.name); });
INSTANTIATE_TEST_SUITE_P(Limits, LargeBoardEquality, ::testing::ValuesIn(LIMITS),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Deeper, for the long run only (ALIGNIX_EQUALITY): the literal search takes seconds
// per position here.
const Setting DEEP_SETTINGS[] = {
    {4, 4, 4, 8, 20, 11},       {4, 5, 4, 8, 20, 11},       {5, 5, 4, 6, 20, 14},
    {5, 5, 4, 8, 20, 11},       {6, 6, 4, 6, 10, 14},       {6, 6, 4, 8, 10, 11},
    {8, 8, 5, 8, 10, 11},       {3, 8, 3, 8, 20, 12},       {8, 3, 3, 8, 20, 12},
    {6, 6, 4, 6, 10, 14, true}, {7, 7, 4, 8, 10, 10, true},
};

class DeepEquality : public ::testing::TestWithParam<Setting> {};

TEST_P(DeepEquality, SameListsAndScoresAsTheLiteralSearch) {
    if (Factor() == 1) GTEST_SKIP() << "set ALIGNIX_EQUALITY to run the deep settings";
    Try(GetParam(), GetParam().positions * (Factor() - 1));
}

INSTANTIATE_TEST_SUITE_P(Recherche, DeepEquality, ::testing::ValuesIn(DEEP_SETTINGS),
                         ::testing::PrintToStringParamName());

// The hard corpora, each position with the list the search gave before it was made
// faster (in alignix-analyse's output format): on most of these positions the literal
// search would take hours. corpus-hard.txt is the newest; corpus-hard-earlier.txt holds
// the ones it replaced, on which the search was sped up before.
struct Hard {
    Position p;
    Nodes liste; // head first, as ConstructionListe builds it
};

struct HardCorpus {
    const char* name;
    const char* positions;
    const char* lists;
    std::size_t at_least; // positions, so that a file cut short fails
};

const HardCorpus HARD_CORPORA[] = {
    {"newest", ALIGNIX_CORPUS_HARD, ALIGNIX_CORPUS_HARD_LISTS, 400},
    {"earlier", ALIGNIX_CORPUS_HARD_EARLIER, ALIGNIX_CORPUS_HARD_EARLIER_LISTS, 2750},
};

void PrintTo(const HardCorpus& c, std::ostream* os) { *os << c.name; }

std::vector<Hard> ReadHard(const HardCorpus& c) {
    std::vector<Hard> d;
    std::ifstream positions(c.positions);
    std::ifstream lists(c.lists);
    std::string line, error;
    while (std::getline(positions, line)) {
        Hard x;
        if (ReadPosition(line, x.p, error) != LineKind::Position) continue;
        std::string expected_line;
        do
            std::getline(lists, expected_line);
        while (lists && expected_line.rfind("#", 0) == 0);
        for (const char* p = expected_line.c_str(); *p != '\0';) {
            char* end = nullptr;
            long cell = std::strtol(p, &end, 10);
            if (end == p || *end != ':') break;
            float valeur = std::strtof(end + 1, &end);
            x.liste.insert(x.liste.begin(), {static_cast<int>(cell), valeur});
            p = end;
        }
        d.push_back(x);
    }
    return d;
}

class HardEquality : public ::testing::TestWithParam<HardCorpus> {};

TEST_P(HardEquality, SameListsAsBeforeOnEveryHardPosition) {
    const std::vector<Hard> d = ReadHard(GetParam());
    ASSERT_GE(d.size(), GetParam().at_least) << GetParam().positions;
    for (const Hard& x : d)
        EXPECT_EQ(BuildList(false, x.p.T, x.p.lo, x.p.la, x.p.nb, 1, x.p.deg), x.liste)
            << Text(x.p.T, x.p.lo, x.p.la, x.p.nb, x.p.deg);
}

// An upper bound of the boards the literal search copies: every candidate of every
// position, the candidates growing by at most 8 a move.
double LiteralWork(const Position& p) {
    int candidates = 0, empties = 0;
    for (int c = 0; c < p.lo * p.la; c++) {
        empties += p.T[c] == 0;
        candidates += p.T[c] == 0 && Voisin(p.T, c, p.lo, p.la);
    }
    double work = 1, level = 1;
    for (int k = 0; k < p.deg && k < empties; k++) {
        level *= std::min(candidates + 8 * k, empties - k);
        work += level;
    }
    return work;
}

TEST_P(HardEquality, SameListsAndScoresAsTheLiteralSearchWhereItIsQuick) {
    const double cap = Factor() == 1 ? 5e5 : 1e7 * Factor();
    int done = 0;
    for (const Hard& x : ReadHard(GetParam())) {
        if (LiteralWork(x.p) > cap) continue;
        done++;
        if (!Compare(x.p.T, x.p.lo, x.p.la, x.p.nb, x.p.deg)) return;
    }
    EXPECT_GT(done, 0);
    std::printf("%d hard positions against the literal search\n", done);
}

INSTANTIATE_TEST_SUITE_P(Corpora, HardEquality, ::testing::ValuesIn(HARD_CORPORA),
                         ::testing::PrintToStringParamName());

} // namespace
