#pragma once
// Watches a whole-program run from inside its mouse: called at every status read, it
// checks what the program must hold at that moment, from the driver, the heap counter
// and the framebuffer alone.
//
// - The pointer: shown (driver count 0) or hidden once (-1), never polled hidden for
//   long, and CACHE_MOUSE never below the driver's count. (It may run above it: the
//   menu shows the pointer again after a bubble or a window that already showed it, and
//   the driver, unlike CACHE_MOUSE, does not count past 0.)
// - Modal screens: the screen when the menu or the board was last polled is kept; when a
//   window or a help bubble has been up and they are polled again, everything outside the
//   menu must be as it was (unless the window started a new game).
// - The heap: while the menu or the board is polled, exactly the blocks held at the
//   first read.
// - The board, read from the screen: within a game cells only gain symbols, one cross
//   where the player pressed and one ring between two polls; a new game (told by the
//   300 ms pause that starts every game) begins empty or with the ring in the centre,
//   opened by the other side than the game before.
//
// The screen is only looked at again when the framebuffer has changed.
#include "framebuffer.h"
#include "game_screen.h"
#include "graphics.h"
#include "headless.h"
#include "jeu.h"
#include "menu.h"
#include "mouse_v2.h"
#include "plateau.h"
#include "quitter.h"
#include "regles.h"
#include "screen.h"
#include "screen_check.h"
#include "test_hooks.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace surveillance {

struct Compteurs {
    long lectures = 0;
    long parties = 0;   // games started
    long resultats = 0; // result windows shown
    long modales = 0;   // modal screens seen closing onto the same game and compared
    long coups = 0;     // moves of the player seen on the board
};

class Surveillant {
  public:
    using Faute = std::function<void(const std::string&)>;

    explicit Surveillant(Faute faute) : faute_(std::move(faute)) {}

    // At every status read, with the state this read is about to hand out.
    void lecture(const headless::MouseSample& s) {
        if (n_.lectures++ == 0) {
            base_ = test_hooks::heap_live_blocks();
            delais_ = headless::delays_ms();
        }
        pointeur();
        if (fb::version != version_) {
            version_ = fb::version;
            analyser();
        }
        if (repos() && test_hooks::heap_live_blocks() != base_)
            signaler("heap blocks held while the menu or the board is polled: " +
                     std::to_string(test_hooks::heap_live_blocks() - base_));
        if (s.buttons & 2) ancre_ = {s.x, s.y};
        derniere_ = s;
    }

    const Compteurs& compteurs() const { return n_; }
    long base() const { return base_; }
    bool en_faute() const { return en_faute_; }

  private:
    static constexpr int MAX_HIDDEN_READS = 24;

    void signaler(const std::string& quoi) {
        en_faute_ = true;
        faute_(quoi + " (status read " + std::to_string(n_.lectures) + ")");
    }

    void pointeur() {
        const int c = headless::driver_show_count();
        if (CACHE_MOUSE < c)
            signaler("CACHE_MOUSE is " + std::to_string(CACHE_MOUSE) +
                     ", below the driver's count " + std::to_string(c));
        if (c != 0 && c != -1)
            signaler("the pointer's show count is " + std::to_string(c) + " at a read");
        caches_ = c == -1 ? caches_ + 1 : 0;
        if (caches_ > MAX_HIDDEN_READS) signaler("the mouse is polled with the pointer hidden");
    }

    bool repos() const { return ecran_ == quitter::Ecran::Menu && !bulle_; }

    void analyser() {
        const quitter::Ecran avant = ecran_;
        ecran_ = quitter::ecran_present();
        bulle_ = ecran_ == quitter::Ecran::Menu && game_screen::bubble_at(ancre_.x, ancre_.y);
        if (!repos()) {
            if (ecran_ == quitter::Ecran::Resultat && avant != quitter::Ecran::Resultat) {
                ++n_.resultats;
                ++resultats_depuis_;
            }
            modale_ = true;
            resultat_ |= ecran_ == quitter::Ecran::Resultat;
            perso_ |= ecran_ == quitter::Ecran::Perso;
            return;
        }
        // A confirmed dialog starts a new game; a result window is always followed by one.
        if (modale_ && !resultat_ && !(perso_ && btnperso.est_actif == 1) && image_) {
            for (int y = 0; y < SCREEN_HEIGHT; ++y)
                for (int x = y <= MENU_Y2 ? MENU_X2 + 1 : 0; x < SCREEN_WIDTH; ++x)
                    if (screen::pixel(x, y) != image_->at(x, y)) {
                        signaler("a modal screen did not leave the screen as it found it, at (" +
                                 std::to_string(x) + ", " + std::to_string(y) + ")");
                        y = SCREEN_HEIGHT;
                        break;
                    }
            ++n_.modales;
        }
        modale_ = resultat_ = perso_ = false;
        image_.emplace();
        plateau();
    }

