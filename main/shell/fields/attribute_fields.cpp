/*
 * Builds the layer, group, colour and line-style rows of the parameter panel and keeps the name
 * tables their choice fields show. The public functions add defaults and a Which value, then pass
 * through number_field or attribute_field, which settle the variable, wrap it into range and add
 * controls that point at it. Because the controls hold pointers, an edit in the panel goes
 * directly to the caller's int or to the current drawing's record. The name tables and the default
 * check ints are file-wide and outlive a panel.
 */
#include "main/shell/fields/attribute_fields.h"

#include <string>

#include "main/base/host_strings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_texts.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/prompts/small_host_services.h"

namespace {

constexpr int kColorNames = 16;
constexpr int kStyleNames = 9;
// Indexed by colour number: entry 0 exists so that names line up with values, although the colour
// rows run from 1 to 15.
char* g_color_names[kColorNames] = {};
char* g_style_names[kStyleNames] = {};
// The default check-box variables of the layer, group, colour and style rows.
int g_default_checks[4] = {};

const char* const kColorTexts[kColorNames] = {
    "00   黒", "01   青", "02   赤", "03   紫", "04   緑", "05   水", "06   黄", "07   白",
    "08 明灰", "09 暗青", "10 暗赤", "11 暗紫", "12 暗緑", "13 暗水", "14 暗黄", "15 暗灰"};
const char* const kStyleTexts[kStyleNames] = {
    "00    なし", "01    実線 ", "02    破線 ", "03    点線 ", "04一点鎖線",
    "05二点鎖線", "06三点鎖線", "07 長破線1", "08 長破線2"};

// The names are constant texts, converted once into storage that lives as
// long as the program: the list controls only read them, and no host string
// is left pointing into a block that a later start of the host hands out
// again (the tables outlive a host shut-down in one process).
template <int N>
void fill_names(char* (&table)[N], const char* const (&texts)[N])
{
    // One store exists for each N, not for each table. The colour table (16) and the style table
    // (9) get separate stores because their sizes differ; a further table of an equal size would
    // share strings with the first one.
    static std::string store[N];
    for (int i = 0; i < N; ++i) {
        // Filled once and not changed afterwards, so data() stays valid. The table pointer is set
        // again on each call because attribute_names_reset may have nulled it.
        if (store[i].empty()) store[i] = host_text(texts[i]);
        table[i] = store[i].data();
    }
}

// The order matters: the values index g_default_checks, so they start at 0 and stay below its four
// entries.
enum Which { kLayer, kGroup, kColor, kStyle };

// Null comes back only when the caller gave no variable and there is no current drawing; the row
// builders then add nothing and return the unchanged control count.
int* variable_or_default(int* variable, Which which)
{
    if (variable != nullptr) return variable;
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return nullptr;
    switch (which) {
    case kLayer: return &z->active_layer;
    case kGroup: return &z->active_group;
    case kColor: return &z->active_color;
    default: return &z->active_style;
    }
}

// Rows built with a null check share one int per attribute, so a tick made in one panel is still
// there when another command builds the same row.
int* check_or_default(int* check, Which which) { return check != nullptr ? check : &g_default_checks[which]; }

// Below low becomes high, above high becomes low.
void wrap_into(int* v, int low, int high)
{
    if (v != nullptr) *v = wrap_step_int(*v, 0, low, high);
}

int number_field(int row, int* variable, int* check, int check_count, int first, int width, int key,
                 Which which)
{
    const bool layer = which == kLayer;
    const int high = layer ? 255 : 32000;
    variable = variable_or_default(variable, which);
    if (variable == nullptr) return panel_control_count();
    // Wrapping writes to the variable itself, so building a row can change the drawing's active
    // value: an active layer of 0 becomes 255 here.
    wrap_into(variable, 1, high);
    const char* label = layer ? "レイヤ" : "ｸﾞﾙｰﾌﾟ";
    const std::string& text = host_text(label);
    const int subtype = layer ? 4 : 5;
    // Without a positive count the check pointer is ignored, even when the caller supplied one.
    if (check_count <= 0)
        return panel_add_int_row_keyed(row, text.c_str(), 1, nullptr, 0, 0, variable, nullptr, 1, high, 10, 1,
                                       subtype, first, first + width - 1, key);
    check = check_or_default(check, which);
    wrap_into(check, 0, check_count);
    return panel_add_int_row_keyed(row, text.c_str(), 1, check, 0, check_count, variable, nullptr, 1, high,
                                   10, 1, subtype, first, first + width - 1, key);
}

// The colour and line-style rows: [check box] step label, choice field and
// the colour or sample field, over 20 columns from c.
int attribute_field(int row, int* variable, int* check, int check_count, int c, int key, Which which)
{
    const bool color = which == kColor;
    const int high = color ? 15 : 8;
    variable = variable_or_default(variable, which);
    if (variable == nullptr) return panel_control_count();
    wrap_into(variable, 1, high);
    int label_start = c;
    if (check_count > 0) {
        check = check_or_default(check, which);
        // The box takes 0..check_count, which is check_count + 1 states; with a count of 2, a
        // stored 5 becomes 0.
        wrap_into(check, 0, check_count);
        panel_add_control(row, c, c + 1, 6, 1, nullptr, 0, 0, 0, check_count, check, nullptr, nullptr,
                          nullptr, nullptr, key, -1, 0, 0, 0);
        // A click in the rest of the row ticks the box.
        panel_add_control(row, c + 2, c + 20, 15, 99, nullptr, -1, 1, 0, 0, check, nullptr, nullptr,
                          nullptr, nullptr, key, -1, 0, 0, 0);
        // The box uses the first two columns, so only the label shrinks; the fields to its right
        // keep their places.
        label_start = c + 2;
    }
    panel_add_control(row, label_start, c + 5, 1, 0, host_text(color ? " 色" : " 線").c_str(), 1, 1, 1, high,
                      variable, nullptr, nullptr, nullptr, nullptr, key, -1, 0, 0, 0);
    char** names = color ? g_color_names : g_style_names;
    if (color) fill_names(g_color_names, kColorTexts);
    else fill_names(g_style_names, kStyleTexts);
    // Colour leaves c + 18..c + 19 for its last field and style leaves c + 16..c + 19, so both
    // rows end at the same column.
    const int choice_end = color ? c + 17 : c + 15;
    panel_add_control(row, c + 6, choice_end, 14, -1, nullptr, 10, 5, 1, high, variable, nullptr, nullptr,
                      nullptr, names, key, -1, 0, 0, 0);
    return panel_add_control(row, choice_end + 1, c + 19, color ? 16 : 17, -1, nullptr, 0, 0, 1, high,
                             variable, nullptr, nullptr, nullptr, nullptr, key, -1, 0, 0, 0);
}

}  // namespace

