/*
 * Finds a plug-in library, loads it, calls its StartDLL, uses it and ends it with EndDLL before
 * unloading. Three paths share this sequence: running one command, asking for a command's flag and
 * collecting button images. StartDLL gets the host tables, and host_register_command fills the
 * registration list that the last two read afterwards. The run fields in Xval and the current
 * hooks are shared between nested runs, so the run and image paths save them before and restore
 * them after.
 */
#include "main/host/runner/plugin_runner.h"
#include "main/host/runner/plugin_file_services.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/host/state/host_date.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/host/state/host_texts.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/command_runner.h"
#include "main/host/table/xval_fields.h"
#include "platform/files/canonical_path.h"
#include "platform/files/file_system.h"
#include "platform/system/color_dialog.h"
#include "platform/process/program_start.h"
#include "platform/process/library_symbols.h"
#include "platform/process/shared_library.h"
#include "platform/files/win_paths.h"

namespace {

// The drawing and other hooks of the plug-in command now running. They point into its loaded
// library, so they must not be called once it is unloaded; a nested run puts the outer command's
// hooks back.
PluginHooks g_hooks;

// Drive and folder, and file name with extension, of a stored path.
std::string folder_of(const std::string& stored)
{
    char drive[512], folder[512];
    host_split_path_into(stored.c_str(), drive, folder, nullptr, nullptr);
    return std::string(drive) + folder;
}

std::string file_of(const std::string& stored)
{
    char name[512], extension[512];
    host_split_path_into(stored.c_str(), nullptr, nullptr, name, extension);
    return std::string(name) + extension;
}

// Cuts at the last dot only if it lies in the file name: "/p/X.so" becomes "/p/X.INI", while
// "/p.d/X" has its dot in a folder and becomes "/p.d/X.INI".
std::string replace_extension(const std::string& path, const char* extension)
{
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path.substr(0, dot) + extension;
    return path + extension;
}

// The plug-in's own settings file: the library's path with ".INI", in the
// per-user copy when the library lies in the install tree.
std::string plugin_settings_file(const std::string& canonical_library)
{
    std::string install = replace_extension(canonical_library, ".INI");
    return platform::to_stored_path(host_prepare_user_copy(install));
}

// The run fields that a plug-in run changes and puts back.
struct SavedPluginFields {
    // Holds copies, not pointers, because a nested run overwrites the same Xval buffers. Pass
    // restore the same flag as save: with true after a save with false, it would empty the title
    // and the description.
    PluginHooks hooks;
    std::string dll_folder, ini_path, command_name, title, description;
    void save(const Xval* x, bool with_hooks_and_texts)
    {
        // The hooks are saved in both modes but put back only when the flag is set, since the
        // image path does not change them.
        hooks = g_hooks;
        dll_folder = xval_text(x->dll_folder);
        ini_path = xval_text(x->ini_path);
        command_name = xval_text(x->command_name);
        if (with_hooks_and_texts) {
            title = xval_text(x->plugin_title);
            description = xval_text(x->plugin_description);
        }
    }
    void restore(Xval* x, bool with_hooks_and_texts) const
    {
        xval_set_text(x->dll_folder, dll_folder);
        xval_set_text(x->ini_path, ini_path);
        xval_set_text(x->command_name, command_name);
        if (with_hooks_and_texts) {
            g_hooks = hooks;
            xval_set_text(x->plugin_title, title);
            xval_set_text(x->plugin_description, description);
        }
    }
};

// Fills the plug-in fields for a run of the library.
void set_run_fields(Xval* x, const PluginFile& file, const char* command_name)
{
    // The path comes from the canonical file, so the folder and the settings file belong to the
    // library really loaded, even if the request named it through a link.
    std::string stored = platform::to_stored_path(file.canonical);
    xval_set_text(x->dll_path, stored);
    xval_set_text(x->dll_folder, folder_of(stored));
    xval_set_text(x->ini_path, plugin_settings_file(file.canonical));
    xval_set_text(x->command_name, command_name != nullptr ? command_name : "");
    // Registrations of this library start at index 0 again; the records of the one before are
    // reused.
    x->dll_ppcon_count = 0;
}

void show_location_failure(PluginLocation where, const PluginFile& file)
{
    if (where == PluginLocation::Missing)
        host_show_message(file.stored, "NOT EXIST");
    else
        host_show_message(file.stored + "\n" + host_text(host_texts::kOutsidePluginFolders),
                          "LOAD ERROR");
}

// The version check; on refusal the text goes to error_text and is shown.
bool version_accepted(Xval* x)
{
    // Call it after StartDLL, which has had its chance to set plugin_version by then.
    if (host_plugin_version_accepted(QV_HOST_VERSION, x->plugin_version)) return true;
    xval_set_text(x->error_text, host_version_refusal_text(QV_HOST_VERSION, x->plugin_version));
    host_show_message(xval_text(x->error_text), host_text(host_texts::kErrorCaption));
    return false;
}

// These exports have their own signatures and fixed times to be called, so a command of the same
// name must not reach them. The comparison respects case.
bool is_reserved_export(const char* name)
{
    static const char* const reserved[] = {"StartDLL", "EndDLL", "USA", "USSR",
                                           "UDRAW", "UPRINT", "CommandIcon16", "HostServices"};
    for (const char* r : reserved)
        if (std::strcmp(r, name) == 0) return true;
    return false;
}

template <class Fn>
Fn export_of(const platform::SharedLibrary& library, const char* name)
{
    // Gives a null pointer when the library has no such export, which callers test for. The cast
    // is unchecked, so Fn must match the export's real signature.
    return reinterpret_cast<Fn>(platform::own_symbol(library, name));
}

// The colour dialog of the services record; the click that closed it is no
// input of the command.
int services_choose_colour(uint32_t start, const uint32_t* custom, uint32_t* chosen)
{
    // The dialog works on a copy, so the plug-in's array is not changed. The array passed in must
    // hold kCustomColourCount entries.
    unsigned own[platform::kCustomColourCount] = {};
    if (custom != nullptr)
        for (int i = 0; i < platform::kCustomColourCount; ++i) own[i] = custom[i];
    unsigned picked = start;
    const bool ok = platform::choose_color(start, custom != nullptr ? own : nullptr, picked);
    host_clear_input_event();
    if (!ok) return 0;
    // Written only when the user confirmed; after a cancel the plug-in's variable keeps its value.
    if (chosen != nullptr) *chosen = picked;
    return 1;
}

int services_closing() { return host_exit_requested() ? 1 : 0; }

// A program started from its argument list, never through a shell.
int services_start_program(const char* program, const char* const* args, int count)
{
    // A null argument list is allowed only with count 0.
    if (program == nullptr || program[0] == '\0' || count < 0 || (count > 0 && args == nullptr)) return 0;
    std::vector<std::string> list;
    // A null entry becomes an empty argument instead of being skipped, so the arguments after it
    // keep their positions.
    for (int i = 0; i < count; ++i) list.emplace_back(args[i] != nullptr ? args[i] : "");
    return platform::start_program(platform::resolve_stored_path(program), list) ? 1 : 0;
}

int services_conversion_notices(char* buffer, int size)
{
    // Emptied first, so the plug-in finds a valid empty text even when no handler is set and the
    // answer is 0.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    const auto notices = host_neighbours().conversion_notices;
    return notices != nullptr ? notices(buffer, size) : 0;
}

// Starts with its own size in bytes, followed by the functions in the order PluginHostServices
// declares them. Several share a signature, such as make_folder, remove_empty_folder and
// folder_exists, so swapping them would still compile. The record is static, so the address given
// to a plug-in stays valid after the call.
const PluginHostServices g_services = {static_cast<int32_t>(sizeof(PluginHostServices)),
                                       &services_choose_colour,
                                       &services_closing,
                                       &services_start_program,
                                       &host_services::protect_secret,
                                       &host_services::unprotect_secret,
                                       &host_services::private_transfer_file,
                                       &host_services::make_folder,
                                       &host_services::remove_empty_folder,
                                       &host_services::private_work_folder,
                                       &host_services::folder_exists,
                                       &host_services::file_target_inside,
                                       &host_services::copy_ordinary_file,
                                       &services_conversion_notices};

}  // namespace

