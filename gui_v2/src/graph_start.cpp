/*
 * Defines the two shared fill patterns and starts the graphics system with driver detection,
 * ending the program when start-up reports an error.
 */
#include <cstdio>
#include <cstdlib>

#include "graphics.h"
#include "objet.h"

const char Gray50[8] = {'\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF'};
const char Gray20[8] = {'\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55'};

void InitGraph() {
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    // Reading the result resets it, so it is kept for the message.
    const int result = graphresult();
    if (result != grOk) {
        std::printf("Graphics error: %s\n", grapherrormsg(result));
        std::exit(1);
    }
}
