// The pointer driven by keys and a gamepad (pointer_drive.h), on a fake clock: what the
// program's status reads see after keys, stick and d-pad; which of the controls named as
// drawn are snapping's targets, and where snapping jumps among them.
#include "framebuffer.h"
#include "graphics.h"
#include "pointer_drive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using pointer_drive::Direction;
using pointer_drive::Drive;
using pointer_drive::Key;
using pointer_drive::KeyState;
using pointer_drive::PadButton;
using pointer_drive::Rect;

struct Driven {
    PointerInput input;
    std::vector<unsigned char> screen = std::vector<unsigned char>(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
    snap::Targets targets;
    Drive drive{input, screen.data(), targets};
    double now = 1000;

    BackendMouse read() { return input.read(now); }
    void at(int x, int y) {
        drive.warped(x, y);
        input.warp(x, y);
    }
    bool press(Key k, int mods = 0) { return drive.key(k, KeyState::DOWN, mods, now); }
    bool release(Key k) { return drive.key(k, KeyState::UP, 0, now); }
    // Time passes, the backend updating every 10 ms.
    void pass(double ms) {
        for (double end = now + ms; now < end;) {
            now = std::min(end, now + 10);
            drive.update(now);
        }
    }
    void fill(const Rect& r, int colour) {
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x)
                screen[y * SCREEN_WIDTH + x] = static_cast<unsigned char>(colour);
    }
    // A button as the toolkit draws and names it: light grey face, white top and left
    // edges, black bottom and right ones (all black while pressed).
    void button(const Rect& r, bool pressed = false) {
        fill(r, LIGHTGRAY);
        fill(Rect{r.x1, r.y1, r.x2, r.y1}, pressed ? BLACK : WHITE);
        fill(Rect{r.x1, r.y1, r.x1, r.y2}, pressed ? BLACK : WHITE);
        fill(Rect{r.x2, r.y1, r.x2, r.y2}, BLACK);
        fill(Rect{r.x1, r.y2, r.x2, r.y2}, BLACK);
        targets.control(r, screen.data());
    }
    // A window's face and checkered frame, named as the toolkit does.
    void window(const Rect& r) {
        fill(r, CYAN);
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x)
                if (x - r.x1 < 6 || r.x2 - x < 6 || y - r.y1 < 6 || r.y2 - y < 6)
                    screen[y * SCREEN_WIDTH + x] = (x + y) % 2 == 0 ? BLUE : BLACK;
        targets.window(r, screen.data());
    }
    std::vector<Rect> live() const { return targets.live(screen.data()); }
};

// A held direction key: one pixel at once, then faster and faster; Shift creeps.
TEST(PointerDrive, DirectionKeyDistanceByHoldTime) {
    struct Case {
        double held_ms;
        int mods;
        int moved;
    } cases[] = {
        {0, 0, 1},                            // a tap
        {140, 0, 1},                          // still the tap's pixel
        {250, 0, 19},                         // 100 ms past the delay: 1 + 8 + 10, ramping
        {600, 0, 244},                        // the ramp's end: 1 + 36 + 207
        {900, 0, 544},                        // then 1 px/ms
        {1150, pointer_drive::MOD_SHIFT, 31}, // fine: 30 px a second after the delay
    };
    for (const Case& c : cases) {
        Driven d;
        d.at(0, 100);
        d.read();
        EXPECT_TRUE(d.press(Key::RIGHT, c.mods));
        d.pass(c.held_ms);
        EXPECT_TRUE(d.release(Key::RIGHT));
        BackendMouse m = d.read();
        EXPECT_EQ(m.x, c.moved) << "held " << c.held_ms << " ms, mods " << c.mods;
        EXPECT_EQ(m.y, 100);
        d.pass(500);
        EXPECT_EQ(d.read().x, c.moved) << "after the release";
    }
}

