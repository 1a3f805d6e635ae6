// alignix-tour OUTDIR: a PNG of each screen of the game, played headless.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tour.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: alignix-tour OUTDIR\n");
        return 2;
    }
    std::error_code err;
    std::filesystem::create_directories(argv[1], err);
    if (err) {
        std::fprintf(stderr, "alignix-tour: cannot create %s: %s\n", argv[1],
                     err.message().c_str());
        return 1;
    }
    return run_tour(argv[1]);
}
