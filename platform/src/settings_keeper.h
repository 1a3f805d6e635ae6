#pragma once
// The backends' side of settings.h: where the values live between runs. Each backend
// library defines platform_settings_keeper(); settings.cpp calls it once, at the first
// get or set, then load() once, and keep() after every change with all the values.
#include <map>
#include <string>

using SettingValues = std::map<std::string, std::string>;

class SettingsKeeper {
  public:
    virtual ~SettingsKeeper() = default;
    // The values from earlier runs with the command line's laid over; only valid ones
    // (settings::valid_name, valid_value) are taken.
    virtual SettingValues load() = 0;
    // Keeps every value; a failure is silent (the values stay in memory for the run).
    virtual void keep(const SettingValues& values) = 0;
};

// nullptr: the values live in memory alone.
SettingsKeeper* platform_settings_keeper();

// Drops every value and loads them again at the next use (the headless reset).
void settings_forget();
