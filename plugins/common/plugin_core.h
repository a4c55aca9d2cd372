// What every plug-in keeps for one load: the host callback table and the
// state record that StartDLL received, and (when the plug-in asks for it)
// the memory-set switch of the main settings file.  A plug-in is unloaded
// after every command run, so all of it starts at zero in the next one.
#pragma once

#include <type_traits>

#include "main/host/table/host_wrappers.h"
#include "main/host/table/plugin_abi.h"
#include "plugins/common/command_table.h"

namespace plugkit {

struct PluginFacts {
    double version;           // the host version the plug-in needs
    const char* title;        // CP932
    const char* description;  // CP932
    const PluginCommand* commands;
    int command_count;
    bool reads_memory_switch;  // command_mem_sw of the main settings file
};

// StartDLL of a plug-in: keeps both pointers, writes the version, title and
// description, registers the commands in table order and reads the
// memory-set switch when the plug-in uses it.
void plugin_start(Xproc* table, Xval* state, const PluginFacts& info);
// The parts of it, for plug-ins with registration tables of their own:
// keeps the pointers and writes version, title and description ...
void plugin_open(Xproc* table, Xval* state, double version, const char* title, const char* description);
// ... registers one command (host_register_command) ...
void register_command(const char* name, int flag, const char* label, const char* key1, const char* key2,
                      const char* key3);
// ... and reads the memory-set switch.
void read_memory_switch();
// EndDLL: forgets both pointers.
void plugin_end();

Xval* xv();
Xproc* table();
// The current drawing (null before StartDLL).
ZumenRecord* drawing();

// command_mem_sw as read at this load (1 when the main settings file has
// no such key).
int memory_switch();
bool memory_switch_on();

// True when the running command is `name`, compared without regard to
// ASCII case.
bool running(const char* name);

// Calls slot `Slot` of the table when the host serves it; a slot that is
// not served yet answers a zero value of its result type.
template <auto Slot, class... A>
auto host(A... args)
{
    using Fn = std::remove_reference_t<decltype(std::declval<Xproc&>().*Slot)>;
    using R = std::invoke_result_t<Fn, A...>;
    Xproc* t = table();
    Fn fn = t != nullptr ? t->*Slot : nullptr;
    if constexpr (std::is_void_v<R>) {
        if (fn != nullptr) fn(args...);
    } else {
        if (fn == nullptr) return R{};
        return fn(args...);
    }
}

// True when the host serves slot `Slot`.
template <auto Slot>
bool served()
{
    Xproc* t = table();
    return t != nullptr && t->*Slot != nullptr;
}

}  // namespace plugkit
