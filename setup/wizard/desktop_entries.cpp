/*
 * Registers the installed program with the user's desktop by writing a menu entry, an icon, a file
 * type declaration and a launcher, then refreshing the caches. UserDesktopFolders finds where
 * these go, and InstallDesktopEntries takes the texts from DesktopEntryText and MimeTypesText and
 * writes them through desktop_write. The files must be in place before the cache programs run,
 * since those read them. A failed step does not stop the later ones; it only turns the result to
 * false.
 */
#include "setup/wizard/desktop_entries.h"

#include <cstdlib>

#include "platform/files/file_entries.h"
#include "platform/files/file_system.h"
#include "platform/files/make_folders.h"
#include "platform/files/user_folders.h"
#include "platform/process/program_start.h"
#include "platform/process/program_wait.h"

namespace wizard {
namespace {

// The path needs a "/", as what precedes the last one is made as the folder. The result of
// make_folders is not looked at, because the write fails if the folder is missing.
bool desktop_write(const std::string& path, const std::string& text, unsigned mode)
{
    platform::make_folders(path.substr(0, path.rfind('/')), 0777);
    return platform::write_file_atomic(path, text) && platform::set_file_mode(path, mode);
}

// Looks through the folders of PATH for an executable, so that an optional tool can be left out
// without counting as a failure.
bool desktop_found(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "/usr/bin:/bin";
    size_t at = 0;
    // For "/usr/bin:/bin" the parts start at 0 and 9, and the next start, 14, is past the size 13
    // and ends the loop. Empty parts are skipped.
    while (at <= rest.size()) {
        size_t end = rest.find(':', at);
        if (end == std::string::npos) end = rest.size();
        const std::string dir = rest.substr(at, end - at);
        if (!dir.empty() && platform::is_program_file(dir + "/" + name)) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

DesktopFolders UserDesktopFolders()
{
    DesktopFolders f;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
    f.data_home = xdg != nullptr && xdg[0] == '/' ? std::string(xdg) : platform::home_folder() + "/.local/share";
    while (f.data_home.size() > 1 && f.data_home.back() == '/') f.data_home.pop_back();
    f.desktop = platform::shell_folder("Desktop");
    if (f.desktop.empty()) f.desktop = platform::home_folder() + "/Desktop";
    return f;
}

// The target must end in "/", since the program's name is joined on directly. The two MIME types
// named at the end must match those in MimeTypesText.
std::string DesktopEntryText(const std::string& target)
{
    // The Exec line: the program's path in double quotes, with the quoting
    // of the desktop entry format ("\"", "`", "$" and "\" escaped inside the
    // quotes, "%" doubled), then the string escape of "\".
    std::string quoted = "\"";
    for (char c : target + "quorvel") {
        // A line break would end the Exec line early, so the path is refused. The cast keeps UTF-8
        // bytes from 0x80 up from comparing as negative and being refused too.
        if (c == '\n' || c == '\r' || c == '\t' || static_cast<unsigned char>(c) < 0x20) return {};
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string exec;
    // "$" in the path has become "\$" and now becomes "\\$"; a backslash in the path ends up as
    // four.
    for (char c : quoted) {
        if (c == '\\') exec += '\\';
        exec += c;
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quorvel-CAD\n"
           "Name[ja]=Quorvel-CAD\n"
           "GenericName=Architectural drafting\n"
           "GenericName[ja]=建築図面 CAD\n"
           "Comment=Draw and edit 2D architectural drawings\n"
           "Comment[ja]=建築の2次元図面を描き、編集します\n"
           "Exec=" + exec + " %f\n"
           "Icon=quorvel\n"
           "Terminal=false\n"
           "Categories=Graphics;Engineering;\n"
           "MimeType=application/x-quorvel-gyw;application/x-quorvel-gyp;\n";
}

std::string MimeTypesText()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"application/x-quorvel-gyw\">\n"
           "    <comment>Quorvel drawing</comment>\n"
           "    <comment xml:lang=\"ja\">Quorvel 図面</comment>\n"
           "    <glob pattern=\"*.gyw\" case-sensitive=\"false\"/>\n"
           "  </mime-type>\n"
           "  <mime-type type=\"application/x-quorvel-gyp\">\n"
           "    <comment>Quorvel drawing package</comment>\n"
           "    <comment xml:lang=\"ja\">Quorvel 図面パッケージ</comment>\n"
           "    <glob pattern=\"*.gyp\" case-sensitive=\"false\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

bool InstallDesktopEntries(const std::string& target, const DesktopFolders& folders,
                           const std::function<bool(const std::string& png_path)>& write_icon)
{
    const std::string entry = DesktopEntryText(target);
    // Leaves before anything is written, so a refused path makes no partial set of files.
    if (entry.empty() || folders.data_home.empty()) return false;
    const std::string applications = folders.data_home + "/applications";
    const std::string mime = folders.data_home + "/mime";
    bool ok = desktop_write(applications + "/quorvel.desktop", entry, 0644);
    const std::string icon = folders.data_home + "/icons/hicolor/48x48/apps/quorvel.png";
    platform::make_folders(icon.substr(0, icon.rfind('/')), 0777);
    // Having no icon writer counts as a failure, whereas an empty desktop folder below just skips
    // the launcher.
    if (!write_icon || !write_icon(icon)) ok = false;
    if (!desktop_write(mime + "/packages/quorvel.xml", MimeTypesText(), 0644)) ok = false;
    if (!folders.desktop.empty() && !desktop_write(folders.desktop + "/quorvel.desktop", entry, 0755)) ok = false;
    // The desktop's caches, each from an argument list.
    if (platform::run_program_and_wait("update-mime-database", {mime}, true) != 0) ok = false;
    // This tool's exit status is ignored, unlike that of update-mime-database, which can turn the
    // result to false.
    if (desktop_found("update-desktop-database"))
        platform::run_program_and_wait("update-desktop-database", {applications}, true);
    return ok;
}

}  // namespace wizard
