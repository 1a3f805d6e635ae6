// The drawing operations, checked pixel by pixel on the headless screen.
#include "graphics.h"
#include "screen.h"
#include "support/headless_fixture.h"
#include "support/scratch_dir.h"
#include "support/screen_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every bit is set, so despite its name this pattern paints each pixel in the fill colour.
const char Gray50[8] = {'\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF'};
// A checkerboard: the tests below expect the fill colour where x + y is even and black elsewhere.
const char Gray20[8] = {'\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55'};

// Both corners belong to the box. The drawing cases also use it for reversed corners, but area and
// the bounds checks need x1 <= x2 and y1 <= y2.
struct Box {
    int x1, y1, x2, y2;
};

using Point = std::pair<int, int>;

// Pixels of `colour`, over the whole screen.
std::set<Point> pixels_of(int colour) {
    std::set<Point> found;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (screen::pixel(x, y) == colour) found.insert({x, y});
    return found;
}

// Reads the raw screen, one byte per pixel, without building a set, for checks where only the
// number matters.
std::size_t count_of(int colour) {
    std::size_t n = 0;
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
        n += screen::pixels()[i] == colour;
    return n;
}

Box bounds(const std::set<Point>& pts) {
    // Starting from the extremes lets the first point set all four sides. An empty set leaves the
    // box inside out, which equals no box the tests ask for.
    Box b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (auto [x, y] : pts) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
    }
    return b;
}

// Both edges count, hence the + 1: {10, 20, 30, 40} is 21 * 21 = 441 pixels.
long area(Box b) { return static_cast<long>(b.x2 - b.x1 + 1) * (b.y2 - b.y1 + 1); }

void expect_bounds(const std::set<Point>& pts, Box want) {
    Box got = bounds(pts);
    EXPECT_EQ(got.x1, want.x1);
    EXPECT_EQ(got.y1, want.y1);
    EXPECT_EQ(got.x2, want.x2);
    EXPECT_EQ(got.y2, want.y2);
}

// The points fill exactly the box.
void expect_box(const std::set<Point>& pts, Box want) {
    expect_bounds(pts, want);
    // The points are distinct and lie within the bounds just checked, so having as many of them as
    // the box has pixels means there is no gap.
    EXPECT_EQ(static_cast<long>(pts.size()), area(want));
}

// Walks from the first point to all neighbours, diagonal ones included, and compares the number
// reached with the total. An empty set counts as connected, so a test that needs something drawn
// must check that separately.
bool eight_connected(const std::set<Point>& pts) {
    if (pts.empty()) return true;
    std::set<Point> seen{*pts.begin()};
    std::vector<Point> todo{*pts.begin()};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                Point n{x + dx, y + dy};
                // A point joins the list only when it is new to seen, so each is visited once and
                // the walk ends.
                if (pts.count(n) && seen.insert(n).second) todo.push_back(n);
            }
    }
    return seen.size() == pts.size();
}

// Leaves the solid style and this colour set, so a test that fills afterwards has to choose its
// own style again.
void fill_screen(int colour) {
    setfillstyle(SOLID_FILL, colour);
    bar(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
}

// Neighbouring pixels differ, so a shifted or missed pixel shows.
void paint_noise() {
    // The remainder keeps every value among the 16 colours: (1, 1) gives 7 + 13 + 1 = 21, so
    // colour 5.
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            putpixel(x, y, (x * 7 + y * 13 + x * y) % 16);
}

class Graphics : public HeadlessTest {};

// ---- state -------------------------------------------------------------------------

TEST_F(Graphics, DefaultsAfterInitgraphAreWhiteSolidOnBlack) {
    // Colour and pattern are first moved away from the defaults, so the second initgraph has to
    // reset them for the checks to hold.
    setcolor(YELLOW);
    setfillpattern(Gray20, BLUE);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(getcolor(), WHITE);
    EXPECT_EQ(getbkcolor(), BLACK);
    // Drawn without setting a style, this bar shows the default fill itself: four solid white
    // pixels.
    bar(10, 10, 11, 11);
    expect_box(pixels_of(WHITE), {10, 10, 11, 11});
    cleardevice();
    EXPECT_EQ(count_of(BLACK), 640u * 480u);
}

// ---- bar and patterns ----------------------------------------------------------------

TEST_F(Graphics, BarIncludesBothEdgesNormalisesAndClips) {
    struct Case {
        Box given, drawn;
    };
    // The last two cases span the whole int range, where x2 - x1 does not fit in an int, so the
    // bar has to be clipped before any width is computed.
    const Case cases[] = {
        {{10, 20, 30, 40}, {10, 20, 30, 40}},
        {{30, 40, 10, 20}, {10, 20, 30, 40}}, // reversed corners
        {{5, 5, 5, 5}, {5, 5, 5, 5}},         // one pixel
        {{-50, -50, 3, 4}, {0, 0, 3, 4}},     // top left
        {{630, 470, 900, 900}, {630, 470, 639, 479}},
        {{INT_MIN, 100, INT_MAX, 101}, {0, 100, 639, 101}},
        {{200, INT_MAX, 201, INT_MIN}, {200, 0, 201, 479}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.given.x1 << "," << c.given.y1 << " " << c.given.x2 << "," << c.given.y2);
        cleardevice();
        setfillpattern(Gray50, GREEN);
        bar(c.given.x1, c.given.y1, c.given.x2, c.given.y2);
        expect_box(pixels_of(GREEN), c.drawn);
    }
}

TEST_F(Graphics, BarEntirelyOffScreenDrawsNothing) {
    // Each box ends or begins exactly one pixel outside a border: column -1, column 640, row -1
    // and row 480. A clipping test off by one would draw a line.
    const Box boxes[] = {
        {-20, 10, -1, 20}, {640, 10, 700, 20}, {10, -9, 20, -1}, {10, 480, 20, 481}};
    setfillpattern(Gray50, GREEN);
    for (Box b : boxes)
        bar(b.x1, b.y1, b.x2, b.y2);
    EXPECT_TRUE(pixels_of(GREEN).empty());
}

TEST_F(Graphics, PatternIsAnchoredToTheScreen) {
    // A pattern with one set bit shows the bit order and the anchoring at once.
    const char corner[8] = {'\x80', 0, 0, 0, 0, 0, 0, 0};
    const char column6[8] = {'\x02', '\x02', '\x02', '\x02', '\x02', '\x02', '\x02', '\x02'};
    struct Case {
        const char* pattern;
        // Tells for a screen position whether the pattern's bit is set there, written without
        // reference to the bar being drawn.
        bool (*set)(int x, int y);
    };
    const Case cases[] = {
        {Gray20, [](int x, int y) { return (x + y) % 2 == 0; }},
        {corner, [](int x, int y) { return x % 8 == 0 && y % 8 == 0; }},
        {column6, [](int x, int) { return x % 8 == 6; }},
    };
    // The first two places start at columns 3 and 101 and rows 5 and 250, none a multiple of 8, so
    // a pattern anchored to the bar's corner instead of the screen's would come out shifted. The
    // third ends in the screen's last corner.
    const Box places[] = {{3, 5, 20, 17}, {101, 250, 130, 261}, {630, 470, 639, 479}};
    for (const Case& c : cases) {
        // Magenta is neither of the two expected colours, which shows that clear bits are painted
        // black and not left as they were.
        fill_screen(MAGENTA);
        setfillpattern(c.pattern, LIGHTGRAY);
        for (Box b : places)
            bar(b.x1, b.y1, b.x2, b.y2);
        for (Box b : places)
            for (int y = b.y1; y <= b.y2; ++y)
                for (int x = b.x1; x <= b.x2; ++x)
                    ASSERT_EQ(screen::pixel(x, y), c.set(x, y) ? LIGHTGRAY : BLACK)
                        << x << "," << y;
        EXPECT_EQ(screen::pixel(2, 5), MAGENTA); // no outline, nothing outside
    }
}

TEST_F(Graphics, FillStylesSolidAndEmpty) {
    fill_screen(CYAN);
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 9, 9);
    setfillstyle(EMPTY_FILL, BLUE);
    bar(20, 0, 29, 9);
    // The empty style ignores the colour given with it: only the first bar's 10 * 10 pixels are
    // blue, and the second paints the background colour.
    EXPECT_EQ(count_of(BLUE), 100u);
    expect_box(pixels_of(BLACK), {20, 0, 29, 9});
}

