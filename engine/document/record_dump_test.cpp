/*
 * Checks the text form of records in three ways: exact output for records made through the
 * document's Add calls, exact output for hand-built cells with nested children and a block
 * definition, and random cells that probe the bounds. The first two compare whole strings, so a
 * change of field order, spacing or number form fails here.
 */
#include "engine/document/record_dump.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "platform/text/cp932.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;

TEST(RecordDump, OneLinePerRecordChildrenIndented)
{
    auto doc = NewDoc();
    // AddText below is given no size, only style 1; these two values come back in its dump line as
    // size=(3.5,2.5).
    SetTextStyleF64(doc->m_TextStyles[1], text_style::kHeight, 3.5);
    SetTextStyleF64(doc->m_TextStyles[1], text_style::kWidth, 2.5);
    doc->AddLine(0, 0, 100.5, -2, 0, 0);
    const int circle = doc->AddCircle(10, 20, 5, 0, 0);
    PrimSetFillColor(doc->Records() + circle, 3, 0);
    // Layout 2 and color 256 apply to the arc alone, because the attributes are reset right after
    // it. Its line is the only expected one with a layout field.
    doc->m_CurAttr.layout = 2;
    doc->m_CurAttr.color = 256;
    doc->AddArc(0, 0, 1, 350, 10, 0, 0);
    doc->m_CurAttr = CurrentAttribute{};
    // Three points on a closed polyline give a head and two segments, hence cells=3. The closing
    // edge shows only as polyflag=1, not as a third child.
    const double xs[] = {0, 10, 10}, ys[] = {0, 0, 10};
    doc->AddPolyline(3, xs, ys, 0, kPolyClosed, 0, 0, 0);
    // Quotes, CR and LF must come out escaped, or the text would break the rule of one line per
    // record.
    doc->AddText(platform::utf8_to_cp932("階段\"A\"\r\n").c_str(), 1, 2, 0, 90, 5, 1, 0);
    const int deleted = doc->AddPoint(0, 0, 0, 0);
    // Overwriting the type byte is enough to delete the point: the expected text goes straight
    // from the text to the property.
    SetCellU8(doc->Records() + deleted, kCellType, kPrimDeleted);
    doc->AddObjProperty("PSET", 0, 0, "Author", "me", 0, 0);

    const std::string expected =
        "line flag=0 layer=1 color=1 ltype=1 width=1 material=0 group=1 dim=0 cells=1 start=(0,0) end=(100.5,-2) "
        "height=0 thickness=0\n"
        "circle flag=0 layer=1 color=1 ltype=1 width=1 material=0 group=1 dim=0 cells=2 center=(10,20) radius=5 "
        "height=0 thickness=0 fill=3 rgb=000000 tp=0\n"
        "arc flag=0 layer=1 layout=2 color=256 ltype=1 width=1 material=0 group=1 dim=0 cells=2 center=(0,0) "
        "radius=1 angle=(350,10) height=0 thickness=0\n"
        "polyline flag=0 layer=1 color=1 ltype=1 width=1 material=0 group=1 dim=0 cells=3 polyid=0 polyflag=1 "
        "height=0 thickness=0\n"
        "  line flag=8 layer=1 color=1 ltype=1 width=1 material=0 group=1 dim=0 cells=1 start=(0,0) end=(10,0) "
        "height=0 thickness=0\n"
        "  line flag=8 layer=1 color=1 ltype=1 width=1 material=0 group=1 dim=0 cells=1 start=(10,0) end=(10,10) "
        "height=0 thickness=0\n"
        "text flag=0 layer=1 color=1 ltype=1 width=1 material=0 group=1 dim=0 cells=4 basepoint=(1,2) height=0 "
        "size=(3.5,2.5) spacing=0 angle=90 style=1 genten=5 textid=0 fonttype=0 "
        "text=\"階段\\\"A\\\"\\r\\n\"\n"
        "objproperty flag=0 layer=1 color=1 ltype=1 width=1 material=0 group=1 dim=0 cells=2 kind=0 flags=0 key=0 "
        "name=\"PSET\" property=\"Author\" value=\"me\"\n";
    EXPECT_EQ(record_dump(*doc), expected);

    RecordDumpOptions options;
    options.with_index = true;
    // Three cells are the line (0) and the two-cell circle (1 and 2), so the second prefix is 1
    // and the run ends with the circle.
    const std::string indexed = record_dump(doc->Records(), 3, options);
    EXPECT_EQ(indexed.substr(0, 7), "0 line ");
    EXPECT_NE(indexed.find("\n1 circle "), std::string::npos);
}

