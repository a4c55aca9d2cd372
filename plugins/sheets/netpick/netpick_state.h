// What the parts of Netpick's command share for one run: the FTP login
// (the password kept in a plain buffer that is wiped, never a host string
// a panel shows), the host of the open connection, the compress switch, and
// the host strings the panels bind.
#pragma once

#include <string>

#include "plugins/sheets/netpick/drawing_locations.h"

namespace netpick {

struct CommandState {
    char* login = nullptr;     // host string: the FTP user name
    std::string password;      // the FTP password (wiped when the run ends)
    char* entry = nullptr;     // host string: what was typed into a password field
    char* mask = nullptr;      // host string: the mask shown for a password
    char* comment = nullptr;   // host string: the drawing's comment
    std::string connected_host = "*.*";
    int32_t compress = 0;
    int32_t name_width = 12;
    // The full path the selector showed last (its class decides whether the
    // login is written back).
    std::string selector_path;
};
CommandState& state();

// The mask a password field shows: one "*" for every byte of the password
// (empty for none).
inline std::string password_mask(const std::string& password) { return std::string(password.size(), '*'); }

// Host strings of the panels.
void set_host_string(char*& s, const std::string& text);
std::string host_string_text(const char* s);
void free_host_string(char*& s);

// The settings file of the plug-in and the sections of its settings.
constexpr const char* kCommandSection = "FTPSELFILE";
constexpr const char* kSelectorSection = "FTP-SECTION";
std::string read_setting_text(const char* key, const char* section, const char* fallback = "");
void write_setting_text(const char* key, const std::string& value, const char* section);
int read_setting_int(const char* key, const char* section, int fallback);
void write_setting_int(const char* key, int value, const char* section);
// A stored password: protected values opened (one that does not open says
// so and gives an empty password), clear ones taken as they stand.
std::string read_password_setting(const char* key, const char* section);
// Written protected (never in the clear: a password that cannot be
// protected is not kept).
void write_password_setting(const char* key, const std::string& password, const char* section);

// The message line (slot 507) and its clearing.
void show_message_line(const char* text);
void clear_message_line();
// A message the user acknowledges (the prompt wait of slot 496).
void acknowledge(const std::string& text);

}  // namespace netpick
