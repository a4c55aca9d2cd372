/*
 * Checks that the real value and the places of angles and clock times follow each other, whichever
 * of them was set. The cases go from values to places and texts, from integers and texts back to
 * values, and then through a full round trip. ExpectPlaces compares sign, three places and
 * overflow together, while Text builds the expected strings with long unit marks. The last case
 * covers copying, assignment through the base class and the gauge rows.
 */
#include "solid/sun/numeration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 度 分 秒 時
const char kDo[] = "\x93\x78";
const char kFun[] = "\x95\xaa";
const char kByo[] = "\x95\x62";
const char kJi[] = "\x8e\x9e";

// The marks are joined from pieces because digits typed right after a hex escape in the same
// literal would be read as part of that escape.
CString Text(std::initializer_list<const char*> parts) {
    CString s;
    for (const char* p : parts) s += p;
    return s;
}

void ExpectPlaces(const CNumeration& n, int sign, int p0, int p1, int p2, int overflow = 0) {
    EXPECT_EQ(n.GetSign(), sign);
    EXPECT_EQ(n.GetValue(0), p0);
    EXPECT_EQ(n.GetValue(1), p1);
    EXPECT_EQ(n.GetValue(2), p2);
    EXPECT_EQ(n.GetOverflow(), overflow);
}

TEST(Numeration, AnglesFromValuesAndTheirTexts) {
    const CDegree a(12.5);
    ExpectPlaces(a, 1, 12, 30, 0);
    EXPECT_EQ(a.IsMadeByDecimal(), 1);
    EXPECT_EQ(a.GetText(2, 1), Text({"12", kDo, "30", kFun, "0", kByo}));
    EXPECT_EQ(a.GetText(1, 0), "12d30m");
    EXPECT_EQ(a.GetText(0, 1), Text({"13", kDo}));  // the 30 minutes round up

    // The first place is 0 and cannot show a minus, so the sign has to survive in its own field
    // and reach the text as "-0".
    const CDegree b(-0.5);
    ExpectPlaces(b, -1, 0, 30, 0);
    EXPECT_EQ(b.GetText(1, 1), Text({"-0", kDo, "30", kFun}));

    // 0.0000005 lies within the sign tolerance of 1e-6 and counts as zero.
    ExpectPlaces(CDegree(0.0000005), 0, 0, 0, 0);
    // 400 = 1 * 360 + 40, so one turn goes to the overflow while the value stays whole.
    ExpectPlaces(CDegree(400.0), 1, 40, 0, 0, 1);
    EXPECT_DOUBLE_EQ(CDegree(400.0).GetValue(), 400.0);
}

TEST(Numeration, TheRoundedLastPlaceCarriesUpwards) {
    ExpectPlaces(CDegree(10.99999999), 1, 11, 0, 0);
    EXPECT_EQ(CDegree(10.99999999).GetText(2, 0), "11d0m0s");
    // The first place may show its full gauge.
    ExpectPlaces(CDegree(359.9999999), 1, 360, 0, 0);
    EXPECT_EQ(COclock(23.99999999).GetText(2, 0), "24:0:0");
    // 59.9999 seconds round to 60, which carries into the minutes and leaves 1, 1, 0.
    ExpectPlaces(CDegree(1.0 + 59.9999 / 3600.0), 1, 1, 1, 0);
}

TEST(Numeration, PlacesFromIntegers) {
    // The seconds are 0, so the -5 minutes decide the sign of the whole angle.
    const CDegree a(10, -5, 0);
    EXPECT_DOUBLE_EQ(a.GetValue(), -(10.0 + 5.0 / 60.0));
    EXPECT_EQ(a.IsMadeByDecimal(), 0);
    ExpectPlaces(CDegree(0, 90, 0), 1, 1, 30, 0);
    const COclock t(25, 0, 0);
    ExpectPlaces(t, 1, 1, 0, 0, 1);
    EXPECT_DOUBLE_EQ(t.GetValue(), 25.0);
    CDegree d;
    d.SetDegree(400, 0, 0);
    ExpectPlaces(d, 1, 40, 0, 0, 1);
    EXPECT_DOUBLE_EQ(d.GetValue(), 400.0);
    d.SetDegree(0, 0, 0);
    EXPECT_EQ(d.GetSign(), 0);
    EXPECT_DOUBLE_EQ(d.GetValue(), 0.0);
}

