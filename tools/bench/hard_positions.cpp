// alignix-hard: looks for the computer turns that cost the game's search the most
// and writes them as a corpus on standard output. For every setting it climbs from
// random boards and from positions of seeded games, then restarts from the best boards
// found so far: a step jumps or slides a stone, swaps the colours of two, adds or takes
// away one stone of each side, shifts or mirrors the board, or crosses it with another
// hard board of the setting (the counts stay those of a game, whoever opened, and no
// line is ever on the board). A step is kept when the turn asks the search at least as
// many questions as before (a count, not a time: the same on every run and every
// machine), or, in the first half of a climb, a few fewer (less and less), and a climb
// ends on the best board it met. The same seed gives the same corpus with the same
// search. With --time every start climbs a second time, on the turn's measured time
// (the fastest of three runs), and the positions kept are the slowest by time: what
// the count misses, at the price of a corpus that depends on the machine and its load.
// tools/bench/corpus-hard.txt is the same run spread over cores 0 to 5:
//   tools/bench/hunt-hard build 0-5 --seed 2028 --time --restarts 16 --steps 1000
//     --from tools/bench/corpus-hard.txt
//   (from the corpus it replaced, with the positions of other hunts put in that file; its
//   standard output then into tools/bench/corpus-hard.txt)
// --from FILE climbs also from the boards of an earlier corpus at each setting (on the
// count and, with --time, on time), so that a corpus found again against a changed search
// keeps what the one it replaces found, where the search still finds it hard.
// --only TEXT keeps the settings whose name ("8x8/4/8") contains TEXT, so that
// settings can be searched in parallel and their outputs put together in order
// (tools/bench/hunt-hard), and --header writes only the corpus's opening comment.
#include "climb_steps.h"
#include "corpus.h"
#include "seeded_game.h"

#include "fast_search.h"
#include "liste.h"
#include "recherche.h"
#include "regles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Board {
    int T[100];
    long cout;    // questions asked by one turn on it
    double timed; // microseconds of one turn, the fastest of a few (--time only)
};

int Draw(std::mt19937& random, int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
}

long Cost(const int* T, const Setting& r) {
    long avant = fast::Questions();
    liste* L;
    InitListe(&L);
    ConstructionListe(T, r.lo, r.la, r.nb, 1, r.deg, &L);
    TuerListe(&L);
    return fast::Questions() - avant;
}

// The fastest of n turns on T, in microseconds.
double Time(const int* T, const Setting& r, int n) {
    double best = 1e300;
    for (int k = 0; k < n; k++) {
        auto start_time = std::chrono::steady_clock::now();
        liste* L;
        InitListe(&L);
        ConstructionListe(T, r.lo, r.la, r.nb, 1, r.deg, &L);
        auto end_time = std::chrono::steady_clock::now();
        TuerListe(&L);
        best = std::min(best,
                        std::chrono::duration<double, std::micro>(end_time - start_time).count());
    }
    return best;
}

// A board the computer can meet on its turn: no line, an empty cell next to a stone.
bool Playable(const int* T, const Setting& r) {
    if (Victoire(T, r.lo, r.la, r.nb, 1) || Victoire(T, r.lo, r.la, r.nb, -1)) return false;
    for (int c = 0; c < r.lo * r.la; c++)
        if (T[c] == 0 && Voisin(T, c, r.lo, r.la)) return true;
    return false;
}

// A random board with as many stones of each side, or one more of the player's.
bool RandomBoard(int* T, const Setting& r, std::mt19937& random) {
    const int n = r.lo * r.la;
    InitTab(T, r.lo, r.la);
    int pairs = 1 + Draw(random, std::max(1, (n - 2) / 2));
    int joueur = Draw(random, 2) == 0 ? -1 : 1;
    for (int k = 0; k < 2 * pairs + (joueur == -1 ? 1 : 0) && k < n - 1; k++) {
        T[CellHolding(T, n, 0, random)] = joueur;
        joueur = -joueur;
    }
    return Playable(T, r);
}

using Ends = std::vector<std::pair<Board, std::string>>;