TEST(RecordDump, ReferencesPackagesAndBlocks)
{
    auto doc = NewDoc();
    // Three fixed image cells and room for two path cells; the short path needs just one, which
    // gives the image its cells=4.
    std::vector<Cgyz> image(3 + 2);
    image[0] = Cell(kPrimImage);
    image[1] = Cell(kKindContinue);
    image[2] = Cell(kKindContinue);
    SetCellF64(&image[0], 80, 5);
    const int paths = SetReferencePaths(&image[3], "C:\\pic\\a.png", "");
    PrimSetCellCount(image.data(), 3 + paths);
    // A package counts its own head as well: 1 + 3 + 1 = 5 cells.
    std::vector<Cgyz> cells = {engine_test::Package(kPackagePlain, 1 + 3 + paths, 4)};
    cells.insert(cells.end(), image.begin(), image.begin() + 3 + paths);
    doc->AppendRecords(static_cast<int>(cells.size()), cells.data());

    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    SetFixedText(block.header, 32, "Door");
    block.cells.Allocate(4);
    Cgyz inner[2] = {Cell(kPrimLine3D), Cell(kPrimEnd)};
    SetCellF64(&inner[0], 56, 3);
    doc->WriteBlockCells(block, 0, 2, inner);
    // Two cells were written, but the used count covers the line only and leaves out the end
    // marker.
    block.SetUsed(1);

    EXPECT_EQ(record_dump(*doc),
              "package flag=0 layer=0 color=256 ltype=0 width=0 material=0 group=0 dim=0 cells=5 packageid=0 "
              "packageflag=0 key=4\n"
              "  image flag=0 layer=0 color=256 ltype=0 width=0 material=0 group=0 dim=0 cells=4 key=0 "
              "basepoint=(5,0,0) size=(0,0,0) picture=(0,0) rotate=0 absolute=\"C:\\\\pic\\\\a.png\" relative=\"\"\n"
              "block \"Door\"\n"
              "  line3d flag=0 layer=0 color=256 ltype=0 width=0 material=0 group=0 dim=0 cells=1 start=(0,0,0) "
              "end=(0,0,3)\n");
}

TEST(RecordDump, NeverReadsPastTheCells)
{
    // Random cells in an exactly sized heap block: the sanitizer catches any
    // read beyond it.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // The fixed seed repeats the same sequence, so a failing round can be reproduced. Sizes
        // run from 1 to 12 cells.
        const int n = 1 + static_cast<int>(random() % 12);
        std::vector<Cgyz> cells(static_cast<std::size_t>(n));
        for (Cgyz& c : cells)
            for (uint8_t& b : c.bytes) b = static_cast<uint8_t>(random());
        for (Cgyz& c : cells) {
            // Pure noise would seldom look like a record. Small types and counts from 0 to 7 make
            // plausible heads whose children may be cut off by the end of the array.
            if (random() % 2) c.bytes[0] = static_cast<uint8_t>(random() % 64);  // many heads
            if (random() % 3 == 0) SetCellU16(&c, kCellCount, static_cast<uint16_t>(random() % 8));
        }
        const std::string dump = record_dump(cells.data(), n);
        if (PrimIsDrawable(cells.data())) {
            EXPECT_FALSE(dump.empty());
        }
    }
}

}  // namespace
