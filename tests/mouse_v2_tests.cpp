// Mouse services: which globals each routine updates, what it passes to the driver, and
// the button and rectangle tests.
#include "mouse_v2.h"
#include "support/headless_fixture.h"

#include <functional>
#include <string>

namespace {

// Taken before main, by the time any test could have touched the globals.
const bool globals_zero_at_start =
    reg.r_ax == 0 && reg.r_bx == 0 && reg.r_cx == 0 && reg.r_dx == 0 && reg.r_si == 0 &&
    reg.r_di == 0 && position_x == 0 && position_y == 0 && bouton == 0 && CACHE_MOUSE == 0;

// Unlike any position or button state the samples supply, so a global still holding it was not
// written.
constexpr int sentinel = -7;

// InitMouse comes after the headless set-up and leaves both show counts at -1. The three globals
// are then marked, so a test can tell a routine that stores a value from one that leaves it alone.
class MouseV2 : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        InitMouse();
        position_x = position_y = bouton = sentinel;
    }

    // Every following status read sees this sample.
    static void hold(int x, int y, int buttons) { script_mouse({{x, y, buttons, 1}}); }
};

// Uses no fixture and looks at the snapshot rather than at the globals, so the order in which
// tests run does not matter.
TEST(MouseV2Globals, ZeroBeforeInitMouse) { EXPECT_TRUE(globals_zero_at_start); }

TEST_F(MouseV2, InitMouseResetsTheDriverAndReadsNothingBack) {
    // Two shows bring CACHE_MOUSE from -1 to 1, so the return to -1 below comes from InitMouse.
    AfficheMouse();
    AfficheMouse();
    position_x = position_y = bouton = sentinel;
    InitMouse();
    EXPECT_EQ(CACHE_MOUSE, -1);
    EXPECT_EQ(headless::driver_show_count(), -1);
    EXPECT_FALSE(headless::pointer_shown());
    EXPECT_EQ(reg.r_ax, 0xFFFF); // the driver's answer stays in the pack
    EXPECT_EQ(position_x, sentinel);
    EXPECT_EQ(position_y, sentinel);
    EXPECT_EQ(bouton, sentinel);
}

// Each routine must make exactly one status read, so that the position and buttons it stores
// belong to the same moment, and must leave the globals it is not concerned with as they were.
TEST_F(MouseV2, EachReadingRoutineUpdatesOnlyItsGlobalsFromOneStatusRead) {
    struct Case {
        const char* name;
        std::function<int()> routine;
        bool x, y, b;
    } cases[] = {
        {"MouseX", [] { return MouseX(); }, true, false, false},
        {"MouseY", [] { return MouseY(); }, false, true, false},
        {"MouseBouton", [] { return MouseBouton(); }, false, false, true},
        {"EtatMouse",
         [] {
             EtatMouse();
             return 0;
         },
         true, true, true},
        {"BoutonGauche", [] { return BoutonGauche(); }, false, false, true},
        {"BoutonDroite", [] { return BoutonDroite(); }, false, false, true},
        {"DoubleBouton", [] { return DoubleBouton(); }, false, false, true},
        {"BoutonGaucheXY", [] { return BoutonGaucheXY(0, 0, 639, 479); }, true, true, true},
        {"BoutonDroiteXY", [] { return BoutonDroiteXY(0, 0, 639, 479); }, true, true, true},
        {"BoutonXY", [] { return BoutonXY(0, 0, 639, 479); }, true, true, true},
        {"CurseurXY", [] { return CurseurXY(0, 0, 639, 479); }, true, true, true},
    };
    // The three values differ, so swapped fields would show. Button state 4 matches none of the
    // left, right or double tests, yet those routines must still store it.
    hold(11, 22, 4);
    for (const Case& c : cases) {
        // Marked again on each pass, or a value stored by the previous routine would hide a
        // missing or unwanted write.
        position_x = position_y = bouton = sentinel;
        long reads = headless::status_reads();
        c.routine();
        EXPECT_EQ(headless::status_reads(), reads + 1) << c.name;
        EXPECT_EQ(reg.r_ax, 3) << c.name;
        EXPECT_EQ(position_x, c.x ? 11 : sentinel) << c.name;
        EXPECT_EQ(position_y, c.y ? 22 : sentinel) << c.name;
        EXPECT_EQ(bouton, c.b ? 4 : sentinel) << c.name;
    }
    EXPECT_EQ(MouseX(), 11);
    EXPECT_EQ(MouseY(), 22);
    EXPECT_EQ(MouseBouton(), 4);
}

