/*
 * Reads positions from standard input and prints one line of scored candidate moves for each.
 * ReadPosition sorts a line into skipped, faulty or usable; Analyse turns a usable one into a list
 * through ListMoves, formats it and frees the list. Answers go to stdout and messages to stderr.
 * The exit status is 2 for a bad argument or input line, 1 for a failed read or write, and 0
 * otherwise.
 */
#include "position.h"

#include "liste.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const HELP_TEXT =
    "Usage: alignix-analyse [--literal] < positions\n"
    "\n"
    "Scores the computer's candidate moves (side 1) the way the game does.\n"
    "\n"
    "Input, one position a line:  lo la nb deg  cells...\n"
    "  lo rows and la columns (each at least 1, lo x la at most 100), nb symbols\n"
    "  to align and deg moves to look ahead (each at least 1), then the lo x la\n"
    "  cells row by row: 1 for the computer, -1 for the player, 0 for empty.\n"
    "  Blank lines and lines starting with # are skipped.\n"
    "\n"
    "Output, one line a position: cell:score for every candidate (an empty cell\n"
    "  next to a symbol), in increasing cell index, with the score seen from the\n"
    "  computer: 1 it gets a line, -1 the player gets one, 0.5 neither within the\n"
    "  horizon, 0 not evaluated or the board fills up. An empty line when there\n"
    "  is no candidate.\n"
    "\n"
    "Options:\n"
    "  --literal  use the literal search, the reference that tries every move of\n"
    "             every position: the same scores, in a time that grows roughly\n"
    "             as candidates to the power deg (the default search is the\n"
    "             game's, fast at every setting)\n"
    "  --help     show this text\n"
    "\n"
    "Bad input stops at the faulty line: a message names it on standard error\n"
    "and the exit status is 2, after the lines before it were answered.\n"
    "\n"
    "Examples:\n"
    "  $ echo '3 3 3 2  1 1 0  -1 -1 0  0 0 0' | alignix-analyse\n"
    "  2:1 5:0.5 6:-1 7:-1 8:-1\n"
    "  $ echo '1 5 3 3  0 0 1 0 0' | alignix-analyse\n"
    "  1:1 3:1\n"
    "  $ echo '1 5 3 2  0 0 1 0 0' | alignix-analyse\n"
    "  1:0.5 3:0.5\n";

// These four values are exact in a float, so comparing with == is sound. Any other value gives
// null, and the caller then formats the number itself.
const char* ScoreText(float v) {
    if (v == 1.0f) return "1";
    if (v == -1.0f) return "-1";
    if (v == 0.5f) return "0.5";
    if (v == 0.0f) return "0";
    return nullptr;
}

std::string Analyse(const Position& p, bool use_literal) {
    liste* L;
    InitListe(&L);
    ListMoves(p, use_literal, &L);

    // The list runs from the highest cell down; the output goes up.
    std::vector<const liste*> nodes;
    // The list links one way only, so its nodes are collected here and walked backwards below. The
    // pointers are good only until TuerListe frees the list.
    for (const liste* n = L; n != nullptr; n = n->frere)
        nodes.push_back(n);
    std::string out;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!out.empty()) out += ' ';
        out += std::to_string((*it)->position);
        out += ':';
        const char* text = ScoreText((*it)->valeur);
        // Declared inside the loop body but outside the if, because text may point into it until
        // it is appended.
        char buffer[32];
        if (text == nullptr) {
            std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>((*it)->valeur));
            text = buffer;
        }
        out += text;
    }
    TuerListe(&L);
    InitListe(&L);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    bool use_literal = false;
    // Arguments are handled in order, so --help after an unknown argument is never reached and the
    // status is 2.
    for (int k = 1; k < argc; k++) {
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            std::fputs(HELP_TEXT, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (std::strcmp(argv[k], "--literal") == 0) {
            use_literal = true;
            continue;
        }
        std::fprintf(stderr, "alignix-analyse: unknown argument '%s' (try --help)\n", argv[k]);
        return 2;
    }

    std::string line;
    long line_number = 0;
    while (std::getline(std::cin, line)) {
        // Counts skipped lines too, so the number in a message matches the line in the input.
        line_number++;
        Position p;
        std::string error;
        LineKind kind = ReadPosition(line, p, error);
        if (kind == LineKind::Skipped) continue;
        if (kind == LineKind::Error) {
            // Sends out the earlier answers first, so they come before the message when both
            // streams go to the same place.
            std::fflush(stdout);
            std::fprintf(stderr, "alignix-analyse: line %ld: %s\n", line_number, error.c_str());
            return 2;
        }
        std::string out = Analyse(p, use_literal);
        // Added even to an empty result, so a position with no candidate still has its line.
        out += '\n';
        std::fputs(out.c_str(), stdout);
    }
    // The loop ends on a read error just as it does at the end of input; bad() tells them apart.
    if (std::cin.bad()) {
        std::fprintf(stderr, "alignix-analyse: cannot read standard input\n");
        return 1;
    }
    // ferror also catches a write that failed earlier in the loop, which a successful last flush
    // would hide.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "alignix-analyse: cannot write standard output\n");
        return 1;
    }
    return 0;
}
