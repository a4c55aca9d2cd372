// The boxes of text primitives: from the stored values, the rough box the
// searches use and the exact box that measures face texts of natural width.
#include <algorithm>
#include <cmath>

#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_display.h"

namespace {

constexpr double kTextBoxDeg = 3.141592653589793 / 180.0;

}  // namespace

// Colours 0 to 15 have a slot each; anything else, such as -1 or 16, shares slot 5, so the result
// can index the per-slot arrays.
int text_font_slot_of(int color) { return color >= 0 && color <= 15 ? color : 5; }

// A text spans at least two slots, index and index + 1, so both must lie within the record before
// any word is read. On false, t may be partly filled and must not be used.
bool text_values_of(const ZumenRecord* z, int index, TextValues& t)
{
    if (!z || index < 0 || index + 1 > z->mat || zumen_type16(z, index) <= 0) return false;
    t.kind = pw::kind_of(z, index);
    if (t.kind != KIND_TEXT_SB && t.kind != KIND_TEXT_DB) return false;
    const int a = index + 1;
    t.layer = pw::layer_of(z, index);
    t.color = pw::color_of(z, index);
    t.style = pw::style_of(z, index);
    t.x = pw::word(z, 3, index);
    t.y = pw::word(z, 4, index);
    t.count = pw::word(z, 5, index) & 0xFFFF;
    t.width = pw::word(z, 1, a);
    t.height = pw::word(z, 2, a);
    t.spacing = pw::word(z, 3, a);
    // Angles are stored in millionths of a degree: 45,000,000 becomes 45.0.
    t.rotation = pw::word(z, 4, a) / 1000000.0;
    t.slant = pw::word(z, 5, a) / 1000000.0;
    // Bits 0 to 3 hold the alignment and bit 8 the vertical flag: 0x105 gives mode 5 and vertical
    // 1.
    t.mode = pw::word(z, 6, a) & 0x0F;
    t.vertical = (pw::word(z, 6, a) >> 8) & 1;
    return true;
}

void xtov_text_box_from_values(double x, double y, int count, double width, double height,
                               double spacing, double rotation, double slant, int mode,
                               double box[8])
{
    // Spacing counts only between characters: three of width 10 with spacing 2 make 3 * 10 + 2 * 2
    // = 34.
    const double length = width * count + spacing * (count - 1);
    double dx = 0, dy = 0;
    // The low two bits align along the text: 1 centres it on x, 2 ends it there, other values
    // start it there. The next two bits do the same across it, with 4 for the middle.
    switch (mode & 3) {
    case 1: dx = -length / 2; break;
    case 2: dx = -length; break;
    default: break;
    }
    switch (mode & 12) {
    case 4: dy = height / 2; break;
    case 8: dy = height; break;
    default: break;
    }
    // Corners run from the lower start over the upper start and upper end to the lower end, with y
    // downwards. Mode 5, length 34 and height 10 give (-17, 5), (-17, -5), (17, -5), (17, 5).
    double p[8] = {dx, dy, dx, dy - height, dx + length, dy - height, dx + length, dy};
    // Only the two upper corners move, so the lower edge keeps its place.
    if (slant != 0) {
        const double shift = height * std::tan(xtov_readable_angle(slant) * kTextBoxDeg);
        p[2] += shift;
        p[4] += shift;
    }
    for (int k = 0; k < 4; ++k) {
        double rx, ry;
        xtov_rotate_deg(p[2 * k], p[2 * k + 1], rotation, &rx, &ry);
        box[2 * k] = rx + x;
        box[2 * k + 1] = ry + y;
    }
}

// Uses the stored width and height as they are, without swapping them for vertical text or
// adjusting them to a face.
int xtov_text_box_raw(ZumenRecord* z, int index, double box[8])
{
    TextValues t;
    if (!text_values_of(z, index, t)) return 0;
    xtov_text_box_from_values(t.x, t.y, t.count, t.width, t.height, t.spacing, t.rotation,
                              t.slant, t.mode, box);
    return 1;
}

