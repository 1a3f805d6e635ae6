#pragma once
// What the program's start (program_entry.cpp) hands the window: the state to open with,
// and the file that keeps it between runs. Without it, as in tests, the window opens as
// it always does and nothing is kept.
#include "window_state.h"

#include <string>

namespace sdl_program {

void start_with(const window_state::State& state, int whole_scale, const std::string& config_path);

} // namespace sdl_program
