/*
 * Builds the window from tables of menus, accelerators and tool bars, and turns Qt signals and
 * events into calls on MainWindowEvents. Menu items and buttons are registered by command id, so
 * one query to the program updates them together; accelerators and the entries of menu lists stay
 * outside that register. Qt's parent links own the widgets, and the destructor deletes the window
 * that heads them. The events object and the view's sink are held or passed on by reference and
 * must outlive the window. Input dialogs work after install_input_dialogs(), which needs the
 * finished view.
 */
#include "platform/widgets/qt_main_window.h"

#include <QFontDatabase>

#include "platform/widgets/qt_edit_box.h"
#include "platform/widgets/qt_file_dialog.h"
#include "platform/widgets/qt_printing.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <map>

#include "platform/text/cp932.h"
#include "platform/widgets/qt_view_widget.h"

namespace platform {

namespace {

// Passes close requests and dropped files to the program, whose answer decides whether a close
// goes ahead.
class QtMainWindow final : public QMainWindow {
public:
    explicit QtMainWindow(MainWindowEvents& events) : events_(events) { setAcceptDrops(true); }
    // Once set, a close is accepted without asking the program; destroy() and the destructor set
    // it first.
    bool force_close = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (force_close || events_.window_close_requested())
            event->accept();
        else
            event->ignore();
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Qt delivers a drop after the enter event was accepted. Links to remote places are let in
        // here too and sorted out in dropEvent().
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        std::vector<std::string> paths;
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
        // Paths are UTF-8. A drop that holds no local file is not reported to the program.
        if (!paths.empty()) events_.window_files_dropped(paths);
        event->acceptProposedAction();
    }

private:
    MainWindowEvents& events_;
};

}  // namespace

// Holds the Qt side of the window, so that the header stays free of Qt types. The raw pointers
// refer to objects owned through Qt parents; the backends are owned here and are destroyed after
// the window, once the destructor's body has run.
struct MainWindow::Impl {
    // A list entry of a menu: its greyed placeholder and the items before it.
    struct MenuList {
        QMenu* menu = nullptr;
        // Stays in the menu while the list is filled, hidden, and marks where the items go in.
        QAction* placeholder = nullptr;
        std::vector<QAction*> items;
    };

    MainWindowEvents& events;
    QtMainWindow* window = nullptr;
    QtViewWidget* view = nullptr;
    std::unique_ptr<EditBoxBackend> edit_boxes;
    std::unique_ptr<ColorDialogBackend> color_dialog;
    std::unique_ptr<FileDialogBackend> file_dialog;
    std::unique_ptr<QtPrintBackend> printer;
    std::vector<QToolBar*> bars;
    // Top-level menus in table order, which is what menu_items() indexes; submenus are not kept
    // here.
    std::vector<QMenu*> menus;
    std::map<int, std::vector<QAction*>> actions;  // menu items and buttons by command id
    std::map<int, MenuList> lists;                 // by first command id

    explicit Impl(MainWindowEvents& e) : events(e) {}

    // Creates an action that runs command id and registers it for update_action(). Several actions
    // may share an id, for instance a menu item and a tool button.
    QAction* command_action(QObject* parent, int id, const QString& text, bool checkable)
    {
        auto* a = new QAction(text, parent);
        a->setCheckable(checkable);
        QObject::connect(a, &QAction::triggered, [this, id] { events.window_command(id); });
        actions[id].push_back(a);
        return a;
    }

    // Asks the program once for the state of a command and gives the answer to the actions
    // registered under it. A command the program leaves untouched counts as enabled and unchecked.
    void update_action(int id)
    {
        bool enabled = true, checked = false;
        events.window_update_command(id, enabled, checked);
        for (QAction* a : actions[id]) {
            a->setEnabled(enabled);
            // setChecked() does not emit triggered(), so showing a state cannot run the command.
            if (a->isCheckable()) a->setChecked(checked);
        }
    }

