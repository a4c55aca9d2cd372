// Foreign drawings read and written through converter libraries (fakes built
// beside the tests that copy what they are given).
#include "main/fileops/converters/converter_routes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <unistd.h>

#include "main/fileops/converters/converter_test_support.h"
#include "main/fileops/converters/engine_settings_file.h"
#include "main/fileops/converters/exchange_install.h"
#include "main/fileops/converters/file_conversion.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xproc_fill.h"
#include "main/files/exchange/layer_name_file.h"
#include "main/fileops/open_save/open_save.h"
#include "platform/files/file_age.h"

namespace {

using converter_test::ConverterHost;

class ConverterRoutes : public ConverterHost {
protected:
    // A drawing read from the file, or "" when the read failed.
    std::string read_back(const std::string& name)
    {
        files.write("check.gyw", files.read(name));
        files_test::Drawing d;
        if (xtov_read(d.get(), files.stored("check.gyw").c_str(), 0) != 1) return "";
        return files_test::dump(d.get());
    }
    ZumenRecord* z() { return drawing.get(); }
    files_test::Drawing drawing;
};

struct ModeCase {
    const char* library;  // file put into the system folder ("" none)
    int mode;
};

TEST_F(ConverterRoutes, ReadingGoesThroughTheEngineOfEachMode)
{
    for (const ModeCase& c : {ModeCase{"GYZCAD.so", 2}, ModeCase{"gyzcadh.so", 1}}) {
        SCOPED_TRACE(c.library);
        put_library(c.library);
        choose_engine();
        ASSERT_EQ(host_engine_choice().mode, c.mode);
        write_drawing("plan.dwg");
        files_test::Drawing d;
        EXPECT_EQ(converter_read_write(d.get(), files.stored("plan.dwg").c_str(), 0, 0), 1);
        EXPECT_EQ(files_test::dump(d.get()), source_dump);
        EXPECT_EQ(std::string(d->file_name) + d->file_ext, "plan.dwg");
        EXPECT_NE(logged("Convert").find("plan.dwg"), std::string::npos);
        EXPECT_TRUE(temp_left().empty());
        EXPECT_TRUE(install.messages.shown.empty());
        std::remove((install.system + c.library).c_str());
    }
}

TEST_F(ConverterRoutes, AFileReadOnlyInPartIsToldToTheUser)
{
    // The engine opened the file but said it was cut short or damaged (1),
    // left block references unexpanded (2), could not take other programs'
    // extended data (4), left out shapes of no size (8) or entities of kinds
    // the drawing has no records for (16): the drawing is read, and the
    // user learns which file lacks what.
    put_library("GYZCAD.so");
    choose_engine();
    write_drawing("plan.jww");
    struct NoticeCase {
        const char* notice;
        std::vector<const char*> messages;
    };
    const NoticeCase cases[] = {
        {"0", {}},
        {"1", {"途中で切れているか壊れている"}},
        {"2", {"ブロック参照の一部"}},
        {"3", {"途中で切れているか壊れている", "ブロック参照の一部"}},
        {"4", {"拡張データ（XDATA）がありましたが、読み込めませんでした"}},
        {"5", {"途中で切れているか壊れている", "拡張データ（XDATA）"}},
        {"8", {"大きさのない図形（長さのない線、半径のない円など）は、読み込みませんでした"}},
        {"16", {"扱えない種類の図形（プロキシ図形、3D ソリッドなど）があり、それらを除いて開きました"}},
        {"17", {"途中で切れているか壊れている", "扱えない種類の図形"}},
        {"64", {}},  // a bit the program does not know says nothing
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.notice);
        ::setenv("QV_FAKE_CONVERTER_NOTICE", c.notice, 1);
        install.messages.shown.clear();
        files_test::Drawing d;
        EXPECT_EQ(converter_read_write(d.get(), files.stored("plan.jww").c_str(), 0, 0), 1);
        EXPECT_EQ(files_test::dump(d.get()), source_dump);
        ASSERT_EQ(install.messages.shown.size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i) {
            const std::string text = platform::cp932_to_utf8(install.messages.shown[i].text);
            EXPECT_NE(text.find(c.messages[i]), std::string::npos) << text;
            EXPECT_NE(text.find("/plan.jww"), std::string::npos) << text;  // the folder as the user knows it
            EXPECT_EQ(text.find(":\\"), std::string::npos) << text;      // not the stored drive path
            EXPECT_NE(text.find("上書き保存すると"), std::string::npos) << text;
            EXPECT_EQ(platform::cp932_to_utf8(install.messages.shown[i].caption), "外部ファイル形式");
        }
    }
    // A failed read says nothing of a notice.
    fake_mode("fail");
    install.messages.shown.clear();
    files_test::Drawing d;
    EXPECT_EQ(converter_read_write(d.get(), files.stored("plan.jww").c_str(), 0, 0), 0);
    EXPECT_TRUE(install.messages.shown.empty());
    ::unsetenv("QV_FAKE_CONVERTER_NOTICE");
}

