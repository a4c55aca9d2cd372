/*
 * Holds the callback table and state pointer of one load in file-level variables, which the
 * accessors and the host<> and served<> templates go through. plugin_start stores them by way of
 * plugin_open, then registers the commands in table order and reads the memory switch if asked to.
 * Those later steps return early while the state pointer is null, so the pointers have to be
 * stored first. After plugin_end, host<> calls do nothing or answer zero values.
 */
#include "plugins/common/plugin_core.h"

#include <cstring>

namespace plugkit {

namespace {

Xproc* g_table = nullptr;
Xval* g_state = nullptr;
int g_memory_switch = 1;

void copy_text(char* field, size_t size, const char* text)
{
    std::strncpy(field, text, size - 1);
    // strncpy adds no zero when the text fills all size - 1 bytes, so the last byte is set here.
    field[size - 1] = '\0';
}

}  // namespace

void plugin_open(Xproc* t, Xval* state, double version, const char* title, const char* description)
{
    g_table = t;
    g_state = state;
    hw_set_table(t);
    // The table is kept by now, so host<> works without a state record; only the version and texts
    // below need one.
    if (state == nullptr) return;
    state->plugin_version = version;
    copy_text(state->plugin_title, sizeof state->plugin_title, title);
    copy_text(state->plugin_description, sizeof state->plugin_description, description);
}

void register_command(const char* name, int flag, const char* label, const char* key1, const char* key2,
                      const char* key3)
{
    if (g_state == nullptr) return;
    host<&Xproc::host_register_command>(name, flag, label, key1, key2, key3, static_cast<const char*>(nullptr),
                                         static_cast<const char*>(nullptr));
}

void read_memory_switch()
{
    if (g_state == nullptr) return;
    // The switch lives in section CONFIG of the main settings file, not in
    // the plug-in's own file; a missing file or key leaves it on.
    const double v = host<&Xproc::host_ini_read_double>("command_mem_sw",
                                                        static_cast<const char*>(g_state->host_ini_path), "CONFIG",
                                                        1.0);
    // An absent slot makes host<> answer 0.0, which would read as switched off, so served is asked
    // too. The range test precedes the cast because converting a double that int cannot hold is
    // undefined; NaN fails it and gives 1.
    g_memory_switch =
        served<&Xproc::host_ini_read_double>() && v > -2147483648.0 && v < 2147483648.0 ? static_cast<int>(v) : 1;
}

void plugin_start(Xproc* t, Xval* state, const PluginFacts& info)
{
    plugin_open(t, state, info.version, info.title, info.description);
    if (state == nullptr) return;
    for (int i = 0; i < info.command_count; ++i) {
        const PluginCommand& c = info.commands[i];
        register_command(c.name, c.flag, c.label, c.key1, c.key2, c.key3);
    }
    if (info.reads_memory_switch) read_memory_switch();
}

void plugin_end()
{
    hw_set_table(nullptr);
    g_table = nullptr;
    g_state = nullptr;
}

Xval* xv() { return g_state; }
Xproc* table() { return g_table; }
ZumenRecord* drawing() { return g_state != nullptr ? g_state->current_drawing : nullptr; }

int memory_switch() { return g_memory_switch; }
bool memory_switch_on() { return g_memory_switch == 1; }

bool running(const char* name)
{
    if (g_state == nullptr || name == nullptr) return false;
    const char* a = g_state->command_name;
    size_t i = 0;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; a[i] != '\0' && name[i] != '\0'; ++i)
        if (lower(a[i]) != lower(name[i])) return false;
    // The loop stops at the end of the shorter string, so "LINE" against "LINE2" gets this far and
    // is rejected because name[4] is '2'.
    return a[i] == '\0' && name[i] == '\0';
}

}  // namespace plugkit
