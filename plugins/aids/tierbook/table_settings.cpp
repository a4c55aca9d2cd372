/*
 * Loads the layer tools' settings into a TableSettings and stores them back at the end of a run.
 * Numbers are forced into usable ranges while reading, so the panel code can rely on them without
 * further tests. The two path texts are host strings owned by the structure: read_table_settings
 * creates them, assign_text replaces them and write_table_settings frees them, so each read needs
 * one write after it.
 */
#include "plugins/aids/tierbook/table_settings.h"

#include <algorithm>

#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"

namespace tierbook {

namespace {

using plugkit::host;

// Falls back when the host does not offer the call. The buffer is zero-filled and the host is told
// one byte less than its size, so the text ends with a zero even when it fills the space.
std::string settings_string(const char* key, const std::string& fallback)
{
    if (!plugkit::served<&Xproc::host_ini_read_string>()) return fallback;
    char buffer[1024] = {};
    plugkit::table()->host_ini_read_string(key, buffer, static_cast<int>(sizeof buffer - 1), nullptr, nullptr,
                                           fallback.c_str());
    return buffer;
}

int32_t settings_int(const char* key, int32_t fallback)
{
    return plugkit::truncated(plugkit::read_number(key, fallback));
}

}  // namespace

std::string text_of(const char* host_string) { return host_string != nullptr ? host_string : ""; }

// The pointer returned by the host replaces the old one, so a copy of the old pointer must not be
// used afterwards. A panel control showing the text has to be refreshed too.
void assign_text(char*& host_string, const std::string& text)
{
    host_string = host<&Xproc::host_string_assign>(host_string, text.c_str(), "", 0);
}

// Out-of-range values are pulled to the nearest limit: a stored menu_iw of 12 becomes 24 and a
// field of 7 becomes 2.
void read_table_settings(TableSettings& s)
{
    s.field = std::clamp(settings_int("field", 0), 0, 2);
    s.group_on = settings_int("group_on", 0) != 0;
    s.color_on = settings_int("color_on", 0) != 0;
    s.style_on = settings_int("style_on", 0) != 0;
    s.menu_iw = std::max(24, settings_int("menu_iw", 44));
    s.menu_ih = std::max(10, settings_int("menu_ih", 20));
    s.disp_top_num = std::clamp(settings_int("disp_top_num", 0), 0, 255);
    s.m_disp_mode = settings_int("m_disp_mode", 1) != 0;
    // The folder is shown and kept as this system writes it (a stored
    // "Z:\\..." path of older settings too); the host's file services
    // take it as it is.
    std::string folder = plugkit::shown_path(plugkit::xv()->dll_folder);
    // A slash is added only when the folder lacks one, since file names are later appended
    // directly. This applies to the default folder; a stored last_path is taken with the ending it
    // has.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '/';
    assign_text(s.last_path, plugkit::shown_path(settings_string("last_path", folder)));
    assign_text(s.last_file, settings_string("last_file", "xxxx.LAY"));
}

// Has to be the last use of the settings in a run, because both path texts are gone afterwards.
void write_table_settings(TableSettings& s, bool list_place)
{
    plugkit::write_number("field", s.field);
    plugkit::write_number("group_on", s.group_on);
    plugkit::write_number("color_on", s.color_on);
    plugkit::write_number("style_on", s.style_on);
    plugkit::write_number("menu_iw", s.menu_iw);
    plugkit::write_number("menu_ih", s.menu_ih);
    if (list_place) {
        plugkit::write_number("disp_top_num", s.disp_top_num);
        plugkit::write_number("m_disp_mode", s.m_disp_mode);
    }
    host<&Xproc::host_ini_write_string>("last_path", text_of(s.last_path).c_str(), static_cast<const char*>(nullptr),
                                        static_cast<const char*>(nullptr));
    host<&Xproc::host_ini_write_string>("last_file", text_of(s.last_file).c_str(), static_cast<const char*>(nullptr),
                                        static_cast<const char*>(nullptr));
    host<&Xproc::host_string_free>(static_cast<void*>(s.last_path));
    host<&Xproc::host_string_free>(static_cast<void*>(s.last_file));
    // Cleared so that a later text_of gives an empty text instead of reading freed memory.
    s.last_path = s.last_file = nullptr;
}

}  // namespace tierbook
