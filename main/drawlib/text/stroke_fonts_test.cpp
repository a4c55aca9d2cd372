/*
 * Runs the font loader, the format checks and the glyph lookup on small fixture files, on damaged
 * copies of them and on the fonts the build generates. Most tests fill a folder or pick one, then
 * build a Store, which opens a font store, loads both kinds from that folder and keeps it locked
 * while the test reads the records. Its destructor unlocks before it closes. The damaged copies go
 * first to the pure check and conversion functions, then through the loader, to show that a
 * refused file keeps its record but has no data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <unistd.h>

#include "main/drawlib/display/display_test_support.h"
#include "main/drawlib/text/stroke_fonts.h"
#include "platform/files/file_system.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

std::vector<std::uint8_t> fixture(const char* name)
{
    // A missing fixture comes back as an empty vector, not as an error, so a test that depends on
    // the content has to assert that it is there.
    return tovfont_read_file(display_test::drawlib_testdata() + "fonts/" + name);
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& b)
{
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                static_cast<std::streamsize>(b.size()));
}

// The handle is opened by its member initializer, before the constructor body loads into it. One
// folder serves both kinds because the loaders select files by extension.
struct Store {
    TovFontHandle h = tovfont_open();
    StrokeFontStore* s = nullptr;
    explicit Store(const std::string& posix_folder)
    {
        // The loaders expect a path in stored form and convert it to POSIX themselves.
        const std::string folder = platform::to_stored_path(posix_folder);
        EXPECT_EQ(tovfont_load_ank(h, folder.c_str()), 0);
        EXPECT_EQ(tovfont_load_kanji(h, folder.c_str()), 0);
        // The lock is held for the life of the object, so the tests can follow s without locking
        // again.
        s = tovfont_lock(h);
    }
    ~Store()
    {
        tovfont_unlock(h);
        EXPECT_EQ(tovfont_close(h), 1);
    }
};

TEST(StrokeFontsTest, LoadsEveryFormatInOrder)
{
    Store st(display_test::drawlib_testdata() + "fonts/");
    // The counts are asserted, not just expected, because the next lines dereference the records.
    ASSERT_EQ(st.s->ank_count, 2);
    EXPECT_STREQ(st.s->ank[0]->name, "TINY.ank");  // ".ank" files first
    EXPECT_STREQ(st.s->ank[1]->name, "TINY.bin");
    ASSERT_EQ(st.s->kanji_count, 2);
    EXPECT_STREQ(st.s->kanji[0]->name, "TINY.fnt");
    EXPECT_STREQ(st.s->kanji[1]->name, "TINYI.idx");

    for (StrokeFontRecord* f : {st.s->ank[0], st.s->ank[1]}) {
        const std::uint8_t* a = stroke_ank_glyph(f, 'A');
        ASSERT_NE(a, nullptr);
        // Byte 0 is the stroke count and bytes 1 to 4 are the first stroke, so bytes 3 and 4 are
        // its end point: x 97 is half of 194 and y 194 is the top of the cell.
        EXPECT_EQ(a[0], 2);
        EXPECT_EQ(a[3], 97);  // second point of the first stroke
        EXPECT_EQ(a[4], 194);
        // 0xB1 lies in the second code range of the ".bin" table, so both ranges are exercised.
        // 'Z' is within the first range but has no glyph.
        EXPECT_NE(stroke_ank_glyph(f, 0xB1), nullptr);
        EXPECT_EQ(stroke_ank_glyph(f, 'Z'), nullptr);
    }
    // The ".bin" layout has no glyphs outside 0x20-0x7F and 0xA0-0xDF.
    EXPECT_EQ(st.s->ank[1]->data[2 * 0x10], 0);
    // Each code has a two-byte entry, so 0xE5 is found at byte 458 of the converted table.
    EXPECT_EQ(st.s->ank[1]->data[2 * 0xE5], 0);

    const std::uint8_t* g = nullptr;
    EXPECT_EQ(stroke_kanji_glyph(st.s->kanji[0], 0x306C, &g), 1);
    EXPECT_EQ(g[0], 1);
    EXPECT_EQ(stroke_kanji_glyph(st.s->kanji[0], 0x3022, &g), 0);   // in range, no glyph
    EXPECT_EQ(stroke_kanji_glyph(st.s->kanji[0], 0x2121, &g), -1);  // outside the font's rows
    EXPECT_EQ(stroke_kanji_glyph(st.s->kanji[1], 0x213C, &g), 1);
    // The full square has 94 rows from 0x21 to 0x7E; 0x7F is one row past it.
    EXPECT_EQ(stroke_kanji_glyph(st.s->kanji[1], 0x7F21, &g), -1);
}

TEST(StrokeFontsTest, IdxWithoutItsDatHasNoData)
{
    platform::test::ScratchFolder dir;
    write_bytes(dir / "ONLY.idx", fixture("TINYI.idx"));
    Store st(dir.path());
    ASSERT_EQ(st.s->kanji_count, 1);
    EXPECT_EQ(st.s->kanji[0]->data, nullptr);
    const std::uint8_t* g = nullptr;
    // A font without data answers 0, like an empty cell, and not -1 as for a code outside its
    // ranges.
    EXPECT_EQ(stroke_kanji_glyph(st.s->kanji[0], 0x306C, &g), 0);
}

// Truncated or lying files give fonts without data, never a crash.
TEST(StrokeFontsTest, RefusesTruncatedAndLyingFiles)
{
    const auto ank = fixture("TINY.ank");
    const auto bin = fixture("TINY.bin");
    const auto fnt = fixture("TINY.fnt");
    ASSERT_FALSE(ank.empty());
    EXPECT_TRUE(stroke_ank_data_valid(ank.data(), ank.size()));
    EXPECT_TRUE(stroke_kanji_data_valid(fnt.data(), fnt.size()));

    auto cut = ank;
    cut.resize(ank.size() - 3);  // the last stroke list ends past the file
    EXPECT_FALSE(stroke_ank_data_valid(cut.data(), cut.size()));
    auto lying = ank;
    // Low byte first: 0xFF and 0x7F form the offset 0x7FFF, which is 32,767.
    lying[2 * 'Q'] = 0xFF;  // an offset beyond the data
    lying[2 * 'Q' + 1] = 0x7F;
    EXPECT_FALSE(stroke_ank_data_valid(lying.data(), lying.size()));
    auto inside_table = ank;
    // Offset 4 is inside the file but below 512, where the table ends, so a bound on the file size
    // alone would let it pass.
    inside_table[2 * 'Q'] = 4;  // an offset into the table itself
    inside_table[2 * 'Q' + 1] = 0;
    EXPECT_FALSE(stroke_ank_data_valid(inside_table.data(), inside_table.size()));
    EXPECT_FALSE(stroke_ank_data_valid(ank.data(), 100));

    // A ".bin" shorter than its table is refused (no negative copy).
    EXPECT_TRUE(tovfont_convert_bin(bin.data(), 100).empty());
    // The table ends at byte 322, two leading bytes plus 160 entries of two bytes, so 321 is the
    // longest length that must be refused.
    EXPECT_TRUE(tovfont_convert_bin(bin.data(), 321).empty());
    // The table alone: offsets name lists that lie in the zero-filled block.
    const auto table_only = tovfont_convert_bin(bin.data(), 322);
    ASSERT_TRUE(stroke_ank_data_valid(table_only.data(), table_only.size()));
    // Byte 512 is the first one after the table; a stroke count of 0 there makes an empty glyph,
    // which is valid.
    EXPECT_EQ(table_only[512], 0);

    auto big_index = fnt;
    big_index[2] = 0x10;  // T far beyond the file
    EXPECT_FALSE(stroke_kanji_data_valid(big_index.data(), big_index.size()));
    auto inverted = fnt;
    // The low-byte range now runs from 0x7E down to 0x21, its start above its end.
    inverted[4] = 0x7E;
    inverted[5] = 0x21;
    EXPECT_FALSE(stroke_kanji_data_valid(inverted.data(), inverted.size()));
    auto wide_rows = fnt;
    wide_rows[7] = 0x7E;  // more rows than the index holds
    EXPECT_FALSE(stroke_kanji_data_valid(wide_rows.data(), wide_rows.size()));
    auto bad_entry = fnt;
    bad_entry[30] = 0xF0;  // the first cell points past the glyph area
    bad_entry[31] = 0xFF;
    EXPECT_FALSE(stroke_kanji_data_valid(bad_entry.data(), bad_entry.size()));
    // One byte less than the 30-byte header.
    EXPECT_FALSE(stroke_kanji_data_valid(fnt.data(), 29));

    // Through the loader: the records exist, without data.
    platform::test::ScratchFolder dir;
    write_bytes(dir / "CUT.ank", cut);
    // 200 bytes are fewer than the 322 of the table, so the conversion returns nothing and only
    // the name is kept.
    write_bytes(dir / "SHORT.bin", std::vector<std::uint8_t>(bin.begin(), bin.begin() + 200));
    write_bytes(dir / "BIG.fnt", big_index);
    write_bytes(dir / "EMPTY.fnt", {});
    Store st(dir.path());
    ASSERT_EQ(st.s->ank_count, 2);
    ASSERT_EQ(st.s->kanji_count, 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(st.s->ank[k]->data, nullptr);
        EXPECT_EQ(st.s->kanji[k]->data, nullptr);
    }
    EXPECT_EQ(stroke_ank_glyph(st.s->ank[0], 'A'), nullptr);
}

TEST(StrokeFontsTest, OversizedIndexIsCutToTheSquare)
{
    auto idx = fixture("TINYI.idx");
    const auto dat = fixture("TINYI.dat");
    // The added 0xEE bytes would be entries far outside the glyph area, so the joined data passes
    // the check only if the surplus is dropped.
    idx.resize(256000 + 4096, 0xEE);  // larger than any index block
    const auto joined = stroke_join_idx_dat(idx.data(), idx.size(), dat.data(), dat.size());
    ASSERT_FALSE(joined.empty());
    EXPECT_TRUE(stroke_kanji_data_valid(joined.data(), joined.size()));
    EXPECT_TRUE(stroke_join_idx_dat(idx.data(), idx.size(), dat.data(), 0).empty());
}

TEST(StrokeFontsTest, AtMostSixtyFourFontsOfAKind)
{
    platform::test::ScratchFolder dir;
    const auto ank = fixture("TINY.ank");
    // Two files more than the store holds, named F100 to F165 so that the names have equal length.
    for (int k = 0; k < 66; ++k) write_bytes(dir / ("F" + std::to_string(100 + k) + ".ank"), ank);
    Store st(dir.path());
    EXPECT_EQ(st.s->ank_count, 64);
    EXPECT_NE(st.s->ank[63]->data, nullptr);
}

TEST(StrokeFontsTest, HandlesAndMissingFolders)
{
    EXPECT_EQ(tovfont_close(nullptr), 0);
    tovfont_unlock(nullptr);
    // A folder that does not exist still loads with result 0, which the Store constructor expects;
    // it simply yields no fonts.
    Store st("/nonexistent/folder/");
    EXPECT_EQ(st.s->ank_count, 0);
    EXPECT_EQ(st.s->kanji_count, 0);
}

TEST(StrokeFontsTest, GeneratedSystemFontsLoad)
{
    // The test program lies in build/<dir>/tests; the system folder the
    // build lays out is build/<dir>/bin/STD_SYS.
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    // readlink writes no terminator, so the string is built from the returned length. The two cuts
    // then drop the program name and the "tests" folder.
    std::string dir(exe, static_cast<size_t>(n));
    dir = dir.substr(0, dir.find_last_of('/'));
    dir = dir.substr(0, dir.find_last_of('/'));
    if (!platform::file_exists(dir + "/bin/STD_SYS/ROMANS.ank")) GTEST_SKIP() << "no generated fonts";
    Store st(dir + "/bin/STD_SYS/");
    // The lower bounds also keep the loops below from passing on an empty store.
    ASSERT_GE(st.s->ank_count, 2);
    ASSERT_GE(st.s->kanji_count, 2);
    for (int k = 0; k < st.s->ank_count; ++k) {
        ASSERT_NE(st.s->ank[k]->data, nullptr) << st.s->ank[k]->name;
        EXPECT_NE(stroke_ank_glyph(st.s->ank[k], 'A'), nullptr);
        EXPECT_NE(stroke_ank_glyph(st.s->ank[k], 0xB1), nullptr);  // ｱ
    }
    for (int k = 0; k < st.s->kanji_count; ++k) {
        ASSERT_NE(st.s->kanji[k]->data, nullptr) << st.s->kanji[k]->name;
        const std::uint8_t* g = nullptr;
        EXPECT_EQ(stroke_kanji_glyph(st.s->kanji[k], 0x2422, &g), 1);  // あ
        EXPECT_EQ(stroke_kanji_glyph(st.s->kanji[k], 0x467C, &g), 1);  // 日
        EXPECT_EQ(stroke_kanji_glyph(st.s->kanji[k], 0x2341, &g), 1);  // Ａ
    }
}

}  // namespace
