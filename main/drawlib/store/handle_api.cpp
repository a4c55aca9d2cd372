// The handle forms of the drawing library (see handle_api.h).
#include "main/drawlib/store/handle_api.h"

#include <string>

#include "main/drawlib/geometry/cutting.h"
#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/store/handle_lock.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_repair.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/file_identity.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/store/named_values.h"
#include "main/drawlib/geometry/polyline_chain.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_display.h"
#include "main/drawlib/display/view_window.h"
#include "main/base/basic_utils.h"

// The drawing loses its list and goes back to the untitled file name. Success is 0 here and the
// fallback handed to ymor_locked is 1, the reverse of wrappers such as ymor_get_last_file_name, so
// the result can't be tested the same way.
int ymor_new(ZumenHandle h)
{
    return ymor_locked(h, 1, [](ZumenRecord* z) {
        xtov_new(z);
        return 0;
    });
}

// Copies slots first to last of the source to slot at of the target. A last of -1 takes the source
// through its end marker, and an at of -1 appends: a target holding two lines returns 2, its
// former end. The result is -1 when last is below first, when the copy doesn't fit in the target's
// reserve area, or when either lock fails.
int ymor_bridge(ZumenHandle source, int first, int last, ZumenHandle target, int at)
{
    ZumenRecord* t = ymor_lock(target);
    // Nothing is held yet at this point, so this exit has no lock to release.
    if (t == nullptr) return -1;
    ZumenRecord* s = ymor_lock(source);
    if (s == nullptr) {
        // The target is already locked here; returning without this call would leave it locked.
        ymor_unlock(target);
        return -1;
    }
    // The result is stored first because both records must stay locked during the copy and both
    // must be released before returning.
    const int result = xtov_bridge(s, first, last, t, at);
    ymor_unlock(source);
    ymor_unlock(target);
    return result;
}

// These attributes are the ones ymor_en_set writes with, so they have to be set before it. The
// result 0 says that the record was reached; it reports nothing about the values passed.
int ymor_set_active(ZumenHandle h, int layer, int group, int color, int style)
{
    // The callback's value becomes the result, so it has run before this function returns and the
    // arguments captured by reference are still alive.
    return ymor_locked(h, -1, [&](ZumenRecord* z) {
        xtov_set_active(z, layer, group, color, style);
        return 0;
    });
}

// As with ymor_set_active, 0 says that the call was made and nothing about the path itself.
int ymor_set_execpath(ZumenHandle h, const char* path)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) {
        xtov_set_execpath(z, path);
        return 0;
    });
}

// Returns 1 once the call has been made, whatever was written. No buffer size is passed along, so
// the caller has to provide enough room for the name.
int ymor_get_last_file_name(ZumenHandle h, char* buffer)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) {
        xtov_get_last_file_name(z, buffer);
        return 1;
    });
}

// xtov_function takes a fourth argument, which this form fixes to nullptr; callers that work
// through a handle have no way to supply it.
double ymor_function(ZumenHandle h, const char* keyword, double value)
{
    return ymor_locked(h, -1.0, [&](ZumenRecord* z) { return xtov_function(z, keyword, value, nullptr); });
}

// Attaches a stroke font to the drawing or releases the font's lock, depending on word. The store
// is returned when linking; otherwise, or when the fallback applies, the result is null.
StrokeFontStore* ymor_link_tovfont(ZumenHandle h, TovFontHandle font, const char* word)
{
    return ymor_locked(h, static_cast<StrokeFontStore*>(nullptr), [&](ZumenRecord* z) {
        // The first four letters are compared without case, so link and LINKED both attach the
        // font while LIN does not. The null test must come first because a std::string can't be
        // built from a null pointer.
        const bool link = word != nullptr && host_compare_nocase(std::string(word).substr(0, 4).c_str(), "LINK") == 0;
        if (!link) {
            tovfont_unlock(font);
            return static_cast<StrokeFontStore*>(nullptr);
        }
        // The font stays locked after this call because the record keeps the pointer; a later call
        // with another word gives the lock back.
        StrokeFontStore* store = tovfont_lock(font);
        z->font_store = store;
        return store;
    });
}

// Returns the first of count consecutive slots. In a list of line, free, line, free, free, asking
// for 2 from 0 gives 3, as the gap at 1 is too short. Without a long enough run the slots are
// added at the end and the end marker moves. A count of 0 returns the start; a negative count
// gives -1, the same as the fallback. The main area may grow, so a value of max read earlier can
// be out of date.
int ymor_yoyaku(ZumenHandle h, int start, int count)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_yoyaku(z, start, count); });
}

