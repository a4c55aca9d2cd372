// The selector's file information read from drawings the program itself
// stores: the comment of the header and whether settings were written at
// the end as control texts, in both formats; and files that are cut,
// claim more slots than they hold or are no drawings at all.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/files_test_support.h"
#include "platform/text/cp932.h"
#include "plugins/sheets/netpick/file_info.h"

namespace {

using netpick::ControlTexts;

// `lines` lines and a text (before them, or after them with `text_last`),
// stored under `name` with its settings written as control texts or not;
// the file's bytes.
std::vector<uint8_t> info_stored_drawing(const files_test::Folder& f, const std::string& name, bool settings,
                                         int lines, bool text_last = false)
{
    files_test::Drawing d;
    if (!text_last) files_test::add_text(d.get(), "plain text", 0, 0, 5, 5);
    for (int i = 0; i < lines; ++i) files_test::add_line(d.get(), i, 0, i + 100, 50);
    if (text_last) files_test::add_text(d.get(), "plain text", 0, 0, 5, 5);
    std::strcpy(d->drawing_comment, platform::utf8_to_cp932("一階平面図").c_str());
    d->layer_name[10] = host_string_build(d->layer_name[10], "walls", nullptr, 0);
    d->control_text_write = settings ? 1 : 0;
    EXPECT_EQ(xtov_write(d.get(), f.stored(name).c_str(), 0, 0), 1);
    const std::string bytes = f.read(name);
    return {bytes.begin(), bytes.end()};
}

// The count the file list shows for a file of that size.
int64_t info_listed(const std::string& name, size_t size)
{
    return name.find(".gyw") != std::string::npos ? (size - 4096) / 28 - 1 : (size - 1024) / 14 - 1;
}

TEST(NetpickFileInfo, StoredDrawingsTellTheirCommentAndControlTexts)
{
    files_test::Folder f;
    struct Case {
        const char* name;
        bool settings;
        int lines;
        bool text_last;
        ControlTexts expected;
    };
    const Case cases[] = {
        // Settings stored after 300 lines and a text.
        {"a.gyw", true, 300, false, ControlTexts::Present},
        {"b.gyp", true, 300, false, ControlTexts::Present},
        {"c.gyw", false, 300, false, ControlTexts::Absent},
        // The settings alone fill the slots looked at, whatever stands before them.
        {"d.gyw", true, 3, true, ControlTexts::Present},
        // Without settings a text at the end is an ordinary one.
        {"e.gyw", false, 300, true, ControlTexts::Absent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = info_stored_drawing(f, c.name, c.settings, c.lines, c.text_last);
        const int64_t listed = info_listed(c.name, bytes.size());
        const size_t need = netpick::file_info_bytes(c.name, listed);
        ASSERT_GT(need, 0u);
        ASSERT_LE(need, bytes.size());
        // The selector reads only the leading bytes it needs.
        const auto info = netpick::read_drawing_file_info(c.name, bytes.data(), need, listed);
        EXPECT_EQ(platform::cp932_to_utf8(info.comment), "一階平面図");
        EXPECT_EQ(info.controls, c.expected);
    }
}

TEST(NetpickFileInfo, CutOrForeignFilesAreNeverReadPast)
{
    files_test::Folder f;
    const std::vector<uint8_t> whole = info_stored_drawing(f, "g.gyw", true, 300);
    const int64_t listed = info_listed("g.gyw", whole.size());
    // Only the header: the comment, but the control texts cannot be told.
    auto info = netpick::read_drawing_file_info("g.gyw", whole.data(), 4096, listed);
    EXPECT_EQ(platform::cp932_to_utf8(info.comment), "一階平面図");
    EXPECT_EQ(info.controls, ControlTexts::Unknown);
    // A listing that claims far more slots than the bytes hold.
    info = netpick::read_drawing_file_info("g.gyw", whole.data(), whole.size(), listed * 100);
    EXPECT_EQ(info.controls, ControlTexts::Unknown);
    // Too short for the comment; a file that did not open.
    info = netpick::read_drawing_file_info("g.gyw", whole.data(), 800, listed);
    EXPECT_EQ(platform::cp932_to_utf8(info.comment), "!!! ｺﾒﾝﾄ呼び出しに失敗しました !!!");
    EXPECT_EQ(info.controls, ControlTexts::Unknown);
    info = netpick::read_drawing_file_info("G.GYP", nullptr, 0, 10);
    EXPECT_EQ(platform::cp932_to_utf8(info.comment), "!!! ファイルを開くのに失敗しました !!!");
    EXPECT_EQ(info.controls, ControlTexts::Unknown);
    // Not a drawing: nothing to tell, nothing to read.
    EXPECT_EQ(netpick::file_info_bytes("x.dxf", 5000), 0u);
    info = netpick::read_drawing_file_info("x.dxf", whole.data(), whole.size(), listed);
    EXPECT_EQ(info.comment, "");
    EXPECT_EQ(info.controls, ControlTexts::Absent);
}

TEST(NetpickFileInfo, TheMessageNamesTheState)
{
    EXPECT_EQ(platform::cp932_to_utf8(netpick::file_info_message(20261220, "1,234", "c", ControlTexts::Present)),
              "2026.12/20  1,234 本(埋込有) ｺﾒﾝﾄ[ c ]");
    EXPECT_EQ(platform::cp932_to_utf8(netpick::file_info_message(20260105, "7", "", ControlTexts::Absent)),
              "2026. 1/ 5  7 本(埋込無) ｺﾒﾝﾄ[  ]");
    EXPECT_EQ(platform::cp932_to_utf8(netpick::file_info_message(20260105, "7", "x", ControlTexts::Unknown)),
              "2026. 1/ 5  7 本(埋込有無不明) ｺﾒﾝﾄ[ x ]");
}

}  // namespace
