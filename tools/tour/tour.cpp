/*
 * Drives the game through five scripted runs and saves PNGs at chosen moments. For each run,
 * run_tour gives its Tour a seed and a function that queues mouse steps on a fresh MouseScript;
 * the queue is played by run_program, which calls back into the lambdas that save the pictures.
 * Many steps wait for a condition read from the screen before the script goes on, and each run
 * ends with a click on QUITTER. The names saved gather in the Tour and are checked at the end
 * against tour_pictures, so a step that was never reached still makes the tour fail.
 */
#include "tour.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "graphics.h"
#include "headless.h"
#include "perso.h"
#include "players.h"
#include "screen.h"
#include "script.h"

namespace {

using game_screen::CLASSIQUE;
using game_screen::GRAND;
using game_screen::PERSO;
using game_screen::POINT;
using game_screen::QUITTER;

// Seeds of the fixed runs: with the first, the player opens the first game; with the
// second the scripted player beats the computer at depth 2 (it cannot always). The lost
// and drawn games end so whatever the seed.
constexpr unsigned SEED_PLAYER_OPENS = script::PLAYER_OPENS;
constexpr unsigned SEED_WIN = script::PLAYER_OPENS;
constexpr unsigned SEED_LOSS = script::COMPUTER_OPENS;
constexpr unsigned SEED_DRAW = script::COMPUTER_OPENS;

// A help bubble opens where it was asked for: these spots keep the pictured ones whole on
// the screen.
constexpr game_screen::Point QUITTER_HELP{200, 45};
constexpr game_screen::Point PERSO_HELP{150, 10};
// The edges count as inside, on all four sides.
constexpr bool inside(const Rect& r, game_screen::Point p) {
    return p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2;
}
// If a button is moved away from its help spot, the build stops here, rather than the tour waiting
// for a bubble that does not open.
static_assert(inside(QUITTER, QUITTER_HELP) && inside(PERSO, PERSO_HELP),
              "each bubble is asked for on its button");

constexpr long READ_LIMIT = 2000000;

// What the runs share: `saved` holds just the names whose file was written, and `failed`, once
// set, stays set until run_tour returns its status.
struct Tour {
    std::string outdir;
    std::string lang;
    std::set<std::string> saved;
    bool failed = false;

    // A failed write does not stop the run. The name stays out of `saved`, so run_tour also lists
    // it at the end as not taken.
    void save(const std::string& name) {
        const std::string path = outdir + "/" + name;
        if (screen::save_png(path.c_str()))
            saved.insert(name);
        else {
            std::fprintf(stderr, "alignix-tour: cannot write %s\n", path.c_str());
            failed = true;
        }
    }

    // One run of the program with the first side drawn from `seed`, scripted by `build`.
    template <typename Build> void run(unsigned seed, Build build) {
        script::MouseScript s;
        s.settings["lang"] = lang;
        build(s);
        // A stuck script ends the whole process with status 1: the later runs are not played and
        // the final check of names is not reached.
        script::run_program(seed, s, READ_LIMIT, [] {
            std::fprintf(stderr, "alignix-tour: the script is stuck\n");
            std::exit(1);
        });
        // The next run starts the program again in this same process, so the headless state is
        // reset in between.
        headless::reset();
    }
};

// Plays a 3 x 3 game to its end, saves the result under `name`, closes the result box and quits.
// The step keeps the pointer `name`, not a copy of the text, so the text must outlive the run;
// string literals do. The last click's condition never holds: that step lasts until the program
// ends.
void play_and_show(script::MouseScript& s, Tour& t, script::Player player, const char* name) {
    s.play(3, 3, std::move(player))
        .run([&t, name] { t.save(name); })
        .click_until_warp(game_screen::result_ok())
        .click(centre_x(QUITTER), centre_y(QUITTER), script::LEFT, [] { return false; });
}

// The player's cells chosen by `player`, each followed by the computer's answer, until
// the board holds `moves` crosses and as many rings.
void play_moves(script::MouseScript& s, int lo, int la, int moves, script::Player player) {
    // The cell being pressed, or -1 for none. It is shared because the step is called many times,
    // long after play_moves has returned.
    auto chosen = std::make_shared<int>(-1);
    s.then([&s, lo, la, moves, player, chosen] {
        // Room for 100 cells, so lo * la must not exceed that. The board is read afresh from the
        // screen at each call: -1 is a cross, 1 a ring, 0 an empty cell.
        int board[100];
        game_screen::board_on_screen(lo, la, board);
        int crosses = 0, rings = 0;
        for (int i = 0; i < lo * la; i++) {
            crosses += board[i] == -1;
            rings += board[i] == 1;
        }
        if (*chosen >= 0) {
            if (board[*chosen] != -1) return false; // held until the cross shows
            *chosen = -1;
            // The button is released and the pointer put aside in a call of its own, so that the
            // program sees the release before the next press.
            s.buttons = 0;
            s.x = script::REST_X;
            s.y = script::REST_Y;
            return false;
        }
        // This wait comes before the test for the end, so the computer's last answer is on the
        // board when the step finishes. With moves = 2, crosses and rings go 0-0 (press), 1-0
        // (wait), 1-1 (press), 2-1 (wait), 2-2 (done).
        if (rings < crosses) return false;
        if (crosses == moves) return true;
        *chosen = player(board);
        s.x = game_screen::cell_centre_x(*chosen, lo, la);
        s.y = game_screen::cell_centre_y(*chosen, lo, la);
        s.buttons = script::LEFT;
        return false;
    });
}

// The centre, then the corners and the edges.
int centre_first(const int* board) {
    // These indexes suit a 3 x 3 board only, where 4 is the centre. If the player holds 4 and the
    // computer answers on 0, the next choice is 8.
    for (int i : {4, 0, 8, 2, 6, 1, 3, 5, 7})
        if (board[i] == 0) return i;
    return -1;
}

} // namespace

