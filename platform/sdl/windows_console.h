#pragma once
// A window program on Windows has no console of its own. Started from one, it prints to
// that console what it prints (--help, --version, a fault in the options, "Graphics
// error: ..."), unless its output already goes to a file or a pipe.
namespace windows_console {

void print_to_parent_console();

} // namespace windows_console
