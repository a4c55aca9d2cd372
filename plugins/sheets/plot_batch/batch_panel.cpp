// PLOT_BATCH: the full-window panel of a batch print, its settings
// memories and the list of the folder's drawings, drawn on the panel's
// picture row by row.
#include <algorithm>
#include <cstdio>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/plot_batch/batch_state.h"
#include "plugins/sheets/plot_batch/drawing_backup.h"

namespace plot_batch {

namespace {

using plugkit::add_control;
using plugkit::kCheckBox;
using plugkit::kOptionButton;
using plugkit::kPushButton;
using plugkit::kStepper;

// Keys the controls are registered under and panel_on_key switches on. Controls that share a key,
// such as the paper stepper and the paper drop-down, run the same case and are greyed together.
// Two places use bare numbers that must stay in step: the header buttons of panel_build use 320 to
// 325, and batch_preview disables 308, which is kKeyList.
enum PanelKeys : int {
    kKeyFrameSw = 201, kKeyFrameLayer = 202, kKeyPrintOn = 203, kKeyPrintList = 204, kKeyPrintOff = 205,
    kKeyNoPrintList = 206, kKeyFolder = 301, kKeyGreyed = 302, kKeyGreyed2 = 303, kKeyRun = 304,
    kKeyView = 305, kKeyView2 = 306, kKeyTypes = 307, kKeyList = 308, kKeyScroll = 310, kKeyRebuild = 311,
    kKeySortName = 320, kKeySortSelected = 325, kKeyAll = 330, kKeyNone = 331, kKeyInvert = 332,
    kKeySettings = 340, kKeyScaleMode = 341, kKeyScale = 342, kKeyPreview = 343, kKeyDpi300 = 350,
    kKeyDpi400 = 351, kKeyDpi600 = 352, kKeyDpi = 353, kKeyPaper = 354, kKeyPaperWidth = 355,
    kKeyPortrait = 356, kKeyPdf = 360, kKeySeparate = 361, kKeySuffix = 362
};
// Rows 0 to 9 hold the settings and the column headers. batch_preview writes this row as a plain
// 10, so moving the list means changing both.
constexpr int kListFirstRow = 10;

// The text is CP932 bytes. The literal is split after \x98 because a hex escape takes in all hex
// digits that follow it, and the next byte is the letter A, itself a hex digit. The same split is
// needed before letters such as B, C, b, c or e.
constexpr const char* kPromptBatch = "\x98""A\x91\xB1\x88\xF3\x8D\xFC";  // 連続印刷
constexpr const char* kFolderTitle = "\x98""A\x91\xB1\x88\xF3\x8D\xFC\x83z\x83\x8B\x83_\x8Ew\x92\xE8";  // 連続印刷ホルダ指定

// A paper choice: the name goes into the drop-down, and the long side is copied to paper_width2
// when the choice changes.
struct PanelPaper {
    const char* name;
    double long_side;
};
// Indexed by papaer_size_code2, so the order is part of the meaning of that setting. The count 21
// is repeated in panel_paper_names, in the range check of panel_on_key and, as the upper limit 20,
// in the two paper controls.
constexpr PanelPaper kPanelPapers[21] = {
    {"Free", 502}, {"A0", 1188}, {"A1", 840}, {"A2", 594}, {"A3", 420}, {"A4", 297}, {"A5", 210},
    {"A6", 148},   {"A7", 105},  {"A8", 74},  {"A9", 52},  {"B0", 1455}, {"B1", 1028}, {"B2", 727},
    {"B3", 514},   {"B4", 364},  {"B5", 257}, {"B6", 182}, {"B7", 128},  {"B8", 91},   {"B9", 64}};

// The fallbacks of 16 and 8 also keep the divisors in panel_size and panel_clicked_entry from
// being zero. batch_preview repeats the same fallbacks and must agree, or its picture would not
// lie over the list.
int panel_rh() { return plugkit::panel_row_height() > 0 ? plugkit::panel_row_height() : 16; }
int panel_cw() { return plugkit::panel_cell_width() > 0 ? plugkit::panel_cell_width() : 8; }
// Ten rows lie above the list and one is left below it, so a panel of 15 rows shows 4 entries. The
// lower bound of 1 keeps the list from having no row at all.
int panel_visible_rows(const BatchState& b) { return std::max(1, b.rows - 11); }

// Adds an edit field bound to a string alone; the number bindings are null. The address of the
// pointer is passed, so the variable holding it must live as long as the panel does.
void panel_text_field(int row, int first, int last, char** text, int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, 11, 1, static_cast<const char*>(nullptr), 0.0, 0.0,
                                             0.0, 0.0, static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr), text,
                                             key, -1.0, -1.0, -1.0, -1.0);
}

