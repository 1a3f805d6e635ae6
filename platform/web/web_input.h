#pragma once
// The page's input as the browser backend applies it: pointer and key records in the
// order the page saw them. No emscripten here, so it is tested natively.
#include "backend.h"

#include <array>
#include <deque>

namespace web_input {

// A record is four ints: the kind, then
//   POINTER   x, y (screen pixels), buttons (1 left, 2 right, 4 middle) after the event
//   KEY_BYTES up to three console bytes, -1 for none (Enter 13; Delete 0, 83)
//   TEXT      a typed character's code point
enum Kind { POINTER = 1, KEY_BYTES = 2, TEXT = 3 };
constexpr int RECORD_INTS = 4;
using Record = std::array<int, RECORD_INTS>;

// The browser delivers a quick click whole, press and release in one frame; a program
// that tests the buttons several times a pass must still find it held, so a release
// waits until its button has been down this long, and the records behind it wait too.
constexpr double SHORTEST_PRESS_MS = 30.0;

class Input {
  public:
    void queue(const Record& r) { waiting_.push_back(r); }
    bool waiting() const { return !waiting_.empty(); }

    // Applies the waiting records in order, up to a release that comes too soon at
    // `now_ms`. True when the pointer moved.
    bool apply(double now_ms);

    // The pointer goes there and stays until the real pointer moves: a press or a
    // release where the real pointer already was does not bring it back.
    void warp(int x, int y);

    // Position and buttons for the driver's status call, through the button latch.
    BackendMouse read();
    int x() const { return x_; }
    int y() const { return y_; }

    bool key_waiting() const { return !keys_.empty(); }
    int take_key(); // -1 when none

    void clear();

  private:
    bool released_too_soon(int buttons, double now_ms) const;
    bool handle(const Record& r, double now_ms);

    std::deque<Record> waiting_;
    int x_ = 320;
    int y_ = 240;
    int real_x_ = -1; // where the real pointer was last seen
    int real_y_ = -1;
    int held_ = 0;
    double pressed_at_[3] = {};
    ButtonLatch latch_;
    std::deque<int> keys_;
};

} // namespace web_input
