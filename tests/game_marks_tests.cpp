// The marks through the real program: the computer's last ring dotted until the player's
// next move, the winning line framed before the result window, and both coming back as
// they were after a window covered them.
#include <gtest/gtest.h>

#include "marks.h"
#include "players.h"
#include "support/game_run.h"
#include "winning_line.h"

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using namespace game_test;
using script::LEFT;
using script::MouseScript;

constexpr int LO = 5, LA = 5;
const Rect BOARD{0, MENU_Y2 + 1, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};

void marks(MouseScript& s, bool on) { s.settings["marks"] = on ? "on" : "off"; }

int rings(int lo, int la) {
    int n = 0;
    for (int i = 0; i < lo * la; i++)
        n += game_screen::cell_on_screen(i, lo, la) == 1;
    return n;
}

// The player takes `cell` on Moyen and waits for the computer's answer, `rings_after`
// rings on the board.
void take(MouseScript& s, int cell, int rings_after) {
    s.click(game_screen::cell_centre_x(cell, LO, LA), game_screen::cell_centre_y(cell, LO, LA),
            LEFT, [=] { return rings(LO, LA) == rings_after; });
}

// Whether (x, y) lies in the dot of the cell's ring.
bool in_dot(int cell, int x, int y) {
    const int dx = x - game_screen::cell_centre_x(cell, LO, LA);
    const int dy = y - game_screen::cell_centre_y(cell, LO, LA);
    return dx * dx + dy * dy <= (MARK_DOT_RADIUS + 1) * (MARK_DOT_RADIUS + 1);
}

struct Moment {
    std::optional<Snapshot> screen;
    int board[100] = {};
};

// Moyen, the player opening: two moves of the player, each answered; the screen after
// each answer.
std::vector<Moment> two_answers(bool with_marks) {
    MouseScript s;
    marks(s, with_marks);
    std::vector<Moment> seen(2);
    s.click_until_warp(centre_x(MOYEN), centre_y(MOYEN));
    take(s, 0, 1);
    s.run([&] {
        seen[0].screen.emplace();
        game_screen::board_on_screen(LO, LA, seen[0].board);
    });
    take(s, 24, 2);
    s.run([&] {
        seen[1].screen.emplace();
        game_screen::board_on_screen(LO, LA, seen[1].board);
    });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    return seen;
}

TEST(GameMarks, TheLastRingIsDottedUntilThePlayersNextMoveAndNothingElseChanges) {
    const std::vector<Moment> on = two_answers(true), off = two_answers(false);
    int previous_ring = -1;
    for (int step = 0; step < 2; step++) {
        ASSERT_TRUE(on[step].screen && off[step].screen);
        int newest = -1;
        for (int i = 0; i < LO * LA; i++) {
            ASSERT_EQ(on[step].board[i], off[step].board[i]) << "the same game, marks or not";
            if (on[step].board[i] == 1 && i != previous_ring) newest = i;
        }
        ASSERT_GE(newest, 0);
        // The screens differ in the newest ring's dot alone: blue with marks, the grey
        // face without; the earlier ring's dot is gone, its cell as the board draws it.
        long elsewhere = 0, dot = 0;
        for_each_pixel(BOARD, [&](int x, int y) {
            const int a = on[step].screen->at(x, y), b = off[step].screen->at(x, y);
            if (a == b) return;
            if (!in_dot(newest, x, y)) {
                ++elsewhere;
                return;
            }
            ++dot;
            EXPECT_EQ(a, MARK_COLOUR);
            EXPECT_EQ(b, LIGHTGRAY);
        });
        EXPECT_EQ(elsewhere, 0) << "step " << step;
        EXPECT_GE(dot, 20) << "step " << step;
        previous_ring = newest;
    }
}

TEST(GameMarks, TheComputersOpeningRingIsDottedToo) {
    MouseScript s;
    marks(s, true);
    int centre = -1;
    s.click_until_warp(centre_x(MOYEN), centre_y(MOYEN)).run([&] {
        centre = screen::pixel(game_screen::cell_centre_x(12, LO, LA),
                               game_screen::cell_centre_y(12, LO, LA));
    });
    quit(s);
    EXPECT_EQ(run_program(COMPUTER_OPENS, s), 0);
    EXPECT_EQ(centre, MARK_COLOUR);
}

