// The window's arithmetic: scaling modes and margins, the pointer's mapping.
#include "graphics.h"
#include "window_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using window_layout::Layout;
using window_layout::Point;

// The scale is the smaller of the two whole ratios and never drops below 1; the space left over is
// halved, rounding down. For 1279x1024 the width holds 640 only once, so the scale is 1, x is
// (1279 - 640) / 2 = 319 and y is (1024 - 480) / 2 = 272. A window smaller than the screen keeps
// scale 1 and gets negative margins: 600x400 gives -20 and -40, cropping the picture evenly.
TEST(WindowLayout, ScaleIsTheLargestWholeNumberThatFits) {
    struct Case {
        int w, h, scale, x, y;
    } cases[] = {
        {640, 480, 1, 0, 0},       {1280, 1024, 2, 0, 32},   {1280, 960, 2, 0, 0},
        {1279, 1024, 1, 319, 272}, {1280, 959, 1, 320, 239}, {1000, 800, 1, 180, 160},
        {3840, 2160, 4, 640, 120}, {2560, 1440, 3, 320, 0},  {600, 400, 1, -20, -40},
    };
    for (const Case& c : cases) {
        Layout l = window_layout::fit(c.w, c.h);
        EXPECT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(l.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(l.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(window_layout::largest_scale(c.w, c.h), c.scale);
    }
}

TEST(WindowLayout, WindowPixelsMapToTheScreenPixelUnderThemAndMarginsToTheEdge) {
    // Twice the screen is 1280x960, which leaves 120 and 40 pixels to share between the sides.
    // Drawable 1339 is then (1339 - 60) / 2 = 639, the last column, while 1340 would be 640 and is
    // held at 639.
    Layout l = window_layout::fit(1400, 1000); // scale 2, margins 60 and 20
    ASSERT_EQ(l.scale, 2);
    struct Case {
        int dx, dy, sx, sy;
    } cases[] = {
        {60, 20, 0, 0},        {61, 21, 0, 0},       {62, 22, 1, 1},     {1339, 979, 639, 479},
        {59, 19, 0, 0},        {0, 0, 0, 0},         {-50, -9, 0, 0},    {1340, 980, 639, 479},
        {1399, 500, 639, 240}, {700, 999, 320, 479}, {5000, -1, 639, 0}, {260, 120, 100, 50},
    };
    for (const Case& c : cases) {
        Point p = window_layout::to_screen(l, c.dx, c.dy);
        EXPECT_EQ(p.x, c.sx) << c.dx << "," << c.dy;
        EXPECT_EQ(p.y, c.sy) << c.dx << "," << c.dy;
    }
}

TEST(WindowLayout, AWarpLandsOnThePixelItNames) {
    for (Layout l : {window_layout::fit(640, 480), window_layout::fit(1400, 1000),
                     window_layout::fit(3000, 2000)}) {
        for (Point s : {Point{0, 0}, Point{639, 479}, Point{123, 456}, Point{320, 0}}) {
            Point d = window_layout::to_drawable(l, s.x, s.y);
            Point back = window_layout::to_screen(l, d.x, d.y);
            EXPECT_EQ(back.x, s.x) << "scale " << l.scale;
            EXPECT_EQ(back.y, s.y) << "scale " << l.scale;
        }
    }
    Layout l = window_layout::fit(1400, 1000);
    Point d = window_layout::to_drawable(l, 100, 50);
    // The left margin, 100 columns of two pixels each, and one more to reach the middle of the
    // doubled pixel rather than its edge.
    EXPECT_EQ(d.x, 60 + 200 + 1);
    EXPECT_EQ(d.y, 20 + 100 + 1);
}

using window_layout::Rect;
using window_layout::Scaling;

// On a high-density display a window point is several drawable pixels, often not a whole
// number of them: a warp goes out in window points, and the host's report of the pointer
// there comes back through the same ratio, to the pixel that was warped to.
TEST(WindowLayout, AWarpComesBackToItsPixelAtEveryRatio) {
    struct Case {
        int points_w, points_h;
        Scaling mode;
    } windows[] = {
        {1024, 768, Scaling::integer}, {1600, 1200, Scaling::integer}, {1366, 743, Scaling::sharp},
        {991, 743, Scaling::sharp},    {1000, 800, Scaling::sharp},    {700, 525, Scaling::integer},
    };
    for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0}) {
        for (const Case& c : windows) {
            // The drawable is the window's size times the ratio, to the nearest pixel, as
            // hosts make it; the ratio is then what the backend measures.
            int dw = static_cast<int>(c.points_w * ratio + 0.5);
            int dh = static_cast<int>(c.points_h * ratio + 0.5);
            // The rounding above shifts the ratio a little: 1366 points at 1.25 are 1707.5, so the
            // drawable is 1708 wide and the measured ratio about 1.2504. Width and height round
            // separately, so each axis needs its own ratio.
            double rx = static_cast<double>(dw) / c.points_w;
            double ry = static_cast<double>(dh) / c.points_h;
            Layout l = window_layout::fit(dw, dh, c.mode);
            window_layout::PointerMap map;
            map.set(l, rx, ry);
            // Misses are counted and checked once per window, since an expectation for each of the
            // 307200 pixels could flood the output.
            int wrong = 0, off = 0;
            for (int sx = 0; sx < SCREEN_WIDTH; ++sx) {
                for (int sy = 0; sy < SCREEN_HEIGHT; ++sy) {
                    Point w = map.warp(sx, sy);
                    // The report has to follow its own warp directly, because the map answers from
                    // the last warp it was given.
                    Point back = map.report(w.x, w.y);
                    wrong += back.x != sx || back.y != sy;
                    // Where the point has a drawable pixel of that screen pixel, the host's
                    // own mapping agrees too; elsewhere it is a neighbour.
                    Point plain =
                        window_layout::to_screen(l, window_layout::point_to_drawable(w.x, rx),
                                                 window_layout::point_to_drawable(w.y, ry));
                    // The mapping without the remembered warp may be one pixel out on either axis,
                    // but no further.
                    off += std::abs(plain.x - sx) > 1 || std::abs(plain.y - sy) > 1;
                }
            }
            EXPECT_EQ(wrong, 0) << "ratio " << ratio << ", window " << c.points_w << "x"
                                << c.points_h;
            EXPECT_EQ(off, 0) << "ratio " << ratio << ", window " << c.points_w << "x"
                              << c.points_h;
        }
    }
}

