/*
 * Compares the computed weights with the known closed rules, integrates powers of x whose exact
 * integral is known, and probes the sample counts and orders that are accepted or refused. Weights
 * are in units of the step, so the tests multiply the step into the samples themselves.
 */
#include "engine/geometry/numeric/newton_cotes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/geometry_test_support.h"

namespace {

using geometry_test::ThrownText;

TEST(NewtonCotes, WeightsOfTheClosedRules)
{
    // The weights of a rule add up to its order, the panel's width in steps: 1/3 + 4/3 + 1/3 = 2,
    // and 180/45 = 4 for order 4.
    struct Case {
        int order;
        std::vector<double> weights;  // closed weights divided by the step
    } cases[] = {
        {1, {0.5, 0.5}},
        {2, {1.0 / 3, 4.0 / 3, 1.0 / 3}},
        {3, {3.0 / 8, 9.0 / 8, 9.0 / 8, 3.0 / 8}},
        {4, {14.0 / 45, 64.0 / 45, 24.0 / 45, 64.0 / 45, 14.0 / 45}},
    };
    for (const Case& c : cases) {
        CNewton_Cotes rule(c.order);
        for (int i = 0; i <= c.order; ++i) EXPECT_NEAR(rule.Weight(i), c.weights[i], 1e-14) << c.order << " " << i;
    }
}

// Orders 1 to 6 over two panels on [0, 1]: exact for x^k up to the order,
// and one degree more for even orders.
TEST(NewtonCotes, ExactOnPolynomialsUpToTheirDegree)
{
    for (int order = 1; order <= 6; ++order) {
        const CNewton_Cotes rule(order);
        // The two panels share their middle sample, so order 3 needs 7 samples with a step of 1/6.
        const int samples = 2 * order + 1;
        const double h = 1.0 / (samples - 1);
        const int exact_degree = order % 2 ? order : order + 1;
        for (int k = 0; k <= exact_degree; ++k) {
            CStatic1D<double> f(samples, 0.0);
            // For k = 0 the first sample relies on pow(0, 0) being 1.
            for (int i = 0; i < samples; ++i) f[i] = h * std::pow(i * h, k);
            EXPECT_NEAR(rule.Integrate(f), 1.0 / (k + 1), 1e-13) << "order " << order << " x^" << k;
        }
    }
}

TEST(NewtonCotes, SampleCounts)
{
    const CNewton_Cotes second(2);
    // The samples are the constant 1 times the step 0.25; two panels of weight sum 2 give 4 x 0.25
    // = 1.
    EXPECT_DOUBLE_EQ(second.Integrate(CStatic1D<double>(5, 0.25)), 1.0);  // two panels over [0, 1]
    EXPECT_EQ(ThrownText([&] { second.Integrate(CStatic1D<double>(4, 1.0)); }), "（CNewton_Cotes）分点数が合わない");
    EXPECT_EQ(ThrownText([&] { second.Integrate(CStatic1D<double>(1, 1.0)); }), "（CNewton_Cotes）分点数が合わない");
    const CNewton_Cotes first(1);
    // A single sample passes the count test of order 1 but makes (1 - 1) / 1 = 0 panels, so its
    // value 3 does not enter the sum. Four samples make three panels of 1 each.
    EXPECT_EQ(first.Integrate(CStatic1D<double>(1, 3.0)), 0.0);
    EXPECT_DOUBLE_EQ(first.Integrate(CStatic1D<double>(4, 1.0)), 3.0);
    EXPECT_EQ(ThrownText([&] { first.Integrate(CStatic1D<double>()); }), "（CNewton_Cotes）分点数が合わない");
    EXPECT_EQ(ThrownText([] { CNewton_Cotes zero(0); }), "次数が０");
    EXPECT_EQ(ThrownText([] { CNewton_Cotes wrapped(256); }), "次数が０");  // the low byte counts
}

}  // namespace
