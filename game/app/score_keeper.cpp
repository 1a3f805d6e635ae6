#include "score_keeper.h"

#include "settings.h"
#include "window_title.h"

#include <cstdio>
#include <string>

namespace {

// French counts agree with the number: a plural from 2 on.
std::string counted_words(int n, const char* word) {
    return std::to_string(n) + " " + word + (n >= 2 ? "s" : "");
}

} // namespace

void check_scores() {
    for (int lo = 3; lo <= 8; lo++)
        for (int la = 3; la <= 8; la++)
            for (int nb = 3; nb <= 5; nb++)
                for (int deg = 2; deg <= 8; deg++) {
                    const std::string name = scores::setting_name({lo, la, nb, deg});
                    const std::string value = settings::get(name);
                    scores::Tally t;
                    std::string problem;
                    if (!scores::parse_tally(value, t, problem))
                        std::fprintf(stderr, "alignix: %s = %s: %s; passed over\n", name.c_str(),
                                     value.c_str(), problem.c_str());
                }
}

scores::Tally kept_tally(const scores::Setting& setting) {
    scores::Tally t;
    std::string problem;
    if (!scores::parse_tally(settings::get(scores::setting_name(setting)), t, problem)) return {};
    return t;
}

void count_game(const scores::Setting& setting, scores::Outcome outcome) {
    if (!scores::playable(setting)) return;
    settings::set(scores::setting_name(setting),
                  scores::format_tally(scores::counted(kept_tally(setting), outcome)));
}

std::string score_title(const scores::Setting& s, const scores::Tally& t) {
    return std::string(DEFAULT_WINDOW_TITLE) + " \u2014 " + std::to_string(s.la) + " x " +
           std::to_string(s.lo) + ", " + std::to_string(s.nb) + " align\u00e9s, degr\u00e9 " +
           std::to_string(s.deg) + " : " + counted_words(t.won, "gagn\u00e9e") + ", " +
           counted_words(t.drawn, "nulle") + ", " + counted_words(t.lost, "perdue");
}

void show_score(const scores::Setting& setting) {
    const scores::Tally t = kept_tally(setting);
    set_window_title(t.empty() ? DEFAULT_WINDOW_TITLE : score_title(setting, t));
}