// ---- lines and rectangles ------------------------------------------------------------

TEST_F(Graphics, LineIncludesEndPointsOnePixelPerStep) {
    // Horizontal, vertical, both diagonals, one shallow and one steep slope, a line running up and
    // to the left, and a single point.
    const Box lines[] = {
        {10, 10, 60, 10},     {60, 20, 10, 20},     {15, 30, 15, 90},
        {20, 20, 48, 48},     {20, 48, 48, 20},     {100, 100, 137, 111},
        {100, 100, 111, 137}, {200, 200, 150, 190}, {300, 300, 300, 300},
    };
    for (Box l : lines) {
        SCOPED_TRACE(testing::Message() << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2);
        cleardevice();
        setcolor(YELLOW);
        line(l.x1, l.y1, l.x2, l.y2);
        auto pts = pixels_of(YELLOW);
        EXPECT_TRUE(pts.count({l.x1, l.y1}));
        EXPECT_TRUE(pts.count({l.x2, l.y2}));
        // One pixel per step along the longer axis: (100, 100) to (137, 111) moves 37 columns and
        // 11 rows and so has 38 pixels. With the connection check below this leaves neither gaps
        // nor doubled pixels.
        EXPECT_EQ(pts.size(), static_cast<std::size_t>(
                                  std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1));
        EXPECT_TRUE(eight_connected(pts));
        cleardevice();
        line(l.x2, l.y2, l.x1, l.y1);
        // Where the ideal line passes midway between two pixels, the choice must not depend on the
        // direction of drawing, or a line redrawn from its other end would not cover the first.
        EXPECT_EQ(pixels_of(YELLOW), pts) << "a line and its reverse differ";
    }
}

TEST_F(Graphics, LinesWithFarEndPointsDrawOnlyTheirVisiblePart) {
    setcolor(WHITE);
    line(INT_MIN, INT_MIN, INT_MAX, INT_MAX); // the diagonal x == y
    auto pts = pixels_of(WHITE);
    // The diagonal leaves the screen at the bottom, after the rows 0 to 479. The differences
    // between the end points exceed an int, so the arithmetic has to be wider.
    EXPECT_EQ(pts.size(), 480u);
    for (auto [x, y] : pts)
        EXPECT_EQ(x, y);

    cleardevice();
    line(-1000000, 7, 1000000, 7);
    line(9, INT_MAX, 9, INT_MIN);
    // A full row and a full column that cross at (9, 7), a pixel counted once.
    EXPECT_EQ(count_of(WHITE), 640u + 480u - 1u);

    cleardevice();
    line(-100, -5, 700, -5); // above the screen
    line(650, 0, 650, 479);  // right of it
    EXPECT_TRUE(pixels_of(WHITE).empty());

    // Partly visible: the same pixels whichever end the line starts from.
    cleardevice();
    line(-300, -100, 339, 219);
    auto clipped = pixels_of(WHITE);
    cleardevice();
    line(339, 219, -300, -100);
    EXPECT_EQ(pixels_of(WHITE), clipped);
    EXPECT_TRUE(clipped.count({339, 219}));
    // The line climbs 319 rows over 639 columns, so at column 0 it is at -100 + 300 * 319 / 639,
    // about 49.8, which rounds to row 50. Clipping has to keep the slope of the whole line;
    // restarting from a rounded border point could shift pixels.
    EXPECT_TRUE(clipped.count({0, 50}));
}

