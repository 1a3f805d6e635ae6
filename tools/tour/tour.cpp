#include "tour.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "graphics.h"
#include "headless.h"
#include "perso.h"
#include "players.h"
#include "screen.h"
#include "script.h"

namespace {

// Seeds of the fixed runs: with the first, the player opens the first game; with the
// second the scripted player beats the computer at depth 2 (it cannot always). The lost
// and drawn games end so whatever the seed.
constexpr unsigned SEED_PLAYER_OPENS = 11;
constexpr unsigned SEED_WIN = 11;
constexpr unsigned SEED_LOSS = 2;
constexpr unsigned SEED_DRAW = 2;

constexpr long READ_LIMIT = 2000000;

struct Tour {
    std::string outdir;
    std::set<std::string> saved;
    bool failed = false;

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
        build(s);
        script::run_program(seed, s, READ_LIMIT, [] {
            std::fprintf(stderr, "alignix-tour: the script is stuck\n");
            std::exit(1);
        });
        headless::reset();
    }
};

// The dialog's list whose box has its top at `top`: opened, then its item at `position`
// (from 1) chosen; `opened` is called once it is open.
void choose(script::MouseScript& s, int top, int position, std::function<void()> opened = {}) {
    s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(top), script::LEFT, [top, opened] {
         if (!game_screen::list_open(top)) return false;
         if (opened) opened();
         return true;
     }).click(290, game_screen::list_item_y(top, position), script::LEFT, [top] {
        return !game_screen::list_open(top);
    });
}

void play_and_show(script::MouseScript& s, Tour& t, script::Player player, const char* name) {
    s.play(3, 3, std::move(player))
        .run([&t, name] { t.save(name); })
        .click_until_warp(game_screen::result_ok())
        .click(200, 45, script::LEFT, [] { return false; });
}

// The player's cells chosen by `player`, each followed by the computer's answer, until
// the board holds `moves` crosses and as many rings.
void play_moves(script::MouseScript& s, int lo, int la, int moves, script::Player player) {
    auto chosen = std::make_shared<int>(-1);
    s.then([&s, lo, la, moves, player, chosen] {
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
            s.buttons = 0;
            s.x = script::REST_X;
            s.y = script::REST_Y;
            return false;
        }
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
    for (int i : {4, 0, 8, 2, 6, 1, 3, 5, 7})
        if (board[i] == 0) return i;
    return -1;
}

} // namespace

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

int run_tour(const std::string& outdir) {
    Tour t;
    t.outdir = outdir;

    t.run(SEED_PLAYER_OPENS, [&t](script::MouseScript& s) {
        s.run([&t] { t.save("menu.png"); })
            .click(200, 45, script::RIGHT,
                   [&t] {
                       if (!game_screen::bubble_at(200, 45)) return false;
                       t.save("bubble-quitter.png");
                       return true;
                   })
            .click(150, 10, script::RIGHT,
                   [&t] {
                       if (!game_screen::bubble_at(150, 10)) return false;
                       t.save("bubble-perso.png");
                       return true;
                   })
            .wait_warp()
            .click(200, 30, script::LEFT,
                   [&t] {
                       if (!game_screen::about_open()) return false;
                       t.save("about.png");
                       return true;
                   })
            .click_until_warp(game_screen::about_ok())
            .click_until_warp(50, 10)
            .run([&t] { t.save("classique.png"); })
            .click_until_warp(50, 45)
            .run([&t] { t.save("grand.png"); })
            .click(200, 10, script::LEFT, [&t] {
                if (!game_screen::dialog_open()) return false;
                t.save("dialog.png");
                return true;
            });
        // Depth 2, then an 8 x 8 board.
        choose(s, LIST_DEPTH_TOP, 1, [&t] { t.save("dialog-list-open.png"); });
        choose(s, LIST_WIDTH_TOP, 6);
        choose(s, LIST_HEIGHT_TOP, 6);
        s.click_until_warp(game_screen::dialog_ok())
            .wait_warp()
            .run([&t] { t.save("board-8x8.png"); })
            .click(200, 45, script::LEFT, [] { return false; });
    });

    // The won game: the dialog at depth 2, where the computer sees one move ahead only.
    t.run(SEED_WIN, [&t](script::MouseScript& s) {
        s.click(200, 10, script::LEFT, [] { return game_screen::dialog_open(); });
        choose(s, LIST_DEPTH_TOP, 1);
        s.click_until_warp(game_screen::dialog_ok());
        play_and_show(s, t, script::against_computer(3, 3, 3, 2, script::Goal::win), "win.png");
    });

    t.run(SEED_LOSS, [&t](script::MouseScript& s) {
        s.click_until_warp(50, 10);
        play_and_show(s, t, script::perfect(3, 3, 3, true), "loss.png");
    });

    t.run(SEED_DRAW, [&t](script::MouseScript& s) {
        s.click_until_warp(50, 10);
        play_and_show(s, t, script::perfect(3, 3, 3), "draw.png");
    });

    // A Classique game in progress, two moves each.
    t.run(SEED_PLAYER_OPENS, [&t](script::MouseScript& s) {
        s.click_until_warp(50, 10);
        play_moves(s, 3, 3, 2, centre_first);
        s.run([&t] { t.save("game.png"); }).click(200, 45, script::LEFT, [] { return false; });
    });

    for (const std::string& name : tour_pictures()) {
        if (t.saved.count(name) == 0) {
            std::fprintf(stderr, "alignix-tour: %s was not taken\n", name.c_str());
            t.failed = true;
        }
    }
    return t.failed ? 1 : 0;
}
