// The file dialogs of the settings pages: ".ZMN" and ".GMN" files chosen
// for loading or saving, the last path remembered under a key of the
// running command's settings.
#pragma once

#include <string>

namespace qv_settings {

struct SettingsFileKind {
    const char* open_title;   // UTF-8
    const char* save_title;   // UTF-8
    const char* filter;       // UTF-8, "label|patterns|...||"
    const char* extension;    // with its dot, added to a saved name without one
    const char* key;          // the remembered path
};
extern const SettingsFileKind kZmnFiles;
extern const SettingsFileKind kGmnFiles;

// The chosen stored path, or "" when the dialog was cancelled.
std::string choose_settings_file(const SettingsFileKind& kind, bool save);

}  // namespace qv_settings
