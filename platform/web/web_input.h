#pragma once
// The page's input records as the browser backend takes them: pointer records go to the
// backend seam's input rule, keys to the console's queue. No emscripten here, so it is
// tested natively.
#include "backend.h"

#include <array>
#include <deque>

namespace web_input {

// A record is four ints: the kind, then
//   POINTER   x, y (screen pixels), buttons (1 left, 2 right, 4 middle) after the event
//   KEY_BYTES up to three console bytes, -1 for none (Enter 13; Delete 0, 83)
//   TEXT      a typed character's code point
// Unknown kinds are ignored, so a newer page works with an older program.
enum Kind { POINTER = 1, KEY_BYTES = 2, TEXT = 3 };
constexpr int RECORD_INTS = 4;
using Record = std::array<int, RECORD_INTS>;

class Input {
  public:
    // Takes one record, in the order the page saw it.
    void take(const Record& r);

    PointerInput& pointer() { return pointer_; }
    bool key_waiting() const { return !keys_.empty(); }
    int take_key(); // -1 when none

    void clear();

  private:
    PointerInput pointer_;
    int buttons_ = 0; // as the last pointer record left them
    std::deque<int> keys_;
};

} // namespace web_input
