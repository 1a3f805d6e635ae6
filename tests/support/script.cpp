#include "script.h"

#include <memory>
#include <string>

#include "alignix_main.h"
#include "settings.h"
#include "test_hooks.h"

namespace script {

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
        if (game_screen::result_window_open()) {
            buttons = 0;
            return true;
        }
        if (*chosen >= 0) {
            if (game_screen::cell_on_screen(*chosen, lo, la) == 0)
                return false; // held until the symbol shows
            *chosen = -1;
            buttons = 0;
            x = REST_X;
            y = REST_Y;
            return false;
        }
        int board[100];
        game_screen::board_on_screen(lo, la, board);
        *chosen = player(board);
        x = game_screen::cell_centre_x(*chosen, lo, la);
        y = game_screen::cell_centre_y(*chosen, lo, la);
        buttons = LEFT;
        return false;
    });
}

void choose(MouseScript& s, int top, int position, int item_x, std::function<void()> opened) {
    s.click(game_screen::LIST_ARROW_X, game_screen::list_arrow_y(top), LEFT, [top, opened] {
         if (!game_screen::list_open(top)) return false;
         if (opened) opened();
         return true;
     }).click(item_x, game_screen::list_item_y(top, position), LEFT, [top] {
        return !game_screen::list_open(top);
    });
}

int run_program(unsigned seed, MouseScript& s, long read_limit, std::function<void()> on_stuck) {
    headless::reset();
    for (const auto& [name, value] : s.settings)
        settings::set(name, value);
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

} // namespace script
