/*
 * Settles what the application needs before its windows exist, keeps the per-user profile and
 * recent-file list, and carries out the menu actions for files, manual and About box.
 * app_read_startup has to run first: it loads the profile, replaces the recent list with one of
 * the configured size and fills g_startup, which app_startup and app_restore_recent_files read
 * later. Profile and list are single objects shared through their accessor functions. Opening and
 * creating drawings is passed on to the document functions.
 */
#include "main/shell/app/application_object.h"

#include <cstdlib>
#include <cstdio>

#include "main/base/basic_utils.h"
#include "main/files/format/codec/file_numbers.h"
#include "main/host/runner/command_runner.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/shell/app/document_object.h"
#include "platform/text/cp932.h"
#include "platform/files/file_system.h"
#include "platform/system/message_box.h"
#include "platform/process/open_document.h"
#include "platform/files/win_paths.h"
#include "platform/widgets/window_system.h"

// Labels and patterns alternate between the bars, a semicolon joins patterns of one entry, and a
// double bar ends the list. The text is UTF-8, so it goes through host_text before the dialog gets
// it.
const char* const kDrawingFilter =
    "TOV(gyp,gyw)|*.gyp;*.gyw|α(gyw)|*.gyw|V2(gyp)|*.gyp|TOV-Win(gyz)|*.gyz|DXFﾌｧｲﾙ|*.dxf|"
    "Auto-CAD(dwg)|*.dwg|JW-CAD(jwc)|*.jwc|JW-CAD(jww)|*.jww|P21(iso)|*.p21|"
    "SFC(iso-japan)|*.sfc|All(*.*)|*.*||";

namespace {

// Until app_read_startup has run this holds the defaults: an empty folder, size 8 and no recent
// files.
AppStartup g_startup;

// The per-user copy of a file of the install tree when it exists, else the
// install file.
std::string settings_file(const std::string& install_posix)
{
    const std::string user = host_user_copy_path(install_posix);
    return platform::file_exists(user) ? user : install_posix;
}

}  // namespace

// ---- profile ----

void AppProfile::load() { file_.load(host_user_settings_folder() + "Quorvel-CAD.ini"); }
// Without a path in file_ the standard place in the user's settings folder is used, the same one
// load() reads.
bool AppProfile::save() const
{
    return file_.save_as(file_.path().empty() ? host_user_settings_folder() + "Quorvel-CAD.ini" : file_.path());
}
int AppProfile::get_int(const char* section, const char* key, int fallback) const
{
    return file_.get_int(section, key, fallback);
}
void AppProfile::set_int(const char* section, const char* key, int value)
{
    file_.set(section, key, std::to_string(value));
}
std::string AppProfile::get_string(const char* section, const char* key, const std::string& fallback) const
{
    return file_.get(section, key, fallback);
}
void AppProfile::set_string(const char* section, const char* key, const std::string& value)
{
    file_.set(section, key, value);
}
void AppProfile::remove_section(const char* section) { file_.remove_section(section); }

AppProfile& app_profile()
{
    static AppProfile profile;
    return profile;
}

// ---- recent files ----

void RecentFileList::add(const std::string& name)
{
    // Refusing a capacity of zero or less also keeps the resize below from getting a negative
    // size.
    if (name.empty() || capacity_ <= 0) return;
    for (auto it = names_.begin(); it != names_.end(); ++it)
        if (host_compare_nocase(it->c_str(), name.c_str()) == 0) {
            names_.erase(it);
            // The erase invalidates the iterator, so the loop has to stop here.
            break;
        }
    // A known name moves to the front in its new spelling: with capacity 4, adding "c" to A, B, C,
    // D gives c, A, B, D, and adding E then drops D.
    names_.insert(names_.begin(), name);
    if (static_cast<int>(names_.size()) > capacity_) names_.resize(capacity_);
}

