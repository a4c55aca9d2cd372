// SURABU's settings record for one command run, its two families of memory
// files beside the plug-in's settings file (20 bar memories "SLAB_n.INI":
// symbols, pitches and slab name; 8 attribute memories "SLAB_ATTR_n.INI":
// everything else), the command's own keys, and the bar symbols read from
// the symbol drawing "SLAB_KIGOU.GYW" beside the library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/host/table/xproc.h"
#include "plugins/detail/surabu/slab_geometry.h"

namespace surabu {

constexpr int kBarMemories = 20, kAttrMemories = 8, kMostSymbols = 512;
// Symbol, slab and leader texts are kept within buffers of this size.
constexpr int kSlabTextSize = 1024;
// The layer whose texts name the symbols of the symbol drawing.
constexpr int kSymbolNameLayer = 100;

struct SlabSymbol {
    std::string name;  // CP932
    int group = 0;
    double x = 0, y = 0;  // reference point, symbol-drawing units
};

struct SlabSettings {
    int32_t section_symbol = 0;
    double section_pitch = 200;
    int32_t running_symbol = 0;
    double running_pitch = 200;
    int32_t draw_running_bar = 1;
    int32_t cover_side = 0;
    int32_t use_cover = 1;
    int32_t cover_real_size = 0;
    double text_height = 2.5;
    double leader_height_setting = 15;
    double leader_height = 15;
    double cover_outer = 1;
    double cover_inner = 2;
    int32_t use_range = 1;
    double symbol_ratio = 1;
    SlabPoint section_offset;
    int32_t quadrant = 0;
    int32_t preview_mode = 0;
    SlabPoint leader_anchor;
    SlabPoint place_start, place_end;
    double bar_angle = 0;
    int32_t circle_colour = 2, leader_colour = 2, text_colour = 4, running_colour = 6;
    double bar_gap = 0;
    int32_t use_anchorage = 1;
    double anchor_offset = 1.2;
    double anchor_length = 40;
    double bend_radius = 5;
    int32_t write_name = 1, name_colour = 1;
    double name_height = 3.5;
    int32_t running_layer = 101, section_layer = 102, leader_layer = 103, name_layer = 104;
    double end_clearance = 1;
    int32_t double_leader = 1;
};

// The end of a bar an anchorage is made at.
struct AnchorScratch {
    int end = 0;
    SlabPoint face;
    SlabPoint here, other;
};

// Everything one run of the command keeps.
struct SlabRun {
    SlabSettings s;
    AnchorScratch anchor;
    int32_t making_mode = 0;
    int32_t bar_memory = 0;
    int32_t attr_memory = 0;
    // The memory files' folder: that of the plug-in's settings file.
    std::string memory_folder;
    // Host strings bound to the panel: the slab-name field, the slab names
    // of the 20 bar memories and the symbol names.
    char* edit_text = nullptr;
    char* slab_names[kBarMemories] = {};
    std::vector<char*> symbol_names;
    std::vector<SlabSymbol> symbols;
    ZumenHandle symbol_handle = nullptr;
    ZumenRecord* symbol_drawing = nullptr;
    std::vector<SlabPoint> bars;
};

// The folder part (with its separator) of a stored path.
std::string folder_of(const std::string& path);

// "SLAB_n.INI" and "SLAB_ATTR_n.INI" in the memory folder.
std::string bar_memory_file(const SlabRun& r, int n);
std::string attr_memory_file(const SlabRun& r, int n);

// A memory number brought into 0..count - 1 (0 outside).
int32_t memory_in_range(double n, int count);
// The symbol indexes brought into the table (0 outside, also for an empty
// table).
void symbols_in_range(SlabRun& r);

void slab_memory_load(SlabRun& r, int n);
void slab_memory_save(SlabRun& r, int n);
void slab_attr_load(SlabRun& r, int n);
void slab_attr_save(SlabRun& r, int n);
// The slab names of all 20 bar memories.
void load_slab_names(SlabRun& r);
// The host string := the text, cut within the text buffers on a whole
// character.
void assign_text(char*& field, const char* text);

// The command's own keys of the plug-in's settings file.
void read_command_keys(SlabRun& r);
void write_command_keys(const SlabRun& r);

// Opens the symbol drawing and fills the symbol table; closes it.
void open_symbols(SlabRun& r);
void close_symbols(SlabRun& r);
// The symbols' names, or "" outside the table.
const std::string& symbol_name(const SlabRun& r, int index);

// Frees the host strings of the run.
void free_run_texts(SlabRun& r);

}  // namespace surabu