PluginHooks& host_plugin_hooks() { return g_hooks; }

const PluginHostServices& host_plugin_services() { return g_services; }

// The hook takes no arguments, so the drawing context is passed through udraw_dc, which must be
// set before the call. Without a UDRAW hook nothing happens and udraw_dc stays as it was.
void host_call_udraw(HostDC dc)
{
    if (g_hooks.udraw == nullptr) return;
    if (Xval* x = host_xval()) x->udraw_dc = dc;
    g_hooks.udraw();
}

// Drops the hundreds and keeps the rest: 307.25 gives 307.25 - 300 = 7.25. Versions that differ
// only by whole hundreds therefore count as equal.
double host_reduced_version(double version) { return version - 100.0 * std::trunc(version / 100.0); }

// Refuses only a plug-in newer than the host, after both are reduced. Host 7.25 accepts plug-in
// 107.25, but refuses 7.26 because 7.2501 is below it. The 0.0001 absorbs rounding from the
// subtraction, which could otherwise make equal versions differ.
bool host_plugin_version_accepted(double host_version, double plugin_version)
{
    return !(host_reduced_version(host_version) + 0.0001 < host_reduced_version(plugin_version));
}

// Shows the reduced versions, the same numbers that were compared. The text resource has to
// contain two floating-point formats, the host's version first.
std::string host_version_refusal_text(double host_version, double plugin_version)
{
    char text[512];
    std::snprintf(text, sizeof text, host_text(host_texts::kNewerPlugin).c_str(),
                  host_reduced_version(host_version), host_reduced_version(plugin_version));
    return text;
}