TEST_F(ConverterRoutes, WithoutEngineReadingAndWritingSayItIsNotInstalled)
{
    choose_engine();
    ASSERT_EQ(host_engine_choice().mode, 0);
    write_drawing("plan.dwg");
    EXPECT_EQ(converter_read_write(z(), files.stored("plan.dwg").c_str(), 0, 0), 0);
    EXPECT_EQ(converter_read_write(z(), files.stored("out.dwg").c_str(), 0, 1), 0);
    ASSERT_EQ(install.messages.shown.size(), 2u);
    const std::string system = platform::cp932_to_utf8(host_xval()->system_folder);
    EXPECT_EQ(messages()[0],
              "下記の専用プログラムが組み込まれていません。\n" + system + "\nアップデートをかけてください。");
    EXPECT_EQ(messages()[1], "下記の専用プログラムが組み込まれていません。\nGyzCAD.DLL\nアップデートをかけてください。");
    EXPECT_EQ(platform::cp932_to_utf8(install.messages.shown[0].caption), "外部ファイル形式");
    EXPECT_FALSE(files.exists("out.dwg"));
}

TEST_F(ConverterRoutes, EngineWriteUsesTheDocumentApiWithAWorkFileNamedAfterTheTarget)
{
    put_library("GYZCAD.so");
    choose_engine();
    write_drawing("src.gyw");
    ASSERT_EQ(xtov_read(z(), files.stored("src.gyw").c_str(), 0), 1);
    EXPECT_EQ(converter_read_write(z(), files.stored("plan.dwg").c_str(), 0, 1), 1);
    const auto lines = log();
    ASSERT_EQ(lines.size(), 7u) << files.read("fake.log");
    // The engine is told which settings file the program wrote for it.
    EXPECT_EQ(lines[0].rfind("GyzSetInitPath /", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 11), "/GYZCAD.INI") << lines[0];
    EXPECT_EQ(lines[1], "GyzLoadProfile");
    EXPECT_EQ(lines[2], "GyzNew");
    // The work file and its companions exist while the engine reads it.
    EXPECT_NE(lines[3].find("/plan.~.GYW"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find(" dim=1 file=1"), std::string::npos) << lines[3];
    // The settings layer of a file for other programs: frozen (and hidden
    // in the work file, below).
    EXPECT_EQ(lines[4], "GyzSetValue 150 200 1");
    EXPECT_EQ(lines[5], "GyzWrite " + files.posix("plan.dwg"));
    EXPECT_EQ(lines[6], "GyzDelete");
    EXPECT_EQ(read_back("plan.dwg"), source_dump);
    {
        files_test::Drawing work;
        files.write("work.gyw", files.read("plan.dwg"));
        ASSERT_EQ(xtov_read(work.get(), files.stored("work.gyw").c_str(), 0), 1);
        EXPECT_EQ(work->disp_layer[200], 0);
        EXPECT_EQ(work->disp_layer[1], 1);
    }
    EXPECT_EQ(z()->disp_layer[200], 1);  // the drawing's own stays shown
    EXPECT_EQ(std::string(z()->file_name) + z()->file_ext, "plan.dwg");
    EXPECT_FALSE(files.exists("plan.~.gyw"));  // nothing beside the user's file
    EXPECT_TRUE(temp_left().empty());
    // The engine's settings file was written for it.
    EXPECT_TRUE(platform::file_exists(engine_settings_path("GYZCAD.INI")));
}

TEST_F(ConverterRoutes, ASaveThatLeftSomethingOutIsToldToTheUser)
{
    // The engine (its document calls, and the second converter's Convert)
    // wrote the file but left out what the format cannot hold (1), which the
    // drawing on screen keeps, or other programs' extended data its open
    // could not take (2), which the drawing does not hold either: the file
    // is saved, and the user learns which file lacks what and where it is
    // still to be had.
    put_library("GYZCAD.so");
    put_library("GYZCADH.so");
    choose_engine();
    write_drawing("src.gyw");
    ASSERT_EQ(xtov_read(z(), files.stored("src.gyw").c_str(), 0), 1);
    struct SaveNoticeCase {
        const char* notice;
        std::vector<const char*> messages;  // a part of each message shown, in order
        const char* absent;                 // what the first message must not say
    };
    const char* const kExtended = "拡張データ（XDATA）";
    const SaveNoticeCase cases[] = {
        {"0", {}, nullptr},
        {"1", {"書けない図形があったため"}, kExtended},
        {"2", {"ファイルの一部を入れられませんでした"}, nullptr},  // files an archive could not take in
        {"4", {"レイヤ名を省いて保存しました"}, nullptr},         // layer names the format has no place for
        {"7", {"書けない図形があったため", "レイヤ名を省いて", "ファイルの一部を"}, nullptr},
        // What the open could not keep (other programs' extended data, true
        // colours): not "kept on screen".
        {"8", {"拡張データ（XDATA）や線のトゥルーカラー、途中で変わるポリラインの幅などを、元のとおりには書き出していません"},
         "画面の図面には残っています"},
        {"9", {"途中で変わるポリラインの幅なども、元のとおりには書き出していません"}, nullptr},
        // Colours, text sizes or layers written as the nearest the format
        // holds.
        {"16", {"近いものにして保存しました"}, nullptr},
        {"20", {"レイヤ名を省いて", "近いものにして"}, nullptr},
        // Multi-line texts written as single-line texts, in a format without
        // them.
        {"32", {"複数行の文字（MTEXT）がないため"}, nullptr},
        // Properties of figures the format has no place for.
        {"64", {"図形の属性（線の太さ・線種の尺度"}, "近いものにして"},
        {"80", {"近いものにして", "省いて保存しました"}, nullptr},
        {"128", {}, nullptr},  // a bit unknown says nothing
    };
    for (int mode : {2, 1}) {
        host_engine_choice().mode = mode;
        for (const SaveNoticeCase& c : cases) {
            SCOPED_TRACE(std::string("mode ") + std::to_string(mode) + " notice " + c.notice);
            ::setenv("QV_FAKE_CONVERTER_SAVE_NOTICE", c.notice, 1);
            install.messages.shown.clear();
            EXPECT_EQ(converter_read_write(z(), files.stored("plan.dwg").c_str(), 0, 1), 1);
            EXPECT_EQ(read_back("plan.dwg"), source_dump);
            ASSERT_EQ(install.messages.shown.size(), c.messages.size());
            for (size_t i = 0; i < c.messages.size(); ++i) {
                const std::string text = platform::cp932_to_utf8(install.messages.shown[i].text);
                EXPECT_NE(text.find(c.messages[i]), std::string::npos) << text;
                if (i == 0 && c.absent != nullptr) {
                    EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
                }
                EXPECT_NE(text.find("/plan.dwg"), std::string::npos) << text;  // the folder as the user knows it
                EXPECT_EQ(text.find(":\\"), std::string::npos) << text;     // not the stored drive path
            }
        }
    }
    // A failed save says nothing of a notice.
    ::setenv("QV_FAKE_CONVERTER_SAVE_NOTICE", "1", 1);
    fake_mode("fail");
    install.messages.shown.clear();
    host_engine_choice().mode = 1;
    EXPECT_EQ(converter_read_write(z(), files.stored("plan.dwg").c_str(), 0, 1), 0);
    EXPECT_TRUE(install.messages.shown.empty());
    ::unsetenv("QV_FAKE_CONVERTER_SAVE_NOTICE");
}

TEST_F(ConverterRoutes, SecondConverterAndBridgeWriteThroughConvert)
{
    put_library("GYZCADH.so");
    put_library("JWBRIDGE32.so");
    choose_engine();
    write_drawing("src.gyw");
    ASSERT_EQ(xtov_read(z(), files.stored("src.gyw").c_str(), 0), 1);
    z()->control_text_write = 1;
    for (const char* target : {"plan.dxf", "plan.JWC"}) {
        SCOPED_TRACE(target);
        clear_log();
        EXPECT_EQ(converter_read_write(z(), files.stored(target).c_str(), 0, 1), 1);
        // The second converter is told its settings file; the bridge has none.
        const bool bridge = std::string(target) == "plan.JWC";
        ASSERT_EQ(log().size(), bridge ? 1u : 2u) << files.read("fake.log");
        EXPECT_EQ(logged("GyzSetInitPath").empty(), bridge) << files.read("fake.log");
        EXPECT_NE(logged("Convert").find("/~XXXX_WORK_XXXX.GYW " + files.posix(target)), std::string::npos)
            << logged("Convert");
        EXPECT_EQ(read_back(target), source_dump);
        EXPECT_EQ(std::string(z()->file_name) + z()->file_ext, target);
        EXPECT_EQ(z()->control_text_write, 1);
        EXPECT_TRUE(temp_left().empty());
    }
    // The bridge gets a plain work file; the newer engine one with companions.
    clear_log();
    converter_read_write(z(), files.stored("again.jwc").c_str(), 0, 1);
    EXPECT_NE(logged("Convert").find(" dim=0 "), std::string::npos);
    clear_log();
    converter_read_write(z(), files.stored("again.dxf").c_str(), 0, 1);
    EXPECT_NE(logged("Convert").find(" dim=1 "), std::string::npos);
}

TEST_F(ConverterRoutes, BridgeReadsJwcFilesInEveryEngineMode)
{
    put_library("JWBRIDGE32.so");
    choose_engine();
    write_drawing("plan.jwc");
    EXPECT_EQ(converter_read_write(z(), files.stored("plan.jwc").c_str(), 0, 0), 1);
    EXPECT_EQ(files_test::dump(z()), source_dump);
    EXPECT_EQ(std::string(z()->file_name) + z()->file_ext, "plan.jwc");
    EXPECT_TRUE(temp_left().empty());
}

// Failures: the converter answers failure, makes no file, or the engine
// cannot read.  Nothing is left in the temporary folder, the drawing keeps
// its name, the target is not made.
struct FailureCase {
    const char* library;
    const char* fake;
    const char* path;
    int direction;
};

TEST_F(ConverterRoutes, FailedConversionsLeaveNoWorkFilesAndKeepTheName)
{
    write_drawing("src.gyw");
    write_drawing("plan.dwg");
    write_drawing("plan.jwc");
    const FailureCase cases[] = {
        {"GYZCAD.so", "readfail", "out.dwg", 1}, {"GYZCAD.so", "fail", "plan.dwg", 0},
        {"GYZCAD.so", "nothing", "plan.dwg", 0}, {"GYZCADH.so", "fail", "out.dwg", 1},
        {"GYZCADH.so", "nothing", "plan.dwg", 0}, {"JWBRIDGE32.so", "nothing", "plan.jwc", 0},
        {"JWBRIDGE32.so", "fail", "out.jwc", 1},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + c.fake + " " + c.path);
        put_library(c.library);
        choose_engine();
        fake_mode(c.fake);
        files_test::Drawing d;
        ASSERT_EQ(xtov_read(d.get(), files.stored("src.gyw").c_str(), 0), 1);
        const std::string before = files_test::dump(d.get());
        EXPECT_EQ(converter_read_write(d.get(), files.stored(c.path).c_str(), 0, c.direction), 0);
        EXPECT_EQ(files_test::dump(d.get()), before);
        EXPECT_EQ(std::string(d->file_name) + d->file_ext, "src.gyw");
        EXPECT_TRUE(temp_left().empty());
        EXPECT_TRUE(install.messages.shown.empty());
        if (c.direction != 0 && std::string(c.fake) != "fail") {
            EXPECT_FALSE(files.exists(c.path));
        }
        std::remove((install.system + c.library).c_str());
        std::remove(files.posix("out.dwg").c_str());
    }
}

