#pragma once
// A fresh headless screen, for the fixtures and for the fuzz targets alike.
#include "graphics.h"
#include "headless.h"

// A fresh platform (headless::reset) with the graphics open, the mouse driver in its
// power-on state and InitMouse not called; false when the graphics did not open.
inline bool open_headless_screen() {
    headless::reset();
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    return graphresult() == grOk;
}
