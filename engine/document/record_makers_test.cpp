#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"

namespace {

using engine_test::NewDoc;
using namespace text_record;

void SetStyle(CTovwinDoc& doc, int n, const char* name, double height, double width, bool absolute)
{
    TEXT_STYLE& s = doc.m_TextStyles[n];
    SetFixedText(s.bytes + text_style::kName, text_style::kNameBytes, name);
    SetTextStyleF64(s, text_style::kHeight, height);
    SetTextStyleF64(s, text_style::kWidth, width);
    s.bytes[text_style::kScaleFlag] = absolute ? 1 : 0;
}

TEST(RecordMakers, TextCellCounts)
{
    auto doc = NewDoc();
    SetStyle(*doc, 1, "A", 3, 2, false);
    struct Case {
        int length, cells, nulCell, nulByte;  // where the terminating zero stands
    } cases[] = {{0, 4, 3, 16}, {47, 4, 3, 63}, {48, 5, 4, 16}, {96, 6, 5, 16}};
    for (const Case& c : cases) {
        const std::string text(static_cast<std::size_t>(c.length), 'x');
        std::vector<Cgyz> out(8);
        std::memset(out.data(), 0xAA, out.size() * sizeof(Cgyz));
        ASSERT_EQ(doc->MakeText(out.data(), text.c_str(), 0, 0, 0, 0, 0, nullptr, 1, 0), c.cells) << c.length;
        EXPECT_EQ(TextRecordCellCount(text.c_str()), c.cells);
        EXPECT_EQ(PrimCellCount(out.data()), c.cells);
        EXPECT_EQ(CellU16(out.data(), kLength), c.length);
        EXPECT_EQ(CellU8(&out[static_cast<std::size_t>(c.nulCell)], c.nulByte), 0);
        for (int k = 1; k < c.cells; ++k) EXPECT_EQ(PrimType(&out[static_cast<std::size_t>(k)]), kKindContinue);
        EXPECT_EQ(out[static_cast<std::size_t>(c.cells)].bytes[0], 0xAA) << "written past the record";
    }
}

TEST(RecordMakers, TextStyleNumberOutOfRangeWritesNothing)
{
    auto doc = NewDoc();
    Cgyz out[4];
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(doc->MakeText(out, "abc", 0, 0, 0, 0, 0, nullptr, 32, 0), -1);
    EXPECT_EQ(doc->MakeText(out, "abc", 0, 0, 0, 0, 0, nullptr, -1, 0), -1);
    for (const Cgyz& c : out)
        for (uint8_t b : c.bytes) ASSERT_EQ(b, 0xAA);
    const int used = doc->m_nUsedCells;
    EXPECT_EQ(doc->AddText("abc", 0, 0, 0, 0, 0, 40, 0), -1);
    EXPECT_EQ(doc->m_nUsedCells, used);
}

TEST(RecordMakers, TextFieldsFromTheStyle)
{
    auto doc = NewDoc();
    SetStyle(*doc, 3, "Body", 4.0, 3.0, false);
    TEXT_STYLE& s = doc->m_TextStyles[3];
    SetTextStyleF64(s, text_style::kSpacing, 0.5);
    SetTextStyleF64(s, text_style::kSlant, 15.0);
    SetTextStyleF64(s, text_style::kLineSpacing, 1.0);
    s.bytes[text_style::kFontType] = 1;
    s.bytes[text_style::kCharSet] = 0x80;
    s.bytes[text_style::kCharSet + 3] = 1;  // bold
    s.bytes[text_style::kTateFlag] = 1;
    s.bytes[text_style::kUnit] = 17;
    s.bytes[text_style::kTextFlag] = 4;
    s.bytes[text_style::kNoDec] = 2;
    SetFixedText(s.bytes + text_style::kFaceName, 32, "Serif");
    doc->m_dTextFactor = 2.0;
    doc->m_CurAttr.color = 6;

    Cgyz out[4];
    ASSERT_EQ(doc->MakeText(out, "ab", 1.0, 2.0, 3.0, 30.0, 7, nullptr, 3, 9), 4);
    EXPECT_EQ(PrimType(out), kPrimText);
    EXPECT_EQ(PrimGetColor(out), 6);
    EXPECT_DOUBLE_EQ(CellF64(out, kBaseZ), 3.0);
    EXPECT_DOUBLE_EQ(CellF64(out, kHeight), 8.0);  // multiplied by the text factor
    EXPECT_DOUBLE_EQ(CellF64(out, kWidth), 6.0);
    EXPECT_DOUBLE_EQ(CellF64(out, kSpacing), 1.0);
    EXPECT_DOUBLE_EQ(CellF64(out, kLineSpacing), 2.0);
    EXPECT_DOUBLE_EQ(CellF64(out, kSlant), 15.0);  // never scaled
    EXPECT_DOUBLE_EQ(CellF64(out, kAngle), 30.0);
    EXPECT_EQ(CellU8(out, kStyle), 3);
    EXPECT_EQ(CellU8(out, kTextId), 9);
    EXPECT_EQ(CellU16(out, kGenten), 7);
    EXPECT_EQ(CellU8(out, kTateFlag), 1);
    EXPECT_EQ(CellU8(out, kCharSet), 0x80);
    EXPECT_EQ(CellU8(out, kCharSet + 3), 1);
    EXPECT_EQ(FixedText(CellBytes(out) + kFontName, 32), "Serif");
    EXPECT_EQ(CellU8(out, kUnit), 17);
    EXPECT_EQ(CellU8(out, kTextFlag), 4);
    EXPECT_EQ(CellU8(out, kDgSymbol), ',');
    EXPECT_EQ(CellU8(out, kDgSymbol + 1), '.');
    EXPECT_EQ(CellU8(out, kDgSymbol + 2), 3);
    EXPECT_EQ(CellU8(out, kNoDec), 2);

    // Absolute sizes are taken as they are.
    s.bytes[text_style::kScaleFlag] = 1;
    doc->MakeText(out, "ab", 0, 0, 0, 0, 0, nullptr, 3, 0);
    EXPECT_DOUBLE_EQ(CellF64(out, kHeight), 4.0);
}

TEST(RecordMakers, FrameIsAtLeastTheCharacterSize)
{
    auto doc = NewDoc();
    SetStyle(*doc, 2, "Frame", 3.5, 2.5, true);
    doc->m_TextStyles[2].bytes[text_style::kRectFlag] = 1;
    Cgyz out[4];
    double frame[2] = {0.0, 0.0};
    doc->MakeText(out, "x", 0, 0, 0, 0, 0, frame, 2, 0);
    EXPECT_DOUBLE_EQ(frame[0], 3.5);
    EXPECT_DOUBLE_EQ(frame[1], 3.5);
    EXPECT_EQ(CellU8(out, kRectFlag), 1);
    EXPECT_DOUBLE_EQ(CellF64(out, kFrameWidth), 3.5);
    EXPECT_DOUBLE_EQ(CellF64(out, kFrameHeight), 3.5);

    double wide[2] = {50.0, 1.0};
    doc->MakeText(out, "x", 0, 0, 0, 0, 0, wide, 2, 0);
    EXPECT_DOUBLE_EQ(wide[0], 50.0);
    EXPECT_DOUBLE_EQ(wide[1], 3.5);

    // The view lays the text out and answers the height it needs.
    ScopedEngineNeighbours hooks;
    engine_neighbours().view_measure_text_frame = [](CTovwinDoc&, const Cgyz* text, double* h) {
        *h = 12.0 * CellU16(text, kLength);
        return 1;
    };
    doc->MakeText(out, "xy", 0, 0, 0, 0, 0, wide, 2, 0);
    EXPECT_DOUBLE_EQ(CellF64(out, kFrameHeight), 24.0);

    // Without a frame the frame flag is cleared in the record only.
    doc->MakeText(out, "x", 0, 0, 0, 0, 0, nullptr, 2, 0);
    EXPECT_EQ(CellU8(out, kRectFlag), 0);
    EXPECT_EQ(doc->m_TextStyles[2].bytes[text_style::kRectFlag], 1);
}

TEST(RecordMakers, TextMakerLeavesTheStyleTableAlone)
{
    auto doc = NewDoc();
    SetStyle(*doc, 5, "NoHeight", 0.0, 1.0, false);
    doc->m_TextStyles[5].bytes[text_style::kRectFlag] = 1;
    SetTextStyleF64(doc->m_CurTextStyle, text_style::kHeight, 6.0);
    const TEXT_STYLE before = doc->m_TextStyles[5];
    Cgyz out[4];
    doc->MakeText(out, "x", 0, 0, 0, 0, 0, nullptr, 5, 0);
    EXPECT_DOUBLE_EQ(CellF64(out, kHeight), 6.0);  // the current style's height
    EXPECT_EQ(std::memcmp(&before, &doc->m_TextStyles[5], sizeof before), 0);
}

TEST(RecordMakers, GeometryOfTheSimpleRecords)
{
    auto doc = NewDoc();
    doc->m_CurAttr.layer = 20;
    Cgyz c[4];

    EXPECT_EQ(doc->MakePoint(c, 1, 2, 3, 4), 1);
    EXPECT_EQ(PrimType(c), kPrimPoint);
    EXPECT_EQ(CellU8(c, 32), 4);
    EXPECT_DOUBLE_EQ(CellF64(c, 48), 3);
    EXPECT_DOUBLE_EQ(CellF64(c, 56), 1.0);
    EXPECT_EQ(PrimGetLayer(c), 20);

    EXPECT_EQ(doc->MakeArc(c, 1, 2, 5, 30, 60, 7, 8), 2);
    EXPECT_DOUBLE_EQ(CellF64(c, 80), 5);
    EXPECT_DOUBLE_EQ(CellF64(c, 88), 30);
    EXPECT_DOUBLE_EQ(CellF64(c, 96), 60);
    EXPECT_DOUBLE_EQ(CellF64(c, 56), 8);
    EXPECT_EQ(PrimType(c + 1), kKindContinue);

    EXPECT_EQ(doc->MakeEllipticArc(c, 1, 2, 5, 3, 45, 10, 20, 0, 0), 2);
    EXPECT_EQ(PrimType(c), kPrimEArc);
    EXPECT_DOUBLE_EQ(CellF64(c, 32), 5);
    EXPECT_DOUBLE_EQ(CellF64(c, 40), 3);
    EXPECT_DOUBLE_EQ(CellF64(c, 80), 45);

    EXPECT_EQ(doc->MakeEllipse(c, 1, 2, 5, 3, 45, 0, 0), 2);
    EXPECT_DOUBLE_EQ(CellF64(c, 96), 360);

    EXPECT_EQ(doc->MakeLine3D(c, 1, 2, 3, 4, 5, 6), 1);
    EXPECT_DOUBLE_EQ(CellF64(c, 32), 3);
    EXPECT_DOUBLE_EQ(CellF64(c, 56), 6);
}

TEST(RecordMakers, Polylines)
{
    auto doc = NewDoc();
    doc->m_CurAttr.color = 3;
    const double xs[] = {0, 10, 10}, ys[] = {0, 0, 5}, zs[] = {1, 2, 3};
    Cgyz c[4];
    EXPECT_EQ(doc->MakePolyline(c, 1, xs, ys, 0, 1, 0, 0, 0), 1);
    EXPECT_EQ(PrimCellCount(c), 1);

    EXPECT_EQ(doc->MakePolyline(c, 3, xs, ys, 2, kPolyClosed, 7, 4.0, 1.5), 3);
    EXPECT_EQ(CellU8(c, 16), 2);
    EXPECT_EQ(CellU8(c, 17), kPolyClosed);
    EXPECT_EQ(CellU8(c, 18), 7);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(PrimType(c + i), kPrimLine);
        EXPECT_EQ(CellU8(c + i, kCellFlag), kFlagChild);
        EXPECT_EQ(PrimGetColor(c + i), 3);
        EXPECT_DOUBLE_EQ(CellF64(c + i, 48), 4.0);
        EXPECT_DOUBLE_EQ(CellF64(c + i, 56), 1.5);
    }
    EXPECT_DOUBLE_EQ(CellF64(c + 2, 16), 10);
    EXPECT_DOUBLE_EQ(CellF64(c + 2, 40), 5);

