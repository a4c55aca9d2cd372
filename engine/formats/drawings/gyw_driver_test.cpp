// The Gyw work-file driver: error codes, the header's version gates and
// the kept header block.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/formats/drawings/drawing_docs.h"
#include "main/files/format/codec/slot_words.h"
#include "platform/system/test_support.h"

namespace {

// A drawing of one end slot with the header values given.
std::string GywDriverFile(double version, int slots = 1)
{
    CGywDoc g;
    // The image is sized first because at() addresses slots that must already exist.
    g.image.resize(static_cast<std::size_t>(slots));
    // Every slot gets the end mark in array 0, so a file asked for with two slots carries two end
    // slots and no drawing records.
    for (int i = 0; i < slots; ++i) g.image.at(0, static_cast<std::size_t>(i)) = SLOT_END;
    g.image.header[0] = version;
    g.image.header[1] = 2.0;   // unit factor
    g.image.header[2] = 10.0;  // origin
    g.image.header[3] = 20.0;
    // Values 41 and 42 come back as a corner of m_Rect and 45 and 46 as the pair. Values 47 to 49
    // describe the window as left, bottom and right, with no height stored.
    g.image.header[41] = 110;
    g.image.header[42] = 70;
    g.image.header[45] = 5;
    g.image.header[46] = 6;
    g.image.header[47] = 10;
    g.image.header[48] = 20;
    g.image.header[49] = 170;
    // Byte 400 is where header value 50 starts. The 32 bytes give 256 bits, one for each layer,
    // and clearing them makes the file say that no layer is shown.
    std::memset(reinterpret_cast<uint8_t*>(g.image.header) + 400, 0, 32);
    return g.Bytes();
}

TEST(GywDriver, VersionThreeHeaderTakesTheEarlyValuesOnly)
{
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "a.gyw", GywDriverFile(3.5));
    CGywDoc g;
    // ReadGyw only loads the image. The m_ values follow from the separate HeaderToEngine call, so
    // the two must run in this order.
    ASSERT_EQ(g.ReadGyw(dir / "a.gyw"), 0);
    g.HeaderToEngine();
    // The fraction is dropped: 3.5 in the file counts as version 3, so a gate that asks for
    // version 4 stays closed.
    EXPECT_EQ(g.m_nVersion, 3);
    EXPECT_EQ(g.m_dUnit, 2.0);
    EXPECT_EQ(g.m_dOriginX, 10.0);
    EXPECT_EQ(g.m_Rect[0], 200.0);   // (110 - 10) * 2
    EXPECT_EQ(g.m_Rect[1], -100.0);  // -(70 - 20) * 2
    EXPECT_EQ(g.m_dPairA, 5.0);
    EXPECT_EQ(g.m_dPairB, 6.0);
    EXPECT_EQ(g.m_Window[2], 100.0);  // the default window
    // The file's layer bits are all 0, so 0xFF here proves that a version 3 read left the default
    // alone instead of taking them.
    EXPECT_EQ(g.m_ShownLayers[0], 0xFF);
    // Version 4: the window (height = width / 1.6) and the layer bits.
    platform::test::write_text(dir / "b.gyw", GywDriverFile(4));
    CGywDoc v4;
    ASSERT_EQ(v4.ReadGyw(dir / "b.gyw"), 0);
    v4.HeaderToEngine();
    EXPECT_EQ(v4.m_Window[0], 0.0);
    // The right edge follows the same rule as the rectangle: (170 - 10) * 2 = 320. The left edge
    // is (10 - 10) * 2 = 0.
    EXPECT_EQ(v4.m_Window[2], 320.0);
    EXPECT_EQ(v4.m_Window[3], 0.0);
    // The height is 320 / 1.6 = 200. It is negative because y changes sign between file and
    // engine, and the bottom edge is at -(20 - 20) * 2 = 0.
    EXPECT_EQ(v4.m_Window[1], -200.0);
    // The same zero bits that version 3 ignored are taken from version 4 on.
    EXPECT_EQ(v4.m_ShownLayers[0], 0);
}

