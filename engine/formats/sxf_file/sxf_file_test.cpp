// The SXF file layer: both forms written and read back field for field,
// the codes of the tables, the reading order, the sheet's example files and
// refused files.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/formats/sxf_file/exchange_structure.h"
#include "engine/formats/sxf_file/sxf_file.h"
#include "platform/text/cp932.h"

namespace {

// Records hold CP932 bytes while this source is UTF-8, so Japanese literals pass through here
// before they are stored in a record or compared with one.
std::string SxfTestSjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }

// Fixture paths are joined to QV_SOURCE_DIR, so the tests do not depend on the folder they run in.
// A fixture that cannot be opened gives an empty string, which then shows as a refused open in the
// calling test (the refusal test expects empty input to be refused).
std::string SxfTestRead(const std::string& relative)
{
    // Binary mode keeps line ends and CP932 bytes as they stand in the file; the example
    // comparison works on these bytes.
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/engine/formats/sxf_file/testdata/" + relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every field of a record as text, angles apart so that the AP202 form's
// radians can be compared within a tolerance.
class SxfTestDump final : public SxfFieldVisitor {
public:
    // One string for each visited value, in visiting order, with a letter for its type: the
    // integer 2 becomes "i2", the length 2 becomes "r2.000000". Two records match only if the same
    // values come in the same order with the same types.
    std::vector<std::string> exact;
    std::vector<double> angles;
    void Int(int& v) override { exact.push_back("i" + std::to_string(v)); }
    void Real(double& v, SxfReal kind) override
    {
        if (kind == SxfReal::kAngle) {
            angles.push_back(v);
        } else {
            // Has to hold the longest value in the fixtures: 1e300 takes 301 digits, plus the
            // letter, the point, six decimals and the end zero, 310 bytes in all. The largest
            // double with a sign needs 319.
            char buf[400];
            // Six decimals is also how a length is spelt in the file, so a value that loses digits
            // in the writing still compares equal here, while a change of 0.000001 shows.
            std::snprintf(buf, sizeof buf, "r%.6f", v);
            exact.push_back(buf);
        }
    }
    // Compares the text that SxfNameView gives rather than the whole array, so bytes of the array
    // outside that view play no part.
    void Name(char (&v)[kSxfNameBytes]) override { exact.push_back("s" + std::string(SxfNameView(v))); }
    void Reals(std::vector<double>& v) override
    {
        // Elements go through Real as lengths, which puts them under the exact comparison. A list
        // of angles passed this way would lose the tolerance.
        for (double& d : v) Real(d, SxfReal::kLength);
        // The count closes the list. Without it, the two lists {1, 2} and {3} would dump the same
        // as {1} and {2, 3}.
        exact.push_back("n" + std::to_string(v.size()));
    }
    void Ints(std::vector<int>& v) override
    {
        for (int& d : v) Int(d);
        exact.push_back("n" + std::to_string(v.size()));
    }
};

// The records are not const because Visit hands out references to their fields; the dump reads
// them and changes nothing. Both records are walked by their own Visit, so a record of another
// kind gives a difference in the dump as well as in Kind.
void SxfTestExpectSame(SxfFeature& a, SxfFeature& b)
{
    SxfTestDump da, db;
    a.Visit(da);
    b.Visit(db);
    EXPECT_EQ(a.Kind(), b.Kind());
    EXPECT_EQ(da.exact, db.exact) << a.Kind();
    // Must stop here on a difference, since the loop below indexes both lists by the size of the
    // first. The assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(da.angles.size(), db.angles.size());
    // The tolerance covers the trip from degrees to radians and back. The angle spelling turns
    // 1.5707963267948966 into 1.57079632679490, about 3e-15 radians or 2e-13 degrees off, far
    // below 1e-9.
    for (std::size_t i = 0; i < da.angles.size(); ++i) EXPECT_NEAR(da.angles[i], db.angles[i], 1e-9) << a.Kind() << " angle " << i;
}

// Sets the type inside the entry as well; callers pass the same type again to WriteTable and then
// fill only the member that belongs to it.
SxfTableEntry SxfTestTable(int type)
{
    SxfTableEntry e;
    e.type = type;
    return e;
}

// Holds the records to be written, one list for each assembly. They are kept after the writing and
// serve as the expected values when the file is read, in the same order.
struct SxfTestDrawing {
    // Has to be set before SxfTestFill runs, because the figure placement made there copies it.
    std::string longName;  // 256 bytes, a double-byte character at the cut
    std::vector<std::unique_ptr<SxfFeature>> curveMembers, figureFeatures, sheetFeatures;
};

// The cut would fall between the two bytes of the last character: 255 letters plus its first byte
// are 256. The name is expected to come back with 255 bytes, so the whole character goes and no
// lone lead byte stays.
std::string SxfTestLongName()
{
    std::string s(255, 'a');
    s += SxfTestSjis("ソ");  // 257 bytes: the second byte of ソ is cut with it
    return s;
}

// Features of every kind the form carries, with values at the edges.
void SxfTestFill(SxfTestDrawing& d, bool allKinds)
{
    // The layer, colour, line type, width and font codes used from here on must be codes that the
    // round-trip test writes to its tables: layers 1 and 2, colours 2, 8, 9 and 17, line types 1,
    // 2 and 17, widths 1, 3 and 11, fonts 1 and 2. The writer refuses a feature with an undefined
    // code.
    auto line = std::make_unique<SxfLine>();
    line->layer = 1, line->color = 2, line->type = 17, line->line_width = 3;
    // 0.000001 is the smallest step the six-decimal spelling can show, and 1e300 forces a number
    // of 301 digits before the point.
    line->start_x = -12.5, line->start_y = 0.000001, line->end_x = 1e300, line->end_y = 420;
    d.sheetFeatures.push_back(std::move(line));
    auto poly = std::make_unique<SxfPolyline>();
    poly->layer = 2, poly->color = 17, poly->type = 1, poly->line_width = 11;
    // The three vertices differ from one another. The writer may remove repeated vertices from the
    // record it is given, which would change the expected value itself.
    poly->number = 3, poly->x = {0, 10, 10}, poly->y = {0, 0, -5.25};
    d.sheetFeatures.push_back(std::move(poly));
    auto circle = std::make_unique<SxfCircle>();
    // The smallest radius that is still not zero once spelt with six decimals.
    circle->layer = 1, circle->color = 9, circle->type = 1, circle->line_width = 1, circle->radius = 0.000001;
    d.sheetFeatures.push_back(std::move(circle));
    auto arc = std::make_unique<SxfArc>();
    arc->layer = 1, arc->color = 2, arc->type = 1, arc->line_width = 1, arc->radius = 25, arc->direction = 1;
    arc->start_angle = 30, arc->end_angle = 300;
    d.sheetFeatures.push_back(std::move(arc));
    auto ellipse = std::make_unique<SxfEllipse>();
    ellipse->layer = 1, ellipse->color = 2, ellipse->type = 1, ellipse->line_width = 1;
    ellipse->radius_x = 5, ellipse->radius_y = 2, ellipse->rotation_angle = 45;
    d.sheetFeatures.push_back(std::move(ellipse));
    auto earc = std::make_unique<SxfEllipseArc>();
    earc->layer = 1, earc->color = 2, earc->type = 1, earc->line_width = 1;
    earc->radius_x = 5, earc->radius_y = 2, earc->rotation_angle = 10, earc->start_angle = 0, earc->end_angle = 180;
    d.sheetFeatures.push_back(std::move(earc));
    auto text = std::make_unique<SxfText>();
    text->layer = 2, text->color = 2, text->font = 2;
    // The second byte of ソ in CP932 is 0x5C, the code of a backslash. Code that looks for
    // backslashes byte by byte would split the character; the quote and the real backslash at the
    // end test the escaping beside it.
    SetSxfName(text->str, SxfTestSjis("ソタ平面図") + "'\\x");
    text->text_x = 10, text->text_y = 20, text->height = 5, text->width = 15, text->spc = 0.5, text->angle = 90, text->slant = -15;
    text->b_pnt = 5, text->direct = 2;
    d.sheetFeatures.push_back(std::move(text));
    auto spline = std::make_unique<SxfSpline>();
    spline->layer = 1, spline->color = 2, spline->type = 1, spline->line_width = 1;
    spline->open_close = 0, spline->number = 4, spline->x = {0, 1, 2, 3}, spline->y = {0, 1, 1, 0};
    d.sheetFeatures.push_back(std::move(spline));
    auto marker = std::make_unique<SxfPointMarker>();
    marker->layer = 1, marker->color = 2, marker->marker_code = 7, marker->rotate_angle = 0, marker->scale = 2;
    d.sheetFeatures.push_back(std::move(marker));
    auto symbol = std::make_unique<SxfExternalSymbol>();
    symbol->layer = 1, symbol->color_flag = 1, symbol->color = 2, symbol->scale = 1.5, symbol->rotate_angle = 270;
    SetSxfName(symbol->name, "north");
    d.sheetFeatures.push_back(std::move(symbol));
    auto place = std::make_unique<SxfFigurePlacement>();
    // Table codes start at 1, so layer 0 names no entry. The placement is expected to be written
    // all the same and to come back with 0.
    place->layer = 0, place->x = 100, place->y = -100, place->angle = 180, place->ratio_x = 2, place->ratio_y = 0.5;
    // Has to match the name of the figure definition written before the sheet. Both come from
    // longName through SetSxfName, so both are cut in the same way.
    SetSxfName(place->name, d.longName);
    d.sheetFeatures.push_back(std::move(place));
    auto fill = std::make_unique<SxfFillColour>();
    // out_id 1 is the number the writer gives the composite curve, which is the first assembly
    // written. The read side gives that curve another number, so the test changes the expected
    // value before it compares.
    fill->layer = 1, fill->color = 2, fill->out_id = 1, fill->number = 0;
    d.sheetFeatures.push_back(std::move(fill));
    auto hatch = std::make_unique<SxfFillHatching>();
    hatch->layer = 1, hatch->hatch_number = 2, hatch->out_id = 1, hatch->number = 0;
    for (int i = 0; i < 2; ++i) {
        hatch->hatch_color[i] = 2, hatch->hatch_type[i] = 1, hatch->hatch_line_width[i] = 3;
        hatch->hatch_start_x[i] = i, hatch->hatch_start_y[i] = 2 * i, hatch->hatch_spacing[i] = 3 + i, hatch->hatch_angle[i] = 45 + 90 * i;
    }
    d.sheetFeatures.push_back(std::move(hatch));
    auto ext = std::make_unique<SxfExternalHatch>();
    ext->layer = 1, ext->out_id = 1, ext->number = 0;
    SetSxfName(ext->name, "sxf_hatch_style_1");
    d.sheetFeatures.push_back(std::move(ext));
    // Adds the five dimension records; the balloon, label and tile fill after the block are added
    // either way.
    if (allKinds) {
        auto dim = std::make_unique<SxfLinearDim>();
        dim->layer = 1, dim->color = 2, dim->type = 1, dim->line_width = 1, dim->sun_x2 = 10;
        dim->ho1.flg = 1, dim->arr1.code1 = 6, dim->arr1.code2 = 2, dim->text.flg = 1, dim->text.font = 1;
        SetSxfName(dim->text.str, "1000");
        d.sheetFeatures.push_back(std::move(dim));
        auto ang = std::make_unique<SxfArcDim>();
        ang->layer = 1, ang->color = 2, ang->type = 1, ang->line_width = 1;
        d.sheetFeatures.push_back(std::move(ang));
        // SxfArcDim serves both angular and arc length dimensions, told apart by the angular flag.
        // The record above leaves the flag at its default, this one clears it, and the comparison
        // of Kind checks that each comes back as what it was.
        auto arcLength = std::make_unique<SxfArcDim>();
        arcLength->angular = false, arcLength->layer = 2, arcLength->color = 9, arcLength->type = 1, arcLength->line_width = 3;
        arcLength->sun_x = 5, arcLength->sun_radius = 10, arcLength->sun_angle0 = 10, arcLength->sun_angle1 = 80;
        // Arrow points lie on the circle of radius 10 about x = 5: at 10 degrees this is
        // (14.848078, 1.736482) and below, at 80 degrees, (6.736482, 9.848078). The values have
        // more digits than the file keeps, and the dump's own six decimals make them compare
        // equal. The in/out codes 1 and 2 are both covered.
        arcLength->arr1 = {6, 1, 5 + 10 * std::cos(10 * M_PI / 180), 10 * std::sin(10 * M_PI / 180), 2};
        arcLength->arr2 = {6, 2, 5 + 10 * std::cos(80 * M_PI / 180), 10 * std::sin(80 * M_PI / 180), 2};
        arcLength->ho2 = {1, 20, 0, 21, 0, 25, 0};
        d.sheetFeatures.push_back(std::move(arcLength));
        auto rad = std::make_unique<SxfRadiusDim>();
        rad->layer = 1, rad->color = 2, rad->type = 1, rad->line_width = 1, rad->sun_x2 = 3, rad->sun_y2 = 4;
        // The arrow point repeats the second end of the dimension line, (3, 4).
        rad->arr = {9, 1, 3, 4, 1.5};
        d.sheetFeatures.push_back(std::move(rad));
        auto dia = std::make_unique<SxfDiameterDim>();
        dia->layer = 1, dia->color = 2, dia->type = 1, dia->line_width = 1, dia->sun_x1 = -4, dia->sun_x2 = 4;
        // Arrows sit on the two ends of the line, (-4, 0) and (4, 0), which are 8 apart and so
        // agree with the text φ8.
        dia->arr1 = {11, 2, -4, 0, 1}, dia->arr2 = {11, 1, 4, 0, 1};
        dia->text.flg = 1, dia->text.font = 2, dia->text.height = 2.5, dia->text.width = 5, dia->text.b_pnt = 2;
        SetSxfName(dia->text.str, SxfTestSjis("φ8"));
        d.sheetFeatures.push_back(std::move(dia));
    }
    auto balloon = std::make_unique<SxfLeader>();
    // Balloons and labels share SxfLeader and differ by this flag. The balloon has a single vertex
    // and a radius, the label below two vertices, an arrow and a text.
    balloon->balloon = true, balloon->layer = 1, balloon->color = 2, balloon->type = 1, balloon->line_width = 1;
    balloon->vertex_number = 1, balloon->vertex_x = {5}, balloon->vertex_y = {6}, balloon->radius = 3;
    d.sheetFeatures.push_back(std::move(balloon));
    auto label = std::make_unique<SxfLeader>();
    label->layer = 2, label->color = 17, label->type = 2, label->line_width = 11, label->arr_code = 11, label->arr_r = 2.5;
    label->vertex_number = 2, label->vertex_x = {0, 10}, label->vertex_y = {0, 5};
    label->text.flg = 1, label->text.font = 1, label->text.text_x = 10, label->text.text_y = 5, label->text.height = 3;
    label->text.width = 9, label->text.b_pnt = 7;
    SetSxfName(label->text.str, SxfTestSjis("注記"));
    d.sheetFeatures.push_back(std::move(label));
    auto tiles = std::make_unique<SxfFillTiles>();
    // The two vector lengths, the scale and the angles have different values, so swapped fields
    // are noticed.
    tiles->layer = 1, tiles->hatch_color = 2, tiles->out_id = 1, tiles->number = 0, tiles->hatch_pattern_x = 3;
    tiles->hatch_pattern_vector1 = 2, tiles->hatch_pattern_vector2 = 4, tiles->hatch_pattern_vector2_angle = 60;
    tiles->hatch_pattern_scale_x = 0.5, tiles->hatch_pattern_angle = 30;
    SetSxfName(tiles->name, "sxf_hatch_style_7_symbol");
    d.sheetFeatures.push_back(std::move(tiles));
    // Curve members set no layer, colour, type or width here; colour, type and width are given in
    // the curve record. The reader has to hand these fields back with the same default values,
    // since they are compared too.
    auto member = std::make_unique<SxfArc>();
    member->radius = 5, member->start_angle = 0, member->end_angle = 180;
    d.curveMembers.push_back(std::move(member));
    auto closing = std::make_unique<SxfPolyline>();
    // With the arc centred on the origin, its half circle ends at (-5, 0); this edge goes back to
    // (5, 0), so the curve closes and can bound the fills.
    closing->number = 2, closing->x = {-5, 5}, closing->y = {0, 0};
    d.curveMembers.push_back(std::move(closing));
    auto inFigure = std::make_unique<SxfLine>();
    inFigure->layer = 2, inFigure->color = 8, inFigure->type = 2, inFigure->line_width = 3, inFigure->end_x = 1;
    d.figureFeatures.push_back(std::move(inFigure));
}

// The parameter is the file mode, so one test body holds both forms to the same expectations.
class SxfFileRoundTrip : public ::testing::TestWithParam<int> {};

// Writes the tables, then a curve, a figure and the sheet, closes the file and reads it all back
// with a second object. Tables come first because features refer to their codes, and the curve and
// the figure come before the sheet because the sheet's fills and its placement refer to them.
TEST_P(SxfFileRoundTrip, EveryRecordComesBackFieldForField)
{
    const int mode = GetParam();
    const bool sfc = mode == kSxfFeatureMode;
    SxfTestDrawing d;
    d.longName = SxfTestLongName();
    SxfTestFill(d, true);
    const std::string path = ::testing::TempDir() + (sfc ? "/sxf_round.sfc" : "/sxf_round.p21");

    SxfFile w;
    ASSERT_EQ(0, w.OpenWrite(path, mode, 1e-5, 1e-11, 2, "", "", "GYZCAD9"));
    SxfTableEntry layer1 = SxfTestTable(kSxfLayer);
    SetSxfName(layer1.layer.name, d.longName);
    // Layers are numbered in the order they are written, starting at 1.
    EXPECT_EQ(1, w.WriteTable(kSxfLayer, layer1));
    SxfTableEntry layer2 = SxfTestTable(kSxfLayer);
    SetSxfName(layer2.layer.name, SxfTestSjis("タ"));
    // The other layer leaves lflag alone and is expected to read back as 1, so both values are
    // covered.
    layer2.layer.lflag = 0;
    EXPECT_EQ(2, w.WriteTable(kSxfLayer, layer2));
    SxfTableEntry red = SxfTestTable(kSxfPredefinedColour);
    SetSxfName(red.predefinedColour.name, "red");
    // Predefined colours have fixed codes that do not follow the writing order: red is the first
    // colour written here and still gets 2, white gets 8 and deeppink 9.
    EXPECT_EQ(2, w.WriteTable(kSxfPredefinedColour, red));
    SxfTableEntry white = SxfTestTable(kSxfPredefinedColour);
    SetSxfName(white.predefinedColour.name, "white");
    EXPECT_EQ(8, w.WriteTable(kSxfPredefinedColour, white));
    SxfTableEntry pink = SxfTestTable(kSxfPredefinedColour);
    SetSxfName(pink.predefinedColour.name, "deeppink");
    EXPECT_EQ(9, w.WriteTable(kSxfPredefinedColour, pink));
    SxfTableEntry user = SxfTestTable(kSxfUserColour);
    user.userColour = {0, 0, 254};
    // User colours are numbered from 17, above the codes of the predefined ones.
    EXPECT_EQ(17, w.WriteTable(kSxfUserColour, user));
    // The codes are not checked here; the read side expects 1 for continuous and 2 for dashed, and
    // features already use them by those numbers.
    for (const char* n : {"continuous", "dashed"}) {
        SxfTableEntry lt = SxfTestTable(kSxfPredefinedLineType);
        SetSxfName(lt.predefinedLineType.name, n);
        w.WriteTable(kSxfPredefinedLineType, lt);
    }
    SxfTableEntry ult = SxfTestTable(kSxfUserLineType);
    SetSxfName(ult.userLineType.name, "dashed_7");
    ult.userLineType.segment = 4;
    ult.userLineType.pitch[0] = 8, ult.userLineType.pitch[1] = 1, ult.userLineType.pitch[2] = 0.25, ult.userLineType.pitch[3] = 1.5;
    EXPECT_EQ(17, w.WriteTable(kSxfUserLineType, ult));
    SxfTableEntry w1 = SxfTestTable(kSxfLineWidth);
    w1.width.width = 0.13;
    // Standard widths have fixed codes, 0.13 giving 1 and 0.25 giving 3, whereas 0.3 is not one of
    // them and takes the first free code from 11 on.
    EXPECT_EQ(1, w.WriteTable(kSxfLineWidth, w1));
    SxfTableEntry w3 = SxfTestTable(kSxfLineWidth);
    w3.width.width = 0.25;
    EXPECT_EQ(3, w.WriteTable(kSxfLineWidth, w3));
    SxfTableEntry w11 = SxfTestTable(kSxfLineWidth);
    w11.width.width = 0.3;
    EXPECT_EQ(11, w.WriteTable(kSxfLineWidth, w11));
    SxfTableEntry f1 = SxfTestTable(kSxfTextFont);
    SetSxfName(f1.font.name, "TOV-CAD");
    EXPECT_EQ(1, w.WriteTable(kSxfTextFont, f1));
    SxfTableEntry f2 = SxfTestTable(kSxfTextFont);
    SetSxfName(f2.font.name, SxfTestSjis("ＭＳ ゴシック"));
    EXPECT_EQ(2, w.WriteTable(kSxfTextFont, f2));

    SxfCompositeCurve curve;
    curve.color = 2, curve.type = 1, curve.line_width = 3, curve.flag = 0;
    // The writer counts assemblies in the order they are started, whatever their type: curve 1,
    // figure 2, sheet 3. The reader numbers the same three as 2, 3 and 1.
    EXPECT_EQ(1, w.WriteAssemblyName(kSxfCompositeCurve, curve));
    for (auto& m : d.curveMembers) EXPECT_GT(w.WriteNextFeature(m->Kind(), *m), 0);
    SxfFigureDefinition figure;
    SetSxfName(figure.name, d.longName);
    figure.flag = 4;
    // Starting the figure ends the curve, so the curve's members have to be written before this
    // call. In the same way the figure is ended by the start of the sheet, before it is placed
    // there.
    EXPECT_EQ(2, w.WriteAssemblyName(kSxfCompositeFigure, figure));
    for (auto& f : d.figureFeatures) EXPECT_GT(w.WriteNextFeature(f->Kind(), *f), 0);
    SxfSheet sheet;
    SetSxfName(sheet.name, SxfTestSjis("平面図"));
    sheet.type = 9, sheet.orient = 1, sheet.x = 1000, sheet.y = 700;
    EXPECT_EQ(3, w.WriteAssemblyName(kSxfSheet, sheet));
    for (auto& f : d.sheetFeatures) EXPECT_GT(w.WriteNextFeature(f->Kind(), *f), 0) << f->Kind();
    // The file reaches the disk only in Close, so the reading below depends on this having
    // succeeded.
    ASSERT_EQ(0, w.Close());

    SxfFile r;
    ASSERT_EQ(0, r.OpenRead(path, mode, 1e-5, 1e-11, 2));
    int end = 0;
    SxfTableEntry e;
    EXPECT_EQ(1, r.ReadTable(kSxfLayer, e, end));
    EXPECT_EQ(SxfNameView(layer1.layer.name), SxfNameView(e.layer.name));
    // 255 rather than 256 shows that the double-byte character at the cut was dropped whole.
    EXPECT_EQ(255u, SxfNameView(e.layer.name).size());
    EXPECT_EQ(1, e.layer.lflag);
    EXPECT_EQ(2, r.ReadTable(kSxfLayer, e, end));
    EXPECT_EQ(SxfTestSjis("タ"), SxfNameView(e.layer.name));
    EXPECT_EQ(0, e.layer.lflag);
    // The flag comes together with the last entry, not with a further call that finds nothing.
    EXPECT_EQ(1, end);
    EXPECT_EQ(2, r.ReadTable(kSxfPredefinedColour, e, end));
    EXPECT_EQ(8, r.ReadTable(kSxfPredefinedColour, e, end));
    EXPECT_EQ(9, r.ReadTable(kSxfPredefinedColour, e, end));
    EXPECT_EQ("deeppink", SxfNameView(e.predefinedColour.name));
    EXPECT_EQ(1, end);
    EXPECT_EQ(17, r.ReadTable(kSxfUserColour, e, end));
    EXPECT_EQ(254, e.userColour.blue);
    EXPECT_EQ(1, r.ReadTable(kSxfPredefinedLineType, e, end));
    EXPECT_EQ(2, r.ReadTable(kSxfPredefinedLineType, e, end));
    EXPECT_EQ(17, r.ReadTable(kSxfUserLineType, e, end));
    EXPECT_EQ("dashed_7", SxfNameView(e.userLineType.name));
    EXPECT_EQ(4, e.userLineType.segment);
    EXPECT_DOUBLE_EQ(1.5, e.userLineType.pitch[3]);
    EXPECT_EQ(1, r.ReadTable(kSxfLineWidth, e, end));
    EXPECT_EQ(3, r.ReadTable(kSxfLineWidth, e, end));
    EXPECT_EQ(11, r.ReadTable(kSxfLineWidth, e, end));
    EXPECT_DOUBLE_EQ(0.3, e.width.width);
    EXPECT_EQ(1, r.ReadTable(kSxfTextFont, e, end));
    EXPECT_EQ(2, r.ReadTable(kSxfTextFont, e, end));
    EXPECT_EQ(SxfTestSjis("ＭＳ ゴシック"), SxfNameView(e.font.name));

    std::unique_ptr<SxfAssembly> a;
    // The curve was 1 for the writer and is 2 here, since the reader gives the sheet number 1.
    EXPECT_EQ(2, r.ReadAssemblyName(kSxfCompositeCurve, a, end));
    ASSERT_TRUE(a);
    // The cast relies on the type asked for in the call above. The reference is valid only while a
    // holds this record; the next successful ReadAssemblyName replaces it.
    const auto& readCurve = static_cast<SxfCompositeCurve&>(*a);
    EXPECT_EQ(0, readCurve.flag);
    EXPECT_EQ(2, readCurve.color);
    EXPECT_EQ(3, readCurve.line_width);
    std::string kind;
    std::unique_ptr<SxfFeature> f;
    for (auto& m : d.curveMembers) {
        // Stops the test on a failed read, because the record is used on the next lines and could
        // be missing.
        ASSERT_GT(r.ReadNextFeature(kind, f, end), 0);
        ASSERT_TRUE(f);
        SxfTestExpectSame(*m, *f);
    }
    EXPECT_EQ(1, end);
    EXPECT_EQ(3, r.ReadAssemblyName(kSxfCompositeFigure, a, end));
    EXPECT_EQ(SxfNameView(figure.name), SxfNameView(static_cast<SxfFigureDefinition&>(*a).name));
    EXPECT_EQ(4, static_cast<SxfFigureDefinition&>(*a).flag);
    for (auto& m : d.figureFeatures) {
        ASSERT_GT(r.ReadNextFeature(kind, f, end), 0);
        SxfTestExpectSame(*m, *f);
    }
    EXPECT_EQ(1, r.ReadAssemblyName(kSxfSheet, a, end));
    const auto& readSheet = static_cast<SxfSheet&>(*a);
    EXPECT_EQ(SxfTestSjis("平面図"), SxfNameView(readSheet.name));
    EXPECT_EQ(9, readSheet.type);
    EXPECT_EQ(1000, readSheet.x);
    EXPECT_EQ(700, readSheet.y);
    // Fills name their boundary by the number the reader gives the curve.
    for (auto& m : d.sheetFeatures) {
        // The expected records are changed in place from the writer's number 1 to the reader's 2.
        // The casts pick out the four fill kinds; for the other kinds they give null and the
        // record stays as it was written.
        if (auto* fc = dynamic_cast<SxfFillColour*>(m.get())) fc->out_id = 2;
        if (auto* fh = dynamic_cast<SxfFillHatching*>(m.get())) fh->out_id = 2;
        if (auto* eh = dynamic_cast<SxfExternalHatch*>(m.get())) eh->out_id = 2;
        if (auto* ft = dynamic_cast<SxfFillTiles*>(m.get())) ft->out_id = 2;
        ASSERT_GT(r.ReadNextFeature(kind, f, end), 0) << m->Kind();
        EXPECT_EQ(m->Kind(), kind);
        SxfTestExpectSame(*m, *f);
    }
    EXPECT_EQ(1, end);
    EXPECT_EQ(0, r.Close());
}

INSTANTIATE_TEST_SUITE_P(BothForms, SxfFileRoundTrip, ::testing::Values(kSxfFeatureMode, kSxfAp202Mode));

// Fills each table to its limit with the number expected at each step, then goes one further. The
// codes are checked exactly because features store them.
TEST(SxfFileNumbers, TablesGiveTheLibraryCodesAndRefuseBeyondTheirLimits)
{
    SxfFile w;
    ASSERT_EQ(0, w.OpenWrite(::testing::TempDir() + "/sxf_numbers.sfc", kSxfFeatureMode, 1e-5, 1e-11, 2, "", "", "GYZCAD9"));
    for (int i = 1; i <= 256; ++i) {
        SxfTableEntry e = SxfTestTable(kSxfLayer);
        SetSxfName(e.layer.name, "L" + std::to_string(i));
        ASSERT_EQ(i, w.WriteTable(kSxfLayer, e));
    }
    SxfTableEntry extra = SxfTestTable(kSxfLayer);
    SetSxfName(extra.layer.name, "L257");
    // 256 layers are accepted and the next one is refused; the refusal leaves a single message in
    // the queue.
    EXPECT_EQ(kSxfErrTooManyLayers, w.WriteTable(kSxfLayer, extra));
    std::string feature, text;
    int number = 0;
    // The queue gives the number without its sign: the result -20008 is popped as 20008, and the
    // second call answers 1 for an empty queue.
    EXPECT_EQ(20008, w.PopMessage(feature, number, text));
    EXPECT_EQ("layer_feature", feature);
    EXPECT_EQ(1, w.PopMessage(feature, number, text));

    SxfTableEntry red = SxfTestTable(kSxfPredefinedColour);
    SetSxfName(red.predefinedColour.name, "red");
    EXPECT_EQ(2, w.WriteTable(kSxfPredefinedColour, red));
    // Writing a predefined colour again gives its code a second time and is no error, unlike a
    // repeated user line type name below.
    EXPECT_EQ(2, w.WriteTable(kSxfPredefinedColour, red));
    SxfTableEntry notOne = SxfTestTable(kSxfPredefinedColour);
    // Predefined names are matched with their case, so "Red" is not taken for "red".
    SetSxfName(notOne.predefinedColour.name, "Red");
    EXPECT_EQ(kSxfErrNotPredefinedColour, w.WriteTable(kSxfPredefinedColour, notOne));
    // Codes run from 17 to 256, so 240 user colours fit and one more is refused.
    for (int i = 0; i < 240; ++i) {
        SxfTableEntry u = SxfTestTable(kSxfUserColour);
        u.userColour = {i, 0, 0};
        ASSERT_EQ(17 + i, w.WriteTable(kSxfUserColour, u));
    }
    SxfTableEntry u241 = SxfTestTable(kSxfUserColour);
    EXPECT_EQ(kSxfErrTooManyColours, w.WriteTable(kSxfUserColour, u241));

    SxfTableEntry dashed = SxfTestTable(kSxfPredefinedLineType);
    SetSxfName(dashed.predefinedLineType.name, "dashed");
    EXPECT_EQ(2, w.WriteTable(kSxfPredefinedLineType, dashed));
    // Codes run from 17 to 32, which makes 16 user line types.
    for (int i = 0; i < 16; ++i) {
        SxfTableEntry lt = SxfTestTable(kSxfUserLineType);
        SetSxfName(lt.userLineType.name, "u" + std::to_string(i));
        lt.userLineType.segment = 2;
        lt.userLineType.pitch[0] = lt.userLineType.pitch[1] = 1;
        ASSERT_EQ(17 + i, w.WriteTable(kSxfUserLineType, lt));
    }
    // The table is full from here on, and the three calls show which check comes first. The used
    // name "u15" is reported as a duplicate, the new name "u17" as one too many, and a segment
    // count of 3 as a wrong count, not as a full table.
    SxfTableEntry lt17 = SxfTestTable(kSxfUserLineType);
    SetSxfName(lt17.userLineType.name, "u15");
    lt17.userLineType.segment = 2;
    lt17.userLineType.pitch[0] = lt17.userLineType.pitch[1] = 1;
    EXPECT_EQ(kSxfErrDuplicateName, w.WriteTable(kSxfUserLineType, lt17));
    SetSxfName(lt17.userLineType.name, "u17");
    EXPECT_EQ(kSxfErrTooManyLineTypes, w.WriteTable(kSxfUserLineType, lt17));
    lt17.userLineType.segment = 3;
    EXPECT_EQ(kSxfErrSegmentCount, w.WriteTable(kSxfUserLineType, lt17));

    const double widths[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0, 0.3, 0.4, 0.6, 0.8, 0.9, 1.2};
    // The nine standard widths take 1 to 9 and the six others 11 to 16; code 10 is not given to
    // any width here.
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < 15; ++i) {
        SxfTableEntry e = SxfTestTable(kSxfLineWidth);
        e.width.width = widths[i];
        EXPECT_EQ(codes[i], w.WriteTable(kSxfLineWidth, e));
    }
    SxfTableEntry wide = SxfTestTable(kSxfLineWidth);
    wide.width.width = 3.0;
    EXPECT_EQ(kSxfErrTooManyWidths, w.WriteTable(kSxfLineWidth, wide));
    // The table is still full, yet a width of zero is reported as a bad width: the value is looked
    // at before the room.
    wide.width.width = 0.0;
    EXPECT_EQ(kSxfErrWidth, w.WriteTable(kSxfLineWidth, wide));
    w.Close();
}

