// Dimensions: link data, the number formatter, and the ".DIM" companion
// file written and read around a Gyw file.
#include "main/files/exchange/dimension_file.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/store/drawlib_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/base/host_strings.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

using drawlib_test::line;
using drawlib_test::link_of;

// The fields stand in the order of the arguments of dim_number_text, and the table rows fill them
// by position. A field added or moved here shifts the meaning of every row without a compile
// error, since the numeric fields convert silently.
struct NumberCase {
    double value;
    int format, decimals, unit, grouping, area, no_padding;
    const char* expected;
};

TEST(DimensionNumbers, FormatterTable)
{
    // Unit 2 divides by 1000, so 123.456 becomes 0.123456 and two decimals leave 0.12. With the
    // area flag the divisor is squared: 2000000 / (1000 * 1000) gives 2. Unit 1 divides by 10.
    // Format 7 goes to the nearest multiple of 5, so 12.3 falls to 10 and 13 rises to 15.
    const NumberCase cases[] = {
        {123.456, 1, 1, 0, 0, 0, 0, "123.5"},      // half away from zero
        {123.456, 1, 2, 2, 0, 0, 0, "0.12"},       // metres
        {12, 1, 2, 0, 0, 0, 0, "12.00"},           // padded
        {12, 1, 2, 0, 0, 0, 1, "12"},              // no padding
        {1.29, 3, 1, 0, 0, 0, 0, "1.2"},           // towards zero
        {1.21, 5, 1, 0, 0, 0, 0, "1.3"},           // away from zero
        {-2.5, 1, 0, 0, 0, 0, 0, "-3"},
        {1.5, 0, 0, 0, 0, 0, 0, "1.5"},            // not numeric: the shortest form
        {-1234567, 1, 0, 0, 1, 0, 0, "-1,234,567"},  // grouping keeps the sign in front
        {1234.5, 0, 0, 0, 1, 0, 0, "1,234.5"},     // grouping without the numeric flag
        {123, 1, 0, 0, 1, 0, 0, "123"},
        {2000000, 1, 0, 2, 0, 1, 0, "2"},          // an area in square metres
        {12300, 1, 0, 1, 0, 0, 0, "1230"},         // centimetres
        {12.3, 7, 0, 0, 0, 0, 0, "10"},            // last digit 0 or 5
        {13, 7, 0, 0, 0, 0, 0, "15"},
    };
    for (const NumberCase& c : cases) {
        // A mismatch in any row is reported at this same statement, so the value and format are
        // streamed to tell the rows apart.
        EXPECT_EQ(dim_number_text(c.value, c.format, c.decimals, c.unit, c.grouping, c.area,
                                  c.no_padding),
                  c.expected)
            << c.value << " format " << c.format;
    }
    // This form hands back a string that the caller owns and must release with host_string_free,
    // after the last use of its bytes.
    char* s = xtov_new_marume(nullptr, 123.456, 1, 1, 0, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "123.5");
    host_string_free(s);
}

