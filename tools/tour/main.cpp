// alignix-tour OUTDIR [fr|en]: a PNG of each screen of the game, played headless, in
// French (the default) or English.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tour.h"

int main(int argc, char** argv) {
    const bool lang_given = argc == 3;
    // An option is no folder: "--help" gets the usage, not a folder of that name.
    if ((argc != 2 && !lang_given) || argv[1][0] == '-' ||
        (lang_given && std::strcmp(argv[2], "fr") != 0 && std::strcmp(argv[2], "en") != 0)) {
        std::fprintf(stderr, "usage: alignix-tour OUTDIR [fr|en]\n");
        return 2;
    }
    std::error_code err;
    std::filesystem::create_directories(argv[1], err);
    if (err) {
        std::fprintf(stderr, "alignix-tour: cannot create %s: %s\n", argv[1],
                     err.message().c_str());
        return 1;
    }
    return run_tour(argv[1], lang_given ? argv[2] : "fr");
}
