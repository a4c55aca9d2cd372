// Writing the AP202 form (.p21): table entries, features and assemblies as
// the ISO 10303-202 instances the SXF mapping gives, numbered 20, 30, ...
// in creation order (the unit is #10), children before their parents.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/formats/sxf_file/sxf_file_impl.h"
#include "engine/formats/sxf_file/sxf_predefined.h"

namespace {

// Shared by the radian conversions of this writer; angles arrive in degrees and are written in
// radians or as cosine and sine.
constexpr double kApwPi = 3.14159265358979323846;

// A record number becomes the "#n" form used both at the head of a record and wherever another
// record points at it, so 30 gives "#30".
std::string ApwRef(uint64_t n)
{
    std::string s = "#";
    AppendExchangeInt(s, static_cast<long long>(n));
    return s;
}

// Adds just the surrounding quotes; turning the CP932 bytes into exchange text is left to
// AppendExchangeString. Text that comes from a drawing goes through here, while the fixed names in
// this code are written with their quotes in place.
std::string ApwStr(std::string_view cp932)
{
    std::string s = "'";
    AppendExchangeString(s, cp932);
    s += '\'';
    return s;
}

// Lengths and angles have separate formatters, and the choice at a call decides how the number is
// printed. Lengths, colour parts and line directions use this one; scales, cosines, sines and
// radians use ApwAng.
std::string ApwLen(double v)
{
    std::string s;
    AppendLengthReal(s, v);
    return s;
}

std::string ApwAng(double v)
{
    std::string s;
    AppendAngleReal(s, v);
    return s;
}

// Commas go between the references only, so {20, 30} gives "(#20,#30)" and an empty vector gives
// "()".
std::string ApwRefList(const std::vector<uint64_t>& refs)
{
    std::string s = "(";
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (i) s += ',';
        s += ApwRef(refs[i]);
    }
    s += ')';
    return s;
}

// 90 degrees gives about 1.5708. Functions that take degrees convert at the point of use, so a
// value that is already in radians must not be passed to them.
double ApwRad(double deg) { return deg * kApwPi / 180.0; }

// Indexed directly by marker code 1 to 7; entry 0 only fills the place so that no subtraction is
// needed.
const char* const kApwMarkerNames[8] = {"", "asterisk", "circle", "dot", "plus", "square", "triangle", "x"};

// The ascent and descent ratios a font name carries as "-a-d" at its end
// (1 and 0 when it carries none, or when they would divide by zero).
void ApwFontRatios(std::string_view name, double& a, double& d)
{
    // The defaults go in first, so each early return below leaves a usable pair whose sum is 1.
    a = 1.0;
    d = 0.0;
    const std::size_t h2 = name.rfind('-');
    // A hyphen at position 0 leaves no room for an earlier one, and h2 - 1 would wrap round to the
    // largest size and search the whole name again.
    if (h2 == std::string_view::npos || h2 == 0) return;
    const std::size_t h1 = name.rfind('-', h2 - 1);
    if (h1 == std::string_view::npos) return;
    // For a name ending in "-0.8-0.2", sa is "0.8" and sd is "0.2". They are copied into strings
    // because strtod needs a terminating zero, which a string_view does not promise.
    const std::string sa(name.substr(h1 + 1, h2 - h1 - 1)), sd(name.substr(h2 + 1));
    char* e1 = nullptr;
    char* e2 = nullptr;
    const double va = std::strtod(sa.c_str(), &e1);
    const double vd = std::strtod(sd.c_str(), &e2);
    // Both parts must be numbers to their last character, so "-0.8-0.2b" is refused as a whole.
    // The sum test is written as a negation so that a NaN fails it too, which keeps a + d from
    // being a zero divisor in SxfTextPlacementOffset.
    if (sa.empty() || sd.empty() || *e1 || *e2 || !(va + vd > 0)) return;
    a = va;
    d = vd;
}

}  // namespace

// Shared with the reader: where the text's placement point lies.
void SxfTextPlacementOffset(std::string_view fontName, int bPnt, double height, double angleDeg, double& dx, double& dy)
{
    double a = 1.0, d = 0.0;
    ApwFontRatios(fontName, a, d);
    // With ratios 0.8 and 0.2 and height 10, k is 10 * 0.6 / 2 = 3 and t is 8. With the default
    // ratios 1 and 0 they are half the height and the full height.
    const double k = height * (a - d) / (2.0 * (a + d));
    const double t = height * a / (a + d);
    // (nx, ny) is the unit normal of the text direction, a quarter turn anticlockwise from it: (0,
    // 1) for angle 0 and (-1, 0) for 90 degrees. The shift therefore stays square to the text at
    // any rotation.
    const double nx = -std::sin(ApwRad(angleDeg)), ny = std::cos(ApwRad(angleDeg));
    // A placement code outside 1 to 9 keeps f at 0 and so gives no shift. Codes 4 to 6 move the
    // point by k against the normal and 7 to 9 by t, which is 3 and 8 in the example above.
    double f = 0.0;
    if (bPnt >= 1 && bPnt <= 3) f = k;
    else if (bPnt >= 4 && bPnt <= 6) f = -k;
    else if (bPnt >= 7 && bPnt <= 9) f = -t;
    dx = f * nx;
    dy = f * ny;
}

// Finds the unit vector along which a dimension's arrow points. dimKind 2 is an arc dimension and
// uses the centre (cx, cy) and the arrow point (ax, ay); 1 is a radius and other values a straight
// line, and both use the line from (sx, sy) to (ex, ey). When it returns false, dx and dy are left
// as the caller set them.
bool SxfArrowDirection(int dimKind, int arrow, int code, double sx, double sy, double ex, double ey, double cx, double cy,
                       double ax, double ay, double& dx, double& dy)
{
    if (code != 1 && code != 2) return false;
    double ux = 0, uy = 0;
    if (dimKind == 2) {
        const double vx = ax - cx, vy = ay - cy;
        // The arrow's position relative to the centre gives the tangent. For centre (0, 0) and an
        // arrow at (10, 0), arrow 1 with code 2 gets (0, 1), and with code 1 it gets (0, -1).
        const double n = std::hypot(vx, vy);
        if (!(n > 0)) return false;
        // Arrow 1 inward along the tangent (-v_y, v_x); arrow 2 the reverse.
        ux = -vy / n, uy = vx / n;
        if (arrow == 2) ux = -ux, uy = -uy;
        if (code == 1) ux = -ux, uy = -uy;
    } else {
        // A line of zero length has no direction, and dividing by n would give NaN, so the
        // function gives up before that.
        const double n = std::hypot(ex - sx, ey - sy);
        if (!(n > 0)) return false;
        ux = (ex - sx) / n, uy = (ey - sy) / n;
        if (dimKind == 1) {
            // The radius arrow points back along the line when inward.
            if (code == 2) ux = -ux, uy = -uy;
        } else {
            // The two flips are independent and can cancel. On a line from (0, 0) to (10, 0), code
            // 2 gives (1, 0) for arrow 1 and (-1, 0) for arrow 2; code 1 swaps them.
            if (arrow == 2) ux = -ux, uy = -uy;
            if (code == 1) ux = -ux, uy = -uy;
        }
    }
    dx = ux;
    dy = uy;
    return true;
}

// Appends one record to the body and returns its number for others to refer to. Since an argument
// is evaluated before the call, a child added inside the body expression gets the lower number and
// stands earlier in the text. C++ does not fix the order of two such calls in one expression, so a
// record with several new children needs them added in separate statements first.
uint64_t SxfFileImpl::ApAdd(std::string_view body)
{
    const uint64_t n = write->nextNumber;
    write->nextNumber += 10;
    write->body += ApwRef(n);
    write->body += '=';
    write->body += body;
    write->body += ";\n";
    return n;
}

// Writes an instance made of several partial entities, one to a line and in the order given. The
// exchange format wants the partial entities in alphabetical order of their names; nothing is
// sorted here, so callers must pass them that way. The number comes from the same counter as
// ApAdd.
uint64_t SxfFileImpl::ApAddComplex(const std::vector<std::string>& parts)
{
    const uint64_t n = write->nextNumber;
    write->nextNumber += 10;
    write->body += ApwRef(n);
    write->body += "=(\n";
    for (const std::string& p : parts) {
        write->body += p;
        write->body += '\n';
    }
    write->body += ");\n";
    return n;
}

