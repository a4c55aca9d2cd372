// The wrappers of host_wrappers.h.  Built into the main program (with the
// host's table as default) and, hidden, into every plug-in.
#include "main/host/table/host_wrappers.h"

#if !defined(QV_HW_PLUGIN_MODULE)
#include "main/host/state/host_state.h"
#endif

namespace {

// Internal linkage gives each module that builds this file its own pointer, so setting the table
// in one plug-in leaves the main program and the other plug-ins untouched. Null means that no
// table has been set.
Xproc* g_table = nullptr;

}  // namespace

// Keeps the pointer only and neither copies nor checks the table, so the table must outlive the
// wrapper calls that follow. Null is accepted: in the main program it brings back the host's own
// table, in a plug-in it leaves the wrappers with nothing to call through.
void hw_set_table(Xproc* table)
{
    g_table = table;
}

// The wrappers ask here again on each call and keep no copy, so a newly set table takes effect
// from the next call on.
Xproc* hw_table()
{
#if !defined(QV_HW_PLUGIN_MODULE)
    // The fallback is not stored in g_table, so it follows whatever host_xproc returns at that
    // moment, and a table set explicitly still wins. A plug-in build leaves this line out together
    // with the include of host_state.h, and so does not need host_xproc when it is linked.
    if (g_table == nullptr) return host_xproc();
#endif
    // In a plug-in this is null until hw_set_table has run. The wrappers use the result without a
    // test, so that call has to come before the other hw_ functions.
    return g_table;
}

// The wrappers below follow this pattern: fetch the table, call the entry named like the wrapper
// without hw_, pass the arguments in the same order and hand back the result unchanged. The entry
// itself is not tested for null, so the table has to have it filled in. A call through a function
// pointer cannot use default arguments, which is why each argument is written out.
double hw_xtov_function(ZumenRecord* z, const char* keyword, double value, const char* text)
{
    return hw_table()->xtov_function(z, keyword, value, text);
}

// Rows come before columns and the position comes last; with four ints side by side a swapped pair
// still compiles.
void hw_panel_begin(int rows, int columns, int x, int y)
{
    hw_table()->panel_begin(rows, columns, x, y);
}

// The text leads and the index follows it. Position, sizes, spacing and angles are doubles, while
// index, conversion and font_word are ints.
int hw_host_add_text_with_defaults(const char* text, int index, int conversion, double x, double y,
                                   double width, double height, double spacing, double angle_a,
                                   double angle_s, int font_word)
{
    return hw_table()->host_add_text_with_defaults(text, index, conversion, x, y, width, height,
                                                   spacing, angle_a, angle_s, font_word);
}

// Apart from index, which selects what is read, the parameters are addresses in the caller's
// memory for the results. No buffer length goes along, so the caller has to provide room for the
// whole text.
int hw_host_get_text_primitive(char* buffer, int index, int* kind, double* x, double* y,
                               double* width, double* height, double* spacing, double* angle_a,
                               double* angle_s, int* flags)
{
    return hw_table()->host_get_text_primitive(buffer, index, kind, x, y, width, height, spacing,
                                               angle_a, angle_s, flags);
}

// The short form without format and colour; it has its own table entry and does not go through
// panel_append_text.
void hw_panel_append_text_plain(const char* text, int cells)
{
    hw_table()->panel_append_text_plain(text, cells);
}

// The colour stands before the cell count, and both are ints, so keep their order when adding a
// call.
void hw_panel_append_number(double value, const char* format, int color, int cells)
{
    hw_table()->panel_append_number(value, format, color, cells);
}

void hw_panel_append_text(const char* text, const char* format, int color, int cells)
{
    hw_table()->panel_append_text(text, format, color, cells);
}

int hw_panel_refresh_row(int row)
{
    return hw_table()->panel_refresh_row(row);
}

void hw_host_clear_panel_bitmaps(int color)
{
    hw_table()->host_clear_panel_bitmaps(color);
}

