#pragma once
// The pointer driven by keys and a gamepad, for players without a mouse: key, stick and
// button states turned into pointer motion and button events for PointerInput, so the
// program sees an ordinary mouse. The host's own mouse goes through here too, so the
// two share one position and one set of buttons. Free of any host: tested natively.
//
// - A direction key moves the pointer one pixel at once; held past KEY_HOLD_DELAY_MS it
//   moves on, from KEY_START_SPEED up to KEY_TOP_SPEED over KEY_RAMP_MS, crossing the
//   screen in about a second. With Shift it creeps at KEY_FINE_SPEED. With Ctrl it jumps
//   to the next control that way (snapping, below).
// - Space or Enter is the left button and Menu or Ctrl+Space the right one, held while
//   the key is.
// - The program's keys come first: while it waits for a key (read_key) or has polled
//   for one within KEYS_FOR_PROGRAM_MS (a text field being edited), every key is its
//   own, as a console byte; otherwise the keys above drive the pointer and never reach
//   its keyboard reads.
// - The gamepad's left stick moves the pointer past a dead zone, faster the further it
//   leans (quadratic) and the longer it is held (STICK_RAMP_MS); A is the left button,
//   B or X the right one; the d-pad jumps from control to control (snapping), or steps
//   as the direction keys do when snapping is off.
// - Snapping: the targets are the controls the toolkit named as it drew them and that
//   the screen still shows (snap_targets.h): menu buttons and board cells, and while a
//   window is open only its own controls (its buttons, a dialog's radios, its lists'
//   arrow buttons and an open list's items). The nearest within 45 degrees of the way is
//   taken, or else the nearest on that side, or else the nearest of all (pressing
//   towards the screen's edge from a control keeps the pointer on it).
// The position stays on the screen, 0..639 x 0..479.
#include "pointer_input.h"
#include "snap_targets.h"

#include <vector>

namespace pointer_drive {

constexpr double KEY_HOLD_DELAY_MS = 150.0;
constexpr double KEY_START_SPEED = 0.08; // pixels per ms
constexpr double KEY_TOP_SPEED = 1.0;
constexpr double KEY_RAMP_MS = 450.0;
constexpr double KEY_FINE_SPEED = 0.03;
constexpr double STICK_DEAD_ZONE = 0.2; // of full deflection
constexpr double STICK_TOP_SPEED = 0.9; // pixels per ms, leaning fully, once ramped up
constexpr double STICK_RAMP_MS = 300.0;
constexpr double STICK_RAMP_START = 0.4; // share of the speed as the stick leaves the dead zone
constexpr double MAX_STEP_MS = 50.0;     // a long gap between updates moves no further
constexpr double KEYS_FOR_PROGRAM_MS = 300.0;

enum class Key { LEFT, RIGHT, UP, DOWN, SPACE, ENTER, MENU };
enum class KeyState { UP, DOWN, REPEAT };
constexpr int MOD_SHIFT = 1, MOD_CTRL = 2;

enum class PadButton { A, B, X, UP, DOWN, LEFT, RIGHT };

enum Direction { LEFT, RIGHT, UP, DOWN };

using Rect = snap::Rect;

// The target to jump to from (x, y) going `d`: the nearest whose centre lies within 45
// degrees of that way (or else anywhere on that side), distance across the way counting
// double; with none that way, the nearest of all, the one the pointer is in first.
// False when there are no targets.
bool next_target(const std::vector<Rect>& targets, int x, int y, Direction d, int& to_x, int& to_y);

class Drive {
  public:
    // Snapping takes the `targets` that `screen` (the framebuffer) shows.
    Drive(PointerInput& input, const unsigned char* screen,
          const snap::Targets& targets = snap::program_targets())
        : input_(input), screen_(screen), targets_(targets) {}

    // The host's mouse, as it comes.
    void mouse_moved(int x, int y);
    void mouse_buttons(int held, int x, int y);
    // The window's layout changed under the still host pointer (PointerInput::relaid).
    void mouse_relaid(int x, int y);
    // The host lost the keys and buttons (focus left): all of them are let go.
    void let_go();
    // The program moved the pointer (after PointerInput::warp).
    void warped(int x, int y);

    // The program's keyboard reads: a poll, and a wait for a key starting or ending.
    void program_polled_keys(double now_ms) { polled_at_ = now_ms; }
    void program_waits_for_key(bool waiting) { waiting_ = waiting; }
    bool keys_for_program(double now_ms) const;

    // A pointer key; true when the pointer took it, so the program must not see it.
    bool key(Key k, KeyState s, int mods, double now_ms);

    void pad_button(PadButton b, bool down, double now_ms);
    void pad_stick(double x, double y, double now_ms); // each -1..1, y down
    void pad_gone();                                   // its buttons let go, stick centred
    void set_pad_snapping(bool on) { pad_snapping_ = on; }

    // Moves the pointer on to `now_ms`, feeding the input; call it often (every pump).
    void update(double now_ms);
    bool moving() const;

    int x() const { return x_; }
    int y() const { return y_; }
    int buttons() const { return mouse_held_ | key_held_ | pad_held_; }

    void clear(); // as a new screen: nothing held, pointer in the centre

  private:
    struct Hold {
        bool on = false;
        bool fine = false;
        double since = 0;
        double covered = 0; // pixels already moved
    };
    void place(double x, double y);
    void follow_input();
    void feed_position();
    void feed_buttons();
    void jump(Direction d);
    void direction_key(Direction d, bool down, bool fine, double now_ms);
    void key_buttons();

    PointerInput& input_;
    const unsigned char* screen_;
    const snap::Targets& targets_;
    double fx_ = 320, fy_ = 240; // the position with its fraction
    int x_ = 320, y_ = 240;
    int mouse_held_ = 0;
    int key_held_ = 0;
    int pad_held_ = 0;
    int keys_down_ = 0;        // a bit per Key taken by the pointer and not yet let go
    bool right_space_ = false; // Space went down with Ctrl: the right button
    int pad_down_ = 0;         // a bit per PadButton held
    int pad_directions_ = 0;   // a bit per Direction whose hold the d-pad started
    Hold holds_[4];
    double stick_x_ = 0, stick_y_ = 0;
    bool stick_out_ = false;
    double stick_since_ = 0;
    double last_update_ = 0;
    bool pad_snapping_ = true;
    double polled_at_ = -1e300;
    bool waiting_ = false;
};

} // namespace pointer_drive
