/*
 * Builds the wizard's window with the controls of all pages at once, laid over each other at fixed
 * places. Each control is entered in a map under its WizardControl id, and the wizard's logic
 * makes up a page by showing and hiding ids. Next, back and browse only call the functions given
 * to run(), so moving between pages is decided by the caller, while OK and cancel end the dialog
 * directly. The two free functions at the end reach the same dialog and map from outside. A
 * QApplication must exist before the form is made.
 */
#include "platform/widgets/setup/wizard_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "platform/widgets/setup/setup_pictures.h"

namespace platform {
namespace {

// The size of the buttons (the template's 44 x 16 dialog units).
constexpr int kWizardButtonW = 80;
constexpr int kWizardButtonH = 28;

// Decodes by length, so a zero byte does not cut the text short.
QString wizard_text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

class WizardForm final : public WizardView {
public:
    WizardForm()
    {
        // The places below are worked out from the button width: with 80, next starts at 200, OK
        // at 610 and browse at 615.
        const int w = kWizardButtonW, h = kWizardButtonH;
        dialog_.setWindowTitle(QStringLiteral("Quorvel-CAD Install Wizard"));
        dialog_.setFixedSize(700, 390);
        dialog_.setWindowIcon(QIcon(QPixmap::fromImage(setup_picture(SetupPicture::Icon, 48, 48))));
        auto* side = new QLabel(&dialog_);
        side->setPixmap(QPixmap::fromImage(setup_picture(SetupPicture::Side, 100, 390)));
        add(kWizardSidePicture, side, 0, 0, 100, 390);
        back_ = button(kWizardBack, "戻る", 110, 350, w, h);
        next_ = button(kWizardNext, "次へ", w + 120, 350, w, h);
        ok_ = button(kWizardOk, "ＯＫ", 690 - w, 350, w, h);
        // Cancel has the same place as OK and, being made later, lies on top when both are shown.
        // The caller should therefore show one of them at a time.
        cancel_ = button(kWizardCancel, "キャンセル", 690 - w, 350, w, h);
        browse_ = button(kWizardBrowse, "参照", 695 - w, 274, w, h);
        // button() turns autoDefault off, which leaves this as the one button that Enter can
        // press.
        ok_->setDefault(true);
        note(kWizardWelcome, 110, 10, 580, 330);
        note(kWizardAgreementNote, 110, 10, 580, 40);
        auto* licence = note(kWizardLicence, 110, 50, 580, 250);
        // note() makes boxes without a frame; the licence gets one back, and a scroll bar that is
        // always there, to show that the text goes on.
        licence->setFrameShape(QFrame::StyledPanel);
        licence->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        disagree_ = new QRadioButton(QString::fromUtf8("同意しない"), &dialog_);
        agree_ = new QRadioButton(QString::fromUtf8("同意する"), &dialog_);
        auto* group = new QButtonGroup(&dialog_);
        group->addButton(disagree_);
        group->addButton(agree_);
        // The refusal is chosen at the start, so agreed() is false until the user or set_agreed
        // changes it.
        disagree_->setChecked(true);
        add(kWizardDisagree, disagree_, 110, 310, 100, 24);
        add(kWizardAgree, agree_, 220, 310, 100, 24);
        note(kWizardFolderNote, 110, 10, 580, 70);
        add(kWizardFolderCaption, new QLabel(QString::fromUtf8("インストール先のフォルダー"), &dialog_), 120, 250,
            570 - w, h);
        folder_ = new QLineEdit(&dialog_);
        // The edit ends at 120 + 490 = 610, five pixels before the browse button.
        add(kWizardFolder, folder_, 120, 274, 570 - w, h);
        note(kWizardInstalling, 110, 10, 580, 70);
        copy_label_ = new QLabel(QString::fromUtf8("ファイル名表示"), &dialog_);
        add(kWizardCopyLabel, copy_label_, 120, 326, 580, 24);
        const SetupPicture pictures[4] = {SetupPicture::Copy1, SetupPicture::Copy2, SetupPicture::Copy3,
                                          SetupPicture::Copy4};
        for (int i = 0; i < 4; ++i) {
            auto* picture = new QLabel(&dialog_);
            picture->setPixmap(QPixmap::fromImage(setup_picture(pictures[i], 100, 100)));
            // The ids of the four pictures follow each other (1015 to 1018), which this sum relies
            // on. They stand side by side from x = 210 to 610, with the file label directly below
            // at y = 326.
            add(kWizardPicture1 + i, picture, 210 + 100 * i, 226, 100, 100);
        }
        note(kWizardFinish, 110, 10, 580, 140);
        QObject::connect(ok_, &QPushButton::clicked, &dialog_, &QDialog::accept);
        QObject::connect(cancel_, &QPushButton::clicked, &dialog_, &QDialog::reject);
        QObject::connect(next_, &QPushButton::clicked, &dialog_, [this] {
            // The functions arrive with run() and may be empty; an empty one makes the button do
            // nothing.
            if (actions_.next) actions_.next();
        });
        QObject::connect(back_, &QPushButton::clicked, &dialog_, [this] {
            if (actions_.back) actions_.back();
        });
        QObject::connect(browse_, &QPushButton::clicked, &dialog_, [this] {
            if (actions_.browse) actions_.browse();
        });
    }

