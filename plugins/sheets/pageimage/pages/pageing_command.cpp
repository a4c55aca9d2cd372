// PAGEING, the page manager: lays out the page frames, moves between pages,
// inserts, deletes, cuts and pastes pages, picks the page layers each page
// shows, keeps the numbering and print options and starts page printing.
// One modal loop around the parameter panel: the creation panel while the
// drawing has no frames, the full panel afterwards.
#include <cstdio>
#include <cstring>
#include <string>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/pageimage/pages/page_book.h"
#include "plugins/sheets/pageimage/pages/page_operations.h"
#include "plugins/sheets/pageimage/pages/page_printing.h"
#include "plugins/sheets/pageimage/pages/page_texts.h"
#include "plugins/sheets/pageimage/pageimage_run.h"

namespace pageimage {

namespace {

// Each control is added with one of these keys, and pageing_key receives the key of the control
// that was used. Controls may share a key when they need the same reaction: paper name, stepper,
// orientation, scale and precision all carry kPaperKey. A key without a case of its own, such as
// kCountKey, needs none, because the panel has already changed the bound variable.
enum PageingKey : int {
    kCreateKey = 101,
    kPaperKey = 102,
    kPaperSizeKey = 103,
    kPageKey = 104,
    kInsertKey = 105,
    kDeleteKey = 106,
    kCutKey = 107,
    kPasteKey = 108,
    kLargestKey = 109,
    kStartKey = 111,
    kEndKey = 112,
    kPrintKey = 113,
    kHideLayersKey = 114,
    kNumberingKey = 115,
    kCountKey = 116,
    kShowLayersKey = 117,
    kFillKey = 120,
    kFillFrameKey = 121,
    kPageLayerKey = 130,
    kNumberLayerKey = 131,
    kRuleLayerKey = 132,
    kNotPrintedKey = 133,
    kBoundKey = 134,
    kDpi300Key = 350,
    kDpi400Key = 351,
    kDpi600Key = 352,
    kDpiKey = 353,
    kPdfPaperKey = 354,
    kPdfWidthKey = 355,
    kPdfSideKey = 356,
};

// Joins the PDF controls of the full panel, so that the check box for bound printing can switch
// them together.
constexpr int kPdfGroup = 1;
// Width of both panels in cells; pageing_text also takes from it the room left for a text.
constexpr int kPageingTextCells = 32;

// The command's own state beside the grid: host strings of the paper
// names and the print selection, and the panel's copies of the current
// page's number and flag.
struct PageingRun {
    PageGrid grid;
    // The grid that was active before the command; run_pageing puts it back at the end.
    PageGrid* previous = nullptr;
    // Indexed by paper number. The run owns these host strings, and run_pageing frees them.
    char* names[kPaperCount] = {};
    // Bound by address to the print field, so read the pointer afresh at each use and keep no copy
    // of it across panel input.
    char* selection = nullptr;
    // The panel is bound to a fixed address while the current page changes, so it shows this copy
    // and not the page record itself; pageing_copies fills it.
    int printed_copy = 0;
    int not_printed_copy = 0;
    // Kept in the run so that the characters handed to the panel outlive pageing_full_panel.
    std::string paper_line;
    char last_label[16] = {};
};

// The caller must store the result in place of old, since the host may return another pointer. A
// null old starts a new string.
char* pageing_string(char* old, const char* text)
{
    return plugkit::host<&Xproc::host_string_assign>(old, text, static_cast<const char*>(nullptr), 0);
}

// Clears the caller's pointer as well, so a second call on the same string does nothing.
void pageing_free(char*& s)
{
    if (s != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(s));
    s = nullptr;
}

// The one way to panel_add_control for this file. A control is bound through i for whole numbers,
// d for reals or text for host strings, and the callers pass null for the ones they don't use.
void pageing_control(int row, int c1, int c2, int type, int state, const char* label, double n1, double n2,
                     double low, double high, int32_t* i, double* d, char** text, int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, c1, c2, type, state, label, n1, n2, low, high, i,
                                             static_cast<int*>(nullptr), d, static_cast<double*>(nullptr), text, key,
                                             -1.0, -1.0, -1.0, -1.0);
}

void pageing_button(int row, int c1, int c2, const char* label, int key)
{
    pageing_control(row, c1, c2, plugkit::kPushButton, 0, label, 0, 0, 0, 0, nullptr, nullptr, nullptr, key);
}

// The range 0 to 1 keeps the bound value a plain flag, which the code compares with 0 or 1.
void pageing_check(int row, int c1, int c2, const char* label, int32_t* value, int key)
{
    pageing_control(row, c1, c2, plugkit::kCheckBox, 0, label, 0, 1, 0, 1, value, nullptr, nullptr, key);
}

// The host takes the column before the row, the reverse of this function's order. The text gets
// the cells from its column to the panel's edge: column 12 leaves 32 - 12 = 20.
void pageing_text(int row, double column, const char* text)
{
    plugkit::host<&Xproc::set_panel_text_cursor>(column, static_cast<double>(row));
    plugkit::host<&Xproc::panel_append_text_plain>(text, kPageingTextCells - static_cast<int>(column));
}

// The first number after the label selects the kind of field: 1 for the numeric fields here, 0 for
// text.
constexpr int kValueField = 11;
// Shows the entry of the names array that the bound index selects.
constexpr int kNameLabel = 14;

// Binds the fields straight to the grid and the drawing record, so an edit takes effect without a
// copying step. Width and height carry kPaperSizeKey, which pageing_key ignores, so typing a size
// does not run lay_out_cells; a change under kPaperKey does.
void pageing_creation_panel(PageingRun& r)
{
    PageGrid& g = r.grid;
    ZumenRecord* z = plugkit::drawing();
    plugkit::panel_open(11, kPageingTextCells);
    pageing_text(0, 0, "\x95\xA1\x90\x94\x83y\x81[\x83W\x98g\x81@\x8D\xEC\x90\xAC");  // 複数ページ枠　作成
    pageing_button(1, 1, 4, "\x8D\xEC\x90\xAC" /* 作成 */, kCreateKey);
    plugkit::add_int_row(4, "\x96\x87\x90\x94" /* 枚数 */, 0, nullptr, 0, 0, &g.count, nullptr, 1, kMaxPages, 1, 10,
                         plugkit::kPlainNumber, 0, 12, kCountKey);
    pageing_control(5, 1, 6, kNameLabel, 0, nullptr, 0, 0, 0, kLastPaper, &g.paper, nullptr, r.names, kPaperKey);
    // The stepper and the name label beside it are bound to the same g.paper: the stepper moves
    // the index and the label shows its name.
    pageing_control(5, 7, 12, plugkit::kStepper, 0, nullptr, 1, 1, 0, kLastPaper, &g.paper, nullptr, nullptr,
                    kPaperKey);
    plugkit::add_options(6, 1, 12, &g.orientation, 0, kPaperKey,
                         {"\x8F""c\x92u\x82\xAB" /* 縦置き */, "\x89\xA1\x92u\x82\xAB" /* 横置き */});
    pageing_text(7, 1, "\x95\x9D");  // 幅
    pageing_control(7, 3, 10, kValueField, 1, nullptr, 1, 0, 1, 99000, nullptr, &g.paper_width, nullptr,
                    kPaperSizeKey);
    pageing_text(7, 12, "\x8D\x82");  // 高
    pageing_control(7, 14, 21, kValueField, 1, nullptr, 1, 0, 1, 99000, nullptr, &g.paper_height, nullptr,
                    kPaperSizeKey);
    // Scale and precision belong to the drawing record, not to the grid, so a change made here
    // stays in the drawing even if no frames are created afterwards.
    plugkit::add_real_row(8, "\x8Fk\x8E\xDA""1/" /* 縮尺1/ */, 0, nullptr, 0, 0, &z->print_scale, nullptr,
                          plugkit::kSmallestPositive, plugkit::kLargest, 1, 100, plugkit::kPlainNumber, 0, 20,
                          kPaperKey, true);
    plugkit::add_real_row(9, "\x8D\xEC\x90}\x90\xB8\x93x" /* 作図精度 */, 0, nullptr, 0, 0, &z->plot_scale, nullptr,
                          plugkit::kSmallestPositive, plugkit::kLargest, 0.001, 1, plugkit::kPlainNumber, 0, 20,
                          kPaperKey, true);
}

// Page data goes through the copies in r, whereas the print options are bound directly to the
// host's Xval and hold their new value as soon as the panel accepts it.
void pageing_full_panel(PageingRun& r)
{
    PageGrid& g = r.grid;
    Xval* x = plugkit::xv();
    plugkit::panel_open(20, kPageingTextCells);
    // Pages count from 0 here, unlike the number of sheets below, which starts at 1.
    plugkit::add_int_row(0, "\xCD\xDF\xB0\xBC\xDE" /* ﾍﾟｰｼﾞ */, 0, nullptr, 0, 0, &g.current, nullptr, 0,
                         kMaxPages - 1, 1, 0, plugkit::kPlainNumber, 0, 12, kPageKey);
    pageing_button(0, 13, 17, "START", kStartKey);
    pageing_button(0, 18, 20, "END", kEndKey);
    pageing_button(0, 23, 26, "\x8D\xC5\x91\xE5" /* 最大 */, kLargestKey);
    pageing_text(1, 0, "\x88\xF3\x8D\xFC\x8E\x9E\x95\xC5");  // 印刷時頁
    // Has no reaction of its own: pageing_copies fills it again from the page record before each
    // input.
    pageing_control(1, 8, 12, kValueField, 1, nullptr, 1, 0, -99999, 99999, &r.printed_copy, nullptr, nullptr, 0);
    pageing_check(1, 13, 25, "\x88\xF3\x8D\xFC\x82\xB5\x82\xC8\x82\xA2" /* 印刷しない */, &r.not_printed_copy,
                  kNotPrintedKey);
    pageing_button(2, 0, 3, "\x8D\xED\x8F\x9C" /* 削除 */, kDeleteKey);
    pageing_button(2, 4, 7, "\x91}\x93\xFC" /* 挿入 */, kInsertKey);
    pageing_button(2, 9, 12, "\x90\xD8\x8E\xE6" /* 切取 */, kCutKey);
    pageing_button(2, 13, 20, "\x90\xD8\x8E\xE6\x91}\x93\xFC" /* 切取挿入 */, kPasteKey);
    plugkit::add_int_row(4, "\x96\x87\x90\x94" /* 枚数 */, 0, nullptr, 0, 0, &g.count, nullptr, 1, kMaxPages, 1, 10,
                         plugkit::kPlainNumber, 0, 12, kCountKey);
    pageing_button(4, 14, 17, "\x8D\xEC\x90\xAC" /* 作成 */, kCreateKey);
    r.paper_line = paper_description(g);
    pageing_text(5, 0, r.paper_line.c_str());
    pageing_text(6, 2, "\x98g200");  // 枠200
    pageing_button(6, 7, 15, "Tp180-194", kPageLayerKey);
    pageing_button(6, 16, 20, "Pg190", kNumberLayerKey);
    pageing_button(6, 21, 25, "\x8Cr194" /* 罫194 */, kRuleLayerKey);
    pageing_button(8, 0, 3, "\x88\xF3\x8D\xFC" /* 印刷 */, kPrintKey);
    // A text field: a value field of subtype 0 bound to a host string.
    pageing_control(8, 4, 23, kValueField, 1, nullptr, 0, 0, 0, 0, nullptr, nullptr, &r.selection, 0);
    pageing_check(8, 24, 29, "\x8D\x87\x96{" /* 合本 */, &g.bound_print, kBoundKey);
    // Controls added from here on belong to the PDF group, until the call with 0 below ends it. A
    // new control placed between the two calls is switched along with bound printing.
    plugkit::host<&Xproc::panel_set_group_keys>(kPdfGroup, 0, 0);
    pageing_check(9, 0, 11, "\x82o\x82""c\x82""e\x8Fo\x97\xCD" /* ＰＤＦ出力 */, &x->pdf_output_sw, 0);
    pageing_text(9, 12, "\x97p\x8E\x86");  // 用紙
    pageing_control(9, 16, 17, kNameLabel, 0, nullptr, 0, 0, 0, kLastPaper, &x->papaer_size_code2, nullptr, r.names,
                    kPdfPaperKey);
    pageing_control(9, 18, 20, plugkit::kStepper, 0, nullptr, 1, 1, 0, kLastPaper, &x->papaer_size_code2, nullptr,
                    nullptr, kPdfPaperKey);
    pageing_control(9, 21, 26, kValueField, 1, nullptr, 1, 0, 1, 99000, nullptr, &x->paper_width2, nullptr,
                    kPdfWidthKey);
    plugkit::add_options(9, 28, 31, &x->prev_paper_tate, 0, kPdfSideKey, {"\x89\xA1" /* 横 */, "\x8F""c" /* 縦 */});
    plugkit::host<&Xproc::panel_set_group_keys>(0, 0, 0);
    pageing_text(10, 12, "dpi");
    pageing_button(10, 16, 18, "300", kDpi300Key);
    pageing_button(10, 19, 21, "400", kDpi400Key);
    pageing_button(10, 22, 24, "600", kDpi600Key);
    pageing_control(10, 25, 30, kValueField, 1, nullptr, 1, 0, 10, 12000, &x->pdf_dpi, nullptr, nullptr, kDpiKey);
    pageing_check(11, 0, 11, "V3\x93h\x92\xD7\x88\xF3\x8D\xFC" /* V3塗潰印刷 */, &x->print_nurikomi_sw, kFillKey);
    pageing_check(11, 13, 26, "\x89\x8F\x8E\xE6\x82\xE8\x82\xF0\x82\xB7\x82\xE9" /* 縁取りをする */,
                  &x->paint_flame_sw, kFillFrameKey);
    // The keys 122 to 125 have no case in pageing_key; these boxes only change their flags.
    pageing_check(12, 0, 10, "\xB2\xD2\xB0\xBC\xDE\x88\xF3\x8D\xFC" /* ｲﾒｰｼﾞ印刷 */, &x->print_bmp_sw, 122);
    pageing_check(13, 0, 7, "\x93\xFA\x95t" /* 日付 */, &x->print_date_sw, 123);
    pageing_check(13, 8, 15, "\xCC\xA7\xB2\xD9\x96\xBC" /* ﾌｧｲﾙ名 */, &x->print_file_name_sw, 124);
    pageing_check(13, 16, 23, "\x96\xBC\x91O" /* 名前 */, &x->print_gakusei_sw, 125);
    pageing_text(14, 0, "\xCD\xDF\xB0\xBC\xDE\x8F\x91\x8D\x9E");  // ﾍﾟｰｼﾞ書込
    // First page, last page and start number share one key, because a change to one of them means
    // writing the whole grid text again.
    pageing_control(14, 8, 11, kValueField, 1, nullptr, 1, 0, 0, 999, &g.range_first, nullptr, nullptr, kNumberingKey);
    pageing_text(14, 12, "-\xDE");  // -ﾞ
    pageing_control(14, 13, 16, kValueField, 1, nullptr, 1, 0, 0, 999, &g.range_last, nullptr, nullptr, kNumberingKey);
    pageing_text(14, 17, "\x8AJ\x8En\x94\xD4\x8D\x86");  // 開始番号
    pageing_control(14, 25, 28, kValueField, 1, nullptr, 1, 0, -9999, 9999, &g.start_number, nullptr, nullptr,
                    kNumberingKey);
    pageing_button(15, 0, 13, "\x82\xA2\x82\xE7\x82\xC8\x82\xA2\x83\x8C\x83""C\x83\x84" /* いらないレイヤ */,
                   kHideLayersKey);
    pageing_button(15, 14, 27, "\x82\xA2\x82\xE9\x83\x8C\x83""C\x83\x84" /* いるレイヤ */, kShowLayersKey);
    pageing_text(16, 0, "\x8A\xD6\x98""A\x8E\x96\x8D\x80");  // 関連事項
    pageing_text(17, 0, "\x8F""c\x83p\x83\x93\x92\xB7\x82\xB3\x90\xDD\x92\xE8\x81\x81\x81@PAGESAIDAI");
    // 縦パン長さ設定＝　PAGESAIDAI
    pageing_text(18, 0, "\x81\xAAJ173 \x81@\x81\xABJ174");  // ↑J173 　↓J174
    // The PDF group only while "合本" is on; the frame of fills only with fills.
    plugkit::host<&Xproc::panel_set_controls_by_group>(g.bound_print != 0 ? 1 : 0, 0, kPdfGroup, 0, 0);
    // The panel is not shown yet, so this call ends in 0 where the one in pageing_key, made on the
    // open panel, ends in 1.
    plugkit::set_controls_enabled(x->print_nurikomi_sw != 0 ? 1 : 0, kFillFrameKey, 0);
}

// A question in the message line answered by a left click.
bool pageing_confirmed(const char* question)
{
    // Cleared first, so that a 1 left by an earlier input cannot pass for a yes. Any answer other
    // than 1 counts as no.
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::prompt_wait_confirm>(question);
    return plugkit::input_result() == 1;
}

// Run this after the current page or its record changes, otherwise the panel shows the values of
// the page before. g.current must be a valid index into g.pages.
void pageing_copies(PageingRun& r)
{
    const PageRecord& p = r.grid.pages[r.grid.current];
    r.printed_copy = p.printed_number;
    r.not_printed_copy = p.not_printed;
    plugkit::refresh_bound(&r.printed_copy);
    plugkit::refresh_bound(&r.not_printed_copy);
}

void pageing_redraw() { plugkit::host<&Xproc::host_redraw_view>(); }

// The page texts of every page, then the numbers.  All pages are read,
// not only those up to the current one, so that the numbers of the pages
// after it are right too.
void pageing_read_pages(PageGrid& g)
{
    read_all_pages(g);
    number_pages(g);
}

// The grid's settings are kept in the drawing as a text, so a changed setting means replacing that
// text. The new one is built from g as it stands, and the fields must therefore be stored in g
// before the call. Without an old text it simply adds one.
void pageing_rewrite_grid_text(PageGrid& g)
{
    ZumenRecord* z = plugkit::drawing();
    const int old = find_grid_text();
    if (old >= 0) {
        // The old text has to be drawn before the delete, because its index no longer stands for
        // it afterwards.
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), old, 2, plugkit::temp_draw_width(),
                                                   0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        plugkit::host<&Xproc::xtov_delete_primitive>(z, old);
    }
    // Looked up after the delete, when the old text is gone from the drawing. A negative result
    // means no free group, and the text then goes into group 0.
    const int group = plugkit::first_free_group(0);
    add_book_text(grid_text(g, book_scale(), host_number), g.origin_x, g.origin_y, paper_mm(3), 0, kFrameLayer,
                  group < 0 ? 0 : group);
    plugkit::drawing_edit_flag() = 1;
}

