/*
 * Makes a uniquely named folder under the host's temporary folder, keeps its path in POSIX and
 * stored form, and removes the tree on destruction.
 */
#include "main/fileops/converters/work_folder.h"

#include "main/host/services/small_services.h"
#include "platform/files/win_paths.h"

ConversionWorkFolder::ConversionWorkFolder()
{
    char temp[1000];
    if (!host_make_temp_folder(temp, sizeof temp)) return;
    std::string made = platform::create_unique_folder(platform::resolve_stored_path(temp), "conversion-",
                                                      &identity_);
    if (made.empty()) return;
    if (made.back() != '/') made += '/';
    stored_ = platform::to_stored_path(made);
    if (stored_.empty()) return;
    if (stored_.back() != '\\') stored_ += '\\';
    // Set last: after an earlier return posix_ stays empty, so ok() is false and the destructor
    // removes nothing.
    posix_ = made;
}

ConversionWorkFolder::~ConversionWorkFolder()
{
    if (!posix_.empty()) platform::remove_folder_tree(posix_, true, true, &identity_);
}

std::string ConversionWorkFolder::stored(const std::string& name) const { return stored_ + name; }