TEST(GywDriver, CoincidingSavedViewsAreWrittenAsZeros)
{
    CGywDoc g;
    g.AllocArrays(1);
    g.m_nVersion = 5;
    g.m_dUnit = 1;
    // Both corners of view 2 are (40, 50), so the view has no extent. View 3 below spans x 1 to 11
    // and has a real size, which makes it the control case.
    g.m_Views[2][0] = g.m_Views[2][2] = 40;
    g.m_Views[2][1] = g.m_Views[2][3] = 50;
    g.m_Views[3][0] = 1, g.m_Views[3][2] = 11, g.m_Views[3][3] = 7;
    g.HeaderFromEngine();
    // A view takes three header values, and those of view k start at 70 + 3 * k: 76 for view 2 and
    // 79 for view 3. An ordinary conversion would have put 40 here, so the zero shows that the
    // view was treated as empty.
    EXPECT_EQ(g.image.header[76], 0.0);
    EXPECT_EQ(g.image.header[77], 0.0);
    EXPECT_EQ(g.image.header[78], 0.0);
    EXPECT_EQ(g.image.header[79], 1.0);
    // The second value is the view's y with its sign changed, -(7) with unit 1.
    EXPECT_EQ(g.image.header[80], -7.0);
    CGywDoc back;
    std::memcpy(back.image.header, g.image.header, sizeof back.image.header);
    // The origin is changed after writing so that the stored zeros no longer map to engine zero.
    back.image.header[2] = 3, back.image.header[3] = 4;  // file origin (3, 4)
    back.HeaderToEngine();
    // Zeros are converted like other coordinates: x is (0 - 3) * 1 = -3 and y is -(0 - 4) * 1 = 4.
    // Both corners land on the same point, so an empty view is still empty after reading although
    // it has moved.
    EXPECT_EQ(back.m_Views[2][0], -3.0);
    EXPECT_EQ(back.m_Views[2][2], -3.0);
    EXPECT_EQ(back.m_Views[2][3], 4.0);
    EXPECT_EQ(back.m_Views[2][1], 4.0);
}

TEST(GywDriver, VersionSixWritesTheCountAndKeepsTheRest)
{
    CGywDoc g;
    g.AllocArrays(7);
    // These four values sit just before the slot count at 143. They are set before the export to
    // show that writing the count does not spill into its neighbours.
    for (int k = 139; k <= 142; ++k) g.image.header[k] = k;
    reinterpret_cast<uint8_t*>(g.image.header)[3000] = 0x5A;
    g.m_nVersion = 6;
    // The fractions are chosen to tell truncation from rounding: 12.7 must become 12, and -3.9
    // must become 3 after its sign is changed.
    g.m_CornerA[0] = 12.7, g.m_CornerA[1] = -3.9;
    g.HeaderFromEngine();
    // The count is the seven slots given to AllocArrays.
    EXPECT_EQ(g.image.header[143], 7.0);
    for (int k = 139; k <= 142; ++k) EXPECT_EQ(g.image.header[k], k);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(g.image.header)[3000], 0x5A);
    EXPECT_EQ(g.image.header[11], 1000.0);
    EXPECT_EQ(g.image.header[32], 1000.0);
    EXPECT_EQ(g.image.header[121], 12.0);
    EXPECT_EQ(g.image.header[122], 3.0);
    int32_t first = 0;
    // The corner's x is stored a second time as a 32-bit integer at byte 952. It is copied out
    // with memcpy because the header is an array of doubles.
    std::memcpy(&first, reinterpret_cast<uint8_t*>(g.image.header) + 952, 4);
    EXPECT_EQ(first, 12);
    // A new driver writes it as 0.
    CGywDoc fresh;
    fresh.AllocArrays(1);
    fresh.m_nVersion = 6;
    fresh.HeaderFromEngine();
    // Together with the 0x5A above, this shows that the export neither clears nor sets this byte:
    // it passes on what the block held, and a new block holds 0.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(fresh.image.header)[3000], 0);
}

