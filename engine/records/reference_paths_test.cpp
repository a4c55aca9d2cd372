/*
 * Checks the byte layout of path cells, their reading back, the splitting and joining of paths,
 * and layer masks. Layout tests call WritePathRecord on bare cells, while the others place path or
 * mask cells behind a head whose count takes them in, because the readers search no further than
 * that count. Several tests fill memory with a marker byte first, so that cells left uncleared or
 * writes past the end show up.
 */
#include "engine/records/reference_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "platform/text/cp932.h"

namespace {

using engine_test::Cell;

// An image record: head, two continuation cells, then the path cells.
std::vector<Cgyz> Image(const char* absolute, const char* relative)
{
    // Room for 20 path cells, since SetReferencePaths writes without a limit; the unused ones are
    // dropped afterwards.
    std::vector<Cgyz> cells(3 + 20);
    cells[0] = Cell(kPrimImage);
    cells[1] = Cell(kKindContinue);
    cells[2] = Cell(kKindContinue);
    const int n = SetReferencePaths(&cells[3], absolute, relative);
    cells.resize(static_cast<std::size_t>(3 + n));
    // The head's count has to include the path cells, or the readers would not find them.
    PrimSetCellCount(cells.data(), 3 + n);
    return cells;
}

std::string Data(const Cgyz* cell, int from, int n)
{
    // Data starts at byte 16 of a cell. The length is given because the data holds zeros.
    return std::string(reinterpret_cast<const char*>(CellBytes(cell) + 16 + from), static_cast<std::size_t>(n));
}

TEST(ReferencePaths, OneCellLayout)
{
    Cgyz cells[2];
    EXPECT_EQ(WritePathRecord(cells, "a.gyz", "C:\\d\\", ".\\"), 1);  // 5 + 5 + 2 + 2 = 14 bytes
    EXPECT_EQ(PrimType(cells), kKindPath);
    // The length of 16 keeps the zeros inside the literal: three end the texts and the last is
    // padding.
    EXPECT_EQ(Data(cells, 0, 16), std::string("a.gyz\0C:\\d\\\0.\\\0\0", 16));
    // Ahead of the data only byte 0, the kind, is set.
    for (int i = 1; i < 16; ++i) EXPECT_EQ(cells[0].bytes[i], 0);
}

TEST(ReferencePaths, CellBoundaries)
{
    // Adding the 2 zeros gives lengths of 47, 48 and 102, and 1 + length / 48 makes 1, 2 and 3
    // cells of them.
    struct Case {
        int nameLength, cells;
    } cases[] = {{45, 1}, {46, 2}, {100, 3}};  // L = name + folder (0) + relative (0) + 2
    for (const Case& c : cases) {
        const std::string name(static_cast<std::size_t>(c.nameLength), 'n');
        Cgyz cells[4];
        EXPECT_EQ(WritePathRecord(cells, name.c_str(), "", ""), c.cells) << c.nameLength;
        EXPECT_EQ(PathCellCount(name.c_str(), "", ""), c.cells);
        for (int k = 1; k < c.cells; ++k) EXPECT_EQ(PrimType(cells + k), kKindContinue);
    }
    // With L = 48 the second cell holds only zeros.
    Cgyz cells[3];
    // Filled with a nonzero byte so that the zeros found in the second cell must come from the
    // write.
    std::memset(cells, 0x55, sizeof cells);
    const std::string name(46, 'n');
    ASSERT_EQ(WritePathRecord(cells, name.c_str(), "", ""), 2);
    EXPECT_EQ(Data(cells + 1, 0, 48), std::string(48, '\0'));
    for (int i = 1; i < 16; ++i) EXPECT_EQ(cells[1].bytes[i], 0);

    // With L = 47 the final zero is the first cell's last byte: name (20),
    // folder (15), relative folder (10) and their two zeros.
    Cgyz one[2];
    std::memset(one, 0x55, sizeof one);
    ASSERT_EQ(WritePathRecord(one, std::string(20, 'a').c_str(), std::string(15, 'f').c_str(),
                              std::string(10, 'r').c_str()),
              1);
    EXPECT_EQ(Data(one, 0, 48), std::string(20, 'a') + '\0' + std::string(15, 'f') + '\0' + std::string(10, 'r') + '\0');
    EXPECT_EQ(one[1].bytes[0], 0x55);  // nothing written past the one cell
}

TEST(ReferencePaths, TextsAcrossCellsReadBackWhole)
{
    // The folder ends exactly at the end of the first cell's data.
    const std::string name(20, 'a');
    // The name and its zero take bytes 0 to 20, the folder 21 to 46 and its zero byte 47, so the
    // relative folder begins at the first data byte of the second cell.
    const std::string folder = std::string(25, 'F') + "\\";  // its zero is the first cell's last byte
    Cgyz cells[3];
    ASSERT_EQ(WritePathRecord(cells, name.c_str(), folder.c_str(), "..\\x\\"), 2);
    // The count of 4 covers the head, one continuation cell and both path cells.
    std::vector<Cgyz> record = {Cell(kPrimImage, 4), Cell(kKindContinue), cells[0], cells[1]};
    char n[kPathBufferBytes], f[kPathBufferBytes], r[kPathBufferBytes];
    ASSERT_EQ(ReadPathRecord(record.data(), n, f, r), 1);
    EXPECT_EQ(std::string(n), name);
    EXPECT_EQ(std::string(f), folder);
    EXPECT_EQ(std::string(r), "..\\x\\");
}

TEST(ReferencePaths, SplitAndJoin)
{
    struct Case {
        const char* absolute;
        const char* relative;
        // What comes back can differ from what went in: "D:pic.bmp" is joined with a backslash,
        // and a forward slash stays as it is because it already ends the folder.
        const char* absoluteBack;
        const char* relativeBack;
    } cases[] = {
        {"C:\\draw\\plan.gyz", "..\\draw\\plan.gyz", "C:\\draw\\plan.gyz", "..\\draw\\plan.gyz"},
        {"", ".\\plan.gyz", "", ".\\plan.gyz"},
        {"C:\\draw\\a.gyz", "", "C:\\draw\\a.gyz", ""},
        {"D:pic.bmp", "", "D:\\pic.bmp", ""},
        {"/home/u/a.png", "", "/home/u/a.png", ""},
        {"C:\\x\\new.gyz", "..\\old.gyz", "C:\\x\\new.gyz", "..\\new.gyz"},  // the absolute name wins
    };
    for (const Case& c : cases) {
        std::vector<Cgyz> record = Image(c.absolute, c.relative);
        char absolute[kPathBufferBytes], relative[kPathBufferBytes];
        ASSERT_EQ(GetReferencePaths(record.data(), absolute, relative), 1) << c.absolute;
        EXPECT_EQ(std::string(absolute), c.absoluteBack);
        EXPECT_EQ(std::string(relative), c.relativeBack);
    }
    Cgyz line = Cell(kPrimLine);
    // Filled beforehand to show that a record without path cells still empties both buffers.
    char absolute[kPathBufferBytes] = "x", relative[kPathBufferBytes] = "y";
    EXPECT_EQ(GetReferencePaths(&line, absolute, relative), 0);
    EXPECT_EQ(absolute[0], '\0');
    EXPECT_EQ(relative[0], '\0');
}

TEST(ReferencePaths, TrailBytesAreNoSeparators)
{
    // 表 is 0x95 0x5C: its trail byte looks like a backslash.
    const std::string hyou = platform::utf8_to_cp932("表");
    // The character stands in both the folder and the name. Splitting at its trail byte would
    // leave only ".gyz" as the name.
    const std::string path = "C:\\" + hyou + "\\" + hyou + ".gyz";
    std::vector<Cgyz> record = Image(path.c_str(), "");
    char name[kPathBufferBytes], folder[kPathBufferBytes], relative[kPathBufferBytes];
    ASSERT_EQ(ReadPathRecord(record.data(), name, folder, relative), 1);
    EXPECT_EQ(std::string(name), hyou + ".gyz");
    EXPECT_EQ(std::string(folder), "C:\\" + hyou + "\\");

    // A folder ending in 表 gets its own separator when joined.
    Cgyz cells[2];
    // Written directly, since SetReferencePaths would take the last part as the file name and
    // leave a folder that ends in a separator.
    WritePathRecord(cells, "a.gyz", ("C:\\" + hyou).c_str(), "");
    std::vector<Cgyz> joined = {Cell(kPrimImage, 3), Cell(kKindContinue), cells[0]};
    char absolute[kPathBufferBytes], rel[kPathBufferBytes];
    GetReferencePaths(joined.data(), absolute, rel);
    EXPECT_EQ(std::string(absolute), "C:\\" + hyou + "\\a.gyz");
}

TEST(ReferencePaths, LongStoredTextsAreCutToTheBuffers)
{
    std::vector<Cgyz> cells(20);
    // The length is 400 + 3 + 2 = 405, which takes 9 cells, so the cut to be seen happens in
    // reading and not in writing.
    const std::string name(400, 'q');
    const int n = WritePathRecord(cells.data(), name.c_str(), "C:\\", "");
    std::vector<Cgyz> record = {Cell(kPrimImage, 2 + n), Cell(kKindContinue)};
    record.insert(record.end(), cells.begin(), cells.begin() + n);
    // Eight spare bytes behind each buffer keep the fill value unless a copy runs too far.
    char out[3][kPathBufferBytes + 8];
    std::memset(out, 0x7E, sizeof out);
    ASSERT_EQ(ReadPathRecord(record.data(), out[0], out[1], out[2]), 1);
    // 260 bytes less the closing zero.
    EXPECT_EQ(std::strlen(out[0]), 259u);
    EXPECT_EQ(out[0][kPathBufferBytes], 0x7E);  // nothing written past the buffer
    EXPECT_STREQ(out[1], "C:\\");
}

TEST(ReferencePaths, LayerMask)
{
    uint8_t mask[48] = {};
    // Bit 9 is value 0x02 in byte 1. It is set, inverted to clear, inverted to set again and
    // cleared, and the result tells whether it is clear, so setting gives 0.
    EXPECT_EQ(SetMaskBit(mask, 9, 0), 0);
    EXPECT_EQ(mask[1], 0x02);
    EXPECT_EQ(SetMaskBit(mask, 9, -1), 1);
    EXPECT_EQ(IsBitClear(mask, 9), 1);
    SetMaskBit(mask, 9, -1);
    EXPECT_EQ(SetMaskBit(mask, 9, 1), 1);

    // The mask cell lies last and within the count of 4. With no bit set, layer 5 is allowed until
    // its bit is set in the cell itself.
    std::vector<Cgyz> symbol = {Cell(kPrimSymbol, 4), Cell(kKindContinue), Cell(kKindContinue), Cell(kKindLayerMask)};
    EXPECT_EQ(RecordMaskAllowsLayer(symbol.data(), 5), 1);
    SetMaskBit(CellBytes(&symbol[3]) + 16, 5, 0);
    EXPECT_EQ(RecordMaskAllowsLayer(symbol.data(), 5), 0);
    EXPECT_EQ(RecordMaskAllowsLayer(symbol.data(), 6), 1);
    // The mask's 48 bytes end with bit 383, so 384 is the first layer without a bit.
    EXPECT_EQ(RecordMaskAllowsLayer(symbol.data(), 384), 1);  // beyond the mask: nothing read
    Cgyz line = Cell(kPrimLine);
    EXPECT_EQ(RecordMaskAllowsLayer(&line, 5), 1);
}

}  // namespace