// One entry serves the different control types, which is why the list holds two int addresses, two
// double addresses and a text address at once. The wrapper passes the addresses and not the
// values, so the host works on the caller's own variables. The text goes as char**, which lets the
// host replace the string pointer itself and not just its characters.
int hw_panel_add_control(int row, int first_column, int last_column, int type, int style,
                         const char* label, double number1, double number2, double low, double high,
                         int* int_variable, int* int_variable2, double* double_variable,
                         double* double_variable2, char** text_variable, int key, double x, double y,
                         double width, double height)
{
    return hw_table()->panel_add_control(row, first_column, last_column, type, style, label,
                                         number1, number2, low, high, int_variable, int_variable2,
                                         double_variable, double_variable2, text_variable, key, x,
                                         y, width, height);
}

// The check variable is an int even though the row edits a double, and it stands before the two
// check values that belong to it. The variable and its reference are both double addresses and
// easily swapped.
int hw_panel_add_real_row(int row, const char* label, double label_step, int* check_variable,
                          int check_value_a, int check_value_b, double* variable,
                          double* reference_variable, double low, double high, double step,
                          double default_value, int subtype, int first_column, int last_column)
{
    return hw_table()->panel_add_real_row(row, label, label_step, check_variable, check_value_a,
                                          check_value_b, variable, reference_variable, low, high,
                                          step, default_value, subtype, first_column, last_column);
}

// The integer twin of hw_panel_add_real_row: label_step, variable and reference_variable are int
// here, yet low, high, step and default_value remain doubles, so a limit of 2.5 reaches the table
// uncut.
int hw_panel_add_int_row(int row, const char* label, int label_step, int* check_variable,
                         int check_value_a, int check_value_b, int* variable,
                         int* reference_variable, double low, double high, double step,
                         double default_value, int subtype, int first_column, int last_column)
{
    return hw_table()->panel_add_int_row(row, label, label_step, check_variable, check_value_a,
                                         check_value_b, variable, reference_variable, low, high,
                                         step, default_value, subtype, first_column, last_column);
}

// The labels are separate parameters and not an array, so all twenty go along in every call; the
// wrapper neither counts them nor stops at a null one. A label added or dropped here needs the
// same change in the type of the table entry.
int hw_panel_add_option_row(int row, int* variable, int base_value, int key, const char* label1,
                            const char* label2, const char* label3, const char* label4,
                            const char* label5, const char* label6, const char* label7,
                            const char* label8, const char* label9, const char* label10,
                            const char* label11, const char* label12, const char* label13,
                            const char* label14, const char* label15, const char* label16,
                            const char* label17, const char* label18, const char* label19,
                            const char* label20)
{
    return hw_table()->panel_add_option_row(row, variable, base_value, key, label1, label2, label3,
                                            label4, label5, label6, label7, label8, label9, label10,
                                            label11, label12, label13, label14, label15, label16,
                                            label17, label18, label19, label20);
}

// Takes the labels of hw_panel_add_option_row, but with first_column and last_column between the
// row and the variable, for buttons that fill only a part of the row.
int hw_panel_add_option_buttons(int row, int first_column, int last_column, int* variable,
                                int base_value, int key, const char* label1, const char* label2,
                                const char* label3, const char* label4, const char* label5,
                                const char* label6, const char* label7, const char* label8,
                                const char* label9, const char* label10, const char* label11,
                                const char* label12, const char* label13, const char* label14,
                                const char* label15, const char* label16, const char* label17,
                                const char* label18, const char* label19, const char* label20)
{
    return hw_table()->panel_add_option_buttons(
        row, first_column, last_column, variable, base_value, key, label1, label2, label3, label4,
        label5, label6, label7, label8, label9, label10, label11, label12, label13, label14,
        label15, label16, label17, label18, label19, label20);
}

// Takes the same three kinds of address as hw_panel_add_control. What counts is the address and
// not the value behind it, so passing the address of a copy would name another variable.
int hw_panel_refresh_bound_controls(int* int_variable, double* double_variable, char** text_variable)
{
    return hw_table()->panel_refresh_bound_controls(int_variable, double_variable, text_variable);
}

int hw_file_open_drawing(ZumenRecord* z, const char* path, int mode, int option)
{
    return hw_table()->file_open_drawing(z, path, mode, option);
}

