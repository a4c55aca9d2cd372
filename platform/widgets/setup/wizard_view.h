// The install wizard's one window as the wizard's logic sees it: controls
// by their ids (shown or hidden per page), the page texts, the licence
// choice, the folder edit, the file label and the pictures.  Texts are
// UTF-8.  The Qt form (wizard_form.h) is one implementation; tests script
// another.
#pragma once

#include <functional>
#include <string>

namespace platform {

// The controls of the wizard.
enum WizardControl : int {
    kWizardOk = 1,
    kWizardCancel = 2,
    kWizardBack = 1002,
    kWizardNext = 1003,
    kWizardBrowse = 1007,
    kWizardCopyLabel = 1011,
    kWizardFolderCaption = 1013,
    kWizardPicture1 = 1015,
    kWizardPicture2 = 1016,
    kWizardPicture3 = 1017,
    kWizardPicture4 = 1018,
    kWizardFolder = 1024,
    kWizardSidePicture = 1026,
    kWizardDisagree = 1052,
    kWizardAgree = 1053,
    kWizardLicence = 1054,
    kWizardWelcome = 1055,
    kWizardAgreementNote = 1056,
    kWizardFolderNote = 1058,
    kWizardInstalling = 1059,
    kWizardFinish = 1060,
};

struct WizardActions {
    std::function<void()> next, back, browse;
};

class WizardView {
public:
    virtual ~WizardView() = default;
    virtual void set_caption(const std::string& text) = 0;
    virtual void set_text(int control, const std::string& text) = 0;
    virtual void set_visible(int control, bool shown) = 0;
    virtual bool is_visible(int control) const = 0;
    virtual std::string folder_text() const = 0;
    virtual void set_folder_text(const std::string& text) = 0;
    virtual bool agreed() const = 0;
    virtual void set_agreed(bool agreed) = 0;
    // Repaints at once, so that the file label and the pictures follow the
    // copy.
    virtual void repaint() = 0;
    // A file chooser in `initial` (a folder); true with the chosen file.
    virtual bool choose_file(const std::string& initial, std::string& chosen) = 0;
    // Shows the window until ＯＫ, キャンセル, Esc or the close box.
    virtual int run(WizardActions actions) = 0;
};

}  // namespace platform
