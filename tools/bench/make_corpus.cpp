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
const Setting SETTINGS[] = {
    {3, 3, 3, 8}, {5, 5, 4, 4}, {6, 6, 4, 4}, {6, 6, 4, 6}, {6, 6, 4, 8}, {7, 7, 4, 8},
    {8, 8, 3, 8}, {8, 8, 4, 8}, {8, 8, 5, 8}, {3, 8, 3, 8}, {8, 3, 3, 8},
};

void Write(const Setting& r, const Turn& t, const char* stage, int game) {
    std::printf("# %s %dx%d/%d/%d game %d, %d symbols on the board\n", stage, r.lo, r.la, r.nb,
                r.deg, game, t.moves);
    WritePosition(r, t.T);
}

} // namespace

int main(int argc, char** argv) {
    unsigned seed = 1999;
    int games = 10;
    for (int k = 1; k + 1 < argc; k += 2) {
        if (std::strcmp(argv[k], "--seed") == 0)
            seed = static_cast<unsigned>(std::strtoul(argv[k + 1], nullptr, 10));
        else if (std::strcmp(argv[k], "--games") == 0)
            games = std::atoi(argv[k + 1]);
    }
    if (argc % 2 == 0 || games < 1) {
        std::fprintf(stderr, "usage: alignix-corpus [--seed N] [--games N]\n");
        return 2;
    }
    std::printf("# Computer turns from games of the seeded generator (alignix-corpus --seed %u"
                " --games %d):\n# for each game the first search of the computer, the one"
                " half-way and the last.\n",
                seed, games);
    for (const Setting& r : SETTINGS) {
        // One generator per setting, so that a new setting leaves the others alone.
        std::mt19937 random(seed +
                            static_cast<unsigned>(r.lo * 1000 + r.la * 100 + r.nb * 10 + r.deg));
        for (int game = 0; game < games; game++) {
            std::vector<Turn> turns = PlayGame(r, game % 2 == 0, random);
            if (turns.empty()) continue;
            std::size_t start_time = 0;
            std::size_t milieu = turns.size() / 2;
            std::size_t end_time = turns.size() - 1;
            Write(r, turns[start_time], "early", game);
            if (milieu != start_time) Write(r, turns[milieu], "middle", game);
            if (end_time != milieu) Write(r, turns[end_time], "late", game);
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
