#pragma once
// A scripted user for whole-program runs on the headless backend: a queue of steps, each
// asked at every status read of the mouse driver what the mouse does, until it is done.
// The hand follows the driver: when the program moves the pointer (PositionMouse) the
// hand is where it was put, buttons unchanged, as with a real mouse.
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "game_screen.h"
#include "headless.h"

namespace script {

constexpr int LEFT = 1;
constexpr int RIGHT = 2;
// Where the hand waits between actions: off every screen the game draws, and never
// (0, 0), so that each move of the pointer to (0, 0) by the program is seen.
constexpr int REST_X = 630;
constexpr int REST_Y = 470;
constexpr int HOVER_READS = 30;

// Chooses the player's cell on the board read from the screen (0 empty, 1 ring, -1 cross).
using Player = std::function<int(const int* board)>;

class MouseScript {
  public:
    using Step = std::function<bool()>; // true when done; the read then goes to the next step

    int x = REST_X;
    int y = REST_Y;
    int buttons = 0;
    long warps = 0; // moves of the pointer by the program, seen so far
    // The game's settings (settings.h) the run starts with, as the program's entry lays
    // them before the game's main.
    std::map<std::string, std::string> settings;

    MouseScript& then(Step step);
    MouseScript& run(std::function<void()> action);
    MouseScript& go(int to_x, int to_y);
    MouseScript& wait(std::function<bool()> until);
    // Move to (x, y), press there, hold until `until`, release and go back to rest.
    MouseScript& click(int at_x, int at_y, int with, std::function<bool()> until);
    // The same, held until the program next moves the pointer (a game starts, a window
    // closes): the end of every menu action and modal screen but the "Quitter" bubble.
    MouseScript& click_until_warp(int at_x, int at_y, int with = LEFT);
    MouseScript& click_until_warp(game_screen::Point at, int with = LEFT) {
        return click_until_warp(at.x, at.y, with);
    }
    // Waits for a move of the pointer by the program after the last click was released.
    MouseScript& wait_warp();
    // One game on a board of lo x la, the player's cells chosen by `player`, until the
    // result window is on the screen. With two players, `player` chooses for both sides.
    MouseScript& play(int lo, int la, Player player);

    // Makes this script the mouse of the headless driver; it must outlive the run.
    void install();
    bool finished() const { return steps_.empty(); }

  private:
    headless::MouseSample next();

    std::deque<Step> steps_;
    headless::MouseSample last_{};
    long warps_at_release_ = 0;
    bool have_last_ = false;
};

// With these seeds the player, resp. the computer, opens the first game.
constexpr unsigned PLAYER_OPENS = 11;
constexpr unsigned COMPUTER_OPENS = 2;

// Opens the dialog's list whose box has its top at `top` and chooses its item at
// `position` (from 1), pressed at x = item_x; `opened` is called once the list is open.
void choose(MouseScript& s, int top, int position, int item_x = game_screen::LIST_ITEM_X,
            std::function<void()> opened = {});

// Runs the real program (alignix_main) on a fresh headless platform, the first side drawn
// from `seed`, with `s` as its mouse; past `read_limit` status reads `on_stuck` is called
// (it must not return to the program: exit or throw). The script and the limit are taken
// off again however the run ends. Returns main's result.
int run_program(unsigned seed, MouseScript& s, long read_limit, std::function<void()> on_stuck);

} // namespace script