// Writes the record for one table entry and returns its number, which features later refer to
// through the write model. Only the predefined colours use code, as a direct index into
// kSxfPredefinedColours, so it must be a valid index there.
uint64_t SxfFileImpl::ApTable(int type, const SxfTableEntry& e, int code)
{
    switch (type) {
    case kSxfPredefinedColour:
        // Codes up to 8 go out by name alone. Higher ones are written as RGB values, with the name
        // kept behind "$$SXF_" so that the entry can still be told from a user colour.
        if (code <= 8) return ApAdd("DRAUGHTING_PRE_DEFINED_COLOUR(" + ApwStr(kSxfPredefinedColours[code].name) + ")");
        return ApAdd("COLOUR_RGB(" + ApwStr(std::string("$$SXF_") + kSxfPredefinedColours[code].name) + "," +
                     ApwLen(kSxfPredefinedColours[code].red / 255.0) + "," + ApwLen(kSxfPredefinedColours[code].green / 255.0) +
                     "," + ApwLen(kSxfPredefinedColours[code].blue / 255.0) + ")");
    case kSxfUserColour:
        // Channels from 0 to 255 become fractions from 0 to 1: 255 gives 1 and 51 gives 0.2.
        return ApAdd("COLOUR_RGB(''," + ApwLen(e.userColour.red / 255.0) + "," + ApwLen(e.userColour.green / 255.0) + "," +
                     ApwLen(e.userColour.blue / 255.0) + ")");
    case kSxfPredefinedLineType:
        return ApAdd("DRAUGHTING_PRE_DEFINED_CURVE_FONT(" + ApwStr(SxfNameView(e.predefinedLineType.name)) + ")");
    case kSxfUserLineType: {
        std::vector<uint64_t> patterns;
        // The pitches are taken in pairs, one pattern record for each. Four segments give two
        // patterns; with five, the last pitch has no partner and is left out. The second bound
        // keeps i + 1 within the first eight pitches, so there are at most four patterns.
        for (int i = 0; i + 1 < e.userLineType.segment && i + 1 < 8; i += 2)
            patterns.push_back(ApAdd("CURVE_STYLE_FONT_PATTERN(" + ApwLen(e.userLineType.pitch[i]) + "," +
                                     ApwLen(e.userLineType.pitch[i + 1]) + ")"));
        return ApAdd("CURVE_STYLE_FONT(" + ApwStr(SxfNameView(e.userLineType.name)) + "," + ApwRefList(patterns) + ")");
    }
    case kSxfLineWidth:
        // The unit is referred to by its fixed number, #10, which is not handed out by ApAdd.
        return ApAdd("LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(" + ApwLen(e.width.width) + "),#10)");
    case kSxfTextFont:
        // Zero means that the source has not been added yet. ApwCtx::Scadec uses the same field,
        // so fonts, symbols and hatches share one record whichever comes first.
        if (!write->scadecSource) write->scadecSource = ApAdd("EXTERNAL_SOURCE(IDENTIFIER('scadec'))");
        return ApAdd("EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER(" + ApwStr(SxfNameView(e.font.name)) + ")," +
                     ApwRef(write->scadecSource) + ")");
    // No record is added for other types, so 1 must not be used as a reference.
    default: return 1;  // layers are written at close
    }
}

