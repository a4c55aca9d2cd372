// The wizard's own window offscreen, driven through its buttons: the
// licence choice blocks 次へ, the caption carries the version, and the
// finish page shows all four pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "platform/widgets/setup/wizard_form.h"
#include "setup/wizard/setup_dialog.h"

namespace wizard {
namespace {

// Qt allows one application object per process, so one made by another test is reused. The
// arguments are static because QApplication keeps referring to them for its whole life.
QApplication& wizard_window_app()
{
    static int argc = 1;
    static char name[] = "qv_setup_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

// click() also works on a hidden button, so visibility is checked first to keep to what a user
// could press. A failed ASSERT leaves this helper only, not the calling test.
void wizard_window_click(platform::WizardView& form, int control)
{
    auto* button = qobject_cast<QAbstractButton*>(platform::wizard_form_control(form, control));
    ASSERT_NE(button, nullptr) << control;
    ASSERT_TRUE(button->isVisible()) << control;
    button->click();
}

TEST(WizardWindow, ThePagesThroughTheButtons)
{
    wizard_window_app();
    std::string top = std::filesystem::temp_directory_path().string() + "/qv-wizard-window-XXXXXX";
    ASSERT_NE(mkdtemp(top.data()), nullptr);
    const std::string medium = top + "/medium/";
    std::filesystem::create_directories(medium + "Quorvel-CAD/STD_SYS");
    std::ofstream(medium + "Quorvel-CAD/VERSION") << "0.1.0.2348\n";
    std::ofstream(medium + "Quorvel-CAD/STD_SYS/a.dat") << "a";
    SetupContext context;
    context.setup_folder = medium;
    context.home = top + "/home";
    context.settings_path = top + "/TOV_V3.INI";
    context.desktop.data_home = top + "/home/.local/share";
    context.desktop.desktop = top + "/home/Desktop";
    // The stream converts to true only if the file opened and the text went in.
    context.write_icon = [](const std::string& png) { return static_cast<bool>(std::ofstream(png) << "png"); };
    platform::RecordingMessageBox box;
    platform::set_message_box_backend(&box);

    // Declared before the dialog, which refers to it and must go first.
    std::unique_ptr<platform::WizardView> form = platform::make_wizard_form();
    CSetv3Dlg dlg(*form, context);
    dlg.Initialise();
    QWidget* window = platform::wizard_form_widget(*form);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvel-CAD Ver.2.348  Install Wizard"));
    // Set at the end of the timer's function; without it, a function that never ran or left early
    // could go unnoticed.
    bool checked = false;
    // A zero timer waits for the event loop, which starts only in run() below, so the clicks
    // arrive once the actions are connected.
    QTimer::singleShot(0, [&] {
        wizard_window_click(*form, platform::kWizardNext);
        EXPECT_EQ(dlg.page(), 2);
        // Nothing is agreed yet, so this second press must bring the message and keep page 2.
        wizard_window_click(*form, platform::kWizardNext);
        EXPECT_EQ(dlg.page(), 2);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(platform::cp932_to_utf8(box.shown[0].text), "次に進むには、[同意する]を選んでください。");
        wizard_window_click(*form, platform::kWizardAgree);
        wizard_window_click(*form, platform::kWizardNext);
        EXPECT_EQ(dlg.page(), 3);
        // The text already ends in one slash, so the folder page accepts it without a correction.
        form->set_folder_text(top + "/opt/Quorvel-CAD/");
        // One press leads from page 3 to 5, because the whole copy runs inside Next and passes
        // page 4 on its way.
        wizard_window_click(*form, platform::kWizardNext);
        EXPECT_EQ(dlg.page(), 5);
        for (int p = platform::kWizardPicture1; p <= platform::kWizardPicture4; ++p)
            EXPECT_TRUE(platform::wizard_form_control(*form, p)->isVisible()) << p;
        EXPECT_FALSE(platform::wizard_form_control(*form, platform::kWizardNext)->isVisible());
        checked = true;
        // OK closes the window and lets run() return, so it has to be the last click.
        wizard_window_click(*form, platform::kWizardOk);
    });
    form->run({[&dlg] { dlg.Next(); }, [&dlg] { dlg.Back(); }, [&dlg] { dlg.Browse(); }});
    EXPECT_TRUE(checked);
    EXPECT_TRUE(std::filesystem::exists(top + "/opt/Quorvel-CAD/STD_SYS/a.dat"));
    // The recorder is a local variable; the backend must let go of it before the test returns.
    platform::set_message_box_backend(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(top, ec);
}

}  // namespace
}  // namespace wizard