// How much worse than the board it leaves a step may be after k of n steps: a tenth at
// first, nothing from half the climb on.
double Tolerance(int k, int n) { return std::max(0.0, 0.1 * (1.0 - 2.0 * k / std::max(n, 1))); }

// Climbs on the question count, or on the measured time when `timed`, crossing with
// the boards of `others`; the best board met.
Board Climb(const int* start, const Setting& r, int steps, bool timed, const Ends& others,
            std::mt19937& random) {
    Board current;
    std::copy(start, start + r.lo * r.la, current.T);
    current.cout = Cost(current.T, r);
    current.timed = timed ? Time(current.T, r, 3) : 0.0;
    Board best = current;
    auto valeur = [timed](const Board& p) { return timed ? p.timed : static_cast<double>(p.cout); };
    for (int k = 0; k < steps; k++) {
        Board attempt = current;
        const int* other =
            others.empty()
                ? nullptr
                : others[static_cast<std::size_t>(Draw(random, static_cast<int>(others.size())))]
                      .first.T;
        if (!ClimbStep(attempt.T, r.lo, r.la, other, random) || !Playable(attempt.T, r)) continue;
        attempt.cout = Cost(attempt.T, r);
        if (timed) attempt.timed = Time(attempt.T, r, 3);
        if (valeur(attempt) < valeur(current) * (1.0 - Tolerance(k, steps))) continue;
        current = attempt;
        if (valeur(current) >= valeur(best)) best = current;
    }
    return best;
}

std::string Name(const Setting& r) {
    return std::to_string(r.lo) + "x" + std::to_string(r.la) + "/" + std::to_string(r.nb) + "/" +
           std::to_string(r.deg);
}

void Write(const Setting& r, const Board& p, const char* origin) {
    int stones = 0;
    for (int c = 0; c < r.lo * r.la; c++)
        stones += p.T[c] != 0;
    if (p.timed > 0)
        std::printf("# hard %s from %s, %d symbols on the board, %ld questions, %.0f us\n",
                    Name(r).c_str(), origin, stones, p.cout, p.timed);
    else
        std::printf("# hard %s from %s, %d symbols on the board, %ld questions\n", Name(r).c_str(),
                    origin, stones, p.cout);
    WritePosition(r, p.T);
}

} // namespace