// Turns a requested path into a library that may be loaded. file.stored is filled in for every
// result so that messages can name the file; file.canonical is set only with Found, so an empty
// one means that nothing may be opened.
PluginLocation host_locate_plugin(const char* dll_path, PluginFile& file)
{
    file = PluginFile{};
    Xval* x = host_xval();
    std::string base = x != nullptr ? std::string(x->exe_folder)
                                    : host_stored_folder(host_program_folder());
    // A relative request is taken from the program folder, not from the current directory.
    file.stored = host_resolve_path(base.c_str(), dll_path != nullptr ? dll_path : "");
    std::string posix = platform::resolve_stored_path(file.stored);
    if (!platform::file_exists(posix)) {
        // A request written for the original program names "X.DLL".
        size_t n = posix.size();
        // "/p/X.DLL" is looked for as "/p/X.so", with the letter case of the name ignored. This is
        // tried only when the file does not exist as named.
        if (n > 4 && host_compare_nocase(posix.c_str() + n - 4, ".DLL") == 0)
            posix = platform::find_existing_nocase(posix.substr(0, n - 4) + ".so");
    }
    // Links are resolved before the folder check. A link inside a plug-in folder that leads
    // elsewhere is therefore judged by its target and gives OutsideFolders.
    std::string canonical = platform::file_exists(posix) ? platform::canonical_path(posix) : "";
    if (canonical.empty() || platform::is_directory(canonical)) return PluginLocation::Missing;
    for (const std::string& folder : host_plugin_folders()) {
        if (platform::path_is_inside(canonical, folder)) {
            file.canonical = canonical;
            return PluginLocation::Found;
        }
    }
    return PluginLocation::OutsideFolders;
}

