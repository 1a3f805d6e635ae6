#pragma once
// The names of the temporary files a save writes through, beside the file it replaces: each
// names the process writing it, so that one left by a save that was killed is known as
// such (its process is gone) and removed by the next save. No host calls here.
#include <string>

namespace config_temporary {

// The temporary file process `pid` writes `file_name` through: "<file_name>.<pid>.tmp".
std::string name(const std::string& file_name, unsigned long pid);

// Whether `entry`, a name in the file's folder, is a temporary file of `file_name`; if
// so, `pid` gets its writer.
bool writer(const std::string& file_name, const std::string& entry, unsigned long& pid);

// Whether `entry` is a temporary file of the earlier form, "<file_name>." and six letters or
// digits, which says nothing of its writer.
bool unnamed(const std::string& file_name, const std::string& entry);

} // namespace config_temporary