namespace {

// Building blocks for the feature writers. A helper adds its child records first and returns the
// number of the record that ties them together, ready to be passed to the next helper. It holds
// only a reference to the SxfFileImpl, whose write model must exist, and is cheap to create for
// each call.
struct ApwCtx {
    SxfFileImpl& m;
    // The source of externally defined fonts, symbols and hatches (added once).
    uint64_t Scadec()
    {
        if (!m.write->scadecSource) m.write->scadecSource = m.ApAdd("EXTERNAL_SOURCE(IDENTIFIER('scadec'))");
        return m.write->scadecSource;
    }
    uint64_t Point(double x, double y) { return m.ApAdd("CARTESIAN_POINT(' ',(" + ApwLen(x) + "," + ApwLen(y) + "))"); }
    // The angle is in degrees. name is copied as it stands, so it must bring its own quotes.
    uint64_t AngleDirection(double deg, const char* name = "' '")
    {
        return m.ApAdd(std::string("DIRECTION(") + name + ",(" + ApwAng(std::cos(ApwRad(deg))) + "," + ApwAng(std::sin(ApwRad(deg))) + "))");
    }
    // A dir of 0 stands for no direction and is written as "$", which leaves the axes unrotated.
    uint64_t Axis(uint64_t point, uint64_t dir)
    {
        return m.ApAdd("AXIS2_PLACEMENT_2D(' '," + ApwRef(point) + "," + (dir ? ApwRef(dir) : std::string("$")) + ")");
    }
    // The three arguments are table codes that index the write model's lists of record numbers
    // directly. The colour, line type and width must therefore have been written through ApTable
    // before a feature uses them.
    uint64_t CurveStyle(int colour, int type, int width)
    {
        const SxfWriteModel& w = *m.write;
        const uint64_t cs = m.ApAdd("CURVE_STYLE(' '," + ApwRef(w.lineType[type]) + "," + ApwRef(w.width[width]) + "," +
                                    ApwRef(w.colour[colour]) + ")");
        return m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(cs) + "))");
    }
    // Joins a style and a piece of geometry into a drawn curve. The returned number is what layers
    // and sheet items refer to, whereas the bare geometry is what composite curves and fills need.
    uint64_t CurveRoot(uint64_t psa, uint64_t item)
    {
        return m.ApAddComplex({"ANNOTATION_CURVE_OCCURRENCE()", "ANNOTATION_OCCURRENCE()", "DRAUGHTING_ANNOTATION_OCCURRENCE()",
                               "GEOMETRIC_REPRESENTATION_ITEM()", "REPRESENTATION_ITEM(' ')",
                               "STYLED_ITEM((" + ApwRef(psa) + ")," + ApwRef(item) + ")"});
    }
    uint64_t SymbolRoot(uint64_t psa, uint64_t item)
    {
        return m.ApAddComplex({"ANNOTATION_OCCURRENCE()", "ANNOTATION_SYMBOL_OCCURRENCE()", "DRAUGHTING_ANNOTATION_OCCURRENCE()",
                               "GEOMETRIC_REPRESENTATION_ITEM()", "REPRESENTATION_ITEM(' ')",
                               "STYLED_ITEM((" + ApwRef(psa) + ")," + ApwRef(item) + ")"});
    }
    uint64_t Circle(double cx, double cy, double r)
    {
        const uint64_t c = Point(cx, cy);
        const uint64_t ax = Axis(c, 0);
        return m.ApAdd("CIRCLE(' '," + ApwRef(ax) + "," + ApwLen(r) + ")");
    }
    // The rotation sits in the axis placement, so the angles that Trimmed later applies to this
    // ellipse count from its rotated first axis and not from the sheet's x axis.
    uint64_t Ellipse(double cx, double cy, double rx, double ry, double rot)
    {
        const uint64_t dir = AngleDirection(rot, "''");
        const uint64_t c = Point(cx, cy);
        const uint64_t ax = Axis(c, dir);
        return m.ApAdd("ELLIPSE(' '," + ApwRef(ax) + "," + ApwLen(rx) + "," + ApwLen(ry) + ")");
    }
    // a0 and a1 are in degrees and are written in radians, the angle unit declared in the
    // representation contexts. Direction 1 writes .F., so the curve runs from a0 to a1 against the
    // anticlockwise sense of its circle or ellipse; other values follow that sense.
    uint64_t Trimmed(uint64_t basis, double a0, double a1, int direction)
    {
        return m.ApAdd("TRIMMED_CURVE(' '," + ApwRef(basis) + ",(PARAMETER_VALUE(" + ApwAng(ApwRad(a0)) + ")),(PARAMETER_VALUE(" +
                       ApwAng(ApwRad(a1)) + "))," + (direction == 1 ? ".F." : ".T.") + ",.PARAMETER.)");
    }
    // Stops at the shorter of the two vectors, so a surplus x or y is dropped. The numbers are
    // appended to pts, and the last of them is returned, or 0 when there is none.
    uint64_t Points(const std::vector<double>& x, const std::vector<double>& y, std::vector<uint64_t>& pts)
    {
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) pts.push_back(Point(x[i], y[i]));
        return pts.empty() ? 0 : pts.back();
    }
    uint64_t Polyline(const std::vector<double>& x, const std::vector<double>& y)
    {
        std::vector<uint64_t> pts;
        Points(x, y, pts);
        return m.ApAdd("POLYLINE(' '," + ApwRefList(pts) + ")");
    }
    // The 3 is the degree, so the control points are expected as one start point and three more
    // for each span: 4 points for one span, 7 for two. The count is not checked. An open_close of
    // 0 is written as a closed curve.
    uint64_t Bezier(const SxfSpline& s)
    {
        std::vector<uint64_t> pts;
        Points(s.x, s.y, pts);
        return m.ApAdd("BEZIER_CURVE(' ',3," + ApwRefList(pts) + ",.UNSPECIFIED.," + (s.open_close == 0 ? ".T." : ".F.") + ",.U.)");
    }
    uint64_t ColourOf(int code) { return m.write->colour[code]; }
    // A text occurrence (TEXT, and the texts of dimensions, labels and balloons).
    uint64_t TextRoot(const SxfTextBlock& t, int colour, const char* itemName)
    {
        // The order of the steps fixes the record numbers: extent, direction, point, axis,
        // literal, then the colour and style that the occurrence joins to the literal.
        SxfWriteModel& w = *m.write;
        const uint64_t extent = m.ApAdd("PLANAR_EXTENT(' '," + ApwLen(t.width) + "," + ApwLen(t.height) + ")");
        const uint64_t dir = AngleDirection(t.angle);
        double dx = 0, dy = 0;
        // Font codes start at 1 while the vectors start at 0. A code outside the table gives "$"
        // for the font and an empty name to SxfTextPlacementOffset, which then falls back on the
        // ratios 1 and 0.
        const bool fontOk = t.font >= 1 && t.font <= static_cast<int>(w.fonts.size());
        SxfTextPlacementOffset(fontOk ? std::string_view(w.fontNames[t.font - 1]) : std::string_view(), t.b_pnt, t.height, t.angle, dx, dy);
        const uint64_t pt = Point(t.text_x + dx, t.text_y + dy);
        const uint64_t ax = Axis(pt, dir);
        static const char* const rows[3] = {"baseline", "middleline", "topline"};
        static const char* const cols[3] = {"left", "centre", "right"};
        // Placement codes run along the rows, three to a row. Code 5 gives b = 4, row 1 and column
        // 1, hence "$$SXF_middleline centre"; a code outside 1 to 9 is treated as 1.
        const int b = t.b_pnt >= 1 && t.b_pnt <= 9 ? t.b_pnt - 1 : 0;
        const std::string name = std::string("$$SXF_") + rows[b / 3] + " " + cols[b % 3];
        // The alignment is written as baseline plus the column whatever the row, because the point
        // has already been shifted. The row survives only in the literal's name, so a reader needs
        // that name to undo the shift.
        const uint64_t lit = m.ApAdd("TEXT_LITERAL_WITH_EXTENT(" + ApwStr(name) + "," + ApwStr(SxfNameView(t.str)) + "," + ApwRef(ax) +
                                     ",'baseline " + cols[b % 3] + "'," + (t.direct == 2 ? ".DOWN." : ".RIGHT.") + "," +
                                     (fontOk ? ApwRef(w.fonts[t.font - 1]) : std::string("$")) + "," + ApwRef(extent) + ")");
        const uint64_t tsf = m.ApAdd("TEXT_STYLE_FOR_DEFINED_FONT(" + ApwRef(ColourOf(colour)) + ")");
        // The box width is derived from the height alone, 4 for a height of 5; the block's real
        // width goes into the extent above. Slant and rotation are turned into radians here.
        const uint64_t ts = m.ApAddComplex({"TEXT_STYLE(' '," + ApwRef(tsf) + ")",
                                            "TEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_HEIGHT(" + ApwLen(t.height) + "),BOX_WIDTH(" +
                                                ApwLen(0.8 * t.height) + "),BOX_SLANT_ANGLE(" + ApwAng(ApwRad(t.slant)) +
                                                "),BOX_ROTATE_ANGLE(" + ApwAng(ApwRad(t.angle)) + ")))",
                                            "TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(" + ApwLen(t.spc) + "))"});
        const uint64_t psa = m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(ts) + "))");
        return m.ApAddComplex({"ANNOTATION_OCCURRENCE()", "ANNOTATION_TEXT_OCCURRENCE()", "DRAUGHTING_ANNOTATION_OCCURRENCE()",
                               "GEOMETRIC_REPRESENTATION_ITEM()", std::string("REPRESENTATION_ITEM(") + itemName + ")",
                               "STYLED_ITEM((" + ApwRef(psa) + ")," + ApwRef(lit) + ")"});
    }
    // TRIMMED_CURVE of a line from the base point's LINE, trimmed at start and end.
    uint64_t LineTrim(double bx, double by, double x1, double y1, double x2, double y2)
    {
        const uint64_t p2 = Point(x2, y2);
        const uint64_t p1 = Point(x1, y1);
        // The exact comparison is meant for callers that pass the same numbers twice, as a
        // dimension line does; the start point's record is then reused as the base. A projection
        // line whose base lies elsewhere gets a third point.
        const uint64_t base = (bx == x1 && by == y1) ? p1 : Point(bx, by);
        // The direction is left at its full length, since only the ratio of its parts counts. The
        // trim below is by the two points, so the vector's length of 1 does not limit the line.
        const uint64_t dir = m.ApAdd("DIRECTION(' ',(" + ApwLen(x2 - x1) + "," + ApwLen(y2 - y1) + "))");
        const uint64_t vec = m.ApAdd("VECTOR(' '," + ApwRef(dir) + ",1.000000)");
        const uint64_t line = m.ApAdd("LINE(' '," + ApwRef(base) + "," + ApwRef(vec) + ")");
        return m.ApAdd("TRIMMED_CURVE(' '," + ApwRef(line) + ",(" + ApwRef(p1) + "),(" + ApwRef(p2) + "),.T.,.CARTESIAN.)");
    }
    // A dimension's arrow: its role, name and the dimension curve it ends.
    uint64_t DimTerminator(const SxfArrow& a, double dx, double dy, const char* role, const char* name, int colour,
                           uint64_t& psa, uint64_t curve)
    {
        // Indexed directly by arrow code 1 to 11. Other codes are drawn with entry 1.
        static const char* const names[12] = {"",          "blanked arrow", "blanked box", "blanked dot", "dimension origin",
                                              "filled box", "filled arrow", "filled dot",  "integral symbol", "open arrow",
                                              "slash",      "unfilled arrow"};
        const uint64_t pt = Point(a.x, a.y);
        const uint64_t dir = m.ApAdd("DIRECTION(' ',(" + ApwAng(dx) + "," + ApwAng(dy) + "))");
        const uint64_t ax = Axis(pt, dir);
        const uint64_t target = m.ApAdd("SYMBOL_TARGET(' '," + ApwRef(ax) + "," + ApwAng(a.r) + "," + ApwAng(a.r) + ")");
        const uint64_t sym = m.ApAdd(std::string("PRE_DEFINED_TERMINATOR_SYMBOL('") + names[a.code1 >= 1 && a.code1 <= 11 ? a.code1 : 1] + "')");
        const uint64_t ds = m.ApAdd("DEFINED_SYMBOL(' '," + ApwRef(sym) + "," + ApwRef(target) + ")");
        // psa is both read and set. The caller starts with 0, the first arrow creates the colour
        // and style, and the second arrow of the same dimension reuses them.
        if (!psa) {
            const uint64_t ss = m.ApAdd("SYMBOL_STYLE(' '," + ApwRef(m.ApAdd("SYMBOL_COLOUR(" + ApwRef(ColourOf(colour)) + ")")) + ")");
            psa = m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(ss) + "))");
        }
        // role and name are inserted as they stand, so role must be a complete enumeration value
        // such as .ORIGIN. and name must have its quotes. curve has to be written already, because
        // the terminator refers to it by number.
        return m.ApAddComplex({"ANNOTATION_OCCURRENCE()", "ANNOTATION_SYMBOL_OCCURRENCE()",
                               std::string("DIMENSION_CURVE_TERMINATOR(") + role + ")", "DRAUGHTING_ANNOTATION_OCCURRENCE()",
                               "GEOMETRIC_REPRESENTATION_ITEM()", std::string("REPRESENTATION_ITEM(") + name + ")",
                               "STYLED_ITEM((" + ApwRef(psa) + ")," + ApwRef(ds) + ")", "TERMINATOR_SYMBOL(" + ApwRef(curve) + ")"});
    }
    // A leader's arrow at (x, y) pointing along (dx, dy).
    uint64_t Terminator(int code, double x, double y, double dx, double dy, double scale, int colour, uint64_t leader)
    {
        static const char* const names[12] = {"",          "blanked arrow", "blanked box", "blanked dot", "dimension origin",
                                              "filled box", "filled arrow", "filled dot",  "integral symbol", "open arrow",
                                              "slash",      "unfilled arrow"};
        // Unlike DimTerminator, this takes loose coordinates and makes a style of its own on each
        // call. (dx, dy) need not be a unit vector, and ApwLeader passes the plain difference of
        // two vertices.
        const uint64_t pt = Point(x, y);
        const uint64_t dir = m.ApAdd("DIRECTION(' ',(" + ApwAng(dx) + "," + ApwAng(dy) + "))");
        const uint64_t ax = Axis(pt, dir);
        const uint64_t target = m.ApAdd("SYMBOL_TARGET(' '," + ApwRef(ax) + "," + ApwAng(scale) + "," + ApwAng(scale) + ")");
        const uint64_t sym = m.ApAdd(std::string("PRE_DEFINED_TERMINATOR_SYMBOL('") + names[code >= 1 && code <= 11 ? code : 1] + "')");
        const uint64_t ds = m.ApAdd("DEFINED_SYMBOL(' '," + ApwRef(sym) + "," + ApwRef(target) + ")");
        const uint64_t ss = m.ApAdd("SYMBOL_STYLE(' '," + ApwRef(m.ApAdd("SYMBOL_COLOUR(" + ApwRef(ColourOf(colour)) + ")")) + ")");
        const uint64_t psa = m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(ss) + "))");
        return m.ApAddComplex({"ANNOTATION_OCCURRENCE()", "ANNOTATION_SYMBOL_OCCURRENCE()", "DRAUGHTING_ANNOTATION_OCCURRENCE()",
                               "GEOMETRIC_REPRESENTATION_ITEM()", "LEADER_TERMINATOR()", "REPRESENTATION_ITEM(' ')",
                               "STYLED_ITEM((" + ApwRef(psa) + ")," + ApwRef(ds) + ")", "TERMINATOR_SYMBOL(" + ApwRef(leader) + ")"});
    }
    // outer and holes are assembly numbers, not record numbers. ApEndAssembly stores the unstyled
    // curve under its number when a composite curve ends, so the outline and holes must be
    // finished before the fill is written. The outline goes first in the list, and target is the
    // point the fill is tied to.
    uint64_t FillRoot(uint64_t psa, uint64_t target, int outer, const std::vector<int>& holes)
    {
        std::vector<uint64_t> curves;
        curves.push_back(m.write->curves[outer]);
        for (int h : holes) curves.push_back(m.write->curves[h]);
        const uint64_t area = m.ApAdd("ANNOTATION_FILL_AREA(' '," + ApwRefList(curves) + ")");
        return m.ApAddComplex({"ANNOTATION_FILL_AREA_OCCURRENCE(" + ApwRef(target) + ")", "ANNOTATION_OCCURRENCE()",
                               "DRAUGHTING_ANNOTATION_OCCURRENCE()", "GEOMETRIC_REPRESENTATION_ITEM()", "REPRESENTATION_ITEM(' ')",
                               "STYLED_ITEM((" + ApwRef(psa) + ")," + ApwRef(area) + ")"});
    }
};

