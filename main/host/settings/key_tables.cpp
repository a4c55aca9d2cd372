/*
 * Keeps five tables of command strings in two forms, the raw text from the settings and the keys
 * converted from it. Reading fills both forms, setting an entry changes the raw text alone, and
 * converting brings the Xval tables up to date. Writing goes back to the raw texts, so the
 * settings keep their wording. The arrays of names, sizes and widths are indexed by HostKeyTable
 * and must stay in its order.
 */
#include "main/host/settings/key_tables.h"

#include <cstdio>
#include <cstdlib>

#include "main/host/input/command_keys.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/host/settings/settings_cache.h"

namespace {

const char* const kSection = "C107";
const char* const kPrefix[KEY_TABLE_COUNT] = {"KeyCode", "FuncCode", "CTRLCode", "GuncCode",
                                              "IntelliCode"};
const int kSize[KEY_TABLE_COUNT] = {256, 16, 256, 20, 16};
// Places for the number in a settings key. Changing a width changes the names, and entries already
// stored in the settings would no longer be found.
const int kWidth[KEY_TABLE_COUNT] = {3, 2, 3, 2, 2};

// The strings in these arrays are owned here: null until read or set, and released by
// host_free_key_tables.
char* g_raw_char[256];
char* g_raw_function[16];
char* g_raw_ctrl[256];
char* g_raw_group[20];
char* g_raw_wheel[16];

char** raw_array(HostKeyTable t)
{
    switch (t) {
    case KEYS_CHAR: return g_raw_char;
    case KEYS_FUNCTION: return g_raw_function;
    case KEYS_CTRL: return g_raw_ctrl;
    case KEYS_GROUP: return g_raw_group;
    case KEYS_WHEEL: return g_raw_wheel;
    default: return nullptr;
    }
}

// Converted strings in Xval (the group keys live in a block made here).
char** converted_array(Xval* x, HostKeyTable t)
{
    switch (t) {
    case KEYS_CHAR: return x->char_keys;
    case KEYS_FUNCTION: return x->function_keys;
    case KEYS_CTRL: return x->ctrl_keys;
    case KEYS_GROUP: return x->group_keys;
    case KEYS_WHEEL: return x->wheel_keys;
    default: return nullptr;
    }
}

// One entry of a sparse table; numbers that are not listed have no default.
struct Default {
    int n;
    const char* text;
};

const Default kCharDefaults[] = {{1, "J25_"},    {8, "J260_"},   {12, "J24_"},  {18, "J261_"},
                                 {28, "J171_"},  {29, "J172_"},  {30, "J173_"}, {31, "J174_"},
                                 {127, "J11_"},  {248, "J175_"}, {249, "J176_"}};
// Function keys 11 and 13 were "Quorvel-CAD" in the original assignment; its
// first letter "Q" is the typed shortcut that inverts the shown layers, so
// pressing F11 or F13 inverted the layers and typed "UORVEL-CAD".  They are
// left without an assignment here.
const char* const kFunctionDefaults[16] = {"",    "M0_",  "M1_",  "M2_",  "M3_",  "M12_",
                                           "M5_", "M6_",  "M7_",  "L*_",  "G*_",  "",
                                           "J35_", "",    "L*_G*_", "J35_"};
// The numbers are virtual key codes, where 65 to 90 are the letters A to Z: 83 is Ctrl+S and gives
// "J258_".
const Default kCtrlDefaults[] = {
    {36, "J24_"},   {39, "J279_"},  {40, "J280_"},  {46, "J16_"},   {48, "J111_"},
    {49, "J61_"},   {50, "J70_"},   {51, "J73_"},   {52, "J42_"},   {53, "J92_"},
    {54, "J95_"},   {55, "J29_"},   {56, "J91_"},   {57, "J90_"},   {65, "J204_"},
    {66, "J26_"},   {67, "J201_"},  {68, "J256_"},  {69, "J286_"},  {70, "J282_"},
    {71, "J278_"},  {72, "J59_"},   {73, "J8_"},    {74, "J181_"},  {75, "J32_"},
    {76, "J19_"},   {77, "J24_"},   {78, "J25_"},   {79, "J7_"},    {80, "J38_"},
    {81, "J276_"},  {82, "J22_"},   {83, "J258_"},  {84, "J98_"},   {85, "J179_"},
    {86, "J202_"},  {87, "J257_"},  {88, "J255_"},  {89, "J10_"},   {90, "J203_"},
    {98, "J269_"},  {104, "J268_"}, {105, "J96_"},  {106, "J264_"}, {107, "J266_"},
    {109, "J267_"}, {186, "J18_"},  {187, "J20_"},  {188, "J22_"},  {189, "J104_"},
    {190, "J27_"},  {191, "J114_"}, {192, "J37_"},  {219, "J51_"},  {220, "J79_"},
    {221, "J4_"},   {222, "J119_"}, {226, "J16_"}};
const char* const kWheelDefaults[3] = {"J175_", "J176_", "DRAGVIEW_"};

// Takes the table by reference so that its length is deduced. An unlisted number gives "" and not
// null, so callers can use the result as text directly.
template <size_t N>
const char* lookup(const Default (&table)[N], int n)
{
    for (const Default& d : table)
        if (d.n == n) return d.text;
    return "";
}

}  // namespace

int host_key_table_size(HostKeyTable table)
{
    // An invalid table has size 0, so the check n >= size in the other functions rejects any entry
    // number for it.
    return table >= 0 && table < KEY_TABLE_COUNT ? kSize[table] : 0;
}