TEST(PointerDrive, CrossesTheScreenInAboutASecondAndStaysOnIt) {
    Driven d;
    d.at(0, 0);
    d.press(Key::RIGHT);
    d.press(Key::DOWN);
    d.pass(900);
    EXPECT_LT(d.read().x, SCREEN_WIDTH - 1);
    d.pass(200);
    BackendMouse m = d.read();
    EXPECT_EQ(m.x, SCREEN_WIDTH - 1);
    EXPECT_EQ(m.y, SCREEN_HEIGHT - 1);
    d.pass(1000);
    m = d.read();
    EXPECT_EQ(m.x, SCREEN_WIDTH - 1);
    EXPECT_EQ(m.y, SCREEN_HEIGHT - 1);
    d.release(Key::RIGHT);
    d.release(Key::DOWN);
    d.press(Key::LEFT);
    d.press(Key::UP);
    d.pass(3000);
    m = d.read();
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
}

// Space and Enter hold the left button, Menu and Ctrl+Space the right one, for as long
// as the key is down; the program's reads see each press, where it was made.
TEST(PointerDrive, KeysHoldButtons) {
    struct Case {
        Key key;
        int mods;
        int bit;
    } cases[] = {
        {Key::SPACE, 0, 1},
        {Key::ENTER, 0, 1},
        {Key::MENU, 0, 2},
        {Key::SPACE, pointer_drive::MOD_CTRL, 2},
    };
    for (const Case& c : cases) {
        Driven d;
        d.at(200, 300);
        d.read();
        EXPECT_TRUE(d.press(c.key, c.mods));
        d.pass(500);
        BackendMouse m = d.read();
        EXPECT_EQ(m.buttons, c.bit);
        EXPECT_EQ(m.x, 200);
        EXPECT_EQ(m.y, 300);
        d.pass(500);
        EXPECT_EQ(d.read().buttons, c.bit) << "held";
        EXPECT_TRUE(d.release(c.key));
        d.pass(100);
        EXPECT_EQ(d.read().buttons, 0);
    }
}

TEST(PointerDrive, QuickKeyPressIsDeliveredOnceAsAClick) {
    Driven d;
    d.at(50, 60);
    d.read();
    d.press(Key::SPACE);
    d.release(Key::SPACE);
    EXPECT_EQ(d.read().buttons, 1);
    d.now += PointerInput::QUICK_PRESS_MS;
    EXPECT_EQ(d.read().buttons, 0);
}

TEST(PointerDrive, ButtonHeldWhileMovingDrags) {
    Driven d;
    d.at(100, 100);
    d.read();
    d.press(Key::SPACE);
    d.read();
    d.press(Key::RIGHT);
    d.pass(600);
    d.release(Key::RIGHT);
    BackendMouse m = d.read();
    EXPECT_EQ(m.buttons, 1);
    EXPECT_EQ(m.x, 344);
    d.release(Key::SPACE);
    d.now += 100;
    EXPECT_EQ(d.read().buttons, 0);
}

// While the program waits for a key or has polled for one lately (a text field is being
// edited), keys are its own; a key the pointer took is let go by the pointer.
TEST(PointerDrive, KeysAreTheProgramsWhileItReadsThem) {
    Driven d;
    d.at(100, 100);
    d.drive.program_polled_keys(d.now);
    d.now += pointer_drive::KEYS_FOR_PROGRAM_MS - 1;
    EXPECT_FALSE(d.press(Key::RIGHT));
    EXPECT_FALSE(d.press(Key::SPACE));
    EXPECT_FALSE(d.drive.key(Key::RIGHT, KeyState::REPEAT, 0, d.now));
    EXPECT_FALSE(d.release(Key::RIGHT));
    d.pass(200);
    BackendMouse m = d.read();
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.buttons, 0);

    d.now += 2;
    EXPECT_TRUE(d.press(Key::SPACE))
        << "no poll for " << pointer_drive::KEYS_FOR_PROGRAM_MS << " ms";
    EXPECT_TRUE(d.drive.key(Key::SPACE, KeyState::REPEAT, 0, d.now));
    d.drive.program_waits_for_key(true);
    EXPECT_TRUE(d.release(Key::SPACE)) << "its release is the pointer's";
    EXPECT_FALSE(d.press(Key::ENTER));
    d.now += 10000;
    EXPECT_FALSE(d.press(Key::LEFT)) << "waiting for a key";
    d.drive.program_waits_for_key(false);
    EXPECT_TRUE(d.press(Key::LEFT));
}

