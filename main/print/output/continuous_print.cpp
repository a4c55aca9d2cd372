/*
 * Prints a list of drawing files in one of three modes, chosen once from pdf_output_sw and
 * pdf_separate_sw. The printer and the combined PDF open one job before the loop and close it
 * after; separate PDFs open and close a job for each file inside it. print_file_list packs its
 * strings into the back-to-back buffer and passes it to print_marked_jump_files, which does the
 * work. Files that could not be read are gathered on the way and named on the message line at the
 * end.
 */
#include "main/print/output/continuous_print.h"

#include <cstdio>
#include <cstring>

#include "main/base/basic_utils.h"
#include "main/commands/command_support.h"
#include "main/commands/exchange/jump_list_print.h"
#include "main/print/output/print_jobs.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/key_state.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

using namespace builtin_cmd;

namespace {

// The answer lasts for the whole run: it starts at Ask, and the first Yes or No settles every
// later PDF that already exists.
enum class Overwrite { Ask, All, SkipAll };

// At most 511 bytes, cut on a character boundary.
void series_copy_name(char* buffer, const std::string& text)
{
    if (buffer == nullptr) return;
    std::size_t n = 0;
    while (n < text.size()) {
        const std::size_t step = platform::cp932_is_lead(static_cast<unsigned char>(text[n])) ? 2 : 1;
        // With a lead byte at index 510 the step of 2 would reach 512, so the copy stops at 510
        // bytes. A lead byte without its second byte at the end is dropped as well.
        if (n + step > 511 || n + step > text.size()) break;
        n += step;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

void series_status(const std::string& text)
{
    set_prompt(text);
    if (t()->message_line_show_prompt != nullptr) t()->message_line_show_prompt();
}

int series_ask(const std::string& text_utf8_tail, const std::string& head, const char* caption, unsigned flags)
{
    // Only the tail and the caption are converted; the head is a stored path and goes in as it is.
    const std::string text = head + sj(text_utf8_tail);
    return t()->host_message_box(text.c_str(), sj(caption).c_str(), static_cast<int>(flags));
}

}  // namespace

int print_marked_jump_files(const char* paths, int total_length, int count, const int* offsets, const int* lengths,
                            const char* folder, char* name_buffer)
{
    Xval* x = xv();
    if (x == nullptr || lengths == nullptr || offsets == nullptr || paths == nullptr || count < 0) return 0;
    const bool pdf = x->pdf_output_sw == 1;
    const bool separate = pdf && x->pdf_separate_sw != 0;
    const std::string folder_text = folder != nullptr ? folder : "";
    const std::string name = name_buffer != nullptr ? name_buffer : "";
    // Stays null in both PDF modes, where print_job_open tells whether the combined job started.
    HostDC dc = nullptr;
    if (!pdf) {
        dc = print_job_begin(name.c_str());
        if (dc == nullptr) return 0;
    } else if (separate) {
        // No job is begun here, since each file gets its own in the loop.
        x->pdf_page_count = 1;
    } else {
        x->pdf_page_count = count;
        std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s", folder_text.c_str());
        print_job_begin(name.c_str());
        if (!print_job_open()) return 0;
    }
    Overwrite answer = Overwrite::Ask;
    int handed = 0;
    std::vector<std::string> unreadable;
    for (int i = 0; i < count; ++i) {
        // The room left is found by subtraction, which cannot overflow once the offset is known to
        // lie in range. With 100 bytes in total, an entry at 98 of length 40 exceeds the 2 left
        // and is passed over. The limit of 511 keeps a path within the 512-byte parts used for
        // splitting.
        const int at = offsets[i], length = lengths[i];
        // An entry must lie inside the buffer.
        if (at < 0 || length <= 0 || at > total_length || length > total_length - at || length > 511) continue;
        const std::string path(paths + at, static_cast<std::size_t>(length));
        std::string pdf_path;
        if (separate) {
            char d[512], f[512], n[512], e[512];
            host_split_path_into(path.c_str(), d, f, n, e);
            // The folder is joined without a separator, so it must end with one: "one.gyw" gives
            // the folder, "one", the pdf_soeji text and ".pdf".
            pdf_path = folder_text + n + (x->pdf_soeji != nullptr ? x->pdf_soeji : "") + ".pdf";
            if (answer != Overwrite::All && platform::file_exists(platform::to_posix_path(pdf_path))) {
                if (answer == Overwrite::SkipAll) continue;
                const int reply = series_ask(
                    "\r\nは既に存在します。上書きしますか。\r\n[はい]:全て上書きする\r\n[いいえ]:全てスキップする\r\n[キャンセル]:中止する",
                    pdf_path, "ＰＤＦ出力", platform::MB_YES_NO_CANCEL);
                if (reply == platform::ID_YES) {
                    answer = Overwrite::All;
                } else if (reply == platform::ID_NO) {
                    answer = Overwrite::SkipAll;
                    continue;
                } else {
                    // No separate job is open at this point, so leaving the loop needs no
                    // clean-up; PDFs already finished stay.
                    break;
                }
            }
            // Cleared because pdf_path already contains the folder.
            x->pdf_output_folder[0] = '\0';
            series_copy_name(name_buffer, pdf_path);
            print_job_begin(pdf_path.c_str());
        }
        if (pdf) series_status(sj("【作成中】") + (separate ? pdf_path : name));
        if (!pdf) print_job_start_page();
        bool read = false;
        print_drawing_on_device(dc, path.c_str(), &read);
        if (!read) unreadable.push_back(path);
        if (!pdf) print_job_end_page();
        if (separate) print_job_end();
        // Counted before the Shift question, so the file just printed is included when the user
        // stops.
        ++handed;
        if (platform::key_is_down(platform::VKEY_SHIFT) &&
            series_ask("印刷を止めますか？", "", "ジャンプ連続印刷", platform::MB_OK_CANCEL) == platform::ID_OK)
            break;
    }
    // Also reached after a stop by Shift, which closes the shared job with the pages printed so
    // far.
    if (!separate) print_job_end();
    // Must come before the list of unreadable files, which would otherwise be wiped from the
    // message line.
    if (pdf && t()->message_line_clear != nullptr) t()->message_line_clear();
    if (!unreadable.empty()) {
        // The files that gave empty pages, by name.
        t()->play_error_sound();
        std::string text = sj("読めなかったファイル: ");
        for (std::size_t k = 0; k < unreadable.size(); ++k) text += (k > 0 ? " " : "") + unreadable[k];
        series_status(text);
    }
    return handed;
}

int print_file_list(const std::vector<std::string>& paths, const std::string& folder, const std::string& name)
{
    std::string buffer;
    std::vector<int> offsets, lengths;
    for (const std::string& p : paths) {
        // The offset is the buffer's size before the append: paths of 6 and 5 bytes give offsets 0
        // and 6 and a total of 11.
        offsets.push_back(static_cast<int>(buffer.size()));
        lengths.push_back(static_cast<int>(p.size()));
        buffer += p;
    }
    // A local copy, because the callee overwrites it with PDF paths when it writes one PDF per
    // drawing.
    char name_buffer[512];
    series_copy_name(name_buffer, name);
    return print_marked_jump_files(buffer.data(), static_cast<int>(buffer.size()), static_cast<int>(paths.size()),
                                   offsets.data(), lengths.data(), folder.c_str(), name_buffer);
}
