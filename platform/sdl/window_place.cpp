/*
 * Works out the client rectangle a window opens with, by integer geometry in window points. A
 * saved size and position go from opening to remembered, a saved size alone goes through
 * fitted_size and centred, and without a size window_layout::window_size chooses one for centred
 * to position. Both remembered and centred finish in place, which treats each axis on its own in
 * outer coordinates and then takes the decorations off again. Nothing is kept between calls, so
 * the result depends on the arguments alone.
 */
#include "window_place.h"

#include <algorithm>
#include <cmath>

namespace window_place {

namespace {

// The right and bottom edges count as outside, so areas that touch share no point: with x 0 and w
// 1920, 1919 is inside and 1920 belongs to the neighbour.
bool inside(const Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

long long overlap(const Rect& a, const Rect& b) {
    long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    // Both sides are tested before multiplying, since two negative gaps would give a positive
    // area; long long keeps the product of large sides from overflowing.
    return w > 0 && h > 0 ? w * h : 0;
}

// Every point of `r` on one area or another. The areas' edges cut `r` into cells, each
// wholly on an area or wholly off all of them, so one corner of each tells.
bool covered(const Rect& r, const std::vector<Rect>& areas) {
    // The cuts need no sorting, as each x paired with each y is the top left of one cell. For r at
    // x 1800, 400 wide, over areas meeting at 1920, xs is {1800, 1920}, and both columns must be
    // covered. Repeated cuts only repeat a test.
    std::vector<int> xs{r.x}, ys{r.y};
    for (const Rect& a : areas) {
        for (int x : {a.x, a.x + a.w})
            if (x > r.x && x < r.x + r.w) xs.push_back(x);
        for (int y : {a.y, a.y + a.h})
            if (y > r.y && y < r.y + r.h) ys.push_back(y);
    }
    for (int x : xs)
        for (int y : ys)
            if (std::none_of(areas.begin(), areas.end(),
                             [&](const Rect& a) { return inside(a, x, y); }))
                return false;
    return true;
}

// The outer span's start along one axis, as near `wanted` as the area allows: the span
// [start, start + length) within the area when it fits, else its needed part
// [start + need_from, start + need_to), else the needed part's start on the area.
int place_axis(int wanted, int length, int need_from, int need_to, int area_start, int room) {
    int low, high;
    if (length <= room) {
        // With area_start 0, room 1000 and length 300 the start may be 0 to 700: a wanted 900
        // becomes 700, a wanted 200 stays.
        low = area_start;
        high = area_start + room - length;
    } else if (need_to - need_from <= room) {
        low = area_start + room - need_to;
        high = area_start - need_from;
    } else {
        // The start may lie before the area: with area_start 0 and need_from 8 it is -8, which
        // puts the needed part at 0.
        return area_start - need_from;
    }
    return std::clamp(wanted, low, high);
}

Rect place(int outer_x, int outer_y, Point size, const Decorations& decorations, const Rect& area) {
    int outer_w = decorations.left + size.x + decorations.right;
    int outer_h = decorations.top + size.y + decorations.bottom;
    // The needed ranges given here and for y must match needed(), or remembered would test one
    // part of the window and position another.
    int x =
        place_axis(outer_x, outer_w, decorations.left, decorations.left + size.x, area.x, area.w);
    int y = place_axis(outer_y, outer_h, 0, decorations.top + size.y, area.y, area.h);
    return Rect{x + decorations.left, y + decorations.top, size.x, size.y};
}

} // namespace

Rect outer(const Rect& client, const Decorations& decorations) {
    return Rect{client.x - decorations.left, client.y - decorations.top,
                client.w + decorations.left + decorations.right,
                client.h + decorations.top + decorations.bottom};
}

Rect needed(const Rect& client, const Decorations& decorations) {
    return Rect{client.x, client.y - decorations.top, client.w, client.h + decorations.top};
}

Rect remembered(int outer_x, int outer_y, Point size, const Decorations& decorations,
                const std::vector<Rect>& areas, Point min_size) {
    // Raised before the coverage test, so that a saved size under the minimum is judged at the
    // size it will open with.
    size.x = std::max(size.x, min_size.x);
    size.y = std::max(size.y, min_size.y);
    Rect client{outer_x + decorations.left, outer_y + decorations.top, size.x, size.y};
    Rect need = needed(client, decorations);
    if (areas.empty() || covered(need, areas)) return client;

    const Rect* area = &areas.front();
    long long most = 0;
    for (const Rect& a : areas) {
        long long o = overlap(need, a);
        // The strict comparison leaves the first area chosen when nothing overlaps, and the
        // earlier one on a tie.
        if (o > most) {
            most = o;
            area = &a;
        }
    }
    return place(outer_x, outer_y, fitted_size(size, decorations, *area, min_size), decorations,
                 *area);
}

Point fitted_size(Point size, const Decorations& decorations, const Rect& area, Point min_size) {
    // Borders alone do not cause shrinking: with 2 on each side and an area 1000 wide, 1000 stays,
    // while 1001 becomes 996.
    if (size.x > area.w)
        size.x = std::max(min_size.x, area.w - decorations.left - decorations.right);
    if (decorations.top + size.y > area.h)
        size.y = std::max(min_size.y, area.h - decorations.top - decorations.bottom);
    return size;
}

Rect centred(Point size, const Decorations& decorations, const Rect& area) {
    int outer_w = decorations.left + size.x + decorations.right;
    int outer_h = decorations.top + size.y + decorations.bottom;
    return place(area.x + (area.w - outer_w) / 2, area.y + (area.h - outer_h) / 2, size,
                 decorations, area);
}

Opening opening(const window_state::State& wanted, int whole_scale, const Decorations& decorations,
                const std::vector<Rect>& areas, int display, double ratio_x, double ratio_y) {
    auto points = [](int pixels, double ratio) {
        // Rounded up so that the points cover all the pixels: 640 at ratio 1.5 gives 427 points,
        // as 426 would show only 639. The ratio must be above zero.
        return static_cast<int>(std::ceil(pixels / ratio));
    };
    Point min_size{points(SCREEN_WIDTH, ratio_x), points(SCREEN_HEIGHT, ratio_y)};
    Point size{wanted.width, wanted.height};
    bool has_size = size.x > 0 && size.y > 0;
    if (has_size && wanted.has_position)
        return Opening{remembered(wanted.x, wanted.y, size, decorations, areas, min_size), 0};

    Rect area{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    if (display >= 0 && display < static_cast<int>(areas.size()))
        area = areas[static_cast<std::size_t>(display)];
    else if (!areas.empty())
        area = areas.front();
    if (has_size)
        return Opening{centred(fitted_size(size, decorations, area, min_size), decorations, area),
                       0};
    // The side borders, a pixel or two, may pass the screen's edges: losing a whole-number
    // scale to them would cost far more.
    Point drawable = window_layout::window_size(
        wanted.scaling, static_cast<int>(area.w * ratio_x),
        static_cast<int>((area.h - decorations.top - decorations.bottom) * ratio_y), whole_scale);
    // The requested scale may not have fitted, so the one reported is read back from the chosen
    // width: 1920 gives 3.
    if (whole_scale > 0) whole_scale = drawable.x / SCREEN_WIDTH;
    size = Point{points(drawable.x, ratio_x), points(drawable.y, ratio_y)};
    return Opening{centred(size, decorations, area), whole_scale};
}

Point decorated_position(const Rect& client, const Decorations& decorations) {
    // remembered adds the same left and top back, so a window that is still covered reopens
    // without drifting.
    return Point{client.x - decorations.left, client.y - decorations.top};
}

} // namespace window_place
