#include "main/commands/exchange/tablet_command.h"

#include <cstring>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

namespace {

using commands_test::CommandTest;
using commands_test::sounds;

class Tablet : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        platform::set_message_box_backend(&messages);
    }
    void TearDown() override
    {
        platform::set_message_box_backend(nullptr);
        CommandTest::TearDown();
    }
    platform::RecordingMessageBox messages;
};

TEST_F(Tablet, SaysTabletsAreNotAvailableAndChangesNothing)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    const std::string before = s.dump();
    ZumenRecord saved;
    std::memcpy(&saved, z, sizeof saved);
    x->tablet_work = 0;
    run(30);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, platform::utf8_to_cp932("この環境ではタブレットを使用できません。"));
    EXPECT_EQ(messages.shown[0].caption, platform::utf8_to_cp932("警告"));
    EXPECT_EQ(sounds().warnings, 1);
    EXPECT_EQ(x->tablet_work, 0);
    EXPECT_EQ(s.dump(), before);
    // The drawing's header (calibration included) is untouched byte for byte.
    EXPECT_EQ(std::memcmp(&saved, z, sizeof saved), 0);
}

}  // namespace