// A dimension: its curve, projection lines, value text and arrows in a
// callout, the value in a callout of its own; the root placed.
uint64_t ApwDimension(ApwCtx& c, SxfFeature& f)
{
    // f must be one of the four dimension classes tested below. Otherwise text stays null and is
    // dereferenced further down.
    SxfFileImpl& m = c.m;
    SxfWriteModel& w = *m.write;
    uint64_t rootOut = 0;
    // Pull the shared parts out of the four structures.
    int color = 0, type = 0, width = 0, dimKind = 0;
    double sx = 0, sy = 0, ex = 0, ey = 0, cx = 0, cy = 0, radius = 0, a0 = 0, a1 = 0;
    // Entries left null mean that the kind has no such part: radius and diameter dimensions have
    // no projection lines, and a radius has only its first arrow.
    const SxfProjectionLine* ho[2] = {nullptr, nullptr};
    const SxfArrow* arr[2] = {nullptr, nullptr};
    const SxfTextBlock* text = nullptr;
    const char* kindPart = "LINEAR_DIMENSION()";
    if (auto* d = dynamic_cast<SxfLinearDim*>(&f)) {
        color = d->color, type = d->type, width = d->line_width;
        sx = d->sun_x1, sy = d->sun_y1, ex = d->sun_x2, ey = d->sun_y2;
        ho[0] = &d->ho1, ho[1] = &d->ho2, arr[0] = &d->arr1, arr[1] = &d->arr2, text = &d->text;
    } else if (auto* a = dynamic_cast<SxfArcDim*>(&f)) {
        color = a->color, type = a->type, width = a->line_width, dimKind = 2;
        cx = a->sun_x, cy = a->sun_y, radius = a->sun_radius, a0 = a->sun_angle0, a1 = a->sun_angle1;
        ho[0] = &a->ho1, ho[1] = &a->ho2, arr[0] = &a->arr1, arr[1] = &a->arr2, text = &a->text;
        kindPart = a->angular ? "ANGULAR_DIMENSION()" : "CURVE_DIMENSION()";
    } else if (auto* r = dynamic_cast<SxfRadiusDim*>(&f)) {
        color = r->color, type = r->type, width = r->line_width, dimKind = 1;
        sx = r->sun_x1, sy = r->sun_y1, ex = r->sun_x2, ey = r->sun_y2;
        arr[0] = &r->arr, text = &r->text;
        kindPart = "RADIUS_DIMENSION()";
    } else if (auto* dd = dynamic_cast<SxfDiameterDim*>(&f)) {
        color = dd->color, type = dd->type, width = dd->line_width;
        sx = dd->sun_x1, sy = dd->sun_y1, ex = dd->sun_x2, ey = dd->sun_y2;
        arr[0] = &dd->arr1, arr[1] = &dd->arr2, text = &dd->text;
        kindPart = "DIAMETER_DIMENSION()";
    }
    const uint64_t psa = c.CurveStyle(color, type, width);
    // For an arc dimension the curve runs from a0 to a1 against the circle's own sense. The other
    // kinds pass their start point as base too, so LineTrim writes one point record for both.
    const uint64_t curveItem = dimKind == 2 ? m.ApAdd("TRIMMED_CURVE(' '," + ApwRef(c.Circle(cx, cy, radius)) + ",(PARAMETER_VALUE(" +
                                                    ApwAng(ApwRad(a0)) + ")),(PARAMETER_VALUE(" + ApwAng(ApwRad(a1)) +
                                                    ")),.F.,.PARAMETER.)")
                                            : c.LineTrim(sx, sy, sx, sy, ex, ey);
    // Written before the arrows because each terminator names this record as the curve it ends.
    const uint64_t curve = m.ApAddComplex({"ANNOTATION_CURVE_OCCURRENCE()", "ANNOTATION_OCCURRENCE()", "DIMENSION_CURVE()",
                                         "DRAUGHTING_ANNOTATION_OCCURRENCE()", "GEOMETRIC_REPRESENTATION_ITEM()",
                                         "REPRESENTATION_ITEM(' ')", "STYLED_ITEM((" + ApwRef(psa) + ")," + ApwRef(curveItem) + ")"});
    std::vector<uint64_t> contents{curve};
    for (int k = 0; k < 2; ++k) {
        // Only a flag of 1 means that the line is drawn. The name follows the slot and not the
        // count, so a second line on its own is still "$$SXF_prj_2".
        if (!ho[k] || ho[k]->flg != 1) continue;
        const uint64_t item = c.LineTrim(ho[k]->x0, ho[k]->y0, ho[k]->x1, ho[k]->y1, ho[k]->x2, ho[k]->y2);
        contents.push_back(m.ApAddComplex({"ANNOTATION_CURVE_OCCURRENCE()", "ANNOTATION_OCCURRENCE()",
                                         "DRAUGHTING_ANNOTATION_OCCURRENCE()", "GEOMETRIC_REPRESENTATION_ITEM()",
                                         "PROJECTION_CURVE()", std::string("REPRESENTATION_ITEM('$$SXF_prj_") + char('1' + k) + "')",
                                         "STYLED_ITEM((" + ApwRef(psa) + ")," + ApwRef(item) + ")"}));
    }
    SxfTextBlock shown = *text;
    // A dimension without a value still gets a text occurrence, made from an empty block, because
    // the value callout and the layer members below need its number.
    if (shown.flg != 1) shown = SxfTextBlock{};
    const uint64_t textRoot = c.TextRoot(shown, color, "'dimension value'");
    contents.push_back(textRoot);
    uint64_t arrowStyle = 0;
    // A code2 of 0 means no arrow. The target role goes to the second arrow only when the first is
    // there as well; a second arrow on its own is written as .ORIGIN. but keeps the name
    // "$$SXF_arw_2".
    const bool both = arr[0] && arr[1] && arr[0]->code2 != 0 && arr[1]->code2 != 0;
    for (int k = 0; k < 2; ++k) {
        if (!arr[k] || arr[k]->code2 == 0) continue;
        // These values stand when SxfArrowDirection returns false, for example on a line of zero
        // length, so the arrow then points along the x axis.
        double dx = 1, dy = 0;
        SxfArrowDirection(dimKind, k + 1, arr[k]->code2, sx, sy, ex, ey, cx, cy, arr[k]->x, arr[k]->y, dx, dy);
        const char* role = k == 1 && both ? ".TARGET." : ".ORIGIN.";
        const char* name = dimKind == 1 ? "' '" : (k == 0 ? "'$$SXF_arw_1'" : "'$$SXF_arw_2'");
        contents.push_back(c.DimTerminator(*arr[k], dx, dy, role, name, color, arrowStyle, curve));
    }
    std::vector<std::string> parts{"DIMENSION_CURVE_DIRECTED_CALLOUT()", "DRAUGHTING_CALLOUT(" + ApwRefList(contents) + ")",
                                   "DRAUGHTING_ELEMENTS()", "GEOMETRIC_REPRESENTATION_ITEM()", kindPart, "REPRESENTATION_ITEM(' ')"};
    // The place of kindPart in the alphabet depends on the dimension: ANGULAR_DIMENSION belongs at
    // the front and RADIUS_DIMENSION just before REPRESENTATION_ITEM. Sorting keeps the order
    // ApAddComplex relies on.
    std::sort(parts.begin(), parts.end());
    const uint64_t callout = m.ApAddComplex(parts);
    const uint64_t value = m.ApAddComplex({"DRAUGHTING_CALLOUT((" + ApwRef(textRoot) + "))", "DRAUGHTING_ELEMENTS()",
                                         "GEOMETRIC_REPRESENTATION_ITEM()", "REPRESENTATION_ITEM(' ')", "STRUCTURED_DIMENSION_CALLOUT()"});
    m.ApAdd("DIMENSION_CALLOUT_RELATIONSHIP('primary',' '," + ApwRef(callout) + "," + ApwRef(value) + ")");
    // The layer gets the visible curve and the text rather than the callout that is returned as
    // the root.
    w.apLayerMembers = {curve, textRoot};
    // Directly on a sheet the two callouts are wrapped in styled items with a null style; inside
    // other assemblies they are used as they are. Only one root can be returned, so the value
    // callout goes out through apExtraItems in both cases.
    if (w.openType == kSxfSheet) {
        const uint64_t nullStyle = m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)))");
        rootOut = m.ApAdd("STYLED_ITEM(' ',(" + ApwRef(nullStyle) + ")," + ApwRef(callout) + ")");
        w.apExtraItems.push_back(m.ApAdd("STYLED_ITEM(' ',(" + ApwRef(nullStyle) + ")," + ApwRef(value) + ")"));
    } else {
        rootOut = callout;
        w.apExtraItems.push_back(value);
    }
    return rootOut;
}

