#include "window_layout.h"
#include "graphics.h"

#include <algorithm>

namespace window_layout {

int largest_scale(int width, int height) {
    return std::max(1, std::min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT));
}

Layout fit(int drawable_width, int drawable_height) {
    Layout l;
    l.scale = largest_scale(drawable_width, drawable_height);
    l.x = (drawable_width - SCREEN_WIDTH * l.scale) / 2;
    l.y = (drawable_height - SCREEN_HEIGHT * l.scale) / 2;
    return l;
}

Point to_screen(const Layout& layout, int drawable_x, int drawable_y) {
    // Division truncates towards zero, which the clamp makes harmless in the margins.
    int x = (drawable_x - layout.x) / layout.scale;
    int y = (drawable_y - layout.y) / layout.scale;
    return Point{std::clamp(x, 0, SCREEN_WIDTH - 1), std::clamp(y, 0, SCREEN_HEIGHT - 1)};
}

Point to_drawable(const Layout& layout, int screen_x, int screen_y) {
    int x = std::clamp(screen_x, 0, SCREEN_WIDTH - 1);
    int y = std::clamp(screen_y, 0, SCREEN_HEIGHT - 1);
    return Point{layout.x + x * layout.scale + layout.scale / 2,
                 layout.y + y * layout.scale + layout.scale / 2};
}

} // namespace window_layout
