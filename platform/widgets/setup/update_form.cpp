/*
 * Builds the updater's two windows and turns what the user does in them into state that the
 * updater's logic can poll. UpdateForm owns both: the main dialog for its whole life, the progress
 * window from progress_open to progress_close. Each window has its own stop flag, set by its
 * buttons, Esc or the close box; dispatch_and_stop_requested lets waiting events run and then
 * reads both flags, and clear_stop resets them. A long job started from the start button runs
 * inside the event loop of run(), so it must call dispatch_and_stop_requested regularly or the
 * windows freeze and no stop is seen. A QApplication must exist before the form is made.
 */
#include "platform/widgets/setup/update_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPushButton>

#include "platform/widgets/setup/setup_pictures.h"

namespace platform {
namespace {

// Dialog units of the updater's templates in pixels (a 9-point font).
constexpr double kUpdateFormDluX = 1.625;
constexpr double kUpdateFormDluY = 1.625;

// Converts a rectangle from dialog units to pixels, cutting each value down on its own. The stop
// button's (7, 21, 28, 14) becomes (11, 34, 45, 22).
QRect update_form_rect(int x, int y, int w, int h)
{
    return QRect(static_cast<int>(x * kUpdateFormDluX), static_cast<int>(y * kUpdateFormDluY),
                 static_cast<int>(w * kUpdateFormDluX), static_cast<int>(h * kUpdateFormDluY));
}

// The length is passed along, so a zero byte inside the string does not end the text.
QString update_form_text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The progress window: Enter does nothing; 中止, Esc and the close box ask
// the run to stop, and the window stays open.
class UpdateProgressWindow : public QDialog {
public:
    // The owner matters: a child of the main dialog still gets input while run() holds that dialog
    // modal.
    explicit UpdateProgressWindow(QWidget* owner) : QDialog(owner)
    {
        setWindowTitle(QString::fromUtf8("コピー中．．．"));
        setFixedSize(update_form_rect(0, 0, 351, 45).size());
        path_ = new QLabel(QStringLiteral("Destination FileName"), this);
        // Eight units give only 13 pixels; two more above and four below make 19, so that the
        // letters are not cut off.
        path_->setGeometry(update_form_rect(7, 7, 336, 8).adjusted(0, -2, 0, 4));
        stop_button_ = new QPushButton(QString::fromUtf8("中止"), this);
        stop_button_->setObjectName(QStringLiteral("stop"));
        stop_button_->setGeometry(update_form_rect(7, 21, 28, 14));
        // QDialog makes its push buttons answer Enter by default, which this window must not do.
        stop_button_->setAutoDefault(false);
        QObject::connect(stop_button_, &QPushButton::clicked, this, [this] { stop = true; });
    }
    void set_path(const QString& p) { path_->setText(p); }
    bool stop = false;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Esc is caught here because QDialog would answer it with reject() and hide the window.
        // Enter is swallowed, and other keys go on to QDialog.
        if (e->key() == Qt::Key_Escape) stop = true;
        else if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) QDialog::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        stop = true;
        // A close event counts as accepted unless it is ignored, and the window would then vanish
        // in the middle of the copy. progress_close uses hide(), which does not pass through here.
        e->ignore();
    }

private:
    QLabel* path_;
    QPushButton* stop_button_;
};

// The main dialog: while it fetches, 中止 (the 終了 button), Esc and the
// close box ask the fetch to stop and the dialog stays.
class UpdateMainDialog : public QDialog {
public:
    // Set by UpdateForm::set_fetching; it decides whether a wish to close ends the dialog or only
    // sets `stop`.
    bool fetching = false;
    bool stop = false;

    // QDialog sends Esc here, so this override is what keeps the dialog open during a fetch.
    void reject() override
    {
        if (fetching)
            stop = true;
        else
            QDialog::reject();
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (fetching) {
            stop = true;
            e->ignore();
            return;
        }
        QDialog::closeEvent(e);
    }
};

