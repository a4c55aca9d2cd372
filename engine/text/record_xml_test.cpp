// The property text of records, byte for byte against the goldens of
// testdata/ (QV_UPDATE_XML_GOLDENS=1 writes them afresh for review).
#include "engine/text/record_xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_dirs.h"
#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/records/reference_paths.h"

namespace {

using engine_test::Cell;

// Builds records in memory cell by cell, has WriteRecordXml turn them into property text and
// checks that text in two ways. Inline expectations pin single rules, and most tests also compare
// the whole text with a golden file. XmlLine and XmlText supply cells, XmlOf runs the writer and
// expects it to succeed, and XmlExpectGolden compares the result or, in update mode, stores it.
// Golden paths start at the source directory, so an update rewrites the files in the source tree.
std::string XmlGoldenPath(const std::string& name)
{
    return std::string(QV_SOURCE_DIR) + "/engine/text/testdata/" + name;
}

// In update mode nothing is compared, so only the inline expectations can still fail a test. A
// missing golden ends just this helper: ASSERT_TRUE returns from here, and the calling test runs
// on, already marked as failed.
void XmlExpectGolden(const std::string& name, const std::string& text)
{
    if (std::getenv("QV_UPDATE_XML_GOLDENS") != nullptr) {
        // Binary mode here and in the read below keeps the CR LF pairs as they are. A text stream
        // on Windows would write each LF as CR LF and so double the CR.
        std::ofstream(XmlGoldenPath(name), std::ios::binary) << text;
        return;
    }
    std::ifstream in(XmlGoldenPath(name), std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str()) << name;
}

// Passes the full vector size as the cells available. The check is an EXPECT because a fatal
// assertion cannot be used in a function that returns a value, so after a failure the caller still
// gets whatever was appended.
std::string XmlOf(const std::vector<Cgyz>& cells, int level = 1)
{
    std::string out;
    EXPECT_NE(WriteRecordXml(out, cells.data(), static_cast<int>(cells.size()), level), 0);
    return out;
}

std::vector<Cgyz> XmlLine(double x1, double y1, double x2, double y2)
{
    std::vector<Cgyz> c = {Cell(kPrimLine)};
    SetCellF64(c.data(), 16, x1);
    SetCellF64(c.data(), 24, y1);
    SetCellF64(c.data(), 32, x2);
    SetCellF64(c.data(), 40, y2);
    return c;
}

std::vector<Cgyz> XmlText(const char* text, int style, int fontType, const char* face)
{
    using namespace text_record;
    // Integer division: "Plan A" has 6 characters and gives 0 + 4 = 4 cells, and every further 48
    // characters add one.
    const int n = static_cast<int>(std::strlen(text)) / 48 + 4;
    std::vector<Cgyz> c(static_cast<std::size_t>(n));
    c[0] = Cell(kPrimText, n);
    // Only the head cell carries the record type; the cells behind it must be marked as its
    // continuation.
    for (int k = 1; k < n; ++k) SetCellU8(&c[k], 0, kKindContinue);
    Cgyz* r = c.data();
    SetCellU8(r, kCellColor, 2);
    SetCellF64(r, kBaseX, 10);
    SetCellF64(r, kBaseY, 20.5);
    SetCellF64(r, kHeight, 300);
    SetCellF64(r, kWidth, 150);
    SetCellU8(r, kStyle, static_cast<uint8_t>(style));
    SetCellU8(r, kFontType, static_cast<uint8_t>(fontType));
    SetCellU8(r, kCharSet, 128);
    SetCellU8(r, kCharSet + 1, 49);
    // Copied without a terminator, as is the text below. A null face leaves the font name field
    // untouched.
    if (face) std::memcpy(CellBytes(r) + kFontName, face, std::strlen(face));
    SetCellU16(r, kGenten, 1);
    SetCellU8(r, kDgSymbol, ',');
    SetCellU8(r, kDgSymbol + 1, '.');
    SetCellU8(r, kDgSymbol + 2, 3);
    SetCellU8(r, kNoDec, 0xFF);
    SetCellU16(r, kLength, static_cast<uint16_t>(std::strlen(text)));
    std::memcpy(CellBytes(r) + kChars, text, std::strlen(text));
    return c;
}

TEST(RecordXml, LineGivesFiveLines)
{
    std::vector<Cgyz> line = XmlLine(0, 12.5, 100, 0.25);
    // The expected text says layer=3, the low byte of 0x0203; the high byte 2 does not show up in
    // the layer number.
    SetCellU16(line.data(), kCellLayerWord, 0x0203);
    // A stored colour of 0 is expected as color=256.
    SetCellU8(line.data(), kCellColor, 0);
    SetCellU8(line.data(), kCellLineType, 1);
    SetCellU8(line.data(), kCellWidth, 1);
    SetCellU16(line.data(), kCellGroup, 1);
    const std::string xml = XmlOf(line);
    EXPECT_EQ(xml,
              "\t<line>\r\n"
              "\t\t<atr flag=0 layer=3 color=256 ltype=1 width=1 material=0 group=1/>\r\n"
              "\t\t<start>0,12.5</start>\r\n"
              "\t\t<end>100,0.25</end>\r\n"
              "\t</line>\r\n");
    XmlExpectGolden("line.xml", xml);
}

TEST(RecordXml, PointNumbersLoseTrailingZeros)
{
    std::vector<Cgyz> point = {Cell(kPrimPoint)};
    SetCellF64(point.data(), 16, 100.0);
    SetCellF64(point.data(), 24, -3.75);
    SetCellF64(point.data(), 48, 2.50);
    // At level 2 the element itself has two tabs and its children three, as the fragments below
    // require.
    const std::string xml = XmlOf(point, 2);
    EXPECT_NE(xml.find("\t\t\t<coordinate>100,-3.75</coordinate>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("\t\t\t<height>2.5</height>\r\n"), std::string::npos);
    XmlExpectGolden("point.xml", xml);
}

TEST(RecordXml, TextStyleAndFonts)
{
    // Style byte 255 is written as the signed value -1. With font type 0 the face passed in is
    // ignored and the fixed name TOV-CAD appears, without the charset and style attributes.
    const std::string vector = XmlOf(XmlText("Plan A", 255, 0, "MS Gothic"));
    EXPECT_NE(vector.find("\t\t<style>-1</style>\r\n"), std::string::npos);
    EXPECT_NE(vector.find("\t\t<font fonttype=0 >TOV-CAD</fontname>\r\n"), std::string::npos);
    EXPECT_NE(vector.find("\t\t<text>Plan A</text>\r\n"), std::string::npos);
    XmlExpectGolden("text_vector_font.xml", vector);
    // Style 0 gives no style element at all. Font type 1 writes the stored face, and its charset
    // 128 and family 49 are the two neighbouring bytes set by XmlText.
    const std::string system = XmlOf(XmlText("a<b&c", 0, 1, "MS Gothic"));
    EXPECT_EQ(system.find("<style>"), std::string::npos);
    EXPECT_NE(system.find(
                  "<font fonttype=1 charset=128 family=49 italic=0 bold=0 underline=0 strikeout=0 >MS "
                  "Gothic</fontname>\r\n"),
              std::string::npos);
    EXPECT_NE(system.find("<text>a<b&c</text>"), std::string::npos);  // not escaped
    XmlExpectGolden("text_system_font.xml", system);
}

TEST(RecordXml, SymbolClosesOnItsLayerBitsLine)
{
    std::vector<Cgyz> sym(5);
    sym[0] = Cell(kPrimSymbol, 5);
    // Stops before the fifth cell, which WritePathRecord fills below as a record of its own.
    for (int k = 1; k < 4; ++k) SetCellU8(&sym[k], 0, kKindContinue);
    SetCellF64(sym.data(), 80, 1000);
    SetCellF64(sym.data(), 104, 1);
    SetCellF64(sym.data(), 112, 1);
    SetCellF64(sym.data(), 120, 1);
    SetCellF32(sym.data(), 180, 2.5f);
    // The layer bits are written as lower-case hex bytes without leading zeros: byte 208 comes
    // first as "a0", and byte 255 comes last as "1". Setting both ends shows that the whole range
    // is written.
    SetCellU8(sym.data(), 208, 0xA0);
    SetCellU8(sym.data(), 255, 1);
    // The absolute folder is passed before the relative one, while the expected text has the
    // relative one first.
    ASSERT_EQ(WritePathRecord(sym.data() + 4, "door.gyz", "C:\\parts\\", "..\\parts\\"), 1);
    const std::string xml = XmlOf(sym);
    EXPECT_NE(xml.find(" 1 </layerbit>\t</symbol>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("\t\t<layerbit>a0 0 "), std::string::npos);
    EXPECT_NE(xml.find("\t\t<filename>door.gyz</filename>\r\n\t\t<relative>..\\parts\\</relative>\r\n"
                       "\t\t<absolute>C:\\parts\\</absolute>\r\n"),
              std::string::npos);
    XmlExpectGolden("symbol.xml", xml);
}

TEST(RecordXml, PolylineCountsItsLinesAndArcs)
{
    // The count of 6 covers the head, three line cells and the two cells of the arc.
    std::vector<Cgyz> poly = {Cell(kPrimPolyline, 6)};
    for (int k = 0; k < 3; ++k) {
        std::vector<Cgyz> l = XmlLine(k, 0, k + 1, 0);
        SetCellU8(l.data(), kCellFlag, kFlagChild);
        poly.push_back(l[0]);
    }
    Cgyz arc[2] = {Cell(kPrimArc, 2), Cell(kKindContinue)};
    SetCellF64(arc, 80, 5);
    SetCellF64(arc + 0, 96, 90);
    poly.push_back(arc[0]);
    poly.push_back(arc[1]);
    const std::string xml = XmlOf(poly);
    // Elements are counted, not cells: three lines and one arc give 4, although the arc takes two
    // cells.
    EXPECT_NE(xml.find("\t\t<nelement>4</nelement>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("\t\t<arc>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("\t\t\t<radius>5</radius>\r\n"), std::string::npos);
    XmlExpectGolden("polyline.xml", xml);
}

TEST(RecordXml, UnknownTypesAndShortRecords)
{
    std::string out;
    Cgyz hatch = Cell(kPrimHatch);
    EXPECT_EQ(WriteRecordXml(out, &hatch, 1, 1), 0);
    EXPECT_TRUE(out.empty());
    // A text whose length runs past its cells writes no characters.
    std::vector<Cgyz> text = XmlText("abc", 0, 0, nullptr);
    // Set after the record is built, so the length of 5000 contradicts its 3 / 48 + 4 = 4 cells.
    // The element is still written, with an empty text.
    SetCellU16(text.data(), text_record::kLength, 5000);
    const std::string xml = XmlOf(text);
    EXPECT_NE(xml.find("<text></text>"), std::string::npos);
    // A package whose count runs past the cells given: only those are read.
    std::vector<Cgyz> package = {Cell(kPrimPackage, 50), Cell(kPrimLine)};
    // The writer appends, so text from an earlier call would stay in front.
    out.clear();
    EXPECT_NE(WriteRecordXml(out, package.data(), 2, 1), 0);
    EXPECT_NE(out.find("<nelement>1</nelement>"), std::string::npos);
}

TEST(RecordXml, BlocksImagesDimensionsAndPackages)
{
    // A 3D block reference: rotations about x and y and the z scale too.
    std::vector<Cgyz> block = {Cell(kPrimBlock, 3), Cell(kKindContinue), Cell(kKindContinue)};
    // The inline checks tie offsets to elements: 80 starts the base point, 104 and 112 are the
    // size, 144 starts the x and y rotation, and 160 is the z scale. The values at 20 and 120 are
    // checked through the golden alone.
    SetCellU8(block.data(), 17, 1);
    SetCellU16(block.data(), 20, 12);
    std::memcpy(CellBytes(block.data()) + 32, "Window", 6);
    SetCellF64(block.data(), 80, 100);
    SetCellF64(block.data(), 104, 2);
    SetCellF64(block.data(), 112, 0.5);
    SetCellF64(block.data(), 120, 90);
    SetCellF64(block.data(), 144, 10);
    SetCellF64(block.data(), 160, 3);
    const std::string b = XmlOf(block);
    EXPECT_NE(b.find("\t\t<name>Window</name>\r\n\t\t<basepoint>100,0,0</basepoint>\r\n\t\t<size>2,0.5</size>\r\n"),
              std::string::npos);
    EXPECT_NE(b.find("\t\t<rotatexy>10,0</rotatexy>\r\n\t\t<scalez>3</scalez>\r\n"), std::string::npos);
    XmlExpectGolden("block.xml", b);

    std::vector<Cgyz> image = {Cell(kPrimImage, 4), Cell(kKindContinue), Cell(kKindContinue), Cell(kKindContinue)};
    SetCellU8(image.data(), 22, 2);
    // Trim is four floats in a row, so offsets 168 and 180 are the first and the last. Both values
    // are exact in binary and print without rounding digits.
    SetCellF32(image.data(), 168, 0.25f);
    SetCellF32(image.data(), 180, 0.125f);
    const std::string im = XmlOf(image);
    EXPECT_NE(im.find("\t\t<tp>2</tp>\r\n"), std::string::npos);
    EXPECT_NE(im.find("\t\t<trim>0.25,0,0,0.125</trim>\r\n"), std::string::npos);
    XmlExpectGolden("image.xml", im);

    // A dimension with a line cell and its text, inside a plain package.
    std::vector<Cgyz> dim = {Cell(kPrimDimension, 1), Cell('A')};
    SetCellF64(&dim[1], 16, 0);
    SetCellF64(&dim[1], 32, 100);
    const std::vector<Cgyz> text = XmlText("100", 0, 0, nullptr);
    dim.insert(dim.end(), text.begin(), text.end());
    // Counts are set once the contents are in place, and the dimension's own before it is copied
    // into the package: 1 head + 1 line cell + 4 text cells = 6, then 7 for the package.
    PrimSetCellCount(dim.data(), static_cast<int>(dim.size()));
    std::vector<Cgyz> package = {Cell(kPrimPackage, 1)};
    package.insert(package.end(), dim.begin(), dim.end());
    PrimSetCellCount(package.data(), static_cast<int>(package.size()));
    const std::string p = XmlOf(package);
    // The package counts the dimension as one element, not the line and text inside it. Each
    // nesting step adds a tab: package 1, contents 2, dimension 3, dimline 4.
    EXPECT_NE(p.find("\t\t<nelement>1</nelement>\r\n\t\t<contents>\r\n\t\t\t<dimension>\r\n"), std::string::npos);
    EXPECT_NE(p.find("\t\t\t\t<dimline>0,0,100,0,0,0</dimline>\r\n\t\t\t\t<text>\r\n"), std::string::npos);
    EXPECT_NE(p.find("\t\t\t</dimension>\r\n\t\t</contents>\r\n\t</package>\r\n"), std::string::npos);
    XmlExpectGolden("package.xml", p);
}

// A text whose count word claims more cells than the caller holds, with a
// length that runs past them: only the characters of the held cells are
// written, and nothing past the held copy is read.
TEST(RecordXml, ATextLongerThanTheHeldCellsShowsOnlyTheirCharacters)
{
    // Ten cells are held while the count word claims 14. The length of 5000 above yields an empty
    // text; here the part that is held must come out.
    std::vector<Cgyz> cells(10);
    SetCellU8(cells.data(), kCellType, kPrimText);
    PrimSetCellCount(cells.data(), 14);
    SetCellU16(cells.data(), text_record::kLength, 400);
    // Characters start in the fourth cell, so cells 3 to 9 hold them: seven cells, hence the 7 *
    // kTextCharsPerCell expected below.
    for (int c = 3; c < 10; ++c) {
        if (c > 3) SetCellU8(&cells[static_cast<std::size_t>(c)], kCellType, kKindContinue);
        std::memset(CellBytes(&cells[static_cast<std::size_t>(c)]) + kCellData, 'A', kTextCharsPerCell);
    }
    std::string out;
    ASSERT_EQ(WriteRecordXml(out, cells.data(), static_cast<int>(cells.size()), 0), 1);
    EXPECT_NE(out.find("<text>" + std::string(7 * kTextCharsPerCell, 'A') + "</text>"), std::string::npos);
}

}  // namespace