// Where every screen pixel is at least a point wide and high, the point warped to shows
// the pixel itself: a click there, or a report after the warp is forgotten, lands on it.
TEST(WindowLayout, AWarpPointShowsItsPixelWherePixelsAreAPointWide) {
    for (double ratio : {1.25, 1.5, 1.75, 2.25, 2.5, 3.0}) {
        for (int points_w : {1024, 1600}) {
            int dw = static_cast<int>(points_w * ratio + 0.5);
            // Both widths divide by 4 exactly, to 768 and 1200 points high, so the integer
            // division loses nothing and the window keeps the screen's 4:3 shape.
            int dh = static_cast<int>(points_w * 3 / 4 * ratio + 0.5);
            double rx = static_cast<double>(dw) / points_w;
            double ry = static_cast<double>(dh) / (points_w * 3 / 4);
            Layout l = window_layout::fit(dw, dh, Scaling::integer);
            // This is the condition that the rest of the loop rests on: with at least as many
            // drawable pixels per screen pixel as per point, no screen pixel can fall between two
            // points. At 1024 points and 1.25 the drawable is 1280x960, so the scale is 2.
            ASSERT_GE(l.scale, ratio);
            for (int s = 0; s < SCREEN_WIDTH; ++s) {
                // The plain conversion is used here without a PointerMap, so no remembered warp
                // can help the answer. As s runs to 639, s * 3 / 4 passes through every row up to
                // 479, so one loop covers all columns and all rows.
                Point w = window_layout::to_window(l, rx, ry, s, s * 3 / 4);
                Point back = window_layout::to_screen(l, window_layout::point_to_drawable(w.x, rx),
                                                      window_layout::point_to_drawable(w.y, ry));
                ASSERT_EQ(back.x, s) << ratio << " " << points_w;
                ASSERT_EQ(back.y, s * 3 / 4) << ratio << " " << points_w;
            }
        }
    }
}

