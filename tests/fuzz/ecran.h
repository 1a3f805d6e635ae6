#pragma once
// A fresh headless run for each fuzz input: the screen open, the mouse services started
// and the pointer shown, as a dialog finds them.
#include "graphics.h"
#include "headless.h"
#include "mouse_v2.h"

namespace fuzz {

inline void ecran_et_souris() {
    headless::reset();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    InitMouse();
    AfficheMouse();
}

} // namespace fuzz
