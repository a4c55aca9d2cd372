#include <gtest/gtest.h>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;

Cgyz OnLayer(uint8_t type, int layer)
{
    Cgyz c = Cell(type);
    PrimSetLayer(layer, &c);
    return c;
}

TEST(LayerUse, FirstUnusedLayerSearchesUpAndWrapsRound)
{
    struct Case {
        int useLayer0, wrap, start, free_below, want;
    };
    // Layers 1..256 in use except free_below (0 for none).
    const Case cases[] = {
        {0, 1, 10, 0, -1},  // nothing free, layer 0 not allowed
        {1, 1, 10, 0, 0},   // layer 0 allowed: found on the wrap
        {1, 0, 10, 0, -1},  // no wrap
        {0, 1, 10, 4, 4},   // the first free layer below the start
        {0, 1, -1, 4, 4},   // default start: the lowest allowed layer
        {0, 1, 0, 0, -1},   // start 0 is not positive: no wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useLayer0 << c.wrap << " start " << c.start);
        ScopedEngineSettings settings;
        engineSettings.m_bUseLayer0 = c.useLayer0;
        engineSettings.m_bLayerSearchWrap = c.wrap;
        auto doc = NewDoc();
        std::vector<Cgyz> cells;
        for (int layer = 1; layer <= 256; ++layer)
            if (layer != c.free_below) cells.push_back(OnLayer(kPrimLine, layer));
        Append(*doc, cells);
        EXPECT_EQ(doc->FirstUnusedLayer(c.start), c.want);
    }
    // A hidden record, and a record inside a block package, leave their layer
    // free; stale in-use marks are cleared.
    auto doc = NewDoc();
    Cgyz hidden = OnLayer(kPrimLine, 1);
    SetCellU16(&hidden, kCellHidden, 1);
    Append(*doc, {hidden, engine_test::Package(kPackageBlock, 2), OnLayer(kPrimLine, 2), OnLayer(kPrimPoint, 4)});
    doc->LayerEntry(3)[layer_entry::kFlags] |= kLayerInUse;
    EXPECT_EQ(doc->FirstUnusedLayer(1), 1);
    EXPECT_EQ(doc->FirstUnusedLayer(2), 2);
    doc->MarkUsedLayers(1);
    EXPECT_TRUE(doc->LayerEntry(2)[layer_entry::kFlags] & kLayerInUse);
    EXPECT_FALSE(doc->LayerEntry(3)[layer_entry::kFlags] & kLayerInUse);
}

TEST(SettingsStacks, AllOrNothing)
{
    auto doc = NewDoc();
    for (int i = 1; i <= 4; ++i) {
        doc->m_CurAttr.color = static_cast<uint16_t>(i);
        doc->ColorEntry(1)[0] = static_cast<uint8_t>(i);
        ASSERT_EQ(doc->PushAllSettings(), 1);
    }
    doc->m_CurAttr.color = 9;
    doc->ColorEntry(1)[0] = 9;
    EXPECT_EQ(doc->PushAllSettings(), 0);  // the tables are full: nothing pushed
    EXPECT_EQ(doc->AttributeStackDepth(), 4);
    // The fourth push comes back whole: attribute and tables in step.
    EXPECT_EQ(doc->PopAllSettings(), 1);
    EXPECT_EQ(doc->m_CurAttr.color, 4);
    EXPECT_EQ(doc->ColorEntry(1)[0], 4);
    for (int i = 3; i >= 1; --i) ASSERT_EQ(doc->PopAllSettings(), 1);
    EXPECT_EQ(doc->m_CurAttr.color, 1);
    EXPECT_EQ(doc->PopAllSettings(), 0);
    // A table pushed alone is not enough for a pop of everything.
    ASSERT_EQ(doc->PushLayerTable(), 1);
    EXPECT_EQ(doc->PopAllSettings(), 0);
    EXPECT_EQ(doc->TableStackDepth(TableStack::Layers), 1);
}

TEST(SettingsStacks, AShortageMidwayUndoesThePushes)
{
    engine_test::ForEachFailingAllocation(
        [] { return NewDoc(); },
        [](CTovwinDoc& doc) { return doc.PushAllSettings() == 1; },
        [](CTovwinDoc& doc, bool ok) {
            const int depth = ok ? 1 : 0;
            EXPECT_EQ(doc.AttributeStackDepth(), depth);
            for (TableStack t : {TableStack::Layers, TableStack::Colors, TableStack::LineTypes, TableStack::Widths,
                                 TableStack::LightDefinitions, TableStack::MaterialDefinitions})
                EXPECT_EQ(doc.TableStackDepth(t), depth);
        });
}

TEST(DimensionTexts, OneAttributeOnTheTextsOnly)
{
    auto doc = NewDoc();
    Cgyz cells[5] = {Cell(kPrimDimension, 5), Cell(kKindDimLine), Cell(kPrimText, 2), Cell(kKindContinue),
                     Cell(kPrimNumText)};
    for (Cgyz& c : cells) PrimSetColor(2, &c);
    EXPECT_EQ(doc->SetDimensionTextAttribute(cells, 1, 5), 5);
    EXPECT_EQ(PrimGetColor(&cells[0]), 2);
    EXPECT_EQ(PrimGetColor(&cells[1]), 2);
    EXPECT_EQ(PrimGetColor(&cells[2]), 5);
    EXPECT_EQ(PrimGetColor(&cells[3]), 2);
    EXPECT_EQ(PrimGetColor(&cells[4]), 5);
    Cgyz line = Cell(kPrimLine);
    EXPECT_EQ(doc->SetDimensionTextAttribute(&line, 1, 5), 0);
}

}  // namespace
