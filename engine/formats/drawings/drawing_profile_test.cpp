/*
 * Checks the settings loaders from outside: first with a path that does not exist, where the
 * defaults must come back, then with a small profile written to a scratch folder. The second test
 * mixes keys that are given with keys that are left out, so it covers both the override and the
 * fallback.
 */
#include "engine/formats/drawings/drawing_profile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/system/test_support.h"

namespace {

TEST(DrawingProfile, DefaultsWithoutAFile)
{
    const DrawingReadSettings r = LoadGywReadSettings("/nonexistent/engine.ini");
    EXPECT_DOUBLE_EQ(r.plotScale, 0.01);
    EXPECT_EQ(r.fonts[5].vectorFont, 1);
    const DrawingWriteSettings gyw = LoadGywWriteSettings("/nonexistent/engine.ini");
    const DrawingWriteSettings gyp = LoadGypWriteSettings("/nonexistent/engine.ini");
    EXPECT_EQ(gyw.colors[7], 7);
    // The Gyp cycle of six wraps colour 7 to 1, while the longer Gyw cycle keeps it.
    EXPECT_EQ(gyp.colors[7], 1);
    EXPECT_EQ(gyw.colors[256], 16);
    EXPECT_EQ(gyw.colors[0], 0);
    EXPECT_EQ(gyw.lineTypes[5], 5);
    // Line type 6 is the first beyond those that keep their number.
    EXPECT_EQ(gyw.lineTypes[6], 1);
    EXPECT_DOUBLE_EQ(gyw.arcClip, 10.0);
    EXPECT_DOUBLE_EQ(gyp.arcClip, 5.0);
}

TEST(DrawingProfile, SectionsRead)
{
    platform::test::ScratchFolder dir;
    const std::string path = dir.path() + "engine.ini";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader opens it.
    std::ofstream(path) << "[GypRead]\nPlotScale=50\nbAnkKanjiGyp=1\nFaceName3=Mincho\nbTovFont3=0\n"
                           "[GywRead]\nPlotScale=-5\nbReadGywOrgPaste=1\nbReadGywAsQuorvelTateMoji=1\n"
                           "[GywWrite]\nm_ArcClipGYW=2.5\nColor7=3\nLType9=4\nbWriteGywAsQuorvelLayer200=1\n"
                           "[GypWrite]\nbTextWidthGyp=0\n";
    const DrawingReadSettings gyp = LoadGypReadSettings(path);
    // 50 in the key is stored as 1/50.
    EXPECT_DOUBLE_EQ(gyp.plotScale, 0.02);
    EXPECT_EQ(gyp.ankKanji, 1);
    EXPECT_EQ(gyp.fonts[3].faceName, "Mincho");
    EXPECT_EQ(gyp.fonts[3].vectorFont, 0);
    const DrawingReadSettings gyw = LoadGywReadSettings(path);
    // A negative scale must come through without being inverted.
    EXPECT_DOUBLE_EQ(gyw.plotScale, -5);
    EXPECT_EQ(gyw.readOrgPaste, 1);
    EXPECT_EQ(gyw.readAsTateMoji, 1);
    const DrawingWriteSettings w = LoadGywWriteSettings(path);
    EXPECT_DOUBLE_EQ(w.arcClip, 2.5);
    EXPECT_EQ(w.colors[7], 3);
    // Color8 is not in the file, so its default must survive next to the changed Color7.
    EXPECT_EQ(w.colors[8], 8);
    EXPECT_EQ(w.lineTypes[9], 4);
    EXPECT_EQ(w.writeLayer200, 1);
    EXPECT_EQ(LoadGypWriteSettings(path).textWidth, 0);
}

}  // namespace