class UpdateForm final : public UpdateView {
public:
    UpdateForm()
    {
        dialog_.setWindowTitle(QString::fromUtf8("Quorvel-CAD\u3000アップデータ"));
        dialog_.setFixedSize(update_form_rect(0, 0, 251, 252).size());
        dialog_.setWindowIcon(QIcon(QPixmap::fromImage(setup_picture(SetupPicture::Icon, 48, 48))));
        // The widgets are children of dialog_, which deletes them; the members only point to them.
        start_ = new QPushButton(QString::fromUtf8("開始"), &dialog_);
        start_->setObjectName(QStringLiteral("start"));
        start_->setGeometry(update_form_rect(193, 7, 50, 14));
        start_->setDefault(true);
        quit_ = new QPushButton(QString::fromUtf8("終了"), &dialog_);
        quit_->setObjectName(QStringLiteral("quit"));
        quit_->setGeometry(update_form_rect(193, 23, 50, 14));
        notice_ = new QPlainTextEdit(&dialog_);
        notice_->setObjectName(QStringLiteral("notice"));
        notice_->setReadOnly(true);
        notice_->setGeometry(update_form_rect(7, 7, 175, 28));
        status_ = new QLineEdit(&dialog_);
        status_->setObjectName(QStringLiteral("status"));
        status_->setGeometry(update_form_rect(7, 43, 237, 13));
        auto* line = new QFrame(&dialog_);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        // One unit is a single pixel; two more leave room for the sunken line.
        line->setGeometry(update_form_rect(1, 57, 249, 1).adjusted(0, 0, 0, 2));
        instructions_ = new QPlainTextEdit(&dialog_);
        instructions_->setObjectName(QStringLiteral("instructions"));
        instructions_->setReadOnly(true);
        instructions_->setGeometry(update_form_rect(7, 64, 237, 21));
        sets_ = new QListWidget(&dialog_);
        sets_->setObjectName(QStringLiteral("sets"));
        sets_->setSelectionMode(QAbstractItemView::NoSelection);
        sets_->setGeometry(update_form_rect(6, 92, 237, 139));
        version_ = new QLabel(&dialog_);
        version_->setObjectName(QStringLiteral("version"));
        version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        version_->setGeometry(update_form_rect(152, 239, 91, 7).adjusted(0, -3, 0, 3));
        // accept() is not overridden in the dialog, so the handler has to look at `fetching`
        // itself.
        QObject::connect(quit_, &QPushButton::clicked, &dialog_, [this] {
            if (dialog_.fetching)
                dialog_.stop = true;
            else
                dialog_.accept();
        });
        QObject::connect(start_, &QPushButton::clicked, &dialog_, [this] {
            // on_start_ stays empty until run(), but show_early may already have put the button on
            // screen; a click then does nothing.
            if (on_start_) on_start_();
        });
    }

    void set_notice(const std::string& t) override { notice_->setPlainText(update_form_text(t)); }
    void set_status(const std::string& t) override
    {
        status_->setText(update_form_text(t));
        status_->setCursorPosition(0);  // a long line shows its beginning
        // Paints at once, so the new status is seen even if the caller goes on working without
        // handling events.
        status_->repaint();
    }
    void set_instructions(const std::string& t) override { instructions_->setPlainText(update_form_text(t)); }
    void set_version(const std::string& t) override { version_->setText(update_form_text(t)); }
    void set_sets(const std::vector<UpdateSetItem>& items) override
    {
        // clear() deletes the old items and their check marks with them.
        sets_->clear();
        for (const UpdateSetItem& i : items) {
            // Giving the list as parent appends the item and makes the list its owner, so the rows
            // keep the order of `items`.
            auto* item = new QListWidgetItem(update_form_text(i.text), sets_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(i.checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    std::vector<bool> checked_sets() const override
    {
        std::vector<bool> out;
        for (int i = 0; i < sets_->count(); ++i) out.push_back(sets_->item(i)->checkState() == Qt::Checked);
        return out;
    }
    void set_busy(bool busy) override { dialog_.setEnabled(!busy); }
    void show_early() override
    {
        dialog_.show();
        // No event loop runs yet at this point, so the first painting has to be started by hand.
        QApplication::processEvents();
    }
    void set_fetching(bool fetching) override
    {
        // The flag is set before the waiting events are handled, so that a click already in the
        // queue when a fetch begins counts as a stop and does not close the dialog. A stop request
        // is not cleared here; that is left to clear_stop.
        dialog_.fetching = fetching;
        start_->setEnabled(!fetching);
        quit_->setText(QString::fromUtf8(fetching ? "中止" : "終了"));
        QApplication::processEvents();
    }
    void progress_open() override
    {
        // A second open without a close replaces the window, and the new one starts without a stop
        // request.
        progress_ = std::make_unique<UpdateProgressWindow>(&dialog_);
        progress_->setModal(false);
        progress_->show();
        QApplication::processEvents();
    }
    void progress_path(const std::string& path) override
    {
        // Without an open window the path is dropped. The label is painted when events are next
        // handled, normally in dispatch_and_stop_requested.
        if (progress_) progress_->set_path(update_form_text(path));
    }
    void progress_close() override
    {
        if (progress_) progress_->hide();
        // The window's stop flag goes with it, so a caller that needs the answer must ask before
        // closing.
        progress_.reset();
    }
    bool dispatch_and_stop_requested() override
    {
        // Events come first: a click still in the queue sets its flag only when it is handled
        // here.
        QApplication::processEvents();
        return dialog_.stop || (progress_ != nullptr && progress_->stop);
    }
    void clear_stop() override
    {
        dialog_.stop = false;
        if (progress_) progress_->stop = false;
    }
    int run(std::function<void()> on_start) override
    {
        on_start_ = std::move(on_start);
        // Blocks until the dialog closes. The result is QDialog::Accepted after the quit button
        // and QDialog::Rejected after Esc or the close box.
        return dialog_.exec();
    }

private:
    UpdateMainDialog dialog_;
    QPushButton *start_, *quit_;
    QPlainTextEdit *notice_, *instructions_;
    QLineEdit* status_;
    QListWidget* sets_;
    QLabel* version_;
    // Declared after dialog_ and so destroyed before it. The other way round, dialog_ would delete
    // this child window and the pointer would delete it again.
    std::unique_ptr<UpdateProgressWindow> progress_;
    std::function<void()> on_start_;
};

}  // namespace

std::unique_ptr<UpdateView> make_update_form() { return std::make_unique<UpdateForm>(); }

}  // namespace platform
