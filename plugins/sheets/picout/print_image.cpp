// PICOUT: a small panel for the type (BMP, JPG, TIF), resolution, scale,
// paper, orientation and paper colour; a left click beside it writes the
// drawing's print image beside the drawing ("a\b.gyw" gives "a\b.TIF"),
// rendered by the host into a provisional image element behind the end of
// the primitive list.
#include <cstdint>
#include <string>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/picout/picout_commands.h"
#include "plugins/sheets/picout/print_paper.h"

namespace picout {

namespace {

constexpr int kPicoutTypeKey = 510;
constexpr int kPicoutColourKey = 511;
// The 21 paper names, codes 0 to 20, and one empty text after them.
constexpr int kPicoutNames = 22;
constexpr int32_t kPicoutContinuation = 0xFE00;
constexpr int32_t kPicoutImageMarker = 0xFFB0;
constexpr int32_t kPicoutRenderMark = 2;

// "この機能はイメージ処理機能を必要とします。"
constexpr const char* kPicoutNeedsImaging =
    "\x82\xB1\x82\xCC\x8B@\x94\x5C\x82\xCD\x83""C\x83\x81\x81[\x83W\x8F\x88\x97\x9D\x8B@\x94\x5C\x82\xF0\x95K\x97v\x82\xC6"
    "\x82\xB5\x82\xDC\x82\xB7\x81""B";
// "DPIは[Dot/Inch]のことです。TIF図面なら400が適当です。"
constexpr const char* kPicoutDpiHint =
    "DPI\x82\xCD[Dot/Inch]\x82\xCC\x82\xB1\x82\xC6\x82\xC5\x82\xB7\x81""BTIF\x90}\x96\xCA\x82\xC8\x82\xE7""400\x82\xAA"
    "\x93K\x93\x96\x82\xC5\x82\xB7\x81""B";
// "図面を保存してから作成してください。"
constexpr const char* kPicoutSaveFirst =
    "\x90}\x96\xCA\x82\xF0\x95\xDB\x91\xB6\x82\xB5\x82\xC4\x82\xA9\x82\xE7\x8D\xEC\x90\xAC\x82\xB5\x82\xC4\x82\xAD"
    "\x82\xBE\x82\xB3\x82\xA2\x81""B";

// The values the panel edits in place. `dpi` is a double because its input row works on a double;
// the others are bound as integers.
struct PicoutSettings {
    int32_t type = 2;
    int32_t paper = 2;
    double dpi = 400;
    int32_t colour = 16777215;
    int32_t orientation = 1;
};

// The key names, "papaer_locate" included, must match those in `picout_save`, or a stored value is
// no longer found.
void picout_load(PicoutSettings& s)
{
    s.type = plugkit::truncated(plugkit::read_number("img_code", 2));
    s.paper = plugkit::truncated(plugkit::read_number("paper_code", 2));
    s.dpi = plugkit::truncated(plugkit::read_number("prt_dpi", 400));
    s.colour = plugkit::truncated(plugkit::read_number("base_color", 16777215));
    s.orientation = plugkit::truncated(plugkit::read_number("papaer_locate", 1));
    // Values a panel cannot show are brought into its range.
    if (s.type < 0 || s.type > 2) s.type = 2;
    // `s.paper` also picks a name in the panel's display, so it has to be a valid code before the
    // panel is built.
    if (s.paper < 0 || s.paper >= kPaperCount) s.paper = 2;
    if (s.orientation != 0) s.orientation = 1;
    // Only the upper end is limited here; a value below 1 stays visible in the panel and is
    // refused in `run_picout`.
    if (s.dpi > 12000) s.dpi = 12000;
}

// The print scale is not among these values, since the panel edits it in the drawing's own record.
void picout_save(const PicoutSettings& s)
{
    plugkit::write_number("img_code", s.type);
    plugkit::write_number("paper_code", s.paper);
    plugkit::write_number("prt_dpi", s.dpi);
    plugkit::write_number("base_color", s.colour);
    plugkit::write_number("papaer_locate", s.orientation);
}

// A label only: the control gets no variable and no key.
void picout_caption(int row, int first, int last, const char* text)
{
    plugkit::add_control(row, first, last, plugkit::kPushButton, 98, text, 0, 0, 0, 0, nullptr, nullptr, 0);
}

// Builds the panel anew for each round. The controls hold the addresses of the fields of `s` and
// of the drawing's print scale, so both must outlive `panel_run`, and changes arrive there
// directly.
void picout_panel(PicoutSettings& s, char** names)
{
    ZumenRecord* z = plugkit::drawing();
    plugkit::panel_open(10, 40);
    const int w = plugkit::panel_columns();
    plugkit::add_control(0, 0, w - 1, plugkit::kPushButton, 1,
                         "\x88\xF3\x8D\xFC\x83""C\x83\x81\x81[\x83W\x83t\x83@\x83""C\x83\x8B\x82\xCC\x8D\xEC\x90\xAC"
                         /* 印刷イメージファイルの作成 */,
                         0, 0, 0, 0, nullptr, nullptr, 0);
    picout_caption(1, 4, 7, "\x8E\xED\x97\xDE" /* 種類 */);
    plugkit::add_options(1, 14, 31, &s.type, 0, kPicoutTypeKey, {"BMP", "JPG", "TIF"});
    plugkit::add_real_row(2, "\x82""c\x82o\x82h  " /* ＤＰＩ   */, 10, nullptr, 0, 0, &s.dpi, nullptr, 0, 12000, 100,
                          0, plugkit::kPlainNumber, 4, 19, 0, true);
    picout_caption(2, 20, w - 1, "[Dot/Inch]400\x82\xC5\x8F\x5C\x95\xAA" /* [Dot/Inch]400で十分 */);
    // Bound to `z->print_scale` itself, so a new scale stays with the drawing even when the panel
    // is left without writing an image.
    plugkit::add_real_row(3, "\x8Fk\x8E\xDA  1/" /* 縮尺  1/ */, 10, nullptr, 0, 0, &z->print_scale, nullptr, 0,
                          plugkit::kLargest, 100, 0, plugkit::kPlainNumber, 4, 19, 0, true);
    // This stepper and the name display after it share `s.paper`; stepping the code changes the
    // name shown.
    plugkit::add_control(4, 4, 13, plugkit::kStepper, 0, "\x97p\x8E\x86\x83T\x83""C\x83Y" /* 用紙サイズ */, 1, 1, 0,
                         kPaperCount - 1, &s.paper, nullptr, 0);
    plugkit::host<&Xproc::panel_add_control>(4, 14, 19, 14, 0, "", 0.0, 0.0, 0.0, static_cast<double>(kPicoutNames - 1),
                                             &s.paper, static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                             static_cast<double*>(nullptr), names, 0, -1.0, -1.0, -1.0, -1.0);
    // The index of the choice is the stored value: 0 is upright, 1 is lengthwise, as
    // `print_pixels` takes it.
    plugkit::add_options(4, 22, 29, &s.orientation, 0, 0, {"\x8F""c" /* 縦 */, "\x89\xA1" /* 横 */});
    picout_caption(5, 4, 13, "\x97p\x8E\x86\x83J\x83\x89\x81[" /* 用紙カラー */);
    plugkit::add_control(5, 14, 15, 18, 0, "", 0, 0, 0, 0, &s.colour, nullptr, kPicoutColourKey);
    picout_caption(6, 0, w - 1, "\x88\xEA\x8C\xFB\x83\x81\x83\x82" /* 一口メモ */);
    picout_caption(7, 0, w - 1,
                   "BMP Windows\x82\xCC\x95W\x8F\x80\x81""B\x83T\x83""C\x83Y\x82\xCD\x94n\x8E\xAD\x82\xC5\x82\xA9"
                   "\x82\xA2\x81""B" /* BMP Windowsの標準。サイズは馬鹿でかい。 */);
    picout_caption(8, 0, w - 1,
                   "JPG \x83""f\x83W\x83J\x83\x81\x8E\xCA\x90^\x82\xCC\x95W\x8F\x80\x81""B\x83J\x83\x89\x81[\x82\xC9"
                   "\x8B\xAD\x82\xA2\x81""B" /* JPG デジカメ写真の標準。カラーに強い。 */);
    picout_caption(9, 0, w - 1,
                   "TIF \x90}\x96\xCA\x95\xDB\x91\xB6\x82\xCC\x95W\x8F\x80\x81""B\x94\x92\x8D\x95\x82\xC5\x83T\x83""C"
                   "\x83Y\x82\xCD\x8F\xAC\x82\xB3\x82\xA2\x81""B" /* TIF 図面保存の標準。白黒でサイズは小さい。 */);
}

// The paper names as the panel's choice display shows them.
void picout_names(char** names)
{
    // Names are fetched by code, so the index in `names` equals the paper code that the panel
    // shows.
    auto n = [](int code) { return print_paper(code).name; };
    plugkit::host<&Xproc::set_string_choices>(names, 0, n(0), n(1), n(2), n(3), n(4), n(5), n(6), n(7), n(8), n(9));
    plugkit::host<&Xproc::set_string_choices>(names, 10, n(10), n(11), n(12), n(13), n(14), n(15), n(16), n(17),
                                              n(18), n(19));
    // The last group holds code 20 and the empty text; the nulls fill up the ten text arguments of
    // the call.
    plugkit::host<&Xproc::set_string_choices>(names, 20, n(20), "", static_cast<const char*>(nullptr),
                                              static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
                                              static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
                                              static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
                                              static_cast<const char*>(nullptr));
}

// A refusal: the warning sound and the text until the next input.
void picout_refuse(const char* text)
{
    plugkit::warning_sound();
    plugkit::host<&Xproc::prompt_wait_input>(text);
}

// Writes the provisional element at the work index and has the host render
// the drawing into its file; false when the arrays cannot hold it.
bool picout_render(const PicoutSettings& s, const std::string& path)
{
    ZumenRecord* z = plugkit::drawing();
    const int i = z->mau;
    // Counts 12 path bytes to a slot, plus one slot: 25 bytes give 3, and 24 bytes also give 3,
    // which leaves room for a terminator.
    const int name_slots = static_cast<int>(path.size()) / 12 + 1;
    // Tested before the first write, so a false result leaves the arrays untouched.
    if (i < 0 || i + 3 + name_slots > z->mat) return false;
    const PixelSize px = print_pixels(s.paper, s.dpi, s.orientation);
    // A plot scale of 0 would divide by zero in `units`, so 1 stands in for it.
    const double unit = z->plot_scale != 0 ? z->plot_scale : 1;
    // Pixels to drawing units by way of inches and millimetres: 400 pixels at 400 dpi are 25.4 mm,
    // which at print scale 1 and plot scale 0.001 makes 25400 units. The caller has already
    // refused a dpi below 1.
    auto units = [&](int pixels) {
        return plugkit::host<&Xproc::host_round_to_int>(pixels / s.dpi * z->print_scale * 25.4 / unit);
    };
    // A slot is spread over seven parallel arrays, one word in each, so the slot number is the
    // second index.
    auto put = [z](int slot, int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t w4, int32_t w5, int32_t w6) {
        const int32_t words[7] = {w0, w1, w2, w3, w4, w5, w6};
        for (int w = 0; w < 7; ++w) z->slot_array[w][slot] = words[w];
    };
    // Converting a double outside the int32 range is undefined in C++, so such a value, or a NaN,
    // becomes 0.
    const auto corner = [](double v) {
        return v > -2147483648.0 && v < 2147483648.0 ? static_cast<int32_t>(v) : 0;
    };
    put(i, plugkit::host<&Xproc::make_type_word>(15, 0), 1, plugkit::host<&Xproc::make_type_word>(15, 1),
        corner(z->header_values[0]), corner(z->header_values[1]), 0, 0);
    // Word 1 is only a placeholder 0 here; it is filled in once the number of path slots is known.
    put(i + 1, kPicoutContinuation, 0, plugkit::host<&Xproc::make_type_word>(0, 1), 0, kPicoutImageMarker,
        units(px.width), units(px.height));
    // Keeps the 24 colour bits and sets the top bit, so white 0xFFFFFF becomes 0x80FFFFFF. The
    // work is done unsigned because the top bit is the sign bit of an int32.
    const int32_t colour = static_cast<int32_t>(static_cast<uint32_t>(s.colour & 0xFFFFFF) | 0x80000000u);
    put(i + 2, kPicoutContinuation, plugkit::host<&Xproc::host_round_to_int>(s.dpi), px.width, px.height,
        kPicoutRenderMark, colour, 16 | (24 << 8));
    const int used = plugkit::host<&Xproc::host_set_char_data>(z, i + 3, path.c_str());
    // The three fixed slots plus those the path really took, which may differ from the estimate in
    // `name_slots`.
    z->slot_array[1][i + 1] = 3 + used;
    // The list has to be closed behind the new element before the host is asked to work on it.
    plugkit::put_end_marker(i + 3 + used);
    plugkit::host<&Xproc::image_regenerate_for_primitive>(z, i);
    return true;
}

}  // namespace

// Runs the panel in a loop: a refusal returns to it with the same settings, while leaving it or
// rendering ends the loop. Both ways out pass the closing undo checkpoint and the release of the
// names, so a new exit should use `break`, not `return`.
void run_picout()
{
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    if (z == nullptr || x == nullptr) return;
    plugkit::undo_checkpoint();
    char* names[kPicoutNames] = {};
    picout_names(names);
    PicoutSettings s;
    picout_load(s);
    for (;;) {
        picout_panel(s, names);
        plugkit::panel_run();
        // Only a left click goes on to write. Other input, or the program closing, leaves before
        // `picout_save`, so the stored settings stay as they were.
        if (plugkit::input_result() != 1 || plugkit::host_closing()) break;
        // Saved ahead of the checks, so even refused settings come back at the next run.
        picout_save(s);
        // Type 0, BMP, is let through without the imaging kit.
        if (s.type != 0 && x->image_kit_on == 0) {
            picout_refuse(kPicoutNeedsImaging);
            continue;
        }
        // The panel accepts values down to 0, and the rendering divides by the dpi.
        if (s.dpi < 1) {
            picout_refuse(kPicoutDpiHint);
            continue;
        }
        // A name is required, but either a drive or a directory is enough to give the place.
        if (z->file_name[0] == '\0' || (z->file_drive[0] == '\0' && z->file_dir[0] == '\0')) {
            // No place beside the drawing.
            picout_refuse(kPicoutSaveFirst);
            continue;
        }
        static const char* const kExtensions[3] = {"BMP", "JPG", "TIF"};
        // The parts are joined without adding a separator, so `file_dir` has to bring its own. The
        // extension index relies on `picout_load` and the three panel choices keeping the type
        // within 0 to 2.
        const std::string path =
            std::string(z->file_drive) + z->file_dir + z->file_name + "." + kExtensions[s.type];
        picout_render(s, path);
        break;
    }
    plugkit::undo_checkpoint();
    // The range includes its last index, hence 21 for the 22 entries.
    plugkit::host<&Xproc::free_string_range>(names, 0, kPicoutNames - 1);
}

}  // namespace picout