// A double and a flag follow the mode here, where hw_file_open_drawing has a single int named
// option.
int hw_file_save_drawing(ZumenRecord* z, const char* path, int mode, double value, int flag)
{
    return hw_table()->file_save_drawing(z, path, mode, value, flag);
}

// Holds the arguments of the open and the save wrapper together: option as in the first, value and
// flag as in the second. The wrapper does not choose between opening and saving; it passes
// everything on and leaves that to the table function.
int hw_open_or_save_drawing(ZumenRecord* z, const char* path, int mode, int option, double value,
                            int flag)
{
    return hw_table()->open_or_save_drawing(z, path, mode, option, value, flag);
}

// Both texts are writable and supplied by the caller.
void hw_layer_flags_to_text(char* shown, char* locked)
{
    hw_table()->layer_flags_to_text(shown, locked);
}

// The reverse direction: the texts are const and serve as input. The order is the same in both
// wrappers, shown before locked.
void hw_layer_flags_from_text(const char* shown, const char* locked)
{
    hw_table()->layer_flags_from_text(shown, locked);
}

// Returns nothing, so a value typed by the user does not come back as the result of this call.
void hw_input_value_in_message_line(int x, int y, int width, int height)
{
    hw_table()->input_value_in_message_line(x, y, width, height);
}

// Seven ints stand side by side, so exchanging, say, texts5 and texts6 compiles without complaint
// and merely changes what can be picked.
int hw_pick_primitive_filtered(int lines, int arcs, int texts5, int texts6, int fills,
                               int include_hidden, int skip_locked)
{
    return hw_table()->pick_primitive_filtered(lines, arcs, texts5, texts6, fills, include_hidden,
                                               skip_locked);
}

// The order is key, file, section, default, whereas the Windows profile functions begin with the
// section. The three names are all const char*, so a call written in the Windows order would
// compile too.
double hw_host_ini_read_double(const char* key, const char* file, const char* section,
                               double default_value)
{
    return hw_table()->host_ini_read_double(key, file, section, default_value);
}

// The buffer and its size stand between key and file. The size is passed on as given, so it must
// not exceed the room the buffer really has.
char* hw_host_ini_read_string(const char* key, char* buffer, int size, const char* file,
                              const char* section, const char* default_text)
{
    return hw_table()->host_ini_read_string(key, buffer, size, file, section, default_text);
}

// Takes an old pointer in place of a buffer and a size. The old pointer leads the list, ahead of
// the key, and the caller goes on with the returned one.
char* hw_host_ini_read_string_alloc(char* old, const char* key, const char* file,
                                    const char* section, const char* default_text)
{
    return hw_table()->host_ini_read_string_alloc(old, key, file, section, default_text);
}

// The value comes second here, before file and section, while the reading wrapper has its default
// value last.
int hw_host_ini_write_double(const char* key, double value, const char* file, const char* section)
{
    return hw_table()->host_ini_write_double(key, value, file, section);
}

// With four const char* parameters the compiler cannot notice a swapped key and value.
int hw_host_ini_write_string(const char* key, const char* value, const char* file,
                             const char* section)
{
    return hw_table()->host_ini_write_string(key, value, file, section);
}

// The check variable is passed as an address with its count beside it; the wrapper does not
// compare the count with the number of ints behind that address.
int hw_panel_add_layer_row(int row, int* variable, int* check_variable, int check_count)
{
    return hw_table()->panel_add_layer_row(row, variable, check_variable, check_count);
}

int hw_panel_add_group_row(int row, int* variable, int* check_variable, int check_count)
{
    return hw_table()->panel_add_group_row(row, variable, check_variable, check_count);
}

// Returns nothing, unlike the layer and group rows with the same parameters, so a caller cannot
// learn from it whether the row was added.
void hw_panel_add_color_row(int row, int* variable, int* check_variable, int check_count)
{
    hw_table()->panel_add_color_row(row, variable, check_variable, check_count);
}

