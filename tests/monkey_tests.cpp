// A monkey at the mouse: the real program (alignix_main, headless) driven by random mouse
// states, aimed at the menu, the board, the dialog's widgets and the windows' buttons,
// either or both buttons held for a while and let go, through every screen of the game.
// The watcher checks every status read (pointer count, modal screens putting the
// screen back, heap at rest, board against the symbols drawn); at "Quitter" main returns
// with nothing left allocated.
//
// ALIGNIX_MONKEY_SEED replays a run (its seed is printed); ALIGNIX_MONKEY_STATES sets
// how many mouse states it drives (300000 by default). A longer run:
//   ALIGNIX_MONKEY_STATES=5000000 build-asan/tests/monkey_tests
#include "alignix_main.h"

#include "support/closer.h"
#include "support/watcher.h"

#include "headless.h"
#include "menu.h"
#include "plateau.h"
#include "script.h"
#include "test_hooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace {

long depuis_env(const char* nom, long defaut) {
    const char* v = std::getenv(nom);
    return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : defaut;
}

class Singe {
  public:
    explicit Singe(unsigned graine) : hasard_(graine) {}

    headless::MouseSample next() {
        if (reste_ == 0) {
            geste();
        }
        --reste_;
        return s_;
    }

  private:
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard_); }
    bool pile(int pour_cent) { return entre(1, 100) <= pour_cent; }

    void viser(const objet& o) {
        s_.x = entre(o.x1, o.x2);
        s_.y = entre(o.y1, o.y2);
    }
    void viser(game_screen::Point p, int jeu) {
        s_.x = p.x + entre(-jeu, jeu);
        s_.y = p.y + entre(-jeu, jeu);
    }
    void partout() {
        s_.x = entre(-2, SCREEN_WIDTH + 1);
        s_.y = entre(-2, SCREEN_HEIGHT + 1);
    }

    // Held for a while or let go for a while; now and then both buttons together.
    void appui(int bouton) {
        s_.buttons = pile(4) ? 3 : bouton;
        reste_ = entre(1, 20);
    }
    void relache() {
        s_.buttons = 0;
        reste_ = entre(1, 6);
    }

    void geste() {
        // Every press is let go before the next gesture, as a hand would.
        if (s_.buttons != 0) return relache();
        // The last menu button is "Quitter".
        const int quitter = static_cast<int>(MENU_BUTTON_COUNT) - 1;
        switch (closer::present_screen()) {
        case closer::Screen::Result:
            if (pile(70))
                viser(game_screen::result_ok(), 20);
            else
                partout();
            return appui(pile(70) ? 1 : 2);
        case closer::Screen::About:
            if (pile(60))
                viser(game_screen::about_ok(), 20);
            else
                partout();
            return appui(pile(70) ? 1 : 2);
        case closer::Screen::Dialog:
            return perso();
        case closer::Screen::Menu:
            break;
        }
        const int r = entre(1, 100);
        int lo, la;
        if (r <= 55 && game_screen::board_size_on_screen(lo, la)) {
            // A cell, or the gaps and the frame around it.
            const bords_grille b = BordsGrille(lo, la);
            s_.x = entre(b.d1 - 4, b.d3 + 4);
            s_.y = entre(b.d2 - 4, b.d4 + 4);
            return appui(pile(90) ? 1 : 2);
        }
        if (r <= 70) {
            // "Quitter" ends the run, and the next one starts: rarely.
            viser(menu_button(pile(1) ? quitter : entre(0, quitter - 1)));
            return appui(1);
        }
        if (r <= 80) {
            // A press on "Quitter" may be read by the menu's left-click tests: either
            // button alone there quits.
            viser(menu_button(pile(5) ? quitter : entre(0, quitter - 1)));
            return appui(2);
        }
        if (r <= 88) {
            // Wandering with no button: in and out of a help bubble.
            viser({entre(0, 630), entre(0, 200)}, 0);
            s_.buttons = 0;
            reste_ = entre(1, 30);
            return;
        }
        partout();
        return appui(pile(50) ? 1 : 2);
    }

    void perso() {
        const int hauts[] = {LIST_WIDTH_TOP, LIST_HEIGHT_TOP, LIST_DEPTH_TOP};
        const int r = entre(1, 100);
        if (combolist::ouverte != nullptr && r <= 60) {
            // An item of the open list.
            const combolist& c = *combolist::ouverte;
            s_.x = entre(c.x1 + 1, c.x1 + combolist::WIDTH - 1);
            s_.y = c.y1 + combolist::FRAME_TOP + combolist::ITEM_PITCH * entre(0, c.nbelem - 1) +
                   entre(1, combolist::ITEM_PITCH - 1);
            return appui(1);
        }
        if (r <= 35) {
            viser({game_screen::LIST_ARROW_X, game_screen::list_arrow_y(hauts[entre(0, 2)])}, 4);
        } else if (r <= 55) {
            viser({320 + 25 * entre(0, 2), 272}, 5);
        } else if (r <= 70) {
            viser(game_screen::dialog_ok(), 15);
        } else if (r <= 80) {
            viser(game_screen::dialog_cancel(), 15);
        } else {
            partout();
            return relache();
        }
        return appui(pile(85) ? 1 : 2);
    }

    std::mt19937 hasard_;
    headless::MouseSample s_{closer::REST.x, closer::REST.y, 0};
    int reste_ = 0;
};