TEST(PointerDrive, MouseAndKeysShareOnePointer) {
    Driven d;
    d.drive.mouse_moved(400, 200);
    d.read();
    d.press(Key::UP);
    d.release(Key::UP);
    BackendMouse m = d.read();
    EXPECT_EQ(m.x, 400);
    EXPECT_EQ(m.y, 199);
    d.drive.mouse_buttons(1, 400, 199);
    d.press(Key::ENTER);
    d.drive.mouse_buttons(0, 400, 199);
    d.now += 100;
    EXPECT_EQ(d.read().buttons, 1) << "Enter still holds the left button";
    d.release(Key::ENTER);
    d.now += 100;
    EXPECT_EQ(d.read().buttons, 0);
    d.press(Key::SPACE);
    d.drive.let_go();
    d.now += 100;
    EXPECT_EQ(d.read().buttons, 1) << "the press made before the focus left is delivered";
    d.now += PointerInput::QUICK_PRESS_MS;
    EXPECT_EQ(d.read().buttons, 0);
    EXPECT_FALSE(d.release(Key::SPACE)) << "already let go";
}

// A click of the mouse that did not move acts at the arrow the keys moved, and the keys
// go on from there; once the mouse moves, the arrow is under it again.
TEST(PointerDrive, AMouseClickWithoutMotionActsAtTheArrowTheKeysMoved) {
    Driven d;
    d.drive.mouse_moved(400, 200);
    d.read();
    for (int i = 0; i < 3; ++i) {
        d.press(Key::LEFT);
        d.release(Key::LEFT);
    }
    d.drive.mouse_buttons(1, 400, 200);
    BackendMouse m = d.read();
    EXPECT_EQ(m.buttons, 1);
    EXPECT_EQ(m.x, 397);
    EXPECT_EQ(m.y, 200);
    d.drive.mouse_buttons(0, 400, 200);
    d.press(Key::UP);
    d.release(Key::UP);
    d.now += PointerInput::QUICK_PRESS_MS;
    m = d.read();
    EXPECT_EQ(m.x, 397);
    EXPECT_EQ(m.y, 199);
    d.drive.mouse_moved(401, 200);
    m = d.read();
    EXPECT_EQ(m.x, 401);
    EXPECT_EQ(m.y, 200);
}

// The stick: nothing within the dead zone, then faster the further it leans and, over
// its first STICK_RAMP_MS, the longer it is held.
TEST(PointerDrive, StickDeadZoneAndAcceleration) {
    struct Case {
        double lean;
        double ms;
        int low, high; // how far it moved
    } cases[] = {
        {0.1, 2000, 0, 0},       {0.19, 2000, 0, 0},
        {-0.19, 2000, 0, 0},     {1.0, 100, 40, 50}, // 0.9 px/ms ramping up from 40%
        {1.0, 300, 185, 198},                        // 189 over the whole ramp
        {1.0, 400, 275, 288},                        // then 0.9 px/ms
        {0.6, 300, 45, 50},                          // a quarter of the speed: (0.4 / 0.8) squared
        {-1.0, 300, -198, -185},
    };
    for (const Case& c : cases) {
        Driven d;
        d.at(320, 240);
        d.read();
        d.drive.pad_stick(c.lean, 0, d.now);
        d.pass(c.ms);
        int moved = d.read().x - 320;
        EXPECT_GE(moved, c.low) << "lean " << c.lean << " for " << c.ms << " ms";
        EXPECT_LE(moved, c.high) << "lean " << c.lean << " for " << c.ms << " ms";
        d.drive.pad_stick(0.05, 0, d.now);
        EXPECT_FALSE(d.drive.moving());
        d.pass(300);
        EXPECT_EQ(d.read().x - 320, moved) << "back in the dead zone";
    }
}

