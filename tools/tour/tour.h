#pragma once
// The screenshot tour: plays the real program headless and saves a PNG of each screen
// into `outdir` (menu.png, classique.png, ..., draw.png), the game in the language
// `lang` (the lang setting: fr or en). 0 when all were saved.
#include <string>
#include <vector>

int run_tour(const std::string& outdir, const std::string& lang = "fr");

// The names of the pictures the tour saves, in the order it takes them.
const std::vector<std::string>& tour_pictures();
