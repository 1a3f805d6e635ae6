#include "window_layout.h"

#include <algorithm>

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

// The middle one of the drawable offsets that map back to screen pixel `s`.
int drawable_coordinate(int s, int size, int pixels) {
    s = std::clamp(s, 0, pixels - 1);
    // First offsets of pixel s and of pixel s + 1: ceil(s * size / pixels).
    int first = static_cast<int>((static_cast<long long>(s) * size + pixels - 1) / pixels);
    int next = static_cast<int>((static_cast<long long>(s + 1) * size + pixels - 1) / pixels);
    if (next <= first) return static_cast<int>(static_cast<long long>(s) * size / pixels);
    return (first + next) / 2;
}

} // namespace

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

Rect frame(const Layout& layout) {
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
