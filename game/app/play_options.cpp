/*
 * Looks each setting up at every call; anything but "on" is off.
 */
#include "play_options.h"

#include "settings.h"

bool MarksOn() { return settings::get("marks") == "on"; }

bool TwoPlayersOn() { return settings::get("two_players") == "on"; }