TEST(DimensionLinks, TextAttributesPackAndUnpack)
{
    ScopedDrawing d;
    const int l = line(d.get(), 0, 0, 1000, 0);
    const int t = drawlib_test::text(d.get(), "X", 0, 0);
    EXPECT_EQ(xtov_set_link_attribute(d.get(), t, 7, 1, 1, 0, 2, 3, 4), 1);
    // no_padding starts at 9 because its expected value is 0; a getter that left it alone would
    // otherwise pass. The others start at 0 and are expected to be nonzero.
    int link = 0, numeric = 0, grouping = 0, no_padding = 9, rounding = 0, unit = 0, decimals = 0;
    EXPECT_EQ(xtov_get_link_attribute(d.get(), t, &link, &numeric, &grouping, &no_padding,
                                      &rounding, &unit, &decimals),
              1);
    EXPECT_EQ(link, 7);
    EXPECT_EQ(numeric, 1);
    EXPECT_EQ(grouping, 1);
    EXPECT_EQ(no_padding, 0);
    EXPECT_EQ(rounding, 2);
    EXPECT_EQ(unit, 3);
    EXPECT_EQ(decimals, 4);
    // Negative arguments keep the current values; link 0 clears everything.
    xtov_set_link_attribute(d.get(), t, -1, -1, 0, -1, -1, -1, 300);
    // Null may be passed for each value that is not wanted.
    xtov_get_link_attribute(d.get(), t, &link, &numeric, &grouping, nullptr, nullptr, nullptr,
                            &decimals);
    EXPECT_EQ(link, 7);
    EXPECT_EQ(grouping, 0);
    // The call above passed 300 decimals and 4 is still stored, so a count that is too large is
    // ignored like a negative one and not clipped to a limit.
    EXPECT_EQ(decimals, 4);
    // The ones after the link are there to show that link 0 wins over them: nothing passed along
    // with it is stored.
    xtov_set_link_attribute(d.get(), t, 0, 1, 1, 1, 1, 1, 1);
    xtov_get_link_attribute(d.get(), t, &link, &numeric, nullptr, nullptr, nullptr, nullptr,
                            &decimals);
    EXPECT_EQ(link, 0);
    EXPECT_EQ(numeric, 0);
    EXPECT_EQ(decimals, 0);
    // A line carries only its link; other kinds give 0.
    EXPECT_EQ(xtov_set_link_attribute(d.get(), l, 9, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(link_of(d.get(), l), 9);
    const int a = drawlib_test::arc(d.get(), 0, 0, 10, 0, 360);
    EXPECT_EQ(xtov_get_link_attribute(d.get(), a, &link, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr),
              0);
}

TEST(DimensionLinks, SetDimstringRewritesTheTextWithTheLength)
{
    ScopedDrawing d;
    d->plot_scale = 1.0;
    const int l = line(d.get(), 0, 0, 1234, 0);
    const int t = drawlib_test::text(d.get(), "old", 0, 0);
    // The text and the line are swapped here. The line has to come first, and the wrong kinds give
    // -1 with both primitives still usable by the next call.
    EXPECT_EQ(xtov_set_dimstring(d.get(), nullptr, 13, 0, t, l, 1, 0, 0, 0, 0, -1), -1);
    // The fourth argument is 1, which replaces the text by the measured length: 1234 with grouping
    // becomes "1,234".
    const int made = xtov_set_dimstring(d.get(), nullptr, 13, 1, l, t, 1, 0, 1, 0, 0, -1);
    ASSERT_GE(made, 0);
    EXPECT_EQ(zumen_text_bytes(d.get(), made), "1,234");
    // The new text is a primitive of its own with another index, and the old slot stays behind
    // with type 0. Callers must go on with the returned index, not with t.
    EXPECT_EQ(zumen_type16(d.get(), t), 0);  // the old text is gone
    // Two unlinked primitives would also compare equal, both with 0, so the link is first shown to
    // be set.
    EXPECT_NE(link_of(d.get(), l), 0);
    EXPECT_EQ(link_of(d.get(), made), link_of(d.get(), l));
}

// A drawing at scale 1 with one dimension: line (0,0)-(1000,0) on layer 3,
// linked to a numeric text, with extension lines and end marks as asked.
struct Dimensioned {
    ScopedDrawing d;
    int dim_line = -1, dim_text = -1;
    explicit Dimensioned(bool extensions = true, bool marks = true)
    {
        // At scale 1 lengths in the file are the same numbers as in the drawing, which lets the
        // tests compare them directly; only y changes its sign.
        d->plot_scale = 1.0;
        dim_line = line(d.get(), 0, 0, 1000, 0, 3, 2, 4, 1);
        dim_text = drawlib_test::text(d.get(), "1000", 400, -10, 50);
        // The fourth argument is 0 here, so the text stays as typed. A rewrite with grouping would
        // have turned it into "1,000", and the tests below look for "1000".
        xtov_set_dimstring(d.get(), nullptr, 13, 0, dim_line, dim_text, 1, 0, 1, 0, 0, 5);
        // Both feet lie about 1.41 units from their end of the dimension line, inside the limit of
        // 2. The first line is drawn from its foot outwards and the second towards its foot, so
        // both drawing directions are covered. They share layer 3 with the dimension line.
        if (extensions) {
            line(d.get(), 1, 1, 1, 600, 3);
            line(d.get(), 1000, 600, 1001, 1, 3);
        }
        // The end marks are full circles centred on the two ends, with different radii (20 and 30)
        // so that a test can see which one sets the arrow size.
        if (marks) {
            xtov_set_arc(d.get(), nullptr, 0, 0, 0, 0, 20, 0, 360, 3, 2, 4, 1);
            xtov_set_arc(d.get(), nullptr, 0, 0, 1000, 0, 30, 0, 360, 3, 2, 4, 1);
        }
        line(d.get(), 5000, 5000, 6000, 6000, 7);  // the rest of the drawing
    }
};

// The exchange functions take paths in the stored form, while the scratch folder gives host paths,
// so each path passed to them goes through here. Direct reads of the results use the host path.
std::string stored(const std::string& posix) { return platform::to_stored_path(posix); }

TEST(DimensionFile, WriteLeavesTheDrawingAndSplitsDimensionsFromTheRest)
{
    platform::test::ScratchFolder folder;
    Dimensioned dim;
    const std::string before = drawing_dump(dim.d.get());
    // Only the stem of the path counts: "work.gyw" leads to "work.DIM" and "work.GYW", with the
    // extensions in capitals. The names matter on a file system that respects case.
    ASSERT_EQ(xtov_dimconv_write(dim.d.get(), stored(folder / "work.gyw").c_str(), 0), 1);
    EXPECT_EQ(drawing_dump(dim.d.get()), before);

    const std::string text = platform::test::read_text(folder / "work.DIM");
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(text.rfind("DIM{\n\tLINE_ATTRIBUTE{\n\t\tlayer=3\n", 0), 0u) << text;
    EXPECT_NE(text.find("\t\tdimflag=32\n"), std::string::npos);
    EXPECT_NE(text.find("\t\tarrowstyle1=3\n"), std::string::npos);
    // The circles have radii 20 and 30, and the larger one gives 2 * 30 = 60, even for the first
    // arrow, whose own circle is the smaller.
    EXPECT_NE(text.find("\t\tarrow1x=60.000000\n"), std::string::npos);  // larger diameter
    EXPECT_NE(text.find("\t\ttext=\"1000\"\n"), std::string::npos);
    EXPECT_NE(text.find("\t}\n}\n"), std::string::npos);

    const auto objects = dim_file_parse(text);
    ASSERT_EQ(objects.size(), 1u);
    // The stored point is the far end of the extension line, not its foot: (1,600) for the first
    // and (1000,600) for the second, whichever way the line was drawn.
    EXPECT_EQ(objects[0].ext1x, 1);
    EXPECT_EQ(objects[0].ext1y, -600);  // y upwards in the file
    EXPECT_EQ(objects[0].ext2x, 1000);
    EXPECT_EQ(objects[0].dgdisp, 1);

    // The Gyw file holds only the rest.
    ScopedDrawing rest;
    ASSERT_EQ(xtov_read(rest.get(), stored(folder / "work.GYW").c_str(), 0), 1);
    // The first newline is also the last character, so the dump is a single line, for the one line
    // on layer 7 that belongs to no dimension.
    EXPECT_EQ(drawing_dump(rest.get()).find("\n"), drawing_dump(rest.get()).size() - 1)
        << drawing_dump(rest.get());
}

TEST(DimensionFile, RoundTripGivesTheSamePrimitives)
{
    platform::test::ScratchFolder folder;
    Dimensioned dim;
    ASSERT_EQ(xtov_dimconv_write(dim.d.get(), stored(folder / "round.gyw").c_str(), 0), 1);
    ScopedDrawing back;
    back->plot_scale = 1.0;
    ASSERT_EQ(xtov_dimconv_read(back.get(), stored(folder / "round.gyw").c_str(), 0), 1);
    // Six primitives come back from the ".DIM" file and one from the Gyw file.
    int lines = 0, arcs = 0, texts = 0, line_index = -1, text_index = -1;
    // Type -1 marks the end of the primitives. Slots with type 0 are deleted ones and may lie in
    // between, so they are skipped and do not stop the loop.
    for (int i = 0; zumen_type16(back.get(), i) != -1; ++i) {
        if (zumen_type16(back.get(), i) <= 0) continue;
        switch (zumen_kind(back.get(), i)) {
        case KIND_LINE:
            ++lines;
            // The link tells the dimension line from the extension lines and the plain line, which
            // are of the same kind.
            if (link_of(back.get(), i) != 0) line_index = i;
            break;
        case KIND_ARC: ++arcs; break;
        case KIND_TEXT_SB:
            ++texts;
            text_index = i;
            break;
        default: break;
        }
    }
    // The four are the dimension line, two extension lines and the plain line from the Gyw file.
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(arcs, 2);
    EXPECT_EQ(texts, 1);
    ASSERT_GE(line_index, 0);
    ASSERT_GE(text_index, 0);
    EXPECT_EQ(link_of(back.get(), line_index), link_of(back.get(), text_index));
    EXPECT_EQ(back->slot_array[5][line_index], 1000);
    int numeric = 0, grouping = 0;
    xtov_get_link_attribute(back.get(), text_index, nullptr, &numeric, &grouping, nullptr,
                            nullptr, nullptr, nullptr);
    EXPECT_EQ(numeric, 1);
    EXPECT_EQ(grouping, 1);
    // Grouping is set, yet the text is not "1,000": reading restores the stored text and does not
    // format the length again.
    EXPECT_EQ(zumen_text_bytes(back.get(), text_index), "1000");
}

TEST(DimensionFile, WithoutExtensionLinesTheFeetAreTheEnds)
{
    platform::test::ScratchFolder folder;
    Dimensioned dim(false, false);
    ASSERT_EQ(xtov_dimconv_write(dim.d.get(), stored(folder / "bare.gyw").c_str(), 0), 1);
    const auto objects = dim_file_parse(platform::test::read_text(folder / "bare.DIM"));
    ASSERT_EQ(objects.size(), 1u);
    // 56 is 32 + 16 + 8. The 8 stays set while the first end has no extension line and the 16
    // while the second has none, so one line at the first end gives 48 and a line at both gives
    // 32.
    EXPECT_EQ(objects[0].dimflag, 56);
    EXPECT_EQ(objects[0].ext1x, objects[0].x1);
    EXPECT_EQ(objects[0].ext2x, objects[0].x2);
    EXPECT_EQ(objects[0].arrowstyle1, 0);
    // The arrow size is not zero although there is no end mark; the style of 0 is what shows that
    // none was found.
    EXPECT_EQ(objects[0].arrow1, 100);
}

// Which ends of a dimension line (0,0)-(1000,0) take the candidate lines.
int flags_with(std::initializer_list<std::array<double, 4>> candidates)
{
    platform::test::ScratchFolder folder;
    Dimensioned dim(false, false);
    // Candidates go on layer 3, the layer of the dimension line. Each call builds a new drawing,
    // so no case sees the lines of another.
    for (const auto& c : candidates) line(dim.d.get(), c[0], c[1], c[2], c[3], 3);
    // -1 stands for a failed write or for a file without exactly one dimension, and cannot be
    // mistaken for the flags expected below.
    if (xtov_dimconv_write(dim.d.get(), stored(folder / "t.gyw").c_str(), 0) != 1) return -1;
    const auto objects = dim_file_parse(platform::test::read_text(folder / "t.DIM"));
    return objects.size() == 1 ? objects[0].dimflag : -1;
}

TEST(DimensionFile, ExtensionLinesByDistanceAndAngle)
{
    EXPECT_EQ(flags_with({{1, 1, 1, 500}}), 48);   // within 2 units: taken at end 1
    // The limit is strict: a foot at exactly 2 units is refused, while (1,1) above lies about 1.41
    // away.
    EXPECT_EQ(flags_with({{2, 0, 2, 500}}), 56);   // 2 units away: not taken
    // 85 degrees (|cos| about 0.087) qualifies, 80 degrees (about 0.17) not.
    EXPECT_EQ(flags_with({{0, 0, 87.16, 996.19}}), 48);
    EXPECT_EQ(flags_with({{0, 0, 173.65, 984.81}}), 56);
    // Both sides the same way: both taken; opposite sides: the second is not.
    EXPECT_EQ(flags_with({{0, 0, 0, 500}, {1000, 0, 1000, 500}}), 32);
    // The line at the first end settles the side. The one at the second end points the other way
    // and is refused, so its 16 stays set: 32 + 16 = 48.
    EXPECT_EQ(flags_with({{0, 0, 0, 500}, {1000, 0, 1000, -500}}), 48);
}

TEST(DimensionFile, UnwritableCompanionFileLeavesEverything)
{
    Dimensioned dim;
    const std::string before = drawing_dump(dim.d.get());
    // The null device is not a folder, so no file can be created below it, whatever rights the
    // test runs with.
    EXPECT_EQ(xtov_dimconv_write(dim.d.get(), "Z:\\dev\\null\\no\\x.gyw", 0), 0);
    EXPECT_EQ(drawing_dump(dim.d.get()), before);
}

TEST(DimensionFile, ReaderRulesForRoundingDecimalsAndUnit)
{
    // The second block is sparse and in mixed case, with an unknown key and an unknown block, to
    // exercise the defaults and the tolerance of the parser.
    const std::string file =
        "DIM{\n\tLINE_ATTRIBUTE{\n\t\tlayer=1\n\t\tdimflag=56\n\t}\n"
        "\tSUNPOU{\n\t\txdim1=0.0\n\t\tydim1=0.0\n\t\txdim2=100.0\n\t\tydim2=0.0\n\t}\n"
        "\tTEXT_ATTRIBUTE{\n\t\ttext=\"(1,200)\"\n\t\ttakasa=10.0\n\t\tround=1\n\t\tnodec=1\n"
        "\t\tunit=2\n\t}\n}\n"
        "dim{\n\tline_attribute{\n\t\tDIMFLAG=56\n\t}\n\tsunpou{\n\t\tXDIM2=50\n\t}\n"
        "\tTEXT_ATTRIBUTE{\n\t\ttext=\"A\"\n\t\tnodec=16\n\t\tround=0\n\t\tunknown=5\n\t}\n"
        "\tOTHER{\n\t\tlayer=9\n\t}\n}\n";
    const auto objects = dim_file_parse(file);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].text, "(1,200)");  // a bracket inside a value is text
    EXPECT_EQ(objects[1].x2, 50);
    // The layer=9 of the unknown block must not reach the line's layer, although the key has the
    // same name.
    EXPECT_EQ(objects[1].line_layer, 0);

    ScopedDrawing d;
    d->plot_scale = 1.0;
    ASSERT_EQ(dim_objects_build(d.get(), objects, 0), 1);
    int found = 0;
    for (int i = 0; zumen_type16(d.get(), i) != -1; ++i) {
        const int kind = zumen_kind(d.get(), i);
        if (zumen_type16(d.get(), i) <= 0 || kind != KIND_TEXT_SB) continue;
        int numeric = -1, rounding = -1, unit = -1, decimals = -1, link = 0;
        xtov_get_link_attribute(d.get(), i, &link, &numeric, nullptr, nullptr, &rounding, &unit,
                                &decimals);
        // Every dimension text is linked to its line, including one that is not numeric.
        EXPECT_NE(link, 0);
        if (zumen_text_bytes(d.get(), i) == "(1,200)") {
            EXPECT_EQ(numeric, 1);
            // The file numbers its rounding differently from the link attribute: round=1 arrives
            // as 3.
            EXPECT_EQ(rounding, 3);
            EXPECT_EQ(decimals, 1);
            EXPECT_EQ(unit, 2);  // the file's unit is applied
        } else {
            EXPECT_EQ(numeric, 0);  // 16 decimals: not numeric
        }
        ++found;
    }
    // Without this count the checks in the loop would pass on a drawing that has no texts.
    EXPECT_EQ(found, 2);
}

TEST(DimensionFile, MissingCompanionFileMeansNoDimensions)
{
    platform::test::ScratchFolder folder;
    ScopedDrawing d;
    line(d.get(), 0, 0, 10, 10);
    // The plain writer makes only the Gyw file, so no ".DIM" lies beside it when it is read back.
    ASSERT_EQ(xtov_write(d.get(), stored(folder / "plain.GYW").c_str(), 0, -1.0), 1);
    ScopedDrawing back;
    EXPECT_EQ(xtov_dimconv_read(back.get(), stored(folder / "plain.gyw").c_str(), 0), 1);
    // Here the Gyw file itself is missing, and that is a failure, unlike a missing ".DIM".
    EXPECT_EQ(xtov_dimconv_read(back.get(), stored(folder / "none.gyw").c_str(), 0), 0);
}

}  // namespace
