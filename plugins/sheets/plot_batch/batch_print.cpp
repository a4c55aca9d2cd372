// The print run of PLOT_BATCH: every selected and listed drawing opened in
// turn into the current drawing and printed on one page, through one
// printer job, into one PDF file or into one PDF file per drawing; the
// drawing of the user kept in a private backup and opened again after.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/plot_batch/batch_state.h"
#include "plugins/sheets/plot_batch/drawing_backup.h"

namespace plot_batch {

namespace {

// Message box types with the numbers of the Windows MB_ constants; the answers on the next line
// match the IDOK, IDCANCEL, IDYES and IDNO values that print_box returns.
constexpr int kPrintOk = 0, kPrintOkCancel = 1, kPrintYesNoCancel = 3;
[[maybe_unused]] constexpr int kPrintIdOk = 1, kPrintIdCancel = 2, kPrintIdYes = 6, kPrintIdNo = 7;
// Bits of the host's modifier keys. Holding either one while a page is made brings up the question
// whether to stop.
constexpr int kPrintShift = 1, kPrintEscape = 8;

constexpr const char* kNothingToPrint =
    "\x88\xF3\x8D\xFC\x83t\x83@\x83""C\x83\x8B\x82\xAA\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1"
    "\x81""B";  // 印刷ファイルが指定されていません。
constexpr const char* kNothingCaption =
    "\x98""A\x91\xB1\x88\xF3\x8D\xFC\x83R\x83}\x83\x93\x83h\x82\xA9\x82\xE7\x82\xCC\x82\xA8\x92m\x82\xE7\x82\xB9";
// 連続印刷コマンドからのお知らせ
constexpr const char* kPdfTitle = "\x82o\x82""c\x82""e\x8D\xEC\x90\xAC\x83t\x83@\x83""C\x83\x8B\x8Ew\x92\xE8";
// ＰＤＦ作成ファイル指定
constexpr const char* kJobName = "Quorvel-CAD-\x98""A\x91\xB1\x88\xF3\x8D\xFC";  // Quorvel-CAD-連続印刷
// Used as a format with one file name, so the single %s must stay. The same holds for the %d of
// kFailedList and the %s of kNotRestored.
constexpr const char* kPdfExists =
    "%s\r\n\x82\xCD\x8A\xF9\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81""B\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC"
    "\x82\xB7\x82\xA9\x81""B\r\n[\x82\xCD\x82\xA2]:\x91S\x82\xC4\x8F\xE3\x8F\x91\x82\xAB\x82\xB7\x82\xE9\r\n[\x82\xA2\x82"
    "\xA2\x82\xA6]:\x91S\x82\xC4\x83X\x83L\x83""b\x83v\x82\xB7\x82\xE9\r\n[\x83L\x83\x83\x83\x93\x83Z\x83\x8B]:\x92\x86"
    "\x8E~\x82\xB7\x82\xE9";
// %s\r\nは既に存在します。上書きしますか。\r\n[はい]:全て上書きする\r\n[いいえ]:全てスキップする\r\n[キャンセル]:中止する
constexpr const char* kPdfCaption = "\x82o\x82""c\x82""e\x8Fo\x97\xCD";  // ＰＤＦ出力
constexpr const char* kMaking = "\x81y\x8D\xEC\x90\xAC\x92\x86\x81z";     // 【作成中】
constexpr const char* kStopQuestion = "\x88\xF3\x8D\xFC\x82\xF0\x8E~\x82\xDF\x82\xDC\x82\xB7\x82\xA9\x81H";  // 印刷を止めますか？
constexpr const char* kStopCaption = "\x98""A\x91\xB1\x88\xF3\x8D\xFC\x83\xC0\x94\xC5";  // 連続印刷β版
constexpr const char* kFailedList =
    "%d\x96\x87\x82\xCC\x88\xF3\x8D\xFC\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B\n\x83\x8A\x83X\x83g"
    "\x82\xF0\x83N\x83\x8A\x83""b\x83v\x83{\x81[\x83h\x82\xC9\x93]\x91\x97\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B\n\x83\x81"
    "\x83\x82\x92\xA0\x93\x99\x82\xC9\x93\\\x82\xE8\x95t\x82\xAF\x82\xC4\x82\xA8\x8Eg\x82\xA2\x82\xAD\x82\xBE\x82\xB3\x82"
    "\xA2\x81""B";
// %d枚の印刷に失敗しました。\nリストをクリップボードに転送しました。\nメモ帳等に貼り付けてお使いください。
constexpr const char* kFailedCaption = "\x98""A\x91\xB1\x88\xF3\x8D\xFC[Plot_Batch.DLL]]";  // 連続印刷[Plot_Batch.DLL]]
constexpr const char* kNoBackup =
    "\x8C\xBB\x8D\xDD\x82\xCC\x90}\x96\xCA\x82\xF0\x88\xEA\x8E\x9E\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1"
    "\x82\xC5\x82\xB5\x82\xBD\x81""B\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB7\x81""B";
// 現在の図面を一時保存できませんでした。中止します。
constexpr const char* kNotRestored =
    "\x90}\x96\xCA\x82\xF0\x8C\xB3\x82\xC9\x96\xDF\x82\xB9\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81""B[%s]\x82"
    "\xC9\x95\xDB\x91\xB6\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B";
// 図面を元に戻せませんでした。[%s]に保存されています。

int print_box(const std::string& text, const char* caption, int type)
{
    return plugkit::host<&Xproc::host_message_box>(text.c_str(), caption, type);
}

// Gives the folder with a separator at its end, ready for a file name to be appended. An empty
// folder stays empty, since a lone backslash would mean the root of the drive.
std::string print_folder_of(const char* holder)
{
    std::string folder = plugkit::stored_path(holder != nullptr ? holder : "");
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

// "%d%02d%02d-%02d%02d%02d" of the host's local date and time.
std::string print_stamp()
{
    char date[64] = {}, time[64] = {};
    plugkit::host<&Xproc::host_date_text>(date);
    plugkit::host<&Xproc::host_time_text>(time);
    // Parts that cannot be read stay 0, so the stamp keeps its form. The widths fill with zeros: a
    // time of 9:7:2 becomes 090702.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::sscanf(date, "%d/%d/%d", &y, &mo, &d);
    std::sscanf(time, "%d:%d:%d", &h, &mi, &s);
    char out[64];
    std::snprintf(out, sizeof out, "%d%02d%02d-%02d%02d%02d", y, mo, d, h, mi, s);
    return out;
}

// The PDF file the user chooses: false when the dialog was cancelled.
bool print_choose_pdf(const std::string& proposed_folder, const std::string& proposed, std::string& folder,
                      std::string& name)
{
    const std::string start = proposed_folder + proposed;
    char* chosen = plugkit::host<&Xproc::file_show_common_dialog>(
        static_cast<char*>(nullptr), 2, kPdfTitle, start.c_str(), "PDF(pdf)|*.pdf|ALL(*.*)|*.*||",
        static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
        static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    if (chosen == nullptr) return false;
    const std::string path = chosen;
    // The string belongs to the host, so it is copied and then given back through the host's own
    // free before anything else can return.
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(chosen));
    if (path.empty()) return false;
    size_t cut = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        // The second byte of a CP932 character can have the value of a backslash. Both bytes are
        // stepped over, so such a character is not taken for a separator.
        if (plugkit::cp932_lead_byte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (path[i] == '\\' || path[i] == '/') cut = i;
    }
    folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    name = cut == std::string::npos ? path : path.substr(cut + 1);
    return true;
}

// The host's print settings a run replaces and puts back.
struct PrintSettingsKept {
    // Both users fill this by position, so the order of the fields must match their initialisers:
    // scale switch, frame switch, frame layer, scale, text reading.
    int32_t scale_sw, frame_sw, frame_layer;
    double scale;
    // Unlike the others this one lives in the drawing record, which is why it is put back only
    // after the user's drawing has returned.
    int32_t control_text_read;
};

void print_show(const std::string& text) { plugkit::host<&Xproc::message_line_show>(text.c_str()); }

}  // namespace

// Prints the selected entries in list order and returns the number of pages made; 0 also stands
// for nothing selected, a cancelled dialog or a failed backup. Questions come first, then the
// backup, then the change of the host's settings, so the early returns leave the drawing and those
// settings as they were. Once the loop has begun it is left only by break, so that the code
// restoring everything is reached.
int batch_print_run(BatchState& b)
{
    Xval* x = plugkit::xv();
    // Clears the marks of the last run, also when this one ends early.
    for (BatchEntry& e : b.entries) e.result = 0;
    auto printable = [&](const BatchEntry& e) {
        // The type is checked against its range before it indexes the switches. Counting and
        // printing use this same test, so the total shown agrees with the entries the loop takes
        // up.
        return e.selected == 1 && e.type >= 0 && e.type < kTypeCount && b.s.ext_sw[e.type] != 0;
    };
    int wanted = 0;
    for (const BatchEntry& e : b.entries) wanted += printable(e) ? 1 : 0;
    if (wanted == 0) {
        print_box(kNothingToPrint, kNothingCaption, kPrintOk);
        return 0;
    }
    const std::string folder = print_folder_of(b.s.holder);
    std::string out_folder = folder;
    const bool pdf = x->pdf_output_sw == 1;
    const bool separate = pdf && x->pdf_separate_sw == 1;
    const std::string suffix = x->pdf_soeji != nullptr ? x->pdf_soeji : "";
    std::string name;
    if (pdf) {
        // With one file per drawing only the folder of the answer is used, as the names are made
        // from the drawings; the xxxx merely shows their form. A single file uses both folder and
        // name.
        const std::string proposed = separate ? "xxxx" + suffix + ".pdf"
                                              : "Quorvel-CAD-MultiPDF-(" + print_stamp() + ").pdf";
        if (!print_choose_pdf(folder, proposed, out_folder, name)) return 0;
    }

    // A printer job begins with the print dialog, before anything changes.
    HostDC dc{};
    // True while one job spans the whole run. With separate files it stays false, and the loop
    // begins and ends a job for each drawing.
    bool job = false;
    if (!pdf) {
        dc = plugkit::host<&Xproc::print_job_begin>(kJobName);
        if (dc == HostDC{}) return 0;
        job = true;
    }
    // The user's drawing goes aside first: without its backup nothing is
    // opened over it.
    DrawingBackup backup("RENZOKU_BACK.GYW");
    // Read before the backup and the openings can alter it, and written back once the drawing is
    // restored.
    const int32_t changed = x->changed_flag;
    if (!backup.save()) {
        // The printer job has already begun at this point and must be ended before leaving. A PDF
        // job has not begun yet, so there is nothing to end for it.
        if (job) plugkit::host<&Xproc::print_job_end>();
        print_box(kNoBackup, kNothingCaption, kPrintOk);
        return 0;
    }
    if (pdf && !separate) {
        // The page count and the folder are set before the job begins: all wanted drawings in one
        // file here, one page per file in the other branch.
        x->pdf_page_count = wanted;
        std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s", out_folder.c_str());
        dc = plugkit::host<&Xproc::print_job_begin>(name.c_str());
        job = true;
    } else if (pdf) {
        x->pdf_page_count = 1;
    }

    // `overwrite` holds the answer about existing files: 0 not yet asked, 1 replace them all, 2
    // skip them all.
    int printed = 0, failures = 0, overwrite = 0;
    const PrintSettingsKept kept = {x->print_bairitu_sw, x->paper_flame_layer_sw, x->paper_flame_layer_number,
                                    x->print_bairitu, plugkit::drawing()->control_text_read};
    if (job || separate) {
        batch_build_layer_flags(b);
        plugkit::drawing()->control_text_read = b.s.zumen_settei_sw;
        x->print_bairitu_sw = b.s.print_bairitu_sw;
        x->print_bairitu = b.s.print_bairitu;
        x->paper_flame_layer_sw = b.s.paper_layer_sw;
        x->paper_flame_layer_number = b.s.paper_layer_number;
        const int n = static_cast<int>(b.entries.size());
        for (int i = 0; i < n; ++i) {
            BatchEntry& e = b.entries[i];
            if (!printable(e)) {
                // Passed-over entries pump messages too, so the host keeps responding through a
                // long list.
                plugkit::host<&Xproc::pump_messages_until_idle>();
                continue;
            }
            const std::string path = folder + e.name + "." + batch_extension(e.type);
            ZumenRecord* z = plugkit::drawing();
            // Written again for each drawing, because all of them are opened into this same
            // record.
            z->control_text_read = b.s.zumen_settei_sw;
            if (plugkit::host<&Xproc::file_open_drawing>(z, path.c_str(), 0, -1) != 1) {
                ++failures;
                // 99 marks a failure: the panel colours the entry and the list for the clipboard
                // picks it up. The run goes on with the next drawing.
                e.result = 99;
                plugkit::host<&Xproc::pump_messages_until_idle>();
                continue;
            }
            // Provisional: a skipped file sets it back to 0 and a failed page changes it to 99.
            // Only a 1 that survives is counted as printed.
            e.result = 1;
            std::string pdf_name = name;
            if (separate) {
                pdf_name = e.name + suffix + ".pdf";
                const std::string target = out_folder + pdf_name;
                bool skip = false, stop = false;
                // Once all are to be replaced the files are no longer looked up. Otherwise the
                // first existing file brings up the question, and its answer holds for the rest.
                // After a No, the drawings whose PDF does not exist yet are still printed.
                if (overwrite != 1 && plugkit::host<&Xproc::host_file_exists>(target.c_str()) == 1) {
                    if (overwrite == 2) {
                        skip = true;
                    } else {
                        char text[2048];
                        std::snprintf(text, sizeof text, kPdfExists, pdf_name.c_str());
                        const int answer = print_box(text, kPdfCaption, kPrintYesNoCancel);
                        if (answer == kPrintIdYes) {
                            overwrite = 1;
                        } else if (answer == kPrintIdNo) {
                            overwrite = 2;
                            skip = true;
                        } else {
                            stop = true;
                        }
                    }
                }
                // A drawing whose PDF was kept is not printed.
                if (skip || stop) e.result = 0;
                // Both ways out come before print_job_begin, so no job of this drawing is left
                // open. The break still goes through the restoring below.
                if (stop) break;
                if (skip) continue;
                std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s", out_folder.c_str());
                dc = plugkit::host<&Xproc::print_job_begin>(pdf_name.c_str());
            }
            name_current_drawing(path);
            // The number shown is the pages made so far plus one, not the position in the list: if
            // the second of 5 fails, the third is again shown as 2/5.
            if (pdf) print_show(std::string(kMaking) + out_folder + pdf_name + " (" + std::to_string(printed + 1) + "/" +
                                std::to_string(wanted) + ")");
            else print_show(path + " (" + std::to_string(printed + 1) + "/" + std::to_string(wanted) + ")");
            // After opening, since the drawing brings its own layer states, and before printing. A
            // flag of -1 leaves the layer as the drawing has it.
            for (int layer = 0; layer < kLayerFlagCount; ++layer)
                if (b.s.layer_flags[layer] != -1) z->disp_layer[layer] = b.s.layer_flags[layer];
            // A page the print services could not make is no printed page.
            if (plugkit::host<&Xproc::print_page>(dc, z) == 0) {
                e.result = 99;
                ++failures;
            }
            // Ended whether or not the page succeeded, as the next drawing begins a job of its
            // own.
            if (separate) plugkit::host<&Xproc::print_job_end>();
            if (e.result == 1) ++printed;
            // The keys are tested first, so the question appears only if one is held. At this
            // point a separate job is already ended, and the single job is ended after the loop.
            if ((plugkit::host<&Xproc::get_modifier_keys>() & (kPrintShift | kPrintEscape)) != 0 &&
                print_box(kStopQuestion, kStopCaption, kPrintOkCancel) == kPrintIdOk)
                break;
            plugkit::host<&Xproc::pump_messages_until_idle>();
        }
    }
    plugkit::host<&Xproc::message_line_show>("");
    if (job) plugkit::host<&Xproc::print_job_end>();
    x->print_bairitu_sw = kept.scale_sw;
    x->print_bairitu = kept.scale;
    x->paper_flame_layer_sw = kept.frame_sw;
    x->paper_flame_layer_number = kept.frame_layer;
    std::string left_at;
    // The text reading and the changed flag are written after the restore, because bringing the
    // drawing back goes through the same record and flag state. If it fails, they are left alone
    // and the user is told where the backup remains.
    if (backup.restore(false, &left_at)) {
        plugkit::drawing()->control_text_read = kept.control_text_read;
        x->changed_flag = changed;
    } else {
        char text[2048];
        std::snprintf(text, sizeof text, kNotRestored, left_at.c_str());
        print_box(text, kNothingCaption, kPrintOk);
    }
    plugkit::host<&Xproc::host_redraw_view>();

    if (failures > 0) {
        const std::string line_end = x->line_end_text != nullptr ? x->line_end_text : "\r\n";
        std::string list = folder + line_end;
        for (size_t i = 0; i < b.entries.size(); ++i) {
            const BatchEntry& e = b.entries[i];
            if (e.result != 99) continue;
            char row[1024];
            // The number is the position in b.entries counted from 0, followed by a tab and the
            // file name. It differs from the number on the panel, which counts the listed entries
            // from 1.
            std::snprintf(row, sizeof row, "%d\t%s.%s%s", static_cast<int>(i), e.name.c_str(), batch_extension(e.type),
                          line_end.c_str());
            list += row;
        }
        plugkit::host<&Xproc::clipboard_put_text>(list.c_str(), 1);
        char text[1024];
        std::snprintf(text, sizeof text, kFailedList, failures);
        print_box(text, kFailedCaption, kPrintOk);
    }
    plugkit::host<&Xproc::pump_messages_until_idle>();
    return printed;
}

}  // namespace plot_batch

namespace plot_batch {

// Shows one entry as it would be printed, without a printer job. It borrows the current drawing
// and the host's print settings just as the print run does, and puts both back at the end whether
// or not the file could be opened. The caller must build the panel again afterwards.
void batch_preview(BatchState& b, int entry)
{
    Xval* x = plugkit::xv();
    if (entry < 0 || entry >= static_cast<int>(b.entries.size())) return;
    const BatchEntry& e = b.entries[entry];
    DrawingBackup backup("RENZOKU_BACK.GYW");
    const int32_t changed = x->changed_flag;
    if (!backup.save()) {
        print_box(kNoBackup, kNothingCaption, kPrintOk);
        return;
    }
    batch_build_layer_flags(b);
    ZumenRecord* z = plugkit::drawing();
    const int32_t kept_read = z->control_text_read;
    const PrintSettingsKept kept = {x->print_bairitu_sw, x->paper_flame_layer_sw, x->paper_flame_layer_number,
                                    x->print_bairitu, kept_read};
    x->print_bairitu_sw = b.s.print_bairitu_sw;
    x->print_bairitu = b.s.print_bairitu;
    x->paper_flame_layer_sw = b.s.paper_layer_sw;
    x->paper_flame_layer_number = b.s.paper_layer_number;
    z->control_text_read = b.s.zumen_settei_sw;
    const std::string path = print_folder_of(b.s.holder) + e.name + "." + batch_extension(e.type);
    if (plugkit::host<&Xproc::file_open_drawing>(z, path.c_str(), 0, -1) == 1) {
        name_current_drawing(path);
        for (int layer = 0; layer < kLayerFlagCount; ++layer)
            if (b.s.layer_flags[layer] != -1) z->disp_layer[layer] = b.s.layer_flags[layer];
        // The preview: a square picture over the list's top-left corner.
        const int cw = plugkit::panel_cell_width() > 0 ? plugkit::panel_cell_width() : 8;
        const int rh = plugkit::panel_row_height() > 0 ? plugkit::panel_row_height() : 16;
        // The square takes the shorter side of the list area, at least 8. With 120 columns, 46
        // rows and cells of 8 by 16 the area is 920 by 560, so the side is 560. The picture itself
        // is 556, which with the offset of 2 leaves a margin of 2 pixels all round.
        const int side = std::max(8, std::min((b.columns - 5) * cw, std::max(1, b.rows - 11) * rh));
        // The control is given the address of this pointer, so it is static and does not vanish
        // with the function's frame.
        static OffscreenBitmap* picture = nullptr;
        picture = plugkit::host<&Xproc::offscreen_create>(static_cast<OffscreenBitmap*>(nullptr), side - 4, side - 4,
                                                          0xFFFFFF, 1);
        if (picture != nullptr) {
            plugkit::host<&Xproc::render_print_preview>(picture, x->paper_width2, x->prev_paper_tate);
            // 308 is kKeyList: the list button lies under the picture and is disabled while the
            // preview stands over it.
            plugkit::host<&Xproc::panel_set_controls_enabled>(0, 308, 1);
            plugkit::host<&Xproc::panel_add_control>(10, 2, 3, 20, 1, static_cast<const char*>(nullptr), 0.0, 0.0,
                                                     0.0, 0.0, static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                                     static_cast<double*>(nullptr), static_cast<double*>(nullptr),
                                                     reinterpret_cast<char**>(&picture), 0, 2.0 * cw + 2, 10.0 * rh + 2,
                                                     side - 4.0, side - 4.0);
            plugkit::host<&Xproc::panel_redraw_all>();
            plugkit::host<&Xproc::prompt_wait_confirm>("");
            // The panel displays the bitmap, so it is closed before the bitmap is freed.
            plugkit::panel_close();
            plugkit::host<&Xproc::offscreen_free>(picture);
            picture = nullptr;
        }
    } else {
        plugkit::host<&Xproc::play_error_sound>();
    }
    // Reached on success, when the file did not open and when no picture could be made, so the
    // borrowed settings go back in all three cases.
    x->print_bairitu_sw = kept.scale_sw;
    x->print_bairitu = kept.scale;
    x->paper_flame_layer_sw = kept.frame_sw;
    x->paper_flame_layer_number = kept.frame_layer;
    std::string left_at;
    if (backup.restore(false, &left_at)) {
        // The record is fetched again after the restore instead of using `z`, and only then
        // receives its old value.
        plugkit::drawing()->control_text_read = kept_read;
        x->changed_flag = changed;
    } else {
        char text[2048];
        std::snprintf(text, sizeof text, kNotRestored, left_at.c_str());
        print_box(text, kNothingCaption, kPrintOk);
    }
}

}  // namespace plot_batch
