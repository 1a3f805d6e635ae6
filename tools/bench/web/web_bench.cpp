// The WebAssembly side of web-bench: a board set cell by cell from JavaScript, one
// computer turn on it (timed by the caller), and the list that turn made, written as
// alignix-analyse writes it, so that the browser's scores can be held to the native ones.
#include "liste.h"
#include "recherche.h"

#include <string>
#include <vector>

namespace {

int board[100];
liste* made = nullptr;
std::string text;

const char* Score(float v) {
    if (v == 1.0f) return "1";
    if (v == -1.0f) return "-1";
    if (v == 0.5f) return "0.5";
    return "0";
}

} // namespace

extern "C" {

void alignix_bench_cell(int i, int v) {
    if (i >= 0 && i < 100) board[i] = v;
}

// One computer turn on the board as the game plays it, the search's table read back into
// the caches first, the list kept for alignix_bench_list.
void alignix_bench_turn(int lo, int la, int nb, int deg) {
    TuerListe(&made);
    InitListe(&made);
    PrepareTurn(lo, la, nb);
    ConstructionListe(board, lo, la, nb, 1, deg, &made);
}

// The last turn's list, cells in increasing order.
const char* alignix_bench_list() {
    std::vector<const liste*> nodes;
    for (const liste* n = made; n != nullptr; n = n->frere)
        nodes.push_back(n);
    text.clear();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!text.empty()) text += ' ';
        text += std::to_string((*it)->position) + ":" + Score((*it)->valeur);
    }
    return text.c_str();
}

} // extern "C"

int main() { return 0; }