// The result counts the freed slots: 2 for an arc, 0 for a free slot, a continuation or the end
// marker. The gap stays in the list until it is reused or packed, so the indexes of other
// primitives still hold.
int ymor_delete_primitive(ZumenHandle h, int index)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_delete_primitive(z, index); });
}

// A target of -1 appends: moving the arc at 1 in a line, arc, line list returns 4, the former end,
// and leaves two free slots behind. A target inside an arc becomes that arc's head. When from is a
// free slot nothing moves and from comes back. Moving backwards shifts the primitives at the
// target, so indexes kept from before must be looked up again.
int ymor_move_primitive(ZumenHandle h, int from, int to)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_move_primitive(z, from, to); });
}

// Closing gaps changes indexes, and tracked follows one primitive through it: a line at 6 with
// three free slots before it comes back as 3. With end and tracked both -1 the result is the new
// end of the list. With a range, slots behind it stay put and the result is the last slot still
// used: packing 0 to 3 of line, free, line, free gives 1.
int ymor_gpack(ZumenHandle h, int start, int end, int tracked)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_gpack(z, start, end, tracked); });
}

// The source slots stay as they are: sending 0 to 2 to 10 fills 10 to 12. A result of 0 covers
// both the fallback and a refused block, such as a last below first, a source that straddles max,
// or a target that would run off the arrays.
int ymor_gntrn(ZumenHandle h, int first, int last, int to)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_gntrn(z, first, last, to); });
}

int ymor_line_set(ZumenHandle h, int index, double x1, double y1, double x2, double y2)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_line_set(z, index, x1, y1, x2, y2); });
}

// Equal start and end angles give a full circle. An arc takes two slots, so the slot after the
// returned index is its continuation and not a primitive of its own.
int ymor_en_set(ZumenHandle h, int index, double cx, double cy, double radius, double start, double end)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_en_set(z, index, cx, cy, radius, start, end); });
}

// The argument packed goes where the alignment is passed, between the position and the character
// size. The text length decides the slots used: six single-byte characters take 3 slots, seven
// take 4.
int ymor_moji_set(ZumenHandle h, int index, const char* text, double x, double y, double packed, double width, double height, double spacing, double rotation, double slant)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_moji_set(z, index, text, x, y, packed, width, height, spacing, rotation, slant); });
}

int ymor_moji_change(ZumenHandle h, int index, const char* text, int mode)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_moji_change(z, index, text, mode); });
}

// The text goes into buffer with no size given, so the room must suit the longest text the caller
// expects.
int ymor_getchar(ZumenHandle h, int index, char* buffer)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_getchar(z, index, buffer); });
}

int ymor_set_val(ZumenHandle h, const char* name, int index, double value)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_set_val(z, name, index, value); });
}

// The fallback 0.0 can also be a stored value, so the result alone does not tell the two apart.
double ymor_get_val(ZumenHandle h, const char* name, int index)
{
    return ymor_locked(h, 0.0, [&](ZumenRecord* z) { return xtov_get_val(z, name, index); });
}

int ymor_init_array(ZumenHandle h, const char* name, double value, int first, int last)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_init_array(z, name, value, first, last); });
}

int ymor_get_array(ZumenHandle h, const char* name, double* values, int first, int last)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_get_array(z, name, values, first, last); });
}

int ymor_set_array(ZumenHandle h, const char* name, const double* values, int first, int last)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_set_array(z, name, values, first, last); });
}

int ymor_search_array(ZumenHandle h, const char* name, double value, int first, int last)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_search_array(z, name, value, first, last); });
}

// For layers and groups the sign of start sets the direction and the start itself comes late in
// the search: 3 on an empty drawing gives 4. For links the start is tried first, so 3 gives 3. A
// result of -1 is either the fallback or an unknown kind.
int ymor_get_aki(ZumenHandle h, const char* kind, int start)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_get_aki(z, kind, start); });
}

// The answer is left in the record's layer_exist table; the returned 1 just says it was filled. A
// negative first counts as 0.
int ymor_make_layer_exist(ZumenHandle h, int first)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_make_layer_exist(z, first); });
}

int ymor_delete_delimit_code(ZumenHandle h, int first, int last)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_delete_delimit_code(z, first, last); });
}