void hw_panel_add_line_style_row(int row, int* variable, int* check_variable, int check_count)
{
    hw_table()->panel_add_line_style_row(row, variable, check_variable, check_count);
}

// The char** lets the table function reach the slots of the caller's array. The array's length is
// not passed, so the caller has to keep index within it. As with the option labels, all ten texts
// go along in every call.
char* hw_set_string_choices(char** table, int index, const char* text1, const char* text2,
                            const char* text3, const char* text4, const char* text5,
                            const char* text6, const char* text7, const char* text8,
                            const char* text9, const char* text10)
{
    return hw_table()->set_string_choices(table, index, text1, text2, text3, text4, text5, text6,
                                          text7, text8, text9, text10);
}

// Width and colour are ints and stand before the four coordinates, which are doubles. An argument
// left out near the front would shift the rest, and most of the numbers would still convert
// silently.
void hw_rubber_draw_shape(HostDC dc, int width, int color, double x1, double y1, double x2,
                          double y2, int shape, int style, int mix)
{
    hw_table()->rubber_draw_shape(dc, width, color, x1, y1, x2, y2, shape, style, mix);
}

// The text is not const, so the call may write into it. The argument named unused is passed all
// the same, because the call has to fit the type of the table entry.
int hw_layer_flags_op(int selector, char* text, int unused)
{
    return hw_table()->layer_flags_op(selector, text, unused);
}

// The five keys match the five key slots of an IconButton record, so a sixth key would mean
// changing the record, its copying and this list together.
int hw_host_register_command(const char* name, int flag, const char* label, const char* key1,
                             const char* key2, const char* key3, const char* key4, const char* key5)
{
    return hw_table()->host_register_command(name, flag, label, key1, key2, key3, key4, key5);
}

int hw_host_widget_list_command(Widget* widget, const char* command, const char* text,
                                const char* pattern)
{
    return hw_table()->host_widget_list_command(widget, command, text, pattern);
}

// Position and size are doubles here, and the old widget leads the list. The caller keeps the
// returned pointer, which need not equal the one passed in.
Widget* hw_widget_create(Widget* old, double x, double y, double width, double height, int type,
                         int style, int face_color)
{
    return hw_table()->widget_create(old, x, y, width, height, type, style, face_color);
}

int hw_widget_draw(Widget* widget, int mode)
{
    return hw_table()->widget_draw(widget, mode);
}

void hw_host_draw_all_widgets(int mode)
{
    hw_table()->host_draw_all_widgets(mode);
}

// Gives back a pointer and not a copy, so a change made through it reaches the widget itself.
Widget* hw_host_find_widget_at(double x, double y, int test_only)
{
    return hw_table()->host_find_widget_at(x, y, test_only);
}

int hw_widget_handle_click(Widget* widget, double x, double y, int test_only)
{
    return hw_table()->widget_handle_click(widget, x, y, test_only);
}

// Unlike hw_widget_create it takes position and size as ints, so a position of 10.5 is cut to 10
// on the way in. The draw argument stands second, before the caption.
Widget* hw_widget_create_button(Widget* old, int draw, const char* caption, int x, int y, int width,
                                int height, int face_color, int text_color)
{
    return hw_table()->widget_create_button(old, draw, caption, x, y, width, height, face_color,
                                            text_color);
}

// The bitmap comes from the other side of the table, so it also has to be released through the
// table, as icon_buttons.cpp does with offscreen_free, and not with free or delete.
OffscreenBitmap* hw_offscreen_create(OffscreenBitmap* old, int width, int height, int color,
                                     int rule)
{
    return hw_table()->offscreen_create(old, width, height, color, rule);
}

int hw_offscreen_clear(OffscreenBitmap* bitmap, int color)
{
    return hw_table()->offscreen_clear(bitmap, color);
}

// The result has to be stored over the pointer passed as old, as icon_button_reset does with its
// fields, since the string given back need not lie at the old address.
char* hw_host_string_assign(char* old, const char* text, const char* suffix, int size)
{
    return hw_table()->host_string_assign(old, text, suffix, size);
}

