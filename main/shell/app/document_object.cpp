#include "main/shell/app/document_object.h"

#include <cstdio>
#include <string>

#include "main/drawlib/store/file_identity.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/host/state/host_texts.h"
#include "main/host/input/type_ahead.h"
#include "main/host/view/view_services.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/view/view_zoom.h"
#include "platform/text/cp932.h"
#include "platform/files/file_system.h"
#include "platform/files/canonical_path.h"
#include "platform/system/message_box.h"
#include "platform/files/win_paths.h"

namespace {

bool g_first_new = true;
std::vector<std::string> g_arguments;
bool g_arguments_used = false;

std::string document_object_extension_of(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

// An argument as a stored path (an absolute file name) or as CP932 text.
std::string argument_path(const std::string& utf8)
{
    std::string posix = utf8;
    const std::string absolute = platform::absolute_path(posix);
    if (!absolute.empty()) posix = absolute;
    return platform::to_stored_path(posix);
}

}  // namespace

void document_set_arguments(const std::vector<std::string>& arguments)
{
    g_arguments = arguments;
    g_arguments_used = false;
    g_first_new = true;
}

bool document_is_drawing_extension(const std::string& extension)
{
    // ".gys", the engine's protected drawing, opens as a drawing too (the
    // open asks for its passwords).
    for (const char* e : {".gyp", ".gyw", ".dxf", ".bak", ".gyz", ".gyx", ".gys", ".dwg", ".jwc", ".jww", ".p21", ".sfc"})
        if (host_compare_nocase(extension.c_str(), e) == 0) return true;
    return false;
}

int document_on_new()
{
    Xval* x = host_xval();
    if (x != nullptr && x->current_drawing != nullptr) {
        if (!g_first_new) {
            // Behind the window's events, as a menu item queues its
            // command: the waiting command loop wakes up and runs it.
            menu_queue_command("J39_");
            main_view_skip_next_paint();
        }
        g_first_new = false;
    }
    return 1;
}

int document_open_drawing(const char* path, bool keep_window)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr || path == nullptr) return 0;
    Xproc* t = host_xproc();
    int result = 0;
    z->control_text_read = x->control_text_read;
    if (t != nullptr && t->file_open_drawing != nullptr) {
        // The open service asks its own questions; a failure is told here,
        // with the reason the file layer left (a cancel is quiet).
        const int answer = t->file_open_drawing(z, path, 0, 0);
        result = answer == 1 ? 1 : 0;
        if (answer == 0) {
            char text[1200];
            std::snprintf(text, sizeof text, host_text("[%s]を読み込めませんでした。").c_str(),
                          shell_shown_path(path).c_str());
            std::string shown = text;
            const std::string& reason = drawing_file_last_error().message;
            if (!reason.empty()) shown += "\n" + reason;
            platform::message_box(shown, host_text("エラー"), platform::MB_OK_ONLY);
        }
    } else {
        DrawingFileError error;
        result = xtov_read_checked(z, path, 0, DrawingReadOptions{}, &error) == 1 ? 1 : 0;
        bool declined = false;
        if (result != 1 && error.cut) {
            // A file cut short is read only when the user asks for what it holds.
            char text[1200];
            std::snprintf(text, sizeof text,
                          host_text("[%s]は途中で切れています（ファイルの終わりの印がありません）。\n"
                                    "切れる前の部分だけを読み込みますか？")
                              .c_str(),
                          shell_shown_path(path).c_str());
            DrawingReadOptions accept;
            accept.accept_cut = true;
            if (platform::message_box(text, host_text("確認"),
                                      platform::MB_YES_NO | platform::MB_ICON_QUESTION) ==
                platform::ID_YES)
                result = xtov_read_checked(z, path, 0, accept, &error) == 1 ? 1 : 0;
            else
                declined = true;
        }
        if (result == 1) {
            x->changed_flag = 0;
            z->edit_flag = 0;
        } else if (!declined) {
            char text[1200];
            std::snprintf(text, sizeof text, host_text("[%s]を読み込めませんでした。").c_str(),
                          shell_shown_path(path).c_str());
            std::string shown = text;
            if (!error.message.empty()) shown += "\n" + error.message;
            platform::message_box(shown, host_text("エラー"), platform::MB_OK_ONLY);
        }
    }
    if (result == 1) view_set_window_title(z->file_path, 1);
    if (!keep_window) host_fit_view_to_drawing();
    return result;
}

int document_on_open(const char* path_in)
{
    Xval* x = host_xval();
    if (x == nullptr) return 1;  // no view yet
    std::string name = path_in != nullptr ? path_in : "";
    std::string command;
    if (!g_arguments_used && !g_arguments.empty()) {
        // The start-up's document event is this open: every File > New
        // after it is the user's.
        g_first_new = false;
        name = argument_path(g_arguments[0]);
        if (g_arguments.size() >= 2) command = platform::utf8_to_cp932(g_arguments[1]);
    }
    g_arguments_used = true;
    // The file must be readable, as the document's own open checks.
    std::string bytes;
    const std::string posix = platform::resolve_stored_path(name);
    if (!platform::file_exists(posix)) {
        char text[1200];
        std::snprintf(text, sizeof text, host_text("[%s]がないか，壊れています。").c_str(),
                      shell_shown_path(name).c_str());
        platform::message_box(text, host_text("エラー"), platform::MB_OK_ONLY);
        return 0;
    }
    x->start_dll_path = host_string_assign(x->start_dll_path, "", nullptr, 0);
    x->queued_command = host_string_assign(x->queued_command, "", nullptr, 0);
    x->view_strings[0] = host_string_assign(x->view_strings[0], name.c_str(), nullptr, 0);
    ZumenRecord* z = host_current_drawing();
    if (z != nullptr) {
        const std::string base = std::string(z->file_drive) + z->file_dir;
        x->view_strings[1] = host_string_assign(
            x->view_strings[1], host_make_relative_path(base.c_str(), name.c_str()), nullptr, 0);
    }
    if (x->command_depth != 0) {
        Xproc* t = host_xproc();
        if (t != nullptr && t->clipboard_put_text != nullptr && x->view_strings[1] != nullptr)
            t->clipboard_put_text(x->view_strings[1], 0);
        return 0;
    }
    const std::string extension = document_object_extension_of(name);
    if (document_is_drawing_extension(extension)) {
        // The view shows the opened drawing at once, in the window that
        // "read_view_mode" chooses (the one shown before, the stored one or
        // the whole drawing).
        const double left = z != nullptr ? z->dwxmin : 0, bottom = z != nullptr ? z->dwymin : 0;
        const double right = z != nullptr ? z->dwxmax : 0, top = z != nullptr ? z->dwymax : 0;
        const int result = document_open_drawing(name.c_str(), true);
        zoom_view_by_mode(x->read_view_mode, left, bottom, right, top, 0);
        main_view_repaint();
        return result;
    }
    if (host_compare_nocase(extension.c_str(), ".DLL") == 0 && !command.empty()) {
        x->start_dll_path = host_string_assign(x->start_dll_path, name.c_str(), nullptr, 0);
        x->queued_command = host_string_assign(x->queued_command, command.c_str(), nullptr, 0);
    } else {
        x->start_dll_path = host_string_assign(x->start_dll_path, "", nullptr, 0);
        x->queued_command = host_string_assign(x->queued_command, name.c_str(), nullptr, 0);
    }
    return 1;
}

int http_load_file(const char*, const char*) { return 0; }