int ymor_set_string(ZumenHandle h, const char* kind, int slot, const char* name)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_set_string(z, kind, slot, name); });
}

int ymor_get_string(ZumenHandle h, const char* kind, int slot, char* buffer)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_get_string(z, kind, slot, buffer); });
}

// A null argument leaves its part alone, so passing just an extension rebuilds the path from the
// stored drive, folder and name. A text cut to fit its field still returns 1, which leaves 0 to
// the fallback.
int ymor_set_open_file(ZumenHandle h, const char* path, const char* drive, const char* folder, const char* name, const char* extension)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_set_open_file(z, path, drive, folder, name, extension); });
}

int ymor_make_window_d(ZumenHandle h, int mode, double wx1, double wy1, double wx2, double wy2, double dx1, double dy1, double dx2, double dy2)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_make_window_d(z, mode, wx1, wy1, wx2, wy2, dx1, dy1, dx2, dy2); });
}

// The fallback 0.0 may equal a computed coordinate, so the handle has to be checked by other
// means. The same holds for the other ymor_fn_ calls below.
double ymor_fn_gcx(ZumenHandle h, double x)
{
    return ymor_locked(h, 0.0, [&](ZumenRecord* z) { return xtov_fn_gcx(z, x); });
}

double ymor_fn_gcy(ZumenHandle h, double y)
{
    return ymor_locked(h, 0.0, [&](ZumenRecord* z) { return xtov_fn_gcy(z, y); });
}

int ymor_fn_mcx(ZumenHandle h, double x)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_fn_mcx(z, x); });
}

int ymor_fn_mcy(ZumenHandle h, double y)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_fn_mcy(z, y); });
}

double ymor_fn_mcl(ZumenHandle h, double length)
{
    return ymor_locked(h, 0.0, [&](ZumenRecord* z) { return xtov_fn_mcl(z, length); });
}

double ymor_fn_mcxr(ZumenHandle h, double x)
{
    return ymor_locked(h, 0.0, [&](ZumenRecord* z) { return xtov_fn_mcxr(z, x); });
}

double ymor_fn_mcyr(ZumenHandle h, double y)
{
    return ymor_locked(h, 0.0, [&](ZumenRecord* z) { return xtov_fn_mcyr(z, y); });
}

int ymor_disp_bscale(ZumenHandle h, HostDC dc, const char* word)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_disp_bscale(z, dc, word); });
}

// The fallbacks of the drawing calls differ: this one, ymor_disp_bscale and ymor_paint_group use
// -1, the other drawing and painting calls use 0. One shared failure test would not fit them.
int ymor_gdisp(ZumenHandle h, HostDC dc, int start, int rop, int paint_mode)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_gdisp(z, dc, start, rop, paint_mode); });
}

int ymor_gdisp_one(ZumenHandle h, HostDC dc, int index, int rop)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_gdisp_one(z, dc, index, rop); });
}

int ymor_paint_all_layer(ZumenHandle h, HostDC dc, int start, int rop)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_paint_all_layer(z, dc, start, rop); });
}

int ymor_paint_layer(ZumenHandle h, HostDC dc, int start, int rop, int first_layer, int last_layer, int color)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_paint_layer(z, dc, start, rop, first_layer, last_layer, color); });
}

// The argument unused is still handed on to xtov_paint_group, so its place in the call has to be
// kept.
int ymor_paint_group(ZumenHandle h, HostDC dc, int start, int rop, int group, int unused)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_paint_group(z, dc, start, rop, group, unused); });
}

int ymor_gdisp_paint_by_zudat(ZumenHandle h, HostDC dc, int start, int rop)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_gdisp_paint_by_zudat(z, dc, start, rop); });
}

int ymor_gdisp_paint_by_marker(ZumenHandle h, HostDC dc, int start, int rop)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_gdisp_paint_by_marker(z, dc, start, rop); });
}

int ymor_set_layer(ZumenHandle h, int first, int last, int value)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_set_layer(z, first, last, value); });
}

int ymor_draw_text_origin(ZumenHandle h, HostDC dc, int start, int rop)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_draw_text_origin(z, dc, start, rop); });
}

int ymor_gsearch(ZumenHandle h, int start, double x, double y, double distance, int max_count, int* kinds, int* indexes, double* distances)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_gsearch(z, start, x, y, distance, max_count, kinds, indexes, distances); });
}

