#include "main/commands/exchange/hyperlink.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/input/input_source.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "platform/process/open_document.h"
#include "platform/process/open_url.h"

namespace {

using commands_test::CommandTest;
using commands_test::sounds;

// A box closes with the scripted clicks still pending, which the scripted
// view then repeats; ending the session after each box ends the pick loop
// as closing the program would.
class BoxesThatEndTheRun : public platform::RecordingMessageBox {
public:
    int show(const std::string& text, const std::string& caption, unsigned flags) override
    {
        const int answer = platform::RecordingMessageBox::show(text, caption, flags);
        host_request_exit();
        return answer;
    }
};

class Hyperlink : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        platform::set_message_box_backend(&messages);
        platform::set_url_opener([this](const std::string& u) {
            urls.push_back(u);
            return true;
        });
        platform::set_document_opener([this](const std::string& p) {
            documents.push_back(p);
            return true;
        });
        folder = s.install().scratch / "drawings/";
        platform::test::make_dir(folder);
        std::snprintf(z->file_path, sizeof z->file_path, "%s",
                      platform::to_stored_path(folder + "plan.gyw").c_str());
    }
    void TearDown() override
    {
        platform::set_document_opener(nullptr);
        platform::set_url_opener(nullptr);
        platform::set_message_box_backend(nullptr);
        CommandTest::TearDown();
    }
    // A text of the drawing at (100, y) (its box reaches down from there);
    // the script picks it, then ends.
    void pick_text(const std::string& utf8, double y = 100, bool then_end = true)
    {
        ASSERT_GE(xtov_text_set_active(z, 0, platform::utf8_to_cp932(utf8).c_str(), 100, y, 10, 10, 0, 0, 0, 0, 0),
                  0);
        s.click(103, y - 3);
        if (then_end) s.right_click(600, 400);
    }
    std::string cp(const char* utf8) { return platform::utf8_to_cp932(utf8); }

    BoxesThatEndTheRun messages;
    std::vector<std::string> urls, documents;
    std::string folder;
};

TEST_F(Hyperlink, NormalizesFullWidthAddresses)
{
    EXPECT_EQ(hyperlink_normalize(cp("ｈｔｔｐ：／／ｅｘａｍｐｌｅ．ｏｒｇ／ａ")), "http://example.org/a");
    EXPECT_EQ(hyperlink_normalize(cp("図面￥ａ．ｇｙｗ")), cp("図面") + "\\a.gyw");
    // Katakana and kanji stay as they are.
    EXPECT_EQ(hyperlink_normalize(cp("ソ図.txt")), cp("ソ図.txt"));
}

TEST_F(Hyperlink, AFullWidthAddressOpensAfterYes)
{
    pick_text("ｈｔｔｐ：／／ｅｘａｍｐｌｅ．ｏｒｇ／");
    messages.queue_answer(platform::ID_YES);
    run(277);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "http://example.org/");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("http://example.org/"), std::string::npos);
    EXPECT_EQ(messages.shown[0].flags & 0xF, platform::MB_YES_NO);
}

TEST_F(Hyperlink, NoOpensNothing)
{
    pick_text("https://example.org/x");
    messages.queue_answer(platform::ID_NO);
    run(277);
    EXPECT_TRUE(urls.empty());
    EXPECT_TRUE(documents.empty());
}

TEST_F(Hyperlink, AddressesOfOtherSchemesAreRefused)
{
    struct Case {
        const char* text;
        bool opened;
    };
    const Case cases[] = {
        {"HTTPS://example.org/a", true},
        {"ftp://files.example.org/pub", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http://", false},
    };
    double y = 100;
    for (const Case& c : cases) {
        urls.clear();
        messages.shown.clear();
        sounds() = {};
        pick_text(c.text, y += 100, false);  // every case ends in a box
        run(277);
        EXPECT_EQ(urls.size(), c.opened ? 1u : 0u) << c.text;
        EXPECT_TRUE(documents.empty()) << c.text;
        if (!c.opened) {
            ASSERT_EQ(messages.shown.size(), 1u) << c.text;
            EXPECT_EQ(messages.shown[0].flags & 0xF, platform::MB_OK_ONLY) << c.text;
            EXPECT_EQ(sounds().warnings, 1) << c.text;
        }
    }
}

TEST_F(Hyperlink, ARelativeNameOpensBesideTheDrawing)
{
    platform::test::write_text(folder + "memo.txt", "memo");
    xtov_text_set_active(z, 0, "memo.txt", 100, 100, 10, 10, 0, 0, 0, 0, 0);
    s.click(103, 97);
    messages.queue_answer(platform::ID_YES);
    run(277);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0], folder + "memo.txt");
    // The confirmation showed where the name leads.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("memo.txt"), std::string::npos);
}

TEST_F(Hyperlink, AMissingFileSoundsAndAsksAgain)
{
    pick_text("nothing-here.txt");
    run(277);
    EXPECT_TRUE(documents.empty());
    EXPECT_EQ(sounds().warnings, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Hyperlink, ProgramsScriptsAndDesktopEntriesAreRefused)
{
    platform::test::write_text(folder + "tool", "\x7f" "ELF");
    ::chmod((folder + "tool").c_str(), 0755);
    platform::test::write_text(folder + "run.sh", "#!/bin/sh\n");
    platform::test::write_text(folder + "app.desktop", "[Desktop Entry]\nExec=sh\n");
    double y = 100;
    for (const char* name : {"tool", "run.sh", "app.desktop"}) {
        messages.shown.clear();
        pick_text(name, y += 100, false);
        run(277);
        EXPECT_TRUE(documents.empty()) << name;
        ASSERT_EQ(messages.shown.size(), 1u) << name;
        EXPECT_EQ(messages.shown[0].flags & 0xF, platform::MB_OK_ONLY) << name;
    }
}

}  // namespace