// Stay waits for the next key in the same panel, Rebuild makes pageing_loop read the pages again
// and open a new panel, and End leaves the command.
enum class Next { Stay, Rebuild, End };

// A case that returns Rebuild must have closed the panel, since the loop opens another one. A case
// that returns Stay or End leaves it open; after End, run_pageing closes it.
Next pageing_key(PageingRun& r, int key)
{
    PageGrid& g = r.grid;
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    switch (key) {
    case kCreateKey:
        if (!pageing_confirmed("\x97p\x8E\x86\x98g\x82\xF0\x8D\xEC\x90\xAC\x82\xB7\x82\xE9\x81H")) return Next::Stay;
        // 用紙枠を作成する？
        plugkit::panel_close();
        // The frames stand in a single column: a count of 5 gives 5 rows of 1 page. Both values
        // must be set before create_frames reads the grid.
        g.rows = g.count;
        g.columns = 1;
        if (create_frames(g)) {
            pageing_redraw();
            g.frames_exist = 1;
        } else {
            // frames_exist is not set on this path, so a drawing that had no frames gets the
            // creation panel again, where count and precision can be changed.
            plugkit::warning_sound();
            // 枚数が多すぎるか，精度が高すぎます。
            plugkit::host<&Xproc::prompt_wait_input>(
                "\x96\x87\x90\x94\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xE9\x82\xA9\x81""C\x90\xB8\x93x\x82"
                "\xAA\x8D\x82\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81""B");
        }
        return Next::Rebuild;
    case kPaperKey:
        // Works out the cells again for the new paper, orientation, scale or precision. The two
        // size fields must then be refreshed, or they would go on showing the old numbers.
        lay_out_cells(g, book_unit_factor(), book_scale());
        plugkit::refresh_bound(&g.paper_width);
        plugkit::refresh_bound(&g.paper_height);
        return Next::Stay;
    case kPageKey:
        // The page field is bound to g.current, which already holds the new page here.
        go_to_page(g, g.current);
        pageing_redraw();
        return Next::Stay;
    case kInsertKey:
    case kDeleteKey:
    case kCutKey:
    case kPasteKey: {
        const char* question =
            key == kInsertKey   ? "\x8B\xF3\x94\x92\x82\xCC\x83y\x81[\x83W\x82\xF0\x91}\x93\xFC\x82\xB7\x82\xE9\x81H"
            : key == kDeleteKey ? "\x82\xB1\x82\xCC\x83y\x81[\x83W\x82\xF0\x8D\xED\x8F\x9C\x82\xB7\x82\xE9\x81H"
            : key == kCutKey
                ? "\x83y\x81[\x83W\x82\xF0\x8D\xED\x8F\x9C\x82\xB5\x82\xC4\x8D\xED\x8F\x9C\x82\xB5\x82\xBD\x83y\x81[\x83W"
                  "\x82\xF0\x83o\x83""b\x83t\x83@\x83G\x83\x8A\x83""A\x82\xC9\x91\xD2\x94\xF0\x82\xB7\x82\xE9\x81H"
                : "\x83o\x83""b\x83t\x83@\x83G\x83\x8A\x83""A\x82\xC9\x91\xD2\x94\xF0\x82\xB5\x82\xBD\x83y\x81[\x83W\x82"
                  "\xF0\x91}\x93\xFC\x82\xB7\x82\xE9\x81H";
        // 空白のページを挿入する？ / このページを削除する？ /
        // ページを削除して削除したページをバッファエリアに待避する？ /
        // バッファエリアに待避したページを挿入する？
        if (!pageing_confirmed(question)) return Next::Stay;
        // Set after the question and before the first change, so a refusal leaves no checkpoint
        // and one undo takes back the whole page operation.
        plugkit::undo_checkpoint();
        if (key == kInsertKey) {
            // Shifting has to come first to free the place. With page 2 current, the old page 2
            // becomes page 3, and the template is then copied to the empty page 2.
            shift_pages(g, g.current, +1);
            copy_template(g, g.current);
        } else if (key == kDeleteKey) {
            delete_page(g, g.current);
        } else if (key == kCutKey) {
            cut_page(g, g.current);
        } else {
            paste_page(g, g.current);
        }
        // The operation moved texts between pages, so the records in g are out of date until they
        // are read and numbered again.
        pageing_read_pages(g);
        pageing_redraw();
        return Next::Stay;
    }
    case kLargestKey:
        show_page_layers(g, g.current, false);
        zoom_to_page(g, g.current);
        pageing_redraw();
        return Next::Stay;
    case kStartKey:
    case kEndKey:
        // Pages count from 0, so with 5 pages END goes to page 4.
        go_to_page(g, key == kStartKey ? 0 : g.count - 1);
        pageing_redraw();
        return Next::Stay;
    case kPrintKey: {
        // A null string and an empty one both mean that no pages were chosen.
        const bool empty = r.selection == nullptr || r.selection[0] == '\0';
        if (empty) {
            // Unlike pageing_confirmed, this question is refused only by the answer 2; any other
            // result goes on to print.
            plugkit::input_result() = 0;
            plugkit::host<&Xproc::prompt_wait_confirm>(
                "\x8C\xBB\x8D\xDD\x82\xCC\x83y\x81[\x83W\x82\xF0\x88\xF3\x8D\xFC\x82\xB5\x82\xDC\x82\xB7\x81""B");
            // 現在のページを印刷します。
            if (plugkit::input_result() == 2) return Next::Stay;
            // Page 3 becomes the selection "*3", with the index counted from 0. It is stored in
            // r.selection, so it also appears in the print field when the panel is rebuilt.
            const std::string current = "*" + std::to_string(g.current);
            r.selection = pageing_string(r.selection, current.c_str());
        }
        // print_pages gets only the grid, so the selection must be copied into it first. A null
        // pointer becomes an empty text.
        g.selection = r.selection != nullptr ? r.selection : "";
        plugkit::panel_close();
        print_pages(g);
        return Next::Rebuild;
    }
    case kHideLayersKey:
    case kShowLayersKey:
        plugkit::panel_close();
        // One function serves both buttons; the flag is true for the layers to show and false for
        // those to hide.
        pick_page_layers(g, key == kShowLayersKey);
        return Next::Rebuild;
    case kNumberingKey:
        pageing_rewrite_grid_text(g);
        return Next::Stay;
    case kFillKey:
        plugkit::set_controls_enabled(x->print_nurikomi_sw != 0 ? 1 : 0, kFillFrameKey, 1);
        return Next::Stay;
    case kPageLayerKey: {
        // The number and rule layers lie among the page layers but have their own uses, so they
        // are not accepted as a free layer. For them, or for a result outside the range, the first
        // page layer is taken whether or not it is free.
        int layer = plugkit::host<&Xproc::find_free_layer>(kFirstPageLayer);
        if (layer < kFirstPageLayer || layer > kLastPageLayer || layer == kNumberLayer || layer == kRuleLayer)
            layer = kFirstPageLayer;
        z->active_layer = layer;
        // Leaves the command with the chosen layer active, ready for drawing.
        return Next::End;
    }
    case kNumberLayerKey:
        z->active_layer = kNumberLayer;
        return Next::End;
    case kRuleLayerKey:
        z->active_layer = kRuleLayer;
        return Next::End;
    case kNotPrintedKey:
        // The flag goes from the panel's copy to the record, from there into the drawing, and only
        // then are the pages numbered. Without the first step, pageing_copies would put the old
        // value back before the next input.
        g.pages[g.current].not_printed = r.not_printed_copy != 0 ? 1 : 0;
        write_page(g, g.current);
        number_pages(g);
        return Next::Stay;
    case kBoundKey:
        plugkit::host<&Xproc::panel_set_controls_by_group>(g.bound_print != 0 ? 1 : 0, 1, kPdfGroup, 0, 0);
        return Next::Stay;
    case kDpi300Key:
    case kDpi400Key:
    case kDpi600Key:
        // The buttons only fill in the dpi field, which also takes other values from 10 to 12000.
        x->pdf_dpi = key == kDpi300Key ? 300 : key == kDpi400Key ? 400 : 600;
        plugkit::refresh_bound(&x->pdf_dpi);
        return Next::Stay;
    case kPdfPaperKey:
        // Choosing a paper replaces the width with that paper's long side. A width typed by hand
        // has another key and stays until the paper is changed.
        x->paper_width2 = pdf_paper_long_side(x->papaer_size_code2);
        plugkit::refresh_bound(&x->paper_width2);
        return Next::Stay;
    default:
        return Next::Stay;
    }
}

