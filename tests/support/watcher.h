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
// - With two players (`two_players`): every game starts empty, and between two polls
//   the board gains one symbol at most, of either side, where the left button was pressed.
// - The pauses: one before each game, one before each result window (longer when the
//   marks show the winning line), and no other.
// - The game's keys, when the caller says it typed them (`typed`): a take-back gives the
//   board back exactly as it was at an earlier poll of the same game, one for each key at
//   most; a hint adds its blink's pauses, whole, one blink for each H at most, and no
//   symbol.
//
// The screen is only looked at again when the framebuffer has changed.
#include "closer.h"
#include "framebuffer.h"
#include "game_screen.h"
#include "graphics.h"
#include "headless.h"
#include "hint.h"
#include "jeu.h"
#include "keyboard.h"
#include "marks.h"
#include "menu.h"
#include "mouse_v2.h"
#include "plateau.h"
#include "regles.h"
#include "screen.h"
#include "screen_check.h"
#include "test_hooks.h"

#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace watch {

struct Counts {
    long reads = 0;
    long games = 0;        // games started
    long results = 0;      // result windows shown
    long modal_closes = 0; // modal screens seen closing onto the same game and compared
    long moves = 0;        // moves of the player seen on the board
    long take_backs = 0;   // boards given back by a take-back
    long hints = 0;        // hints blinked
};

class Watcher {
  public:
    using Fault = std::function<void(const std::string&)>;

