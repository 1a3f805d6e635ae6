// The score per setting through the real program: each game's end counted for its
// setting, an abandoned game for nothing, and the title showing the setting's score.
#include <gtest/gtest.h>

#include "announce.h"
#include "players.h"
#include "settings.h"
#include "support/game_run.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace game_test;
using script::LEFT;
using script::MouseScript;

// Queues the click and plays nothing: the game starts when the script runs. Queued again later in
// a script, it abandons the game in progress for a new one.
void classique(MouseScript& s) { s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE)); }

// The dialog at depth 2 on 3 x 3 with three to align (its other defaults).
void dialog_depth_two(MouseScript& s) {
    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
    choose(s, LIST_DEPTH_TOP, 1);
    s.click_until_warp(game_screen::dialog_ok());
}

// The title up to the counts. It has to stay above ENDINGS, which appends to it while the file's
// globals are initialised in order.
const std::string CLASSIQUE_TITLE = "Alignix \u2014 3 x 3, 3 align\u00e9s, degr\u00e9 8 : ";

// One way for a game to end. The player is held as a function that makes one, so each test starts
// with a fresh player that carries no state from another game.
struct Ending {
    const char* name;
    unsigned seed;
    std::function<void(MouseScript&)> choose_game;
    std::function<script::Player()> player;
    std::string title;     // at the result window
    const char* announced; // to the screen reader, with the result window
};

// googletest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

// Both wins expect the same title: a line completed by the move that fills the board has to count
// as won, not as drawn. The last two rows differ in the final argument of perfect, which turns the
// draw into a loss.
const Ending ENDINGS[] = {
    {"won", PLAYER_OPENS, dialog_depth_two,
     [] { return script::against_computer(3, 3, 3, 2, script::Goal::win); },
     "Alignix \u2014 3 x 3, 3 align\u00e9s, degr\u00e9 2 : 1 gagn\u00e9e, 0 nulle, 0 perdue",
     ANNOUNCE_WON},
    {"won on the last cell", PLAYER_OPENS, dialog_depth_two,
     [] { return script::against_computer(3, 3, 3, 2, script::Goal::win_on_last_cell); },
     "Alignix \u2014 3 x 3, 3 align\u00e9s, degr\u00e9 2 : 1 gagn\u00e9e, 0 nulle, 0 perdue",
     ANNOUNCE_WON},
    {"drawn", COMPUTER_OPENS, classique, [] { return script::perfect(3, 3, 3); },
     CLASSIQUE_TITLE + "0 gagn\u00e9e, 1 nulle, 0 perdue", ANNOUNCE_DRAWN},
    {"lost", COMPUTER_OPENS, classique, [] { return script::perfect(3, 3, 3, true); },
     CLASSIQUE_TITLE + "0 gagn\u00e9e, 0 nulle, 1 perdue", ANNOUNCE_LOST},
};

class GameEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(GameEnding, IsCountedForItsSettingShownInTheTitleAndAnnounced) {
    const Ending& e = GetParam();
    MouseScript s;
    std::string before, at_result;
    std::vector<std::string> announced_before, announced_at_result;
    e.choose_game(s);
    // Taken once the game has started and before its first move, when nothing has been counted or
    // announced.
    s.run([&] {
        before = headless::window_title();
        announced_before = headless::announced();
    });
    // Taken with the result window still open, so the count and the announcement must be made
    // before OK is clicked.
    s.play(3, 3, e.player()).run([&] {
        at_result = headless::window_title();
        announced_at_result = headless::announced();
    });
    s.click_until_warp(game_screen::result_ok());
    quit(s);
    EXPECT_EQ(run_program(e.seed, s), 0);
    EXPECT_EQ(before, "Alignix") << "no game of the setting counted yet";
    EXPECT_EQ(at_result, e.title);
    EXPECT_TRUE(announced_before.empty());
    // The whole list is compared: a second announcement would fail as surely as a wrong one.
    EXPECT_EQ(announced_at_result, std::vector<std::string>{e.announced});
}

INSTANTIATE_TEST_SUITE_P(Results, GameEnding, ::testing::ValuesIn(ENDINGS));