TEST_F(Graphics, RectangleIsFourEdgesAndKeepsItsInside) {
    // The same rectangle by opposite corners; both must give the same outline.
    const Box given[] = {{50, 60, 80, 70}, {80, 70, 50, 60}};
    for (Box b : given) {
        fill_screen(BLUE);
        setcolor(BLACK);
        rectangle(b.x1, b.y1, b.x2, b.y2);
        auto pts = pixels_of(BLACK);
        // The columns 50 to 80 make 31 pixels for the top and for the bottom, and the rows 61 to
        // 69 make 9 for each side, 80 in all with the corners counted once.
        EXPECT_EQ(pts.size(), static_cast<std::size_t>(2 * 31 + 2 * 9));
        for (int y = 61; y <= 69; ++y)
            for (int x = 51; x <= 79; ++x)
                ASSERT_EQ(screen::pixel(x, y), BLUE);
        EXPECT_TRUE(pts.count({50, 60}) && pts.count({80, 70}) && pts.count({50, 70}) &&
                    pts.count({80, 60}));
    }
    cleardevice();
    setcolor(WHITE);
    rectangle(-10, -10, SCREEN_WIDTH + 10, SCREEN_HEIGHT + 10);
    // All four edges lie outside the screen. Clipping must drop them, not move them onto the
    // border.
    EXPECT_TRUE(pixels_of(WHITE).empty());
    rectangle(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    // Top and bottom are 640 pixels each, the sides 478 without the corners: 2236.
    EXPECT_EQ(count_of(WHITE), static_cast<std::size_t>(2 * 640 + 2 * 478));
}

// ---- circles and arcs ----------------------------------------------------------------

// After filling from the centre with `inside` and from a far corner with `outside`, both
// bounded by `ring`, every pixel of the square around the centre is one of the three:
// the ring is closed and has no holes.
void expect_closed_solid_ring(int cx, int cy, int reach, int ring) {
    // The ring must enclose (cx, cy) without covering it, leave (0, 0) outside, and have a radius
    // smaller than reach. The two fills then meet the ring from both sides, and a pixel trapped
    // between its circles keeps its old colour and is reported.
    setfillstyle(SOLID_FILL, GREEN);
    floodfill(cx, cy, ring);
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(0, 0, ring);
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            int p = screen::pixel(x, y);
            ASSERT_TRUE(p == ring || p == GREEN || p == BLUE)
                << "hole at " << x - cx << "," << y - cy;
        }
    // This pixel is beyond the ring on the right, so blue here shows that the fill from the corner
    // got round to the far side.
    EXPECT_EQ(screen::pixel(cx + reach, cy), BLUE);
}

TEST_F(Graphics, BoardRingOfRadii13And12IsClosedAndTwoPixelsThick) {
    setcolor(LIGHTRED);
    circle(320, 260, 13);
    circle(320, 260, 12);
    // The four values of d stand for right, left, down and up.
    for (int d = 0; d < 4; ++d) {
        // Along each axis: ring at 12 and 13, nothing at 11 or 14.
        int sx = d == 0 ? 1 : d == 1 ? -1 : 0, sy = d == 2 ? 1 : d == 3 ? -1 : 0;
        EXPECT_EQ(screen::pixel(320 + 11 * sx, 260 + 11 * sy), BLACK);
        EXPECT_EQ(screen::pixel(320 + 12 * sx, 260 + 12 * sy), LIGHTRED);
        EXPECT_EQ(screen::pixel(320 + 13 * sx, 260 + 13 * sy), LIGHTRED);
        EXPECT_EQ(screen::pixel(320 + 14 * sx, 260 + 14 * sy), BLACK);
    }
    expect_closed_solid_ring(320, 260, 16, LIGHTRED);
}

TEST_F(Graphics, ConsecutiveRadiiNeverLeaveHoles) {
    // Each pair of neighbouring radii is drawn alone on a clean screen. The risk lies near the
    // diagonals, where two curves rounded separately could leave a pixel uncovered between them.
    for (int r = 2; r <= 64; ++r) {
        SCOPED_TRACE(r);
        cleardevice();
        setcolor(LIGHTRED);
        circle(320, 240, r);
        circle(320, 240, r - 1);
        expect_closed_solid_ring(320, 240, r + 2, LIGHTRED);
    }
}

TEST_F(Graphics, CircleIsAClosedSymmetricCurveThroughItsFourExtremes) {
    // Even the largest fits on the screen: rows 240 - 200 = 40 to 440, so no clipping disturbs the
    // symmetry checks.
    const int radii[] = {1, 2, 5, 10, 13, 40, 200};
    for (int r : radii) {
        SCOPED_TRACE(r);
        cleardevice();
        setcolor(WHITE);
        circle(320, 240, r);
        auto pts = pixels_of(WHITE);
        EXPECT_TRUE(eight_connected(pts));
        Box b = bounds(pts);
        EXPECT_EQ(b.x1, 320 - r);
        EXPECT_EQ(b.x2, 320 + r);
        EXPECT_EQ(b.y1, 240 - r);
        EXPECT_EQ(b.y2, 240 + r);
        for (auto [x, y] : pts) {
            int dx = x - 320, dy = y - 240;
            // Swapping dx and dy mirrors the point in the diagonal; with the two mirrors below it
            // covers all eight octants.
            ASSERT_TRUE(pts.count({320 + dy, 240 + dx})) << dx << "," << dy; // transposed
            ASSERT_TRUE(pts.count({320 - dx, 240 + dy}));
            ASSERT_TRUE(pts.count({320 + dx, 240 - dy}));
            // Each pixel's centre must lie less than one pixel from the true circle.
            ASSERT_LT(std::fabs(std::hypot(dx, dy) - r), 1.0);
        }
        EXPECT_EQ(screen::pixel(320, 240), BLACK);
    }
    cleardevice();
    circle(100, 100, 0);
    // Radius 0 draws the centre itself, not nothing.
    EXPECT_EQ(pixels_of(WHITE), (std::set<Point>{{100, 100}}));
}

TEST_F(Graphics, CirclesReachingPastTheScreenAreClipped) {
    setcolor(WHITE);
    circle(0, 0, 50);
    auto pts = pixels_of(WHITE);
    EXPECT_TRUE(pts.count({50, 0}) && pts.count({0, 50}));
    // Off-screen parts must vanish: a pixel wrapped to the other side of the screen would be far
    // from the circle and fail here.
    for (auto [x, y] : pts)
        ASSERT_LT(std::fabs(std::hypot(x, y) - 50), 1.0);

    cleardevice();
    circle(639, 479, 3);
    EXPECT_TRUE(pixels_of(WHITE).count({636, 479}));

    // Nothing of these is on the screen, and they must not take long or overflow.
    cleardevice();
    circle(320, 240, INT_MAX);
    circle(INT_MIN, INT_MIN, INT_MAX);
    arc(320, 240, 0, 360, INT_MIN);
    EXPECT_TRUE(pixels_of(WHITE).empty());
    // The curve is so flat that 240 rows away from the centre it has moved by about 240 * 240 / (2
    // * INT_MAX), far below one pixel, so it fills column 0 over all 480 rows.
    circle(INT_MAX, 240, INT_MAX); // its leftmost point is (0, 240)
    auto left = pixels_of(WHITE);
    EXPECT_EQ(left.size(), 480u);
    for (auto [x, y] : left)
        ASSERT_EQ(x, 0) << y;
    cleardevice();
    // The rightmost point is -1000000000 + 1000000100 = 100. The test allows column 99 as well,
    // since further up and down the curve bends very slightly to the left.
    circle(-1000000000, 240, 1000000100); // a nearly straight arc down column 100
    auto edge = pixels_of(WHITE);
    EXPECT_TRUE(edge.count({100, 240}));
    for (auto [x, y] : edge)
        ASSERT_TRUE(x >= 99 && x <= 100) << x << "," << y;
}