// The outer loop runs once for each panel, the inner one once for each key. Every way out leaves a
// panel open for run_pageing to close.
void pageing_loop(PageingRun& r)
{
    PageGrid& g = r.grid;
    for (;;) {
        // The page is taken from the view each time a panel is built, so the command follows the
        // user to wherever the drawing was left. It must be known before pageing_copies reads its
        // record.
        g.current = page_at_view(g);
        pageing_read_pages(g);
        pageing_copies(r);
        plugkit::undo_checkpoint();
        if (g.frames_exist == 0)
            pageing_creation_panel(r);
        else
            pageing_full_panel(r);
        plugkit::panel_show();
        Next next = Next::Stay;
        while (next == Next::Stay) {
            // The host's version is stored with 100 added: 102.25 stands for 2.25, which is below
            // 2.31 and so turns bound printing off.
            const double version = plugkit::xv()->host_version - 100;
            // Tested before each input, which covers both the setting read at the start and a box
            // ticked in the panel a moment ago.
            if (version < 2.31 && g.bound_print == 1) {
                char line[200];
                std::snprintf(line, sizeof line,
                              "\x96{\x91\xCC\x82\xCC\x83o\x81[\x83W\x83\x87\x83\x93\x82\xF0""2.310\x88\xC8\x8F\xE3"
                              "\x82\xC9\x8F\xE3\x82\xB0\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B\x8C\xBB\x8D\xDD%5.3f",
                              version);
                // 本体のバージョンを2.310以上に上げてください。現在%5.3f
                plugkit::host<&Xproc::prompt_wait_input>(line);
                g.bound_print = 0;
                plugkit::refresh_bound(&g.bound_print);
            }
            // The last key may have changed the count, the start number or the current page, so
            // numbers and copies are renewed before the panel waits again.
            number_pages(g);
            pageing_copies(r);
            // Closing the panel or the host ends the command, but run_pageing still saves the
            // settings.
            if (!plugkit::panel_input("") || plugkit::host_closing()) return;
            next = pageing_key(r, plugkit::panel_key());
        }
        if (next == Next::End) return;
    }
}

}  // namespace

