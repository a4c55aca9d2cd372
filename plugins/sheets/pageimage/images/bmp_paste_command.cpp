// MAKE_BMP_DATA, pasting image files: an image at its natural size for a
// resolution dragged to its place, or stretched between two points
// (optionally keeping its aspect); renaming pasted images' files or sizing
// them for a new resolution; fitting an image's height or width to its
// picture; opening an image in the desktop's image viewer.
#include <cmath>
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
#include "plugins/sheets/pageimage/images/image_paste.h"
#include "plugins/sheets/pageimage/pageimage_run.h"

namespace pageimage {

namespace {

constexpr int kPasteTitleKey = 501;
constexpr int kPasteModeKey = 190;
constexpr int kPasteTypeKey = 510;
constexpr int kPasteNameSwitchKey = 502;
constexpr int kPasteMethodKey = 503;
// The four picking buttons must keep consecutive numbers: run_make_bmp_data sends the whole range
// 185 to 188 to paste_reference. An unrelated key placed in that range would be handled as a pick.
constexpr int kPasteFileKey = 185;
constexpr int kPasteNameRefKey = 186;
constexpr int kPasteDpiRefKey = 187;
constexpr int kPasteAllRefKey = 188;
constexpr int kPasteDropKey = 550;
// Keys of their own for the controls greyed together.
constexpr int kPasteFileRowsKey = 560;
constexpr int kPasteSwitchKey = 561;
constexpr int kPasteAspectKey = 562;
constexpr int kPasteDpiKey = 563;
constexpr int kPasteFilterKey = 564;
constexpr int kPasteShapingKey = 565;
constexpr int kPasteShapingDpiKey = 566;
constexpr int kPasteRows = 12;
constexpr int kPasteColumns = 48;

// Values the shaping options put into edit_mode. paste_shape returns at once for a value outside
// these four.
constexpr int kFitHeight = 200;
constexpr int kFitWidth = 201;
constexpr int kDpiChange = 202;
constexpr int kEditImage = 204;

// Used as a printf format, so the single %s must stay. The literal is broken after some escapes
// because a hex escape takes in every hex digit that follows: "\x81F" would be read as one escape,
// not as byte 81 and the letter F.
constexpr const char* kPasteMissing =
    "\x8Cx\x8D\x90\x81""F\x91\xCE\x89\x9E\x82\xB7\x82\xE9\x83t\x83@\x83""C\x83\x8B[%s]\x82\xAA\x82\xA0\x82\xE8\x82\xDC"
    "\x82\xB9\x82\xF1\x81""B" /* 警告：対応するファイル[%s]がありません。 */;
constexpr const char* kPasteDropHint =
    "\x83R\x83}\x83\x93\x83h\x8BN\x93\xAE\x92\x86\x82\xC9\x83h\x83\x89\x83""b\x83O\x83h\x83\x8D\x83""b\x83v\x82\xB5\x82"
    "\xC4\x82\xA9\x82\xE7\x89\x9F\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B\x83G\x83N\x83X\x83v\x83\x8D\x81["
    "\x83\x89\x81[\x82\xA9\x82\xE7\x81""A\x83""C\x83\x81\x81[\x83W\x83t\x83@\x83""C\x83\x8B\x82\xF0\x81""B"
    /* コマンド起動中にドラッグドロップしてから押してください。エクスプローラーから、イメージファイルを。 */;

// The rubber band of the two-point placement, between the placement and
// the USSR hook.
struct PasteBand {
    // Negative while no band is active, and paste_rubber_band_draw then draws nothing. Otherwise
    // the temporary image is at end + 1.
    int end = -1;  // the end marker the temporary image stands behind
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The factors of the last drawing call, kept so that the erasing call can repeat them exactly.
    double sx = 1, sy = 1;
    int keep_aspect = 0;
    // 1 when the next hook call computes new factors and draws, 0 when it must repeat the stored
    // ones.
    int toggle = 1;
};
// Shared state, because the hook takes no arguments. run_make_bmp_data resets it on entry and at
// its normal end.
PasteBand g_paste_band;

// Lays out the controls for s.mode. They are given addresses of fields in s, so s must outlive the
// panel; run_make_bmp_data holds it across rebuilds.
void paste_panel(ImageCommandSettings& s, plugkit::Point at)
{
    image_panel_begin(kPasteRows, kPasteColumns, at);
    image_heading(0, 0, 13, "\x83""C\x83\x81\x81[\x83W\x93\\\x95t" /* イメージ貼付 */, kPasteTitleKey);
    plugkit::add_options(0, 14, 37, &s.mode, 0, kPasteModeKey,
                         {"\x93\\\x95t\x98g" /* 貼付枠 */, "\x95\xCF\x8DX" /* 変更 */, "\x90\xAE\x8C`" /* 整形 */});
    // Shaping has rows of its own and leaves early; the other two modes share the layout further
    // down.
    if (s.mode == 2) {
        struct Choice {
            int row, last, value;
            const char* label;
        };
        static const Choice choices[] = {
            {2, 45, kFitHeight, "\x8D\x82\x82\xB3\x82\xF0\x92\xB2\x90\xAE\x82\xB5\x82\xC4\x90\xAE\x8C`" /* 高さを調整して整形 */},
            {3, 45, kFitWidth, "\x95\x9D\x82\xF0\x92\xB2\x90\xAE\x82\xB5\x82\xC4\x90\xAE\x8C`" /* 幅を調整して整形 */},
            {4, 14, kDpiChange, "\x82""c\x82o\x82h\x82\xCC\x95\xCF\x8DX" /* ＤＰＩの変更 */},
            {5, 45, kEditImage, "\x83""C\x83\x81\x81[\x83W\x82\xCC\x95\xD2\x8FW" /* イメージの編集 */}};
        for (const Choice& c : choices)
            plugkit::add_control(c.row, 1, c.last, plugkit::kOptionButton, 1, c.label, c.value, 0, 0, 0, &s.edit_mode,
                                 nullptr, kPasteShapingKey);
        image_dpi_row(4, 15, 30, s, kPasteShapingDpiKey, "\x82""c\x82o\x82h" /* ＤＰＩ */);
        image_button(4, 31, 34, "\x90}" /* 図 */, kPasteDpiRefKey);
        return;
    }
    image_heading(1, 1, 24, "\x93\\\x82\xE8\x95t\x82\xAF\x82\xE9\x83t\x83@\x83""C\x83\x8B" /* 貼り付けるファイル */,
                  kPasteFileRowsKey);
    // In change mode the boxes choose which parts of an existing image are altered, here the
    // extension and below it the name. Pasting needs both parts, so it shows no boxes.
    if (s.mode == 1) image_check(2, 1, 2, nullptr, &s.extension_switch, kPasteSwitchKey);
    image_type_row(2, 3, 22, 25, 46, s, kPasteTypeKey);
    if (s.mode == 1) image_check(3, 1, 2, nullptr, &s.name_switch, kPasteNameSwitchKey);
    image_name_field(3, 3, 26, s, kPasteFileRowsKey);
    image_button(3, 27, 28, "\x90}" /* 図 */, kPasteNameRefKey);
    image_button(3, 29, 36, "\xCC\xA7\xB2\xD9\x8EQ\x8F\xC6" /* ﾌｧｲﾙ参照 */, kPasteFileKey);
    image_button(4, 27, 36, "\xC4\xDE\xDB\xAF\xCC\xDF\xB9\xDE\xAF\xC4" /* ﾄﾞﾛｯﾌﾟｹﾞｯﾄ */, kPasteDropKey);
    image_heading(5, 1, 24, "\x93\\\x82\xE8\x95t\x82\xAF\x95\xFB\x96@" /* 貼り付け方法 */, kPasteFileRowsKey);
    // When changing, the resolution is an optional extra. When pasting, the same rows hold a
    // choice stored in placement: 0 for the size given by the resolution, 1 for two points.
    if (s.mode == 1) {
        image_check(6, 1, 12, "\x82""c\x82o\x82h\x95\xCF\x8DX" /* ＤＰＩ変更 */, &s.paste_dpi_switch, kPasteMethodKey);
    } else {
        plugkit::add_control(6, 1, 12, plugkit::kOptionButton, 1, "\x82""c\x82o\x82h\x8Ew\x92\xE8" /* ＤＰＩ指定 */, 0,
                             0, 0, 0, &s.placement, nullptr, kPasteMethodKey);
        plugkit::add_control(7, 1, 12, plugkit::kOptionButton, 1, "\x82Q\x93_\x8Ew\x92\xE8" /* ２点指定 */, 1, 0, 0,
                             0, &s.placement, nullptr, kPasteMethodKey);
        image_check(7, 15, 32, "\x8F""c\x89\xA1\x94\xE4\x82\xF0\x95\xDB\x8E\x9D\x82\xB7\x82\xE9" /* 縦横比を保持する */,
                    &s.keep_aspect, kPasteAspectKey);
    }
    image_dpi_row(6, 15, 26, s, kPasteDpiKey);
    image_button(6, 27, 28, "\x90}" /* 図 */, kPasteDpiRefKey);
    image_heading(9, 1, 24, "\x83""f\x81[\x83^\x82\xCC\x8EQ\x8F\xC6" /* データの参照 */, kPasteFileRowsKey);
    image_button(10, 1, 12, "\x90}\x96\xCA\x82\xF0\x8EQ\x8F\xC6" /* 図面を参照 */, kPasteAllRefKey);
    image_reference_buttons(10, 15, 32, s, kPasteFilterKey);
}

// Builds the panel of the mode; true when the panel must be built again
// (a pick closed it, or the mode or type changed).
bool paste_reference(ImageCommandSettings& s, int key)
{
    ZumenRecord* z = plugkit::drawing();
    // The file dialog starts from the name and extension now set. This branch leaves the panel
    // open, but still asks for a rebuild because the chosen file may alter what the panel shows.
    if (key == kPasteFileKey) {
        s.chosen = image_settings_name(s) + kImageExtensions[s.type_index];
        s.chosen = choose_image_file(s.chosen, s.folder);
        image_settings_set_file(s, s.chosen);
        return true;
    }
    const char* prompt =
        key == kPasteNameRefKey
            ? "\x96\xBC\x91O\x82\xF0\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x83""C\x83\x81\x81[\x83W\x90}\x8C`" /* 名前を参照するイメージ図形 */
        : key == kPasteDpiRefKey
            ? "\x82""c\x82o\x82h\x82\xF0\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x83""C\x83\x81\x81[\x83W\x90}\x8C`" /* ＤＰＩを参照するイメージ図形 */
            : "\x8EQ\x8F\xC6\x82\xB7\x82\xE9\x83""C\x83\x81\x81[\x83W\x93\\\x95t\x98g" /* 参照するイメージ貼付枠 */;
    // The panel is closed before the pick in the drawing, so every return after this point must
    // ask for a rebuild, even when nothing was picked.
    plugkit::panel_close();
    int kind = 0;
    const int i = pick_image_element(prompt, s.reference, &kind);
    if (i < 0) return true;
    // The two tests exclude rather than select: the name button (186) takes only the file, the
    // resolution button (187) only the resolution, and the last button (188) passes both tests and
    // takes both.
    if (key != kPasteDpiRefKey) image_settings_set_file(s, image_name(z, i));
    if (key != kPasteNameRefKey) s.resolution = image_resolution_of(i, kind);
    return true;
}

void paste_drop(ImageCommandSettings& s)
{
    // The path the window's document route recorded last (a file dropped
    // on the window, or chosen with File > Open while a command runs).
    const char* recorded = plugkit::xv()->view_strings[0];
    // A null entry and an empty one are treated alike: both show the hint and leave the settings
    // unchanged.
    const std::string dropped = recorded != nullptr ? recorded : "";
    if (dropped.empty()) {
        plugkit::set_prompt(kPasteDropHint);
        plugkit::host<&Xproc::prompt_wait_current>();
        return;
    }
    // Kept relative to s.folder, the form in which paste_images stores names too.
    image_settings_set_file(s, relative_to(s.folder, dropped));
    plugkit::refresh_bound(&s.resolution);
    plugkit::refresh_bound(&s.colour_bits);
}

// Converts a pixel size to drawing units at the set resolution. False means that a side came out
// as 0; the outputs have been written even then, so callers must test the result before using
// them.
bool paste_natural_size(const ImageCommandSettings& s, int pw, int ph, int& width, int& height)
{
    width = units_of_pixels(pw, s.resolution, plugkit::unit_factor(), plugkit::drawing_scale());
    height = units_of_pixels(ph, s.resolution, plugkit::unit_factor(), plugkit::drawing_scale());
    return width != 0 && height != 0;
}

int paste_host_round(double v) { return plugkit::host<&Xproc::host_round_to_int>(v); }

// A pasted image at the end of the list, drawn.
int paste_write_image(const std::string& name, int x, int y, int width, int height)
{
    ZumenRecord* z = plugkit::drawing();
    ImageWords w;
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    w.name = name;
    const int at = plugkit::end_index(0);
    // A result of 0 means nothing was written; the caller gets -1 and stops pasting. Elements in
    // the drawing's list are written with work_area_start() as the last argument, while the
    // preview, which itself starts there, passes z->mat.
    if (write_image(z, at, w, plugkit::work_area_start()) == 0) {
        plugkit::warning_sound();
        return -1;
    }
    plugkit::last_primitive() = at;
    plugkit::draw_suppressed() = 0;
    draw_image(at, 0);
    return at;
}

// Placement by two points; 1 placed, 0 ended.
int paste_by_two_points(const ImageCommandSettings& s, const std::string& name, int width, int height)
{
    ZumenRecord* z = plugkit::drawing();
    PasteBand& b = g_paste_band;
    // Refusing the second point starts again from the first; refusing the first point returns 0,
    // which also ends the loop in paste_images.
    for (;;) {
        if (plugkit::host_closing()) return 0;
        if (!plugkit::ask_point("\x98g\x8En\x93_" /* 枠始点 */, 2, plugkit::kNoRubber)) return 0;
        const plugkit::Point p = plugkit::input_point();
        const int x1 = static_cast<int>(p.x), y1 = static_cast<int>(p.y);
        plugkit::base_point_from_click();
        // The image is written one place behind the end marker, so the list still ends before it
        // while the second point is awaited, and giving it up needs no deletion.
        b.end = plugkit::end_index(0);
        ImageWords w;
        w.x = x1;
        w.y = y1;
        w.width = width;
        w.height = height;
        w.name = name;
        if (write_image(z, b.end + 1, w, plugkit::work_area_start()) == 0) {
            plugkit::warning_sound();
            return 0;
        }
        b.x1 = x1;
        b.y1 = y1;
        b.x2 = x1 + width;
        b.y2 = y1 + height;
        // Must be 1 before the wait begins, so that the first hook call computes factors for this
        // image instead of repeating those of an earlier one.
        b.toggle = 1;
        b.keep_aspect = s.keep_aspect;
        b.sx = b.sy = 1;
        // During this wait paste_rubber_band_draw shows the image, using the values just put into
        // the band.
        if (!plugkit::ask_point("\x82\xC7\x82\xB1\x82\xD6" /* どこへ */, 1, plugkit::kRubberOwn)) {
            plugkit::put_end_marker(b.end);
            continue;
        }
        const int image = b.end + 1;
        // Clearing the marker lets the list run on into the temporary image, which thereby becomes
        // a real element without being copied. This may happen only once the second point is
        // given.
        plugkit::set_marker(b.end, 0);
        const plugkit::Point q = plugkit::input_point();
        // Computed afresh from the accepted point, since the band's stored factors belong to the
        // last cursor position drawn.
        const PasteFactors f = paste_factors(b.x1, b.y1, b.x2, b.y2, b.keep_aspect, q.x, q.y);
        b.sx = f.sx;
        b.sy = f.sy;
        int32_t* const* a = z->slot_array;
        double ix = x1, iy = y1, sx = f.sx, sy = f.sy;
        // A negative factor means the second point lies on the other side of the first. The stored
        // size must stay positive, so the corner is moved instead. With x1 = 100, width = 50 and
        // sx = -2, ix becomes 50 and sx 2; the corner lands at 100 + (50 - 100) * 2 = 0 and the
        // width is 100, so the image ends at the first point.
        if (sx < 0) {
            ix = x1 - width;
            sx = -sx;
        }
        if (sy < 0) {
            iy = y1 - height;
            sy = -sy;
        }
        // Scaled about the first point.
        a[3][image] = paste_host_round(x1 + (ix - x1) * sx);
        // Without mirroring iy equals y1, the product is zero and the corner stays on the first
        // point.
        a[4][image] = paste_host_round(y1 + (iy - y1) * sy);
        // An image spans several consecutive slots: its position is in rows 3 and 4 of the first,
        // its size in rows 5 and 6 of the second, and its resolution in row 1 of the third, as
        // paste_resize shows.
        a[5][image + 1] = paste_host_round(width * sx);
        a[6][image + 1] = paste_host_round(height * sy);
        plugkit::last_primitive() = image;
        plugkit::draw_suppressed() = 0;
        draw_image(image, 0);
        plugkit::base_point_from_click();
        // Stops the hook from drawing the image as a band now that it belongs to the list.
        b.end = -1;
        return 1;
    }
}

// Pastes the same file again and again until a point is refused, the pixel size cannot be read or
// an image cannot be written. Control then returns to the panel.
void paste_images(ImageCommandSettings& s)
{
    while (!plugkit::host_closing()) {
        s.chosen = image_settings_name(s) + kImageExtensions[s.type_index];
        // Resolved against the drawing's folder first and then made relative to it, so that the
        // stored name follows from the full path, however the file was entered.
        const std::string full = resolved_in(s.folder, s.chosen);
        const std::string name = relative_to(s.folder, full);
        int pw = 0, ph = 0;
        if (!image_pixel_size(name, pw, ph)) {
            plugkit::warning_sound();
            return;
        }
        if (s.placement == 0) {
            int width = 0, height = 0;
            if (!paste_natural_size(s, pw, ph, width, height)) {
                plugkit::warning_sound();
                return;
            }
            // The preview in the work area, dragged by the host.
            ZumenRecord* z = plugkit::drawing();
            ImageWords w;
            w.width = width;
            w.height = height;
            w.name = name;
            // The preview lives in the work area, apart from the drawing's own list; the image
            // that stays is written separately by paste_write_image.
            const int preview = plugkit::work_area_start();
            if (write_image(z, preview, w, z->mat) == 0) {
                plugkit::warning_sound();
                return;
            }
            plugkit::set_drag_transform(0, 0, 1, 1, 0);
            plugkit::set_drag_base_point({0, 0});
            plugkit::drag_first_primitive() = preview;
            const bool placed = plugkit::wait_point(1, plugkit::kRubberDragBlock);
            // Comes before the result is tested, so the preview is dropped whether the point was
            // given or refused.
            plugkit::put_end_marker(preview);
            if (!placed) return;
            const plugkit::Point p = plugkit::input_point();
            if (paste_write_image(name, static_cast<int>(p.x), static_cast<int>(p.y), width, height) < 0) return;
        } else {
            // The resolution plays no part here. This is only a starting size, which the factors
            // from the second point then scale.
            const int width = paste_host_round(pw / plugkit::unit_factor() + 0.5);
            const int height = paste_host_round(ph / plugkit::unit_factor() + 0.5);
            if (paste_by_two_points(s, name, width, height) == 0) return;
        }
        // Reached only after an image has really been placed, so a refused point does not mark the
        // drawing as changed.
        plugkit::modified() = 1;
    }
}

// Sets resolution and size together so that they agree. If either side would come out as 0, the
// element keeps both old values.
void paste_resize(ZumenRecord* z, int at, const ImageCommandSettings& s, int pw, int ph)
{
    int width = 0, height = 0;
    if (!paste_natural_size(s, pw, ph, width, height)) return;
    z->slot_array[1][at + 2] = paste_host_round(s.resolution);
    z->slot_array[5][at + 1] = width;
    z->slot_array[6][at + 1] = height;
}

void paste_change(ImageCommandSettings& s)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        const int picked = pick_image_element(
            "\x95\xCF\x8DX\x82\xB7\x82\xE9\x83""C\x83\x81\x81[\x83W\x83""f\x81[\x83^" /* 変更するイメージデータ */,
            kPastedImages);
        if (picked < 0) return;
        // The element gets a new index here, so from now on only at may be used, not picked.
        const int at = move_image_to_end(picked);
        if (at < 0) {
            plugkit::warning_sound();
            continue;
        }
        const std::string renamed = image_new_name(s, image_name(z, at));
        int pw = 0, ph = 0;
        // A missing file is reported but does not stop the change: the new name is still stored
        // when asked for, and only the resizing, which needs the pixel size, is left out.
        const bool sized = image_pixel_size(renamed, pw, ph);
        if (!sized) {
            plugkit::warning_sound();
            char text[1400];
            // A long name is cut to fit the buffer, and the text stays terminated.
            std::snprintf(text, sizeof text, kPasteMissing, renamed.c_str());
            plugkit::host<&Xproc::prompt_wait_input>(static_cast<const char*>(text));
        }
        // Called while the element still has its old size and name; the call with 0 follows once
        // the new ones are in place. Changes to the element belong between the two.
        draw_image(at, 2);
        if (s.paste_dpi_switch != 0 && sized) paste_resize(z, at, s, pw, ph);
        if (s.extension_switch != 0 || s.name_switch != 0) store_image_name(z, at, renamed);
        draw_image(at, 0);
        plugkit::modified() = 1;
    }
}

