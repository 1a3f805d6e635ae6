#pragma once
// The host's side of the remembered window: where its file lives and how a whole file is
// read and replaced. One implementation per host (config_file_posix.cpp,
// config_file_windows.cpp); paths are UTF-8 on every host.
#include <cstddef>
#include <string>

namespace config_file {

// The file's place under the user's configuration folder; empty when the host gives none.
std::string default_path();

// A path as the host writes it in a message, made safe to print (quoted_text.h).
std::string shown(const std::string& path);

// Where the player finds the file's keys explained on this host, for its first line.
const char* keys_explained();

enum class Read { ok, missing, not_regular, too_large, failed };

// The whole file into `text`, never waiting: a folder, a FIFO or a device in its place is
// not a regular file, more than `limit` bytes is too large; on a failure `error` says why.
Read read(const std::string& path, std::size_t limit, std::string& text, std::string& error);

// Writes `text` to a temporary file in the same folder, then puts it in the place of the
// old one, so that a reader finds either file whole. Missing folders are made, private to
// the user. On failure `error` says why and nothing is left behind.
bool replace(const std::string& path, const std::string& text, std::string& error);

} // namespace config_file