int panel_add_layer_field(int row, int* variable, int* check_variable, int check_count, int first_column,
                          int width, int key)
{
    return number_field(row, variable, check_variable, check_count, first_column, width, key, kLayer);
}

int panel_add_group_field(int row, int* variable, int* check_variable, int check_count, int first_column,
                          int width, int key)
{
    return number_field(row, variable, check_variable, check_count, first_column, width, key, kGroup);
}

int panel_add_color_field(int row, int* variable, int* check_variable, int check_count, int first_column,
                          int, int key)
{
    return attribute_field(row, variable, check_variable, check_count, first_column, key, kColor);
}

int panel_add_line_style_field(int row, int* variable, int* check_variable, int check_count,
                               int first_column, int, int key)
{
    return attribute_field(row, variable, check_variable, check_count, first_column, key, kStyle);
}

int panel_add_layer_row(int row, int* variable, int* check_variable, int check_count)
{
    return panel_add_layer_field(row, variable, check_variable, check_count, 0, 20, 0);
}

int panel_add_group_row(int row, int* variable, int* check_variable, int check_count)
{
    return panel_add_group_field(row, variable, check_variable, check_count, 0, 20, 0);
}

void panel_add_color_row(int row, int* variable, int* check_variable, int check_count)
{
    panel_add_color_field(row, variable, check_variable, check_count, 0, 0, 0);
}

void panel_add_line_style_row(int row, int* variable, int* check_variable, int check_count)
{
    panel_add_line_style_field(row, variable, check_variable, check_count, 0, 0, 0);
}

char** attribute_color_names() { return g_color_names; }
char** attribute_line_style_names() { return g_style_names; }

// Releases no memory: the strings stay in the static stores of fill_names, and the next colour or
// style row points its table at them again.
void attribute_names_reset()
{
    for (char*& s : g_color_names) s = nullptr;
    for (char*& s : g_style_names) s = nullptr;
}

void attribute_names_free() { attribute_names_reset(); }
