/*
 * Checks the interval set by reading results back as plain pairs of ends and comparing them with
 * expected pairs. Fixed sets are built by repeated Union, so a fault there shows up in many tests
 * at once. The union table and the random test also check that the intervals stay ordered and
 * further apart than the tolerance. The random test compares the three set operations with a
 * simple model of sample points; the others use worked cases.
 */
#include "solid/sun/interval_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

using Pieces = std::vector<std::pair<double, double>>;

Pieces PiecesOf(const CRealLine& line) {
    Pieces out;
    for (CInterval* i = line.GetpFirst(); i; i = i->GetpNext(1)) out.emplace_back(i->GetLower(), i->GetUpper());
    return out;
}

// Each pair goes through Union, so the order of the pairs does not matter, and pairs that touch
// would come out merged.
CRealLine LineOf(const Pieces& pieces) {
    CRealLine line;
    for (const auto& [a, b] : pieces) line.Union(a, b);
    return line;
}

void ExpectPieces(const CRealLine& line, const Pieces& expected) {
    const Pieces got = PiecesOf(line);
    // A wrong count leaves the function here, so the loop can't read past the end of the expected
    // list.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-9) << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-9) << i;
    }
}

// Ordered, non-empty, apart by more than the tolerance.
void ExpectWellFormed(const CRealLine& line) {
    const Pieces p = PiecesOf(line);
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_LE(p[i].first, p[i].second);
        if (i > 0) {
            EXPECT_GT(p[i].first - p[i - 1].second, CRealLine::kTolerance);
        }
    }
}

// Contact counts up to the tolerance: a gap of 5e-7 merges, one of 0.1 stays open. In the last row
// the added piece is only 1e-7 long, but it lies within 1e-6 of both ends of the gap.
TEST(IntervalSet, UnionMergesTouchingIntervals) {
    const struct {
        Pieces start;
        std::pair<double, double> added;
        Pieces result;
    } cases[] = {
        {{{1, 2}}, {2, 3}, {{1, 3}}},
        {{{1, 2}}, {2.0000005, 3}, {{1, 3}}},
        {{{1, 2}}, {2.1, 3}, {{1, 2}, {2.1, 3}}},
        {{{1, 2}, {4, 5}}, {0, 10}, {{0, 10}}},
        {{{1, 2}, {4, 5}}, {1.5, 4.5}, {{1, 5}}},
        {{{1, 2}, {4, 5}}, {4.5, 1.5}, {{1, 5}}},  // reversed ends
        {{{1, 2}, {4, 5}}, {1.2, 1.8}, {{1, 2}, {4, 5}}},
        {{{1, 2}, {4, 5}}, {2.5, 3}, {{1, 2}, {2.5, 3}, {4, 5}}},
        {{{1, 2}, {4, 5}}, {-1, 0}, {{-1, 0}, {1, 2}, {4, 5}}},
        {{{1, 2}, {4, 5}}, {6, 7}, {{1, 2}, {4, 5}, {6, 7}}},
        {{{1, 2}, {4, 5}}, {1, 5}, {{1, 5}}},
        {{{1, 2}, {4, 5}}, {2, 4}, {{1, 5}}},
        {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {2.5, 7.5}, {{1, 2}, {2.5, 8}}},
        {{{1, 2}, {2.0000015, 3}}, {2.0000007, 2.0000008}, {{1, 3}}},  // closes a gap of 1.5e-6
    };
    for (const auto& c : cases) {
        CRealLine line = LineOf(c.start);
        line.Union(c.added.first, c.added.second);
        ExpectPieces(line, c.result);
        ExpectWellFormed(line);
    }
}

