#include "plugins/detail/surabu/slab_settings.h"

#include <cmath>
#include <cstring>

#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"

namespace surabu {

namespace {

const char* const kSlabSection = "SURABU";

struct SlabKey {
    const char* key;
    int32_t SlabSettings::*integer;
    double SlabSettings::*real;
    double fallback;
};

// The attribute memory in the order its writer writes the keys.
const SlabKey kAttrKeys[] = {
    {"hikidasi_dbl_sw", &SlabSettings::double_leader, nullptr, 1},
    {"tanbu_dist", nullptr, &SlabSettings::end_clearance, 1},
    {"name_sw", &SlabSettings::write_name, nullptr, 1},
    {"name_color", &SlabSettings::name_colour, nullptr, 1},
    {"name_height", nullptr, &SlabSettings::name_height, 3.5},
    {"yoko_color", &SlabSettings::running_colour, nullptr, 6},
    {"text_color", &SlabSettings::text_colour, nullptr, 4},
    {"hikidasi_color", &SlabSettings::leader_colour, nullptr, 2},
    {"maru_color", &SlabSettings::circle_colour, nullptr, 2},
    {"yoko_sw", &SlabSettings::draw_running_bar, nullptr, 1},
    {"kaburi_sw", &SlabSettings::use_cover, nullptr, 1},
    {"hanni_sw", &SlabSettings::use_range, nullptr, 1},
    {"kaburi_type", &SlabSettings::cover_side, nullptr, 0},
    {"kaburi_jissun_sw", &SlabSettings::cover_real_size, nullptr, 0},
    {"kaburi_1", nullptr, &SlabSettings::cover_outer, 1},
    {"kaburi_2", nullptr, &SlabSettings::cover_inner, 2},
    {"text_height", nullptr, &SlabSettings::text_height, 2.5},
    {"text_dist", nullptr, &SlabSettings::leader_height_setting, 15},
    {"fig_ratio", nullptr, &SlabSettings::symbol_ratio, 1},
    {"sukima", nullptr, &SlabSettings::bar_gap, 0},
    {"teityaku_sw", &SlabSettings::use_anchorage, nullptr, 1},
    {"teityaku_dist", nullptr, &SlabSettings::anchor_offset, 1.2},
    {"teityaku_length", nullptr, &SlabSettings::anchor_length, 40},
    {"teityaku_rr", nullptr, &SlabSettings::bend_radius, 5},
    {"yoko_layer", &SlabSettings::running_layer, nullptr, 101},
    {"tate_layer", &SlabSettings::section_layer, nullptr, 102},
    {"hikidasi_layer", &SlabSettings::leader_layer, nullptr, 103},
    {"name_layer", &SlabSettings::name_layer, nullptr, 104},
};

double slab_read(const std::string& file, const char* key, double fallback)
{
    return plugkit::host<&Xproc::host_ini_read_double>(key, file.c_str(), kSlabSection, fallback);
}

void slab_write(const std::string& file, const char* key, double value)
{
    plugkit::host<&Xproc::host_ini_write_double>(key, value, file.c_str(), kSlabSection);
}

std::string slab_read_text(const std::string& file, const char* key, const char* fallback)
{
    char buffer[kSlabTextSize] = {};
    const char* got = plugkit::host<&Xproc::host_ini_read_string>(key, buffer, static_cast<int>(sizeof buffer),
                                                                  file.c_str(), kSlabSection, fallback);
    if (got == nullptr) return fallback;
    return buffer;
}

// A stored number as the int the record keeps: truncated, within reach.
int32_t slab_int(double v) { return plugkit::truncated(v); }

// Values out of what the panel allows are brought back into it.
void slab_attr_in_range(SlabSettings& s)
{
    auto colour = [](int32_t& c) { c = c < 1 || c > 15 ? 1 : c; };
    auto layer = [](int32_t& l) { l = l < 0 ? 0 : l > 255 ? 255 : l; };
    auto flag = [](int32_t& f) { f = f != 0 ? 1 : 0; };
    for (int32_t* c : {&s.name_colour, &s.running_colour, &s.text_colour, &s.leader_colour, &s.circle_colour})
        colour(*c);
    for (int32_t* l : {&s.running_layer, &s.section_layer, &s.leader_layer, &s.name_layer}) layer(*l);
    for (int32_t* f : {&s.double_leader, &s.write_name, &s.draw_running_bar, &s.use_cover, &s.use_range,
                       &s.cover_real_size, &s.use_anchorage})
        flag(*f);
    s.cover_side = s.cover_side == 1 ? 1 : 0;
    if (!(s.symbol_ratio >= 0.001)) s.symbol_ratio = s.symbol_ratio > 0 ? 0.001 : 1;
    for (double* v : {&s.end_clearance, &s.name_height, &s.cover_outer, &s.cover_inner, &s.text_height,
                      &s.leader_height_setting, &s.bar_gap, &s.anchor_offset, &s.anchor_length, &s.bend_radius})
        if (!std::isfinite(*v)) *v = 0;
}

}  // namespace

std::string folder_of(const std::string& path)
{
    size_t cut = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (plugkit::cp932_lead_byte(c) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':') cut = i + 1;
    }
    return path.substr(0, cut);
}

