#include "window_layout.h"

#include <algorithm>
#include <cmath>

namespace window_layout {

namespace {

// The largest 4:3 area inside width x height, each side rounded to the nearest pixel
// (never past the area's own side).
Point fill(int width, int height) {
    if (static_cast<long long>(width) * SCREEN_HEIGHT >=
        static_cast<long long>(height) * SCREEN_WIDTH)
        return Point{(height * SCREEN_WIDTH * 2 + SCREEN_HEIGHT) / (SCREEN_HEIGHT * 2), height};
    return Point{width, (width * SCREEN_HEIGHT * 2 + SCREEN_WIDTH) / (SCREEN_WIDTH * 2)};
}

// The screen coordinate under drawable offset `offset`, for a picture `size` pixels long
// showing `pixels` screen pixels.
int screen_coordinate(int offset, int size, int pixels) {
    if (offset < 0 || size <= 0) return 0;
    return std::min(static_cast<int>(static_cast<long long>(offset) * pixels / size), pixels - 1);
}

// The first drawable offset of screen pixel `s`: ceil(s * size / pixels).
int first_offset(int s, int size, int pixels) {
    return static_cast<int>((static_cast<long long>(s) * size + pixels - 1) / pixels);
}

// The middle one of the drawable offsets that map back to screen pixel `s`.
int drawable_coordinate(int s, int size, int pixels) {
    s = std::clamp(s, 0, pixels - 1);
    int first = first_offset(s, size, pixels);
    int next = first_offset(s + 1, size, pixels);
    if (next <= first) return static_cast<int>(static_cast<long long>(s) * size / pixels);
    return (first + next) / 2;
}

// The middle one of the window points whose drawable pixel lies in [first, next).
int window_coordinate(int first, int next, double ratio) {
    auto drawable = [ratio](int p) { return point_to_drawable(p, ratio); };
    int low = static_cast<int>(std::ceil(first / ratio));
    while (drawable(low) < first)
        ++low;
    while (drawable(low - 1) >= first)
        --low;
    if (drawable(low) >= next) // narrower than a point: the nearest one
        return static_cast<int>(std::lround((first + next) / 2.0 / ratio));
    int high = low;
    while (drawable(high + 1) < next)
        ++high;
    return (low + high) / 2;
}

} // namespace

int point_to_drawable(int point, double ratio) {
    return static_cast<int>(std::floor(point * ratio));
}

Point to_window(const Layout& layout, double ratio_x, double ratio_y, int screen_x, int screen_y) {
    auto axis = [](int s, int origin, int size, int pixels, double ratio) {
        s = std::clamp(s, 0, pixels - 1);
        int first = origin + first_offset(s, size, pixels);
        int next = origin + std::max(first_offset(s + 1, size, pixels), first - origin + 1);
        return window_coordinate(first, next, ratio);
    };
    return Point{axis(screen_x, layout.x, layout.width, SCREEN_WIDTH, ratio_x),
                 axis(screen_y, layout.y, layout.height, SCREEN_HEIGHT, ratio_y)};
}

void PointerMap::set(const Layout& layout, double ratio_x, double ratio_y) {
    bool same = layout.scale == layout_.scale && layout.x == layout_.x && layout.y == layout_.y &&
                layout.width == layout_.width && layout.height == layout_.height &&
                ratio_x == ratio_x_ && ratio_y == ratio_y_;
    if (same) return;
    layout_ = layout;
    ratio_x_ = ratio_x;
    ratio_y_ = ratio_y;
    warped_ = false;
}

Point PointerMap::warp(int screen_x, int screen_y) {
    warp_pixel_ = Point{std::clamp(screen_x, 0, SCREEN_WIDTH - 1),
                        std::clamp(screen_y, 0, SCREEN_HEIGHT - 1)};
    warp_point_ = to_window(layout_, ratio_x_, ratio_y_, screen_x, screen_y);
    warped_ = true;
    return warp_point_;
}

Point PointerMap::report(int window_x, int window_y) {
    if (warped_ && window_x == warp_point_.x && window_y == warp_point_.y) return warp_pixel_;
    warped_ = false;
    return to_screen(layout_, point_to_drawable(window_x, ratio_x_),
                     point_to_drawable(window_y, ratio_y_));
}

int largest_scale(int width, int height) {
    return std::max(1, std::min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT));
}

Scaling resolve(Scaling mode, int drawable_width, int drawable_height) {
    if (mode != Scaling::automatic) return mode;
    return largest_scale(drawable_width, drawable_height) >= 2 ? Scaling::integer : Scaling::sharp;
}

Layout fit(int drawable_width, int drawable_height, Scaling mode) {
    Layout l;
    l.scale = largest_scale(drawable_width, drawable_height);
    l.width = SCREEN_WIDTH * l.scale;
    l.height = SCREEN_HEIGHT * l.scale;
    if (resolve(mode, drawable_width, drawable_height) == Scaling::sharp) {
        Point size = fill(drawable_width, drawable_height);
        l.width = size.x;
        l.height = size.y;
        // Between one and two times the screen, a smooth enlargement of the plain screen
        // would blur every edge over more than a pixel; twice the screen made smaller
        // keeps each edge within one.
        if (l.scale == 1 && l.width > SCREEN_WIDTH) l.scale = 2;
    }
    l.x = (drawable_width - l.width) / 2;
    l.y = (drawable_height - l.height) / 2;
    return l;
}

bool smooth(const Layout& layout) {
    return layout.width != SCREEN_WIDTH * layout.scale ||
           layout.height != SCREEN_HEIGHT * layout.scale;
}

Point intermediate_size(const Layout& layout) {
    return Point{SCREEN_WIDTH * layout.scale, SCREEN_HEIGHT * layout.scale};
}

Rect destination(const Layout& layout) {
    return Rect{layout.x, layout.y, layout.width, layout.height};
}

Rect border_line(const Layout& layout) {
    return Rect{layout.x - 1, layout.y - 1, layout.width + 2, layout.height + 2};
}

Point to_screen(const Layout& layout, int drawable_x, int drawable_y) {
    return Point{screen_coordinate(drawable_x - layout.x, layout.width, SCREEN_WIDTH),
                 screen_coordinate(drawable_y - layout.y, layout.height, SCREEN_HEIGHT)};
}

Point to_drawable(const Layout& layout, int screen_x, int screen_y) {
    return Point{layout.x + drawable_coordinate(screen_x, layout.width, SCREEN_WIDTH),
                 layout.y + drawable_coordinate(screen_y, layout.height, SCREEN_HEIGHT)};
}

Point window_size(Scaling mode, int usable_width, int usable_height, int whole_scale) {
    int scale = largest_scale(usable_width, usable_height);
    if (whole_scale > 0) {
        scale = std::min(scale, whole_scale);
    } else if (resolve(mode, usable_width, usable_height) == Scaling::sharp) {
        Point size = fill(usable_width, usable_height);
        // The window is never offered smaller than the screen itself.
        if (size.x >= SCREEN_WIDTH) return size;
    }
    return Point{SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale};
}

const char* scaling_name(Scaling mode) {
    switch (mode) {
    case Scaling::integer:
        return "integer";
    case Scaling::sharp:
        return "sharp";
    case Scaling::automatic:
        break;
    }
    return "auto";
}

bool parse_scaling(const std::string& text, Scaling& mode) {
    for (Scaling m : {Scaling::automatic, Scaling::integer, Scaling::sharp}) {
        if (text == scaling_name(m)) {
            mode = m;
            return true;
        }
    }
    return false;
}

} // namespace window_layout