// Sets up the state, runs the loop and then cleans up by hand. Nothing here is released
// automatically except the members of r, so an added early return would have to free the strings
// and restore the active grid itself.
void run_pageing()
{
    PageingRun r;
    for (int i = 0; i < kPaperCount; ++i) r.names[i] = pageing_string(nullptr, paper_name(i));
    r.previous = active_grid();
    // Makes this grid available through active_grid while the command runs.
    set_active_grid(&r.grid);
    // The print field needs a host string to be bound to, even while it is empty.
    r.selection = pageing_string(nullptr, "");
    book_default_scale();
    PageGrid& g = r.grid;
    g.bound_print = read_bound_print_setting();
    open_grid(g);
    // Without frames the creation panel comes first, and its size fields need values for the
    // chosen paper.
    if (g.frames_exist == 0) lay_out_cells(g, book_unit_factor(), book_scale());
    pageing_loop(r);
    plugkit::panel_close();
    // Reached however the loop ended, so there is no way out that drops the changed settings.
    set_pan_distances(g);
    save_grid_settings(g);
    for (char*& name : r.names) pageing_free(name);
    pageing_free(r.selection);
    // Must happen before r goes out of scope, or the active grid would point to a destroyed
    // object.
    set_active_grid(r.previous);
}

}  // namespace pageimage
