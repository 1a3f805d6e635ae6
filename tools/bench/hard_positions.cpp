// alignix-hard: looks for the computer turns that cost the game's search the most
// and writes them as a corpus on standard output. For every setting it climbs from
// random boards and from positions of seeded games, then restarts from the best boards
// found so far: a step jumps or slides a stone, swaps the colours of two, adds or takes
// away one stone of each side, shifts or mirrors the board, or crosses it with another
// hard board of the setting (the counts stay those of a game, whoever opened, and no
// line is ever on the board). A step is kept when the turn asks the search at least as
// many questions as before (a count, not a time: the same on every run and every
// machine), or, in the first half of a climb, a few fewer (less and less), and a climb
// ends on the best board it met. The same seed gives the same corpus with the same
// search. With --time every start climbs a second time, on the turn's measured time
// (the fastest of three runs), and the positions kept are the slowest by time: what
// the count misses, at the price of a corpus that depends on the machine and its load.
// tools/bench/corpus-hard.txt is the same run spread over cores 9 to 14:
//   tools/bench/hunt-hard build 9-14 --seed 2026 --time > tools/bench/corpus-hard.txt
// --only TEXT keeps the settings whose name ("8x8/4/8") contains TEXT, so that
// settings can be searched in parallel and their outputs put together in order
// (tools/bench/hunt-hard), and --header writes only the corpus's opening comment.
#include "climb_steps.h"
#include "seeded_game.h"

#include "fast_search.h"
#include "liste.h"
#include "recherche.h"
#include "regles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Plateau {
    int T[100];
    long cout;    // questions asked by one turn on it
    double temps; // microseconds of one turn, the fastest of a few (--time only)
};

int Tirer(std::mt19937& hasard, int n) {
    return static_cast<int>(hasard() % static_cast<unsigned>(n));
}

long Cout(const int* T, const Reglage& r) {
    long avant = fast::Questions();
    liste* L;
    InitListe(&L);
    ConstructionListe(T, r.lo, r.la, r.nb, 1, r.deg, &L);
    TuerListe(&L);
    return fast::Questions() - avant;
}

// The fastest of n turns on T, in microseconds.
double Temps(const int* T, const Reglage& r, int n) {
    double meilleur = 1e300;
    for (int k = 0; k < n; k++) {
        auto debut = std::chrono::steady_clock::now();
        liste* L;
        InitListe(&L);
        ConstructionListe(T, r.lo, r.la, r.nb, 1, r.deg, &L);
        auto fin = std::chrono::steady_clock::now();
        TuerListe(&L);
        meilleur =
            std::min(meilleur, std::chrono::duration<double, std::micro>(fin - debut).count());
    }
    return meilleur;
}

// A board the computer can meet on its turn: no line, an empty cell next to a stone.
bool Jouable(const int* T, const Reglage& r) {
    if (Victoire(T, r.lo, r.la, r.nb, 1) || Victoire(T, r.lo, r.la, r.nb, -1)) return false;
    for (int c = 0; c < r.lo * r.la; c++)
        if (T[c] == 0 && Voisin(T, c, r.lo, r.la)) return true;
    return false;
}

// A random board with as many stones of each side, or one more of the player's.
bool Hasard(int* T, const Reglage& r, std::mt19937& hasard) {
    const int n = r.lo * r.la;
    InitTab(T, r.lo, r.la);
    int paires = 1 + Tirer(hasard, std::max(1, (n - 2) / 2));
    int joueur = Tirer(hasard, 2) == 0 ? -1 : 1;
    for (int k = 0; k < 2 * paires + (joueur == -1 ? 1 : 0) && k < n - 1; k++) {
        T[CellHolding(T, n, 0, hasard)] = joueur;
        joueur = -joueur;
    }
    return Jouable(T, r);
}

using Fins = std::vector<std::pair<Plateau, std::string>>;

// How much worse than the board it leaves a step may be after k of n steps: a tenth at
// first, nothing from half the climb on.
double Tolerance(int k, int n) { return std::max(0.0, 0.1 * (1.0 - 2.0 * k / std::max(n, 1))); }

// Climbs on the question count, or on the measured time when `temps`, crossing with
// the boards of `autres`; the best board met.
Plateau Grimper(const int* depart, const Reglage& r, int pas, bool temps, const Fins& autres,
                std::mt19937& hasard) {
    Plateau courant;
    std::copy(depart, depart + r.lo * r.la, courant.T);
    courant.cout = Cout(courant.T, r);
    courant.temps = temps ? Temps(courant.T, r, 3) : 0.0;
    Plateau meilleur = courant;
    auto valeur = [temps](const Plateau& p) {
        return temps ? p.temps : static_cast<double>(p.cout);
    };
    for (int k = 0; k < pas; k++) {
        Plateau essai = courant;
        const int* autre =
            autres.empty()
                ? nullptr
                : autres[static_cast<std::size_t>(Tirer(hasard, static_cast<int>(autres.size())))]
                      .first.T;
        if (!ClimbStep(essai.T, r.lo, r.la, autre, hasard) || !Jouable(essai.T, r)) continue;
        essai.cout = Cout(essai.T, r);
        if (temps) essai.temps = Temps(essai.T, r, 3);
        if (valeur(essai) < valeur(courant) * (1.0 - Tolerance(k, pas))) continue;
        courant = essai;
        if (valeur(courant) >= valeur(meilleur)) meilleur = courant;
    }
    return meilleur;
}

std::string Nom(const Reglage& r) {
    return std::to_string(r.lo) + "x" + std::to_string(r.la) + "/" + std::to_string(r.nb) + "/" +
           std::to_string(r.deg);
}

