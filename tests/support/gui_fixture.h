#pragma once
// Support for the widget tests: a headless screen with the mouse services started,
// screen snapshots, pixel counts, and a busy background that shows whether a save-under
// came back exactly.
#include "graphics.h"
#include "headless.h"
#include "headless_fixture.h"
#include "host.h"
#include "mouse_v2.h"
#include "screen.h"
#include "test_hooks.h"

#include <gtest/gtest.h>

#include <vector>

struct Rect {
    int x1, y1, x2, y2;
};

class Snapshot {
  public:
    Snapshot() : px_(screen::pixels(), screen::pixels() + SCREEN_WIDTH * SCREEN_HEIGHT) {}
    int at(int x, int y) const { return px_[static_cast<std::size_t>(y * SCREEN_WIDTH + x)]; }

    // Pixels of `r` (clipped to the screen) that differ between this and the live screen.
    int changed_in(Rect r) const {
        int n = 0;
        for (int y = r.y1 < 0 ? 0 : r.y1; y <= r.y2 && y < SCREEN_HEIGHT; ++y)
            for (int x = r.x1 < 0 ? 0 : r.x1; x <= r.x2 && x < SCREEN_WIDTH; ++x)
                n += screen::pixel(x, y) != at(x, y);
        return n;
    }
    int changed() const { return changed_in({0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}); }
    int changed_outside(Rect r) const { return changed() - changed_in(r); }

  private:
    std::vector<unsigned char> px_;
};

inline int count_colour(Rect r, int colour) {
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            n += screen::pixel(x, y) == colour;
    return n;
}

inline bool all_colour(Rect r, int colour) {
    return count_colour(r, colour) == (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
}

// A pattern in which neighbouring pixels differ, over the whole screen, so that an image
// put back at a wrong place or a missed pixel shows. Colours 1..13 only: never the
// background, yellow or white, which the widgets use as borders.
inline void paint_busy_background() {
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            putpixel(x, y, 1 + (x * 7 + y * 3) % 13);
}

class GuiTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        InitMouse();
        cache_at_start_ = CACHE_MOUSE;
        driver_at_start_ = headless::driver_show_count();
        blocks_at_start_ = test_hooks::heap_live_blocks();
    }

    // The widget's drawing hid and showed the pointer in pairs.
    void expect_pointer_balanced() const {
        EXPECT_EQ(CACHE_MOUSE, cache_at_start_);
        EXPECT_EQ(headless::driver_show_count(), driver_at_start_);
    }
    long blocks_held() const { return test_hooks::heap_live_blocks() - blocks_at_start_; }

    int cache_at_start_ = 0;
    int driver_at_start_ = 0;
    long blocks_at_start_ = 0;
};