    // Fills a menu, calling itself for submenus. The order of the tests matters: an entry with
    // items becomes a submenu whatever its id, and an id of 0 is a separator even when the entry
    // is marked as a list.
    void build_menu(QMenu* menu, const std::vector<MenuEntry>& items)
    {
        for (const MenuEntry& e : items) {
            if (!e.items.empty()) {
                QMenu* sub = menu->addMenu(QString::fromStdString(e.label));
                build_menu(sub, e.items);
            } else if (e.id == 0) {
                menu->addSeparator();
            } else if (e.list) {
                MenuList& list = lists[e.id];
                list.menu = menu;
                list.placeholder = menu->addAction(QString::fromStdString(e.label));
                list.placeholder->setEnabled(false);
            } else {
                menu->addAction(command_action(menu, e.id, QString::fromStdString(e.label), e.checkable));
            }
        }
        // States are fetched just before the menu opens, so they are fresh when the user sees
        // them. Submenus have a handler of their own from the recursive call.
        QObject::connect(menu, &QMenu::aboutToShow, [this, menu] {
            for (QAction* a : menu->actions()) {
                for (auto& [id, list] : actions)
                    for (QAction* b : list)
                        if (a == b) update_action(id);
            }
        });
    }
};

MainWindow::MainWindow(MainWindowEvents& events, ViewEventSink& view,
                       const std::vector<MenuEntry>& menus,
                       const std::vector<Accelerator>& accelerators,
                       const std::vector<ToolBarEntry>& tool_bars)
    : impl_(std::make_unique<Impl>(events))
{
    auto* w = new QtMainWindow(events);
    impl_->window = w;
    // The window object has to survive a close, because impl_->window is still used afterwards and
    // the destructor deletes it.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    for (const MenuEntry& top : menus) {
        QMenu* menu = w->menuBar()->addMenu(QString::fromStdString(top.label));
        impl_->menus.push_back(menu);
        impl_->build_menu(menu, top.items);
    }
    for (const Accelerator& acc : accelerators) {
        auto* a = new QAction(w);
        a->setShortcut(QKeySequence::fromString(QString::fromStdString(acc.keys)));
        a->setShortcutContext(Qt::WindowShortcut);
        const int id = acc.id;
        // These actions are not in the register, so their enabled state is never refreshed. The
        // program is asked at the moment of the key press instead, and a disabled command is
        // dropped.
        QObject::connect(a, &QAction::triggered, [this, id] {
            bool enabled = true, checked = false;
            impl_->events.window_update_command(id, enabled, checked);
            if (enabled) impl_->events.window_command(id);
        });
        w->addAction(a);
    }
    for (const ToolBarEntry& entry : tool_bars) {
        QToolBar* bar = w->addToolBar(QString::fromStdString(entry.name));
        // saveState() and restoreState() recognise a tool bar by its object name, so a changed
        // name loses the bar's place in saved layouts.
        bar->setObjectName(QString::fromStdString(entry.name));
        bar->setIconSize(QSize(16, 15));
        for (size_t i = 0; i < entry.commands.size(); ++i) {
            const int id = entry.commands[i];
            if (id == 0) {
                bar->addSeparator();
                continue;
            }
            // There may be fewer tips than commands; the remaining buttons get an empty one.
            const QString tip = i < entry.tips.size() ? QString::fromStdString(entry.tips[i]) : QString();
            // Buttons are not checkable, so update_action() changes just their enabled state.
            QAction* a = impl_->command_action(bar, id, tip, false);
            a->setToolTip(tip);
            a->setStatusTip(tip);
            bar->addAction(a);
        }
        impl_->bars.push_back(bar);
    }
    w->statusBar()->showMessage(QString());
    impl_->view = new QtViewWidget(view, w);
    w->setCentralWidget(impl_->view);
    impl_->view->setFocus();
    // A menu closed with Escape leaves the menu bar holding the keys (Enter
    // would open its highlighted menu again); once no menu is open any
    // more, the keys go back to the view, where commands are typed.
    QPointer<QtViewWidget> keys_back = impl_->view;
    for (QMenu* menu : impl_->menus)
        QObject::connect(menu, &QMenu::aboutToHide, [keys_back] {
            // The menu is still open while aboutToHide is sent, so the check waits for the next
            // turn of the event loop. Moving to a neighbouring menu has opened that one by then,
            // and the popup test leaves the keys alone. The QPointer covers a view destroyed in
            // between.
            QTimer::singleShot(0, [keys_back] {
                if (keys_back == nullptr || QApplication::activePopupWidget() != nullptr ||
                    QApplication::activeModalWidget() != nullptr)
                    return;
                QWidget* focus = QApplication::focusWidget();
                // A widget other than the menu bar that has the keys, such as an edit box, keeps
                // them.
                if (focus == nullptr || qobject_cast<QMenuBar*>(focus) != nullptr) keys_back->setFocus(Qt::OtherFocusReason);
            });
        });
}

