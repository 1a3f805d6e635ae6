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

namespace quitter {

enum class Ecran { Menu, Resultat, APropos, Perso };

// Which window is up; a help bubble shows as the menu (the hand moving away closes it).
inline Ecran ecran_present() {
    if (game_screen::result_window_open()) return Ecran::Resultat;
    if (game_screen::about_open()) return Ecran::APropos;
    if (game_screen::dialog_open()) return Ecran::Perso;
    return Ecran::Menu;
}

using Point = game_screen::Point;
using game_screen::centre;

// The windows' buttons, from the same geometry the game gives them.
inline Point ok_resultat() { return game_screen::result_ok(); }
inline Point ok_apropos() { return game_screen::about_ok(); }
inline Point ok_perso() { return game_screen::dialog_ok(); }
inline Point annuler_perso() { return game_screen::dialog_cancel(); }

// The tops of the dialog's lists: width, height, depth.
constexpr int kListeLargeur = LIST_WIDTH_TOP, kListeHauteur = LIST_HEIGHT_TOP,
              kListeDegre = LIST_DEPTH_TOP;

// Where the hand rests: on no screen the game draws.
constexpr Point kRepos{635, 475};

// One state per status read: the rest position with no button for a few reads, then a
// press on what closes the present screen, held until that screen has changed (a poll
// pass of the dialog reads the mouse a dozen times: a short press could fall between
// the reads of the widget it is meant for); on the menu the press on "Quitter" is held
// until the program ends.
class Sortie {
  public:
    headless::MouseSample suivant() {
        ++lectures_;
        if (repos_ < kRepos_lectures) {
            ++repos_;
            return {kRepos.x, kRepos.y, 0};
        }
        if (appui_ == 0) {
            ecran_ = ecran_present();
            liste_ = combolist::ouverte;
            cible_ = viser();
        } else if (!quitter_ && (appui_ > kAppui_max || ecran_present() != ecran_ ||
                                 combolist::ouverte != liste_)) {
            repos_ = 0;
            appui_ = 0;
            return {kRepos.x, kRepos.y, 0};
        }
        ++appui_;
        return {cible_.x, cible_.y, 1};
    }
    long lectures() const { return lectures_; }

  private:
    static constexpr int kRepos_lectures = 4;
    static constexpr int kAppui_max = 60;

    Point viser() {
        quitter_ = false;
        switch (ecran_) {
        case Ecran::Resultat:
            return ok_resultat();
        case Ecran::APropos:
            return ok_apropos();
        case Ecran::Perso:
            // A press on an open list is the list's: choose its first item first.
            if (liste_ != nullptr) return {liste_->x1 + 20, liste_->y1 + 22};
            return annuler_perso();
        case Ecran::Menu:
            break;
        }
        quitter_ = true;
        return centre(btnquitter);
    }

    int repos_ = 0;
    int appui_ = 0;
    long lectures_ = 0;
    bool quitter_ = false;
    Ecran ecran_ = Ecran::Menu;
    const combolist* liste_ = nullptr;
    Point cible_{kRepos.x, kRepos.y};
};

} // namespace quitter
