#pragma once

#include "position.h"

#include <string>
#include <vector>

// The benchmark corpus: positions in alignix-analyse's format, each preceded by a
// comment line "# <stage> ..." with stage early, middle or late.
struct PositionCorpus {
    Position p;
    std::string etape;
};

// One setting at one stage of the game, in the order met in the file.
struct Groupe {
    std::string nom; // "8x8/5/8 early"
    std::vector<Position> positions;
};

// False with a message when the file cannot be read or holds a bad line.
bool LireCorpus(const std::string& chemin, std::vector<Groupe>& groupes, std::string& erreur);

std::string NomReglage(const Position& p);
