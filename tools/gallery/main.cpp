// alignix-gallery [out.png]: draws every widget in every state and saves the screen.
#include <cstdio>

#include "gallery.h"
#include "graphics.h"
#include "gui_v2.h"
#include "mouse_v2.h"
#include "screen.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: alignix-gallery [out.png]\n");
        return 2;
    }
    const char* out = argc == 2 ? argv[1] : "gallery.png";
    InitGraph();
    InitMouse();
    gallery::draw();
    const bool saved = screen::save_png(out);
    closegraph();
    if (!saved) {
        std::fprintf(stderr, "alignix-gallery: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
