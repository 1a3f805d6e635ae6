// Where the window opens among the displays there are now: a remembered window checked
// against every display's usable area (off every screen, larger than every screen, on a
// monitor gone, across two monitors), the first window centred, the decorations counted in.
#include "graphics.h"
#include "window_place.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace window_layout {
// Sits in window_layout because gtest's templates find operators through the namespace of the
// argument's type, and window_place::Rect belongs to this one. Moved into the unnamed namespace
// below, it would no longer be found by EXPECT_EQ.
bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
// Gives failure messages a readable rectangle, size first and then position. The plus signs are
// fixed separators, so a negative x shows as 800x600+-999+120.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}
} // namespace window_layout

namespace {

using window_place::Decorations;
using window_place::Point;
using window_place::Rect;

// Openbox's decorations: a one-pixel border, a 20-row title bar and a 5-row handle below.
constexpr Decorations OPENBOX{20, 1, 5, 1};
// No borders at all, so the client and the decorated window share the same top left corner and
// size.
constexpr Decorations NONE{};
constexpr Point MIN_SIZE{SCREEN_WIDTH, SCREEN_HEIGHT};

// With OPENBOX the largest client whose decorations all fit here is 1366 - 2 = 1364 by 768 - 25 =
// 743, the size that the oversized cases below come down to.
const std::vector<Rect> LAPTOP{{0, 0, 1366, 768}};
const std::vector<Rect> FULL_HD{{0, 0, 1920, 1080}};
// A second monitor right of the main one, of the same height or shorter.
const std::vector<Rect> SIDE_BY_SIDE{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
// Shows that covered area decides, not width: a 1002 x 725 decorated window at (1500, 300) has 420
// x 725 = 304500 pixels on the main monitor and 582 x 420 = 244440 on the wider but shorter
// overlap, so it goes to the main one.
const std::vector<Rect> SHORTER_RIGHT{{0, 0, 1920, 1080}, {1920, 0, 1280, 720}};
// A monitor left of the main one, at negative x; a desktop with a panel at its top.
const std::vector<Rect> LEFT_OF_MAIN{{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};
// The usable area starts at row 27, so a decorated window at the very top has its client at row 27
// + 20 = 47, and the tallest fully decorated client is 741 - 25 = 716 rows.
const std::vector<Rect> TOP_PANEL{{0, 27, 1366, 741}};

// A window is moved only as far as needed. Off the far corner of LAPTOP, a 1000 x 700 client is
// 1002 x 725 with decorations, so its outer corner stops at (1366 - 1002, 768 - 725) = (364, 43)
// and the client lands at (365, 63).
TEST(WindowPlace, ARememberedWindowStaysWhereItFitsAndIsBroughtBackOtherwise) {
    struct Case {
        const char* what;
        int x, y; // the decorated window's top left as remembered
        // The client's size, without decorations, although x and y above are the decorated corner:
        // (100, 60) with 1000 x 700 gives a client at (101, 80) of the same size.
        Point size;
        Decorations decorations;
        // Usable areas in desktop coordinates, the main display first. With an empty list there is
        // nothing to check against, and the remembered place and size are kept.
        std::vector<Rect> areas;
        Rect client;
    } cases[] = {
        {"fits", 100, 60, {1000, 700}, OPENBOX, FULL_HD, {101, 80, 1000, 700}},
        {"fits, no decorations", 100, 60, {1000, 700}, NONE, FULL_HD, {100, 60, 1000, 700}},
        {"off every screen", 30000, 30000, {1000, 700}, OPENBOX, LAPTOP, {365, 63, 1000, 700}},
        {"far left and above", -30000, -30000, {1000, 700}, OPENBOX, LAPTOP, {1, 20, 1000, 700}},
        {"larger than every screen", 600, 100, {2560, 1920}, OPENBOX, LAPTOP, {1, 20, 1364, 743}},
        {"the largest a file holds", 0, 0, {16384, 16384}, OPENBOX, LAPTOP, {1, 20, 1364, 743}},
        {"too wide only", 10, 10, {2000, 600}, OPENBOX, FULL_HD, {1, 30, 1918, 600}},
        {"title bar above the top", 100, -10, {800, 600}, OPENBOX, FULL_HD, {101, 20, 800, 600}},
        {"below a top panel", 50, 0, {800, 600}, OPENBOX, TOP_PANEL, {51, 47, 800, 600}},
        {"a shrunk window fits below the panel",
         50,
         0,
         {2560, 1920},
         OPENBOX,
         TOP_PANEL,
         {1, 47, 1364, 716}},
        {"on a monitor gone", 2200, 100, {1000, 700}, OPENBOX, FULL_HD, {919, 120, 1000, 700}},
        {"on no monitor: onto the main one",
         -3000,
         50,
         {1000, 700},
         OPENBOX,
         SIDE_BY_SIDE,
         {1, 70, 1000, 700}},
        {"on the second monitor",
         2500,
         200,
         {1000, 700},
         OPENBOX,
         SIDE_BY_SIDE,
         {2501, 220, 1000, 700}},
        {"across two monitors, all shown",
         1500,
         100,
         {1000, 700},
         OPENBOX,
         SIDE_BY_SIDE,
         {1501, 120, 1000, 700}},
        {"across two monitors, partly in the gap: onto the one it covers most",
         1500,
         300,
         {1000, 700},
         OPENBOX,
         SHORTER_RIGHT,
         {919, 320, 1000, 700}},
        // Its bottom border may pass the bottom when the client and title bar just fit.
        {"mostly on the shorter one",
         2000,
         10,
         {1000, 700},
         OPENBOX,
         SHORTER_RIGHT,
         {2001, 20, 1000, 700}},
        {"on a monitor at negative x",
         -1000,
         100,
         {800, 600},
         OPENBOX,
         LEFT_OF_MAIN,
         {-999, 120, 800, 600}},
        {"side borders past the edges of a full width window",
         -1,
         0,
         {1280, 960},
         OPENBOX,
         {{0, 0, 1280, 1024}},
         {0, 20, 1280, 960}},
        {"no display known", 30000, 30000, {1000, 700}, OPENBOX, {}, {30001, 30020, 1000, 700}},
        {"smaller than the least size", 10, 10, {100, 100}, NONE, FULL_HD, {10, 10, 640, 480}},
        {"a display smaller than the least window: title bar and left edge on it",
         300,
         300,
         {1000, 800},
         OPENBOX,
         {{0, 0, 640, 480}},
         {0, 20, 640, 480}},
    };
    for (const Case& c : cases) {
        Rect client = window_place::remembered(c.x, c.y, c.size, c.decorations, c.areas, MIN_SIZE);
        EXPECT_EQ(client, c.client) << c.what;
        // Wherever it goes, it comes back there the next time.
        Point at = window_place::decorated_position(client, c.decorations);
        // Feeds the result back as the next run's remembered state, shrunk size included, so a
        // window cannot creep by a border's width at each start. A client at (0, 20) is remembered
        // as (-1, 0), and that must give (0, 20) again.
        EXPECT_EQ(window_place::remembered(at.x, at.y, {client.w, client.h}, c.decorations, c.areas,
                                           MIN_SIZE),
                  client)
            << c.what << ", again";
    }
}

// Half the space left around the decorated window goes before it, rounded down, then the border is
// added. For 1280 x 960 in 1920 x 1080: (1920 - 1282) / 2 + 1 = 320 and (1080 - 985) / 2 + 20 =
// 67.
TEST(WindowPlace, TheFirstWindowIsCentredDecorationsAndAll) {
    struct Case {
        Point size;
        Decorations decorations;
        Rect area;
        Rect client;
    } cases[] = {
        // The first windows of sharp scaling, 991 x 743 decorated 993 x 768.
        {{991, 743}, OPENBOX, {0, 0, 1024, 768}, {16, 20, 991, 743}},
        {{991, 743}, OPENBOX, {0, 0, 1366, 768}, {187, 20, 991, 743}},
        {{1280, 960}, OPENBOX, {0, 0, 1920, 1080}, {320, 67, 1280, 960}},
        // Scale 2 fills the width: the side borders pass the edges evenly.
        {{1280, 960}, OPENBOX, {0, 0, 1280, 1024}, {0, 39, 1280, 960}},
        {{640, 480}, NONE, {1920, 0, 1280, 1024}, {2240, 272, 640, 480}},
        {{991, 716}, OPENBOX, {0, 27, 1366, 741}, {187, 47, 991, 716}},
    };
    for (const Case& c : cases) {
        Rect client = window_place::centred(c.size, c.decorations, c.area);
        EXPECT_EQ(client, c.client) << c.area;
        Rect outer = window_place::outer(client, c.decorations);
        // Unlike the outer rectangle, this one leaves out the side borders. A 1280-wide client on
        // a 1280-wide display has its outer left edge at -1, which would fail the horizontal
        // checks below.
        Rect needed = window_place::needed(client, c.decorations);
        EXPECT_GE(needed.x, c.area.x) << c.area;
        EXPECT_GE(needed.y, c.area.y) << c.area;
        EXPECT_LE(needed.x + needed.w, c.area.x + c.area.w) << c.area;
        // The bottom is checked with the outer rectangle, handle included: the first case ends
        // exactly on row 768.
        EXPECT_LE(outer.y + outer.h, c.area.y + c.area.h) << c.area;
    }
}

// A size is kept while the client and title bar fit, even if the other borders do not. Once it is
// too large, room is left for every border, so one pixel more each way turns 1366 x 748 into 1364
// x 743, not back into 1366 x 748.
TEST(WindowPlace, ASizeTooLargeForItsDisplayShrinksToFitDecorationsAndAll) {
    struct Case {
        Point size;
        Rect area;
        Point fitted;
    } cases[] = {
        {{1000, 700}, {0, 0, 1366, 768}, {1000, 700}},
        {{2560, 1920}, {0, 0, 1366, 768}, {1364, 743}},
        {{1366, 748}, {0, 0, 1366, 768}, {1366, 748}}, // title bar and client just fit
        {{1367, 749}, {0, 0, 1366, 768}, {1364, 743}},
        {{2560, 1920}, {0, 0, 800, 600}, {798, 575}},
        {{2560, 1920}, {0, 0, 640, 480}, {640, 480}}, // never below the least size
    };
    for (const Case& c : cases) {
        Point p = window_place::fitted_size(c.size, OPENBOX, c.area, MIN_SIZE);
        EXPECT_EQ(p.x, c.fitted.x) << c.size.x << "x" << c.size.y << " in " << c.area;
        EXPECT_EQ(p.y, c.fitted.y) << c.size.x << "x" << c.size.y << " in " << c.area;
    }
}

// What the window opens with, from the remembered state, the options and the displays.
TEST(WindowPlace, TheWindowOpensWithTheSizeAndPlaceItsDisplayAllows) {
    using window_layout::Scaling;
    using window_state::State;
    // A state with nothing remembered but the scaling mode, so the opening size has to come from
    // the display. On LAPTOP 743 rows are left for the client, and 743 * 4 / 3 gives the 991
    // columns expected.
    auto first = [](Scaling mode) {
        State s;
        s.scaling = mode;
        return s;
    };
    State remembered{1000, 700, true, 100, 60};
    // The place is left unset, so the window is fitted and then centred. Under a 64-row title bar
    // on LAPTOP it becomes 1366 x 704 at (0, 64).
    State size_only{2560, 1920};
    struct Case {
        const char* what;
        State wanted;
        // The scale asked for in integer mode, 0 in the other cases. Scale 3 needs 1440 rows, more
        // than the 1080 there are, so 2 is used.
        int whole_scale;
        Decorations decorations;
        std::vector<Rect> areas;
        // Index into areas. One past the end, such as 3 with a single display, falls back to the
        // main display.
        int display;
        // Drawable pixels per point, passed for both ratio arguments; areas and client stay in
        // points.
        double ratio;
        Rect client;
        int scale_used;
    } cases[] = {
        {"first, auto at 1920 x 1080",
         first(Scaling::automatic),
         0,
         OPENBOX,
         FULL_HD,
         0,
         1.0,
         {320, 67, 1280, 960},
         0},
        {"first, auto at 1366 x 768",
         first(Scaling::automatic),
         0,
         OPENBOX,
         LAPTOP,
         0,
         1.0,
         {187, 20, 991, 743},
         0},
        {"--scale 3 at 1920 x 1080 falls back to 2",
         first(Scaling::integer),
         3,
         OPENBOX,
         FULL_HD,
         0,
         1.0,
         {320, 67, 1280, 960},
         2},
        {"--scale 1 at 1920 x 1080",
         first(Scaling::integer),
         1,
         OPENBOX,
         FULL_HD,
         0,
         1.0,
         {640, 307, 640, 480},
         1},
        // Two drawable pixels a point: scale 4 of the drawable is 1280 x 960 points.
        {"first at twice the density",
         first(Scaling::automatic),
         0,
         OPENBOX,
         {{0, 0, 1920, 1080}},
         0,
         2.0,
         {320, 67, 1280, 960},
         0},
        {"first on the second display",
         first(Scaling::automatic),
         0,
         NONE,
         SIDE_BY_SIDE,
         1,
         1.0,
         {2240, 60, 1280, 960},
         0},
        {"first on a display that is not there",
         first(Scaling::automatic),
         0,
         NONE,
         FULL_HD,
         3,
         1.0,
         {320, 60, 1280, 960},
         0},
        {"remembered", remembered, 0, OPENBOX, FULL_HD, 0, 1.0, {101, 80, 1000, 700}, 0},
        {"a size without a place (Wayland) made to fit",
         size_only,
         0,
         Decorations{64, 0, 0, 0},
         LAPTOP,
         0,
         1.0,
         {0, 64, 1366, 704},
         0},
    };
    for (const Case& c : cases) {
        window_place::Opening o = window_place::opening(c.wanted, c.whole_scale, c.decorations,
                                                        c.areas, c.display, c.ratio, c.ratio);
        EXPECT_EQ(o.client, c.client) << c.what;
        // The scale really used must be handed back too, since a caller that kept the 3 it asked
        // for would not match the 1280 x 960 window.
        EXPECT_EQ(o.whole_scale, c.scale_used) << c.what;
    }
}

} // namespace
