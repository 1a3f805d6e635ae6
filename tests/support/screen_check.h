#pragma once
// The screen as the tests and tools see it: rectangles, a snapshot of the framebuffer and
// its comparison with another or with the live screen, and colour counts.
#include "graphics.h"
#include "screen.h"

#include <cstddef>
#include <vector>

// A screen rectangle, both edges included.
struct Rect {
    int x1, y1, x2, y2;
};

constexpr Rect WHOLE_SCREEN{0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};

inline int centre_x(const Rect& r) { return (r.x1 + r.x2) / 2; }
inline int centre_y(const Rect& r) { return (r.y1 + r.y2) / 2; }

// The pixels of `r` that lie on the screen, each given to `f(x, y)`.
template <typename F> void for_each_pixel(Rect r, F f) {
    for (int y = r.y1 < 0 ? 0 : r.y1; y <= r.y2 && y < SCREEN_HEIGHT; ++y)
        for (int x = r.x1 < 0 ? 0 : r.x1; x <= r.x2 && x < SCREEN_WIDTH; ++x)
            f(x, y);
}

// The framebuffer as it was when the snapshot was taken.
class Snapshot {
  public:
    Snapshot() : px_(screen::pixels(), screen::pixels() + SCREEN_WIDTH * SCREEN_HEIGHT) {}
    int at(int x, int y) const { return px_[static_cast<std::size_t>(y * SCREEN_WIDTH + x)]; }

    // Pixels of `r` (clipped to the screen) that differ between this and the live screen.
    int changed_in(Rect r) const {
        int n = 0;
        for_each_pixel(r, [&](int x, int y) { n += screen::pixel(x, y) != at(x, y); });
        return n;
    }
    int changed() const { return changed_in(WHOLE_SCREEN); }
    int changed_outside(Rect r) const { return changed() - changed_in(r); }

  private:
    std::vector<unsigned char> px_;
};

// Pixels of `r` (clipped to the screen) that differ between two snapshots.
inline long differences(const Snapshot& a, const Snapshot& b, Rect r = WHOLE_SCREEN) {
    long n = 0;
    for_each_pixel(r, [&](int x, int y) { n += a.at(x, y) != b.at(x, y); });
    return n;
}

inline int count_colour(Rect r, int colour) {
    int n = 0;
    for_each_pixel(r, [&](int x, int y) { n += screen::pixel(x, y) == colour; });
    return n;
}

// True when every pixel of `r` has `colour`.
inline bool all_colour(Rect r, int colour) {
    return count_colour(r, colour) == (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
}
