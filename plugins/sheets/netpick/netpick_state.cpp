#include "plugins/sheets/netpick/netpick_state.h"

#include <cstdlib>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/state_fields.h"

namespace netpick {

CommandState& state()
{
    static CommandState s;
    return s;
}

void set_host_string(char*& s, const std::string& text)
{
    s = plugkit::host<&Xproc::host_string_assign>(s, text.c_str(), static_cast<const char*>(nullptr), 0);
}

std::string host_string_text(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

void free_host_string(char*& s)
{
    if (s != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(s));
    s = nullptr;
}

std::string read_setting_text(const char* key, const char* section, const char* fallback)
{
    char* value = plugkit::host<&Xproc::host_ini_read_string_alloc>(static_cast<char*>(nullptr), key,
                                                                    plugkit::ini_path(), section, fallback);
    std::string text = host_string_text(value);
    free_host_string(value);
    return text;
}

void write_setting_text(const char* key, const std::string& value, const char* section)
{
    plugkit::host<&Xproc::host_ini_write_string>(key, value.c_str(), plugkit::ini_path(), section);
}

int read_setting_int(const char* key, const char* section, int fallback)
{
    const std::string text = read_setting_text(key, section, "");
    if (text.empty()) return fallback;
    return static_cast<int>(std::strtod(text.c_str(), nullptr));
}

void write_setting_int(const char* key, int value, const char* section)
{
    write_setting_text(key, std::to_string(value), section);
}

std::string read_password_setting(const char* key, const char* section)
{
    std::string stored = read_setting_text(key, section, "");
    std::string password;
    if (!stored.empty() && plugkit::unprotect_secret(stored, password) == plugkit::SecretRead::Failed) {
        plugkit::wipe_secret(password);
        acknowledge("\x95\xDB\x91\xB6\x82\xB3\x82\xEA\x82\xBD\x83p\x83X\x83\x8F\x81[\x83h\x82\xF0\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81""B\x93\xFC\x97\xCD\x82\xB5\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B" /* 保存されたパスワードを読めませんでした。入力し直してください。 */);
    }
    plugkit::wipe_secret(stored);
    return password;
}

void write_password_setting(const char* key, const std::string& password, const char* section)
{
    if (password.empty()) {
        write_setting_text(key, "", section);
        return;
    }
    const std::string stored = plugkit::protect_secret(password);
    write_setting_text(key, stored, section);
}

void show_message_line(const char* text) { plugkit::host<&Xproc::message_line_show>(text); }

void clear_message_line() { plugkit::host<&Xproc::message_line_clear>(); }

void acknowledge(const std::string& text) { plugkit::host<&Xproc::prompt_wait_input>(text.c_str()); }

}  // namespace netpick