TEST(GywDriver, ReadCodes)
{
    platform::test::ScratchFolder dir;
    CGywDoc g;
    EXPECT_EQ(g.ReadGyw(dir / "missing.gyw"), 0x10009);
    platform::test::make_dir(dir / "folder.gyw");
    EXPECT_EQ(g.ReadGyw(dir / "folder.gyw"), 0x10008);
    const std::string whole = GywDriverFile(6, 2);
    // A file that ends exactly behind the 4096-byte header has its own code, 2, which differs from
    // the code for a damaged size.
    platform::test::write_text(dir / "header.gyw", whole.substr(0, 4096));
    EXPECT_EQ(g.ReadGyw(dir / "header.gyw"), 2);
    // A slot takes 28 bytes, seven words of four. With 27 extra bytes the rest of the file is not
    // a whole number of slots, and the read is refused.
    platform::test::write_text(dir / "odd.gyw", whole + std::string(27, '\0'));
    EXPECT_EQ(g.ReadGyw(dir / "odd.gyw"), 0x10008);
    // 100 bytes are fewer than the header needs. This gives the same code as the odd size and the
    // folder.
    platform::test::write_text(dir / "short.gyw", whole.substr(0, 100));
    EXPECT_EQ(g.ReadGyw(dir / "short.gyw"), 0x10008);
    // The one document went through all the refused reads, so a read that had sized the arrays
    // before checking the file would show up here.
    EXPECT_EQ(g.image.slots, 0u);  // nothing changed
    platform::test::write_text(dir / "ok.gyw", whole);
    EXPECT_EQ(g.ReadGyw(dir / "ok.gyw"), 0);
    EXPECT_EQ(g.image.slots, 2u);
}

TEST(GywDriver, WriteCodes)
{
    struct Case {
        int err;
        // Tells a failure while the file is being created from one while it is being written. EIO
        // needs it: the same error gives 0x20008 in the first case and 0x20001 in the second.
        bool creating;
        int code;
    };
    const Case cases[] = {{ENOENT, true, 0x20009},  {ENAMETOOLONG, true, 0x20005}, {ENOTDIR, false, 0x20005},
                          {EMFILE, true, 0x20006},  {ENFILE, true, 0x20006},       {EACCES, true, 0x2000D},
                          {EPERM, true, 0x2000D},   {EROFS, false, 0x2000D},       {ENOSPC, false, 0x2000C},
                          {EDQUOT, false, 0x2000C}, {ESPIPE, false, 0x20007},      {ETXTBSY, true, 0x2000E},
                          {EBUSY, true, 0x2000E},   {ENOLCK, true, 0x2000F},       {EIO, true, 0x20008},
                          {EIO, false, 0x20001}};
    // The errno is printed on failure, since the code alone would not tell which row of the table
    // went wrong.
    for (const Case& c : cases) EXPECT_EQ(GywWriteErrorCode(c.err, c.creating), c.code) << c.err;
    // The third argument is left out in the table above. When it is set, a failure that left no
    // errno still gets a code of its own.
    EXPECT_EQ(GywWriteErrorCode(0, false, true), 0x2000A);
    platform::test::ScratchFolder dir;
    CGywDoc g;
    g.AllocArrays(1);
    g.image.at(0, 0) = SLOT_END;
    // A missing parent folder ends in the same code as ENOENT while creating in the table.
    EXPECT_EQ(g.WriteGyw(dir / "no/such/folder.gyw"), 0x20009);
    platform::test::make_dir(dir / "taken.gyw");
    // A folder already has the target's name. Only the failure is checked here, not which code it
    // gives.
    EXPECT_NE(g.WriteGyw(dir / "taken.gyw"), 0);
    EXPECT_EQ(g.WriteGyw(dir / "ok.gyw"), 0);
    // The header plus one slot: 7 arrays of one 4-byte word are 28 bytes.
    EXPECT_EQ(platform::test::read_text(dir / "ok.gyw").size(), 4096u + 28);
}

}  // namespace

#include "engine/document/record_test_support.h"
#include "engine/formats/drawings/drawing_conversion.h"