// Adds an edit field for one number between low and high. Callers bind either the integer or the
// real and pass null for the other.
void panel_number_field(int row, int first, int last, int32_t* integer, double* real, double low, double high,
                        int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, 11, 1, static_cast<const char*>(nullptr), 1.0, 0.0,
                                             low, high, integer, static_cast<int*>(nullptr), real,
                                             static_cast<double*>(nullptr), static_cast<char**>(nullptr), key,
                                             -1.0, -1.0, -1.0, -1.0);
}

// Gives the device context of the panel's picture: the bar's own one if it has it, otherwise one
// obtained for its bitmap. The result is null without a panel bar, so the caller has to test it.
HostDC panel_dc()
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    if (bar == nullptr) return nullptr;
    return bar->image_dc != nullptr ? bar->image_dc : offscreen_bitmap_dc(bar->image);
}

void panel_box(HostDC dc, double x1, double y1, double x2, double y2, int colour)
{
    plugkit::host<&Xproc::host_draw_line_or_box>(dc, x1, y1, x2, y2, colour, "BF", colour, -1);
}

void panel_text(HostDC dc, const std::string& text, double x, double y, int colour)
{
    if (text.empty()) return;
    // The text starts 2 pixels down and its size is the row height less 4, so in a 16-pixel row it
    // gets 12 and keeps clear of the neighbouring rows.
    plugkit::host<&Xproc::host_draw_text_on_dc>(dc, text.c_str(), static_cast<const char*>(nullptr), x, y + 2, colour,
                                                -1.0, panel_rh() - 4, 0.0, -1, 0, static_cast<const char*>(nullptr),
                                                -1, -1, 0, 0, 0, 0, 128, 0, 0, 0, 0);
}

// Whole characters of `text` within `cells` cells.
std::string panel_fit(const std::string& text, int cells)
{
    size_t n = 0;
    while (n < text.size()) {
        // In CP932 a one-byte character takes one cell and a two-byte one takes two, so bytes and
        // cells can be counted together. With 5 cells, three two-byte characters give 4 bytes, as
        // the third would need 6. A lead byte at the very end counts as one byte, which keeps
        // substr within the text.
        const size_t step = plugkit::cp932_lead_byte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
        if (n + step > static_cast<size_t>(std::max(0, cells))) break;
        n += step;
    }
    return text.substr(0, n);
}

