// Where the window opens, for any displays, decorations, remembered state and scale
// within what the host and the remembered file can give. The window is at least its
// smallest size, a remembered place whose title bar and client area a display shows is
// kept as it is, a window placed wholly on a display opens in the same place the next
// time, and whatever the fitted size lets fit on its display lies on it.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/window_place_fuzz -max_total_time=3600 \
//       build-asan/tests/fuzz/corpus_window_place tests/fuzz/corpus/window_place
#include "fault.h"
#include "window_place.h"
#include "window_state.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using fuzz::require;
using window_place::Decorations;
using window_place::Point;
using window_place::Rect;

bool same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool within(const Rect& r, const Rect& area) {
    return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
           r.y + r.h <= area.y + area.h;
}

// A display's usable area: displays of up to 16384 pixels a side, anywhere a desktop
// of a few of them could put them.
Rect area(FuzzedDataProvider& d) {
    return Rect{d.ConsumeIntegralInRange<int>(-40000, 40000),
                d.ConsumeIntegralInRange<int>(-40000, 40000),
                d.ConsumeIntegralInRange<int>(1, 16384), d.ConsumeIntegralInRange<int>(1, 16384)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t length) {
    FuzzedDataProvider d(data, length);
    Decorations deco;
    deco.top = d.ConsumeIntegralInRange<int>(0, 400);
    deco.left = d.ConsumeIntegralInRange<int>(0, 100);
    deco.bottom = d.ConsumeIntegralInRange<int>(0, 100);
    deco.right = d.ConsumeIntegralInRange<int>(0, 100);
    std::vector<Rect> areas(d.ConsumeIntegralInRange<std::size_t>(0, 4));
    for (Rect& a : areas)
        a = area(d);
    const Point min_size{d.ConsumeIntegralInRange<int>(1, 1280),
                         d.ConsumeIntegralInRange<int>(1, 960)};

    // A remembered place and size, as the file's reader takes them.
    const int x =
        d.ConsumeIntegralInRange<int>(-window_state::MAX_POSITION, window_state::MAX_POSITION);
    const int y =
        d.ConsumeIntegralInRange<int>(-window_state::MAX_POSITION, window_state::MAX_POSITION);
    const Point size{d.ConsumeIntegralInRange<int>(window_state::MIN_SIZE, window_state::MAX_SIZE),
                     d.ConsumeIntegralInRange<int>(window_state::MIN_SIZE, window_state::MAX_SIZE)};
    const Rect placed = window_place::remembered(x, y, size, deco, areas, min_size);
    require(placed.w >= min_size.x && placed.h >= min_size.y, "smaller than the smallest size");
    require(placed.w <= std::max(size.x, min_size.x) && placed.h <= std::max(size.y, min_size.y),
            "larger than it was left");
    const Point again = window_place::decorated_position(placed, deco);
    // Where a display shows all the window needs, it opens there again the next time (a
    // window larger than every display at its smallest may settle over two starts).
    const Rect replaced = window_place::remembered(again.x, again.y, Point{placed.w, placed.h},
                                                   deco, areas, min_size);
    for (const Rect& a : areas)
        if (within(window_place::needed(placed, deco), a))
            require(same(replaced, placed), "a window placed moves at the next start");
    const Rect left{x + deco.left, y + deco.top, std::max(size.x, min_size.x),
                    std::max(size.y, min_size.y)};
    for (const Rect& a : areas)
        if (within(window_place::needed(left, deco), a))
            require(same(placed, left), "a place its display shows was moved");
    for (const Rect& a : areas) {
        const Point fitted = window_place::fitted_size(size, deco, a, min_size);
        require(fitted.x >= std::min(size.x, min_size.x) &&
                    fitted.y >= std::min(size.y, min_size.y),
                "fitted below the smallest size");
        // Along each side: the whole decorated window on the display when it fits, else
        // the client area and the title bar, else the left edge and the title bar's top.
        const Rect c = window_place::centred(fitted, deco, a);
        const int outer_w = deco.left + c.w + deco.right, outer_h = deco.top + c.h + deco.bottom;
        if (outer_w <= a.w)
            require(c.x - deco.left >= a.x && c.x + c.w + deco.right <= a.x + a.w,
                    "a window as wide as fits passes its display's side");
        else if (c.w <= a.w)
            require(c.x >= a.x && c.x + c.w <= a.x + a.w,
                    "a client area passes its display's side");
        else
            require(c.x == a.x, "the left edge of a wide window is not on its display");
        if (outer_h <= a.h)
            require(c.y - deco.top >= a.y && c.y + c.h + deco.bottom <= a.y + a.h,
                    "a window as high as fits passes its display's edge");
        else if (deco.top + c.h <= a.h)
            require(c.y - deco.top >= a.y && c.y + c.h <= a.y + a.h,
                    "the title bar or client area passes its display's edge");
        else
            require(c.y - deco.top == a.y, "the title bar of a high window is not on its display");
    }

    window_state::State wanted;
    wanted.width = d.ConsumeBool() ? 0 : size.x;
    wanted.height = d.ConsumeBool() ? 0 : size.y;
    wanted.has_position = d.ConsumeBool();
    wanted.x = x;
    wanted.y = y;
    wanted.scaling = static_cast<window_layout::Scaling>(d.ConsumeIntegralInRange<int>(0, 2));
    const int whole_scale = d.ConsumeIntegralInRange<int>(0, 16);
    const int display = d.ConsumeIntegralInRange<int>(-1, 4);
    const double ratio_x = d.ConsumeIntegralInRange<int>(1, 16) / 4.0;
    const double ratio_y = d.ConsumeBool() ? ratio_x : d.ConsumeIntegralInRange<int>(1, 16) / 4.0;
    const window_place::Opening opened =
        window_place::opening(wanted, whole_scale, deco, areas, display, ratio_x, ratio_y);
    require(opened.client.w >= 1 && opened.client.h >= 1, "a window of no size");
    require(opened.whole_scale >= 0 && opened.whole_scale <= whole_scale,
            "a whole scale larger than asked for");
    return 0;
}