namespace {

TEST(GywDriver, AReadDrawingKeepsTheHeaderBytesTheExportDoesNotWrite)
{
    CGywDoc in;
    in.image.resize(2);
    const int32_t line[7] = {512 + 1, 1, 256 + 1, 0, 0, 1000, 500};
    // The first index of at() picks one of the seven arrays and the second the slot, so one slot
    // is spread over all seven arrays.
    for (int k = 0; k < 7; ++k) in.image.at(k, 0) = line[k];
    // The end mark must follow the last record slot, which is why the image has two slots for one
    // line.
    in.image.at(0, 1) = SLOT_END;
    in.image.header[0] = 6;
    in.image.header[1] = 1;
    in.image.header[59] = 100;
    reinterpret_cast<uint8_t*>(in.image.header)[3000] = 0x5A;
    // The old title is longer than the new one. If the export copied only the three letters of
    // NEW, the check below would read "NEW TITLE".
    std::memcpy(reinterpret_cast<uint8_t*>(in.image.header) + 776, "OLD TITLE", 9);
    in.image.header[73] = 55;  // a saved view the drawing no longer has
    auto doc = engine_test::NewDoc();
    ASSERT_EQ(GywToRecords(*doc, in, DefaultGywReadSettings()), 1);
    // The title is changed on the document after reading, so the export has to prefer the
    // document's value to the kept header's.
    doc->m_strComment = "NEW";
    CGywDoc out;
    // The input driver is not passed to the export. Whatever survives from its header must have
    // travelled through the document.
    ASSERT_EQ(RecordsToGyw(*doc, out, 0, 0, DefaultGywWriteSettings()), 1);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(out.image.header);
    EXPECT_EQ(b[3000], 0x5A);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + 776), "NEW");
    EXPECT_EQ(out.image.header[73], 0.0);
    // A drawing of no Gyw file writes it as 0.
    auto fresh = engine_test::NewDoc();
    fresh->AddLine(0, 0, 10, 10, 0, 0);
    CGywDoc other;
    ASSERT_EQ(RecordsToGyw(*fresh, other, 0, 0, DefaultGywWriteSettings()), 1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(other.image.header)[3000], 0);
}

}  // namespace

namespace {

TEST(GypDriver, AReadDrawingKeepsItsGypHeaderOnTheNextGypSave)
{
    // A Gyp drawing of one line: format 5, unit 1, print scale 100, a value
    // the export does not write in each half of the header, a title and a
    // saved view the drawing no longer has.
    CGypDoc in;
    in.image.resize(2);
    const uint16_t line[7] = {512 + 1, 1, 256 + 1, 0, 0, 1000, 500};
    for (int k = 0; k < 7; ++k) in.image.at(k, 0) = line[k];
    // The Gyp words are 16 bits wide, so the end mark is 0xFFFF and not the Gyw driver's SLOT_END.
    in.image.at(0, 1) = 0xFFFF;
    // Gyp header values go through SetHeaderValue and HeaderValue because the header is a byte
    // block that holds 4-byte MBF numbers, not doubles.
    in.SetHeaderValue(0, 5);
    in.SetHeaderValue(1, 1);
    in.SetHeaderValue(59, 100);
    in.SetHeaderValue(30, 12.5);   // first half, a value no one names
    in.SetHeaderValue(73, 55);     // a saved view
    in.image.header[900] = 0x5A;   // second half
    // The title is at byte 388, which is value 97 at four bytes each. The Gyw title at byte 776 is
    // the same value at eight bytes each.
    std::memcpy(in.image.header + 388, "OLD", 3);
    auto doc = engine_test::NewDoc();
    ASSERT_EQ(GypToRecords(*doc, in, DefaultGypReadSettings()), 1);
    doc->m_strComment = "NEW";
    CGypDoc out;
    ASSERT_EQ(RecordsToGyp(*doc, out, 0, 0, 0, DefaultGypWriteSettings()), 1);
    // 12.5 is a sum of powers of two, so it survives the conversion exactly and can be compared
    // for equality.
    EXPECT_EQ(out.HeaderValue(30), 12.5);
    EXPECT_EQ(out.image.header[900], 0x5A);
    EXPECT_EQ(out.HeaderValue(73), 0.0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.image.header) + 388), "NEW");
    EXPECT_EQ(out.HeaderValue(59), 100.0);
    // After a Gyw open the next Gyp save starts afresh.
    CGywDoc gyw;
    gyw.image.resize(1);
    gyw.image.at(0, 0) = SLOT_END;
    gyw.image.header[0] = 6;
    gyw.image.header[1] = 1;
    // The same document is read into again on purpose: it still holds the Gyp header from above,
    // and the Gyw read must make the next Gyp save forget it.
    ASSERT_EQ(GywToRecords(*doc, gyw, DefaultGywReadSettings()), 1);
    doc->AddLine(0, 0, 10, 10, 0, 0);
    CGypDoc fresh;
    ASSERT_EQ(RecordsToGyp(*doc, fresh, 0, 0, 0, DefaultGypWriteSettings()), 1);
    EXPECT_EQ(fresh.HeaderValue(30), 0.0);
    EXPECT_EQ(fresh.image.header[900], 0);
}