    explicit Watcher(Fault fault, bool two_players = false)
        : fault_(std::move(fault)), two_players_(two_players) {
        headless::set_delay_observer([this](unsigned ms) {
            if (ms == GAME_START_PAUSE_MS)
                ++game_pauses_;
            else if (ms == RESULT_PAUSE_MS || ms == LINE_SHOWN_MS)
                ++result_pauses_;
            else if (ms == HINT_PHASE_MS && hints_typed_ > 0)
                ++hint_pauses_;
            else
                report("a pause of " + std::to_string(ms) + " ms");
        });
    }
    ~Watcher() { headless::set_delay_observer(nullptr); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // At every status read, with the state this read is about to hand out.
    void read(const headless::MouseSample& s) {
        if (n_.reads++ == 0) base_ = test_hooks::heap_live_blocks();
        check_pointer();
        if (fb::version != version_) {
            version_ = fb::version;
            look();
        }
        if (at_rest() && test_hooks::heap_live_blocks() != base_)
            report("heap blocks held while the menu or the board is polled: " +
                   std::to_string(test_hooks::heap_live_blocks() - base_));
        if (s.buttons & 2) anchor_ = {s.x, s.y};
        last_ = s;
    }

    // A byte typed on the keyboard (headless::push_keys) by the caller.
    void typed(int key) {
        if (key == KEY_CTRL_Z || key == KEY_BACKSPACE) ++take_backs_typed_;
        if (key == 'h' || key == 'H') ++hints_typed_;
    }

    const Counts& counts() const { return n_; }
    long base() const { return base_; }
    bool faulted() const { return faulted_; }

  private:
    static constexpr int MAX_HIDDEN_READS = 24;

    void report(const std::string& what) {
        faulted_ = true;
        fault_(what + " (status read " + std::to_string(n_.reads) + ")");
    }

    void check_pointer() {
        const int c = headless::driver_show_count();
        if (CACHE_MOUSE < c)
            report("CACHE_MOUSE is " + std::to_string(CACHE_MOUSE) + ", below the driver's count " +
                   std::to_string(c));
        if (c != 0 && c != -1)
            report("the pointer's show count is " + std::to_string(c) + " at a read");
        hidden_reads_ = c == -1 ? hidden_reads_ + 1 : 0;
        if (hidden_reads_ > MAX_HIDDEN_READS) report("the mouse is polled with the pointer hidden");
    }

    bool at_rest() const { return screen_ == closer::Screen::Menu && !bubble_; }

    void look() {
        const closer::Screen before = screen_;
        screen_ = closer::present_screen();
        bubble_ = screen_ == closer::Screen::Menu && game_screen::bubble_at(anchor_.x, anchor_.y);
        if (!at_rest()) {
            if (screen_ == closer::Screen::Result && before != closer::Screen::Result) {
                ++n_.results;
                ++results_since_;
            }
            modal_ = true;
            result_ |= screen_ == closer::Screen::Result;
            dialog_ |= screen_ == closer::Screen::Dialog;
            return;
        }
        // A confirmed dialog starts a new game; a result window is always followed by one.
        if (modal_ && !result_ && !(dialog_ && btnperso.est_actif == 1) && image_) {
            for (int y = 0; y < SCREEN_HEIGHT; ++y)
                for (int x = y <= MENU_Y2 ? MENU_X2 + 1 : 0; x < SCREEN_WIDTH; ++x)
                    if (screen::pixel(x, y) != image_->at(x, y)) {
                        report("a modal screen did not leave the screen as it found it, at (" +
                               std::to_string(x) + ", " + std::to_string(y) + ")");
                        y = SCREEN_HEIGHT;
                        break;
                    }
            ++n_.modal_closes;
        }
        modal_ = result_ = dialog_ = false;
        image_.emplace();
        check_board();
    }

    void check_board() {
        int lo, la;
        if (!game_screen::board_size_on_screen(lo, la)) return;
        int T[100] = {};
        int crosses = 0, rings = 0;
        for (int i = 0; i < lo * la; ++i) {
            T[i] = game_screen::cell_on_screen(i, lo, la);
            crosses += T[i] == -1;
            rings += T[i] == 1;
        }
        const int ahead = rings - crosses;
        if (two_players_ ? ahead < -1 || ahead > 1 : ahead != 0 && ahead != 1)
            report(std::to_string(crosses) + " crosses and " + std::to_string(rings) +
                   " rings on the board");

        // Every game starts with a pause, every result window with a longer one.
        if (result_pauses_ != results_since_)
            report(std::to_string(result_pauses_) + " result pauses for " +
                   std::to_string(results_since_) + " result windows");
        const long new_games = game_pauses_;
        game_pauses_ = result_pauses_ = results_since_ = 0;
        const long blinks = hint_pauses_ / (2 * HINT_BLINKS);
        if (hint_pauses_ % (2 * HINT_BLINKS) != 0 || blinks > hints_typed_)
            report(std::to_string(hint_pauses_) + " hint pauses for " +
                   std::to_string(hints_typed_) + " H typed");
        hints_typed_ -= blinks;
        n_.hints += blinks;
        hint_pauses_ = 0;
        std::array<int, 100> board{};
        std::memcpy(board.data(), T, sizeof T);
        if ((new_games > 0 || lo_ == 0) && two_players_) {
            ++n_.games;
            if (crosses + rings != 0) report("a new game between two players does not start empty");
        } else if (new_games > 0 || lo_ == 0) {
            ++n_.games;
            const int opener = rings == 1 ? 1 : -1;
            if (crosses != 0 || rings > 1 || (rings == 1 && T[milieu(lo, la)] != 1))
                report("a new game does not start empty or with the computer's ring in the centre");
            if (opener_ != 0 && opener == opener_) report("the same side opened two games running");
            opener_ = opener;
        }
        if (new_games > 0 || lo_ == 0) {
            seen_.assign(1, board);
        } else if (went(T)) {
            take_back(board);
        } else {
            if (lo != lo_ || la != la_) report("the board changed size within a game");
            int new_crosses = 0, new_rings = 0, new_cross = -1, new_ring = -1;
            for (int i = 0; i < lo * la; ++i) {
                if (T_[i] != 0 && T[i] != T_[i]) report("a symbol changed within a game");
                if (T_[i] == 0 && T[i] == -1) ++new_crosses, new_cross = i;
                if (T_[i] == 0 && T[i] == 1) ++new_rings, new_ring = i;
            }
            const bool fits = two_players_ ? new_crosses + new_rings <= 1
                                           : new_crosses == new_rings && new_crosses <= 1;
            if (!fits)
                report("between two polls the board gained " + std::to_string(new_crosses) +
                       " crosses and " + std::to_string(new_rings) + " rings");
            // With two players a ring is a hand's move too.
            if (two_players_ && new_rings == 1) new_cross = new_ring;
            if (new_crosses == 1 || (two_players_ && new_rings == 1)) {
                ++n_.moves;
                const bords_grille b = BordsGrille(lo, la);
                const int X = (last_.x - b.d1) / CELL_PITCH, Y = (last_.y - b.d2) / CELL_PITCH;
                if (last_.buttons != 1 || last_.x < b.d1 + 2 || last_.x > b.d3 - 2 ||
                    last_.y < b.d2 + 2 || last_.y > b.d4 - 2 || X + Y * la != new_cross)
                    report("the player's cross is not where the left button was pressed");
            }
            if (board != seen_.back()) seen_.push_back(board);
        }
        lo_ = lo;
        la_ = la;
        std::memcpy(T_, T, sizeof T);
    }

    // Whether a symbol of the board last checked is gone from T, the same game going on.
    bool went(const int* T) const {
        for (int i = 0; i < lo_ * la_; ++i)
            if (T_[i] != 0 && T[i] == 0) return true;
        return false;
    }

    // Symbols gone: a take-back typed, to a board this game has shown before.
    void take_back(const std::array<int, 100>& board) {
        std::size_t k = seen_.size();
        while (k > 0 && seen_[k - 1] != board)
            --k;
        if (take_backs_typed_ == 0 || k == 0) {
            report("symbols went within a game, to a board it never showed, or untyped");
            return;
        }
        --take_backs_typed_;
        ++n_.take_backs;
        seen_.resize(k);
    }

    Fault fault_;
    bool two_players_;
    Counts n_;
    bool faulted_ = false;
    long base_ = 0;
    long game_pauses_ = 0, result_pauses_ = 0; // since the board was last checked
    long results_since_ = 0;
    unsigned long version_ = ~0ul;
    int hidden_reads_ = 0;
    closer::Screen screen_ = closer::Screen::Menu;
    bool bubble_ = false;
    bool modal_ = false, result_ = false, dialog_ = false;
    game_screen::Point anchor_{-100, -100};
    headless::MouseSample last_;
    std::optional<Snapshot> image_; // the screen when the menu or the board was last polled
    int lo_ = 0, la_ = 0, opener_ = 0;
    int T_[100] = {};
    long take_backs_typed_ = 0, hints_typed_ = 0, hint_pauses_ = 0;
    std::vector<std::array<int, 100>> seen_; // the boards of this game, each change once
};

} // namespace watch
