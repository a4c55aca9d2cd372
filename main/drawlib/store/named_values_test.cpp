/*
 * Exercises access to drawing fields by text name: lookup, single reads and writes, and the array
 * forms that fill, copy and search a range of entries. Values cross the interface as doubles,
 * whatever the type of the field behind the name. A lookup leaves its result in the record itself,
 * in value_ptr and value_type, which the tests compare with the address of the expected member.
 * Each test opens a ScopedDrawing of its own, so nothing carries over between them.
 */
#include "main/drawlib/store/named_values.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

TEST(NamedValues, NamesIgnoreCaseAndUnknownNamesGiveZero)
{
    ScopedDrawing d;
    d->active_layer = 7;
    EXPECT_EQ(xtov_get_val(d.get(), "ACTIVE_LAYER", 0), 7.0);
    EXPECT_EQ(xtov_get_val(d.get(), "no_such_value", 0), 0.0);
    EXPECT_EQ(xtov_set_val(d.get(), "no_such_value", 0, 1), 0);
    // After an unknown name the record must hold no address and type 0, so that the field of an
    // earlier lookup cannot be used by mistake.
    EXPECT_EQ(d->value_ptr, nullptr);
    EXPECT_EQ(d->value_type, 0);
    ASSERT_EQ(xtov_value_lookup(d.get(), "disp_bscale"), 1);
    EXPECT_EQ(d->value_ptr, &d->disp_bscale);
    EXPECT_EQ(d->value_type, NV_DOUBLE);
    // Names need not match members: this one is element 0 of pen_width_mili, and
    // line_style_print_switch below is real_draw.
    EXPECT_EQ(xtov_value_lookup(d.get(), "pen_width_mili_black"), 1);
    EXPECT_EQ(d->value_ptr, &d->pen_width_mili[0]);
    EXPECT_EQ(xtov_value_lookup(d.get(), "line_style_print_switch"), 1);
    EXPECT_EQ(d->value_ptr, &d->real_draw);
}

TEST(NamedValues, WritesTruncateTowardZero)
{
    ScopedDrawing d;
    ASSERT_EQ(xtov_set_val(d.get(), "active_color", 0, 4.9), 1);
    EXPECT_EQ(d->active_color, 4);
    // Truncation gives -4 here, where rounding down would give -5.
    xtov_set_val(d.get(), "active_color", 0, -4.9);
    EXPECT_EQ(d->active_color, -4);
    xtov_set_val(d.get(), "plot_scale", 0, 0.25);
    EXPECT_EQ(d->plot_scale, 0.25);
    // Out of range: the processor's "integer indefinite", no undefined cast.
    xtov_set_val(d.get(), "active_color", 0, 1e30);
    EXPECT_EQ(d->active_color, INT32_MIN);
}

TEST(NamedValues, SlotWordViewsKeepTheOtherBits)
{
    ScopedDrawing d;
    const int i = xtov_line_set_d(d.get(), nullptr, 0, 9, 1, 5, 1, 0, 0, 10, 0, 0);
    ASSERT_EQ(xtov_set_val(d.get(), "c1h", i, 3), 1);  // kind byte
    EXPECT_EQ(zumen_kind(d.get(), i), 3);
    EXPECT_EQ(zumen_layer(d.get(), i), 9);
    // 300 is 0x12C, so 0x2C (44) is stored and the kind byte beside it must still read 3.
    xtov_set_val(d.get(), "C1L", i, 300);  // low 8 bits of 300
    EXPECT_EQ(zumen_layer(d.get(), i), 300 & 0xFF);
    EXPECT_EQ(zumen_kind(d.get(), i), 3);
    d->slot_array[2][i] = 0x12340501;
    // Only the low 16 bits are replaced: 0x0501 becomes 0x0702 and the upper half 0x1234 stays.
    xtov_set_val(d.get(), "c3c", i, 0x0702);
    EXPECT_EQ(d->slot_array[2][i], 0x12340702);
    EXPECT_EQ(xtov_get_val(d.get(), "c4", i), 0.0);
    EXPECT_EQ(xtov_get_val(d.get(), "c6", i), 10.0);
    EXPECT_EQ(xtov_value_entries(d.get(), "c1"), d->mat + 1);
}

