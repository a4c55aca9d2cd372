/*
 * Checks the table that maps byte offsets of the 32-bit record onto the native Xval. The first
 * test walks the table in order, the second looks up known fields by name and by offset, and the
 * third compares the resulting addresses with members of a real record.
 */
#include "main/host/table/xval_layout.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(XvalLayout, FieldsFollowEachOtherInTheOldLayout)
{
    ASSERT_GT(xval_field_count(), 400);
    int previous_end = 0;
    for (int i = 0; i < xval_field_count(); ++i) {
        const XvalFieldInfo& f = xval_field(i);
        // A gap passes, but an overlap or an entry out of order fails, since its offset lies below
        // the end of the field before it.
        EXPECT_GE(f.offset32, previous_end) << f.name;  // gaps are spare ranges
        previous_end = f.offset32 + f.size32;
    }
    // The last field must end exactly at the record size, so a field lost from the tail shows up
    // here.
    EXPECT_EQ(previous_end, XVAL_SIZE32);
}

TEST(XvalLayout, KeyOffsetsOfThePluginContract)
{
    struct Known {
        const char* name;
        int offset32;
    };
    const Known known[] = {{"DRAG_MAX", 0},         {"txm_hdist", 56},
                           {"icon_buttons", 564},   {"click_x", 6672},
                           {"click_y", 6680},       {"input_result", 6760},
                           {"command_depth", 6808}, {"rubber_kind", 7540},
                           {"prompt_text", 8688},   {"error_flag", 11348},
                           {"current_drawing", 11376}, {"dll_ppcon_count", 28964},
                           {"dll_path", 29096},     {"ini_path", 31144},
                           {"command_name", 31656}, {"plugin_version", 35392},
                           {"error_text", 35420},   {"setbl", 43904},
                           {"request_code", 46288}, {"changed_flag", 49008},
                           {"host_version", 56968}, {"queued_command", 58456},
                           {"udraw_dc", 58908},     {"name_list", 58980},
                           {"alloc_table", 60112},  {"undo_flag", 60116}};
    for (const Known& k : known) {
        const XvalFieldInfo* f = xval_field_named(k.name);
        // This stops the test on a missing name, because f is dereferenced just below.
        ASSERT_NE(f, nullptr) << k.name;
        EXPECT_EQ(f->offset32, k.offset32) << k.name;
        // Both lookups must return the same table entry, not merely equal contents.
        EXPECT_EQ(xval_field_at(k.offset32), f) << k.name;
    }
    EXPECT_EQ(xval_field_at(20), nullptr);  // spare
    EXPECT_EQ(xval_field_at(-4), nullptr);
    EXPECT_EQ(xval_field_at(XVAL_SIZE32), nullptr);
}

TEST(XvalLayout, AddressesByOldOffset)
{
    // Static storage keeps this large record off the stack.
    static Xval x{};
    XvalFieldType type{};
    // The int at byte 7520 (the layer-operation selector of slot 330).
    auto* selector = static_cast<int32_t*>(xval_address_at(&x, 7520, &type));
    ASSERT_EQ(selector, &x.rubber_pen_width);
    EXPECT_EQ(type, XF_INT);
    EXPECT_EQ(xval_address_at(&x, 7608), &x.snap_value);
    // 43904 + 8 * 97 = 44680, so an offset inside an array resolves to its element, here the one
    // at index 97.
    EXPECT_EQ(xval_address_at(&x, 43904 + 8 * 97), &x.setbl[97]);
    EXPECT_EQ(xval_address_at(&x, 10224), x.message_input_text);
    EXPECT_EQ(xval_address_at(&x, 11376), nullptr);  // a pointer has no 32-bit view
    EXPECT_EQ(xval_pointer_at(&x, 11376), reinterpret_cast<void**>(&x.current_drawing));
    // Old pointers take four bytes, so offset 648 is element 21 even where native pointers are
    // wider.
    EXPECT_EQ(xval_pointer_at(&x, 564 + 4 * 21), reinterpret_cast<void**>(&x.icon_buttons[21]));
    EXPECT_EQ(xval_pointer_at(&x, 566), nullptr);  // inside an element
    EXPECT_EQ(xval_pointer_at(&x, 0), nullptr);    // not a pointer field
}

}  // namespace
