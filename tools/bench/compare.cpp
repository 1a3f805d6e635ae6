// alignix-compare: the game's search against the literal one on the corpus. For
// every position it checks that both build the same list, node for node, and
// times both: the game's search by its fastest of five runs, the literal one by
// a single run in a child process stopped after --limit seconds (60 by default).
// In each group the positions after the first the literal search did not finish
// are not tried with it. "ratio" is the literal time over the fast time summed on
// the positions where both ran, "least" the smallest ratio of one position.
//   alignix-compare [--corpus FILE] [--limit SECONDS] [--only TEXT]
#include "corpus.h"
#include "liste.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Noeuds = std::vector<std::pair<int, float>>;

Noeuds Construire(const Position& p, bool litterale, double& secondes) {
    auto debut = std::chrono::steady_clock::now();
    liste* L;
    InitListe(&L);
    ListMoves(p, litterale, &L);
    secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    Noeuds n;
    for (const liste* q = L; q != nullptr; q = q->frere)
        n.emplace_back(q->position, q->valeur);
    TuerListe(&L);
    return n;
}

// The literal list and its time, computed in a child that the alarm stops; false
// when it did not finish in time.
bool Litterale(const Position& p, int limite, Noeuds& noeuds, double& secondes) {
    int tube[2];
    if (pipe(tube) != 0) return false;
    pid_t enfant = fork();
    if (enfant == 0) {
        close(tube[0]);
        alarm(static_cast<unsigned>(limite));
        double s = 0;
        Noeuds n = Construire(p, true, s);
        std::string texte = std::to_string(s);
        for (const auto& e : n)
            texte += " " + std::to_string(e.first) + " " + std::to_string(e.second);
        texte += "\n";
        ssize_t ecrit = write(tube[1], texte.data(), texte.size());
        _exit(ecrit == static_cast<ssize_t>(texte.size()) ? 0 : 1);
    }
    close(tube[1]);
    std::string recu;
    char tampon[4096];
    ssize_t lu;
    while ((lu = read(tube[0], tampon, sizeof tampon)) > 0)
        recu.append(tampon, static_cast<std::size_t>(lu));
    close(tube[0]);
    int statut = 0;
    if (enfant < 0 || waitpid(enfant, &statut, 0) != enfant || !WIFEXITED(statut) ||
        WEXITSTATUS(statut) != 0)
        return false;
    const char* c = recu.c_str();
    char* fin = nullptr;
    secondes = std::strtod(c, &fin);
    noeuds.clear();
    for (c = fin; *c != '\n' && *c != '\0'; c = fin) {
        long position = std::strtol(c, &fin, 10);
        float valeur = std::strtof(fin, &fin);
        noeuds.emplace_back(static_cast<int>(position), valeur);
    }
    return true;
}

double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double Pire(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv) {
    std::string chemin = ALIGNIX_CORPUS;
    int limite = 60;
    std::string seulement;
    for (int k = 1; k < argc; k++) {
        if (std::strcmp(argv[k], "--corpus") == 0 && k + 1 < argc)
            chemin = argv[++k];
        else if (std::strcmp(argv[k], "--limit") == 0 && k + 1 < argc)
            limite = std::atoi(argv[++k]);
        else if (std::strcmp(argv[k], "--only") == 0 && k + 1 < argc)
            seulement = argv[++k];
        else {
            std::fprintf(stderr, "usage: alignix-compare [--corpus FILE] [--limit SECONDS] "
                                 "[--only TEXT]\n");
            return 2;
        }
    }
    std::vector<Groupe> groupes;
    std::string erreur;
    if (!LireCorpus(chemin, groupes, erreur)) {
        std::fprintf(stderr, "alignix-compare: %s\n", erreur.c_str());
        return 2;
    }
    double rien = 0;
    Construire(groupes.front().positions.front(), false, rien);

    std::printf("%-16s %4s | %10s %10s | %9s %12s %12s | %9s %9s\n", "setting stage", "n",
                "median ms", "worst ms", "literal", "median ms", "worst ms", "ratio", "least");
    int differences = 0;
    for (const Groupe& g : groupes) {
        if (g.nom.find(seulement) == std::string::npos) continue;
        std::vector<double> rapides, litterales;
        double totalRapide = 0, totalLitteral = 0, moindre = 0;
        bool arrete = false;
        for (const Position& p : g.positions) {
            double meilleur = 1e300;
            Noeuds rapide;
            for (int k = 0; k < 5; k++) {
                double s = 0;
                rapide = Construire(p, false, s);
                meilleur = std::min(meilleur, s);
            }
            rapides.push_back(meilleur);
            Noeuds reference;
            double s = 0;
            if (arrete || !Litterale(p, limite, reference, s)) {
                arrete = true;
                continue;
            }
            if (reference != rapide) {
                differences++;
                std::printf("DIFFERENT LISTS: %s %d %d %d %d ...\n", g.nom.c_str(), p.lo, p.la,
                            p.nb, p.deg);
            }
            litterales.push_back(s);
            totalRapide += meilleur;
            totalLitteral += s;
            double r = s / meilleur;
            moindre = litterales.size() == 1 ? r : std::min(moindre, r);
        }
        std::string fait = std::to_string(litterales.size()) + "/" + std::to_string(rapides.size());
        if (litterales.empty())
            std::printf("%-16s %4zu | %10.3f %10.3f | %9s %12s %12s | %9s %9s\n", g.nom.c_str(),
                        rapides.size(), Mediane(rapides) * 1e3, Pire(rapides) * 1e3, fait.c_str(),
                        "-", "-", "-", "-");
        else
            std::printf("%-16s %4zu | %10.3f %10.3f | %9s %12.3f %12.3f | %9.0f %9.0f\n",
                        g.nom.c_str(), rapides.size(), Mediane(rapides) * 1e3, Pire(rapides) * 1e3,
                        fait.c_str(), Mediane(litterales) * 1e3, Pire(litterales) * 1e3,
                        totalLitteral / totalRapide, moindre);
        std::fflush(stdout);
    }
    return differences == 0 ? 0 : 1;
}
