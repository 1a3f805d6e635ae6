/*
 * Sorts the positions of a corpus file into groups named by setting and stage. A "# " line sets
 * the stage for the positions that follow, until the next one. Groups are added to those the
 * caller passes in, so several files can fill one vector, positions of the same name joining the
 * same group.
 */
#include "corpus.h"

#include <fstream>
#include <sstream>

std::string SettingName(const Position& p) {
    return std::to_string(p.lo) + "x" + std::to_string(p.la) + "/" + std::to_string(p.nb) + "/" +
           std::to_string(p.deg);
}

bool ReadCorpus(const std::string& path, std::vector<Group>& groups, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    std::string stage = "?";
    long line_number = 0;
    while (std::getline(f, line)) {
        line_number++;
        if (line.rfind("# ", 0) == 0) {
            std::istringstream words(line.substr(2));
            words >> stage;
            continue;
        }
        Position p;
        LineKind kind = ReadPosition(line, p, error);
        if (kind == LineKind::Skipped) continue;
        if (kind == LineKind::Error) {
            error = path + ":" + std::to_string(line_number) + ": " + error;
            return false;
        }
        std::string name = SettingName(p) + " " + stage;
        Group* g = nullptr;
        for (Group& existing : groups)
            if (existing.name == name) g = &existing;
        if (g == nullptr) {
            groups.push_back(Group{name, {}});
            // Taken after push_back, which may move the groups and leave older pointers dangling.
            g = &groups.back();
        }
        g->positions.push_back(p);
    }
    return true;
}
