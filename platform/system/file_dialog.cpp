/*
 * Passes file dialog requests to the backend held in one atomic pointer and parses the filter text
 * that such a request carries. show_file_dialog empties the result, loads the pointer once and
 * forwards the call. The recording backend notes each request before it looks for a scripted
 * answer, so cancelled dialogs are recorded too.
 */
#include "platform/system/file_dialog.h"

#include <atomic>

#include "platform/text/sjis_chars.h"

namespace platform {

namespace {

std::atomic<FileDialogBackend*> g_file_dialog_backend{nullptr};

// Keeps empty pieces: "*.a;;*.b" gives three, the middle one empty, and an empty text gives one
// empty piece. A plain byte search is enough for ";" (0x3B), which lies below the trail-byte range
// of CP932.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    for (;;) {
        const std::string::size_type at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return parts;
}

}  // namespace

std::vector<FileDialogFilter> split_file_dialog_filter(const std::string& filter)
{
    // "|" (0x7C) may be the trail byte of a double-byte character, so the
    // split walks the characters and never looks at a trail byte.
    std::vector<std::string> parts;
    std::string current;
    for (std::string::size_type i = 0; i < filter.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(filter[i]);
        // A lead byte at the very end has no partner, so it is handled as an ordinary byte and i
        // never runs past the text.
        if (sjis_byte_class(c) == SJIS_BYTE_LEAD && i + 1 < filter.size()) {
            current += filter[i];
            current += filter[++i];
            continue;
        }
        if (c == '|') {
            parts.push_back(current);
            current.clear();
        } else {
            current += filter[i];
        }
    }
    parts.push_back(current);
    std::vector<FileDialogFilter> out;
    // "ALL|*.*||" splits into "ALL", "*.*", "", "", so the second round meets an empty label and
    // stops. A label left over without a partner is ignored.
    for (std::string::size_type i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;  // the final "||"
        FileDialogFilter f;
        f.label = parts[i];
        for (std::string& p : split(parts[i + 1], ';'))
            if (!p.empty()) f.patterns.push_back(p);
        if (!f.patterns.empty()) out.push_back(std::move(f));
    }
    return out;
}

bool RecordingFileDialog::show(const FileDialogRequest& request, std::vector<std::string>& chosen)
{
    shown.push_back(request);
    if (answers_.empty()) return false;
    std::vector<std::string> answer = std::move(answers_.front());
    answers_.pop_front();
    if (answer.empty()) return false;
    chosen = std::move(answer);
    return true;
}

void set_file_dialog_backend(FileDialogBackend* backend) { g_file_dialog_backend.store(backend); }

bool show_file_dialog(const FileDialogRequest& request, std::vector<std::string>& chosen)
{
    chosen.clear();
    FileDialogBackend* b = g_file_dialog_backend.load();
    if (b == nullptr) return false;
    return b->show(request, chosen) && !chosen.empty();
}

}  // namespace platform