// Paints one visible row of the list. `listed` holds indices into b.entries, so the row is first
// turned into a place in `listed` by adding the scroll, and that place into an entry. Rows past
// the end get a null entry and are painted blank.
void panel_draw_row(const BatchState& b, const std::vector<int>& listed, int r)
{
    HostDC dc = panel_dc();
    const FloatBar* bar = plugkit::xv()->panel_bar;
    if (dc == nullptr || bar == nullptr) return;
    const int cw = panel_cw(), rh = panel_rh();
    // This rectangle, from cell 2 and columns - 5 cells wide, must equal the one of the list
    // button in panel_build. With 120 columns of 8 pixels it starts at 16 and is 920 wide.
    const double x = 2 * cw, y = (kListFirstRow + r) * rh, width = (b.columns - 5) * cw;
    const int place = b.scroll + r;
    const BatchEntry* e = place < static_cast<int>(listed.size()) ? &b.entries[listed[place]] : nullptr;
    const bool selected = e != nullptr && e->selected == 1;
    // A selected entry whose last run left the result 99 gets a colour of its own, so failures can
    // be seen after printing. An unselected entry does not show its failure. `e` is not null
    // wherever `selected` is true.
    const int face = !selected ? bar->submenu_big : (e->result == 99 ? 0x0000FF : bar->submenu_small);
    const int pen = selected ? plugkit::xv()->SEL_TEXT_COLOR : plugkit::xv()->txm_color[2];
    panel_box(dc, x, y, x + width - 1, y + rh - 1, face);
    // The box is painted before this return, so a row that no longer shows an entry loses its old
    // text.
    if (e == nullptr) return;
    char number[16];
    std::snprintf(number, sizeof number, "%4d", place + 1);
    const int cells = b.columns - 5;
    panel_text(dc, number, x, y, pen);
    // Offsets count in cells from cell 2, half a cell inside each header: 4.5, 24.5, 30.5, 40.5
    // and 48.5 fall at 6.5, 26.5, 32.5, 42.5 and 50.5 of the panel, whose headers start at 6, 26,
    // 32, 42 and 50. A change to one side must be made on the other.
    double at = 4.5;
    panel_text(dc, panel_fit(e->name, static_cast<int>(std::min<double>(20 - 0.5, cells - at))), x + at * cw, y, pen);
    at += 20;
    // Columns that would start beyond the row are left out. A panel of 46 columns has 41 cells
    // here, so the count at 40.5 is still drawn and the comment at 48.5 is not.
    if (at < cells) panel_text(dc, batch_extension(e->type), x + at * cw, y, pen);
    at += 6;
    if (at < cells) panel_text(dc, panel_fit(e->date, static_cast<int>(cells - at)), x + at * cw, y, pen);
    at += 10;
    if (at < cells) panel_text(dc, std::to_string(e->count), x + at * cw, y, pen);
    at += 8;
    if (at < cells) panel_text(dc, panel_fit(e->comment, static_cast<int>(cells - at)), x + at * cw, y, pen);
}

// Repaints the whole list from the current entries and type switches, which is why changes of
// selection, type or order end in a call to it. All rows are painted first and the host is then
// asked to refresh them.
void panel_draw_list(BatchState& b)
{
    const std::vector<int> listed = batch_listed(b.entries, b.s.ext_sw);
    // The scroll steppers may go up to kMaxBatchEntries whatever the list holds, so the scroll is
    // brought within the present list here, before a row uses it.
    b.scroll = batch_scroll_within(b.scroll, static_cast<int>(listed.size()), panel_visible_rows(b));
    for (int r = 0; r < panel_visible_rows(b); ++r) panel_draw_row(b, listed, r);
    for (int r = 0; r < panel_visible_rows(b); ++r) plugkit::host<&Xproc::panel_refresh_row>(kListFirstRow + r);
}

// Derives which controls are enabled from the switches alone, so it can be called at any time
// after the controls exist and in any state.
void panel_greys(BatchState& b)
{
    Xval* x = plugkit::xv();
    const int pdf = x->pdf_output_sw == 1 ? 1 : 0;
    for (int key : {kKeyPaper, kKeyPaperWidth, kKeyPortrait, kKeyDpi300, kKeyDpi400, kKeyDpi600, kKeyDpi,
                    kKeySeparate, kKeySuffix})
        plugkit::set_controls_enabled(pdf, key, 1);
    // Mode 1 is the given scale and mode 2 the automatic fit. The scale field belongs to the
    // first, the paper frame switch to the second, and the frame layer needs mode 2 and its switch
    // together.
    const int mode = b.s.print_bairitu_sw;
    plugkit::set_controls_enabled(mode == 1 ? 1 : 0, kKeyScale, 1);
    plugkit::set_controls_enabled(mode == 2 ? 1 : 0, kKeyFrameSw, 1);
    plugkit::set_controls_enabled(mode == 2 && b.s.paper_layer_sw == 1 ? 1 : 0, kKeyFrameLayer, 1);
    plugkit::set_controls_enabled(b.s.print_on_layer_sw == 1 ? 1 : 0, kKeyPrintList, 1);
    plugkit::set_controls_enabled(b.s.print_off_layer_sw == 1 ? 1 : 0, kKeyNoPrintList, 1);
    for (int key : {kKeyGreyed, kKeyGreyed2, kKeyView, kKeyView2}) plugkit::set_controls_enabled(0, key, 1);
}

