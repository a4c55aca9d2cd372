// LETTROWT2 in a host: texts joined into one along the first one's
// direction, at most 1000 bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/aids/aids_test_support.h"
#include "platform/text/cp932.h"

namespace {

using aids_test::AidsTest;
using plugin_test::seen;

class JoinRow : public AidsTest {
protected:
    void text_at(const std::string& s, double tx, double ty, double width = 20, double spacing = 4)
    {
        xtov_set_text(z, nullptr, 0, 0, s.c_str(), 5, tx, ty, width, 30, spacing, 0, 0, 0, 1, 1, 1, 1);
    }
    void run_join()
    {
        write_settings("lettrow2", "[LETTROWT2]\r\nTAGMD=1\r\n");
        s.click(620, 470).click(-100, -100).click(2000, 700).right_click(620, 470).right_click(620, 470);
        run("LETTROWT2", "lettrow2.DLL");
    }
    std::string text_row(const std::string& t, int tx, int ty)
    {
        return "text layer=1 group=1 color=1 style=1 link=0 at=(" + std::to_string(tx) + "," + std::to_string(ty) +
               ") size=20x30 spacing=4 angle=0 slant=0 align=0 vertical=0 \"" + t + "\"\n";
    }
};

TEST_F(JoinRow, TheBaseFirstInTheListWithTextsBehindItReadsInOrderAtTheFirstPlace)
{
    text_at("C", 200, 100);
    text_at("A", 0, 100);
    text_at("B", 100, 100);
    run_join();
    EXPECT_EQ(s.dump(), text_row("ABC", 0, 100));
    EXPECT_EQ(x->TAGMD, 0);  // the host's own selection type comes back
    EXPECT_EQ(setting("lettrow2", "LETTROWT2", "TAGMD", -1), 1);
}

TEST_F(JoinRow, ATextBesideTheBaseAcrossItsDirectionSortsNextToIt)
{
    text_at("B", 100, 100);
    text_at("X", 100, 160);  // below the base: distance 0
    text_at("C", 200, 100);
    text_at("A", 0, 100);
    run_join();
    // The exchange sort puts it between A and the base.
    EXPECT_EQ(s.dump(), text_row("AXBC", 0, 100));
}

// The host's confirmation wait, observed: the texts it showed.
std::vector<std::string> g_confirmed;
int (*g_host_confirm)(const char*) = nullptr;
int observed_confirm(const char* text)
{
    g_confirmed.emplace_back(text != nullptr ? text : "");
    return g_host_confirm != nullptr ? g_host_confirm(text) : 0;
}

TEST_F(JoinRow, MoreThanAThousandBytesJoinWhatFitsAndLeaveTheRest)
{
    g_confirmed.clear();
    g_host_confirm = host_xproc()->prompt_wait_confirm;
    host_xproc()->prompt_wait_confirm = &observed_confirm;
    // Fifteen texts of 100 bytes in a row, each 100 units long.
    for (int k = 0; k < 15; ++k) text_at(std::string(100, static_cast<char>('a' + k)), 120 * k, 100, 1, 0);
    // The panel left, the area, the message confirmed, back to the panel
    // and out.
    write_settings("lettrow2", "[LETTROWT2]\r\nTAGMD=1\r\n");
    s.click(620, 470).click(-100, -100).click(2000, 700).click(620, 470).right_click(620, 470).right_click(620, 470);
    run("LETTROWT2", "lettrow2.DLL");
    host_xproc()->prompt_wait_confirm = g_host_confirm;
    const std::string dump = s.dump();
    std::string first;
    for (int k = 0; k < 10; ++k) first += std::string(100, static_cast<char>('a' + k));
    EXPECT_NE(dump.find("\"" + first + "\""), std::string::npos) << dump;
    for (int k = 10; k < 15; ++k)
        EXPECT_NE(dump.find("at=(" + std::to_string(120 * k) + ",100) size=1x30 spacing=0 angle=0 slant=0 align=0 vertical=0 \"" +
                            std::string(100, static_cast<char>('a' + k)) + "\""),
                  std::string::npos)
            << k;
    const std::string message = platform::utf8_to_cp932("文字数が1000バイトを超えました。途中ですが、連結します。");
    EXPECT_EQ(std::count(g_confirmed.begin(), g_confirmed.end(), message), 1);
}

}  // namespace
