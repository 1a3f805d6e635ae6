#pragma once
// The scores as the game keeps them: checked when the run starts, counted at the end of
// each game against the computer won, drawn or lost, and shown in the window's title for
// the setting being played.
#include "scores.h"

#include <string>

// Says on stderr which kept scores are damaged; each is passed over (counted from 0 at
// its setting's next game), the others kept.
void CheckScores();
void CountGame(const scores::Setting& setting, scores::Outcome outcome);
// The title for the setting: its score once a game of it has been counted, else the
// plain title.
void ShowScore(const scores::Setting& setting);
// The setting's kept tally; none when damaged.
scores::Tally KeptTally(const scores::Setting& setting);
// The title's words for a setting's score.
std::string ScoreTitle(const scores::Setting& setting, const scores::Tally& tally);
