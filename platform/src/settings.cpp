/*
 * Keeps the settings in one map in memory, which get() and set() both reach through values().
 * Pairs are checked both when loaded and when set, so the map holds only valid ones. A change goes
 * into the map first, then the whole map goes to the keeper, if there is one.
 */
#include "settings.h"

#include "settings_keeper.h"

namespace {

struct Store {
    bool loaded = false;
    SettingValues values;
};

Store& store() {
    static Store s;
    return s;
}

SettingsKeeper* keeper() {
    static SettingsKeeper* k = platform_settings_keeper();
    return k;
}

SettingValues& values() {
    Store& s = store();
    if (!s.loaded) {
        s.loaded = true;
        s.values.clear();
        if (SettingsKeeper* k = keeper())
            for (const auto& [name, value] : k->load())
                if (settings::valid_name(name) && settings::valid_value(value))
                    s.values[name] = value;
    }
    return s.values;
}

} // namespace

namespace settings {

std::string get(const std::string& name, const std::string& fallback) {
    const SettingValues& v = values();
    auto found = v.find(name);
    return found == v.end() ? fallback : found->second;
}

bool set(const std::string& name, const std::string& value) {
    if (!valid_name(name) || !valid_value(value)) return false;
    SettingValues& v = values();
    auto found = v.find(name);
    // An unchanged value counts as success and costs no write.
    if (found != v.end() && found->second == value) return true;
    v[name] = value;
    if (SettingsKeeper* k = keeper()) k->keep(v);
    return true;
}

} // namespace settings

// Only the flag drops here: the old map stays until values() next clears and refills it.
void settings_forget() { store().loaded = false; }