int main(int argc, char** argv) {
    unsigned seed = 2026;
    int starts = 4;   // climbs from random boards, and as many from game positions
    int restarts = 4; // climbs from the best board found so far
    int steps = 300;  // steps of each climb
    int kept = 4;     // positions written per setting, the costliest climbs' ends
    std::string only;
    std::string from; // an earlier corpus to climb from too
    bool timed = false;
    bool header_done = false;
    for (int k = 1; k < argc; k++) {
        bool valeur = k + 1 < argc;
        if (valeur && std::strcmp(argv[k], "--seed") == 0)
            seed = static_cast<unsigned>(std::strtoul(argv[++k], nullptr, 10));
        else if (valeur && std::strcmp(argv[k], "--starts") == 0)
            starts = std::atoi(argv[++k]);
        else if (valeur && std::strcmp(argv[k], "--restarts") == 0)
            restarts = std::atoi(argv[++k]);
        else if (valeur && std::strcmp(argv[k], "--steps") == 0)
            steps = std::atoi(argv[++k]);
        else if (valeur && std::strcmp(argv[k], "--keep") == 0)
            kept = std::atoi(argv[++k]);
        else if (valeur && std::strcmp(argv[k], "--only") == 0)
            only = argv[++k];
        else if (valeur && std::strcmp(argv[k], "--from") == 0)
            from = argv[++k];
        else if (std::strcmp(argv[k], "--time") == 0)
            timed = true;
        else if (std::strcmp(argv[k], "--header") == 0)
            header_done = true;
        else
            starts = 0;
    }
    if (starts < 1 || restarts < 0 || steps < 0 || kept < 1) {
        std::fprintf(stderr,
                     "usage: alignix-hard [--seed N] [--starts N] [--restarts N] [--steps N]"
                     " [--keep N] [--only TEXT] [--from FILE] [--time] [--header]\n");
        return 2;
    }
    std::vector<Group> earlier;
    std::string error;
    if (!from.empty() && !ReadCorpus(from, earlier, error)) {
        std::fprintf(stderr, "alignix-hard: %s\n", error.c_str());
        return 2;
    }
    // Every setting of the dialog at depth 8, and the shallower depths on 8 x 8.
    std::vector<Setting> settings;
    for (int lo = 3; lo <= 8; lo++)
        for (int la = 3; la <= 8; la++)
            for (int nb = 3; nb <= 5; nb++)
                settings.push_back({lo, la, nb, 8});
    for (int deg = 5; deg <= 7; deg++)
        for (int nb = 3; nb <= 5; nb++)
            settings.push_back({8, 8, nb, deg});

    if (only.empty() || header_done)
        std::printf(
            "# Hard computer turns, found by alignix-hard --seed %u --starts %d --restarts %d"
            " --steps %d --keep %d%s%s%s:\n# climbs on the search's question count%s from"
            " random boards, from game positions%s and from the best boards found.\n",
            seed, starts, restarts, steps, kept, from.empty() ? "" : " --from ", from.c_str(),
            timed ? " --time" : "", timed ? " and on its measured time" : "",
            from.empty() ? "" : ", from the earlier corpus's boards");
    for (const Setting& r : settings) {
        if (header_done || Name(r).find(only) == std::string::npos) continue;
        std::mt19937 random(seed +
                            static_cast<unsigned>(r.lo * 1000 + r.la * 100 + r.nb * 10 + r.deg));
        Ends ends;
        for (int d = 0; d < starts; d++) {
            int T[100];
            for (int attempt = 0; attempt < 100 && !RandomBoard(T, r, random); attempt++) {
            }
            for (bool on_time : {false, true}) {
                if (on_time && !timed) continue;
                if (Playable(T, r))
                    ends.emplace_back(Climb(T, r, steps, on_time, ends, random), "a random board");
            }
            std::vector<Turn> turns = PlayGame(r, d % 2 == 0, random);
            if (turns.empty()) continue;
            const Turn& t =
                turns[static_cast<std::size_t>(Draw(random, static_cast<int>(turns.size())))];
            for (bool on_time : {false, true}) {
                if (on_time && !timed) continue;
                ends.emplace_back(Climb(t.T, r, steps, on_time, ends, random), "a game position");
            }
        }
        for (const Group& g : earlier)
            for (const Position& p : g.positions) {
                if (p.lo != r.lo || p.la != r.la || p.nb != r.nb || p.deg != r.deg ||
                    !Playable(p.T, r))
                    continue;
                for (bool on_time : {false, true})
                    if (!on_time || timed)
                        ends.emplace_back(Climb(p.T, r, steps, on_time, ends, random),
                                          "an earlier corpus's board");
            }
        for (int k = 0; k < restarts; k++)
            for (bool on_time : {false, true}) {
                if (ends.empty() || (on_time && !timed)) continue;
                const Board start = std::max_element(ends.begin(), ends.end(),
                                                     [on_time](const auto& a, const auto& b) {
                                                         return on_time
                                                                    ? a.first.timed < b.first.timed
                                                                    : a.first.cout < b.first.cout;
                                                     })
                                        ->first;
                ends.emplace_back(Climb(start.T, r, steps, on_time, ends, random),
                                  "the best board found");
            }
        // Every end timed alike before they are compared.
        if (timed)
            for (auto& f : ends)
                f.first.timed = Time(f.first.T, r, 5);
        std::stable_sort(ends.begin(), ends.end(), [timed](const auto& a, const auto& b) {
            return timed ? a.first.timed > b.first.timed : a.first.cout > b.first.cout;
        });
        int written_count = 0;
        for (std::size_t k = 0; k < ends.size() && written_count < kept; k++) {
            bool double_ = false;
            for (std::size_t j = 0; j < k; j++)
                double_ = double_ || std::equal(ends[j].first.T, ends[j].first.T + r.lo * r.la,
                                                ends[k].first.T);
            if (double_) continue;
            Write(r, ends[k].first, ends[k].second.c_str());
            written_count++;
        }
        std::fflush(stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
