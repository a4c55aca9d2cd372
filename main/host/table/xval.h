// The host state record Xval: the one shared state of the main program.
// The host and every plug-in compile from this header; a plug-in receives
// the record's address in StartDLL and reads and writes fields in place, so
// the field names, their order and their element types are part of the
// plug-in ABI, as fixed as the slot numbers of the callback table.
//
// 64-bit layout: fields keep the order and element types of the 32-bit
// record (int32_t for int); pointers are native, so byte offsets of fields
// after the first pointer differ from the 32-bit record.  Spare ranges that
// nothing reads are left out.  Code that addresses a field by its 32-bit byte
// offset goes through xval_layout.h, never through pointer arithmetic.
//
// Texts are zero-terminated CP932 bytes.  A "host string" is a heap text
// made by the host and entered in its registry (host_strings.h); a plug-in
// replaces one only through the host-string slots of the callback table.
// Fields marked [P] are read or written in place by the plug-ins of the
// system.
#pragma once

#include <cstdint>
#include <cstdio>

#include "main/drawlib/store/zumen_record.h"

// Records owned by other parts of the program; plug-ins only pass them on.
struct JumpList;         // the jump list of the drawing-file layer
struct TextParamSet;     // a set of text parameters (text_param_set.h)
struct FloatBar;         // a floating bar of the view
struct OffscreenBitmap;  // a bitmap with a memory device context
struct PanelControl;     // one control of the parameter panel
struct Widget;           // a widget of the view (button, list, text field)

namespace platform {
struct MemBlockEntry;
}
// Handle of a drawing in a movable memory block (see drawing_store.h).
using ZumenHandle = platform::MemBlockEntry*;
// A device context of the window system (opaque to plug-ins).
using HostDC = void*;

// Picture and mask made from a bitmap file: the picture holds the file's
// pixels with every pixel of the top-left pixel's colour turned black, the
// mask is white there and black elsewhere.
struct MaskedImage {
    OffscreenBitmap* picture;
    OffscreenBitmap* mask;
};

// One host text file handle (FILE_LIST): a null stream marks a free handle.
struct TextFile {
    std::FILE* stream;
    int32_t mode;      // 0 closed, 1 open for reading, 2 open for writing
    int32_t position;  // byte offset after the last read
    int32_t size;      // size at opening (reading), 0 for writing
};

// One button of the icon menu, and also one registration of a plug-in
// command (dll_ppcon).  All texts are host strings.
struct IconButton {
    char* name;          // export name of a plug-in command, or "C" + number
    char* dll_file;      // DLL file name with extension
    int32_t kind;        // 0 built-in, 1 plug-in, 2 command file missing
    int32_t flag;        // 1: may start while another command runs
    char* dll_folder;    // folder of the DLL, relative to exe_folder where possible
    char* label;         // menu label
    char* keys[5];       // command keys, compared with typed codes ignoring case
    OffscreenBitmap* image;  // 16 x 16 button picture, or null
};

constexpr int XVAL_ICON_BUTTONS = 640;
constexpr int XVAL_REGISTRATIONS = 32;   // dll_ppcon entries
constexpr int XVAL_MAX_REGISTRATIONS = 19;  // accepted per plug-in start
constexpr int XVAL_FILE_HANDLES = 32;
constexpr int XVAL_SIZE32 = 60120;       // size of the 32-bit record

