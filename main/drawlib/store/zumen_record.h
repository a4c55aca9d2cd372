// The drawing context: one record per drawing, kept in a movable memory
// block, plus seven parallel arrays of 32-bit words that hold the
// primitives.  The host, the built-in commands and every plug-in include
// this header and read and write fields of a locked record in place, so the
// field names, their order and their types are part of the plug-in ABI.
//
// 64-bit layout: fields keep the order and element types of the 32-bit
// record; pointers are native, so byte offsets differ from those of the
// 32-bit record.  Code that addresses fields by their 32-bit byte offset or
// by an index of the int table goes through zumen_layout.h, never through
// pointer arithmetic on this struct.
#pragma once

#include <cstdint>

#include "main/files/format/codec/slot_words.h"

// One element of the ring of saved active attributes.
struct ActiveAttributes {
    int32_t layer;
    int32_t group;
    int32_t color;
    int32_t style;
};

struct StrokeFontStore;  // linked stroke fonts (font store)

// Slot-word constants, primitive kinds and the slot sizes are those of the
// drawing files (main/files/format/codec/slot_words.h).
constexpr int ZUMEN_LAYERS = 256;

struct ZumenRecord {
    void* pen_cache[48][9];           // cached display pens
    int32_t real_draw;                // also line_style_print_switch
    uint32_t lock_layer_color;        // COLORREF
    int32_t draw_kind_sw[256];
    int32_t pen_flush_sw;
    StrokeFontStore* font_store;
    uint32_t back_color;              // COLORREF
    int32_t dot_skip_counter;
    int32_t draw_counter;
    int32_t draw_limit;
    int32_t draw_kanji_mode;
    int32_t draw_ank_mode;
    int32_t print_device;
    double device_dpi;
    void* device_dc;
    double pattern_last_x;
    double pattern_last_y;
    double display_prep_value;        // set by the display preparation
    int32_t display_switch_a;         // display switch (default 1)
    double line_style_data[9][16];
    double pattern_pos;
    int32_t pattern_index;
    int32_t pattern_style;
    int32_t clipboard_format;
    int32_t active_layer;
    int32_t active_group;
    int32_t active_color;
    int32_t active_style;
    int32_t saved_active[4];
    int32_t* layer_stack[10];         // 256 ints each
    int32_t layer_stack_top;
    int32_t last_end;
    int32_t disp_pen_width;
    int32_t paint_from;
    int32_t disp_mode;
    int32_t disp_line_color;
    int32_t disp_layer_number;
    int32_t disp_text_color;
    int32_t disp_paint_color;
    double disp_bscale;
    double disp_bscale_saved;
    double trans_dx;
    double trans_dy;
    double dvxmin;
    double dvymin;
    double dvxmax;
    double dvymax;
    double dv_width;
    double dv_height;
    double dw_width;
    double dw_height;
    uint32_t default_color[16];       // COLORREF
    int32_t default_width[16];
    // ---- int table starts here (element 0) ----
    int32_t print_pen_color[16];
    int32_t pen_color[16];
    int32_t pen_width[16];
    void* kanji_font_data[16];
    int32_t kanji_font_kind[16];
    int32_t text_res[16];
    int32_t unused_4768[16];
    int32_t text_back[16];
    char kanji_font_name[16][32];
    void* ank_font_data[16];
    int32_t ank_font_kind[16];
    int32_t ank_res[16];
    int32_t unused_5600[16];
    int32_t ank_back[16];
    char ank_font_name[16][32];
    int32_t pen_style[9];
    int32_t layer_exist[256];
    int32_t paint_layer_color[256];
    int32_t search_from;
    int32_t by_ura_layer;
    int32_t by_lock_layer;
    int32_t by_command;
    int32_t by_layer;
    int32_t by_group;
    int32_t by_color;
    int32_t by_style;
    int32_t by_all;
    void* value_ptr;
    int32_t value_type;
    int32_t max;
    int32_t mau;
    int32_t mat;
    double mem;
    double header[ZUMEN_HEADER_DOUBLES];  // the 4096-byte Gyw header, byte for byte
    double version;
    double plot_scale;
    double gentenx;
    double genteny;
    double header_tables[3][10];
    double header_values[6];
    double dwxmin;
    double dwymin;
    double dwxmax;
    double dwymax;
    int32_t disp_layer[256];
    double print_scale;
    double print_values[2];
    int32_t lock_layer[256];
    double view_xmin[9];
    double view_ymin[9];
    double view_xmax[9];
    char drawing_comment[256];
    int32_t* slot_array[ZUMEN_SLOT_WORDS];
    char exec_path[512];
    char file_path[512];
    char file_drive[256];
    char file_dir[512];
    char file_name[128];
    char file_ext[128];
    uint8_t* gyp_header_keep;         // 1028 bytes
    void* spare_block;
    double trans_cx;
    double trans_cy;
    double trans_sx;
    double trans_sy;
    double trans_angle;
    double trans_sin;
    double trans_cos;
    int32_t polyline_sort_state[2];
    int32_t prev_rop;                 // previous raster operation of the device context
    int32_t pen_row_color[48];
    int32_t paint_mode;
    int32_t paste_tab;
    int32_t edit_flag;
    double view_ymax[9];
    double view_aspect;
    int32_t marker_paint;
    int32_t control_text_write;
    int32_t pen_width_sw;
    double pen_width_mili[16];
    int32_t pen_bold[16];
    double meta_dpi;
    int32_t dot_skip_limit;
    int32_t meta_type;
    int32_t limit_frame_sw;
    double limit_frame[4];
    int32_t big_view_sw;
    int32_t arc_gdi_limit;
    int32_t saved_control_text_write;
    int32_t arc_polyline_sw;
    int32_t control_text_read;
    int32_t last_win_dot_sw;
    int32_t paint_flame_sw;
    int32_t text_orgin_disp_sw;
    double text_orgin_disp_size;
    int32_t gmxmn_center_sw;
    int32_t circle_fill_mode;
    int32_t fill_circle_layer[256];
    int32_t pen_row_width[48];
    int32_t pen_row_style[48];
    int32_t pen_row_last;
    int32_t layer_paint_jun;
    int32_t group_paint_jun;
    double header_extra[7];
    double disp_font_box_limit;
    int32_t print_real_draw;
    int32_t white_outline_sw;
    int32_t default_width_copy[16];
    int32_t pen_width_dot_white[16];
    double* pen_width_mili_ptr;
    double pen_width_mili_white[16];
    int32_t pen_white_width_sw;
    int32_t box_kanji;
    int32_t disp_moji_max_size;
    int32_t text_work_bitmap_limit;
    int32_t text_work_dc;
    int32_t lf_height_type;
    double crt_dpi;
    int32_t disp_text_angle_sw;
    int32_t ext_pen_sw;
    int32_t ext_pen_endcap;
    int32_t ext_pen_join;
    int32_t link_line_disp_sw;
    double arc_snap_angle_deg;
    ActiveAttributes* active_stack;   // 16 records
    int32_t active_stack_top;
    int32_t active_stack_bottom;
    int32_t baketu_mode;
    char* layer_name[256];
    int32_t layer_color[256];
    int32_t layer_style[256];
    char* layer_group_name[256];
    int32_t lock_paint_same_color_sw;
    int32_t image_enable;
    int32_t image_cache_limit;
    int32_t* image_cache_size;
    int32_t* image_cache_time;
    int32_t image_cache_count;
    int32_t image_cache_capacity;
    void** image_cache_image;
    char** image_cache_name;
    int32_t display_switch_b;         // display switch (default 1)
    int32_t text_first_sw;
    int32_t edge_layers_free_sw;
    int32_t layer_order_paint;
    double font_width_factor[16][2];
    int32_t layer_order_up;
    int32_t hide_style8_sw;
    int32_t only_style8_sw;
    char file_folder_label[256];
    int32_t not_paint_close_sw;
    int32_t by_kind;
    // Options and results of the drawing-file code.  They have no 32-bit
    // offset (plug-ins never address them); zero after ymor_open.
    int32_t del_equ_arc;          // 1: reading drops arcs whose start and end angles are equal
    int32_t control_texts_found;  // 1 after a read that found control texts
    double gyp_unit_request;      // unit asked of the Gyp writer; 0 or less: automatic
    double last_selection[4];     // extents (x min, y min, x max, y max) of the last selection
    // Colours of the origin marks, as colour numbers (0..15 name a pen
    // colour): the highlight of a mark being moved, the paste-origin,
    // plotter-origin and drawing-origin marks.  Not stored in files.
    int32_t origin_mark_colours[4];
    // The colour number a mark is wiped with; -1 (the default): the view's
    // background colour (back_color).
    int32_t mark_colour;
};

