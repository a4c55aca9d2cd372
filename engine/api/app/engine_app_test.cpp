#include "engine/api/app/engine_app.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/records/engine_neighbours.h"
#include "platform/system/test_support.h"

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

TEST(EngineApp, ResetKeepsTheEngineFolder)
{
    ScopedEngineSettings settings;
    const std::string folder = engineSettings.m_strEngineFolder;
    engineSettings.m_bSnapQuadrants = 0;
    engineSettings.m_strSymbolFolder = "C:\\SYM";
    theApp.ResetToDefaults();
    EXPECT_EQ(engineSettings.m_strEngineFolder, folder);
    EXPECT_EQ(engineSettings.m_bSnapQuadrants, 1);
    EXPECT_EQ(engineSettings.m_strSymbolFolder, "");
}

TEST(EngineApp, ScopedSettingsBringTheApplicationBack)
{
    const std::string path = theApp.m_strInitPath;
    {
        ScopedEngineSettings settings;
        theApp.m_strInitPath = "C:\\ELSEWHERE\\GYZCAD.INI";
        engineSettings.m_clrBackground = 0x123456;
    }
    EXPECT_EQ(theApp.m_strInitPath, path);
    EXPECT_EQ(engineSettings.m_clrBackground, 0xFFFFFFu);
}

// The floors below the application reach it through the services it installs
// when it is made: what they answer is what the application answers.
TEST(EngineApp, ServesTheFloorsBelow)
{
    platform::test::ScratchFolder home;
    platform::test::HomeFolderGuard guard(home.path());
    ScopedEngineSettings settings;
    theApp.m_strInitPath.clear();
    engineSettings.m_strEngineFolder = home.path();
    platform::test::write_text(home / "GYZCAD.INI", "[DWGRead]\nn=7\ns=text\nd=2.5\n");

    EXPECT_EQ(EngineProfilePath(), theApp.ProfilePath());
    EXPECT_FALSE(EngineProfilePath().empty());
    EXPECT_EQ(EngineProfileInt("DWGRead", "n", 1), 7);
    EXPECT_EQ(EngineProfileInt("DWGRead", "missing", 3), 3);
    EXPECT_EQ(EngineProfileString("DWGRead", "s", ""), "text");
    EXPECT_DOUBLE_EQ(EngineProfileDouble("DWGRead", "d", 0), 2.5);
    EXPECT_EQ(&EngineTempFolder(), &theApp.TempFolder());
    EXPECT_EQ(EngineAreaWorkspace(), &theApp.SansyaWork());
    const std::string absent = home / "absent.gyz";
    EXPECT_EQ(EngineFindOpenDocument(absent.c_str()), nullptr);
    EXPECT_EQ(EngineIsDocumentOpen(absent.c_str()), 0);
    EXPECT_EQ(EngineCacheSymbolFile(absent.c_str()), nullptr);
}

}  // namespace
