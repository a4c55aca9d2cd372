// The key tables of section "C107" of the host settings file: command
// strings for key codes (KeyCode), function keys (FuncCode), Ctrl + virtual
// keys (CTRLCode), the group keys (GuncCode) and the wheel and middle-button
// events (IntelliCode).  Each text is kept as read (the raw arrays, written
// back at shut-down) and converted into keys (the Xval tables).
#pragma once

#include <string>

enum HostKeyTable : int {
    KEYS_CHAR = 0,   // KeyCode 0..255     -> char_keys
    KEYS_FUNCTION,   // FuncCode 0..15     -> function_keys
    KEYS_CTRL,       // CTRLCode 0..255    -> ctrl_keys
    KEYS_GROUP,      // GuncCode 0..19     -> group_keys (and group_keys_copy 0..15)
    KEYS_WHEEL,      // IntelliCode 0..15  -> wheel_keys
    KEY_TABLE_COUNT
};

// Number of keys of a table, and the settings key of entry n (the number
// right-aligned in three or two places: "KeyCode  1", "FuncCode 0").
int host_key_table_size(HostKeyTable table);
std::string host_key_name(HostKeyTable table, int n);
// The default command string of entry n ("" for none).
const char* host_key_default(HostKeyTable table, int n);

// Reads every table from the open settings cache (section "C107") into the
// raw arrays and the Xval tables; allocates the 20 group-key pointers.
void host_read_key_tables();
// Writes the raw texts to the open settings cache in table order.
void host_write_key_tables();
// Frees the converted and raw strings and the group-key block.
void host_free_key_tables();
// The raw text of entry n as read (null when none).
const char* host_key_raw(HostKeyTable table, int n);
// Replaces the raw text of entry n (null empties it); the converted tables
// follow with host_convert_key_tables.
void host_set_key_raw(HostKeyTable table, int n, const char* text);
// Converts every raw text again into the Xval tables.
void host_convert_key_tables();