struct Xval {
    // [P] limit on the primitives drawn in a drag preview (setting DRAG_MAX, default 500);
    // copied into the drawing context before each preview
    int32_t DRAG_MAX;
    // the jump list record (77,888 bytes, zero-filled, its first word set to 1000), allocated at
    // start-up; it also holds the JUMP settings
    JumpList* jump_list;
    // the host's text parameter set, created at start-up
    TextParamSet* text_params;
    // picture and mask of "CHKBOX4.BMP" from the system folder
    MaskedImage* check_box_image;
    // picture and mask of "RBUTTON.BMP"
    MaskedImage* right_button_image;
    // picture and mask of "IPS16.BMP"
    MaskedImage* ips16_image;
    // value cell of a panel layer field when the caller gives none
    int32_t panel_layer_value;
    // value cell of a panel group field when the caller gives none
    int32_t panel_group_value;
    // value cell of a panel colour field when the caller gives none
    int32_t panel_color_value;
    // value cell of a panel line-style field when the caller gives none
    int32_t panel_line_style_value;
    // size factor of the floating bars and pop-up pages, kept within 0.1..10 by the view
    // services (setting POPUP_BAIRITU, default 2.0)
    double panel_zoom;
    // [P] row height in pixels of the three screen text styles: style 0 the message line and
    // input boxes, style 1 the typed-command line, style 2 the parameter panel and printed text
    // (settings txm_hdist0..2, default 24)
    int32_t txm_hdist[3];
    // bold flag of the three text styles (settings txm_bold0..2, default 0)
    int32_t txm_bold[3];
    // [P] text colour (0x00BBGGRR) of the three styles (settings txm_color0..2, default
    // 0xFFFFFF)
    int32_t txm_color[3];
    // [P] host string: font face of the three styles (settings txm_font0..2, defaults "ＭＳ
    // Ｐゴシック", "ＭＳ Ｐ明朝", "ＭＳ ゴシック")
    char* txm_font[3];
    // background mode of the three styles (settings txm_back_mode0..2, defaults 1, 0, 0)
    int32_t txm_back_mode[3];
    // background colour of the three styles (settings txm_back_color0..2, default 0)
    int32_t txm_back_color[3];
    // [P] character cell width of the three styles, kept equal to txm_hdist / 2 (integer
    // division); element 2 is the panel column width
    int32_t txm_char_width[3];
    // font height of the three styles, kept equal to txm_hdist - 4
    int32_t txm_font_height[3];
    // always set to 0 together with the other style values
    int32_t txm_reserved[3];
    // text angle in degrees of the three styles (0); element 2 is the default angle of the text-
    // drawing service (slot 438)
    double txm_angle[3];
    // [P] colour of selected text (setting SEL_TEXT_COLOR, default 0)
    int32_t SEL_TEXT_COLOR;
    // four free integers for commands, read and written through the user-integer service (slot
    // 463)
    int32_t user_ints[4];
    // [P] layer shown by the first-primitive preview (slot 211); -1 all
    int32_t preview_layer;
    // 1 while a view-history step repaints (the repaint then does not record the window); 0 at
    // start
    int32_t view_history_stepping;
    // current entry 0..9 of the ring of ten remembered view windows (0 at start)
    int32_t view_history_index;
    // ring of ten remembered view windows: left edge
    int32_t view_history_x1[10];
    // the same windows: top edge
    int32_t view_history_y1[10];
    // the same windows: right edge
    int32_t view_history_x2[10];
    // the same windows: bottom edge
    int32_t view_history_y2[10];
    // host string returned by the path-part service (drive, folder, file name or extension of a
    // path); "" at start
    char* path_part_text;
    // a floating bar created at start-up besides the eight numbered ones (used by the cursor-
    // side display of the shell)
    FloatBar* spare_float_bar;
    // [P] the eight floating bars of the view, created at start-up: 2 the snap-mode bar, 3 the
    // parameter panel, 4 the pop-up menu (icon pages), 5 the information sheet; bars 2 to 5 are
    // also reachable through the fields at bytes 11288-11300
    FloatBar* float_bars[8];
    // stacking order of the floating bars (bar numbers): repaints draw them from the last entry
    // to the first, so the first entry lies on top; start 0, 3, 5, 4, 2, 1
    int32_t bar_order[8];
    // inverse of bar_order (position of each bar); start 0, 5, 4, 1, 3, 2
    int32_t bar_position[8];
    // number of entries of bar_order in use (7 at start)
    int32_t bar_order_count;
    // number of command buttons drawn on the snap-mode bar (13)
    int32_t snap_bar_count;
    // built-in command numbers shown on the snap-mode bar, each drawn with the picture of the
    // icon button whose key is "C" and that number: 10, 6, 7, 8, 9, 5, 83, 93, 122, 123, 121,
    // 178, 179
    int32_t snap_bar_commands[13];
    // the 640 icon buttons, page-major (button j of page p at index p * 20 + j); each pointer
    // owns its record
    IconButton* icon_buttons[640];
    // DLL folder of the icon button under the last click (filled by the icon-menu hit test of
    // the shell)
    char button_dll_folder[256];
    // DLL file name of that button
    char button_dll_file[256];
    // command name of that button (export name, or "C" and the command number for a built-in
    // command)
    char button_code[64];
    // registration flag of that button (1 = may run while another command runs)
    int32_t button_may_nest;
    // kind of that button (0 built-in, 1 plug-in, 2 command file missing)
    int32_t button_kind;
    // raster operations by index: 13 copy pen, 7 exclusive-or pen, 1 black, 15 merge pen
    int32_t draw_modes[4];
    // [P] Windows pen styles by line-style index 0..5: 0 solid, 0 solid, 1 dash, 2 dot, 3 dash-
    // dot, 4 dash-dot-dot (entries 6 and 7 are 0)
    int32_t pen_styles[8];
    // number of host text-file handles (32)
    int32_t file_count;
    // host text-file handles 0..31: pointers to 16-byte records {FILE* stream, int mode, int
    // position, int size}, allocated at start-up with all fields 0 (start-up message
    // "FILE_LIST() イニシャライズ開始")
    TextFile* FILE_LIST[32];
    // always 0
    int32_t reserved_6656;
    // 1: the last input event was a typed control key; the point and pick loops hand it to the
    // typed-command interpreter
    int32_t typed_key_pending;
    // [P] raw world point of the last click (converted from the screen and rounded)
    double click_x;
    // [P]
    double click_y;
    // [P] base point: the anchor of rubber bands (set from the click by the base-point service)
    double base_x;
    // [P]
    double base_y;
    // [P] line input mode: 1 polyline, 2 single line (setting POLY_LINE, default 1; a value
    // below 1 becomes 2, above 2 becomes 1)
    int32_t line_mode;
    // 1: the event router used the pending event elsewhere; the wait loops then wait again
    int32_t keep_waiting;
    // [P] the base point in screen pixels
    double base_screen_x;
    // [P]
    double base_screen_y;
    // [P] screen position in pixels (whole values) of the last input event; -2.0, -2.0 at start
    double cursor_x;
    // [P]
    double cursor_y;
    // screen position in pixels of the pending input event; -2.0 at start, -1.0 after an input
    // reset, -2.0 when Esc ends an input
    double event_x;
    double event_y;
    // [P] result of the last input: 0 none, 1 left button or point, 2 right button, end or Esc
    int32_t input_result;
    // [P] free word that plug-ins use as a second input result; the host never touches it
    int32_t plugin_input_word;
    // result code of the pending event (same codes as input_result); copied to input_result when
    // the wait ends
    int32_t event_result;
    // [P] wait mode of the input loops: 0 free the drawing's cached pens and wait for an event,
    // 1 return at once, 2 return when the point or the result changes
    int32_t nonblocking_wait;
    // copy of the cursor point taken when a wait ends
    double last_input_x;
    double last_input_y;
    // 1: a typed or queued command waits; the input wait returns and the router (slot 172) runs
    // it
    int32_t command_pending;
    // [P] phase of the default drawing-area click (1 none or first point: no rubber band while
    // waiting, 2 a rubber band runs from the last click)
    int32_t click_phase;
    // [P] 1: Shift was down at the last input event (sampled while waiting)
    int32_t shift_held;
    // [P] current snap mode 0..12 (0 grid, 1 nearest characteristic point, 2 current point, 3
    // raw point, 4..12 the snap routines of slots 221-232); a tablet button may override it
    int32_t snap_mode;
    // number of commands running (nesting depth); menu items that need an idle host are disabled
    // while it is not 0
    int32_t command_depth;
    // 1 while the parameter panel takes input
    int32_t panel_active;
    // [P] 1 while an input wait tracks the pointer: the wait sets it before its first tracker
    // call and clears it after the last; while it is 1 the tracker converts the cursor, computes
    // the snap preview (Shift held or snap mode 4) and refreshes shift_held and ctrl_held before
    // USA or USSR is called
    int32_t modifier_refresh;
    // [P] index of the primitive last written through the host (0 at start)
    int32_t last_written;
    // [P] index into draw_modes for drawing the current primitive (slots 194, 318; 3 at start);
    // also the edit mode of slot 320 (1 move by work_point, 2 and 3 scale about edit_center by
    // work_point)
    int32_t draw_mode_index;
    // [P] non-zero: the current primitive is not drawn (slot 194)
    int32_t temp_draw_off;
    // [P] panel column under the cursor (-1 outside the panel)
    int32_t panel_column;
    // [P] panel row under the cursor (-1 outside the panel)
    int32_t panel_row;
    // [P] code of the panel control or event last activated (0 none); command panels use codes
    // such as 501 for their main button
    int32_t panel_result;
    // [P] panel column of the current panel item; the label service (slot 334) and the item-
    // frame services (slots 247, 248) place their output there
    int32_t panel_item_column;
    // [P] word used only by plug-ins
    int32_t plugin_panel_word;
    // [P] panel row of the current panel item
    int32_t panel_item_row;
    // [P] work values of the intersection, projection and division snaps (slot 228 and its
    // neighbours); plug-ins read the first value
    double snap_work[11];
    // [P] a work point (x, y) kept beside the rubber-band points by the built-in drawing
    // commands and the snap routines
    double work_point[2];
    // [P] rubber-band point 1 and start of line 1 of the line services (slots 265-269)
    double rubber_x1;
    // [P]
    double rubber_y1;
    // [P] work point of the snap routines
    double snap_work_point[2];
    // [P] rubber-band point 2 and end of line 1 of the line services
    double rubber_x2;
    // [P]
    double rubber_y2;
    // [P] start of line 2 of the line services
    double line2_start[2];
    // [P] end of line 2 of the line services
    double line2_end[2];
    // offsets from the cursor of the moving rubber-band figure: a point (7328) and the box
    // corners dx1, dy1, dx2, dy2 (7344-7375)
    double rubber_offsets[6];
    // [P] first corner of the zoom box, anchor of its rubber box
    double zoom_anchor_x;
    // [P]
    double zoom_anchor_y;
    // [P] further figure parameters of the tracker's rubber-band kinds (fixed points, lengths,
    // rectangle corners and radii); plug-ins set 7408-7471 before an input call
    double rubber_params[12];
    // [P] first primitive index of a drag preview (set with rubber-band mode 2)
    int32_t drag_first;
    // [P] anchor point subtracted from the cursor for the drag preview (0, 0 at start; reset for
    // each command)
    double drag_anchor_x;
    // [P]
    double drag_anchor_y;
    // [P] pen number of the rubber-band shapes: the default width and colour of slot 314 are
    // entry rubber_pen_color of the drawing's pen_width and pen_color tables
    int32_t rubber_pen_color;
    // [P] line-style number of the rubber-band shapes: the default style of slot 314 is entry
    // rubber_cursor_kind of the drawing's pen_style table (the tracker stores the cursor or
    // rubber line-style number here)
    int32_t rubber_cursor_kind;
    // [P] raster-operation number of the rubber-band shapes: the default raster operation of
    // slot 314 is draw_modes[rubber_pen_width]
    int32_t rubber_pen_width;
    // [P] rubber-band shape: 0 line, 1 box, 2 full-screen cross hair, 3 small cross, 4 circle
    int32_t rubber_shape;
    // [P] what the tracker draws at the cursor: 1..8 the tracker's own kinds, 9 = the plug-in
    // draws it through its USA hook
    int32_t track_kind;
    // [P] cursor shape 1..5 used by the tracker's cursor drawing (other values become 1)
    int32_t cursor_kind;
    // [P] rubber band of the tracker: 0 none, 1..16 the tracker's kinds (; 2 drag preview; the
    // wait turns 1 into 16 while Shift is held or snap mode 4 is on), 13 = the plug-in draws it
    // through its USSR hook
    int32_t rubber_kind;
    // [P] line style 1..5 of the rubber band (other values become 1); the drawing's pen-style
    // table turns it into a Windows pen style
    int32_t rubber_style;
    // [P] rubber-band colour number (7 at start)
    int32_t rubber_color;
    // [P] 1 while the grid is shown: toggled by the grid switch, 0 at start; the view's redraw
    // draws the grid when it is 1 and the snapping of the shell reads it
    int32_t grid_on;
    // [P] setting GCON (default 0): the origin marks the view shows, bit 0 the drawing
    // origin, bit 1 the plotter origin, bit 2 the paste origin; set by the origins command
    int32_t GCON;
    // [P] snapped point of the last input (the raw click when no snap applies)
    double snap_x;
    // [P]
    double snap_y;
    // [P] point the current snap starts from
    double snap_from[2];
    // [P] radius of the temporary arc; also the radius found by the circle snaps
    double temp_radius;
    // [P] value returned by the message-line value input (slot 283) and used by the snap and
    // panel steps; the label service (slot 334) shows label n + 1 for a value n of 0..14
    double snap_value;
    // kind of the primitive found by the last snap pick (2 line, 3 arc ...; -1 after a
    // failed line-or-arc pick)
    double picked_kind;
    // snap mode chosen on the snap-mode floating bar
    int32_t snap_page_mode;
    // default buffer of the layer-flag text services (slots 281, 282): 256 characters '0'/'1'
    // for the shown layers
    char shown_layers_text[512];
    // the same for the locked layers
    char locked_layers_text[512];
    // [P] prompt shown in the message line (plug-ins write it before an input call)
    char prompt_text[512];
    // [P] second prompt text (hints and values shown beside the prompt)
    char prompt_text2[512];
    // [P] title of the running command, used as the head of its prompts
    char command_title[512];
    // [P] text typed into the message line; the value service (slot 335) evaluates it into
    // message_input_value and writes the formatted value back
    char message_input_text[512];
    // [P] which layer table the all-layers service (slot 156) sets: 0 or 1
    int32_t layer_flag_table;
    // [P] number of rows of the parameter panel
    int32_t panel_rows;
    // [P] number of columns of the parameter panel (24 at start)
    int32_t panel_columns;
    // [P] top-left corner of the parameter panel in character cells (column, row)
    int32_t panel_origin[2];
    // [P] screen rectangle of the parameter panel in pixels (left, top, right, bottom); the
    // panel poll compares the cursor with it
    int32_t panel_rect[4];
    // [P] drawing buffer of the view; its device context is the default of every host drawing
    // service (record of 28 bytes allocated zero at start-up)
    OffscreenBitmap* view_bitmap;
    // [P] float_bars[3]: the parameter panel (holds the SUBMENU_ colours)
    FloatBar* panel_bar;
    // float_bars[5]: the information sheet
    FloatBar* infosheet_bar;
    // [P] float_bars[2]: the snap-mode bar
    FloatBar* snap_bar;
    // [P] float_bars[4]: the pop-up (icon) menu; its button count limits the icon_buttons in
    // use; holds POPUP_APPEAR_PAGE and the extend_ settings
    FloatBar* popup_bar;
    // device context of the view window
    HostDC view_dc;
    // text cursor column of the print and input services (slots 404, 419, 422, 434, 436)
    int32_t text_col;
    // text cursor row
    int32_t text_row;
    // position (column, row) set by slot 202
    int32_t message_position[2];
    // panel text cursor (column, row) set by slot 203; the panel text services write there
    int32_t panel_text_cursor[2];
    // [P] index into draw_modes for the drawing services (0 at start)
    int32_t rop_index;
    // default pen colour (COLORREF) of the line, box and circle services
    int32_t pen_colour;
    // current line-style index into pen_styles (1 at start; values outside 0..5 become 1)
    int32_t pen_style_index;
    // pen width in pixels of the drawing services
    int32_t pen_width;
    // [P] error flag: a plug-in sets it (cleared before StartDLL) to have the runner show
    // error_text and stop; the temporary-primitive services set it when no slot is free
    int32_t error_flag;
    // [P] kind of the temporary (rubber-band) primitive: 1 line, 2 arc
    int32_t temp_kind;
    // [P] attributes of the temporary primitive, copied from the drawing's active attributes
    // when it begins
    int32_t temp_layer;
    // [P]
    int32_t temp_group;
    // [P]
    int32_t temp_colour;
    // [P]
    int32_t temp_style;
    // [P] work value of the erase commands
    int32_t erase_work;
    // [P] the current drawing context, locked for the whole run (the start-up message calls it
    // XTVPTR)
    ZumenRecord* current_drawing;
    // [P] global-memory handle of the current drawing
    ZumenHandle current_drawing_handle;
    // [P] shape values set by plug-ins; the temporary-arc service (slot 218) reads entry 3 as
    // the arc centre x, entry 4 as the radius, entry 5 as the start angle and entry 7 as the end
    // angle (radians)
    double shape_x[64];
    // [P] second shape array; entry 3 is the arc centre y
    double shape_y[64];
    // [P] start and end angle in degrees of the temporary arc
    double temp_arc_start;
    // [P]
    double temp_arc_end;
    // [P] pick and snap search distance; negative values count in screen pixels (setting
    // SEARCH_DIST, default -32)
    double SEARCH_DIST;
    // cursor kind that the view restores after start-up (3)
    int32_t default_cursor_kind;
    // highest snap mode a typed snap command may choose (12)
    int32_t max_snap_mode;
    // result of the typed-key handler for the last key (1 = it completed an input)
    int32_t typed_key_result;
    // [P] angle in radians within [0, 2*pi) of the current direction vector (slot 249 stores it)
    double rubber_angle;
    // grid pitch x and y used by the grid rounding services (slots 257, 259) and the grid
    // drawing
    double grid_pitch[2];
    // grid colour (setting MESH_COLOR; -1 becomes 0xFFFF00)
    int32_t MESH_COLOR;
    // width and height in cells of the current panel item frame (slots 247, 248)
    int32_t panel_item_size[2];
    // [P] point used only by plug-ins
    double plugin_point[2];
    // [P] four display values of the input state that the prompt services save and restore
    // around their wait (the last one places the cursor bar)
    int32_t input_display_modes[4];
    // cleared before and after each generic wait; while it is non-zero typed text is not taken
    // as a command
    int32_t typed_command_block;
    // [P] kind of the message-line input requested from slot 283 (0 text and 1..5, 11, 12 value
    // kinds)
    int32_t message_input_kind;
    // state of the message-line input (2 = a typed value is pending)
    int32_t message_input_state;
    // number of commands registered so far by the plug-in being started (set to 0 before
    // StartDLL; registration is refused once it exceeds 18, so at most 19)
    int32_t dll_ppcon_count;
    // registration records of the plug-in being started, allocated at start-up as empty
    // IconButtons; registration number n (from 0) fills entry n
    IconButton* dll_ppcon[32];
    // full path of the plug-in DLL being run
    char dll_path[512];
    // folder of the main program
    char exe_folder[512];
    // [P] folder of the running command's DLL (the system folder while a built-in command runs)
    char dll_folder[512];
    // the system folder: SYS_STRING of the folder settings file made absolute against exe_folder
    // (default "STD_SYS\\")
    char system_folder[512];
    // [P] settings file of the running command: the DLL path with the extension ".INI";
    // system_folder + "TOV_V3.INI" while idle or during a built-in command
    char ini_path[512];
    // [P] name of the running command (its export name, or the code of a built-in command;
    // "CONFIG" while idle); the default section of the settings services
    char command_name[256];
    // path without extension of the current button page: the page file is this path with ".CTL",
    // its picture file this path with ".BMP"
    char button_page_name[512];
    // [P] the host's own settings file: system_folder + "TOV_V3.INI" (kept unchanged during
    // command runs)
    char host_ini_path[512];
    // the host's default section "CONFIG"
    char host_section[256];
    // [P] folder that PDF output goes to (taken from the drawing's folder by the print menu)
    char pdf_output_folder[640];
    // year, month, day and yyyymmdd of today, refreshed before every StartDLL
    int32_t today[4];
    // [P] title of the plug-in, written by StartDLL ("Who am I ?" after start-up; the runner
    // sets "不明" before each StartDLL)
    char plugin_title[512];
    // [P] description of the plug-in, written by StartDLL ("Help Me !" after start-up; the
    // runner sets "なし" before each StartDLL)
    char plugin_description[1032];
    // [P] host version that the plug-in requires, written by StartDLL
    double plugin_version;
    // reserved
    uint8_t reserved[20];
    // error text shown by the runner under the title "エラー" when error_flag is set ("ERROR" at
    // start)
    char error_text[512];
    // [P] target (selection) mode 0..9 of the selection service (slot 300); values outside 0..9
    // become 1 (setting TAGMD, default 0)
    int32_t TAGMD;
    // [P] setting TAGCH (default 0)
    int32_t TAGCH;
    // [P] setting TAGSEG (default 1)
    int32_t TAGSEG;
    // [P] setting TAGLAY (default 1)
    int32_t TAGLAY;
    // [P] index just behind the text last written by the text services (0 after a failed write);
    // the range services (slots 316-329) take it as the first index of the command's range
    int32_t last_text_end;
    // [P] last primitive index of the command's current range
    int32_t range_last;
    // [P] target index for moving the range (slot 323)
    int32_t range_target;
    // index found by the nearest-primitive service (slot 329), -1 when none
    int32_t found_index;
    // [P] extents of the range (x1, y1, x2, y2) computed by slot 322
    int32_t range_extents[4];
    // [P] work value of the selection services
    int32_t selection_work;
    // distance of the primitive found by the pick services (slots 188, 189, 222-231, 285, 286)
    double pick_distance;
    // [P] rectangle (x1, y1, x2, y2) of the area selections
    double selection_rect[4];
    // [P] the five arguments of the attribute-change service (slot 316)
    int32_t change_values[5];
    // layer chosen by the layer selections
    int32_t selection_layer;
    // [P] paint (fill) display mode (setting PAINTMODE, default 1)
    int32_t PAINTMODE;
    // 1 draws all lines and texts in XVAL_DISP_LINE_COLOR (setting DISP_LINE_COLOR_MODE, default
    // 0)
    int32_t DISP_LINE_COLOR_MODE;
    // colour of that override (setting XVAL_DISP_LINE_COLOR, default 0xFFFFFF); copied into the
    // drawing's line and text colour overrides, which are -1 while DISP_LINE_COLOR_MODE is 0
    int32_t XVAL_DISP_LINE_COLOR;
    // [P] offset at which the current primitive is drawn by slots 211 and 318
    int32_t temp_offset_x;
    // [P]
    int32_t temp_offset_y;
    // [P] centre (x, y) of the scale and rotate services (slots 320, 326, 327)
    int32_t edit_center[2];
    // mode and option handed to the open-or-save service of slot 277 (which takes the path from
    // prompt_text)
    int32_t file_service_args[2];
    // its result: 0 done, -1 failed
    int32_t file_service_result;
    // [P] first index of the block that the last selection or gather produced (gathered
    // primitives lie after the list's end marker)
    int32_t block_first;
    // [P] last index of that block
    int32_t block_last;
    // [P] index just after that block, where the selection services put an end marker
    int32_t block_end;
    // [P] rotation angle in degrees of slot 327
    double edit_angle;
    // rotation angle in hundredths of a degree of slot 326
    int32_t edit_angle_hundredths;
    // sixteen label texts; the label service (slot 334) shows label n + 1 for a value n of 0..14
    // in snap_value; all are "xxxx" at start except labels 0 to 3, which start-up sets to fixed
    // short texts
    char value_labels[16][256];
    // value of the message-line input as evaluated by slot 335
    double message_input_value;
    // the typed-command text being entered (empty at start)
    char typed_text[256];
    // 1: typed keys run the command strings of the key tables (1 at start)
    int32_t key_assign_on;
    // key strings of function keys 0..15 (settings FuncCode 0..15 of section C107), taken after
    // the prefix 255 in the key queue
    char* function_keys[16];
    // key strings of Ctrl + key code 0..255 (settings CTRLCode), taken after the prefix 254
    char* ctrl_keys[256];
    // key strings of the key codes 0..255 (settings KeyCode), used while no typed text is being
    // entered
    char* char_keys[256];
    // the typed-command text last run (kept when the text is emptied)
    char last_typed_text[256];
    // [P] non-zero: the view may not be repainted now (the repaint services play the warning
    // sound instead)
    int32_t drawing_locked;
    // work value of the view
    int32_t view_work;
    // [P] table of numeric options 1..250 that the typed assignment of ("SET", the number, "="
    // and a value) reads and writes (entry 20 is also copied into the drawing); the named SETBL
    // settings live in it: 5 PANN_RATIO, 6 ZOOM_RATIO, 7 PANN_MODE, 8 PANN_DIST_X, 9
    // PANN_DIST_Y, 11 WINC_SHOW, 12 c_SETBL_ZOOM_MAX_RATIO (fit_margin), 13 c_SETBL_POPUP_PAGE,
    // 14 c_SETBL_ROTATE_ANGLE, 15 c_SETBL_SHIFT_SNAP, 21 c_SETBL_TEN_DAYS, 90
    // c_SETBL_STEP_ANGLE, 91 c_SETBL_STEP_KOUBAI, 92 c_SETBL_STEP_UNIT, 93 c_SETBL_STEP_DISP, 94
    // c_SETBL_STEP_SW, 95 c_SETBL_USE_LEADS, 96 c_SETBL_USE_ESCOUT, 97 c_SETBL_LAYERJUNNDISP
    // (entry n at byte 43904 + 8n)
    double setbl[251];
    // work values of the typed control-key handler
    double typed_key_work[2];
    // command request: DLL folder (relative to the program folder or absolute; empty for built-
    // in commands)
    char request_dll_folder[256];
    // command request: DLL file name
    char request_dll_file[64];
    // command request: command name (export name, or "C" and the command number for a built-in
    // command)
    char request_code[64];
    // command request: 0 built-in, 1 plug-in, 2 command file missing
    int32_t request_kind;
    // command request: 1 = may start while other commands run
    int32_t request_may_nest;
    // result of the last view-window setting (1, or 0 when the scale had to be limited)
    int32_t last_window_result;
    // number of widgets in the widget list (at most 1024; 0 at start)
    int32_t widget_count;
    // origin added to widget positions (settings BUTTON_CONTROL_X0 and BUTTON_CONTROL_Y0);
    // zeroed when a top-level command starts
    int32_t button_control_x0;
    int32_t button_control_y0;
    // class-library module state of the main program, stored before a DLL is loaded
    void* module_state;
    // four colours set at start-up (0xC0C0C0, 0, 0xFFFFFF, 0x7F7F7F) and not read
    int32_t panel_colors[4];
    // [P] file selection (slot 360): folder (kept in the command's settings file under
    // SEL_D_STRING when sel_use_ini is 1)
    char sel_folder[512];
    // [P] file selection: file name (SEL_F_STRING, default "*")
    char sel_file[64];
    // [P] file selection: extension (SEL_EX_STRING, default ".*")
    char sel_ext[32];
    // [P] 1: the file selection takes its start values from the command's settings file and
    // writes the chosen ones back
    int32_t sel_use_ini;
    // [P] file selection: dialog title
    char sel_title[128];
    // [P] file selection result: 1 chosen, 2 cancelled
    int32_t sel_result;
    // set to 9 after each file selection
    int32_t sel_done_code;
    // [P] file selection: filter text (emptied after each selection)
    char sel_filter[512];
    // size factor of the cursor bar (setting YUBI_BAIRITU, default 1.5)
    double YUBI_BAIRITU;
    // setting BTN_WIDTH (default 0)
    int32_t BTN_WIDTH;
    // [P] 1: Ctrl was down at the last input event
    int32_t ctrl_held;
    // [P] drag preview transform: offset x and y, scale x and y, angle (0, 0, 1, 1, 0 at start)
    double drag_dx;
    // [P]
    double drag_dy;
    // [P]
    double drag_sx;
    // [P]
    double drag_sy;
    // [P]
    double drag_angle;
    // [P] drawing modified flag
    int32_t changed_flag;
    // zeroed for the run of each command and restored after it
    int32_t command_scratch;
    // the user folder: USER_STRING of the folder settings file made absolute against exe_folder
    // (default "STD_SYS\\")
    char user_folder[512];
    // view option, 1 at start
    int32_t view_option;
    // school mode: the student number of the login (USER_ID.INI, section PROTECT,
    // key TOV_USER_NUMBER), 0 when none
    int32_t student_number;
    // user information strings (host strings): name, section, house, first address line,
    // telephone, fax
    char* user_info[6];
    // [P] cursor position inside the parameter panel in pixels (x, y), set by the panel poll
    int32_t panel_cursor_offset[2];
    // [P] host string used by printing through the view (0 at start)
    char* print_text;
    // list of selected file names (host strings); all null at start
    char* sel_file_list[1024];
    // number of entries of sel_file_list (0 at start)
    int32_t sel_file_count;
    // folder of the undo snapshot files: UNDO_PATH of the folder settings file made absolute
    // against exe_folder (default "STD_SYS\\")
    char undo_folder[512];
    // further user information strings: second address line, postal code
    char* user_info2[2];
    // path of the user information file (system_folder + "USER_ID.INI")
    char* user_info_path;
    // lines of the clipboard text (host strings; slot 490)
    char** clipboard_lines;
    // number of clipboard_lines
    int32_t clipboard_line_count;
    // allocated entries of clipboard_lines (grows in steps of 256)
    int32_t clipboard_line_capacity;
    // number of files found by the folder scan (slot 492)
    int32_t folder_file_count;
    // allocated entries of the three lists below (grows in steps of 256)
    int32_t folder_file_capacity;
    // file names (host strings)
    char** folder_file_names;
    // file sizes in bytes
    int32_t* folder_file_sizes;
    // last-write dates as yyyymmdd
    int32_t* folder_file_dates;
    // [P] a second text parameter set created at start-up
    TextParamSet* text_params2;
    // 1: starting a command with the right button shows its help (setting HELP_SW, default 0)
    int32_t help_mode;
    // dash patterns of the line styles 0..8, sixteen values each ("LineStyle" lines)
    double line_style_patterns[9][16];
    // three integers per pen number 0..15 ("PenColor" lines), copied into the drawing's colour
    // tables
    int32_t pen_values[3][16];
    // two integers per single-byte font slot 0..15 ("AnkFont" lines)
    int32_t ank_font_values[2][16];
    // face name per single-byte font slot (host strings)
    char* ank_font_faces[16];
    // two integers per double-byte font slot 0..15 ("KanjiFont" lines)
    int32_t kanji_font_values[2][16];
    // face name per double-byte font slot (host strings)
    char* kanji_font_faces[16];
    // [P] setting v2_genten (default 0)
    int32_t v2_genten;
    // [P] print scale factor (setting print_bairitu, default 1.0)
    double print_bairitu;
    // [P] setting print_bairitu_sw (default 0)
    int32_t print_bairitu_sw;
    // [P] print the date (setting print_date_sw, default 0)
    int32_t print_date_sw;
    // position of the printed date (setting print_date_pos, default 0)
    int32_t print_date_pos;
    // text height of the printed date (setting print_date_height, default 2.5)
    double print_date_height;
    // [P] print the file name (setting print_file_name_sw, default 0)
    int32_t print_file_name_sw;
    // its position (setting print_file_name_pos, default 0)
    int32_t print_file_name_pos;
    // its text height (setting print_file_name_height, default 2.5)
    double print_file_name_height;
    // [P] print the student line (setting print_gakusei_sw, default 0)
    int32_t print_gakusei_sw;
    // its position (setting print_gakusei_pos, default 1)
    int32_t print_gakusei_pos;
    // its text height (setting print_gakusei_height, default 2.5)
    double print_gakusei_height;
    // [P] print fills (setting print_nurikomi_sw, default 1)
    int32_t print_nurikomi_sw;
    // [P] print images (setting print_bmp_sw, default 1)
    int32_t print_bmp_sw;
    // [P] image display mode (setting BMP_MODE, default 1)
    int32_t BMP_MODE;
    // [P] input-mode values of the text and value input services (slots 283, 356): the mode in
    // force, the mode for text, the default mode (0, 1, 1 at start)
    int32_t input_modes[3];
    // setting print_rotate_sw (default 0)
    int32_t print_rotate_sw;
    // [P] version of the host, 102.348, set when the view starts; compared with plugin_version
    // by the runner
    double host_version;
    // [P] keep a backup when saving (setting back_up_sw, default 0)
    int32_t back_up_sw;
    // option of the file manager and the drawing list
    int32_t file_list_option;
    // first value of the "ParamI" line of the line and text settings
    int32_t param_i;
    // pen width per pen number 0..15 in millimetres (0.1 when the settings file is missing)
    double pen_widths[16];
    // a further integer per pen number ("PenColor" lines; 0 when the file is missing)
    int32_t pen_extra[16];
    // [P] file selection mode: 1 open, 2 save (reset to 0 after each selection)
    int32_t sel_mode;
    // length of the small cross mark (setting short_cross_length, default 32)
    int32_t short_cross_length;
    // its line width (setting short_cross_width, default 1)
    int32_t short_cross_width;
    // setting bmp_diza_sw (default 0)
    int32_t bmp_diza_sw;
    // setting bmp_diza_dpi (default 0; a value above 100 becomes 1)
    int32_t bmp_diza_dpi;
    // [P] settings TAG_L, TAG_C, TAG_S (read, then set to 0 at start-up)
    int32_t TAG_L;
    // [P]
    int32_t TAG_C;
    // [P]
    int32_t TAG_S;
    // [P] setting TAGEXT (read, then set to 0 at start-up)
    int32_t TAGEXT;
    // setting print_bmp_color_level (read, then set to 1)
    int32_t print_bmp_color_level;
    // setting disp_bmp_color_level (read, then set to 1)
    int32_t disp_bmp_color_level;
    // open a start drawing when the program starts (setting LOAD_ON_EXEC of section START_UP,
    // default 1)
    int32_t LOAD_ON_EXEC;
    // setting cpu_megahz (default 166)
    double cpu_megahz;
    // setting pann_interval_sec (default 0)
    double pann_interval_sec;
    // running y position of the text-writing services
    double print_y;
    // a second converted copy of the first sixteen group-key strings (freed at shut-down,
    // otherwise not read)
    char* group_keys_copy[16];
    // placement origin point (x, y) of the placement-origin command
    double placement_origin[2];
    // [P] the value of pi used for degree conversion (3.141592653589793)
    double pi_value;
    // [P] first index of the block gathered by slots 310 and 311
    int32_t gather_first;
    // [P] two host strings of the view (0 at start, freed at shut-down): [0] the path last
    // opened through the window's document route (File > Open, a drop; last_opened_path, read by
    // the image viewer), [1] the same relative to the drawing's folder
    char* view_strings[2];
    // setting arc_by_line (default 0)
    int32_t arc_by_line;
    // [P] setting paper_flame_layer_sw (default 0)
    int32_t paper_flame_layer_sw;
    // [P] setting paper_flame_layer_number (default 200)
    int32_t paper_flame_layer_number;
    // [P] setting control_text_write (default 1)
    int32_t control_text_write;
    // [P] setting control_text_read (default 1)
    int32_t control_text_read;
    // work value of printing through the view
    int32_t print_view_work;
    // [P] setting last_win_dot_sw (default 0)
    int32_t last_win_dot_sw;
    // [P] setting paint_flame_sw (default 1)
    int32_t paint_flame_sw;
    // start drawings (host strings; settings start_file_name1 and start_file_name2 of section
    // START_UP, default system_folder + "start.gyw")
    char* start_file_name1;
    char* start_file_name2;
    // [P] host string: the file path last chosen in the file browser (slot 516), which the save
    // confirmation also takes; null at start, freed at shut-down
    char* file_browse_path;
    // 1: the next command may start only when no command runs; cleared after each run
    int32_t no_nest_next;
    // setting text_orgin_disp_sw (default 1)
    int32_t text_orgin_disp_sw;
    // setting text_orgin_disp_size (default 1.0)
    double text_orgin_disp_size;
    // host string: command string waiting to be run by the runner ("" when none)
    char* queued_command;
    // number of entries of command_enable (500)
    int32_t command_enable_count;
    // command-enable flags, one per command number, all 1 at start (start-up message
    // "Xval->command_enable[ii]")
    int32_t* command_enable;
    // [P] setting TAG_SELECT_AREA (default 0)
    int32_t TAG_SELECT_AREA;
    // [P] setting TAG_KIRITORI_METHOD (default 0)
    int32_t TAG_KIRITORI_METHOD;
    // [P] settings TAG_KIRITORI_BASE_1 and TAG_KIRITORI_BASE_2 (default 0)
    int32_t TAG_KIRITORI_BASE_1;
    // [P]
    int32_t TAG_KIRITORI_BASE_2;
    // [P] setting TAG_KIRITORI_SEL_OBJECT (default 0)
    int32_t TAG_KIRITORI_SEL_OBJECT;
    // [P] points picked by the area selections
    double selection_points[4];
    // setting bmp_diza_akaruku (default 0)
    int32_t bmp_diza_akaruku;
    // [P] setting read_view_mode (default 0)
    int32_t read_view_mode;
    // show the scale in the window title (setting disp_scale_sw, default 1)
    int32_t disp_scale_sw;
    // setting undo_file_nokosu_kazu (default 0)
    int32_t undo_file_nokosu_kazu;
    // setting undo_file_nokosu_nissuu (default 1)
    int32_t undo_file_nokosu_nissuu;
    // 1: the last input came from the tablet
    int32_t tablet_input;
    // tablet state (0 at start)
    int32_t tablet_work;
    // tablet mapping values (cleared when the tablet closes)
    double tablet_mapping[2];
    // tablet state cleared when the tablet closes
    int32_t tablet_open;
    // point delivered by the tablet
    double tablet_point[2];
    // puck button of the last tablet input (0 mouse); cleared after each click
    int32_t click_action;
    // [P] setting dxf_extention_sw (default 0)
    int32_t dxf_extention_sw;
    // [P] setting read_ext_change_sw (default 0)
    int32_t read_ext_change_sw;
    // setting print_real_sw of section SETTEI (default 1)
    int32_t print_real_sw;
    // setting print_name_use_0pen_sw of section SETTEI (default 0)
    int32_t print_name_use_0pen_sw;
    // second value of the "ParamI" line of the line and text settings
    int32_t param_i2;
    // [P] key strings of the wheel and middle-button events (settings IntelliCode 0..15): 0
    // wheel forward, 1 wheel back, 2 middle-button click, 3 Ctrl + wheel forward, 4 Ctrl + wheel
    // back
    char* wheel_keys[16];
    // host string: DLL path of the queued command ("" when none)
    char* start_dll_path;
    // [P] 1 when all eight imaging-kit files are present; the image services do nothing
    // otherwise
    int32_t image_kit_on;
    // [P] setting disp_moji_max_size (default 8000), copied into the drawing
    int32_t disp_moji_max_size;
    // colour used by the image services (0xFFFFFF at start)
    int32_t image_back_color;
    // the three group keys that the panel control service stamps on each new control (slot 584
    // sets them)
    int32_t panel_group_keys[3];
    // colour source of the panel base: 0 SUBMENU_BIG_COLOR, 1 the drawing's background colour, 2
    // submenu_base_col (setting submenu_base_type, default 0)
    int32_t submenu_base_type;
    // setting submenu_base_col (default 0)
    int32_t submenu_base_col;
    // host string: code of the running command ("XtovCreate_now" at start)
    char* current_command;
    // host string: code of the command that ran before it ("XtovCreate_old" at start)
    char* previous_command;
    // setting work_hDC_limit_size (default 3600), copied into the drawing
    int32_t work_hDC_limit_size;
    // device context of a 16 x 16 work bitmap created at start-up, copied into the drawing
    HostDC work_dc;
    // [P] host string holding CR LF
    char* line_end_text;
    // [P] setting lf_height_type (default 0), copied into the drawing
    int32_t lf_height_type;
    // [P] filter value of the filtered pick (slot 286)
    int32_t pick_filter;
    // setting in_device_mode (default 0)
    int32_t in_device_mode;
    // setting print_lock_sw (default 1)
    int32_t print_lock_sw;
    // [P] setting dual_save_sw_00 (default 0)
    int32_t dual_save_sw_00;
    // [P] host string: setting dual_save_path_00 (default "")
    char* dual_save_path_00;
    // setting crt_dpi (default 100, taken as an integer), copied into the drawing
    double crt_dpi;
    // setting inputsub_draw_sw (default 0)
    int32_t inputsub_draw_sw;
    // setting inputsub_black_sw (default 0)
    int32_t inputsub_black_sw;
    // setting disp_pen_width (default 0); the drawing's pen-width override becomes -1 when it is
    // non-zero, else 1
    int32_t disp_pen_width;
    // 1: the view painting marks the window centre with a small cross
    int32_t center_mark_on;
    // setting mru_size (default 16)
    int32_t mru_size;
    // setting popup_full_color_sw (default 0)
    int32_t popup_full_color_sw;
    // two host strings of the printing services ("" at start)
    char* print_strings[2];
    // setting ext_pen_sw (default 0)
    int32_t ext_pen_sw;
    // 1: the view shows the drawing on white paper
    int32_t paper_view;
    // the drawing's background colour saved while paper_view is 1; shut-down puts it back
    int32_t paper_saved_back_color;
    // setting able_paper_size_sw (default 0)
    int32_t able_paper_size_sw;
    // setting c96_gamen_disp_sw (default 1)
    int32_t c96_gamen_disp_sw;
    // setting link_line_disp_sw (default 0), copied into the drawing
    int32_t link_line_disp_sw;
    // setting arc_snap_angle_sw (default 0)
    int32_t arc_snap_angle_sw;
    // setting arc_snap_angle_deg (default 45); the drawing's arc snap angle is this value when
    // arc_snap_angle_sw is 1, else 90
    double arc_snap_angle_deg;
    // [P] index of the temporary primitive after its last rewrite (-1 at start)
    int32_t temp_copy_index;
    // [P] its seven slot words after the last rewrite
    int32_t temp_copy_words[7];
    // setting drag_zoom_sw (default 2); 1 makes a middle-button drag zoom
    int32_t drag_zoom_sw;
    // setting mesh_size (default 1, at least 1)
    int32_t mesh_size;
    // copy of mesh_size used by the grid drawing
    int32_t mesh_size_in_use;
    // device context handed to UDRAW
    HostDC udraw_dc;
    // number of group-key strings (20)
    int32_t group_key_count;
    // the 20 group-key strings (settings GuncCode 0..19)
    char** group_keys;
    // settings print_date_offset_x and print_date_offset_y of section SETTEI (default 0)
    double print_date_offset_x;
    double print_date_offset_y;
    // setting del_equ_arc (default 1)
    int32_t del_equ_arc;
    // 1: the local-network link is on (setting winsock_use, default 0)
    int32_t winsock_use;
    // setting back_screen_sw (default 1): the view draws into a second buffer
    int32_t back_screen_sw;
    // back buffer of the double-buffer view mode (null while that mode is off;); freed at shut-
    // down
    OffscreenBitmap* back_buffer;
    // entries of buffer_marks (256)
    int32_t buffer_mark_capacity;
    // current entry of buffer_marks (0)
    int32_t buffer_mark_index;
    // 256 ints allocated at start-up, entry 0 set to 1; used by the double-buffer view
    int32_t* buffer_marks;
    // 1: run the display procedures of the name list after each full redraw (setting
    // udisp_proc_on, default 0)
    int32_t udisp_proc_on;
    // number of names in the name list
    int32_t name_list_count;
    // allocated entries of the name list
    int32_t name_list_capacity;
    // the name list: display-procedure names (host strings; setting udisp_proc_name)
    char** name_list;
    // [P] 1: printing goes to a PDF file
    int32_t pdf_output_sw;
    // [P] 1: continuous printing writes one PDF file per drawing
    int32_t pdf_separate_sw;
    // [P] pages of the next PDF file (set before the job begins)
    int32_t pdf_page_count;
    // number of bands a page is printed in: paper width x height in dots at pdf_dpi / 3871000,
    // at least 1
    int32_t print_band_count;
    // paper size in millimetres derived from paper_width2 and prev_paper_tate (the other side is
    // paper_width2 / sqrt 2)
    double print_paper_width_mm;
    double print_paper_height_mm;
    // [P] setting pdf_dpi of section C38 (default 400)
    int32_t pdf_dpi;
    // setting print_date_offset_sw of section SETTEI (default 0)
    int32_t print_date_offset_sw;
    // [P] setting papaer_size_code2 of section C38 (default 5)
    int32_t papaer_size_code2;
    // [P] setting prev_paper_tate of section C38 (default 0): 0 landscape (width =
    // paper_width2), 1 portrait
    int32_t prev_paper_tate;
    // [P] setting paper_width2 of section C38 (default 297)
    double paper_width2;
    // [P] host string: setting pdf_soeji of section C38 (default "")
    char* pdf_soeji;
    // setting layer_junn_disp_direction (default 0)
    int32_t layer_junn_disp_direction;
    // buttons of the first icon tool bar (20)
    int32_t bar1_button_count;
    // icon page shown on the first icon tool bar
    int32_t bar1_page;
    // buttons of the second icon tool bar (20)
    int32_t bar2_button_count;
    // icon page shown on the second icon tool bar
    int32_t bar2_page;
    // when this and find_dll_file are not empty, the icon-button search matches only buttons of
    // that DLL folder
    char find_dll_folder[512];
    // DLL file filter of the icon-button search
    char find_dll_file[512];
    // setting not_paint_close_sw (default 0), copied into the drawing
    int32_t not_paint_close_sw;
    // setting snap_error_not_musi (default 0): no warning sound on a failed snap when non-zero
    int32_t snap_error_not_musi;
    // setting TAG_O (read, then set to 0 at start-up)
    int32_t TAG_O;
    // 1: host strings are entered in the tracked-allocation table (set first at start-up;)
    int32_t alloc_tracking_on;
    // number of tracked blocks
    int32_t alloc_table_count;
    // allocated entries of alloc_table
    int32_t alloc_table_capacity;
    // tracked heap blocks sorted by ascending address
    void** alloc_table;
    // zeroed at start-up; set, tested and cleared by the undo checkpoint (slot 471)
    int32_t undo_flag;
};

static_assert(sizeof(int) == 4, "the record's ints are 32-bit");
static_assert(sizeof(double) == 8);