TEST(GypDriver, MbfValuesAndVersionGates)
{
    CGypDoc g;
    ASSERT_EQ(g.AllocArrays(1), 1);
    // An MBF value whose exponent byte is 0 is 0.0, whatever else it holds.
    const uint8_t zero[4] = {0x12, 0x34, 0x56, 0x00};
    // Value 45 is the one HeaderToEngine puts in m_dPairA. The other three bytes are set so that a
    // decoder which looked only at the mantissa would not return 0.
    std::memcpy(g.image.header + 4 * 45, zero, 4);
    g.SetHeaderValue(0, 4);
    g.SetHeaderValue(1, 2);
    std::memset(g.image.header + 200, 0, 32);
    // All 256 locked bits are set while the version is 4, so a read that skipped the version gate
    // would lock every layer.
    std::memset(g.image.header + 248, 0xFF, 32);
    g.HeaderToEngine();
    EXPECT_EQ(g.m_nVersion, 4);
    EXPECT_EQ(g.m_dPairA, 0.0);
    // The shown bits need only version 4, so they are taken here although the locked bits beside
    // them are not.
    EXPECT_EQ(g.m_ShownLayers[3], 0);
    EXPECT_EQ(g.m_LockedLayers[3], 0);  // locked flags need version 5
    // Version 4 leaves the locked bytes as the block held them.
    g.HeaderFromEngine();
    for (int k = 248; k < 280; ++k) EXPECT_EQ(g.image.header[k], 0xFF) << k;
    g.m_nVersion = 5;
    g.m_strComment = "Gyp";
    g.HeaderFromEngine();
    // From version 5 on the export writes the locked bits from the engine's values. These are all
    // 0 because the version 4 read ignored the 0xFF bytes.
    EXPECT_EQ(g.image.header[248], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.image.header) + 388), "Gyp");
    CGypDoc back;
    std::memcpy(back.image.header, g.image.header, sizeof back.image.header);
    back.HeaderToEngine();
    EXPECT_EQ(back.m_nVersion, 5);
    EXPECT_EQ(back.m_strComment, "Gyp");
}

TEST(GypDriver, ReadAndWriteCodes)
{
    platform::test::ScratchFolder dir;
    CGypDoc g;
    EXPECT_EQ(g.ReadGyp(dir / "missing.gyp"), 0x10009);
    platform::test::make_dir(dir / "folder.gyp");
    EXPECT_EQ(g.ReadGyp(dir / "folder.gyp"), 0x10008);
    // 1024 bytes are a whole Gyp header without slots, the counterpart of the 4096-byte Gyw file
    // that gives 2.
    platform::test::write_text(dir / "header.gyp", std::string(1024, '\0'));
    EXPECT_EQ(g.ReadGyp(dir / "header.gyp"), 2);
    g.AllocArrays(1);
    g.image.at(0, 0) = 0xFFFF;
    g.SetHeaderValue(0, 5);
    g.SetHeaderValue(1, 1);
    EXPECT_EQ(g.WriteGyp(dir / "no/folder.gyp"), 0x20009);
    ASSERT_EQ(g.WriteGyp(dir / "ok.gyp"), 0);
    CGypDoc r;
    EXPECT_EQ(r.ReadGyp(dir / "ok.gyp"), 0);
    EXPECT_EQ(r.image.slots, 1u);
}

}  // namespace

#include "engine/support/codecs/archive_stream.h"

