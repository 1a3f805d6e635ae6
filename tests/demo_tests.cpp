// The platform demo on the headless backend: it draws its screen, follows a scripted
// pointer, reports presses and keys, and ends on a left click in its quit box.
#include "demo.h"
#include "graphics.h"
#include "headless.h"
#include "mouse_v2.h"
#include "screen.h"
#include "support/headless_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

class Demo : public HeadlessTest {
  protected:
    // Runs the demo over `steps` and returns what it wrote on standard output.
    std::string run(std::vector<MouseStep> steps) {
        InitMouse();
        demo::draw_screen();
        AfficheMouse();
        script_mouse(std::move(steps));
        headless::set_status_read_limit(1000, [] {
            std::fprintf(stderr, "the demo did not quit at the end of its script\n");
            std::exit(9);
        });
        ::testing::internal::CaptureStdout();
        demo::run();
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(Demo, DrawsThePaletteTheQuitBoxAndTheShapes) {
    demo::draw_screen();
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(screen::pixel(c * 40 + 20, (demo::PALETTE_TOP + demo::PALETTE_BOTTOM) / 2), c);
    EXPECT_EQ(screen::text_at(demo::QUIT_LEFT + 20, demo::QUIT_TOP + 8, 4, BLACK), "quit");
    EXPECT_EQ(screen::pixel(demo::QUIT_LEFT + 2, demo::QUIT_TOP + 2), LIGHTGRAY);
    EXPECT_EQ(screen::text_at(8, 8, 7, WHITE), "Alignix");
    EXPECT_EQ(screen::pixel(320 + 30, 200), LIGHTBLUE); // innermost ring
    EXPECT_EQ(screen::pixel(520, 200), BLUE);           // the filled ellipse
}

TEST_F(Demo, FollowsThePointerReportsPressesAndQuitsOnTheBox) {
    std::string out = run({{100, 300, 0, 2},
                           {100, 300, 1, 1},
                           {100, 300, 0, 1},
                           {250, 330, 2, 1},
                           {250, 330, 0, 1},
                           {400, 250, 4, 1},
                           {400, 250, 0, 1},
                           {300, 380, 0, 1},
                           {590, 20, 1, 1}});
    EXPECT_EQ(out, "press 100 300 buttons 1\n"
                   "press 250 330 buttons 2\n"
                   "press 400 250 buttons 4\n"
                   "press 590 20 buttons 1\n"
                   "quit 590 20\n");
    // A dot where each button went down, in the button's colour.
    EXPECT_EQ(screen::pixel(101, 301), demo::LEFT_DOT);
    EXPECT_EQ(screen::pixel(251, 331), demo::RIGHT_DOT);
    EXPECT_EQ(screen::pixel(401, 251), demo::OTHER_DOT);
    // The mark moved on from (300, 380) and left the screen as it was.
    EXPECT_EQ(screen::pixel(300, 380), BLACK);
    EXPECT_EQ(screen::pixel(300 + demo::MARK_ARM, 380), BLACK);
    // It now sits on the quit box, over the text it saved.
    EXPECT_EQ(screen::pixel(590, 20), demo::MARK_COLOUR);
    EXPECT_EQ(screen::text_at(demo::STATUS_X, demo::STATUS_Y, 20, YELLOW), "x=590 y=20 buttons=1");
}

TEST_F(Demo, AClickOutsideTheBoxOrWithAnotherButtonDoesNotQuit) {
    std::string out = run({{demo::QUIT_RIGHT + 1, demo::QUIT_TOP, 1, 1},
                           {0, 0, 0, 1},
                           {demo::QUIT_LEFT, demo::QUIT_BOTTOM, 2, 1},
                           {0, 0, 0, 1},
                           {demo::QUIT_RIGHT, demo::QUIT_BOTTOM, 1, 1}});
    EXPECT_EQ(out, "press 632 8 buttons 1\n"
                   "press 560 31 buttons 2\n"
                   "press 631 31 buttons 1\n"
                   "quit 631 31\n");
}

TEST_F(Demo, WritesTypedKeys) {
    headless::push_keys("a\r");
    std::string out = run({{590, 20, 0, 3}, {590, 20, 1, 1}});
    EXPECT_EQ(out, "key 97\nkey 13\npress 590 20 buttons 1\nquit 590 20\n");
    EXPECT_EQ(screen::text_at(demo::STATUS_X, demo::KEY_Y, 7, YELLOW), "key: 13");
}

} // namespace
