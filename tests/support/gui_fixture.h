#pragma once
// Support for the widget tests: a headless screen with the mouse services started, and a
// busy background that shows whether a save-under came back exactly; screen snapshots and
// pixel counts come from screen_check.h.
#include "graphics.h"
#include "headless.h"
#include "headless_fixture.h"
#include "host.h"
#include "mouse_v2.h"
#include "screen.h"
#include "screen_check.h"
#include "test_hooks.h"

#include <gtest/gtest.h>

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
        count_pointer_from_here();
        blocks_at_start_ = test_hooks::heap_live_blocks();
    }

    // Checked after every test, not only where a test remembers: a widget that hides the
    // pointer must show it again.
    void TearDown() override {
        expect_pointer_balanced();
        HeadlessTest::TearDown();
    }

    // The widget's drawing hid and showed the pointer in pairs.
    void expect_pointer_balanced() const {
        EXPECT_EQ(CACHE_MOUSE, cache_at_start_) << "the pointer's hide count";
        EXPECT_EQ(headless::driver_show_count(), driver_at_start_) << "the driver's show count";
    }
    // Shows the pointer, as an owner does before a widget draws over it; the balance then
    // counts from the pointer shown.
    void show_pointer() {
        AfficheMouse();
        count_pointer_from_here();
    }
    long blocks_held() const { return test_hooks::heap_live_blocks() - blocks_at_start_; }
    void count_pointer_from_here() {
        cache_at_start_ = CACHE_MOUSE;
        driver_at_start_ = headless::driver_show_count();
    }

    int cache_at_start_ = 0;
    int driver_at_start_ = 0;
    long blocks_at_start_ = 0;
};
