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

double UnTour(const Position& p) {
    auto debut = std::chrono::steady_clock::now();
    liste* L;
    InitListe(&L);
    ConstructionListe(p.T, p.lo, p.la, p.nb, 1, p.deg, &L);
    benchmark::DoNotOptimize(L);
    auto fin = std::chrono::steady_clock::now();
    TuerListe(&L);
    return std::chrono::duration<double, std::micro>(fin - debut).count();
}

// Every position's fastest run over all repetitions, for --slowest.
std::map<const Position*, double> tous;

void Mesurer(benchmark::State& state, const Groupe* g) {
    std::vector<double> meilleurs(g->positions.size(), 1e300);
    for (auto _ : state)
        for (std::size_t k = 0; k < g->positions.size(); k++)
            meilleurs[k] = std::min(meilleurs[k], UnTour(g->positions[k]));
    for (std::size_t k = 0; k < g->positions.size(); k++) {
        auto it = tous.emplace(&g->positions[k], meilleurs[k]).first;
        it->second = std::min(it->second, meilleurs[k]);
    }
    std::sort(meilleurs.begin(), meilleurs.end());
    state.counters["positions"] = static_cast<double>(meilleurs.size());
    state.counters["median_us"] = meilleurs[meilleurs.size() / 2];
    state.counters["worst_us"] = meilleurs.back();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> chemins;
    std::size_t lents = 0;
    std::vector<char*> reste;
    for (int k = 0; k < argc; k++) {
        if (std::strcmp(argv[k], "--corpus") == 0 && k + 1 < argc)
            chemins.push_back(argv[++k]);
        else if (std::strcmp(argv[k], "--slowest") == 0 && k + 1 < argc)
            lents = static_cast<std::size_t>(std::atoi(argv[++k]));
        else
            reste.push_back(argv[k]);
    }
    if (chemins.empty()) chemins = {ALIGNIX_CORPUS, ALIGNIX_CORPUS_HARD};
    std::vector<Groupe> groupes;
    for (const std::string& chemin : chemins) {
        std::string erreur;
        if (!LireCorpus(chemin, groupes, erreur)) {
            std::fprintf(stderr, "alignix-bench: %s\n", erreur.c_str());
            return 2;
        }
    }
    // The search's table is made on its first use: not part of any turn here.
    UnTour(groupes.front().positions.front());
    for (const Groupe& g : groupes)
        benchmark::RegisterBenchmark(("Tour/" + g.nom).c_str(), Mesurer, &g)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    int n = static_cast<int>(reste.size());
    benchmark::Initialize(&n, reste.data());
    if (benchmark::ReportUnrecognizedArguments(n, reste.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<std::pair<double, const Position*>> lentes;
    for (const auto& t : tous)
        lentes.emplace_back(t.second, t.first);
    std::sort(lentes.begin(), lentes.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; k < lents && k < lentes.size(); k++) {
        const Position& p = *lentes[k].second;
        std::printf("# %.1f us\n", lentes[k].first);
        EcrirePosition({p.lo, p.la, p.nb, p.deg}, p.T);
    }
    return 0;
}
