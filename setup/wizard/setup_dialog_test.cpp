/*
 * Drives the wizard's logic through its WizardView interface with no real window, against a small
 * release tree built in a fresh temporary folder. The fixture makes the tree, a home folder and a
 * context whose paths all lie under that folder, and catches the message boxes in a recorder. A
 * scripted view plays the user: a test sets the folder text, the agreement or the chosen file,
 * calls the dialog, then reads back what the view was told. The results are checked on disk as
 * well, in the copied files, desktop entries and settings. The recorder and the view keep their
 * state between steps, so the long page test depends on the order of its calls.
 */
#include "setup/wizard/setup_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/files/ini_file.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "setup/wizard/install_paths.h"

namespace wizard {
namespace {

// Makes the parent folders first, because an ofstream creates a file but no folder. The stream
// closes on return, so a chmod right after the call acts on the finished file.
void setup_test_write(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing file reads as an empty string, with no failure of its own, so a comparison of two
// files needs another check that one of them has content.
std::string setup_test_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The output of a command line the test writes itself (paths it made).
std::string setup_test_output(const std::string& command)
{
    // Gathers standard output only; a command that wants its error text checked must add 2>&1
    // itself. The exit status is dropped, and a failed popen looks the same as a command that
    // printed nothing.
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// Stands in for the window: the setters keep the last value, so a test can look at it after any
// step. A control counts as hidden until set_visible names it with true.
class ScriptedWizardView : public platform::WizardView {
public:
    void set_caption(const std::string& t) override { caption = t; }
    void set_text(int c, const std::string& t) override { texts[c] = t; }
    void set_visible(int c, bool shown) override
    {
        if (shown) visible.insert(c);
        else visible.erase(c);
    }
    bool is_visible(int c) const override { return visible.count(c) != 0; }
    std::string folder_text() const override { return folder; }
    void set_folder_text(const std::string& t) override { folder = t; }
    bool agreed() const override { return agree; }
    void set_agreed(bool a) override { agree = a; }
    void repaint() override { ++repaints; }
    // An empty choice plays the cancelled file dialog. The output is overwritten in that case too,
    // so the return value alone tells whether a file was picked.
    bool choose_file(const std::string&, std::string& chosen) override
    {
        chosen = choice;
        return !choice.empty();
    }
    int run(platform::WizardActions) override { return 0; }

    std::string caption, folder, choice;
    std::map<int, std::string> texts;
    std::set<int> visible;
    bool agree = false;
    int repaints = 0;
};

class SetupWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it is given the member's own buffer and top_
        // then holds the real name.
        top_ = std::filesystem::temp_directory_path().string() + "/qv-setup-XXXXXX";
        ASSERT_NE(mkdtemp(top_.data()), nullptr);
        medium_ = top_ + "/medium/";
        home_ = top_ + "/home";
        std::filesystem::create_directories(home_);
        const std::string tree = medium_ + "Quorvel-CAD/";
        // The modes are what the copy is tested on: a program with a set-id bit (04755), a data
        // file nobody may write (0444), and a link beside ordinary files.
        setup_test_write(tree + "quorvel", "#!/bin/sh\nexit 0\n");
        ::chmod((tree + "quorvel").c_str(), 04755);
        setup_test_write(tree + "VERSION", "0.1.0.2348\n");
        setup_test_write(tree + "STD_SYS/readonly.dat", "fixed");
        ::chmod((tree + "STD_SYS/readonly.dat").c_str(), 0444);
        setup_test_write(tree + "plugins/a/lib.so", "lib");
        // The link text is relative to the link's own folder, so plugins/link.so leads to
        // plugins/a/lib.so and stays inside the tree.
        std::filesystem::create_symlink("a/lib.so", tree + "plugins/link.so");
        context_.setup_folder = medium_;
        context_.home = home_;
        context_.settings_path = home_ + "/.config/quorvel/setup/TOV_V3.INI";
        // Only the settings folder is made here, not the file. Tests can therefore take the
        // existence of TOV_V3.INI as proof that the settings were written.
        std::filesystem::create_directories(home_ + "/.config/quorvel/setup");
        context_.desktop.data_home = home_ + "/.local/share";
        context_.desktop.desktop = home_ + "/Desktop";
        context_.licence_cp932 = platform::utf8_to_cp932("使用許諾契約書");
        context_.write_icon = [](const std::string& png) {
            std::ofstream(png, std::ios::binary) << "\x89PNG";
            return true;
        };
        // The backend is a plain pointer to a member of this fixture, so TearDown has to take it
        // back before box_ is destroyed.
        platform::set_message_box_backend(&box_);
    }
    void TearDown() override
    {
        platform::set_message_box_backend(nullptr);
        // The error_code overload reports a failed removal instead of throwing, so cleaning up
        // cannot end the test run.
        std::error_code ec;
        std::filesystem::remove_all(top_, ec);
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        // Message texts are recorded in CP932, while the literals they are compared with are
        // UTF-8.
        for (const auto& s : box_.shown) out.push_back(platform::cp932_to_utf8(s.text));
        return out;
    }

    std::string top_, medium_, home_;
    SetupContext context_;
    platform::RecordingMessageBox box_;
    ScriptedWizardView view_;
};

// The result is true only for a text that was already absolute and ended in exactly one slash;
// adding or dropping a slash counts as a change, as "/a/b/c" and "/a/b//" show. An empty or
// relative text falls back to the default folder under home. The parent keeps its final slash and
// the name has none.
TEST(SetupPaths, NormalizeInstallPath)
{
    const std::string home = "/home/u";
    const struct {
        const char* text;
        const char* result;
        bool unchanged;
        const char* parent;
        const char* name;
    } cases[] = {
        {"", "/home/u/.local/opt/Quorvel-CAD/", false, "/home/u/.local/opt/", "Quorvel-CAD"},
        {"relative/x/", "/home/u/.local/opt/Quorvel-CAD/", false, "/home/u/.local/opt/", "Quorvel-CAD"},
        {"/", "/Quorvel-CAD/", false, "/", "Quorvel-CAD"},
        {"/opt", "/opt/", false, "/", "opt"},
        {"/a/b//", "/a/b/", false, "/a/", "b"},
        {"/a/b/c", "/a/b/c/", false, "/a/b/", "c"},
        {"/a/b/", "/a/b/", true, "/a/", "b"},
        {"~/x", "/home/u/x/", false, "/home/u/", "x"},
    };
    for (const auto& c : cases) {
        // Parent and name start empty in every round, so a value left from the case before cannot
        // pass for a result.
        std::string text = c.text, parent, name;
        EXPECT_EQ(NormalizeInstallPath(text, parent, name, home), c.unchanged) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
        EXPECT_EQ(parent, c.parent) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
    }
}

// "0.1.0.2348" ends in 2348, and 2348 / 1000 prints as 2.348. In "1234\n" the line end does not
// count among the four characters, or the figure would be 0.234.
TEST(SetupPaths, VersionFigure)
{
    EXPECT_EQ(VersionFigure("0.1.0.2348"), "2.348");
    EXPECT_EQ(VersionFigure("1234\n"), "1.234");
    EXPECT_EQ(VersionFigure("123"), "0.000");
    EXPECT_EQ(VersionFigure(""), "0.000");
}

// The folder is given without its final slash, which the unattended path adds unasked; the
// settings below therefore hold the form with the slash.
TEST_F(SetupWizard, UnattendedInstallCopiesTheTreeAndRegistersTheDesktop)
{
    CSetv3Dlg dlg(view_, context_);
    ASSERT_TRUE(dlg.InstallUnattended(top_ + "/opt/Quorvel-CAD"));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(texts().empty()) << texts().front();
    const std::string target = top_ + "/opt/Quorvel-CAD/";
    EXPECT_EQ(setup_test_read(target + "STD_SYS/readonly.dat"), "fixed");
    struct stat st {};
    ASSERT_EQ(::stat((target + "STD_SYS/readonly.dat").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & 0200, 0u);  // arrives writable
    ASSERT_EQ(::stat((target + "quorvel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);  // execute bits kept, no set-id bit
    // read_symlink gives the stored text, not the file it leads to. It must still be relative, so
    // that the installed link leads into the copy and not back to the medium.
    EXPECT_EQ(std::filesystem::read_symlink(target + "plugins/link.so"), "a/lib.so");
    // The settings of the next run.
    EXPECT_EQ(platform::ini_read_string(context_.settings_path, "INSTALL", "SETUP_PATH", ""), target);
    EXPECT_EQ(platform::ini_read_string(context_.settings_path, "INSTALL", "MOTO_PATH", ""), medium_ + "Quorvel-CAD/");

    const std::string entry = home_ + "/.local/share/applications/quorvel.desktop";
    const std::string launcher = home_ + "/Desktop/quorvel.desktop";
    EXPECT_NE(setup_test_read(entry).find("Exec=\"" + target + "quorvel\" %f\n"), std::string::npos);
    // Two unreadable files would compare equal as empty strings; the Exec check above has already
    // shown that the entry has content.
    EXPECT_EQ(setup_test_read(launcher), setup_test_read(entry));
    ASSERT_EQ(::stat(launcher.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & 0100, 0u);
    // Runs only where the tool is installed. No output at all, errors included, means the
    // validator had nothing to object to.
    if (::access("/usr/bin/desktop-file-validate", X_OK) == 0) {
        for (const std::string& f : {entry, launcher})
            EXPECT_EQ(setup_test_output("/usr/bin/desktop-file-validate '" + f + "' 2>&1"), "") << f;
    }
    if (::access("/usr/bin/gio", X_OK) == 0) {
        // gio reports on existing files, so they are made first. The second name differs from the
        // first in case alone and must get the same type.
        setup_test_write(top_ + "/plan.gyw", "x");
        setup_test_write(top_ + "/PLAN.GYW", "x");
        setup_test_write(top_ + "/plan.gyp", "x");
        // The data home is the test's own, so the types registered by this install are found
        // there, beside the system's shared ones.
        const std::string env = "env XDG_DATA_HOME='" + home_ + "/.local/share' XDG_DATA_DIRS=/usr/share ";
        for (const char* f : {"/plan.gyw", "/PLAN.GYW"})
            EXPECT_NE(setup_test_output(env + "/usr/bin/gio info -a standard::content-type '" + top_ + f + "' 2>&1")
                          .find("application/x-quorvel-gyw"),
                      std::string::npos)
                << f;
        EXPECT_NE(setup_test_output(env + "/usr/bin/gio info -a standard::content-type '" + top_ + "/plan.gyp' 2>&1")
                      .find("application/x-quorvel-gyp"),
                  std::string::npos);
    }
}

// The absent /opt folder shows that the source is checked before any part of the target is
// created.
TEST_F(SetupWizard, AMissingSourceStopsAndMakesNothing)
{
    std::filesystem::remove_all(medium_ + "Quorvel-CAD");
    CSetv3Dlg dlg(view_, context_);
    EXPECT_FALSE(dlg.InstallUnattended(top_ + "/opt/Quorvel-CAD/"));
    EXPECT_EQ(texts(), (std::vector<std::string>{medium_ + "\nにQuorvel-CADディレクトリがありませんでした。"}));
    EXPECT_FALSE(std::filesystem::exists(medium_ + "Quorvel-CAD"));
    EXPECT_FALSE(std::filesystem::exists(top_ + "/opt"));
}

// A target inside the source would have the copy meet its own output. The refusal must come before
// the first folder is made: copying the tree here would leave a plugins folder within plugins.
TEST_F(SetupWizard, NeverIntoTheMediumsOwnTree)
{
    CSetv3Dlg dlg(view_, context_);
    EXPECT_FALSE(dlg.InstallUnattended(medium_ + "Quorvel-CAD/plugins/"));
    EXPECT_EQ(texts(), (std::vector<std::string>{"インストールに失敗しました。\n" + medium_ + "Quorvel-CAD/plugins/"}));
    EXPECT_FALSE(std::filesystem::exists(medium_ + "Quorvel-CAD/plugins/plugins"));
    EXPECT_FALSE(std::filesystem::exists(context_.settings_path));
}

// One dialog is led through refusal, correction, failure and success, so each step starts from the
// page the step before left behind. The recorder adds up its messages and is cleared before each
// step that checks them anew.
TEST_F(SetupWizard, PagesLicenceAndAFailedCopy)
{
    CSetv3Dlg dlg(view_, context_);
    dlg.Initialise();
    EXPECT_EQ(view_.caption, "Quorvel-CAD Ver.2.348  Install Wizard");
    EXPECT_EQ(view_.folder, home_ + "/.local/opt/Quorvel-CAD/");
    EXPECT_EQ(view_.texts[platform::kWizardLicence], "使用許諾契約書");
    EXPECT_TRUE(view_.is_visible(platform::kWizardNext));
    EXPECT_TRUE(view_.is_visible(platform::kWizardCancel));
    EXPECT_FALSE(view_.is_visible(platform::kWizardBack));
    dlg.Next();
    ASSERT_EQ(dlg.page(), 2);
    dlg.Next();
    EXPECT_EQ(dlg.page(), 2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"次に進むには、[同意する]を選んでください。"}));
    view_.agree = true;
    dlg.Next();
    ASSERT_EQ(dlg.page(), 3);
    // A folder text that had to be put right is shown first, not installed.
    view_.folder = top_ + "/opt/Tool";
    box_.shown.clear();
    dlg.Next();
    EXPECT_EQ(dlg.page(), 3);
    EXPECT_EQ(view_.folder, top_ + "/opt/Tool/");
    EXPECT_EQ(texts(), (std::vector<std::string>{"インストール先が不正です。\n正しく入れ直すか[参照]で選んでください。"}));
    // A link out of the tree fails the copy: the message, no settings, and
    // 戻る leads back to the folder page.
    std::filesystem::create_symlink("/etc/hostname", medium_ + "Quorvel-CAD/outside");
    box_.shown.clear();
    // The same button now installs, because the text put right by the last call needs no further
    // change.
    dlg.Next();
    EXPECT_EQ(dlg.page(), 4);
    ASSERT_EQ(texts().size(), 1u);
    // The message names the entry that could not be copied, not the target folder.
    EXPECT_EQ(texts()[0], "インストールに失敗しました。\n" + medium_ + "Quorvel-CAD/outside");
    EXPECT_FALSE(std::filesystem::exists(context_.settings_path));
    EXPECT_TRUE(view_.is_visible(platform::kWizardBack));
    dlg.Back();
    EXPECT_EQ(dlg.page(), 3);
    // Put right, the copy installs, and page 5 shows all four pictures.
    std::filesystem::remove(medium_ + "Quorvel-CAD/outside");
    box_.shown.clear();
    dlg.Next();
    ASSERT_EQ(dlg.page(), 5);
    for (int p : {platform::kWizardPicture1, platform::kWizardPicture2, platform::kWizardPicture3,
                  platform::kWizardPicture4})
        EXPECT_TRUE(view_.is_visible(p)) << p;
    EXPECT_TRUE(view_.is_visible(platform::kWizardOk));
    EXPECT_FALSE(view_.is_visible(platform::kWizardCancel));
    EXPECT_NE(view_.texts[platform::kWizardFinish].find(top_ + "/opt/Tool/"), std::string::npos);
    EXPECT_GT(view_.repaints, 3);

    // A second run offers the folder of the first.
    ScriptedWizardView again;
    // The second dialog has a fresh view and shares only the context with the first, so the folder
    // it offers can come only from the settings file.
    CSetv3Dlg second(again, context_);
    second.Initialise();
    EXPECT_EQ(again.folder, top_ + "/opt/Tool/");
    // 参照 keeps the chosen file's folder.
    again.choice = top_ + "/elsewhere/any.file";
    second.Browse();
    EXPECT_EQ(again.folder, top_ + "/elsewhere/");
}

}  // namespace
}  // namespace wizard
