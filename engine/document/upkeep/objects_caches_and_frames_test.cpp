/*
 * Checks embedded-object marking and purging, cache look-ups by path, the two arrow forms and the
 * refit of leader frames. The object tests replace the engine's hooks with functions over a shared
 * list of fake items, so the document sees items that exist only here. The arrow and frame tests
 * call the underlying maker or frame function themselves and compare its result with what the
 * document call wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/document/storage/document_caches.h"
#include "engine/geometry/records/text_outlines.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;

// Embedded-object items of a test document.
struct FakeItem {
    int number;
    // Starts at 0 in the test, so that both 1 (named by a record) and 2 (unused) show up as a
    // change.
    int state;
};
// The list is a function's static so that the hooks, which capture nothing of it, and the test
// body reach the same items. It outlives a test, so a test must fill it before use.
std::vector<FakeItem>& Items()
{
    static std::vector<FakeItem> items;
    return items;
}

void InstallItems()
{
    EngineNeighbours& h = engine_neighbours();
    h.ole_item_count = [](const CTovwinDoc&) { return static_cast<int>(Items().size()); };
    // The handle is the address of a vector element. Erasing an item moves the later ones down, so
    // a handle kept across a removal may point at a different item.
    h.ole_item_at = [](CTovwinDoc&, int i) -> void* { return &Items()[static_cast<std::size_t>(i)]; };
    h.ole_set_item_state = [](void* item, int state) { static_cast<FakeItem*>(item)->state = state; };
    h.ole_item_number = [](const void* item) { return static_cast<const FakeItem*>(item)->number; };
    h.ole_find_item = [](CTovwinDoc&, int number) -> void* {
        for (FakeItem& it : Items())
            if (it.number == number) return &it;
        return nullptr;
    };
    h.ole_remove_item = [](CTovwinDoc&, void* item) {
        auto& v = Items();
        // The match is by address, not by number. The item must be in the list, as erase needs a
        // position that holds an element.
        v.erase(std::find_if(v.begin(), v.end(), [item](const FakeItem& it) { return &it == item; }));
    };
}

Cgyz Ole(int number)
{
    Cgyz c = Cell(kPrimOleObject);
    // Byte 48 is where the marking and purging walks read the item number.
    SetCellI32(&c, 48, number);
    return c;
}

TEST(EmbeddedObjects, MarkingPurgingAndDeleting)
{
    ScopedEngineNeighbours hooks;
    InstallItems();
    Items() = {{1, 0}, {2, 0}, {3, 0}};
    auto doc = NewDoc();
    Append(*doc, {Ole(1), Cell(kPrimLine), Ole(3), Ole(9)});
    doc->MarkOleItemsInUse();
    EXPECT_EQ(Items()[0].state, 1);
    EXPECT_EQ(Items()[1].state, 2);  // no record names it
    EXPECT_EQ(Items()[2].state, 1);

    // The item of object 3 was removed: its record goes with the orphan 9.
    Items().erase(Items().begin() + 2);
    const int visible = doc->m_nRecordCount;
    // Objects 3 and 9 have no item now and object 1 still has one. Each orphan is a single cell,
    // so the record count also falls by 2.
    EXPECT_EQ(doc->PurgeOleRecords(), 2);
    EXPECT_EQ(doc->m_nRecordCount, visible - 2);
    EXPECT_EQ(PrimType(doc->Records() + 2), kPrimDeleted);
    EXPECT_EQ(PrimType(doc->Records() + 3), kPrimDeleted);
    EXPECT_EQ(PrimType(doc->Records()), kPrimOleObject);

    EXPECT_EQ(doc->DeleteOleItems(), 1);
    EXPECT_TRUE(Items().empty());
    // Removing item 1 through the document also marks its record deleted, and the line next to it
    // is left alone.
    EXPECT_EQ(PrimType(doc->Records()), kPrimDeleted);
    EXPECT_EQ(PrimType(doc->Records() + 1), kPrimLine);
}

TEST(DocumentCaches, LookUpByPathIgnoresCaseAndStampsTheEntry)
{
    auto doc = NewDoc();
    doc->m_ImageCache.push_back(std::make_unique<ImageCacheEntry>());  // no path: passed over
    auto entry = std::make_unique<ImageCacheEntry>();
    entry->path = "C:\\Pictures\\Plan.PNG";
    entry->loadedTime = 5;
    // The raw pointer stays valid after the move below, because moving a unique_ptr leaves the
    // entry where it is.
    ImageCacheEntry* plan = entry.get();
    doc->m_ImageCache.push_back(std::move(entry));
    EXPECT_EQ(doc->FindCachedImage("c:\\pictures\\plan.png"), plan);
    // The old stamp of 5 lies far below a present-day time in nanoseconds, so a larger value shows
    // that the hit renewed it.
    EXPECT_GT(plan->loadedTime, 5);
    EXPECT_EQ(doc->FindCachedImage("c:\\pictures\\other.png"), nullptr);
    EXPECT_EQ(doc->FindCachedImage(""), nullptr);
    // The path is known to the image cache only; the two caches are searched separately.
    EXPECT_EQ(doc->FindCachedMetafile("c:\\pictures\\plan.png"), nullptr);
}

TEST(ArrowMaker, RecordOrShapes)
{
    auto doc = NewDoc();
    // The arrays start zeroed because the comparison at the end covers whole cells, including
    // bytes that the maker may not write.
    Cgyz a[8] = {}, b[8] = {}, c[8] = {};
    const int asRecord = doc->MakeArrow(a, 0, 0, 1, 0, 2, 5, 1, 1, 0, 1);
    EXPECT_EQ(asRecord, doc->MakeArrowhead(b, 0, 0, 1, 0, 2, 5, 1, 1, 0));
    EXPECT_EQ(PrimType(a), kPrimArrowhead);
    const int shapes = doc->MakeArrow(a, 0, 0, 1, 0, 2, 5, 1, 1, 0, 0);
    EXPECT_EQ(shapes, doc->MakeArrowShapes(c, 0, 0, 1, 0, 2, 5, 1, 1));
    EXPECT_EQ(std::memcmp(a, c, sizeof(Cgyz) * static_cast<std::size_t>(shapes)), 0);
}

// A leader with a frame cell and a text.
std::vector<Cgyz> FramedLeader(CTovwinDoc& doc, int kind, int flags, uint8_t frameKind)
{
    // The leader is at 0, its line at 1 and the frame at 2, so the text begins at 3. The tests use
    // these indices.
    std::vector<Cgyz> cells = {Cell(kPrimLeader, 7), Cell(kKindLeaderLine), Cell(frameKind)};
    SetCellU8(&cells[0], 16, static_cast<uint8_t>(kind));
    SetCellU8(&cells[0], 17, static_cast<uint8_t>(flags));
    SetCellF32(&cells[2], 56, 2.0f);
    SetCellF32(&cells[2], 60, 1.0f);
    std::vector<Cgyz> text(4);
    doc.MakeText(text.data(), "AB", 10, 20, 0, 0, 0, nullptr, 0, 5);
    cells.insert(cells.end(), text.begin(), text.end());
    return cells;
}

TEST(LeaderFrameFit, RectangleGrowsRoundTheTextByItsMargins)
{
    auto doc = NewDoc();
    auto cells = FramedLeader(*doc, 2, 0x02, kKindLeaderRect);
    double xs[5], ys[5];
    TextOutline(&cells[3], doc->m_dScale, xs, ys);
    // The width is measured between corners 0 and 3, which also holds for an outline that is
    // turned.
    const double textWidth = std::hypot(xs[3] - xs[0], ys[3] - ys[0]);
    double x, y, w, h, angle;
    // The margins 2 and 1 repeat those stored in the frame cell, so this gives the values the
    // refit should write.
    doc->LeaderRectFrame(xs, ys, 2, 1, &x, &y, &w, &h, &angle);
    EXPECT_EQ(doc->FitLeaderFrame(cells.data(), static_cast<int>(cells.size())), 0);
    EXPECT_DOUBLE_EQ(CellF64(&cells[2], 16), x);
    EXPECT_DOUBLE_EQ(CellF64(&cells[2], 24), y);
    EXPECT_DOUBLE_EQ(CellF64(&cells[2], 32), w);
    EXPECT_DOUBLE_EQ(CellF64(&cells[2], 40), h);
    EXPECT_NEAR(w, textWidth + 4.0, 1e-9);  // the margins on both sides

    // Kind 1, the fit flag clear or the fixed flag set: nothing changes.
    for (auto [kind, flags] : {std::pair{1, 0x02}, std::pair{2, 0x00}, std::pair{2, 0x03}}) {
        auto same = FramedLeader(*doc, kind, flags, kKindLeaderRect);
        const auto before = same;
        doc->FitLeaderFrame(same.data(), static_cast<int>(same.size()));
        // Comparing all the cells shows that neither the frame nor its neighbours were touched.
        EXPECT_EQ(std::memcmp(same.data(), before.data(), same.size() * sizeof(Cgyz)), 0) << kind << flags;
    }
}

TEST(LeaderFrameFit, EllipseTakesDefaultRadiiWhenNoneAreSet)
{
    auto doc = NewDoc();
    auto cells = FramedLeader(*doc, 3, 0x02, kKindLeaderEllipse);
    doc->FitLeaderFrame(cells.data(), static_cast<int>(cells.size()));
    EXPECT_GT(CellF64(&cells[2], 32), 0);
    // The fit scales the radii to the text but keeps their ratio, so the defaults 1.0 and 0.4
    // still show as 2.5.
    EXPECT_NEAR(CellF64(&cells[2], 32) / CellF64(&cells[2], 40), 1.0 / 0.4, 1e-9);
}

}  // namespace
