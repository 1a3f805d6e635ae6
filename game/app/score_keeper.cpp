/*
 * Keeps one tally per setting as text in the game's settings, under the name that SettingName
 * builds. A finished game passes through KeptTally, Counted and FormatTally and is written back.
 * ShowScore reads the stored text again, so CountGame has to run first for the title to include
 * that game.
 */
#include "score_keeper.h"

#include "settings.h"
#include "texts.h"
#include "window_title.h"

#include <cstdio>
#include <string>

namespace {

// A count and its word, in the form for one up to 1 and in that for more from 2 on.
std::string CountText(int n, Text one, Text more) {
    char text[64];
    std::snprintf(text, sizeof text, TextOf(n >= 2 ? more : one), n);
    return text;
}

} // namespace

void CheckScores() {
    // These ranges repeat those of scores::Playable and must change with them: 6 * 6 * 3 * 7 = 756
    // settings are looked up.
    for (int lo = 3; lo <= 8; lo++)
        for (int la = 3; la <= 8; la++)
            for (int nb = 3; nb <= 5; nb++)
                for (int deg = 2; deg <= 8; deg++) {
                    const std::string name = scores::SettingName({lo, la, nb, deg});
                    const std::string value = settings::get(name);
                    scores::Tally t;
                    std::string problem;
                    if (!scores::ParseTally(value, t, problem))
                        std::fprintf(stderr, "alignix: %s = %s: %s; passed over\n", name.c_str(),
                                     value.c_str(), problem.c_str());
                }
}

scores::Tally KeptTally(const scores::Setting& setting) {
    scores::Tally t;
    std::string problem;
    if (!scores::ParseTally(settings::get(scores::SettingName(setting)), t, problem)) return {};
    return t;
}

void CountGame(const scores::Setting& setting, scores::Outcome outcome) {
    if (!scores::Playable(setting)) return;
    // A damaged value reads as an empty tally, so this write replaces it with a count of one game.
    settings::set(scores::SettingName(setting),
                  scores::FormatTally(scores::Counted(KeptTally(setting), outcome)));
}

std::string ScoreTitle(const scores::Setting& s, const scores::Tally& t) {
    const std::string won = CountText(t.won, Text::TITLE_WON_ONE, Text::TITLE_WON_MORE);
    const std::string drawn = CountText(t.drawn, Text::TITLE_DRAWN_ONE, Text::TITLE_DRAWN_MORE);
    const std::string lost = CountText(t.lost, Text::TITLE_LOST_ONE, Text::TITLE_LOST_MORE);
    char title[256];
    // Columns (la) come before rows (lo) here, the reverse of their order in Setting and in the
    // setting's name. Both languages' formats take these same seven arguments in this order.
    std::snprintf(title, sizeof title, TextOf(Text::TITLE_SCORE), s.la, s.lo, s.nb, s.deg,
                  won.c_str(), drawn.c_str(), lost.c_str());
    return title;
}

void ShowScore(const scores::Setting& setting) {
    const scores::Tally t = KeptTally(setting);
    set_window_title(t.empty() ? DEFAULT_WINDOW_TITLE : ScoreTitle(setting, t));
}
