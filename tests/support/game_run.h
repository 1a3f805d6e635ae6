#pragma once
// Whole-program runs for the game's tests: the real main, headless, with a scripted user
// (tools/tour/script.h) and a fixed seed, and checks of the screen it leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "alignix_main.h"
#include "graphics.h"
#include "headless.h"
#include "screen.h"
#include "script.h"
#include "test_hooks.h"

namespace game_test {

// With these seeds the player, resp. the computer, opens the first game.
constexpr unsigned PLAYER_OPENS = 11;
constexpr unsigned COMPUTER_OPENS = 2;

struct Stuck {};

// Heap blocks held when the last run started: a stuck run leaves its buffers behind.
inline long& blocks_at_start() {
    static long blocks = 0;
    return blocks;
}

// Blocks taken from the heap since the last run started and not given back.
inline long held_blocks() { return test_hooks::heap_live_blocks() - blocks_at_start(); }

// Runs the program to its end; a script that stops giving what the program waits for
// fails the test instead of spinning. Returns main's result, -1 when stuck.
inline int run_program(unsigned seed, script::MouseScript& s, long read_limit = 3000000) {
    headless::reset();
    test_hooks::fix_random_seed(seed);
    blocks_at_start() = test_hooks::heap_live_blocks();
    s.install();
    headless::set_status_read_limit(read_limit, [] { throw Stuck{}; });
    int result = -1;
    try {
        result = alignix_main();
    } catch (const Stuck&) {
        ADD_FAILURE() << "the program waits for input that the script never gives";
    }
    headless::set_mouse_source(nullptr);
    headless::set_status_read_limit(-1, nullptr);
    return result;
}

using Picture = std::vector<unsigned char>;

inline Picture picture() {
    const unsigned char* p = screen::pixels();
    return Picture(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
}

// Pixels that differ between two pictures.
inline long differences(const Picture& a, const Picture& b) {
    long n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); i++)
        n += a[i] != b[i];
    return n;
}

// True when every pixel of the rectangle has `colour`.
inline bool all_of(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (screen::pixel(x, y) != colour) return false;
    return true;
}

// Menu button rectangles, in the order of the globals.
struct Rect {
    int x1, y1, x2, y2;
};
constexpr Rect CLASSIQUE{7, 6, 142, 21};
constexpr Rect MOYEN{7, 23, 142, 38};
constexpr Rect GRAND{7, 40, 142, 55};
constexpr Rect PERSO{144, 6, 279, 21};
constexpr Rect POINT{144, 23, 279, 38};
constexpr Rect QUITTER{144, 40, 279, 55};

// A button drawn pushed in has a black top edge; raised, a white one.
inline bool marked(const Rect& r) { return screen::pixel(r.x1 + 60, r.y1) == BLACK; }
inline bool raised(const Rect& r) { return screen::pixel(r.x1 + 60, r.y1) == WHITE; }

inline int centre_x(const Rect& r) { return (r.x1 + r.x2) / 2; }
inline int centre_y(const Rect& r) { return (r.y1 + r.y2) / 2; }

// Places of the windows' buttons.
constexpr int RESULT_OK_X = 285, RESULT_OK_Y = 247;           // (254, 240)-(317, 255)
constexpr int ABOUT_OK_X = 300, ABOUT_OK_Y = 347;             // (279, 340)-(342, 355)
constexpr int DIALOG_OK_X = 250, DIALOG_OK_Y = 347;           // (222, 340)-(293, 355)
constexpr int DIALOG_ANNULER_X = 350, DIALOG_ANNULER_Y = 347; // (318, 340)-(389, 355)

// The dialog's lists: box tops, arrow buttons at x 396..408, items from y = top + 18.
constexpr int LIST_WIDTH_Y = 205, LIST_HEIGHT_Y = 235, LIST_DEPTH_Y = 295;
inline bool list_open(int top) {
    return screen::pixel(300, top + 18) == BLACK && screen::pixel(300, top + 20) == WHITE;
}
inline int item_y(int top, int position) { return top + 18 + 10 * (position - 1) + 4; }

// Opens the list whose box is at `top` and chooses the item at `position` (from 1),
// pressing at x = item_x.
inline void choose(script::MouseScript& s, int top, int position, int item_x = 290) {
    s.click(402, top + 7, script::LEFT, [top] {
         return list_open(top);
     }).click(item_x, item_y(top, position), script::LEFT, [top] { return !list_open(top); });
}

// Quits from wherever the menu answers; nothing is asked of the script afterwards.
inline void quit(script::MouseScript& s) {
    s.click(centre_x(QUITTER), centre_y(QUITTER), script::LEFT, [] { return false; });
}

} // namespace game_test
