/*
 * Turns three drawn corners into the two measures of a triangle and derives its area, formula and
 * drawing from them. The constructor computes the areas, label and formula strings once and stores
 * them; Draw and GetFormula measure again when called. Corners stay in drawing units, and dividing
 * by the document's scale gives real lengths. The parameters are read through a pointer, so they
 * must outlive the triangle, and Draw also needs a document.
 */
#include "engine/document/area_table/triangle_objects.h"

#include "engine/document/tovwin_doc.h"
#include "engine/document/area_table/area_workspace.h"
#include "engine/document/area_table/sansya_param.h"
#include "engine/document/area_table/triangle_labels.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/distances.h"
#include "engine/support/number_pictures.h"
#include "platform/text/cp932.h"

#include <cmath>

namespace {

// The direction of the vector between two points as the view shows it; a
// plan view, and a document without a view, shows the plain difference.
double DirectionDeg(double x1, double y1, double x2, double y2) { return VectorAngleDeg(x2 - x1, y2 - y1); }

// Direction a minus direction b, normalized. For directions 0 and 270 the difference is -270,
// which has to come out as 90 for Measure to find the right angle.
double TurnDeg(double a, double b)
{
    double t = a - b;
    return NormalizeAngleDeg(&t);
}

// Converted on the first call and kept, so callers may hold the reference.
const std::string& TimesSign()
{
    static const std::string s = platform::utf8_to_cp932("×");
    return s;
}
const std::string& DivideSign()
{
    static const std::string s = platform::utf8_to_cp932("÷");
    return s;
}

}  // namespace

// The calls in the body read the parameters and the scale, so both are set before the first of
// them. Param must not be null; doc may be, and the scale is then 1.
CATTriAngle::CATTriAngle(double x1, double y1, double x2, double y2, double x3, double y3, int number,
                         const SANSYA_PARAM* param, CTovwinDoc* doc, void* spare)
    : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_x3(x3), m_y3(y3)
{
    m_pParam = param;
    m_pSpare = spare;
    m_pDoc = doc;
    m_dScale = doc ? doc->m_dScale : 1.0;
    m_dArea = GetArea();
    m_dShownArea = GetShownArea();
    m_strLabel = MakeSansyaLabel(param->label_kind, number);
    GetFormulas(m_strFormula, m_strFormulaTab);
    m_nNumber = number;
}

// Looks for a right angle first and returns the two legs if there is one; otherwise takes the
// longest side and the height over it.
TriangleMeasures CATTriAngle::Measure() const
{
    const double s = m_dScale;
    auto length = [s](double xa, double ya, double xb, double yb) {
        const double dx = (xb - xa) / s, dy = (yb - ya) / s;
        return std::sqrt(dx * dx + dy * dy);
    };
    const double a = length(m_x1, m_y1, m_x2, m_y2);
    const double b = length(m_x2, m_y2, m_x3, m_y3);
    const double c = length(m_x3, m_y3, m_x1, m_y1);
    const double d1 = DirectionDeg(m_x1, m_y1, m_x2, m_y2);
    const double d2 = DirectionDeg(m_x2, m_y2, m_x3, m_y3);
    const double d3 = DirectionDeg(m_x3, m_y3, m_x1, m_y1);
    // Entry i is the turn at corner i + 1, from the side arriving there to the side leaving it.
    // With corners running counterclockwise, a right angle is a turn of 90.
    const double turns[3] = {TurnDeg(d1, d3), TurnDeg(d2, d1), TurnDeg(d3, d2)};
    TriangleMeasures m;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(turns[i] - 90.0) < 1e-6) {
            m.right_corner = i + 1;
            break;
        }
    }
    // The arriving leg goes first, then the leaving one. Draw lists its legs in the same order, so
    // formula and drawing agree. The base number stays 0 here.
    switch (m.right_corner) {
    case 1:
        m.first = c, m.second = a;
        return m;
    case 2:
        m.first = a, m.second = b;
        return m;
    case 3:
        m.first = b, m.second = c;
        return m;
    default:
        break;
    }
    m.base = a >= b ? 1 : 2;
    double base = a >= b ? a : b;
    // Only a strictly longer third side replaces the choice, so ties go to the earlier side. Over
    // the longest side the foot of the height falls within that side, and the height line meets
    // it.
    if (c > base) m.base = 3, base = c;
    double h = 0;
    if (m.base == 1) h = DistancePointLine2D(m_x3, m_y3, m_x1, m_y1, m_x2, m_y2);
    if (m.base == 2) h = DistancePointLine2D(m_x1, m_y1, m_x2, m_y2, m_x3, m_y3);
    if (m.base == 3) h = DistancePointLine2D(m_x2, m_y2, m_x3, m_y3, m_x1, m_y1);
    m.first = base;
    // The distance was taken between drawn corners, unlike the sides, which are already real. At
    // scale 0.01 a drawn 30 becomes 3000.
    m.second = h / s;
    return m;
}

// Half the product serves both cases, since one leg is the height over the other.
double CATTriAngle::GetArea() const
{
    const TriangleMeasures m = Measure();
    return m.first * m.second * 0.5;
}

// Works from the numbers as printed: each measure is formatted and read back before multiplying.
// With no formula decimals, 10.4 and 3.6 become 10 and 4 and give 20, not 18.72.
double CATTriAngle::GetShownArea() const
{
    const SANSYA_PARAM& p = *m_pParam;
    const TriangleMeasures m = Measure();
    const double divisor = SansyaUnitDivisor(p.unit);
    const double first = SansyaReadBack(SansyaFormat(m.first / divisor, p.formula_decimals, p.formula_rounding, p.thousands));
    const double second = SansyaReadBack(SansyaFormat(m.second / divisor, p.formula_decimals, p.formula_rounding, p.thousands));
    return SansyaReadBack(SansyaFormat(first * second * 0.5, p.area_decimals, p.area_rounding, p.thousands));
}

