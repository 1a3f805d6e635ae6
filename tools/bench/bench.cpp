// alignix-bench: one computer turn (ConstructionListe, the game's search) on every
// position of the corpora, by setting and stage of the game ("hard" for the hard
// corpus). Every iteration times each position once; a group reports its median and
// its worst position, each position counted by its fastest run (microseconds).
// By default both corpora, tools/bench/corpus.txt and corpus-hard.txt; each
// --corpus FILE replaces them. --slowest N then prints the N slowest positions in
// alignix-analyse's format, slowest first (to profile them).
//   alignix-bench [--corpus FILE]... [--slowest N] [Google Benchmark options]
#include "corpus.h"
#include "liste.h"
#include "recherche.h"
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

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    std::size_t slow_count = 0;
    std::vector<char*> rest;
    for (int k = 0; k < argc; k++) {
        if (std::strcmp(argv[k], "--corpus") == 0 && k + 1 < argc)
            paths.push_back(argv[++k]);
        else if (std::strcmp(argv[k], "--slowest") == 0 && k + 1 < argc)
            slow_count = static_cast<std::size_t>(std::atoi(argv[++k]));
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
    // The search's table is made on its first use: not part of any turn here.
    OneTurn(groups.front().positions.front());
    for (const Group& g : groups)
        benchmark::RegisterBenchmark(("Turn/" + g.name).c_str(), Measure, &g)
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