TEST(PointerDrive, StickLeansDiagonallyAtOneSpeed) {
    Driven d;
    d.at(300, 200);
    d.drive.pad_stick(0.7071, 0.7071, d.now);
    d.pass(500);
    BackendMouse m = d.read();
    EXPECT_NEAR(m.x - 300, 262, 6); // 370 along the diagonal
    EXPECT_NEAR(m.y - 200, 262, 6);
}

TEST(PointerDrive, PadButtons) {
    struct Case {
        PadButton button;
        int bit;
    } cases[] = {{PadButton::A, 1}, {PadButton::B, 2}, {PadButton::X, 2}};
    for (const Case& c : cases) {
        Driven d;
        d.at(10, 20);
        d.drive.pad_button(c.button, true, d.now);
        EXPECT_EQ(d.read().buttons, c.bit);
        d.now += 200;
        EXPECT_EQ(d.read().buttons, c.bit) << "held";
        d.drive.pad_button(c.button, false, d.now);
        d.now += 100;
        EXPECT_EQ(d.read().buttons, 0);
    }
    Driven d;
    d.drive.pad_button(PadButton::A, true, d.now);
    d.drive.pad_stick(1, 0, d.now);
    EXPECT_EQ(d.read().buttons, 1);
    d.drive.pad_gone();
    d.pass(500);
    BackendMouse m = d.read();
    EXPECT_EQ(m.buttons, 0) << "unplugged";
    EXPECT_EQ(m.x, 320);
}

// The game's screen in brief: the six menu buttons, the 3 x 3 board's cells (30 x 30, 35
// apart, top left corners at 270, 305, 340 and 210, 245, 280) and a window with a button.
struct Snapping : ::testing::Test {
    Driven d;
    std::vector<Rect> menu = {{7, 6, 142, 21},    {144, 6, 279, 21}, {7, 23, 142, 38},
                              {144, 23, 279, 38}, {7, 40, 142, 55},  {144, 40, 279, 55}};
    std::vector<Rect> cells;
    Rect ok{254, 240, 317, 255};
    void SetUp() override {
        for (Rect r : menu)
            d.button(r);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                Rect r{270 + 35 * col, 210 + 35 * row, 300 + 35 * col, 240 + 35 * row};
                cells.push_back(r);
                d.button(r);
            }
    }
    static int cx(const Rect& r) { return (r.x1 + r.x2) / 2; }
    static int cy(const Rect& r) { return (r.y1 + r.y2) / 2; }
};

