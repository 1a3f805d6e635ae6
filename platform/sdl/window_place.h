#pragma once
// Where the window opens among the displays there are now, the window decorations
// counted in: a remembered place checked against every display's usable area, the first
// window centred on its own. In window points; no SDL here, so it is tested on its own.
#include "window_layout.h"
#include "window_state.h"

#include <vector>

namespace window_place {

using window_layout::Point;
using window_layout::Rect;

// The window decorations: the window manager's borders around the client area, the title
// bar on top.
struct Decorations {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The decorated window's outer rectangle around a client rectangle.
Rect outer(const Rect& client, const Decorations& decorations);

// What must be on a display: the client area and the title bar. The side and bottom
// borders, a pixel or a few, may pass an edge when the client fills the area.
Rect needed(const Rect& client, const Decorations& decorations);

// Where a remembered window opens: `outer_x`, `outer_y` the decorated window's top left as it was
// left, `size` its client size. It stays where it was when the usable areas together
// show all it needs; otherwise it goes onto the area it overlaps most (the first, the
// main display, when it overlaps none), shrunk if need be so that its whole decorated window fits
// there, but never below `min_size`, and moved as little as it takes; when even that is
// too large, its title bar and left edge are kept on the area. Returns the client area.
Rect remembered(int outer_x, int outer_y, Point size, const Decorations& decorations,
                const std::vector<Rect>& areas, Point min_size);

// A client size made to fit `area`: a side too large for it (with the title bar, for the
// height) shrinks so that the whole decorated window fits, but never below `min_size`.
Point fitted_size(Point size, const Decorations& decorations, const Rect& area, Point min_size);

// The first window, of client size `size`, centred decorations and all within `area`, with
// the same edges kept as above when it is larger.
Rect centred(Point size, const Decorations& decorations, const Rect& area);

// The window's client area as it opens, and the whole scale of a first window.
struct Opening {
    Rect client;
    int whole_scale = 0;
};

// Where and how large the window opens, `ratio_x` x `ratio_y` drawable pixels a point: a
// remembered place and size as `remembered` has it (as it is when no display is known);
// otherwise on display `display` (the first when there is no such display) a remembered
// size made to fit, or the first window's size for the area less the decorations
// (`whole_scale` times the screen, or the largest whole scale that fits when it does
// not), centred.
Opening opening(const window_state::State& wanted, int whole_scale, const Decorations& decorations,
                const std::vector<Rect>& areas, int display, double ratio_x, double ratio_y);

// The decorated window's top left for a client area: what the next run's `remembered` is given.
Point decorated_position(const Rect& client, const Decorations& decorations);

} // namespace window_place
