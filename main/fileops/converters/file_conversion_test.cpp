// Slot 570: one file converted into another through the program's own
// readers and writers and the converter libraries.
#include "main/fileops/converters/file_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "main/fileops/converters/converter_test_support.h"

namespace {

using converter_test::ConverterHost;

class FileConversion : public ConverterHost {
protected:
    void SetUp() override
    {
        ConverterHost::SetUp();
        put_library("GYZCAD.so");
        put_library("JWBRIDGE32.so");
        choose_engine();
        write_drawing("plan.gyw");
        files_test::Drawing d;
        ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
        // plan.gyp is made from plan.gyw by the program's own reader and writer. Its dump is the
        // reference for Gyp targets, separate from the one for Gyw.
        ASSERT_EQ(xtov_write(d.get(), files.stored("plan.gyp").c_str(), 0, -1.0), 1);
        gyp_dump = read_as("plan.gyp", ".gyp");
    }
    // A file read back as a drawing of the given format ("" when it fails).
    std::string read_as(const std::string& name, const std::string& extension)
    {
        // The bytes are copied under a new extension so that the matching reader takes them: an
        // out.dwg made by the fakes holds Gyw bytes and is read as check.gyw.
        files.write("check" + extension, files.read(name));
        files_test::Drawing d;
        if (xtov_read(d.get(), files.stored("check" + extension).c_str(), 0) != 1) return "";
        return files_test::dump(d.get());
    }
    int converts() const
    {
        int n = 0;
        // rfind from position 0 matches only at the start of a line; the comparison adds 1 or 0.
        for (const std::string& line : log()) n += line.rfind("Convert ", 0) == 0;
        return n;
    }
    std::string gyp_dump;
};

TEST(FileConversionCodes, ExtensionsWithoutRegardToCase)
{
    // The last case has its dot in a folder name, which must not count as an extension.
    const std::pair<const char*, int> cases[] = {
        {"a.gyp", 1}, {"a.GYW", 2}, {"a.Gyz", 3}, {"a.gyx", 4}, {"a.DXF", 5}, {"a.dwg", 6},
        {"a.jwc", 7}, {"a.JWW", 8}, {"a.p21", 9}, {"a.SFC", 10}, {"a.txt", -1}, {"a", -1},
        {"C:\\x.dwg\\plan", -1},
    };
    for (const auto& [path, code] : cases) EXPECT_EQ(converter_format_code(path), code) << path;
}

TEST_F(FileConversion, EqualAndUnsupportedTypesAreReportedOnlyWithTheFlag)
{
    struct Case {
        const char* source;
        const char* target;
        int flag;
        const char* message;
    };
    // The files need not exist, since the types are checked before anything is read. Flag 2 shows
    // that only the value 1 asks for messages, and a.GYW with b.gyw that types are compared by
    // code, 2 and 2, not by spelling.
    const Case cases[] = {
        {"a.GYW", "b.gyw", 1, "同じタイプの変換が指定されました\na.GYW\nb.gyw"},
        {"a.txt", "b.gyw", 1, "対応ファイルでないファイルが指定されました\na.txt\nb.gyw"},
        {"a.gyw", "b.bmp", 1, "対応ファイルでないファイルが指定されました\na.gyw\nb.bmp"},
        {"a.dwg", "b.DWG", 0, ""},
        {"a.txt", "b.gyw", 0, ""},
        {"a.txt", "b.gyw", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.target);
        // Cleared for each case, so the count of one message below belongs to this case alone.
        install.messages.shown.clear();
        EXPECT_EQ(host_convert_file(c.source, c.target, c.flag, 0, 0), 0);
        if (c.message[0] == '\0') {
            EXPECT_TRUE(install.messages.shown.empty());
        } else {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0], c.message);
            EXPECT_EQ(platform::cp932_to_utf8(install.messages.shown[0].caption), "外部ファイル形式");
        }
    }
    // None of the refused pairs may have got as far as a library.
    EXPECT_TRUE(log().empty());
}

