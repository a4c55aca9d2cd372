// What the installation leaves in the user's desktop: the menu entry
// (Graphics) with its icon, a launcher on the desktop, and the file types
// of drawings (.gyw and .gyp, any letter case) that open in the program.
#pragma once

#include <functional>
#include <string>

namespace wizard {

struct DesktopFolders {
    std::string data_home;  // $XDG_DATA_HOME, else ~/.local/share (no final "/")
    std::string desktop;    // the desktop folder (no final "/")
};
DesktopFolders UserDesktopFolders();

// The .desktop entry for the program installed in `target` (ending in "/");
// empty when the path cannot be written into an Exec line.
std::string DesktopEntryText(const std::string& target);
// The shared-mime-info declaration of the two drawing types.
std::string MimeTypesText();

// Writes the entry, the icon (drawn by `write_icon` into the path given),
// the file types and the desktop launcher, and runs update-mime-database
// (and update-desktop-database when installed); false when any of the
// files could not be written.
bool InstallDesktopEntries(const std::string& target, const DesktopFolders& folders,
                           const std::function<bool(const std::string& png_path)>& write_icon);

}  // namespace wizard
