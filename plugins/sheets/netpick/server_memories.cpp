// The server memories of the file selector ("<Ｍ>"): twelve remembered
// locations, each a path with an FTP login whose password is kept protected
// in the settings file.  "<=" records the current path and login into a
// memory (left button) or clears it (right button); a left click outside
// the panel takes the chosen memory over, a right click keeps the current
// path and login; the memories are stored whichever way it closes.
#include <cstdio>
#include <cstring>
#include <string>

#include "plugins/common/host_services.h"
#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/netpick/netpick_run.h"
#include "plugins/sheets/netpick/netpick_state.h"

namespace netpick {

namespace {

constexpr int kMemoryCount = 12;

struct Memory {
    char* path = nullptr;
    char* login = nullptr;
    std::string password;
    char* entry = nullptr;
    char* mask = nullptr;
};

std::string memories_key(const char* name, int i)
{
    char key[64];
    std::snprintf(key, sizeof key, "%s[%d]", name, i);
    return key;
}

void memories_field(int row, int first, int last, char** text, int kind, bool editable, int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, 11, 1, "", static_cast<double>(kind),
                                             editable ? 0.0 : 1.0, 0.0, 0.0, static_cast<int*>(nullptr),
                                             static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                             static_cast<double*>(nullptr), text, key, -1.0, -1.0, -1.0, -1.0);
}

void memories_remake_mask(Memory& m) { set_host_string(m.mask, password_mask(m.password)); }

void memories_refresh(Memory& m)
{
    for (char** t : {&m.path, &m.login, &m.mask})
        plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr), t);
}

}  // namespace

std::string ftp_server_memories(const std::string& current, int x, int y)
{
    const char* sec = kSelectorSection;
    CommandState& c = state();
    auto* mem = new Memory[kMemoryCount];
    int32_t chosen = read_setting_int("mem_num", sec, 0);
    if (chosen < 0 || chosen >= kMemoryCount) chosen = 0;
    for (int i = 0; i < kMemoryCount; ++i) {
        set_host_string(mem[i].path, read_setting_text(memories_key("mem_char", i).c_str(), sec, ""));
        set_host_string(mem[i].login, read_setting_text(memories_key("mem_login_char", i).c_str(), sec, ""));
        mem[i].password = read_password_setting(memories_key("mem_passwd_char", i).c_str(), sec);
        set_host_string(mem[i].entry, "");
        memories_remake_mask(mem[i]);
    }
    std::string path = current.empty() ? std::string("A:\\") : current;
    using namespace plugkit;
    host<&Xproc::panel_clear_controls>();
    host<&Xproc::panel_begin>(13, 48, x, y);
    add_control(0, 0, 3, kPushButton, 1, "\x91I\x91\xF0" /* 選択 */, 0, 0, 0, 0, nullptr, nullptr, 888);
    add_control(0, 4, 23, kPushButton, 1, "\x83p\x83X" /* パス */, 0, 0, 0, 0, nullptr, nullptr, 888);
    add_control(0, 24, 33, kPushButton, 1, "\x83\x8D\x83O\x83""C\x83\x93\x96\xBC" /* ログイン名 */, 0, 0, 0, 0, nullptr, nullptr, 888);
    add_control(0, 34, 43, kPushButton, 1, "\x83p\x83X\x83\x8F\x81[\x83h" /* パスワード */, 0, 0, 0, 0, nullptr, nullptr, 888);
    add_control(0, 44, 47, kPushButton, 1, "\x8BL\x98^" /* 記録 */, 0, 0, 0, 0, nullptr, nullptr, 888);
    for (int i = 0; i < kMemoryCount; ++i) {
        add_control(i + 1, 0, 3, kRadioButton, 1, nullptr, i, 0, 0, 11, &chosen, nullptr, 888);
        memories_field(i + 1, 4, 23, &mem[i].path, 0, true, 100 + i);
        memories_field(i + 1, 24, 33, &mem[i].login, 11, true, 100 + i);
        memories_field(i + 1, 34, 43, &mem[i].entry, 13, true, 100 + i);
        memories_field(i + 1, 34, 43, &mem[i].mask, 0, false, 253);
        add_control(i + 1, 44, 47, kPushButton, 1, "<=", 0, 0, 0, 0, nullptr, nullptr, i);
    }
    host<&Xproc::panel_redraw_all>();
    while (panel_input(path.c_str())) {
        host<&Xproc::panel_set_controls_enabled>(1, 253, 1);
        const int key = panel_key();
        if (key >= 0 && key < kMemoryCount) {
            Memory& m = mem[key];
            const int button = input_result();
            host<&Xproc::prompt_wait_input>(button == 2 ? "\x8D\xED\x8F\x9C" /* 削除 */ : "\x8BL\x98^" /* 記録 */);
            if (input_result() == 1) {
                if (button == 2) {
                    set_host_string(m.path, "");
                    set_host_string(m.login, "");
                    wipe_secret(m.password);
                } else {
                    set_host_string(m.path, path);
                    set_host_string(m.login, host_string_text(c.login));
                    m.password = c.password;
                    chosen = key;
                    refresh_bound(&chosen);
                }
            }
            memories_remake_mask(m);
            memories_refresh(m);
        } else if (key >= 100 && key < 100 + kMemoryCount) {
            chosen = key - 100;
            refresh_bound(&chosen);
        }
        for (int i = 0; i < kMemoryCount; ++i) {
            Memory& m = mem[i];
            if (m.entry == nullptr || m.entry[0] == 0) continue;
            wipe_secret(m.password);
            m.password = m.entry;
            std::memset(m.entry, 0, std::strlen(m.entry));
            set_host_string(m.entry, "");
            memories_remake_mask(m);
            memories_refresh(m);
        }
        host<&Xproc::panel_set_controls_enabled>(1, 253, 1);
    }
    for (int i = 0; i < kMemoryCount; ++i)
        if (host_string_text(mem[i].path).empty() && host_string_text(mem[i].login).empty()) wipe_secret(mem[i].password);
    if (input_result() == 1) {
        path = host_string_text(mem[chosen].path);
        set_host_string(c.login, host_string_text(mem[chosen].login));
        wipe_secret(c.password);
        c.password = mem[chosen].password;
    }
    host<&Xproc::panel_reset>();
    write_setting_int("mem_num", chosen, sec);
    for (int i = 0; i < kMemoryCount; ++i) {
        write_setting_text(memories_key("mem_char", i).c_str(), host_string_text(mem[i].path), sec);
        write_setting_text(memories_key("mem_login_char", i).c_str(), host_string_text(mem[i].login), sec);
        write_password_setting(memories_key("mem_passwd_char", i).c_str(), mem[i].password, sec);
        free_host_string(mem[i].path);
        free_host_string(mem[i].login);
        free_host_string(mem[i].entry);
        free_host_string(mem[i].mask);
        wipe_secret(mem[i].password);
    }
    delete[] mem;
    return path;
}

}  // namespace netpick