void MainWindow::install_input_dialogs()
{
    // Edit boxes are children of the view, so their coordinates are the view's; the dialogs belong
    // to the whole window.
    impl_->edit_boxes = make_qt_edit_boxes(impl_->view);
    impl_->color_dialog = make_qt_color_dialog(impl_->window);
    set_edit_box_backend(impl_->edit_boxes.get());
    set_color_dialog_backend(impl_->color_dialog.get());
    impl_->file_dialog = make_qt_file_dialog(impl_->window);
    set_file_dialog_backend(impl_->file_dialog.get());
    impl_->printer = make_qt_print_backend(impl_->window);
    set_print_backend(impl_->printer.get());
}

// Qt's font database needs a running GUI application, although this method needs no window.
std::vector<std::string> MainWindow::font_faces()
{
    std::vector<std::string> faces;
    for (const QString& f : QFontDatabase::families()) faces.push_back(f.toStdString());
    return faces;
}

MainWindow::~MainWindow()
{
    // The registered pointers are withdrawn before their objects go. A null member means that this
    // window installed nothing, and a backend set by someone else is left alone.
    if (impl_->edit_boxes != nullptr) set_edit_box_backend(nullptr);
    if (impl_->color_dialog != nullptr) set_color_dialog_backend(nullptr);
    if (impl_->file_dialog != nullptr) set_file_dialog_backend(nullptr);
    if (impl_->printer != nullptr) set_print_backend(nullptr);
    if (impl_->window != nullptr) {
        // Keeps a close event during deletion from asking the program.
        impl_->window->force_close = true;
        delete impl_->window;
    }
}

void MainWindow::set_title(const std::string& text_cp932)
{
    impl_->window->setWindowTitle(QString::fromStdString(cp932_to_utf8(text_cp932)));
}

std::string MainWindow::title_utf8() const { return impl_->window->windowTitle().toStdString(); }

void MainWindow::set_normal_placement(const WindowRect& rect)
{
    impl_->window->move(rect.x, rect.y);
    impl_->window->resize(rect.width, rect.height);
}

WindowRect MainWindow::available_area() const
{
    QScreen* screen = impl_->window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // A fixed area stands in when Qt reports no screen at all.
    if (screen == nullptr) return WindowRect{0, 0, 640, 480};
    const QRect r = screen->availableGeometry();
    return WindowRect{r.x(), r.y(), r.width(), r.height()};
}

WindowRect MainWindow::normal_placement() const
{
    QtMainWindow* w = impl_->window;
    if (w->isMaximized() || w->isMinimized()) {
        // While the window is maximized its current geometry is the maximized one, so the
        // remembered normal geometry is taken instead.
        const QRect r = w->normalGeometry();
        return WindowRect{r.x(), r.y(), r.width(), r.height()};
    }
    // The frame's corner, as move() takes it, so that a window put back
    // where it was saved does not creep by the height of its title bar.
    return WindowRect{w->x(), w->y(), w->width(), w->height()};
}

void MainWindow::show(bool maximized)
{
    if (maximized)
        impl_->window->showMaximized();
    else
        impl_->window->show();
    impl_->view->setFocus();
}