TEST(NamedValues, SearchComparesTheKindByteSigned)
{
    ScopedDrawing d;
    xtov_en_set(d.get(), 0, 0, 0, 10, 0, 90);  // head at 0, continuation at 1
    // A continuation's type word is 0xFE00: its "kind" byte reads 254 but
    // searches as -2.
    EXPECT_EQ(xtov_get_val(d.get(), "c1h", 1), 254.0);
    EXPECT_EQ(xtov_search_array(d.get(), "c1h", 254, 0, -1), -1);
    EXPECT_EQ(xtov_search_array(d.get(), "c1h", -2, 0, -1), 1);
    // A first index below 0 is accepted: the search still finds the head at 0.
    EXPECT_EQ(xtov_search_array(d.get(), "c1h", 3, -5, -1), 0);
}

TEST(NamedValues, ArraysFillCopyAndSearchWithinTheirEntries)
{
    ScopedDrawing d;
    ASSERT_EQ(xtov_init_array(d.get(), "disp_layer", 0, 0, 255), 1);
    for (int l = 0; l < 256; ++l) EXPECT_EQ(d->disp_layer[l], 0);
    const double values[3] = {3, 4, 5};
    // The buffer is indexed from 0, not from the first entry: values[0] goes to entry 2, so the 4
    // lands in entry 3, where the search below finds it.
    ASSERT_EQ(xtov_set_array(d.get(), "pen_width", values, 2, 4), 1);
    double back[3] = {};
    ASSERT_EQ(xtov_get_array(d.get(), "pen_width", back, 2, 4), 1);
    EXPECT_EQ(back[2], 5);
    EXPECT_EQ(xtov_search_array(d.get(), "pen_width", 4, 0, -1), 3);
    // A search whose last index defaults to `mat` stops at the field's end.
    EXPECT_EQ(xtov_search_array(d.get(), "pen_width", -12345, 0, -1), -1);
}

TEST(NamedValues, IndexesOutsideTheEntriesAreRefused)
{
    ScopedDrawing d;
    const int before = d->active_group;
    EXPECT_EQ(xtov_set_val(d.get(), "pen_color", 16, 1), 0);
    EXPECT_EQ(xtov_set_val(d.get(), "pen_color", -1, 1), 0);
    EXPECT_EQ(xtov_set_val(d.get(), "active_layer", 1, 1), 0);  // would be active_group
    EXPECT_EQ(d->active_group, before);
    EXPECT_EQ(xtov_get_val(d.get(), "c1", d->mat + 1), 0.0);
    // The last index is inclusive, so 0 to 256 is one entry too many, and the whole fill is
    // refused before the first write.
    EXPECT_EQ(xtov_init_array(d.get(), "disp_layer", 0, 0, 256), 0);
    EXPECT_EQ(d->disp_layer[0], 1);  // nothing written
    double out[4];
    EXPECT_EQ(xtov_get_array(d.get(), "lock_layer", out, 254, 257), 0);
}

TEST(NamedValues, LineStyleDataBySuffix)
{
    ScopedDrawing d;
    // The digit after the name picks the row and the index picks the element within it; without a
    // digit the name means row 0.
    EXPECT_EQ(xtov_get_val(d.get(), "line_style_data2", 0), 4.0);
    EXPECT_EQ(xtov_get_val(d.get(), "line_style_data2", 1), -1.0);
    ASSERT_EQ(xtov_value_lookup(d.get(), "line_style_data"), 1);
    EXPECT_EQ(d->value_ptr, &d->line_style_data[0][0]);
    EXPECT_EQ(xtov_value_lookup(d.get(), "line_style_data9"), 0);
    EXPECT_EQ(xtov_value_lookup(d.get(), "line_style_data-1"), 0);
}

}  // namespace