// Once the pointer is reported elsewhere, or the window changes, the warp is forgotten.
TEST(WindowLayout, TheWarpIsForgottenOnceThePointerMovesOrTheWindowChanges) {
    Layout l = window_layout::fit(1708, 929, Scaling::sharp); // 1366 x 743 points at 1.25
    double rx = 1708 / 1366.0, ry = 929 / 743.0;
    window_layout::PointerMap map;
    map.set(l, rx, ry);
    Point w = map.warp(0, 30); // row 30 is one drawable row high: no point of its own
    Point plain = window_layout::to_screen(l, window_layout::point_to_drawable(w.x, rx),
                                           window_layout::point_to_drawable(w.y, ry));
    // If the plain mapping gave row 30 by itself, the checks below would pass even with no warp
    // remembered, so the test stops here unless the two answers differ.
    ASSERT_NE(plain.y, 30);
    EXPECT_EQ(map.report(w.x, w.y).y, 30);
    EXPECT_EQ(map.report(w.x, w.y).y, 30); // a click without a move is still there
    // Only the side effect matters: a report five points away drops the warp, and the old point
    // then gets the plain answer.
    map.report(w.x + 5, w.y);
    EXPECT_EQ(map.report(w.x, w.y).y, plain.y);
    // The move above dropped the warp, so it has to be made again before set can be tested on it.
    map.warp(0, 30);
    map.set(l, rx, ry); // the same window: the warp stands
    EXPECT_EQ(map.report(w.x, w.y).y, 30);
    // Only the width changes, which leaves the rows where they were, yet it is enough to drop the
    // warp; row 30 then has no point of its own again.
    map.set(window_layout::fit(1710, 929, Scaling::sharp), 1710 / 1368.0, ry);
    EXPECT_NE(map.report(w.x, w.y).y, 30);
}