std::string bar_memory_file(const SlabRun& r, int n) { return r.memory_folder + "SLAB_" + std::to_string(n) + ".INI"; }

std::string attr_memory_file(const SlabRun& r, int n)
{
    return r.memory_folder + "SLAB_ATTR_" + std::to_string(n) + ".INI";
}

int32_t memory_in_range(double n, int count)
{
    const int32_t i = slab_int(n);
    return i >= 0 && i < count ? i : 0;
}

void symbols_in_range(SlabRun& r)
{
    const int n = static_cast<int>(r.symbols.size());
    for (int32_t* i : {&r.s.section_symbol, &r.s.running_symbol})
        if (*i < 0 || *i >= n) *i = 0;
}

void assign_text(char*& field, const char* text)
{
    char cut[kSlabTextSize];
    plugkit::copy_whole_characters(cut, sizeof cut, text != nullptr ? text : "");
    field = plugkit::host<&Xproc::host_string_assign>(field, cut, static_cast<const char*>(nullptr), 0);
}

void slab_memory_load(SlabRun& r, int n)
{
    const std::string f = bar_memory_file(r, n);
    r.s.section_symbol = slab_int(slab_read(f, "tate_d", 0));
    r.s.section_pitch = slab_read(f, "tate_a", 200);
    r.s.running_symbol = slab_int(slab_read(f, "yoko_d", 0));
    r.s.running_pitch = slab_read(f, "yoko_a", 200);
    for (double* p : {&r.s.section_pitch, &r.s.running_pitch})
        if (!std::isfinite(*p) || *p < 0) *p = 200;
    symbols_in_range(r);
    assign_text(r.slab_names[n], slab_read_text(f, "slab_name", "S?").c_str());
}

void slab_memory_save(SlabRun& r, int n)
{
    const std::string f = bar_memory_file(r, n);
    slab_write(f, "tate_d", r.s.section_symbol);
    slab_write(f, "yoko_d", r.s.running_symbol);
    slab_write(f, "tate_a", r.s.section_pitch);
    slab_write(f, "yoko_a", r.s.running_pitch);
    plugkit::host<&Xproc::host_ini_write_string>("slab_name", r.slab_names[n] != nullptr ? r.slab_names[n] : "",
                                                 f.c_str(), kSlabSection);
}

void slab_attr_load(SlabRun& r, int n)
{
    const std::string f = attr_memory_file(r, n);
    for (const SlabKey& k : kAttrKeys) {
        const double v = slab_read(f, k.key, k.fallback);
        if (k.integer != nullptr) r.s.*k.integer = slab_int(v);
        else r.s.*k.real = v;
    }
    slab_attr_in_range(r.s);
}

void slab_attr_save(SlabRun& r, int n)
{
    const std::string f = attr_memory_file(r, n);
    for (const SlabKey& k : kAttrKeys)
        slab_write(f, k.key, k.integer != nullptr ? static_cast<double>(r.s.*k.integer) : r.s.*k.real);
}

void load_slab_names(SlabRun& r)
{
    for (int n = 0; n < kBarMemories; ++n)
        assign_text(r.slab_names[n], slab_read_text(bar_memory_file(r, n), "slab_name", "S?").c_str());
}