void MainWindow::maximize() { impl_->window->showMaximized(); }
bool MainWindow::is_maximized() const { return impl_->window->isMaximized(); }
bool MainWindow::is_minimized() const { return impl_->window->isMinimized(); }
bool MainWindow::is_visible() const { return impl_->window->isVisible(); }

bool MainWindow::tool_bar_visible(int index) const
{
    if (index < 0 || index >= static_cast<int>(impl_->bars.size())) return false;
    // isVisible() is false for a bar while the window itself is not shown. isHidden() tells
    // whether the bar was switched off, so the answer is right before show() as well.
    return impl_->bars[index]->isVisible() || !impl_->bars[index]->isHidden();
}

void MainWindow::set_tool_bar_visible(int index, bool visible)
{
    if (index < 0 || index >= static_cast<int>(impl_->bars.size())) return;
    impl_->bars[index]->setVisible(visible);
}

// Cuts the strip into cells 16 pixels wide and gives them to the buttons from left to right. A
// strip with fewer than width * height values is ignored, for example fewer than 720 for 48 x 15.
void MainWindow::set_tool_bar_images(int index, const std::vector<uint32_t>& strip, int width,
                                     int height)
{
    if (index < 0 || index >= static_cast<int>(impl_->bars.size())) return;
    if (width <= 0 || height <= 0 || strip.size() < static_cast<size_t>(width) * height) return;
    QToolBar* bar = impl_->bars[index];
    int cell = 0;
    for (QAction* a : bar->actions()) {
        // Separators take up no picture in the strip.
        if (a->isSeparator()) continue;
        const int left = cell * 16;
        ++cell;
        // In a strip 48 wide the fourth button would start at 48 and end at 64, so it and those
        // after it keep the icon they had.
        if (left + 16 > width) break;
        QImage image(16, height, QImage::Format_ARGB32);
        // The transparent colour is read from the top-left pixel of each cell, not once for the
        // whole strip.
        const uint32_t clear = strip[static_cast<size_t>(left)];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t c = strip[static_cast<size_t>(y) * width + left + x];
                // COLORREF has red in the low byte and ARGB32 has blue there, so the two swap:
                // 0x00112233 becomes 0xFF332211. The clear colour becomes 0, which is fully
                // transparent.
                const uint32_t argb = c == clear ? 0u
                                                 : 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) |
                                                       ((c >> 16) & 0xFF);
                image.setPixel(x, y, argb);
            }
        a->setIcon(QIcon(QPixmap::fromImage(image)));
    }
}

bool MainWindow::status_bar_visible() const { return !impl_->window->statusBar()->isHidden(); }
void MainWindow::set_status_bar_visible(bool visible) { impl_->window->statusBar()->setVisible(visible); }

void MainWindow::set_status_text(const std::string& text_cp932)
{
    impl_->window->statusBar()->showMessage(QString::fromStdString(cp932_to_utf8(text_cp932)));
}

std::string MainWindow::save_bar_state() const
{
    // saveState() gives binary data; Base64 makes it printable.
    return impl_->window->saveState().toBase64().toStdString();
}

bool MainWindow::restore_bar_state(const std::string& state)
{
    if (state.empty()) return false;
    // Gives false when Qt does not accept the data. The bars must already exist under their object
    // names.
    return impl_->window->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
}

void MainWindow::refresh_command_states()
{
    for (auto& [id, list] : impl_->actions) impl_->update_action(id);
}

// Replaces the items of a list. With first_id 100 and three labels they run commands 100, 101 and
// 102. An id that no list entry has is ignored. The items are not registered for update_action(),
// so they stay enabled.
void MainWindow::set_menu_list(int first_id, const std::vector<std::string>& labels)
{
    auto it = impl_->lists.find(first_id);
    if (it == impl_->lists.end()) return;
    Impl::MenuList& list = it->second;
    for (QAction* a : list.items) {
        list.menu->removeAction(a);
        delete a;
    }
    list.items.clear();
    for (size_t i = 0; i < labels.size(); ++i) {
        auto* a = new QAction(QString::fromStdString(labels[i]), list.menu);
        const int id = first_id + static_cast<int>(i);
        QObject::connect(a, &QAction::triggered, [this, id] { impl_->events.window_command(id); });
        // Inserting before the placeholder keeps the labels in order and the list in its place
        // between the other items.
        list.menu->insertAction(list.placeholder, a);
        list.items.push_back(a);
    }
    list.placeholder->setVisible(labels.empty());
}

