// alignix-demo: the platform demo in the game's window. Built a second time as
// alignix-demo-headless, whose mouse and keys come from the environment (demo_script.cpp).
#include "demo.h"
#include "graphics.h"
#include "mouse_v2.h"

#include <cstdio>

#ifdef ALIGNIX_DEMO_HEADLESS
#include "demo_script.h"
#endif

int main() {
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    int result = graphresult();
    if (result != grOk) {
        std::printf("Graphics error: %s\n", grapherrormsg(result));
        return 1;
    }
#ifdef ALIGNIX_DEMO_HEADLESS
    if (!demo::script_from_environment()) {
        closegraph();
        return 2;
    }
#endif
    InitMouse();
    demo::draw_screen();
    AfficheMouse();
    demo::run();
    CacheMouse();
    closegraph();
    return 0;
}