void RecentFileList::read(const AppProfile& profile)
{
    names_.clear();
    // A missing number is skipped and does not end the reading, so File1 and File3 alone become
    // the first two entries. Values beyond the capacity are not read.
    for (int i = 1; i <= capacity_; ++i) {
        const std::string key = "File" + std::to_string(i);
        const std::string v = profile.get_string("Recent File List", key.c_str(), "");
        if (!v.empty()) names_.push_back(v);
    }
}

void RecentFileList::write(AppProfile& profile) const
{
    // The section is emptied first because a shorter list would otherwise leave old entries
    // behind: after going from five names to three, File4 and File5 would come back at the next
    // read.
    profile.remove_section("Recent File List");
    for (size_t i = 0; i < names_.size(); ++i) {
        const std::string key = "File" + std::to_string(i + 1);
        profile.set_string("Recent File List", key.c_str(), names_[i]);
    }
}

RecentFileList& app_recent_files()
{
    static RecentFileList list;
    return list;
}

std::vector<std::string> app_recent_menu_labels()
{
    std::vector<std::string> labels;
    const auto& names = app_recent_files().names();
    for (size_t i = 0; i < names.size(); ++i) {
        std::string path;
        for (char c : platform::to_posix_path(names[i])) {
            // The byte test is sound because "&" never occurs inside a multi-byte character. "R&D"
            // becomes "R&&D".
            if (c == '&') path += '&';
            path += c;
        }
        const std::string number = std::to_string(i + 1);
        // Only the first nine entries get an access key, since it is a single character: the ninth
        // starts with "&9 ", the tenth with "10 ".
        labels.push_back((i < 9 ? "&" : "") + number + " " + path);
    }
    return labels;
}

int mru_size_from_text(const char* text)
{
    // The default 8 stands only for a null text. A number outside the limits moves to the nearest
    // one, so "0" gives 4 and "100" gives 32.
    int n = text != nullptr ? file_text_to_int(text) : 8;
    if (n < 4) n = 4;
    if (n > 32) n = 32;
    return n;
}

AppStartup app_read_startup()
{
    AppStartup s;
    const std::string program = host_program_folder();
    // 4. The system folder.
    const std::string ss = settings_file(program + "TOV_V3SS.INI");
    std::string sys = platform::ini_read_string(ss, "SYSTEM", "SYS_STRING", "STD_SYS\\");
    if (sys.size() > 511) sys.resize(511);
    // This must be known before the recent-list size, because TOV_V3.INI is looked up inside this
    // folder.
    s.system_folder = host_stored_folder(program) + sys;
    // 5. The recent-list size.
    const std::string main_ini = settings_file(platform::to_posix_path(s.system_folder + "TOV_V3.INI"));
    const std::string mru = platform::ini_read_string(main_ini, "CONFIG", "mru_size", "8");
    s.recent_size = mru_size_from_text(mru.c_str());
    // 6-7. Profile and the recent list.
    AppProfile& profile = app_profile();
    profile.load();
    RecentFileList& recent = app_recent_files();
    // The list is rebuilt with its final capacity before reading, since read() stops at the
    // capacity.
    recent = RecentFileList(s.recent_size);
    recent.read(profile);
    // Taken before the import below, so it holds the profile's own names only.
    s.startup_recent = recent.names();
    // 8. The old list, once per user.
    if (profile.get_int("flags", "copy_from_ini", 0) == 0) {
        const std::string old = program + "quorvel.ini";
        // add() puts each name in front, so counting down leaves the old File1 as the newest. With
        // a capacity of 8, File16 to File9 are pushed out again by those that follow.
        for (int n = 16; n >= 1; --n) {
            const std::string key = "File" + std::to_string(n);
            const std::string v = platform::ini_read_string(old, "Recent File List", key, "defo");
            // "defo" is the fallback asked for above and marks a missing key.
            if (host_compare_nocase(v.c_str(), "defo") != 0) recent.add(v);
        }
        // Flag and merged list are saved together, so the next start finds the flag and skips the
        // import.
        profile.set_int("flags", "copy_from_ini", 1);
        recent.write(profile);
        profile.save();
    }
    g_startup = s;
    return s;
}