void paste_shape(ImageCommandSettings& s)
{
    ZumenRecord* z = plugkit::drawing();
    const int mode = s.edit_mode;
    // A value that matches none of the options leads straight back to the panel.
    if (mode != kFitHeight && mode != kFitWidth && mode != kDpiChange && mode != kEditImage) return;
    for (;;) {
        const char* prompt =
            mode == kFitHeight  ? "\x8D\x82\x82\xB3\x82\xF0\x92\xB2\x90\xAE\x82\xB7\x82\xE9\x90}\x8C`" /* 高さを調整する図形 */
            : mode == kFitWidth ? "\x95\x9D\x82\xF0\x92\xB2\x90\xAE\x82\xB7\x82\xE9\x90}\x8C`" /* 幅を調整する図形 */
            : mode == kDpiChange
                ? "\x95\xCF\x8DX\x82\xB7\x82\xE9\x83""C\x83\x81\x81[\x83W\x90}\x8C`" /* 変更するイメージ図形 */
                : "\x95\xD2\x8FW\x82\xB7\x82\xE9\x90}\x8C`" /* 編集する図形 */;
        int i = pick_image_element(prompt, kPastedImages);
        if (i < 0) return;
        // Editing only opens the file: it leaves the drawing unmodified and returns after one
        // image, whereas the other three modes go on to the next pick.
        if (mode == kEditImage) {
            // Only the image types go to the desktop's opener.
            const std::string name = image_name(z, i);
            if (is_image_type(name))
                plugkit::host<&Xproc::host_open_document>(resolved_in(s.folder, name).c_str(), "", 1);
            else
                plugkit::warning_sound();
            return;
        }
        // Only the resolution change moves the element to the end of the list, and i must then
        // take the new index. Fitting alters the element where it stands.
        if (mode == kDpiChange) {
            i = move_image_to_end(i);
            if (i < 0) {
                plugkit::warning_sound();
                continue;
            }
            image_settings_set_file(s, image_name(z, i));
        }
        int pw = 0, ph = 0;
        if (!image_pixel_size(image_name(z, i), pw, ph)) {
            plugkit::warning_sound();
            continue;
        }
        draw_image(i, 2);
        if (mode == kDpiChange) {
            paste_resize(z, i, s, pw, ph);
        } else {
            // Height per width, with the cast preventing an integer division. A picture of 400 by
            // 300 pixels gives 0.75: an image 200 wide gets the height 150, and one 150 high gets
            // the width 150 / 0.75 = 200.
            const double ratio = static_cast<double>(ph) / pw;
            if (mode == kFitHeight)
                z->slot_array[6][i + 1] = paste_host_round(ratio * z->slot_array[5][i + 1]);
            else
                z->slot_array[5][i + 1] = paste_host_round(z->slot_array[6][i + 1] / ratio);
        }
        draw_image(i, 0);
        plugkit::modified() = 1;
    }
}

}  // namespace