// Checks in both forms that a refused feature leaves nothing in the file and does not stop the
// ones after it.
TEST(SxfFileNumbers, AFeatureOnAnUndefinedLayerFailsAloneWithItsMessage)
{
    for (int mode : {kSxfFeatureMode, kSxfAp202Mode}) {
        SxfFile w;
        const std::string path = ::testing::TempDir() + "/sxf_layer7." + (mode == kSxfFeatureMode ? "sfc" : "p21");
        ASSERT_EQ(0, w.OpenWrite(path, mode, 1e-5, 1e-11, 2, "", "", "GYZCAD9"));
        for (int i = 1; i <= 6; ++i) {
            SxfTableEntry e = SxfTestTable(kSxfLayer);
            // Each layer is named by its own code, which lets the read side tell by name which
            // layer the line was on, even when its code has changed.
            SetSxfName(e.layer.name, std::to_string(i));
            w.WriteTable(kSxfLayer, e);
        }
        SxfTableEntry c = SxfTestTable(kSxfPredefinedColour);
        SetSxfName(c.predefinedColour.name, "white");
        w.WriteTable(kSxfPredefinedColour, c);
        SxfTableEntry lt = SxfTestTable(kSxfPredefinedLineType);
        SetSxfName(lt.predefinedLineType.name, "continuous");
        w.WriteTable(kSxfPredefinedLineType, lt);
        SxfTableEntry wd = SxfTestTable(kSxfLineWidth);
        wd.width.width = 0.25;
        w.WriteTable(kSxfLineWidth, wd);
        SxfSheet sheet;
        SetSxfName(sheet.name, "S");
        w.WriteAssemblyName(kSxfSheet, sheet);
        SxfLine bad;
        // All codes but the layer are defined (colour 8, line type 1, width 3), so the layer alone
        // causes the refusal.
        bad.layer = 7, bad.color = 8, bad.type = 1, bad.line_width = 3, bad.end_x = 1;
        EXPECT_EQ(kSxfErrLayerCode, w.WriteNextFeature("LINE", bad));
        std::string feature, text;
        int number = 0;
        EXPECT_EQ(30003, w.PopMessage(feature, number, text));
        EXPECT_EQ("LINE", feature);
        EXPECT_FALSE(text.empty());
        // Differs from the refused line only in its layer, and so proves that the writer still
        // accepts features after a failure.
        SxfLine good = bad;
        good.layer = 6;
        EXPECT_GT(w.WriteNextFeature("LINE", good), 0);
        // The layer is valid now and colour 5 was never written to the table, so this time the
        // colour is reported.
        bad.layer = 1, bad.color = 5;
        EXPECT_EQ(kSxfErrColourCode, w.WriteNextFeature("LINE", bad));
        ASSERT_EQ(0, w.Close());
        SxfFile r;
        ASSERT_EQ(0, r.OpenRead(path, mode, 1e-5, 1e-11, 2));
        // The AP202 form keeps only the layers that hold features; codes
        // follow the order of the layers in the file.
        std::vector<std::string> layers;
        SxfTableEntry e;
        int end = 0;
        // Two ways out are needed: a negative result stops the loop on an empty table, and the end
        // flag stops it after the last entry, before a call that would find nothing left.
        while (r.ReadTable(kSxfLayer, e, end) > 0) {
            layers.push_back(std::string(SxfNameView(e.layer.name)));
            if (end) break;
        }
        std::unique_ptr<SxfAssembly> a;
        ASSERT_EQ(1, r.ReadAssemblyName(kSxfSheet, a, end));
        std::string kind;
        std::unique_ptr<SxfFeature> f;
        ASSERT_GT(r.ReadNextFeature(kind, f, end), 0);
        // The end flag comes with the first feature, so neither refused line was written.
        EXPECT_EQ(1, end);
        const int layer = static_cast<SxfLine&>(*f).layer;
        ASSERT_TRUE(layer >= 1 && layer <= static_cast<int>(layers.size()));
        // The code is turned into a name before the check. In the feature form the line reads back
        // on layer 6 of 6; in the AP202 form it is on layer 1 of 1, and the name is "6" in both.
        EXPECT_EQ("6", layers[layer - 1]);
        EXPECT_EQ(mode == kSxfFeatureMode ? 6u : 1u, layers.size());
    }
}

