/*
 * Carries out jumps from the open drawing to another file, either an entry of the jump list or a
 * path written as text in the drawing. Both routes meet in jump_list_go_to_drawing, which first
 * saves the open drawing if the list's options ask for it, then confirms, and then opens the
 * target, creates it or reports that it is missing. Links are first sorted by link_target_of into
 * drawings, documents for another program and refused paths. List, options and view mode come from
 * the host's shared state, and the jump functions return 1 on success and 0 otherwise.
 */
#include "main/fileops/jumps/jump_go_to.h"

#include <cstdio>
#include <string>

#include "main/base/basic_utils.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/fileops/open_save/open_save.h"
#include "main/base/host_strings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/input/input_source.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/view/view_services.h"
#include "main/shell/app/document_object.h"
#include "main/shell/layers/layer_flags.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/view/view_zoom.h"
#include "platform/files/win_paths.h"
#include "platform/process/program_start.h"

namespace {

// A question in the message line through the table (slot 496), so that a
// plug-in or a test that fills the slot answers it; 1 for a left click.
int jump_go_to_ask(const std::string& text)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_input != nullptr) return t->prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
    return prompt_wait_input(text.c_str()) == 1 ? 1 : 0;
}

void jump_go_to_notice_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_notice_sound != nullptr) t->play_notice_sound();
}

// A message with one path in it ("%s" in the UTF-8 pattern).
std::string with_path(const char* pattern_utf8, const std::string& path)
{
    const std::string& pattern = host_text(pattern_utf8);
    std::string out;
    const size_t at = pattern.find("%s");
    if (at == std::string::npos) return pattern;
    out = pattern.substr(0, at) + path + pattern.substr(at + 2);
    return out;
}

// Mode 0 saves z under the path and mode 1 opens the path into z; both use the table slot when it
// is filled. The result is one of the FILE_ values the callers compare.
int open_or_save(ZumenRecord* z, const std::string& path, int mode, int jump_mode)
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->open_or_save_drawing != nullptr)
        return t->open_or_save_drawing(z, path.c_str(), mode, 0, -1.0, jump_mode);
    return open_or_save_drawing(z, path.c_str(), mode, 0, -1.0, jump_mode);
}

// Step 1 of a jump: saves the current drawing when the options ask for it.
// False when the jump must stop.
bool save_before_jump(const JumpList& list, Xval* x, ZumenRecord* z)
{
    // Three ways to go on without saving: the option is off, the condition option is on and
    // neither change flag is set, or the user declines the question. Declining skips only the
    // save, not the jump; cancelling or failing the save itself stops the jump.
    if (list.options[JUMP_REGISTER_BEFORE] != 1) return true;
    const bool modified = z->edit_flag != 0 || x->changed_flag != 0;
    if (list.options[JUMP_REGISTER_CONDITION] == 1 && !modified) return true;
    if (list.options[JUMP_REGISTER_CONFIRM] == 1 && jump_go_to_ask(host_text("現在の図面を登録する")) != 1) return true;
    // The last command's range goes: the drawing is packed over it first.
    x->last_text_end = 0;
    x->range_last = -1;
    Xproc* t = host_xproc();
    if (t != nullptr && t->pack_command_range != nullptr) {
        const int end = t->pack_command_range();
        if (end >= 0) z->last_end = end;
    }
    // A copy, because z is handed to the save together with its own path, and the path is needed
    // again for the failure message.
    const std::string own = z->file_path;
    const int result = open_or_save(z, own, 0, 0);
    if (result == FILE_DONE) return true;
    if (result == FILE_CANCELLED) return false;
    host_warning_sound();
    jump_go_to_ask(with_path("「%s」の登録に失敗しました", own));
    return false;
}

// Turns the current drawing record into a new drawing and saves it at once under the missing path.
// Declining the question returns before anything is cleared.
int create_missing(const JumpList& list, ZumenRecord* z, Xval* x, const std::string& path, int placement)
{
    if (list.options[JUMP_CREATE_CONFIRM] == 1 && jump_go_to_ask(with_path("新規作成確認<%s>", path)) != 1) return 0;
    xtov_new(z);
    if (host_neighbours().new_drawing_settings != nullptr) host_neighbours().new_drawing_settings(z);
    // Both flags that save_before_jump tests are reset, so the fresh drawing does not count as
    // modified.
    x->changed_flag = 0;
    z->edit_flag = 0;
    host_view_whole_drawing();
    const int result = open_or_save(z, path, 0, placement);
    if (result == FILE_DONE) return 1;
    if (result == FILE_CANCELLED) return 0;
    host_warning_sound();
    jump_go_to_ask(with_path("「%s」の作成に失敗しました", path));
    return 0;
}

bool is_network_path(const std::string& path)
{
    // Looks at the start of the path only, for either kind of double slash; "D:\w\a.gyw" does not
    // match.
    return path.rfind("\\\\", 0) == 0 || path.rfind("//", 0) == 0;
}

}  // namespace

JumpList* jump_list_of_host()
{
    Xval* x = host_xval();
    return x != nullptr ? x->jump_list : nullptr;
}

