#include "main/drawlib/store/drawing_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/drawlib/store/zumen_layout.h"
#include "platform/text/cp932.h"

namespace {


int type16(ZumenRecord* z, int i) { return zumen_type16(z, i); }

// Lays out a list from type codes: 'L' a line (group = its position, so
// that moved primitives can be recognised), 'A' an arc (two slots), '0' a
// free slot; the end marker follows.
void lay_out(ZumenRecord* z, const char* pattern)
{
    int i = 0;
    for (const char* p = pattern; *p; ++p) {
        if (*p == 'L') {
            xtov_line_set_d(z, nullptr, i, 1, i + 1, 5, 1, i, 0, i + 10, 0, 0);
            ++i;
        } else if (*p == 'A') {
            z->active_group = i + 1;
            xtov_arc_write(z, i, 1, i + 1, 5, 1, 100 * i, 0, 10, 0, 90);
            i += 2;
        } else {
            z->slot_array[0][i] = SLOT_FREE;
            ++i;
        }
    }
    z->slot_array[0][i] = SLOT_END;
}

// Type classes of the list up to its end marker: 'H' head, 'C'
// continuation, '0' free, 'E' end.
std::string shape(ZumenRecord* z)
{
    std::string s;
    for (int i = 0; i <= z->mat; ++i) {
        const int t = type16(z, i);
        s += t > 0 ? 'H' : t == 0 ? '0' : t == -1 ? 'E' : t == -512 ? 'C' : 'D';
        if (t == -1) break;
    }
    return s;
}

int group_at(ZumenRecord* z, int i) { return z->slot_array[1][i] & 0xFFFF; }

TEST(DrawingStore, NewDrawingHasDocumentedCapacityAndEmptyList)
{
    ScopedDrawing d;
    EXPECT_EQ(d->max, 3000);
    EXPECT_EQ(d->mau, 3500);
    EXPECT_EQ(d->mat, 4500);
    EXPECT_EQ(type16(d.get(), 0), -1);
    EXPECT_EQ(xtov_find_end(d.get(), 0), 0);
    EXPECT_EQ(type16(d.get(), d->mat), -1);

    xtov_line_set(d.get(), 0, 0, 0, 10, 10);
    xtov_new(d.get());
    EXPECT_EQ(d->max, 5000);
    EXPECT_EQ(d->mat, 6500);
    EXPECT_EQ(xtov_find_end(d.get(), 0), 0);
    EXPECT_STREQ(d->file_name, "untitled");
    EXPECT_STREQ(d->file_ext, ".GYW");
    EXPECT_STREQ(d->file_path, "untitled.GYW");
}

TEST(DrawingStore, DefaultsOfANewDrawing)
{
    ScopedDrawing d;
    EXPECT_EQ(d->active_layer, 1);
    EXPECT_EQ(d->active_color, 5);
    EXPECT_EQ(d->default_color[1], 0xFF0000u);
    EXPECT_EQ(d->pen_color[10], 0x000080);
    EXPECT_EQ(d->pen_style[0], 5);
    EXPECT_EQ(d->pen_style[8], 1);
    EXPECT_EQ(d->line_style_data[4][0], 20);
    EXPECT_EQ(d->line_style_data[4][3], -1);
    EXPECT_EQ(d->line_style_data[4][4], 0);
    EXPECT_EQ(d->view_xmin[3], -2147483648.0);
    EXPECT_EQ(d->view_ymax[8], 2147483647.0);
    EXPECT_EQ(d->pen_width_mili_ptr, d->pen_width_mili);
    EXPECT_EQ(d->layer_stack_top, -1);
    EXPECT_EQ(d->paint_layer_color[200], -1);
    EXPECT_STREQ(d->layer_name[17], "");
    EXPECT_STREQ(d->ank_font_name[3], "Arial");
    EXPECT_EQ(std::string(d->kanji_font_name[0]), platform::utf8_to_cp932("ＭＳ Ｐ明朝"));
    EXPECT_EQ(d->version, 5.0);
    EXPECT_EQ(d->header[0], 5.0);
    EXPECT_EQ(d->header[49], 1000.0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(d->header);
    for (int b = 400; b < 432; ++b) EXPECT_EQ(bytes[b], 0xFF) << b;
    for (int b = 496; b < 528; ++b) EXPECT_EQ(bytes[b], 0) << b;
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 776), "Made by YMOR32.DLL");
    EXPECT_NE(d->exec_path[0], 0);
    EXPECT_EQ(d->active_stack[15].style, 1);
}