// Each type of assembly is asked for in the reader's own order, and its features are read before
// the next assembly is requested, because ReadNextFeature works on the current one.
TEST(SxfFileOrder, AssembliesComeOutCurvesFiguresThenTheSheetWhateverTheFileOrder)
{
    SxfFile r;
    ASSERT_EQ(0, r.OpenReadMemory(SxfTestRead("order.sfc"), kSxfFeatureMode, 1e-5, 1e-11, 2));
    int end = 0;
    SxfTableEntry e;
    EXPECT_EQ(8, r.ReadTable(kSxfPredefinedColour, e, end));
    EXPECT_EQ(1, r.ReadTable(kSxfLayer, e, end));
    EXPECT_EQ("S-1", SxfNameView(e.layer.name));
    std::unique_ptr<SxfAssembly> a;
    std::string kind;
    std::unique_ptr<SxfFeature> f;
    // Number 1 is kept for the sheet even though the curve is handed out first, so curves start at
    // 2 and figures follow them.
    EXPECT_EQ(2, r.ReadAssemblyName(kSxfCompositeCurve, a, end));
    ASSERT_GT(r.ReadNextFeature(kind, f, end), 0);
    EXPECT_EQ("ARC", kind);
    EXPECT_EQ(3, r.ReadAssemblyName(kSxfCompositeFigure, a, end));
    EXPECT_EQ("part", SxfNameView(static_cast<SxfFigureDefinition&>(*a).name));
    ASSERT_GT(r.ReadNextFeature(kind, f, end), 0);
    EXPECT_EQ("LINE", kind);
    EXPECT_EQ(1, r.ReadAssemblyName(kSxfSheet, a, end));
    ASSERT_GT(r.ReadNextFeature(kind, f, end), 0);
    EXPECT_EQ("SFIG_LOCATE", kind);
    // The bad feature of the sheet fails alone; the one after it is read.
    EXPECT_LT(r.ReadNextFeature(kind, f, end), 0);
    std::string feature, text;
    int number = 0;
    // Above 1 means that a message was queued, since 1 is the answer of an empty queue. The text
    // is CP932 and is converted before the search for the words that mark a line number.
    EXPECT_GT(r.PopMessage(feature, number, text), 1);
    EXPECT_NE(std::string::npos, platform::cp932_to_utf8(text).find("行目"));
    ASSERT_GT(r.ReadNextFeature(kind, f, end), 0);
    EXPECT_EQ("TEXT", kind);
    EXPECT_EQ("PLAN", SxfNameView(static_cast<SxfText&>(*f).str));
    EXPECT_EQ(1, end);
}

