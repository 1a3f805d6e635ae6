#include "corpus.h"

#include <fstream>
#include <sstream>

std::string NomReglage(const Position& p) {
    return std::to_string(p.lo) + "x" + std::to_string(p.la) + "/" + std::to_string(p.nb) + "/" +
           std::to_string(p.deg);
}

bool LireCorpus(const std::string& chemin, std::vector<Groupe>& groupes, std::string& erreur) {
    std::ifstream f(chemin);
    if (!f) {
        erreur = "cannot read " + chemin;
        return false;
    }
    std::string ligne;
    std::string etape = "?";
    long numero = 0;
    while (std::getline(f, ligne)) {
        numero++;
        if (ligne.rfind("# ", 0) == 0) {
            std::istringstream mots(ligne.substr(2));
            mots >> etape;
            continue;
        }
        Position p;
        LineKind lu = ReadPosition(ligne, p, erreur);
        if (lu == LineKind::Skipped) continue;
        if (lu == LineKind::Error) {
            erreur = chemin + ":" + std::to_string(numero) + ": " + erreur;
            return false;
        }
        std::string nom = NomReglage(p) + " " + etape;
        Groupe* g = nullptr;
        for (Groupe& existant : groupes)
            if (existant.nom == nom) g = &existant;
        if (g == nullptr) {
            groupes.push_back(Groupe{nom, {}});
            g = &groupes.back();
        }
        g->positions.push_back(p);
    }
    return true;
}
