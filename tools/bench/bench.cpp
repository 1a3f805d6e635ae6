// alignix-bench: one computer turn (ConstructionListe, the game's search) on every
// position of the corpora, by setting and stage of the game ("hard" for the hard
// corpus). Every iteration times each position once; a group reports its median and
// its worst position, each position counted by its fastest run (microseconds).
// By default both corpora, tools/bench/corpus.txt and corpus-hard.txt; each
// --corpus FILE replaces them. --slowest N then prints the N slowest positions in
// alignix-analyse's format, slowest first (to profile them). --hints times the player's
// hint instead, on the position after the computer's move in each (its first best cell),
// when the game goes on: the same search on the board with its two sides swapped.
//   alignix-bench [--corpus FILE]... [--slowest N] [--hints] [Google Benchmark options]
#include "corpus.h"
#include "liste.h"
#include "recherche.h"
#include "regles.h"
#include "seeded_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

double OneTurn(const Position& p) {
    auto start_time = std::chrono::steady_clock::now();
    liste* L;
    InitListe(&L);
    ConstructionListe(p.T, p.lo, p.la, p.nb, 1, p.deg, &L);
    benchmark::DoNotOptimize(L);
    auto end_time = std::chrono::steady_clock::now();
    TuerListe(&L);
    return std::chrono::duration<double, std::micro>(end_time - start_time).count();
}

// Every position's fastest run over all repetitions, for --slowest.
std::map<const Position*, double> all;

void Measure(benchmark::State& state, const Group* g) {
    std::vector<double> best_ones(g->positions.size(), 1e300);
    for (auto _ : state)
        for (std::size_t k = 0; k < g->positions.size(); k++)
            best_ones[k] = std::min(best_ones[k], OneTurn(g->positions[k]));
    for (std::size_t k = 0; k < g->positions.size(); k++) {
        auto it = all.emplace(&g->positions[k], best_ones[k]).first;
        it->second = std::min(it->second, best_ones[k]);
    }
    std::sort(best_ones.begin(), best_ones.end());
    state.counters["positions"] = static_cast<double>(best_ones.size());
    state.counters["median_us"] = best_ones[best_ones.size() / 2];
    state.counters["worst_us"] = best_ones.back();
}

// The position the player's hint searches after the computer's move in `p`, seen from the
// player's side; false when that move ends the game.
bool HintPosition(const Position& p, Position& hint) {
    liste* L;
    int nbfils = 0;
    float valeur = 0;
    InitListe(&L);
    ConstructionListe(p.T, p.lo, p.la, p.nb, 1, p.deg, &L);
    NbFilsListe(L, &nbfils, &valeur);
    const int cell = nbfils > 0 ? IemeFilsListe(L, valeur, 1) : -1;
    TuerListe(&L);
    if (cell < 0) return false;
    hint = p;
    hint.T[cell] = 1;
    int symbols = 0;
    for (int i = 0; i < p.lo * p.la; i++)
        symbols += hint.T[i] != 0;
    if (FinPartie(hint.T, p.lo, p.la, p.nb, symbols, 1)) return false;
    for (int i = 0; i < p.lo * p.la; i++)
        hint.T[i] = -hint.T[i];
    return true;
}

void TakeHints(std::vector<Group>& groups) {
    for (Group& g : groups) {
        std::vector<Position> hints;
        for (const Position& p : g.positions) {
            Position h;
            if (HintPosition(p, h)) hints.push_back(h);
        }
        g.positions = hints;
    }
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [](const Group& g) { return g.positions.empty(); }),
                 groups.end());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    std::size_t slow_count = 0;
    bool hints = false;
    std::vector<char*> rest;
    for (int k = 0; k < argc; k++) {
        if (std::strcmp(argv[k], "--corpus") == 0 && k + 1 < argc)
            paths.push_back(argv[++k]);
        else if (std::strcmp(argv[k], "--slowest") == 0 && k + 1 < argc)
            slow_count = static_cast<std::size_t>(std::atoi(argv[++k]));
        else if (std::strcmp(argv[k], "--hints") == 0)
            hints = true;
        else
            rest.push_back(argv[k]);
    }
    if (paths.empty()) paths = {ALIGNIX_CORPUS, ALIGNIX_CORPUS_HARD};
    std::vector<Group> groups;
    for (const std::string& path : paths) {
        std::string error;
        if (!ReadCorpus(path, groups, error)) {
            std::fprintf(stderr, "alignix-bench: %s\n", error.c_str());
            return 2;
        }
    }
    if (hints) TakeHints(groups);
    // The search's table is made on its first use: not part of any turn here.
    OneTurn(groups.front().positions.front());
    for (const Group& g : groups)
        benchmark::RegisterBenchmark(((hints ? "Hint/" : "Turn/") + g.name).c_str(), Measure, &g)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<std::pair<double, const Position*>> slowest;
    for (const auto& t : all)
        slowest.emplace_back(t.second, t.first);
    std::sort(slowest.begin(), slowest.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; k < slow_count && k < slowest.size(); k++) {
        const Position& p = *slowest[k].second;
        std::printf("# %.1f us\n", slowest[k].first);
        WritePosition({p.lo, p.la, p.nb, p.deg}, p.T);
    }
    return 0;
}