// The two fixtures hold the same drawing, so one set of expectations serves both; only the font
// name and the text differ, and they are checked for the AP202 file.
TEST(SxfFileExamples, TheSheetsExampleFilesReadAsTheDrawingTheyDescribe)
{
    for (const char* name : {"sheet_example.p21", "sheet_example.sfc"}) {
        const bool p21 = std::string(name).find("p21") != std::string::npos;
        SxfFile r;
        ASSERT_EQ(0, r.OpenReadMemory(SxfTestRead(name), p21 ? kSxfAp202Mode : kSxfFeatureMode, 1e-5, 1e-11, 2)) << name;
        int end = 0;
        SxfTableEntry e;
        EXPECT_EQ(1, r.ReadTable(kSxfLayer, e, end));
        EXPECT_EQ("S-1", SxfNameView(e.layer.name));
        EXPECT_EQ(8, r.ReadTable(kSxfPredefinedColour, e, end));
        EXPECT_EQ(1, r.ReadTable(kSxfPredefinedLineType, e, end));
        EXPECT_EQ(3, r.ReadTable(kSxfLineWidth, e, end));
        EXPECT_EQ(1, r.ReadTable(kSxfTextFont, e, end));
        if (p21) {
            EXPECT_EQ(platform::utf8_to_cp932("ゴシック"), SxfNameView(e.font.name));
        }
        std::unique_ptr<SxfAssembly> a;
        ASSERT_EQ(1, r.ReadAssemblyName(kSxfSheet, a, end));
        const auto& sheet = static_cast<SxfSheet&>(*a);
        EXPECT_EQ("PLAN", SxfNameView(sheet.name));
        EXPECT_EQ(3, sheet.type);
        EXPECT_EQ(1, sheet.orient);
        std::string kind;
        std::unique_ptr<SxfFeature> f;
        ASSERT_GT(r.ReadNextFeature(kind, f, end), 0);
        ASSERT_EQ("LINE", kind);
        // Refers into the record held by f, so it must not be used after the next ReadNextFeature,
        // which puts the arc in its place.
        const auto& line = static_cast<SxfLine&>(*f);
        EXPECT_EQ(1, line.layer);
        EXPECT_EQ(8, line.color);
        EXPECT_EQ(3, line.line_width);
        EXPECT_DOUBLE_EQ(100.0, line.end_x);
        ASSERT_GT(r.ReadNextFeature(kind, f, end), 0);
        ASSERT_EQ("ARC", kind);
        // Angles are compared with a tolerance because the AP202 form holds them in radians.
        EXPECT_NEAR(90.0, static_cast<SxfArc&>(*f).end_angle, 1e-9);
        ASSERT_GT(r.ReadNextFeature(kind, f, end), 0);
        ASSERT_EQ("TEXT", kind);
        const auto& text = static_cast<SxfText&>(*f);
        EXPECT_NEAR(20.0, text.text_y, 1e-9);
        EXPECT_EQ(1, text.b_pnt);
        EXPECT_DOUBLE_EQ(15.0, text.width);
        if (p21) {
            EXPECT_EQ(platform::utf8_to_cp932("平面図"), SxfNameView(text.str));
        }
        EXPECT_EQ(1, end);
    }
}

