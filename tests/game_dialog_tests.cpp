// The "Personnaliser" dialog in the running program: confirmed, cancelled, its lists.
#include <gtest/gtest.h>

#include "players.h"
#include "support/game_run.h"

namespace {

using namespace game_test;
using script::LEFT;
using script::MouseScript;

// Queues a left click on PERSO; the step is done once the dialog is on the screen. The script only
// records, and the game sees the click when run_program plays it, so results are checked after
// that call.
void open_dialog(MouseScript& s) {
    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
}

// A chosen radio button is black at this point. The buttons stand 25 pixels apart: x is 320 for 3,
// 345 for 4 and 370 for 5.
bool radio_on(int x) { return screen::pixel(x, 272) == BLACK; }

// Item 6 of the width list is 8, and the untouched height stays 3. A board that is not square
// shows rows and columns swapped. Both openers are tried, as the computer's first move is the one
// symbol that may stand there.
TEST(GameDialog, EightByThreeGivesThreeRowsOfEight) {
    for (unsigned seed : {PLAYER_OPENS, COMPUTER_OPENS}) {
        MouseScript s;
        int cells[24] = {};
        bool frame = false, outside_clear = false;
        std::string title;
        open_dialog(s);
        choose(s, LIST_WIDTH_TOP, 6);
        s.click_until_warp(game_screen::dialog_ok()).run([&] {
            game_screen::board_on_screen(3, 8, cells);
            // Cells from (183, 210) to (428 + 30, 280 + 30); frame x 170..469, y 163..322.
            frame = screen::pixel(183 + 15, 210) == WHITE &&
                    screen::pixel(428 + 30, 280 + 15) == BLACK &&
                    screen::pixel(183 + 7 * 35 + 15, 280 + 15) == LIGHTGRAY;
            // Black lines just outside the frame show that it does not spill over. The two strips
            // just inside it must not be all black, so that a screen with no frame at all fails.
            outside_clear =
                all_colour({169, 56, 169, 479}, BLACK) && all_colour({470, 0, 470, 479}, BLACK) &&
                all_colour({0, 162, 639, 162}, BLACK) && all_colour({0, 323, 639, 323}, BLACK) &&
                !all_colour({170, 163, 180, 322}, BLACK) &&
                !all_colour({459, 163, 469, 322}, BLACK);
            title = screen::text_at(186, 184, 7, WHITE);
        });
        quit(s);
        EXPECT_EQ(run_program(seed, s), 0);
        EXPECT_TRUE(frame) << seed;
        EXPECT_TRUE(outside_clear) << seed;
        EXPECT_EQ(title, "Alignix");
        int symbols = 0;
        for (int c : cells)
            symbols += c != 0;
        if (seed == COMPUTER_OPENS) {
            // Cells count row by row from 0, so 11 = 1 * 8 + 3. In a board of 3 columns it would
            // be row 3, column 2.
            EXPECT_EQ(cells[11], 1) << "row 1, column 3";
            EXPECT_EQ(symbols, 1);
        } else {
            EXPECT_EQ(symbols, 0);
        }
    }
}

TEST(GameDialog, OkUntouchedGivesTheDefaultsWhateverTheGame) {
    MouseScript s;
    bool three_by_three = false;
    s.click_until_warp(centre_x(GRAND), centre_y(GRAND));
    open_dialog(s);
    s.click_until_warp(game_screen::dialog_ok()).wait_warp().run([&] {
        // The 3 x 3 frame ends at x 382, while the cells of the 6 x 6 game played before reach x
        // 422, so black from 383 on shows that the larger board was wiped.
        three_by_three = screen::pixel(270 + 15, 210 + 15) == LIGHTGRAY &&
                         screen::pixel(340 + 30, 280 + 15) == BLACK &&
                         all_colour({383, MENU_Y2 + 1, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}, BLACK);
    });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(three_by_three);
}

TEST(GameDialog, AnnulerChangesNothingAndTheGameGoesOn) {
    MouseScript s;
    Snapshot before, after;
    bool width_eight = false, radio_five = false, menu_unmarked = false;
    int board[9] = {};
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
    s.click(game_screen::cell_centre_x(0, 3, 3), game_screen::cell_centre_y(0, 3, 3), LEFT,
            [] { return game_screen::cell_on_screen(0, 3, 3) == -1; });
    s.run([&] { before = Snapshot(); });
    open_dialog(s);
    choose(s, LIST_WIDTH_TOP, 6);
    choose(s, LIST_HEIGHT_TOP, 4);
    choose(s, LIST_DEPTH_TOP, 7);
    // The changed values are read back first: if the dialog had taken none of them, cancelling
    // would pass with nothing to undo.
    s.click(370, 272, LEFT, [] { return radio_on(370); }).run([&] {
        width_eight = screen::text_at(282, 209, 1, BLACK) == "8";
        radio_five = radio_on(370) && !radio_on(320);
    });
    s.click_until_warp(game_screen::dialog_cancel()).run([&] {
        after = Snapshot();
        // Choosing Classique marked its button, and the mark is gone after the cancel. The menu
        // therefore differs between the snapshots, and only the part below it is compared.
        menu_unmarked = raised(CLASSIQUE) && raised(PERSO);
    });
    // The game goes on, on the same board: one more move and the computer's answer.
    s.click(game_screen::cell_centre_x(8, 3, 3), game_screen::cell_centre_y(8, 3, 3), LEFT, [&] {
        // False asks for another poll. The board is copied in the poll that first sees the cross,
        // so the computer's answer must be drawn by then for the count of 4: two crosses and two
        // rings.
        if (game_screen::cell_on_screen(8, 3, 3) != -1) return false;
        game_screen::board_on_screen(3, 3, board);
        return true;
    });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(width_eight);
    EXPECT_TRUE(radio_five);
    EXPECT_EQ(differences(before, after, BELOW_MENU), 0);
    EXPECT_TRUE(menu_unmarked) << "a cancelled dialog leaves no preset marked";
    int symbols = 0;
    for (int c : board)
        symbols += c != 0;
    EXPECT_EQ(symbols, 4);
    EXPECT_EQ(held_blocks(), 0);
}

TEST(GameDialog, ClosingWithAListOpenReleasesItsBuffer) {
    struct Case {
        int list_top, button_x, button_y;
    };
    // Annuler lies under the open depth list, OK is clear of the width list.
    const Case cases[] = {
        {LIST_WIDTH_TOP, game_screen::dialog_cancel().x, game_screen::dialog_cancel().y},
        {LIST_WIDTH_TOP, game_screen::dialog_ok().x, game_screen::dialog_ok().y},
        {LIST_DEPTH_TOP, game_screen::dialog_ok().x - 20, game_screen::dialog_ok().y}};
    for (const Case& c : cases) {
        MouseScript s;
        Snapshot before, after;
        long held_open = -1, held_after = -1;
        s.run([&] { before = Snapshot(); });
        open_dialog(s);
        s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(c.list_top), LEFT, [&] {
            // Set at each poll, so the value kept is the one from the poll that found the list
            // open.
            held_open = held_blocks();
            return game_screen::list_open(c.list_top);
        });
        s.click_until_warp(c.button_x, c.button_y).run([&] {
            held_after = held_blocks();
            after = Snapshot();
        });
        quit(s);
        EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
        EXPECT_EQ(held_open, 2) << "the dialog's save and the list's";
        EXPECT_EQ(held_after, 0);
        if (c.button_x == game_screen::dialog_cancel().x) {
            EXPECT_EQ(differences(before, after, BELOW_MENU), 0);
        }
    }
}

