#pragma once
// The scores as the game keeps them: checked when the run starts, counted at the end of
// each game against the computer won, drawn or lost, and shown in the window's title for
// the setting being played.
#include "scores.h"

#include <string>

// Says on stderr which kept scores are damaged; each is passed over (counted from 0 at
// its setting's next game), the others kept.
void check_scores();
void count_game(const scores::Setting& setting, scores::Outcome outcome);
// The title for the setting: its score once a game of it has been counted, else the
// plain title.
void show_score(const scores::Setting& setting);
// The setting's kept tally; none when damaged.
scores::Tally kept_tally(const scores::Setting& setting);
// The title's words for a setting's score.
std::string score_title(const scores::Setting& setting, const scores::Tally& tally);