    void set_caption(const std::string& t) override { dialog_.setWindowTitle(wizard_text(t)); }
    // Works for text boxes and labels. Other kinds of control and unknown ids are passed over
    // silently, since qobject_cast gives null for them; the folder edit has set_folder_text.
    void set_text(int control, const std::string& t) override
    {
        QWidget* c = control_(control);
        if (auto* e = qobject_cast<QPlainTextEdit*>(c)) e->setPlainText(wizard_text(t));
        else if (auto* l = qobject_cast<QLabel*>(c)) l->setText(wizard_text(t));
    }
    void set_visible(int control, bool shown) override
    {
        if (QWidget* c = control_(control)) c->setVisible(shown);
    }
    bool is_visible(int control) const override
    {
        auto it = controls_.find(control);
        // isHidden() tells the control's own state. isVisible() would be false for every control
        // as long as the window is not on screen, even after set_visible(id, true).
        return it != controls_.end() && !it->second->isHidden();
    }
    std::string folder_text() const override { return folder_->text().toStdString(); }
    void set_folder_text(const std::string& t) override { folder_->setText(wizard_text(t)); }
    bool agreed() const override { return agree_->isChecked(); }
    // Checks one of the pair and lets the group uncheck the other; a checked button in an
    // exclusive group cannot simply be unchecked.
    void set_agreed(bool a) override { (a ? agree_ : disagree_)->setChecked(true); }
    void repaint() override { dialog_.repaint(); }
    bool choose_file(const std::string& initial, std::string& chosen) override
    {
        // The name is joined on without a separator, so `initial` has to end in a slash:
        // "/opt/Quorvel-CAD/" gives "/opt/Quorvel-CAD/Quorvel".
        const QString got = QFileDialog::getOpenFileName(&dialog_, QString(), wizard_text(initial + "Quorvel"),
                                                         QString::fromUtf8("ファイル名は無関係です (*)"));
        // An empty name means that the user cancelled; `chosen` then keeps its old value.
        if (got.isEmpty()) return false;
        chosen = got.toStdString();
        return true;
    }
    int run(WizardActions actions) override
    {
        // Stored before the loop starts, because the button handlers read actions_ while exec()
        // runs.
        actions_ = std::move(actions);
        return dialog_.exec();
    }

    QDialog dialog_;
    // Points to the controls by id without owning them; dialog_ deletes them as its children. An
    // entry stays valid as long as the form does.
    std::map<int, QWidget*> controls_;

private:
    QWidget* control_(int id)
    {
        auto it = controls_.find(id);
        return it == controls_.end() ? nullptr : it->second;
    }
    // Expects a widget that is already a child of dialog_. An id used twice would leave the first
    // widget in the window but out of reach of the id functions.
    void add(int id, QWidget* widget, int x, int y, int w, int h)
    {
        widget->setGeometry(x, y, w, h);
        widget->setObjectName(QStringLiteral("control_%1").arg(id));
        controls_[id] = widget;
    }
    QPushButton* button(int id, const char* text, int x, int y, int w, int h)
    {
        auto* b = new QPushButton(QString::fromUtf8(text), &dialog_);
        b->setAutoDefault(false);
        add(id, b, x, y, w, h);
        return b;
    }
    QPlainTextEdit* note(int id, int x, int y, int w, int h)
    {
        auto* e = new QPlainTextEdit(&dialog_);
        e->setReadOnly(true);
        e->setFrameShape(QFrame::NoFrame);
        // Lets the dialog's background show through, so the note looks like text printed on the
        // page.
        e->viewport()->setAutoFillBackground(false);
        add(id, e, x, y, w, h);
        return e;
    }

    QPushButton *back_, *next_, *ok_, *cancel_, *browse_;
    QRadioButton *disagree_, *agree_;
    QLineEdit* folder_;
    QLabel* copy_label_;
    WizardActions actions_;
};

}  // namespace

std::unique_ptr<WizardView> make_wizard_form() { return std::make_unique<WizardForm>(); }

// The cast gives null for a WizardView of another kind. The pointer stays owned by the form, so it
// must not be deleted or kept longer than the form.
QWidget* wizard_form_widget(WizardView& view)
{
    auto* form = dynamic_cast<WizardForm*>(&view);
    return form != nullptr ? &form->dialog_ : nullptr;
}

QWidget* wizard_form_control(WizardView& view, int control)
{
    auto* form = dynamic_cast<WizardForm*>(&view);
    if (form == nullptr) return nullptr;
    auto it = form->controls_.find(control);
    return it == form->controls_.end() ? nullptr : it->second;
}

}  // namespace platform
