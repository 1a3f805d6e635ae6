// A setting's score as the game keeps it: its name, its value, and what a damaged value
// gives.
#include "scores.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using scores::Outcome;
using scores::Tally;

TEST(Scores, EachSettingHasItsOwnName) {
    EXPECT_EQ(scores::SettingName({5, 5, 4, 4}), "score.5.5.4.4");
    EXPECT_EQ(scores::SettingName({3, 8, 3, 2}), "score.3.8.3.2");
    // The order of the numbers is part of the name, so 3, 8 and 8, 3 must not share one score.
    EXPECT_NE(scores::SettingName({3, 8, 3, 2}), scores::SettingName({8, 3, 3, 2}));
}

TEST(Scores, EachOutcomeCountsOnceAndACountStopsAtItsLargest) {
    Tally t;
    // Counted leaves its argument alone and returns the new tally, so each result has to be
    // assigned back or the count is lost.
    t = scores::Counted(t, Outcome::won);
    t = scores::Counted(t, Outcome::won);
    t = scores::Counted(t, Outcome::drawn);
    EXPECT_EQ(scores::FormatTally(scores::Counted(t, Outcome::lost)), "2 1 1");
    const Tally full{scores::MAX_COUNT, 0, 0};
    EXPECT_EQ(scores::Counted(full, Outcome::won).won, scores::MAX_COUNT);
}

TEST(Scores, AWrittenTallyReadsBackTheSame) {
    for (const Tally& t : {Tally{}, Tally{2, 1, 3}, Tally{scores::MAX_COUNT, 0, 7}}) {
        // The nines match no tally in the loop, so a parse that succeeds without filling in the
        // result fails the comparison below.
        Tally back{9, 9, 9};
        std::string problem;
        ASSERT_TRUE(scores::ParseTally(scores::FormatTally(t), back, problem));
        EXPECT_EQ(scores::FormatTally(back), scores::FormatTally(t));
    }
    Tally none{9, 9, 9};
    std::string problem;
    EXPECT_TRUE(scores::ParseTally("", none, problem)) << "no game counted yet";
    EXPECT_TRUE(none.empty());
}

struct Damaged {
    const char* value;
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup and prints the quoted value in place of the
// struct's raw bytes.
void PrintTo(const Damaged& d, std::ostream* os) { *os << '"' << d.value << '"'; }

// Malformed text and oversized counts are reported differently. The last value exceeds even 64
// bits and must be named as out of range, not wrap into a plausible count.
const Damaged DAMAGED[] = {
    {"2 1", "not three whole numbers"},
    {"2 1 3 4", "not three whole numbers"},
    {"2 1 x", "not three whole numbers"},
    {"-2 1 3", "not three whole numbers"},
    {"2.5 1 3", "not three whole numbers"},
    {"won 2", "not three whole numbers"},
    {"1000000000 1 3", "a count out of range"},
    {"2 1 99999999999999999999999", "a count out of range"},
};

class DamagedTally : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedTally, IsRefusedAndNamedAndCountsNothing) {
    // Starts non-zero to show that a refused value clears the tally instead of leaving the
    // caller's old counts.
    Tally t{9, 9, 9};
    std::string problem;
    EXPECT_FALSE(scores::ParseTally(GetParam().value, t, problem));
    EXPECT_EQ(problem, GetParam().problem);
    EXPECT_TRUE(t.empty());
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedTally, ::testing::ValuesIn(DAMAGED));

TEST(Scores, OnlyTheSettingsTheGameOffersArePlayable) {
    EXPECT_TRUE(scores::Playable({3, 3, 3, 8}));
    EXPECT_TRUE(scores::Playable({8, 8, 5, 2}));
    // Each refused setting differs from the accepted 3, 3, 3, 8 in one number, so that number
    // alone causes the refusal.
    EXPECT_FALSE(scores::Playable({2, 3, 3, 8}));
    EXPECT_FALSE(scores::Playable({3, 9, 3, 8}));
    EXPECT_FALSE(scores::Playable({3, 3, 6, 8}));
    EXPECT_FALSE(scores::Playable({3, 3, 3, 1}));
}

} // namespace