TEST_F(Graphics, ArcIsTheCirclesQuarterWithItsEndPoints) {
    // Angles run anticlockwise from the right while y grows downwards, so 90 degrees is the point
    // (0, -10) above the centre. Each case is one quadrant, given by the signs of its two axes.
    struct Case {
        int start, end;
        Point ends[2]; // relative to the centre, y down
        int sx, sy;    // the quadrant's signs
    };
    const Case cases[] = {
        {0, 90, {{10, 0}, {0, -10}}, 1, -1},
        {90, 180, {{0, -10}, {-10, 0}}, -1, -1},
        {-180, -90, {{-10, 0}, {0, 10}}, -1, 1},
        {-90, 0, {{0, 10}, {10, 0}}, 1, 1},
    };
    cleardevice();
    setcolor(WHITE);
    circle(100, 100, 10);
    // The full circle is the reference: an arc must use exactly its pixels, or arcs and circles of
    // the same radius would not line up.
    auto whole = pixels_of(WHITE);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        cleardevice();
        setcolor(YELLOW);
        arc(100, 100, c.start, c.end, 10);
        auto pts = pixels_of(YELLOW);
        for (Point e : c.ends)
            EXPECT_TRUE(pts.count({100 + e.first, 100 + e.second}));
        // Built from the full circle with >= 0, so the pixels on both axes belong to the quadrant;
        // they are the arc's end points.
        std::set<Point> quadrant;
        for (auto [x, y] : whole)
            if ((x - 100) * c.sx >= 0 && (y - 100) * c.sy >= 0) quadrant.insert({x, y});
        EXPECT_EQ(pts, quadrant);
    }
    cleardevice();
    setcolor(WHITE);
    arc(100, 100, 0, 360, 10);
    EXPECT_EQ(pixels_of(WHITE), whole);
    cleardevice();
    arc(100, 100, 45, 45, 10); // one direction: the pixel on the diagonal
    // At 45 degrees both offsets are 10 * 0.707, about 7, so the pixel is (100 + 7, 100 - 7).
    EXPECT_EQ(pixels_of(WHITE), (std::set<Point>{{107, 93}}));
}

// The outline of a help bubble, as the toolkit draws it.
void bubble_outline(int x1, int y1, int x2, int y2) {
    // The straight edges stop 10 pixels before the corners, where the arcs take over. For (100,
    // 100)-(280, 150) the top runs from 110 to 270, and the arc round (270, 110) goes from (270,
    // 100) to (280, 110), touching the top and right edges. The box must be at least 20 pixels
    // each way.
    line(x1 + 10, y1, x2 - 10, y1);
    line(x1 + 10, y2, x2 - 10, y2);
    line(x1, y1 + 10, x1, y2 - 10);
    line(x2, y1 + 10, x2, y2 - 10);
    arc(x2 - 10, y2 - 10, -90, 0, 10);
    arc(x2 - 10, y1 + 10, 0, 90, 10);
    arc(x1 + 10, y1 + 10, 90, 180, 10);
    arc(x1 + 10, y2 - 10, -180, -90, 10);
}

TEST_F(Graphics, BubbleOutlineIsClosedAndItsFloodFillDoesNotLeak) {
    // One bubble in the open, one in each of two opposite screen corners, and one that runs past
    // the right border, where the screen's edge has to close the area for the fill.
    const Box bubbles[] = {
        {100, 100, 280, 150}, {0, 0, 50, 40}, {589, 439, 639, 479}, {300, 200, 650, 330}};
    for (Box b : bubbles) {
        SCOPED_TRACE(testing::Message() << b.x1 << "," << b.y1);
        cleardevice();
        setcolor(YELLOW);
        bubble_outline(b.x1, b.y1, b.x2, b.y2);
        EXPECT_TRUE(eight_connected(pixels_of(YELLOW)));
        setfillpattern(Gray50, YELLOW);
        // The seed is the centre of the upper left arc, which is inside the outline for every
        // bubble here.
        floodfill(b.x1 + 10, b.y1 + 10, YELLOW);
        auto filled = pixels_of(YELLOW);
        // The fill uses the outline's own colour, so a leak would show as yellow beyond the
        // bubble's box.
        Box got = bounds(filled);
        EXPECT_EQ(got.x1, b.x1);
        EXPECT_EQ(got.y1, b.y1);
        EXPECT_EQ(got.x2, std::min(b.x2, 639));
        EXPECT_EQ(got.y2, b.y2);
        EXPECT_EQ(screen::pixel(b.x1, b.y1), BLACK); // outside the rounded corner
        // Measured from the centre of the lower left arc this pixel is 8 off both ways, about 11.3
        // away, and so outside the radius of 10.
        EXPECT_EQ(screen::pixel(b.x1 + 2, b.y2 - 2), BLACK);
        for (int y = b.y1 + 1; y < b.y2; ++y)
            for (int x = b.x1 + 10; x <= std::min(b.x2 - 10, 639); ++x)
                ASSERT_EQ(screen::pixel(x, y), YELLOW);
    }
}

// ---- fillellipse ---------------------------------------------------------------------

