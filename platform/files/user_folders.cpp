/*
 * Works out per-user and program folders from the environment, the password database,
 * user-dirs.dirs and the path of the running executable. Nearly everything rests on home_folder,
 * which supplies the defaults for xdg_base and user_dir. app_folder adds the program's own
 * subfolder and makes it, while user_dir only builds a path. Apart from the program folder nothing
 * is cached, so a changed variable or user-dirs.dirs takes effect at the next call.
 */
#include "platform/files/user_folders.h"

#include "platform/files/file_entries.h"
#include "platform/files/file_system.h"
#include "platform/text/ascii_case.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {



// Keeps the last character, so "/" stays "/" and "//" becomes "/", while "/a//" becomes "/a".
std::string without_trailing_slash(std::string s)
{
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}


// An XDG base folder: the variable when it holds an absolute path (relative
// ones are ignored, as the base-directory rules say), else the default below
// the home folder.
std::string xdg_base(const char* variable, const char* default_below_home)
{
    const char* env = std::getenv(variable);
    if (env && env[0] == '/') return without_trailing_slash(env);
    std::string home = home_folder();
    // A home of "/" is dropped before joining, which gives "/.config" and not "//.config".
    return (home == "/" ? "" : home) + "/" + default_below_home;
}

// mkdir -p with mode 0700 for every folder made (the base-directory rules
// ask for 0700 on the XDG folders; ours holds the user's settings).
void make_folders(const std::string& path)
{
    // Starts at 1 to pass over the root slash. For "/a/b" it calls mkdir on "/a" at i = 2 and on
    // "/a/b" at i = 4, the end of the string. Results are ignored because existing parents fail
    // with EEXIST.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        ::mkdir(path.substr(0, i).c_str(), 0700);
    }
}

std::string app_folder(const char* variable, const char* default_below_home)
{
    std::string folder = xdg_base(variable, default_below_home) + "/quorvel";
    if (!is_directory(folder)) make_folders(folder);
    // The path is returned even when the folder could not be made, so a failure shows only when
    // the caller uses it.
    return folder + "/";
}

// A folder named in user-dirs.dirs (XDG_DOCUMENTS_DIR="$HOME/Documents"),
// else the default below the home folder.
std::string user_dir(const char* key, const char* default_name)
{
    std::string home = home_folder();
    std::string bytes;
    if (read_file(xdg_base("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs", bytes)) {
        std::string_view text = bytes;
        std::string_view want = key;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
            // The key must be followed directly by "=", so a longer name that starts with it does
            // not match. Comment lines fail here as well.
            if (line.substr(0, want.size()) != want || line.size() <= want.size() ||
                line[want.size()] != '=')
                continue;
            std::string_view value = line.substr(want.size() + 1);
            // Trailing blanks and the "\r" of a CRLF line would otherwise hide the closing quote.
            while (!value.empty() && (value.back() == '\r' || value.back() == ' ' ||
                                      value.back() == '\t'))
                value.remove_suffix(1);
            // The length test rejects a lone quote, which would be both front and back. A rejected
            // line does not end the search; a later valid line for the key can still count.
            if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
            value = value.substr(1, value.size() - 2);
            // Only "$HOME/..." and absolute paths are valid values.
            if (value == "$HOME") return home;
            // substr(5) keeps the slash, so "$HOME/Documents" with home "/home/u" gives
            // "/home/u/Documents".
            if (value.substr(0, 6) == "$HOME/")
                return without_trailing_slash((home == "/" ? "" : home) +
                                              std::string(value.substr(5)));
            if (!value.empty() && value.front() == '/')
                return without_trailing_slash(std::string(value));
        }
    }
    return (home == "/" ? "" : home) + "/" + default_name;
}

std::string find_program_folder()
{
    const std::string exe = own_program_file();
    const std::size_t slash = exe.rfind('/');
    // Cuts after the last slash: "/opt/q/app" gives "/opt/q/". A path without a slash gives an
    // empty string.
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

}  // namespace

std::string home_folder()
{
    const char* env = std::getenv("HOME");
    if (env && env[0] == '/') return without_trailing_slash(env);
    std::vector<char> buf(16384);
    passwd pw;
    passwd* found = nullptr;
    // getpwuid_r returns 0 with found null when the user has no entry, so both are tested. pw_dir
    // points into buf and must be copied into a string before buf is destroyed.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return without_trailing_slash(found->pw_dir);
    return "/";
}

const std::string& program_folder()
{
    // Initialised once, on first use, even with several threads calling; the returned reference
    // stays good until the program's statics are destroyed.
    static const std::string folder = find_program_folder();
    return folder;
}

std::string user_config_folder() { return app_folder("XDG_CONFIG_HOME", ".config"); }

std::string user_data_folder() { return app_folder("XDG_DATA_HOME", ".local/share"); }

std::string user_cache_folder() { return app_folder("XDG_CACHE_HOME", ".cache"); }

std::string shell_folder(std::string_view name)
{
    if (equal_ascii_nocase(name, "Personal") || equal_ascii_nocase(name, "My Documents"))
        return user_dir("XDG_DOCUMENTS_DIR", "Documents");
    if (equal_ascii_nocase(name, "Desktop")) return user_dir("XDG_DESKTOP_DIR", "Desktop");
    if (equal_ascii_nocase(name, "My Pictures"))
        return user_dir("XDG_PICTURES_DIR", "Pictures");
    // This name and the next go through functions that make the folder when it is missing; the
    // names above only yield a path.
    if (equal_ascii_nocase(name, "AppData"))
        return without_trailing_slash(user_config_folder());
    if (equal_ascii_nocase(name, "Local AppData"))
        return without_trailing_slash(user_data_folder());
    return std::string();
}

std::string documents_folder()
{
    const std::string documents = user_dir("XDG_DOCUMENTS_DIR", "Documents");
    // The configured folder may be named but absent. The fallback is then home itself, not the
    // default Documents folder.
    std::string folder = is_directory(documents) ? documents : home_folder();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace platform
