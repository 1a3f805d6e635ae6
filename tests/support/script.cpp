#include "script.h"

#include <memory>
#include <string>

#include "alignix_main.h"
#include "apropos.h"
#include "fenetre.h"
#include "graphics.h"
#include "jeu.h"
#include "perso.h"
#include "plateau.h"
#include "screen.h"
#include "test_hooks.h"

namespace script {

namespace {

int cell_left(int i, int lo, int la) { return BordsGrille(lo, la).d1 + CELL_PITCH * (i % la); }
int cell_top(int i, int lo, int la) { return BordsGrille(lo, la).d2 + CELL_PITCH * (i / la); }

Point centre(const objet& o) { return {(o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2}; }

} // namespace

MouseScript& MouseScript::then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

MouseScript& MouseScript::run(std::function<void()> action) {
    return then([action] {
        action();
        return true;
    });
}

MouseScript& MouseScript::go(int to_x, int to_y) {
    return then([this, to_x, to_y] {
        x = to_x;
        y = to_y;
        return true;
    });
}

MouseScript& MouseScript::wait(std::function<bool()> until) { return then(until); }

MouseScript& MouseScript::click(int at_x, int at_y, int with, std::function<bool()> until) {
    // The hand comes over the place some reads before it presses, as a hand does; a
    // poll that tests several places then sees it there before the press.
    auto hover = std::make_shared<int>(0);
    then([this, at_x, at_y, with, hover] {
        x = at_x;
        y = at_y;
        if (++*hover <= HOVER_READS) return false;
        buttons = with;
        return true;
    });
    // The press is seen by at least one read before `until` is asked.
    auto pressed = std::make_shared<bool>(false);
    then([this, pressed, until] {
        if (!*pressed) {
            *pressed = true;
            return false;
        }
        if (!until()) return false;
        warps_at_release_ = warps;
        return true;
    });
    // Two reads see the hand at rest, so that a poll testing two places (a bubble and
    // its button) sees it gone from both before the next step moves it.
    auto rest_reads = std::make_shared<int>(0);
    return then([this, rest_reads] {
        buttons = 0;
        x = REST_X;
        y = REST_Y;
        return ++*rest_reads > 2;
    });
}

MouseScript& MouseScript::click_until_warp(int at_x, int at_y, int with) {
    auto start = std::make_shared<long>(-1);
    then([this, start] {
        *start = warps;
        return true;
    });
    return click(at_x, at_y, with, [this, start] { return warps > *start; });
}

MouseScript& MouseScript::wait_warp() {
    return then([this] { return warps > warps_at_release_; });
}

MouseScript& MouseScript::play(int lo, int la, Player player) {
    auto chosen = std::make_shared<int>(-1);
    return then([this, lo, la, player, chosen] {
        if (result_window_open()) {
            buttons = 0;
            return true;
        }
        if (*chosen >= 0) {
            if (cell_on_screen(*chosen, lo, la) != -1) return false; // held until the cross shows
            *chosen = -1;
            buttons = 0;
            x = REST_X;
            y = REST_Y;
            return false;
        }
        int board[100];
        board_on_screen(lo, la, board);
        *chosen = player(board);
        x = cell_centre_x(*chosen, lo, la);
        y = cell_centre_y(*chosen, lo, la);
        buttons = LEFT;
        return false;
    });
}

int run_program(unsigned seed, MouseScript& s, long read_limit, std::function<void()> on_stuck) {
    headless::reset();
    test_hooks::fix_random_seed(seed);
    s.install();
    headless::set_status_read_limit(read_limit, std::move(on_stuck));
    struct Detach {
        ~Detach() {
            headless::set_mouse_source(nullptr);
            headless::set_status_read_limit(-1, nullptr);
        }
    } detach;
    return alignix_main();
}

void MouseScript::install() {
    headless::set_mouse_source([this](long) { return next(); });
}

headless::MouseSample MouseScript::next() {
    const headless::MouseSample d = headless::driver_pointer();
    if (have_last_ && (d.x != last_.x || d.y != last_.y)) {
        x = d.x;
        y = d.y;
        ++warps;
    }
    while (!steps_.empty()) {
        // Called in place, so a step may keep state of its own; a step may queue more
        // steps, which leaves the deque's elements where they are.
        if (!steps_.front()()) break;
        steps_.pop_front();
    }
    last_ = headless::MouseSample{x, y, buttons};
    have_last_ = true;
    return last_;
}

int cell_on_screen(int i, int lo, int la) {
    const int left = cell_left(i, lo, la);
    const int top = cell_top(i, lo, la);
    if (screen::pixel(left + 15, top + 15) == BLACK) return -1;
    if (screen::pixel(left + 28, top + 15) == LIGHTRED) return 1;
    return 0;
}

void board_on_screen(int lo, int la, int* board) {
    for (int i = 0; i < lo * la; i++)
        board[i] = cell_on_screen(i, lo, la);
}

bool board_size_on_screen(int& lo, int& la) {
    for (lo = 3; lo <= 8; ++lo)
        for (la = 3; la <= 8; ++la) {
            const bords_grille b = BordsGrille(lo, la);
            if (screen::text_at(b.d1 + LABEL_LEFT, b.d2 - LABEL_ABOVE, 8, WHITE) == "Alignix ")
                return true;
        }
    return false;
}

int cell_centre_x(int i, int lo, int la) { return cell_left(i, lo, la) + 15; }
int cell_centre_y(int i, int lo, int la) { return cell_top(i, lo, la) + 15; }

// Every window of the game opens at the same corner, and a window writes its title 15
// pixels right of its left edge and 10 below its top.
bool window_title_is(const char* title) {
    static_assert(RESULT_X1 == DIALOG_X1 && RESULT_Y1 == DIALOG_Y1 && ABOUT_X1 == DIALOG_X1 &&
                      ABOUT_Y1 == DIALOG_Y1,
                  "the game's windows share their top left corner");
    const std::string t(title);
    return screen::text_at(DIALOG_X1 + 15, DIALOG_Y1 + 10, static_cast<int>(t.size()), WHITE) == t;
}

bool result_window_open() { return window_title_is("Resultat de la partie  : "); }
bool dialog_open() { return window_title_is("Personnaliser"); }
bool about_open() { return window_title_is("Alignix 2.0"); }

bool list_open(int top) {
    return screen::pixel(300, top + 18) == BLACK && screen::pixel(300, top + 20) == WHITE;
}

Point result_ok() {
    fenetre1 w;
    w.init("Resultat de la partie  : ", "  OK  ", RESULT_X1, RESULT_Y1, RESULT_X2, RESULT_Y2);
    return centre(w.bt1);
}
Point about_ok() {
    fenetre1 w;
    w.init("Alignix 2.0", "  OK  ", ABOUT_X1, ABOUT_Y1, ABOUT_X2, ABOUT_Y2);
    return centre(w.bt1);
}
Point dialog_ok() {
    fenetre2 w;
    w.init("Personnaliser", "   OK  ", "Annuler", DIALOG_X1, DIALOG_Y1, DIALOG_X2, DIALOG_Y2);
    return centre(w.bt1);
}
Point dialog_cancel() {
    fenetre2 w;
    w.init("Personnaliser", "   OK  ", "Annuler", DIALOG_X1, DIALOG_Y1, DIALOG_X2, DIALOG_Y2);
    return centre(w.bt2);
}

bool bubble_at(int bx, int by) {
    return screen::pixel(bx + 20, by) == WHITE && screen::pixel(bx + 20, by + 20) == YELLOW;
}

} // namespace script
