#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/api/app/engine_environ.h"
#include "engine/api/app/engine_app.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/formats/drawings/drawing_profile.h"
#include "engine/records/engine_neighbours.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"

namespace {

// A settings file of its own in the private temporary folder, named to the
// engine with its path; the settings come back at the end.
class EngineProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = platform::create_unique_folder(platform::private_temp_folder(), "profile");
        ASSERT_FALSE(folder_.empty());
        path_ = folder_ + "/GYZCAD.INI";
        theApp.m_strInitPath = path_;
    }
    void TearDown() override
    {
        theApp.ReleaseTempFolder();
        platform::remove_folder_tree(folder_, true, true);
    }
    void Write(const std::string& text) { ASSERT_TRUE(platform::write_file_atomic(path_, text)); }

    ScopedEngineSettings settings_;
    ScopedOpenSaveSteps steps_;
    ScopedDrawingExchangeSettings exchange_;
    std::string folder_, path_;
};

TEST_F(EngineProfile, PlotScalesAreStoredAsTheirReciprocal)
{
    Write("[GypRead]\nPlotScale=50\n[GywRead]\nPlotScale=-5\n");
    EXPECT_EQ(theApp.LoadProfile(), 1);
    EXPECT_DOUBLE_EQ(drawing_exchange_settings().gypRead.plotScale, 0.02);
    EXPECT_DOUBLE_EQ(drawing_exchange_settings().gywRead.plotScale, -5.0);
    // Without the colour keys engine colour 7 is Gyp colour 1 and Gyw colour 7.
    EXPECT_EQ(drawing_exchange_settings().gypWrite.colors[7], 1);
    EXPECT_EQ(drawing_exchange_settings().gywWrite.colors[7], 7);
}

TEST_F(EngineProfile, AReloadKeepsWhatTheFileDoesNotName)
{
    Write("[General]\nbDrawImage3D=0\n[GypRead]\nPaperType=5\n");
    EngineEnvironSet(211, 1.0);
    drawing_exchange_settings().gywRead.paperType = 7;
    EXPECT_EQ(theApp.LoadProfile(), 1);
    double v = -1;
    EXPECT_EQ(EngineEnvironGet(211, &v), 1);
    EXPECT_EQ(v, 1.0);
    EXPECT_EQ(EngineEnvironGet(150, &v), 1);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(drawing_exchange_settings().gypRead.paperType, 5);
    EXPECT_EQ(drawing_exchange_settings().gywRead.paperType, 7);
    // A broken number gives 0 as the profile functions do; a missing file keeps everything.
    Write("[General]\nnDrawOrder=two\n");
    theApp.LoadProfile();
    EXPECT_EQ(engineSettings.m_nDrawOrder, 0);
    platform::remove_file(path_);
    engineSettings.m_nDrawOrder = 2;
    EXPECT_EQ(theApp.LoadProfile(), 1);
    EXPECT_EQ(engineSettings.m_nDrawOrder, 2);
}

TEST_F(EngineProfile, LongTextsAreCut)
{
    Write("[General]\nLong=" + std::string(5000, 'a') + "\n");
    EXPECT_EQ(theApp.GetProfileStringEx("General", "Long", "").size(), 4095u);
    EXPECT_EQ(theApp.GetProfileStringEx("General", "Missing", "given"), "given");
    EXPECT_EQ(theApp.GetProfileIntEx("General", "Missing", 42), 42);
    Write("[General]\nValue=2.5\n");
    EXPECT_DOUBLE_EQ(theApp.GetProfileDoubleEx("General", "Value", 1.0), 2.5);
    EXPECT_DOUBLE_EQ(theApp.GetProfileDoubleEx("General", "Missing", 1.25), 1.25);
}

