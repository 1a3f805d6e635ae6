// Snapping on the game's real screens, played headless: the targets the keys' and the
// d-pad's jumps may reach (the controls the toolkit named and the screen shows), on the
// board, in the result window, the about box and "Personnaliser" with and without a list
// open, and where the jumps go among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "players.h"
#include "pointer_drive.h"
#include "snap_targets.h"
#include "support/game_run.h"

namespace {

using namespace game_test;
using script::LEFT;
using script::MouseScript;

using Spot = std::pair<int, int>; // a target's centre, where a jump puts the pointer

std::vector<snap::Rect> live() { return snap::program_targets().live(screen::pixels()); }

std::set<Spot> spots() {
    std::set<Spot> out;
    for (const snap::Rect& r : live())
        out.insert({(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2});
    return out;
}

Spot spot(game_screen::Point p) { return {p.x, p.y}; }
Spot spot(const Rect& r) { return {centre_x(r), centre_y(r)}; }

std::set<Spot> menu() {
    return {spot(CLASSIQUE), spot(MOYEN), spot(GRAND), spot(PERSO), spot(POINT), spot(QUITTER)};
}

std::set<Spot> cells(int lo, int la) {
    std::set<Spot> out;
    for (int i = 0; i < lo * la; ++i)
        out.insert({game_screen::cell_centre_x(i, lo, la), game_screen::cell_centre_y(i, lo, la)});
    return out;
}

std::set<Spot> join(std::set<Spot> a, const std::set<Spot>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

Spot arrow(int top) { return {game_screen::LIST_ARROW_X, game_screen::list_arrow_y(top)}; }

// The open list's items, where the dialog's own tests click them.
std::set<Spot> items(int top, int count) {
    std::set<Spot> out;
    for (int p = 1; p <= count; ++p)
        out.insert({game_screen::LIST_ARROW_X - 57, game_screen::list_item_y(top, p)});
    return out;
}

const std::set<Spot> RADIOS = {{320, 272}, {345, 272}, {370, 272}};

Spot jump(Spot from, pointer_drive::Direction way) {
    Spot to = from;
    pointer_drive::next_target(live(), from.first, from.second, way, to.first, to.second);
    return to;
}

// Every target reached from every other by jumps alone.
bool all_reachable() {
    std::set<Spot> all = spots();
    for (const Spot& start : all) {
        std::set<Spot> seen = {start};
        std::vector<Spot> todo = {start};
        while (!todo.empty()) {
            Spot s = todo.back();
            todo.pop_back();
            for (auto way : {pointer_drive::LEFT, pointer_drive::RIGHT, pointer_drive::UP,
                             pointer_drive::DOWN})
                if (seen.insert(jump(s, way)).second) todo.push_back(jump(s, way));
        }
        if (seen != all) return false;
    }
    return true;
}

constexpr pointer_drive::Direction WAYS[] = {pointer_drive::LEFT, pointer_drive::RIGHT,
                                             pointer_drive::UP, pointer_drive::DOWN};

// The result window: its OK alone, whichever way from wherever, the board's cells under
// the window and beside it included; once it is closed, the new game's cells and the menu.
TEST(GameSnapping, TheResultWindowsOkIsItsOnlyTarget) {
    MouseScript s;
    std::set<Spot> during, after;
    std::vector<Spot> landed;
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
    s.play(3, 3, script::first_empty(3, 3)).run([&] {
        during = spots();
        const Spot from[] = {
            {0, 0},
            {game_screen::cell_centre_x(1, 3, 3), game_screen::cell_centre_y(1, 3, 3)},
            {game_screen::cell_centre_x(8, 3, 3), game_screen::cell_centre_y(8, 3, 3)},
            {639, 479}};
        for (Spot f : from)
            for (auto way : WAYS)
                landed.push_back(jump(f, way));
    });
    s.click_until_warp(game_screen::result_ok()).run([&] { after = spots(); });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_EQ(during, std::set<Spot>{spot(game_screen::result_ok())});
    for (std::size_t i = 0; i < landed.size(); ++i)
        EXPECT_EQ(landed[i], spot(game_screen::result_ok())) << "jump " << i;
    EXPECT_EQ(after, join(menu(), cells(3, 3)));
}

// The about box over a game: its OK alone; closed, the cells it covered are targets again,
// though the game did not draw them again.
TEST(GameSnapping, AWindowsTargetsGoWithIt) {
    MouseScript s;
    std::set<Spot> board, about, back;
    s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE)).run([&] { board = spots(); });
    s.click(centre_x(POINT), centre_y(POINT), LEFT, [] {
         return game_screen::about_open();
     }).run([&] { about = spots(); });
    s.click_until_warp(game_screen::about_ok()).run([&] { back = spots(); });
    quit(s);
    EXPECT_EQ(run_program(PLAYER_OPENS, s), 0);
    EXPECT_EQ(board, join(menu(), cells(3, 3)));
    EXPECT_EQ(about, std::set<Spot>{spot(game_screen::about_ok())});
    EXPECT_EQ(back, board);
}

// "Personnaliser": its lists' arrow buttons, its radios, OK and "Annuler"; a list open, its
// items and what it leaves uncovered; every target reached from every other by jumps.
TEST(GameSnapping, TheDialogsControlsAndAnOpenListsItems) {
    struct Case {
        const char* what;
        int open_top; // the list opened, 0 for none
        std::set<Spot> expected;
    } cases[] = {
        {"lists closed", 0,
         join(join({arrow(LIST_WIDTH_TOP), arrow(LIST_HEIGHT_TOP), arrow(LIST_DEPTH_TOP)}, RADIOS),
              {spot(game_screen::dialog_ok()), spot(game_screen::dialog_cancel())})},
        // The width list covers the height list's arrow and the radios.
        {"width list open", LIST_WIDTH_TOP,
         join(items(LIST_WIDTH_TOP, 6),
              {arrow(LIST_WIDTH_TOP), arrow(LIST_DEPTH_TOP), spot(game_screen::dialog_ok()),
               spot(game_screen::dialog_cancel())})},
        // The depth list hangs over "Annuler" and half of OK.
        {"depth list open", LIST_DEPTH_TOP,
         join(join(items(LIST_DEPTH_TOP, 7),
                   {arrow(LIST_WIDTH_TOP), arrow(LIST_HEIGHT_TOP), arrow(LIST_DEPTH_TOP)}),
              RADIOS)},
    };
    for (const Case& c : cases) {
        MouseScript s;
        std::set<Spot> found;
        bool reachable = false;
        s.click(centre_x(PERSO), centre_y(PERSO), LEFT, [] { return game_screen::dialog_open(); });
        if (c.open_top != 0) {
            const int top = c.open_top;
            s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(top), LEFT,
                    [top] { return game_screen::list_open(top); });
        }
        s.run([&] {
            found = spots();
            reachable = all_reachable();
        });
        if (c.open_top != 0) {
            const int top = c.open_top;
            s.click(290, game_screen::list_item_y(top, 1), LEFT,
                    [top] { return !game_screen::list_open(top); });
        }
        s.click_until_warp(game_screen::dialog_cancel());
        quit(s);
        EXPECT_EQ(run_program(PLAYER_OPENS, s), 0) << c.what;
        EXPECT_EQ(found, c.expected) << c.what;
        EXPECT_TRUE(reachable) << c.what;
    }
}

} // namespace
