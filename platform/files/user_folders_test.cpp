/*
 * Runs the folder lookups with HOME and the XDG variables pointed into a ScratchFolder, so the
 * results don't depend on the account running the tests. EnvGuard changes the variables and
 * restores them when the test ends. Because the lookups read the environment and user-dirs.dirs
 * anew at each call, one test can change either and ask again. The program folder depends on
 * neither and is checked against the test executable.
 */
#include "platform/files/user_folders.h"

#include "platform/files/file_system.h"
#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform {
namespace {

// Sets environment variables for one test and puts them back afterwards.
class EnvGuard {
public:
    void set(const char* name, const char* value)
    {
        // Only the first set of a name saves its value; a second one would otherwise save the
        // test's own value and restore that. The text is copied because setenv may invalidate what
        // getenv returned.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value unsets the variable, which differs from setting it to an empty string.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard()
    {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    // nullopt marks a variable that was not set before, so the destructor removes it and does not
    // leave it empty.
    std::map<std::string, std::optional<std::string>> saved_;
};

mode_t user_folders_mode_of(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(UserFolders, ProgramFolderHoldsTheRunningProgram)
{
    const std::string& f = program_folder();
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.front(), '/');
    EXPECT_EQ(f.back(), '/');
    // Ties the test to the executable's file name; renaming the test program means changing this
    // too.
    EXPECT_TRUE(file_exists(f + "qv_platform_tests"));
}

TEST(UserFolders, XdgFoldersAreMadeOnDemand)
{
    test::ScratchFolder tmp;
    EnvGuard env;
    // The test does not create this folder, nor the parents of the configuration path, so the
    // calls below have to make whole chains of folders.
    env.set("HOME", (tmp / "home").c_str());
    env.set("XDG_CONFIG_HOME", (tmp / "cfg/deep").c_str());
    env.set("XDG_DATA_HOME", nullptr);

    std::string config = user_config_folder();
    EXPECT_EQ(config, tmp / "cfg/deep/quorvel/");
    EXPECT_TRUE(is_directory(config));
    EXPECT_EQ(user_folders_mode_of(config), 0700u);

    // With XDG_DATA_HOME unset, four levels are made below the scratch folder: home, .local, share
    // and quorvel.
    std::string data = user_data_folder();  // default below the home folder
    EXPECT_EQ(data, tmp / "home/.local/share/quorvel/");
    EXPECT_TRUE(is_directory(data));
    EXPECT_EQ(user_folders_mode_of(data), 0700u);
    EXPECT_EQ(user_data_folder(), data);  // again: already there

    // A relative XDG variable is ignored.
    env.set("XDG_CONFIG_HOME", "relative/cfg");
    EXPECT_EQ(user_config_folder(), tmp / "home/.config/quorvel/");
    // An empty value has no leading slash, so it is treated like a relative one.
    env.set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(user_config_folder(), tmp / "home/.config/quorvel/");
}

TEST(UserFolders, ShellFolders)
{
    test::ScratchFolder tmp;
    EnvGuard env;
    std::string home = tmp / "home";
    test::make_dir(home);
    env.set("HOME", home.c_str());
    env.set("XDG_CONFIG_HOME", nullptr);
    env.set("XDG_DATA_HOME", nullptr);

    // Defaults without user-dirs.dirs.
    EXPECT_EQ(shell_folder("Personal"), home + "/Documents");
    EXPECT_EQ(shell_folder("My Documents"), home + "/Documents");
    EXPECT_EQ(shell_folder("Desktop"), home + "/Desktop");
    EXPECT_EQ(shell_folder("My Pictures"), home + "/Pictures");
    EXPECT_EQ(shell_folder("AppData"), home + "/.config/quorvel");
    EXPECT_EQ(shell_folder("Local AppData"), home + "/.local/share/quorvel");
    EXPECT_EQ(shell_folder("personal"), home + "/Documents");  // value names ignore case
    EXPECT_EQ(shell_folder("Fonts"), "");
    EXPECT_EQ(shell_folder(""), "");

    // The user's own folders.
    test::make_dir(home + "/.config");
    // The values cover "$HOME/" with non-ASCII names and an absolute path whose trailing slash
    // must be dropped. The comment line and the music entry must not disturb the other lookups.
    test::write_text(home + "/.config/user-dirs.dirs",
                     "# written by xdg-user-dirs-update\n"
                     "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n"
                     "XDG_DOCUMENTS_DIR=\"$HOME/文書\"\n"
                     "XDG_PICTURES_DIR=\"/srv/pictures/\"\n"
                     "XDG_MUSIC_DIR=\"$HOME\"\n");
    EXPECT_EQ(shell_folder("Personal"), home + "/文書");
    EXPECT_EQ(shell_folder("Desktop"), home + "/デスクトップ");
    EXPECT_EQ(shell_folder("My Pictures"), "/srv/pictures");

    // Values that are neither "$HOME/..." nor absolute are ignored.
    test::write_text(home + "/.config/user-dirs.dirs",
                     "XDG_DOCUMENTS_DIR=\"docs\"\n"
                     "XDG_DESKTOP_DIR=$HOME/unquoted\n");
    // "docs" is quoted but relative, and the desktop value has no quotes; both lines are passed
    // over and the defaults apply.
    EXPECT_EQ(shell_folder("Personal"), home + "/Documents");
    EXPECT_EQ(shell_folder("Desktop"), home + "/Desktop");
}

TEST(UserFolders, DocumentsFolderIsTheXdgOneWhenItExistsElseHome)
{
    test::ScratchFolder tmp;
    EnvGuard env;
    const std::string home = tmp / "home";
    test::make_dir(home);
    env.set("HOME", home.c_str());
    env.set("XDG_CONFIG_HOME", nullptr);
    // This has to come before Documents is made, since the result depends on what exists at the
    // time of the call.
    EXPECT_EQ(documents_folder(), home + "/");  // ~/Documents is not there
    test::make_dir(home + "/Documents");
    EXPECT_EQ(documents_folder(), home + "/Documents/");
    test::make_dir(home + "/.config");
    test::make_dir(home + "/文書");
    test::write_text(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/文書\"\n");
    EXPECT_EQ(documents_folder(), home + "/文書/");
    test::write_text(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/gone\"\n");
    // Documents still exists here, yet home is the answer: the configured folder replaces the
    // default name, and when it is absent the fallback goes straight to home.
    EXPECT_EQ(documents_folder(), home + "/");
}

}  // namespace
}  // namespace platform