// A leader: its curve, balloon, text and arrow in a callout.
uint64_t ApwLeader(ApwCtx& c, SxfLeader* ld)
{
    SxfFileImpl& m = c.m;
    SxfWriteModel& w = *m.write;
    uint64_t rootOut = 0;
    const uint64_t psa = c.CurveStyle(ld->color, ld->type, ld->line_width);
    // Comes before the arrow, which refers to it through TERMINATOR_SYMBOL. The polyline is added
    // while the text is being built and so gets the lower number.
    const uint64_t leader = m.ApAddComplex({"ANNOTATION_CURVE_OCCURRENCE()", "ANNOTATION_OCCURRENCE()", "DRAUGHTING_ANNOTATION_OCCURRENCE()",
                                          "GEOMETRIC_REPRESENTATION_ITEM()", "LEADER_CURVE()", "REPRESENTATION_ITEM(' ')",
                                          "STYLED_ITEM((" + ApwRef(psa) + ")," + ApwRef(c.Polyline(ld->vertex_x, ld->vertex_y)) + ")"});
    std::vector<uint64_t> contents{leader};
    w.apLayerMembers = {leader};
    // The balloon's circle shares the leader's style and joins the callout, but it is not added to
    // the layer members, unlike the text.
    if (ld->balloon) contents.push_back(c.CurveRoot(psa, c.Circle(ld->center_x, ld->center_y, ld->radius)));
    if (ld->text.flg == 1) {
        const uint64_t text = c.TextRoot(ld->text, ld->color, "'dimension value'");
        contents.push_back(text);
        w.apLayerMembers.push_back(text);
    }
    // The arrow sits on the first vertex and takes the direction from the first vertex to the
    // second. For (0, 0) and (10, 5) that is (10, 5); a single vertex falls back to (1, 0). At
    // least one vertex is required, as vertex 0 is read without a test.
    const double dx = ld->vertex_x.size() > 1 ? ld->vertex_x[1] - ld->vertex_x[0] : 1.0;
    const double dy = ld->vertex_y.size() > 1 ? ld->vertex_y[1] - ld->vertex_y[0] : 0.0;
    contents.push_back(c.Terminator(ld->arr_code, ld->vertex_x[0], ld->vertex_y[0], dx, dy, ld->arr_r, ld->color, leader));
    const uint64_t callout = m.ApAddComplex({"DRAUGHTING_CALLOUT(" + ApwRefList(contents) + ")", "DRAUGHTING_ELEMENTS()",
                                           "GEOMETRIC_REPRESENTATION_ITEM()", "LEADER_DIRECTED_CALLOUT()", "REPRESENTATION_ITEM(' ')"});
    rootOut = callout;
    if (w.openType == kSxfSheet)
        rootOut = m.ApAdd("STYLED_ITEM(' ',(" + ApwRef(m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)))")) + ")," + ApwRef(callout) + ")");
    return rootOut;
}

// A fill of tiles of an externally defined symbol.
uint64_t ApwFillTiles(ApwCtx& c, SxfFillTiles* ft)
{
    SxfFileImpl& m = c.m;
    // One point serves twice: it places the pattern symbol and is the target handed to FillRoot at
    // the end.
    const uint64_t pt = c.Point(ft->hatch_pattern_x, ft->hatch_pattern_y);
    const uint64_t ax = c.Axis(pt, c.AngleDirection(ft->hatch_pattern_angle));
    const uint64_t target = m.ApAdd("SYMBOL_TARGET(' '," + ApwRef(ax) + "," + ApwAng(ft->hatch_pattern_scale_x) + "," +
                                  ApwAng(ft->hatch_pattern_scale_y) + ")");
    const uint64_t source = c.Scadec();
    const uint64_t sym = m.ApAdd("EXTERNALLY_DEFINED_SYMBOL(IDENTIFIER(" + ApwStr(SxfNameView(ft->name)) + ")," + ApwRef(source) + ")");
    const uint64_t ds = m.ApAdd("DEFINED_SYMBOL(' '," + ApwRef(sym) + "," + ApwRef(target) + ")");
    const uint64_t ss = m.ApAdd("SYMBOL_STYLE(' '," + ApwRef(m.ApAdd("SYMBOL_COLOUR(" + ApwRef(c.ColourOf(ft->hatch_color)) + ")")) + ")");
    const uint64_t symbol = c.SymbolRoot(m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(ss) + "))"), ds);
    const uint64_t tile = m.ApAdd("FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE(' '," + ApwRef(symbol) + ")");
    // Turns a length and an angle in degrees into a vector. The direction has unit length, so the
    // spacing of the tiles lies in the vector's magnitude.
    auto vector = [&](double len, double angle) {
        const uint64_t dir = c.AngleDirection(angle);
        return m.ApAdd("VECTOR(' '," + ApwRef(dir) + "," + ApwLen(len) + ")");
    };
    const uint64_t v1 = vector(ft->hatch_pattern_vector1, ft->hatch_pattern_vector1_angle);
    const uint64_t v2 = vector(ft->hatch_pattern_vector2, ft->hatch_pattern_vector2_angle);
    // The second vector is written first. Swapping the arguments would exchange the two repeat
    // directions in the file.
    const uint64_t rf = m.ApAdd("TWO_DIRECTION_REPEAT_FACTOR(' '," + ApwRef(v2) + "," + ApwRef(v1) + ")");
    // The factor of 1 leaves the tiles unscaled, since the x and y scales are already in the
    // symbol's target.
    const uint64_t tiles = m.ApAdd("FILL_AREA_STYLE_TILES(' '," + ApwRef(rf) + ",(" + ApwRef(tile) + "),1.000000)");
    const uint64_t fas = m.ApAdd("FILL_AREA_STYLE(' ',(" + ApwRef(tiles) + "))");
    const uint64_t psa = m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(fas) + "))");
    return c.FillRoot(psa, pt, ft->out_id, ft->in_id);
}