TEST_F(Graphics, RadioDiscHasBlackRimWhiteInsideAndBlackDot) {
    // A ground that is neither rim nor inside colour lets the three areas be counted separately.
    fill_screen(LIGHTGRAY);
    setcolor(BLACK);
    setfillpattern(Gray50, WHITE);
    fillellipse(50, 50, 5, 5);
    auto rim = pixels_of(BLACK);
    auto disc = pixels_of(WHITE);
    EXPECT_TRUE(eight_connected(rim));
    Box b = bounds(rim);
    EXPECT_TRUE(b.x1 == 45 && b.x2 == 55 && b.y1 == 45 && b.y2 == 55);
    EXPECT_EQ(screen::pixel(50, 50), WHITE);
    // The inside may not reach the radius itself, where the rim is.
    for (auto [x, y] : disc)
        ASSERT_LT(std::hypot(x - 50, y - 50), 5.0);
    // The three counts add up to the whole screen, so no pixel has taken a fourth colour.
    EXPECT_EQ(count_of(LIGHTGRAY) + rim.size() + disc.size(), 640u * 480u);
    // The rim encloses the disc: a fill from outside does not reach it.
    setfillstyle(SOLID_FILL, GREEN);
    floodfill(0, 0, BLACK);
    EXPECT_EQ(pixels_of(WHITE), disc);

    setfillpattern(Gray50, BLACK);
    // The dot goes over the finished disc: radius 2 covers column 52, and the white inside must
    // still show at distance 3.
    fillellipse(50, 50, 2, 2);
    EXPECT_EQ(screen::pixel(50, 50), BLACK);
    EXPECT_EQ(screen::pixel(52, 50), BLACK);
    EXPECT_EQ(screen::pixel(53, 50), WHITE);
    EXPECT_EQ(screen::pixel(50, 47), WHITE);
}

TEST_F(Graphics, FillEllipseUsesTheScreenPatternAndItsRadii) {
    setcolor(WHITE);
    setfillpattern(Gray20, CYAN);
    fillellipse(300, 200, 40, 20);
    auto outline = pixels_of(WHITE);
    // The half widths go to both sides of the centre: 300 - 40 to 300 + 40 and 200 - 20 to 200 +
    // 20.
    Box b = bounds(outline);
    EXPECT_TRUE(b.x1 == 260 && b.x2 == 340 && b.y1 == 180 && b.y2 == 220);
    EXPECT_TRUE(eight_connected(outline));
    // This block is well inside the outline, so every pixel of it must follow the pattern, which
    // is anchored to the screen and not to the ellipse.
    for (int y = 185; y <= 215; ++y)
        for (int x = 290; x <= 310; ++x)
            ASSERT_EQ(screen::pixel(x, y), (x + y) % 2 == 0 ? CYAN : BLACK);
}

TEST_F(Graphics, DegenerateAndHugeEllipsesStayOnTheScreen) {
    setcolor(WHITE);
    setfillpattern(Gray50, BLUE);
    fillellipse(100, 100, 0, 0);
    EXPECT_EQ(pixels_of(WHITE), (std::set<Point>{{100, 100}}));
    cleardevice();
    fillellipse(100, 100, 6, 0);
    // With no height the ellipse shrinks to a line of 2 * 6 + 1 = 13 pixels, all in the outline's
    // colour.
    expect_box(pixels_of(WHITE), {94, 100, 106, 100});
    cleardevice();
    fillellipse(100, 100, 0, -3); // negative radius: its size
    expect_box(pixels_of(WHITE), {100, 97, 100, 103});
    cleardevice();
    fillellipse(320, 240, INT_MAX, INT_MAX);
    // The outline lies far outside and the whole screen is interior. Squares of such radii do not
    // fit in 64-bit sums without care, so this guards the arithmetic too.
    EXPECT_EQ(count_of(BLUE), 640u * 480u);
    fillellipse(INT_MIN, INT_MIN, 5, 5);
    EXPECT_EQ(count_of(BLUE), 640u * 480u);
}

// ---- floodfill -----------------------------------------------------------------------

TEST_F(Graphics, FloodFillStopsAtItsBorderAndKeepsWhatIsOutside) {
    // Cyan outside the rectangle shows any leak, which would turn it blue.
    fill_screen(CYAN);
    setcolor(WHITE);
    rectangle(100, 100, 200, 150);
    setcolor(LIGHTGRAY); // other colours inside are filled over
    line(120, 110, 180, 140);
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(150, 120, WHITE);
    expect_box(pixels_of(BLUE), {101, 101, 199, 149});
    // The border is still complete after the fill: two rows of 101 pixels and two sides of 49.
    EXPECT_EQ(count_of(WHITE), static_cast<std::size_t>(2 * 101 + 2 * 49));
    EXPECT_EQ(screen::pixel(99, 120), CYAN);
}

TEST_F(Graphics, FloodFillIsFourConnected) {
    // A diagonal of the border colour is a wall for the fill.
    setcolor(WHITE);
    line(0, 100, 100, 0);
    setfillstyle(SOLID_FILL, GREEN);
    // The pixels of the line touch only at their corners. A fill that also moved diagonally would
    // slip between them and cover the rest of the screen.
    floodfill(10, 10, WHITE);
    auto filled = pixels_of(GREEN);
    // Row y holds the 100 - y pixels to the left of the line, so the triangle has 100 + 99 + ... +
    // 1 = 5050.
    EXPECT_EQ(filled.size(), static_cast<std::size_t>(100 * 101 / 2));
    for (auto [x, y] : filled)
        ASSERT_LT(x + y, 100);
}

TEST_F(Graphics, FloodFillWithTheBorderColourItselfEnds) {
    // The drop-down arrow: a black triangle outline on white, filled solid black.
    fill_screen(WHITE);
    setcolor(BLACK);
    line(119, 6, 125, 6);
    line(119, 6, 122, 9);
    line(125, 6, 122, 9);
    setfillstyle(SOLID_FILL, BLACK);
    floodfill(122, 7, BLACK);
    expect_bounds(pixels_of(BLACK), {119, 6, 125, 9});
    // The rows 6 to 9 narrow from 7 pixels to 5, 3 and 1, and the two slanted lines meet at (122,
    // 9).
    EXPECT_EQ(count_of(BLACK), 7u + 5u + 3u + 1u);

    // A pattern that holds the border colour also ends, with the region patterned.
    fill_screen(WHITE);
    setcolor(YELLOW);
    rectangle(10, 10, 30, 30);
    setfillpattern(Gray20, YELLOW);
    // Half of the painted pixels turn black, which is not the border colour. A fill that
    // recognised finished pixels by the border colour alone would return to those again and again.
    floodfill(20, 20, YELLOW);
    for (int y = 11; y <= 29; ++y)
        for (int x = 11; x <= 29; ++x)
            ASSERT_EQ(screen::pixel(x, y), (x + y) % 2 == 0 ? YELLOW : BLACK);
    EXPECT_EQ(screen::pixel(31, 20), WHITE);
}

