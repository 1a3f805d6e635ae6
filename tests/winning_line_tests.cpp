// The cells of a side's lines, as a won game shows them.
#include "winning_line.h"

#include "support/board_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    // Rows, columns, the shortest run that counts, and whose runs to mark: 1 for the o cells, -1
    // for the x cells.
    int lo, la, nb, side;
    const char* board;
    const char* expected; // '#' a cell of a line, '.' any other, in the board's layout
};

// The no-wrap case has o in cells 2 to 5, four in a row in memory but two in each row of the
// board, so with nb 3 nothing may be marked.
const Case CASES[] = {
    {"a row", 3, 3, 3, 1, "... ooo x.x", "... ### ..."},
    {"a column", 3, 3, 3, -1, ".x. ox. ox.", ".#. .#. .#."},
    {"a descending diagonal", 3, 3, 3, 1, "ox. .o. x.o", "#.. .#. ..#"},
    {"an ascending diagonal", 3, 3, 3, -1, "o.x .x. xo.", "..# .#. #.."},
    {"a run longer than nb, all of it", 1, 6, 4, 1, "xooooo", ".#####"},
    {"two lines crossing at the last move", 3, 3, 3, -1, "xxx .xo .xo", "### .#. .#."},
    {"a run shorter than nb is none", 4, 4, 4, 1, "ooo. .... .... ....", ".... .... .... ...."},
    {"the other side's line is not this side's", 3, 3, 3, 1, "xxx oo. ...", "... ... ..."},
    {"no wrap from one row into the next", 2, 4, 3, 1, "..oo oo..", ".... ...."},
    {"a diagonal off a corner of a wide board", 3, 5, 3, 1, "..o.. ...o. ....o",
     "..#.. ...#. ....#"},
    {"an ascending diagonal ending at the last column", 4, 4, 4, -1, "...x ..x. .x.. x...",
     "...# ..#. .#.. #..."},
};

// GoogleTest finds this by name and prints the case's name in failures instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WinningLine : public ::testing::TestWithParam<Case> {};

TEST_P(WinningLine, MarksTheCellsOfEveryRunOfNbOrMore) {
    const Case& c = GetParam();
    // Cells past the board hold the side: a scan that strays marks more.
    BoardText board(c.board, c.side);
    // Stops on a board text of the wrong length before the scan uses it.
    ASSERT_EQ(board.size(), c.lo * c.la);
    bool in_line[100];
    // Starts with every cell marked, so WinningCells has to clear cells as well as set them.
    for (bool& b : in_line)
        b = true;
    const int count = WinningCells(board.T(), c.lo, c.la, c.nb, c.side, in_line);
    std::string got, want;
    // Drops the spaces between rows, so that each character matches one cell index.
    for (const char* p = c.expected; *p != '\0'; ++p)
        if (*p == '#' || *p == '.') want += *p;
    for (int i = 0; i < c.lo * c.la; i++)
        got += in_line[i] ? '#' : '.';
    EXPECT_EQ(got, want);
    // The count is of cells, not of lines added up: the two crossing lines of three share one cell
    // and give 5, not 6.
    EXPECT_EQ(count, static_cast<int>(std::count(want.begin(), want.end(), '#')));
}

INSTANTIATE_TEST_SUITE_P(Boards, WinningLine, ::testing::ValuesIn(CASES));

} // namespace
