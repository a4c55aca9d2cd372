/*
 * Checks root values, root order, thrown texts, and the expansion and integration of factor
 * products. Coefficients are held as std::complex vectors, highest power first; Make turns them
 * into an equation and Roots reads its roots back. Results are judged against known roots and by
 * evaluating the polynomial separately from the class under test.
 */
#include "engine/geometry/numeric/polynomial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <random>
#include <vector>

#include "engine/geometry/geometry_test_support.h"

namespace {

using geometry_test::ThrownText;
using cd = std::complex<double>;

CComplex C(cd z) { return CComplex(z.real(), z.imag()); }
cd Std(const CComplex& z) { return cd(z.Real(), z.Imag()); }

// p(x) with coefficients given highest power first.
cd Evaluate(const std::vector<cd>& coefficients, cd x)
{
    cd sum = 0;
    // Horner's scheme: x^2 - 3x + 2 at 2 runs through 1, -1, 0.
    for (const cd& c : coefficients) sum = sum * x + c;
    return sum;
}

CPolynomialEquation Make(const std::vector<cd>& c)
{
    switch (c.size()) {
    case 2: return CPolynomialEquation(C(c[0]), C(c[1]));
    case 3: return CPolynomialEquation(C(c[0]), C(c[1]), C(c[2]));
    case 4: return CPolynomialEquation(C(c[0]), C(c[1]), C(c[2]), C(c[3]));
    // Any other size is read as five coefficients, so callers must pass two to five.
    default: return CPolynomialEquation(C(c[0]), C(c[1]), C(c[2]), C(c[3]), C(c[4]));
    }
}

std::vector<cd> Roots(const CPolynomialEquation& e)
{
    std::vector<cd> roots;
    for (int i = 0; i < e.GetRootCount(); ++i) roots.push_back(Std(e.Root(static_cast<unsigned char>(i))));
    return roots;
}

TEST(PolynomialEquation, RootsComeInTheirFixedOrder)
{
    const cd i(0, 1);
    // Roots are compared position by position, so a solver that returns them in another order
    // fails. The cases include a zero constant term, a dropped leading zero and a triple root.
    struct Case {
        const char* name;
        std::vector<cd> coefficients;
        std::vector<cd> roots;
    } cases[] = {
        {"x^2-3x+2", {1, -3, 2}, {2, 1}},
        {"x^2+1", {1, 0, 1}, {i, -i}},
        {"x^2-2x", {1, -2, 0}, {2, 0}},
        {"0x^2+2x-4", {0, 2, -4}, {2}},
        {"x^3-6x^2+11x-6", {1, -6, 11, -6}, {3, 1, 2}},
        {"x^3-x", {1, 0, -1, 0}, {1, -1, 0}},
        {"(x-1)^3", {1, -3, 3, -1}, {1, 1, 1}},
        {"x^4", {1, 0, 0, 0, 0}, {0, 0, 0, 0}},
        {"2x+1", {2, 1}, {-0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<cd> roots = Roots(Make(c.coefficients));
        ASSERT_EQ(roots.size(), c.roots.size());
        for (std::size_t k = 0; k < roots.size(); ++k) {
            EXPECT_NEAR(roots[k].real(), c.roots[k].real(), 1e-9) << "root " << k;
            EXPECT_NEAR(roots[k].imag(), c.roots[k].imag(), 1e-9) << "root " << k;
            EXPECT_LT(std::abs(Evaluate(c.coefficients, roots[k])), 1e-9);
        }
    }
}

// Matches found roots to expected ones, each used once.
void ExpectSameRoots(std::vector<cd> found, const std::vector<cd>& expected, double tol)
{
    // Equal sizes keep found non-empty at each min_element, so dereferencing best is valid.
    ASSERT_EQ(found.size(), expected.size());
    for (const cd& e : expected) {
        auto best = std::min_element(found.begin(), found.end(),
                                     [&](const cd& a, const cd& b) { return std::abs(a - e) < std::abs(b - e); });
        EXPECT_LT(std::abs(*best - e), tol) << "expected root " << e;
        // Removing the match makes a double root need two found roots.
        found.erase(best);
    }
}

TEST(PolynomialEquation, QuarticsWithRealRoots)
{
    // Its resolvent roots are 2.5, 3 and 7; 2.5 makes the divisor zero, so the solver has to use
    // another.
    ExpectSameRoots(Roots(Make({1, 0, -5, 0, 4})), {1, -1, 2, -2}, 1e-9);
    // Symmetric about 2.5, so the reduced form has no linear term: its roots are -1.5, -0.5, 0.5
    // and 1.5.
    ExpectSameRoots(Roots(Make({1, -10, 35, -50, 24})), {1, 2, 3, 4}, 1e-9);
}

// Random roots, the coefficients expanded from them: every root found
// solves the equation, and the roots found are the roots made.
TEST(PolynomialEquation, RandomRootsAreFoundBySubstitution)
{
    std::mt19937 rng(43);
    std::uniform_real_distribution<double> u(-3, 3);
    for (int degree = 1; degree <= 4; ++degree) {
        for (int n = 0; n < 200; ++n) {
            std::vector<cd> made;
            // Even cases have real roots, odd cases complex ones.
            for (int k = 0; k < degree; ++k) made.emplace_back(u(rng), (n % 2) ? u(rng) : 0.0);
            // Lies between 1 and 7, so the leading term is not dropped and the degree stays as
            // made.
            const cd lead(u(rng) + 4, 0);
            std::vector<cd> coefficients{lead};  // lead * prod (x - r)
            for (const cd& r : made) {
                coefficients.push_back(0);
                // Multiplies by (x - r) in place, from the end so that each step reads the old
                // neighbour: {1, -2} with r = 3 becomes {1, -5, 6}.
                for (std::size_t j = coefficients.size() - 1; j > 0; --j) coefficients[j] -= r * coefficients[j - 1];
            }
            SCOPED_TRACE(testing::Message() << "degree " << degree << " case " << n);
            const std::vector<cd> roots = Roots(Make(coefficients));
            for (const cd& r : roots) EXPECT_LT(std::abs(Evaluate(coefficients, r)), 1e-9 * std::abs(lead) * 100);
            // Looser than the residual bound, since roots lying close together can shift far more
            // than the residual shows.
            ExpectSameRoots(roots, made, 1e-6);
        }
    }
}

TEST(PolynomialEquation, Errors)
{
    EXPECT_EQ(ThrownText([] { CPolynomialEquation(CComplex(), CComplex(5, 0)); }), "全ての係数が０");
    // The constant 5 does not help, because the zero test stops at index 1.
    EXPECT_EQ(ThrownText([] { CPolynomialEquation(CComplex(), CComplex(), CComplex(5, 0)); }), "全ての係数が０");
    const CPolynomialEquation cubic = Make({1, -6, 11, -6});
    EXPECT_EQ(ThrownText([&] { cubic.Discriminant(); }), "２次式ではない");
    EXPECT_EQ(ThrownText([&] { cubic.Root(3); }), "添字が配列の上限を超えている");
    const CPolynomialEquation q = Make({1, -3, 2});
    EXPECT_DOUBLE_EQ(q.Discriminant().Real(), 1);
}

TEST(PolynomialFunction, ProductOfLinearFactorsAndItsAntiderivatives)
{
    CStatic1D<CComplex> values(3, CComplex());
    values[0] = CComplex(1, 0);
    values[1] = CComplex(2, 0);
    values[2] = CComplex(-3, 0);
    CPolynomialFunction p(values);  // (x + 1)(x + 2)(x - 3) = x^3 - 7x - 6
    ASSERT_EQ(p.GetCoefficientCount(), 4);
    const double expected[] = {-6, -7, 0, 1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.Coefficient(i).Real(), expected[i], 1e-15) << i;
    EXPECT_DOUBLE_EQ(p.Evaluate(2).Real(), 8 - 14 - 6);

    p.Integrate(2);  // x^5/20 - 7x^3/6 - 3x^2
    ASSERT_EQ(p.GetCoefficientCount(), 6);
    // Exact, since these entries are assigned 0 and not computed.
    EXPECT_EQ(p.Coefficient(0).Real(), 0);
    EXPECT_EQ(p.Coefficient(1).Real(), 0);
    EXPECT_DOUBLE_EQ(p.Evaluate(2).Real(), 32.0 / 20 - 7.0 * 8 / 6 - 12);
    p.Integrate(0);
    EXPECT_EQ(p.GetCoefficientCount(), 6);
}

}  // namespace