namespace {

// A driver image of n slots whose words differ by array and slot (negative
// and above 16 bits in the Gyw arrays), read back from its own file bytes
// through an archive into a driver with room for them.
template <class Doc>
void DriverArchiveRoundTrip(Doc& source, Doc& target, std::size_t n)
{
    source.image.resize(n);
    for (int k = 0; k < 7; ++k)
        for (std::size_t i = 0; i < n; ++i)
            source.image.at(k, i) = static_cast<std::remove_reference_t<decltype(source.image.at(k, i))>>(k * 100003 - static_cast<int>(i) * 7);
    // A header that is not zero is needed, or an archive read that skipped the header could still
    // pass.
    std::memset(source.image.header, 0x5A, sizeof source.image.header);
    const std::string bytes = source.Bytes();
    // The target is sized beforehand because the file bytes are read into the arrays that exist.
    // The short archive test below relies on the same rule.
    ASSERT_EQ(target.AllocArrays(static_cast<int>(n)), 1);
    auto in = ArchiveStream::ForReading(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    target.ReadArchive(*in);
    // Nothing may be left over: the read must use up exactly the header and the seven arrays.
    EXPECT_EQ(in->Remaining(), 0u);
}

}  // namespace

TEST(GywDriver, ReadArchiveFillsTheHeaderAndTheArraysPastOnePiece)
{
    // 20,000 slots: two whole pieces of 8,192 words and a remainder.
    CGywDoc source, target;
    DriverArchiveRoundTrip(source, target, 20000);
    EXPECT_EQ(std::memcmp(source.image.header, target.image.header, sizeof source.image.header), 0);
    EXPECT_EQ(target.image.words, source.image.words);
    // The last word of the last array is 600018 - 139993 = 460025. It needs more than 16 bits and
    // lies behind the last piece boundary.
    EXPECT_EQ(target.image.at(6, 19999), 6 * 100003 - 19999 * 7);
}

TEST(GypDriver, ReadArchiveFillsTheHeaderAndTheArrays)
{
    CGypDoc source, target;
    DriverArchiveRoundTrip(source, target, 9000);
    EXPECT_EQ(std::memcmp(source.image.header, target.image.header, sizeof source.image.header), 0);
    EXPECT_EQ(target.image.words, source.image.words);
}

TEST(GywDriver, ReadArchiveStoringDoesNothingAndAShortArchiveThrows)
{
    CGywDoc g;
    ASSERT_EQ(g.AllocArrays(10), 1);
    g.image.at(3, 4) = 77;
    auto out = ArchiveStream::ForWriting();
    g.ReadArchive(*out);
    // A storing archive must stay empty and the document must keep its word, so the call has no
    // effect in either direction.
    EXPECT_TRUE(out->MemoryBytes().empty());
    EXPECT_EQ(g.image.at(3, 4), 77);

    // The arrays hold ten slots, the archive the header and three.
    CGywDoc three;
    three.image.resize(3);
    const std::string bytes = three.Bytes();
    // The archive has 4096 + 3 * 28 = 4180 bytes, while ten slots ask for 4096 + 10 * 28 = 4376.
    auto in = ArchiveStream::ForReading(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // The exception is caught by hand because its cause is checked as well as its type.
    try {
        g.ReadArchive(*in);
        FAIL() << "a short archive was read";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.Cause(), StorageCause::EndOfFile);
    }
}

// The two drivers share their engine-side values but not every default: a
// fresh Gyw document's window is 100 wide and high, a Gyp one's empty;
// both show every layer and lock none.
TEST(GypDriver, FreshDocumentsKeepTheirOwnDefaults)
{
    const CGywDoc gyw;
    const CGypDoc gyp;
    const double gywWindow[4] = {0, 0, 100, 100};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(gyw.m_Window[k], gywWindow[k]) << k;
        EXPECT_EQ(gyp.m_Window[k], 0.0) << k;
    }
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(gyw.m_ShownLayers[i], 0xFF) << i;
        ASSERT_EQ(gyp.m_ShownLayers[i], 0xFF) << i;
        ASSERT_EQ(gyw.m_LockedLayers[i], 0) << i;
        ASSERT_EQ(gyp.m_LockedLayers[i], 0) << i;
    }
    EXPECT_EQ(gyw.m_CornerB[0], 1.0);
    EXPECT_EQ(gyw.m_dDrawingScale, 100.0);
    EXPECT_EQ(gyp.m_dPairA, 1000.0);
    // The window of a file's three values: the height is the width over 1.6.
    double x0 = 0, yBottom = 0, x1 = 0, yTop = 0;
    // Without a unit or origin set, the width is 170 - 10 = 160 and the height 160 / 1.6 = 100.
    // The comparison allows for rounding because 1.6 has no exact binary form.
    gyp.WindowFromFile(10, 20, 170, &x0, &yBottom, &x1, &yTop);
    EXPECT_DOUBLE_EQ(x1 - x0, 160.0);
    EXPECT_DOUBLE_EQ(yTop - yBottom, 100.0);
}
