// jwc drawings opened and saved through the real JW-CAD converter library,
// laid into a test install's system folder as the build lays it out.
#include <gtest/gtest.h>

#include <string>

#include "main/fileops/converters/converter_routes.h"
#include "main/fileops/converters/converter_test_support.h"

namespace {

using converter_test::ConverterHost;

class JwBridgeLibrary : public ConverterHost {
protected:
    void SetUp() override
    {
        ConverterHost::SetUp();
        put_library("Jwbridge32.so", QV_JWBRIDGE_LIBRARY);
        // Lines of a metre and a text of 2.5 mm on paper at 1:100 (texts
        // below 0.1 mm have no jwc text type).
        files_test::Drawing d;
        files_test::add_line(d.get(), 0, 0, 1000000, 0);
        files_test::add_line(d.get(), 0, 0, 0, 500000);
        files_test::add_text(d.get(), "AB", 100000, 100000, 250000, 250000);
        ASSERT_EQ(xtov_write(d.get(), files.stored("plan.gyw").c_str(), 0, -1.0), 1);
    }
    // The kinds of the drawing's primitives, one a line, from the dump.
    static std::string Kinds(const std::string& dump)
    {
        std::string kinds;
        for (std::size_t at = 0, end; at < dump.size(); at = end + 1) {
            end = dump.find('\n', at);
            if (end == std::string::npos) end = dump.size();
            const std::string row = dump.substr(at, end - at);
            kinds += row.substr(0, row.find(' ')) + "\n";
        }
        return kinds;
    }
};

TEST_F(JwBridgeLibrary, SaveAsJwcAndOpenItAgain)
{
    files_test::Drawing d;
    ASSERT_EQ(xtov_read(d.get(), files.stored("plan.gyw").c_str(), 0), 1);
    const std::string kinds = Kinds(files_test::dump(d.get()));
    ASSERT_EQ(converter_read_write(d.get(), files.stored("out.jwc").c_str(), 0, 1), 1);
    ASSERT_TRUE(files.exists("out.jwc"));
    EXPECT_EQ(files.read("out.jwc").substr(0, 40), "jw_cad(c)data.......a.f.m...............");
    files_test::Drawing again;
    ASSERT_EQ(converter_read_write(again.get(), files.stored("out.jwc").c_str(), 0, 0), 1);
    EXPECT_EQ(std::string(again->file_name) + again->file_ext, "out.jwc");
    EXPECT_EQ(Kinds(files_test::dump(again.get())), kinds);
    EXPECT_TRUE(install.messages.shown.empty());
}

}  // namespace