TEST_F(Graphics, FloodFillSeedOnTheBorderOrOffScreenDoesNothing) {
    paint_noise();
    const Snapshot before;
    setfillstyle(SOLID_FILL, WHITE);
    // Whatever colour the noise has at the seed is used as the border, so the seed lies on the
    // border by construction.
    int border = screen::pixel(200, 200);
    floodfill(200, 200, border);
    const Point off[] = {{-1, 0}, {0, -1}, {640, 10}, {10, 480}, {INT_MIN, INT_MAX}};
    for (Point p : off)
        floodfill(p.first, p.second, WHITE);
    EXPECT_EQ(before.changed(), 0);
}

TEST_F(Graphics, FloodFillOfTheWholeScreen) {
    setfillpattern(Gray50, BROWN);
    // There is no white on the screen, so only the screen's edges stop the fill.
    floodfill(320, 240, WHITE);
    EXPECT_EQ(count_of(BROWN), 640u * 480u);
    // A maze of one-pixel corridors, the worst case for span bookkeeping.
    cleardevice();
    setcolor(WHITE);
    // The odd columns become walls. Those with x % 4 == 1 are open at row 0, the others at row
    // 479, so the even columns form a single path that goes down and up in turn and has to be
    // followed to its end.
    for (int x = 1; x < SCREEN_WIDTH; x += 2)
        line(x, x % 4 == 1 ? 1 : 0, x, x % 4 == 1 ? 479 : 478);
    setfillstyle(SOLID_FILL, GREEN);
    floodfill(0, 0, WHITE);
    // Every pixel that is not wall must be green, the last corridor included.
    EXPECT_EQ(count_of(GREEN), 640u * 480u - count_of(WHITE));
}

TEST_F(Graphics, FloodFillKeepsAreasClosedOffInside) {
    // Yellow already inside a bubble stops the fill; what it closes off keeps its colour.
    setcolor(YELLOW);
    bubble_outline(100, 100, 280, 150);
    setcolor(RED);
    circle(200, 125, 6);
    setcolor(YELLOW);
    // The yellow circle is the border colour and shuts off its inside, where the smaller red
    // circle and the black ground have to survive.
    circle(200, 125, 10);
    setfillpattern(Gray50, YELLOW);
    floodfill(110, 110, YELLOW);
    EXPECT_EQ(screen::pixel(200, 125), BLACK);
    EXPECT_EQ(screen::pixel(206, 125), RED);
    // 15 pixels below the circles' centre, this is past the yellow ring but still inside the
    // bubble, so it is filled.
    EXPECT_EQ(screen::pixel(200, 140), YELLOW);
}

// ---- text ----------------------------------------------------------------------------

// Rows of the glyphs as drawn, '#' set, '.' clear.
struct GlyphCase {
    // The eight strings are the glyph's rows from top to bottom, and each character is one pixel
    // from left to right.
    const char* text;
    const char* rows[8];
};

TEST_F(Graphics, TextDrawsGlyphPixelsOnlyTopLeftAtThePoint) {
    const GlyphCase cases[] = {
        {"A",
         {"..###...", ".##.##..", "##...##.", "#######.", "##...##.", "##...##.", "##...##.",
          "........"}},
        {"\x82",
         {"....##..", "...##...", ".#####..", "##...##.", "#######.", "##......", ".#####..",
          "........"}},
        {"i",
         {"...##...", "........", "..###...", "...##...", "...##...", "...##...", "..####..",
          "........"}},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.text);
        // On a coloured ground it shows that clear pixels of the glyph are left alone and not
        // painted in a background colour.
        fill_screen(CYAN);
        setcolor(BLACK);
        outtextxy(200, 100, c.text);
        std::size_t set = 0;
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 8; ++col) {
                set += c.rows[r][col] == '#';
                EXPECT_EQ(screen::pixel(200 + col, 100 + r), c.rows[r][col] == '#' ? BLACK : CYAN)
                    << col << "," << r;
            }
        EXPECT_EQ(count_of(BLACK), set); // nothing outside the cell
    }
}

TEST_F(Graphics, TextAdvancesEightPixelsAndRedrawingInWhiteErasesIt) {
    fill_screen(WHITE);
    setcolor(BLACK);
    outtextxy(10, 20, "AAA");
    auto first = pixels_of(BLACK);
    // The first letter covers the columns 10 to 17. Moved by 16, two cells of 8, it must reappear
    // as the third one.
    std::set<Point> shifted;
    for (auto [x, y] : first)
        if (x < 18) shifted.insert({x + 16, y});
    for (Point p : shifted)
        EXPECT_TRUE(first.count(p));
    setcolor(WHITE);
    outtextxy(10, 20, "AAA");
    // Redrawing must touch the same pixels as before, since a single black one left over would
    // fail.
    EXPECT_TRUE(pixels_of(BLACK).empty());
}

TEST_F(Graphics, TextIsClippedAtEveryBorder) {
    // Half a cell hangs over each border in the first four. The others start at the ends of the
    // int range, where adding 8 for each letter can overflow.
    const Point places[] = {{-4, 100},    {636, 100},   {100, -4},   {100, 476},
                            {INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MIN}};
    for (Point p : places) {
        SCOPED_TRACE(testing::Message() << p.first << "," << p.second);
        cleardevice();
        setcolor(WHITE);
        outtextxy(p.first, p.second, "MMMM");
        // No pixel may lie left of or above the starting point: text cut off at the right or
        // bottom must not come back on the opposite side.
        for (auto [x, y] : pixels_of(WHITE))
            ASSERT_TRUE(x >= static_cast<long>(p.first) && y >= static_cast<long>(p.second))
                << x << "," << y;
    }
    cleardevice();
    outtextxy(-8, 0, "AB"); // only B shows, at x 0
    EXPECT_EQ(screen::text_at(0, 0, 1, WHITE), "B");
    // A null text must be accepted and draw nothing; passing here means returning at all.
    outtextxy(0, 0, nullptr);
}

