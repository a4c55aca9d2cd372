// BMAKE, image files from areas of the drawing: image-creation frames are
// drawn over the drawing, their type, name, resolution, background, depth
// and quality changed, and selected frames rendered into their files by
// the host.  The frames stay, so the images can be made again.
#include <cstdio>
#include <string>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/pageimage/images/image_elements.h"
#include "plugins/sheets/pageimage/images/image_panels.h"
#include "plugins/sheets/pageimage/pageimage_run.h"

namespace pageimage {

namespace {

constexpr int kBmakeModeKey = 190;
constexpr int kBmakeTypeKey = 510;
constexpr int kBmakeAllOnKey = 520;
constexpr int kBmakeAllOffKey = 521;
// Keys 185 to 188 must stay consecutive: run_bmake sends the whole range from kBmakeFileKey to
// kBmakeAllRefKey to bmake_reference.
constexpr int kBmakeFileKey = 185;
constexpr int kBmakeNameRefKey = 186;
constexpr int kBmakeDpiRefKey = 187;
constexpr int kBmakeAllRefKey = 188;
constexpr int kBmakeDpiKey = 301;
constexpr int kBmakeSwatchKey = 511;
// Keys of their own for the controls greyed together.
constexpr int kBmakeHeadingKey = 530;
constexpr int kBmakeNameFieldKey = 531;
constexpr int kBmakeFilterKey = 532;
constexpr int kBmakeDepthKey = 533;
constexpr int kBmakeQualityKey = 534;
constexpr int kBmakeSwitchKey = 535;
// The depth and quality switches have keys apart from kBmakeSwitchKey because they depend on the
// file type as well as on the mode.
constexpr int kBmakeDepthSwitchKey = 536;
constexpr int kBmakeQualitySwitchKey = 537;
constexpr int kBmakeRows = 13;
constexpr int kBmakeColumns = 48;

// The %s takes the path in bmake_target_allowed. Literals here are split before letters such as B
// or C because a hex escape takes in every hex digit that follows it.
constexpr const char* kBmakeOutside =
    "[%s]\x82\xCD\x82\xB1\x82\xCC\x90}\x96\xCA\x82\xCC\x83t\x83H\x83\x8B\x83_\x81[\x82\xCC\x8AO\x82\xC5\x82\xB7\x81"
    "B" /* [%s]はこの図面のフォルダーの外です。 */;

// Builds the controls but does not show them, so the caller can grey some first. They are bound to
// fields of s by address, so s must live as long as the panel. A position of -1, -1 lets the panel
// open at the pointer.
void bmake_panel(ImageCommandSettings& s, plugkit::Point at)
{
    image_panel_begin(kBmakeRows, kBmakeColumns, at);
    image_heading(0, 0, 13, "\x83""C\x83\x81\x81[\x83W\x8D\xEC\x90\xAC" /* イメージ作成 */, kBmakeModeKey);
    plugkit::add_options(0, 14, 31, &s.mode, 0, kBmakeModeKey,
                         {"\x98g\x8D\xEC\x90\xAC" /* 枠作成 */, "\x95\xCF\x8DX" /* 変更 */});
    // Shares s.mode with the group before it but counts from 2, so the three buttons give 0 for
    // drawing frames, 1 for changing them and 2 for making the files.
    plugkit::add_options(0, 32, 40, &s.mode, 2, kBmakeModeKey,
                         {"\xB2\xD2\xB0\xBC\xDE\x8D\xEC\x90\xAC" /* ｲﾒｰｼﾞ作成 */});
    plugkit::host<&Xproc::panel_add_selection_modes>(3001);
    image_heading(2, 1, 24, "\x8D\xEC\x90\xAC\x82\xB7\x82\xE9\x83t\x83@\x83""C\x83\x8B\x96\xBC" /* 作成するファイル名 */,
                  kBmakeHeadingKey);
    image_check(2, 35, 36, nullptr, &s.all_switches, kBmakeAllOnKey);
    image_check(2, 37, 38, nullptr, &s.all_switches, kBmakeAllOffKey);
    image_check(3, 3, 4, nullptr, &s.extension_switch, kBmakeSwitchKey);
    image_type_row(3, 5, 24, 25, 46, s, kBmakeTypeKey);
    // Row 4 depends on the type: depth for type 0, quality for type 1, nothing for the others. A
    // new type therefore needs the panel built again, not just its controls enabled or greyed.
    if (s.type_index == 0) {
        image_check(4, 3, 4, nullptr, &s.depth_switch, kBmakeDepthSwitchKey);
        image_depth_buttons(4, s, kBmakeDepthKey);
    } else if (s.type_index == 1) {
        image_check(4, 3, 4, nullptr, &s.quality_switch, kBmakeQualitySwitchKey);
        image_heading(4, 5, 12, "\x89\xE6\x8E\xBF\x97\xF2\x89\xBB" /* 画質劣化 */, kBmakeQualityKey, 1);
        image_quality_buttons(4, 13, s, kBmakeQualityKey);
    }
    image_check(5, 3, 4, nullptr, &s.name_switch, kBmakeSwitchKey);
    image_name_field(5, 5, 28, s, kBmakeNameFieldKey);
    image_button(5, 29, 36, "\xCC\xA7\xB2\xD9\x8EQ\x8F\xC6" /* ﾌｧｲﾙ参照 */, kBmakeFileKey);
    image_button(5, 37, 44, "\x90}\x96\xCA\x8EQ\x8F\xC6" /* 図面参照 */, kBmakeNameRefKey);
    image_heading(6, 1, 44,
                  "\x8D\xEC\x90\xAC\x82\xB7\x82\xE9\x83""C\x83\x81\x81[\x83W\x82\xCC\x82""c\x82o\x82h\x81i 200:\x91""e"
                  "\x82\xA2\x81@400:\x95W\x8F\x80\x81@600:\x8D\xD7\x82\xA9\x82\xA2\x81j"
                  /* 作成するイメージのＤＰＩ（ 200:粗い　400:標準　600:細かい） */,
                  kBmakeHeadingKey);
    image_check(7, 3, 4, nullptr, &s.frame_dpi_switch, kBmakeSwitchKey);
    image_dpi_row(7, 5, 16, s, kBmakeDpiKey);
    image_button(7, 17, 24, "\x90}\x96\xCA\x8EQ\x8F\xC6" /* 図面参照 */, kBmakeDpiRefKey);
    image_heading(8, 1, 44,
                  "\x8D\xEC\x90\xAC\x82\xB7\x82\xE9\x83""C\x83\x81\x81[\x83W\x82\xCC\x94w\x8Ci\x90""F"
                  /* 作成するイメージの背景色 */,
                  kBmakeHeadingKey);
    image_check(9, 3, 4, nullptr, &s.background_switch, kBmakeSwitchKey);
    image_heading(9, 5, 16, "\x83x\x81[\x83X\x83J\x83\x89\x81[" /* ベースカラー */, kBmakeHeadingKey, 1);
    image_swatch(9, 17, 20, &s.background, kBmakeSwatchKey);
    image_heading(10, 1, 24, "\x83""f\x81[\x83^\x82\xCC\x8EQ\x8F\xC6" /* データの参照 */, kBmakeHeadingKey);
    image_button(11, 5, 16, "\x90}\x96\xCA\x8EQ\x8F\xC6" /* 図面参照 */, kBmakeAllRefKey);
    image_reference_buttons(11, 19, 36, s, kBmakeFilterKey);
}

// The values can be set in modes 0 and 1, but their switches only in mode 1, where bmake_change
// reads them to decide which words of a frame to overwrite.
void bmake_enable_format_rows(const ImageCommandSettings& s, int redraw)
{
    const int live = s.mode == 0 || s.mode == 1 ? 1 : 0;
    plugkit::set_controls_enabled(live && s.type_index == 0, kBmakeDepthKey, redraw);
    plugkit::set_controls_enabled(live && s.type_index == 1, kBmakeQualityKey, redraw);
    plugkit::set_controls_enabled(s.mode == 1 && s.type_index == 0, kBmakeDepthSwitchKey, redraw);
    plugkit::set_controls_enabled(s.mode == 1 && s.type_index == 1, kBmakeQualitySwitchKey, redraw);
}

// The redraw value is handed on to every control: run_bmake passes 0 before the panel is shown and
// 2 when the mode changes on a visible panel.
void bmake_enable_by_mode(const ImageCommandSettings& s, int redraw)
{
    const int live = s.mode == 0 || s.mode == 1 ? 1 : 0;
    for (int key : {kBmakeHeadingKey, kBmakeTypeKey, kBmakeNameFieldKey, kBmakeFileKey, kBmakeNameRefKey, kBmakeDpiKey,
                    kBmakeDpiRefKey, kBmakeSwatchKey, kBmakeAllRefKey, kBmakeFilterKey})
        plugkit::set_controls_enabled(live, key, redraw);
    for (int key : {kBmakeSwitchKey, kBmakeAllOnKey, kBmakeAllOffKey})
        plugkit::set_controls_enabled(s.mode == 1 ? 1 : 0, key, redraw);
    bmake_enable_format_rows(s, redraw);
}

// Sets all six switches, including those of a depth or quality row that the current type does not
// show. Each needs refresh_bound after the write for its control to follow the new value.
void bmake_set_switches(ImageCommandSettings& s, int32_t on)
{
    for (int32_t* v : {&s.extension_switch, &s.name_switch, &s.frame_dpi_switch, &s.background_switch,
                       &s.depth_switch, &s.quality_switch}) {
        *v = on;
        plugkit::refresh_bound(v);
    }
}

// The reference buttons: true when the panel must be built again (a pick
// closed it).
bool bmake_reference(ImageCommandSettings& s, int key)
{
    ZumenRecord* z = plugkit::drawing();
    if (key == kBmakeFileKey) {
        // The file dialog leaves the panel open; run_bmake closes it when it sees the true result.
        s.chosen = choose_image_file(s.chosen, s.folder);
        image_settings_set_file(s, s.chosen);
        return true;
    }
    const char* prompt = key == kBmakeNameRefKey ? "\x96\xBC\x91O\x82\xF0\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x83""C\x83\x81"
                                                   "\x81[\x83W\x90}\x8C`" /* 名前を参照するイメージ図形 */
                         : key == kBmakeDpiRefKey
                             ? "\x82""c\x82o\x82h\x82\xF0\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x83""C\x83\x81\x81[\x83W\x90}"
                               "\x8C`" /* ＤＰＩを参照するイメージ図形 */
                             : "\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x83""C\x83\x81\x81[\x83W\x8D\xEC\x90\xAC\x98g"
                               /* 参照するイメージ作成枠 */;
    plugkit::panel_close();
    int kind = 0;
    const int i = pick_image_element(prompt, s.reference, &kind);
    // A cancelled pick changes no setting but still returns true, since the panel is already
    // closed and has to be built again.
    if (i < 0) return true;
    const ImageWords w = read_image(z, i);
    // The name button takes only the name and the DPI button only the resolution. The third button
    // takes both and, if the pick is a creation frame, its background, quality and colour depth as
    // well.
    if (key != kBmakeDpiRefKey) image_settings_set_file(s, w.name);
    if (key != kBmakeNameRefKey) s.resolution = image_resolution_of(i, kind);
    if (key == kBmakeAllRefKey && kind == kImageFrames) {
        s.background = background_of_word(w.colour_word);
        s.quality_choice = quality_code_to_choice(w.quality);
        s.colour_bits = usable_colour_bits(colour_bits_of(w.colour_bits));
    }
    return true;
}

// The chosen type's file name of the settings, relative to the drawing's
// folder.
std::string bmake_file_name(ImageCommandSettings& s)
{
    // Also updates s.chosen. The name is first resolved against the drawing's folder and then made
    // relative to it, the same folder bmake_target_allowed later resolves it against. The type
    // index must be valid for kImageExtensions.
    s.chosen = image_settings_name(s) + kImageExtensions[s.type_index];
    return relative_to(s.folder, resolved_in(s.folder, s.chosen));
}

// Appends one frame at the drawing's end and returns its index, or -1 if it could not be written.
// On failure the last primitive and the modified flag stay as they were.
int bmake_write_frame(int x, int y, int width, int height, int resolution, int32_t background,
                      const std::string& name)
{
    ZumenRecord* z = plugkit::drawing();
    ImageWords w;
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    w.resolution = resolution;
    w.flags = kImageFrameFlag;
    w.colour_word = background_word(background);
    w.quality = 16;
    w.colour_bits = 24;
    w.name = name;
    const int at = plugkit::end_index(0);
    if (write_image(z, at, w, plugkit::work_area_start()) == 0) {
        plugkit::warning_sound();
        return -1;
    }
    plugkit::last_primitive() = at;
    plugkit::draw_suppressed() = 0;
    draw_image(at, 0);
    plugkit::modified() = 1;
    return at;
}

// Takes the name once, so every frame drawn before the panel returns carries the same file name.
// Refusing the start point ends the mode; refusing the end point only goes back to asking for a
// start.
void bmake_frames(ImageCommandSettings& s)
{
    const std::string name = bmake_file_name(s);
    while (!plugkit::host_closing()) {
        if (!plugkit::ask_point("\x98g\x8En\x93_" /* 枠始点 */, 2, plugkit::kNoRubber)) return;
        const plugkit::Point a = plugkit::input_point();
        plugkit::base_point_from_click();
        Xval* x = plugkit::xv();
        x->zoom_anchor_x = a.x;
        x->zoom_anchor_y = a.y;
        plugkit::rubber_style() = 1;
        if (!plugkit::ask_point("\x8FI\x93_" /* 終点 */, 0, 2)) continue;
        const plugkit::Point b = plugkit::input_point();
        plugkit::base_point_from_click();
        // Sorts the corners so that width and height are never negative, whichever way the frame
        // was drawn: clicks at (300, 50) and (100, 200) give the corner (100, 50) and a size of
        // 200 x 150. The casts drop fractions.
        const int x1 = static_cast<int>(a.x < b.x ? a.x : b.x), x2 = static_cast<int>(a.x < b.x ? b.x : a.x);
        const int y1 = static_cast<int>(a.y < b.y ? a.y : b.y), y2 = static_cast<int>(a.y < b.y ? b.y : a.y);
        bmake_write_frame(x1, y1, x2 - x1, y2 - y1, static_cast<int>(s.resolution), s.background, name);
    }
}

// The selection of the change and image-creation modes: true with a run
// of at least one primitive joined to the drawing.
bool select_images_with_prompt(const char* prompt)
{
    while (!plugkit::host_closing()) {
        if (!plugkit::select_run(prompt)) return false;
        plugkit::set_marker(plugkit::run_start(), 0);
        // The marker itself takes the slot at run_start, so a difference of 1 is an empty run:
        // with a start of 500, an end of 501 holds nothing and 502 is the least accepted. Callers
        // therefore begin at run_start + 1.
        if (plugkit::run_end() - plugkit::run_start() >= 2) return true;
        plugkit::warning_sound();
    }
    return false;
}

// Changes frames by copying: each selected frame is copied behind the run, the switched-on values
// are written into the copy, and the original is deleted. Selected primitives that are not
// creation frames stay untouched. The prompt comes back after each run until the selection is
// refused.
void bmake_change(ImageCommandSettings& s)
{
    ZumenRecord* z = plugkit::drawing();
    s.chosen = image_settings_name(s) + kImageExtensions[s.type_index];
    while (select_images_with_prompt("\x95\xCF\x8DX\x82\xB7\x82\xE9\x83""C\x83\x81\x81[\x83W\x83""f\x81[\x83^"
                                     /* 変更するイメージデータ */)) {
        const int first = plugkit::run_start(), last = plugkit::run_end();
        // Gives the drawing an end behind the run before anything is copied. With a run from 500
        // to 520, the copies go in from 521 and slot 520 keeps them apart from the originals.
        plugkit::put_end_marker(last + 1);
        int destination = last + 1;
        // Stopping at last keeps the loop from reaching the new copies and changing them again.
        for (int i = first + 1; i < last && plugkit::type16(i) != -1; ++i) {
            if (plugkit::type16(i) <= 0 || image_element_kind(z, i) != kImageFrames) continue;
            const int at = plugkit::host<&Xproc::host_copy_primitive>(z, i, destination);
            // A failed copy ends this run early; its original and the frames after it stay as they
            // were, and the marker is still cleared below.
            if (at < 0) break;
            destination = at;
            int32_t* const* a = z->slot_array;
            // The frame's values sit in the third slot of the element: resolution in word 1,
            // background in word 5, and in word 6 the quality in the low byte with the depth in
            // the byte above.
            if (s.frame_dpi_switch != 0) a[1][at + 2] = static_cast<int32_t>(s.resolution);
            // Clears only the depth byte, so the quality survives: 0x1810 (depth 24, quality 16)
            // set to depth 8 becomes 0x0810.
            if (s.depth_switch != 0) a[6][at + 2] = (a[6][at + 2] & ~0xFF00) | (s.colour_bits & 0xFF) << 8;
            if (s.background_switch != 0) a[5][at + 2] = background_word(s.background);
            if (s.quality_switch != 0)
                a[6][at + 2] = (a[6][at + 2] & ~0xFF) | (quality_choice_to_code(s.quality_choice) & 0xFF);
            if (s.extension_switch != 0 || s.name_switch != 0)
                store_image_name(z, at, image_new_name(s, image_name(z, at)));
            // The original goes only after its copy is complete, so a failed copy never loses a
            // frame.
            plugkit::host<&Xproc::delete_primitive_current>(i);
            plugkit::modified() = 1;
        }
        // Clears the barrier between the old run and the copies, so that the copies belong to the
        // drawing; the end is now the one behind them.
        plugkit::set_marker(last, 0);
    }
}

// Writing a frame's file is confined to the drawing's folder.
bool bmake_target_allowed(ZumenRecord* z, int i, const std::string& folder)
{
    // Checks the resolved path rather than the stored name, because a relative name can still lead
    // out of the folder.
    const std::string target = resolved_in(folder, image_name(z, i));
    if (plugkit::file_target_inside(folder, target)) return true;
    plugkit::warning_sound();
    char text[1400];
    // snprintf cuts the message to the buffer, so a very long path is shown shortened.
    std::snprintf(text, sizeof text, kBmakeOutside, plugkit::shown_path(target).c_str());
    plugkit::host<&Xproc::prompt_wait_input>(static_cast<const char*>(text));
    return false;
}

void bmake_images(ImageCommandSettings& s)
{
    ZumenRecord* z = plugkit::drawing();
    // Without image processing in the host nothing can be rendered; after the message run_bmake
    // shows the panel again.
    if (plugkit::xv()->image_kit_on == 0) {
        plugkit::warning_sound();
        plugkit::host<&Xproc::prompt_wait_input>(
            "\x82\xB1\x82\xCC\x8B@\x94\\\x82\xCD\x83""C\x83\x81\x81[\x83W\x8F\x88\x97\x9D\x82""c\x82k\x82k\x82\xF0\x95K"
            "\x97v\x82\xC6\x82\xB5\x82\xDC\x82\xB7\x81"
            "B" /* この機能はイメージ処理ＤＬＬを必要とします。 */);
        return;
    }
    while (select_images_with_prompt("\x83""C\x83\x81\x81[\x83W\x83t\x83@\x83""C\x83\x8B\x8D\xEC\x90\xAC"
                                     /* イメージファイル作成 */)) {
        const int first = plugkit::run_start(), last = plugkit::run_end();
        for (int i = first + 1; i < last && plugkit::type16(i) != -1; ++i) {
            if (image_element_kind(z, i) != kImageFrames) continue;
            // A refused frame is skipped with its message and the rest of the run is still
            // rendered. The frames themselves are not changed here.
            if (bmake_target_allowed(z, i, s.folder)) plugkit::host<&Xproc::image_regenerate_for_primitive>(z, i);
        }
    }
}

}  // namespace

// Alternates between the panel and the chosen mode: input result 1 runs the mode and then shows
// the panel again, any other result ends the command. Undo checkpoints at both ends enclose all
// the changes of one run.
void run_bmake()
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return;
    plugkit::undo_checkpoint();
    ImageCommandSettings s;
    image_settings_init(s);
    s.folder = drawing_folder();
    image_settings_load(s);
    bool ended = false;
    plugkit::Point at{-1, -1};
    while (!ended && !plugkit::host_closing()) {
        bmake_panel(s, at);
        bmake_enable_by_mode(s, 0);
        plugkit::panel_show();
        // Remembers what the panel was built for, so pressing the current type or mode again does
        // nothing.
        int shown_mode = s.mode, shown_type = s.type_index;
        bool rebuild = false;
        for (;;) {
            if (plugkit::panel_input("")) {
                const int key = plugkit::panel_key();
                // Keeps the place of the panel, so after a change of type it is rebuilt where it
                // stood.
                at = plugkit::panel_position();
                if (key == kBmakeTypeKey && s.type_index != shown_type) {
                    rebuild = true;
                } else if (key == kBmakeAllOnKey || key == kBmakeAllOffKey) {
                    bmake_set_switches(s, key == kBmakeAllOnKey ? 1 : 0);
                } else if (key == kBmakeModeKey && s.mode != shown_mode) {
                    shown_mode = s.mode;
                    bmake_enable_by_mode(s, 2);
                } else if (key >= kBmakeFileKey && key <= kBmakeAllRefKey) {
                    // Shown again at the pointer after the dialog or pick.
                    at = {-1, -1};
                    rebuild = bmake_reference(s, key);
                }
                if (rebuild) break;
                if (plugkit::host_closing()) break;
                continue;
            }
            if (plugkit::host_closing()) break;
            // Frames need a positive resolution. A value of 0 or less becomes 300, and the panel
            // waits again so that the user sees it before drawing.
            if (plugkit::input_result() == 1 && s.mode == 0 && s.resolution <= 0) {
                s.resolution = 300;
                plugkit::refresh_bound(&s.resolution);
                continue;
            }
            break;
        }
        if (rebuild) {
            plugkit::panel_close();
            continue;
        }
        plugkit::panel_close();
        at = {-1, -1};
        // Clamping comes before saving and before the modes run, so both work with the clamped
        // values. The settings are saved even when the panel is cancelled.
        image_settings_clamp(s);
        image_settings_save(s);
        if (plugkit::input_result() != 1 || plugkit::host_closing()) {
            ended = true;
        } else if (s.mode == 0) {
            bmake_frames(s);
        } else if (s.mode == 1) {
            bmake_change(s);
        } else if (s.mode == 2) {
            bmake_images(s);
        }
    }
    plugkit::undo_checkpoint();
    // The loop has no return of its own, so every run that initialised the settings gets here to
    // free their strings.
    image_settings_free_strings(s);
}

}  // namespace pageimage
