#pragma once

// The page's warm-up of the search: the JavaScript calls it with step 0, 1, 2, ... each in
// its own task while the program waits for the player, until it returns 0. One call plays
// one computer turn on a fixed position and keeps nothing but what the search itself keeps
// between turns (its tables, sized for the last board shape); every list is freed. A step
// past the last plays nothing and returns 0.
extern "C" int alignix_warm_up(int step);