bool same(const Rect& a, const Rect& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// The live targets, as the fixture's names for them: a cell's index, 9 + a menu
// button's, 15 for OK, 99 for anything else.
std::vector<int> names(const Snapping& s) {
    std::vector<int> out;
    std::vector<Rect> all = s.cells;
    all.insert(all.end(), s.menu.begin(), s.menu.end());
    all.push_back(s.ok);
    std::vector<Rect> live = s.d.live();
    for (const Rect& r : live) {
        int n = 99;
        for (std::size_t j = 0; j < all.size(); ++j)
            if (same(r, all[j])) n = static_cast<int>(j);
        out.push_back(n);
    }
    return out;
}

std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

// A control is a target while its outline is shown as drawn: what is drawn inside it (a
// cross on a cell) leaves it one, anything over an edge does not, until the screen under
// it comes back; drawn again it is named again, once.
TEST_F(Snapping, ControlsAreTargetsWhileTheirOutlineIsShown) {
    std::vector<int> menu_first = range(0, 14); // cells were named after the menu
    std::rotate(menu_first.begin(), menu_first.begin() + 9, menu_first.end());
    EXPECT_EQ(names(*this), menu_first);

    std::vector<unsigned char> before = d.screen;
    d.fill(Rect{cells[4].x1 + 2, cells[4].y1 + 2, cells[4].x2 - 2, cells[4].y2 - 2}, BLACK);
    d.fill(Rect{cells[0].x1 - 3, cells[0].y1 - 3, cells[0].x1, cells[0].y1}, BLACK);
    d.fill(Rect{cells[8].x1 + 5, cells[8].y2, cells[8].x1 + 5, cells[8].y2}, CYAN);
    std::vector<int> expected = range(9, 14);
    for (int c : {1, 2, 3, 4, 5, 6, 7})
        expected.push_back(c);
    EXPECT_EQ(names(*this), expected) << "cells 0 and 8 touched at an edge";

    d.screen = before;
    EXPECT_EQ(names(*this), menu_first) << "the screen under them back";

    d.button(menu[0], true);
    d.button(cells[4]);
    expected = range(10, 14);
    for (int c : {0, 1, 2, 3, 5, 6, 7, 8, 9, 4})
        expected.push_back(c);
    EXPECT_EQ(names(*this), expected) << "named again when drawn again, pressed or not";

    d.targets.control(Rect{630, 10, 640, 20}, d.screen.data());
    d.targets.control(Rect{-1, 10, 5, 20}, d.screen.data());
    d.targets.control(Rect{20, 10, 10, 20}, d.screen.data());
    EXPECT_EQ(names(*this), expected) << "off the screen or empty: never a target";
}

// While a window is shown, only the controls drawn after it are targets, an open list
// hanging over its bottom edge too; once the screen under it is back, the others again.
TEST_F(Snapping, WhileAWindowIsShownOnlyItsControls) {
    std::vector<int> menu_first = names(*this);
    std::vector<unsigned char> before = d.screen;
    Rect frame{180, 150, 400, 270};
    d.window(frame);
    d.button(ok);
    EXPECT_EQ(names(*this), std::vector<int>{15});

    Rect entry{250, 265, 380, 274};
    d.fill(entry, WHITE);
    d.targets.control(entry, d.screen.data());
    EXPECT_EQ(names(*this), (std::vector<int>{15, 99}));

    std::vector<unsigned char> with_window = d.screen;
    d.window(Rect{200, 170, 300, 230});
    EXPECT_EQ(names(*this), std::vector<int>{}) << "a window with no controls";
    d.screen = with_window;
    EXPECT_EQ(names(*this), (std::vector<int>{15, 99})) << "the first window again";

    d.screen = before;
    EXPECT_EQ(names(*this), menu_first);
}

TEST(SnapTargets, TheOldestFallOutPastTheMost) {
    snap::Targets t;
    std::vector<unsigned char> screen(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
    const int n = static_cast<int>(snap::Targets::MAX_CONTROLS) + 1;
    for (int i = 0; i < n; ++i)
        t.control(Rect{i, 0, i, 10}, screen.data());
    std::vector<Rect> live = t.live(screen.data());
    ASSERT_EQ(live.size(), snap::Targets::MAX_CONTROLS);
    EXPECT_EQ(live.front().x1, 1);
    EXPECT_EQ(live.back().x1, n - 1);
    t.clear();
    EXPECT_TRUE(t.live(screen.data()).empty());
}

TEST_F(Snapping, JumpsToTheNextButtonThatWay) {
    struct Case {
        int from_x, from_y;
        Direction way;
        int to; // a cell, 9 + a menu button (by rows: Classique, Personnaliser, ...), -1 none
    } cases[] = {
        {cx(cells[4]), cy(cells[4]), pointer_drive::RIGHT, 5},
        {cx(cells[4]), cy(cells[4]), pointer_drive::LEFT, 3},
        {cx(cells[4]), cy(cells[4]), pointer_drive::UP, 1},
        {cx(cells[4]), cy(cells[4]), pointer_drive::DOWN, 7},
        {cx(cells[5]), cy(cells[5]), pointer_drive::RIGHT, -1},
        {cx(cells[8]), cy(cells[8]), pointer_drive::DOWN, -1},
        {cx(cells[0]), cy(cells[0]), pointer_drive::UP, 14},   // Quitter, above it
        {cx(cells[0]), cy(cells[0]), pointer_drive::LEFT, 13}, // Grand
        {320, 243, pointer_drive::UP, 1},                      // between cells
        {330, 220, pointer_drive::DOWN, 4},                    // off a cell's centre
        {cx(menu[0]), cy(menu[0]), pointer_drive::DOWN, 11},
        {cx(menu[0]), cy(menu[0]), pointer_drive::RIGHT, 10},
        {20, 8, pointer_drive::RIGHT, 10}, // from the button it is in
        {cx(menu[0]), cy(menu[0]), pointer_drive::UP, -1},
        {0, 0, pointer_drive::UP, 9},                       // none that way: the nearest
        {600, 470, pointer_drive::DOWN, 8},                 // the same
        {600, 300, pointer_drive::RIGHT, 8},                // the same
        {302, 300, pointer_drive::DOWN, 6},                 // between two cells, none below
        {cx(menu[4]), cy(menu[4]), pointer_drive::DOWN, 3}, // the first within 45 degrees
        {cx(menu[5]), cy(menu[5]), pointer_drive::DOWN, 0},
        {cx(menu[1]), cy(menu[1]), pointer_drive::RIGHT, 0},
        {0, 0, pointer_drive::RIGHT, 9},
    };
    std::vector<Rect> all = cells;
    all.insert(all.end(), menu.begin(), menu.end());
    for (const Case& c : cases) {
        Driven& dd = d;
        dd.at(c.from_x, c.from_y);
        dd.read();
        dd.press(static_cast<Key>(c.way), pointer_drive::MOD_CTRL);
        dd.release(static_cast<Key>(c.way));
        BackendMouse m = dd.read();
        int to_x = c.to < 0 ? c.from_x : cx(all[c.to]);
        int to_y = c.to < 0 ? c.from_y : cy(all[c.to]);
        EXPECT_EQ(m.x, to_x) << "from " << c.from_x << "," << c.from_y << " way " << c.way;
        EXPECT_EQ(m.y, to_y) << "from " << c.from_x << "," << c.from_y << " way " << c.way;
    }
}

// The d-pad snaps by default; without snapping it steps as the direction keys do.
TEST_F(Snapping, PadDirections) {
    d.at(cx(cells[0]), cy(cells[0]));
    d.drive.pad_button(PadButton::RIGHT, true, d.now);
    d.pass(1000);
    d.drive.pad_button(PadButton::RIGHT, false, d.now);
    EXPECT_EQ(d.read().x, cx(cells[1])) << "one jump a press";

    // A window over the board: its button is the only target, whichever way.
    d.window(Rect{180, 150, 400, 270});
    d.button(ok);
    for (PadButton way : {PadButton::DOWN, PadButton::UP, PadButton::RIGHT}) {
        d.drive.pad_button(way, true, d.now);
        d.drive.pad_button(way, false, d.now);
        BackendMouse m = d.read();
        EXPECT_EQ(m.x, cx(ok)) << static_cast<int>(way);
        EXPECT_EQ(m.y, cy(ok)) << static_cast<int>(way);
    }

    d.drive.set_pad_snapping(false);
    d.drive.pad_button(PadButton::LEFT, true, d.now);
    d.drive.pad_button(PadButton::LEFT, false, d.now);
    EXPECT_EQ(d.read().x, cx(ok) - 1);
}

// Snapping switched while a d-pad direction is held: the release still ends what the
// press began (a hold without snapping, one jump with it), and nothing moves after it.
TEST_F(Snapping, PadReleaseEndsTheHoldWhateverSnappingBecame) {
    for (bool snapping_at_press : {false, true}) {
        Driven e;
        e.at(100, 100);
        e.drive.set_pad_snapping(snapping_at_press);
        e.drive.pad_button(PadButton::RIGHT, true, e.now);
        e.pass(300);
        e.drive.set_pad_snapping(!snapping_at_press);
        e.drive.pad_button(PadButton::RIGHT, false, e.now);
        int x = e.read().x;
        EXPECT_FALSE(e.drive.moving()) << "snapping at the press " << snapping_at_press;
        e.pass(1000);
        EXPECT_EQ(e.read().x, x) << "snapping at the press " << snapping_at_press;
        if (snapping_at_press)
            EXPECT_EQ(x, 100) << "nothing to jump to on a black screen";
        else
            EXPECT_GT(x, 101) << "held, then let go";
    }
}

} // namespace
