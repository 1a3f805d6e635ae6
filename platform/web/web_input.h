#pragma once
// The page's input records as the browser backend takes them: pointer records go to the
// backend seam's input rule, keys to the console's queue, and the pointer keys and the
// gamepad to the driven pointer (pointer_drive.h). No emscripten here, so it is tested
// natively.
#include "pointer_drive.h"
#include "pointer_input.h"

#include <array>
#include <deque>

namespace web_input {

// A record is four ints: the kind, then
//   POINTER   x, y (screen pixels), buttons (1 left, 2 right, 4 middle) after the event
//   KEY_BYTES up to three console bytes, -1 for none (keyboard.h's codes)
//   TEXT      a typed character's code point
//   KEY       a key that may drive the pointer: which (0 left, 1 right, 2 up, 3 down,
//             4 Space, 5 Enter, 6 Menu), its state (0 up, 1 down, 2 repeated), the
//             modifiers (1 Shift, 2 Ctrl). Keys the program reads come as console bytes
//             (left 0, 75; right 0, 77; Enter 13; Space 32); up and down and Menu as none.
//   PAD       the gamepad: its buttons held (1 A, 2 B, 4 X, 8 up, 16 down, 32 left,
//             64 right on the d-pad), the left stick's x and y in thousandths (-1000 to
//             1000, y down); all 0 when no gamepad is there
//   LET_GO    the screen lost the keys (the focus left it, a capture was taken): every
//             key, button and d-pad direction held is let go; what is still held must be
//             pressed again
// Unknown kinds are ignored, so a newer page works with an older program. Positions off
// the screen are taken at its nearest edge.
enum Kind { POINTER = 1, KEY_BYTES = 2, TEXT = 3, KEY = 4, PAD = 5, LET_GO = 6 };
constexpr int RECORD_INTS = 4;
using Record = std::array<int, RECORD_INTS>;

class Input {
  public:
    Input();

    // Takes one record, in the order the page saw it, at `now_ms`.
    void take(const Record& r, double now_ms = 0);

    PointerInput& pointer() { return pointer_; }
    pointer_drive::Drive& drive() { return drive_; }
    bool key_waiting() const { return !keys_.empty(); }
    // Whether the player has moved or pressed anything that drives the pointer since the
    // last clear: the mouse, a finger, a pointer key or the gamepad.
    bool pointer_used() const { return used_; }
    int take_key(); // -1 when none
    void forget_keys() { keys_.clear(); }

    void clear();

  private:
    PointerInput pointer_;
    pointer_drive::Drive drive_;
    int buttons_ = 0; // as the last pointer record left them
    int pad_ = 0;     // the gamepad's buttons, as the last record left them
    bool used_ = false;
    std::deque<int> keys_;
};

} // namespace web_input
