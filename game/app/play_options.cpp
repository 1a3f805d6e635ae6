#include "play_options.h"

#include "settings.h"

bool marks_on() { return settings::get("marks") == "on"; }

bool two_players_on() { return settings::get("two_players") == "on"; }
