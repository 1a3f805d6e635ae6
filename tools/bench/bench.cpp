// alignix-bench: one computer turn (ConstructionListe, the game's search) on every
// position of the corpus, by setting and stage of the game. Every iteration times
// each position once; a group reports its median and its worst position, each
// position counted by its fastest run (microseconds).
//   alignix-bench [--corpus FILE] [Google Benchmark options]
#include "corpus.h"
#include "liste.h"
#include "recherche.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

double Tour(const Position& p) {
    auto debut = std::chrono::steady_clock::now();
    liste* L;
    InitListe(&L);
    ConstructionListe(p.T, p.lo, p.la, p.nb, 1, p.deg, &L);
    benchmark::DoNotOptimize(L);
    auto fin = std::chrono::steady_clock::now();
    TuerListe(&L);
    return std::chrono::duration<double, std::micro>(fin - debut).count();
}

void Mesurer(benchmark::State& state, const Groupe* g) {
    std::vector<double> meilleurs(g->positions.size(), 1e300);
    for (auto _ : state)
        for (std::size_t k = 0; k < g->positions.size(); k++)
            meilleurs[k] = std::min(meilleurs[k], Tour(g->positions[k]));
    std::sort(meilleurs.begin(), meilleurs.end());
    state.counters["positions"] = static_cast<double>(meilleurs.size());
    state.counters["median_us"] = meilleurs[meilleurs.size() / 2];
    state.counters["worst_us"] = meilleurs.back();
}

} // namespace

int main(int argc, char** argv) {
    std::string chemin = ALIGNIX_CORPUS;
    std::vector<char*> reste;
    for (int k = 0; k < argc; k++) {
        if (std::strcmp(argv[k], "--corpus") == 0 && k + 1 < argc)
            chemin = argv[++k];
        else
            reste.push_back(argv[k]);
    }
    std::vector<Groupe> groupes;
    std::string erreur;
    if (!LireCorpus(chemin, groupes, erreur)) {
        std::fprintf(stderr, "alignix-bench: %s\n", erreur.c_str());
        return 2;
    }
    // The search's table is made on its first use: not part of any turn here.
    Tour(groupes.front().positions.front());
    for (const Groupe& g : groupes)
        benchmark::RegisterBenchmark(("Tour/" + g.nom).c_str(), Mesurer, &g)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    int n = static_cast<int>(reste.size());
    benchmark::Initialize(&n, reste.data());
    if (benchmark::ReportUnrecognizedArguments(n, reste.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