TEST_F(ConverterRoutes, AStaleWorkFileIsNeverTakenForTheResult)
{
    put_library("GYZCAD.so");
    choose_engine();
    fake_mode("nothing");
    // A work file of the old fixed name waits in the temporary folder.
    write_drawing("stale.gyw");
    platform::test::write_text(platform::private_temp_folder() + "Quorvel_tmp/~XXXX_WORK_XXXX.GYW",
                               files.read("stale.gyw"));
    write_drawing("plan.dwg");
    EXPECT_EQ(converter_read_write(z(), files.stored("plan.dwg").c_str(), 0, 0), 0);
    EXPECT_EQ(files_test::dump(z()), files_test::dump(files_test::Drawing().get()));
    std::remove((platform::private_temp_folder() + "Quorvel_tmp/~XXXX_WORK_XXXX.GYW").c_str());
}

struct BindingCase {
    const char* what;
    int direction;
    const char* expected;  // message, "" for none
};

TEST_F(ConverterRoutes, MissingUnloadableOrIncompleteLibrariesFail)
{
    write_drawing("plan.dwg");
    // A file the loader refuses.
    platform::test::write_text(install.system + "GYZCAD.so", "not a library");
    choose_engine();
    const std::string path = platform::cp932_to_utf8(host_xval()->system_folder) + "GYZCAD.DLL";
    const BindingCase cases[] = {
        {"unloadable", 0, "!下記の専用プログラム読込みに失敗しました。\n"},
        {"unloadable", 1, "下記の専用プログラム読込みに失敗しました。\n"},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.direction));
        install.messages.shown.clear();
        EXPECT_EQ(converter_read_write(z(), files.stored(c.direction == 0 ? "plan.dwg" : "o.dwg").c_str(), 0,
                                       c.direction), 0);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], c.expected + path);
        EXPECT_TRUE(temp_left().empty());
    }
    // A library without the entries: a failure without a message.
    put_library("GYZCAD.so", QV_FAKE_CONVERTER_BARE);
    install.messages.shown.clear();
    EXPECT_EQ(converter_read_write(z(), files.stored("plan.dwg").c_str(), 0, 0), 0);
    EXPECT_EQ(converter_read_write(z(), files.stored("o.dwg").c_str(), 0, 1), 0);
    EXPECT_TRUE(install.messages.shown.empty());
    // The bridge missing from the system folder.
    EXPECT_EQ(converter_read_write(z(), files.stored("o.jwc").c_str(), 0, 1), 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "下記の専用プログラムが組み込まれていません。\n" +
                                 platform::cp932_to_utf8(host_xval()->system_folder) +
                                 "JWBRIDGE32.DLL\nアップデートをかけてください。");
}