TEST(DrawingStore, HeaderResetKeepsTheUpperHalf)
{
    ScopedDrawing d;
    d->header[300] = 42.0;
    d->header[10] = 7.0;
    d->mem = 3;
    xtov_header_defaults(d.get());
    EXPECT_EQ(d->header[300], 42.0);
    EXPECT_EQ(d->header[10], 0.0);
    EXPECT_EQ(d->mem, 0.0);
}

TEST(DrawingStore, SetEndCarriesTheReserveListAlong)
{
    ScopedDrawing d;
    lay_out(d.get(), "LL");
    const int mau = d->mau;
    xtov_line_set_d(d.get(), nullptr, mau, 3, 7, 2, 1, 1, 2, 3, 4, 0);
    d->slot_array[0][mau + 1] = SLOT_END;

    EXPECT_EQ(xtov_set_end(d.get(), 3000), 1);
    EXPECT_EQ(d->max, 3000);

    ASSERT_EQ(xtov_set_end(d.get(), 9000), 1);
    EXPECT_EQ(d->mau, 9500);
    EXPECT_EQ(d->mat, 10500);
    EXPECT_EQ(zumen_kind(d.get(), 9500), KIND_LINE);
    EXPECT_EQ(d->slot_array[6][9500], 4);
    EXPECT_EQ(type16(d.get(), 9501), -1);
    EXPECT_EQ(shape(d.get()), "HHE");

    // Shrinking below the list's end drops what lies beyond.
    ASSERT_EQ(xtov_set_end(d.get(), 1), 1);
    EXPECT_EQ(shape(d.get()), "HE");
    EXPECT_EQ(zumen_kind(d.get(), d->mau), KIND_LINE);
}

struct YoyakuCase {
    const char* list;
    int start;
    int n;
    int expected;
    const char* shape_after;
};

TEST(DrawingStore, ReservingFreeSlots)
{
    const YoyakuCase cases[] = {
        {"L0L00", 0, 2, 3, "H0H00E"},     // reuses a long enough run
        {"L0L", 0, 2, 3, "H0H00E"},       // appends, end marker moves
        {"L0L", 0, 1, 1, "H0HE"},         // single free slot reused
        {"L0L", -1, 1, 1, "H0HE"},        // start -1 scans from 0
        {"L0L", -2, 1, 3, "H0H0E"},       // start -2 scans from 2
        {"L0L", 0, 0, 0, "H0HE"},         // zero slots: the start
        {"L0L", 0, -1, -1, "H0HE"},       // negative count refused
        {"00LL", 0, 3, 4, "00HH000E"},    // a short run is not merged with the end
    };
    for (const auto& c : cases) {
        ScopedDrawing d;
        lay_out(d.get(), c.list);
        EXPECT_EQ(xtov_yoyaku(d.get(), c.start, c.n), c.expected) << c.list << " " << c.start;
        EXPECT_EQ(shape(d.get()), c.shape_after) << c.list << " " << c.start;
    }
}

TEST(DrawingStore, ReservingGrowsTheMainAreaButNeverTheReserve)
{
    ScopedDrawing d;
    const int e = 2600;
    for (int i = 0; i < e; ++i) d->slot_array[0][i] = (KIND_LINE << 8) | 1;
    d->slot_array[0][e] = SLOT_END;
    EXPECT_EQ(xtov_yoyaku(d.get(), 0, 10), e);
    EXPECT_EQ(d->max, 3000 + 10 + 5000);
    EXPECT_EQ(type16(d.get(), e + 10), -1);

    // The reserve list is refused once fewer than the slots plus 10 remain.
    const int mau = d->mau, mat = d->mat;
    d->slot_array[0][mau] = SLOT_END;
    EXPECT_EQ(xtov_yoyaku(d.get(), mau, 900), mau);
    for (int i = mau; i < mau + 900; ++i) d->slot_array[0][i] = (KIND_LINE << 8) | 1;
    EXPECT_EQ(xtov_yoyaku(d.get(), mau, 95), -1);
    EXPECT_EQ(xtov_yoyaku(d.get(), mau, 90), mau + 900);
    EXPECT_EQ(d->mat, mat);
}

