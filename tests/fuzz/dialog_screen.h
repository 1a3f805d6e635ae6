#pragma once
// A fresh headless run for each fuzz input: the screen open, the mouse services started
// and the pointer shown, as a dialog finds them.
#include "fault.h"
#include "mouse_v2.h"
#include "support/headless_screen.h"

namespace fuzz {

inline void open_dialog_screen() {
    require(open_headless_screen(), "the headless screen did not open");
    InitMouse();
    AfficheMouse();
}

} // namespace fuzz