    void plateau() {
        int lo, la;
        if (!game_screen::board_size_on_screen(lo, la)) return;
        int T[100] = {};
        int croix = 0, ronds = 0;
        for (int i = 0; i < lo * la; ++i) {
            T[i] = game_screen::cell_on_screen(i, lo, la);
            croix += T[i] == -1;
            ronds += T[i] == 1;
        }
        if (ronds - croix != 0 && ronds - croix != 1)
            signaler(std::to_string(croix) + " crosses and " + std::to_string(ronds) +
                     " rings on the board");

        // Every game starts with a pause, every result window with a longer one.
        const long d = headless::delays_ms() - delais_ - long{RESULT_PAUSE_MS} * resultats_depuis_;
        delais_ = headless::delays_ms();
        resultats_depuis_ = 0;
        if (d < 0 || d % GAME_START_PAUSE_MS != 0)
            signaler("pauses of " + std::to_string(d) + " ms besides the result windows'");
        const long nouvelles = d / GAME_START_PAUSE_MS;
        if (nouvelles > 0 || lo_ == 0) {
            ++n_.parties;
            const int ouvreur = ronds == 1 ? 1 : -1;
            if (croix != 0 || ronds > 1 || (ronds == 1 && T[milieu(lo, la)] != 1))
                signaler(
                    "a new game does not start empty or with the computer's ring in the centre");
            if (ouvreur_ != 0 && ouvreur == ouvreur_)
                signaler("the same side opened two games running");
            ouvreur_ = ouvreur;
        } else {
            if (lo != lo_ || la != la_) signaler("the board changed size within a game");
            int plus_croix = 0, plus_ronds = 0, nouvelle = -1;
            for (int i = 0; i < lo * la; ++i) {
                if (T_[i] != 0 && T[i] != T_[i]) signaler("a symbol changed or went within a game");
                if (T_[i] == 0 && T[i] == -1) ++plus_croix, nouvelle = i;
                if (T_[i] == 0 && T[i] == 1) ++plus_ronds;
            }
            if (!(plus_croix == 0 && plus_ronds == 0) && !(plus_croix == 1 && plus_ronds == 1))
                signaler("between two polls the board gained " + std::to_string(plus_croix) +
                         " crosses and " + std::to_string(plus_ronds) + " rings");
            if (plus_croix == 1) {
                ++n_.coups;
                const bords_grille b = BordsGrille(lo, la);
                const int X = (derniere_.x - b.d1) / CELL_PITCH,
                          Y = (derniere_.y - b.d2) / CELL_PITCH;
                if (derniere_.buttons != 1 || derniere_.x < b.d1 + 2 || derniere_.x > b.d3 - 2 ||
                    derniere_.y < b.d2 + 2 || derniere_.y > b.d4 - 2 || X + Y * la != nouvelle)
                    signaler("the player's cross is not where the left button was pressed");
            }
        }
        lo_ = lo;
        la_ = la;
        std::memcpy(T_, T, sizeof T);
    }

    Faute faute_;
    Compteurs n_;
    bool en_faute_ = false;
    long base_ = 0;
    long delais_ = 0;
    long resultats_depuis_ = 0;
    unsigned long version_ = ~0ul;
    int caches_ = 0;
    quitter::Ecran ecran_ = quitter::Ecran::Menu;
    bool bulle_ = false;
    bool modale_ = false, resultat_ = false, perso_ = false;
    quitter::Point ancre_{-100, -100};
    headless::MouseSample derniere_;
    std::optional<Snapshot> image_; // the screen when the menu or the board was last polled
    int lo_ = 0, la_ = 0, ouvreur_ = 0;
    int T_[100] = {};
};

} // namespace surveillance