// Must format the measures exactly as GetShownArea does, or the printed formula no longer works
// out to the printed area.
void CATTriAngle::GetFormulas(std::string& spaced, std::string& tabbed) const
{
    const SANSYA_PARAM& p = *m_pParam;
    const TriangleMeasures m = Measure();
    const double divisor = SansyaUnitDivisor(p.unit);
    const std::string first = SansyaFormat(m.first / divisor, p.formula_decimals, p.formula_rounding, p.thousands);
    const std::string second = SansyaFormat(m.second / divisor, p.formula_decimals, p.formula_rounding, p.thousands);
    spaced = first + " " + TimesSign() + " " + second + " " + DivideSign() + " 2";
    tabbed = first + "\t" + TimesSign() + "\t" + second + "\t" + DivideSign() + "\t2";
}

// Uses a fixed number pattern instead of the table's decimals and rounding, so the text can differ
// from the stored formula. Spaces separate the items for a right angle, tabs otherwise.
std::string CATTriAngle::GetFormula() const
{
    const TriangleMeasures m = Measure();
    const double divisor = SansyaUnitDivisor(m_pParam->unit);
    const std::string first = FormatNumberPattern(m.first / divisor, "###,###");
    const std::string second = FormatNumberPattern(m.second / divisor, "###,###");
    if (m.right_corner) return first + " " + TimesSign() + " " + second + " " + DivideSign() + " 2";
    return first + "\t" + TimesSign() + "\t" + second + "\t" + DivideSign() + "\t2";
}

void CATTriAngle::Draw(SansyaWorkspace& work, int flag) const
{
    const SANSYA_PARAM& p = *m_pParam;
    CTovwinDoc& doc = *m_pDoc;
    const double divisor = SansyaUnitDivisor(p.unit);
    auto side_text = [&](double length) { return SansyaFormat(length / divisor, p.side_decimals, p.side_rounding, p.thousands); };
    auto real = [this](double xa, double ya, double xb, double yb) {
        const double dx = (xb - xa) / m_dScale, dy = (yb - ya) / m_dScale;
        return std::sqrt(dx * dx + dy * dy);
    };

    if (flag) {
        work.AddSansyaLine(m_x1, m_y1, m_x2, m_y2, p, doc, 0);
        work.AddSansyaLine(m_x2, m_y2, m_x3, m_y3, p, doc, 0);
        work.AddSansyaLine(m_x3, m_y3, m_x1, m_y1, p, doc, 0);
    }
    const TriangleMeasures m = Measure();
    // Legs as (start, end) corners: V1V2 is leg 1, V2V3 leg 2, V3V1 leg 3.
    const double xs[4] = {0, m_x1, m_x2, m_x3};
    // Slot 0 is a filler, so corner numbers 1 to 3 index directly.
    const double ys[4] = {0, m_y1, m_y2, m_y3};
    auto leg_text = [&](int leg) {
        // The remainder wraps the last leg: leg 3 runs from corner 3 to 3 % 3 + 1 = 1.
        const int from = leg, to = leg % 3 + 1;
        const double x = (xs[from] + xs[to]) / 2, y = (ys[from] + ys[to]) / 2;
        work.AddSansyaText(x, y, side_text(real(xs[from], ys[from], xs[to], ys[to])),
                           DirectionDeg(xs[from], ys[from], xs[to], ys[to]), p, doc, 2);
    };
    double ox = 0, oy = 0, fx = 0, fy = 0;
    if (m.right_corner) {
        // Row n holds the legs meeting at corner n, arriving leg first; row 0 is never used.
        static const int legs[4][2] = {{0, 0}, {3, 1}, {1, 2}, {2, 3}};
        leg_text(legs[m.right_corner][0]);
        leg_text(legs[m.right_corner][1]);
    } else {
        // Base 2 runs from corner 2 to corner 3, which leaves corner 1 opposite.
        const int from = m.base, to = m.base % 3 + 1, opposite = to % 3 + 1;
        ox = xs[opposite], oy = ys[opposite];
        PerpendicularFoot2D(ox, oy, xs[from], ys[from], xs[to], ys[to], &fx, &fy);
        work.AddSansyaLine(ox, oy, fx, fy, p, doc, 1);
    }

    const double cx = (m_x1 + m_x2 + m_x3) / 3, cy = (m_y1 + m_y2 + m_y3) / 3;
    const double h = TextStyleF64(p.label_style, text_style::kHeight);
    const double k = p.label_style.bytes[text_style::kScaleFlag] ? doc.m_dScale : 1.0 / m_dScale;
    // At scale 0.01 a label height of 4 gives a radius of 282.84 with the style's flag set and
    // 0.028284 without it; at scale 1 both are 2.8284.
    work.AddSansyaCircle(cx, cy, h * 0.7071 / k, p, doc, 0);
    work.AddSansyaText(cx, cy, m_strLabel, 0.0, p, doc, 3);

    if (!m.right_corner) {
        // Base numbers and leg numbers name the same sides, so the base can be passed as a leg.
        leg_text(m.base);
        // The height is already real and needs only the unit; its text sits midway between corner
        // and foot, along the line down to the foot.
        work.AddSansyaText((ox + fx) / 2, (oy + fy) / 2, side_text(m.second),
                           VectorAngleDeg(fx - ox, fy - oy), p, doc, 2);
    }
}