int ymor_search_point(ZumenHandle h, int start, double x, double y, double distance, int max_count, int* kinds, int* indexes, double* distances, double* px, double* py)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_search_point(z, start, x, y, distance, max_count, kinds, indexes, distances, px, py); });
}

// The output pointers are used inside the callback, so check the result before reading them. The
// fallback is 0 here but -1 in ymor_gsearch and ymor_search_point.
int ymor_search_cross(ZumenHandle h, int start, double x, double y, double distance, double* px, double* py, double* found_distance, int* first, int* second)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_search_cross(z, start, x, y, distance, px, py, found_distance, first, second); });
}

// Here start comes last, after group, while the neighbouring searches take it right after the
// handle. Both are int, so a swapped pair still compiles.
int ymor_inside_group(ZumenHandle h, double x, double y, int group, int start)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_inside_group(z, x, y, group, start); });
}

// Six int arguments in a row: the compiler can't notice a wrong order, which must stay start,
// kind, layer, group, color, style.
int ymor_search_data(ZumenHandle h, int start, int kind, int layer, int group, int color, int style)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_search_data(z, start, kind, layer, group, color, style); });
}

int ymor_search_keyword(ZumenHandle h, int start, const char* text)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_search_keyword(z, start, text); });
}

int ymor_gatrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_gatrn(z, start, x1, y1, x2, y2); });
}

int ymor_gcltrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2, double segment_tolerance, double primitive_tolerance)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_gcltrn(z, start, x1, y1, x2, y2, segment_tolerance, primitive_tolerance); });
}

int ymor_gptrn(ZumenHandle h, int start, double x1, double y1, double x2, double y2)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_gptrn(z, start, x1, y1, x2, y2); });
}

int ymor_gsegm(ZumenHandle h, int start, int group)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_gsegm(z, start, group); });
}

// From here ymor_gdxdy, ymor_gbig, ymor_grota and ymor_gpint use 0 as their fallback, while
// ymor_gatrn, ymor_gcltrn, ymor_gptrn and ymor_gsegm above use -1.
int ymor_gdxdy(ZumenHandle h, int start, double dx, double dy)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_gdxdy(z, start, dx, dy); });
}

int ymor_gbig(ZumenHandle h, int start, double px, double py, double sx, double sy)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_gbig(z, start, px, py, sx, sy); });
}

int ymor_grota(ZumenHandle h, int start, double px, double py, double angle)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_grota(z, start, px, py, angle); });
}

int ymor_gpint(ZumenHandle h, int start, double dx, double dy, double x1, double y1, double x2, double y2)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_gpint(z, start, dx, dy, x1, y1, x2, y2); });
}

int ymor_gbaketu(ZumenHandle h, int start)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_gbaketu(z, start); });
}

int ymor_gmxmn(ZumenHandle h, int start, double* xmin, double* ymin, double* xmax, double* ymax)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_gmxmn(z, start, xmin, ymin, xmax, ymax); });
}

int ymor_sort_polyline(ZumenHandle h, int start, int layer, int group, int* first, int* end)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_sort_polyline(z, start, layer, group, first, end); });
}

// The limits are handed on as given; nothing at this level swaps a minimum and maximum passed in
// the wrong order.
int ymor_kiritori_by_rect(ZumenHandle h, int start, int mode, double xmin, double ymin, double xmax, double ymax, int frame_mode)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_kiritori_by_rect(z, start, mode, xmin, ymin, xmax, ymax, frame_mode); });
}

int ymor_kiritori_by_circle(ZumenHandle h, int start, int mode, double cx, double cy, double radius, int frame_mode)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_kiritori_by_circle(z, start, mode, cx, cy, radius, frame_mode); });
}

int ymor_get_text_4point(ZumenHandle h, int index, double* x0, double* y0, double* x1, double* y1, double* x2, double* y2, double* x3, double* y3)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_get_text_4point(z, index, x0, y0, x1, y1, x2, y2, x3, y3); });
}

int ymor_set_text_font(ZumenHandle h, int slot, const char* name)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_set_text_font(z, slot, name); });
}

int ymor_get_text_font(ZumenHandle h, int slot, char* buffer)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_get_text_font(z, slot, buffer); });
}

// Takes index where ymor_get_text_font takes slot. Both are int and the signatures match, so
// calling one for the other compiles without complaint.
int ymor_get_font(ZumenHandle h, int index, char* buffer)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_get_font(z, index, buffer); });
}
