#pragma once
// The run's scores: read from what the game keeps between runs when the run starts,
// counted at the end of each game against the computer won, drawn or lost, kept again,
// and shown in the window's title for the setting being played.
#include "scores.h"

void load_scores();
void count_game(const scores::Setting& setting, scores::Outcome outcome);
// The title for the setting: its score once a game of it has been counted, else the
// plain title.
void show_score(const scores::Setting& setting);
// The title's words for a setting's score.
std::string score_title(const scores::Setting& setting, const scores::Tally& tally);
