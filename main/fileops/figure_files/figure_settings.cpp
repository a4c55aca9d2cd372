// The options of J119 in the settings file and the names of its files.
#include "main/fileops/figure_files/figure_files.h"

#include <algorithm>
#include <cstdio>

#include "main/base/host_strings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/settings/settings_services.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xval_fields.h"

namespace {

// Integers go through the same double reader as the fractional settings, and the cast drops the
// fraction, so a stored 2.7 comes back as 2.
int figure_settings_read_int(const char* key, int fallback, const char* file, const char* section)
{
    return static_cast<int>(host_ini_read_double(key, file, section, fallback));
}

// The text passes through a 1024-byte buffer, and the section's fallback is returned when the
// reader supplies it for an absent key.
std::string figure_settings_read_text(const char* key, const std::string& fallback, const char* file, const char* section)
{
    char buffer[1024] = {};
    host_ini_read_string(key, buffer, sizeof buffer, file, section, fallback.c_str());
    return buffer;
}

// Gives the start folder for a settings file that has no c119_path_string yet. The result is empty
// when there is no host state; otherwise a non-empty folder ends in a separator, because names are
// simply appended to it.
std::string user_folder()
{
    const Xval* x = host_xval();
    std::string folder = x != nullptr ? xval_text(x->user_folder) : std::string();
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

// The name with its extension replaced by the one of the settings.
std::string with_extension(std::string name, int ext_type)
{
    // Only a dot after the last separator starts an extension. "Z:\a.b\house" keeps its whole text
    // and becomes "Z:\a.b\house.GYP", while "Z:\a\house.dxf" loses ".dxf" first.
    const size_t dot = name.rfind('.');
    const size_t sep = name.find_last_of("\\/");
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) name.resize(dot);
    return name + (ext_type == 1 ? ".GYW" : ".GYP");
}

// Builds the folder, two underscores and six digits: number 42 gives "__000042" after the path. A
// negative number counts as 0, and the substr keeps the last six digits, so the width stays fixed
// even for a longer number.
std::string numbered(const FigureFileSettings& s)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%06d", s.num_number < 0 ? 0 : s.num_number);
    const std::string text = digits;
    return s.path_text() + "__" + text.substr(text.size() - 6);
}

}  // namespace

// The two host strings belong to this object, which is why they are freed here and changed through
// set_name and set_path.
FigureFileSettings::~FigureFileSettings()
{
    host_string_free(name);
    host_string_free(path);
}

// The assign call takes the old pointer and returns the one to keep, so its result has to be
// stored back in the field.
void FigureFileSettings::set_name(const std::string& text) { name = host_string_assign(name, text.c_str(), nullptr, 0); }
void FigureFileSettings::set_path(const std::string& text) { path = host_string_assign(path, text.c_str(), nullptr, 0); }

