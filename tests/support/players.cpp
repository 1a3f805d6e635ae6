/*
 * Builds move-choosing functions for the human side, stored as -1 on the board, with 0 for empty
 * and 1 for the computer. The two searching players copy the board they are given, try each empty
 * cell, and let a recursive search value the position that follows. One search assumes the best
 * reply from the computer, the other averages over the replies its own move search would rate
 * equal. Both play and undo moves on a single shared Board, and remember values in a map that
 * lives as long as the player.
 */
#include "players.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "liste.h"
#include "recherche.h"
#include "regles.h"

namespace script {

namespace {

struct Board {
    int lo, la, nb;
    int cells[100];

    int count() const {
        int n = 0;
        for (int i = 0; i < lo * la; i++)
            n += cells[i] != 0;
        return n;
    }
    // Reads the cells as base 3 digits, so -1, 0, 1 gives 0*9 + 1*3 + 2 = 5. The board's shape is
    // not in the key, so a memo must serve one lo, la and nb only. With the side to move added as
    // a last bit, keys fit a long long up to 39 cells.
    long long key() const {
        long long k = 0;
        for (int i = 0; i < lo * la; i++)
            k = k * 3 + (cells[i] + 1);
        return k;
    }
};

// Value for the player of the position with `side` to move: 1 win, 0 draw, -1 loss.
int minimax(Board& b, int side, std::map<long long, int>& memo) {
    const long long k = b.key() * 2 + (side == -1);
    auto found = memo.find(k);
    if (found != memo.end()) return found->second;
    // Values run from -1 to 1, so 2 and -2 lie outside them and the first move tried always
    // replaces them.
    int best = side == -1 ? -2 : 2;
    for (int i = 0; i < b.lo * b.la; i++) {
        if (b.cells[i] != 0) continue;
        b.cells[i] = side;
        int v;
        // The win is tested before the full board, so a line completed on the last cell is not
        // taken for a draw.
        if (Victoire(b.cells, b.lo, b.la, b.nb, side))
            v = side == -1 ? 1 : -1;
        else if (b.count() == b.lo * b.la)
            v = 0;
        else
            v = minimax(b, -side, memo);
        b.cells[i] = 0;
        best = side == -1 ? std::max(best, v) : std::min(best, v);
    }
    if (best == 2 || best == -2) best = 0;
    memo[k] = best;
    return best;
}

// The cells the computer may play, as the game loop picks them: the centre on an empty
// board, else every move with the best score of its search.
std::vector<int> computer_choices(const Board& b, int deg) {
    if (b.count() == 0) return {milieu(b.lo, b.la)};
    liste* L;
    InitListe(&L);
    ConstructionListe(b.cells, b.lo, b.la, b.nb, 1, deg, &L);
    int nbfils;
    float valeur;
    NbFilsListe(L, &nbfils, &valeur);
    std::vector<int> cells;
    for (int k = 1; k <= nbfils; k++)
        cells.push_back(IemeFilsListe(L, valeur, k));
    TuerListe(&L);
    return cells;
}

// Chance of the goal with `side` to move.
double chance(Board& b, int side, int deg, Goal goal, std::map<long long, double>& memo) {
    // Neither deg nor goal is in the key, so a memo must not be shared between players that differ
    // in them.
    const long long k = b.key() * 2 + (side == -1);
    auto found = memo.find(k);
    if (found != memo.end()) return found->second;
    auto after = [&](int i) {
        b.cells[i] = side;
        double v;
        const bool full = b.count() == b.lo * b.la;
        if (Victoire(b.cells, b.lo, b.la, b.nb, side))
            v = side == -1 && (goal == Goal::win || full) ? 1.0 : 0.0;
        else if (full)
            v = 0.0;
        else
            v = chance(b, -side, deg, goal, memo);
        b.cells[i] = 0;
        return v;
    };
    double result = 0.0;
    if (side == -1) {
        for (int i = 0; i < b.lo * b.la; i++)
            if (b.cells[i] == 0) result = std::max(result, after(i));
    } else {
        const std::vector<int> cells = computer_choices(b, deg);
        // Averages over equally likely replies: two cells with chances 1.0 and 0.5 give 0.75.
        for (int i : cells)
            result += after(i) / static_cast<double>(cells.size());
    }
    memo[k] = result;
    return result;
}

Board board_of(const int* cells, int lo, int la, int nb) {
    Board b{lo, la, nb, {}};
    for (int i = 0; i < lo * la; i++)
        b.cells[i] = cells[i];
    return b;
}

} // namespace

Player first_empty(int lo, int la) {
    return [lo, la](const int* board) {
        for (int i = 0; i < lo * la; i++)
            if (board[i] == 0) return i;
        return -1;
    };
}

Player perfect(int lo, int la, int nb, bool prefer_loss) {
    // Copies of the returned function share this memo, and later moves reuse the values found
    // earlier.
    auto memo = std::make_shared<std::map<long long, int>>();
    return [lo, la, nb, prefer_loss, memo](const int* cells) {
        Board b = board_of(cells, lo, la, nb);
        int best_cell = -1;
        int best = 0;
        for (int i = 0; i < lo * la; i++) {
            if (b.cells[i] != 0) continue;
            b.cells[i] = -1;
            int v;
            if (Victoire(b.cells, lo, la, nb, -1))
                v = 1;
            else if (b.count() == lo * la)
                v = 0;
            else
                v = minimax(b, 1, *memo);
            b.cells[i] = 0;
            // Only this choice is reversed; minimax still has both sides playing to win.
            if (prefer_loss) v = -v;
            if (best_cell < 0 || v > best) {
                best_cell = i;
                best = v;
            }
        }
        return best_cell;
    };
}

Player against_computer(int lo, int la, int nb, int deg, Goal goal) {
    auto memo = std::make_shared<std::map<long long, double>>();
    return [lo, la, nb, deg, goal, memo](const int* cells) {
        Board b = board_of(cells, lo, la, nb);
        int best_cell = -1;
        // Below any chance, so a legal cell is chosen even when all are worth 0; ties keep the
        // lowest cell.
        double best = -1.0;
        for (int i = 0; i < lo * la; i++) {
            if (b.cells[i] != 0) continue;
            b.cells[i] = -1;
            double v;
            const bool full = b.count() == lo * la;
            if (Victoire(b.cells, lo, la, nb, -1))
                v = goal == Goal::win || full ? 1.0 : 0.0;
            else if (full)
                v = 0.0;
            else
                v = chance(b, 1, deg, goal, *memo);
            b.cells[i] = 0;
            if (v > best) {
                best_cell = i;
                best = v;
            }
        }
        return best_cell;
    };
}

} // namespace script
