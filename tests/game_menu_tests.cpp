// The menu of the running program: marking of the chosen button, routing of left and
// right clicks, "Quitter" before and during a game.
#include <gtest/gtest.h>

#include <cstring>

#include "mouse_v2.h"
#include "support/game_run.h"

namespace {

using namespace game_test;
using script::LEFT;
using script::MouseScript;
using script::RIGHT;

// Builds a condition that is false for its first n calls and true from the next one on: reads(50)
// answers false fifty times and true on the 51st. The counter sits behind a shared_ptr because a
// std::function may be copied, and all copies have to count together. It ends clicks that have no
// visible effect to wait for.
std::function<bool()> reads(int n) {
    auto count = std::make_shared<int>(0);
    return [count, n] { return ++*count > n; };
}

// Two rectangles cover the screen outside the menu without overlapping: the full width below
// MENU_Y2, then what lies right of MENU_X2 down to MENU_Y2. The menu's own area is left out.
bool below_menu_black() {
    return all_colour({0, MENU_Y2 + 1, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}, BLACK) &&
           all_colour({MENU_X2 + 1, 0, SCREEN_WIDTH - 1, MENU_Y2}, BLACK);
}

TEST(GameMenu, QuitBeforeAnyGameDrawsNoBoard) {
    MouseScript s;
    bool menu_drawn = false, board_seen = false;
    s.run([&] { menu_drawn = raised(CLASSIQUE) && raised(QUITTER); });
    // The condition returns false each time, so it serves as a probe while the click waits for the
    // program to end.
    s.click(centre_x(QUITTER), centre_y(QUITTER), LEFT, [&] {
        // Once true it stays true, so a board shown for a moment and wiped again still counts.
        board_seen = board_seen || !below_menu_black();
        return false;
    });
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(menu_drawn);
    EXPECT_FALSE(board_seen);
    EXPECT_FALSE(headless::screen_open());
    EXPECT_FALSE(headless::pointer_shown());
    EXPECT_EQ(CACHE_MOUSE, -1) << "shown once at start, hidden once at the end";
}

TEST(GameMenu, QuitDuringTheGameEndsWithoutResult) {
    MouseScript s;
    bool result_seen = false;
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
    // The same kind of probe: a result window seen at one poll is remembered, even if it is closed
    // before the program ends.
    s.click(centre_x(QUITTER), centre_y(QUITTER), LEFT, [&] {
        result_seen = result_seen || game_screen::result_window_open();
        return false;
    });
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_FALSE(result_seen);
    EXPECT_FALSE(headless::screen_open());
    EXPECT_EQ(held_blocks(), 0);
}

TEST(GameMenu, ChosenButtonIsMarked) {
    MouseScript s;
    std::vector<std::string> failures;
    // The steps run inside run_program, so each check notes its name here and the single
    // expectation at the end lists all that failed.
    auto expect = [&](const char* what, bool ok) {
        if (!ok) failures.push_back(what);
    };
    s.click_until_warp(centre_x(MOYEN), centre_y(MOYEN)).run([&] {
        expect("Moyen marked", marked(MOYEN));
        expect("others raised",
               raised(CLASSIQUE) && raised(GRAND) && raised(PERSO) && raised(POINT));
        // Cells are 35 pixels apart from (235, 175), so the last of five starts at (375, 315) and
        // its centre is (390, 330). Grey at both opposite corners means that they hold no symbol.
        expect("5 x 5 board", screen::pixel(235 + 15, 175 + 15) == LIGHTGRAY &&
                                  screen::pixel(235 + 4 * 35 + 15, 175 + 4 * 35 + 15) == LIGHTGRAY);
    });
    s.click_until_warp(centre_x(GRAND), centre_y(GRAND)).run([&] {
        expect("Grand marked alone", marked(GRAND) && raised(MOYEN) && raised(CLASSIQUE));
        int cells[36];
        game_screen::board_on_screen(6, 6, cells);
        int symbols = 0;
        for (int c : cells)
            symbols += c != 0;
        // Cell 14 is row 2, column 2 counted from 0 (2 * 6 + 2). The symbol count rules out a
        // second move made anywhere else.
        expect("the computer opens the second game on cell 14", cells[14] == 1 && symbols == 1);
    });
    s.click(centre_x(POINT), centre_y(POINT), LEFT, [&] {
        // The mark has to be looked at while the box is open, so the check sits in the condition
        // and runs just before it ends the wait.
        if (!game_screen::about_open()) return false;
        expect("? marked while the about box is open", marked(POINT) && raised(GRAND));
        return true;
    });
    s.click_until_warp(game_screen::about_ok()).run([&] {
        expect("after ?, no group button marked", raised(CLASSIQUE) && raised(MOYEN) &&
                                                      raised(GRAND) && raised(PERSO) &&
                                                      raised(POINT));
    });
    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [&] {
        if (!game_screen::dialog_open()) return false;
        expect("Personnaliser marked while its dialog is open", marked(PERSO));
        return true;
    });
    s.click_until_warp(game_screen::dialog_cancel()).run([&] {
        expect("after Annuler, nothing marked", raised(PERSO) && raised(GRAND));
    });
    // The dialog is opened a second time because leaving by OK is expected to keep the mark that
    // "Annuler" removed.
    s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
    s.click_until_warp(game_screen::dialog_ok()).wait_warp().run([&] {
        expect("Personnaliser stays marked after OK", marked(PERSO) && raised(CLASSIQUE));
    });
    s.click(centre_x(QUITTER), centre_y(QUITTER), LEFT, [&] {
        expect("Quitter is never marked", raised(QUITTER));
        return false;
    });
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

// Each preset's button starts a game of its size, marked alone in the group.
TEST(GameMenu, EveryPresetStartsItsGame) {
    MouseScript s;
    std::vector<std::string> failures;
    for (std::size_t i = 0; i < PRESET_COUNT; i++) {
        const Rect b = game_screen::MenuButton(PRESETS[i].x, PRESETS[i].y);
        // i and b are captured by value: both are gone by the time run_program calls this step.
        // failures outlives the run and is taken by reference.
        s.click_until_warp(centre_x(b), centre_y(b)).run([&failures, i, b] {
            const MenuPreset& p = PRESETS[i];
            // The sizes start at 0 so that the failure message has defined numbers even when no
            // board is found.
            int lo = 0, la = 0;
            if (!game_screen::board_size_on_screen(lo, la) || lo != p.lo || la != p.la)
                failures.push_back("preset " + std::to_string(i) + ": a " + std::to_string(la) +
                                   " x " + std::to_string(lo) + " board");
            bool alone = marked(b) && raised(PERSO);
            // Entries are told apart by address, which skips just the preset that was clicked.
            for (const MenuPreset& other : PRESETS)
                if (&other != &p)
                    alone = alone && raised(game_screen::MenuButton(other.x, other.y));
            if (!alone) failures.push_back("preset " + std::to_string(i) + " not marked alone");
        });
    }
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST(GameMenu, ClicksThatDoNothing) {
    MouseScript s;
    Snapshot before;
    std::vector<std::string> changed;
    // Makes a check that compares the screen with before when its step runs, not when the script
    // is built. All checks share one snapshot, so a lasting change is reported by later steps too
    // and the first name listed is the cause.
    auto same = [&](const char* what) {
        return [&, what] {
            if (before.changed() != 0) changed.push_back(what);
        };
    };
    // The snapshot is replaced here because the game's screen exists only once the script is
    // running.
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE)).run([&] { before = Snapshot(); });
    s.click(MENU_RIGHT_X - 1, 10, RIGHT, reads(50)).run(same("right click between buttons"));
    s.click(MENU_RIGHT_X - 1, 10, LEFT, reads(50)).run(same("left click between buttons"));
    s.click(centre_x(CLASSIQUE), centre_y(CLASSIQUE), LEFT | RIGHT, reads(50))
        .run(same("both buttons"));
    // The program has to survive this click: the steps after it, and quit, still need it running.
    s.click(centre_x(QUITTER), centre_y(QUITTER), LEFT | RIGHT, reads(50))
        .run(same("both on Quitter"));
    s.click(500, 30, LEFT, reads(50)).run(same("left click outside the menu"));
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_TRUE(changed.empty()) << ::testing::PrintToString(changed);
}

TEST(GameMenu, RightClickOpensThatButtonsBubble) {
    struct Case {
        Rect button;
        const char* title;
    };
    const Case cases[] = {
        {CLASSIQUE, "Classique"}, {MOYEN, "Moyen"}, {GRAND, "Grand"},
        {PERSO, "Personnaliser"}, {POINT, "?"},     {QUITTER, "Quitter"},
    };
    // Each button gets a script and a program run of its own, so no bubble is left over from the
    // case before.
    for (const Case& c : cases) {
        MouseScript s;
        const int x = c.button.x1 + 20, y = c.button.y1 + 3;
        std::string title;
        s.click(x, y, RIGHT, [&] {
            if (!game_screen::bubble_at(x, y)) return false;
            // The title is read while the bubble is still open, 5 pixels in from the clicked
            // point. As many characters are read as the expected title has, 7 for "Quitter", so
            // padding after it is not compared.
            title = screen::text_at(x + 5, y + 5, static_cast<int>(std::strlen(c.title)), BLACK);
            return true;
        });
        quit(s);
        EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
        EXPECT_EQ(title, c.title);
    }
}

} // namespace
