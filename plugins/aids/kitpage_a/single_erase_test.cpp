// DEL1 and MATTA in a host, each against its built-in twin (J11, J16) on
// the same drawing and clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/aids/aids_test_support.h"

namespace {

using aids_test::AidsTest;
using plugin_test::seen;

// Every word of every slot up to the end marker.
std::vector<int32_t> all_words(const ZumenRecord* z)
{
    // Words are laid out slot by slot, seven to a slot, so word w of slot i sits at i * 7 + w; the
    // restore test relies on this order.
    std::vector<int32_t> words;
    for (int i = 0; i <= z->mat; ++i) {
        for (int w = 0; w < 7; ++w) words.push_back(z->slot_array[w][i]);
        // The break comes after the push, so the end marker's own slot is part of the result and a
        // drawing that grew or shrank compares unequal.
        if ((z->slot_array[0][i] & 0xFFFF) == 0xFFFF) break;
    }
    return words;
}

// Fixture for both erase commands. The line at y 100 is a witness: a dump that shows it alone
// proves that the target went and nothing else did.
class SingleErase : public AidsTest {
protected:
    // A line at y 100 and the primitive under test at (300, 300); its index.
    int setup(const std::string& what)
    {
        // The tests call this several times in one body, so each round has to start from an empty
        // drawing.
        clear_drawing();
        xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
        if (what == "arc") return xtov_set_arc(z, nullptr, 0, 0, 300, 300, 40, 0, 90, 1, 1, 1, 1);
        // Seven characters take four slots and six take three, as the case table below states, so
        // the two texts cover different numbers of continuation slots.
        if (what == "text7")
            return xtov_set_text(z, nullptr, 0, 0, "ABCDEFG", 5, 300, 300, 20, 20, 0, 0, 0, 0, 1, 1, 1, 1);
        if (what == "text6")
            return xtov_set_text(z, nullptr, 0, 0, "ABCDEF", 5, 300, 300, 20, 20, 0, 0, 0, 0, 1, 1, 1, 1);
        return xtov_set_line(z, nullptr, 0, 0, 300, 300, 400, 300, 1, 1, 1, 1);
    }
    // The line or arc the line input wrote last.
    void record_last(int index)
    {
        // Copies the index and all seven words, so a later change to the slot makes it differ from
        // the copy.
        x->temp_copy_index = index;
        for (int w = 0; w < 7; ++w) x->temp_copy_words[w] = z->slot_array[w][index];
    }
};

TEST_F(SingleErase, EachKindClearsItsSlotsAndComesBackWordForWord)
{
    struct Case {
        const char* what;
        int slots;
    };
    for (const Case& c : {Case{"arc", 2}, Case{"text7", 4}, Case{"text6", 3}, Case{"line", 1}}) {
        SCOPED_TRACE(c.what);
        // The arc has its centre at (300, 300) and radius 40, so its curve starts at (340, 300); a
        // click on the centre would be 40 units off it.
        const double px = std::string(c.what) == "arc" ? 340 : 300;
        for (bool plugin : {true, false}) {
            SCOPED_TRACE(plugin ? "DEL1" : "J11");
            const int at = setup(c.what);
            // Both references are taken before the run, while the primitive is still whole.
            const std::vector<int32_t> before = all_words(z);
            const std::string dump = s.dump();
            // Erased: every slot of it free, the line alone left.
            s.click(px, 300).click(600, 20);
            // The counter runs on across rounds, so the tests compare it with its value just
            // before the command.
            const int warnings = seen().warnings;
            plugin ? run("DEL1", "kitpage_a.DLL") : run_builtin(11);
            for (int i = 0; i < c.slots; ++i) EXPECT_EQ(z->slot_array[0][at + i] & 0xFFFF, 0) << i;
            EXPECT_EQ(s.dump(), plugin_test::line_row(0, 100, 200, 100, {1, 1, 1, 1}));
            EXPECT_EQ(seen().warnings, warnings + 1);  // the miss ends it
            // Erased and restored: the slots as they were.
            setup(c.what);
            // The clicks are queued before the command starts: the first picks the primitive, the
            // right clicks that follow bring it back and leave.
            s.click(px, 300).right_click().right_click();
            plugin ? run("DEL1", "kitpage_a.DLL") : run_builtin(11);
            EXPECT_EQ(s.dump(), dump);
            std::vector<int32_t> after = all_words(z);
            // Continuation slots come back as continuations of any layer.
            for (int i = 1; i < c.slots; ++i) {
                EXPECT_EQ(after[(at + i) * 7] & 0xFFFF, 0xFE00) << i;
                // The first word of a continuation slot is checked on its own above and then
                // overwritten with the old one, so the full comparison covers the remaining words.
                // For at 1 and i 2 this is word 21.
                after[(at + i) * 7] = before[(at + i) * 7];
            }
            EXPECT_EQ(after, before);
            // The drawing counts as changed even though its contents are back to what they were.
            EXPECT_EQ(x->changed_flag, 1);
        }
    }
}

// The host's pick, with a writer that reuses the erased text's first slot
// before the second pick.
void (*g_host_pick)() = nullptr;
// Counts the picks of one run; the test sets it back to 0 before each.
int g_picks = 0;
int g_reuse_at = 0;
void pick_then_reuse()
{
    // The increment comes first, so the first pick passes untouched and the line is written just
    // before the second one reads its click.
    if (++g_picks == 2)
        xtov_set_line(host_xval()->current_drawing, nullptr, 0, g_reuse_at, 5, 5, 6, 6, 1, 1, 1, 1);
    g_host_pick();
}

TEST_F(SingleErase, ARestoreIsRefusedOnceASlotWasReused)
{
    for (bool plugin : {true, false}) {
        SCOPED_TRACE(plugin ? "DEL1" : "J11");
        g_reuse_at = setup("text7") + 2;
        g_picks = 0;
        g_host_pick = host_xproc()->host_pick_primitive;
        host_xproc()->host_pick_primitive = &pick_then_reuse;
        s.click(300, 300).right_click();
        const int warnings = seen().warnings;
        plugin ? run("DEL1", "kitpage_a.DLL") : run_builtin(11);
        // The real pick must be back before the next round. Otherwise that round would save
        // pick_then_reuse as g_host_pick, and the function would call itself without end.
        host_xproc()->host_pick_primitive = g_host_pick;
        EXPECT_EQ(seen().warnings, warnings + 1);
        // The line written in between survives and no part of the text returns: a restore is
        // refused as a whole.
        EXPECT_EQ(s.dump(), plugin_test::line_row(0, 100, 200, 100, {1, 1, 1, 1}) +
                                plugin_test::line_row(5, 5, 6, 6, {1, 1, 1, 1}));
    }
}

TEST_F(SingleErase, TheLastLineIsTakenBackOnceThenOnlyWarned)
{
    for (const char* what : {"line", "arc"}) {
        for (bool plugin : {true, false}) {
            SCOPED_TRACE(std::string(what) + (plugin ? " MATTA" : " J16"));
            const int at = setup(what);
            record_last(at);
            const int warnings = seen().warnings;
            plugin ? run("MATTA", "kitpage_a.DLL") : run_builtin(16);
            EXPECT_EQ(s.dump(), plugin_test::line_row(0, 100, 200, 100, {1, 1, 1, 1}));
            EXPECT_EQ(z->slot_array[0][at] & 0xFFFF, 0);
            if (std::string(what) == "arc") { EXPECT_EQ(z->slot_array[0][at + 1] & 0xFFFF, 0); }
            // The base point moves to the start of the line taken back, or to the centre of the
            // arc; setup puts both at (300, 300).
            EXPECT_EQ(x->base_x, 300);
            EXPECT_EQ(x->base_y, 300);
            // Index -1 marks the record as used up, which is why the second run below only warns.
            EXPECT_EQ(x->temp_copy_index, -1);
            EXPECT_EQ(seen().warnings, warnings);
            plugin ? run("MATTA", "kitpage_a.DLL") : run_builtin(16);
            EXPECT_EQ(seen().warnings, warnings + 1);
        }
    }
}

TEST_F(SingleErase, AChangedLastLineIsLeftAlone)
{
    for (int change : {3, 2}) {  // moved (x of the start), recoloured
        SCOPED_TRACE(change);
        const int at = setup("line");
        record_last(at);
        // Each round changes one word only, so either difference alone must be enough to stop the
        // command.
        z->slot_array[change][at] += change == 2 ? 0x100 : 5;
        // Taken after the change, so the test expects the changed line to stay, not the recorded
        // one to return.
        const std::string before = s.dump();
        const int warnings = seen().warnings;
        run("MATTA", "kitpage_a.DLL");
        EXPECT_EQ(s.dump(), before);
        EXPECT_EQ(seen().warnings, warnings + 1);
    }
}

TEST_F(SingleErase, NothingRunsWhileTheIconPageEditorDoes)
{
    const int at = setup("line");
    record_last(at);
    x->drawing_locked = 1;
    const std::string before = s.dump();
    s.click(300, 300).right_click();
    run("DEL1", "kitpage_a.DLL");
    run("MATTA", "kitpage_a.DLL");
    // The lock is lifted before the checks so that it does not outlast the test.
    x->drawing_locked = 0;
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(seen().warnings, 0);
    // Commands that refuse to run take no clicks, so the queued ones are dropped here.
    s.input().clear();
}

}  // namespace