// Fits the panel into the view, counted in cells and less two each way, within 46 to 120 columns
// and at least 15 rows. A view of 1024 by 768 pixels with cells of 8 by 16 is 128 by 48 cells and
// gives 120 columns and 46 rows, 35 of them for the list. Without a view both sizes are 0 and the
// minimum results.
void panel_size(BatchState& b)
{
    Xval* x = plugkit::xv();
    const OffscreenBitmap* view = x->view_bitmap;
    const int vw = view != nullptr ? reinterpret_cast<const OffscreenBitmapHead*>(view)->width : 0;
    const int vh = view != nullptr ? reinterpret_cast<const OffscreenBitmapHead*>(view)->height : 0;
    const int w = vw / panel_cw(), h = vh / panel_rh();
    b.columns = w < 48 ? 46 : std::min(120, w - 2);
    b.rows = h < 17 ? 15 : h - 2;
}

char** panel_paper_names()
{
    // The drop-down is given the address of this array, so the array is static. The strings are
    // made at the first call and used again by later panels.
    static char* names[21] = {};
    for (int i = 0; i < 21; ++i)
        if (names[i] == nullptr)
            names[i] = plugkit::host<&Xproc::host_string_assign>(static_cast<char*>(nullptr), kPanelPapers[i].name,
                                                                 static_cast<const char*>(nullptr), 0);
    return names;
}

