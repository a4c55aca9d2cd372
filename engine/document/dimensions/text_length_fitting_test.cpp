/*
 * Checks FitTextToLength with styles built by one helper and run by another, which lays the two
 * points on the x axis so that the fitted length is simply the x distance. A table covers both
 * modes with a width-driven face, and a separate test repeats the platform measurement for a
 * system font. The expected numbers are in the style's own units and hold because a new document
 * fits them with a factor of 1.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/document/record_test_support.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_dc.h"

namespace {

using engine_test::NewDoc;

// The style starts zeroed and strncpy leaves the last byte of the face name alone, so the name is
// terminated. The rectangle flag is set here so that FitTestRun can see it being cleared.
TEXT_STYLE FitTestStyle(double height, double width, double spacing, const char* face, bool vertical = false)
{
    TEXT_STYLE st{};
    SetTextStyleF64(st, text_style::kHeight, height);
    SetTextStyleF64(st, text_style::kWidth, width);
    SetTextStyleF64(st, text_style::kSpacing, spacing);
    std::strncpy(reinterpret_cast<char*>(st.bytes + text_style::kFaceName), face, text_style::kFaceNameBytes - 1);
    st.bytes[text_style::kTateFlag] = vertical ? 1 : 0;
    st.bytes[text_style::kRectFlag] = 1;
    return st;
}

struct FitTestResult {
    double height, width, spacing;
};

FitTestResult FitTestRun(CTovwinDoc& doc, int mode, const char* text, const TEXT_STYLE& in, double length = 100)
{
    TEXT_STYLE out{};
    EXPECT_EQ(doc.FitTextToLength(mode, text, 0, 0, length, 0, in, &out), 0);
    EXPECT_EQ(out.bytes[text_style::kRectFlag], 0);
    return {TextStyleF64(out, text_style::kHeight), TextStyleF64(out, text_style::kWidth),
            TextStyleF64(out, text_style::kSpacing)};
}

TEST(TextLengthFitting, ByWidthAndBySpacing)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    struct Case {
        int mode;
        const char* text;
        TEXT_STYLE style;
        FitTestResult want;
    } cases[] = {
        {2, "ABCD", FitTestStyle(10, 5, 4, "TOV-CAD"), {10, 22, 4}},
        {2, "ABCD", FitTestStyle(10, 5, 40, "TOV-CAD"), {10, 10, -10}},  // no room: width = height
        {2, "ABCD", FitTestStyle(10, 0, 4, "TOV-CAD", true), {22, 10, 4}},  // vertical takes A
        {2, "ABCD", FitTestStyle(10, 0, 40, "TOV-CAD", true), {10, 10, -10}},
        {2, "first\r\nABCD", FitTestStyle(10, 5, 4, "TOV-CAD"), {10, 22, 4}},  // the last line
        {1, "A", FitTestStyle(10, 5, 3, "TOV-CAD"), {10, 5, 0}},
        {1, "ABCD", FitTestStyle(10, 5, 3, "TOV-CAD"), {10, 5, (100 - 5 * 4) / 3.0}},
        {1, "\x82\xa0" "B", FitTestStyle(10, 5, 3, "TOV-CAD"), {10, 5, 100 - 5 * 2}},
        {1, "ABCD", FitTestStyle(10, 0, 3, "TOV-CAD"), {10, 10, (100 - 10 * 4) / 3.0}},
    };
    for (const auto& c : cases) {
        const FitTestResult got = FitTestRun(*doc, c.mode, c.text, c.style);
        EXPECT_NEAR(got.height, c.want.height, 1e-9) << c.text << " mode " << c.mode;
        EXPECT_NEAR(got.width, c.want.width, 1e-9) << c.text << " mode " << c.mode;
        EXPECT_NEAR(got.spacing, c.want.spacing, 1e-9) << c.text << " mode " << c.mode;
    }
    TEXT_STYLE out{};
    EXPECT_EQ(doc->FitTextToLength(1, "", 0, 0, 1, 0, FitTestStyle(1, 1, 1, "TOV-CAD"), &out), -1);
    EXPECT_EQ(doc->FitTextToLength(1, nullptr, 0, 0, 1, 0, FitTestStyle(1, 1, 1, "TOV-CAD"), &out), -1);
}

TEST(TextLengthFitting, SystemFontSpacingComesFromTheMeasuredLine)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const TEXT_STYLE st = FitTestStyle(10, 0, 0, "Sans");
    const FitTestResult got = FitTestRun(*doc, 1, "Wide text", st, 400);
    // The width the platform reports for the same font and line.
    platform::LogFont lf;
    // Height and weight must match what the fitting asks for, otherwise the two extents could
    // differ.
    lf.height = 500;
    lf.weight = 400;
    std::strcpy(lf.face_name, "Sans");
    platform::Font* font = platform::create_font(lf);
    ASSERT_NE(font, nullptr);
    platform::DeviceContext& dc = platform::measuring_dc();
    platform::Font* before = dc.select_font(font);
    platform::Size size;
    ASSERT_TRUE(dc.text_extent("Wide text", 9, &size));
    dc.select_font(before);
    platform::delete_object(font);
    ASSERT_GT(size.cx, 0);
    // Nine characters have eight gaps. The extent at height 500 is brought to the style's height
    // of 10 first.
    EXPECT_NEAR(got.spacing, (400 - size.cx * 10.0 / 500) / 8, 1e-9);
    // The width must stay 0, as the measured case changes only the spacing.
    EXPECT_EQ(got.width, 0);
    EXPECT_EQ(got.height, 10);
}

}  // namespace
