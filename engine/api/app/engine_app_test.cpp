#include "engine/api/app/engine_app.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineApp, Defaults)
{
    ScopedEngineSettings settings;
    engineSettings.m_dTolerance = 5;
    theApp.ResetToDefaults();
    EXPECT_DOUBLE_EQ(engineSettings.m_dTolerance, 1e-6);
    EXPECT_DOUBLE_EQ(engineSettings.m_dAngleTolerance, 1e-6);
    EXPECT_DOUBLE_EQ(engineSettings.m_dTolerance2, 1e-12);
    EXPECT_EQ(engineSettings.m_nDivision, 36);
    EXPECT_EQ(engineSettings.m_nTextGenten, 8);
    EXPECT_EQ(engineSettings.m_bOverlayEdit, 0);
    EXPECT_EQ(engineSettings.m_bOCFTextScaleFitScale, 1);

    TEXT_STYLE style;
    EXPECT_EQ(engineSettings.GetDefTextStyle(&style), 1);
    EXPECT_DOUBLE_EQ(TextStyleF64(style, text_style::kHeight), 1000.0);
    EXPECT_EQ(style.bytes[text_style::kFontType], 0);
    EXPECT_EQ(FixedText(style.bytes + text_style::kFaceName, 32), "TOV-CAD");
    EXPECT_EQ(TextStyleName(style), "");
    EXPECT_EQ(engineSettings.GetDefTextStyle(nullptr), 0);
    for (uint8_t b : engineSettings.m_CurTextStyle.bytes) EXPECT_EQ(b, 0);
}

TEST(EngineApp, ScopedSettingsComeBack)
{
    {
        ScopedEngineSettings settings;
        engineSettings.m_nDivision = 3;
    }
    EXPECT_EQ(engineSettings.m_nDivision, 36);
}

}  // namespace
