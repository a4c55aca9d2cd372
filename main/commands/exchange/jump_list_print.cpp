#include "main/commands/exchange/jump_list_print.h"

#include <cstdio>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/commands/command_support.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/fileops/jumps/jump_go_to.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/services/small_services.h"
#include "platform/system/message_box.h"

using namespace builtin_cmd;

namespace {

JumpListFilesPrinter& files_printer()
{
    static JumpListFilesPrinter p;
    return p;
}

std::function<std::tm()>& clock_source()
{
    static std::function<std::tm()> c;
    return c;
}

std::tm local_now()
{
    if (clock_source()) return clock_source()();
    const std::time_t now = std::time(nullptr);
    std::tm out{};
    localtime_r(&now, &out);
    return out;
}

void tell(const char* text_utf8, const char* caption_utf8)
{
    const std::string text = sj(text_utf8), caption = sj(caption_utf8);
    t()->host_message_box(text.c_str(), caption.c_str(), static_cast<int>(platform::MB_OK_ONLY));
}

void printing_not_available()
{
    t()->play_error_sound();
    tell("印刷機能はまだ使用できません。", "印刷");
}

}  // namespace

void jump_list_set_files_printer(JumpListFilesPrinter printer) { files_printer() = std::move(printer); }

void jump_list_print_set_clock(std::function<std::tm()> clock) { clock_source() = std::move(clock); }

std::string jump_list_print_default_name(const std::tm& now, const std::string& prefix)
{
    if (!prefix.empty()) return "xxxx" + prefix + ".pdf";
    char name[96];
    std::snprintf(name, sizeof name, "Quorvel-JUMP_PDF-(%d%02d%02d-%02d%02d%02d).pdf", now.tm_year + 1900,
                  now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    return name;
}

std::vector<std::string> jump_list_fixed_paths()
{
    std::vector<std::string> paths;
    const JumpList* list = jump_list_of_host();
    if (list == nullptr) return paths;
    for (int i = 0; i < list->count && i < static_cast<int>(list->entries.size()); ++i) {
        if (list->entries[i].fix != 1) continue;
        const std::string path = jump_entry_path(*list, i);
        if (host_file_exists(path.c_str()) == 1) paths.push_back(path);
    }
    return paths;
}

int jump_list_print_fixed_to_pdf()
{
    Xval* x = xv();
    const ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return 0;
    const std::vector<std::string> paths = jump_list_fixed_paths();
    if (paths.empty()) {
        tell("FIX(・)にチェックが入っているファイルが有りませんでした。", "ＪＵＭＰリスト連続印刷");
        return 0;
    }
    char drive[512] = "", folder_part[512] = "";
    if (z->file_path[0] != '\0') host_split_path_into(z->file_path, drive, folder_part, nullptr, nullptr);
    std::string folder = std::string(drive) + folder_part;
    const std::string prefix = x->pdf_soeji != nullptr ? x->pdf_soeji : "";
    std::string name = jump_list_print_default_name(local_now(), prefix);
    if (x->pdf_output_sw == 1) {
        const std::string start = folder + name, title = sj("ＪＵＭＰリスト連続印刷");
        char* chosen = file_show_common_dialog(nullptr, 2, title.c_str(), start.c_str(),
                                               "PDF(pdf)|*.pdf|ALL(*.*)|*.*||", nullptr, nullptr, nullptr,
                                               nullptr, nullptr);
        if (chosen == nullptr) return 0;
        char d[512], f[512], n[512], e[512];
        host_split_path_into(chosen, d, f, n, e);
        host_string_free(chosen);
        folder = std::string(d) + f;
        name = std::string(n) + e;
    }
    if (!files_printer()) {
        printing_not_available();
        return 0;
    }
    return files_printer()(paths, folder, name);
}

int print_drawing_on_device(HostDC dc, const char* path, bool* read_ok)
{
    if (read_ok != nullptr) *read_ok = false;
    Xval* x = xv();
    if (x == nullptr || drawing() == nullptr) return 0;
    if (t()->print_page == nullptr) {
        printing_not_available();
        return 0;
    }
    const PluginPrintHookFn hook = host_plugin_hooks().uprint;
    // The printed drawing's name stands in the window title while it prints;
    // the current drawing's comes back afterwards.
    struct TitleSwitch {
        explicit TitleSwitch(const char* shown) { host_show_document_title(shown); }
        TitleSwitch(const TitleSwitch&) = delete;
        TitleSwitch& operator=(const TitleSwitch&) = delete;
        ~TitleSwitch() { host_update_document_title(0); }
    };
    if (path == nullptr || path[0] == '\0') {
        ZumenRecord* z = drawing();
        // An untitled drawing is shown as "UNTITLED.GYW" for the print only;
        // its own name and folder stay as they are.
        const TitleSwitch title(z->file_path[0] != '\0' ? z->file_path : "UNTITLED.GYW");
        t()->print_page(dc, z);
        if (read_ok != nullptr) *read_ok = true;
        if (hook != nullptr) hook(0, dc);
        return 0;
    }
    ScratchDrawingLease lease;
    ZumenRecord* temp = lease.get();
    if (temp == nullptr) {
        t()->play_error_sound();
        return 0;
    }
    temp->control_text_read = x->control_text_read;
    temp->del_equ_arc = x->del_equ_arc;
    const bool read = t()->xtov_read(temp, path, 0) == 1;
    if (read_ok != nullptr) *read_ok = read;
    if (!read && hook == nullptr) {
        t()->play_error_sound();
        return 0;
    }
    const TitleSwitch title(path);
    if (read) t()->print_page(dc, temp);
    if (hook != nullptr) hook(0, dc);
    return 0;
}
