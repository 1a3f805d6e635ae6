// The game's settings on the headless backend: in memory, checked, forgotten at reset.
#include "headless.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stored settings outlive a single test, so the reset runs on both sides: before, to drop what
// earlier tests left, and after, to leave nothing behind.
class Settings : public ::testing::Test {
  protected:
    void SetUp() override { headless::reset(); }
    void TearDown() override { headless::reset(); }
};

TEST_F(Settings, AValueSetIsReadBackUntilTheReset) {
    EXPECT_EQ(settings::get("lang"), "");
    EXPECT_EQ(settings::get("lang", "fr"), "fr");
    ASSERT_TRUE(settings::set("lang", "en"));
    ASSERT_TRUE(settings::set("score.5x5", "3 1 0"));
    EXPECT_EQ(settings::get("lang", "fr"), "en");
    EXPECT_EQ(settings::get("score.5x5"), "3 1 0");
    // Setting a name again replaces its value.
    ASSERT_TRUE(settings::set("lang", "fr"));
    EXPECT_EQ(settings::get("lang"), "fr");
    headless::reset();
    EXPECT_EQ(settings::get("lang", "fr"), "fr");
    EXPECT_EQ(settings::get("score.5x5"), "");
}

// The rows sit on both sides of each length limit: names of 32 characters pass and 33 fail, values
// of 200 pass and 201 fail. An empty value is taken, an empty name is not.
TEST_F(Settings, OnlyNamesAndValuesAFileCanHoldAreTaken) {
    struct Case {
        std::string name, value;
        bool taken;
    } cases[] = {
        {"two_players", "on", true},
        {"a", "", true},
        {std::string(32, 'n'), std::string(200, '~'), true},
        {std::string(33, 'n'), "x", false},
        {"lang", std::string(201, 'x'), false},
        {"", "x", false},
        {"Lang", "en", false},
        {"la ng", "en", false},
        {"lang=", "en", false},
        {"lang", " en", false},
        {"lang", "en ", false},
        {"lang", "en\nwidth = 1", false},
        {"lang", "\xc3\xa9", false},
    };
    for (const Case& c : cases) {
        // Set afresh for each row, so that a refused write to "lang" can be seen to leave the
        // earlier value alone.
        ASSERT_TRUE(settings::set("lang", "kept"));
        EXPECT_EQ(settings::set(c.name, c.value), c.taken) << c.name << " = " << c.value;
        // A refused "lang" still reads "kept", and any other refused name falls back to "none".
        // The row with an empty value must read back empty, not "none", since it was stored.
        EXPECT_EQ(settings::get(c.name, "none"), c.taken            ? c.value
                                                 : c.name == "lang" ? "kept"
                                                                    : "none")
            << c.name;
    }
}

} // namespace