TEST(IntervalSet, IntersectionAndDifference) {
    CRealLine a = LineOf({{1, 2}, {4, 5}});
    a.Intersection(2, 4);  // both contacts are single points
    ExpectPieces(a, {});

    a = LineOf({{1, 2}, {4, 5}});
    a.Intersection(1.5, 4.5);
    ExpectPieces(a, {{1.5, 2}, {4, 4.5}});
    a = LineOf({{1, 2}, {4, 5}});
    a.Intersection(1.2, 1.7);
    ExpectPieces(a, {{1.2, 1.7}});
    a = LineOf({{1, 2}, {4, 5}});
    a.Intersection(0, 9);
    ExpectPieces(a, {{1, 2}, {4, 5}});
    // The line still holds both intervals here, and the window lies wholly in the gap between
    // them.
    a.Intersection(2.5, 3);
    ExpectPieces(a, {});

    CRealLine d = LineOf({{1, 5}});
    d.Difference(2, 3);
    ExpectPieces(d, {{1, 2}, {3, 5}});
    d = LineOf({{1, 5}});
    d.Difference(1, 3);
    ExpectPieces(d, {{3, 5}});
    d = LineOf({{1, 5}});
    d.Difference(3, 2);  // reversed ends
    ExpectPieces(d, {{1, 2}, {3, 5}});
    d = LineOf({{1, 2}, {4, 5}, {7, 8}});
    d.Difference(1.5, 7.5);
    ExpectPieces(d, {{1, 1.5}, {7.5, 8}});
    // The range covers all that is left, the case where neither search finds an interval.
    d.Difference(-10, 10);
    ExpectPieces(d, {});
    d = LineOf({{1, 5}});
    d.Difference(2, 2.0000005);  // an open interval within the tolerance
    ExpectPieces(d, {{1, 5}});
}

// Random sets and operations against a grid of sample points.
TEST(IntervalSet, OperationsAgreeWithPointSamples) {
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> end(0, 80);  // ends on a grid of 0.125
    std::uniform_int_distribution<int> op(0, 2);
    constexpr int kSamples = 160;
    // Ends are multiples of 4/32, and the samples run from -15/32 to 303/32 in steps of 2/32, so
    // they are odd multiples of 1/32. No sample meets an end, and open or closed ends make no
    // difference.
    auto sample = [](int k) { return -0.5 + k * 0.0625 + 0.03125; };  // never on an end
    for (int round = 0; round < 200; ++round) {
        CRealLine line;
        std::vector<bool> in(kSamples, false);
        for (int step = 0; step < 8; ++step) {
            double a = end(rng) * 0.125;
            double b = end(rng) * 0.125;
            const int kind = op(rng);
            if (kind == 0) line.Union(a, b);
            if (kind == 1) line.Intersection(a, b);
            if (kind == 2) line.Difference(a, b);
            // The line was given the ends unsorted, so reversed ends are tried as well; only the
            // model needs them in order.
            if (a > b) std::swap(a, b);
            for (int k = 0; k < kSamples; ++k) {
                // When a equals b no sample lies inside, so the model does not see single points
                // that the line may hold.
                const bool inside = sample(k) > a && sample(k) < b;
                if (kind == 0) in[k] = in[k] || inside;
                if (kind == 1) in[k] = in[k] && inside;
                if (kind == 2) in[k] = in[k] && !inside;
            }
            ExpectWellFormed(line);
            const Pieces p = PiecesOf(line);
            for (int k = 0; k < kSamples; ++k) {
                bool covered = false;
                for (const auto& [lo, hi] : p) covered = covered || (sample(k) > lo && sample(k) < hi);
                ASSERT_EQ(covered, in[k]) << "round " << round << " step " << step << " at " << sample(k);
            }
        }
    }
}

TEST(IntervalSet, SetFormsWithAnotherLine) {
    CRealLine a = LineOf({{0, 2}, {4, 6}, {8, 10}});
    const CRealLine b = LineOf({{1, 5}, {9, 12}});
    CRealLine u(a);
    // [1, 5] bridges the first two pieces of a into [0, 6], and [9, 12] lengthens the last one to
    // [8, 12].
    u.Union(b);
    ExpectPieces(u, {{0, 6}, {8, 12}});
    CRealLine i(a);
    i.Intersection(b);
    ExpectPieces(i, {{1, 2}, {4, 5}, {9, 10}});
    CRealLine d(a);
    d.Difference(b);
    ExpectPieces(d, {{0, 1}, {5, 6}, {8, 9}});
    a.Union(a);  // with itself
    ExpectPieces(a, {{0, 2}, {4, 6}, {8, 10}});
    // Intersection and difference with itself depend on the argument's pieces being copied before
    // the line is changed.
    a.Intersection(a);
    ExpectPieces(a, {{0, 2}, {4, 6}, {8, 10}});
    a.Difference(a);
    ExpectPieces(a, {});
}