// Returns the extension with its dot, or nothing. The folder is split off first, so "D:\v1.2\plan"
// has no extension, while "a.b.gyw" gives ".gyw".
std::string path_extension_of(const std::string& path)
{
    std::string folder, name;
    jump_split_path(path, folder, name);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// A path without an extension takes that of the open drawing: "D:\w\plan" becomes "D:\w\plan.gyw"
// while a .gyw file is open. If the open drawing has none either, the path stays as it is.
std::string path_default_extension(const std::string& path)
{
    if (!path_extension_of(path).empty()) return path;
    ZumenRecord* z = host_current_drawing();
    return path + (z != nullptr ? path_extension_of(z->file_path) : std::string());
}

// placement is passed on to the open or save call. list_index names the entry the path came from,
// so that a missing file can be offered for removal; -1 means the path is not from the list.
int jump_list_go_to_drawing(const std::string& path_in, int placement, int list_index)
{
    JumpList* list = jump_list_of_host();
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (list == nullptr || x == nullptr || z == nullptr) return 0;
    // Comes before everything that could replace the drawing; a cancelled or failed save ends the
    // jump with the drawing still open.
    if (!save_before_jump(*list, x, z)) return 0;
    if (list->options[JUMP_CONFIRM] == 1 && jump_go_to_ask(with_path("ｼﾞｬﾝﾌﾟ先確認<%s>", path_in)) != 1) return 0;
    const std::string path = path_default_extension(path_in);

    if (host_file_exists(path.c_str()) != 1) {
        if (list->options[JUMP_CREATE_MISSING] == 1) return create_missing(*list, z, x, path, placement);
        jump_go_to_notice_sound();
        if (list_index < 0) {
            jump_go_to_ask(with_path("図面<%s>がありません。", path));
        } else if (jump_go_to_ask(with_path("図面<%s>がありません。リストから削除しますか？", path)) == 1) {
            jump_list_remove_entry(*list, list_index);
        }
        return 0;
    }

    // Layer flags and view bounds are taken before the open call, because the target is loaded
    // into the same record z and the old values would be lost.
    char shown[kLayerFlagTextBytes] = {}, locked[kLayerFlagTextBytes] = {};
    layer_flags_to_text(shown, locked);
    const double left = z->dwxmin, bottom = z->dwymin, right = z->dwxmax, top = z->dwymax;
    const int result = open_or_save(z, path, 1, placement);
    if (result == FILE_DONE) {
        if (list->options[JUMP_SAME_LAYERS] == 1) layer_flags_from_text(shown, locked);
        // The old bounds go along with the mode chosen in the jump editor, so the new drawing can
        // be shown at the previous view.
        zoom_view_by_mode(x->read_view_mode, left, bottom, right, top, 1);
        return 1;
    }
    if (result == FILE_CANCELLED) return 0;
    jump_go_to_notice_sound();
    jump_go_to_ask(with_path("[%s]の呼び出しに失敗しました。", path));
    return 0;
}

int jump_to_entry(int index)
{
    JumpList* list = jump_list_of_host();
    if (list == nullptr || index < 0 || index >= list->count) {
        jump_go_to_notice_sound();
        return 0;
    }
    return jump_list_go_to_drawing(jump_entry_path(*list, index), 0, index);
}

// There is no wrap-around: from entry 0 the index becomes -1, which jump_to_entry rejects with the
// notice sound. cmd_jump_next meets the same check past the last entry.
void cmd_jump_previous()
{
    if (JumpList* list = jump_list_of_host()) jump_to_entry(list->current - 1);
}

void cmd_jump_next()
{
    if (JumpList* list = jump_list_of_host()) jump_to_entry(list->current + 1);
}

// The order matters: network paths are refused before anything else is looked at. A path without
// an extension counts as a drawing, since path_default_extension completes it later. What remains
// must have a document name and not be a program file, or it is refused.
LinkTarget link_target_of(const std::string& path)
{
    if (is_network_path(path)) return LinkTarget::Refused;
    const std::string extension = path_extension_of(path);
    if (extension.empty() || document_is_drawing_extension(extension)) return LinkTarget::Drawing;
    std::string folder, name;
    jump_split_path(path, folder, name);
    const std::string posix = platform::to_posix_path(path);
    if (!platform::is_document_name(name) || platform::is_program_file(posix)) return LinkTarget::Refused;
    return LinkTarget::Document;
}

int jump_to_linked_file(double px, double py)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    Xproc* t = host_xproc();
    if (x == nullptr || z == nullptr || t == nullptr || t->pick_nearest_text == nullptr) return 0;
    // The pick takes its point from snap_x and snap_y and leaves its hit in found_index, negative
    // when no text was found.
    x->snap_x = px;
    x->snap_y = py;
    t->pick_nearest_text();
    if (x->found_index < 0) return 0;
    std::string text = zumen_text_bytes(z, x->found_index);
    if (text.empty()) return 0;
    // Room for twice the text plus two bytes, so 10 bytes get 22; the resize below then cuts the
    // string at the terminator the conversion wrote.
    std::string half(text.size() * 2 + 2, '\0');
    host_to_halfwidth_into(text.c_str(), half.data());
    half.resize(std::char_traits<char>::length(half.c_str()));
    // Relative links are resolved from the folder of the open drawing.
    const std::string folder = std::string(z->file_drive) + z->file_dir;
    const std::string path = host_resolve_path(folder.c_str(), half.c_str());
    switch (link_target_of(path)) {
    case LinkTarget::Drawing:
        return jump_list_go_to_drawing(path, 1, -1);
    case LinkTarget::Refused:
        host_warning_sound();
        jump_go_to_ask(with_path("<%s>は開けません。", path));
        return 0;
    case LinkTarget::Document: {
        // Another program opens it: ask first, naming the whole path.
        if (jump_go_to_ask(with_path("<%s>を開きますか？", path)) != 1) return 0;
        std::string doc_folder, name;
        jump_split_path(path, doc_folder, name);
        // The opener of the table (slot 545) lets only document types through.
        const int opened = t->host_open_document != nullptr
                               ? t->host_open_document(doc_folder.c_str(), name.c_str(), 0)
                               : host_open_document(doc_folder.c_str(), name.c_str(), 0);
        // Follows the Windows ShellExecute convention, where results up to 32 are errors.
        return opened > 32 ? 1 : 0;
    }
    }
    return 0;
}
