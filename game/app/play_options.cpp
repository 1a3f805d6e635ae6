#include "play_options.h"

bool marks_on() { return false; }

bool two_players_on() { return false; }