void Ecrire(const Reglage& r, const Plateau& p, const char* origine) {
    int pierres = 0;
    for (int c = 0; c < r.lo * r.la; c++)
        pierres += p.T[c] != 0;
    if (p.temps > 0)
        std::printf("# hard %s from %s, %d symbols on the board, %ld questions, %.0f us\n",
                    Nom(r).c_str(), origine, pierres, p.cout, p.temps);
    else
        std::printf("# hard %s from %s, %d symbols on the board, %ld questions\n", Nom(r).c_str(),
                    origine, pierres, p.cout);
    EcrirePosition(r, p.T);
}

} // namespace

int main(int argc, char** argv) {
    unsigned graine = 2026;
    int departs = 4;  // climbs from random boards, and as many from game positions
    int reprises = 4; // climbs from the best board found so far
    int pas = 300;    // steps of each climb
    int gardes = 4;   // positions written per setting, the costliest climbs' ends
    std::string seulement;
    bool temps = false;
    bool enTete = false;
    for (int k = 1; k < argc; k++) {
        bool valeur = k + 1 < argc;
        if (valeur && std::strcmp(argv[k], "--seed") == 0)
            graine = static_cast<unsigned>(std::strtoul(argv[++k], nullptr, 10));
        else if (valeur && std::strcmp(argv[k], "--starts") == 0)
            departs = std::atoi(argv[++k]);
        else if (valeur && std::strcmp(argv[k], "--restarts") == 0)
            reprises = std::atoi(argv[++k]);
        else if (valeur && std::strcmp(argv[k], "--steps") == 0)
            pas = std::atoi(argv[++k]);
        else if (valeur && std::strcmp(argv[k], "--keep") == 0)
            gardes = std::atoi(argv[++k]);
        else if (valeur && std::strcmp(argv[k], "--only") == 0)
            seulement = argv[++k];
        else if (std::strcmp(argv[k], "--time") == 0)
            temps = true;
        else if (std::strcmp(argv[k], "--header") == 0)
            enTete = true;
        else
            departs = 0;
    }
    if (departs < 1 || reprises < 0 || pas < 0 || gardes < 1) {
        std::fprintf(stderr,
                     "usage: alignix-hard [--seed N] [--starts N] [--restarts N] [--steps N]"
                     " [--keep N] [--only TEXT] [--time] [--header]\n");
        return 2;
    }
    // Every setting of the dialog at depth 8, and the shallower depths on 8 x 8.
    std::vector<Reglage> reglages;
    for (int lo = 3; lo <= 8; lo++)
        for (int la = 3; la <= 8; la++)
            for (int nb = 3; nb <= 5; nb++)
                reglages.push_back({lo, la, nb, 8});
    for (int deg = 5; deg <= 7; deg++)
        for (int nb = 3; nb <= 5; nb++)
            reglages.push_back({8, 8, nb, deg});

    if (seulement.empty() || enTete)
        std::printf(
            "# Hard computer turns, found by alignix-hard --seed %u --starts %d --restarts %d"
            " --steps %d --keep %d%s:\n# climbs on the search's question count%s from"
            " random boards, from game positions and from the best boards found.\n",
            graine, departs, reprises, pas, gardes, temps ? " --time" : "",
            temps ? " and on its measured time" : "");
    for (const Reglage& r : reglages) {
        if (enTete || Nom(r).find(seulement) == std::string::npos) continue;
        std::mt19937 hasard(graine +
                            static_cast<unsigned>(r.lo * 1000 + r.la * 100 + r.nb * 10 + r.deg));
        Fins fins;
        for (int d = 0; d < departs; d++) {
            int T[100];
            for (int essai = 0; essai < 100 && !Hasard(T, r, hasard); essai++) {
            }
            for (bool surTemps : {false, true}) {
                if (surTemps && !temps) continue;
                if (Jouable(T, r))
                    fins.emplace_back(Grimper(T, r, pas, surTemps, fins, hasard), "a random board");
            }
            std::vector<Tour> tours = JouerPartie(r, d % 2 == 0, hasard);
            if (tours.empty()) continue;
            const Tour& t =
                tours[static_cast<std::size_t>(Tirer(hasard, static_cast<int>(tours.size())))];
            for (bool surTemps : {false, true}) {
                if (surTemps && !temps) continue;
                fins.emplace_back(Grimper(t.T, r, pas, surTemps, fins, hasard), "a game position");
            }
        }
        for (int k = 0; k < reprises; k++)
            for (bool surTemps : {false, true}) {
                if (fins.empty() || (surTemps && !temps)) continue;
                const Plateau depart =
                    std::max_element(fins.begin(), fins.end(),
                                     [surTemps](const auto& a, const auto& b) {
                                         return surTemps ? a.first.temps < b.first.temps
                                                         : a.first.cout < b.first.cout;
                                     })
                        ->first;
                fins.emplace_back(Grimper(depart.T, r, pas, surTemps, fins, hasard),
                                  "the best board found");
            }
        // Every end timed alike before they are compared.
        if (temps)
            for (auto& f : fins)
                f.first.temps = Temps(f.first.T, r, 5);
        std::stable_sort(fins.begin(), fins.end(), [temps](const auto& a, const auto& b) {
            return temps ? a.first.temps > b.first.temps : a.first.cout > b.first.cout;
        });
        int ecrits = 0;
        for (std::size_t k = 0; k < fins.size() && ecrits < gardes; k++) {
            bool double_ = false;
            for (std::size_t j = 0; j < k; j++)
                double_ = double_ || std::equal(fins[j].first.T, fins[j].first.T + r.lo * r.la,
                                                fins[k].first.T);
            if (double_) continue;
            Ecrire(r, fins[k].first, fins[k].second.c_str());
            ecrits++;
        }
        std::fflush(stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