// Each two-way choice is reduced to its two legal values, so the other functions can compare with
// 1 or 2 without meeting a third value. The switches for layer, group, colour, style, rotation and
// magnification are taken as stored.
void figure_files_read_settings(FigureFileSettings& s, const char* file, const char* section)
{
    s.mode = figure_settings_read_int("c119_mode", 0, file, section) == 1 ? 1 : 0;
    s.file_type = figure_settings_read_int("c119_file_type", 0, file, section) == 1 ? 1 : 0;
    s.increment = figure_settings_read_int("c119_increment", 1, file, section) == 2 ? 2 : 1;
    s.num_number = figure_settings_read_int("c119_num_number", 0, file, section);
    // A number outside 0 to 99000 restarts at 0, which also keeps it within the six digits of the
    // file name.
    if (s.num_number < 0 || s.num_number > 99000) s.num_number = 0;
    s.name_number = figure_settings_read_int("c119_name_number", 0, file, section);
    // Only the lower bound can be checked here; paste_file_name compares the index with the length
    // of the chosen list when it uses it.
    if (s.name_number < 0) s.name_number = 0;
    s.set_name(figure_settings_read_text("c119_file_name_string", "New", file, section));
    std::string folder = figure_settings_read_text("c119_path_string", user_folder(), file, section);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    s.set_path(folder);
    s.ext_type = figure_settings_read_int("c119_ext_type", 0, file, section) == 1 ? 1 : 0;
    // A value the panel's fields cannot show (0 when never set) would be
    // wrapped to the top of its range; the drawing's active attribute is
    // the better start.
    const ZumenRecord* z = host_current_drawing();
    // Returns the stored value if it lies in 1..high, else the active attribute clamped into that
    // range. With high 255, a stored 300 and active layer 12 give 12; an active 0 would give 1.
    auto attribute = [&](const char* key, int high, int active) {
        const int v = figure_settings_read_int(key, 0, file, section);
        return v >= 1 && v <= high ? v : std::clamp(active, 1, high);
    };
    s.layer_switch = figure_settings_read_int("C119LS", 1, file, section);
    s.layer = attribute("C119LV", 255, z != nullptr ? z->active_layer : 1);
    s.group_switch = figure_settings_read_int("C119GS", 1, file, section);
    s.group = attribute("C119GV", 32000, z != nullptr ? z->active_group : 1);
    s.colour_switch = figure_settings_read_int("C119CS", 1, file, section);
    s.colour = attribute("C119CV", 15, z != nullptr ? z->active_color : 1);
    s.style_switch = figure_settings_read_int("C119TS", 1, file, section);
    s.style = attribute("C119TV", 8, z != nullptr ? z->active_style : 1);
    s.scale_adjust = figure_settings_read_int("c119_scale_adjust", 0, file, section) == 1 ? 1 : 0;
    s.rotate_switch = figure_settings_read_int("c119_rotate_switch", 0, file, section);
    s.rotate_value = host_ini_read_double("c119_rotate_value", file, section, 0);
    s.kakudai_switch = figure_settings_read_int("c119_kakudai_switch", 0, file, section);
    s.kakudai_value = host_ini_read_double("c119_kakudai_value", file, section, 0);
}

// Writes the same keys that figure_files_read_settings reads, so a new option needs an entry in
// both. The list of chosen files is not stored. Integers are widened to double to share one table
// and one loop with the rotation and magnification values, which keep their fractions.
void figure_files_write_settings(const FigureFileSettings& s, const char* file, const char* section)
{
    const struct {
        const char* key;
        double value;
    } numbers[] = {
        {"c119_mode", double(s.mode)},
        {"c119_file_type", double(s.file_type)},
        {"c119_increment", double(s.increment)},
        {"c119_num_number", double(s.num_number)},
        {"c119_name_number", double(s.name_number)},
        {"c119_ext_type", double(s.ext_type)},
        {"C119LS", double(s.layer_switch)},
        {"C119LV", double(s.layer)},
        {"C119GS", double(s.group_switch)},
        {"C119GV", double(s.group)},
        {"C119CS", double(s.colour_switch)},
        {"C119CV", double(s.colour)},
        {"C119TS", double(s.style_switch)},
        {"C119TV", double(s.style)},
        {"c119_scale_adjust", double(s.scale_adjust)},
        {"c119_rotate_switch", double(s.rotate_switch)},
        {"c119_rotate_value", s.rotate_value},
        {"c119_kakudai_switch", double(s.kakudai_switch)},
        {"c119_kakudai_value", s.kakudai_value},
    };
    for (const auto& n : numbers) host_ini_write_double(n.key, n.value, file, section);
    host_ini_write_string("c119_file_name_string", s.name_text().c_str(), file, section);
    host_ini_write_string("c119_path_string", s.path_text().c_str(), file, section);
}

// The chosen list plays no part in copying: the target is either the numbered name or the folder
// plus the typed name.
std::string copy_file_name(const FigureFileSettings& s)
{
    return with_extension(s.file_type == 1 ? numbered(s) : s.path_text() + s.name_text(), s.ext_type);
}

// Numbered files come first, then the chosen list when increment is 2, then the single typed name.
// An empty list falls through to the typed name.
std::string paste_file_name(const FigureFileSettings& s)
{
    if (s.file_type == 1) return with_extension(numbered(s), s.ext_type);
    if (s.increment == 2 && !s.chosen.empty()) {
        // An index past the end of the list gives an empty name, which paste_load_file then
        // reports as a file that does not exist. With three chosen files, indexes 0 to 2 are valid
        // and 3 ends the run.
        if (s.name_number < 0 || s.name_number >= static_cast<int>(s.chosen.size())) return {};
        // Entries of the chosen list are used without the folder in front; only their extension is
        // replaced.
        return with_extension(s.chosen[static_cast<size_t>(s.name_number)], s.ext_type);
    }
    return with_extension(s.path_text() + s.name_text(), s.ext_type);
}
