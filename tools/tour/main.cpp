// alignix-tour OUTDIR: a PNG of each screen of the game, played headless.
#include <cstdio>

#include "tour.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: alignix-tour OUTDIR\n");
        return 2;
    }
    return run_tour(argv[1]);
}
