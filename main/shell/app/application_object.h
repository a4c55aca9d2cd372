// The application object: one per run.  It finds the system folder and the
// size of the recent-file list from the two start-up settings files, keeps
// the per-user profile (window placement, tool-bar state, recent files,
// flags; the registry of the system the program was written for, here an
// INI file "Quorvel-CAD.ini" in the per-user settings folder), and answers
// the About box, the manual and File > Open.
#pragma once

#include <string>
#include <vector>

#include "platform/files/ini_file.h"

// The file filter of the drawing dialogs (UTF-8).
extern const char* const kDrawingFilter;

// The per-user profile.
class AppProfile {
public:
    // Loads the profile file of the per-user settings folder.
    void load();
    bool save() const;
    int get_int(const char* section, const char* key, int fallback) const;
    void set_int(const char* section, const char* key, int value);
    std::string get_string(const char* section, const char* key, const std::string& fallback) const;
    void set_string(const char* section, const char* key, const std::string& value);
    void remove_section(const char* section);
    const std::string& path() const { return file_.path(); }

private:
    platform::IniFile file_;
};
AppProfile& app_profile();

// The recent-file list: newest first, names compared without regard to
// ASCII case, at most `capacity` entries (CP932 stored paths).
class RecentFileList {
public:
    explicit RecentFileList(int capacity = 8) : capacity_(capacity) {}
    void add(const std::string& name);
    void remove_all() { names_.clear(); }
    const std::vector<std::string>& names() const { return names_; }
    int capacity() const { return capacity_; }
    // Section "Recent File List", values "File1" ...
    void read(const AppProfile& profile);
    void write(AppProfile& profile) const;

private:
    int capacity_;
    std::vector<std::string> names_;
};
RecentFileList& app_recent_files();
// The entries of the recent-file list as the File menu shows them (UTF-8):
// "&1 " and the path as it is on this system, newest first ("&" in a path
// doubled so that it shows).
std::vector<std::string> app_recent_menu_labels();

// The size of the recent-file list from the text of "mru_size": atoi, kept
// within 4..32 (a missing key is "8").
int mru_size_from_text(const char* text);

// What the application reads before the window exists.
struct AppStartup {
    std::string system_folder;  // stored, ending in a separator
    int recent_size = 8;
    std::vector<std::string> startup_recent;  // the recent list as it was at start
};
// Steps of the application's start before the windows: the system folder
// (SYS_STRING of TOV_V3SS.INI beside the program, default "STD_SYS\"), the
// recent-list size (mru_size of TOV_V3.INI in the system folder), the
// profile and the recent-file list, and the one-time import of the recent
// files of the old "quorvel.ini" of the program folder.
AppStartup app_read_startup();
const AppStartup& app_startup();
// The recent-file list put back as it was at start (Shift held at exit).
void app_restore_recent_files();

// Menu actions of the application.
void app_about_box();
void app_open_manual();
void app_file_open();
void app_new_document();
void app_open_recent(int index);
std::string app_home_page_address();
// The About box's texts (CP932).
std::string app_about_text();
