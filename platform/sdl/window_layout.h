#pragma once
// Where the 640 x 480 screen sits in the window: a whole-number scale, centred, in the
// window's physical (drawable) pixels. No SDL here, so it is tested on its own.

namespace window_layout {

struct Layout {
    int scale = 1;
    int x = 0; // top left of the screen in drawable pixels; negative when cropped
    int y = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

// The largest scale at which the whole screen fits in `width` x `height` pixels; 1 when
// even the plain screen does not fit.
int largest_scale(int width, int height);

// The screen in a drawable area of that size, centred with equal margins.
Layout fit(int drawable_width, int drawable_height);

// The screen pixel under a drawable pixel; from the margins, the nearest edge pixel.
Point to_screen(const Layout& layout, int drawable_x, int drawable_y);

// The drawable pixel at the centre of a screen pixel, so mapping it back gives that
// pixel again.
Point to_drawable(const Layout& layout, int screen_x, int screen_y);

} // namespace window_layout