// Called in pairs during the second-point wait: one call draws the scaled image at the cursor, the
// next repeats it to erase it.
void paste_rubber_band_draw()
{
    PasteBand& b = g_paste_band;
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || b.end < 0) return;
    // At most the preview limit, counted from this drawing, so that the
    // drawing and the erasing call draw the same.
    z->draw_limit = plugkit::preview_limit();
    z->draw_counter = 0;
    const plugkit::Point c = plugkit::cursor_point();
    const double wx = plugkit::host<&Xproc::screen_to_world_x_raw>(c.x);
    const double wy = plugkit::host<&Xproc::screen_to_world_y_raw>(c.y);
    if (b.toggle == 0) {
        // The erasing call draws what the drawing call drew.
        b.toggle = 1;
    } else {
        // The factors are stored in the band because the cursor may have moved before the erasing
        // call; computing them again there would leave traces of the old image.
        const PasteFactors f = paste_factors(b.x1, b.y1, b.x2, b.y2, b.keep_aspect, wx, wy);
        b.sx = f.sx;
        b.sy = f.sy;
        b.toggle = 0;
    }
    plugkit::pen_width_refresh() = 0;
    // Scales the temporary image about the first point, as paste_by_two_points does for the final
    // one, so the band shows the result to come.
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), b.end + 1, 7,
                                               plugkit::temp_draw_width(), b.x1, b.y1, b.sx, b.sy, 0.0, 0.0, 0.0);
}

