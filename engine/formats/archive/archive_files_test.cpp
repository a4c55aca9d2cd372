// The files a Gyz drawing names travel inside its archive: symbol and
// overlay drawings with their companions, pictures of images (two of one
// name from two folders stay two), the pictures its materials and path set
// name.  Moved elsewhere with the originals gone, the drawing opens with
// every record and table pointing at the copies; a file that could not go
// in is named by the save's notice, its record keeping its path.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/document/references/file_caches.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_test_support.h"
#include "engine/records/reference_paths.h"
#include "platform/files/win_paths.h"
#include "platform/storage/compound_file.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::NewDoc;
using platform::test::ScratchFolder;

std::string FilesRead(const std::string& posix)
{
    std::ifstream in(posix, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void FilesWrite(const std::string& posix, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(posix).parent_path());
    std::ofstream(posix, std::ios::binary) << bytes;
}

std::string FilesStored(const std::string& posix) { return platform::to_stored_path(posix); }

// The absolute path of every record that names a file, in record order.
std::vector<std::string> FilesNamed(const CTovwinDoc& doc)
{
    std::vector<std::string> out;
    const Cgyz* a = doc.Records();
    for (int i = 0; a && i < doc.m_nUsedCells && PrimType(a + i) != kPrimEnd; i += PrimCellCount(a + i)) {
        char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        if (GetReferencePaths(a + i, absolute, relative) == 1) out.push_back(absolute);
    }
    return out;
}

void FilesPut(uint8_t* field, const std::string& text) { std::memcpy(field, text.c_str(), text.size() + 1); }

std::string FilesField(const uint8_t* field) { return reinterpret_cast<const char*>(field); }

// Small files of the kinds the archive takes, each with a tag of its own
// inside (a picture's last pixels, a companion's name): a BMP of 2 x 1
// pixels, a PNG's header, a Windows metafile's header, a Targa picture of
// 2 x 1 pixels.
std::string FilesLe(uint32_t v, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

std::string FilesBmp(const std::string& tag)
{
    const std::string pixels = "\x10\x20\x30\x40\x50\x60" + tag;
    return "BM" + FilesLe(54 + static_cast<uint32_t>(pixels.size()), 4) + FilesLe(0, 4) + FilesLe(54, 4) + FilesLe(40, 4) +
           FilesLe(2, 4) + FilesLe(1, 4) + FilesLe(1, 2) + FilesLe(24, 2) + std::string(24, '\0') + pixels;
}

std::string FilesPng(const std::string& tag)
{
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0DIHDR\0\0\0\x02\0\0\0\x01\x08\x02\0\0\0", 29) + "crc." + tag;
}

std::string FilesWmf(const std::string& tag)
{
    const std::string body = tag + std::string(tag.size() % 2, ' ');
    return FilesLe(1, 2) + FilesLe(9, 2) + FilesLe(0x0300, 2) + FilesLe(static_cast<uint32_t>(9 + body.size() / 2), 4) +
           FilesLe(0, 2) + FilesLe(0, 4) + FilesLe(0, 2) + body;
}

std::string FilesTga(const std::string& tag)
{
    return std::string("\0\0\x02", 3) + std::string(9, '\0') + FilesLe(2, 2) + FilesLe(1, 2) + "\x18\x20" +
           "\x01\x02\x03\x04\x05\x06" + tag;
}

// A ".mml" companion of four empty blocks and the tag after them as the
// one entry of the last, and a ".LAY" of one layer name.
std::string FilesMml(const std::string& tag)
{
    return std::string(24, '\0') + FilesLe(1, 4) + FilesLe(static_cast<uint32_t>(tag.size()), 4) + FilesLe(0, 4) + tag;
}

std::string FilesLay(const std::string& name) { return "[Layer]\r\n1=\"" + name + "\"\r\n"; }

// A drawing of one line saved by the engine at the path.
void FilesDrawing(const std::string& posix, double length)
{
    std::filesystem::create_directories(std::filesystem::path(posix).parent_path());
    auto d = NewDoc();
    d->m_bEmbedFiles = 0;
    d->AddLine(0, 0, length, 0, 0, 0);
    ASSERT_EQ(d->OnSaveDocument(posix.c_str()), 1) << posix;
}

class ArchiveFiles : public ::testing::Test {
protected:
    void TearDown() override
    {
        theApp.SymbolCache().Clear(1);
        theApp.OverlayCache().Clear(1);
    }
    std::string At(const std::string& name) const { return dir_.path() + name; }
    ScratchFolder dir_;
};

TEST_F(ArchiveFiles, EveryFileTheDrawingNamesTravelsAndTheDrawingReopensElsewhere)
{
    FilesDrawing(At("proj/sym/door.gyz"), 10);
    FilesWrite(At("proj/sym/door.mml"), FilesMml("door's materials"));
    FilesDrawing(At("proj/base/site.gyw"), 20);
    FilesWrite(At("proj/base/site.LAY"), FilesLay("site's layer names"));
    FilesWrite(At("proj/img/pic.png"), FilesPng("first"));
    FilesWrite(At("proj/img2/pic.png"), FilesPng("second"));
    FilesWrite(At("proj/img/plan.wmf"), FilesWmf("plain metafile"));
    FilesWrite(At("proj/tex/brick.bmp"), FilesBmp("brick one"));
    FilesWrite(At("proj/tex2/brick.bmp"), FilesBmp("brick two"));
    FilesWrite(At("proj/bg/sky.tga"), FilesTga("a targa picture"));

    auto doc = NewDoc();
    doc->m_bEmbedFiles = 1;
    doc->m_bEmbedExtData = 1;
    const std::string plan = At("proj/plan.gyz");
    doc->SetPathName(FilesStored(plan).c_str(), 0);
    ASSERT_GE(doc->AddSymbol(nullptr, FilesStored(At("proj/sym/door.gyz")).c_str(), 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0), 0);
    ASSERT_GE(doc->AddOverlay(nullptr, FilesStored(At("proj/base/site.gyw")).c_str(), 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0,
                              0, 0, 0, 0, 0),
              0);
    for (const char* picture : {"proj/img/pic.png", "proj/img2/pic.png"})
        ASSERT_GE(doc->AddImage(nullptr, FilesStored(At(picture)).c_str(), 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0), 0);
    ASSERT_GE(doc->AddImage(nullptr, FilesStored(At("proj/img/plan.wmf")).c_str(), 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0,
                            0, 0),
              0);
    FilesPut(doc->MaterialDefinitionEntry(1) + 4, "brick");
    FilesPut(doc->MaterialDefinitionEntry(1) + 140, FilesStored(At("proj/tex/brick.bmp")));
    FilesPut(doc->MaterialDefinitionEntry(2) + 4, "brick two");
    FilesPut(doc->MaterialDefinitionEntry(2) + 448, FilesStored(At("proj/tex2/brick.bmp")));
    FilesPut(doc->m_MmlPathSet + 20, FilesStored(At("proj/bg/sky.tga")));
    ASSERT_EQ(doc->OnSaveDocument(plan.c_str()), 1);
    EXPECT_EQ(doc->m_nSaveNotice, 0);
    doc->OnCloseDocument();

    // The drawing moves to another folder; the project is gone.
    std::filesystem::create_directories(At("other"));
    std::filesystem::rename(plan, At("other/plan.gyz"));
    std::filesystem::remove_all(At("proj"));
    theApp.SymbolCache().Clear(1);
    theApp.OverlayCache().Clear(1);

    auto back = NewDoc();
    ASSERT_EQ(back->OnOpenDocument(At("other/plan.gyz").c_str()), 1);
    const std::string out = back->m_szOutputFolder;
    ASSERT_FALSE(out.empty());
    const std::vector<std::string> named = FilesNamed(*back);
    ASSERT_EQ(named.size(), 5u);
    for (const std::string& path : named) EXPECT_EQ(path.rfind(out, 0), 0u) << path;
    EXPECT_EQ(FilesRead(platform::resolve_stored_path(named[2])), FilesPng("first"));
    EXPECT_EQ(FilesRead(platform::resolve_stored_path(named[3])), FilesPng("second"));
    EXPECT_EQ(FilesRead(platform::resolve_stored_path(named[4])), FilesWmf("plain metafile"));
    // The companions lie beside their drawings under their names.
    const std::string symbol = platform::resolve_stored_path(named[0]);
    const std::string overlay = platform::resolve_stored_path(named[1]);
    EXPECT_EQ(FilesRead(symbol.substr(0, symbol.rfind('.')) + ".mml"), FilesMml("door's materials"));
    EXPECT_EQ(FilesRead(overlay.substr(0, overlay.rfind('.')) + ".LAY"), FilesLay("site's layer names"));
    // Both referenced drawings show their lines.
    RecordArea placed = back->ExpandSymbol(back->Records(), 0);
    EXPECT_EQ(placed.count(), 1);
    const Cgyz* second = back->Records() + PrimCellCount(back->Records());
    ASSERT_EQ(PrimType(second), kPrimOverlay);
    RecordArea shown = back->ExpandOverlay(second, 0);
    EXPECT_EQ(shown.count(), 1);
    // The tables name the copies, two pictures of one name apart.
    const std::string work = back->m_szWorkFolder;
    ASSERT_FALSE(work.empty());
    const std::string one = FilesField(back->MaterialDefinitionEntry(1) + 140);
    const std::string two = FilesField(back->MaterialDefinitionEntry(2) + 448);
    const std::string sky = FilesField(back->m_MmlPathSet + 20);
    for (const std::string& path : {one, two, sky}) EXPECT_EQ(path.rfind(work, 0), 0u) << path;
    EXPECT_EQ(FilesRead(platform::resolve_stored_path(one)), FilesBmp("brick one"));
    EXPECT_EQ(FilesRead(platform::resolve_stored_path(two)), FilesBmp("brick two"));
    EXPECT_EQ(FilesRead(platform::resolve_stored_path(sky)), FilesTga("a targa picture"));
    back->OnCloseDocument();
}

// An overlay shows its drawing as that drawing is now: where the drawing
// is still there, the opened archive keeps pointing at it, not at the copy.
TEST_F(ArchiveFiles, AnOverlayWhoseDrawingIsStillThereKeepsPointingAtIt)
{
    FilesDrawing(At("proj/base/site.gyz"), 20);
    auto doc = NewDoc();
    doc->m_bEmbedFiles = 1;
    const std::string site = FilesStored(At("proj/base/site.gyz"));
    ASSERT_GE(doc->AddOverlay(nullptr, site.c_str(), 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(doc->OnSaveDocument(At("proj/plan.gyz").c_str()), 1);
    auto back = NewDoc();
    ASSERT_EQ(back->OnOpenDocument(At("proj/plan.gyz").c_str()), 1);
    EXPECT_EQ(FilesNamed(*back), std::vector<std::string>{site});
}

// What could not go in: a missing picture, a file that is not of the kind
// its record names, a file larger than one entry may be.  Each record keeps
// its path, and the save's notice says files were left out.
TEST_F(ArchiveFiles, AFileThatCannotGoInIsNamedByTheSavesNotice)
{
    FilesWrite(At("proj/notes.txt"), "not a picture");
    FilesWrite(At("proj/pic.png"), FilesPng("fine"));
    std::filesystem::create_directories(At("out"));
    {
        std::ofstream(At("proj/huge.png"), std::ios::binary) << FilesPng("huge");
        std::filesystem::resize_file(At("proj/huge.png"), (256ull << 20) + 1);  // sparse: nothing is written
    }
    struct LeftOutCase {
        const char* picture;
        int notice;
    };
    const LeftOutCase cases[] = {
        {"proj/pic.png", 0},
        {"proj/missing.png", kSaveNoticeFilesLeftOut},
        {"proj/notes.txt", kSaveNoticeFilesLeftOut},
        {"proj/huge.png", kSaveNoticeFilesLeftOut},
    };
    for (const LeftOutCase& c : cases) {
        SCOPED_TRACE(c.picture);
        auto doc = NewDoc();
        doc->m_bEmbedFiles = 1;
        const std::string stored = FilesStored(At(c.picture));
        ASSERT_GE(doc->AddImage(nullptr, stored.c_str(), 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0), 0);
        ASSERT_EQ(doc->OnSaveDocument(At("out/plan.gyz").c_str()), 1);
        EXPECT_EQ(doc->m_nSaveNotice, c.notice);
        auto back = NewDoc();
        ASSERT_EQ(back->OnOpenDocument(At("out/plan.gyz").c_str()), 1);
        ASSERT_EQ(FilesNamed(*back).size(), 1u);
        if (c.notice != 0) {
            EXPECT_EQ(FilesNamed(*back)[0], stored);
        }
    }
    // A material's file that is no picture is left out the same way.
    auto doc = NewDoc();
    doc->m_bEmbedExtData = 1;
    FilesPut(doc->MaterialDefinitionEntry(3) + 4, "notes");
    FilesPut(doc->MaterialDefinitionEntry(3) + 140, FilesStored(At("proj/notes.txt")));
    ASSERT_EQ(doc->OnSaveDocument(At("out/tables.gyz").c_str()), 1);
    EXPECT_EQ(doc->m_nSaveNotice, kSaveNoticeFilesLeftOut);
}

// A drawing received from elsewhere names the user's files under the kinds
// its records take: each file goes in only when its bytes parse as that
// kind, and whatever does not is left out with the save's notice, none of
// its bytes in the archive.
TEST_F(ArchiveFiles, FilesNamedByAReceivedDrawingGoInOnlyWhenTheyAreOfTheirKind)
{
    const std::string secret = "-----BEGIN OPENSSH PRIVATE KEY----- secret";
    FilesWrite(At("home/.ssh/id_rsa.tga"), secret);
    FilesWrite(At("home/bm.bmp"), "BM" + secret);
    FilesWrite(At("home/png.png"), "\x89PNG" + secret);
    FilesWrite(At("home/emf.emf"), std::string("\x01\0\0\0", 4) + secret);
    FilesWrite(At("home/text.gyw"), secret);
    FilesWrite(At("home/text.dxf"), secret);
    FilesWrite(At("home/letter.gyz"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + secret);
    FilesDrawing(At("home/real.gyw"), 5);
    FilesWrite(At("home/real.LAY"), secret);
    FilesWrite(At("home/real.DIM"), secret);
    {
        // A document of another kind as a compound file: a sheet named as
        // a drawing.
        auto sheet = platform::CompoundFile::create(At("home/sheet.gyz"));
        sheet->set_stream("Workbook", secret);
        ASSERT_TRUE(sheet->commit());
    }
    std::filesystem::create_directories(At("out"));
    struct ReceivedCase {
        const char* file;
        bool picture;  // an image record, else a symbol
        int notice;
    };
    const ReceivedCase cases[] = {
        {"home/.ssh/id_rsa.tga", true, kSaveNoticeFilesLeftOut}, {"home/bm.bmp", true, kSaveNoticeFilesLeftOut},
        {"home/png.png", true, kSaveNoticeFilesLeftOut},         {"home/emf.emf", true, kSaveNoticeFilesLeftOut},
        {"home/text.gyw", false, kSaveNoticeFilesLeftOut},       {"home/text.dxf", false, kSaveNoticeFilesLeftOut},
        {"home/letter.gyz", false, kSaveNoticeFilesLeftOut},     {"home/sheet.gyz", false, kSaveNoticeFilesLeftOut},
        {"home/real.gyw", false, kSaveNoticeFilesLeftOut},  // its drawing goes in, its two companions do not
    };
    for (const ReceivedCase& c : cases) {
        SCOPED_TRACE(c.file);
        auto doc = NewDoc();
        doc->m_bEmbedFiles = 1;
        const std::string stored = FilesStored(At(c.file));
        if (c.picture) {
            ASSERT_GE(doc->AddImage(nullptr, stored.c_str(), 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0), 0);
        } else {
            ASSERT_GE(doc->AddSymbol(nullptr, stored.c_str(), 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0), 0);
        }
        ASSERT_EQ(doc->OnSaveDocument(At("out/plan.gyz").c_str()), 1);
        EXPECT_EQ(doc->m_nSaveNotice, c.notice);
        EXPECT_EQ(FilesRead(At("out/plan.gyz")).find("secret"), std::string::npos);
        auto back = NewDoc();
        ASSERT_EQ(back->OnOpenDocument(At("out/plan.gyz").c_str()), 1);
        ASSERT_EQ(FilesNamed(*back).size(), 1u);
        if (std::string(c.file) != "home/real.gyw") {
            EXPECT_EQ(FilesNamed(*back)[0], stored);
        }
    }
}

}  // namespace
