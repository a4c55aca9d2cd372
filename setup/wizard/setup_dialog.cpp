/*
 * Drives the install wizard: five pages in one view, whose controls are shown or hidden from a
 * table. Next, Back and Browse act on the page number in page_, and Next on page 3 starts
 * RunInstall, which checks the folders, copies the tree, adds the desktop entries and records the
 * paths. InstallUnattended reaches RunInstall without the pages. The view's folder field is the
 * source of the install path in both cases, and parent_ and name_ hold its two parts after each
 * normalising call. A failed copy leaves failed_copy_ set, which opens the way back from page 4.
 */
#include "setup/wizard/setup_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "platform/files/canonical_path.h"
#include "platform/files/file_system.h"
#include "platform/files/ini_file.h"
#include "platform/files/make_folders.h"
#include "platform/files/user_folders.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "setup/wizard/install_copy.h"
#include "setup/wizard/install_paths.h"

namespace wizard {
namespace {

using platform::WizardControl;

// The page table: a control and the pages it is shown on (1 to 5).
struct SetupPageRow {
    int control;
    // Index 0 stands for page 1, hence the page - 1 in ShowWizardPage.
    bool pages[5];
};
// Page 4 has no buttons, so the copy cannot be left halfway; Back is added there by ShowWizardPage
// after a failure. A control missing from this table would keep its visibility on a page change.
constexpr SetupPageRow kSetupPages[] = {
    {platform::kWizardBack, {false, true, true, false, false}},
    {platform::kWizardNext, {true, true, true, false, false}},
    {platform::kWizardOk, {false, false, false, false, true}},
    {platform::kWizardCancel, {true, true, true, false, false}},
    {platform::kWizardWelcome, {true, false, false, false, false}},
    {platform::kWizardAgreementNote, {false, true, false, false, false}},
    {platform::kWizardLicence, {false, true, false, false, false}},
    {platform::kWizardDisagree, {false, true, false, false, false}},
    {platform::kWizardAgree, {false, true, false, false, false}},
    {platform::kWizardFolderNote, {false, false, true, false, false}},
    {platform::kWizardFolderCaption, {false, false, true, false, false}},
    {platform::kWizardFolder, {false, false, true, false, false}},
    {platform::kWizardBrowse, {false, false, true, false, false}},
    {platform::kWizardInstalling, {false, false, false, true, false}},
    {platform::kWizardCopyLabel, {false, false, false, true, false}},
    {platform::kWizardPicture1, {false, false, false, false, true}},
    {platform::kWizardPicture2, {false, false, false, false, true}},
    {platform::kWizardPicture3, {false, false, false, false, true}},
    {platform::kWizardPicture4, {false, false, false, false, true}},
    {platform::kWizardFinish, {false, false, false, false, true}},
};

constexpr const char* kSetupInvalidFolder = "インストール先が不正です。\n正しく入れ直すか[参照]で選んでください。";

void setup_say(const std::string& text_utf8)
{
    platform::message_box(platform::utf8_to_cp932(text_utf8), platform::utf8_to_cp932(kSetupTitle),
                          platform::MB_OK_ONLY);
}

// Fills two places, a before b.
std::string setup_format(const char* format, const std::string& a, const std::string& b)
{
    std::string out = format;
    const size_t first = out.find("%s");
    if (first != std::string::npos) out.replace(first, 2, a);
    // The search starts behind the inserted a, so a "%s" in a folder name is not taken for the
    // second place.
    const size_t second = out.find("%s", first == std::string::npos ? 0 : first + a.size());
    if (second != std::string::npos) out.replace(second, 2, b);
    return out;
}

}  // namespace

// Takes the last four characters as thousandths: "0.1.0.2348" gives 2348 and then "2.348". A text
// shorter than four gives "0.000".
std::string VersionFigure(const std::string& version_text)
{
    std::string t = version_text;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.pop_back();
    int digits = 0;
    if (t.size() >= 4) digits = std::atoi(t.substr(t.size() - 4).c_str());
    char text[32];
    std::snprintf(text, sizeof text, "%5.3f", digits / 1000.0);
    return text;
}

std::string ReadVersionText(const std::string& setup_folder)
{
    std::string text;
    // The VERSION inside the product tree is preferred; the one beside the wizard is read if that
    // fails.
    if (!platform::read_file(setup_folder + kProductFolder + "/VERSION", text)) platform::read_file(setup_folder + "VERSION", text);
    return text.substr(0, text.find('\n'));
}

// licence_cp932 and write_icon are not filled in here. Without write_icon, InstallDesktopEntries
// reports a failure and RunInstall warns about the shortcuts.
SetupContext UserSetupContext(const std::string& setup_folder)
{
    SetupContext c;
    c.setup_folder = setup_folder;
    c.home = platform::home_folder();
    const std::string settings = platform::user_config_folder() + "setup/";
    platform::make_folders(settings);
    c.settings_path = settings + "TOV_V3.INI";
    c.desktop = UserDesktopFolders();
    return c;
}

CSetv3Dlg::CSetv3Dlg(platform::WizardView& view, SetupContext context) : view_(view), context_(std::move(context)) {}

// Must run before the first Next, as it fills the texts, clears the agreement and shows page 1.
void CSetv3Dlg::Initialise()
{
    const std::string version = VersionFigure(ReadVersionText(context_.setup_folder));
    std::string folder = platform::ini_read_string(context_.settings_path, "INSTALL", "SETUP_PATH", "");
    // The folder of the last installation is offered only if it needs no correction; a corrected
    // one is dropped for the default. The second call is made for parent_ and name_, which the
    // folder field is filled from below.
    if (!NormalizeInstallPath(folder, parent_, name_, context_.home)) {
        folder = DefaultInstallPath(context_.home);
        NormalizeInstallPath(folder, parent_, name_, context_.home);
    }
    view_.set_caption("Quorvel-CAD Ver." + version + "  Install Wizard");
    view_.set_text(platform::kWizardWelcome,
                   "Quorvel-CADのInstall Wizardへようこそ\r\n\r\n\r\nQuorvel-CADのInstall WizardはQuorvel-CADを"
                   "コンピューターにインストールします。\r\n続行するには[次へ]をクリックしてください。");
    view_.set_text(platform::kWizardAgreementNote,
                   "使用許諾契約書をスクロールして、全文をよくお読みください。\r\n本製品をインストールするには、"
                   "この使用許諾契約に同意が必要です。");
    view_.set_text(platform::kWizardLicence, platform::cp932_to_utf8(context_.licence_cp932));
    view_.set_text(platform::kWizardFolderNote,
                   "次のフォルダーにQuorvel-CADをインストールします。\r\n\r\n別のフォルダーへインストールする場合は、"
                   "[参照]ボタンを押してフォルダーを選択するか、記入してください。");
    view_.set_text(platform::kWizardInstalling, "Quorvel-CADをインストール中");
    view_.set_text(platform::kWizardFinish, "Install Wizard の完了\r\n\r\nQuorvel-CADのインストールを完了しました。");
    view_.set_agreed(false);
    view_.set_folder_text(parent_ + name_ + "/");
    ShowWizardPage(1);
}

// The page must be 1 to 5, as it indexes the table unchecked.
void CSetv3Dlg::ShowWizardPage(int page)
{
    page_ = page;
    for (const SetupPageRow& row : kSetupPages) view_.set_visible(row.control, row.pages[page - 1]);
    // After a failed copy 戻る leads back to the folder page.
    if (page == 4 && failed_copy_) view_.set_visible(platform::kWizardBack, true);
}

void CSetv3Dlg::Next()
{
    if (page_ == 1) {
        ShowWizardPage(2);
    } else if (page_ == 2) {
        if (!view_.agreed()) {
            setup_say("次に進むには、[同意する]を選んでください。");
            return;
        }
        ShowWizardPage(3);
    } else if (page_ == 3) {
        std::string folder = view_.folder_text();
        if (folder.size() > 999) folder.resize(999);
        // A corrected folder is shown, not used: "/opt" turns into "/opt/" in the field, and the
        // user has to press Next again to accept it.
        if (!NormalizeInstallPath(folder, parent_, name_, context_.home)) {
            view_.set_folder_text(folder);
            setup_say(kSetupInvalidFolder);
            return;
        }
        view_.set_text(platform::kWizardInstalling, "Quorvel-CADをインストール中\r\n\r\n" + folder);
        // On false the page is already right: 3 when a check before the copy refused, 4 with Back
        // visible when the copy failed.
        if (RunInstall()) {
            view_.set_text(platform::kWizardFinish, "Install Wizard の完了\r\n\r\n" + view_.folder_text() +
                                                        "\r\n\r\nにQuorvel-CADをインストールしました。");
            ShowWizardPage(5);
        }
    }
}

void CSetv3Dlg::Back()
{
    if (page_ == 4 && failed_copy_) {
        // Cleared before leaving, or the next attempt would show Back while its copy is running.
        failed_copy_ = false;
        ShowWizardPage(3);
    } else if (page_ > 1 && page_ <= 3) {
        ShowWizardPage(page_ - 1);
    }
}

// The view picks a file, and the folder holding it is taken: "/home/a/x.txt" gives "/home/a/".
// Cancelling leaves the field as it was.
void CSetv3Dlg::Browse()
{
    std::string chosen;
    if (!view_.choose_file(view_.folder_text(), chosen)) return;
    const size_t slash = chosen.rfind('/');
    if (slash == std::string::npos) return;
    view_.set_folder_text(chosen.substr(0, slash + 1));
}

// Shows one picture and hides the one before it, so a single picture travels round during the
// copy. picture_ has to stay within 1 to 4.
void CSetv3Dlg::AdvancePictures()
{
    static constexpr int pictures[4] = {platform::kWizardPicture1, platform::kWizardPicture2,
                                        platform::kWizardPicture3, platform::kWizardPicture4};
    view_.set_visible(pictures[picture_ - 1], true);
    // (picture_ + 2) % 4 is the index of the previous picture: 3 for picture 1, and 2 for picture
    // 4.
    view_.set_visible(pictures[(picture_ + 2) % 4], false);
    picture_ = picture_ % 4 + 1;
}

// The checks come first and report on the page where they were started; page 4 appears once
// copying can begin. Returns true when the tree was copied, even if the desktop entries failed.
bool CSetv3Dlg::RunInstall()
{
    std::string folder = view_.folder_text();
    // Checked again because the folder is read anew from the view and InstallUnattended does not
    // pass through Next.
    if (!NormalizeInstallPath(folder, parent_, name_, context_.home)) {
        setup_say(kSetupInvalidFolder);
        return false;
    }
    // The medium's tree must be there: nothing is made on the medium.
    const std::string source = context_.setup_folder + kProductFolder + "/";
    if (!platform::is_directory(source)) {
        setup_say(setup_format("%s\nに%sディレクトリがありませんでした。", context_.setup_folder, kProductFolder));
        return false;
    }
    if (!EnsureSubfolder(parent_, name_)) {
        setup_say(setup_format("%s\nに%sディレクトリが作れませんでした。", parent_, name_));
        return false;
    }
    const std::string target = parent_ + name_ + "/";
    // Never into the medium's own tree, which the copy would then copy
    // into itself.
    const std::string source_real = platform::canonical_path(source), target_real = platform::canonical_path(target);
    // Canonical paths are compared so that a link leading into the source tree is noticed as well.
    // The target was made above and can therefore be resolved.
    if (!source_real.empty() && !target_real.empty() &&
        (target_real == source_real || platform::path_is_inside(target_real, source_real))) {
        setup_say("インストールに失敗しました。\n" + target);
        return false;
    }
    ShowWizardPage(4);
    view_.repaint();
    // The copy runs to its end within this call, so the label and pictures are repainted from the
    // callback.
    const CopyReport report = CopyFolderTree(source, target, [this](const std::string& path) {
        view_.set_text(platform::kWizardCopyLabel, path);
        AdvancePictures();
        view_.repaint();
    });
    if (report.failures > 0) {
        // Set before ShowWizardPage, which reads it to show Back. The desktop entries and settings
        // are skipped, so SETUP_PATH keeps its former value.
        failed_copy_ = true;
        ShowWizardPage(4);
        setup_say("インストールに失敗しました。\n" + report.first_failure);
        return false;
    }
    if (!InstallDesktopEntries(target, context_.desktop, context_.write_icon))
        setup_say("インストールを完了しました。\n但しショートカットの作成に失敗しました");
    // SETUP_PATH is what Initialise offers next time. Both paths are written only after a copy
    // without failures.
    platform::ini_write_string(context_.settings_path, "INSTALL", "MOTO_PATH", source.c_str());
    platform::ini_write_string(context_.settings_path, "INSTALL", "SETUP_PATH", target.c_str());
    return true;
}

// Installs without asking for confirmation of a corrected folder, unlike Next. With the home
// "/home/u", "~/apps/Quorvel-CAD" becomes "/home/u/apps/Quorvel-CAD/", and a relative text becomes
// the default folder.
bool CSetv3Dlg::InstallUnattended(const std::string& folder)
{
    std::string text = folder;
    NormalizeInstallPath(text, parent_, name_, context_.home);
    // RunInstall reads the folder from the view, so the text has to be put there first.
    view_.set_folder_text(text);
    return RunInstall();
}

}  // namespace wizard