// The host's function of this name allocates a record for null and otherwise gives the same
// pointer back, so keeping the result is right in both cases.
IconButton* hw_icon_button_reset(IconButton* button)
{
    return hw_table()->icon_button_reset(button);
}

TextParamSet* hw_textparam_new(TextParamSet* old)
{
    return hw_table()->textparam_new(old);
}

// The keyword stands before the set it is applied to, while the panel and writing wrappers below
// begin with the set.
int hw_textparam_keyword_op(const char* keyword, TextParamSet* set, const char* text1,
                            const char* text2)
{
    return hw_table()->textparam_keyword_op(keyword, set, text1, text2);
}

int hw_textparam_run_panel(TextParamSet* set, int layout, int x, int y)
{
    return hw_table()->textparam_run_panel(set, layout, x, y);
}

// The two arguments named unused differ in type, a void* and an int, and still have to be supplied
// in this order.
int hw_textparam_write_or_replace_text(TextParamSet* set, const char* text, int repeat, void* unused1,
                                       int unused2)
{
    return hw_table()->textparam_write_or_replace_text(set, text, repeat, unused1, unused2);
}

// Six ints follow the value, from rounding_code to no_zero_fill, so count the positions when
// adding a call: one argument out of place still compiles.
char* hw_dim_format_number(char* previous, double value, int rounding_code, int decimals, int unit,
                           int comma, int area, int no_zero_fill)
{
    return hw_table()->dim_format_number(previous, value, rounding_code, decimals, unit, comma, area,
                                         no_zero_fill);
}

// The order is that of the Windows StretchBlt: the whole destination first, then the source with a
// size of its own. The two sizes may differ, for example 10 by 10 drawn as 20 by 20.
int hw_stretch_blit(HostDC destination, int x, int y, int width, int height, HostDC source,
                    int source_x, int source_y, int source_width, int source_height, int rop)
{
    return hw_table()->stretch_blit(destination, x, y, width, height, source, source_x, source_y,
                                    source_width, source_height, rop);
}

// As in the standard atan2, y comes before x; both are doubles, so a swapped pair compiles.
double hw_host_atan_degrees(double y, double x)
{
    return hw_table()->host_atan_degrees(y, x);
}

int hw_host_beep(int n)
{
    return hw_table()->host_beep(n);
}

// Reads into memory the caller owns. The length stands last, apart from the buffer it goes with.
int hw_host_read_file_into(char* buffer, const char* path, int length)
{
    return hw_table()->host_read_file_into(buffer, path, length);
}

// Here the caller passes an old pointer instead of a buffer and goes on with the returned one.
char* hw_host_load_file(char* old, const char* path, int length)
{
    return hw_table()->host_load_file(old, path, length);
}

// Takes no device context, and its colours are indexes. The start and end angles follow the colour
// and not the radius.
int hw_host_draw_arc_in_view(double cx, double cy, double radius, int color_index, double start,
                             double end, const char* fill, int fill_color_index)
{
    return hw_table()->host_draw_arc_in_view(cx, cy, radius, color_index, start, end, fill,
                                             fill_color_index);
}

// The counterpart for a given device context, which leads the list; the other arguments keep their
// places, with colours in place of colour indexes.
int hw_host_draw_circle_on_dc(HostDC dc, double cx, double cy, double radius, int color,
                              double start, double end, const char* fill, int fill_color)
{
    return hw_table()->host_draw_circle_on_dc(dc, cx, cy, radius, color, start, end, fill,
                                              fill_color);
}

// Has the same parameters as hw_offscreen_clear but calls a different table entry, so the two
// wrappers are not interchangeable.
int hw_host_clear_bitmap(OffscreenBitmap* bitmap, int color)
{
    return hw_table()->host_clear_bitmap(bitmap, color);
}

int hw_host_set_palette_entry(int index, int color, int mode)
{
    return hw_table()->host_set_palette_entry(index, color, mode);
}

// Of the three input wrappers this one has no prompt. It shares the old pointer with
// hw_host_input_with_prompt, while hw_host_input_line_into fills a buffer of the caller.
char* hw_host_input_line(char* old, int handle)
{
    return hw_table()->host_input_line(old, handle);
}

