// What a setting's name and value may be, apart from the store (settings.cpp), so that
// the configuration file's reader checks them without a backend.
#include "settings.h"

namespace {

constexpr std::size_t MAX_NAME = 32;
constexpr std::size_t MAX_VALUE = 200;

} // namespace

namespace settings {

bool valid_name(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
            return false;
    return true;
}

bool valid_value(const std::string& value) {
    if (value.size() > MAX_VALUE) return false;
    if (!value.empty() && (value.front() == ' ' || value.back() == ' ')) return false;
    for (char c : value)
        if (c < ' ' || c > '~') return false;
    return true;
}

} // namespace settings
