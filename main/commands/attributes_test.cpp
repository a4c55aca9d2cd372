/*
 * Runs command 63 against a scripted session and checks which active attributes the drawing ends
 * up with. One test edits the layer row and ends the panel with either mouse button, the other
 * marks the panel as already shown and expects a refusal. Clicks and typed text are queued before
 * the run, because the command consumes them while it runs.
 */
#include "main/commands/attributes.h"

#include "main/commands/commands_test_support.h"
#include "main/host/table/float_bar_record.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;
using commands_test::sounds;

class ActiveAttributes : public CommandTest {};

TEST_F(ActiveAttributes, TheValuesShownAreKeptWhateverEndsThePanel)
{
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        z->active_layer = 1;
        z->active_group = 1;
        z->active_color = 1;
        z->active_style = 1;
        // The arguments 5 and 20 must match the rows and columns the command gives to
        // hw_panel_begin, otherwise the click misses the cell. Row 1 is the layer row, as row 0
        // holds the title.
        const auto layer = panel_cell(5, 12, 1, 0, 0, 20);
        s.click(layer.x, layer.y);
        boxes.queue("7");
        if (right) s.right_click(600, 400);
        else s.click(600, 400);
        run(63);
        EXPECT_EQ(z->active_layer, 7);
        EXPECT_EQ(z->active_group, 1);
        EXPECT_EQ(sounds().warnings, 0);
    }
}

TEST_F(ActiveAttributes, RefusedWhileAnotherCommandHasThePanel)
{
    ASSERT_NE(x->panel_bar, nullptr);
    x->panel_bar->shown = 1;
    z->active_layer = 1;
    const auto layer = panel_cell(5, 12, 1, 0, 0, 20);
    s.click(layer.x, layer.y);
    boxes.queue("7");
    run(63);
    // Cleared again before the checks, so the shown flag does not stay behind in the host state.
    x->panel_bar->shown = 0;
    EXPECT_EQ(sounds().warnings, 1);
    EXPECT_EQ(z->active_layer, 1);
}

}  // namespace