// Looks at the bytes a writer would put into the file, taken before Close, and so pins the header,
// the framing and the instance numbers exactly.
TEST(SxfFileExamples, WrittenFilesHaveTheSheetsHeaderNumberingAndFraming)
{
    SxfFile w;
    ASSERT_EQ(0, w.OpenWrite(::testing::TempDir() + "/plan.sfc", kSxfFeatureMode, 1e-5, 1e-11, 2, "", "", "EXAMPLE"));
    SxfTableEntry layer = SxfTestTable(kSxfLayer);
    SetSxfName(layer.layer.name, "S-1");
    w.WriteTable(kSxfLayer, layer);
    const std::string sfc = w.WrittenBytes();
    // The header carries only the last part of the path, plan.sfc, so it does not depend on the
    // temporary folder.
    EXPECT_EQ(0u, sfc.find("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\n\t'2;1');\nFILE_NAME('plan.sfc',"));
    EXPECT_NE(std::string::npos, sfc.find("'SCADEC_API_Ver3.30',\n\t'EXAMPLE',\n\t'');\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));"));
    EXPECT_NE(std::string::npos, sfc.find("DATA;\n\n/*SXF\n#10 = layer_feature(\\'S-1\\','1')\nSXF*/\n\n"));
    // The AP202 form starts its data with the unit instance "#10=("; the feature form must not
    // contain it, as its entries live inside comments.
    EXPECT_EQ(std::string::npos, sfc.find("#10=("));
    // The time stamp in ISO 8601's extended form, every field zero-padded
    // (a run before ten o'clock once wrote "T0:22:26").
    const size_t stampAt = sfc.find("FILE_NAME('plan.sfc',\n\t'");
    ASSERT_NE(std::string::npos, stampAt);
    // 24 is the length of the text searched for above, from FILE_NAME up to the opening quote of
    // the stamp. The 20 characters taken are the 19 of the stamp and its closing quote, which the
    // pattern also requires.
    const std::string stamp = sfc.substr(stampAt + 24, 20);
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}')"))) << stamp;
    w.Close();

    SxfFile p;
    ASSERT_EQ(0, p.OpenWrite(::testing::TempDir() + "/plan.p21", kSxfAp202Mode, 1e-5, 1e-11, 2, "", "", "EXAMPLE"));
    SxfTableEntry white = SxfTestTable(kSxfPredefinedColour);
    SetSxfName(white.predefinedColour.name, "white");
    p.WriteTable(kSxfPredefinedColour, white);
    SxfTableEntry font = SxfTestTable(kSxfTextFont);
    SetSxfName(font.font.name, platform::utf8_to_cp932("ゴシック"));
    p.WriteTable(kSxfTextFont, font);
    SxfTableEntry width = SxfTestTable(kSxfLineWidth);
    width.width.width = 0.25;
    p.WriteTable(kSxfLineWidth, width);
    const std::string p21 = p.WrittenBytes();
    EXPECT_NE(std::string::npos, p21.find("AP202_mode"));
    // Instances are numbered in tens from the unit, #10, which the width at #50 refers back to.
    // The font needs two instances, its source at #30 and itself at #40, and its four characters
    // are spelt as one run of sixteen hexadecimal digits.
    EXPECT_NE(std::string::npos, p21.find("DATA;\n#10=(\nLENGTH_UNIT()\nNAMED_UNIT(*)\nSI_UNIT(.MILLI.,.METRE.)\n);\n"
                                          "#20=DRAUGHTING_PRE_DEFINED_COLOUR('white');\n"
                                          "#30=EXTERNAL_SOURCE(IDENTIFIER('scadec'));\n"
                                          "#40=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('\\X2\\30B430B730C330AF\\X0\\'),#30);\n"
                                          "#50=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.250000),#10);\n"));
    p.Close();
}

