#pragma once
// A window program on Windows has no console of its own. Started from one, it prints to
// that console what it prints (--help, --version, a fault in the options, "Graphics
// error: ..."), unless its output already goes to a file or a pipe. Started with neither
// (a double click), nothing it prints is seen: what it must say then, it says in a
// message box.
#include <string>

namespace windows_console {

void print_to_parent_console();

// `text` in a message box of its own, when nothing printed would be seen; it returns once
// the player has closed it.
void tell_if_unseen(const std::string& text);

} // namespace windows_console
