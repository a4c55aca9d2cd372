#include "engine/api/app/engine_app.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineApp, Defaults)
{
    ScopedEngineSettings settings;
    theApp.m_dTolerance = 5;
    theApp.ResetToDefaults();
    EXPECT_DOUBLE_EQ(theApp.m_dTolerance, 1e-6);
    EXPECT_DOUBLE_EQ(theApp.m_dAngleTolerance, 1e-6);
    EXPECT_DOUBLE_EQ(theApp.m_dTolerance2, 1e-12);
    EXPECT_EQ(theApp.m_nDivision, 36);
    EXPECT_EQ(theApp.m_nTextGenten, 8);
    EXPECT_EQ(theApp.m_bOverlayEdit, 0);
    EXPECT_EQ(theApp.m_bOCFTextScaleFitScale, 1);

    TEXT_STYLE style;
    EXPECT_EQ(theApp.GetDefTextStyle(&style), 1);
    EXPECT_DOUBLE_EQ(TextStyleF64(style, text_style::kHeight), 1000.0);
    EXPECT_EQ(style.bytes[text_style::kFontType], 0);
    EXPECT_EQ(FixedText(style.bytes + text_style::kFaceName, 32), "TOV-CAD");
    EXPECT_EQ(TextStyleName(style), "");
    EXPECT_EQ(theApp.GetDefTextStyle(nullptr), 0);
    for (uint8_t b : theApp.m_CurTextStyle.bytes) EXPECT_EQ(b, 0);
}

TEST(EngineApp, ScopedSettingsComeBack)
{
    {
        ScopedEngineSettings settings;
        theApp.m_nDivision = 3;
    }
    EXPECT_EQ(theApp.m_nDivision, 36);
}

}  // namespace