TEST(GameDialog, ChoosingAnItemClicksNothingUnderTheList) {
    MouseScript s;
    bool still_open = false, depth_five = false, radio_untouched = false, width_seven = false;
    open_dialog(s);
    // "5" of the depth list lies over OK; "7" of the width list over the radio "4".
    choose(s, LIST_DEPTH_TOP, 4, 285);
    s.run([&] {
        still_open = game_screen::dialog_open();
        depth_five = screen::text_at(282, 299, 1, BLACK) == "5";
    });
    s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(LIST_WIDTH_TOP), LEFT,
            [] { return game_screen::list_open(LIST_WIDTH_TOP); });
    // This point is the radio button 4 when the width list is closed and the list's item 7 when it
    // is open. The click must count for the item alone and leave 3 chosen.
    s.click(345, 272, LEFT, [] { return !game_screen::list_open(LIST_WIDTH_TOP); }).run([&] {
        width_seven = screen::text_at(282, 209, 1, BLACK) == "7";
        radio_untouched = radio_on(320) && !radio_on(345);
        still_open = still_open && game_screen::dialog_open();
    });
    s.click_until_warp(game_screen::dialog_cancel());
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(still_open);
    EXPECT_TRUE(depth_five);
    EXPECT_TRUE(width_seven);
    EXPECT_TRUE(radio_untouched);
}

TEST(GameDialog, OneListOpenAtATime) {
    MouseScript s;
    bool width_closed = false, depth_open = false;
    long held = -1;
    open_dialog(s);
    s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(LIST_WIDTH_TOP), LEFT,
            [] { return game_screen::list_open(LIST_WIDTH_TOP); });
    s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(LIST_DEPTH_TOP), LEFT, [&] {
        if (!game_screen::list_open(LIST_DEPTH_TOP)) return false;
        // Cyan just under the closed list is the dialog's face again, so the piece of screen the
        // list had covered was put back.
        width_closed = !game_screen::list_open(LIST_WIDTH_TOP) &&
                       screen::pixel(300, LIST_WIDTH_TOP + 22) == CYAN;
        depth_open = true;
        held = held_blocks();
        return true;
    });
    s.click_until_warp(game_screen::dialog_ok().x - 20, game_screen::dialog_ok().y);
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(width_closed);
    EXPECT_TRUE(depth_open);
    // One block for the dialog and one for the open list; 3 would mean that the width list's was
    // kept.
    EXPECT_EQ(held, 2);
}

} // namespace