std::vector<std::string> MainWindow::menu_list(int first_id) const
{
    std::vector<std::string> labels;
    auto it = impl_->lists.find(first_id);
    if (it == impl_->lists.end()) return labels;
    for (const QAction* a : it->second.items) labels.push_back(a->text().toStdString());
    return labels;
}

std::vector<std::string> MainWindow::menu_items(int menu_index) const
{
    std::vector<std::string> items;
    if (menu_index < 0 || menu_index >= static_cast<int>(impl_->menus.size())) return items;
    for (const QAction* a : impl_->menus[menu_index]->actions()) {
        // Leaves out the placeholder of a filled list, among others.
        if (!a->isVisible()) continue;
        if (a->isSeparator()) {
            items.push_back("-");
            continue;
        }
        std::string mark = a->isCheckable() ? (a->isChecked() ? "[x] " : "[ ] ") : "";
        items.push_back(mark + a->text().toStdString());
    }
    return items;
}

void MainWindow::post_view_button(int button, bool down, int x, int y)
{
    // A number other than 1 or 2 counts as the middle button.
    const Qt::MouseButton b = button == 1   ? Qt::LeftButton
                              : button == 2 ? Qt::RightButton
                                            : Qt::MiddleButton;
    const QPointF local(x, y);
    const QPointF global = impl_->view->mapToGlobal(local);
    // postEvent() takes ownership and deletes the event later, so it must come from the heap. The
    // held buttons include this one for a press and are empty for a release.
    auto* event = new QMouseEvent(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local,
                                  global, b, down ? Qt::MouseButtons(b) : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::postEvent(impl_->view, event);
}

void MainWindow::update_view(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) return;
    // Width and height are passed because right and bottom are excluded: 10 to 20 covers 10
    // pixels.
    impl_->view->update(QRect(left, top, right - left, bottom - top));
}

void MainWindow::update_view() { impl_->view->update(); }
void MainWindow::redraw_view() { impl_->view->request_full_paint(); }
bool MainWindow::view_has_focus() const { return impl_->view->hasFocus(); }
void MainWindow::focus_view() { impl_->view->setFocus(); }

void MainWindow::view_to_screen(int& x, int& y) const
{
    const QPoint p = impl_->view->mapToGlobal(QPoint(x, y));
    x = p.x();
    y = p.y();
}

void MainWindow::view_origin(int& x, int& y) const
{
    // The offset includes the space taken by the menu bar and by tool bars above or left of the
    // view.
    const QPoint p = impl_->view->mapTo(impl_->window, QPoint(0, 0));
    x = p.x();
    y = p.y();
}

int MainWindow::view_width() const { return impl_->view->width(); }
int MainWindow::view_height() const { return impl_->view->height(); }

void MainWindow::post_close()
{
    // The queued call returns at once; the close runs from the event loop and goes through
    // closeEvent(), so the program can still refuse it.
    QMetaObject::invokeMethod(impl_->window, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::destroy()
{
    // Must come before close(), which sends the close event straight away. The window object
    // remains until the destructor.
    impl_->window->force_close = true;
    impl_->window->close();
}

bool MainWindow::save_screenshot(const std::string& posix_path)
{
    // grab() renders the widgets themselves, so other windows lying on top do not appear in the
    // picture.
    const QPixmap pixmap = impl_->window->grab();
    if (pixmap.isNull()) return false;
    return pixmap.save(QString::fromStdString(posix_path), "PNG");
}

}  // namespace platform