struct Totaux {
    long reads = 0, games = 0, results = 0, moves = 0, modal_closes = 0, executions = 0;
};

// One run of the program, from start-up to "Quitter": the monkey's own clicks on
// "Quitter" end it early, the scripted one once `etats` states have been driven.
void une_execution(Singe& singe, unsigned graine, long etats, long& menees, Totaux& t) {
    headless::reset();
    test_hooks::fix_random_seed(graine + static_cast<unsigned>(t.executions));
    const long blocs = test_hooks::heap_live_blocks();
    std::string premiere_faute;
    watch::Watcher veille([&](const std::string& quoi) {
        if (premiere_faute.empty()) premiere_faute = quoi;
    });
    std::optional<closer::Closer> sortie;
    headless::set_mouse_source([&](long) {
        // After the states, or at the first fault, the scripted "Quitter" takes over.
        if (!sortie && (menees >= etats || veille.faulted())) sortie.emplace();
        headless::MouseSample s;
        if (sortie) {
            s = sortie->next();
        } else {
            s = singe.next();
            ++menees;
        }
        veille.read(s);
        return s;
    });
    headless::set_status_read_limit(headless::status_reads() + (etats - menees) + 200000, [] {
        std::fprintf(stderr, "monkey: the run did not end after Quitter\n");
        std::abort();
    });

    const int r = alignix_main();
    headless::set_mouse_source(nullptr);
    headless::set_status_read_limit(-1, nullptr);

    const watch::Counts& n = veille.counts();
    t.reads += n.reads;
    t.games += n.games;
    t.results += n.results;
    t.moves += n.moves;
    t.modal_closes += n.modal_closes;
    ++t.executions;
    EXPECT_EQ(premiere_faute, "") << "run " << t.executions << ", mouse state " << menees;
    EXPECT_EQ(r, 0);
    EXPECT_EQ(test_hooks::heap_live_blocks(), blocs) << "blocks left allocated after Quitter";
    headless::reset();
}

TEST(Monkey, RandomMouseThroughEveryScreenKeepsTheGameSound) {
    const unsigned graine = static_cast<unsigned>(
        depuis_env("ALIGNIX_MONKEY_SEED", static_cast<long>(std::random_device{}() & 0x7fffffff)));
    const long etats = depuis_env("ALIGNIX_MONKEY_STATES", 300000);
    std::printf("monkey: seed %u (ALIGNIX_MONKEY_SEED=%u replays it), %ld mouse states\n", graine,
                graine, etats);
    SCOPED_TRACE("ALIGNIX_MONKEY_SEED=" + std::to_string(graine));

    Singe singe(graine);
    Totaux t;
    long menees = 0;
    while (menees < etats && !HasFailure())
        une_execution(singe, graine, etats, menees, t);
    std::printf("monkey: %ld mouse states driven, %ld status reads, %ld runs to \"Quitter\"; %ld "
                "games started, "
                "%ld result windows, %ld player moves, %ld modal screens compared\n",
                menees, t.reads, t.executions, t.games, t.results, t.moves, t.modal_closes);
}

} // namespace
