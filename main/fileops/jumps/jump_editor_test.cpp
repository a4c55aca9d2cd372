// The jump-list editor driven by clicks on its panel.
#include <string>
#include <utility>
#include <vector>

#include "main/fileops/jumps/jump_editor.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/fileops/open_save/open_save_test_support.h"

namespace files_test {
namespace {

// Fixture that runs the editor without a user: a list of three entries becomes the host's list,
// and the wait for input is replaced by a queue of panel cells to click.
class JumpEditor : public FilesSession {
protected:
    struct Click {
        int row, column, button;  // a panel cell; row -1: outside the panel
    };
    void SetUp() override
    {
        FilesSession::SetUp();
        list = jump_list_new();
        x->jump_list = list;
        for (const char* n : {"c.gyw", "a.gyw", "b.gyw"}) {
            ++list->count;
            jump_list_set_entry(*list, std::string("Z:\\w\\") + n, list->count - 1);
        }
        list->current = 0;
        clicks().clear();
        // Each wait takes one click from the queue and reports it as a pointer position and
        // button. An empty queue yields a right click at (1, 1), outside the panel, so the
        // editor's loop ends even when a test queues too few clicks.
        host_xproc()->prompt_wait_confirm = [](const char*) {
            Xval* xv = host_xval();
            if (clicks().empty()) {
                xv->input_result = 2;
                xv->cursor_x = xv->cursor_y = 1;
                return 0;
            }
            const Click c = clicks().front();
            clicks().erase(clicks().begin());
            xv->input_result = c.button;
            if (c.row < 0) {
                xv->cursor_x = xv->cursor_y = 1;
            } else {
                // Aims at the middle of a cell 12 wide and 24 high: row 5, column 10 lies 126
                // right of and 132 below the panel's corner.
                xv->cursor_x = xv->panel_rect[0] + c.column * 12 + 6;
                xv->cursor_y = xv->panel_rect[1] + c.row * 24 + 12;
            }
            return c.button == 1 ? 1 : 0;
        };
        // The panel opens at the pointer, so starting at 20, 20 leaves (1, 1) free as a point
        // outside it.
        x->cursor_x = 20;
        x->cursor_y = 20;
    }
    void TearDown() override
    {
        // The host lets go of the list before it is freed, so the base class tears down without a
        // dangling pointer.
        x->jump_list = nullptr;
        jump_list_free(list);
        FilesSession::TearDown();
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->count; ++i) out.push_back(list->entries[i].name);
        return out;
    }
    // Static, because the wait function is a lambda without captures and cannot reach the fixture
    // object. SetUp empties it, since it outlives each test.
    static std::vector<Click>& clicks()
    {
        static std::vector<Click> c;
        return c;
    }
    JumpList* list = nullptr;
};

TEST_F(JumpEditor, SortButtonAndRowClicksActOnTheList)
{
    // "ﾌｧｲﾙ名" twice, then a left click on the second row, then outside.
    clicks() = {{3, 12, 1}, {3, 12, 1}, {5, 10, 1}, {-1, 0, 1}};
    const int chosen = jump_list_edit();
    // The first click sorts to a, b, c and the second reverses that. Panel row 5 is list row 1,
    // hence the chosen index 1, while the current entry follows "c.gyw" to index 0.
    EXPECT_EQ(names(), (std::vector<std::string>{"c.gyw", "b.gyw", "a.gyw"}));
    EXPECT_EQ(list->entries[list->current].name, "c.gyw");
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(x->input_result, 1);
}

TEST_F(JumpEditor, RightClickOnAnotherRowSwapsItWithTheSelected)
{
    // Selected is the current entry (row 0); a right click on row 2.
    clicks() = {{6, 10, 2}, {-1, 0, 2}};
    EXPECT_EQ(jump_list_edit(), 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"b.gyw", "a.gyw", "c.gyw"}));
    // The current mark travels with the swapped entry and does not stay at index 0.
    EXPECT_EQ(list->current, 2);
}

}  // namespace
}  // namespace files_test
