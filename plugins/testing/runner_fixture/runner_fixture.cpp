// A plug-in for the runner's tests.  It is steered and observed through
// fields of Xval that belong to plug-ins:
//   in:  plugin_point[0]     the host version StartDLL asks for
//        plugin_input_word   1: StartDLL refuses the run (error_flag)
//        plugin_panel_word   number of extra registrations (EXTRA0, ...)
//        plugin_point[1]     may-nest value of the nested requests
//   out: user_ints[0]        starts counted by a global of the library
//        user_ints[1]        command entries run
//        user_ints[2]        EndDLL calls
//        user_ints[3]        deepest command_depth seen
// Commands: RUN, ALONE (flag 0), RECURSE (requests itself again), NEST
// (requests INNER of runner_fixture_plain, then calls slot 196), INNER
// (calls slot 196).
#include <cstdio>
#include <cstring>

#include "main/host/table/plugin_abi.h"

namespace {

Xproc* g_table = nullptr;
Xval* g_state = nullptr;
int g_starts = 0;  // counts starts within one load of the library

void count_run()
{
    ++g_state->user_ints[1];
    if (g_state->command_depth > g_state->user_ints[3]) g_state->user_ints[3] = g_state->command_depth;
}

void copy(char* target, size_t size, const char* text)
{
    size_t n = std::strlen(text);
    if (n >= size) n = size - 1;
    std::memcpy(target, text, n);
    target[n] = '\0';
}

// Requests a command of a fixture library in this folder and runs it.
void request(const char* library, const char* code)
{
    copy(g_state->request_dll_folder, sizeof g_state->request_dll_folder, g_state->dll_folder);
    copy(g_state->request_dll_file, sizeof g_state->request_dll_file, library);
    copy(g_state->request_code, sizeof g_state->request_code, code);
    g_state->request_kind = 1;
    g_state->request_may_nest = static_cast<int32_t>(g_state->plugin_point[1]);
    if (g_table->host_run_queued_commands != nullptr) g_table->host_run_queued_commands();
}

void notice()
{
    if (g_table->play_notice_sound != nullptr) g_table->play_notice_sound();
}

}  // namespace

void StartDLL(Xproc* table, Xval* state)
{
    g_table = table;
    g_state = state;
    state->user_ints[0] = ++g_starts;
    state->plugin_version = state->plugin_point[0];
    std::snprintf(state->plugin_title, sizeof state->plugin_title, "fixture");
    if (state->plugin_input_word == 1) {
        state->error_flag = 1;
        std::snprintf(state->error_text, sizeof state->error_text, "fixture refused");
        return;
    }
    table->host_register_command("RUN", 1, "Run", "RUN", nullptr, nullptr, nullptr, nullptr);
    table->host_register_command("ALONE", 0, "Alone", "ALONE", nullptr, nullptr, nullptr, nullptr);
    table->host_register_command("RECURSE", 1, "Recurse", nullptr, nullptr, nullptr, nullptr, nullptr);
    table->host_register_command("NEST", 1, "Nest", nullptr, nullptr, nullptr, nullptr, nullptr);
    table->host_register_command("INNER", 1, "Inner", nullptr, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < state->plugin_panel_word; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "EXTRA%d", i);
        table->host_register_command(name, 1, name, name, nullptr, nullptr, nullptr, nullptr);
    }
}

#ifdef QV_FIXTURE_END
void EndDLL() { ++g_state->user_ints[2]; }
#endif

#ifdef QV_FIXTURE_HOOKS
void USA() {}
void USSR() {}
void UDRAW() { g_state->user_ints[3] = 77; }
void UPRINT(int, HostDC) {}
const uint32_t* CommandIcon16(const char* command_name)
{
    static uint32_t pixels[QV_ICON_PIXELS];
    if (std::strcmp(command_name, "RUN") != 0) return nullptr;
    for (int i = 0; i < QV_ICON_PIXELS; ++i) pixels[i] = static_cast<uint32_t>(i);
    return pixels;
}
#endif

QV_PLUGIN_COMMAND(RUN)
{
    (void)command_name;
    count_run();
    notice();
}

QV_PLUGIN_COMMAND(ALONE)
{
    (void)command_name;
    count_run();
}

QV_PLUGIN_COMMAND(RECURSE)
{
    (void)command_name;
    count_run();
    request(g_state->dll_path + std::strlen(g_state->dll_folder), "RECURSE");
}

QV_PLUGIN_COMMAND(NEST)
{
    (void)command_name;
    count_run();
    request("runner_fixture_plain.so", g_state->plugin_point[1] == 0 ? "ALONE" : "INNER");
    notice();
}

QV_PLUGIN_COMMAND(INNER)
{
    (void)command_name;
    count_run();
    notice();
}
