// Real jww drawings written by JW-CAD (versions 600 and 700), read from the
// shared samples beside the checkout when they are there: each reads with
// the contents its source lists, and a version 600 drawing written again is
// the file it was read from, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_test_support.h"
#include "platform/system/test_support.h"

namespace jww_test {

namespace {

// One row of expected values. The counts from lines to inserts are compared with the drawing's
// top-level records, while blocks is the length of the separate definition list. A block placed
// twice would therefore give inserts 2 and blocks 1.
struct JwwSample {
    const char* file;
    std::uint32_t version, paper;
    double scale;
    int lines, arcs, texts, points, solids, inserts, blocks;
};

// The version column also selects checks: 600 turns on the byte comparison and 700 the picture
// list check. Every 600 row here has 0 inserts and 0 blocks, which the byte comparison relies on,
// so keep that in mind when adding a row.
const JwwSample kJwwSamples[] = {
    {"ezjww_block_non_block.jww", 700, 3, 50, 4, 2, 6, 0, 0, 0, 0},
    {"ezjww_block_2blocks.jww", 700, 3, 50, 0, 0, 6, 0, 0, 2, 2},
    {"ezjww_block_3blocks.jww", 700, 3, 50, 0, 0, 6, 0, 0, 1, 1},
    {"ezjww_block_sqr-circle-blocks.jww", 700, 3, 50, 0, 1, 6, 0, 0, 1, 1},
    {"ezjww_block_out1_in2.jww", 700, 3, 50, 1, 0, 6, 0, 0, 1, 1},
    {"ezjww_Test2.jww", 600, 2, 100, 38, 4, 23, 6, 0, 0, 0},
    {"ezjww_Test5.jww", 600, 1, 200, 46, 0, 43, 0, 0, 0, 0},
    {"ezjww_shikichizu.jww", 600, 3, 200, 9, 0, 0, 0, 0, 0, 0},
    {"ezjww_sample.jww", 600, 3, 100, 592, 64, 20, 19, 0, 0, 0},
    {"ezjww_A-mansion-heimen.jww", 600, 3, 100, 1394, 215, 56, 10, 79, 0, 0},
};

// Tallies only the list it is given and does not descend into block definitions. A class with no
// records gets no entry, so two tallies are equal only when both the classes and their numbers
// agree.
std::map<JwwClass, int> JwwSampleCounts(const JwwRecordList& records)
{
    std::map<JwwClass, int> counts;
    for (const auto& r : records) ++counts[r->Class()];
    return counts;
}

}  // namespace

TEST(JwwSamples, RealDrawingsReadWithTheirContents)
{
    const std::string folder = SamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no shared jww samples beside this checkout";
    for (const JwwSample& s : kJwwSamples) {
        SCOPED_TRACE(s.file);
        const std::string bytes = platform::test::read_text(folder + "/" + s.file);
        // An ASSERT leaves the whole test, so a sample that cannot be read also ends the checks of
        // the rows after it.
        ASSERT_FALSE(bytes.empty());
        CJwwDoc doc;
        ASSERT_EQ(doc.ReadJwwFile(folder + "/" + s.file), JwwFileResult::Ok);
        const CJwwHead& head = *doc.m_pHead;
        EXPECT_EQ(head.version, s.version);
        EXPECT_EQ(head.paperSize, s.paper);
        // Exact comparison of doubles works here because the scales are whole numbers such as 50
        // or 200, which a double holds without rounding.
        EXPECT_EQ(head.layerGroups[0].scale, s.scale);
        // Not const, because operator[] adds a missing class with the value 0. That is what lets a
        // row expecting 0 solids pass when the drawing has none.
        std::map<JwwClass, int> n = JwwSampleCounts(doc.m_DataList);
        EXPECT_EQ(n[JwwClass::Sen], s.lines);
        EXPECT_EQ(n[JwwClass::Enko], s.arcs);
        EXPECT_EQ(n[JwwClass::Moji], s.texts);
        EXPECT_EQ(n[JwwClass::Ten], s.points);
        EXPECT_EQ(n[JwwClass::Solid], s.solids);
        EXPECT_EQ(n[JwwClass::Block], s.inserts);
        EXPECT_EQ(static_cast<int>(doc.m_BlockList.size()), s.blocks);
        for (const auto& block : doc.m_BlockList) {
            // Definitions are numbered in list order and marked as drawing parts.
            EXPECT_NE(block->name.find(std::string(kJwwBlockNameMarker) + "4_"), std::string::npos) << block->name;
        }
        // Drawings of version 700 end with their picture list.
        if (s.version >= 700) { EXPECT_TRUE(doc.m_Images.empty()); }
        // The bytes are compared inside EXPECT_TRUE so that a failure prints the two sizes and not
        // two whole binary files.
        if (s.version == 600) {
            // Nothing of a drawing without block definitions changes on the way.
            std::string again;
            ASSERT_EQ(doc.JwwBytes(again), JwwFileResult::Ok);
            EXPECT_TRUE(again == bytes) << "written " << again.size() << " bytes of " << bytes.size();
        }
    }
}

// Goes from file to document to bytes to a second document for both versions. Contents are
// compared instead of bytes, since block names grow on each reading and the bytes of a drawing
// with blocks need not match.
TEST(JwwSamples, NewerDrawingsWrittenAgainReadTheSame)
{
    const std::string folder = SamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no shared jww samples beside this checkout";
    for (const JwwSample& s : kJwwSamples) {
        SCOPED_TRACE(s.file);
        CJwwDoc doc;
        ASSERT_EQ(doc.ReadJwwFile(folder + "/" + s.file), JwwFileResult::Ok);
        std::string written;
        ASSERT_EQ(doc.JwwBytes(written), JwwFileResult::Ok);
        CJwwDoc back;
        ASSERT_EQ(back.ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()),
                  JwwFileResult::Ok);
        EXPECT_EQ(JwwSampleCounts(back.m_DataList), JwwSampleCounts(doc.m_DataList));
        // Must stop the test on a mismatch, because the loop below uses the same index in both
        // lists.
        ASSERT_EQ(back.m_BlockList.size(), doc.m_BlockList.size());
        for (std::size_t i = 0; i < doc.m_BlockList.size(); ++i) {
            const CDataList& a = *doc.m_BlockList[i];
            const CDataList& b = *back.m_BlockList[i];
            // Records inside a definition are compared by class and number only. The name check
            // then expects a definition named N with number 2 to come back as N_2.
            EXPECT_EQ(JwwSampleCounts(b.records), JwwSampleCounts(a.records));
            // Reading appends the number once more.
            EXPECT_EQ(b.name, a.name + "_" + std::to_string(a.number));
        }
        // Each text must come back at the same index with the same string and font, so the order
        // of the records is checked too. Records of other classes are passed over here.
        for (std::size_t i = 0; i < doc.m_DataList.size(); ++i) {
            auto a = As<CDataMoji>(doc.m_DataList[i]);
            if (!a) continue;
            auto b = As<CDataMoji>(back.m_DataList[i]);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->text, a->text);
            EXPECT_EQ(b->fontName, a->fontName);
        }
        EXPECT_EQ(back.m_pHead->memo, doc.m_pHead->memo);
        EXPECT_EQ(back.m_pHead->extColors[5].name, doc.m_pHead->extColors[5].name);
    }
}

}  // namespace jww_test

