// A monkey at the mouse: the real program (alignix_main, headless) driven by random mouse
// states, aimed at the menu, the board, the dialog's widgets and the windows' buttons,
// either or both buttons held for a while and let go, through every screen of the game.
// The watcher checks every status read (pointer count, modal screens putting the
// screen back, heap at rest, board against the symbols drawn); at "Quitter" main returns
// with nothing left allocated.
//
// One run types the game's keys too, now and then: a take-back (Ctrl+Z or Backspace) or H,
// wherever the game is.
//
// ALIGNIX_MONKEY_SEED replays a run (its seed is printed); ALIGNIX_MONKEY_STATES sets
// how many mouse states it drives (300000 by default). A longer run:
//   ALIGNIX_MONKEY_STATES=5000000 build-asan/tests/monkey_tests
#include "alignix_main.h"

#include "support/closer.h"
#include "support/watcher.h"

#include "headless.h"
#include "keyboard.h"
#include "menu.h"
#include "plateau.h"
#include "script.h"
#include "settings.h"
#include "test_hooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace {

long from_env(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : fallback;
}

class MonkeyPlayer {
  public:
    explicit MonkeyPlayer(unsigned seed) : random_(seed) {}

    headless::MouseSample next() {
        if (left_over_ == 0) {
            geste();
        }
        --left_over_;
        return s_;
    }

    // A key now and then, in one state out of KEY_EVERY: a take-back (Ctrl+Z or Backspace)
    // or H; -1 for none.
    int key() {
        if (between(1, KEY_EVERY) != 1) return -1;
        const int keys[] = {KEY_CTRL_Z, KEY_BACKSPACE, 'h'};
        return keys[between(0, 2)];
    }

  private:
    static constexpr int KEY_EVERY = 300;

    int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_); }
    bool stack(int percent) { return between(1, 100) <= percent; }

    void aim_at(const objet& o) {
        s_.x = between(o.x1, o.x2);
        s_.y = between(o.y1, o.y2);
    }
    void aim_at(game_screen::Point p, int jitter) {
        s_.x = p.x + between(-jitter, jitter);
        s_.y = p.y + between(-jitter, jitter);
    }
    void everywhere() {
        s_.x = between(-2, SCREEN_WIDTH + 1);
        s_.y = between(-2, SCREEN_HEIGHT + 1);
    }

    // Held for a while or let go for a while; now and then both buttons together.
    void press_button(int bouton) {
        s_.buttons = stack(4) ? 3 : bouton;
        left_over_ = between(1, 20);
    }
    void release_button() {
        s_.buttons = 0;
        left_over_ = between(1, 6);
    }

    void geste() {
        // Every press is let go before the next gesture, as a hand would.
        if (s_.buttons != 0) return release_button();
        // The last menu button is "Quitter".
        const int quitter = static_cast<int>(MENU_BUTTON_COUNT) - 1;
        switch (closer::present_screen()) {
        case closer::Screen::Result:
            if (stack(70))
                aim_at(game_screen::result_ok(), 20);
            else
                everywhere();
            return press_button(stack(70) ? 1 : 2);
        case closer::Screen::About:
            if (stack(60))
                aim_at(game_screen::about_ok(), 20);
            else
                everywhere();
            return press_button(stack(70) ? 1 : 2);
        case closer::Screen::Dialog:
            return perso();
        case closer::Screen::Menu:
            break;
        }
        const int r = between(1, 100);
        int lo, la;
        if (r <= 55 && game_screen::board_size_on_screen(lo, la)) {
            // A cell, or the gaps and the frame around it.
            const bords_grille b = BordsGrille(lo, la);
            s_.x = between(b.d1 - 4, b.d3 + 4);
            s_.y = between(b.d2 - 4, b.d4 + 4);
            return press_button(stack(90) ? 1 : 2);
        }
        if (r <= 70) {
            // "Quitter" ends the run, and the next one starts: rarely.
            aim_at(MenuButton(stack(1) ? quitter : between(0, quitter - 1)));
            return press_button(1);
        }
        if (r <= 80) {
            // A press on "Quitter" may be read by the menu's left-click tests: either
            // button alone there quits.
            aim_at(MenuButton(stack(5) ? quitter : between(0, quitter - 1)));
            return press_button(2);
        }
        if (r <= 88) {
            // Wandering with no button: in and out of a help bubble.
            aim_at({between(0, 630), between(0, 200)}, 0);
            s_.buttons = 0;
            left_over_ = between(1, 30);
            return;
        }
        everywhere();
        return press_button(stack(50) ? 1 : 2);
    }

    void perso() {
        const int tops[] = {LIST_WIDTH_TOP, LIST_HEIGHT_TOP, LIST_DEPTH_TOP};
        const int r = between(1, 100);
        if (combolist::ouverte != nullptr && r <= 60) {
            // An item of the open list.
            const combolist& c = *combolist::ouverte;
            s_.x = between(c.x1 + 1, c.x1 + combolist::WIDTH - 1);
            s_.y = c.y1 + combolist::FRAME_TOP + combolist::ITEM_PITCH * between(0, c.nbelem - 1) +
                   between(1, combolist::ITEM_PITCH - 1);
            return press_button(1);
        }
        if (r <= 35) {
            aim_at({game_screen::LIST_ARROW_X, game_screen::list_arrow_y(tops[between(0, 2)])}, 4);
        } else if (r <= 55) {
            aim_at({320 + 25 * between(0, 2), 272}, 5);
        } else if (r <= 70) {
            aim_at(game_screen::dialog_ok(), 15);
        } else if (r <= 80) {
            aim_at(game_screen::dialog_cancel(), 15);
        } else {
            everywhere();
            return release_button();
        }
        return press_button(stack(85) ? 1 : 2);
    }

    std::mt19937 random_;
    headless::MouseSample s_{closer::REST.x, closer::REST.y, 0};
    int left_over_ = 0;
};

