// Two players at one machine through the real program: both sides clicked, the opening
// side alternating as with the computer, the winner named, and nothing counted.
#include <gtest/gtest.h>

#include "announce.h"
#include "players.h"
#include "support/game_run.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace game_test;
using script::LEFT;
using script::MouseScript;

struct Opening {
    const char* name;
    unsigned seed;
    int opener; // -1 the crosses, 1 the rings
    const char* result;
    const char* announced;
};

void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }

// Every click on the lowest empty cell: on 3 x 3 the side that opens takes 0, 2, 4 and
// then 6, a diagonal.
const Opening OPENINGS[] = {
    {"the crosses open", PLAYER_OPENS, -1, "Les croix ont gagne !", ANNOUNCE_CROSSES_WON},
    {"the rings open", COMPUTER_OPENS, 1, "Les ronds ont gagne !", ANNOUNCE_RINGS_WON},
};

class TwoPlayers : public ::testing::TestWithParam<Opening> {};

TEST_P(TwoPlayers, PlayBothSidesByHandAndTheResultNamesTheWinner) {
    const Opening& o = GetParam();
    MouseScript s;
    s.settings["two_players"] = "on";
    int first[9] = {}, last[9] = {}, next[9] = {};
    std::string line1, line2, title;
    std::vector<std::string> announced;
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE)).run([&] {
        game_screen::board_on_screen(3, 3, first);
        // The board as the pause before the result window shows it, uncovered.
        headless::set_delay_observer([&](unsigned ms) {
            if (ms != GAME_START_PAUSE_MS) game_screen::board_on_screen(3, 3, last);
        });
    });
    s.play(3, 3, script::first_empty(3, 3)).run([&] {
        line1 = screen::text_at(190, 200, 21, BLACK);
        line2 = screen::text_at(190, 210, 18, BLACK);
        title = headless::window_title();
        announced = headless::announced();
    });
    s.click_until_warp(game_screen::result_ok()).run([&] {
        game_screen::board_on_screen(3, 3, next);
    });
    quit(s);
    EXPECT_EQ(run_program(o.seed, s), 0);
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(first[i], 0) << "nobody plays for the rings: cell " << i;
    for (int i : {0, 2, 4, 6})
        EXPECT_EQ(last[i], o.opener) << "cell " << i;
    for (int i : {1, 3, 5})
        EXPECT_EQ(last[i], -o.opener) << "cell " << i;
    EXPECT_EQ(line1, o.result);
    EXPECT_EQ(line2, std::string(18, ' '));
    EXPECT_EQ(title, "Alignix") << "a game between two players is no score";
    EXPECT_EQ(announced, std::vector<std::string>{o.announced});
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(next[i], 0) << "the next game waits for a hand too: cell " << i;
}

INSTANTIATE_TEST_SUITE_P(Games, TwoPlayers, ::testing::ValuesIn(OPENINGS));

TEST(TwoPlayers, TheOpeningSideAlternatesAndAMenuClickAbandonsTheGame) {
    MouseScript s;
    s.settings["two_players"] = "on";
    int after_ring = -2, second_opener = 0;
    bool result_seen = false;
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
    // The crosses open at 0, the rings answer at 4; then Classique again.
    for (int cell : {0, 4})
        s.click(game_screen::cell_centre_x(cell, 3, 3), game_screen::cell_centre_y(cell, 3, 3),
                LEFT, [cell] { return game_screen::cell_on_screen(cell, 3, 3) != 0; });
    s.run([&] { after_ring = game_screen::cell_on_screen(4, 3, 3); });
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE)).run([&] {
        result_seen = game_screen::result_window_open();
    });
    s.click(game_screen::cell_centre_x(8, 3, 3), game_screen::cell_centre_y(8, 3, 3), LEFT,
            [] { return game_screen::cell_on_screen(8, 3, 3) != 0; });
    s.run([&] { second_opener = game_screen::cell_on_screen(8, 3, 3); });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_EQ(after_ring, 1) << "the second click is the rings'";
    EXPECT_FALSE(result_seen);
    EXPECT_EQ(second_opener, 1) << "the rings open the game after the abandoned one";
}

} // namespace
