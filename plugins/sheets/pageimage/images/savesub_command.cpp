// SAVESUB, started from inside another command: the parameter panel shown
// at that moment written as a BMP file of 4, 8, 16 or 24 bits into the
// drawing's "BMP" folder, named after the panel with a suffix the user
// types ("BMP\BOX_SUB_2.BMP").
#include <cmath>
#include <cstdio>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/pageimage/pageimage_run.h"

namespace pageimage {

namespace {

constexpr const char* kSavesubSection = "SAVESUBICON";
constexpr int kSavesubBmpFormat = 6;
constexpr int kSavesubSrcCopy = 0x00CC0020;

// "ピクセルの色ビット数4,8,16,24(前回%d)->"
constexpr const char* kSavesubDepthPrompt =
    "\x83s\x83N\x83Z\x83\x8B\x82\xCC\x90""F\x83r\x83""b\x83g\x90\x94""4,8,16,24(\x91O\x89\xF1%d)->";
// "最後の文字 " before the path the suffix completes.
constexpr const char* kSavesubSuffixPrompt = "\x8D\xC5\x8C\xE3\x82\xCC\x95\xB6\x8E\x9A ";
// "図面を保存してから作成してください。"
constexpr const char* kSavesubSaveFirst =
    "\x90}\x96\xCA\x82\xF0\x95\xDB\x91\xB6\x82\xB5\x82\xC4\x82\xA9\x82\xE7\x8D\xEC\x90\xAC\x82\xB5\x82\xC4\x82\xAD"
    "\x82\xBE\x82\xB3\x82\xA2\x81""B";
// "[%s]に書き込めませんでした。"
constexpr const char* kSavesubNotWritten =
    "[%s]\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81""B";

// A depth the panels offer (4, 8, 16 or 24), else 0.
int savesub_depth_of(int bits) { return bits == 4 || bits == 8 || bits == 16 || bits == 24 ? bits : 0; }

// The typed end of the file name: file-name characters only, so it never
// leads into another folder (no separator, no "..", no control character).
// Double-byte characters count whole: their trail bytes are no separators.
bool savesub_suffix_allowed(const std::string& suffix)
{
    if (suffix.find("..") != std::string::npos) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        const auto c = static_cast<unsigned char>(suffix[i]);
        if (plugkit::cp932_lead_byte(c) && i + 1 < suffix.size()) {
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

// The message line's question with `preset` in its field: true with the
// answer in prompt_text when it was taken with Enter.
bool savesub_ask(const std::string& question, const char* preset, int kind)
{
    plugkit::copy_whole_characters(plugkit::prompt_second_line(), sizeof(Xval::prompt_text2), question.c_str());
    plugkit::set_prompt(preset);
    plugkit::value_input_kind() = kind;
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    return plugkit::input_result() == 1;
}

// The depth typed at the question, asked again until it is 4, 8, 16 or 24;
// 0 when the user ends (an empty answer or the right button).
int savesub_ask_depth(int current)
{
    char question[256], preset[32];
    std::snprintf(question, sizeof question, kSavesubDepthPrompt, current);
    std::snprintf(preset, sizeof preset, "%d", current);
    for (;;) {
        if (!savesub_ask(question, preset, 1) || plugkit::host_closing()) return 0;
        if (plugkit::prompt_text()[0] == '\0') return 0;
        // The typed number rounded half away from zero.
        const double typed = plugkit::typed_value();
        const int depth =
            std::isfinite(typed) && std::fabs(typed) < 1e6
                ? savesub_depth_of(static_cast<int>(typed < 0 ? -std::floor(-typed + 0.5) : std::floor(typed + 0.5)))
                : 0;
        if (depth != 0) return depth;
    }
}

void savesub_message(const char* pattern, const std::string& argument)
{
    std::string text(std::string(pattern).size() + argument.size() + 1, '\0');
    const int n = std::snprintf(text.data(), text.size(), pattern, argument.c_str());
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    plugkit::host<&Xproc::host_message_box>(text.c_str(), "SAVESUB", 0);
}

}  // namespace

void run_savesub()
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    const FloatBar* panel = x != nullptr ? x->panel_bar : nullptr;
    // The panel's picture: its device context, or the one of its bitmap.
    HostDC picture = panel == nullptr             ? nullptr
                     : panel->image_dc != nullptr ? panel->image_dc
                                                  : offscreen_bitmap_dc(panel->image);
    if (z == nullptr || panel == nullptr || panel->shown != 1 || picture == nullptr || panel->width < 1 ||
        panel->height < 1) {
        plugkit::warning_sound();
        return;
    }
    const std::string folder = std::string(z->file_drive) + z->file_dir;
    if (folder.empty()) {
        // No folder to put the picture in.
        plugkit::warning_sound();
        savesub_message("%s", kSavesubSaveFirst);
        return;
    }
    const int stored = savesub_depth_of(plugkit::truncated(plugkit::host<&Xproc::host_ini_read_double>(
        "bit8pix", static_cast<const char*>(nullptr), kSavesubSection, 8.0)));
    const int depth = savesub_ask_depth(stored != 0 ? stored : 8);
    if (depth == 0) return;

    const int width = panel->width, height = panel->height;
    if (plugkit::host<&Xproc::image_begin_capture>(width, height, depth, 0xFFFFFF) != 1) {
        // Without the host's imaging kit nothing is written.
        plugkit::host<&Xproc::host_ini_write_double>("bit8pix", static_cast<double>(depth),
                                                     static_cast<const char*>(nullptr), kSavesubSection);
        return;
    }
    HostDC capture = plugkit::host<&Xproc::image_capture_dc>(0);
    if (capture != nullptr) {
        const int page_x = panel->page * panel->page_width;
        plugkit::host<&Xproc::stretch_blit>(capture, 0, 0, width, height, picture, page_x, 0,
                                            panel->page_width > 0 ? panel->page_width : width,
                                            panel->page_height > 0 ? panel->page_height : height, kSavesubSrcCopy);
    }
    plugkit::host<&Xproc::image_release_capture_dc>(0);

    const std::string name = panel->owner_command != nullptr ? panel->owner_command : "";
    const std::string stem = folder + "BMP\\" + name + "_SUB_";
    std::string suffix;
    for (;;) {
        if (!savesub_ask(kSavesubSuffixPrompt + plugkit::shown_path(stem), "1", 0) || plugkit::host_closing()) {
            plugkit::host<&Xproc::image_end_capture>(0);
            return;
        }
        suffix = plugkit::prompt_text();
        if (savesub_suffix_allowed(suffix)) break;
        plugkit::warning_sound();
    }
    const std::string target = stem + suffix;
    const std::string bmp_folder = folder + "BMP\\";
    if (!plugkit::folder_exists(bmp_folder)) plugkit::make_local_folder(bmp_folder);
    const int written = plugkit::host<&Xproc::image_save_capture>(0, target.c_str(), kSavesubBmpFormat, depth, 255, 0, 0);
    plugkit::host<&Xproc::image_end_capture>(0);
    plugkit::host<&Xproc::host_ini_write_double>("bit8pix", static_cast<double>(depth),
                                                 static_cast<const char*>(nullptr), kSavesubSection);
    if (written != 1) {
        plugkit::warning_sound();
        savesub_message(kSavesubNotWritten, plugkit::shown_path(target));
    }
}

}  // namespace pageimage
