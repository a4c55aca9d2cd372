// Rectangle items of embedded objects: their stored form, their device
// rectangle and zooms through a view, and their picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/view/composites/ole_client_item.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"

namespace ole_item_test {

std::vector<uint8_t> Stored(CRectItem& item)
{
    auto out = ArchiveStream::ForWriting();
    item.Serialize(*out);
    return out->TakeMemoryBytes();
}

CRectItem& Filled(CRectItem& item)
{
    item.m_dwItemNumber = 9;
    item.m_nExtentX = 2540;
    item.m_nExtentY = 1270;
    item.m_Streams = {{"\x01" "CompObj", {1, 2, 3}}, {"CONTENTS", std::vector<uint8_t>(300, 7)}};
    item.m_rect[0] = 1, item.m_rect[1] = 2, item.m_rect[2] = 3, item.m_rect[3] = 4;
    item.m_size[0] = 5, item.m_size[1] = 6;
    item.m_nItemNo = 12;
    item.m_dX = 1.5, item.m_dY = 2.5, item.m_dWidth = 30, item.m_dHeight = 40;
    item.m_dZoomX = 0.25, item.m_dZoomY = 0.75;
    return item;
}

// The offset of CRectItem's own format word in a stored item.
std::size_t OwnFormatAt(const std::vector<uint8_t>& b) { return b.size() - (2 + 16 + 8 + 4 + 32 + 16); }

TEST(RectItem, WrittenAndReadBack)
{
    CRectItem item;
    const std::vector<uint8_t> b = Stored(Filled(item));
    EXPECT_EQ(LoadU16LE(b.data() + OwnFormatAt(b)), 0x5501);
    auto in = ArchiveStream::ForReading(b.data(), b.size());
    CRectItem back;
    back.Serialize(*in);
    EXPECT_EQ(back.m_dwItemNumber, 9u);
    EXPECT_EQ(back.m_Streams, item.m_Streams);
    EXPECT_EQ(back.m_rect[3], 4);
    EXPECT_EQ(back.m_rectDevice[0], 1);
    EXPECT_EQ(back.m_size[1], 6);
    EXPECT_EQ(back.m_nItemNo, 12);
    EXPECT_EQ(back.m_dX, 1.5);
    EXPECT_EQ(back.m_dHeight, 40);
    EXPECT_EQ(back.m_dZoomX, 0.25);
    EXPECT_EQ(back.m_dZoomY, 0.75);
    EXPECT_EQ(in->Remaining(), 0u);
}

TEST(RectItem, OlderAndUnknownFormatWords)
{
    CRectItem item;
    std::vector<uint8_t> b = Stored(Filled(item));
    const std::size_t at = OwnFormatAt(b);
    // 0x5500: no zooms follow; the item keeps the ones it had.
    std::vector<uint8_t> old(b.begin(), b.end() - 16);
    StoreU16LE(old.data() + at, 0x5500);
    CRectItem back;
    back.m_dZoomX = 3, back.m_dZoomY = 4;
    auto in = ArchiveStream::ForReading(old.data(), old.size());
    back.Serialize(*in);
    EXPECT_EQ(back.m_dZoomX, 3);
    EXPECT_EQ(back.m_dZoomY, 4);
    EXPECT_EQ(back.m_dWidth, 30);
    // 0x5502: the generic error once the doubles and zooms were read.
    StoreU16LE(b.data() + at, 0x5502);
    auto bad = ArchiveStream::ForReading(b.data(), b.size());
    CRectItem refused;
    try {
        refused.Serialize(*bad);
        ADD_FAILURE() << "no error";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.Cause(), StorageCause::Generic);
        EXPECT_EQ(bad->Remaining(), 0u);
        EXPECT_EQ(refused.m_dZoomY, 0.75);
    }
    // A stream that ends inside the rectangle.
    std::vector<uint8_t> cut(b.begin(), b.begin() + static_cast<long>(at + 2 + 10));
    auto shortIn = ArchiveStream::ForReading(cut.data(), cut.size());
    try {
        CRectItem s;
        s.Serialize(*shortIn);
        ADD_FAILURE() << "no error";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.Cause(), StorageCause::EndOfFile);
    }
    // A stream length beyond the data is refused before anything is held.
    std::vector<uint8_t> lying = b;
    StoreU32LE(lying.data() + 2 + 4 + 4 + 4 + 4 + 1, 0xFFFFFFF0u);
    auto lyingIn = ArchiveStream::ForReading(lying.data(), lying.size());
    CRectItem l;
    EXPECT_THROW(l.Serialize(*lyingIn), ArchiveException);
}

struct OleView {
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    OleView()
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        // Drawing units 0..200 on 400 x 400 pixels: two pixels a unit.
        v->SetViewPort(0, 0, 400, 400);
        v->ComputeWindow(0, 0, 200, 200, 0);
    }
};

TEST(RectItem, DeviceRectangleAndZoomsThroughTheView)
{
    OleView f;
    ASSERT_DOUBLE_EQ(f.v->m_dScaleX, 2.0);
    CRectItem item;
    item.m_dX = 10, item.m_dY = 150, item.m_dWidth = 30.7, item.m_dHeight = 20.3;
    item.m_dZoomX = 5, item.m_dZoomY = 6;
    EXPECT_EQ(item.UpdateDeviceRect(*f.v), 1);
    int left = 0, top = 0;
    f.v->DrawingToScreen(10, 150, &left, &top, 0);
    EXPECT_EQ(item.m_rect[0], left);
    EXPECT_EQ(item.m_rect[1], top);
    EXPECT_EQ(item.m_rect[2], left + 61);
    EXPECT_EQ(item.m_rect[3], top + 40);
    EXPECT_EQ(item.m_rectDevice[2], item.m_rect[2]);
    // Without an extent the zooms keep their values.
    EXPECT_EQ(item.m_dZoomX, 5);
    EXPECT_EQ(item.m_dZoomY, 6);
    // With one, by the paper scale.
    f.doc->m_dScale = 0.01;
    item.m_nExtentX = 2540;
    item.m_nExtentY = 1270;
    item.UpdateDeviceRect(*f.v);
    EXPECT_DOUBLE_EQ(item.m_dZoomX, 0.01 * 100 / 2540 * 30.7);
    EXPECT_DOUBLE_EQ(item.m_dZoomY, 0.01 * 100 / 1270 * 20.3);
}

}  // namespace ole_item_test