TEST_F(EngineProfile, TheTemporaryFolderMustBeAFolderWeMayWrite)
{
    const std::string parent = platform::create_unique_folder(folder_, "scratch");
    ASSERT_FALSE(parent.empty());
    const std::string file = folder_ + "/plain.txt";
    ASSERT_TRUE(platform::write_file_atomic(file, "x"));
    struct Case {
        std::string value, expect;
    };
    const Case cases[] = {
        {parent, parent},
        {parent + "\\", parent + "\\"},  // taken as written, backslash and all
        {folder_ + "/missing", ""},
        {file, ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        Write("[General]\nTemporaryFolder=" + c.value + "\n");
        theApp.LoadProfile();
        EXPECT_EQ(engineSettings.m_szTempFolder, c.expect) << c.value;
    }
    // The engine's temporary files go into a private folder inside the parent.
    Write("[General]\nTemporaryFolder=" + parent + "\n");
    theApp.LoadProfile();
    const std::string own = theApp.TempFolder();
    EXPECT_EQ(own.rfind(parent + "/gyzcad", 0), 0u) << own;
    EXPECT_TRUE(platform::is_directory(own));
    theApp.ReleaseTempFolder();
    EXPECT_FALSE(platform::file_exists(own));
    EXPECT_TRUE(platform::is_directory(parent));
}

// A session finds and reads the file once: changes while it lives are not
// seen, the next session sees the file as it then stands (also one that
// has just appeared or gone); sessions nest, and other threads read the
// file as it stands.
TEST_F(EngineProfile, ASessionReadsTheFileOnceAndTheNextReadsItAfresh)
{
    {
        const EngineProfileSession session;
        EXPECT_EQ(EngineProfileInt("DWGRead", "n", 1), 1);  // no file yet
        Write("[DWGRead]\nn=7\n");
        EXPECT_EQ(EngineProfileInt("DWGRead", "n", 1), 1);
    }
    {
        const EngineProfileSession session;
        EXPECT_EQ(EngineProfileInt("DWGRead", "n", 1), 7);
        Write("[DWGRead]\nn=8\ns=text\nd=2.5\n");
        EXPECT_EQ(EngineProfileInt("DWGRead", "n", 1), 7);
        EXPECT_EQ(EngineProfileString("DWGRead", "s", "none"), "none");
        {
            const EngineProfileSession inner;
            EXPECT_EQ(EngineProfileInt("DWGRead", "n", 1), 7);
        }
        EXPECT_EQ(EngineProfileInt("DWGRead", "n", 1), 7);
        int elsewhere = 0;
        std::thread other([&] { elsewhere = EngineProfileInt("DWGRead", "n", 1); });
        other.join();
        EXPECT_EQ(elsewhere, 8);
        EXPECT_EQ(EngineProfilePath(), path_);
    }
    // Outside a session every read looks at the file as it stands.
    EXPECT_EQ(EngineProfileInt("DWGRead", "n", 1), 8);
    EXPECT_EQ(EngineProfileString("DWGRead", "s", "none"), "text");
    EXPECT_DOUBLE_EQ(EngineProfileDouble("DWGRead", "d", 0), 2.5);
    {
        const EngineProfileSession session;
        EXPECT_DOUBLE_EQ(EngineProfileDouble("DWGRead", "d", 0), 2.5);
        EXPECT_EQ(EngineProfileString("DWGRead", "s", "none"), "text");
    }
    ASSERT_TRUE(platform::remove_file(path_));
    const EngineProfileSession session;
    EXPECT_EQ(EngineProfileInt("DWGRead", "n", 1), 1);
}

TEST(EngineEnviron, DefaultsAndUnknownIds)
{
    ScopedEngineSettings settings;
    theApp.ResetToDefaults();
    const struct {
        int id;
        double value;
    } defaults[] = {{100, 0}, {101, 15}, {105, 16777215}, {106, 49407}, {112, 36}, {134, 256}, {135, 8192}, {141, 1}};
    for (const auto& d : defaults) {
        double v = -1;
        EXPECT_EQ(EngineEnvironGet(d.id, &v), 1) << d.id;
        EXPECT_EQ(v, d.value) << d.id;
    }
    double v = -1;
    EXPECT_EQ(EngineEnvironGet(999, &v), 0);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(EngineEnvironSet(999, 1.0), 0);
    EXPECT_EQ(EngineEnvironSet(105, 4294967295.0), 1);
    EXPECT_EQ(engineSettings.m_clrBackground, 0xFFFFFFFFu);
}

}  // namespace