    EXPECT_EQ(doc->MakePolyline3D(c, 3, xs, ys, zs, 1), 3);
    EXPECT_EQ(CellU8(c, 17), 1);
    EXPECT_EQ(PrimType(c + 2), kPrimLine3D);
    EXPECT_DOUBLE_EQ(CellF64(c + 2, 56), 3);
    EXPECT_EQ(CellU8(c + 2, kCellFlag), kFlagChild);

    EXPECT_EQ(doc->MakePolyline(c, 0, xs, ys, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(doc->MakePolyline(c, 65536, xs, ys, 0, 0, 0, 0, 0), -1);  // the count is 16 bits
}

TEST(RecordMakers, ObjectPropertyLayout)
{
    auto doc = NewDoc();
    Cgyz c[4];
    ASSERT_EQ(doc->MakeObjProperty(c, "SET", 0, 2, "key", "value", 6, 9), 2);
    EXPECT_EQ(PrimType(c), kPrimObjProperty);
    EXPECT_EQ(CellU8(c, 17), 2);
    EXPECT_EQ(CellU16(c, 20), 9);
    EXPECT_EQ(CellU16(c, 22), 6);
    EXPECT_EQ(FixedText(CellBytes(c) + 32, 32), "SET");
    EXPECT_EQ(PrimType(c + 1), kKindContinue);
    EXPECT_EQ(std::memcmp(CellBytes(c + 1) + 16, "key\0value\0", 10), 0);
}

TEST(RecordMakers, TextStyleLookups)
{
    auto doc = NewDoc();
    SetStyle(*doc, 0, "Zero", 1, 1, false);  // style 0 is not looked up by name
    SetStyle(*doc, 4, "Title", 5, 4, false);
    SetStyle(*doc, 9, "title", 6, 4, false);
    EXPECT_EQ(doc->FindTextStyle("TITLE"), 4);
    EXPECT_EQ(doc->FindTextStyle("Zero"), -1);
    EXPECT_EQ(doc->FindTextStyle(""), -1);
    TEXT_STYLE s;
    EXPECT_EQ(doc->CopyStyleByName("title", &s), 4);
    EXPECT_DOUBLE_EQ(TextStyleF64(s, text_style::kHeight), 5);
    EXPECT_EQ(doc->GetTextStyle(9, &s), 9);
    EXPECT_EQ(doc->GetTextStyle(0, &s), -1);
    EXPECT_EQ(doc->GetTextStyle(32, &s), -1);
    EXPECT_EQ(doc->GetCurrentTextStyle(&s), 1);
}

TEST(RecordMakers, PointFlagOfEveryText)
{
    auto doc = NewDoc();
    doc->AddText("a", 0, 0, 0, 0, 0, 1, 0);
    doc->AddLine(0, 0, 1, 1, 0, 0);
    doc->AddText("b", 0, 0, 0, 0, 0, 1, 0);
    doc->m_bPointText = 1;
    EXPECT_EQ(doc->ApplyPointFlagSetting(), 2);
    EXPECT_EQ(CellU8(doc->Records(), kPointFlag), 1);
    EXPECT_EQ(doc->ApplyPointFlagSetting(), 0);
    doc->m_bPointText = 0;
    EXPECT_EQ(doc->ApplyPointFlagSetting(), 2);
    EXPECT_EQ(CellU8(doc->Records() + 5, kPointFlag), 0);
}

}  // namespace
