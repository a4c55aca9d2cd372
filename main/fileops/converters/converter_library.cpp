/*
 * Loads one converter library at a time from the system folder and reports failures in message
 * boxes. open() settles the stored path first, since the messages need it even when no file is
 * found, and then the real path that is loaded. Entries may be fetched and called only between a
 * successful open() and close(), and the settings file is named to the converter in that span too.
 */
#include "main/fileops/converters/converter_library.h"

#include <cstdio>
#include <string>

#include "main/base/basic_utils.h"
#include "main/fileops/converters/converter_messages.h"
#include "main/fileops/converters/engine_settings_file.h"
#include "main/host/settings/engine_choice.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/state/message_boxes.h"
#include "platform/files/win_paths.h"
#include "platform/system/converter_entries.h"
#include "platform/system/message_box.h"

void converter_show_message(const char* utf8_pattern, const char* text1, const char* text2)
{
    const std::string& pattern = host_text(utf8_pattern);
    const std::string a = text1 != nullptr ? text1 : "";
    const std::string b = text2 != nullptr ? text2 : "";
    // Large enough for a pattern that uses each text once: "a\n%s" with "xyz" reserves 4 + 3 + 1 =
    // 8 and needs 6 with the terminator. A pattern with fewer "%s" ignores the extra texts.
    std::string text(pattern.size() + a.size() + b.size() + 1, '\0');
    const int n = std::snprintf(text.data(), text.size(), pattern.c_str(), a.c_str(), b.c_str());
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    host_message_box(text.c_str(), host_text(converter_texts::kCaption).c_str(), platform::MB_OK_ONLY);
}

std::string converter_system_folder()
{
    const Xval* x = host_xval();
    return x != nullptr ? std::string(x->system_folder) : std::string();
}

ConverterLibrary::~ConverterLibrary() { close(false); }

bool ConverterLibrary::open(const char* dll_name, bool on_read)
{
    // Reuse of the object drops the earlier library without a message.
    close(false);
    const std::string folder = converter_system_folder();
    const char* name = dll_name != nullptr ? dll_name : "";
    stored_ = host_resolve_path(folder.c_str(), name);
    // Without a system folder no search is made, and the empty path leads to the not-installed
    // message.
    posix_ = folder.empty() ? std::string() : host_find_system_library(folder.c_str(), name);
    if (posix_.empty()) {
        converter_show_message(converter_texts::kNotInstalled, stored_.c_str());
        return false;
    }
    if (!library_.open(posix_)) {
        converter_show_message(on_read ? converter_texts::kLoadFailedOnRead : converter_texts::kLoadFailed,
                               stored_.c_str());
        return false;
    }
    return true;
}

void ConverterLibrary::close(bool report)
{
    if (!library_.is_open()) return;
    if (!library_.close() && report) converter_show_message(converter_texts::kFreeFailed);
}

void ConverterLibrary::name_settings_file(const char* settings_name) const
{
    if (settings_name == nullptr || settings_name[0] == '\0') return;
    auto set_init_path = entry<EngineSetInitPathFn>(platform::converter_entry::kSetInitPath);
    if (set_init_path == nullptr) return;
    // The converter is handed the path in stored form, like the other paths it receives.
    const std::string stored = platform::to_stored_path(engine_settings_path(settings_name));
    set_init_path(stored.c_str());
}