std::string host_key_name(HostKeyTable table, int n)
{
    if (table < 0 || table >= KEY_TABLE_COUNT) return {};
    char name[32];
    // The star takes the width from kWidth: 5 in three places gives "KeyCode  5". Larger numbers
    // are not cut, and 32 bytes hold the longest prefix with any int.
    std::snprintf(name, sizeof name, "%s%*d", kPrefix[table], kWidth[table], n);
    return name;
}

const char* host_key_default(HostKeyTable table, int n)
{
    // This check also keeps the direct index into kFunctionDefaults within its 16 entries.
    if (n < 0 || n >= host_key_table_size(table)) return "";
    switch (table) {
    case KEYS_CHAR: return lookup(kCharDefaults, n);
    case KEYS_FUNCTION: return kFunctionDefaults[n];
    case KEYS_CTRL: return lookup(kCtrlDefaults, n);
    case KEYS_GROUP: return "_";
    case KEYS_WHEEL: return n < 3 ? kWheelDefaults[n] : "";
    default: return "";
    }
}

const char* host_key_raw(HostKeyTable table, int n)
{
    char** raw = raw_array(table);
    if (raw == nullptr || n < 0 || n >= host_key_table_size(table)) return nullptr;
    // The caller gets the table's own string, so the pointer must not be kept across a change or
    // release of the entry.
    return raw[n];
}

void host_set_key_raw(HostKeyTable table, int n, const char* text)
{
    char** raw = raw_array(table);
    if (raw == nullptr || n < 0 || n >= host_key_table_size(table)) return;
    // The old string is handed over and the returned pointer replaces it. The converted keys still
    // hold the former command after this.
    raw[n] = host_string_assign(raw[n], text != nullptr ? text : "", nullptr, 0);
}

void host_convert_key_tables()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    for (int t = 0; t < KEY_TABLE_COUNT; ++t) {
        HostKeyTable table = static_cast<HostKeyTable>(t);
        char** raw = raw_array(table);
        char** converted = converted_array(x, table);
        // The group-key block does not exist before host_read_key_tables has run; the group table
        // and its copy are then skipped.
        if (converted == nullptr) continue;
        for (int n = 0; n < kSize[t]; ++n) converted[n] = command_string_to_keys(converted[n], raw[n]);
        // The first 16 group entries are converted a second time into strings of their own, which
        // is why they are freed separately.
        if (table == KEYS_GROUP)
            for (int n = 0; n < 16; ++n)
                x->group_keys_copy[n] = command_string_to_keys(x->group_keys_copy[n], raw[n]);
    }
}

void host_read_key_tables()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    for (int t = 0; t < KEY_TABLE_COUNT; ++t) {
        HostKeyTable table = static_cast<HostKeyTable>(t);
        if (table == KEYS_GROUP) {
            // Allocated on the first read and reused later, so that strings already converted are
            // passed on as the old values. calloc makes the 20 pointers start as null.
            if (x->group_keys == nullptr)
                x->group_keys = static_cast<char**>(std::calloc(20, sizeof(char*)));
            x->group_key_count = 20;
        }
        if (table == KEYS_WHEEL) {
            x->bar1_button_count = 20;
            x->bar2_button_count = 20;
        }
        char** raw = raw_array(table);
        char** converted = converted_array(x, table);
        for (int n = 0; n < kSize[t]; ++n) {
            // A key missing from the settings yields its default, which then counts as raw text
            // and is written back like the others. The cache reads through a 1024-byte buffer, so
            // longer values are cut to 1023 bytes.
            raw[n] = host_ini_cache_read_string(raw[n], host_key_name(table, n).c_str(), nullptr,
                                                kSection, host_key_default(table, n));
            if (converted != nullptr) converted[n] = command_string_to_keys(converted[n], raw[n]);
        }
        if (table == KEYS_GROUP) {
            for (int n = 0; n < 16; ++n)
                x->group_keys_copy[n] = command_string_to_keys(x->group_keys_copy[n], raw[n]);
        }
    }
}

// The tables must have been read first: a null entry is written with an empty value, and the next
// read finds that key and takes the empty text instead of the default.
void host_write_key_tables()
{
    for (int t = 0; t < KEY_TABLE_COUNT; ++t) {
        HostKeyTable table = static_cast<HostKeyTable>(t);
        char** raw = raw_array(table);
        for (int n = 0; n < kSize[t]; ++n)
            host_ini_cache_write_string(host_key_name(table, n).c_str(),
                                        raw[n] != nullptr ? raw[n] : "", nullptr, kSection);
    }
}

void host_free_key_tables()
{
    Xval* x = host_xval();
    for (int t = 0; t < KEY_TABLE_COUNT; ++t) {
        HostKeyTable table = static_cast<HostKeyTable>(t);
        char** raw = raw_array(table);
        // Without an Xval the raw strings are still released.
        char** converted = x != nullptr ? converted_array(x, table) : nullptr;
        for (int n = 0; n < kSize[t]; ++n) {
            if (converted != nullptr) converted[n] = static_cast<char*>(host_string_free(converted[n]));
            raw[n] = static_cast<char*>(host_string_free(raw[n]));
        }
    }
    if (x != nullptr) {
        // The strings in the block were freed in the loop above, so the block can go now. The null
        // pointer makes a later read allocate a new one.
        std::free(x->group_keys);
        x->group_keys = nullptr;
        for (char*& s : x->group_keys_copy) s = static_cast<char*>(host_string_free(s));
    }
}