// Lays the panel out from nothing: size, reset, controls, and only after panel_show the greying
// and the list, since these work on the finished controls and on the panel's picture. Controls are
// bound to fields of `b` and of the host's state, so both must stay in place while the panel is
// open.
void panel_build(BatchState& b)
{
    Xval* x = plugkit::xv();
    panel_size(b);
    const int C = b.columns, last = C - 1;
    plugkit::host<&Xproc::panel_reset>();
    plugkit::host<&Xproc::panel_clear_controls>();
    plugkit::host<&Xproc::panel_begin>(b.rows, C, 0, 0);
    add_control(0, 0, 7, kPushButton, 1, "\x88\xF3\x8D\xFC\x8E\xC0\x8Ds" /* 印刷実行 */, 0, 0, 0, 0, nullptr, nullptr, kKeyRun);
    add_control(0, 9, 30, kCheckBox, 1,
                "\x90\xFC\x95\x9D\x93\x99\x82\xF0\x90}\x96\xCA\x90\xDD\x92\xE8\x82\xC5\x88\xF3\x8D\xFC" /* 線幅等を図面設定で印刷 */,
                0, 0, 0, 1, &b.s.zumen_settei_sw, nullptr, kKeySettings);
    add_control(0, 31, 38, kPushButton, 1, "\x88\xF3\x8D\xFC\x90\xDD\x92\xE8" /* 印刷設定 */, 0, 0, 0, 0, nullptr, nullptr, kKeyGreyed);
    add_control(0, 39, 42, kPushButton, 1, "\x8C\xC4\x8Fo" /* 呼出 */, 0, 0, 0, 0, nullptr, nullptr, kKeyGreyed);
    add_control(0, 43, 46, kPushButton, 1, "\x8BL\x98^" /* 記録 */, 0, 0, 0, 0, nullptr, nullptr, kKeyGreyed2);
    add_control(1, 1, 11, kCheckBox, 1, "\x82o\x82""c\x82""e\x8Fo\x97\xCD" /* ＰＤＦ出力 */, 0, 0, 0, 1,
                &x->pdf_output_sw, nullptr, kKeyPdf);
    add_control(1, 12, 15, kPushButton, 98, "\x97p\x8E\x86" /* 用紙 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    // The stepper and the drop-down beside it share the variable and the key, so either way of
    // choosing a paper also sets the width.
    add_control(1, 16, 17, kStepper, 0, nullptr, 1, 1, 0, 20, &x->papaer_size_code2, nullptr, kKeyPaper);
    plugkit::host<&Xproc::panel_add_control>(1, 18, 20, 14, 1, static_cast<const char*>(nullptr), 0.0, 0.0, 0.0,
                                             20.0, &x->papaer_size_code2, static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr),
                                             panel_paper_names(), kKeyPaper, -1.0, -1.0, -1.0, -1.0);
    panel_number_field(1, 21, 26, nullptr, &x->paper_width2, 1, 99000, kKeyPaperWidth);
    plugkit::add_options(1, 28, 31, &x->prev_paper_tate, 0, kKeyPortrait, {"\x89\xA1" /* 横 */, "\x8F""c" /* 縦 */});
    add_control(1, 32, 34, kPushButton, 98, "dpi", 0, 0, 0, 0, nullptr, nullptr, 0);
    add_control(1, 35, 37, kPushButton, 1, "300", 0, 0, 0, 0, nullptr, nullptr, kKeyDpi300);
    add_control(1, 38, 40, kPushButton, 1, "400", 0, 0, 0, 0, nullptr, nullptr, kKeyDpi400);
    add_control(1, 41, 43, kPushButton, 1, "600", 0, 0, 0, 0, nullptr, nullptr, kKeyDpi600);
    panel_number_field(1, 44, 49, &x->pdf_dpi, nullptr, 10, 12000, kKeyDpi);
    // A panel of 60 columns or fewer leaves these two controls out. batch_print_run still reads
    // the values their variables hold.
    if (C > 60) {
        add_control(1, 51, 60, kCheckBox, 1, "\x83o\x83\x89\x82\xC5\x8Fo\x97\xCD" /* バラで出力 */, 0, 0, 0, 1,
                    &x->pdf_separate_sw, nullptr, kKeySeparate);
        panel_text_field(1, 61, std::min(70, last), &x->pdf_soeji, kKeySuffix);
    }
    // The scale mode is one variable shown by two groups of options: this one for the values 0 and
    // 1, and the group starting at 2 further along the row. Both carry the same key, so the
    // greying follows whichever is used.
    plugkit::add_options(2, 0, 15, &b.s.print_bairitu_sw, 0, kKeyScaleMode,
                         {"\x95\xCF\x94{\x82\xC8\x82\xB5" /* 変倍なし */, "\x94{\x97\xA6\x8Ew\x92\xE8" /* 倍率指定 */});
    plugkit::add_real_row(2, "..", 1, nullptr, 0, 0, &b.s.print_bairitu, nullptr, 0, plugkit::kLargest, 1, 1,
                          plugkit::kPlainNumber, 16, 25, kKeyScale, true);
    plugkit::add_options(2, 26, 33, &b.s.print_bairitu_sw, 2, kKeyScaleMode,
                         {"\x8E\xA9\x93\xAE\xCC\xA8\xAF\xC4" /* 自動ﾌｨｯﾄ */});
    add_control(2, 35, 46, kCheckBox, 1, "\x97p\x8E\x86\x98g\xDA\xB2\xD4" /* 用紙枠ﾚｲﾔ */, 0, 0, 0, 1,
                &b.s.paper_layer_sw, nullptr, kKeyFrameSw);
    add_control(2, 47, 47, kStepper, 0, nullptr, 1, 1, 1, 200, &b.s.paper_layer_number, nullptr, kKeyFrameLayer);
    panel_number_field(2, 48, 55, &b.s.paper_layer_number, nullptr, 1, 200, kKeyFrameLayer);
    add_control(3, 0, 11, kCheckBox, 1, "\x88\xF3\x8D\xFC\x82\xB7\x82\xE9\xDA\xB2\xD4" /* 印刷するﾚｲﾔ */, 0, 0, 0, 1,
                &b.s.print_on_layer_sw, nullptr, kKeyPrintOn);
    panel_text_field(3, 12, last, &b.s.print_on_layer_char, kKeyPrintList);
    add_control(4, 0, 11, kCheckBox, 1, "\x88\xF3\x8D\xFC\x82\xC8\x82\xB5\xDA\xB2\xD4" /* 印刷なしﾚｲﾔ */, 0, 0, 0, 1,
                &b.s.print_off_layer_sw, nullptr, kKeyPrintOff);
    panel_text_field(4, 12, last, &b.s.print_off_layer_char, kKeyNoPrintList);
    add_control(5, 0, 11, kPushButton, 1, "\x90}\x96\xCA\x83z\x83\x8B\x83_" /* 図面ホルダ */, 0, 0, 0, 0, nullptr, nullptr,
                kKeyFolder);
    panel_text_field(5, 12, last, &b.s.holder, 0);
    // One switch of four cells per type, all under one key, because the list reads every switch
    // again when it is drawn. Nine types would fill columns 0 to 35, right up to the label at 36.
    for (int t = 0; t < kTypeCount; ++t)
        add_control(6, 4 * t, 4 * t + 3, kCheckBox, 1, batch_extension(t), 1, 1, 0, 1, &b.s.ext_sw[t], nullptr,
                    kKeyTypes);
    add_control(6, 36, 43, kPushButton, 98, "\x95\\\x8E\xA6\x8C`\x8E\xAE" /* 表示形式 */, 0, 0, 0, 0, nullptr, nullptr, kKeyView);
    plugkit::add_options(6, 44, 47, &b.s.view_style, 0, kKeyView, {"\x95\\" /* 表 */, "\x90}" /* 図 */});
    add_control(6, 48, 49, kPushButton, 98, "\x89\xA1" /* 横 */, 0, 0, 0, 0, nullptr, nullptr, kKeyView2);
    panel_number_field(6, 50, 54, &b.s.view_div_x, nullptr, 1, 10, kKeyView2);
    add_control(6, 55, 56, kPushButton, 98, "\x8F""c" /* 縦 */, 0, 0, 0, 0, nullptr, nullptr, kKeyView2);
    panel_number_field(6, 57, 62, &b.s.view_div_y, nullptr, 1, 10, kKeyView2);
    plugkit::add_memory_row(7, &b.memory);
    add_control(8, 0, 9, kPushButton, 1, "\x83\x8A\x83X\x83g\x8DX\x90V" /* リスト更新 */, 0, 0, 0, 0, nullptr, nullptr,
                kKeyRebuild);
    add_control(8, 13, 20, kPushButton, 1, "\x91S\x82\xC4\x91I\x91\xF0" /* 全て選択 */, 0, 0, 0, 0, nullptr, nullptr, kKeyAll);
    add_control(8, 21, 28, kPushButton, 1, "\x91S\x82\xC4\x94j\x8A\xFC" /* 全て破棄 */, 0, 0, 0, 0, nullptr, nullptr, kKeyNone);
    add_control(8, 29, 36, kPushButton, 1, "\x91I\x91\xF0\x94\xBD\x93]" /* 選択反転 */, 0, 0, 0, 0, nullptr, nullptr, kKeyInvert);
    add_control(8, 40, 47, kCheckBox, 1, "PreView", 0, 0, 0, 1, &b.preview, nullptr, kKeyPreview);
    // The span of a header and the sort key its button sends. panel_on_key turns the key into a
    // column by its distance from 320.
    struct Header {
        int first, last, key;
        const char* label;
    };
    const Header headers[] = {{2, 5, 325, "\x91I\x91\xF0" /* 選択 */},        {6, 25, 320, "\x96\xBC\x91O" /* 名前 */},
                              {26, 31, 321, "\x8Ag\x92\xA3\x8Eq" /* 拡張子 */}, {32, 41, 322, "\x93\xFA\x95t" /* 日付 */},
                              {42, 49, 323, "\x96{\x90\x94" /* 本数 */},
                              {50, last - 3, 324, "\x83R\x83\x81\x83\x93\x83g" /* コメント */}};
    // The comment header ends with the list, so its span can be empty: with 46 columns it would
    // run from 50 to 42, and it is left out.
    for (const Header& h : headers)
        if (h.first <= h.last) add_control(9, h.first, h.last, kPushButton, 1, h.label, 0, 0, 0, 0, nullptr, nullptr, h.key);
    // The list: one button over its rows, drawn by the command.
    const int rows = panel_visible_rows(b), cw = panel_cw(), rh = panel_rh();
    // The button has no label and covers cells 2 to C - 4, which are C - 5 cells, the same area
    // that panel_draw_row paints. A click anywhere on it arrives as kKeyList, and the row is
    // worked out from the mouse position.
    add_control(kListFirstRow, 2, last - 3, kPushButton, 1, nullptr, -1, 0, 0, 0, nullptr, nullptr, kKeyList, 2 * cw,
                kListFirstRow * rh, (C - 5) * cw, rows * rh);
    // The scroll steps on both edges: a row up, a page down, a row down.
    static int32_t page_step = 1;
    page_step = rows;
    for (int edge : {0, last - 1}) {
        // The limits here are wide on purpose of the shared variable `scroll`: kKeyScroll leads to
        // panel_draw_list, which cuts the value down to the list.
        add_control(kListFirstRow, edge, edge + 1, kStepper, 0, "\x81\xA3" /* ▲ */, -1, 0, 0, kMaxBatchEntries, &b.scroll,
                    nullptr, kKeyScroll);
        // The page step needs a row between the two arrows; with two rows it would fall on the
        // lower arrow.
        if (rows > 2)
            add_control(kListFirstRow + 1, edge, edge + 1, kStepper, 0, "\x95\xC5" /* 頁 */, page_step, 0, 0,
                        kMaxBatchEntries, &b.scroll, nullptr, kKeyScroll);
        add_control(kListFirstRow + rows - 1, edge, edge + 1, kStepper, 0, "\x81\xA5" /* ▼ */, 1, 0, 0,
                    kMaxBatchEntries, &b.scroll, nullptr, kKeyScroll);
    }
    plugkit::panel_show();
    panel_greys(b);
    panel_draw_list(b);
}

