#pragma once

#include "position.h"

#include <string>
#include <vector>

// The benchmark corpus: positions in alignix-analyse's format, each preceded by a
// comment line "# <stage> ..." with stage early, middle or late.
struct PositionCorpus {
    Position p;
    std::string stage;
};

// One setting at one stage of the game, in the order met in the file.
struct Group {
    std::string name; // "8x8/5/8 early"
    std::vector<Position> positions;
};

// False with a message when the file cannot be read or holds a bad line.
bool ReadCorpus(const std::string& path, std::vector<Group>& groups, std::string& error);

std::string SettingName(const Position& p);
