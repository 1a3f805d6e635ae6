/*
 * Builds and recognises temporary file names by their text alone. name and writer must change
 * together, since writer reads back the number that name put in. after_name strips the start both
 * forms share, and writer and unnamed judge what is left.
 */
#include "config_temporary.h"

#include <cctype>
#include <charconv>

namespace config_temporary {

namespace {

const std::string SUFFIX = ".tmp";

// What follows "<file_name>." in `entry`, or false when it does not start so.
bool after_name(const std::string& file_name, const std::string& entry, std::string& rest) {
    if (entry.size() <= file_name.size() + 1 ||
        entry.compare(0, file_name.size(), file_name) != 0 || entry[file_name.size()] != '.')
        return false;
    rest = entry.substr(file_name.size() + 1);
    return true;
}

} // namespace

std::string name(const std::string& file_name, unsigned long pid) {
    return file_name + "." + std::to_string(pid) + SUFFIX;
}

bool writer(const std::string& file_name, const std::string& entry, unsigned long& pid) {
    std::string rest;
    if (!after_name(file_name, entry, rest) || rest.size() <= SUFFIX.size() ||
        rest.compare(rest.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0)
        return false;
    const char* first = rest.data();
    const char* last = rest.data() + rest.size() - SUFFIX.size();
    if (!std::isdigit(static_cast<unsigned char>(*first))) return false;
    unsigned long n = 0;
    auto [end, ec] = std::from_chars(first, last, n);
    // The number must fill the whole space before the suffix: "a.conf.123.tmp" gives 123,
    // "a.conf.12x.tmp" is refused. `pid` is left alone on refusal.
    if (ec != std::errc() || end != last) return false;
    pid = n;
    return true;
}

bool unnamed(const std::string& file_name, const std::string& entry) {
    std::string rest;
    if (!after_name(file_name, entry, rest) || rest.size() != 6) return false;
    for (char c : rest)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace config_temporary
