// Test support of the undo room: a scripted session with the shell's slots
// (pointing_test_support.h) and the undo service installed, the undo folder
// in a scratch folder, undo on with 10 generations and the ring reset.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/fileops/undo/undo_file_names.h"
#include "main/fileops/undo/undo_install.h"
#include "main/fileops/undo/undo_ring.h"
#include "main/host/settings/undo_settings.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/pointing/pointing_test_support.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace undo_test {

class UndoSession : public pointing_test::PointingSession {
protected:
    void SetUp() override
    {
        files_undo_install();
        host_fill_callback_table(host_xproc());
        PointingSession::SetUp();
        folder = s.install().scratch / "undo/";
        platform::test::make_dir(folder);
        xval_set_text(x->undo_folder, platform::to_stored_path(folder));
        set_ring(1, 10);
    }
    void TearDown() override
    {
        undo_ring_forget();
        host_remove_table_filler(files_undo_fill_slots);
        PointingSession::TearDown();
    }
    // Undo on or off and the number of generations; resets the ring.
    void set_ring(int on, int generations)
    {
        host_undo_settings().undo_switch = on;
        host_undo_settings().undo_depth = generations;
        x->changed_flag = 0;
        undo_save_generation(0);
    }
    // A change as a command makes it: one more line, the changed flag set.
    void change(int i)
    {
        xtov_set_line(z, nullptr, 0, 0, 10 * i, 0, 10 * i, 100, 1, 1, 1, 1);
        x->changed_flag = 1;
    }
    // The POSIX path of a generation's snapshot.
    std::string snapshot(int generation) const
    {
        return platform::resolve_stored_path(undo_snapshot_path(generation));
    }
    std::string folder;
};

}  // namespace undo_test