static_assert(sizeof(int) == 4, "the record's ints are 32-bit");
static_assert(sizeof(double) == 8);
static_assert(sizeof(ZumenRecord::header) == 4096, "the header block is the Gyw header");

// The drawing's three origins in stored units.  The drawing origin is
// (gentenx, genteny); the plotter origin (also the placement origin of
// printing) is header_values 0 and 1, saved at byte 328 of the Gyw header;
// the paste origin is print_values, saved at byte 480.
inline double* zumen_plotter_origin(ZumenRecord* z) { return &z->header_values[0]; }
inline double* zumen_paste_origin(ZumenRecord* z) { return &z->print_values[0]; }

// Slot access helpers.  Index i must lie within 0..mat.
inline int32_t& zumen_word(ZumenRecord* z, int word, int i) { return z->slot_array[word][i]; }
// Type word read as a signed 16-bit value (>0 head, 0 free, -1 end, -512
// continuation, other negative: delimit code).
inline int zumen_type16(const ZumenRecord* z, int i) {
    return static_cast<int16_t>(static_cast<uint16_t>(z->slot_array[0][i] & 0xFFFF));
}
inline int zumen_kind(const ZumenRecord* z, int i) { return (z->slot_array[0][i] >> 8) & 0xFF; }
inline int zumen_layer(const ZumenRecord* z, int i) { return z->slot_array[0][i] & 0xFF; }
// The type word as a file keeps it: a command mark (-2, also the marker in
// front of a selection block) is a place in a running command, never part
// of a stored drawing, so it goes out as a deleted slot.
inline int32_t zumen_type_word_for_file(int32_t word)
{
    return (word & 0xFFFF) == SLOT_COMMAND_MARK ? SLOT_FREE : word;
}
