/*
 * Opens a password-protected engine drawing by asking the engine which passwords the file has,
 * taking them from the user and having the engine write a plain work file. The outcome steers the
 * caller: kNotProtected sends the file down the usual conversion, while kFailed ends the attempt.
 * Questions come before the engine's document is made, so leaving a box needs no clean-up there.
 */
#include "main/fileops/converters/protected_drawing.h"

#include <cctype>
#include <cstring>
#include <string>

#include "main/fileops/converters/converter_library.h"
#include "main/files/format/file_errors.h"
#include "main/shell/values/value_input.h"
#include "platform/crypto/secret_bytes.h"
#include "platform/system/converter_entries.h"
#include "platform/text/cp932.h"

namespace {

namespace entry = platform::converter_entry;

// A typed password, wiped when it goes.
class TypedPassword {
public:
    TypedPassword() = default;
    ~TypedPassword() { wipe(); }
    // Not copied, since each copy would be another buffer holding the password until its own wipe.
    TypedPassword(const TypedPassword&) = delete;
    TypedPassword& operator=(const TypedPassword&) = delete;
    std::string& text() { return text_; }
    // The text for the engine: null when none was asked for.
    const char* for_engine() const { return asked_ ? text_.c_str() : nullptr; }
    void set_asked() { asked_ = true; }
    // The bytes are overwritten before clear(), which only resets the length and may leave them in
    // memory. A second call, as from the destructor, finds the text empty and does nothing.
    // Pointers from for_engine must not be used afterwards.
    void wipe()
    {
        if (!text_.empty()) platform::wipe_memory(text_.data(), text_.size());
        text_.clear();
    }

private:
    std::string text_;
    bool asked_ = false;
};

void protected_drawing_fail(const char* utf8_reason) { drawing_file_set_last_error({file_message(utf8_reason), false}); }

// Asks for one password; false when the user left the box.
bool protected_drawing_ask(const char* utf8_label, TypedPassword& password)
{
    password.set_asked();
    return input_secret_on_message_line(platform::utf8_to_cp932(utf8_label).c_str(), password.text());
}

}  // namespace

bool is_protected_drawing_name(const char* path)
{
    if (path == nullptr) return false;
    const char* dot = std::strrchr(path, '.');
    // A separator after the last dot means that the dot belongs to a folder: "C:\a.gys\plan" has
    // no extension.
    if (dot == nullptr || std::strpbrk(dot, "\\/") != nullptr) return false;
    std::string upper = dot + 1;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes of Japanese text can be.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("GYS") != std::string::npos;
}

ProtectedRead read_protected_drawing(const ConverterLibrary& library, const char* path, const std::string& work)
{
    if (!is_protected_drawing_name(path)) return ProtectedRead::kNotProtected;
    auto is_secure = library.entry<EngineIsSecureFileFn>(entry::kIsSecureFile);
    auto load_profile = library.entry<EngineLoadProfileFn>(entry::kLoadProfile);
    auto make = library.entry<EngineNewFn>(entry::kNew);
    auto read_secure = library.entry<EngineReadSecureFn>(entry::kReadSecure);
    auto write = library.entry<EngineWriteFn>(entry::kWrite);
    auto remove = library.entry<EngineDeleteFn>(entry::kDelete);
    auto error_number = library.entry<EngineGetErrorNoFn>(entry::kGetErrorNo);
    // All entries are checked before the first question, so nobody types a password for an engine
    // that can't use it.
    if (!is_secure || !load_profile || !make || !read_secure || !write || !remove || !error_number)
        return ProtectedRead::kNotProtected;
    int has_open = 0, has_edit = 0, print_protect = 0;
    // A file the probe cannot read goes the usual way, which names the fault.
    if (is_secure(path, &has_open, &has_edit, &print_protect) != 1) return ProtectedRead::kNotProtected;
    // The extension alone doesn't decide: a file with neither password is converted as usual,
    // without a question.
    if (has_open == 0 && has_edit == 0) return ProtectedRead::kNotProtected;

    TypedPassword open_password, edit_password;
    if (has_open != 0 && !protected_drawing_ask("図面を開くパスワード：", open_password)) {
        protected_drawing_fail("パスワードが入力されなかったため、図面を開きませんでした。");
        return ProtectedRead::kFailed;
    }
    // The program has no locked drawings: one protected for editing opens
    // only with its edit password.
    constexpr const char* kNeedsEditPassword =
        "この図面は編集パスワードで保護されています。編集パスワードがないと開けません。";
    if (has_edit != 0 && !protected_drawing_ask("図面を編集するパスワード：", edit_password)) {
        protected_drawing_fail(kNeedsEditPassword);
        return ProtectedRead::kFailed;
    }
    if (load_profile() == 0) return ProtectedRead::kFailed;
    GyzDocument* document = make();
    if (document == nullptr) return ProtectedRead::kFailed;
    // A password that wasn't asked for goes in as null, one left empty as "". With has_open 1 and
    // has_edit 0 the engine gets the typed text and null.
    const bool opened = read_secure(document, path, entry::kSecureOpenRefuseLocked, open_password.for_engine(),
                                    edit_password.for_engine()) != 0;
    // Wiped as soon as the read is over, whether it worked or not, and before the work file is
    // written.
    open_password.wipe();
    edit_password.wipe();
    // Fetched before remove, so that the number is still the one the read left.
    const int error = opened ? 0 : error_number();
    const bool written = opened && write(document, work.c_str()) != 0;
    // Reached on success and failure alike; a return added between make and here would leak the
    // document.
    remove(document);
    if (written) return ProtectedRead::kWritten;
    if (error == entry::kErrorWrongPassword)
        protected_drawing_fail("パスワードが違います。");
    else if (error == entry::kErrorOpenPasswordMissing)
        protected_drawing_fail("パスワードが入力されなかったため、図面を開きませんでした。");
    else if (error == entry::kErrorEditPasswordMissing)
        protected_drawing_fail(kNeedsEditPassword);
    return ProtectedRead::kFailed;
}
