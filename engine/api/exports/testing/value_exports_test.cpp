// The value exports called as an outside program calls them (gyzcad.h):
// values read and changed by number, checked against the fields they name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/api/app/engine_app.h"
#include "engine/api/exports/gyzcad.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/engine_neighbours.h"
#include "engine/records/record_cell.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/system/test_support.h"

namespace {

// A new drawing through the interface, deleted at the end of the scope.
struct ValueDrawing {
    ScopedEngineSettings settings;
    ScopedEngineNeighbours hooks;
    bool installed = (InstallEngineView(), true);
    GyzDocument* h = GyzNew();
    ~ValueDrawing() { GyzDelete(h); }
    CTovwinDoc& doc() { return *reinterpret_cast<CTovwinDoc*>(h); }
};

TEST(ValueExports, ProjectedExtentsFollowTheViewKind)
{
    ValueDrawing d;
    ASSERT_NE(d.doc().GetView(), nullptr);
    const double extents[6] = {-10, -20, -30, 40, 50, 60};  // min x, y, z, max x, y, z
    std::memcpy(d.doc().m_dExtents, extents, sizeof extents);
    struct Case {
        int kind;
        double expected[6];  // ids 65..70: max x, y, depth, min x, y, depth
    };
    const Case cases[] = {
        {0, {40, 50, 30, -10, -20, -60}},   // plan: looking down, depth is -z
        {2, {50, 60, 10, -20, -30, -40}},   // a side: y across, z up, depth -x
        {3, {40, 60, 50, -10, -30, -20}},   // the front: x across, z up, depth y
    };
    for (const Case& c : cases) {
        ASSERT_EQ(GyzSetValue(d.h, 55, 0, c.kind), 1);
        for (int k = 0; k < 6; ++k)
            EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 65 + k, 0), c.expected[k]) << "kind " << c.kind << " id " << 65 + k;
    }
    // Computed values take no set: answered as done, nothing changes.
    EXPECT_EQ(GyzSetValue(d.h, 65, 0, 999), 1);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 65, 0), 40);
    EXPECT_DOUBLE_EQ(d.doc().m_dExtents[3], 40);
}

TEST(ValueExports, PerspectiveFactorPrintValueAndCompressFlagAreKept)
{
    ValueDrawing d;
    CTovwinView& view = *d.doc().GetView();
    // New drawing: the factor 35, the print value 0, compression on.
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 82, 0), 35.0);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 94, 0), 0.0);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 203, 0), 1.0);

    EXPECT_EQ(GyzSetValue(d.h, 82, 0, 50.5), 1);
    EXPECT_DOUBLE_EQ(view.m_Camera[0], 50.5);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 82, 0), 50.5);
    // The perspective view export keeps its factor in the same place.
    ASSERT_EQ(GyzSetPersView(d.h, 28.0, -100, -100, 50, 0, 0, 0), 1);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 82, 0), 28.0);

    EXPECT_EQ(GyzSetValue(d.h, 94, 0, 12.25), 1);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 94, 0), 12.25);
    EXPECT_DOUBLE_EQ(d.doc().m_dDrawingValue94, 12.25);

    // The compress flag of a protected save, truncated toward zero.
    EXPECT_EQ(GyzSetValue(d.h, 203, 0, 0.9), 1);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 203, 0), 0.0);
    EXPECT_EQ(d.doc().m_Secure.compress, 0);
    EXPECT_EQ(GyzSetValue(d.h, 203, 0, -1.0), 1);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 203, 0), -1.0);  // a signed 16-bit value
    EXPECT_EQ(GyzSetValue(d.h, 203, 0, 1.0), 1);
    EXPECT_EQ(d.doc().m_Secure.compress, 1);

    // A protected document refuses every set and still answers.
    d.doc().m_bSecured = 1;
    EXPECT_EQ(GyzSetValue(d.h, 82, 0, 1.0), 0);
    EXPECT_EQ(GyzSetValue(d.h, 94, 0, 1.0), 0);
    EXPECT_EQ(GyzSetValue(d.h, 203, 0, 0.0), 0);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 203, 0), 1.0);
    d.doc().m_bSecured = 0;
}