TEST(IntervalSet, WalksOfCoveredLength) {
    const CRealLine line = LineOf({{1, 2}, {4, 6}});
    double point = 0.0;
    // The way from 1.5 to 2 uses 0.5; the other 1.5 is counted from 4 and ends at 5.5.
    EXPECT_DOUBLE_EQ(line.GetDecidedLengthPoint(1.5, 2.0, &point), 0.0);
    EXPECT_DOUBLE_EQ(point, 5.5);
    // One unit leads from 5 down to 4, the other from 2 down to 1, where the walk fits exactly.
    EXPECT_DOUBLE_EQ(line.GetDecidedLengthPoint(5.0, -2.0, &point), 0.0);
    EXPECT_DOUBLE_EQ(point, 1.0);
    EXPECT_DOUBLE_EQ(line.GetDecidedLengthPoint(3.0, 1.5, &point), 0.0);  // from a gap
    EXPECT_DOUBLE_EQ(point, 5.5);
    EXPECT_DOUBLE_EQ(line.GetDecidedLengthPoint(5.0, 10.0, &point), 9.0);  // runs out
    EXPECT_DOUBLE_EQ(point, 6.0);
    // Only 0.5 is covered below 1.5, so -2.5 is left over, with the sign of the length asked for.
    EXPECT_DOUBLE_EQ(line.GetDecidedLengthPoint(1.5, -3.0, &point), -2.5);
    EXPECT_DOUBLE_EQ(point, 1.0);
    // A zero length does not consult the set: 7 lies outside it and comes back as it is.
    EXPECT_DOUBLE_EQ(line.GetDecidedLengthPoint(7.0, 0.0, &point), 0.0);
    EXPECT_DOUBLE_EQ(point, 7.0);
    EXPECT_DOUBLE_EQ(CRealLine().GetDecidedLengthPoint(1.0, 2.0, &point), 2.0);
}

TEST(IntervalSet, WindowsOfCoveredLength) {
    const CRealLine line = LineOf({{0, 10}});
    double low = -1.0;
    double high = -1.0;
    EXPECT_DOUBLE_EQ(line.GetDecidedLengthPoint(5.0, 4.0, &low, &high), 0.0);
    EXPECT_DOUBLE_EQ(low, 3.0);
    EXPECT_DOUBLE_EQ(high, 7.0);
    // Too close to the lower end: the shortfall moves up.
    EXPECT_DOUBLE_EQ(line.GetDecidedLengthPoint(1.0, 4.0, &low, &high), 0.0);
    EXPECT_DOUBLE_EQ(low, 0.0);
    EXPECT_DOUBLE_EQ(high, 4.0);
    // Only 0.5 is covered above 9.5, so the missing 1.5 is added to the lower walk: 9.5 - 3.5 = 6.
    EXPECT_DOUBLE_EQ(line.GetDecidedLengthPoint(9.5, 4.0, &low, &high), 0.0);
    EXPECT_DOUBLE_EQ(low, 6.0);
    EXPECT_DOUBLE_EQ(high, 10.0);
    // Across a gap: the window counts covered hours only.
    const CRealLine split = LineOf({{8, 10}, {12, 16}});
    // Two hours fit from 10 down to 8; the other two start after the gap at 12 and end at 14.
    EXPECT_DOUBLE_EQ(split.GetDecidedLengthPoint(10.0, 4.0, &low, &high), 0.0);
    EXPECT_DOUBLE_EQ(low, 8.0);
    EXPECT_DOUBLE_EQ(high, 14.0);
    // More than the set holds.
    low = high = -1.0;
    // The set holds 1 and 3 is asked for, so 2 is returned and the -1 in low and high must
    // survive.
    EXPECT_DOUBLE_EQ(LineOf({{0, 1}}).GetDecidedLengthPoint(0.5, 3.0, &low, &high), 2.0);
    EXPECT_DOUBLE_EQ(low, -1.0);
    EXPECT_DOUBLE_EQ(high, -1.0);
}