// The sheet's example drawing written through the layer: the same bytes as
// the sheet's example files but for the time stamp (and the sheet's blanks
// where the header's continuation lines have tabs).
std::string SxfTestNormalised(std::string s)
{
    std::string out;
    std::size_t line = 0;
    std::istringstream in(s);
    std::string l;
    while (std::getline(in, l)) {
        ++line;
        if (line == 6) l = "<time>";
        std::size_t k = 0;
        while (k < l.size() && (l[k] == ' ' || l[k] == '\t')) ++k;
        // Every line gets a line feed here, so a last line with or without one gives the same
        // result.
        out += l.substr(k) + "\n";
    }
    return out;
}

// The order of these calls fixes the instance numbers, and the example files are compared as text,
// so a changed order or an extra entry would no longer match them.
void SxfTestWriteExample(SxfFile& w, const std::string& font)
{
    SxfTableEntry layer = SxfTestTable(kSxfLayer);
    SetSxfName(layer.layer.name, "S-1");
    EXPECT_EQ(1, w.WriteTable(kSxfLayer, layer));
    SxfTableEntry white = SxfTestTable(kSxfPredefinedColour);
    SetSxfName(white.predefinedColour.name, "white");
    EXPECT_EQ(8, w.WriteTable(kSxfPredefinedColour, white));
    SxfTableEntry cont = SxfTestTable(kSxfPredefinedLineType);
    SetSxfName(cont.predefinedLineType.name, "continuous");
    EXPECT_EQ(1, w.WriteTable(kSxfPredefinedLineType, cont));
    SxfTableEntry width = SxfTestTable(kSxfLineWidth);
    width.width.width = 0.25;
    EXPECT_EQ(3, w.WriteTable(kSxfLineWidth, width));
    SxfTableEntry f = SxfTestTable(kSxfTextFont);
    SetSxfName(f.font.name, font);
    EXPECT_EQ(1, w.WriteTable(kSxfTextFont, f));
    SxfSheet sheet;
    SetSxfName(sheet.name, "PLAN");
    sheet.type = 3, sheet.orient = 1;
    EXPECT_EQ(1, w.WriteAssemblyName(kSxfSheet, sheet));
    SxfLine line;
    line.layer = 1, line.color = 8, line.type = 1, line.line_width = 3, line.end_x = 100;
    EXPECT_GT(w.WriteNextFeature("LINE", line), 0);
    SxfArc arc;
    arc.layer = 1, arc.color = 8, arc.type = 1, arc.line_width = 3, arc.center_x = 50, arc.center_y = 50, arc.radius = 25;
    arc.start_angle = 0, arc.end_angle = 90;
    EXPECT_GT(w.WriteNextFeature("ARC", arc), 0);
    SxfText text;
    text.layer = 1, text.color = 8, text.font = 1, text.text_x = 10, text.text_y = 20, text.height = 5, text.width = 15;
    // The font name also picks the text: the feature form example uses "Gothic" with PLAN, the
    // AP202 one the Japanese font with a Japanese title.
    SetSxfName(text.str, font == "Gothic" ? std::string("PLAN") : platform::utf8_to_cp932("平面図"));
    EXPECT_GT(w.WriteNextFeature("TEXT", text), 0);
}

