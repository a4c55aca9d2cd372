// Test support of the open and save services: a scripted session with the
// shell's panels and prompts, the open and save slots in the table, a
// temporary folder for drawing files, a count of undo-ring resets and
// helpers to click the cells of a panel centred on the 640 x 480 view
// (cells of 12 x 24 pixels).
#pragma once

#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/fileops/exit/new_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/shell/panels/panels_test_support.h"
#include "main/drawlib/store/file_identity.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"
#include "platform/system/test_support.h"

namespace files_test {

class FilesSession : public panels_test::PanelSession {
protected:
    void SetUp() override
    {
        PanelSession::SetUp();
        open_save_fill_slots(host_xproc());
        undo_resets() = 0;
        notices() = 0;
        host_xproc()->undo_save_generation = [](int mode) {
            if (mode == 0) ++undo_resets();
            return 1;
        };
        host_xproc()->play_notice_sound = [] { ++notices(); };
        xtov_new(z);
        x->changed_flag = 0;
        z->edit_flag = 0;
    }
    void TearDown() override
    {
        open_save_jump_list_register() = nullptr;
        host_clear_builtin_handlers();
        PanelSession::TearDown();
    }

    // The stored path of a file of the temporary folder.
    std::string stored(const std::string& name) const { return platform::to_stored_path(dir / name); }
    std::string posix(const std::string& name) const { return dir / name; }
    bool exists(const std::string& name) const { return platform::file_exists(dir / name); }
    std::string bytes(const std::string& name) const { return platform::test::read_text(dir / name); }
    // The names of the folder's files.
    std::vector<std::string> names_in_folder() const
    {
        std::vector<std::string> names;
        for (const auto& e : platform::list_matching(dir / "*"))
            if (e.name != "." && e.name != "..") names.push_back(e.name);
        return names;
    }

    // Writes a drawing holding one line from (0, 0) to (length, 0) to a
    // file of the folder, leaving the current drawing empty.
    void write_line_drawing(const std::string& name, int length)
    {
        xtov_new(z);
        xtov_set_line(z, nullptr, 0, 0, 0, 0, length, 0, 1, 1, 1, 1);
        ASSERT_EQ(xtov_write(z, stored(name).c_str(), 0, -1.0), 1) << name;
        xtov_new(z);
        x->changed_flag = 0;
        z->edit_flag = 0;
    }
    // The dump of what a file holds, read into a drawing of its own.
    std::string file_dump(const std::string& name)
    {
        ZumenHandle h = ymor_open();
        ZumenRecord* other = ymor_lock(h);
        std::string out = xtov_read(other, stored(name).c_str(), 0) == 1 ? drawing_dump(other) : "unreadable";
        ymor_unlock(h);
        ymor_close(h);
        return out;
    }
    // The dump of a drawing holding one line from (0, 0) to (length, 0).
    static std::string line_dump(int length)
    {
        ZumenHandle h = ymor_open();
        ZumenRecord* other = ymor_lock(h);
        xtov_set_line(other, nullptr, 0, 0, 0, 0, length, 0, 1, 1, 1, 1);
        std::string out = drawing_dump(other);
        ymor_unlock(h);
        ymor_close(h);
        return out;
    }

    // A click in a cell of a panel whose top-left corner is at (left, top).
    void click_cell(int left, int top, int row, int column, bool right = false)
    {
        const double px = left + column * 12 + 6, py = top + row * 24 + 12;
        if (right)
            s.right_click(px, py);
        else
            s.click(px, py);
    }

    // Slot 496 answering from a list of input results and keeping the
    // prompts it was asked (as UTF-8).
    void record_questions(std::vector<int> answers)
    {
        questions().clear();
        answers_ = std::move(answers);
        host_xproc()->prompt_wait_input = [](const char* text) {
            questions().push_back(platform::cp932_to_utf8(text != nullptr ? text : ""));
            Xval* xv = host_xval();
            xv->input_result = answers_.empty() ? 1 : answers_.front();
            if (!answers_.empty()) answers_.erase(answers_.begin());
            return xv->input_result == 1 ? 1 : 0;
        };
    }
    static std::vector<std::string>& questions()
    {
        static std::vector<std::string> q;
        return q;
    }
    static inline std::vector<int> answers_;

    static int& undo_resets()
    {
        static int n = 0;
        return n;
    }
    static int& notices()
    {
        static int n = 0;
        return n;
    }

    platform::test::ScratchFolder dir;
};

}  // namespace files_test