// Every route: the result, how many conversions a library made, and what the
// target holds (the fakes copy, so foreign targets hold Gyw bytes).
TEST_F(FileConversion, RoutesBySourceAndTarget)
{
    write_drawing("plan.dwg");
    write_drawing("plan.jwc");
    struct Case {
        const char* source;
        const char* target;
        int converts;
        const char* read_as;  // extension the target is read back with
    };
    // The count shows the road taken: Gyp to Gyw needs no library, Gyw to sfc only the engine, and
    // jwc to Gyz both the bridge and the engine.
    const Case cases[] = {
        {"plan.gyp", "out.gyw", 0, ".gyw"}, {"plan.gyw", "out.gyp", 0, ".gyp"},
        {"plan.gyp", "out.dwg", 1, ".gyw"}, {"plan.gyp", "out.jwc", 1, ".gyw"},
        {"plan.gyw", "out.sfc", 1, ".gyw"}, {"plan.gyw", "out.jwc", 1, ".gyw"},
        {"plan.jwc", "out.gyw", 1, ".gyw"}, {"plan.jwc", "out.gyp", 1, ".gyp"},
        {"plan.jwc", "out.gyz", 2, ".gyw"}, {"plan.dwg", "out.gyp", 1, ".gyp"},
        {"plan.dwg", "out.gyw", 1, ".gyw"}, {"plan.dwg", "out.jwc", 2, ".gyw"},
        {"plan.dwg", "out.dxf", 1, ".gyw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
        clear_log();
        // Several cases share a target name such as out.gyw; a file left by an earlier one could
        // otherwise pass for this one's result.
        std::remove(files.posix(c.target).c_str());
        ASSERT_EQ(host_convert_file(files.stored(c.source).c_str(), files.stored(c.target).c_str(), 1, 0, 0), 1);
        EXPECT_EQ(converts(), c.converts);
        // A Gyp target is compared with the dump that went through Gyp, the others with that of
        // the source drawing.
        const std::string expected = std::string(c.read_as) == ".gyp" ? gyp_dump : source_dump;
        EXPECT_EQ(read_as(c.target, c.read_as), expected);
        EXPECT_TRUE(temp_left().empty());
        // The call was made with flag 1, so an empty list means that the converters had no
        // notices, not that they were held back.
        EXPECT_TRUE(install.messages.shown.empty());
    }
}

TEST_F(FileConversion, ARouteStopsAtItsFirstFailingStep)
{
    write_drawing("plan.gyz");
    // The engine's step comes first on the way from Gyz to jwc. It is logged and fails, so the
    // count stays at 1; a call of the bridge would make it 2.
    fake_mode("fail");
    EXPECT_EQ(host_convert_file(files.stored("plan.gyz").c_str(), files.stored("out.jwc").c_str(), 1, 0, 0), 0);
    EXPECT_EQ(converts(), 1);  // the bridge is never called
    EXPECT_FALSE(files.exists("out.jwc"));
    EXPECT_TRUE(temp_left().empty());
    // A source that does not exist stops the own route before any library.
    clear_log();
    // Gyw to dwg starts by reading the source into a scratch drawing, which fails before the
    // engine is loaded.
    EXPECT_EQ(host_convert_file(files.stored("none.gyw").c_str(), files.stored("out.dwg").c_str(), 1, 0, 0), 0);
    EXPECT_EQ(converts(), 0);
}

TEST_F(FileConversion, TheCurrentDrawingIsLeftAlone)
{
    // The route from Gyw to dwg uses the program's own reader, the step that would replace the
    // current drawing if it were given that one. Content and path are compared separately, as a
    // read could change either.
    ZumenRecord* current = host_current_drawing();
    ASSERT_NE(current, nullptr);
    const std::string before = files_test::dump(current);
    const std::string name = current->file_path;
    ASSERT_EQ(host_convert_file(files.stored("plan.gyw").c_str(), files.stored("out.dwg").c_str(), 1, 0, 0), 1);
    EXPECT_EQ(files_test::dump(current), before);
    EXPECT_EQ(current->file_path, name);
}

}  // namespace
