#pragma once
// Text from a file, the environment or the command line, made safe to print in a
// message: no byte that a terminal would take as a control reaches it, and long values
// are cut.
#include <cstddef>
#include <string>

namespace quoted_text {

// How many bytes of a value a message shows at most.
inline constexpr std::size_t MAX_SHOWN = 40;

// `text` with control bytes, bytes that are not UTF-8, and the characters that reorder
// or break lines written as \xNN, and backslashes and `mark` behind a backslash.
std::string escaped(const std::string& text, char mark = '\0');

// A Windows path as Windows writes it, its backslashes single (no Windows name holds a
// control, so that no \xNN in it is ambiguous), escaped otherwise as above.
std::string windows_path(const std::string& path);

// `text` escaped between two `mark`s; past `limit` bytes, cut at a character's end and
// followed by "... (N bytes)".
std::string quoted(const std::string& text, char mark = '"', std::size_t limit = MAX_SHOWN);

} // namespace quoted_text
