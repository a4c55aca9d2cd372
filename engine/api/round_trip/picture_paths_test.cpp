// Pictures on their way through DXF, DWG and Gyz files: a picture named
// relative to a drawing is found from the drawing's folder, wherever the
// program was started; a copy beside a new file keeps the picture's folder,
// so a picture of the same name lying there is never taken for it; a
// picture whose file is missing keeps its record and its path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/api/round_trip/round_trip_test_support.h"
#include "platform/system/message_box.h"

namespace {

using namespace round_trip_test;

TEST(PicturePaths, APictureNamedRelativeToTheDrawingIsFoundFromItsFolderWhereverTheProgramRuns)
{
    EngineForRoundTrips engine;
    Scratch dir;
    WritePicture(dir.at("src/img/pic.bmp"), 4, 2);
    WritePicture(dir.at("src/sub/p.bmp"), 6, 3);
    // A DXF that names its pictures relative to itself ("img/pic.bmp",
    // "./sub/p.bmp"), as other programs keep them.
    {
        auto doc = NewRoundTripDoc();
        AddPicture(*doc, dir.at("src/img/pic.bmp"), 0, 0, 8, 4);
        AddPicture(*doc, dir.at("src/sub/p.bmp"), 20, 0, 12, 6);
        ASSERT_EQ(doc->OnSaveDocument(dir.at("src/plan.dxf").c_str()), 1);
    }
    std::string dxf = ReadBytes(dir.at("src/plan.dxf"));
    ASSERT_NE(dxf.find("\nimg/pic.bmp\n"), std::string::npos) << "the writer names a picture below it relatively";
    const std::size_t sub = dxf.find("\nsub/p.bmp\n");
    ASSERT_NE(sub, std::string::npos);
    dxf.insert(sub + 1, "./");
    WriteBytes(dir.at("src/plan.dxf"), dxf);

    // Opened from elsewhere: the pictures are those beside the drawing.
    const CurrentFolder elsewhere(dir.at("elsewhere"));
    auto doc = NewRoundTripDoc();
    ASSERT_EQ(doc->OnOpenDocument(dir.at("src/plan.dxf").c_str()), 1);
    const std::vector<PictureSeen> pictures = PicturesOf(*doc);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].absolute, Stored(dir.at("src/img/pic.bmp")));
    EXPECT_EQ(pictures[1].absolute, Stored(dir.at("src/sub/p.bmp")));
    EXPECT_NEAR(pictures[1].width, 12, 1e-9);

    // Saved into a folder where an unrelated "p.bmp" lies: the copy goes
    // to the picture's own folder below the new file and nothing is asked.
    WriteBytes(dir.at("out/p.bmp"), "BM unrelated");
    platform::RecordingMessageBox box;
    platform::set_message_box_backend(&box);
    ASSERT_EQ(doc->OnSaveDocument(dir.at("out/plan.dxf").c_str()), 1);
    platform::set_message_box_backend(nullptr);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(ReadBytes(dir.at("out/p.bmp")), "BM unrelated");
    EXPECT_EQ(ReadBytes(dir.at("out/sub/p.bmp")), ReadBytes(dir.at("src/sub/p.bmp")));
    auto back = NewRoundTripDoc();
    ASSERT_EQ(back->OnOpenDocument(dir.at("out/plan.dxf").c_str()), 1);
    const std::vector<PictureSeen> again = PicturesOf(*back);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].absolute, Stored(dir.at("out/sub/p.bmp")));
    EXPECT_EQ(again[0].absolute, Stored(dir.at("out/img/pic.bmp")));
}

// A picture inserted by a caller under a relative name is the one beside
// the drawing, not one in the current folder.
TEST(PicturePaths, APictureInsertedUnderARelativeNameLiesBesideTheDrawing)
{
    EngineForRoundTrips engine;
    Scratch dir;
    WritePicture(dir.at("proj/img/pic.bmp"), 4, 2);
    WritePicture(dir.at("elsewhere/img/pic.bmp"), 8, 8);
    const CurrentFolder elsewhere(dir.at("elsewhere"));
    auto doc = NewRoundTripDoc();
    doc->SetPathName(Stored(dir.at("proj/plan.gyz")).c_str(), 0);
    ASSERT_GE(doc->AddImage(nullptr, "img/pic.bmp", 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0), 0);
    const std::vector<PictureSeen> pictures = PicturesOf(*doc);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].absolute, Stored(dir.at("proj/img/pic.bmp")));
    EXPECT_EQ(pictures[0].relative, ".\\img\\pic.bmp");
}

// A picture whose file is not there keeps its record and its path in every
// writer that names files; R10 and R12, which have no pictures, leave it
// out and say so.
TEST(PicturePaths, AMissingPictureKeepsItsRecordAndPath)
{
    EngineForRoundTrips engine;
    Scratch dir;
    struct MissingCase {
        const char* file;
        const char* version;  // "DwgVersion"
        bool kept;
    };
    const MissingCase cases[] = {
        {"plan.dxf", "4", true}, {"plan.dwg", "4", true},  {"plan13.dwg", "2", true}, {"plan07.dxf", "6", true},
        {"plan.gyz", "4", true}, {"plan.gyx", "4", true},  {"plan12.dxf", "1", false}, {"plan12.dwg", "1", false},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.file);
        const WriteSettings settings(std::string("[DWGWrite]\nDwgVersion=") + c.version + "\n");
        auto doc = NewRoundTripDoc();
        AddPicture(*doc, dir.at("gone/missing.png"), 5, 7, 20, 10);
        doc->AddLine(0, 0, 10, 10, 0, 0);
        const std::string path = dir.at(std::string("out/") + c.file);
        ASSERT_EQ(doc->OnSaveDocument(path.c_str()), 1);
        auto back = NewRoundTripDoc();
        ASSERT_EQ(back->OnOpenDocument(path.c_str()), 1);
        const std::vector<PictureSeen> pictures = PicturesOf(*back);
        if (!c.kept) {
            EXPECT_TRUE(pictures.empty());
            EXPECT_NE(doc->m_nSaveNotice & kSaveNoticeLeftOut, 0);
            continue;
        }
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].absolute, Stored(dir.at("gone/missing.png")));
        EXPECT_NEAR(pictures[0].x, 5, 1e-9);
        EXPECT_NEAR(pictures[0].y, 7, 1e-9);
        EXPECT_NEAR(pictures[0].width, 20, 1e-9);
        EXPECT_NEAR(pictures[0].height, 10, 1e-9);
    }
}

}  // namespace
