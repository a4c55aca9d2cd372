// The one bilevel G4 TIFF picture of a drawing goes out as the raster
// figure with the picture copied beside the SXF file, never over another
// file; drawings with other pictures lose them.
#include <gtest/gtest.h>

#include <string>

#include "engine/formats/sxf_export/sxf_export_test_support.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/dib_codecs.h"
#include "platform/imaging/tiff_layout.h"

namespace sxf_export_test {
namespace {

// Handed to Export in each test below, so that these drawings go out with m_nSymbolConv at 0.
auto SxfRasSheet = [](CStepDoc& s) { s.m_nSymbolConv = 0; };

// A small picture written as TIFF: 1 bit (CCITT Group 4) or 24 bits.
void SxfRasPicture(const std::string& path, int bits)
{
    platform::DibPicture p;
    ASSERT_TRUE(platform::dib_picture_create(p, 16, 8, bits, 2834, 2834, 0));
    if (bits == 1) {
        // A palette entry takes four bytes, so bytes 4 to 6 are the colour of entry 1: a set bit
        // is white.
        p.table()[4] = p.table()[5] = p.table()[6] = 255;
        // 0xF0 gives the row's first four pixels entry 1 and the next four entry 0, so the picture
        // is not one flat colour.
        p.row_from_top(2)[0] = 0xF0;
    }
    ASSERT_TRUE(platform::dib_write_tiff(path, platform::dib_source_of(p)));
}

// Returns the index of the new record's head cell, negative when none was added; callers that need
// the index assert on it.
int SxfRasAddImage(CTovwinDoc& doc, const std::string& path, double x)
{
    const int i = doc.AddImage("", platform::to_stored_path(path).c_str(), 1, 0, 0, 0, x, 0, 0, 1, 1, 0, 0, 0, 0, 0);
    // A negative index would put the size in front of the records, so it is written only after a
    // successful add.
    if (i >= 0) {
        // A picture 40 by 20 drawing units.
        SetCellF64(doc.Records() + i, 144, 40.0);
        SetCellF64(doc.Records() + i, 152, 20.0);
    }
    return i;
}

int SxfRasImages(CTovwinDoc& doc)
{
    int n = 0;
    // Steps from head to head by cell count, so the cells inside a record are not taken for
    // records; type 255 ends the walk even before m_nUsedCells.
    for (int i = 0; i < doc.m_nUsedCells && PrimType(doc.Records() + i) != 255; i += PrimCellCount(doc.Records() + i))
        n += PrimType(doc.Records() + i) == kPrimImage;
    return n;
}

// Finds the figure through the items inside it and returns its full name, prefix included. Empty
// means that no raster figure holds an item, which the tests compare with "".
std::string SxfRasRasterName(const Written& w)
{
    for (const Item& i : w.items)
        if (i.assemblyType == 2 && i.assemblyName.rfind("$$RASTER$$", 0) == 0) return i.assemblyName;
    return {};
}

TEST(SxfRaster, TiffLayoutTellsBilevelG4FromColour)
{
    Folder folder;
    SxfRasPicture(folder.File("g4.tif"), 1);
    SxfRasPicture(folder.File("rgb.tif"), 24);
    platform::TiffLayout l;
    ASSERT_TRUE(platform::read_tiff_layout(folder.File("g4.tif"), l));
    // The export judges a picture stored in one plane by this same product: 1 makes it usable, 24
    // (three samples of 8 bits, say) does not.
    EXPECT_EQ(l.bitsPerSample * l.samplesPerPixel, 1);
    EXPECT_TRUE(l.hasCompression);
    EXPECT_EQ(l.compression, 4);
    ASSERT_TRUE(platform::read_tiff_layout(folder.File("rgb.tif"), l));
    EXPECT_EQ(l.bitsPerSample * l.samplesPerPixel, 24);
    EXPECT_FALSE(platform::read_tiff_layout(folder.File("none.tif"), l));
}

TEST(SxfRaster, OneBilevelPictureIsTheRasterFigureCopiedBesideTheFile)
{
    Folder pictures, out;
    SxfRasPicture(pictures.File("plan.tif"), 1);
    auto doc = Drawing();
    doc->AddLine(0, 0, 10, 10, 0, 0);
    const int img = SxfRasAddImage(*doc, pictures.File("plan.tif"), 5);
    ASSERT_GE(img, 0);
    const ExportRun run = Export(*doc, out, "plan.sfc", SxfRasSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    EXPECT_EQ(SxfRasRasterName(run.written), "$$RASTER$$plan.tif");
    std::string original, copy;
    ASSERT_TRUE(platform::read_file(pictures.File("plan.tif"), original));
    // The name is settled by WriteRasterFigure, but the file appears only when WriteImageLocate
    // places the figure.
    ASSERT_TRUE(platform::read_file(out.File("plan.tif"), copy));
    EXPECT_EQ(copy, original);
    int placed = 0;
    for (const Item& i : run.written.items)
        if (i.assemblyType == 1 && i.kind == "SFIG_LOCATE") ++placed;
    // The picture's placement is the only one expected at this level; the line beside it must not
    // add another.
    EXPECT_EQ(placed, 1);
}

// A picture whose cells run past the drawing's records (a damaged drawing:
// its head is the last record in use, the cells of its paths lie beyond)
// is no raster figure: its paths, beyond the records, are not read.
TEST(SxfRaster, APictureRunningPastTheRecordsIsNoRasterFigure)
{
    Folder pictures, out;
    SxfRasPicture(pictures.File("plan.tif"), 1);
    auto doc = Drawing();
    doc->AddLine(0, 0, 10, 10, 0, 0);
    const int img = SxfRasAddImage(*doc, pictures.File("plan.tif"), 5);
    ASSERT_GE(img, 0);
    // The record must be longer than its head, or the cut below would leave it whole.
    ASSERT_GT(PrimCellCount(doc->Records() + img), 3);
    // The head stays in use, so the walk still meets the record, but finds it running past the end
    // and does not count it.
    doc->m_nUsedCells = img + 1;
    SetCellU8(doc->Records() + img + 1, kCellType, kPrimEnd);
    const ExportRun run = Export(*doc, out, "plan.sfc", SxfRasSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    EXPECT_EQ(SxfRasRasterName(run.written), "");
    EXPECT_FALSE(platform::file_exists(out.File("plan.tif")));
}

// "plan.tif" is taken by other bytes, so the search starts at n = 0 and joins "plan", "(0)" and
// ".tif"; figure name and copy must both use the result.
TEST(SxfRaster, ADifferentFileOfThatNameIsKeptAndThePictureTakesAFreeName)
{
    Folder pictures, out;
    SxfRasPicture(pictures.File("plan.tif"), 1);
    ASSERT_EQ(platform::write_new_file(out.File("plan.tif"), "other", 5), 0);
    auto doc = Drawing();
    ASSERT_GE(SxfRasAddImage(*doc, pictures.File("plan.tif"), 5), 0);
    const ExportRun run = Export(*doc, out, "plan.sfc", SxfRasSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    EXPECT_EQ(SxfRasRasterName(run.written), "$$RASTER$$plan(0).tif");
    std::string kept, copy, original;
    ASSERT_TRUE(platform::read_file(out.File("plan.tif"), kept));
    EXPECT_EQ(kept, "other");
    ASSERT_TRUE(platform::read_file(out.File("plan(0).tif"), copy));
    ASSERT_TRUE(platform::read_file(pictures.File("plan.tif"), original));
    EXPECT_EQ(copy, original);
}

// Source and target are the same file, so the name stays as it is, and the copy is skipped because
// the target already exists.
TEST(SxfRaster, APictureInTheSxfFolderIsNotCopiedOntoItself)
{
    Folder out;
    SxfRasPicture(out.File("plan.tif"), 1);
    std::string before;
    ASSERT_TRUE(platform::read_file(out.File("plan.tif"), before));
    auto doc = Drawing();
    ASSERT_GE(SxfRasAddImage(*doc, out.File("plan.tif"), 5), 0);
    const ExportRun run = Export(*doc, out, "plan.sfc", SxfRasSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    EXPECT_EQ(SxfRasRasterName(run.written), "$$RASTER$$plan.tif");
    std::string after;
    ASSERT_TRUE(platform::read_file(out.File("plan.tif"), after));
    EXPECT_EQ(after, before);
    EXPECT_FALSE(platform::file_exists(out.File("plan(0).tif")));
}

TEST(SxfRaster, TwoPicturesOrAColourPictureAreDeleted)
{
    Folder pictures, out;
    SxfRasPicture(pictures.File("a.tif"), 1);
    SxfRasPicture(pictures.File("b.tif"), 1);
    SxfRasPicture(pictures.File("c.tif"), 24);
    // Round 0 has two usable pictures (count 2), round 1 a 24-bit one (count 0); a raster figure
    // is written only at a count of exactly 1.
    for (int round = 0; round < 2; ++round) {
        auto doc = Drawing();
        doc->AddLine(0, 0, 10, 10, 0, 0);
        if (round == 0) {
            SxfRasAddImage(*doc, pictures.File("a.tif"), 0);
            SxfRasAddImage(*doc, pictures.File("b.tif"), 50);
        } else {
            SxfRasAddImage(*doc, pictures.File("c.tif"), 0);
        }
        const ExportRun run = Export(*doc, out, round == 0 ? "two.sfc" : "colour.sfc", SxfRasSheet);
        ASSERT_EQ(run.result, 1) << run.error;
        EXPECT_EQ(SxfRasRasterName(run.written), "") << round;
        // Counted in the drawing itself, not in the written file: the export takes the picture
        // records out of the document it is given.
        EXPECT_EQ(SxfRasImages(*doc), 0) << round;
        EXPECT_FALSE(platform::file_exists(out.File("a.tif")));
    }
}

}  // namespace
}  // namespace sxf_export_test
