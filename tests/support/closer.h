#pragma once
// Ends a whole-program run from whatever screen it stands on: a scripted hand that
// leaves any help bubble, clicks away the result window and the about box, closes an open
// list and cancels the custom dialog, then holds the left button on "Quitter". It works
// out the screen from the framebuffer at each read, so it can take over at any moment,
// including in the middle of someone else's click.
#include "combolist.h"
#include "game_screen.h"
#include "headless.h"
#include "menu.h"
#include "perso.h"

namespace closer {

enum class Screen { Menu, Result, About, Dialog };

// Which window is up; a help bubble shows as the menu (the hand moving away closes it).
inline Screen present_screen() {
    if (game_screen::result_window_open()) return Screen::Result;
    if (game_screen::about_open()) return Screen::About;
    if (game_screen::dialog_open()) return Screen::Dialog;
    return Screen::Menu;
}

using Point = game_screen::Point;
using game_screen::centre;

// Where the hand rests: on no screen the game draws.
constexpr Point REST{635, 475};

// One state per status read: the rest position with no button for a few reads, then a
// press on what closes the present screen, held until that screen has changed (a poll
// pass of the dialog reads the mouse a dozen times: a short press could fall between
// the reads of the widget it is meant for); on the menu the press on "Quitter" is held
// until the program ends.
class Closer {
  public:
    headless::MouseSample next() {
        ++reads_;
        if (rest_ < REST_READS) {
            ++rest_;
            return {REST.x, REST.y, 0};
        }
        if (press_ == 0) {
            screen_ = present_screen();
            open_list_ = combolist::ouverte;
            target_ = aim();
        } else if (!quitting_ && (press_ > MAX_PRESS_READS || present_screen() != screen_ ||
                                  combolist::ouverte != open_list_)) {
            rest_ = 0;
            press_ = 0;
            return {REST.x, REST.y, 0};
        }
        ++press_;
        return {target_.x, target_.y, 1};
    }
    long reads() const { return reads_; }

  private:
    static constexpr int REST_READS = 4;
    static constexpr int MAX_PRESS_READS = 60;

    Point aim() {
        quitting_ = false;
        switch (screen_) {
        case Screen::Result:
            return game_screen::result_ok();
        case Screen::About:
            return game_screen::about_ok();
        case Screen::Dialog:
            // A press on an open list is the list's: choose its first item first.
            if (open_list_ != nullptr) return {open_list_->x1 + 20, open_list_->y1 + 22};
            return game_screen::dialog_cancel();
        case Screen::Menu:
            break;
        }
        quitting_ = true;
        return centre(btnquitter);
    }

    int rest_ = 0;
    int press_ = 0;
    long reads_ = 0;
    bool quitting_ = false;
    Screen screen_ = Screen::Menu;
    const combolist* open_list_ = nullptr;
    Point target_{REST.x, REST.y};
};

} // namespace closer