// The list run_tour checks against: a name added here without a matching save makes the tour fail,
// and a picture saved but not listed here is not checked.
const std::vector<std::string>& tour_pictures() {
    static const std::vector<std::string> names = {
        "menu.png",         "bubble-quitter.png",
        "bubble-perso.png", "about.png",
        "classique.png",    "grand.png",
        "dialog.png",       "dialog-list-open.png",
        "board-8x8.png",    "win.png",
        "loss.png",         "draw.png",
        "game.png",
    };
    return names;
}

int run_tour(const std::string& outdir, const std::string& lang) {
    Tour t;
    t.outdir = outdir;
    t.lang = lang;

    t.run(SEED_PLAYER_OPENS, [&t](script::MouseScript& s) {
        s.run([&t] { t.save("menu.png"); })
            .click(QUITTER_HELP.x, QUITTER_HELP.y, script::RIGHT,
                   [&t] {
                       // False means not yet: the condition is asked again until the bubble shows,
                       // and the picture is taken just before the true that ends the step.
                       if (!game_screen::bubble_at(QUITTER_HELP.x, QUITTER_HELP.y)) return false;
                       t.save("bubble-quitter.png");
                       return true;
                   })
            .click(PERSO_HELP.x, PERSO_HELP.y, script::RIGHT,
                   [&t] {
                       if (!game_screen::bubble_at(PERSO_HELP.x, PERSO_HELP.y)) return false;
                       t.save("bubble-perso.png");
                       return true;
                   })
            .wait_warp()
            .click(centre_x(POINT), centre_y(POINT), script::LEFT,
                   [&t] {
                       if (!game_screen::about_open()) return false;
                       t.save("about.png");
                       return true;
                   })
            .click_until_warp(game_screen::about_ok())
            .click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE))
            .run([&t] { t.save("classique.png"); })
            .click_until_warp(centre_x(GRAND), centre_y(GRAND))
            .run([&t] { t.save("grand.png"); })
            .click(centre_x(PERSO), centre_y(PERSO), script::LEFT, [&t] {
                if (!game_screen::dialog_open()) return false;
                t.save("dialog.png");
                return true;
            });
        // Depth 2, then an 8 x 8 board.
        script::choose(s, LIST_DEPTH_TOP, 1, game_screen::LIST_ITEM_X,
                       [&t] { t.save("dialog-list-open.png"); });
        // The last number is a place in the list, counted from 0, not the value: place 6 gives a
        // side of 8, as place 1 gave depth 2.
        script::choose(s, LIST_WIDTH_TOP, 6);
        script::choose(s, LIST_HEIGHT_TOP, 6);
        s.click_until_warp(game_screen::dialog_ok())
            .wait_warp()
            .run([&t] { t.save("board-8x8.png"); })
            .click(centre_x(QUITTER), centre_y(QUITTER), script::LEFT, [] { return false; });
    });

    // The won game: the dialog at depth 2, where the computer sees one move ahead only.
    t.run(SEED_WIN, [&t](script::MouseScript& s) {
        s.click(centre_x(PERSO), centre_y(PERSO), script::LEFT,
                [] { return game_screen::dialog_open(); });
        script::choose(s, LIST_DEPTH_TOP, 1);
        s.click_until_warp(game_screen::dialog_ok());
        // The 2 is the depth just chosen in the dialog; change both together, or the scripted
        // player plans against another opponent.
        play_and_show(s, t, script::against_computer(3, 3, 3, 2, script::Goal::win), "win.png");
    });

    t.run(SEED_LOSS, [&t](script::MouseScript& s) {
        s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
        // Same seed and same Classique game as the drawn run below: the extra `true` alone turns
        // the draw into a loss.
        play_and_show(s, t, script::perfect(3, 3, 3, true), "loss.png");
    });

    t.run(SEED_DRAW, [&t](script::MouseScript& s) {
        s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
        play_and_show(s, t, script::perfect(3, 3, 3), "draw.png");
    });

    // A Classique game in progress, two moves each.
    t.run(SEED_PLAYER_OPENS, [&t](script::MouseScript& s) {
        s.click_until_warp(centre_x(CLASSIQUE), centre_y(CLASSIQUE));
        play_moves(s, 3, 3, 2, centre_first);
        s.run([&t] {
             t.save("game.png");
         }).click(centre_x(QUITTER), centre_y(QUITTER), script::LEFT, [] { return false; });
    });

    for (const std::string& name : tour_pictures()) {
        if (t.saved.count(name) == 0) {
            std::fprintf(stderr, "alignix-tour: %s was not taken\n", name.c_str());
            t.failed = true;
        }
    }
    return t.failed ? 1 : 0;
}