// Returns 1 when the box comes from stored sizes and 0 when the width was estimated. 0 is also the
// answer for an index that is no text, and then the box is left unfilled.
int xtov_text_box_rough(ZumenRecord* z, int index, double box[8], int estimate_mode)
{
    TextValues t;
    if (!text_values_of(z, index, t)) return 0;
    if (t.vertical) std::swap(t.width, t.height);
    int kind = 0, natural = 0;
    xtov_text_font_slot(z, index, &kind, &natural, nullptr);
    int result = 1;
    if (kind == 0) {
        // Any non-zero slant counts as 8 degrees here, whatever its stored size or sign.
        if (t.slant != 0) t.slant = 8;
        if (natural) {
            // Estimated width per character as a share of the height: four characters of height 10
            // give 12, 40 or 20 for modes 0, 1 and others.
            t.width = t.height * (estimate_mode == 0 ? 0.3 : estimate_mode == 1 ? 1.0 : 0.5);
            t.spacing = 0;
            result = 0;
        }
    }
    xtov_text_box_from_values(t.x, t.y, t.count, t.width, t.height, t.spacing, t.rotation,
                              t.slant, t.mode, box);
    return result;
}

int xtov_text_box(ZumenRecord* z, int index, double box[8], const char* text)
{
    TextValues t;
    if (!text_values_of(z, index, t)) return 0;
    int kind = 0, natural = 0;
    char face[32] = {};
    xtov_text_font_slot(z, index, &kind, &natural, face);
    if (kind == 0) {
        if (t.slant != 0) t.slant = 8;
        if (natural) {
            int p = host_round_nearest(t.height * z->disp_bscale);
            // Only the ratio of width to height is taken from the measurement, so the size
            // measured at may differ from the displayed one: 6 becomes 10 and 200 becomes 50.
            p = std::clamp(p, 10, 50);
            const std::string stored = text ? std::string(text) : zumen_text_bytes(z, index);
            double ratio = 0;
            if (!stored.empty()) {
                const int len = static_cast<int>(stored.size());
                // Keeps length times size within 16,000: 400 bytes at 50 would be 20,000, so the
                // size drops to 40. The product is formed in 64 bits to avoid overflow, and beyond
                // 16,000 bytes the division gives 0, which the next line raises to 1.
                if (static_cast<long long>(len) * p > 16000) p = 16000 / len;
                if (p < 1) p = 1;
                ratio = xtov_measure_text_ratio(static_cast<DrawDC*>(z->device_dc), face,
                                                stored.c_str(), p, 0,
                                                z->pen_bold[text_font_slot_of(t.color)],
                                                z->lf_height_type, 0);
            }
            // The measured text is treated as one wide character, so neither count nor spacing
            // enters the length again. An empty text has ratio 0 and a box without width.
            t.width = t.height * ratio;
            t.spacing = 0;
            t.count = 1;
        }
    }
    xtov_text_box_from_values(t.x, t.y, t.count, t.width, t.height, t.spacing, t.rotation,
                              t.slant, t.mode, box);
    return 1;
}

int xtov_text_box_view(ZumenRecord* z, int index, double box[8], double keep_slant)
{
    TextValues t;
    if (!text_values_of(z, index, t)) return 0;
    // xtov_text_box reads the slant from the record, so it is set to 0 there for the call and put
    // back afterwards. The index was checked above, before this reference is formed.
    int32_t& slant_word = z->slot_array[5][index + 1];
    const int32_t saved = slant_word;
    if (keep_slant == 0.0) slant_word = 0;
    xtov_text_box(z, index, box, nullptr);
    slant_word = saved;
    for (int k = 0; k < 4; ++k)
        xtov_transform_point(z, box[2 * k], box[2 * k + 1], &box[2 * k], &box[2 * k + 1]);
    return 1;
}

int xtov_get_text_4point(ZumenRecord* z, int index, double* x0, double* y0, double* x1, double* y1,
                         double* x2, double* y2, double* x3, double* y3)
{
    // Starts as zeros, so all four points are (0, 0) when the index is no text; the return value
    // is 0 either way and does not tell the cases apart.
    double b[8] = {};
    xtov_text_box(z, index, b, nullptr);
    *x0 = b[0];
    *y0 = b[1];
    *x1 = b[2];
    *y1 = b[3];
    *x2 = b[4];
    *y2 = b[5];
    *x3 = b[6];
    *y3 = b[7];
    return 0;
}

int xtov_get_oozappa_text_area(ZumenRecord* z, int index, double* box, int estimate_mode)
{
    return xtov_text_box_rough(z, index, box, estimate_mode);
}
