// setup_Quorvel's wizard as logic: five pages (welcome, licence, folder,
// installing, finish), the folder check, the copy of the medium's
// "Quorvel-CAD" tree, the desktop entries and the settings of the next run.
#pragma once

#include <functional>
#include <string>

#include "platform/widgets/setup/wizard_view.h"
#include "setup/wizard/desktop_entries.h"

namespace wizard {

inline constexpr const char* kSetupTitle = "Quorvel-CAD セットアップ";

// "%5.3f" of the last four characters of the version text read as an
// integer and divided by 1000 ("0.000" for fewer than four).
std::string VersionFigure(const std::string& version_text);
// The VERSION file of the medium's tree (or beside the setup program).
std::string ReadVersionText(const std::string& setup_folder);

struct SetupContext {
    std::string setup_folder;   // the setup program's folder, ending in "/"
    std::string home;           // the home folder
    std::string settings_path;  // .../TOV_V3.INI
    DesktopFolders desktop;
    std::string licence_cp932;  // the licence agreement
    std::function<bool(const std::string& png_path)> write_icon;
};
// The context of this user: the settings in the configuration folder, the
// XDG folders.
SetupContext UserSetupContext(const std::string& setup_folder);

class CSetv3Dlg {
public:
    CSetv3Dlg(platform::WizardView& view, SetupContext context);

    void Initialise();
    void Next();
    void Back();
    void Browse();
    int page() const { return page_; }

    // The installation into the folder text of the edit; true when it
    // installed (the settings are written only then).
    bool RunInstall();
    // setup_Quorvel --target DIR: the same installation without the pages
    // (the folder text put right without asking); true when it installed.
    bool InstallUnattended(const std::string& folder);

private:
    void ShowWizardPage(int page);
    void AdvancePictures();

    platform::WizardView& view_;
    SetupContext context_;
    int page_ = 1;
    int picture_ = 1;
    bool failed_copy_ = false;
    std::string parent_, name_;
};

}  // namespace wizard