int hw_host_draw_box_in_view(double x1, double y1, double x2, double y2, int color_index,
                             const char* kind, int second_color_index)
{
    return hw_table()->host_draw_box_in_view(x1, y1, x2, y2, color_index, kind, second_color_index);
}

// Ends with two ints, second_value and mix_index, where the view form ends with a single
// second_color_index.
int hw_host_draw_line_or_box(HostDC dc, double x1, double y1, double x2, double y2, int color,
                             const char* kind, int second_value, int mix_index)
{
    return hw_table()->host_draw_line_or_box(dc, x1, y1, x2, y2, color, kind, second_value,
                                             mix_index);
}

char* hw_host_input_line_into(char* buffer, const char* prompt, int handle)
{
    return hw_table()->host_input_line_into(buffer, prompt, handle);
}

char* hw_host_input_with_prompt(char* old, const char* prompt, int handle)
{
    return hw_table()->host_input_with_prompt(old, prompt, handle);
}

char* hw_host_substring_alloc(char* old, const char* text, int start, int n)
{
    return hw_table()->host_substring_alloc(old, text, start, n);
}

// Unlike hw_host_substring_alloc it takes no old pointer, so the caller has no earlier result to
// hand back.
char* hw_host_mid_string(const char* text, int start, int n)
{
    return hw_table()->host_mid_string(text, start, n);
}

// The name comes first and the folder second, the reverse of their order in a path.
int hw_host_play_sound_file(const char* name, const char* folder)
{
    return hw_table()->host_play_sound_file(name, folder);
}

int hw_host_get_text_column(int unused)
{
    return hw_table()->host_get_text_column(unused);
}

int hw_host_print_at_text_cursor(const char* text, const char* format, int color)
{
    return hw_table()->host_print_at_text_cursor(text, format, color);
}

// From orientation to pitch_and_family the arguments run in the order of the Windows CreateFont,
// with italic, underline and strike_out between them. Width comes before height here, however,
// while CreateFont begins with the height, and the face name stands further forward.
int hw_host_draw_number_text(HostDC dc, double value, const char* format, double x, double y,
                             int color, double width, double height, double angle, int back_color,
                             int opaque, const char* face, int mix, int bold, int orientation,
                             int italic, int underline, int strike_out, int char_set,
                             int out_precision, int clip_precision, int quality,
                             int pitch_and_family)
{
    return hw_table()->host_draw_number_text(dc, value, format, x, y, color, width, height, angle,
                                             back_color, opaque, face, mix, bold, orientation,
                                             italic, underline, strike_out, char_set, out_precision,
                                             clip_precision, quality, pitch_and_family);
}

// Differs from hw_host_draw_number_text only in the second argument, a text in place of a double.
// The two long lists are easiest to keep right when they are changed together.
int hw_host_draw_text_on_dc(HostDC dc, const char* text, const char* format, double x, double y,
                            int color, double width, double height, double angle, int back_color,
                            int opaque, const char* face, int mix, int bold, int orientation,
                            int italic, int underline, int strike_out, int char_set,
                            int out_precision, int clip_precision, int quality,
                            int pitch_and_family)
{
    return hw_table()->host_draw_text_on_dc(dc, text, format, x, y, color, width, height, angle,
                                            back_color, opaque, face, mix, bold, orientation,
                                            italic, underline, strike_out, char_set, out_precision,
                                            clip_precision, quality, pitch_and_family);
}

int hw_host_write_number_to_file(int handle, double value, const char* format)
{
    return hw_table()->host_write_number_to_file(handle, value, format);
}

// Text and format are both const char*, with the text first, so the compiler does not catch an
// exchange.
int hw_host_write_string_to_file(int handle, const char* text, const char* format)
{
    return hw_table()->host_write_string_to_file(handle, text, format);
}

int hw_host_set_pixel_in_view(double x, double y, int color)
{
    return hw_table()->host_set_pixel_in_view(x, y, color);
}

int hw_host_draw_pixel_on_dc(HostDC dc, double x, double y, int color, int mix_index)
{
    return hw_table()->host_draw_pixel_on_dc(dc, x, y, color, mix_index);
}