// The left, right and double tests compare the entire state with 1, 2 and 3 instead of testing
// bits: state 5 includes bit 0, but BoutonGauche answers 0. BoutonXY accepts any of the non-zero
// states tried, and CurseurXY answers 1 even with no button. The rectangle is the single point
// 50,60, so only the buttons decide.
TEST_F(MouseV2, ButtonStatesAreComparedAsWholeValues) {
    struct Case {
        int buttons;
        int gauche, droite, double_, gauche_xy, droite_xy, any_xy;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 1, 0, 1}, {2, 0, 1, 0, 0, 1, 1}, {3, 0, 0, 1, 0, 0, 1},
        {4, 0, 0, 0, 0, 0, 1}, {5, 0, 0, 0, 0, 0, 1}, {7, 0, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        hold(50, 60, c.buttons);
        EXPECT_EQ(BoutonGauche(), c.gauche) << c.buttons;
        EXPECT_EQ(BoutonDroite(), c.droite) << c.buttons;
        EXPECT_EQ(DoubleBouton(), c.double_) << c.buttons;
        EXPECT_EQ(BoutonGaucheXY(50, 60, 50, 60), c.gauche_xy) << c.buttons;
        EXPECT_EQ(BoutonDroiteXY(50, 60, 50, 60), c.droite_xy) << c.buttons;
        EXPECT_EQ(BoutonXY(50, 60, 50, 60), c.any_xy) << c.buttons;
        EXPECT_EQ(CurseurXY(50, 60, 50, 60), 1) << c.buttons;
        EXPECT_EQ(bouton, c.buttons);
    }
}

// Both bounds belong to the rectangle on each axis: x 10 and 30 are inside, 9 and 31 outside, and
// likewise y 20 and 40 against 19 and 41.
TEST_F(MouseV2, RectangleTestsIncludeTheBorder) {
    struct Case {
        int x, y, inside;
    } cases[] = {
        {10, 20, 1}, {30, 40, 1}, {10, 40, 1}, {30, 20, 1}, {20, 30, 1},
        {9, 30, 0},  {31, 30, 0}, {20, 19, 0}, {20, 41, 0},
    };
    for (const Case& c : cases) {
        hold(c.x, c.y, 1);
        std::string at = std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(BoutonGaucheXY(10, 20, 30, 40), c.inside) << at;
        EXPECT_EQ(BoutonXY(10, 20, 30, 40), c.inside) << at;
        EXPECT_EQ(CurseurXY(10, 20, 30, 40), c.inside) << at;
        // The right-button test needs state 2 to answer 1, so the same point is held again with
        // the other button.
        hold(c.x, c.y, 2);
        EXPECT_EQ(BoutonDroiteXY(10, 20, 30, 40), c.inside) << at;
    }
}

TEST_F(MouseV2, RectangleTestsCompareSignedPositions) {
    // The default ranges start at 0 and would clamp the sample, so they are widened first. In the
    // registers -5 travels as 65531; it has to be taken as signed to fall within -10..0.
    FenetreMouseXY(-100, -100, 100, 100);
    hold(-5, -3, 0);
    EXPECT_EQ(CurseurXY(-10, -10, 0, 0), 1);
    EXPECT_EQ(position_x, -5);
    EXPECT_EQ(position_y, -3);
    EXPECT_EQ(CurseurXY(0, 0, 10, 10), 0);
}

TEST_F(MouseV2, CurseurXYIgnoresButtonsButStoresThem) {
    hold(100, 100, 0);
    EXPECT_EQ(CurseurXY(90, 90, 110, 110), 1);
    EXPECT_EQ(bouton, 0);
    hold(100, 100, 3);
    EXPECT_EQ(CurseurXY(90, 90, 110, 110), 1);
    EXPECT_EQ(bouton, 3);
}

// Function 4 moves the driver's pointer and no status read follows, so the globals hold the
// request and not the outcome. For -5,700 they keep those numbers while the pointer stops at
// 0,479; the next MouseX reads the driver and gives 0.
TEST_F(MouseV2, PositionMouseSetsTheGlobalsFromItsArgumentsWithoutReading) {
    long reads = headless::status_reads();
    PositionMouse(0, 0);
    EXPECT_EQ(position_x, 0);
    EXPECT_EQ(position_y, 0);
    EXPECT_EQ(headless::status_reads(), reads);
    EXPECT_EQ(reg.r_ax, 4);
    EXPECT_EQ(headless::driver_pointer().x, 0);
    EXPECT_EQ(headless::driver_pointer().y, 0);

    // The globals keep the values asked for, even where the driver clamps them.
    PositionMouse(-5, 700);
    EXPECT_EQ(position_x, -5);
    EXPECT_EQ(position_y, 700);
    EXPECT_EQ(reg.r_cx, static_cast<unsigned short>(-5));
    EXPECT_EQ(reg.r_dx, 700);
    EXPECT_EQ(headless::driver_pointer().x, 0);
    EXPECT_EQ(headless::driver_pointer().y, 479);
    EXPECT_EQ(MouseX(), 0);
}

