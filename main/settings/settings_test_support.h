// Test support of the settings part: a command session (commands_test
// support) with the settings part installed, and the stored paths of files
// in the session's scratch folders.
#pragma once

#include <string>

#include "main/commands/commands_test_support.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_paths.h"
#include "main/host/table/xproc_fill.h"
#include "main/settings/settings_install.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace settings_test {

class SettingsTest : public commands_test::CommandTest {
protected:
    // The user's own files (the converter options among them) go to a
    // home of the test's own, never the real one.
    platform::test::ScratchFolder home_;
    platform::test::HomeFolderGuard home_guard_{home_.path()};

    void SetUp() override
    {
        CommandTest::SetUp();
        print_settings_install();
        print_settings_fill_slots(host_xproc());
    }
    void TearDown() override
    {
        host_remove_table_filler(print_settings_fill_slots);
        CommandTest::TearDown();
    }
    // A scratch file's POSIX and stored paths.
    std::string posix(const std::string& name) { return s.install().scratch / name; }
    std::string stored(const std::string& name) { return platform::to_stored_path(posix(name)); }
    // The per-user NewDraw.ZMN of the system folder.
    std::string user_new_draw() { return host_user_copy_path(s.install().system + "NewDraw.ZMN"); }
    std::string read(const std::string& posix_path) { return platform::test::read_text(posix_path); }
    void write(const std::string& posix_path, const std::string& bytes) const
    {
        host_prepare_user_copy(posix_path);
        platform::test::write_text(posix_path, bytes);
    }
};

}  // namespace settings_test