int hw_host_blit_bitmap_in_view(double x, double y, OffscreenBitmap* bitmap, int type)
{
    return hw_table()->host_blit_bitmap_in_view(x, y, bitmap, type);
}

// The device context leads; the rest is the list of hw_host_blit_bitmap_in_view, with coordinates
// as doubles there too.
int hw_host_blit_bitmap(HostDC dc, double x, double y, OffscreenBitmap* bitmap, int type)
{
    return hw_table()->host_blit_bitmap(dc, x, y, bitmap, type);
}

int hw_host_seed_random(int seed)
{
    return hw_table()->host_seed_random(seed);
}

// The result is passed on as it comes, without scaling to a range.
double hw_host_random(int unused)
{
    return hw_table()->host_random(unused);
}

// The words are 32 bits wide but the key only 16, so an int argument of 65537 arrives as 1.
int hw_host_find_word_in_primitive_array(const int32_t* words, uint16_t key, int start)
{
    return hw_table()->host_find_word_in_primitive_array(words, key, start);
}

char* hw_host_format_number(double value, int width)
{
    return hw_table()->host_format_number(value, width);
}

char* hw_host_time_text(char* buffer)
{
    return hw_table()->host_time_text(buffer);
}

int hw_host_access_user_ints(int a, int b, int c, int d)
{
    return hw_table()->host_access_user_ints(a, b, c, d);
}

int hw_undo_save_generation(int mode)
{
    return hw_table()->undo_save_generation(mode);
}

int hw_dim_update_linked_texts(ZumenRecord* z, int first, int last, int mode, int confirm)
{
    return hw_table()->dim_update_linked_texts(z, first, last, mode, confirm);
}

// Here text is an int like line and position, not a string.
int hw_host_update_length_text(ZumenRecord* z, int line, int text, int position, int confirm)
{
    return hw_table()->host_update_length_text(z, line, text, position, confirm);
}

int hw_prompt_wait_confirm(const char* text)
{
    return hw_table()->prompt_wait_confirm(text);
}

int hw_host_read_clipboard_lines(int unused)
{
    return hw_table()->host_read_clipboard_lines(unused);
}

int hw_clipboard_put_text(const char* text, int append)
{
    return hw_table()->clipboard_put_text(text, append);
}

// The int is the only thing handed back; the lists themselves do not appear among the parameters.
int hw_host_scan_folder_to_lists(const char* folder, const char* pattern, int unused)
{
    return hw_table()->host_scan_folder_to_lists(folder, pattern, unused);
}

// The list of hw_panel_add_real_row with a key added at the end. Each form calls its own table
// entry, so a change to one does not carry over to the other.
int hw_panel_add_real_row_keyed(int row, const char* label, double label_step, int* check_variable,
                                int check_value_a, int check_value_b, double* variable,
                                double* reference_variable, double low, double high, double step,
                                double default_value, int subtype, int first_column,
                                int last_column, int key)
{
    return hw_table()->panel_add_real_row_keyed(row, label, label_step, check_variable,
                                                check_value_a, check_value_b, variable,
                                                reference_variable, low, high, step, default_value,
                                                subtype, first_column, last_column, key);
}

// As in the integer row without a key, the limits, the step and the default stay doubles, while
// the variable and its reference are int addresses.
int hw_panel_add_int_row_keyed(int row, const char* label, int label_step, int* check_variable,
                               int check_value_a, int check_value_b, int* variable,
                               int* reference_variable, double low, double high, double step,
                               double default_value, int subtype, int first_column, int last_column,
                               int key)
{
    return hw_table()->panel_add_int_row_keyed(row, label, label_step, check_variable,
                                               check_value_a, check_value_b, variable,
                                               reference_variable, low, high, step, default_value,
                                               subtype, first_column, last_column, key);
}

// Like hw_host_time_text it takes a buffer and returns a char*; the wrapper does not check that
// the two are the same.
char* hw_host_date_text(char* buffer)
{
    return hw_table()->host_date_text(buffer);
}
