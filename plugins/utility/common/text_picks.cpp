/*
 * Reads, picks, redraws and changes texts through host calls and the drawing's slot array. In a
 * slot word the low 16 bits are 0xFFFF at an end mark, and bits 8 to 15 hold the kind, which
 * text_of checks before it asks the host for a string. Picking cycles on top of a single search,
 * and a change is framed by erasing and drawing.
 */
#include "plugins/utility/common/text_picks.h"

#include <cmath>
#include <cstring>

#include "plugins/common/host_steps.h"
#include "plugins/common/selection_runs.h"
#include "plugins/utility/common/text_bytes.h"

namespace utilkit {

namespace {

// Room for the text of one primitive (the host writes at most what a
// primitive holds).
constexpr int kReadBuffer = 4096;

}  // namespace

std::string text_of(int index)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || index < 0 || index > z->mat) return {};
    const int kind = kind_of(index);
    if (kind != 5 && kind != 6) return {};
    char buffer[kReadBuffer] = {};
    int k = 0, flags = 0;
    double x = 0, y = 0, w = 0, h = 0, d = 0, a = 0, s = 0;
    plugkit::host<&Xproc::host_get_text_primitive>(buffer, index, &k, &x, &y, &w, &h, &d, &a, &s, &flags);
    // Forces a terminator into the last byte, so strlen stays inside the buffer.
    buffer[kReadBuffer - 1] = '\0';
    return cut_to_fit(std::string(buffer, std::strlen(buffer)));
}

int kind_of(int index)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || index < 0 || index > z->mat) return 0;
    return (z->slot_array[0][index] >> 8) & 0xFF;
}

int pick_text_from(int from, bool locked)
{
    Xval* x = plugkit::xv();
    x->snap_x = x->click_x;
    x->snap_y = x->click_y;
    x->pick_filter = from;
    return plugkit::host<&Xproc::pick_primitive_filtered>(0, 0, 1, 1, 0, 0, locked ? 0 : 1);
}

int pick_text(int& next, bool locked)
{
    // With overlapping texts at 4 and 9, successive calls give 4, then 9, then 4 again once the
    // search from 10 finds nothing.
    int found = pick_text_from(next, locked);
    if (found < 0 && next != 0) found = pick_text_from(0, locked);
    if (found < 0) {
        plugkit::warning_sound();
        next = 0;
        return -1;
    }
    next = found + 1;
    return found;
}

void show_text(int index, bool drawn)
{
    plugkit::last_primitive() = index;
    plugkit::draw_mode() = drawn ? 3 : 2;
    plugkit::host<&Xproc::host_draw_current_primitive>();
}

bool change_text(int index, const std::string& text)
{
    if (!fits_one_text(text.size())) {
        plugkit::warning_sound();
        return false;
    }
    show_text(index, false);
    // The result can be another index than the one passed in, so the redraw uses it.
    const int now = plugkit::host<&Xproc::xtov_moji_change>(plugkit::drawing(), index, text.c_str(), 0);
    if (now >= 0) show_text(now, true);
    plugkit::modified() = 1;
    return true;
}

int scratch_copy(int index)
{
    ZumenRecord* z = plugkit::drawing();
    const int at = plugkit::scratch_index();
    plugkit::put_end_marker(at);
    return plugkit::host<&Xproc::host_copy_primitive>(z, index, at);
}

int scratch_end(int from)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || from < 0) return -1;
    for (int i = from; i <= z->mat; ++i)
        if ((z->slot_array[0][i] & 0xFFFF) == 0xFFFF) return i;
    return -1;
}

// Bounds 10 and 12 enclose slot 11; bounds 10 and 11 enclose none.
bool block_has_primitives() { return plugkit::run_end() - plugkit::run_start() >= 2; }

// -2.5 is mirrored to 2.5, floored from 3.0 to 3 and negated to -3; flooring -2.5 + 0.5 would give
// -2.
int round_unit(double v) { return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

}  // namespace utilkit
