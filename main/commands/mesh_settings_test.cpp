/*
 * Runs command 103 on a drawing with a known mesh and checks the drawing's values, the stored
 * memories and the flags. Clicks and typed numbers are queued first; a last click outside the
 * panel ends the command.
 */
#include "main/commands/mesh_settings.h"

#include "main/commands/commands_test_support.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;

class MeshSettings : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // Four different numbers, none of them a default, so a mix-up of fields or an unwanted
        // default shows.
        set_mesh(10, 20, 7, 8);
        x->grid_on = 0;
    }
    void set_mesh(double px, double py, double ox, double oy)
    {
        z->header_values[4] = px;
        z->header_values[5] = py;
        z->header_values[2] = ox;
        z->header_values[3] = oy;
    }
    void click_memory(int n)
    {
        // The eight buttons start at column 2 and are two columns wide: memory 3 is at column 8.
        const auto p = panel_cell(6, 2 + 2 * n, 4);
        s.click(p.x, p.y);
    }
    double memory(const char* key, int n)
    {
        const std::string k = std::string(key) + "_" + std::to_string(n);
        // The fallback -1 tells a key that was never written from a stored 0.
        return main_setting("C103", k.c_str(), -1);
    }
};

TEST_F(MeshSettings, AFreshMemoryReadsFiveByFiveAtTheOrigin)
{
    click_memory(3);
    s.click(600, 400);
    run(103);
    EXPECT_EQ(z->header_values[4], 5);
    EXPECT_EQ(z->header_values[5], 5);
    EXPECT_EQ(z->header_values[2], 0);
    EXPECT_EQ(z->header_values[3], 0);
    // Memory 0 keeps the mesh in force at the start; memory 3 what was
    // chosen at the end.
    EXPECT_EQ(memory("dx", 0), 10);
    EXPECT_EQ(memory("dy", 0), 20);
    EXPECT_EQ(memory("gx", 0), 7);
    EXPECT_EQ(memory("gy", 0), 8);
    EXPECT_EQ(memory("dx", 3), 5);
    EXPECT_EQ(x->grid_on, 1);
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(MeshSettings, AMemoryKeepsItsChangedPitchWhenAnotherIsChosen)
{
    write_main_setting("C103", "dx_5", "50");
    write_main_setting("C103", "dy_5", "60");
    click_memory(2);
    const auto pitch = panel_cell(6, 20, 0);
    s.click(pitch.x, pitch.y);
    // Typed into the pitch field while memory 2 is chosen, so the following change to memory 5 has
    // to save it.
    boxes.queue("12");
    click_memory(5);
    s.click(600, 400);
    run(103);
    EXPECT_EQ(memory("dx", 2), 12);
    EXPECT_EQ(z->header_values[4], 50);
    EXPECT_EQ(z->header_values[5], 60);
}

TEST_F(MeshSettings, ARightClickStillAppliesAndShowsTheMesh)
{
    const auto pitch = panel_cell(6, 20, 1);
    s.click(pitch.x, pitch.y);
    boxes.queue("3");
    s.right_click(600, 400);
    run(103);
    EXPECT_EQ(z->header_values[5], 3);
    EXPECT_EQ(x->grid_on, 1);
}

TEST_F(MeshSettings, TheOriginIsClicked)
{
    const auto button = panel_cell(6, 10, 3);
    // The second click is the new origin; the third leaves the panel that has opened again after
    // it.
    s.click(button.x, button.y).click(300, 200).click(600, 400);
    run(103);
    EXPECT_EQ(z->header_values[2], 300);
    EXPECT_EQ(z->header_values[3], 200);
}

TEST_F(MeshSettings, NothingChangedLeavesTheDrawingUnmodified)
{
    s.click(600, 400);
    run(103);
    EXPECT_EQ(x->changed_flag, 0);
    EXPECT_EQ(z->header_values[4], 10);
}

}  // namespace
