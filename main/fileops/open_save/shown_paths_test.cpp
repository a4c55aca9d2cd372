// Wherever the open and save services name a file to the user, the name is
// the path as it is on this system (the POSIX path), never the stored form
// with its drive letter and backslashes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main/fileops/open_save/open_save_test_support.h"
#include "main/host/table/xval_fields.h"
#include "main/base/host_strings.h"
#include "platform/system/message_box.h"

namespace files_test {
namespace {

// The first LINE is whole, from (0,0) to (1,0); the second stops at group code 11 without its
// value, and no end of section or file follows, so the reader meets a file cut short.
const char* const kCutDxf =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n1\n10\n0\n20\n0\n11\n1\n21\n0\n"
    "0\nLINE\n8\n1\n10\n0\n20\n1\n11\n";

class ShownPaths : public FilesSession {
protected:
    void SetUp() override
    {
        FilesSession::SetUp();
        platform::set_message_box_backend(&boxes);
    }
    void TearDown() override
    {
        // Taken out while the fixture still lives: the backend is a pointer to its member, which
        // is destroyed with it.
        platform::set_message_box_backend(nullptr);
        FilesSession::TearDown();
    }
    // Everything the user was told: message boxes and questions.
    std::string told() const
    {
        std::string all;
        // Box texts come in CP932, where the second byte of some characters equals a backslash;
        // unless converted to UTF-8 they could trip the backslash check of the test.
        for (const auto& b : boxes.shown) all += platform::cp932_to_utf8(b.text) + "\n";
        for (const auto& q : questions()) all += q + "\n";
        return all;
    }
    platform::RecordingMessageBox boxes;
};

TEST_F(ShownPaths, MessagesNameFilesByTheirPathOnThisSystem)
{
    const struct {
        const char* place;
        std::function<std::string()> act;  // the POSIX path the user must see
    } cases[] = {
        {"the question about a file cut short",
         [this] {
             platform::test::write_text(posix("truncated.dxf"), kCutDxf);
             // Queued before the call, because the box is answered inside it; No makes the open
             // return FILE_CANCELLED.
             boxes.queue_answer(platform::ID_NO);
             EXPECT_EQ(file_open_drawing(z, stored("truncated.dxf").c_str(), 0, 0), FILE_CANCELLED);
             return posix("truncated.dxf");
         }},
        {"a save that failed",
         [this] {
             // The folder is never made, so the save under the drawing's own name has to fail.
             const std::string missing = posix("no such folder") + "/plan.gyw";
             xtov_set_open_file(z, platform::to_stored_path(missing).c_str(), nullptr, nullptr, nullptr, nullptr);
             cmd_overwrite_save();
             return missing;
         }},
        {"a simultaneous copy that failed",
         [this] {
             x->dual_save_sw_00 = 1;
             const std::string folder = posix("no such copy folder") + "/";
             x->dual_save_path_00 =
                 host_string_assign(x->dual_save_path_00, platform::to_stored_path(folder).c_str(), nullptr, 0);
             EXPECT_EQ(file_save_with_dual_copy(z, stored("plan.gyw").c_str(), 0, -1.0, 0), FILE_DONE);
             x->dual_save_sw_00 = 0;
             // The check looks for a part of the text, so the folder is enough, whatever file name
             // the message adds to it.
             return folder;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // Cleared for each case, so that a path told earlier cannot satisfy a later one.
        boxes.shown.clear();
        record_questions({1, 1, 1});
        const std::string expected = c.act();
        const std::string shown = told();
        EXPECT_NE(shown.find(expected), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Z:"), std::string::npos) << shown;
        EXPECT_EQ(shown.find('\\'), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace files_test
