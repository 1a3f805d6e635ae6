#pragma once
// Shared test support on the headless backend.
//
// HeadlessTest: each test starts on a fresh platform (headless::reset) with the graphics
// open, the mouse driver in its power-on state and InitMouse not called, so a test calls
// what it needs; everything is reset again afterwards. The pointer is scripted with
// script_mouse (step_mouse.h).
#include "graphics.h"
#include "headless.h"
#include "headless_screen.h"
#include "step_mouse.h"

#include <gtest/gtest.h>

#include <string>

// The driver's settings in one line, to compare with an expected line:
// "x 0..639 y 0..479 ratio 8/16 area none".
inline std::string describe(const headless::DriverState& d) {
    auto s = [](int v) { return std::to_string(v); };
    std::string area =
        d.area_set ? s(d.area_x1) + "," + s(d.area_y1) + ".." + s(d.area_x2) + "," + s(d.area_y2)
                   : "none";
    return "x " + s(d.xmin) + ".." + s(d.xmax) + " y " + s(d.ymin) + ".." + s(d.ymax) + " ratio " +
           s(d.mickeys_x) + "/" + s(d.mickeys_y) + " area " + area;
}

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(open_headless_screen()); }

    void TearDown() override { headless::reset(); }
};
