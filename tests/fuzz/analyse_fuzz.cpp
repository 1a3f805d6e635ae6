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

[[noreturn]] void fault(const std::string& text_line, const char* what) {
    fuzz::fault(std::string(what) + "\nline: '" + text_line + "'");
}

using Candidates = std::vector<std::pair<int, float>>;

template <typename Construction> Candidates candidates(const Position& p, Construction build) {
    liste* L;
    InitListe(&L);
    build(p.T, p.lo, p.la, p.nb, 1, p.deg, &L);
    Candidates c;
    for (const liste* n = L; n != nullptr; n = n->frere)
        c.emplace_back(n->position, n->valeur);
    TuerListe(&L);
    return c;
}

// Nodes the literal search visits, roughly: the empty cells to the power of the depth.
bool small_enough(const Position& p) {
    int empties = 0;
    for (int i = 0; i < p.lo * p.la; ++i)
        empties += p.T[i] == 0;
    double nodes = 1;
    for (int k = 0; k < p.deg && k < empties; ++k) {
        nodes *= empties - k;
        if (nodes > 20000) return false;
    }
    return true;
}

void check_position(const std::string& text_line, const Position& p) {
    if (p.lo < 1 || p.la < 1 || p.lo * p.la > 100 || p.nb < 1 || p.deg < 1)
        fault(text_line, "a position outside the tool's rules was accepted");
    std::string written = std::to_string(p.lo) + " " + std::to_string(p.la) + " " +
                          std::to_string(p.nb) + " " + std::to_string(p.deg);
    for (int i = 0; i < p.lo * p.la; ++i) {
        if (p.T[i] < -1 || p.T[i] > 1) fault(text_line, "a cell outside -1, 0, 1 was accepted");
        written += " " + std::to_string(p.T[i]);
    }
    for (int i = p.lo * p.la; i < 100; ++i)
        if (p.T[i] != 0) fault(text_line, "a cell past the board was written");
    Position reread;
    std::string error;
    if (ReadPosition(written, reread, error) != LineKind::Position)
        fault(text_line, "the position written out does not read back");
    if (reread.lo != p.lo || reread.la != p.la || reread.nb != p.nb || reread.deg != p.deg)
        fault(text_line, "the position written out reads back different");

    if (!small_enough(p)) return;
    const Candidates literal_list = candidates(p, literal::ConstructionListe);
    if (candidates(p, fast::ConstructionListe) != literal_list)
        fault(text_line, "the fast search disagrees with the literal one");
    if (candidates(p, ConstructionListe) != literal_list)
        fault(text_line, "the tool's search disagrees with the literal one");
    // The candidates are the empty cells next to a symbol, each once.
    std::vector<int> seen(100, 0);
    for (const auto& c : literal_list) {
        if (c.first < 0 || c.first >= p.lo * p.la || p.T[c.first] != 0 || ++seen[c.first] > 1)
            fault(text_line, "a candidate is not an empty cell of the board, or comes twice");
        if (c.second != 1.0f && c.second != -1.0f && c.second != 0.5f && c.second != 0.0f)
            fault(text_line, "a score is none of 1, -1, 0.5, 0");
    }
    for (int i = 0; i < p.lo * p.la; ++i)
        if (p.T[i] == 0 && Voisin(p.T, i, p.lo, p.la) == 1 && seen[i] == 0)
            fault(text_line, "an empty cell next to a symbol is not a candidate");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string text_line = text.substr(start, end - start);
        start = end + 1;
        Position p;
        std::string error;
        switch (ReadPosition(text_line, p, error)) {
        case LineKind::Skipped:
            break;
        case LineKind::Error:
            if (error.empty()) fault(text_line, "an error without a message");
            break;
        case LineKind::Position:
            check_position(text_line, p);
            break;
        }
    }
    return 0;
}
