/*
 * Moves a command's numbers between its variables and the settings file through the host's
 * services. Values travel as doubles, and int settings pass through truncated on the way in.
 * load_settings and save_settings walk the same kind of binding table and build their keys with
 * set_key, so a value is found again only under the set number it was saved with.
 */
#include "plugins/common/settings.h"

#include "plugins/common/state_fields.h"

namespace plugkit {

std::string set_key(const char* key, int set)
{
    std::string k = key;
    if (set < 0) return k;
    const char* n = host<&Xproc::host_format_number>(static_cast<double>(set), 1);
    // host<> answers null when the slot is not served; to_string then supplies the digits, so set
    // 3 still ends in "-3".
    return k + "-" + (n != nullptr ? std::string(n) : std::to_string(set));
}

double read_number(const std::string& key, double fallback)
{
    // Checked here because host<> would answer 0 for an absent slot and the fallback would be
    // lost.
    if (!served<&Xproc::host_ini_read_double>()) return fallback;
    return table()->host_ini_read_double(key.c_str(), nullptr, nullptr, fallback);
}

void write_number(const std::string& key, double value)
{
    host<&Xproc::host_ini_write_double>(key.c_str(), value, static_cast<const char*>(nullptr),
                                        static_cast<const char*>(nullptr));
}

int32_t truncated(double value)
{
    // The lower bound lies one below the int minimum because the cast drops the fraction:
    // -2147483648.5 still fits as -2147483648. Written as a negation, the test sends NaN to 0 as
    // well.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return 0;
    return static_cast<int32_t>(value);
}

double setting_value(const Setting& s)
{
    return s.real != nullptr ? *s.real : s.integer != nullptr ? static_cast<double>(*s.integer) : 0.0;
}

void set_setting(const Setting& s, double value)
{
    if (s.real != nullptr) *s.real = value;
    if (s.integer != nullptr) *s.integer = truncated(value);
}

void load_settings(const Setting* settings, int count, int set)
{
    for (int i = 0; i < count; ++i) {
        const Setting& s = settings[i];
        set_setting(s, read_number(set_key(s.key, set), s.fallback));
    }
}

void save_settings(const Setting* settings, int count, int set)
{
    for (int i = 0; i < count; ++i) {
        const Setting& s = settings[i];
        write_number(set_key(s.key, set), setting_value(s));
    }
}

int read_memory_number(const char* key) { return truncated(read_number(key, 0.0)); }

void write_memory_number(const char* key, int set) { write_number(key, static_cast<double>(set)); }

int32_t starting_memory_set(const char* key)
{
    const int set = memory_switch_on() ? read_memory_number(key) : 0;
    return set < 0 || set > 7 ? 0 : set;
}

SettingsCache::SettingsCache(bool enabled)
{
    // Both services are required before opening, so a cache that was opened can also be closed.
    if (!enabled || xv() == nullptr || !served<&Xproc::host_ini_cache_open>() ||
        !served<&Xproc::host_ini_cache_close>())
        return;
    table()->host_ini_cache_open(ini_path());
    open_ = true;
}

SettingsCache::~SettingsCache()
{
    // The call goes through the kept table, so an open cache object has to end before plugin_end
    // clears it.
    if (open_) table()->host_ini_cache_close(nullptr);
}

}  // namespace plugkit
