#include "platform/gfx/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <map>
#include <mutex>

#include "platform/text/cp932.h"
#include "platform/gfx/image_dc.h"

namespace platform {

namespace {

// The stand-in clipboard: MIME type -> bytes.
struct InProcess {
    std::mutex lock;
    std::map<std::string, std::string> data;
    bool forced = false;
};

// A function-local static is built at the first call, so it is ready however early that comes.
InProcess& in_process()
{
    static InProcess c;
    return c;
}

QClipboard* system_clipboard()
{
    if (in_process().forced || QGuiApplication::instance() == nullptr) return nullptr;
    return QGuiApplication::clipboard();
}

}  // namespace

bool clipboard_set(const ClipboardContent& content)
{
    if (QClipboard* clipboard = system_clipboard()) {
        auto* mime = new QMimeData;
        if (content.has_private)
            mime->setData(QString::fromStdString(content.private_mime),
                          QByteArray(content.private_bytes.data(),
                                     static_cast<qsizetype>(content.private_bytes.size())));
        if (content.has_text) mime->setText(QString::fromStdString(cp932_to_utf8(content.text_cp932)));
        // A deep copy, so later drawing on the device context cannot change the picture on the
        // clipboard.
        if (content.picture != nullptr) mime->setImageData(content.picture->image().copy());
        clipboard->setMimeData(mime);  // the clipboard owns it now
        return true;
    }
    InProcess& c = in_process();
    std::lock_guard<std::mutex> hold(c.lock);
    // Formats missing from the new content must not survive from the old one.
    c.data.clear();
    if (content.has_private) c.data[content.private_mime] = content.private_bytes;
    if (content.has_text) c.data["text/plain"] = cp932_to_utf8(content.text_cp932);
    return true;
}

bool clipboard_get(const std::string& mime, std::string& bytes)
{
    if (QClipboard* clipboard = system_clipboard()) {
        const QMimeData* data = clipboard->mimeData();
        const QString type = QString::fromStdString(mime);
        // On failure the caller's string keeps its old value.
        if (data == nullptr || !data->hasFormat(type)) return false;
        const QByteArray b = data->data(type);
        bytes.assign(b.constData(), static_cast<size_t>(b.size()));
        return true;
    }
    InProcess& c = in_process();
    std::lock_guard<std::mutex> hold(c.lock);
    auto it = c.data.find(mime);
    if (it == c.data.end()) return false;
    bytes = it->second;
    return true;
}

bool clipboard_get_text(std::string& cp932)
{
    if (QClipboard* clipboard = system_clipboard()) {
        const QMimeData* data = clipboard->mimeData();
        if (data == nullptr || !data->hasText()) return false;
        cp932 = utf8_to_cp932(data->text().toStdString());
        return true;
    }
    std::string utf8;
    // The lock is taken inside clipboard_get; holding it here as well would deadlock, as
    // std::mutex is not recursive.
    if (!clipboard_get("text/plain", utf8)) return false;
    cp932 = utf8_to_cp932(utf8);
    return true;
}

void clipboard_use_in_process(bool on)
{
    InProcess& c = in_process();
    std::lock_guard<std::mutex> hold(c.lock);
    c.forced = on;
    // Switching on starts with an empty clipboard; switching off leaves the map's entries.
    if (on) c.data.clear();
}

}  // namespace platform
