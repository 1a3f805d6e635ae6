// The score table: counting per setting, its lines, and what a damaged text keeps.
#include "scores.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using scores::Outcome;
using scores::Setting;
using scores::Table;
using scores::Tally;

constexpr Setting MOYEN{5, 5, 4, 4};
constexpr Setting GRAND{6, 6, 4, 4};

TEST(Scores, EachSettingCountsItsOwnGames) {
    Table t;
    t.count(MOYEN, Outcome::won);
    t.count(MOYEN, Outcome::won);
    t.count(MOYEN, Outcome::drawn);
    t.count(GRAND, Outcome::lost);
    const Tally m = t.tally(MOYEN), g = t.tally(GRAND), other = t.tally({5, 5, 4, 5});
    EXPECT_EQ(m.won, 2);
    EXPECT_EQ(m.drawn, 1);
    EXPECT_EQ(m.lost, 0);
    EXPECT_EQ(g.lost, 1);
    EXPECT_EQ(g.won + g.drawn, 0);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(t.text(), "5 5 4 4 2 1 0\n6 6 4 4 0 0 1\n");
    t.clear();
    EXPECT_TRUE(t.tally(MOYEN).empty());
    EXPECT_EQ(t.text(), "");
}

TEST(Scores, ACountStopsAtItsLargestValue) {
    std::vector<std::string> problems;
    Table t = Table::from_text("3 3 3 8 999999999 0 0\n", problems);
    t.count({3, 3, 3, 8}, Outcome::won);
    EXPECT_EQ(t.tally({3, 3, 3, 8}).won, scores::MAX_COUNT);
}

TEST(Scores, TheTextReadsBackAsItWasWritten) {
    Table t;
    t.count({3, 8, 3, 2}, Outcome::lost);
    t.count({8, 3, 5, 8}, Outcome::drawn);
    std::vector<std::string> problems;
    const Table back = Table::from_text(t.text(), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(back.text(), t.text());
}

struct BadLine {
    const char* line;
    const char* problem;
};

void PrintTo(const BadLine& b, std::ostream* os) { *os << '"' << b.line << '"'; }

const BadLine kBadLines[] = {
    {"5 5 4 4 2 1", "expected seven whole numbers"},
    {"5 5 4 4 2 1 3 7", "expected seven whole numbers"},
    {"5 5 4 4 2 1 x", "expected seven whole numbers"},
    {"5 5 4 4 -2 1 3", "expected seven whole numbers"},
    {"5 5 4 4 2.5 1 3", "expected seven whole numbers"},
    {"score = 5 5 4 4 2 1 3", "expected seven whole numbers"},
    {"2 5 4 4 2 1 3", "no such setting"},
    {"5 9 4 4 2 1 3", "no such setting"},
    {"5 5 6 4 2 1 3", "no such setting"},
    {"5 5 4 1 2 1 3", "no such setting"},
    {"5 5 4 4 1000000000 1 3", "a count out of range"},
    {"5 5 4 4 2 1 99999999999999999999999", "a count out of range"},
};

class ScoreLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScoreLine, ABadLineIsPassedOverAndNamedTheRestKept) {
    const std::string text = std::string("6 6 4 4 1 0 2\n") + GetParam().line + "\n3 3 3 8 0 4 0\n";
    std::vector<std::string> problems;
    const Table t = Table::from_text(text, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], std::string("line 2: ") + GetParam().problem);
    EXPECT_EQ(t.text(), "6 6 4 4 1 0 2\n3 3 3 8 0 4 0\n");
}

INSTANTIATE_TEST_SUITE_P(Damaged, ScoreLine, ::testing::ValuesIn(kBadLines));

TEST(Scores, BlankLinesAreNoFaultAndALaterLineForASettingWins) {
    std::vector<std::string> problems;
    const Table t = Table::from_text("\n  \n5 5 4 4 1 1 1\r\n5 5 4 4 7 0 0\n", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(t.text(), "5 5 4 4 7 0 0\n");
}

} // namespace