TEST(DrawingStore, DeletingClearsOnlyHeadsAndTheirContinuations)
{
    ScopedDrawing d;
    lay_out(d.get(), "LA0");
    EXPECT_EQ(xtov_delete_primitive(d.get(), 3), 0);  // free slot
    EXPECT_EQ(xtov_delete_primitive(d.get(), 2), 0);  // continuation
    EXPECT_EQ(xtov_delete_primitive(d.get(), 4), 0);  // end marker
    EXPECT_EQ(shape(d.get()), "HHC0E");
    EXPECT_EQ(xtov_delete_primitive(d.get(), 1), 2);
    EXPECT_EQ(shape(d.get()), "H000E");
    // Other words keep their values until the slot is reused.
    EXPECT_EQ(d->slot_array[5][1], 10);
}

TEST(DrawingStore, SlotCountsByKind)
{
    ScopedDrawing d;
    const std::string six = "ABCDEF", seven = "ABCDEFG";
    const int a = xtov_text_set_active(d.get(), 0, six.c_str(), 0, 0, 10, 10, 0, 0, 0, 0, 0);
    const int b = xtov_text_set_active(d.get(), 0, seven.c_str(), 0, 0, 10, 10, 0, 0, 0, 0, 0);
    EXPECT_EQ(xtov_slot_count(d.get(), a), 3);
    EXPECT_EQ(xtov_slot_count(d.get(), b), 4);
    EXPECT_EQ(xtov_slot_count(d.get(), a + 1), 0);
    EXPECT_EQ(xtov_slot_class(d.get(), a), 0);
    EXPECT_EQ(xtov_slot_class(d.get(), a + 1), 1);
    EXPECT_EQ(xtov_slot_class(d.get(), xtov_find_end(d.get(), 0)), -1);
}

TEST(DrawingStore, PackingInEndModeKeepsOrderAndTrackedPrimitive)
{
    ScopedDrawing d;
    lay_out(d.get(), "L00A0L0L");
    // Tracked index: the line at position 6 (group 7).
    const int moved = xtov_gpack(d.get(), 0, -1, 6);
    EXPECT_EQ(shape(d.get()), "HHCHHE");
    EXPECT_EQ(group_at(d.get(), moved), 7);
    EXPECT_EQ(moved, 3);
    EXPECT_EQ(d->last_end, 5);
    // Order is kept: groups 1, 4 (arc), 7, 9.
    EXPECT_EQ(group_at(d.get(), 0), 1);
    EXPECT_EQ(group_at(d.get(), 1), 4);
    EXPECT_EQ(group_at(d.get(), 4), 9);
    // The arc is still whole.
    EXPECT_EQ(d->slot_array[6][2], 90000000);

    // Nothing deleted: nothing moves; the result is the end or the tracked index.
    EXPECT_EQ(xtov_gpack(d.get(), 0, -1, -1), 5);
    EXPECT_EQ(xtov_gpack(d.get(), 0, -1, 2), 2);
    EXPECT_EQ(xtov_gpack(d.get(), d->max, -1, -1), -1);
}