// The picture takes the largest 4:3 rectangle that fits, to the nearest pixel: at 1366x767 the
// height decides, and 767 * 4 / 3 = 1022.67 gives a width of 1023. The scale belongs to the
// whole-number enlargement made first, not to the final size. At 1366x768 that is 1280x960, shrunk
// to 1024x768; at 3840x2160 it is 2560x1920, stretched to 2880x2160.
TEST(WindowLayout, SharpFillsTheWindowKeepingTheShape) {
    struct Case {
        int w, h, scale, x, y, width, height;
        bool smooth;
    } cases[] = {
        // Between one and two times the screen: twice the screen, made smaller.
        {1366, 768, 2, 171, 0, 1024, 768, true},   {1280, 720, 2, 160, 0, 960, 720, true},
        {1366, 767, 2, 171, 0, 1023, 767, true},   {1920, 1080, 2, 240, 0, 1440, 1080, true},
        {3840, 2160, 4, 480, 0, 2880, 2160, true}, {1000, 1000, 2, 0, 125, 1000, 750, true},
        {1280, 960, 2, 0, 0, 1280, 960, false},    {1920, 1440, 3, 0, 0, 1920, 1440, false},
        {640, 480, 1, 0, 0, 640, 480, false},      {1300, 960, 2, 10, 0, 1280, 960, false},
        {600, 400, 1, 33, 0, 533, 400, true},
    };
    for (const Case& c : cases) {
        Layout l = window_layout::fit(c.w, c.h, Scaling::sharp);
        EXPECT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(l.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(l.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(l.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(l.height, c.height) << c.w << "x" << c.h;
        // Smoothing is wanted only when the picture differs in size from the enlarged screen. At
        // 1300x960 the picture is exactly 1280x960, so it stays off even though the window has
        // side margins.
        EXPECT_EQ(window_layout::smooth(l), c.smooth) << c.w << "x" << c.h;
        Point inter = window_layout::intermediate_size(l);
        EXPECT_EQ(inter.x, 640 * c.scale);
        EXPECT_EQ(inter.y, 480 * c.scale);
        Rect d = window_layout::destination(l);
        EXPECT_TRUE(d.x == c.x && d.y == c.y && d.w == c.width && d.h == c.height);
    }
}

// Both sides must hold twice the screen for integer: 1279x1024 misses by a single column and
// becomes sharp.
TEST(WindowLayout, AutomaticIsIntegerFromTwiceTheScreenAndSharpBelow) {
    struct Case {
        int w, h;
        Scaling mode;
    } cases[] = {
        {1280, 960, Scaling::integer}, {2560, 1440, Scaling::integer}, {1279, 1024, Scaling::sharp},
        {1366, 768, Scaling::sharp},   {1280, 720, Scaling::sharp},    {640, 480, Scaling::sharp},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window_layout::resolve(Scaling::automatic, c.w, c.h), c.mode) << c.w;
        // Asking for automatic must give the same rectangle as asking for the resolved mode by
        // name, or the layout and a caller of resolve would disagree about the mode in use.
        Layout a = window_layout::fit(c.w, c.h, Scaling::automatic);
        Layout b = window_layout::fit(c.w, c.h, c.mode);
        EXPECT_TRUE(a.scale == b.scale && a.x == b.x && a.y == b.y && a.width == b.width &&
                    a.height == b.height)
            << c.w << "x" << c.h;
    }
    // A mode chosen by name stands even at sizes where automatic would pick the other one.
    EXPECT_EQ(window_layout::resolve(Scaling::integer, 1366, 768), Scaling::integer);
    EXPECT_EQ(window_layout::resolve(Scaling::sharp, 2560, 1440), Scaling::sharp);
}

// Every screen pixel is shown by floor or ceil of the picture's scale in drawable pixels,
// each in order, and a warp to its middle maps back to it.
TEST(WindowLayout, SharpPixelsAreEvenAndMapBothWays) {
    for (Layout l : {window_layout::fit(1366, 768, Scaling::sharp),
                     window_layout::fit(1280, 720, Scaling::sharp),
                     window_layout::fit(1920, 1080, Scaling::sharp),
                     window_layout::fit(1000, 1000, Scaling::sharp),
                     window_layout::fit(1400, 1000, Scaling::integer)}) {
        std::vector<int> columns(SCREEN_WIDTH), rows(SCREEN_HEIGHT);
        int previous = 0;
        for (int dx = l.x; dx < l.x + l.width; ++dx) {
            int sx = window_layout::to_screen(l, dx, l.y).x;
            // Moving one drawable pixel to the right may stay on the same screen column or go to
            // the next, so a column can be neither skipped nor visited again later.
            ASSERT_TRUE(sx == previous || sx == previous + 1) << l.width << ": " << dx;
            previous = sx;
            ++columns[sx];
        }
        for (int dy = l.y; dy < l.y + l.height; ++dy)
            ++rows[window_layout::to_screen(l, l.x, dy).y];
        // For a picture 1024 wide the bounds are 1024 / 640 = 1 and (1024 + 639) / 640 = 2, so a
        // column is one or two pixels wide and a count of 0, a column not shown, fails. For the
        // integer layout both bounds are 2, so the widths must all be equal.
        for (int n : columns) {
            ASSERT_TRUE(n == l.width / SCREEN_WIDTH ||
                        n == (l.width + SCREEN_WIDTH - 1) / SCREEN_WIDTH)
                << l.width << ": " << n;
        }
        for (int n : rows)
            ASSERT_TRUE(n == l.height / SCREEN_HEIGHT ||
                        n == (l.height + SCREEN_HEIGHT - 1) / SCREEN_HEIGHT)
                << l.height << ": " << n;
        for (int sx = 0; sx < SCREEN_WIDTH; ++sx) {
            // Scales the column to a row so that the path runs from corner to corner: 0 gives 0,
            // 320 gives 239 and 639 gives 479.
            int sy = sx * (SCREEN_HEIGHT - 1) / (SCREEN_WIDTH - 1);
            Point d = window_layout::to_drawable(l, sx, sy);
            Point back = window_layout::to_screen(l, d.x, d.y);
            ASSERT_TRUE(back.x == sx && back.y == sy) << l.width << ": " << sx << "," << sy;
        }
    }
}

TEST(WindowLayout, SharpEdgesAndMarginsMapToTheScreenEdge) {
    // Here a screen pixel is 1.6 drawable pixels wide, so the column is (dx - 171) * 640 / 1024
    // rounded down: 172 gives 0.625 and stays in column 0, 173 gives 1.25 and is column 1, and
    // 1193 gives 638.75, still column 638. Positions in the margins or outside the window are held
    // to the nearest edge on each axis separately.
    Layout l = window_layout::fit(1366, 768, Scaling::sharp); // picture x 171 to 1194
    struct Case {
        int dx, dy, sx, sy;
    } cases[] = {
        {171, 0, 0, 0},      {172, 1, 0, 0},       {1194, 767, 639, 479}, {1193, 766, 638, 478},
        {170, 0, 0, 0},      {0, 300, 0, 187},     {1195, 767, 639, 479}, {1365, -4, 639, 0},
        {-100, 900, 0, 479}, {683, 384, 320, 240}, {173, 2, 1, 1},
    };
    for (const Case& c : cases) {
        Point p = window_layout::to_screen(l, c.dx, c.dy);
        EXPECT_EQ(p.x, c.sx) << c.dx << "," << c.dy;
        EXPECT_EQ(p.y, c.sy) << c.dx << "," << c.dy;
    }
    Point corner = window_layout::to_drawable(l, 639, 479);
    EXPECT_TRUE(corner.x >= 1193 && corner.x <= 1194 && corner.y >= 766 && corner.y <= 767);
}

// The line lies one pixel out on each side, so the rectangle starts at x - 1 and y - 1 and is two
// larger both ways: a 1024x768 picture has a 1026x770 border. Where the picture touches the edge
// of the window, that side falls outside the drawable, hence the -1 values.
TEST(WindowLayout, TheBorderLineRunsJustOutsideThePicture) {
    struct Case {
        Layout layout;
        Rect border;
    } cases[] = {
        {window_layout::fit(1366, 768, Scaling::sharp), {170, -1, 1026, 770}},
        {window_layout::fit(1400, 1000), {59, 19, 1282, 962}},
        {window_layout::fit(1280, 960, Scaling::sharp), {-1, -1, 1282, 962}},
    };
    for (const Case& c : cases) {
        Rect f = window_layout::border_line(c.layout);
        EXPECT_TRUE(f.x == c.border.x && f.y == c.border.y && f.w == c.border.w &&
                    f.h == c.border.h)
            << f.x << "," << f.y << " " << f.w << "x" << f.h;
    }
}

// A whole_scale of 0 leaves the size to the mode. Sharp then fills the usable area, 1050 high
// giving 1400 wide, while integer takes the largest whole multiple. A requested scale is used if
// it fits and otherwise lowered: 5 on 1920x1050 becomes 2. The result never goes below 640x480,
// even on a 600x400 desktop.
TEST(WindowLayout, TheFirstWindowFitsTheDesktop) {
    struct Case {
        Scaling mode;
        int usable_w, usable_h, whole_scale, w, h;
    } cases[] = {
        {Scaling::integer, 1920, 1050, 0, 1280, 960},
        {Scaling::automatic, 1920, 1050, 0, 1280, 960},
        {Scaling::sharp, 1920, 1050, 0, 1400, 1050},
        {Scaling::automatic, 1366, 740, 0, 987, 740},
        {Scaling::integer, 1366, 740, 0, 640, 480},
        {Scaling::integer, 3840, 2100, 3, 1920, 1440},
        {Scaling::sharp, 3840, 2100, 3, 1920, 1440},
        {Scaling::integer, 1920, 1050, 5, 1280, 960},
        {Scaling::sharp, 600, 400, 0, 640, 480},
        {Scaling::automatic, 800, 2000, 0, 800, 600},
    };
    for (const Case& c : cases) {
        Point s = window_layout::window_size(c.mode, c.usable_w, c.usable_h, c.whole_scale);
        EXPECT_EQ(s.x, c.w) << c.usable_w << "x" << c.usable_h << " " << c.whole_scale;
        EXPECT_EQ(s.y, c.h) << c.usable_w << "x" << c.usable_h << " " << c.whole_scale;
    }
}

TEST(WindowLayout, ScalingModesHaveTheirNames) {
    for (Scaling m : {Scaling::automatic, Scaling::integer, Scaling::sharp}) {
        // The starting value is always a mode other than m, so the comparison can pass only if
        // parse_scaling wrote its result.
        Scaling back = m == Scaling::sharp ? Scaling::integer : Scaling::sharp;
        ASSERT_TRUE(window_layout::parse_scaling(window_layout::scaling_name(m), back));
        EXPECT_EQ(back, m);
    }
    EXPECT_STREQ(window_layout::scaling_name(Scaling::automatic), "auto");
    // Names must match exactly: a capital letter, a trailing space or the full word "automatic" in
    // place of "auto" is refused, and a refusal leaves the caller's mode as it was.
    for (const char* bad : {"", "Sharp", "2", "integer ", "automatic"}) {
        Scaling m = Scaling::integer;
        EXPECT_FALSE(window_layout::parse_scaling(bad, m)) << bad;
        EXPECT_EQ(m, Scaling::integer);
    }
}

} // namespace