// Runs one exported command from start to end. Failures are shown to the user and not returned.
// Once StartDLL has been called, control goes on to EndDLL, the unload and the restore, even if
// the plug-in is refused.
void host_run_plugin_command(const char* dll_path, const char* command_name)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr) return;
    // Copied before the run fields are written, so the name stays intact even if the pointer leads
    // into one of them. A null name becomes empty and matches no command.
    const std::string command = command_name != nullptr ? command_name : "";
    x->module_state = nullptr;
    SavedPluginFields saved;
    // Taken before the first change, so that the early returns below can restore as well.
    saved.save(x, true);

    PluginFile file;
    PluginLocation where = host_locate_plugin(dll_path, file);
    if (where != PluginLocation::Found) {
        show_location_failure(where, file);
        saved.restore(x, true);
        return;
    }
    platform::SharedLibrary library;
    if (!library.open(file.canonical)) {
        host_show_message(file.stored, "LOAD ERROR");
        saved.restore(x, true);
        return;
    }

    // Defaults for a plug-in whose StartDLL sets no title or description.
    xval_set_text(x->plugin_title, host_text(host_texts::kUnknownTitle));
    xval_set_text(x->plugin_description, host_text(host_texts::kNoDescription));
    host_today_yyyymmdd(0);
    set_run_fields(x, file, command.c_str());

    // Without this export nothing is run and EndDLL is not called; the library is just unloaded.
    if (auto start = export_of<PluginStartFn>(library, "StartDLL")) {
        // Cleared right before the call, so a non-zero value afterwards comes from this StartDLL
        // and not from an earlier run.
        x->error_flag = 0;
        start(t, x);
        bool run = true;
        // The plug-in's own error is shown first, and the version is not checked then, so the user
        // gets one message.
        if (x->error_flag != 0) {
            host_show_message(xval_text(x->error_text), host_text(host_texts::kErrorCaption));
            run = false;
        } else if (!version_accepted(x)) {
            run = false;
        }
        if (run) {
            // Optional export: the plug-in gets the services after it has been accepted and before
            // its command runs, so the command can already use them.
            if (auto services = export_of<PluginServicesFn>(library, "HostServices")) services(&g_services);
            // A missing export stores null. That also matters in a nested run: a plug-in without
            // UDRAW must not draw with the hook of the command around it.
            g_hooks.usa = export_of<PluginHookFn>(library, "USA");
            g_hooks.ussr = export_of<PluginHookFn>(library, "USSR");
            g_hooks.udraw = export_of<PluginHookFn>(library, "UDRAW");
            g_hooks.uprint = export_of<PluginPrintHookFn>(library, "UPRINT");
            // Only an export of the plug-in itself, and none of the fixed
            // entry points, is called as a command.
            PluginCommandFn entry = is_reserved_export(command.c_str())
                                        ? nullptr
                                        : export_of<PluginCommandFn>(library, command.c_str());
            if (entry != nullptr)
                entry(command.c_str());
            else
                host_show_message(command, "is Not Exist in DLL");
        }
        // Called even when the command was refused or not found, because StartDLL has run and may
        // have set up things to release.
        if (auto end = export_of<PluginEndFn>(library, "EndDLL"))
            end();
        else
            host_show_message("EndDLL", "Call Error");
    }
    if (!library.close()) host_show_message("Free DLL", "Error");
    // Gives an outer plug-in command its folder, settings path, name, texts and hooks back.
    saved.restore(x, true);
    // When an outermost command ends the view shows what it wrote (a
    // nested one leaves the screen to the command it runs in).
    const HostNeighbours& hooks = host_neighbours();
    // A depth of 0 or 1 means no other command is waiting around this one.
    if (x->command_depth <= 1 && x->drawing_locked != 1 && hooks.view_redraw_all != nullptr)
        hooks.view_redraw_all();
}

// Adds one command to the registration list of the library being started, taking folder and file
// from dll_path. Returns the new number of registrations, so the first gives 1. When the list is
// full or no record can be made, the number comes back unchanged.
int host_register_command(const char* name, int flag, const char* label, const char* key1,
                          const char* key2, const char* key3, const char* key4,
                          const char* key5)
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    const int32_t n = x->dll_ppcon_count;
    if (n < 0 || n >= XVAL_MAX_REGISTRATIONS) return n;  // ignored without a message
    // A reference to the table entry, so a new record is stored there and later libraries reuse
    // it.
    IconButton*& record = x->dll_ppcon[n];
    if (record == nullptr) record = icon_button_reset(nullptr);
    if (record == nullptr) return n;
    const std::string path = xval_text(x->dll_path);
    // The folder is kept relative to the program folder, so the button does not depend on where
    // the program is installed.
    const char* relative = host_make_relative_path(x->exe_folder, folder_of(path).c_str());
    record->dll_folder = host_string_assign(record->dll_folder, relative, nullptr, 0);
    record->dll_file = host_string_assign(record->dll_file, file_of(path).c_str(), nullptr, 0);
    // Kind 1 is the runner's value for a plug-in command, so a button made from this record is
    // dispatched to the library.
    record->kind = 1;
    record->flag = flag;
    record->name = host_string_assign(record->name, name, nullptr, 0);
    record->label = host_string_assign(record->label, label, nullptr, 0);
    const char* keys[5] = {key1, key2, key3, key4, key5};
    for (int i = 0; i < 5; ++i) record->keys[i] = host_string_assign(record->keys[i], keys[i], nullptr, 0);
    x->dll_ppcon_count = n + 1;
    return n + 1;
}

