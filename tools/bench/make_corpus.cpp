// alignix-corpus: writes the benchmark corpus on standard output, the same for the
// same seed and count: tools/bench/corpus.txt is
//   alignix-corpus --seed 1999 --games 10 > tools/bench/corpus.txt
#include "seeded_game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// The presets, then the deep settings of the custom dialog.
const Reglage REGLAGES[] = {
    {3, 3, 3, 8}, {5, 5, 4, 4}, {6, 6, 4, 4}, {6, 6, 4, 6}, {6, 6, 4, 8}, {7, 7, 4, 8},
    {8, 8, 3, 8}, {8, 8, 4, 8}, {8, 8, 5, 8}, {3, 8, 3, 8}, {8, 3, 3, 8},
};

void Ecrire(const Reglage& r, const Tour& t, const char* etape, int partie) {
    std::printf("# %s %dx%d/%d/%d game %d, %d symbols on the board\n", etape, r.lo, r.la, r.nb,
                r.deg, partie, t.coups);
    EcrirePosition(r, t.T);
}

} // namespace

int main(int argc, char** argv) {
    unsigned graine = 1999;
    int parties = 10;
    for (int k = 1; k + 1 < argc; k += 2) {
        if (std::strcmp(argv[k], "--seed") == 0)
            graine = static_cast<unsigned>(std::strtoul(argv[k + 1], nullptr, 10));
        else if (std::strcmp(argv[k], "--games") == 0)
            parties = std::atoi(argv[k + 1]);
    }
    if (argc % 2 == 0 || parties < 1) {
        std::fprintf(stderr, "usage: alignix-corpus [--seed N] [--games N]\n");
        return 2;
    }
    std::printf("# Computer turns from games of the seeded generator (alignix-corpus --seed %u"
                " --games %d):\n# for each game the first search of the computer, the one"
                " half-way and the last.\n",
                graine, parties);
    for (const Reglage& r : REGLAGES) {
        // One generator per setting, so that a new setting leaves the others alone.
        std::mt19937 hasard(graine +
                            static_cast<unsigned>(r.lo * 1000 + r.la * 100 + r.nb * 10 + r.deg));
        for (int partie = 0; partie < parties; partie++) {
            std::vector<Tour> tours = JouerPartie(r, partie % 2 == 0, hasard);
            if (tours.empty()) continue;
            std::size_t debut = 0;
            std::size_t milieu = tours.size() / 2;
            std::size_t fin = tours.size() - 1;
            Ecrire(r, tours[debut], "early", partie);
            if (milieu != debut) Ecrire(r, tours[milieu], "middle", partie);
            if (fin != milieu) Ecrire(r, tours[fin], "late", partie);
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
