/*
 * Moves SectionSettings between memory and the host's ini storage. Two tables pair each key with a
 * member pointer and a fallback, and reading and writing walk the same tables, so a new setting
 * needs only a row there. Keys of the first table are stored once per kind; keys of the second
 * also carry the memory number. Reading repairs the attributes, origin and mirror flags that are
 * out of range, while writing stores the values as they stand.
 */
#include "plugins/detail/steelfig/section_memory.h"

#include <string>

#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"

namespace steelfig {

namespace {

constexpr const char* kSteelCommandSection = "KOUZAI_H_FIG";

// A kind without a section of its own (a code outside 300..304 in the
// settings) keeps nothing in the file: its values are the defaults.
double memory_read(const char* section, const std::string& key, double fallback)
{
    // The table entry is called only after served() confirms it, so without that entry the caller
    // gets the fallback, as for an empty section.
    if (section[0] == '\0' || !plugkit::served<&Xproc::host_ini_read_double>()) return fallback;
    return plugkit::table()->host_ini_read_double(key.c_str(), nullptr, section, fallback);
}

void memory_write(const char* section, const std::string& key, double value)
{
    // With no section name there is nowhere to store the value, so it is dropped without a
    // message.
    if (section[0] == '\0') return;
    plugkit::host<&Xproc::host_ini_write_double>(key.c_str(), value, static_cast<const char*>(nullptr), section);
}

// A key of quick memory n: the key, a minus sign and n as one digit.
std::string memory_key(const char* key, int memory) { return plugkit::set_key(key, memory); }

// Exactly one of real and integer is set in each row. memory_value follows integer whenever real
// is null, so a row with neither would dereference a null member pointer.
struct MemoryField {
    const char* key;
    double SectionSettings::*real;
    int32_t SectionSettings::*integer;
    double fallback;
};

// The kind's own settings, in the order they are read and written.
const MemoryField kKindFields[] = {
    {"layer_sw", nullptr, &SectionSettings::layer_on, 1},
    {"layer_num", nullptr, &SectionSettings::layer, 100},
    {"color_sw", nullptr, &SectionSettings::colour_on, 1},
    {"color_num", nullptr, &SectionSettings::colour, 6},
    {"angle_sw", nullptr, &SectionSettings::angle_on, 0},
    {"angle_val", &SectionSettings::angle, nullptr, 45},
    {"offset_x_sw", nullptr, &SectionSettings::offset_x_on, 0},
    {"offset_x_val", &SectionSettings::offset_x, nullptr, 0},
    {"offset_y_sw", nullptr, &SectionSettings::offset_y_on, 0},
    {"offset_y_val", &SectionSettings::offset_y, nullptr, 0},
    {"center_sw", nullptr, &SectionSettings::cross_on, 0},
    {"center_size", &SectionSettings::cross_size, nullptr, 100},
    {"center_style", nullptr, &SectionSettings::cross_style, 1},
    {"center_color_sw", nullptr, &SectionSettings::cross_colour_on, 1},
    {"center_color_num", nullptr, &SectionSettings::cross_colour, 2},
    {"center_layer_sw", nullptr, &SectionSettings::cross_layer_on, 1},
    {"center_layer_num", nullptr, &SectionSettings::cross_layer, 198},
};

// The fields of a quick memory.
const MemoryField kQuickFields[] = {
    {"a", &SectionSettings::a, nullptr, 300},
    {"b", &SectionSettings::b, nullptr, 150},
    {"t1", &SectionSettings::t1, nullptr, 6.5},
    {"t2", &SectionSettings::t2, nullptr, 9},
    {"r1", &SectionSettings::r1, nullptr, 13},
    {"r2", &SectionSettings::r2, nullptr, 6},
    {"origin", nullptr, &SectionSettings::origin, 5},
    {"hanten_sayuu", nullptr, &SectionSettings::mirror_lr, 0},
    {"hanten_jouge", nullptr, &SectionSettings::mirror_ud, 0},
};

// The storage holds doubles only, so an integer field is truncated on the way in.
void memory_take(SectionSettings& s, const MemoryField& f, double v)
{
    if (f.real != nullptr) s.*f.real = v;
    if (f.integer != nullptr) s.*f.integer = plugkit::truncated(v);
}

double memory_value(const SectionSettings& s, const MemoryField& f)
{
    return f.real != nullptr ? s.*f.real : static_cast<double>(s.*f.integer);
}

// Expects low <= high. With 1..200, 0 becomes 1 and 250 becomes 200.
int memory_clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

// These bytes are the names of the sections in the settings and also appear in the placement
// prompt. Changing one leaves the values already stored under the old name unread.
const char* section_name(int kind)
{
    switch (kind) {
    case kHSection: return "\x82\x67\x8C\x60\x8D\x7C";           // Ｈ形鋼
    case kAngle: return "\x8E\x52\x8C\x60\x8D\x7C";              // 山形鋼
    case kChannel: return "\x82\xDD\x82\xBC\x8C\x60";            // みぞ形
    case kRoundPipe: return "\x8D\x7C\x8A\xC7";                  // 鋼管
    case kHollow: return "\x8A\x70\x8C\x60\x8D\x7C\x8A\xC7";     // 角形鋼管
    default: return "";
    }
}

// The code is not range-checked here: one outside 300..304 passes through, and section_name then
// answers with the empty name.
int read_kind() { return plugkit::truncated(memory_read(kSteelCommandSection, "fig_code", kHSection)); }

void write_kind(int kind) { memory_write(kSteelCommandSection, "fig_code", kind); }

int read_memory_number(int kind)
{
    // An out-of-range number is not clamped to the nearest one: 8 gives 0, not 7.
    const int n = plugkit::truncated(memory_read(section_name(kind), "quick_mem_number", 0));
    // A number the panel cannot show starts as memory 0.
    return n < 0 || n > 7 ? 0 : n;
}

void write_memory_number(int kind, int memory) { memory_write(section_name(kind), "quick_mem_number", memory); }

// With memory 3, a is read from "a-3", but layer_num has no digit and is common to the eight
// memories.
void read_memory(int kind, int memory, SectionSettings& s)
{
    const char* section = section_name(kind);
    for (const MemoryField& f : kKindFields) memory_take(s, f, memory_read(section, f.key, f.fallback));
    for (const MemoryField& f : kQuickFields)
        memory_take(s, f, memory_read(section, memory_key(f.key, memory), f.fallback));
    // Values out of the panel's ranges are brought into them.
    s.layer = memory_clamp(s.layer, 1, 200);
    s.cross_layer = memory_clamp(s.cross_layer, 1, 200);
    s.colour = memory_clamp(s.colour, 1, 15);
    s.cross_colour = memory_clamp(s.cross_colour, 1, 15);
    s.cross_style = memory_clamp(s.cross_style, 1, 8);
    // Bits 0-1 are the column and bits 2-3 the row, so 5 is column 1, row 1. Within 0..10 the
    // values 3 and 7 decode to column 3 and fall back to 5. The test on the whole number is needed
    // too, since the masks would read 16 as column 0, row 0.
    const int col = s.origin & 3, row = (s.origin >> 2) & 3;
    if (s.origin < 0 || s.origin > 10 || col > 2 || row > 2) s.origin = 5;
    s.mirror_lr = s.mirror_lr != 0;
    s.mirror_ud = s.mirror_ud != 0;
}

// The kind's own fields are rewritten whichever memory is saved, so saving memory 3 also changes
// the layer, colour and offsets seen with the other seven.
void write_memory(int kind, int memory, const SectionSettings& s)
{
    const char* section = section_name(kind);
    for (const MemoryField& f : kKindFields) memory_write(section, f.key, memory_value(s, f));
    for (const MemoryField& f : kQuickFields) memory_write(section, memory_key(f.key, memory), memory_value(s, f));
}

}  // namespace steelfig
