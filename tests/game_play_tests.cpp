// Whole games through the real main loop: the three results, the alternation of the
// opening side, a preset during the player's turn, and a last move that fills the
// board and completes a line.
#include <gtest/gtest.h>

#include "players.h"
#include "support/game_run.h"

namespace {

using namespace game_test;
using script::LEFT;
using script::MouseScript;

// What the result window shows, copied out while it is open. The flags start false and the lines
// empty, so a callback that did not run fails the expectations.
struct Result {
    std::string line1, line2;
    bool ok_button = false;
    bool pointer_shown = false;
};

Result read_result() {
    Result r;
    // Both conditions are needed: the pointer is visible, and the driver's show count is 0, which
    // rules out a second show that a single hide would not undo.
    r.pointer_shown = headless::pointer_shown() && headless::driver_show_count() == 0;
    // Both lines are read at a fixed 18 characters, which is why the expected texts carry trailing
    // blanks up to that length, and an empty second line reads as 18 blanks.
    r.line1 = screen::text_at(190, 200, 18, BLACK);
    r.line2 = screen::text_at(190, 210, 18, BLACK);
    // "  OK  " at (254, 240)-(317, 255): raised, label at (261, 245).
    r.ok_button = screen::pixel(280, 240) == WHITE && screen::pixel(317, 248) == BLACK &&
                  screen::pixel(256, 250) == LIGHTGRAY &&
                  screen::text_at(261, 245, 6, BLACK) == "  OK  ";
    return r;
}

// The dialog at depth 2 on 3 x 3 with three to align (its other defaults).
void dialog_depth_two(MouseScript& s) {
    // The order matters: the list can be used only once the dialog is open, and OK has to come
    // after the choice, since it starts the game with the values then set.
    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
    choose(s, LIST_DEPTH_TOP, 1);
    s.click_until_warp(game_screen::dialog_ok());
}

// Plays one 3 x 3 game, reads the result window, clicks its OK and then looks at the
// next game's first screen.
struct Played {
    Result result;
    // Holds 0 for an empty cell, 1 for the computer and -1 for the player.
    int next_cells[9] = {};
};

Played play_one(unsigned seed, std::function<void(MouseScript&)> choose_game,
                script::Player player) {
    // The callbacks below hold references to p and fill it while run_program runs, so its contents
    // mean something only after that call.
    Played p;
    MouseScript s;
    choose_game(s);
    s.play(3, 3, std::move(player)).run([&] { p.result = read_result(); });
    // OK leads straight into the next game, so the board read here shows which side opened it: one
    // symbol if the computer did, none if the player is to move.
    s.click_until_warp(game_screen::result_ok()).run([&] {
        game_screen::board_on_screen(3, 3, p.next_cells);
    });
    quit(s);
    EXPECT_EQ(run_program(seed, s), 0);
    EXPECT_EQ(held_blocks(), 0);
    return p;
}

void classique(MouseScript& s) { s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE)); }

// Counts the filled cells of both sides, since 1 and -1 are both nonzero.
int symbols(const int* cells, int n) {
    int count = 0;
    for (int i = 0; i < n; i++)
        count += cells[i] != 0;
    return count;
}

TEST(GamePlay, PlayerWinsAgainstDepthTwoWithAFork) {
    const Played p = play_one(PLAYER_OPENS, dialog_depth_two,
                              script::against_computer(3, 3, 3, 2, script::Goal::win));
    EXPECT_EQ(p.result.line1, "Felicitations.    ");
    EXPECT_EQ(p.result.line2, "Vous avez gagne ! ");
    EXPECT_TRUE(p.result.ok_button);
    EXPECT_TRUE(p.result.pointer_shown);
    // The player opened this game, so the computer opens the next, in the centre.
    EXPECT_EQ(p.next_cells[4], 1);
    // Together with the check on cell 4 this shows a fresh board: the centre is filled and no
    // symbol of the finished game is left.
    EXPECT_EQ(symbols(p.next_cells, 9), 1);
}

TEST(GamePlay, ComputerWinsAtClassique) {
    const Played p = play_one(COMPUTER_OPENS, classique, script::perfect(3, 3, 3, true));
    EXPECT_EQ(p.result.line1, "Perdu ...         ");
    EXPECT_EQ(p.result.line2, "                  ");
    EXPECT_TRUE(p.result.ok_button);
    EXPECT_EQ(symbols(p.next_cells, 9), 0) << "the player opens the next game";
}

TEST(GamePlay, PerfectPlayerDrawsAtClassique) {
    // Both opening sides are played, since the perfect player must hold the draw moving first as
    // well as second.
    for (unsigned seed : {PLAYER_OPENS, COMPUTER_OPENS}) {
        const Played p = play_one(seed, classique, script::perfect(3, 3, 3));
        EXPECT_EQ(p.result.line1, "Partie nulle !    ") << seed;
        EXPECT_EQ(p.result.line2, "                  ") << seed;
    }
}

TEST(GamePlay, LastCellCompletingALineWins) {
    int empty_before_last = -1;
    script::Player aim = script::against_computer(3, 3, 3, 2, script::Goal::win_on_last_cell);
    // Wraps the aiming player to note how many cells are empty before each of its moves; the value
    // left at the end belongs to the last move. Both locals are captured by reference, so they
    // must outlive play_one.
    auto player = [&](const int* board) {
        empty_before_last = 9 - symbols(board, 9);
        return aim(board);
    };
    const Played p = play_one(PLAYER_OPENS, dialog_depth_two, player);
    // Without this check the test could pass on an ordinary win with cells to spare, which says
    // nothing about a full board that also holds a line.
    ASSERT_EQ(empty_before_last, 1) << "the script's last move filled the board";
    EXPECT_EQ(p.result.line1, "Felicitations.    ");
    EXPECT_EQ(p.result.line2, "Vous avez gagne ! ");
}

TEST(GamePlay, PresetDuringThePlayersTurnStartsAfresh) {
    MouseScript s;
    bool result_seen = false, shown = false;
    int before[9] = {}, after[25] = {};
    classique(s);
    // The click ends when the player's own symbol shows in cell 0.
    s.click(game_screen::cell_centre_x(0, 3, 3), game_screen::cell_centre_y(0, 3, 3), LEFT,
            [] { return game_screen::cell_on_screen(0, 3, 3) == -1; });
    // This step comes after the click has ended, and by then the computer's reply is on the board
    // too, hence the two symbols expected below.
    s.run([&] { game_screen::board_on_screen(3, 3, before); });
    s.click_until_warp(centre_x(MOYEN), centre_y(MOYEN)).run([&] {
        shown = headless::pointer_shown() && headless::driver_show_count() == 0;
        result_seen = game_screen::result_window_open();
        game_screen::board_on_screen(5, 5, after);
    });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_EQ(before[0], -1);
    EXPECT_EQ(symbols(before, 9), 2) << "the computer answered";
    EXPECT_FALSE(result_seen);
    EXPECT_TRUE(shown) << "the pointer is shown, once, during the player's turn";
    // Cell 12 is 2 * 5 + 2, the middle of the 5 x 5 board. The game broken off still counts for
    // the alternation: the player opened it, so the computer opens this one.
    EXPECT_EQ(after[12], 1) << "the other side opens the new game, in the centre";
    EXPECT_EQ(symbols(after, 25), 1);
}

} // namespace