TEST_F(Graphics, TextReadsBackFromTheScreen) {
    struct Case {
        const char* text;
        int colour, background;
        const char* pattern;
    };
    const Case cases[] = {
        {"Pr\x82sentation", BLACK, LIGHTGRAY, Gray50},
        {"Alignix ", WHITE, LIGHTGRAY, Gray20}, // over a checkerboard of another colour
        {"0123456789 +-*/=!?.,;:()[]", YELLOW, BLUE, Gray50},
        {"Vous avez gagne ! ", BLACK, WHITE, Gray50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setfillpattern(c.pattern, c.background);
        bar(0, 0, 639, 479);
        setcolor(c.colour);
        outtextxy(13, 37, c.text);
        int n = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(screen::text_at(13, 37, n, c.colour), c.text);
        // Cells past the end of the text hold only the ground, which is not the text colour, and
        // read as blanks even over the checkerboard.
        EXPECT_EQ(screen::text_at(13, 37, n + 2, c.colour), std::string(c.text) + "  ");
        EXPECT_EQ(screen::text_at(14, 37, 1, c.colour), "?"); // off by one pixel
    }
}

TEST_F(Graphics, EveryByteReadsBackAsAByteOfTheSameLook) {
    // Bytes that share a glyph (blanks, the box drawings the font lacks) read back as one
    // of them; printable ASCII reads back as itself.
    for (int b = 1; b < 256; ++b) {
        cleardevice();
        setcolor(WHITE);
        char text[2] = {static_cast<char>(b), 0};
        outtextxy(100, 100, text);
        const Snapshot drawn;
        std::string back = screen::text_at(100, 100, 1, WHITE);
        ASSERT_EQ(back.size(), 1u);
        if (b >= 0x20 && b < 0x7F) {
            EXPECT_EQ(static_cast<unsigned char>(back[0]), b);
        }
        cleardevice();
        // Instead of comparing the bytes, the one read back is drawn in the same place and must
        // give the same picture, which is what counts for bytes that share a glyph.
        outtextxy(100, 100, back.c_str()[0] == ' ' ? " " : back.c_str());
        EXPECT_EQ(drawn.changed(), 0) << "byte " << b;
    }
    EXPECT_EQ(screen::text_at(0, 0, 0, WHITE), "");
}

TEST_F(Graphics, TextAtOffTheScreen) {
    setcolor(WHITE);
    // At 632 and 472 the glyph ends exactly at column 639 and row 479, so it is complete; the two
    // cells after it lie off the screen and read as blanks.
    outtextxy(632, 472, "Z");
    EXPECT_EQ(screen::text_at(632, 472, 3, WHITE), "Z  ");
    EXPECT_EQ(screen::text_at(-100, -100, 2, WHITE), "  ");
    outtextxy(636, 10, "Z");
    // Here only the left half of the letter is on the screen, and that half matches no glyph.
    EXPECT_EQ(screen::text_at(636, 10, 1, WHITE), "?");
}

// ---- images --------------------------------------------------------------------------

TEST_F(Graphics, ImageSizeIsHeaderAndOneBytePerPixel) {
    // Corners are inclusive, so equal ones still make one pixel behind the 4 header bytes.
    EXPECT_EQ(imagesize(0, 0, 0, 0), 4u + 1u);
    EXPECT_EQ(imagesize(180, 150, 450, 390), 4u + 271u * 241u); // the largest the game saves
    EXPECT_EQ(imagesize(450, 390, 180, 150), 4u + 271u * 241u);
    EXPECT_EQ(imagesize(-10, -10, 700, 500), 4u + 711u * 511u);
    // 65534 - 0 + 1 = 65535 is the largest width a 16-bit header field can hold; one column more
    // gives 0, the sign of refusal.
    EXPECT_EQ(imagesize(0, 0, 65534, 0), 4u + 65535u);
    EXPECT_EQ(imagesize(0, 0, 65535, 0), 0u); // wider than the header holds
    EXPECT_EQ(imagesize(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0u);
}

TEST_F(Graphics, ImagesRoundTripExactlyAtTheScreensEdges) {
    // The areas lie inside, touch a corner, hang over the borders on every side, and in the last
    // case have their corners reversed.
    const Box rects[] = {
        {0, 0, 10, 10},       {629, 469, 639, 479}, {-5, -7, 5, 3},       {635, 475, 645, 487},
        {-10, 100, 700, 120}, {300, -20, 310, 500}, {180, 150, 450, 390}, {40, 30, 20, 10},
    };
    for (Box r : rects) {
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2);
        paint_noise();
        const Snapshot original;
        // Sixteen extra bytes follow the image, filled with 0xEE; the first of them shows whether
        // getimage wrote further than imagesize announced.
        std::vector<unsigned char> image(imagesize(r.x1, r.y1, r.x2, r.y2) + 16, 0xEE);
        getimage(r.x1, r.y1, r.x2, r.y2, image.data());
        EXPECT_EQ(image[image.size() - 16], 0xEE) << "getimage wrote past its size";
        // The screen is wiped first, so what is compared below can only come from the saved image.
        fill_screen(WHITE);
        // putimage takes the upper left corner, while getimage accepts the corners in either
        // order, hence the minimum of both coordinates.
        putimage(std::min(r.x1, r.x2), std::min(r.y1, r.y2), image.data(), COPY_PUT);
        Box n{std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2),
              std::max(r.y1, r.y2)};
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                bool in = x >= n.x1 && x <= n.x2 && y >= n.y1 && y <= n.y2;
                // Inside the area the noise must be back pixel for pixel; outside it the white
                // must be untouched. Only on-screen positions are looked at, so the parts that
                // hang over are clipped silently.
                ASSERT_EQ(screen::pixel(x, y), in ? original.at(x, y) : int(WHITE))
                    << x << "," << y;
            }
    }
}

TEST_F(Graphics, GetImageKeepsOffScreenPixelsAsZero) {
    fill_screen(YELLOW);
    std::vector<unsigned char> image(imagesize(-2, -1, 1, 0));
    getimage(-2, -1, 1, 0, image.data());
    std::uint16_t header[2];
    // The header is copied out with memcpy, since the byte buffer gives no promise of alignment
    // for 16-bit reads. It holds the width, then the height.
    std::memcpy(header, image.data(), sizeof header);
    EXPECT_EQ(header[0], 4);
    EXPECT_EQ(header[1], 2);
    const std::vector<unsigned char> pixels(image.begin() + 4, image.end());
    // The area is 4 columns by 2 rows. Row -1 is wholly off the screen, four zeros; in row 0 the
    // columns -2 and -1 are zero and the columns 0 and 1 are yellow.
    EXPECT_EQ(pixels, (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, YELLOW, YELLOW}));
}

