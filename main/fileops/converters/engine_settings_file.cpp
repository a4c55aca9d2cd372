#include "main/fileops/converters/engine_settings_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/fileops/converters/converter_library.h"
#include "main/files/format/codec/file_numbers.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/settings/converter_colors.h"
#include "main/host/settings/settings_services.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/host_state.h"
#include "platform/files/ini_file.h"
#include "platform/files/make_folders.h"
#include "platform/files/win_paths.h"

namespace {

// Host colours of DWG colours 1 to 8, and the JW-CAD colour maps.
constexpr int kDwgReadColors[8] = {2, 6, 4, 5, 1, 3, 7, 15};
constexpr int kJwwWriteColors[15] = {6, 8, 5, 3, 1, 4, 2, 2, 6, 8, 5, 3, 1, 4, 9};
constexpr int kJwwReadColors[9] = {5, 7, 4, 6, 3, 1, 7, 2, 15};

// The host's number text (the INI number service): a blank before a value
// that is not negative.
std::string engine_settings_file_number_text(double value)
{
    char text[64];
    host_format_number_into(value, 0, text);
    return text;
}

// A whole number as plain text.
std::string whole_text(int value) { return std::to_string(value); }

int truncated(double value)
{
    int n = 0;
    return file_number_to_int(value, &n) ? n : 0;
}

// The key the engine wraps the random keys of protected drawings with (those
// that have only an edit password): the user's settings, else the
// installation's.  Engines that share such drawings need the same key; an
// organisation sets its own in the installation's settings file.
std::string file_key_wrapping_key()
{
    const Xval* x = host_xval();
    if (x == nullptr) return {};
    char text[160] = "";
    host_ini_read_string("FileKeyWrappingKey", text, sizeof text, x->host_ini_path, "Security", "");
    if (text[0] == '\0') {
        const std::string installed = std::string(x->system_folder) + "TOV_V3.INI";
        host_ini_read_string("FileKeyWrappingKey", text, sizeof text, installed.c_str(), "Security", "");
    }
    return text;
}

}  // namespace

std::string engine_settings_path(const char* name)
{
    const std::string folder = converter_system_folder();
    const std::string install = platform::resolve_stored_path(host_resolve_path(folder.c_str(), name));
    return host_user_copy_path(install);
}

EngineExportOptions read_engine_export_options()
{
    EngineExportOptions o;
    const std::string posix = host_prepare_user_copy(
        platform::resolve_stored_path(host_resolve_path(converter_system_folder().c_str(), "GYZCADBV.INI")));
    const std::string file = platform::to_stored_path(posix);
    o.use_by_layer_color = truncated(host_ini_read_double("bUseByLayerColor", file.c_str(), "DWGWrite", 0));
    o.use_by_layer_line_type = truncated(host_ini_read_double("bUseByLayerLType", file.c_str(), "DWGWrite", 0));
    o.dwg_version = truncated(host_ini_read_double("DwgVersion", file.c_str(), "DWGWrite", 3));
    return o;
}

