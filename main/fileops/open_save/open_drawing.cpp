// Opening a drawing file into a drawing (slot 275).
#include <cstdio>
#include <memory>
#include <string>

#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_repair.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/file_identity.h"
#include "main/fileops/converters/converter_messages.h"
#include "main/fileops/converters/protected_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/file_errors.h"
#include "main/fileops/open_save/open_save.h"
#include "main/fileops/open_save/open_save_steps.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/app/menu_commands.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/message_box.h"

using namespace open_save;

namespace {

constexpr size_t kPathBytes = 512;

// A private copy of a backup file under the inner extension, so that the
// reader takes it for what it is and the user's files are never renamed.
class BackupCopy {
public:
    explicit BackupCopy(const std::string& backup_stored, const PathParts& inner)
    {
        const std::string folder = platform::private_temp_folder();
        const std::string posix = folder + platform::to_posix_path(inner.name + "~~" + inner.extension);
        if (platform::copy_file_bytes(platform::resolve_stored_path(backup_stored), posix)) {
            posix_ = posix;
            stored_ = platform::to_stored_path(posix);
        }
    }
    ~BackupCopy()
    {
        if (!posix_.empty()) platform::remove_file(posix_);
    }
    BackupCopy(const BackupCopy&) = delete;
    BackupCopy& operator=(const BackupCopy&) = delete;
    // The copy's stored path, empty when the backup could not be copied.
    const std::string& path() const { return stored_; }

private:
    std::string posix_, stored_;
};

bool existing_empty_file(const std::string& stored)
{
    platform::DirEntry info;
    return platform::file_info(platform::resolve_stored_path(stored), info) && !info.is_dir && info.size == 0;
}

int read_own(ZumenRecord* z, const std::string& path, int start, bool ask_about_cut)
{
    DrawingFileError error;
    int result = xtov_read_checked(z, path.c_str(), start, DrawingReadOptions{}, &error);
    if (result != 1 && error.cut && ask_about_cut) {
        // A file cut short is read only when the user asks for what it holds.
        char text[1200];
        std::snprintf(text, sizeof text,
                      host_text("[%s]は途中で切れています（ファイルの終わりの印がありません）。\n"
                                "切れる前の部分だけを読み込みますか？")
                          .c_str(),
                      shell_shown_path(path).c_str());
        if (platform::message_box(text, host_text("確認"), platform::MB_YES_NO | platform::MB_ICON_QUESTION) !=
            platform::ID_YES) {
            drawing_file_set_last_error(DrawingFileError{});
            return FILE_CANCELLED;
        }
        DrawingReadOptions accept;
        accept.accept_cut = true;
        result = xtov_read_checked(z, path.c_str(), start, accept, &error);
    }
    drawing_file_set_last_error(error);
    // Other programs' extended data, which the drawing has no place for, is
    // told as the engine's open tells it.
    if (result == 1 && error.extended_data > 0)
        converter_show_message(converter_texts::kExtendedDataNotReadCounted,
                               std::to_string(error.extended_data).c_str(), shell_shown_path(path).c_str());
    return result == 1 ? 1 : 0;
}

// An empty file holds no drawing: it is refused like any file that cannot
// be read, with its reason, and the drawing (the one on screen above all)
// stays as it was.  (Taken as a new drawing named after the file, an empty
// "plan.dxf" replaced the drawing on screen without a word.)
void refuse_empty_file()
{
    DrawingFileError error;
    error.message = file_message("空のファイルです（0 バイト）。図面が入っていないため、開きませんでした。");
    drawing_file_set_last_error(error);
}

}  // namespace

int file_open_drawing(ZumenRecord* z, const char* path_in, int start, int jump_mode)
{
    Xval* x = host_xval();
    if (z == nullptr || path_in == nullptr || x == nullptr) return 0;
    drawing_file_set_last_error(DrawingFileError{});
    if (start < 0) start = 0;
    const bool asks = interactive(z, start, jump_mode);
    if (asks && (z->edit_flag != 0 || x->changed_flag != 0)) {
        // The question says which click answers what.
        if (ask(host_text("現図面は変更されています。このまま呼び出しを続けますか？ 左ｸﾘｯｸ:続ける 右ｸﾘｯｸ:やめる")) == 2)
            return FILE_CANCELLED;
    }
    std::string path = path_in;
    if (path.size() >= kPathBytes) return 0;
    const std::string as_given = path;
    const bool backup = drop_backup_suffix(path);
    int own = 1;
    // A protected engine drawing (".gys") is no format of the chooser's; it
    // opens through the engine, which asks for its passwords.
    const int chosen = is_protected_drawing_name(path.c_str()) ? (own = 0, 1) : choose_format(path, &own);
    if (chosen != 1) return chosen;
    const PathParts parts = split_path(path);
    const std::string remembered = xval_text(z->file_path);

    std::string source = path;
    std::unique_ptr<BackupCopy> copy;
    if (backup) {
        copy = std::make_unique<BackupCopy>(as_given, parts);
        source = copy->path();
    }

    z->del_equ_arc = x->del_equ_arc;
    int result = 0;
    if (!source.empty()) {
        if (own == 1)
            result = read_own(z, source, start, asks);
        else
            result = convert(z, source.c_str(), start, 0);
    }
    if (result == 0 && !source.empty() && existing_empty_file(source)) refuse_empty_file();
    const int from = start;
    xtov_gbaketu(z, from);
    xtov_gpack(z, from, -1, -1);
    copy.reset();
    if (result != 1) return result == FILE_CANCELLED ? FILE_CANCELLED : 0;

    if (z->print_scale <= 0) z->print_scale = 100;
    host_update_document_title(0);
    if (!asks) {
        xtov_function(z, "SetFileName", 0, remembered.c_str());
        return 1;
    }
    if (backup) xtov_set_open_file(z, path.c_str(), nullptr, nullptr, nullptr, nullptr);
    if (x->read_ext_change_sw == 1) xtov_set_open_file(z, nullptr, nullptr, nullptr, nullptr, ".GYW");
    register_in_jump_list(z->file_path, jump_mode, 0);
    remember_as_last_drawing(z->file_path);
    x->changed_flag = 0;
    z->edit_flag = 0;
    show_as_document();
    if (Xproc* t = host_xproc(); t != nullptr && t->undo_save_generation != nullptr) t->undo_save_generation(0);
    xtov_function(z, "Delete_Pen", 0, nullptr);
    return 1;
}
