// Drawings come from files, the clipboard and plug-ins: the searches,
// gathers, extents and chain walks must survive any slot words, and the
// repair must turn any list into a consistent one.
//
// Input: 12 bytes of parameters, then slots of 28 bytes (seven
// little-endian 32-bit words each); an end marker follows the last slot.
//   byte 0-1  start index (modulo the slot count + 1)
//   byte 2-3  query x, byte 4-5 query y (signed)
//   byte 6    search distance
//   byte 7    filter: bit 0 by_ura_layer, bit 1 by_lock_layer, bit 2 by_all,
//             bits 3-7 by_layer
//   byte 8    repair mode (`baketu_mode`)
//   byte 9    layer shown / locked bits for layers 0..7
//   byte 10   group for the group queries
//   byte 11   disp_text_angle_sw
#include <cstdint>
#include <cstring>
#include <string>

#include "main/drawlib/geometry/cutting.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_repair.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/drawlib_test_support.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/geometry/polyline_chain.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/drawlib/search/search_filter.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr size_t kParams = 12;
constexpr size_t kSlotBytes = 28;
constexpr int kMaxSlots = 4000;

int32_t le32(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}

int16_t le16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

void set_filter(ZumenRecord* z, uint8_t bits)
{
    z->by_ura_layer = bits & 1;
    z->by_lock_layer = (bits >> 1) & 1;
    z->by_all = (bits >> 2) & 1;
    z->by_layer = bits >> 3;
}

// Every query of the library on the drawing as it stands.
void query_everything(ZumenRecord* z, const uint8_t* p, int start)
{
    const double x = le16(p + 2), y = le16(p + 4), distance = p[6];
    int kinds[8], indexes[8], a, b;
    double distances[8], xs[8], ys[8], px, py, d;
    set_filter(z, p[7]);
    xtov_gsearch(z, start, x, y, distance, 8, kinds, indexes, distances);
    set_filter(z, p[7]);
    xtov_search_point(z, start, x, y, distance, 8, kinds, indexes, distances, xs, ys);
    set_filter(z, p[7]);
    xtov_search_cross(z, start, x, y, distance, &px, &py, &d, &a, &b);
    char text[1024];
    xtov_text_at_point(z, start, x, y, text);
    xtov_search_text_exact(z, "A", start);
    xtov_search_keyword(z, start, "a");
    xtov_search_data(z, start, 56, -1, p[10], -1, -1);
    xtov_extents(z, start, &px, &py, &xs[0], &ys[0], 1);
    xtov_gscl(z, start, x, y, x + 100, y + 50, 2, 2);
    xtov_gsncl(z, start, x, y, x + 100, y + 50, x + 10, y + 5, &a, &b, 2, 2);
    xtov_inside_group(z, x, y, p[10], start);
    xtov_henkei(z, start, x, y, 3, -2, 33, 7, 7, 0);
    for (int i = start; i < start + 8 && i < z->mat; ++i)
        xtov_cross_point_by_primitive(z, i, i + 1, &px, &py, &xs[0], &ys[0]);
    xtov_filter_reset(z);
}

// The operations that change the drawing, each leaving a list behind.
void edit_everything(ZumenRecord* z, const uint8_t* p, int start)
{
    int first = 0, end = 0;
    const double x = le16(p + 2), y = le16(p + 4);
    const int r = xtov_gatrn(z, start, x, y, x + 300, y + 300);
    if (r >= 0) z->slot_array[0][r] = SLOT_FREE;  // the block back in the list
    xtov_grota(z, start, x, y, 90);
    xtov_gbig(z, start, x, y, -1, 2);
    xtov_gdxdy(z, start, 3, -3);
    xtov_henkei(z, start, x, y, 0.5, 0.5, 45, 1, 1, 1);
    xtov_sort_polyline(z, start, -1, p[10], &first, &end);
    xtov_kiritori_by_rect(z, start, 231, x, y, x + 200, y + 100, 11);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kParams) return 0;
    const uint8_t* p = data;
    int n = static_cast<int>((size - kParams) / kSlotBytes);
    if (n > kMaxSlots) n = kMaxSlots;

    static fuzz::ReusedDrawing drawing;
    ZumenRecord* z = drawing.fresh();
    if (!z || !xtov_set_end(z, n + 600)) return 0;
    for (int i = 0; i < n; ++i)
        for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w)
            z->slot_array[w][i] = le32(data + kParams + static_cast<size_t>(i) * kSlotBytes + 4 * w);
    z->slot_array[0][n] = SLOT_END;
    const int start = (p[0] | (p[1] << 8)) % (n + 1);
    z->baketu_mode = p[8];
    for (int l = 0; l < 8; ++l) {
        z->disp_layer[l] = (p[9] >> l) & 1;
        z->lock_layer[l] = (p[9] >> (7 - l)) & 1;
    }
    z->disp_text_angle_sw = p[11] & 1;

    // Raw words: nothing may crash.
    query_everything(z, p, start);

    // The repair leaves a consistent list, and a second repair finds nothing.
    xtov_gbaketu(z, start);
    if (!drawlib_test::list_problem(z, start).empty()) __builtin_trap();
    if (xtov_gbaketu(z, start) != 0) __builtin_trap();

    query_everything(z, p, start);
    edit_everything(z, p, start);
    xtov_change_new_link_code(z, start);
    if (!drawlib_test::list_problem(z, start).empty()) __builtin_trap();
    return 0;
}