uint64_t ApwPointMarker(ApwCtx& c, SxfPointMarker* pm)
{
    SxfFileImpl& m = c.m;
    const uint64_t pt = c.Point(pm->start_x, pm->start_y);
    const uint64_t ax = c.Axis(pt, c.AngleDirection(pm->rotate_angle));
    const uint64_t target = m.ApAdd("SYMBOL_TARGET(' '," + ApwRef(ax) + "," + ApwAng(pm->scale) + "," + ApwAng(pm->scale) + ")");
    // The name table has eight entries, so a code outside 1 to 7 is drawn as code 1, the asterisk.
    const int code = pm->marker_code >= 1 && pm->marker_code <= 7 ? pm->marker_code : 1;
    const uint64_t sym = m.ApAdd(std::string("PRE_DEFINED_POINT_MARKER_SYMBOL('") + kApwMarkerNames[code] + "')");
    const uint64_t ds = m.ApAdd("DEFINED_SYMBOL(' '," + ApwRef(sym) + "," + ApwRef(target) + ")");
    const uint64_t sc = m.ApAdd("SYMBOL_COLOUR(" + ApwRef(c.ColourOf(pm->color)) + ")");
    const uint64_t ss = m.ApAdd("SYMBOL_STYLE(' '," + ApwRef(sc) + ")");
    return c.SymbolRoot(m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(ss) + "))"), ds);
}

uint64_t ApwExternalSymbol(ApwCtx& c, SxfExternalSymbol* xs)
{
    SxfFileImpl& m = c.m;
    const uint64_t pt = c.Point(xs->start_x, xs->start_y);
    const uint64_t ax = c.Axis(pt, c.AngleDirection(xs->rotate_angle));
    const uint64_t target = m.ApAdd("SYMBOL_TARGET(' '," + ApwRef(ax) + "," + ApwAng(xs->scale) + "," + ApwAng(xs->scale) + ")");
    const uint64_t source = c.Scadec();
    const uint64_t sym = m.ApAdd("EXTERNALLY_DEFINED_SYMBOL(IDENTIFIER(" + ApwStr(SxfNameView(xs->name)) + ")," + ApwRef(source) + ")");
    const uint64_t ds = m.ApAdd("DEFINED_SYMBOL(' '," + ApwRef(sym) + "," + ApwRef(target) + ")");
    uint64_t ss = 0;
    // With a color_flag of 1 the symbol is given the colour from the table. Otherwise the style
    // holds "$", and the file states no colour for it.
    if (xs->color_flag == 1) ss = m.ApAdd("SYMBOL_STYLE(' '," + ApwRef(m.ApAdd("SYMBOL_COLOUR(" + ApwRef(c.ColourOf(xs->color)) + ")")) + ")");
    else ss = m.ApAdd("SYMBOL_STYLE(' ',$)");
    return c.SymbolRoot(m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(ss) + "))"), ds);
}

// A placed composite figure: its map at the placement, named with the
// prefix of its kind.
uint64_t ApwFigurePlacement(ApwCtx& c, SxfFigurePlacement* g)
{
    SxfFileImpl& m = c.m;
    SxfWriteModel& w = *m.write;
    const std::string name(SxfNameView(g->name));
    // Looks up the map that ApEndAssembly stored under the bare name, without prefix. The figure's
    // definition must therefore have ended before it is placed.
    const uint64_t map = w.figures[name];
    const uint64_t pt = c.Point(g->x, g->y);
    const uint64_t ax = c.Axis(pt, c.AngleDirection(g->angle));
    const uint64_t target = m.ApAdd("SYMBOL_TARGET(' '," + ApwRef(ax) + "," + ApwAng(g->ratio_x) + "," + ApwAng(g->ratio_y) + ")");
    const uint64_t sym = m.ApAddComplex({"ANNOTATION_SYMBOL()", "GEOMETRIC_REPRESENTATION_ITEM()",
                                       "MAPPED_ITEM(" + ApwRef(map) + "," + ApwRef(target) + ")", "REPRESENTATION_ITEM(' ')"});
    const uint64_t psa = m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)))");
    // The prefix follows the flag of the definition, so that a placement and its figure carry the
    // same full name: flag 3 and the name "A" give "$$SXF_G_A". A flag outside 1 to 4 uses entry
    // 4, which is the same as the default.
    std::string prefix = "$$SXF_P_";
    auto flagIt = w.figureFlags.find(name);
    if (flagIt != w.figureFlags.end()) {
        static const char* const prefixes[5] = {"$$SXF_P_", "$$SXF_FM_", "$$SXF_FG_", "$$SXF_G_", "$$SXF_P_"};
        prefix = prefixes[flagIt->second >= 1 && flagIt->second <= 4 ? flagIt->second : 4];
    }
    return m.ApAddComplex({"ANNOTATION_OCCURRENCE()", "ANNOTATION_SUBFIGURE_OCCURRENCE()", "ANNOTATION_SYMBOL_OCCURRENCE()",
                         "DRAUGHTING_ANNOTATION_OCCURRENCE()", "GEOMETRIC_REPRESENTATION_ITEM()",
                         "REPRESENTATION_ITEM(" + ApwStr(prefix + name) + ")",
                         "STYLED_ITEM((" + ApwRef(psa) + ")," + ApwRef(sym) + ")"});
}

// Hatching of up to four line families (written last to first).
uint64_t ApwFillHatching(ApwCtx& c, SxfFillHatching* fh)
{
    SxfFileImpl& m = c.m;
    SxfWriteModel& w = *m.write;
    std::vector<uint64_t> families;
    uint64_t first = 0;
    for (int i = 0; i < fh->hatch_number && i < 4; ++i) {
        const uint64_t pt = c.Point(fh->hatch_start_x[i], fh->hatch_start_y[i]);
        // The start point of family 0 becomes the target of the whole fill, so at least one family
        // is needed for a valid reference.
        if (i == 0) first = pt;
        const double a = fh->hatch_angle[i];
        // This is the normal of the hatch lines and not their direction, because the repeat vector
        // steps from one line to the next by the spacing. For lines at 45 degrees it is about
        // (-0.7071, 0.7071). The line angle itself goes into the hatching record in radians.
        const uint64_t dir = m.ApAdd("DIRECTION(' ',(" + ApwAng(-std::sin(ApwRad(a))) + "," + ApwAng(std::cos(ApwRad(a))) + "))");
        const uint64_t vec = m.ApAdd("VECTOR(' '," + ApwRef(dir) + "," + ApwLen(fh->hatch_spacing[i]) + ")");
        const uint64_t rf = m.ApAdd("ONE_DIRECTION_REPEAT_FACTOR(' '," + ApwRef(vec) + ")");
        const uint64_t cs = m.ApAdd("CURVE_STYLE(' '," + ApwRef(w.lineType[fh->hatch_type[i]]) + "," +
                                  ApwRef(w.width[fh->hatch_line_width[i]]) + "," + ApwRef(c.ColourOf(fh->hatch_color[i])) + ")");
        // Inserting at the front reverses the list: three families are written as 2, 1, 0, though
        // their records are numbered in the order 0, 1, 2.
        families.insert(families.begin(), m.ApAdd("FILL_AREA_STYLE_HATCHING(' '," + ApwRef(cs) + "," + ApwRef(rf) + "," + ApwRef(pt) +
                                                "," + ApwRef(pt) + "," + ApwAng(ApwRad(a)) + ")"));
    }
    const uint64_t fas = m.ApAdd("FILL_AREA_STYLE(' '," + ApwRefList(families) + ")");
    const uint64_t psa = m.ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(fas) + "))");
    return c.FillRoot(psa, first, fh->out_id, fh->in_id);
}

// A member of a composite curve: its segment, its points summed for the
// curve's representative point.
void ApwMemberSegment(ApwCtx& c, SxfFeature& f, uint64_t item, uint64_t& root)
{
    SxfFileImpl& m = c.m;
    SxfWriteModel& w = *m.write;
    // The member's points give the curve's representative point.
    std::vector<double> xs, ys;
    // An arc adds its two end points, worked out from the centre, radius and angles. Polylines and
    // splines add their stored points, and an ellipse arc adds only its centre.
    if (auto* a = dynamic_cast<SxfArc*>(&f)) {
        xs = {a->center_x + a->radius * std::cos(ApwRad(a->start_angle)), a->center_x + a->radius * std::cos(ApwRad(a->end_angle))};
        ys = {a->center_y + a->radius * std::sin(ApwRad(a->start_angle)), a->center_y + a->radius * std::sin(ApwRad(a->end_angle))};
    } else if (auto* pl = dynamic_cast<SxfPolyline*>(&f)) {
        xs = pl->x;
        ys = pl->y;
    } else if (auto* sp = dynamic_cast<SxfSpline*>(&f)) {
        xs = sp->x;
        ys = sp->y;
    } else if (auto* ea = dynamic_cast<SxfEllipseArc*>(&f)) {
        xs = {ea->center_x};
        ys = {ea->center_y};
    }
    // The sums are turned into a mean when the curve ends. Points shared by neighbouring members
    // count twice: (0, 0), (10, 0) followed by (10, 0), (10, 10) sums to (30, 10) over 4 points, a
    // mean of (7.5, 2.5).
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
        w.openPointSum[0] += xs[i];
        w.openPointSum[1] += ys[i];
        w.openPointCount += 1;
    }
    // Segments are kept in the order the members are written, and COMPOSITE_CURVE lists them in
    // that order, so members have to arrive in sequence along the outline.
    w.openSegments.push_back(m.ApAdd("COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.," + ApwRef(item) + ")"));
    root = w.openSegments.back();
}

}  // namespace