TEST(GameScores, CountsAddUpPerSettingAndAnAbandonedGameCountsNothing) {
    MouseScript s;
    std::string second_loss, after_abandon, on_moyen, back_on_classique;
    // Two games lost at Classique, then one abandoned for Moyen, then Classique again.
    classique(s);
    s.play(3, 3, script::perfect(3, 3, 3, true));
    s.click_until_warp(game_screen::result_ok());
    s.play(3, 3, script::perfect(3, 3, 3, true)).run([&] {
        second_loss = headless::window_title();
    });
    s.click_until_warp(game_screen::result_ok());
    // One move is made and waited for (-1 is the player's symbol), so that the game left for Moyen
    // is really under way.
    s.click(game_screen::cell_centre_x(0, 3, 3), game_screen::cell_centre_y(0, 3, 3), LEFT,
            [] { return game_screen::cell_on_screen(0, 3, 3) == -1; });
    s.click_until_warp(centre_x(MOYEN), centre_y(MOYEN)).run([&] {
        on_moyen = headless::window_title();
    });
    classique(s);
    s.run([&] { back_on_classique = headless::window_title(); });
    quit(s);
    EXPECT_EQ(run_program(COMPUTER_OPENS, s), 0);
    // The noun follows its count: 0 and 1 take the singular, "0 nulle", and 2 the plural, "2
    // perdues".
    EXPECT_EQ(second_loss, CLASSIQUE_TITLE + "0 gagn\u00e9e, 0 nulle, 2 perdues");
    EXPECT_EQ(on_moyen, "Alignix") << "no game of Moyen counted";
    EXPECT_EQ(back_on_classique, CLASSIQUE_TITLE + "0 gagn\u00e9e, 0 nulle, 2 perdues")
        << "the abandoned game counted for nothing";
}

// A kept score is three numbers in the order won, drawn, lost, so one more loss turns "4 5 6" into
// "4 5 7". A null before means that the setting has no entry at all.
struct Kept {
    const char* name;
    const char* before; // the Classique score kept from earlier runs
    const char* after;  // kept after one more game lost
    const char* said;   // on stderr
};

void PrintTo(const Kept& k, std::ostream* os) { *os << k.name; }

// A damaged entry is reported on stderr and then treated as absent: the count restarts at zero and
// the new loss replaces it with "0 0 1".
const Kept KEPT[] = {
    {"none yet", nullptr, "0 0 1", ""},
    {"counted on", "4 5 6", "4 5 7", ""},
    {"damaged", "4 five 6", "0 0 1",
     "alignix: score.3.3.3.8 = 4 five 6: not three whole numbers; passed over\n"},
};

class KeptScore : public ::testing::TestWithParam<Kept> {};

TEST_P(KeptScore, IsCountedOnAndKeptTheOtherSettingsUntouched) {
    const Kept& k = GetParam();
    MouseScript s;
    // The entry is left out for null, which a std::string cannot be built from. The key holds the
    // numbers of Classique's title: 3 x 3, 3 to align, depth 8.
    if (k.before != nullptr) s.settings["score.3.3.3.8"] = k.before;
    // The score of another setting, there to show that saving one entry leaves its neighbours as
    // they were.
    s.settings["score.5.5.4.4"] = "1 2 3";
    std::string title;
    classique(s);
    s.play(3, 3, script::perfect(3, 3, 3, true)).run([&] { title = headless::window_title(); });
    s.click_until_warp(game_screen::result_ok());
    quit(s);
    // Capture starts just before the run and is compared whole, so the rows that expect "" fail on
    // any message.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_program(COMPUTER_OPENS, s), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), k.said);
    EXPECT_EQ(settings::get("score.3.3.3.8"), k.after);
    EXPECT_EQ(settings::get("score.5.5.4.4"), "1 2 3");
    // The first digit of the kept score picks the wording: '4' stands for the row ending in "4 5
    // 7", anything else for "0 0 1". A new row with other counts needs its own wording here.
    EXPECT_NE(title.find(k.after[0] == '4' ? "4 gagn\u00e9es, 5 nulles, 7 perdues"
                                           : "0 gagn\u00e9e, 0 nulle, 1 perdue"),
              std::string::npos)
        << title;
}

INSTANTIATE_TEST_SUITE_P(Runs, KeptScore, ::testing::ValuesIn(KEPT));

TEST(GameScores, TheTitleIsInThePlayersLanguage) {
    MouseScript s;
    s.settings["lang"] = "en";
    s.settings["score.3.3.3.8"] = "1 0 6";
    std::string title;
    classique(s);
    // Read before any move, so the counts can come only from the kept score: "1 0 6" is 1 won, 0
    // drawn, 6 lost.
    s.run([&] { title = headless::window_title(); });
    quit(s);
    EXPECT_EQ(run_program(COMPUTER_OPENS, s), 0);
    EXPECT_EQ(title, "Alignix \u2014 3 x 3, 3 in a row, depth 8: 1 won, 0 drawn, 6 lost");
}

} // namespace