TEST(IntervalSet, MeasuresAndPieces) {
    // The mean of t^2 over [0, 1] is 1/3. About its own middle a unit piece gives 1/12, the term
    // added to 4.5 squared further down.
    EXPECT_NEAR(LineOf({{0, 1}}).GetStandardDeviation(0.0), std::sqrt(1.0 / 3.0), 1e-12);
    EXPECT_NEAR(LineOf({{-1, 1}}).GetStandardDeviation(0.0), std::sqrt(1.0 / 3.0), 1e-12);
    // Two unit pieces at distance 4.5 on either side of 10.
    EXPECT_NEAR(LineOf({{5, 6}, {14, 15}}).GetStandardDeviation(10.0), std::sqrt(4.5 * 4.5 + 1.0 / 12.0), 1e-9);
    EXPECT_DOUBLE_EQ(CRealLine().GetStandardDeviation(3.0), 0.0);
    EXPECT_DOUBLE_EQ(LineOf({{1, 2}, {4, 6.5}}).GetTotalLength(), 3.5);

    CInterval* i = nullptr;
    CRealLine line = LineOf({{1, 2}, {2.5, 2.6}, {4, 6}});
    i = line.GetpFirst()->GetpNext(1);
    EXPECT_DOUBLE_EQ(i->GetTerminal(0), 2.55);
    EXPECT_DOUBLE_EQ(i->GetTerminal(1), 2.6);
    EXPECT_DOUBLE_EQ(i->GetTerminal(-1), 2.5);
    EXPECT_EQ(i->GetPosition(), 2);
    EXPECT_EQ(i->GetpUniversalSet(), &line);
    EXPECT_EQ(i->GetpNext(2), nullptr);
    EXPECT_EQ(i->GetpNext(-1), line.GetpFirst());
    EXPECT_EQ(i->GetpNext(-2), nullptr);
    EXPECT_EQ(i->SetLower(2.0), 1);   // would touch the previous interval
    EXPECT_EQ(i->SetLower(2.7), 1);   // above its upper end
    EXPECT_EQ(i->SetLower(2.2), 0);
    // The next interval starts at 4, so an upper end there would touch it; 3 leaves a gap of 1.
    EXPECT_EQ(i->SetUpper(4.0), 1);
    EXPECT_EQ(i->SetUpper(3.0), 0);
    ExpectPieces(line, {{1, 2}, {2.2, 3}, {4, 6}});
    // The middle interval is only 0.8 long and goes, while the first, exactly 1 long, stays. From
    // here on i points to a deleted interval.
    line.FloorByLength(1.0);
    ExpectPieces(line, {{1, 2}, {4, 6}});
    line.GetpLast()->Unite(-1);
    ExpectPieces(line, {{1, 6}});
    EXPECT_EQ(CInterval(2, 4).GetPosition(), 0);
}

TEST(IntervalSet, CopiesReplacementAndDebugText) {
    CRealLine a = LineOf({{9, 13.5}});
    const CRealLine b(a);
    EXPECT_TRUE(a.Equal(&b, 1e-9));
    EXPECT_FALSE(a.Equal(nullptr, 1e-9));
    a.Union(20, 21);
    EXPECT_FALSE(a.Equal(&b, 1e-9));
    // The copy has intervals of its own, so the addition to a did not reach it.
    EXPECT_EQ(b.CountInterval(), 1);

    // Made with new because Replace deletes the line it takes over.
    CRealLine* other = new CRealLine(LineOf({{1, 2}}));
    a.Replace(&other);
    EXPECT_EQ(other, nullptr);
    ExpectPieces(a, {{1, 2}});
    a.Replace(nullptr);
    ExpectPieces(a, {});
    a = b;
    ExpectPieces(a, {{9, 13.5}});

    // The text starts with a character of its own to show that Debug appends.
    CString text("x");
    a.Union(20.25, 21);
    a.Debug(&text);
    // 9時0分0秒-13時30分0秒 CR 20時15分0秒-21時0分0秒 CR
    EXPECT_EQ(text, "x9\x8e\x9e" "0\x95\xaa" "0\x95\x62-13\x8e\x9e" "30\x95\xaa" "0\x95\x62\r"
                    "20\x8e\x9e" "15\x95\xaa" "0\x95\x62-21\x8e\x9e" "0\x95\xaa" "0\x95\x62\r");
    a.Debug(nullptr);
    CString empty;
    CRealLine().Debug(&empty);
    EXPECT_EQ(empty, "");
}

}  // namespace
