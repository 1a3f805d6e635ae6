#pragma once
// What the program's start (program_entry.cpp) hands the window: the state to open with,
// the game's settings among it (settings.h), and the file that keeps them between runs. Without it,
// as in tests, the window opens as it always does and nothing is kept. An option's way to the
// window: the table of options and parse() (command_line.h), laid over the remembered state by
// starting_state(), then handed here by main; the backend opens with it.
#include "window_state.h"

#include <string>

namespace sdl_program {

void start_with(const window_state::State& state, const window_state::Settings& settings,
                int whole_scale, const std::string& config_path);

} // namespace sdl_program

// The program's own main, which the entry calls once the window's wishes are handed over:
// the game's main compiled under this name (game/app's CMakeLists), as for the tests.
int alignix_main();