TEST(SxfFileExamples, TheExampleDrawingIsWrittenAsTheSheetsFiles)
{
    for (int mode : {kSxfAp202Mode, kSxfFeatureMode}) {
        const bool p21 = mode == kSxfAp202Mode;
        // The file has to be called plan, because its name goes into the header and is compared
        // with the one in the example file.
        const std::string path = ::testing::TempDir() + (p21 ? "/plan.p21" : "/plan.sfc");
        SxfFile w;
        ASSERT_EQ(0, w.OpenWrite(path, mode, 1e-5, 1e-11, 2, "", "", "EXAMPLE"));
        SxfTestWriteExample(w, p21 ? platform::utf8_to_cp932("ゴシック") : std::string("Gothic"));
        ASSERT_EQ(0, w.Close());
        std::ifstream in(path, std::ios::binary);
        std::stringstream written;
        written << in.rdbuf();
        EXPECT_EQ(SxfTestNormalised(SxfTestRead(p21 ? "sheet_example.p21" : "sheet_example.sfc")), SxfTestNormalised(written.str()));
    }
}

TEST(SxfFileWrite, AFileOfMoreThanAMegabyteComesOutWholeAndInOrder)
{
    for (int mode : {kSxfFeatureMode, kSxfAp202Mode}) {
        const bool p21 = mode == kSxfAp202Mode;
        const std::string path = ::testing::TempDir() + (p21 ? "/large.p21" : "/large.sfc");
        SxfFile w;
        ASSERT_EQ(0, w.OpenWrite(path, mode, 1e-5, 1e-11, 2, "", "", "LARGE"));
        SxfTestWriteExample(w, "Gothic");
        // The counts need an average of at least 210 bytes for a line in the AP202 form and 88 in
        // the feature form to pass 1048576 bytes; the size check after the close guards this.
        const int kLines = p21 ? 5000 : 12000;  // both over 1 MiB
        SxfLine line;
        line.layer = 1, line.color = 8, line.type = 1, line.line_width = 3;
        for (int i = 0; i < kLines; ++i) {
            // start_x carries the index of the line, so the reading below can tell a lost, doubled
            // or moved line. The end is always 0.5 further along x, so no line has zero length.
            line.start_x = i, line.end_x = i + 0.5, line.end_y = -i;
            ASSERT_GT(w.WriteNextFeature("LINE", line), 0);
        }
        // Taken while the sheet is still open; asking for the bytes must not disturb the writing
        // that Close finishes.
        const std::string before = w.WrittenBytes();
        ASSERT_EQ(0, w.Close());
        std::ifstream in(path, std::ios::binary);
        std::stringstream written;
        written << in.rdbuf();
        const std::string file = written.str();
        EXPECT_GT(file.size(), std::size_t{1} << 20);  // more than one part of the data section
        // What was written before the close, the end lines aside, begins the
        // file (the close ends the sheet after it).
        const std::string kEnd = "ENDSEC;\nEND-ISO-10303-21;\n";
        // Keeps the subtraction below from wrapping around, as the sizes are unsigned.
        ASSERT_GT(before.size(), kEnd.size());
        // Both sides are normalised because the time stamp may move on between this copy and the
        // close.
        const std::string start = SxfTestNormalised(before.substr(0, before.size() - kEnd.size()));
        EXPECT_TRUE(SxfTestNormalised(file).compare(0, start.size(), start) == 0) << mode;
        SxfFile r;
        ASSERT_EQ(0, r.OpenReadMemory(file, mode, 1e-5, 1e-11, 2));
        std::unique_ptr<SxfAssembly> sheet;
        int end = 0;
        ASSERT_GT(r.ReadAssemblyName(kSxfSheet, sheet, end), 0);
        std::vector<double> xs;
        std::string kind;
        std::unique_ptr<SxfFeature> f;
        int fend = 0;
        // The bound ends the loop even if the end flag never comes. The sheet holds three example
        // features and the written lines, so a correct file stops well before it.
        for (int k = 0; !fend && k <= kLines + 10; ++k) {
            const int got = r.ReadNextFeature(kind, f, fend);
            ASSERT_GT(got, 0) << mode << " " << k;
            // The arc and the text of the example drawing are passed over.
            if (kind == "LINE") xs.push_back(static_cast<SxfLine&>(*f).start_x);
        }
        ASSERT_EQ(xs.size(), static_cast<std::size_t>(kLines) + 1) << mode;  // the example's line first
        // Shifted by one because the example's own line was written before the numbered ones.
        for (int i = 0; i < kLines; ++i) ASSERT_EQ(xs[static_cast<std::size_t>(i) + 1], i) << mode;
        r.Close();
        // Takes the large file away again; a run that stops at an assertion above leaves it in the
        // temporary folder.
        std::remove(path.c_str());
    }
}

// The general formatter the length spelling must equal byte for byte.
std::string SxfTestLengthOracle(double v)
{
    // NaN and the infinities are written as zero, since an exchange file has no spelling for them.
    if (!std::isfinite(v)) v = 0.0;
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    // to_chars adds no end zero, so the length has to come from the pointer it returns.
    return std::string(buf, r.ptr);
}