// A click on the list: the listed entry under it, or -1 (with the warning
// sound) outside the rows that show one.
int panel_clicked_entry(BatchState& b)
{
    // The pixel height becomes a panel row and then a list row. With rows of 16, a click at 200 is
    // panel row 12 and list row 2; with a scroll of 5 that is place 7.
    const int r = static_cast<int>(plugkit::panel_click().y) / panel_rh() - kListFirstRow;
    const std::vector<int> listed = batch_listed(b.entries, b.s.ext_sw);
    const int place = b.scroll + r;
    if (r < 0 || r >= panel_visible_rows(b) || place >= static_cast<int>(listed.size())) {
        plugkit::host<&Xproc::play_error_sound>();
        return -1;
    }
    // The value returned is the index into b.entries and not the place in the visible list, as
    // types switched off make the two differ.
    return listed[place];
}

// Brings the whole panel in line after many bound variables changed at once, as when another
// settings memory is loaded. Values come first, then the greying that depends on them, then the
// list.
void panel_refresh_all(BatchState& b)
{
    plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                         static_cast<char**>(nullptr));
    plugkit::host<&Xproc::panel_redraw_all>();
    panel_greys(b);
    panel_draw_list(b);
}

// What a key of the panel does; false when the panel is to be built anew.
bool panel_on_key(BatchState& b, int key)
{
    Xval* x = plugkit::xv();
    switch (key) {
    // The controls have already stored the new value in their variables; what remains is to enable
    // or grey the controls that depend on it.
    case kKeyFrameSw:
    case kKeyPrintOn:
    case kKeyPrintOff:
    case kKeyScaleMode:
    case kKeyPdf: panel_greys(b); break;
    case kKeyFolder: {
        // The panel is closed for the folder dialog, so this case has to return false on every
        // path to have it built again.
        plugkit::panel_close();
        const plugkit::Point at = plugkit::panel_position();
        const std::string folder = b.s.holder != nullptr ? b.s.holder : "";
        // Cleared first, so that a 1 left from the panel's own input cannot pass for a chosen
        // folder.
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::file_browse>(static_cast<int>(at.x), static_cast<int>(at.y), folder.c_str(), "",
                                           "*.GYP", "*.GYW", kFolderTitle, static_cast<const char*>(nullptr),
                                           static_cast<const char*>(nullptr));
        // A cancelled dialog or an empty answer keeps the old folder. The host's assign takes the
        // old string and returns the one to use from now on, so its result has to be stored.
        if (plugkit::input_result() == 1 && x->sel_folder[0] != '\0')
            b.s.holder = plugkit::host<&Xproc::host_string_assign>(b.s.holder, x->sel_folder,
                                                                   static_cast<const char*>(nullptr), 0);
        batch_list_build(b);
        return false;
    }
    case kKeyTypes:
    case kKeyScroll: panel_draw_list(b); break;
    case kKeyRebuild:
        batch_list_build(b);
        panel_draw_list(b);
        break;
    case kKeyAll:
    case kKeyNone:
    case kKeyInvert:
        // Only entries whose type is switched on are touched; the hidden ones keep their
        // selection. When inverting, 1 becomes 0 and everything else becomes 1.
        for (int i : batch_listed(b.entries, b.s.ext_sw)) {
            BatchEntry& e = b.entries[i];
            e.selected = key == kKeyAll ? 1 : key == kKeyNone ? 0 : (e.selected == 1 ? 0 : 1);
        }
        panel_draw_list(b);
        break;
    case kKeyDpi300:
    case kKeyDpi400:
    case kKeyDpi600:
        x->pdf_dpi = key == kKeyDpi300 ? 300 : key == kKeyDpi400 ? 400 : 600;
        plugkit::refresh_bound(&x->pdf_dpi);
        break;
    case kKeyPaper:
        // The code is checked before it indexes the table. Choosing 4, which is A3, puts 420 into
        // the width, and the refresh makes the field show it.
        if (x->papaer_size_code2 >= 0 && x->papaer_size_code2 < 21)
            x->paper_width2 = kPanelPapers[x->papaer_size_code2].long_side;
        plugkit::refresh_bound(&x->paper_width2);
        break;
    case plugkit::kMemoryKey:
        if (b.memory < 0 || b.memory > 7) b.memory = 0;
        // b.memory already holds the new number here, so the settings on the panel go to the
        // memory they were shown from before the new ones replace them. Going from 2 to 5 saves
        // into 2, loads 5 and then remembers 5 as shown. Loading first would lose the edits.
        batch_settings_save(b, b.shown_memory);
        batch_settings_load(b, b.memory);
        b.shown_memory = b.memory;
        panel_refresh_all(b);
        break;
    case kKeyList: {
        const int entry = panel_clicked_entry(b);
        if (entry < 0) break;
        // With the preview switch off, an input result of 1 toggles the selection. Other clicks,
        // and all clicks with the switch on, show the drawing instead; the preview closes the
        // panel, hence the false.
        if (b.preview == 0 && plugkit::input_result() == 1) {
            b.entries[entry].selected = b.entries[entry].selected == 1 ? 0 : 1;
            panel_draw_list(b);
        } else {
            batch_preview(b, entry);
            return false;
        }
        break;
    }
    default:
        if (key >= kKeySortName && key <= kKeySortSelected) {
            // In the order of the keys 320 to 325, name to selected. A new sort key needs its
            // place here and in the header table.
            static constexpr int kColumns[] = {kColumnName, kColumnType, kColumnDate, kColumnCount, kColumnComment,
                                               kColumnSelected};
            const int column = kColumns[key - kKeySortName];
            int32_t& order = batch_sort_orders()[column];
            // The direction is remembered per column and flipped before sorting, so a column at 0
            // is sorted with 1 on the first click and with 0 on the next. The entries themselves
            // are reordered, and batch_print_run prints them in that order.
            order = order == 0 ? 1 : 0;
            batch_sort(b.entries, column, order == 1);
            panel_draw_list(b);
        }
        break;
    }
    return true;
}

}  // namespace

