#include "plugins/sheets/plot_batch/drawing_backup.h"

#include <cstdio>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"

namespace plot_batch {

namespace {

std::string& backup_work_folder()
{
    static std::string folder;  // one per load: the plug-in is loaded per command run
    return folder;
}

}  // namespace

std::string plugin_temp_folder()
{
    std::string& folder = backup_work_folder();
    if (folder.empty()) folder = plugkit::private_work_folder();
    return folder;
}

void name_current_drawing(const std::string& path)
{
    plugkit::host<&Xproc::xtov_function>(plugkit::drawing(), "SetFileName", 0.0, path.c_str());
    plugkit::host<&Xproc::host_update_document_title>(0);
}

bool DrawingBackup::save()
{
    if (made_) return true;
    const std::string folder = plugin_temp_folder();
    ZumenRecord* z = plugkit::drawing();
    if (folder.empty() || z == nullptr) return false;
    path_ = folder + file_name_;
    kept_path_ = z->file_path;
    kept_drive_ = z->file_drive;
    kept_dir_ = z->file_dir;
    kept_name_ = z->file_name;
    kept_ext_ = z->file_ext;
    window_[0] = z->dwxmin;
    window_[1] = z->dwymin;
    window_[2] = z->dwxmax;
    window_[3] = z->dwymax;
    // The folder is this run's own: a file found there is one this run
    // left, never a planted one.
    plugkit::host<&Xproc::host_delete_file>(path_.c_str());
    if (plugkit::host<&Xproc::file_save_drawing>(z, path_.c_str(), 0, -1.0, -1) != 1) return false;
    name_current_drawing(path_);
    made_ = true;
    return true;
}

bool DrawingBackup::restore(bool restore_view, std::string* left_at)
{
    if (!made_) return true;
    ZumenRecord* z = plugkit::drawing();
    if (plugkit::host<&Xproc::file_open_drawing>(z, path_.c_str(), 0, -1) != 1) {
        if (left_at != nullptr) *left_at = path_;
        return false;
    }
    made_ = false;
    // The drawing's own name again, also when it never had a file.
    auto put = [](char* field, size_t size, const std::string& text) {
        std::snprintf(field, size, "%s", text.c_str());
    };
    put(z->file_path, sizeof z->file_path, kept_path_);
    put(z->file_drive, sizeof z->file_drive, kept_drive_);
    put(z->file_dir, sizeof z->file_dir, kept_dir_);
    put(z->file_name, sizeof z->file_name, kept_name_);
    put(z->file_ext, sizeof z->file_ext, kept_ext_);
    plugkit::host<&Xproc::host_update_document_title>(0);
    plugkit::host<&Xproc::host_delete_file>(path_.c_str());
    // The work folder goes with its last backup; a later one makes another.
    std::string& folder = backup_work_folder();
    if (!folder.empty() && plugkit::remove_local_folder(folder)) folder.clear();
    if (restore_view) {
        plugkit::host<&Xproc::host_set_view_window>(z, window_[0], window_[1], window_[2], window_[3], 0);
        plugkit::host<&Xproc::host_redraw_view>();
    }
    return true;
}

}  // namespace plot_batch