void write_engine_settings_file(const char* settings_name)
{
    if (settings_name == nullptr || settings_name[0] == '\0') return;
    const std::string old_engine_file = engine_settings_path("GYZCAD.INI");
    std::remove(old_engine_file.c_str());
    const std::string target = engine_settings_path(settings_name);
    const size_t slash = target.rfind('/');
    if (slash != std::string::npos) platform::make_folders(target.substr(0, slash + 1));

    platform::IniFile ini;
    ini.load(target);  // keys written here replace theirs; the others stay
    auto text = [&](const char* section, const char* key, const std::string& value) {
        ini.set(section, key, value);
    };
    auto number = [&](const char* section, const std::string& key, double value) {
        ini.set(section, key, engine_settings_file_number_text(value));
    };

    text("GywWrite", "bWriteGywAsQuorvelTateMoji", "1");
    text("GywWrite", "bWriteGywAsQuorvelLayer200", "1");
    // The program's ".DIM" reader knows only its own marks: it rebuilds
    // every arrow of the engine's file as a ring of the arrow's size at the
    // dimension's end, so the engine hands its dimensions over as their
    // lines and texts instead.
    text("GywWrite", "bWriteGywAsQuorvelDimObject", "0");
    text("GywWrite", "bWriteGywAsQuorvelLayerName", "1");
    text("GywWrite", "bTextWidthGyw", "1");
    text("DWGRead", "nDimExplode", "0");
    text("DWGWrite", "bDimLinearAll", "1");
    text("DWGWrite", "nDimMoveTextWidthLine", "1");
    text("DWGWrite", "bTextFit", "0");
    const EngineExportOptions options = read_engine_export_options();
    text("DWGWrite", "bUseByLayerColor", whole_text(options.use_by_layer_color));
    text("DWGWrite", "bUseByLayerLType", whole_text(options.use_by_layer_line_type));
    text("DWGWrite", "DwgVersion", whole_text(options.dwg_version));
    if (dwg_color_of_pen[1] == 0) host_fill_converter_colors();
    for (int c = 1; c <= 15; ++c)
        if (dwg_color_of_pen[c] > 0)
            text("DWGWrite", ("Color" + std::to_string(c)).c_str(), whole_text(dwg_color_of_pen[c]));
    for (int c = 1; c <= 8; ++c)
        text("DWGRead", ("Color" + std::to_string(c)).c_str(), whole_text(kDwgReadColors[c - 1]));
    for (int c = 9; c <= 15; ++c) text("GYWWrite", ("Color" + std::to_string(c)).c_str(), whole_text(c));
    number("JWWWrite", "nJwwVersion", 2);
    number("JWWWrite", "nHankakuText", 1);
    number("JWWWrite", "bHankakuHaba2", 1);
    for (int c = 1; c <= 15; ++c) number("JWWWrite", "Color" + std::to_string(c), kJwwWriteColors[c - 1]);
    number("JWWRead", "nHankakuText", 1);
    number("JWWRead", "bHankakuHaba2", 1);
    for (int c = 1; c <= 9; ++c) number("JWWRead", "Color" + std::to_string(c), kJwwReadColors[c - 1]);
    number("JWWRead", "bPointCircle", 1);
    number("JWWRead", "PointCircleR", 0.3);
    number("JWWRead", "bFillPoint", 1);
    number("JWWRead", "bPlotSizePtoC", 1);
    text("GywRead", "bReadGywAsQuorvelTateMoji", "1");
    text("GywRead", "bReadGywAsQuorvelDimObject", "1");
    text("GywRead", "bReadGywAsQuorvelLayerName", "1");

    // The fonts of the current drawing: half-width fonts 1..9 as 0..8, the
    // full-width fonts 1..9 as 9..17.
    if (const ZumenRecord* z = host_current_drawing()) {
        for (int n = 0; n <= 17; ++n) {
            const bool ank = n <= 8;
            const int slot = ank ? n + 1 : n - 8;
            const int kind = ank ? z->ank_font_kind[slot] : z->kanji_font_kind[slot];
            const int natural = ank ? z->ank_res[slot] : z->text_res[slot];
            const char* face = ank ? z->ank_font_name[slot] : z->kanji_font_name[slot];
            const std::string d = std::to_string(n);
            number("GywRead", "bProportional" + d, 0);
            if (kind != 0) {
                number("GywRead", "bTovFont" + d, 1);
                number("GywRead", "bWidth0" + d, 0);
            } else {
                number("GywRead", "bTovFont" + d, 0);
                number("GywRead", "bWidth0" + d, natural == 1 ? 1 : 0);
            }
            number("GywRead", "CharSet" + d, 1);
            number("GywRead", "PitchAndFamily" + d, 0);
            text("GywRead", ("FaceName" + d).c_str(), std::string(face, strnlen(face, 32)));
        }
    }
    if (const std::string key = file_key_wrapping_key(); !key.empty()) text("Security", "FileKeyWrappingKey", key);
    ini.save_as(target);
}