TEST(DrawingStore, PackingARangeClearsWhatItFrees)
{
    ScopedDrawing d;
    lay_out(d.get(), "L0L0LL");
    // Range 0..3: positions 4, 5 stay.
    const int last = xtov_gpack(d.get(), 0, 3, -1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(shape(d.get()), "HH00HHE");
    EXPECT_EQ(d->slot_array[3][2], 0);
    EXPECT_EQ(group_at(d.get(), 1), 3);
    // A range without free slots returns its end.
    EXPECT_EQ(xtov_gpack(d.get(), 4, 5, -1), 5);
}

TEST(DrawingStore, MovingOnePrimitive)
{
    {
        // A negative target appends and returns the former end.
        ScopedDrawing d;
        lay_out(d.get(), "LAL");
        EXPECT_EQ(xtov_move_primitive(d.get(), 1, -1), 4);
        EXPECT_EQ(shape(d.get()), "H00HHCE");
        EXPECT_EQ(group_at(d.get(), 4), 2);
        EXPECT_EQ(d->slot_array[5][5], 0);
        EXPECT_EQ(d->slot_array[6][5], 90000000);
    }
    {
        // Backwards: lands in front of the slot that was at the target.
        ScopedDrawing d;
        lay_out(d.get(), "LLA");
        EXPECT_EQ(xtov_move_primitive(d.get(), 2, 0), 0);
        EXPECT_EQ(shape(d.get()), "HCHH00E");
        EXPECT_EQ(group_at(d.get(), 0), 3);
        EXPECT_EQ(group_at(d.get(), 2), 1);
    }
    {
        // A target inside an arc moves to the arc's head.
        ScopedDrawing d;
        lay_out(d.get(), "ALL");
        EXPECT_EQ(xtov_move_primitive(d.get(), 3, 1), 0);
        EXPECT_EQ(group_at(d.get(), 0), 4);
        EXPECT_EQ(zumen_kind(d.get(), 1), KIND_ARC);
    }
    {
        // Not a head: nothing happens.
        ScopedDrawing d;
        lay_out(d.get(), "L0L");
        EXPECT_EQ(xtov_move_primitive(d.get(), 1, -1), 1);
        EXPECT_EQ(shape(d.get()), "H0HE");
    }
}

TEST(DrawingStore, InsertingSpaceShiftsAndGrows)
{
    ScopedDrawing d;
    lay_out(d.get(), "LAL");
    EXPECT_EQ(xtov_insert_space(d.get(), 1, 0, 2), 1);
    EXPECT_EQ(shape(d.get()), "H00HCHE");
    EXPECT_EQ(group_at(d.get(), 5), 4);

    ScopedDrawing big;
    for (int i = 0; i < 2900; ++i) big->slot_array[0][i] = (KIND_LINE << 8) | 1;
    big->slot_array[0][2900] = SLOT_END;
    EXPECT_EQ(xtov_insert_space(big.get(), 0, 0, 700), 1);
    EXPECT_GE(big->max, 3600 + 500);
    EXPECT_EQ(xtov_find_end(big.get(), 0), 3600);
}

TEST(DrawingStore, CopyingBetweenDrawings)
{
    ScopedDrawing src, dst;
    lay_out(src.get(), "LA");
    lay_out(dst.get(), "LL");
    // Append the whole source (end marker included) behind the target's list.
    const int at = xtov_bridge(src.get(), 0, -1, dst.get(), -1);
    EXPECT_EQ(at, 2);
    EXPECT_EQ(shape(dst.get()), "HH0HHCE");
    EXPECT_EQ(group_at(dst.get(), 4), 2);

    EXPECT_EQ(xtov_bridge(src.get(), 2, 1, dst.get(), 0), -1);
    // Copying into the reserve list never grows it.
    ScopedDrawing tgt;
    EXPECT_EQ(xtov_bridge(src.get(), 0, 2, tgt.get(), tgt->mat - 2), -1);
    EXPECT_EQ(xtov_bridge(src.get(), 0, 2, tgt.get(), tgt->mau), tgt->mau);
}

TEST(DrawingStore, MovingBlocksOfSlots)
{
    ScopedDrawing d;
    lay_out(d.get(), "LLL");
    EXPECT_EQ(xtov_gntrn(d.get(), 0, 2, 10), 1);
    EXPECT_EQ(group_at(d.get(), 12), 3);
    EXPECT_EQ(group_at(d.get(), 0), 1);  // the source stays
    EXPECT_EQ(xtov_gntrn(d.get(), d->max - 1, d->max + 1, 0), 0);  // straddles max
    EXPECT_EQ(xtov_gntrn(d.get(), 2, 1, 0), 0);
    EXPECT_EQ(xtov_gntrn(d.get(), 0, 1300, d->max + 1), 0);       // too long for behind max
    EXPECT_EQ(xtov_gntrn(d.get(), 0, 1000, d->mat - 10), 0);      // would run off the arrays
    EXPECT_EQ(xtov_gntrn(d.get(), 0, 2, d->mau), 1);
    EXPECT_EQ(group_at(d.get(), d->mau + 2), 3);
}

TEST(DrawingStore, FindingMarks)
{
    ScopedDrawing d;
    lay_out(d.get(), "LL0L");
    d->slot_array[0][2] = SLOT_COMMAND_MARK;
    EXPECT_EQ(xtov_find_mark(d.get(), 0, -1), 4);
    EXPECT_EQ(xtov_find_mark(d.get(), 0, -2), 2);
    EXPECT_EQ(xtov_find_mark(d.get(), 0, 0), -1);
    EXPECT_EQ(xtov_find_type_word(d.get(), 0, -2), 2);
    EXPECT_EQ(xtov_find_type_word(d.get(), 0, -1), 4);
    EXPECT_EQ(xtov_find_type_word(d.get(), 0, 0x0299), -1);
    // A list whose own end marker is lost still ends at the guard.
    d->slot_array[0][4] = (KIND_LINE << 8) | 1;
    for (int i = 5; i < d->max; ++i) d->slot_array[0][i] = SLOT_FREE;
    EXPECT_EQ(xtov_find_end(d.get(), 0), d->max);
}

TEST(DrawingStore, IntTableViewUsesTheOriginalOffsets)
{
    ScopedDrawing d;
    EXPECT_EQ(zumen_int_table(d.get(), 0), &d->print_pen_color[0]);
    EXPECT_EQ(zumen_int_table(d.get(), 17), &d->pen_color[1]);
    EXPECT_EQ(zumen_int_table(d.get(), 473), &d->layer_exist[0]);
    EXPECT_EQ(zumen_int_table(d.get(), 728), &d->layer_exist[255]);
    EXPECT_EQ(zumen_int_table(d.get(), 984), &d->paint_layer_color[255]);
    EXPECT_EQ(zumen_int_table(d.get(), 985), &d->search_from);
    EXPECT_EQ(zumen_int_table(d.get(), 993), &d->by_all);
    EXPECT_EQ(zumen_int_table(d.get(), 996), &d->max);
    EXPECT_EQ(zumen_int_table(d.get(), 998), &d->mat);
    EXPECT_EQ(zumen_int_table(d.get(), 48), nullptr);   // a pointer field
    EXPECT_EQ(zumen_int_table(d.get(), 994), nullptr);  // value_ptr
    EXPECT_EQ(zumen_int_table_double(d.get(), 1002), &d->header[0]);
    EXPECT_EQ(zumen_int_table_double(d.get(), 1004), &d->header[1]);
    EXPECT_EQ(zumen_int_table_double(d.get(), 1003), nullptr);

    ZumenFieldType type{};
    EXPECT_EQ(zumen_address_at(d.get(), 24664, &type), &d->by_kind);
    EXPECT_EQ(type, ZF_INT);
    EXPECT_EQ(zumen_address_at(d.get(), 15128 + 5), &d->drawing_comment[5]);
    EXPECT_EQ(zumen_address_at(d.get(), 4112), nullptr);  // an unused gap
    EXPECT_EQ(zumen_field_at(17848)->name, std::string("pen_width_mili"));
}

TEST(DrawingStore, CloseRefusesNullAndUnknownHandles)
{
    EXPECT_EQ(ymor_close(nullptr), 0);
    EXPECT_EQ(ymor_lock(nullptr), nullptr);
    EXPECT_EQ(ymor_unlock(nullptr), 0);
    ZumenHandle h = ymor_open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(ymor_close(h), 1);
}

TEST(SlotList, ZeroingARangeOfSlots)
{
    ScopedDrawing d;
    for (int i = 0; i < 4; ++i) xtov_set_line(d.get(), nullptr, 0, 0, 0, i, 100, i, 1, 1, 1, 1);
    EXPECT_EQ(drawing_zero_primitive_range(d.get(), 1, 2), 1);
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) {
        EXPECT_EQ(d->slot_array[k][1], 0) << k;
        EXPECT_EQ(d->slot_array[k][2], 0) << k;
    }
    EXPECT_GT(zumen_type16(d.get(), 0), 0);
    EXPECT_GT(zumen_type16(d.get(), 3), 0);
    // One slot: exactly that one in all seven arrays.
    EXPECT_EQ(drawing_zero_primitive_range(d.get(), 3, 3), 1);
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k) EXPECT_EQ(d->slot_array[k][3], 0) << k;
    EXPECT_GT(zumen_type16(d.get(), 0), 0);
    // A range that is empty or reaches outside the arrays writes nothing;
    // a null drawing does nothing.
    const int32_t guard = d->slot_array[0][d->mat];
    for (auto [first, last] : {std::pair{-5, 0}, std::pair{1, 0}, std::pair{d->mat - 1, d->mat + 100}}) {
        EXPECT_EQ(drawing_zero_primitive_range(d.get(), first, last), 0) << first << ".." << last;
        EXPECT_GT(zumen_type16(d.get(), 0), 0);
        EXPECT_EQ(d->slot_array[0][d->mat], guard);
    }
    EXPECT_EQ(drawing_zero_primitive_range(d.get(), d->mat, d->mat), 1);
    EXPECT_EQ(drawing_zero_primitive_range(nullptr, 0, 3), 0);
}

}  // namespace