TEST(ValueExports, PasswordFlagsAndPrintProtectionGoWithTheNextProtectedSave)
{
    ValueDrawing d;
    platform::test::ScratchFolder dir;
    d.doc().AddLine(0, 0, 1000, 1000, 0, 0);
    for (int id : {201, 202, 204}) EXPECT_DOUBLE_EQ(GyzGetValue(d.h, id, 0), 0.0) << id;
    // The open password given as a string and taken by its flag, with
    // printing refused while the drawing is locked.
    ASSERT_EQ(GyzSetString(d.h, 201, 0, "open-pw"), 1);
    EXPECT_EQ(GyzSetValue(d.h, 201, 0, 1), 1);
    EXPECT_EQ(GyzSetValue(d.h, 204, 0, 1), 1);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 201, 0), 1.0);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 204, 0), 1.0);
    const std::string locked = dir.path() + "locked.gys";
    ASSERT_EQ(GyzWrite(d.h, locked.c_str()), 1);
    int32_t open = 0, edit = 0, print = 0;
    ASSERT_EQ(GyzIsSecureFile(locked.c_str(), &open, &edit, &print), 1);
    EXPECT_EQ(open, 1);
    EXPECT_EQ(edit, 0);
    EXPECT_EQ(print, 1);
    GyzDocument* other = GyzNew();
    EXPECT_EQ(GyzRead(other, locked.c_str()), 0);  // the password is needed
    EXPECT_EQ(GyzReadSecure(other, locked.c_str(), 0, "wrong", nullptr), 0);
    EXPECT_EQ(GyzReadSecure(other, locked.c_str(), 0, "open-pw", nullptr), 1);
    EXPECT_EQ(reinterpret_cast<CTovwinDoc*>(other)->m_nUsedCells, d.doc().m_nUsedCells);
    GyzDelete(other);
    // A flag without its password fails the save, and no file is made.
    EXPECT_EQ(GyzSetValue(d.h, 202, 0, 1), 1);
    const std::string refused = dir.path() + "refused.gys";
    EXPECT_EQ(GyzWrite(d.h, refused.c_str()), 0);
    EXPECT_EQ(GyzGetErrorNo(), 0x2001A);
    EXPECT_TRUE(platform::test::read_text(refused).empty());
    // Both flags cleared: the next protected save keeps no password.
    EXPECT_EQ(GyzSetValue(d.h, 201, 0, 0), 1);
    EXPECT_EQ(GyzSetValue(d.h, 202, 0, 0), 1);
    const std::string open_file = dir.path() + "open.gys";
    ASSERT_EQ(GyzWrite(d.h, open_file.c_str()), 1);
    ASSERT_EQ(GyzIsSecureFile(open_file.c_str(), &open, &edit, &print), 1);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(edit, 0);
    // A locked drawing refuses the sets as every other.
    d.doc().m_bSecured = 1;
    EXPECT_EQ(GyzSetValue(d.h, 204, 0, 0), 0);
    d.doc().m_bSecured = 0;
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 204, 0), 1.0);
}

TEST(ValueExports, HeaderValuesReadTheArchiveHeader)
{
    ValueDrawing d;
    ASSERT_EQ(d.doc().FillFileHeader(), 1);
    // The record section follows the header; the version word sits before.
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 147, 0), 8192.0);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 146, 0), 0.0);
    EXPECT_GT(GyzGetValue(d.h, 145, 0), 0.0);
    StoreI32LE(d.doc().m_Header.data() + 36, -5);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 147, 0), -5.0);
    // Read only: answered as done, the header stays.
    EXPECT_EQ(GyzSetValue(d.h, 147, 0, 7.0), 1);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 147, 0), -5.0);
}

TEST(ValueExports, AViewValueWithoutAViewIsNotReportedSet)
{
    ValueDrawing d;
    CTovwinView* view = d.doc().m_pView;
    d.doc().m_pView = nullptr;
    for (int id : {27, 28, 33, 55, 56, 82, 97}) EXPECT_EQ(GyzSetValue(d.h, id, 0, 3.0), 0) << id;
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 82, 0), 0.0);
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 65, 0), 0.0);
    // The document's own values of the range are kept all the same.
    EXPECT_EQ(GyzSetValue(d.h, 94, 0, 3.0), 1);
    EXPECT_EQ(GyzSetValue(d.h, 65, 0, 3.0), 1);  // computed: no setter
    d.doc().m_pView = view;
    EXPECT_DOUBLE_EQ(GyzGetValue(d.h, 94, 0), 3.0);
}

TEST(ValueExports, MaterialFolderPathIsCopiedWhole)
{
    ValueDrawing d;
    char buffer[260];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GyzGetMMLPath(d.h, buffer), 1);
    EXPECT_STREQ(buffer, "");  // nothing extracted yet
    std::strcpy(d.doc().m_szWorkFolder, "/tmp/quorvel-mm/MM0001");
    EXPECT_EQ(GyzGetMMLPath(d.h, buffer), 1);
    EXPECT_STREQ(buffer, "/tmp/quorvel-mm/MM0001");
    // A folder name filling the field keeps its last byte for the end.
    std::memset(d.doc().m_szWorkFolder, 'a', sizeof d.doc().m_szWorkFolder);
    EXPECT_EQ(GyzGetMMLPath(d.h, buffer), 1);
    EXPECT_EQ(std::strlen(buffer), 259u);
    d.doc().m_szWorkFolder[0] = '\0';
    EXPECT_EQ(GyzGetMMLPath(nullptr, buffer), 0);
    EXPECT_EQ(GyzGetMMLPath(d.h, nullptr), 0);
}

}  // namespace