TEST(SxfFileValues, LengthsAreSpeltAsTheGeneralFormatterSpellsThem)
{
    // Chosen around the places where a quick spelling can go wrong: signed zeros, small negatives
    // that round to "-0.000000", values near half of the last decimal, carries such as
    // 999999.9999995, and numbers too large for an integer of millionths.
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 1e-300, -1e-300, 4e-7, 5e-7, 6e-7, -4e-7, -5e-7,
                                  4.999999e-7, 5.000001e-7, 1e-6, 0.0000015, 0.0000025, 2.675, 1.0000005, 999999.9999995,
                                  999999.999999, 1e6, -1e6, 1e6 - 1e-7, 1e15, -1e15, 1e300, -1e300, 123456.7890125,
                                  std::nan(""), HUGE_VAL, -HUGE_VAL, 0.1, 0.2, 0.3, 1.0 / 3.0, -2.0 / 3.0};
    // Integers, and values on and beside the halves of the sixth decimal.
    for (long long i = -2000; i <= 2000; ++i) {
        values.push_back(static_cast<double>(i));
        // For i = 1 this is 0.0000015, halfway between 0.000001 and 0.000002. The doubles right
        // beside it are added as well, because a difference in the last bit can decide which way
        // the value is rounded.
        const double half = (static_cast<double>(i) + 0.5) * 1e-6;
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1.0));
        values.push_back(static_cast<double>(i) * 1000.0 + 0.0000005);
    }
    // Random magnitudes from 10^-9 to 10^9 and random bit patterns.
    std::mt19937_64 rng(20261220);
    // The generator above has a fixed seed, so a run uses the same sequence each time and a
    // reported value can be met again. The power of ten is drawn evenly, which gives small numbers
    // as much weight as large ones.
    std::uniform_real_distribution<double> exponent(-9.0, 9.0);
    for (int k = 0; k < 200000; ++k) {
        const double m = std::pow(10.0, exponent(rng));
        values.push_back(k % 2 ? m : -m);
        // The nearest whole number of millionths; adding 5e-7 then puts the value on, or as near
        // as a double allows to, a rounding half.
        const double onGrid = std::round(m * 1e6) / 1e6;
        values.push_back(onGrid + 5e-7);
        values.push_back(std::nextafter(onGrid + 5e-7, 1e300));
        uint64_t bits = rng();
        double d;
        // Copying 64 random bits into a double also brings up NaN, infinities, denormals and huge
        // exponents that the range above does not reach.
        std::memcpy(&d, &bits, sizeof d);
        values.push_back(d);
    }
    int wrong = 0;
    for (double v : values) {
        std::string got;
        AppendLengthReal(got, v);
        const std::string want = SxfTestLengthOracle(v);
        // Each mismatch is counted but only the first ten are printed, so a general error does not
        // flood the log. The hexadecimal form shows the exact double.
        if (got != want && ++wrong <= 10) ADD_FAILURE() << std::hexfloat << v << ": " << got << " != " << want;
    }
    EXPECT_EQ(wrong, 0);
    std::string nan;
    AppendLengthReal(nan, std::nan(""));
    EXPECT_EQ(nan, "0.000000");
}

TEST(SxfFileValues, RealsAndStringsAreSpeltAsTheSheetGivesThem)
{
    // Lengths have six decimals whatever their size. Angles have a fixed number of digits in all,
    // 15 from 1 upwards: 1.57079632679490 has fourteen decimals, 90.0000000000000 thirteen and
    // 420.000000000000 twelve; 0 and 0.5 keep fourteen.
    const struct {
        double v;
        const char* length;
        const char* angle;
    } cases[] = {
        {0.0, "0.000000", "0.00000000000000"},
        {-12.5, "-12.500000", "-12.5000000000000"},
        {420.0, "420.000000", "420.000000000000"},
        {1.5707963267948966, "1.570796", "1.57079632679490"},
        {0.5, "0.500000", "0.50000000000000"},
        {90.0, "90.000000", "90.0000000000000"},
    };
    for (const auto& c : cases) {
        std::string l, a;
        AppendLengthReal(l, c.v);
        AppendAngleReal(a, c.v);
        EXPECT_EQ(c.length, l);
        EXPECT_EQ(c.angle, a);
    }
    std::string s;
    AppendExchangeString(s, platform::utf8_to_cp932("a'b\\ｱ平面図c"));
    EXPECT_EQ("a''b\\\\\\X2\\FF715E73976256F3\\X0\\c", s);
    EXPECT_EQ(platform::utf8_to_cp932("a'b\\ｱ平面図c"), DecodeExchangeString(s));
    // Raw CP932, lower-case escapes, \X\hh and \S\ read as the same bytes.
    EXPECT_EQ(platform::utf8_to_cp932("平面図"), DecodeExchangeString(platform::utf8_to_cp932("平面図")));
    EXPECT_EQ(platform::utf8_to_cp932("平面図"), DecodeExchangeString("\\x2\\5e73976256f3\\x0\\"));
    EXPECT_EQ(std::string("\x95\xBD"), DecodeExchangeString("\\X\\95\\X\\BD"));
    EXPECT_EQ(std::string("\xB1"), DecodeExchangeString("\\S\\1"));
    // A user-area character has no UCS-2 form: it travels as its bytes.
    std::string user;
    AppendExchangeString(user, std::string("\xF0\x40"));
    EXPECT_EQ("\\X\\F0\\X\\40", user);
    EXPECT_EQ(std::string("\xF0\x40"), DecodeExchangeString(user));
    // Longer strings are cut at 256 bytes, never inside a character.
    std::string longer(255, 'x');
    // 255 letters and a double-byte character make 257 bytes; a plain cut at 256 would keep its
    // first byte, so 255 are expected.
    longer += platform::utf8_to_cp932("図");
    EXPECT_EQ(255u, DecodeExchangeString(longer).size());
}

TEST(SxfFileRefused, FilesThatAreNotExchangeStructuresFailAtOpenWithTheirLine)
{
    const std::string header =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\n"
        "FILE_NAME('a.p21','t',(''),(''),'v','s','');\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
    const struct {
        std::string bytes;
        int line;
    } cases[] = {
        {header + "#10=LINE(' ',#20,#30);\n", 9},                                 // no ENDSEC;
        {header + "#10=DRAUGHTING_PRE_DEFINED_COLOUR('white);\nENDSEC;\nEND-ISO-10303-21;\n", 8},  // unterminated string
        {header + "#5=LINE(1,2", 8},
        {"This is a text file.\n", 1},
        {"", 1},
        {header.substr(0, header.find("FILE_NAME")) + "FILE_SCHEMA(('X'));\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n", 0},
    };
    for (const auto& c : cases) {
        SxfFile r;
        EXPECT_LT(r.OpenReadMemory(c.bytes, kSxfAp202Mode, 1e-5, 1e-11, 2), 0) << c.bytes;
        // A refused open leaves the object closed, but its message can still be fetched.
        EXPECT_FALSE(r.IsOpen());
        std::string feature, text;
        int number = 0;
        EXPECT_GT(r.PopMessage(feature, number, text), 1);
        if (c.line > 0) {
            // The message has to begin with the line number, not merely contain it.
            EXPECT_EQ(0u, platform::cp932_to_utf8(text).find(std::to_string(c.line) + "行目")) << platform::cp932_to_utf8(text);
        }
        int end = 0;
        SxfTableEntry e;
        // Reading from the object after the failed open gives an error result and no entry.
        EXPECT_LT(r.ReadTable(kSxfLayer, e, end), 0);
    }
}

TEST(SxfFileWrite, ACloseThatCannotWriteFailsAndLeavesNothing)
{
    SxfFile w;
    const std::string path = ::testing::TempDir() + "/no_such_folder_sxf/plan.sfc";
    // Opening succeeds although the folder does not exist, because nothing is written before
    // Close. Callers therefore learn of a bad path only from the result of Close.
    ASSERT_EQ(0, w.OpenWrite(path, kSxfFeatureMode, 1e-5, 1e-11, 2, "", "", "GYZCAD9"));
    EXPECT_LT(w.Close(), 0);
    std::ifstream in(path);
    EXPECT_FALSE(in.good());
}

}  // namespace
