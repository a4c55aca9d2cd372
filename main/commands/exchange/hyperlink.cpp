/*
 * Opens what a clicked text in the drawing names: a web address in the browser, or a document file
 * by its path. The text is normalized to half-width characters, then sorted in a fixed order into
 * an openable address, an address of another scheme, or a path counted from the drawing's folder.
 * The user confirms before anything is opened. A refusal or a failure returns to picking; a right
 * click or an opened document ends the command.
 */
#include "main/commands/exchange/hyperlink.h"

#include <cstdio>
#include <cstring>

#include "main/base/basic_utils.h"
#include "main/commands/command_support.h"
#include "main/host/input/input_source.h"
#include "main/host/services/small_services.h"
#include "platform/files/win_paths.h"
#include "platform/system/message_box.h"
#include "platform/process/open_url.h"
#include "platform/process/program_start.h"

using namespace builtin_cmd;

namespace {

constexpr int kHyperlinkTextLimit = 1024;

// The lead bytes of two-byte characters in code page 932.
bool hyperlink_is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool has_address_scheme(const std::string& s)
{
    for (const char* scheme : {"http://", "https://", "ftp://"}) {
        const size_t n = std::strlen(scheme);
        if (s.size() >= n && host_compare_nocase(s.substr(0, n).c_str(), scheme) == 0) return true;
    }
    return false;
}

// "name:" of two or more letters before the first colon: an address of a
// scheme this command does not open ("javascript:", "file:", "mailto:").
// A drive letter ("C:") is one letter.
bool has_other_scheme(const std::string& s)
{
    const size_t colon = s.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = s[i];
        // Digits and + - . are allowed after the first letter. In "12:30" the first character is a
        // digit, so it is no scheme and goes on to be treated as a path.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && (c == '+' || c == '-' ||
                                                                                        c == '.' || (c >= '0' && c <= '9')));
        if (!ok) return false;
    }
    return true;
}

bool confirmed(const std::string& target)
{
    const std::string text = sj("次を開きます。よろしいですか？\n") + target, caption = sj("ハイパーリンク");
    return t()->host_message_box(text.c_str(), caption.c_str(),
                                 static_cast<int>(platform::MB_YES_NO | platform::MB_ICON_QUESTION)) ==
           platform::ID_YES;
}

void hyperlink_refuse(const std::string& text_utf8, const std::string& target)
{
    t()->play_error_sound();
    const std::string text = sj(text_utf8) + "\n" + target, caption = sj("ハイパーリンク");
    t()->host_message_box(text.c_str(), caption.c_str(),
                          static_cast<int>(platform::MB_OK_ONLY | platform::MB_ICON_WARNING));
}

// The folder of the current drawing ("" for an untitled one).
std::string drawing_folder()
{
    const ZumenRecord* z = drawing();
    if (z == nullptr || z->file_path[0] == '\0') return "";
    char drive[512], folder[512];
    host_split_path_into(z->file_path, drive, folder, nullptr, nullptr);
    return std::string(drive) + folder;
}

}  // namespace

std::string hyperlink_normalize(const std::string& cp932)
{
    const std::string& buffer = cp932;
    std::string out;
    const size_t n = buffer.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(buffer[i]);
        if (hyperlink_is_lead(c) && i + 1 < n) {
            const unsigned code = (static_cast<unsigned>(c) << 8) | static_cast<unsigned char>(buffer[i + 1]);
            // 0x818F is the full-width yen sign. It becomes the backslash byte, which separates
            // folders in a path.
            const unsigned char half = code == 0x818F ? '\\' : host_halfwidth_of(code);
            // Just the visible ASCII characters are swapped in. Other pairs keep both bytes, so
            // Japanese file names come through unchanged.
            if (half >= 0x21 && half < 0x7F) {
                out += static_cast<char>(half);
            } else {
                out += static_cast<char>(c);
                out += buffer[i + 1];
            }
            // Steps over the second byte, which can have the value of an ASCII character such as
            // the backslash and must not be read as one.
            ++i;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

// Returns 1 once a document has been opened, and 0 on a right click or when the program is
// closing. Opening a web address does not end the command.
int cmd_open_hyperlink()
{
    Xval* x = xv();
    if (x == nullptr || drawing() == nullptr) return 0;
    const std::string prompt = sj("ハイパーリンク（β版）");
    for (;;) {
        set_prompt(prompt);
        set_input(4, 1, 0);
        t()->host_pick_primitive();
        if (host_exit_requested() || x->input_result != 1) return 0;
        // The text search works from the snap point, so the click is copied there first; the slot
        // found is then read from last_written.
        x->snap_x = x->click_x;
        x->snap_y = x->click_y;
        t()->snap_pick_text();
        const int found = x->last_written;
        if (found < 0) {
            t()->play_error_sound();
            continue;
        }
        char text[kHyperlinkTextLimit + 1] = {};
        int kind = 0, flags = 0;
        double px = 0, py = 0, w = 0, h = 0, d = 0, a = 0, sl = 0;
        t()->host_get_text_primitive(text, found, &kind, &px, &py, &w, &h, &d, &a, &sl, &flags);
        std::string target = hyperlink_normalize(text);
        while (!target.empty() && (target.back() == ' ' || target.back() == '\t')) target.pop_back();
        if (target.empty()) {
            t()->play_error_sound();
            continue;
        }
        if (has_address_scheme(target)) {
            if (!platform::is_openable_url(target)) {
                hyperlink_refuse("このアドレスは開けません。", target);
                continue;
            }
            // Declining the question is no failure, so the message appears just when the browser
            // could not be started.
            if (confirmed(target) && !platform::open_url(target)) hyperlink_refuse("ブラウザを起動できませんでした。", target);
            continue;
        }
        // Must follow the address test above, because "http:" also has the form of a scheme and
        // would be refused here.
        if (has_other_scheme(target)) {
            hyperlink_refuse("このアドレスは開けません。", target);
            continue;
        }
        char path[kHyperlinkTextLimit + 1];
        // Normalizing never lengthens the text, so the target fits. The buffer is then changed in
        // place into an absolute path.
        std::snprintf(path, sizeof path, "%s", target.c_str());
        const std::string base = drawing_folder();
        host_make_absolute_path(path, base.c_str(), nullptr);
        if (host_file_exists(path) != 1) {
            t()->play_error_sound();
            continue;
        }
        char drive[512], folder[512], name[512], ext[512];
        host_split_path_into(path, drive, folder, name, ext);
        const std::string dir = std::string(drive) + folder, file = std::string(name) + ext;
        const std::string posix = platform::resolve_stored_path(path);
        // Judged on the resolved path, so the test applies to the file that the stored name leads
        // to. It must be a document and must not be a program.
        if (!platform::is_document_name(posix) || platform::is_program_file(posix)) {
            hyperlink_refuse("プログラムやスクリプトは開けません。", path);
            continue;
        }
        if (!confirmed(path)) continue;
        // Values above 32 mean success, as with ShellExecute. On a lower value the sound plays and
        // picking goes on.
        if (host_open_document(dir.c_str(), file.c_str(), 0) > 32) return 1;
        t()->play_error_sound();
    }
}
