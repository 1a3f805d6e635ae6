#pragma once
// Where the 640 x 480 screen sits in the window, in the window's physical (drawable)
// pixels: at a whole-number scale with black margins, or filling the window with its
// shape kept. No SDL here, so it is tested on its own.
#include "graphics.h"

#include <string>

namespace window_layout {

enum class Scaling {
    automatic, // integer when at least twice the screen fits, sharp otherwise
    integer,   // the largest whole-number scale, centred in black margins
    sharp,     // fills the window keeping 4:3: a whole-number enlargement, then a smooth one
};

struct Layout {
    // Each screen pixel is first enlarged this many times; in sharp mode this is the
    // intermediate picture that is then scaled smoothly to width x height (made smaller
    // when the picture is between one and two times the screen).
    int scale = 1;
    int x = 0; // top left of the picture in drawable pixels; negative when cropped
    int y = 0;
    int width = SCREEN_WIDTH; // the picture's size in drawable pixels
    int height = SCREEN_HEIGHT;
};

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The border line's red, green and blue: dark, but apart from the black margins.
inline constexpr int BORDER_GREY = 0x40;

// The largest scale at which the whole screen fits in `width` x `height` pixels; 1 when
// even the plain screen does not fit.
int largest_scale(int width, int height);

// The mode used in a drawable area of that size: automatic becomes integer or sharp.
Scaling resolve(Scaling mode, int drawable_width, int drawable_height);

// The screen in a drawable area of that size, centred with equal margins. In sharp mode
// the picture is the largest 4:3 rectangle that fits (smaller than the screen when the
// area is); at an exact fit it is the integer layout.
Layout fit(int drawable_width, int drawable_height, Scaling mode = Scaling::integer);

// True when the picture needs the smooth step: its size is not a whole-number multiple.
bool smooth(const Layout& layout);

// The size of the intermediate picture: 640 * scale x 480 * scale.
Point intermediate_size(const Layout& layout);

// Where the picture goes in the drawable area.
Rect destination(const Layout& layout);

// The border line: one pixel just outside the picture. A side without a margin falls outside
// the drawable area, where drawing it is clipped away.
Rect border_line(const Layout& layout);

// The screen pixel under a drawable pixel; from the margins, the nearest edge pixel.
Point to_screen(const Layout& layout, int drawable_x, int drawable_y);

// A drawable pixel in the middle of those that show a screen pixel, so mapping it back
// gives that pixel again (unless the picture is smaller than the screen).
Point to_drawable(const Layout& layout, int screen_x, int screen_y);

// The drawable pixel under window point `point`, for `ratio` drawable pixels a point.
int point_to_drawable(int point, double ratio);

// The window point to put the host's pointer on for screen pixel (x, y): the middle one
// of those whose drawable pixel shows it; the nearest where the pixel has none (it is
// narrower than a point, or drawn one drawable pixel wide by sharp scaling).
Point to_window(const Layout& layout, double ratio_x, double ratio_y, int screen_x, int screen_y);

// The host's pointer in window points, `ratio` drawable pixels each, and the screen
// pixels under it. After a warp the host reports the pointer on the point it was sent
// to: that is the warped pixel, even where the point's drawable pixel shows a
// neighbour, until the pointer is reported elsewhere or the layout changes.
class PointerMap {
  public:
    void set(const Layout& layout, double ratio_x, double ratio_y);
    // The window point to warp the host's pointer to for a screen pixel.
    Point warp(int screen_x, int screen_y);
    // The screen pixel under the host's pointer at a window point.
    Point report(int window_x, int window_y);

  private:
    Layout layout_;
    double ratio_x_ = 1.0;
    double ratio_y_ = 1.0;
    bool warped_ = false;
    Point warp_point_;
    Point warp_pixel_;
};

// The first window for a usable desktop area, in drawable pixels: `whole_scale` times
// the screen if given (> 0) and it fits; otherwise, when the mode resolves to sharp, the
// largest 4:3 area that fits, and the largest whole-number scale when integer.
Point window_size(Scaling mode, int usable_width, int usable_height, int whole_scale = 0);

// "auto", "integer", "sharp", as the command line and the state file spell them.
const char* scaling_name(Scaling mode);
// False, leaving `mode` alone, for any other text.
bool parse_scaling(const std::string& text, Scaling& mode);

} // namespace window_layout