namespace jww_test {

// Any sample carrying pictures inside, and the drawing of version 700 with
// two pictures (one compressed) that the engine's jww writer made for the
// jww reader's seed corpus: each "%temp%" picture text that names one of
// them becomes an image record, and nothing is damaged.
TEST(JwwSamples, PicturesInsideNewerDrawingsBecomeImages)
{
    const std::string folder = SamplesFolder();
    // This drawing lies in the source tree, so the test has something to check even without the
    // samples folder.
    const std::filesystem::path own =
        std::filesystem::path(QV_SOURCE_DIR) / "fuzz/corpus/engine_jww_import/pictures_inside_700.jww";
    std::vector<std::filesystem::path> drawings = {own};
    // The folder is tested first because iterating over an empty path throws. The extension match
    // is case-sensitive, so a name ending in ".JWW" is not picked up.
    if (!folder.empty())
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".jww") drawings.push_back(entry.path());
    int withPictures = 0;
    for (const std::filesystem::path& path : drawings) {
        // A first reading without an engine document, used to find drawings with pictures and the
        // expected number of images. A sample that does not read, or has no pictures, is passed
        // over; only the own drawing must have them.
        CJwwDoc probe;
        const bool pictures = probe.ReadJwwFile(path.string()) == JwwFileResult::Ok && !probe.m_Images.empty();
        if (path == own) { EXPECT_TRUE(pictures) << own; }
        if (!pictures) continue;
        SCOPED_TRACE(path.filename().string());
        ++withPictures;
        int named = 0;
        for (const auto& r : probe.m_DataList)
            if (r->Class() == JwwClass::Moji) {
                const std::string& text = static_cast<const CDataMoji&>(*r).text;
                // The search starts at 5 so that the name after the four-character mark has at
                // least one character. For "^@BMa.bmp,100" the comma is at 9 and substr(4, 5)
                // gives "a.bmp". A text without a comma, or naming a picture not in the list, is
                // not counted.
                const std::size_t comma = text.find(',', 5);
                if (text.compare(0, 4, "^@BM") == 0 && comma != std::string::npos &&
                    FindJwwEmbeddedImage(probe.m_Images, JwwEmbeddedImageName(text.substr(4, comma - 4))) >= 0)
                    ++named;
            }
        // The second reading converts into an engine document. The reader gets a plain pointer, so
        // doc must outlive jww; declaring it first ensures that, as locals are destroyed in
        // reverse order.
        auto doc = engine_test::NewDoc();
        CJwwDoc jww;
        jww.m_pDoc = doc.get();
        ASSERT_EQ(jww.ReadJww(path.c_str()), 1);
        EXPECT_EQ(doc->m_nOpenNotice & kOpenNoticeDamaged, 0);
        int images = 0;
        // The index counts cells, not records, and moves on by the length of the record it stands
        // on. Records of 3 and 5 cells would start at 0 and 3, and the next one at 8.
        for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i))
            if (CellU8(doc->Records() + i, kCellType) == 25) ++images;
        // The number found in the source texts must equal the number of image records made, so
        // both a lost picture and an extra one fail.
        EXPECT_EQ(images, named);
        if (path == own) { EXPECT_EQ(named, 2); }
        doc->OnCloseDocument();
    }
    EXPECT_GT(withPictures, 0);
    // Reported last, so that the own drawing has already been checked when the samples are absent.
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no shared jww samples beside this checkout: the own drawing only";
}

}  // namespace jww_test