const AppStartup& app_startup() { return g_startup; }

void app_restore_recent_files()
{
    RecentFileList& recent = app_recent_files();
    recent.remove_all();
    const auto& names = g_startup.startup_recent;
    // Goes from oldest to newest because add() inserts at the front: a snapshot A, B, C is added
    // as C, B, A and ends up as A, B, C.
    for (auto it = names.rbegin(); it != names.rend(); ++it) recent.add(*it);
}

// ---- menu actions ----

std::string app_about_text()
{
    return host_text(
        "Quorvel-CAD\n\n"
        "Vantreel\n"
        "〒000-0000 東京都千代田区見本町1-2-3\n\n"
        "Email: support@vantreel.example\n"
        "FAX: 03-0000-0000\n"
        "URL: http://www.vantreel.example/quorvel/");
}

void app_about_box()
{
    platform::message_box(app_about_text(), host_text("Quorvel-CAD について"),
                          platform::MB_OK_ONLY | platform::MB_ICON_INFORMATION);
    host_clear_input_event();
}

void app_open_manual()
{
    // The manual ships in the program folder; opened in the desktop's PDF
    // viewer.  A folder without it (an installation that lost the file), a
    // desktop without a PDF viewer and a viewer that fails each say so in a
    // message box rather than do nothing.
    const std::string path = host_program_folder() + "QuorvelManual.pdf";
    // The message texts from host_text are CP932, so the path is converted before it is joined to
    // them.
    const std::string shown = platform::utf8_to_cp932(path);
    // A missing file counts as kFailed without a viewer being tried. The message below therefore
    // tests for the file first, to tell that case from a viewer that did not start.
    const platform::DocumentOpening opened = platform::file_exists(path) ? platform::open_document_waiting(path)
                                                                         : platform::DocumentOpening::kFailed;
    if (opened != platform::DocumentOpening::kStarted) {
        std::string text;
        if (!platform::file_exists(path))
            text = host_text("マニュアル（QuorvelManual.pdf）がプログラムのフォルダーにありません。\n") + shown;
        else if (opened == platform::DocumentOpening::kNoViewer)
            text = host_text("マニュアル（PDF ファイル）を表示するアプリケーションがありません。\n"
                             "PDF を表示するアプリケーション（Evince、Okular、qpdfview など）を入れてから、"
                             "もう一度開いてください。\nマニュアルのファイル: ") +
                   shown;
        else
            text = host_text("マニュアルを表示するアプリケーションを起動できませんでした。\nマニュアルのファイル: ") + shown;
        platform::message_box(text, host_text("マニュアル"), platform::MB_OK_ONLY | platform::MB_ICON_WARNING);
    }
    host_clear_input_event();
}

std::string app_home_page_address() { return "http://www.vantreel.example/quorvel/"; }

void app_file_open()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    const std::string initial = platform::to_posix_path(z->file_path);
    std::string chosen;
    const bool ok = platform::file_dialog(false, "開く", initial, host_text(kDrawingFilter), chosen);
    // Done before the result is looked at, so a cancelled dialog clears the input event too.
    host_clear_input_event();
    if (!ok) return;
    // The dialog's path is turned into the stored form, which the recent-file list also uses.
    document_on_open(platform::to_stored_path(chosen).c_str());
    host_clear_input_event();
}

void app_new_document()
{
    document_on_new();
    host_clear_input_event();
}

void app_open_recent(int index)
{
    const auto& names = app_recent_files().names();
    // The index counts from 0, so the menu entry numbered 1 is index 0; one outside the list does
    // nothing.
    if (index < 0 || index >= static_cast<int>(names.size())) return;
    // Copied because opening a document may reorder the recent list, which would change a
    // referenced entry during the call.
    const std::string name = names[index];
    document_on_open(name.c_str());
}
