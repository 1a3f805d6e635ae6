/*
 * Runs the analyser as a separate process and checks its exit status, standard output and standard
 * error. Each test hands its input text to Lancer, which puts it in a file, lets the shell run the
 * program with its streams redirected to files in a scratch directory, and returns what was
 * collected as a Resultat. No function of the analyser is called directly; its path comes from the
 * ALIGNIX_ANALYSE macro.
 */
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The outcome of one run; statut is the exit status, or -1 when the process did not end by
// exiting, for example when a signal killed it.
struct Resultat {
    int statut;
    std::string sortie;
    std::string erreurs;
};

// A file that cannot be opened reads as an empty string, so a missing output looks the same as an
// empty one.
std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the analyser with `entree` on standard input and collects what it says.
Resultat Lancer(const std::string& entree, const std::string& options = "") {
    const ScratchDir scratch;
    const std::string base = scratch.path("");
    {
        // The inner block closes the stream, which flushes the input to disk before the shell
        // opens the file.
        std::ofstream f(base + "entree", std::ios::binary);
        f << entree;
    }
    // The paths are quoted so that blanks in them survive. The options are not, so an empty string
    // adds no argument at all.
    std::string commande = std::string("'") + ALIGNIX_ANALYSE + "' " + options + " < '" + base +
                           "entree' > '" + base + "sortie' 2> '" + base + "erreurs'";
    int brut = std::system(commande.c_str());
    Resultat r;
    // std::system gives a wait status, not the exit code, so the code has to be extracted before
    // it can be compared with 0 or 2.
    r.statut = WIFEXITED(brut) ? WEXITSTATUS(brut) : -1;
    r.sortie = Lire(base + "sortie");
    r.erreurs = Lire(base + "erreurs");
    return r;
}

TEST(Analyse, HelpExamplesGiveWhatTheHelpSays) {
    Resultat aide = Lancer("", "--help");
    ASSERT_EQ(aide.statut, 0);
    EXPECT_NE(aide.sortie.find("--literal"), std::string::npos);
    EXPECT_EQ(aide.erreurs, "");

    // Each example is "  $ echo '<input>' | alignix-analyse" followed by its output line.
    std::istringstream lignes(aide.sortie);
    std::string ligne;
    const std::string debut = "  $ echo '";
    const std::string fin = "' | alignix-analyse";
    int exemples = 0;
    while (std::getline(lignes, ligne)) {
        if (ligne.rfind(debut, 0) != 0) continue;
        std::size_t f = ligne.find(fin);
        ASSERT_NE(f, std::string::npos) << ligne;
        // What stands between the quotes: "  $ echo '1 3 3 1  0 1 0' | alignix-analyse" would give
        // "1 3 3 1  0 1 0".
        std::string entree = ligne.substr(debut.size(), f - debut.size());
        std::string attendu;
        ASSERT_TRUE(std::getline(lignes, attendu));
        // Drops the two-space indent of the help and puts back the newline that getline removed.
        attendu = attendu.substr(2) + "\n";
        for (const char* options : {"", "--literal"}) {
            Resultat r = Lancer(entree + "\n", options);
            EXPECT_EQ(r.statut, 0) << entree;
            EXPECT_EQ(r.sortie, attendu) << entree << " " << options;
        }
        exemples++;
    }
    // Without this, a change in how the help writes its examples would leave the loop with nothing
    // to check and the test would still pass.
    EXPECT_GE(exemples, 2);
}

// Four positions give four output lines, two of them empty: a position with nothing to report
// still takes its line. A carriage return before the newline and a last line without a newline are
// both accepted.
TEST(Analyse, OneLinePerPositionSkippingBlanksAndComments) {
    Resultat r = Lancer("# a comment\n"
                        "\n"
                        "   \t\n"
                        "3 3 3 4  0 0 0 0 0 0 0 0 0\n"
                        "  # indented comment\n"
                        "1 3 3 1 0 1 0\r\n"
                        "1 1 1 5 -1\n"
                        "2 2 2 2 -1 0 0 0");
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "\n0:0 2:0\n\n1:-1 2:-1 3:-1\n");
    EXPECT_EQ(r.erreurs, "");
}

TEST(Analyse, NoInputNoOutput) {
    Resultat r = Lancer("");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, "");
}

struct Mauvais {
    const char* entree;
    const char* ligne;  // "line N:" expected in the message
    const char* indice; // a word the message must hold
};

// A 3 by 3 board needs 9 cells, so 8 and 10 are both refused. Cells count from 0, which makes the
// middle one of three "cell 1". The two sides of 1000000000 multiply to more than 32 bits hold,
// and must still be reported against the limit of 100.
const Mauvais kMauvais[] = {
    {"3 3 3 2  0 0 0 0 1 0 0 0\n", "line 1:", "cells"},
    {"3 3 3 2  0 0 0 0 1 0 0 0 0 0\n", "line 1:", "cells"},
    {"1 3 3 2  0 2 0\n", "line 1:", "cell 1"},
    {"1 3 3 2  0 -2 0\n", "line 1:", "cell 1"},
    {"0 3 3 2\n", "line 1:", "at least 1"},
    {"3 0 3 2\n", "line 1:", "at least 1"},
    {"-3 3 3 2\n", "line 1:", "at least 1"},
    {"11 10 3 2\n", "line 1:", "100"},
    {"1000000000 1000000000 3 2 0\n", "line 1:", "100"},
    {"1 2 0 2  0 1\n", "line 1:", "nb"},
    {"1 2 2 0  0 1\n", "line 1:", "deg"},
    {"1 2 2 1  0 one\n", "line 1:", "'one'"},
    {"1 2 2 1  0 1.0\n", "line 1:", "'1.0'"},
    {"1 2 2 1  0 -\n", "line 1:", "'-'"},
    {"1 2 2 99999999999  0 1\n", "line 1:", "too large"},
    {"1 2 2 1  0 -99999999999999999999999\n", "line 1:", "too large"},
    {"3 3 3\n", "line 1:", "lo la nb deg"},
};

TEST(Analyse, BadLinesAreNamedAndStopWithStatusTwo) {
    for (const Mauvais& m : kMauvais) {
        Resultat r = Lancer(m.entree);
        EXPECT_EQ(r.statut, 2) << m.entree;
        EXPECT_EQ(r.sortie, "") << m.entree;
        EXPECT_NE(r.erreurs.find(m.ligne), std::string::npos) << m.entree << r.erreurs;
        EXPECT_NE(r.erreurs.find(m.indice), std::string::npos) << m.entree << r.erreurs;
    }
}

TEST(Analyse, GoodLinesBeforeABadOneAreAnswered) {
    Resultat r = Lancer("1 3 3 1  0 1 0\n"
                        "# skipped\n"
                        "\n"
                        "1 3 3 1  0 1 x\n"
                        "1 3 3 1  0 1 0\n");
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "0:0 2:0\n");
    EXPECT_NE(r.erreurs.find("line 4:"), std::string::npos) << r.erreurs;
}

TEST(Analyse, UnknownOptionIsRefused) {
    Resultat r = Lancer("1 3 3 1  0 1 0\n", "--fast");
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "");
    EXPECT_NE(r.erreurs.find("--fast"), std::string::npos);
}

} // namespace
