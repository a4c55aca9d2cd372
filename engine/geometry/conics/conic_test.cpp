// Conic matrices, their splitting into lines, normal points of an ellipse
// and intersections of two elliptic arcs.
#include "engine/geometry/conics/conic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geometry/conics/tov_ellipse.h"
#include "engine/geometry/geometry_test_support.h"

namespace {

using geometry_test::ThrownText;

std::vector<C2DV> Points(const C2DVList& list)
{
    std::vector<C2DV> v;
    for (int i = 0; i < list.GetSize(); ++i) v.push_back(list.At(i));
    return v;
}

// Every expected point is found (in any order) and nothing else.
void ExpectPoints(std::vector<C2DV> found, const std::vector<C2DV>& expected, double tol)
{
    ASSERT_EQ(found.size(), expected.size());
    for (const C2DV& e : expected) {
        auto best = std::min_element(found.begin(), found.end(), [&](const C2DV& a, const C2DV& b) {
            return std::hypot(a.x - e.x, a.y - e.y) < std::hypot(b.x - e.x, b.y - e.y);
        });
        EXPECT_LT(std::hypot(best->x - e.x, best->y - e.y), tol) << "(" << e.x << ", " << e.y << ")";
        found.erase(best);
    }
}

TEST(Conic, MatrixOfAnEllipseVanishesOnItsPoints)
{
    const CConic plain(CEllipseTT(3, 2, 0, C2DV()));
    EXPECT_EQ(plain.CoefA(), 4);
    EXPECT_EQ(plain.CoefC(), 9);
    EXPECT_EQ(plain.CoefF(), -36);
    EXPECT_EQ(plain.CoefB(), 0);
    EXPECT_EQ(plain.CoefD(), 0);
    EXPECT_NEAR(plain.Determinant().Real(), 4 * 9 * -36, 1e-12);

    const CEllipseTT e(3, 2, 0.7, C2DV(-1, 2.5));
    const CConic q(e);
    for (int i = 0; i < 12; ++i) {
        const C2DV p = e.PointAt(i * 0.5);
        const double v = q.CoefA() * p.x * p.x + q.CoefB() * p.x * p.y + q.CoefC() * p.y * p.y + q.CoefD() * p.x +
                         q.CoefE() * p.y + q.CoefF();
        EXPECT_NEAR(v, 0, 1e-11) << i;
    }
    EXPECT_EQ(q.HalfB(), q.Matrix().At(1, 0));
    EXPECT_EQ(q.HalfE(), q.Matrix().At(2, 1));
}

// A degenerate conic given by its six coefficients.
CConic ConicOf(double A, double B, double C, double D, double E, double F)
{
    CConic c(CEllipseTT(1, 1, 0, C2DV()));
    c.SetA(A);
    c.SetHalfB(B / 2);
    c.SetC(C);
    c.SetHalfD(D / 2);
    c.SetHalfE(E / 2);
    c.SetF(F);
    return c;
}

TEST(Conic, DegenerateConicsSplitIntoTheirLines)
{
    struct Case {
        const char* name;
        double coefficients[6];
        double rows[2][3];
    } cases[] = {
        {"x^2 - y^2", {1, 0, -1, 0, 0, 0}, {{1, 1, 0}, {1, -1, 0}}},
        {"xy - 2x - y + 2", {0, 1, 0, -2, -1, 2}, {{1, 0, -1}, {0, 1, -2}}},
        {"x^2 - 3x + 2", {1, 0, 0, -3, 0, 2}, {{1, 0, -1}, {1, 0, -2}}},
        {"y^2 - 3y + 2", {0, 0, 1, 0, -3, 2}, {{0, 1, -1}, {0, 1, -2}}},
        {"2y - 4", {0, 0, 0, 0, 2, -4}, {{0, 1, -2}, {0, 0, 0}}},
        {"2x - 1 (and the line at infinity)", {0, 0, 0, 2, 0, -1}, {{1, 0, -0.5}, {0, 0, 0}}},
        // b: roots of t^2 - t - 2, +sqrt first: 2 then -1; c paired by E.
        {"(x + 2y - 1)(x - y + 3)", {1, 1, -2, 2, 7, -3}, {{1, 2, -1}, {1, -1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double* k = c.coefficients;
        CStatic2D<CComplex> lines(2, 3, CComplex());
        ConicOf(k[0], k[1], k[2], k[3], k[4], k[5]).SplitIntoLines(lines);
        for (int r = 0; r < 2; ++r)
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(lines.At(r, j).Real(), c.rows[r][j], 1e-12) << r << "," << j;
                EXPECT_NEAR(lines.At(r, j).Imag(), 0, 1e-12) << r << "," << j;
            }
    }
    CStatic2D<CComplex> three_rows(3, 3, CComplex()), two_columns(2, 2, CComplex());
    const CConic x2 = ConicOf(1, 0, -1, 0, 0, 0);
    EXPECT_EQ(ThrownText([&] { x2.SplitIntoLines(three_rows); }), "結果を格納する行列の行の数がおかしい。");
    EXPECT_EQ(ThrownText([&] { x2.SplitIntoLines(two_columns); }), "結果を格納する行列の列の数がおかしい。");
}

TEST(Conic, LinesNeedAnXOrYCoefficient)
{
    EXPECT_EQ(ThrownText([] { CLineTT(1e-9, -1e-9, 1); }), "ＸＹの係数が共に０");
    const CLineTT l(0, 2e-8, 1);
    EXPECT_EQ(l.C(), 1);
}

TEST(EllipseNormals, FeetOfTheNormalsFromAPoint)
{
    const CTovEllipse e(2, 1, 0, C2DV(), 0, 360);
    ExpectPoints(Points(*EllipseArcNormalPoints(e.Arc(), C2DV(3, 0))), {{2, 0}, {-2, 0}}, 1e-9);

    // From (0, 0.1): the two ends of the minor axis and two points where
    // cos t sin t (b^2 - a^2) + a x sin t - b y cos t = 0 gives
    // sin t = -y b / (a^2 - b^2) = -1/30.
    const double s = -1.0 / 30, x = 2 * std::sqrt(1 - s * s);
    const std::vector<C2DV> feet = Points(*EllipseArcNormalPoints(e.Arc(), C2DV(0, 0.1)));
    ExpectPoints(feet, {{0, 1}, {0, -1}, {x, s}, {-x, s}}, 1e-9);
    EXPECT_NEAR(x, 1.998889, 1e-6);
    for (const C2DV& p : feet) {
        // The normal (x / 4, y) at p is parallel to p - (0, 0.1).
        EXPECT_NEAR(p.x / 4 * (p.y - 0.1) - p.y * p.x, 0, 1e-12);
    }

    const CTovEllipse circle(1, 1, 0, C2DV(), 0, 360);
    EXPECT_EQ(EllipseArcNormalPoints(circle.Arc(), C2DV(0, 0))->GetSize(), 0);
    ExpectPoints(Points(*EllipseArcNormalPoints(circle.Arc(), C2DV(2, 0))), {{1, 0}, {-1, 0}}, 1e-12);
    EXPECT_EQ(ThrownText([&] { circle.Arc().ParamOfPoint(C2DV(0, 0)); }), "頂点は円の中心");

    // On an arc only the feet whose angle lies on it remain.
    const CTovEllipse upper(2, 1, 0, C2DV(), 0, 180);
    ExpectPoints(Points(*EllipseArcNormalPoints(upper.Arc(), C2DV(0, 0.1))), {{0, 1}}, 1e-9);
}

TEST(EllipseIntersections, FixedPairs)
{
    const CTovEllipse unit(1, 1, 0, C2DV(0, 0), 0, 360), moved(1, 1, 0, C2DV(1, 0), 0, 360),
        far(1, 1, 0, C2DV(3, 0), 0, 360);
    const double h = std::sqrt(3.0) / 2;
    ExpectPoints(Points(*IntersectEllipseArcs(unit.Arc(), moved.Arc())), {{0.5, h}, {0.5, -h}}, 1e-9);
    EXPECT_EQ(IntersectEllipseArcs(unit.Arc(), far.Arc())->GetSize(), 0);

    const CTovEllipse e(2, 1, 0, C2DV(), 0, 360), turned(2, 1, 90, C2DV(), 0, 360);
    const double q = 2 / std::sqrt(5.0);  // x^2/4 + x^2 = 1
    ExpectPoints(Points(*IntersectEllipseArcs(e.Arc(), turned.Arc())), {{q, q}, {q, -q}, {-q, q}, {-q, -q}}, 1e-9);

    // Arcs keep only the common points on both.
    const CTovEllipse right(2, 1, 0, C2DV(), 270, 90), top(2, 1, 90, C2DV(), 270, 90);
    ExpectPoints(Points(*IntersectEllipseArcs(right.Arc(), top.Arc())), {{q, q}}, 1e-9);
}

}  // namespace