// Runs the command in two loops: the outer one builds the panel, the inner one handles its keys
// until the panel must be rebuilt, a run is asked for or the input ends. After a run the panel
// comes back with the results marked in the list; ending the input without a run leaves the
// command.
void run_plot_batch()
{
    BatchState b;
    plugkit::SettingsCache cache(false);
    int memory = plugkit::truncated(plugkit::host<&Xproc::host_ini_read_double>(
        "quick_mem_number", plugkit::ini_path(), "PLOT_BATCH", 0.0));
    if (memory < 0 || memory > 7) memory = 0;
    // Both numbers start equal, so the first change of memory saves into the one that was loaded.
    b.memory = b.shown_memory = memory;
    // The settings hold the folder and the type switches, so they are loaded before the list is
    // built.
    batch_settings_load(b, memory);
    batch_list_build(b);
    for (;;) {
        panel_build(b);
        bool rebuild = false;
        bool run = false;
        while (!rebuild) {
            if (plugkit::panel_input(kPromptBatch)) {
                const int key = plugkit::panel_key();
                if (key == kKeyRun) {
                    run = true;
                    break;
                }
                rebuild = !panel_on_key(b, key);
                continue;
            }
            // Input that ends without a key still starts the run when its result is 1; other
            // results end the command.
            run = plugkit::input_result() == 1;
            break;
        }
        if (rebuild) continue;
        plugkit::panel_close();
        // The settings are saved before printing and also when the command is left, so they are
        // kept even if the print dialog is cancelled.
        batch_settings_save(b, b.memory);
        plugkit::host<&Xproc::host_ini_write_double>("quick_mem_number", static_cast<double>(b.memory),
                                                     plugkit::ini_path(), "PLOT_BATCH");
        if (!run) break;
        batch_print_run(b);
    }
    batch_settings_free(b.s);
}

}  // namespace plot_batch
