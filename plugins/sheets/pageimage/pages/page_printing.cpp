#include "plugins/sheets/pageimage/pages/page_printing.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"
#include "plugins/sheets/pageimage/pages/page_book.h"
#include "plugins/sheets/pageimage/pages/page_selection.h"

namespace pageimage {

namespace {

// The warning before a run of several pages.  Escape now stops cleanly
// between pages too, so the old line saying it often hangs is gone.
constexpr const char* kPrintWarning =
    "\x8D\xC5\x8F\x89\x82\xCC\x83y\x81[\x83W\x82\xCD\x88\xF3\x8D\xFC\x83_\x83""C\x83""A\x83\x8D\x83O\x82\xC5\x83L\x83\x83"
    "\x83\x93\x83Z\x83\x8B\x8Fo\x97\x88\x82\xDC\x82\xB7\x82\xAA\x81""C\n\x88\xC8\x8C\xE3\x82\xCC\x83y\x81[\x83W\x82\xCD"
    "[SHIFT]\x83L\x81[\x82\xF0\x82\xA8\x82\xB5\x91\xB1\x82\xAF\x82\xC4\n\x83L\x83\x83\x83\x93\x83Z\x83\x8B\x82\xB5\x82\xC4"
    "\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B\n\x88\xF3\x8D\xFC\x82\xF0\x8AJ\x8En\x82\xB5\x82\xDC\x82\xB7\x81""B";
// 最初のページは印刷ダイアログでキャンセル出来ますが，\n以後のページは[SHIFT]キーをおし続けて\n
// キャンセルしてください。\n印刷を開始します。
constexpr const char* kPrintWarningCaption = "\x8Cx\x8D\x90\x81I\x83y\x81[\x83W\x88\xF3\x8D\xFC";  // 警告！ページ印刷
constexpr const char* kNoPageText =
    "\x88\xF3\x8D\xFC\x83y\x81[\x83W\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81""B";  // 印刷ページがありません。
constexpr const char* kNoPageCaption =
    "\x83y\x81[\x83W\x83\x93\x83O\x88\xF3\x8D\xFC\x83R\x83}\x83\x93\x83h\x82\xA9\x82\xE7\x82\xCC\x82\xA8\x92m\x82\xE7\x82"
    "\xB9\x82\xC5\x82\xB5\x82\xBD";  // ページング印刷コマンドからのお知らせでした
constexpr const char* kPdfDialogTitle =
    "\x82o\x82""c\x82""e\x8D\xEC\x90\xAC\x83t\x83@\x83""C\x83\x8B\x8Ew\x92\xE8";  // ＰＤＦ作成ファイル指定
constexpr const char* kCopyFailed = "\x82g\x82""c\x83G\x83\x89\x81[";         // ＨＤエラー
constexpr const char* kCopyFailedCaption = "\x88\xF3\x8D\xFC\x8F\x88\x97\x9D";  // 印刷処理
constexpr const char* kStopQuestion = "\x88\xF3\x8D\xFC\x82\xF0\x8E~\x82\xDF\x82\xDC\x82\xB7\x82\xA9\x81H";  // 印刷を止めますか？
constexpr const char* kStopCaption = "\x83y\x81[\x83W\x88\xF3\x8D\xFC";  // ページ印刷
constexpr const char* kPageMarker = "&P&";

constexpr int kMessageOk = 0, kMessageOkCancel = 1, kAnswerOk = 1;

int print_box(const char* text, const char* caption, int type)
{
    return plugkit::host<&Xproc::host_message_box>(text, caption, type);
}

// The print drawing of one page: a drawing of its own, locked while it
// lives, closed when it goes.
class PrintDrawing {
public:
    PrintDrawing()
    {
        handle_ = plugkit::host<&Xproc::ymor_open>();
        if (handle_ != ZumenHandle{}) z_ = plugkit::host<&Xproc::ymor_lock>(handle_);
    }
    ~PrintDrawing()
    {
        if (handle_ == ZumenHandle{}) return;
        if (z_ != nullptr) {
            z_->font_store = nullptr;  // the current drawing's, lent
            plugkit::host<&Xproc::ymor_unlock>(handle_);
        }
        plugkit::host<&Xproc::ymor_close>(handle_);
    }
    PrintDrawing(const PrintDrawing&) = delete;
    PrintDrawing& operator=(const PrintDrawing&) = delete;
    ZumenHandle handle() const { return handle_; }
    ZumenRecord* get() const { return z_; }

private:
    ZumenHandle handle_{};
    ZumenRecord* z_ = nullptr;
};

// The text of a primitive of another drawing than the current one.
std::string print_text_of(ZumenRecord* z, int i)
{
    std::vector<char> buffer(8192, '\0');
    const int n = plugkit::host<&Xproc::xtov_getchar>(z, i, buffer.data());
    if (n <= 0) return "";
    buffer.back() = '\0';
    return buffer.data();
}

// The page number into the "&P&" texts on layer 190; outside the
// numbered range they go.
void print_fill_numbers(ZumenRecord* pz, const PageGrid& g, int k)
{
    for (int i = 0; i <= pz->mat; ++i) {
        const int t = plugkit::slot_type16(pz, i);
        if (t == -1) break;
        if (t <= 0 || plugkit::slot_kind(pz, i) != plugkit::kSingleByteText || (pz->slot_array[0][i] & 0xFF) != kNumberLayer)
            continue;
        const std::string text = print_text_of(pz, i);
        const size_t at = text.find(kPageMarker);
        if (at == std::string::npos) continue;
        if (k < g.range_first || k > g.range_last) {
            plugkit::host<&Xproc::xtov_delete_primitive>(pz, i);
            continue;
        }
        const std::string filled =
            text.substr(0, at) + std::to_string(g.pages[k].printed_number) + text.substr(at + std::strlen(kPageMarker));
        plugkit::host<&Xproc::xtov_moji_change>(pz, i, filled.c_str(), 0);
    }
}

// Shift or Escape held between pages: asks whether to stop.
bool print_stop_asked()
{
    const int keys = plugkit::host<&Xproc::get_modifier_keys>();
    if ((keys & (1 | 8)) == 0) return false;
    return print_box(kStopQuestion, kStopCaption, kMessageOkCancel) == kAnswerOk;
}

// Prints page k on the job's context (bound) or through the view: the
// host's result, or `dc` when the page could not be copied.
int print_one_page(PageGrid& g, int k, bool first, HostDC dc)
{
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    LayerTablesKept keep;
    show_page_layers(g, k, false);
    // The page's content behind the end, then joined to the list again: it
    // stands at the list's end, from `first_index` on.
    for (int n = kRuleLayer; n <= kFrameLayer; ++n) z->disp_layer[n] = 1;
    const Box cell = cell_box(g, k);
    const int separator =
        plugkit::host<&Xproc::xtov_gatrn>(z, 0, cell.x1 + 1, cell.y1 + 1, cell.x2 - 1, cell.y2 - 1);
    for (int n = kRuleLayer; n <= kFrameLayer; ++n) z->disp_layer[n] = 0;
    if (separator < 0 || separator > z->mat) {
        print_box(kCopyFailed, kCopyFailedCaption, kMessageOk);
        return static_cast<int>(reinterpret_cast<intptr_t>(dc));
    }
    z->slot_array[0][separator] = 0;
    const int first_index = separator + 1;

    const Box paper = paper_box(g, k, book_unit_factor(), book_scale());
    double* origin = &z->header_values[0];
    origin[0] = paper.x1;
    origin[1] = paper.y1;

    // The page goes into a print drawing of its own directly: the
    // clipboard, which the user may be holding something on, is not used.
    PrintDrawing print;
    ZumenRecord* pz = print.get();
    const bool empty = plugkit::type16(first_index) == -1;
    int copied = pz != nullptr ? 0 : -1;
    if (pz != nullptr) {
        pz->font_store = z->font_store;
        plugkit::host<&Xproc::ymor_function>(print.handle(), "SetFontType", 0.0);
        plugkit::host<&Xproc::xtov_equ>(pz, z);
        std::memcpy(pz->file_drive, z->file_drive, sizeof pz->file_drive);
        std::memcpy(pz->file_dir, z->file_dir, sizeof pz->file_dir);
        std::memcpy(pz->file_name, z->file_name, sizeof pz->file_name);
        std::memcpy(pz->file_ext, z->file_ext, sizeof pz->file_ext);
        std::memcpy(pz->file_path, z->file_path, sizeof pz->file_path);
        if (!empty) copied = plugkit::host<&Xproc::xtov_bridge>(z, first_index, -1, pz, -1);
    }
    if (copied < 0) {
        print_box(kCopyFailed, kCopyFailedCaption, kMessageOk);
        return static_cast<int>(reinterpret_cast<intptr_t>(dc));
    }
    print_fill_numbers(pz, g, k);

    const int32_t genten = x->v2_genten, bairitu = x->print_bairitu_sw;
    x->v2_genten = 0;
    x->print_bairitu_sw = 0;
    ZumenRecord* const old = x->current_drawing;
    const ZumenHandle old_handle = x->current_drawing_handle;
    x->current_drawing = pz;
    x->current_drawing_handle = print.handle();
    char index_text[8];
    std::snprintf(index_text, sizeof index_text, "%03d", k % 1000);
    const std::string name = std::string(z->file_name) + "-" + index_text;
    plugkit::host<&Xproc::set_open_file_and_title>(pz, name.c_str(), pz->file_drive, pz->file_dir, name.c_str(),
                                                   pz->file_ext, 0);
    int result = 0;
    if (g.bound_print != 0)
        result = plugkit::host<&Xproc::print_page>(dc, pz);
    else
        result = plugkit::host<&Xproc::print_via_view>(first ? 1 : 0, "");
    x->current_drawing = old;
    x->current_drawing_handle = old_handle;
    x->v2_genten = genten;
    x->print_bairitu_sw = bairitu;
    plugkit::host<&Xproc::set_open_file_and_title>(old, old->file_path, old->file_drive, old->file_dir, old->file_name,
                                                   old->file_ext, 0);
    return result;
}

// The PDF file of a bound print: false when the dialog was cancelled.
bool print_choose_pdf(const PageGrid& g, int selected, std::string& name)
{
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    x->pdf_page_count = selected;
    const std::string proposed = std::string(z->file_drive) + z->file_dir +
                                 bound_pdf_name(z->file_name, g.smallest_selected, g.largest_selected);
    char* chosen = plugkit::host<&Xproc::file_show_common_dialog>(
        static_cast<char*>(nullptr), 2, kPdfDialogTitle, proposed.c_str(), "PDF(pdf)|*.pdf|ALL(*.*)|*.*||",
        static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
        static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    if (chosen == nullptr) return false;
    std::string path = chosen;
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(chosen));
    const size_t cut = path.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? "" : path.substr(0, cut + 1);
    name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s", folder.c_str());
    return true;
}

}  // namespace

int print_pages(PageGrid& g)
{
    const int bound = g.bound_print;
    ZumenRecord* z = plugkit::drawing();
    Xval* x = plugkit::xv();
    number_pages(g);
    if (g.selection.find_first_of("-,") != std::string::npos &&
        print_box(kPrintWarning, kPrintWarningCaption, kMessageOkCancel) != kAnswerOk)
        return 1;
    const int selected = parse_selection(g.selection, g);
    if (selected == 0) {
        print_box(kNoPageText, kNoPageCaption, kMessageOk);
        return 0;
    }
    std::string name = z->file_name;
    if (g.bound_print == 1 && x->pdf_output_sw == 1 && !print_choose_pdf(g, selected, name)) return 0;

    // The drawing's print origin is its own again once the pages are out.
    const double kept_origin[2] = {z->header_values[0], z->header_values[1]};
    HostDC dc{};
    bool run = true;
    if (g.bound_print == 1) {
        dc = plugkit::host<&Xproc::print_job_begin>(name.c_str());
        if (x->pdf_output_sw != 1 && dc == HostDC{}) run = false;
    }
    bool first = true;
    for (int k = 0; run && k < g.count && k < kMaxPages; ++k) {
        if (g.pages[k].selected == 0) continue;
        if (!first && print_stop_asked()) break;
        const int result = print_one_page(g, k, first, dc);
        first = false;
        if (result == 0 && print_box(kStopQuestion, kStopCaption, kMessageOkCancel) == kAnswerOk) break;
    }
    if (g.bound_print == 1 && run) plugkit::host<&Xproc::print_job_end>();
    z->header_values[0] = kept_origin[0];
    z->header_values[1] = kept_origin[1];
    g.bound_print = bound;
    return 1;
}

}  // namespace pageimage