void read_command_keys(SlabRun& r)
{
    r.making_mode = slab_int(plugkit::read_number("making_mode", 0));
    if (r.making_mode < 0 || r.making_mode > 2) r.making_mode = 0;
    r.s.quadrant = slab_int(plugkit::read_number("syougen", 0)) & 3;
    r.bar_memory = memory_in_range(plugkit::read_number("slab_mem_number1", 0), kBarMemories);
    r.attr_memory = memory_in_range(plugkit::read_number("slab_mem_number2", 0), kAttrMemories);
}

void write_command_keys(const SlabRun& r)
{
    plugkit::write_number("syougen", r.s.quadrant);
    plugkit::write_number("making_mode", r.making_mode);
    plugkit::write_number("slab_mem_number1", r.bar_memory);
    plugkit::write_number("slab_mem_number2", r.attr_memory);
}

void open_symbols(SlabRun& r)
{
    r.symbols.clear();
    r.symbol_handle = plugkit::host<&Xproc::ymor_open>();
    if (r.symbol_handle == nullptr) return;
    r.symbol_drawing = plugkit::host<&Xproc::ymor_lock>(r.symbol_handle);
    ZumenRecord* sz = r.symbol_drawing;
    if (sz == nullptr) return;
    std::string path = plugkit::xv()->dll_folder;
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    path += "SLAB_KIGOU.GYW";
    // A missing or unreadable drawing leaves the table empty.
    if (plugkit::host<&Xproc::xtov_read>(sz, path.c_str(), 0) != 1) return;
    const double su = sz->plot_scale > 0 ? sz->plot_scale : 1;
    for (int i = 0; i < sz->mat; ++i) {
        const int32_t type = sz->slot_array[0][i];
        const int t16 = static_cast<int16_t>(type & 0xFFFF);
        if (t16 == -1) break;
        if (t16 <= 0) continue;
        const int kind = (type >> 8) & 0xFF;
        if ((type & 0xFF) != kSymbolNameLayer || (kind != 5 && kind != 6)) continue;
        if (static_cast<int>(r.symbols.size()) >= kMostSymbols) continue;
        char text[kSlabTextSize + 16] = {};
        plugkit::host<&Xproc::xtov_getchar>(sz, i, text);
        char cut[kSlabTextSize];
        plugkit::copy_whole_characters(cut, sizeof cut, text);
        SlabSymbol sym;
        sym.name = cut;
        sym.group = static_cast<int16_t>(sz->slot_array[1][i] & 0xFFFF);
        sym.x = sz->slot_array[3][i];
        sym.y = sz->slot_array[4][i] - 0.5 / su;
        r.symbols.push_back(sym);
        plugkit::host<&Xproc::xtov_delete_primitive>(sz, i);
    }
    // Left to right by their reference points.
    for (size_t i = 0; i < r.symbols.size(); ++i)
        for (size_t j = i + 1; j < r.symbols.size(); ++j)
            if (r.symbols[j].x < r.symbols[i].x) std::swap(r.symbols[i], r.symbols[j]);
    for (const SlabSymbol& sym : r.symbols) {
        char* name = nullptr;
        assign_text(name, sym.name.c_str());
        r.symbol_names.push_back(name);
    }
}

void close_symbols(SlabRun& r)
{
    if (r.symbol_handle == nullptr) return;
    if (r.symbol_drawing != nullptr) plugkit::host<&Xproc::ymor_unlock>(r.symbol_handle);
    plugkit::host<&Xproc::ymor_close>(r.symbol_handle);
    r.symbol_handle = nullptr;
    r.symbol_drawing = nullptr;
}

const std::string& symbol_name(const SlabRun& r, int index)
{
    static const std::string none;
    return index >= 0 && index < static_cast<int>(r.symbols.size()) ? r.symbols[index].name : none;
}

void free_run_texts(SlabRun& r)
{
    auto release = [](char*& p) {
        if (p != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(p));
        p = nullptr;
    };
    release(r.edit_text);
    for (char*& p : r.slab_names) release(p);
    for (char*& p : r.symbol_names) release(p);
    r.symbol_names.clear();
}

}  // namespace surabu