// What the pause before the result window shows, and how long it is.
struct Ending {
    const char* name;
    unsigned seed;
    bool with_marks;
    bool player_wins;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

const Ending ENDINGS[] = {
    {"lost, marks on", COMPUTER_OPENS, true, false},
    {"won, marks on", PLAYER_OPENS, true, true},
    {"lost, marks off", COMPUTER_OPENS, false, false},
    {"won, marks off", PLAYER_OPENS, false, true},
};

class LineEnding : public ::testing::TestWithParam<Ending> {};

// A cell framed: both lines inside its edges in the marks' colour, looked at on each
// side where neither symbol passes.
bool framed(int cell, int lo, int la) {
    const int x = game_screen::cell_left(cell, lo, la), y = game_screen::cell_top(cell, lo, la);
    for (int inset : {1, 2})
        for (const auto& [px, py] :
             {std::pair{x + inset, y + 6}, std::pair{x + CELL_SIDE - inset, y + 6},
              std::pair{x + 6, y + inset}, std::pair{x + 6, y + CELL_SIDE - inset}})
            if (screen::pixel(px, py) != MARK_COLOUR) return false;
    return true;
}

TEST_P(LineEnding, TheWinningLineIsFramedForASecondBeforeTheResultWindow) {
    const Ending& e = GetParam();
    MouseScript s;
    marks(s, e.with_marks);
    std::vector<unsigned> pauses;
    int board[100] = {};
    bool line[100] = {};
    int framed_cells = 0, wrongly_framed = 0, line_cells = 0;
    std::string result;
    s.run([&] {
        headless::set_delay_observer([&](unsigned ms) {
            if (ms == GAME_START_PAUSE_MS) return;
            pauses.push_back(ms);
            game_screen::board_on_screen(3, 3, board);
            line_cells = WinningCells(board, 3, 3, 3, e.player_wins ? -1 : 1, line);
            for (int i = 0; i < 9; i++)
                if (framed(i, 3, 3)) ++(line[i] ? framed_cells : wrongly_framed);
        });
    });
    if (e.player_wins) {
        s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
        choose(s, LIST_DEPTH_TOP, 1);
        s.click_until_warp(game_screen::dialog_ok());
        s.play(3, 3, script::against_computer(3, 3, 3, 2, script::Goal::win));
    } else {
        s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
        s.play(3, 3, script::perfect(3, 3, 3, true));
    }
    s.run([&] { result = screen::text_at(190, 200, 14, BLACK); });
    s.click_until_warp(game_screen::result_ok());
    quit(s);
    EXPECT_EQ(run_program(e.seed, s), 0);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses.back(), e.with_marks ? LINE_SHOWN_MS : RESULT_PAUSE_MS);
    EXPECT_GE(line_cells, 3);
    EXPECT_EQ(framed_cells, e.with_marks ? line_cells : 0);
    EXPECT_EQ(wrongly_framed, 0);
    EXPECT_EQ(result, e.player_wins ? "Felicitations." : "Perdu ...     ");
}

INSTANTIATE_TEST_SUITE_P(Results, LineEnding, ::testing::ValuesIn(ENDINGS));

TEST(GameMarks, ADrawnGameFramesNothingAndPausesAsBefore) {
    MouseScript s;
    marks(s, true);
    std::vector<unsigned> pauses;
    int framed_cells = 0;
    s.run([&] {
        headless::set_delay_observer([&](unsigned ms) {
            if (ms == GAME_START_PAUSE_MS) return;
            pauses.push_back(ms);
            for (int i = 0; i < 9; i++)
                framed_cells += framed(i, 3, 3);
        });
    });
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
    s.play(3, 3, script::perfect(3, 3, 3));
    s.click_until_warp(game_screen::result_ok());
    quit(s);
    EXPECT_EQ(run_program(COMPUTER_OPENS, s), 0);
    ASSERT_FALSE(pauses.empty());
    EXPECT_EQ(pauses.back(), RESULT_PAUSE_MS);
    EXPECT_EQ(framed_cells, 0);
}

// The about box over a marked board, its saved image given back or, when the heap
// refuses it, the board drawn again: the board comes back as it was, dot included.
class CoveredMarks : public ::testing::TestWithParam<bool> {};

TEST_P(CoveredMarks, ComeBackAsTheyWereAfterTheAboutBox) {
    const bool refused = GetParam();
    MouseScript s;
    marks(s, true);
    std::optional<Snapshot> before, after;
    bool dotted = false;
    long refusals = 0;
    s.click_until_warp(centre_x(MOYEN), centre_y(MOYEN));
    take(s, 0, 1);
    s.run([&] {
        before.emplace();
        for (int i = 0; i < LO * LA; i++)
            if (game_screen::cell_on_screen(i, LO, LA) == 1)
                dotted = screen::pixel(game_screen::cell_centre_x(i, LO, LA),
                                       game_screen::cell_centre_y(i, LO, LA)) == MARK_COLOUR;
        refusals = test_hooks::heap_refusals();
        if (refused) test_hooks::heap_fail_after(0);
    });
    s.click(centre_x(POINT), centre_y(POINT), LEFT, [] { return game_screen::about_open(); })
        .click_until_warp(game_screen::about_ok())
        .run([&] {
            test_hooks::heap_fail_after(-1);
            refusals = test_hooks::heap_refusals() - refusals;
            after.emplace();
        });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(dotted);
    EXPECT_EQ(refusals > 0, refused);
    EXPECT_EQ(differences(*before, *after, BOARD), 0);
}

INSTANTIATE_TEST_SUITE_P(SavedOrRedrawn, CoveredMarks, ::testing::Values(false, true));

} // namespace
