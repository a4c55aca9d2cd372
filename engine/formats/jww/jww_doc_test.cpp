// The jww driver object: its settings and defaults, and files written and
// read through it.
#include <gtest/gtest.h>

#include "engine/api/app/engine_app.h"
#include "engine/formats/jww/jww_test_support.h"
#include "platform/system/test_support.h"

namespace jww_test {

namespace {

// Checks the driver object in two ways: settings loaded from a small profile, and drawings written
// and read back through files or memory. The settings tests write a profile with this helper and
// point theApp.m_strInitPath at it before they call LoadJwwSettings, which takes its keys from
// there. The file tests fill the header and lists by hand, so they need no engine document. Each
// test that touches the disk works in its own scratch folder.
std::string JwwDocProfile(platform::test::ScratchFolder& dir, const std::string& text)
{
    const std::string path = dir / "GYZCAD.INI";
    platform::test::write_text(path, text);
    return path;
}

}  // namespace

TEST(JwwDoc, WithoutKeysEverySettingKeepsItsDefault)
{
    platform::test::ScratchFolder dir;
    ScopedEngineSettings settings;
    // Both sections exist but hold no keys, so the values checked below are those the constructors
    // set.
    theApp.m_strInitPath = JwwDocProfile(dir, "[JWWRead]\n[JWWWrite]\n");
    CJwwDoc doc;
    EXPECT_EQ(doc.LoadJwwSettings(), 0);
    const JwwReadSettings& r = doc.m_Read;
    EXPECT_EQ(r.nTextWidth, 1);
    EXPECT_EQ(r.bHalfWidthAllHan, 1);
    EXPECT_EQ(r.PointCircleR, 100.0);
    EXPECT_EQ(r.bTextHaba0, 1);
    EXPECT_EQ(r.nRRegBlock, 1);
    const int pens[9] = {17, 18, 19, 20, 21, 22, 23, 24, 9};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(r.readPenColors[i], pens[i]);
    // These 25 keys cross the first three branches of the map and enter the fourth: the table up
    // to key 8, then 9 gives 25, 17 gives 9 and 25 gives 33.
    const int ext[] = {16, 2, 4, 1, 6, 3, 5, 7, 25, 26, 27, 28, 29, 30, 31, 32, 9, 10, 11, 12, 13, 14, 15, 16, 33};
    for (int i = 0; i < 25; ++i) EXPECT_EQ(r.readExtColors[i], ext[i]) << i + 1;
    // Key 248 is the last one shifted by 8 and key 249 the first that stands for itself, so a
    // wrong bound shows up here.
    EXPECT_EQ(r.readExtColors[247], 256);  // ExtColor248
    EXPECT_EQ(r.readExtColors[248], 249);  // ExtColor249
    EXPECT_EQ(r.readExtColors[255], 256);
    EXPECT_EQ(r.readLayers[0], 0);
    EXPECT_EQ(r.readLayers[255], 255);
    EXPECT_EQ(r.readLayers[256], 0);  // where engine layer 0 is written
    EXPECT_EQ(r.readLayers[257], 0);
    EXPECT_EQ(r.readLineTypes[1], 3);
    EXPECT_EQ(r.readLineTypes[8], 3);
    EXPECT_EQ(r.readExtLineTypes[31], 32);
    EXPECT_EQ(r.readGroups[16], 17000);
    const JwwWriteSettings& w = doc.m_Write;
    EXPECT_EQ(w.nThresholdTextType, 7);
    EXPECT_EQ(w.nHankakuText, 1);
    EXPECT_EQ(w.nJwwVersion, 3);
    EXPECT_EQ(JwwVersionOfSetting(w.nJwwVersion), 420u);
    EXPECT_EQ(w.CirclePointR, 100.0);
    EXPECT_EQ(w.nCopyBMPMode, 1);
    EXPECT_EQ(w.HojoGroup, 17000);
    EXPECT_EQ(w.writePenRgb[0], 0xC0C000);
    EXPECT_EQ(w.writePenRgb[8], 0xFF80FF);
    EXPECT_EQ(w.writeLayers[0], 256);
    EXPECT_EQ(w.writeLayers[17], 17);
    EXPECT_EQ(w.writeLayers[257], 256);
    // Five types come from the table; the sixth and seventh show the fallback to 1.
    const int types[] = {1, 4, 2, 5, 7, 1, 1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w.writeLineTypes[i], types[i]);
    EXPECT_EQ(w.writeLineTypes[31], 1);
    // Rows of the colour table: keys 1, 16, 17, 33, 129, 209, 241, 249, 256.
    const int keys[] = {1, 16, 17, 25, 33, 39, 87, 129, 209, 241, 249, 256};
    const int pens2[] = {1, 2, 1, 5, 8, 7, 3, 8, 7, 6, 2, 2};
    // Key k sits at index k - 1. The samples include both kinds of band in the table: key 39 gives
    // 7, while key 87, in a later row, gives 3.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(w.writeColors[keys[i] - 1], pens2[i]) << keys[i];
}

TEST(JwwDoc, VersionToWrite)
{
    const struct {
        int setting;
        std::uint32_t version;
    } cases[] = {{0, 230}, {1, 300}, {2, 351}, {3, 420}, {4, 600}, {5, 600}, {100, 600}, {-1, 600}};
    for (const auto& c : cases) EXPECT_EQ(JwwVersionOfSetting(c.setting), c.version) << c.setting;
}

TEST(JwwDoc, AProfileKeyChangesOneEntry)
{
    platform::test::ScratchFolder dir;
    ScopedEngineSettings settings;
    theApp.m_strInitPath = JwwDocProfile(
        dir, "[JWWWrite]\nColor3=9\nnJwwVersion=0\nCirclePointR=2.5\nLayer257=12\n[JWWRead]\nGroup17=5\n"
             "ExtLType32=4\nbReadKariten=1\n");
    CJwwDoc doc;
    // Built by the constructor alone, so it stays free of the profile and can serve as the
    // reference.
    const JwwWriteSettings defaults;
    doc.LoadJwwSettings();
    // Compares the whole map: Color3 must land at index 2, and an entry written one place off
    // would fail at two indexes.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(doc.m_Write.writeColors[i], i == 2 ? 9 : defaults.writeColors[i]) << i + 1;
    EXPECT_EQ(doc.m_Write.nJwwVersion, 0);
    EXPECT_EQ(doc.m_Write.CirclePointR, 2.5);
    EXPECT_EQ(doc.m_Write.writeLayers[257], 12);
    EXPECT_EQ(doc.m_Read.readGroups[16], 5);
    EXPECT_EQ(doc.m_Read.readExtLineTypes[31], 4);
    EXPECT_EQ(doc.m_Read.bReadKariten, 1);
    // Colour 3 of the read section is another key.
    EXPECT_EQ(doc.m_Read.readPenColors[2], 19);
    // A second load over a profile without the key keeps the value read.
    theApp.m_strInitPath = JwwDocProfile(dir, "[JWWWrite]\n");
    doc.LoadJwwSettings();
    EXPECT_EQ(doc.m_Write.writeColors[2], 9);
}

TEST(JwwDoc, FilesWrittenAndReadBack)
{
    platform::test::ScratchFolder dir;
    const std::string path = dir / "drawing.jww";
    CJwwDoc out;
    out.m_pHead = std::make_unique<CJwwHead>();
    // Below 700, so the file ends after the block list and has no pictures.
    out.m_pHead->version = 600;
    out.m_pHead->memo = "memo";
    auto line = std::make_shared<CDataSen>();
    line->endX = 42;
    out.m_DataList.push_back(line);
    auto block = std::make_shared<CDataList>();
    block->number = 3;
    block->name = "part";
    // One record inside the block shows that nested records survive as well as the block itself.
    block->records.push_back(std::make_shared<CDataEnko>());
    out.m_BlockList.push_back(block);
    ASSERT_EQ(out.WriteJwwFile(path), JwwFileResult::Ok);

    CJwwDoc in;
    ASSERT_EQ(in.ReadJwwFile(path), JwwFileResult::Ok);
    EXPECT_EQ(in.m_pHead->version, 600u);
    EXPECT_EQ(in.m_pHead->memo, "memo");
    ASSERT_EQ(in.m_DataList.size(), 1u);
    EXPECT_EQ(As<CDataSen>(in.m_DataList[0])->endX, 42);
    ASSERT_EQ(in.m_BlockList.size(), 1u);
    // The block was named just "part"; the name comes back with the marker and "4_3" after it, so
    // comparing with the plain name would fail.
    EXPECT_EQ(in.m_BlockList[0]->name, std::string("part") + kJwwBlockNameMarker + "4_3");
    EXPECT_EQ(in.m_BlockList[0]->records.size(), 1u);

    // Missing files and folders.
    CJwwDoc missing;
    EXPECT_EQ(missing.ReadJwwFile(dir / "none.jww"), JwwFileResult::NotOpened);
    // The target cannot even be created without its folder, so the result is NotOpened and not
    // NotWritten.
    EXPECT_EQ(missing.WriteJwwFile(dir / "no-folder/x.jww"), JwwFileResult::NotOpened);
    // A path that exists but is a folder must also count as not opened.
    EXPECT_EQ(missing.ReadJwwFile(dir.path()), JwwFileResult::NotOpened);
}

TEST(JwwDoc, WithoutAHeaderTheDefaultsAreWrittenAtTheVersionToWrite)
{
    CJwwDoc doc;
    std::string bytes;
    ASSERT_EQ(doc.JwwBytes(bytes), JwwFileResult::Ok);
    // The version is stored at byte offset 8, and 420 is the initial value of m_nWriteVersion.
    EXPECT_EQ(Dword(bytes, 8), 420u);
    EXPECT_EQ(bytes.size(), 16543u + 4);
    // The first write left its header in the object. Without this reset the second would reuse it
    // at version 420 and ignore the new m_nWriteVersion.
    doc.m_pHead.reset();
    doc.m_nWriteVersion = JwwVersionOfSetting(0);
    ASSERT_EQ(doc.JwwBytes(bytes), JwwFileResult::Ok);
    // The same empty drawing shrinks from 16547 to 4141 bytes at version 230, so the version
    // really changes what is written.
    EXPECT_EQ(bytes.size(), 4137u + 4);
}

TEST(JwwDoc, AFailedWriteLeavesTheOldFile)
{
    platform::test::ScratchFolder dir;
    const std::string path = dir / "kept.jww";
    platform::test::write_text(path, "old");
    CJwwDoc doc;
    doc.m_pHead = std::make_unique<CJwwHead>();
    doc.m_pHead->version = 420;
    // A record the writer cannot describe: lists nested deeper than a file may hold.
    auto top = std::make_shared<CDataList>();
    CDataList* at = top.get();
    // Each new list is owned by its parent's records before the raw pointer moves down to it, so
    // the whole chain lives as long as the top list.
    for (int d = 0; d < 40; ++d) {
        auto inner = std::make_shared<CDataList>();
        at->records.push_back(inner);
        at = inner.get();
    }
    doc.m_BlockList.push_back(top);
    // NotWritten shows that the archive was created and the failure came later, during
    // serialization. The old text must survive because the target is replaced only by a finished
    // file.
    EXPECT_EQ(doc.WriteJwwFile(path), JwwFileResult::NotWritten);
    EXPECT_EQ(platform::test::read_text(path), "old");
}

}  // namespace jww_test