void run_make_bmp_data()
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return;
    plugkit::undo_checkpoint();
    ImageCommandSettings s;
    image_settings_init(s);
    // Image names are resolved against this folder, so it must be set before the panel or a paste
    // uses them.
    s.folder = drawing_folder();
    image_settings_load(s);
    g_paste_band = PasteBand{};
    // Negative coordinates stand for no remembered position. A rebuild after a change of mode or
    // type reuses the place where the panel was.
    plugkit::Point at{-1, -1};
    bool ended = false;
    while (!ended && !plugkit::host_closing()) {
        paste_panel(s, at);
        plugkit::panel_show();
        // The controls write into s directly, so the mode and type the panel was built with are
        // kept to tell when its layout no longer fits.
        const int shown_mode = s.mode, shown_type = s.type_index;
        bool rebuild = false;
        for (;;) {
            if (plugkit::panel_input("")) {
                const int key = plugkit::panel_key();
                at = plugkit::panel_position();
                if ((key == kPasteModeKey || key == kPasteTitleKey) && s.mode != shown_mode) {
                    rebuild = true;
                } else if (key == kPasteTypeKey && s.type_index != shown_type) {
                    rebuild = true;
                } else if (key >= kPasteFileKey && key <= kPasteAllRefKey) {
                    // The remembered position is dropped for these buttons, so the rebuilt panel
                    // is not put back at its former place.
                    at = {-1, -1};
                    rebuild = paste_reference(s, key);
                } else if (key == kPasteDropKey) {
                    paste_drop(s);
                    rebuild = true;
                }
                if (rebuild || plugkit::host_closing()) break;
                continue;
            }
            if (plugkit::host_closing()) break;
            // Accepting with no resolution in paste mode fills in 300 and keeps the panel open, so
            // the value is seen and must be accepted again. This applies to two-point placement as
            // well.
            if (plugkit::input_result() == 1 && s.mode == 0 && s.resolution == 0) {
                s.resolution = 300;
                plugkit::refresh_bound(&s.resolution);
                continue;
            }
            break;
        }
        plugkit::panel_close();
        // A rebuild goes round with the settings as they are, neither clamped nor saved.
        if (rebuild) continue;
        at = {-1, -1};
        // Clamped before saving, so the stored values are the clamped ones. Both steps come before
        // the result is tested, so entries also survive a cancelled panel.
        image_settings_clamp(s);
        image_settings_save(s);
        // Only leaving the panel, or the host closing, ends the command. After a paste, change or
        // shaping the loop shows the panel again.
        if (plugkit::input_result() != 1 || plugkit::host_closing()) {
            ended = true;
        } else if (s.mode == 0) {
            paste_images(s);
        } else if (s.mode == 1) {
            paste_change(s);
        } else if (s.mode == 2) {
            paste_shape(s);
        }
    }
    // Leaves no active band behind, so a later hook call draws nothing.
    g_paste_band = PasteBand{};
    plugkit::undo_checkpoint();
    // Comes last, after the settings have been saved and the commands have finished with them.
    image_settings_free_strings(s);
}

}  // namespace pageimage