struct Totals {
    long reads = 0, games = 0, results = 0, moves = 0, modal_closes = 0, runs = 0;
    long take_backs = 0, hints = 0;
};

// What a run turns on besides the mouse.
struct With {
    bool marks = false;
    bool two_players = false;
    bool keys = false;
};

// One run of the program, from start-up to "Quitter": the monkey's own clicks on
// "Quitter" end it early, the scripted one once `states` states have been driven.
void one_run(MonkeyPlayer& monkey, unsigned seed, long states, long& driven, Totals& t,
             const With& with) {
    headless::reset();
    if (with.marks) settings::set("marks", "on");
    if (with.two_players) settings::set("two_players", "on");
    test_hooks::fix_random_seed(seed + static_cast<unsigned>(t.runs));
    const long blocks = test_hooks::heap_live_blocks();
    std::string first_fault;
    watch::Watcher watcher(
        [&](const std::string& what) {
            if (first_fault.empty()) first_fault = what;
        },
        with.two_players);
    std::optional<closer::Closer> output;
    headless::set_mouse_source([&](long) {
        // After the states, or at the first fault, the scripted "Quitter" takes over.
        if (!output && (driven >= states || watcher.faulted())) output.emplace();
        headless::MouseSample s;
        if (output) {
            s = output->next();
        } else {
            s = monkey.next();
            ++driven;
            const int key = with.keys ? monkey.key() : -1;
            if (key >= 0) {
                headless::push_keys(std::string(1, static_cast<char>(key)));
                watcher.typed(key);
            }
        }
        watcher.read(s);
        return s;
    });
    headless::set_status_read_limit(headless::status_reads() + (states - driven) + 200000, [] {
        std::fprintf(stderr, "monkey: the run did not end after Quitter\n");
        std::abort();
    });

    const int r = alignix_main();
    headless::set_mouse_source(nullptr);
    headless::set_status_read_limit(-1, nullptr);

    const watch::Counts& n = watcher.counts();
    t.reads += n.reads;
    t.games += n.games;
    t.results += n.results;
    t.moves += n.moves;
    t.modal_closes += n.modal_closes;
    t.take_backs += n.take_backs;
    t.hints += n.hints;
    ++t.runs;
    EXPECT_EQ(first_fault, "") << "run " << t.runs << ", mouse state " << driven;
    EXPECT_EQ(r, 0);
    EXPECT_EQ(test_hooks::heap_live_blocks(), blocks) << "blocks left allocated after Quitter";
    headless::reset();
}

// The whole run with the marks, two players or the keys, on or off, `states` mouse states
// by default.
void monkey_runs(const With& with, long default_states) {
    const unsigned seed = static_cast<unsigned>(
        from_env("ALIGNIX_MONKEY_SEED", static_cast<long>(std::random_device{}() & 0x7fffffff)));
    const long states = from_env("ALIGNIX_MONKEY_STATES", default_states);
    std::printf("monkey: seed %u (ALIGNIX_MONKEY_SEED=%u replays it), %ld mouse states\n", seed,
                seed, states);
    SCOPED_TRACE("ALIGNIX_MONKEY_SEED=" + std::to_string(seed));

    MonkeyPlayer monkey(seed);
    Totals t;
    long driven = 0;
    while (driven < states && !::testing::Test::HasFailure())
        one_run(monkey, seed, states, driven, t, with);
    std::printf("monkey: %ld mouse states driven, %ld status reads, %ld runs to \"Quitter\"; %ld "
                "games started, "
                "%ld result windows, %ld player moves, %ld modal screens compared, %ld boards "
                "taken back, %ld hints\n",
                driven, t.reads, t.runs, t.games, t.results, t.moves, t.modal_closes, t.take_backs,
                t.hints);
}

TEST(Monkey, RandomMouseThroughEveryScreenKeepsTheGameSound) { monkey_runs({}, 300000); }

// The marks drawn and taken away, under every bubble and window.
TEST(Monkey, RandomMouseWithTheMarksKeepsTheGameSound) { monkey_runs({true, false}, 100000); }

// Both sides played by the monkey's clicks, the marks on the rings.
TEST(Monkey, RandomMouseWithTwoPlayersKeepsTheGameSound) { monkey_runs({true, true}, 100000); }

// Moves taken back and hints typed in every screen, with the marks; alone and with two
// players.
TEST(Monkey, RandomMouseAndTheGamesKeysKeepTheGameSound) {
    monkey_runs({true, false, true}, 100000);
    monkey_runs({true, true, true}, 100000);
}

} // namespace
