// The window program's entry: the command line, the remembered window and settings, then
// the game's own main, which takes no arguments (compiled as alignix_main).
#include "command_line.h"
#include "sdl_program.h"
#include "window_state.h"

#include <cstdlib>

#ifdef _WIN32
#include "windows_console.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    windows_console::print_to_parent_console();
    command_line::Parsed said = command_line::parse(argc, argv);
    if (said.exit) windows_console::tell_if_unseen(said.output + said.error);
#endif
    command_line::Options options = command_line::parse_or_exit(argc, argv);
#ifndef _WIN32
    // The window's class names the desktop entry, so docks tie the window to it.
    setenv("SDL_VIDEO_X11_WMCLASS", "org.alignix.Alignix", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.alignix.Alignix", 0);
#endif
    std::string path = window_state::config_path();
    window_state::Settings settings;
    window_state::State state = window_state::load(path, &settings);
    sdl_program::start_with(command_line::starting_state(state, options),
                            command_line::starting_settings(settings, options), options.whole_scale,
                            path);
    return alignix_main();
}
