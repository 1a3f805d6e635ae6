// The emulated interrupt 33h driver, called directly with register packs.
#include "mousedrv.h"
#include "support/headless_fixture.h"

namespace {

// Registers are 16 bits wide and unsigned, so a negative argument wraps: -20 is passed as 65516.
// Fields not given are zero, and the pack comes back as the driver left it.
REGPACK call(int function, int cx = 0, int dx = 0, int si = 0, int di = 0) {
    REGPACK p{};
    p.r_ax = static_cast<unsigned short>(function);
    p.r_cx = static_cast<unsigned short>(cx);
    p.r_dx = static_cast<unsigned short>(dx);
    p.r_si = static_cast<unsigned short>(si);
    p.r_di = static_cast<unsigned short>(di);
    intr(MOUSE_INTERRUPT, &p);
    return p;
}

struct Status {
    int buttons, x, y;
};

// Going through short restores the sign lost in the unsigned registers: 65531 reads as -5.
Status status() {
    REGPACK p = call(3);
    return {static_cast<short>(p.r_bx), static_cast<short>(p.r_cx), static_cast<short>(p.r_dx)};
}

// Function 0 runs after the base set-up, so each test starts from the driver's defaults with the
// pointer hidden.
class MouseDriver : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        call(0);
    }
};

// Ranges, ratio, area and show count are first moved off their defaults, so the second reset has
// something to undo. The pointer lands at 320,240, the middle of the 640 by 480 screen.
TEST_F(MouseDriver, ResetAnswersAndRestoresDefaults) {
    call(7, 10, 20);
    call(8, 10, 20);
    call(15, 3, 4);
    call(16, 0, 0, 100, 100);
    call(1);

    REGPACK p = call(0);
    EXPECT_EQ(p.r_ax, 0xFFFF);
    EXPECT_EQ(p.r_bx, 2);
    EXPECT_EQ(headless::driver_show_count(), -1);
    EXPECT_FALSE(headless::pointer_shown());
    EXPECT_EQ(describe(headless::driver_state()), "x 0..639 y 0..479 ratio 8/16 area none");
    Status s = status();
    EXPECT_EQ(s.x, 320);
    EXPECT_EQ(s.y, 240);
    EXPECT_EQ(s.buttons, 0);
}

// Shows stop counting at 0 but hides keep going down. After three shows one hide gives -1 and a
// second -2, so two shows are then needed before the pointer is seen again.
TEST_F(MouseDriver, ShowCountNeverRisesAboveZero) {
    for (int i = 0; i < 3; ++i)
        call(1);
    EXPECT_EQ(headless::driver_show_count(), 0);
    EXPECT_TRUE(headless::pointer_shown());
    call(2);
    EXPECT_EQ(headless::driver_show_count(), -1);
    EXPECT_FALSE(headless::pointer_shown()); // three shows did not bank a spare one
    call(2);
    call(1);
    EXPECT_EQ(headless::driver_show_count(), -1);
    EXPECT_FALSE(headless::pointer_shown());
    call(1);
    EXPECT_TRUE(headless::pointer_shown());
}

TEST_F(MouseDriver, StatusIsClampedToTheRanges) {
    call(7, 100, 200);
    call(8, 300, 50); // given the wrong way round
    // With x in 100..200 and y in 50..300 once the bounds are swapped, 99,49 becomes 100,50 and
    // 700,500 becomes 200,300. Buttons pass through unchanged.
    struct Case {
        int x, y, want_x, want_y;
    } cases[] = {
        {150, 100, 150, 100}, {99, 49, 100, 50},    {201, 301, 200, 300},
        {-5, -5, 100, 50},    {700, 500, 200, 300}, {100, 300, 100, 300},
    };
    for (const Case& c : cases) {
        script_mouse({{c.x, c.y, 1, 1}});
        Status s = status();
        EXPECT_EQ(s.x, c.want_x) << c.x << "," << c.y;
        EXPECT_EQ(s.y, c.want_y) << c.x << "," << c.y;
        EXPECT_EQ(s.buttons, 1);
    }
}

