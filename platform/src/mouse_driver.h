#pragma once
// The emulated mouse driver's own state, for the headless backend to report and reset.

namespace mouse_driver {

struct State {
    int x = 320;
    int y = 240;
    int buttons = 0;
    int show_count = -1; // pointer drawn at 0; never above 0
    int xmin = 0, xmax = 639;
    int ymin = 0, ymax = 479;
    int mickeys_x = 8, mickeys_y = 16;
    bool area_set = false; // exclusion area, cancelled by the next show
    int area_x1 = 0, area_y1 = 0, area_x2 = 0, area_y2 = 0;
    bool hidden_by_area = false; // pointer went into the area since the last show
};

const State& state();
bool pointer_visible();
// The state of a freshly loaded driver, as after function 0.
void power_on();

} // namespace mouse_driver
