/*
 * Gives MASS's commands their access to settings, host strings, drawing slots, picks and panel
 * controls, mostly by calls through the host's function table. A drawing is a set of parallel word
 * arrays, and the slot readers decode the words at one index. Of these readers mass_type16 alone
 * checks the drawing and the index, so call it first when scanning. A pick takes two steps:
 * mass_ask_pick waits for the click, then mass_pick_at_click searches at the point that click left
 * in the shared input state.
 */
#include "plugins/detail/mass/mass_settings.h"

#include <cmath>
#include <vector>

#include "main/host/table/offscreen_record.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"

namespace mass {

const char* const kRangeWord = "\x94\xCD\x88\xCD\x8E\x77\x92\xE8" /* 範囲指定 */;

double mass_read(const char* key, double fallback, const char* section)
{
    return plugkit::host<&Xproc::host_ini_read_double>(key, static_cast<const char*>(nullptr), section, fallback);
}

void mass_write(const char* key, double value, const char* section)
{
    plugkit::host<&Xproc::host_ini_write_double>(key, value, static_cast<const char*>(nullptr), section);
}

std::string mass_read_text(const char* key, size_t limit, const char* section)
{
    // One byte more than the limit leaves room for the terminator: a limit of 500 gives a buffer
    // of 501. The zero fill ends the text even if nothing is written.
    std::vector<char> buffer(limit + 1, '\0');
    const char* got = plugkit::host<&Xproc::host_ini_read_string>(key, buffer.data(), static_cast<int>(buffer.size()),
                                                                  static_cast<const char*>(nullptr), section, "");
    if (got == nullptr) return "";
    return std::string(buffer.data());
}

void mass_write_text(const char* key, const std::string& value, const char* section)
{
    plugkit::host<&Xproc::host_ini_write_string>(key, value.c_str(), static_cast<const char*>(nullptr), section);
}

void mass_assign(char*& field, const std::string& text)
{
    // The pointer returned replaces the old one, so keep no second copy of the field. Callers
    // start with a null field.
    field = plugkit::host<&Xproc::host_string_assign>(field, text.c_str(), static_cast<const char*>(nullptr), 0);
}

void mass_release(char*& field)
{
    if (field != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(field));
    // Clearing the field makes a second release do nothing.
    field = nullptr;
}

int mass_type16(int index)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || index < 0 || index >= z->mat) return -1;
    // The sign matters: 0xFFFF becomes -1, the same answer as for an index out of range, so a test
    // for > 0 skips both.
    return static_cast<int16_t>(z->slot_array[0][index] & 0xFFFF);
}

// The type word holds the layer in bits 0 to 7 and the kind in bits 8 to 15: 0x0364 is kind 3, an
// arc, on layer 100.
int mass_kind(int index) { return (plugkit::drawing()->slot_array[0][index] >> 8) & 0xFF; }

int mass_layer(int index) { return plugkit::drawing()->slot_array[0][index] & 0xFF; }

int mass_end()
{
    ZumenRecord* z = plugkit::drawing();
    for (int i = 0; z != nullptr && i < z->mat; ++i)
        if ((z->slot_array[0][i] & 0xFFFF) == 0xFFFF) return i;
    return -1;
}

MassArc mass_arc(int index)
{
    ZumenRecord* z = plugkit::drawing();
    MassArc a;
    const auto word = [z](int w, int i) { return z->slot_array[w][i]; };
    // Each centre coordinate is split over two slots, the high part in the second. High 1 and low
    // 5 give 2147483653; the product is taken in double, so it does not overflow an int.
    a.centre.x = double(word(3, index + 1)) * 2147483648.0 + word(3, index);
    a.centre.y = double(word(4, index + 1)) * 2147483648.0 + word(4, index);
    a.radius = static_cast<uint32_t>(word(5, index));
    // Angles are stored in millionths of a degree: 90000000 is 90 degrees.
    a.from = word(5, index + 1) / 1e6;
    a.to = word(6, index + 1) / 1e6;
    return a;
}

MarkPoint mass_line_start(int index)
{
    ZumenRecord* z = plugkit::drawing();
    return {double(z->slot_array[3][index]), double(z->slot_array[4][index])};
}

MarkPoint mass_line_end(int index)
{
    ZumenRecord* z = plugkit::drawing();
    return {double(z->slot_array[5][index]), double(z->slot_array[6][index])};
}

bool mass_ask_pick(const char* prompt)
{
    plugkit::set_prompt(prompt);
    plugkit::input_kind() = 4;
    plugkit::cursor_pen() = 1;
    plugkit::rubber_mode() = 0;
    // Cleared before the wait so that a 1 left by an earlier input is not taken for a click.
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::host_pick_primitive>();
    return plugkit::input_result() == 1;
}

int mass_pick_at_click(bool lines)
{
    plugkit::set_snapped_point(plugkit::input_point());
    // The first two arguments choose the kind: 1, 0 for lines and 0, 1 for arcs.
    const int i = plugkit::host<&Xproc::pick_primitive_filtered>(lines ? 1 : 0, lines ? 0 : 1, 0, 0, 0, 0, 0);
    return i >= 0 && plugkit::last_primitive() >= 0 ? i : -1;
}

void mass_caption(int row, int first, int last, const char* text)
{
    plugkit::add_control(row, first, last, plugkit::kPushButton, 98, text, -1, 0, 0, 0, nullptr, nullptr, 0);
}

void mass_text_field(int row, int first, int last, char** text, int key, bool editable)
{
    // The panel receives the address of the caller's pointer, so that variable must stay in place
    // until the panel is closed.
    plugkit::host<&Xproc::panel_add_control>(row, first, last, 11, -1, static_cast<const char*>(nullptr), 0.0,
                                             editable ? 0.0 : 1.0, 0.0, 0.0, static_cast<int*>(nullptr),
                                             static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                             static_cast<double*>(nullptr), text, key, -1.0, -1.0, -1.0, -1.0);
}

HostDC mass_view_dc()
{
    Xval* x = plugkit::xv();
    if (x->view_bitmap != nullptr) {
        // A bitmap that yields no device context falls through to the view's own.
        if (HostDC dc = offscreen_bitmap_dc(x->view_bitmap)) return dc;
    }
    return x->view_dc;
}

void mass_selection_modes() { plugkit::host<&Xproc::panel_add_selection_modes>(0); }

}  // namespace mass