// Picks the writer by the feature's class and gives the number of its topmost record in root. The
// result is 0 on success. A class not handled here goes to Fail, whose result is returned before a
// segment is made, and root keeps its old value.
int SxfFileImpl::ApWriteFeature(SxfFeature& f, uint64_t& root)
{
    ApwCtx c{*this};
    SxfWriteModel& w = *write;
    // Arcs, ellipse arcs, polylines and splines inside a composite curve get geometry but no style
    // of their own, because the composite curve is styled as a whole when it ends.
    const bool member = w.openType == kSxfCompositeCurve;
    uint64_t item = 0;
    if (auto* a = dynamic_cast<SxfArc*>(&f)) {
        item = c.Trimmed(c.Circle(a->center_x, a->center_y, a->radius), a->start_angle, a->end_angle, a->direction);
        if (!member) root = c.CurveRoot(c.CurveStyle(a->color, a->type, a->line_width), item);
    } else if (auto* ea = dynamic_cast<SxfEllipseArc*>(&f)) {
        item = c.Trimmed(c.Ellipse(ea->center_x, ea->center_y, ea->radius_x, ea->radius_y, ea->rotation_angle), ea->start_angle,
                         ea->end_angle, ea->direction);
        if (!member) root = c.CurveRoot(c.CurveStyle(ea->color, ea->type, ea->line_width), item);
    } else if (auto* pl = dynamic_cast<SxfPolyline*>(&f)) {
        item = c.Polyline(pl->x, pl->y);
        if (!member) root = c.CurveRoot(c.CurveStyle(pl->color, pl->type, pl->line_width), item);
    } else if (auto* sp = dynamic_cast<SxfSpline*>(&f)) {
        item = c.Bezier(*sp);
        if (!member) root = c.CurveRoot(c.CurveStyle(sp->color, sp->type, sp->line_width), item);
    } else if (auto* l = dynamic_cast<SxfLine*>(&f)) {
        // The end point is added before the start point, the same order as in LineTrim.
        const uint64_t p2 = c.Point(l->end_x, l->end_y);
        const uint64_t p1 = c.Point(l->start_x, l->start_y);
        const uint64_t dir = ApAdd("DIRECTION(' ',(" + ApwLen(l->end_x - l->start_x) + "," + ApwLen(l->end_y - l->start_y) + "))");
        const uint64_t vec = ApAdd("VECTOR(' '," + ApwRef(dir) + ",1.000000)");
        const uint64_t line = ApAdd("LINE(' '," + ApwRef(p1) + "," + ApwRef(vec) + ")");
        item = ApAdd("TRIMMED_CURVE(' '," + ApwRef(line) + ",(" + ApwRef(p1) + "),(" + ApwRef(p2) + "),.T.,.CARTESIAN.)");
        root = c.CurveRoot(c.CurveStyle(l->color, l->type, l->line_width), item);
    } else if (auto* ci = dynamic_cast<SxfCircle*>(&f)) {
        item = c.Circle(ci->center_x, ci->center_y, ci->radius);
        root = c.CurveRoot(c.CurveStyle(ci->color, ci->type, ci->line_width), item);
    } else if (auto* e = dynamic_cast<SxfEllipse*>(&f)) {
        item = c.Ellipse(e->center_x, e->center_y, e->radius_x, e->radius_y, e->rotation_angle);
        root = c.CurveRoot(c.CurveStyle(e->color, e->type, e->line_width), item);
    } else if (auto* t = dynamic_cast<SxfText*>(&f)) {
        // The fields are copied into a text block so that plain text and the texts of dimensions
        // and leaders go through the same TextRoot.
        SxfTextBlock b;
        b.flg = 1, b.font = t->font;
        std::memcpy(b.str, t->str, sizeof b.str);
        b.text_x = t->text_x, b.text_y = t->text_y, b.height = t->height, b.width = t->width, b.spc = t->spc;
        b.angle = t->angle, b.slant = t->slant, b.b_pnt = t->b_pnt, b.direct = t->direct;
        root = c.TextRoot(b, t->color, "' '");
    } else if (dynamic_cast<SxfLinearDim*>(&f) || dynamic_cast<SxfArcDim*>(&f) || dynamic_cast<SxfRadiusDim*>(&f) ||
               dynamic_cast<SxfDiameterDim*>(&f)) {
        root = ApwDimension(c, f);
    } else if (auto* ld = dynamic_cast<SxfLeader*>(&f)) {
        root = ApwLeader(c, ld);
    } else if (auto* ft = dynamic_cast<SxfFillTiles*>(&f)) {
        root = ApwFillTiles(c, ft);
    } else if (auto* pm = dynamic_cast<SxfPointMarker*>(&f)) {
        root = ApwPointMarker(c, pm);
    } else if (auto* xs = dynamic_cast<SxfExternalSymbol*>(&f)) {
        root = ApwExternalSymbol(c, xs);
    } else if (auto* g = dynamic_cast<SxfFigurePlacement*>(&f)) {
        root = ApwFigurePlacement(c, g);
    } else if (auto* fc = dynamic_cast<SxfFillColour*>(&f)) {
        const uint64_t style = ApAdd("FILL_AREA_STYLE_COLOUR(' '," + ApwRef(c.ColourOf(fc->color)) + ")");
        const uint64_t fas = ApAdd("FILL_AREA_STYLE(' ',(" + ApwRef(style) + "))");
        const uint64_t psa = ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(fas) + "))");
        // A colour fill has no start point of its own, so the mean of its outline's points is its
        // target. It is stored when the outline's composite curve ends, under the same assembly
        // number as the curve.
        const auto& mean = w.curvePoints[fc->out_id];
        root = c.FillRoot(psa, c.Point(mean.first, mean.second), fc->out_id, fc->in_id);
    } else if (auto* eh = dynamic_cast<SxfExternalHatch*>(&f)) {
        const uint64_t source = c.Scadec();
        const uint64_t style = ApAdd("EXTERNALLY_DEFINED_HATCH_STYLE(IDENTIFIER(" + ApwStr(SxfNameView(eh->name)) + ")," +
                                     ApwRef(source) + ",' ')");
        const uint64_t fas = ApAdd("FILL_AREA_STYLE(' ',(" + ApwRef(style) + "))");
        const uint64_t psa = ApAdd("PRESENTATION_STYLE_ASSIGNMENT((" + ApwRef(fas) + "))");
        const auto& mean = w.curvePoints[eh->out_id];
        root = c.FillRoot(psa, c.Point(mean.first, mean.second), eh->out_id, eh->in_id);
    } else if (auto* fh = dynamic_cast<SxfFillHatching*>(&f)) {
        root = ApwFillHatching(c, fh);
    } else {
        return Fail(kSxfErrNotSxfEntity, f.Kind(), "この要素は p21 形式ではまだ書けません");
    }
    // Replaces root with the segment's number, so the caller sees the segment as the result for a
    // member.
    if (member) ApwMemberSegment(c, f, item, root);
    return 0;
}

