// Settings of the plug-in commands: numbers in the plug-in's own settings
// file (the DLL path with ".INI"), in the section named like the running
// command, each kept once per memory set under its key followed by "-" and
// the set number as the host writes numbers ("C60XL-3").
#pragma once

#include <cstdint>
#include <string>

namespace plugkit {

// key + "-" + the set number (a negative set: the bare key).
std::string set_key(const char* key, int set);

// The number of a key of the running command's section (file and section
// left to the host: ini_path and command_name).
double read_number(const std::string& key, double fallback);
void write_number(const std::string& key, double value);
// An int setting read back: the number truncated toward zero (0 for a text
// that is not a number within the int range).
int32_t truncated(double value);

// One value of a command's settings, bound to the command's variable.
struct Setting {
    const char* key;
    double* real;      // a double setting, or
    int32_t* integer;  // an int setting
    double fallback;
};
// The value a setting holds, and a value put into its variable (an int
// setting takes it truncated).
double setting_value(const Setting& s);
void set_setting(const Setting& s, double value);
void load_settings(const Setting* settings, int count, int set);
void save_settings(const Setting* settings, int count, int set);

// The memory-set number kept under `key` without suffix ("m_quick_mem_number"
// or "quick_mem_number").
int read_memory_number(const char* key);
void write_memory_number(const char* key, int set);
// The memory set a command starts with: the number kept under `key` while
// the memory switch is on; 0 when it is off or the number lies outside 0..7.
int32_t starting_memory_set(const char* key);

// While it lives, the settings services read and write the plug-in's
// settings file through the host's settings cache (one file access when it
// opens and one when it closes); `enabled` false makes it do nothing.
class SettingsCache {
public:
    explicit SettingsCache(bool enabled);
    ~SettingsCache();
    SettingsCache(const SettingsCache&) = delete;
    SettingsCache& operator=(const SettingsCache&) = delete;

private:
    bool open_ = false;
};

}  // namespace plugkit