TEST_F(Graphics, PutImageIsClippedWithoutWrappingRows) {
    setfillpattern(Gray50, GREEN);
    bar(0, 0, 19, 9);
    std::vector<unsigned char> image(imagesize(0, 0, 19, 9));
    getimage(0, 0, 19, 9, image.data());
    cleardevice();
    const Point places[] = {{630, 100}, {-15, 200},   {300, 475},
                            {300, -8},  {INT_MAX, 0}, {INT_MIN, INT_MIN}};
    std::size_t expected = 0;
    for (Point p : places) {
        putimage(p.first, p.second, image.data(), COPY_PUT);
        // Worked out in long, because INT_MAX + 19 does not fit in an int.
        long x0 = std::max(0L, static_cast<long>(p.first)),
             x1 = std::min(639L, static_cast<long>(p.first) + 19);
        long y0 = std::max(0L, static_cast<long>(p.second)),
             y1 = std::min(479L, static_cast<long>(p.second) + 9);
        if (x0 <= x1 && y0 <= y1)
            expected += static_cast<std::size_t>((x1 - x0 + 1) * (y1 - y0 + 1));
    }
    auto green = pixels_of(GREEN);
    EXPECT_EQ(green.size(), expected);
    // The same sum by hand: at 630 ten columns remain, at -15 five, at row 475 five rows and at
    // row -8 two; the last two places show nothing. The copies do not overlap, so their sizes can
    // be added.
    EXPECT_EQ(green.size(), 10u * 10u + 5u * 10u + 20u * 5u + 20u * 2u);
    EXPECT_FALSE(green.count({0, 101})) << "a row wrapped onto the next line";
    putimage(0, 0, image.data(), 3); // only copying exists: other modes draw nothing
    putimage(0, 0, nullptr, COPY_PUT);
    EXPECT_EQ(count_of(GREEN), expected);
}

TEST_F(Graphics, RefusedImageIsNotWritten) {
    // Eight known bytes take the place of an image. For this width imagesize answers 0, so
    // getimage must not write even a header.
    unsigned char sentinel[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    getimage(INT_MIN, 0, INT_MAX, 0, sentinel);
    EXPECT_EQ(sentinel[0], 1);
    EXPECT_EQ(sentinel[7], 8);
}

// ---- PNG -----------------------------------------------------------------------------

std::uint32_t be32(const unsigned char* p) {
    // PNG stores its numbers with the highest byte first. Each byte is widened to unsigned before
    // the shift, so a first byte of 0x80 or more does not run into the sign of an int.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The checksum PNG uses, computed bit by bit without a table: it starts from all ones, takes each
// byte from its low bit up, and is inverted at the end. Written separately here, it checks the
// writer's result instead of repeating its code.
std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

TEST_F(Graphics, SavePngWritesAnEightBitPaletteImage) {
    paint_noise();
    const ScratchDir scratch;
    const std::string path = scratch.path("screen.png");
    ASSERT_TRUE(screen::save_png(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first argument keep this from being read as the declaration
    // of a function.
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    ASSERT_GT(file.size(), 8u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature, signature + 8, file.begin()));

    std::vector<std::string> chunks;
    std::size_t at = 8;
    // A chunk is its length, a 4-letter type, the data and a checksum; 4 + 4 + 4 = 12 bytes
    // besides the data.
    while (at + 12 <= file.size()) {
        std::uint32_t length = be32(&file[at]);
        // Checked before the data is touched, so a wrong length cannot lead the reads below past
        // the end of the file.
        ASSERT_LE(at + 12 + length, file.size());
        std::string type(file.begin() + static_cast<long>(at) + 4,
                         file.begin() + static_cast<long>(at) + 8);
        const unsigned char* data = &file[at + 8];
        // The checksum covers the type and the data but not the length field, hence the start at +
        // 4 and the length + 4 bytes.
        EXPECT_EQ(crc32(&file[at + 4], length + 4), be32(data + length)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(be32(data), 640u);
            EXPECT_EQ(be32(data + 4), 480u);
            EXPECT_EQ(data[8], 8); // bits per index
            EXPECT_EQ(data[9], 3); // palette
        }
        if (type == "PLTE") {
            // The standard EGA/VGA colours, in colour-number order.
            const std::uint32_t rgb[16] = {
                0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
            // Sixteen entries of three bytes each; the loop below relies on all of them being
            // there.
            ASSERT_EQ(length, 48u);
            // be32 takes four bytes where an entry has three, and the shift drops the extra one.
            // For the last entry that byte belongs to the chunk's checksum, so the read stays
            // inside the file.
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(be32(data + 3 * i) >> 8, rgb[i]) << i;
        }
        chunks.push_back(type);
        at += 12 + length;
    }
    // The chunks must fill the file exactly, with no bytes left after the last one.
    EXPECT_EQ(at, file.size());
    // Stops the test before chunks[1] is read from a list that is too short; header, palette,
    // image data and end make four.
    ASSERT_GE(chunks.size(), 4u);
    EXPECT_EQ(chunks.front(), "IHDR");
    EXPECT_EQ(chunks[1], "PLTE");
    EXPECT_EQ(chunks.back(), "IEND");
    EXPECT_NE(std::find(chunks.begin(), chunks.end(), "IDAT"), chunks.end());
}

TEST_F(Graphics, SavePngReportsAFailure) {
    // The directory does not exist, so the file cannot be created; like the null path, this must
    // come back as false.
    EXPECT_FALSE(screen::save_png("/nonexistent-directory/screen.png"));
    EXPECT_FALSE(screen::save_png(nullptr));
}

// Found by the drawing fuzzer: the left half of a circle centred at INT_MIN computed
// its first column in int and overflowed (a report of the sanitized build).
TEST_F(Graphics, CirclesCentredAtTheMostNegativeColumnDrawNothing) {
    setcolor(WHITE);
    circle(INT_MIN, 240, 10);
    // INT_MIN + INT_MAX is -1, one column short of the screen, while the leftmost point is far
    // below the int range.
    circle(INT_MIN, 240, INT_MAX); // its rightmost point is x = -1
    arc(INT_MIN, 240, 0, 360, INT_MAX);
    EXPECT_TRUE(pixels_of(WHITE).empty());
}

} // namespace
