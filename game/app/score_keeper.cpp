#include "score_keeper.h"

#include "window_title.h"

#include <string>

namespace {

scores::Table table;

// French counts agree with the number: a plural from 2 on.
std::string counted(int n, const char* word) {
    return std::to_string(n) + " " + word + (n >= 2 ? "s" : "");
}

} // namespace

void load_scores() { table.clear(); }

void count_game(const scores::Setting& setting, scores::Outcome outcome) {
    table.count(setting, outcome);
}

std::string score_title(const scores::Setting& s, const scores::Tally& t) {
    return std::string(DEFAULT_WINDOW_TITLE) + " \u2014 " + std::to_string(s.la) + " x " +
           std::to_string(s.lo) + ", " + std::to_string(s.nb) + " align\u00e9s, degr\u00e9 " +
           std::to_string(s.deg) + " : " + counted(t.won, "gagn\u00e9e") + ", " +
           counted(t.drawn, "nulle") + ", " + counted(t.lost, "perdue");
}

void show_score(const scores::Setting& setting) {
    const scores::Tally t = table.tally(setting);
    set_window_title(t.empty() ? DEFAULT_WINDOW_TITLE : score_title(setting, t));
}