// Ends the open assembly. A composite curve or figure is written out now from what its members
// left in the write model, while a sheet only hands its items over to ApClose.
void SxfFileImpl::ApEndAssembly()
{
    SxfWriteModel& w = *write;
    const int type = w.openType;
    // Cleared before the test for emptiness, so that an assembly refused below is closed as well.
    w.openType = 0;
    // An empty assembly leaves assemblyNumber as it was. The next one that is written takes the
    // number instead.
    if (w.openFeatures == 0) {
        Fail(-20036, SxfAssemblyFeatureName(type), "要素のないアセンブリは書きません");
        return;
    }
    ApwCtx c{*this};
    if (type == kSxfCompositeCurve) {
        const auto& cc = static_cast<const SxfCompositeCurve&>(*w.openRecord);
        const uint64_t curve = ApAdd("COMPOSITE_CURVE(' '," + ApwRefList(w.openSegments) + ",.T.)");
        const uint64_t root = c.CurveRoot(c.CurveStyle(cc.color, cc.type, cc.line_width), curve);
        // Only the styled occurrence is hidden, through INVISIBILITY in ApClose. The bare curve
        // stays usable as the outline of a fill.
        if (cc.flag == 0) w.hiddenCurves.push_back(root);
        // One counter serves curves, figures and the sheet. If a figure ends first and a curve
        // second, that curve is stored under 2, and a fill has to name it as 2.
        ++w.assemblyNumber;
        w.curves[w.assemblyNumber] = curve;
        // A curve whose members added no points would divide by zero; dividing by 1 gives (0, 0)
        // instead.
        const double n = w.openPointCount > 0 ? w.openPointCount : 1;
        w.curvePoints[w.assemblyNumber] = {w.openPointSum[0] / n, w.openPointSum[1] / n};
        // The sums must start at zero for the next composite curve, or its mean would be pulled
        // towards this one.
        w.openPointSum[0] = w.openPointSum[1] = 0;
        w.openPointCount = 0;
    } else if (type == kSxfCompositeFigure) {
        const auto& fig = static_cast<const SxfFigureDefinition&>(*w.openRecord);
        // This record has two uses: it is added to the figure's items and is also the origin of
        // the map, which a placement's SYMBOL_TARGET is matched with.
        const uint64_t origin = c.Axis(c.Point(0, 0), 0);
        // The angle unit is the radian and the length unit the millimetre, which is why angles are
        // converted before they are written. ApClose writes its own copy of these units for the
        // sheet.
        const uint64_t u1 = ApAddComplex({"NAMED_UNIT(*)", "PLANE_ANGLE_UNIT()", "SI_UNIT($,.RADIAN.)"});
        const uint64_t u2 = ApAddComplex({"LENGTH_UNIT()", "NAMED_UNIT(*)", "SI_UNIT(.MILLI.,.METRE.)"});
        const uint64_t ctx = ApAddComplex({"GEOMETRIC_REPRESENTATION_CONTEXT(2)", "GLOBAL_UNIT_ASSIGNED_CONTEXT((" + ApwRef(u1) + "," +
                                                                                  ApwRef(u2) + "))",
                                           "REPRESENTATION_CONTEXT('ID1','2D')"});
        static const char* const prefixes[5] = {"$$SXF_P_", "$$SXF_FM_", "$$SXF_FG_", "$$SXF_G_", "$$SXF_P_"};
        std::vector<uint64_t> items = w.openItems;
        items.push_back(origin);
        const std::string name(SxfNameView(fig.name));
        // fig.flag indexes the prefixes without a test, so it must lie between 0 and 4.
        const uint64_t rep = ApAdd("DRAUGHTING_SUBFIGURE_REPRESENTATION(" + ApwStr(std::string(prefixes[fig.flag]) + name) + "," +
                                   ApwRefList(items) + "," + ApwRef(ctx) + ")");
        const uint64_t map = ApAdd("SYMBOL_REPRESENTATION_MAP(" + ApwRef(origin) + "," + ApwRef(rep) + ")");
        ++w.assemblyNumber;
        // Both maps are keyed by the bare name for ApwFigurePlacement. A later figure of the same
        // name replaces the entry, and placements after it refer to the new one.
        w.figures[name] = map;
        w.figureFlags[name] = fig.flag;
    } else {
        ++w.assemblyNumber;
        w.sheetDone = true;
        // Kept apart from openItems because the sheet record needs the paper box and the context,
        // which are not written until ApClose.
        w.sheetItems = w.openItems;
    }
}

// Writes the drawing, the sheet and the layers, in the order their references need: the layer
// usages name the sheet's record, so they can only follow it. Call it after the sheet has ended.
void SxfFileImpl::ApClose()
{
    SxfWriteModel& w = *write;
    // A sheet without features also ends here, since ApEndAssembly returns before it sets
    // sheetDone. In that case none of the records below are written.
    if (!w.sheetDone || !w.sheet) {
        Fail(-30001, "", "用紙がないので用紙と画層は書きません");
        return;
    }
    ApwCtx c{*this};
    const SxfSheet& s = *w.sheet;
    const uint64_t def = ApAdd("DRAWING_DEFINITION('01',$)");
    const uint64_t rev = ApAdd("DRAUGHTING_DRAWING_REVISION('01'," + ApwRef(def) + ",$)");
    ApAdd("DRAUGHTING_TITLE((" + ApwRef(rev) + "),'JAPANESE'," + ApwStr(SxfNameView(s.name)) + ")");
    const uint64_t dir = ApAdd("DIRECTION(' ',(1.000000,0.000000))");
    const uint64_t pt = c.Point(0, 0);
    const uint64_t ax = c.Axis(pt, dir);
    static const int longSide[5] = {1189, 841, 594, 420, 297};
    static const int shortSide[5] = {841, 594, 420, 297, 210};
    double sx = s.x, sy = s.y;
    std::string sheetName = "FREE";
    // Types 0 to 4 take their size from the tables and ignore the stored x and y. Type 3 with
    // orient 1 gives 420 by 297 and "A3_horizontal"; other orient values give 297 by 420 and
    // "A3_vertical". Types outside that range keep the stored size under the name "FREE".
    if (s.type >= 0 && s.type <= 4) {
        sx = s.orient == 1 ? longSide[s.type] : shortSide[s.type];
        sy = s.orient == 1 ? shortSide[s.type] : longSide[s.type];
        sheetName = "A" + std::to_string(s.type) + (s.orient == 1 ? "_horizontal" : "_vertical");
    }
    const uint64_t box = ApAdd("PLANAR_BOX(' '," + ApwLen(sx) + "," + ApwLen(sy) + "," + ApwRef(ax) + ")");
    const uint64_t u1 = ApAddComplex({"NAMED_UNIT(*)", "PLANE_ANGLE_UNIT()", "SI_UNIT($,.RADIAN.)"});
    const uint64_t u2 = ApAddComplex({"LENGTH_UNIT()", "NAMED_UNIT(*)", "SI_UNIT(.MILLI.,.METRE.)"});
    const uint64_t ctx = ApAddComplex({"GEOMETRIC_REPRESENTATION_CONTEXT(2)",
                                       "GLOBAL_UNIT_ASSIGNED_CONTEXT((" + ApwRef(u1) + "," + ApwRef(u2) + "))",
                                       "REPRESENTATION_CONTEXT('ID1','2D')"});
    std::vector<uint64_t> items = w.sheetItems;
    // The paper box is the last item of the sheet and is also named by PRESENTATION_SIZE below, so
    // both refer to one record.
    items.push_back(box);
    const uint64_t dsr = ApAdd("DRAWING_SHEET_REVISION('" + sheetName + "'," + ApwRefList(items) + "," + ApwRef(ctx) + ",'01')");
    ApAdd("DRAWING_SHEET_REVISION_USAGE(" + ApwRef(dsr) + "," + ApwRef(rev) + ",'01')");
    ApAdd("PRESENTATION_SIZE(" + ApwRef(dsr) + "," + ApwRef(box) + ")");
    std::vector<uint64_t> hidden;
    for (const SxfWriteLayer& l : w.layers) {
        // A layer that nothing was drawn on gets no record, which avoids an assignment with an
        // empty list.
        if (l.roots.empty()) continue;
        const uint64_t pla = ApAdd("PRESENTATION_LAYER_ASSIGNMENT(" + ApwStr(l.name) + ",' '," + ApwRefList(l.roots) + ")");
        ApAdd("PRESENTATION_LAYER_USAGE(" + ApwRef(pla) + "," + ApwRef(dsr) + ")");
        // An lflag of 0 marks a hidden layer. The assignment itself is collected, so one
        // INVISIBILITY record can cover the hidden layers together.
        if (l.lflag == 0) hidden.push_back(pla);
    }
    // These roots are assigned to a layer with a fixed name, and they are not added to the hidden
    // list.
    if (!w.dummyLayerRoots.empty()) {
        const uint64_t pla = ApAdd("PRESENTATION_LAYER_ASSIGNMENT('$$SXF_dummy_layer_for_subfigure',' '," + ApwRefList(w.dummyLayerRoots) + ")");
        ApAdd("PRESENTATION_LAYER_USAGE(" + ApwRef(pla) + "," + ApwRef(dsr) + ")");
    }
    // Hidden layers and hidden composite curves get separate records, and each is written only
    // when its list has something in it.
    if (!hidden.empty()) ApAdd("INVISIBILITY(" + ApwRefList(hidden) + ")");
    if (!w.hiddenCurves.empty()) ApAdd("INVISIBILITY(" + ApwRefList(w.hiddenCurves) + ")");
}
