// alignix-analyse's reading of a line, on arbitrary text: either a clear error or a
// position within the tool's rules that reads back the same when written out. A position
// small enough to search is then scored by the literal search, the fast one and the one
// the tool uses; all three must name the same candidates with the same scores.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/analyse_fuzz -max_total_time=3600 -jobs=2 \
//       build-asan/tests/fuzz/corpus_analyse tests/fuzz/corpus/analyse
#include "analyse/position.h"
#include "fault.h"

#include "fast_search.h"
#include "liste.h"
#include "recherche.h"
#include "regles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fault(const std::string& ligne, const char* quoi) {
    fuzz::fault(std::string(quoi) + "\nline: '" + ligne + "'");
}

using Candidats = std::vector<std::pair<int, float>>;

template <typename Construction> Candidats candidats(const Position& p, Construction construire) {
    liste* L;
    InitListe(&L);
    construire(p.T, p.lo, p.la, p.nb, 1, p.deg, &L);
    Candidats c;
    for (const liste* n = L; n != nullptr; n = n->frere)
        c.emplace_back(n->position, n->valeur);
    TuerListe(&L);
    return c;
}

// Nodes the literal search visits, roughly: the empty cells to the power of the depth.
bool assez_petit(const Position& p) {
    int vides = 0;
    for (int i = 0; i < p.lo * p.la; ++i)
        vides += p.T[i] == 0;
    double noeuds = 1;
    for (int k = 0; k < p.deg && k < vides; ++k) {
        noeuds *= vides - k;
        if (noeuds > 20000) return false;
    }
    return true;
}

void verifier_position(const std::string& ligne, const Position& p) {
    if (p.lo < 1 || p.la < 1 || p.lo * p.la > 100 || p.nb < 1 || p.deg < 1)
        fault(ligne, "a position outside the tool's rules was accepted");
    std::string ecrite = std::to_string(p.lo) + " " + std::to_string(p.la) + " " +
                         std::to_string(p.nb) + " " + std::to_string(p.deg);
    for (int i = 0; i < p.lo * p.la; ++i) {
        if (p.T[i] < -1 || p.T[i] > 1) fault(ligne, "a cell outside -1, 0, 1 was accepted");
        ecrite += " " + std::to_string(p.T[i]);
    }
    for (int i = p.lo * p.la; i < 100; ++i)
        if (p.T[i] != 0) fault(ligne, "a cell past the board was written");
    Position relue;
    std::string erreur;
    if (LirePosition(ecrite, relue, erreur) != Lecture::Position)
        fault(ligne, "the position written out does not read back");
    if (relue.lo != p.lo || relue.la != p.la || relue.nb != p.nb || relue.deg != p.deg)
        fault(ligne, "the position written out reads back different");

    if (!assez_petit(p)) return;
    const Candidats lit = candidats(p, literal::ConstructionListe);
    if (candidats(p, fast::ConstructionListe) != lit)
        fault(ligne, "the fast search disagrees with the literal one");
    if (candidats(p, ConstructionListe) != lit)
        fault(ligne, "the tool's search disagrees with the literal one");
    // The candidates are the empty cells next to a symbol, each once.
    std::vector<int> vus(100, 0);
    for (const auto& c : lit) {
        if (c.first < 0 || c.first >= p.lo * p.la || p.T[c.first] != 0 || ++vus[c.first] > 1)
            fault(ligne, "a candidate is not an empty cell of the board, or comes twice");
        if (c.second != 1.0f && c.second != -1.0f && c.second != 0.5f && c.second != 0.0f)
            fault(ligne, "a score is none of 1, -1, 0.5, 0");
    }
    for (int i = 0; i < p.lo * p.la; ++i)
        if (p.T[i] == 0 && Voisin(p.T, i, p.lo, p.la) == 1 && vus[i] == 0)
            fault(ligne, "an empty cell next to a symbol is not a candidate");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texte(reinterpret_cast<const char*>(data), size);
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        Position p;
        std::string erreur;
        switch (LirePosition(ligne, p, erreur)) {
        case Lecture::Ignoree:
            break;
        case Lecture::Erreur:
            if (erreur.empty()) fault(ligne, "an error without a message");
            break;
        case Lecture::Position:
            verifier_position(ligne, p);
            break;
        }
    }
    return 0;
}
