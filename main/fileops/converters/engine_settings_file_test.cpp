// The converter engine's settings file, written before every conversion.
#include "main/fileops/converters/engine_settings_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "main/fileops/converters/converter_test_support.h"
#include "main/host/state/host_state.h"
#include "platform/files/win_paths.h"

namespace {

using converter_test::ConverterHost;

// Runs the settings writer against a prepared host and compares the text it leaves on disk. Each
// test first gets a current drawing whose fonts are known, then places any input files it needs,
// calls write_engine_settings_file and reads the result back through engine_settings_path, the
// same path function the writer uses. One test pins the whole file, byte for byte; the others look
// only at export options, at file locations and kept keys, or at the key lookup order.
class EngineSettingsFile : public ConverterHost {
protected:
    void SetUp() override
    {
        // Has to come first: the drawing and the install folders used below belong to the host
        // that the base class sets up.
        ConverterHost::SetUp();
        ZumenRecord* z = host_current_drawing();
        // A fatal failure here also keeps the test body from running, so no test works on a
        // missing drawing.
        ASSERT_NE(z, nullptr);
        // Blank slots make the expected text predictable: kind 0 and width mode 0 give bTovFont 0,
        // bWidth0 0 and an empty FaceName. The writer reads slots 1 to 9 of both font sets.
        for (int i = 0; i < 16; ++i) {
            z->ank_font_kind[i] = z->kanji_font_kind[i] = 0;
            z->ank_res[i] = z->text_res[i] = 0;
            z->ank_font_name[i][0] = z->kanji_font_name[i][0] = '\0';
        }
        // Half-width font 1 a stroke font; full-width font 1 a system font
        // of width mode 1.
        z->ank_font_kind[1] = 1;
        std::strcpy(z->ank_font_name[1], "ROMANS");
        z->kanji_font_kind[1] = 0;
        z->text_res[1] = 1;
        std::strcpy(z->kanji_font_name[1], "\x82\x6c\x82\x72 Gothic");  // ＭＳ Gothic
    }
    std::string written(const char* name) { return platform::test::read_text(engine_settings_path(name)); }
    // The lines of one key's entries for font n.
    static std::string font_keys(int n, int tov, int width, const std::string& face)
    {
        const std::string d = std::to_string(n);
        // Entries written as numbers carry a blank after the equals sign, while FaceName is
        // written as text and has none. The order is the writer's own, since the golden comparison
        // is exact.
        return "bProportional" + d + "= 0\r\nbTovFont" + d + "= " + std::to_string(tov) + "\r\nbWidth0" + d +
               "= " + std::to_string(width) + "\r\nCharSet" + d + "= 1\r\nPitchAndFamily" + d +
               "= 0\r\nFaceName" + d + "=" + face + "\r\n";
    }
};

TEST_F(EngineSettingsFile, GoldenFileWithoutExportOptions)
{
    write_engine_settings_file("GYZCAD.INI");
    std::string fonts;
    for (int n = 0; n <= 17; ++n) {
        // Slot 1 of the half-width fonts is written as font 0, and slot 1 of the full-width fonts
        // as font 9 (9 - 8 = 1).
        if (n == 0) fonts += font_keys(n, 1, 0, "ROMANS");
        else if (n == 9) fonts += font_keys(n, 0, 1, "\x82\x6c\x82\x72 Gothic");
        else fonts += font_keys(n, 0, 0, "");
    }
    // Sections stand in the order of their first write. Color9 to Color15 are set under "GYWWrite"
    // yet belong to [GywWrite], because section names match regardless of case. No [Security]
    // section appears, as neither settings file supplies a key.
    const std::string expected =
        "[GywWrite]\r\n"
        "bWriteGywAsQuorvelTateMoji=1\r\n"
        "bWriteGywAsQuorvelLayer200=1\r\n"
        "bWriteGywAsQuorvelDimObject=0\r\n"
        "bWriteGywAsQuorvelLayerName=1\r\n"
        "bTextWidthGyw=1\r\n"
        "Color9=9\r\nColor10=10\r\nColor11=11\r\nColor12=12\r\nColor13=13\r\nColor14=14\r\nColor15=15\r\n"
        "[DWGRead]\r\n"
        "nDimExplode=0\r\n"
        "Color1=2\r\nColor2=6\r\nColor3=4\r\nColor4=5\r\nColor5=1\r\nColor6=3\r\nColor7=7\r\nColor8=15\r\n"
        "[DWGWrite]\r\n"
        "bDimLinearAll=1\r\n"
        "nDimMoveTextWidthLine=1\r\n"
        "bTextFit=0\r\n"
        "bUseByLayerColor=0\r\n"
        "bUseByLayerLType=0\r\n"
        "DwgVersion=3\r\n"
        "Color1=5\r\nColor2=1\r\nColor3=6\r\nColor4=3\r\nColor5=4\r\nColor6=2\r\nColor7=7\r\nColor8=9\r\n"
        "Color9=172\r\nColor10=12\r\nColor11=212\r\nColor12=92\r\nColor13=132\r\nColor14=51\r\nColor15=8\r\n"
        "[JWWWrite]\r\n"
        "nJwwVersion= 2\r\nnHankakuText= 1\r\nbHankakuHaba2= 1\r\n"
        "Color1= 6\r\nColor2= 8\r\nColor3= 5\r\nColor4= 3\r\nColor5= 1\r\nColor6= 4\r\nColor7= 2\r\n"
        "Color8= 2\r\nColor9= 6\r\nColor10= 8\r\nColor11= 5\r\nColor12= 3\r\nColor13= 1\r\nColor14= 4\r\n"
        "Color15= 9\r\n"
        "[JWWRead]\r\n"
        "nHankakuText= 1\r\nbHankakuHaba2= 1\r\n"
        "Color1= 5\r\nColor2= 7\r\nColor3= 4\r\nColor4= 6\r\nColor5= 3\r\nColor6= 1\r\nColor7= 7\r\n"
        "Color8= 2\r\nColor9= 15\r\n"
        "bPointCircle= 1\r\nPointCircleR= 0.3\r\nbFillPoint= 1\r\nbPlotSizePtoC= 1\r\n"
        "[GywRead]\r\n"
        "bReadGywAsQuorvelTateMoji=1\r\n"
        "bReadGywAsQuorvelDimObject=1\r\n"
        "bReadGywAsQuorvelLayerName=1\r\n" +
        fonts;
    EXPECT_EQ(written("GYZCAD.INI"), expected);
}

TEST_F(EngineSettingsFile, ExportOptionsAreTruncatedToWholeNumbers)
{
    // Truncation goes toward zero: 1.9 becomes 1, and -0.5 becomes 0 rather than -1.
    platform::test::write_text(engine_settings_path("GYZCADBV.INI"),
                               "[DWGWrite]\r\nbUseByLayerColor=1.9\r\nbUseByLayerLType=-0.5\r\nDwgVersion=5\r\n");
    write_engine_settings_file("GYZCAD.INI");
    const std::string text = written("GYZCAD.INI");
    EXPECT_NE(text.find("\r\nbUseByLayerColor=1\r\nbUseByLayerLType=0\r\nDwgVersion=5\r\n"), std::string::npos)
        << text;
}

TEST_F(EngineSettingsFile, TheInstallTreeIsNotWrittenAndTheSecondVariantRemovesTheEngineFile)
{
    write_engine_settings_file("GYZCAD.INI");
    const std::string engine_file = engine_settings_path("GYZCAD.INI");
    ASSERT_TRUE(platform::file_exists(engine_file));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(engine_file.rfind(install.user, 0), 0u) << engine_file;
    EXPECT_FALSE(platform::file_exists(install.system + "GYZCAD.INI"));
    // The second variant's file keeps keys it does not write.
    platform::test::write_text(engine_settings_path("GYZCADH.INI"), "[Mine]\r\nkeep=yes\r\n");
    // Deletes GYZCAD.INI before loading its own target, whose existing section then stays ahead of
    // the new ones.
    write_engine_settings_file("GYZCADH.INI");
    EXPECT_FALSE(platform::file_exists(engine_file));
    const std::string text = written("GYZCADH.INI");
    EXPECT_EQ(text.rfind("[Mine]\r\nkeep=yes\r\n[GywWrite]\r\n", 0), 0u) << text;
}

TEST_F(EngineSettingsFile, TheKeyWrappingKeyComesFromTheUsersSettingsElseTheInstallation)
{
    // Different letters show which source a key came from.
    const std::string key(64, 'B');
    const std::string installed(64, 'C');
    platform::test::write_text(install.system + "TOV_V3.INI",
                               "[Security]\r\nFileKeyWrappingKey=" + installed + "\r\n");
    write_engine_settings_file("GYZCAD.INI");
    EXPECT_NE(written("GYZCAD.INI").find("[Security]\r\nFileKeyWrappingKey=" + installed + "\r\n"),
              std::string::npos);
    const std::string user_ini = platform::resolve_stored_path(host_xval()->host_ini_path);
    // The installation's key is still in place, so finding the user's key proves that it takes
    // precedence.
    platform::test::write_text(user_ini, "[Security]\r\nFileKeyWrappingKey=" + key + "\r\n");
    write_engine_settings_file("GYZCAD.INI");
    EXPECT_NE(written("GYZCAD.INI").find("[Security]\r\nFileKeyWrappingKey=" + key + "\r\n"), std::string::npos);
}

}  // namespace
