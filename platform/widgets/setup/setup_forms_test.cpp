// The setup programs' forms offscreen: the updater's check list and its
// 中止, the wizard's controls and licence choice, and the pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <unistd.h>

#include <filesystem>

#include "platform/widgets/setup/setup_pictures.h"
#include "platform/widgets/setup/update_form.h"
#include "platform/widgets/setup/wizard_form.h"

namespace platform {
namespace {

// Plays the part of the updater's logic through UpdateView and reaches the Qt widgets by object
// name, since the interface hands out none. Renaming "sets", "stop", "start" or "quit" in the form
// breaks these lookups.
TEST(SetupForms, UpdateFormKeepsTheUsersCheckMarksAndHearsTheStopButton)
{
    std::unique_ptr<UpdateView> form = make_update_form();
    form->set_sets({{"20080201  新しい", true}, {"20080115  no-comment", false}});
    // The marks come back in the order given to set_sets, one for each item.
    EXPECT_EQ(form->checked_sets(), (std::vector<bool>{true, false}));
    QListWidget* list = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "sets") list = qobject_cast<QListWidget*>(w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("20080201  新しい"));
    // Both marks are swapped, so a form that merely returned the marks it was given would fail the
    // next check.
    list->item(1)->setCheckState(Qt::Checked);
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(form->checked_sets(), (std::vector<bool>{false, true}));

    form->progress_open();
    form->progress_path("/opt/Quorvel-CAD/sub/a.dat");
    EXPECT_FALSE(form->dispatch_and_stop_requested());
    QPushButton* stop = nullptr;
    // The button belongs to the progress window, which exists between progress_open and
    // progress_close. Asking for a visible one also proves that the window was shown.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "stop" && w->isVisible()) stop = qobject_cast<QPushButton*>(w);
    ASSERT_NE(stop, nullptr);
    // click() runs the connected handler at once. The request then stays set until clear_stop,
    // because reading it does not reset it.
    stop->click();
    EXPECT_TRUE(form->dispatch_and_stop_requested());
    form->clear_stop();
    EXPECT_FALSE(form->dispatch_and_stop_requested());
    form->progress_close();
}

TEST(SetupForms, UpdateFormShowsBeforeItFetchesAndQuitStopsTheFetch)
{
    std::unique_ptr<UpdateView> form = make_update_form();
    QPushButton *quit = nullptr, *start = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == "quit") quit = qobject_cast<QPushButton*>(w);
        if (w->objectName() == "start") start = qobject_cast<QPushButton*>(w);
    }
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(start, nullptr);
    // The dialog itself has no object name to search for, so it is taken as the top-level window
    // of its button.
    QWidget* dialog = quit->window();
    form->show_early();
    EXPECT_TRUE(dialog->isVisible());
    form->set_fetching(true);
    EXPECT_EQ(quit->text(), QString::fromUtf8("中止"));
    EXPECT_FALSE(start->isEnabled());
    // Entering the fetching state is not a stop request in itself: with no click yet the answer is
    // false.
    EXPECT_FALSE(form->dispatch_and_stop_requested());
    quit->click();
    EXPECT_TRUE(form->dispatch_and_stop_requested());
    EXPECT_TRUE(dialog->isVisible());  // a stop, not the end of the program
    form->clear_stop();
    dialog->close();  // the close box too
    EXPECT_TRUE(form->dispatch_and_stop_requested());
    EXPECT_TRUE(dialog->isVisible());
    form->clear_stop();
    // Once fetching has ended, the same button that asked for a stop closes the dialog.
    form->set_fetching(false);
    EXPECT_EQ(quit->text(), QString::fromUtf8("終了"));
    EXPECT_TRUE(start->isEnabled());
    // The button ends in accept(), which hides the dialog even though run() was never called here.
    quit->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST(SetupForms, WizardControlsFollowTheLogic)
{
    std::unique_ptr<WizardView> form = make_wizard_form();
    QWidget* window = wizard_form_widget(*form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(700, 390));
    EXPECT_FALSE(form->agreed());
    auto* agree = qobject_cast<QRadioButton*>(wizard_form_control(*form, kWizardAgree));
    ASSERT_NE(agree, nullptr);
    agree->click();
    EXPECT_TRUE(form->agreed());
    // The two radio buttons exclude each other, so choosing the refusal is what takes the mark off
    // this one.
    form->set_agreed(false);
    EXPECT_FALSE(agree->isChecked());
    form->set_folder_text("/opt/Quorvel-CAD/");
    EXPECT_EQ(form->folder_text(), "/opt/Quorvel-CAD/");
    // The window is never shown in this test, so is_visible has to report the control's own state,
    // not whether it can be seen on screen.
    form->set_visible(kWizardOk, false);
    EXPECT_FALSE(form->is_visible(kWizardOk));
    form->set_visible(kWizardOk, true);
    EXPECT_TRUE(form->is_visible(kWizardOk));
    form->set_text(kWizardCopyLabel, "/opt/Quorvel-CAD/quorvel");
    EXPECT_EQ(qobject_cast<QLabel*>(wizard_form_control(*form, kWizardCopyLabel))->text(),
              QStringLiteral("/opt/Quorvel-CAD/quorvel"));
    // The four pictures and the side picture at their places.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(wizard_form_control(*form, kWizardPicture1 + i)->geometry(), QRect(210 + 100 * i, 226, 100, 100));
    EXPECT_EQ(wizard_form_control(*form, kWizardSidePicture)->geometry(), QRect(0, 0, 100, 390));
}

TEST(SetupForms, PicturesAndTheIcon)
{
    // Each copy picture adds to the one before: the last differs from the first.
    const QImage first = setup_picture(SetupPicture::Copy1, 100, 100);
    const QImage last = setup_picture(SetupPicture::Copy4, 100, 100);
    ASSERT_EQ(first.size(), QSize(100, 100));
    EXPECT_NE(first, last);
    const QImage side = setup_picture(SetupPicture::Side, 100, 390);
    EXPECT_EQ(side.size(), QSize(100, 390));
    // Both samples lie at x = 5, left of the plan and the set square, which start at x = 15, so
    // only the background is compared.
    EXPECT_NE(side.pixel(5, 5), side.pixel(5, 385));  // the gradient
    // The process id keeps two runs at the same time from writing the same file.
    const std::string png = std::filesystem::temp_directory_path().string() + "/qv-setup-icon-" +
                            std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(write_setup_icon_png(png, 48));
    QImage icon;
    ASSERT_TRUE(icon.load(QString::fromStdString(png)));
    EXPECT_EQ(icon.size(), QSize(48, 48));
    // At 48 pixels the frame starts at 0.04 * 48 = 1.92, so this pixel keeps the transparent fill.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);    // rounded corner
    // Row 10 is inside the frame but above the white rectangle, whose 3 pixel pen begins at about
    // 14.4 - 1.5 = 12.9.
    EXPECT_EQ(qAlpha(icon.pixel(24, 10)), 255);
    std::filesystem::remove(png);
}

}  // namespace
}  // namespace platform
