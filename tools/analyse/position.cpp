/*
 * Turns a line of text into a checked Position and hands it to one of two searches. ReadPosition
 * splits the line into words, reads them all as integers, then checks the sizes before the cells,
 * stopping at the first fault with a message. ListMoves makes no checks, so it relies on a
 * position that was accepted here.
 */
#include "position.h"

#include "recherche.h"

#include <climits>
#include <vector>

namespace {

// Counting '\r' as blank lets lines with Windows ends read like any others.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// No word is ever empty, which lets the callers look at its first character without a check.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && IsBlank(line[k]))
            k++;
        std::size_t start = k;
        while (k < line.size() && !IsBlank(line[k]))
            k++;
        if (k > start) words.push_back(line.substr(start, k - start));
    }
    return words;
}

enum class Number { Good, NotANumber, TooLarge };

// A decimal integer with an optional sign, nothing else; values beyond int are refused.
Number ReadInteger(const std::string& word, int& value) {
    std::size_t k = 0;
    bool negative = false;
    if (word[k] == '+' || word[k] == '-') {
        negative = word[k] == '-';
        k++;
    }
    // A sign with nothing after it is not a number.
    if (k == word.size()) return Number::NotANumber;
    long long v = 0;
    bool too_large = false;
    for (; k < word.size(); k++) {
        if (word[k] < '0' || word[k] > '9') return Number::NotANumber;
        // Once too large, the value stops growing so it cannot overflow, but the scan goes on:
        // 99999999999x is still reported as not a number.
        if (!too_large) {
            v = v * 10 + (word[k] - '0');
            // Allows one more than INT_MAX because the sign is applied later: 2147483648 passes
            // here, is kept as -2147483648, and is refused below without the minus.
            if (v > static_cast<long long>(INT_MAX) + 1) too_large = true;
        }
    }
    if (negative) v = -v;
    if (too_large || v > INT_MAX || v < INT_MIN) return Number::TooLarge;
    value = static_cast<int>(v);
    return Number::Good;
}

} // namespace

// Fills p as it goes, so p is complete only when the result is LineKind::Position.
LineKind ReadPosition(const std::string& line, Position& p, std::string& error) {
    std::vector<std::string> words = Words(line);
    // Looks at the first word, not the first character, so an indented # also marks a comment.
    if (words.empty() || words[0][0] == '#') return LineKind::Skipped;

    std::vector<int> numbers;
    for (const std::string& word : words) {
        int v = 0;
        Number n = ReadInteger(word, v);
        if (n == Number::NotANumber) {
            error = "'" + word + "' is not a number";
            return LineKind::Error;
        }
        if (n == Number::TooLarge) {
            error = "number " + word + " is too large";
            return LineKind::Error;
        }
        numbers.push_back(v);
    }
    if (numbers.size() < 4) {
        error = "expected lo la nb deg and then the cells";
        return LineKind::Error;
    }
    p.lo = numbers[0];
    p.la = numbers[1];
    p.nb = numbers[2];
    p.deg = numbers[3];
    if (p.lo < 1 || p.la < 1) {
        error = "lo and la must be at least 1 (got " + std::to_string(p.lo) + " x " +
                std::to_string(p.la) + ")";
        return LineKind::Error;
    }
    // Each side is checked before the product, so lo * la is at most 10000 when computed and
    // cannot overflow.
    if (p.lo > 100 || p.la > 100 || p.lo * p.la > 100) {
        error = "a board holds at most 100 cells (got " + std::to_string(p.lo) + " x " +
                std::to_string(p.la) + ")";
        return LineKind::Error;
    }
    if (p.nb < 1) {
        error = "nb must be at least 1 (got " + std::to_string(p.nb) + ")";
        return LineKind::Error;
    }
    if (p.deg < 1) {
        error = "deg must be at least 1 (got " + std::to_string(p.deg) + ")";
        return LineKind::Error;
    }
    std::size_t cell_count = static_cast<std::size_t>(p.lo * p.la);
    // The first four numbers are the settings: a 3 x 3 board needs 13 numbers in all, no more and
    // no fewer.
    if (numbers.size() - 4 != cell_count) {
        error = "expected " + std::to_string(cell_count) + " cells for " + std::to_string(p.lo) +
                " x " + std::to_string(p.la) + ", found " + std::to_string(numbers.size() - 4);
        return LineKind::Error;
    }
    for (std::size_t k = 0; k < cell_count; k++) {
        int c = numbers[4 + k];
        if (c < -1 || c > 1) {
            error =
                "cell " + std::to_string(k) + " is " + std::to_string(c) + "; a cell is -1, 0 or 1";
            return LineKind::Error;
        }
        p.T[k] = c;
    }
    return LineKind::Position;
}

// Both searches get the same arguments, with side 1 to move, so their lists can be compared. The
// caller initialises the list beforehand and frees it afterwards.
void ListMoves(const Position& p, bool use_literal, liste** L) {
    if (use_literal)
        literal::ConstructionListe(p.T, p.lo, p.la, p.nb, 1, p.deg, L);
    else
        ConstructionListe(p.T, p.lo, p.la, p.nb, 1, p.deg, L);
}
