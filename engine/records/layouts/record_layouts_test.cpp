/*
 * Checks the field, layout-check and view templates of the record layouts, partly while compiling
 * and partly at run time. Concepts and static_asserts settle which accessors accept which field,
 * so a mistake there stops the build before a test runs. The tests then feed hand-made extents to
 * the overlap check, and write small zeroed cell arrays through typed fields to read them back
 * directly or through a view. Each test builds its own cells, so they can run in any order.
 */
#include "engine/records/layouts/record_layouts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An accessor of another width or kind than the field's does not compile;
// an integer field reads with either signedness of its width.
template <class F>
concept ReadsAsU8 = requires(const Cgyz* r, F f) { CellU8(r, f); };
// A field converts to int, so the plain accessor would take it. The deleted template matches the
// field exactly and wins the overload; inside a requires expression that choice yields false
// instead of a compile error.
template <class F>
concept ReadsAsU16 = requires(const Cgyz* r, F f) { CellU16(r, f); };
template <class F>
concept ReadsAsF64 = requires(const Cgyz* r, F f) { CellF64(r, f); };
template <class F>
concept WritesAsF32 = requires(Cgyz* r, F f) { SetCellF32(r, f, 0.0f); };
template <class F>
concept WritesAsI32 = requires(Cgyz* r, F f) { SetCellI32(r, f, 0); };

static_assert(ReadsAsF64<decltype(line_record::kStartX)>);
static_assert(!ReadsAsU8<decltype(line_record::kStartX)>);
static_assert(!ReadsAsF64<decltype(text_record::kLength)>);
static_assert(ReadsAsU16<decltype(text_record::kLength)>);
// Both types are integers here, so it is the size comparison in kReadsAs that rejects the read: 1
// byte against 2.
static_assert(!ReadsAsU8<decltype(property_record::kKey)>);  // a 16-bit key read as its low byte
static_assert(ReadsAsU8<decltype(text_record::kStyle)>);     // a signed byte, read as unsigned too
static_assert(!WritesAsF32<decltype(circle_record::kFillRgb)>);
static_assert(WritesAsI32<decltype(circle_record::kFillRgb)>);
static_assert(ReadsAsF64<int>);  // a bare offset is not checked: name it

TEST(RecordLayouts, FieldChecksRefuseOverlapsStraddlesKindBytesAndFieldsPastTheCells)
{
    struct Case {
        const char* what;
        bool apart;
        std::vector<FieldExtent> fields;
        int cells;
    };
    // RecordFieldList returns an array whose length is part of its type; copying it to a vector
    // lets cases with one, two or three fields share one table.
    const auto list = [](auto... f) {
        const auto a = RecordFieldList(f...);
        return std::vector<FieldExtent>(a.begin(), a.end());
    };
    // With cells of 64 bytes, a double at 60 ends at 68: inside two cells, yet refused because it
    // starts in cell 0 and ends in cell 1. The 32 chars at 32 end exactly at 64 and pass, as ends
    // are exclusive; one char more fails.
    const Case cases[] = {
        {"side by side", true, list(RecordField<double>{16}, RecordField<double>{24}, RecordField<uint8_t>{32}), 1},
        {"one inside another", false, list(RecordField<double>{16}, RecordField<uint8_t>{20}), 1},
        {"across two cells", false, list(RecordField<double>{60}), 2},
        {"on the second cell's kind", false, list(RecordField<uint8_t>{64}), 2},
        {"the second cell's flag", true, list(RecordField<uint8_t>{65}), 2},
        {"past the cells", false, list(RecordField<double>{80}), 1},
        {"bytes to the cell's end", true, list(RecordField<char, 32>{32}), 1},
        {"bytes past the cell's end", false, list(RecordField<char, 33>{32}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FieldsLieApart(c.fields.data(), c.fields.size(), c.cells), c.apart);
    }
}

TEST(RecordLayouts, AFieldKnowsItsCell)
{
    EXPECT_EQ(circle_record::kCenterX.Cell(), 0);
    EXPECT_EQ(circle_record::kRadius.Cell(), 1);
    // The radius lies at byte 80 from the head: 80 / 64 gives cell 1, and 80 % 64 gives 16 within
    // it.
    EXPECT_EQ(circle_record::kRadius.InCell().offset, 16);
    EXPECT_EQ(text_record::kChars.Cell(), 3);
    EXPECT_EQ(layout_entry_record::kWindow[3].offset, 144 + 24);
    EXPECT_EQ(block_record::kName.Bytes(), 32);
}

TEST(RecordLayouts, AViewReadsOnlyInsideTheRecordsCells)
{
    // The array has one cell more than the record counts, so a read past the record stays in the
    // test's own memory and would show the 99.0 stored at byte 144, where the text angle lies.
    Cgyz circle[3] = {};
    SetCellU8(circle, kCellType, kPrimCircle);
    PrimSetCellCount(circle, 2);
    WriteField(circle, circle_record::kCenterX, 3.5);
    WriteField(circle, circle_record::kRadius, 7.25);
    WriteField(circle, circle_record::kFillRgb, 0x123456);
    // The cell after the record holds another record's bytes.
    StoreF64LE(CellBytes(circle) + 2 * kCellBytes + 16, 99.0);

    const RecordView whole(circle);
    EXPECT_EQ(whole.cells(), 2);
    EXPECT_EQ(whole[circle_record::kCenterX], 3.5);
    EXPECT_EQ(whole[circle_record::kRadius], 7.25);
    EXPECT_EQ(whole[circle_record::kFillRgb], 0x123456);
    EXPECT_EQ(whole[text_record::kAngle], 0.0);  // the third cell is not the circle's

    // Cut to the cells its holder has, or by a count word of one cell.
    const RecordView cut(circle, 1);
    EXPECT_EQ(cut[circle_record::kCenterX], 3.5);
    EXPECT_EQ(cut[circle_record::kRadius], 0.0);
    // A view takes its cell count when it is constructed, so a changed count word shows only in a
    // new view.
    PrimSetCellCount(circle, 1);
    EXPECT_EQ(RecordView(circle)[circle_record::kRadius], 0.0);
    EXPECT_EQ(RecordView(circle, 0).cells(), 0);

    Cgyz package[1] = {};
    SetCellU8(package, kCellType, kPrimPackage);
    PrimSetCellCount(package, 1);
    const RecordView p(package);
    EXPECT_NE(p.BytesOf(package_record::kName), nullptr);
    // The package counts one cell and this field ends beyond it, so the view answers null instead
    // of a pointer.
    EXPECT_EQ(p.BytesOf(block_record::kRotationX), nullptr);
}

TEST(RecordLayouts, FieldsReadBackWhatWasWrittenByTheirType)
{
    // One array serves fields of two layouts, and all writes come before the reads, so the fields
    // chosen must not overlap.
    Cgyz cells[4] = {};
    WriteField(cells, text_record::kStyle, int8_t{-1});
    // The top bit is set, so a sign-extended read would come back negative and fail.
    WriteField(cells, text_record::kLength, uint16_t{0xBEEF});
    WriteField(cells, image_record::kTrimLeft, 0.25f);
    WriteField(cells, text_record::kAngle, -12.5);
    EXPECT_EQ(ReadField(cells, text_record::kStyle), -1);
    EXPECT_EQ(CellU8(cells, text_record::kStyle), 255);
    EXPECT_EQ(CellU16(cells, text_record::kLength), 0xBEEF);
    EXPECT_EQ(CellF32(cells, image_record::kTrimLeft), 0.25f);
    EXPECT_EQ(CellF64(cells, text_record::kAngle), -12.5);
}

}  // namespace
