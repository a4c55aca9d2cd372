/*
 * Runs the application object and its event loop for the rest of the program, and supplies the
 * file dialog and key state on top of them. start_window_system has to come first: without an
 * application the pumping and posting functions do nothing, and run_event_loop returns 1. Work
 * from other threads enters through post_from_any_thread, which queues it for the application's
 * thread. Key state combines a filter that remembers key events with direct questions to Qt about
 * modifiers and mouse buttons.
 */
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/text/cp932.h"
#include "platform/system/file_dialog.h"
#include "platform/system/key_state.h"
#include "platform/text/numeric_locale.h"
#include "platform/widgets/qt_key_codes.h"
#include "platform/widgets/window_system.h"

namespace platform {

// One variable that is set and not empty is enough, so QT_QPA_PLATFORM=offscreen counts even
// without a display.
bool window_system_available()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && v[0] != '\0') return true;
    }
    return false;
}

namespace {

bool g_japanese = false;

// The window system's texts in Japanese: its translation catalogue of the
// base library for Japan, from the folder the library was installed with.
void load_japanese_translations(QCoreApplication* app)
{
    // Set only on success: a later call returns at once after a good load, but tries again after a
    // failed one.
    static QTranslator* translator = nullptr;
    if (translator != nullptr) return;
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // The default locale becomes Japanese even if the catalogue cannot be loaded; g_japanese tells
    // whether the texts did.
    QLocale::setDefault(japanese);
    auto* t = new QTranslator(app);
    if (t->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(t)) {
        translator = t;
        g_japanese = true;
    } else {
        delete t;
    }
}

}  // namespace

// QApplication keeps the reference to argc and uses argv, so both must stay valid as long as the
// application exists.
bool start_window_system(int& argc, char** argv)
{
    // An application that already exists is accepted only if it is a QApplication, since widgets
    // need more than the core or GUI kind.
    if (QCoreApplication::instance() != nullptr)
        return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    static QApplication* app = new QApplication(argc, argv);
    app->setQuitOnLastWindowClosed(true);
    load_japanese_translations(app);
    // Must follow the constructor, because on Unix Qt sets the C locale from the environment
    // there, which could change the decimal point.
    use_c_numeric_locale();
    return true;
}

bool window_system_speaks_japanese() { return g_japanese; }

// With wait set, the call blocks until an event comes; otherwise it handles what is pending and
// returns.
void process_window_events(bool wait)
{
    if (QCoreApplication::instance() == nullptr) return;
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

// Returns after the first batch of events, which may be well before the time is up; zero or less
// does not wait at all.
void wait_window_events(int milliseconds)
{
    if (QCoreApplication::instance() == nullptr || milliseconds <= 0) return;
    // The timer's event ends the wait when no other comes first.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(milliseconds);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void post_from_any_thread(std::function<void()> call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || !call) return;
    // A queued call: Qt hands it to the application's thread.
    QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

void post_to_event_loop(std::function<void()> call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || !call) return;
    // A zero timer, not a queued call: a queued call runs inside the
    // delivery of posted events, and updates the call requests while it
    // pumps the events itself would then wait for the next input.
    auto* timer = new QTimer(app);
    timer->setSingleShot(true);
    timer->setInterval(0);
    // deleteLater, not delete, because the timer is still emitting its signal at this point.
    QObject::connect(timer, &QTimer::timeout, app, [timer, call = std::move(call)] {
        timer->deleteLater();
        call();
    });
    timer->start();
}

int run_event_loop()
{
    if (QCoreApplication::instance() == nullptr) return 1;
    const int result = QCoreApplication::exec();
    use_c_numeric_locale();
    return result;
}

void quit_event_loop()
{
    if (QCoreApplication::instance() != nullptr) QCoreApplication::quit();
}

// Returns false and leaves chosen_posix untouched when the dialog gives no choice. Title and name
// are converted to code page 932, the filter comes in it already, and the folder is passed on as
// it is.
bool file_dialog(bool save, const std::string& title_utf8, const std::string& initial_posix,
                 const std::string& filter_cp932, std::string& chosen_posix)
{
    FileDialogRequest request;
    request.mode = save ? FileDialogMode::Save : FileDialogMode::Open;
    request.title = utf8_to_cp932(title_utf8);
    // The initial path names a folder (ending in "/") or a file in one.
    const std::string::size_type slash = initial_posix.rfind('/');
    // "/data/a.txt" splits into folder "/data/" and name "a.txt"; "/data/" leaves the name empty,
    // and "a.txt" alone leaves the folder unset.
    if (slash == std::string::npos) {
        request.name = utf8_to_cp932(initial_posix);
    } else {
        request.folder = initial_posix.substr(0, slash + 1);
        request.name = utf8_to_cp932(initial_posix.substr(slash + 1));
    }
    request.filter = filter_cp932;
    std::vector<std::string> chosen;
    if (!show_file_dialog(request, chosen)) return false;
    chosen_posix = chosen.front();
    return true;
}

namespace {

// Keys seen going down and up in the application's windows.
class KeyWatcher final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int vkey = windows_vkey(key->key());
            // Auto-repeat is skipped so that a held key counts as one press; keys without a
            // virtual key code are skipped too.
            if (vkey > 0 && !key->isAutoRepeat()) {
                std::lock_guard<std::mutex> lock(mutex_);
                down_[vkey] = event->type() == QEvent::KeyPress;
                if (event->type() == QEvent::KeyPress) pressed_[vkey] = true;
            }
        }
        // The base class returns false, so the watched event still reaches its window.
        return QObject::eventFilter(watched, event);
    }
    bool is_down(int vkey)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = down_.find(vkey);
        return it != down_.end() && it->second;
    }
    // Reading clears the mark. A key tapped between two polls is no longer down, yet this returns
    // true once and then false until the next press.
    bool was_pressed(int vkey)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const bool p = pressed_[vkey];
        pressed_[vkey] = false;
        return p;
    }

private:
    std::mutex mutex_;
    std::map<int, bool> down_;
    std::map<int, bool> pressed_;
};

// Asks Qt for the state instead of relying on recorded events, so a modifier released while
// another program had the focus does not seem stuck.
bool modifier_down(int vkey)
{
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    switch (vkey) {
    case VKEY_SHIFT: return m & Qt::ShiftModifier;
    case VKEY_CONTROL: return m & Qt::ControlModifier;
    case VKEY_MENU: return m & Qt::AltModifier;
    case VKEY_LBUTTON: return QGuiApplication::mouseButtons() & Qt::LeftButton;
    case VKEY_RBUTTON: return QGuiApplication::mouseButtons() & Qt::RightButton;
    default: return false;
    }
}

bool is_modifier(int vkey)
{
    return vkey == VKEY_SHIFT || vkey == VKEY_CONTROL || vkey == VKEY_MENU ||
           vkey == VKEY_LBUTTON || vkey == VKEY_RBUTTON;
}

}  // namespace

// May be called again: the filter is installed once and only the source is set anew. The lambdas
// need no capture because watcher is static.
void install_window_key_state()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    static KeyWatcher* watcher = nullptr;
    if (watcher == nullptr) {
        watcher = new KeyWatcher;
        app->installEventFilter(watcher);
    }
    KeyStateSource source;
    source.is_down = [](int vkey) {
        return is_modifier(vkey) ? modifier_down(vkey) : watcher->is_down(vkey);
    };
    source.was_pressed = [](int vkey) { return watcher->was_pressed(vkey); };
    set_key_state_source(std::move(source));
}

}  // namespace platform