// The pointer is placed before the ranges shrink, so 600,400 has to be pulled in to 100,50 by
// functions 7 and 8 themselves, before a status read.
TEST_F(MouseDriver, NewRangeClampsThePositionAndMovesThePointer) {
    call(4, 600, 400);
    call(7, 0, 100);
    call(8, 0, 50);
    EXPECT_EQ(headless::driver_pointer().x, 100);
    EXPECT_EQ(headless::driver_pointer().y, 50);
    Status s = status(); // no script: the host pointer was moved along
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 50);
}

TEST_F(MouseDriver, MoveIsClampedAndTheHostPointerFollows) {
    call(4, -20, 1000);
    EXPECT_EQ(headless::driver_pointer().x, 0);
    EXPECT_EQ(headless::driver_pointer().y, 479);
    Status s = status();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 479);
}

// Entering the area hides the pointer without touching the show count, which stays at 0. Leaving
// it does not bring the pointer back; only function 1 does, and it drops the area too, so the
// later read at 150,150 keeps the pointer visible.
TEST_F(MouseDriver, ExclusionAreaHidesThePointerUntilTheNextShow) {
    call(1);
    call(16, 100, 100, 200, 200);
    script_mouse({{50, 50, 0, 1}, {200, 100, 0, 1}, {300, 300, 0, 1}});
    status();
    EXPECT_TRUE(headless::pointer_shown());
    status(); // on the area's border
    EXPECT_FALSE(headless::pointer_shown());
    status(); // out again: still hidden
    EXPECT_FALSE(headless::pointer_shown());
    EXPECT_EQ(headless::driver_show_count(), 0);

    call(1); // shows and cancels the area
    EXPECT_TRUE(headless::pointer_shown());
    EXPECT_FALSE(headless::driver_state().area_set);
    script_mouse({{150, 150, 0, 1}});
    status();
    EXPECT_TRUE(headless::pointer_shown());
}

// No status read takes place here: setting the area over the pointer is enough to hide it. The
// driver stores the corners sorted.
TEST_F(MouseDriver, ExclusionAreaOverThePointerHidesItAtOnce) {
    call(1);
    call(4, 150, 150);
    call(16, 200, 200, 100, 100); // corners given the wrong way round
    EXPECT_FALSE(headless::pointer_shown());
    EXPECT_EQ(describe(headless::driver_state()),
              "x 0..639 y 0..479 ratio 8/16 area 100,100..200,200");
}

// Presses between two reads are merged: left then right, both already released, read as 1 | 2 = 3
// at the latest position. The next read gives 0, while a button still down goes on being reported.
TEST_F(MouseDriver, QuickClickBetweenTwoReadsIsSeenHeldOnce) {
    headless::post_mouse_event(10, 20, 1);
    headless::post_mouse_event(12, 22, 0);
    headless::post_mouse_event(14, 24, 2);
    headless::post_mouse_event(14, 24, 0);
    Status s = status();
    EXPECT_EQ(s.buttons, 3);
    EXPECT_EQ(s.x, 14);
    EXPECT_EQ(s.y, 24);
    EXPECT_EQ(status().buttons, 0);

    headless::post_mouse_event(14, 24, 1); // still held at the next read
    EXPECT_EQ(status().buttons, 1);
    EXPECT_EQ(status().buttons, 1);
}

TEST_F(MouseDriver, OtherInterruptsAndFunctionsLeaveThePackAlone) {
    REGPACK p{};
    // Function 3 would overwrite r_bx on the mouse interrupt, so the 77 surviving shows that
    // interrupt 10h was not taken for it.
    p.r_ax = 3;
    p.r_bx = 77;
    intr(0x10, &p);
    EXPECT_EQ(p.r_ax, 3);
    EXPECT_EQ(p.r_bx, 77);
    REGPACK q = call(0x24, 5, 6);
    EXPECT_EQ(q.r_ax, 0x24);
    EXPECT_EQ(q.r_cx, 5);
    EXPECT_EQ(q.r_dx, 6);
}

} // namespace
