#pragma once
// Whole-program runs for the game's tests: the real main, headless, with a scripted user
// (script.h) and a fixed seed, and checks of the screen it leaves.
#include <gtest/gtest.h>

#include "alignix_main.h"
#include "graphics.h"
#include "headless.h"
#include "menu.h"
#include "perso.h"
#include "screen.h"
#include "screen_check.h"
#include "script.h"
#include "test_hooks.h"

namespace game_test {

// The menu's buttons, the seeds and the lists' chooser, as the tour has them too.
using game_screen::CLASSIQUE;
using game_screen::GRAND;
using game_screen::MOYEN;
using game_screen::PERSO;
using game_screen::POINT;
using game_screen::QUITTER;
using script::choose;
using script::COMPUTER_OPENS;
using script::PLAYER_OPENS;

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
    blocks_at_start() = test_hooks::heap_live_blocks();
    int result = -1;
    try {
        result = script::run_program(seed, s, read_limit, [] { throw Stuck{}; });
    } catch (const Stuck&) {
        ADD_FAILURE() << "the program waits for input that the script never gives";
    }
    return result;
}

// The screen below the menu: what a new game or a closed window must leave alone.
constexpr Rect BELOW_MENU{0, MENU_Y2 + 1, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};

// A button drawn pushed in has a black top edge; raised, a white one.
inline bool marked(const Rect& r) { return screen::pixel(r.x1 + 60, r.y1) == BLACK; }
inline bool raised(const Rect& r) { return screen::pixel(r.x1 + 60, r.y1) == WHITE; }

// Quits from wherever the menu answers; nothing is asked of the script afterwards.
inline void quit(script::MouseScript& s) {
    s.click(centre_x(QUITTER), centre_y(QUITTER), script::LEFT, [] { return false; });
}

} // namespace game_test