// Loads the library only to read its registrations and runs no command. It shows no message
// itself. Returns 1 once the library was opened, even if the name was not registered; *flag is
// then unchanged, so callers should set a default first.
int host_query_plugin_command_flag(const char* dll_path, const char* command_name, int32_t* flag)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr) return 0;
    PluginFile file;
    if (host_locate_plugin(dll_path, file) != PluginLocation::Found) return 0;
    platform::SharedLibrary library;
    if (!library.open(file.canonical)) return 0;
    // StartDLL adds behind the current count, so it must be 0 for the loop to see only this
    // library's commands.
    x->dll_ppcon_count = 0;
    if (auto start = export_of<PluginStartFn>(library, "StartDLL")) {
        start(t, x);
        int n = x->dll_ppcon_count;
        // At most 20 registrations are searched, or XVAL_REGISTRATIONS if that is smaller. A count
        // of 25 is cut to 20, so indexes 0 to 19 are compared.
        if (n > 20) n = 20;
        if (n > XVAL_REGISTRATIONS) n = XVAL_REGISTRATIONS;
        for (int i = 0; i < n; ++i) {
            const IconButton* r = x->dll_ppcon[i];
            if (r != nullptr && r->name != nullptr && command_name != nullptr &&
                std::strcmp(r->name, command_name) == 0) {
                if (flag != nullptr) *flag = r->flag;
                break;
            }
        }
        if (auto end = export_of<PluginEndFn>(library, "EndDLL")) end();
    }
    library.close();
    return 1;
}

// Copies the commands a library registers into the caller's buttons and gives them their images.
// Returns the number registered, or 0 when the library cannot be used. error_flag is the sign of
// failure, because a refused version or a missing EndDLL still returns the count.
int host_load_plugin_button_images(const char* dll_path, IconButton** buttons)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr || t == nullptr) return 0;
    x->error_flag = 0;
    SavedPluginFields saved;
    saved.save(x, false);

    PluginFile file;
    PluginLocation where = host_locate_plugin(dll_path, file);
    // Set before the result is checked, so dll_path names the requested file even when it was not
    // found.
    xval_set_text(x->dll_path, file.canonical.empty() ? file.stored
                                                       : platform::to_stored_path(file.canonical));
    if (where != PluginLocation::Found) {
        show_location_failure(where, file);
        x->error_flag = 1;
        saved.restore(x, false);
        return 0;
    }
    platform::SharedLibrary library;
    if (!library.open(file.canonical)) {
        host_show_message(file.stored, "LOAD ERROR");
        x->error_flag = 1;
        saved.restore(x, false);
        return 0;
    }
    set_run_fields(x, file, "UPLOAD");

    auto start = export_of<PluginStartFn>(library, "StartDLL");
    // Without StartDLL there are no registrations to read, so this counts as an error and EndDLL
    // is not called.
    if (start == nullptr) {
        x->error_flag = 1;
        if (!library.close()) host_show_message("Free DLL", "Error");
        saved.restore(x, false);
        return 0;
    }
    x->error_flag = 0;
    start(t, x);
    // A refused version only sets the flag. The function goes on, so that EndDLL still follows
    // StartDLL.
    if (!version_accepted(x)) x->error_flag = 1;

    auto icon_of = export_of<PluginIconFn>(library, "CommandIcon16");
    const HostNeighbours& hooks = host_neighbours();
    const int count = x->dll_ppcon_count;
    // The caller's array needs room for as many buttons as are registered, up to
    // XVAL_MAX_REGISTRATIONS. A null array skips the copying but still gives the count.
    for (int i = 0; i < count && i < XVAL_MAX_REGISTRATIONS && buttons != nullptr; ++i) {
        // The registration records are reused by the next library, so the buttons get copies of
        // their own.
        buttons[i] = icon_button_copy(buttons[i], x->dll_ppcon[i]);
        IconButton* b = buttons[i];
        if (b == nullptr) continue;
        const uint32_t* pixels =
            icon_of != nullptr && b->name != nullptr ? icon_of(b->name) : nullptr;
        // A command without an icon is reported and gets an all-zero image, so its button still
        // exists and the remaining ones are handled. Static, so the zeros are set up once.
        if (pixels == nullptr) {
            host_show_message("LoadBitmap Error", "hbitmap_DLL");
            static const uint32_t blank[QV_ICON_PIXELS] = {};
            pixels = blank;
        }
        if (hooks.offscreen_from_pixels != nullptr)
            b->image = hooks.offscreen_from_pixels(b->image, pixels, QV_ICON_SIDE, QV_ICON_SIDE);
    }

    // Comes after the image loop because the pixels belong to the plug-in and may be gone once it
    // has ended.
    if (auto end = export_of<PluginEndFn>(library, "EndDLL")) {
        end();
    } else {
        host_show_message("EndDLL", "Call Error");
        x->error_flag = 1;
    }
    if (!library.close()) {
        host_show_message("Free DLL", "Error");
        x->error_flag = 1;
    }
    saved.restore(x, false);
    // The count is not among the restored fields, so it still belongs to this library here.
    return x->dll_ppcon_count;
}
