// Writing primitives with given attributes instead of the active ones, and
// drawing them at once on a device context.
#include <cstring>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/base/basic_utils.h"

int xtov_set_line(ZumenRecord* z, void* dc, int mode, int index, double x1, double y1, double x2,
                  double y2, int layer, int group, int color, int style)
{
    // The setter takes no attributes, so the given ones are made active just for its call. The
    // push (1) and the pop (-1) must stay paired with no return between them, or the caller's
    // active attributes would not come back. A negative index from the setter is handed on and
    // nothing is drawn.
    xtov_push_pop_active(z, 1, layer, group, color, style);
    const int i = xtov_line_set(z, index, x1, y1, x2, y2);
    xtov_push_pop_active(z, -1, 0, 0, 0, 0);
    if (dc && i >= 0) drawlib_draw_one(z, dc, i, mode);
    return i;
}

int xtov_set_arc(ZumenRecord* z, void* dc, int mode, int index, double cx, double cy,
                 double radius, double start, double end, int layer, int group, int color,
                 int style)
{
    // Same bracket as for lines: push, write, pop, and only then draw.
    xtov_push_pop_active(z, 1, layer, group, color, style);
    const int i = xtov_en_set(z, index, cx, cy, radius, start, end);
    xtov_push_pop_active(z, -1, 0, 0, 0, 0);
    if (dc && i >= 0) drawlib_draw_one(z, dc, i, mode);
    return i;
}

int xtov_set_text(ZumenRecord* z, void* dc, int mode, int index, const char* text, int text_type,
                  double x, double y, double width, double height, double spacing,
                  double rotation, double slant, int packed, int layer, int group, int color,
                  int style)
{
    // Both failure exits come before the push, so there is nothing to pop on these paths.
    if (!text) return -1;
    const size_t len = std::strlen(text);
    // Full-width conversion at most doubles the text.
    char* work = static_cast<char*>(host_alloc_zeroed(nullptr, static_cast<int>(2 * len + 2)));
    if (!work) return -1;
    // Type 5 converts to half width and type 6 to full width; other types copy the text unchanged,
    // with its terminator.
    if (text_type == 5)
        host_to_halfwidth_into(text, work);
    else if (text_type == 6)
        host_to_fullwidth_into(text, work);
    else
        std::memcpy(work, text, len + 1);
    xtov_push_pop_active(z, 1, layer, group, color, style);
    const int i = xtov_moji_set(z, index, work, x, y, packed, width, height, spacing, rotation,
                                slant);
    xtov_push_pop_active(z, -1, 0, 0, 0, 0);
    // The converted copy is needed only until the primitive is written; drawing works from the
    // stored slots.
    host_free(work);
    if (dc && i >= 0) drawlib_draw_one(z, dc, i, mode);
    return i;
}