TEST_F(ConverterRoutes, LibrariesComeOnlyFromTheSystemFolder)
{
    // In the current folder or linked in from outside: not found.
    platform::test::ScratchFolder elsewhere;
    put_library("../GYZCAD.so");
    std::string bytes;
    ASSERT_TRUE(platform::read_file(QV_FAKE_CONVERTER, bytes));
    platform::test::write_text(elsewhere / "JWBRIDGE32.so", bytes);
    ASSERT_EQ(::symlink((elsewhere / "JWBRIDGE32.so").c_str(), (install.system + "JWBRIDGE32.so").c_str()), 0);
    choose_engine();
    EXPECT_EQ(host_engine_choice().mode, 0);
    EXPECT_EQ(host_find_system_library(host_xval()->system_folder, "JWBRIDGE32.DLL"), "");
    EXPECT_EQ(host_find_system_library(host_xval()->system_folder, "..\\GYZCAD.DLL"), "");
    write_drawing("plan.jwc");
    EXPECT_EQ(converter_read_write(z(), files.stored("plan.jwc").c_str(), 0, 0), 0);
    EXPECT_TRUE(log().empty());
}

TEST_F(ConverterRoutes, LayerColoursAndLineTypesGoToTheEngineOnlyWhenAsked)
{
    put_library("GYZCAD.so");
    choose_engine();
    write_drawing("src.gyw");
    ASSERT_EQ(xtov_read(z(), files.stored("src.gyw").c_str(), 0), 1);
    for (int i = 0; i < 256; ++i) z()->layer_color[i] = z()->layer_style[i] = 0;
    z()->layer_color[1] = 3;    // DWG colour 6
    z()->layer_color[2] = 16;   // no DWG colour: skipped
    z()->layer_color[3] = 15;   // DWG colour 8
    z()->layer_color[4] = -1;
    z()->layer_style[4] = 2;
    z()->layer_style[5] = -3;
    const std::string options = engine_settings_path("GYZCADBV.INI");
    struct Case {
        const char* ini;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"", {"GyzSetValue 150 200 1"}},
        {"[DWGWrite]\r\nbUseByLayerColor=0\r\nbUseByLayerLType=0\r\n", {"GyzSetValue 150 200 1"}},
        {"[DWGWrite]\r\nbUseByLayerColor=1.9\r\n",
         {"GyzSetValue 142 1 6", "GyzSetValue 142 3 8", "GyzSetValue 150 200 1"}},
        {"[DWGWrite]\r\nbUseByLayerLType=1\r\n", {"GyzSetValue 143 4 2", "GyzSetValue 150 200 1"}},
        {"[DWGWrite]\r\nbUseByLayerColor=1\r\nbUseByLayerLType=1\r\n",
         {"GyzSetValue 142 1 6", "GyzSetValue 142 3 8", "GyzSetValue 143 4 2", "GyzSetValue 150 200 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        if (c.ini[0] == '\0')
            std::remove(options.c_str());
        else
            platform::test::write_text(options, c.ini);
        clear_log();
        ASSERT_EQ(converter_read_write(z(), files.stored("out.dwg").c_str(), 0, 1), 1);
        std::vector<std::string> calls;
        for (const std::string& line : log())
            if (line.rfind("GyzSetValue", 0) == 0) calls.push_back(line);
        EXPECT_EQ(calls, c.calls);
    }
}

// The converter's file time decides between plain work files and work files
// with companions (".DIM", ".LAY").
TEST_F(ConverterRoutes, ConverterAgeChoosesPlainWorkFilesOrCompanions)
{
    struct Case {
        int second, minute;
        bool companions;
    };
    write_drawing("plan.dwg");
    platform::test::write_text(files.posix("plan.LAY"), "[Layer]\r\n7=\"walls\"\r\n");
    write_drawing("src.gyw");
    for (const Case& c : {Case{59, 17, false}, Case{0, 18, true}}) {
        SCOPED_TRACE(c.minute);
        put_library("GYZCADH.so");
        ASSERT_TRUE(platform::set_file_write_time(install.system + "GYZCADH.so", {2001, 3, 15, 10, c.minute, c.second}));
        choose_engine();
        files_test::Drawing d;
        ASSERT_EQ(converter_read_write(d.get(), files.stored("plan.dwg").c_str(), 0, 0), 1);
        EXPECT_STREQ(d->layer_name[7], c.companions ? "walls" : "");
        clear_log();
        ASSERT_EQ(converter_read_write(d.get(), files.stored("out.dwg").c_str(), 0, 1), 1);
        EXPECT_NE(logged("Convert").find(c.companions ? " dim=1 " : " dim=0 "), std::string::npos);
        EXPECT_TRUE(temp_left().empty());
    }
}

TEST_F(ConverterRoutes, StartUpInstallsTheConversionSlotAndTheOpenPathReachesTheConverter)
{
    exchange_install_services();
    Xproc table{};
    host_fill_callback_table(&table);
    EXPECT_EQ(table.host_convert_file, &host_convert_file);
    host_remove_table_filler(exchange_fill_callback_slots);
    put_library("GYZCAD.so");
    choose_engine();
    write_drawing("plan.dwg");
    EXPECT_EQ(file_open_drawing(z(), files.stored("plan.dwg").c_str(), 0, 0), 1);
    EXPECT_EQ(files_test::dump(z()), source_dump);
}

}  // namespace
