// Pictures kept inside jww drawings of version 700: the list after the
// block definitions, its gzip entries, and the image records a "%temp%"
// picture text becomes (a copy in the document's output folder).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_embedded_images.h"
#include "engine/formats/jww/jww_test_support.h"
#include "engine/records/reference_paths.h"
#include "engine/records/text_record_strings.h"
#include "platform/files/win_paths.h"
#include "platform/storage/zlib_codec.h"
#include "platform/system/test_support.h"

namespace jww_test {

namespace {

// A 2 x 2 24-bit BMP.
std::string JwwInsideBmp()
{
    return Raw("42 4D 46 00 00 00 00 00 00 00 36 00 00 00 28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00 "
               "00 00 00 00 10 00 00 00 13 0B 00 00 13 0B 00 00 00 00 00 00 00 00 00 00 "
               "FF 00 00 00 FF 00 00 00 00 00 FF FF FF FF 00 00");
}

// CRC-32 bit by bit, as the gzip trailer holds it.
std::uint32_t JwwInsideCrc(const std::string& s)
{
    // The register starts as all ones and is complemented at the end, both of which CRC-32
    // requires. The sum is worked out here without zlib, so the trailers in these tests do not
    // come from the function JwwGunzip checks them with.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : s) {
        c ^= static_cast<unsigned char>(ch);
        // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in just when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// Low byte first, the order in which JwwGunzip loads the two trailer words: 0x01020304 becomes 04
// 03 02 01.
std::string JwwInsideLE32(std::uint32_t v)
{
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// One gzip member of the bytes: header (with the optional fields asked
// for), the deflate stream zlib makes, CRC-32 and length.
std::string JwwInsideGzip(const std::string& bytes, const std::string& headFields = "", unsigned flags = 0)
{
    std::string z(bytes.size() + 64, '\0');
    // In and out: the room on entry, the length of the zlib stream afterwards, which the cut below
    // relies on.
    unsigned long n = z.size();
    EXPECT_EQ(platform::zlib_compress(reinterpret_cast<unsigned char*>(z.data()), &n,
                                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
              platform::ZLIB_OK);
    std::string gz = Raw("1F 8B 08");
    // The flags are not checked against headFields, so a caller must pass bits that match the
    // fields it gives. Together with the six bytes that follow, the fixed header is 10 bytes long.
    gz += static_cast<char>(flags);
    gz += Raw("00 00 00 00 00 03");
    gz += headFields;
    // The zlib stream is two header bytes, the deflate data and a four-byte Adler-32. For n = 50
    // this keeps 44 bytes, from index 2 to 45.
    gz += z.substr(2, n - 6);  // without the zlib header and check value
    return gz + JwwInsideLE32(JwwInsideCrc(bytes)) + JwwInsideLE32(static_cast<std::uint32_t>(bytes.size()));
}

CJwwHead JwwInsideHead()
{
    CJwwHead h;
    h.version = 700;
    h.paperSize = 3;
    // Scale 10 in each group makes a length of 30 on paper 300 in the engine document, which the
    // picture sizes are checked against.
    for (auto& g : h.layerGroups) g.scale = 10;
    return h;
}

std::shared_ptr<CDataMoji> JwwInsideText(const std::string& text)
{
    auto t = std::make_shared<CDataMoji>();
    t->text = text;
    return t;
}

std::shared_ptr<CDataSen> JwwInsideLine()
{
    auto l = std::make_shared<CDataSen>();
    l->startX = 0, l->startY = 0, l->endX = 10, l->endY = 0;
    return l;
}

std::string JwwInsideDrawing(JwwRecordList records, JwwImageList images)
{
    CJwwHead head = JwwInsideHead();
    JwwBlockList blocks;
    // The version given to Store must agree with the one in the head. With no blocks, the picture
    // list comes right after an empty block list.
    return Store(700, [&](JwwArchive& ar) { SerializeJwwDrawing(ar, head, records, blocks, &images); });
}

// One imported drawing: the document, the reader that fills it through a raw pointer, and the cell
// index at which each record starts. The document is declared before the reader and so outlives
// it.
struct JwwInsideRead {
    std::unique_ptr<CTovwinDoc> doc = engine_test::NewDoc();
    CJwwDoc jww;
    int ok = 0;
    std::vector<int> heads;
    // heads.at throws on a record number that does not exist, so a missing record fails the test
    // instead of reading stray cells.
    const Cgyz* at(std::size_t k) const { return doc->Records() + heads.at(k); }
    int type(std::size_t k) const { return CellU8(at(k), kCellType); }
    std::string text(std::size_t k) const
    {
        std::string s;
        GetTextRecordString(at(k), s, true);
        return s;
    }
    std::string imageFile(std::size_t k) const
    {
        char absolute[260] = {}, relative[260] = {};
        GetReferencePaths(at(k), absolute, relative);
        return absolute;
    }
    ~JwwInsideRead()
    {
        // Closing removes the output folder with the picture copies, so a test leaves no files
        // behind even when an assertion ends it early.
        if (doc) doc->OnCloseDocument();
    }
};

std::unique_ptr<JwwInsideRead> JwwInsideImport(const std::string& bytes)
{
    auto r = std::make_unique<JwwInsideRead>();
    r->jww.m_pDoc = r->doc.get();
    r->ok = r->jww.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // A record may take several cells, so the walk advances by each record's own cell count and
    // notes just the first cell.
    for (int i = 0; i < r->doc->m_nUsedCells; i += PrimCellCount(r->doc->Records() + i)) r->heads.push_back(i);
    return r;
}

}  // namespace

TEST(JwwEmbeddedImages, GzipMembersInflateOnlyWhenWhole)
{
    const std::string bmp = JwwInsideBmp();
    const std::string good = JwwInsideGzip(bmp);
    std::string out;
    ASSERT_TRUE(JwwGunzip(good, out));
    EXPECT_EQ(out, bmp);
    // Every optional header field: extra (2 bytes), name, comment, header CRC.
    const std::string fields = Raw("02 00 AB CD") + "a.bmp" + '\0' + "note" + '\0' + Raw("00 00");
    // 0x1E sets the extra, name, comment and header CRC bits together. The fields take 4 + 6 + 5 +
    // 2 = 17 bytes, so the deflate data starts at 27. The header CRC is stepped over, not
    // compared, which is why zeros pass.
    ASSERT_TRUE(JwwGunzip(JwwInsideGzip(bmp, fields, 0x1E), out));
    EXPECT_EQ(out, bmp);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each copy gets one changed byte, so each of these cases aims at a single check.
    std::string badMagic = good, badMethod = good, reserved = good, badCrc = good, badLength = good,
                badStream = good;
    badMagic[1] = 0x8C;
    badMethod[2] = 7;
    reserved[3] = 0x20;
    badCrc[good.size() - 8] ^= 1;
    badLength[good.size() - 4] ^= 1;
    // Without optional fields the deflate data starts at index 10. The low three bits of FF mark a
    // final block of type 3.
    badStream[10] = static_cast<char>(0xFF);  // a reserved block type
    // The 16-byte cut falls under the 18-byte minimum. A byte added or lost at the end moves the
    // assumed trailer, so stream and check values no longer line up. The endless name stops at the
    // trailer, and FF 7F claims 32767 extra bytes.
    const Case cases[] = {
        {"empty", ""},
        {"magic", badMagic},
        {"method", badMethod},
        {"reserved flag", reserved},
        {"crc", badCrc},
        {"length", badLength},
        {"stream", badStream},
        {"cut by one byte", good.substr(0, good.size() - 1)},
        {"cut inside the stream", good.substr(0, 16)},
        {"bytes after the member", good + "x"},
        {"name running to the end", Raw("1F 8B 08 08 00 00 00 00 00 03") + std::string(20, 'n')},
        {"extra longer than the member", JwwInsideGzip(bmp, Raw("FF 7F"), 0x04)},
    };
    for (const Case& c : cases) {
        // Old content shows that a failed call empties the output rather than leaving it as it
        // was.
        out = "left over";
        EXPECT_FALSE(JwwGunzip(c.bytes, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
    // More than the cap is refused, exactly the cap is not.
    EXPECT_FALSE(JwwGunzip(good, out, bmp.size() - 1));
    // The picture is 70 bytes: a cap of 69 is exceeded, while at 70 the final check value adds no
    // output and passes.
    EXPECT_TRUE(JwwGunzip(good, out, bmp.size()));
}

TEST(JwwEmbeddedImages, PictureListNeverReadsBeyondTheFile)
{
    // "xyz" is no gzip data, yet it must survive: the list keeps bytes as stored, and the ".gz"
    // ending matters only when a picture's bytes are asked for.
    JwwImageList images = {{"a.bmp", JwwInsideBmp()}, {"b.jpg.gz", "xyz"}};
    const std::string bytes = Store(700, [&](JwwArchive& ar) { SerializeJwwImages(ar, images); });
    JwwImageList back;
    auto ar = Load(bytes, 700);
    SerializeJwwImages(*ar, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "b.jpg.gz");
    EXPECT_EQ(back[0].bytes, JwwInsideBmp());
    EXPECT_EQ(ar->Remaining(), 0u);

    // A file ending where the list would begin carries none.
    auto none = Load("", 700);
    // Filled beforehand, to show that reading clears the list even when it returns early.
    back = images;
    SerializeJwwImages(*none, back);
    EXPECT_TRUE(back.empty());

    // In the second case 6 bytes follow the count, room for 6 / 5 = 1 entry, so the count is
    // refused before the loop. In the third the size is 0x7F000000 with one byte left, refused
    // before any memory is taken for it.
    const std::string cases[] = {
        Raw("01 00 00"),                           // a cut count
        Raw("FF FF FF FF 01 61 00 00 00 00"),      // a count no file can hold
        Raw("01 00 00 00 01 61 00 00 00 7F 41"),   // a size beyond the end
        bytes.substr(0, bytes.size() - 1),         // the last byte missing
    };
    for (const std::string& c : cases) {
        auto cut = Load(c, 700);
        JwwImageList none;
        try {
            SerializeJwwImages(*cut, none);
            ADD_FAILURE() << Hex(c) << " read";
        } catch (const JwwArchiveError& e) {
            EXPECT_EQ(e.Cause(), JwwFailure::EndOfFile) << Hex(c);
        }
    }
    EXPECT_EQ(JwwEmbeddedImageName("%TEMP%\\pic.jpg"), "pic.jpg");
    EXPECT_EQ(JwwEmbeddedImageName("%temp%pic.jpg"), "pic.jpg");
    EXPECT_EQ(JwwEmbeddedImageName("C:\\temp\\pic.jpg"), "");
    // Found through the ".gz" form of the name and without regard to case.
    EXPECT_EQ(FindJwwEmbeddedImage(images, "B.JPG"), 1);
    EXPECT_EQ(FindJwwEmbeddedImage(images, "a.bmp"), 0);
    EXPECT_EQ(FindJwwEmbeddedImage(images, "c.bmp"), -1);
}

TEST(JwwEmbeddedImages, TempPathsBecomeImagesOfCopiesInTheOutputFolder)
{
    const std::string bmp = JwwInsideBmp();
    // The first and third texts name the same picture, with and without a separator after "%temp%"
    // and at different sizes. The second gives a width only.
    auto r = JwwInsideImport(JwwInsideDrawing(
        {JwwInsideText("^@BM%temp%\\pic.bmp,30,20"), JwwInsideText("^@BM%temp%plain.bmp,30"),
         JwwInsideText("^@BM%temp%pic.bmp,10,10")},
        {{"pic.bmp.gz", JwwInsideGzip(bmp)}, {"sub\\plain.bmp", bmp}, {"plain.bmp", bmp}}));
    ASSERT_EQ(r->ok, 1);
    EXPECT_EQ(r->doc->m_nOpenNotice & kOpenNoticeDamaged, 0);
    ASSERT_EQ(r->heads.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) ASSERT_EQ(r->type(k), 25) << k;
    // Drawn at the text's size on paper (scale 1:10).
    const Cgyz* pic = r->at(0);
    // 30 and 20 on paper, times the scale of 10.
    EXPECT_NEAR(CellF64(pic, 144), 300, 1e-6);
    EXPECT_NEAR(CellF64(pic, 152), 200, 1e-6);
    const Cgyz* plain = r->at(1);
    // No height was given, so it follows from the picture's proportions: 2 x 2 pixels make it
    // equal to the width of 300.
    EXPECT_NEAR(CellF64(plain, 152), 300, 1e-6);
    // The copies lie in the document's output folder, written once each.
    const std::string folder = std::string(r->doc->m_szOutputFolder) + "\\";
    EXPECT_EQ(r->imageFile(0), folder + "pic.bmp");
    EXPECT_EQ(r->imageFile(1), folder + "plain.bmp");  // the first entry of that name
    EXPECT_EQ(r->imageFile(2), r->imageFile(0));
    // The copy holds the inflated picture, and its name has lost the ".gz".
    EXPECT_EQ(platform::test::read_text(platform::resolve_stored_path(r->imageFile(0))), bmp);
    // Closing the document takes the copies with it.
    const std::string posixFolder = platform::resolve_stored_path(r->doc->m_szOutputFolder);
    r->doc->OnCloseDocument();
    struct stat st {};
    EXPECT_NE(::stat(posixFolder.c_str(), &st), 0);
}

TEST(JwwEmbeddedImages, DamagedPicturesStayTextsAndTheDrawingSaysSo)
{
    const std::string bmp = JwwInsideBmp();
    std::string bad = JwwInsideGzip(bmp);
    // The first byte of the trailer's CRC-32 changes while the deflate data stays whole, so only
    // the final comparison can notice.
    bad[bad.size() - 8] ^= 1;
    struct Case {
        const char* what;
        std::string bytes;
        bool damaged;
    };
    const std::string named = "^@BM%temp%pic.bmp,30,20";
    const std::string whole = JwwInsideDrawing({JwwInsideLine(), JwwInsideText(named)}, {{"pic.bmp.gz", bad}});
    const std::string listed = JwwInsideDrawing({JwwInsideLine(), JwwInsideText(named)}, {{"pic.bmp", bmp}});
    // A cut list loses the pictures but not the records read before it. A name that is simply
    // absent leaves a text too, but does not count as damage.
    const Case cases[] = {
        {"corrupt gzip data", whole, true},
        {"picture list cut short", listed.substr(0, listed.size() - 10), true},
        {"no picture of that name", JwwInsideDrawing({JwwInsideLine(), JwwInsideText(named)}, {{"other.bmp", bmp}}),
         false},
    };
    for (const Case& c : cases) {
        auto r = JwwInsideImport(c.bytes);
        ASSERT_EQ(r->ok, 1) << c.what;
        EXPECT_EQ((r->doc->m_nOpenNotice & kOpenNoticeDamaged) != 0, c.damaged) << c.what;
        ASSERT_EQ(r->heads.size(), 2u) << c.what;
        EXPECT_EQ(r->type(0), 2) << c.what;
        EXPECT_EQ(r->type(1), 5) << c.what;
        // The text keeps its whole command, so the reference is not lost.
        EXPECT_EQ(r->text(1), named) << c.what;
    }
}

TEST(JwwEmbeddedImages, ReadAndWrittenFilesKeepTheListAfterTheBlocks)
{
    // The writer ends a version 700 drawing with the list, empty without
    // pictures; a drawing read keeps its pictures.
    const std::string bytes = JwwInsideDrawing({JwwInsideText("^@BM%temp%pic.bmp,30,20")}, {{"pic.bmp", "BM"}});
    // No engine document is attached: ReadJwwBytes fills the jww data alone, unlike ReadJwwImage,
    // which the other tests import with.
    CJwwDoc doc;
    ASSERT_EQ(doc.ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), JwwFileResult::Ok);
    ASSERT_EQ(doc.m_Images.size(), 1u);
    EXPECT_EQ(doc.m_Images[0].bytes, "BM");
    const std::string empty = JwwInsideDrawing({}, {});
    // The last four bytes are the count of the list, zero.
    EXPECT_EQ(empty.substr(empty.size() - 4), Raw("00 00 00 00"));
}

}  // namespace jww_test
