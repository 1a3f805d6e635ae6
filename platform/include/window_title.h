#pragma once
// The game's title outside its screen: the window's title bar, the page's words beside
// the game, read back by tests on the headless backend. UTF-8; "Alignix" until set.
#include <string>

inline constexpr const char* DEFAULT_WINDOW_TITLE = "Alignix";

void set_window_title(const std::string& title);
