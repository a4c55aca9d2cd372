// Entry point of the install wizard setup_Quorvel, run from the release
// folder (the medium) that holds "Quorvel-CAD" beside it.
//   setup_Quorvel                the five pages
//   setup_Quorvel --target DIR   installs into DIR without the pages

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files/canonical_path.h"
#include "platform/files/user_folders.h"
#include "platform/system/message_box.h"
#include "platform/text/numeric_locale.h"
#include "platform/widgets/qt_message_box.h"
#include "platform/widgets/setup/setup_pictures.h"
#include "platform/widgets/setup/wizard_form.h"
#include "platform/widgets/window_system.h"
#include "setup/wizard/install_paths.h"
#include "setup/wizard/licence_text.h"
#include "setup/wizard/setup_dialog.h"

namespace {

// A scripted view for the unattended install: nothing is shown.
class UnattendedWizardView final : public platform::WizardView {
public:
    void set_caption(const std::string&) override {}
    void set_text(int, const std::string&) override {}
    void set_visible(int, bool) override {}
    bool is_visible(int) const override { return false; }
    std::string folder_text() const override { return folder_; }
    // The folder text is the one value this view keeps, so the dialog can read back what it has
    // set. Everything else answers with a constant.
    void set_folder_text(const std::string& text) override { folder_ = text; }
    bool agreed() const override { return true; }
    void set_agreed(bool) override {}
    void repaint() override {}
    bool choose_file(const std::string&, std::string&) override { return false; }
    int run(platform::WizardActions) override { return 0; }

private:
    std::string folder_;
};

}  // namespace

int main(int argc, char** argv)
{
    // The version figure is printed with "%5.3f", whose decimal point follows the numeric locale.
    platform::use_c_numeric_locale();
    std::string target;
    bool unattended = false;
    for (int i = 1; i < argc; ++i) {
        // A last "--target" with nothing after it fails this test and ends in the usage text with
        // code 2.
        if (std::strcmp(argv[i], "--target") == 0 && i + 1 < argc) {
            target = argv[++i];
            unattended = true;
        } else if (std::strncmp(argv[i], "--target=", 9) == 0) {
            // "--target=" with nothing behind it still counts as unattended, with an empty folder
            // text that becomes the default folder.
            target = argv[i] + 9;
            unattended = true;
        } else {
            std::fprintf(stderr, "usage: setup_Quorvel [--target DIR]\n");
            return 2;
        }
    }
    // Painting the icon needs the window system's application object; an
    // unattended install runs without a screen.
    if (unattended && !platform::window_system_available()) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The check is repeated because the setting above may have changed the answer for an
    // unattended run.
    if (!platform::window_system_available() || !platform::start_window_system(argc, argv)) {
        std::fprintf(stderr, "setup_Quorvel: no display was found; run it on a desktop, or with --target DIR.\n"
                             "setup_Quorvel: 画面が見つかりません。デスクトップで起動するか、--target で起動してください。\n");
        return 2;
    }
    std::string folder = platform::program_folder();
    // Cuts after the last slash: "./setup_Quorvel" gives "./". Without a slash rfind returns npos,
    // npos + 1 wraps to 0, and the folder stays empty.
    if (folder.empty()) folder = std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/') + 1);

    wizard::SetupContext context = wizard::UserSetupContext(folder);
    context.licence_cp932 = wizard::LicenceText();
    context.write_icon = [](const std::string& png) { return platform::write_setup_icon_png(png, 48); };
    if (unattended) {
        UnattendedWizardView view;
        wizard::CSetv3Dlg dialog(view, context);
        // A relative folder text would be replaced by the default folder, so it is made absolute
        // first. A leading "~" is left for the dialog to expand against home, and an empty text is
        // passed on as it is.
        if (!target.empty() && target[0] != '/' && target[0] != '~') {
            const std::string absolute = platform::absolute_path(target);
            if (!absolute.empty()) target = absolute;
        }
        const bool ok = dialog.InstallUnattended(target);
        // Code 1 means the install did not happen; 2 is kept for wrong arguments and a missing
        // display.
        return ok ? 0 : 1;
    }
    // Static, so the registered pointer stays valid until the program ends.
    static platform::QtMessageBox boxes;
    platform::set_message_box_backend(&boxes);
    std::unique_ptr<platform::WizardView> form = platform::make_wizard_form();
    // The dialog keeps a reference to the form, so the form is declared first and destroyed last.
    wizard::CSetv3Dlg dialog(*form, context);
    dialog.Initialise();
    // The actions hold the dialog by reference, which is valid because it outlives run(). The exit
    // code is 0 here whether or not the user finished the install.
    form->run({[&dialog] { dialog.Next(); }, [&dialog] { dialog.Back(); }, [&dialog] { dialog.Browse(); }});
    return 0;
}