// CACHE_MOUSE goes on rising where the driver stops at 0. Two shows from -1 give 1 against 0, and
// one hide then gives 0 against -1, so the pointer is hidden although CACHE_MOUSE is 0.
TEST_F(MouseV2, ShowAndHideCountWithoutLimit) {
    AfficheMouse();
    EXPECT_EQ(CACHE_MOUSE, 0);
    EXPECT_TRUE(headless::pointer_shown());
    AfficheMouse();
    EXPECT_EQ(CACHE_MOUSE, 1);
    EXPECT_EQ(headless::driver_show_count(), 0);
    CacheMouse();
    EXPECT_EQ(CACHE_MOUSE, 0);
    EXPECT_EQ(headless::driver_show_count(), -1);
    EXPECT_FALSE(headless::pointer_shown());
    EXPECT_EQ(reg.r_ax, 2);
}

// Both routines are steered by CACHE_MOUSE: AfficheMouseAll shows until it reaches at least 0,
// CacheMouseAll hides until it is negative. With three shows first, CACHE_MOUSE is 2 and the
// driver at 0, so the three hides needed to reach -1 take the driver to -3.
TEST_F(MouseV2, AfficheMouseAllAndCacheMouseAllStepOneCountAtATime) {
    struct Case {
        int shows_before; // negative: hides after InitMouse
        bool show_all;
        int want_cache, want_driver;
    } cases[] = {
        {-2, true, 0, 0},    // from -3: three shows
        {1, true, 0, 0},     // from 0: nothing
        {2, true, 1, 0},     // from 1: nothing
        {-1, false, -2, -2}, // from -2: nothing
        {3, false, -1, -3},  // from 2: three hides, the driver had stopped at 0
        {2, false, -1, -2},  // from 1: two hides
    };
    for (const Case& c : cases) {
        InitMouse();
        // Only one of these two loops runs, depending on the sign; InitMouse has just put both
        // counts back to -1.
        for (int i = 0; i < c.shows_before; ++i)
            AfficheMouse();
        for (int i = 0; i > c.shows_before; --i)
            CacheMouse();
        if (c.show_all)
            AfficheMouseAll();
        else
            CacheMouseAll();
        EXPECT_EQ(CACHE_MOUSE, c.want_cache) << c.shows_before << (c.show_all ? " show" : " hide");
        EXPECT_EQ(headless::driver_show_count(), c.want_driver) << c.shows_before;
    }
}

// The pack shows only the last driver call. FenetreMouseXY takes both corners and sets the x range
// before the y range, so 1,2,3,4 ends with function 8 holding 2 and 4.
TEST_F(MouseV2, SettingRoutinesPassTheirValuesToTheDriver) {
    struct Case {
        const char* name;
        std::function<void()> routine;
        int ax, cx, dx;
    } cases[] = {
        {"FenetreMouseX", [] { FenetreMouseX(5, 600); }, 7, 5, 600},
        {"FenetreMouseY", [] { FenetreMouseY(6, 400); }, 8, 6, 400},
        {"FenetreMouseXY", [] { FenetreMouseXY(1, 2, 3, 4); }, 8, 2, 4},
        {"VitesseMouse", [] { VitesseMouse(3, 5); }, 15, 3, 5},
        {"InitVitesseMouse", [] { InitVitesseMouse(); }, 15, 8, 16},
        {"BlackFenetreMouseXY", [] { BlackFenetreMouseXY(10, 20, 30, 40); }, 16, 10, 20},
    };
    for (const Case& c : cases) {
        c.routine();
        EXPECT_EQ(reg.r_ax, c.ax) << c.name;
        EXPECT_EQ(reg.r_cx, c.cx) << c.name;
        EXPECT_EQ(reg.r_dx, c.dx) << c.name;
    }
    // The last row is the one that fills SI and DI, so its second corner is still in the pack
    // after the loop.
    EXPECT_EQ(reg.r_si, 30);
    EXPECT_EQ(reg.r_di, 40);

    // The driver keeps the effect of the whole table in row order: the later ranges replace the
    // earlier ones and InitVitesseMouse brings the ratio back to 8/16. VitesseMouse is therefore
    // called again to see its own ratio arrive.
    EXPECT_EQ(describe(headless::driver_state()), "x 1..3 y 2..4 ratio 8/16 area 10,20..30,40");
    VitesseMouse(3, 5);
    EXPECT_EQ(describe(headless::driver_state()), "x 1..3 y 2..4 ratio 3/5 area 10,20..30,40");
}

// The routines share one pack that is not cleared between calls. SI and DI remain from the area,
// BX, CX and DX from the status read, and AfficheMouse changes only AX.
TEST_F(MouseV2, FieldsARoutineDoesNotSetKeepThePreviousValues) {
    BlackFenetreMouseXY(10, 20, 30, 40);
    hold(1, 2, 1);
    EtatMouse();
    AfficheMouse();
    EXPECT_EQ(reg.r_ax, 1);
    EXPECT_EQ(reg.r_bx, 1);
    EXPECT_EQ(reg.r_cx, 1);
    EXPECT_EQ(reg.r_dx, 2);
    EXPECT_EQ(reg.r_si, 30);
    EXPECT_EQ(reg.r_di, 40);
}

} // namespace