TEST(Numeration, ClockTimes) {
    const COclock t(8.25);
    EXPECT_EQ(t.GetText(2, 0), "8:15:0");
    EXPECT_EQ(t.GetText(1, 0), "8:15:");
    EXPECT_EQ(t.GetText(3, 1), Text({"8", kJi, "15", kFun, "0", kByo}));
    // A last place beyond the seconds is cut back to the seconds.
    EXPECT_EQ(t.GetText(3, 1), t.GetText(2, 1));
    EXPECT_EQ(t.GetText(-1, 1), "");
}

TEST(Numeration, TextsWithUnitMarks) {
    CDegree a;
    a.SetValue(Text({"35", kDo, "40", kFun}));
    ExpectPlaces(a, 1, 35, 40, 0);
    EXPECT_NEAR(a.GetValue(), 35.6667, 1e-4);
    EXPECT_EQ(a.IsMadeByDecimal(), 0);

    a.SetValue(CString("N35d40m"));  // the long marks fail, the short ones read
    ExpectPlaces(a, 1, 35, 40, 0);

    a.SetValue(CString("12.75"));  // no unit mark: the integer it starts with
    EXPECT_DOUBLE_EQ(a.GetValue(), 12.0);
    EXPECT_EQ(a.IsMadeByDecimal(), 1);

    a.SetValue(CString("no digits"));
    EXPECT_DOUBLE_EQ(a.GetValue(), 0.0);

    a.SetValue(Text({"-0", kDo, "30", kFun}));  // the sign as written
    EXPECT_DOUBLE_EQ(a.GetValue(), -0.5);

    COclock t;
    t.SetValue(CString("8:15:30"));  // the seconds have an empty mark
    ExpectPlaces(t, 1, 8, 15, 30);
    EXPECT_DOUBLE_EQ(t.GetValue(), 8.0 + 15.0 / 60.0 + 30.0 / 3600.0);
}

TEST(Numeration, TextsReadBackWhatTheyWrote) {
    for (double v : {12.5, -0.5, 35.6875, -120.25, 0.0, 359.5, -0.0125}) {
        const CDegree a(v);
        for (int longUnits : {0, 1}) {
            CDegree b;
            b.SetValue(a.GetText(2, longUnits));
            // The text holds whole seconds, so reading it back may differ by half a second, 0.5 /
            // 3600 of a degree.
            EXPECT_NEAR(b.GetValue(), v, 0.5 / 3600.0) << v << " " << longUnits;
        }
    }
    for (double v : {8.25, 23.5, 0.0125}) {
        COclock b;
        b.SetValue(COclock(v).GetText(2, 0));
        EXPECT_NEAR(b.GetValue(), v, 0.5 / 3600.0) << v;
    }
}

TEST(Numeration, CopiesAndGauges) {
    CDegree a(12.5);
    const CDegree b(a);
    a = CDegree(-3.0);
    EXPECT_DOUBLE_EQ(b.GetValue(), 12.5);
    EXPECT_DOUBLE_EQ(a.GetValue(), -3.0);
    COclock t(1.5);
    // The reference has the base type, so this reaches the clock's operator= through virtual
    // dispatch.
    CNumeration& base = t;
    base = b;  // assignment through the base copies every field
    EXPECT_DOUBLE_EQ(t.GetValue(), 12.5);
    EXPECT_EQ(a.GetGauge(0).gauge, 360);
    EXPECT_EQ(t.GetGauge(0).gauge, 24);
    EXPECT_EQ(t.GetGauge(2).gauge, 60);
    EXPECT_THROW(t.GetGauge(3), const char*);
    EXPECT_EQ(a.GetNumberOfPlace(), 3);
}

}  // namespace
