/*
 * Turns a line of text into a checked Position and runs the chosen search on it. LirePosition
 * converts every word to an int first, then checks the count, the board size, nb, deg and the
 * cells, stopping at the first fault. On Erreur p may be partly filled, so it is usable only after
 * Lecture::Position. ListeCoups checks nothing itself.
 */
#include "position.h"

#include "recherche.h"

#include <climits>
#include <vector>

namespace {

// Direct comparison also works for negative char values, for which std::isspace is undefined.
// Counting '\r' as blank lets lines ending in CRLF through.
bool EstBlanc(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::vector<std::string> Mots(const std::string& ligne) {
    std::vector<std::string> mots;
    std::size_t k = 0;
    while (k < ligne.size()) {
        while (k < ligne.size() && EstBlanc(ligne[k]))
            k++;
        std::size_t debut = k;
        while (k < ligne.size() && !EstBlanc(ligne[k]))
            k++;
        // Trailing blanks leave k equal to debut, so no empty word is stored; LireEntier and
        // LirePosition read a word's first character without checking.
        if (k > debut) mots.push_back(ligne.substr(debut, k - debut));
    }
    return mots;
}

enum class Nombre { Bon, PasUnNombre, TropGrand };

// A decimal integer with an optional sign, nothing else; values beyond int are refused.
Nombre LireEntier(const std::string& mot, int& valeur) {
    std::size_t k = 0;
    bool negatif = false;
    if (mot[k] == '+' || mot[k] == '-') {
        negatif = mot[k] == '-';
        k++;
    }
    // A sign alone is not a number.
    if (k == mot.size()) return Nombre::PasUnNombre;
    long long v = 0;
    bool trop = false;
    for (; k < mot.size(); k++) {
        if (mot[k] < '0' || mot[k] > '9') return Nombre::PasUnNombre;
        // Once the value is too large it stops growing, which prevents overflow, but the scan goes
        // on: "99999999999x" is reported as not a number, not as too large.
        if (!trop) {
            v = v * 10 + (mot[k] - '0');
            // One more than INT_MAX is let through because its negative is a valid int: with 32
            // bits, -2147483648 is accepted and 2147483648 is refused below.
            if (v > static_cast<long long>(INT_MAX) + 1) trop = true;
        }
    }
    if (negatif) v = -v;
    if (trop || v > INT_MAX || v < INT_MIN) return Nombre::TropGrand;
    valeur = static_cast<int>(v);
    return Nombre::Bon;
}

} // namespace

Lecture LirePosition(const std::string& ligne, Position& p, std::string& erreur) {
    std::vector<std::string> mots = Mots(ligne);
    // Testing the first word lets a comment be indented and hold any text.
    if (mots.empty() || mots[0][0] == '#') return Lecture::Ignoree;

    std::vector<int> nombres;
    for (const std::string& mot : mots) {
        int v = 0;
        Nombre n = LireEntier(mot, v);
        if (n == Nombre::PasUnNombre) {
            erreur = "'" + mot + "' is not a number";
            return Lecture::Erreur;
        }
        if (n == Nombre::TropGrand) {
            erreur = "number " + mot + " is too large";
            return Lecture::Erreur;
        }
        nombres.push_back(v);
    }
    if (nombres.size() < 4) {
        erreur = "expected lo la nb deg and then the cells";
        return Lecture::Erreur;
    }
    p.lo = nombres[0];
    p.la = nombres[1];
    p.nb = nombres[2];
    p.deg = nombres[3];
    if (p.lo < 1 || p.la < 1) {
        erreur = "lo and la must be at least 1 (got " + std::to_string(p.lo) + " x " +
                 std::to_string(p.la) + ")";
        return Lecture::Erreur;
    }
    // Each side is limited first, so the product is at most 10000 and cannot overflow.
    if (p.lo > 100 || p.la > 100 || p.lo * p.la > 100) {
        erreur = "a board holds at most 100 cells (got " + std::to_string(p.lo) + " x " +
                 std::to_string(p.la) + ")";
        return Lecture::Erreur;
    }
    if (p.nb < 1) {
        erreur = "nb must be at least 1 (got " + std::to_string(p.nb) + ")";
        return Lecture::Erreur;
    }
    if (p.deg < 1) {
        erreur = "deg must be at least 1 (got " + std::to_string(p.deg) + ")";
        return Lecture::Erreur;
    }
    std::size_t attendues = static_cast<std::size_t>(p.lo * p.la);
    // At least four numbers are present here, so the unsigned subtraction cannot wrap.
    if (nombres.size() - 4 != attendues) {
        erreur = "expected " + std::to_string(attendues) + " cells for " + std::to_string(p.lo) +
                 " x " + std::to_string(p.la) + ", found " + std::to_string(nombres.size() - 4);
        return Lecture::Erreur;
    }
    for (std::size_t k = 0; k < attendues; k++) {
        int c = nombres[4 + k];
        if (c < -1 || c > 1) {
            erreur =
                "cell " + std::to_string(k) + " is " + std::to_string(c) + "; a cell is -1, 0 or 1";
            return Lecture::Erreur;
        }
        // Cells go row by row, so with la = 3, index 5 is the last cell of the second row. The
        // size check keeps k below 100, within T.
        p.T[k] = c;
    }
    return Lecture::Position;
}

void ListeCoups(const Position& p, bool litterale, liste** L) {
    if (litterale)
        literal::ConstructionListe(p.T, p.lo, p.la, p.nb, 1, p.deg, L);
    else
        ConstructionListe(p.T, p.lo, p.la, p.nb, 1, p.deg, L);
}
