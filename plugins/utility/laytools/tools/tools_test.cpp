// The tools of laytools in a host: CHSCALE, ANKKANJI, CHKOBJ and the line
// division panel DIV_LINE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/host/table/panel_records.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/text/cp932.h"
#include "plugins/utility/laytools/laytools_test_support.h"
#include "plugins/utility/laytools/tools/division_preview.h"

namespace {

using laytools_test::LaytoolsTest;
using plugin_test::panel_cell;
using plugin_test::seen;

// ---- CHSCALE ----

class ScaleChange : public LaytoolsTest {
protected:
    // Types `value` into the field of the row (1 the current scale, 2 the
    // new scale, 4 the new precision) and leaves the panel with a left
    // click (or the right button).
    void change(int row, const std::string& value, bool apply = true)
    {
        // The precision field starts at column 10 and the scale fields at column 13, so columns 14
        // and 15 fall inside them. The answer and the clicks are queued before the command runs,
        // which then consumes them.
        const plugin_test::PanelPoint p = panel_cell(5, row == 4 ? 14 : 15, row);
        boxes.queue(value);
        s.click(p.x, p.y);
        if (apply)
            s.click(kOutX, kOutY);
        else
            s.right_click(kOutX, kOutY);
        run_laytools("CHSCALE");
    }
};

// The precision follows as 1 * 50 / 100 = 0.5. The stored proposal is the old scale of 100, so
// running the command again would offer the way back.
TEST_F(ScaleChange, ANewScaleKeepsThePrecisionInProportionAndProposesGoingBack)
{
    z->print_scale = 100;
    z->plot_scale = 1;
    x->changed_flag = 0;
    change(2, "50");
    EXPECT_DOUBLE_EQ(z->print_scale, 50);
    EXPECT_DOUBLE_EQ(z->plot_scale, 0.5);
    EXPECT_DOUBLE_EQ(setting("laytools", "CHSCALE", "new_print_scale", 0), 100);
    EXPECT_EQ(x->changed_flag, 1);
}

// Works in the other direction: a precision of 2 gives the scale 2 * 100 / 1 = 200, and both reach
// the drawing.
TEST_F(ScaleChange, ANewPrecisionProposesTheScaleThatKeepsIt)
{
    z->print_scale = 100;
    z->plot_scale = 1;
    change(4, "2");
    EXPECT_DOUBLE_EQ(z->print_scale, 200);
    EXPECT_DOUBLE_EQ(z->plot_scale, 2);
    EXPECT_DOUBLE_EQ(setting("laytools", "CHSCALE", "new_print_scale", 0), 100);
}

// The proposal is written on either way out of the panel, while the drawing changes only after a
// left click.
TEST_F(ScaleChange, TheRightButtonStoresTheEditedProposalAndLeavesTheDrawing)
{
    z->print_scale = 100;
    z->plot_scale = 1;
    x->changed_flag = 0;
    change(2, "250", false);
    EXPECT_DOUBLE_EQ(z->print_scale, 100);
    EXPECT_DOUBLE_EQ(z->plot_scale, 1);
    EXPECT_EQ(x->changed_flag, 0);
    EXPECT_DOUBLE_EQ(setting("laytools", "CHSCALE", "new_print_scale", 0), 250);
    // The next run proposes it.
    s.click(kOutX, kOutY);
    // Nothing is typed this time. The stored 250 is the starting value, its precision is worked
    // out as 1 * 250 / 100 = 2.5, and the click outside accepts both.
    run_laytools("CHSCALE");
    EXPECT_DOUBLE_EQ(z->print_scale, 250);
    EXPECT_DOUBLE_EQ(z->plot_scale, 2.5);
}

// The scale of 100 is set before the panel opens, so it stays even though the panel is left with
// the right button.
TEST_F(ScaleChange, ADrawingWithoutAScaleGetsOneHundredFirst)
{
    z->print_scale = 0;
    z->plot_scale = 1;
    s.right_click(kOutX, kOutY);
    run_laytools("CHSCALE");
    EXPECT_DOUBLE_EQ(z->print_scale, 100);
    EXPECT_DOUBLE_EQ(setting("laytools", "CHSCALE", "new_print_scale", 0), 100);
}

// A new scale of 0 also gives a precision of 0. The click outside would accept them, but the
// drawing keeps both old values and one warning sounds.
TEST_F(ScaleChange, AZeroScaleIsRefusedWithTheWarning)
{
    z->print_scale = 100;
    z->plot_scale = 1;
    const int warnings = seen().warnings;
    change(2, "0");
    EXPECT_DOUBLE_EQ(z->print_scale, 100);
    EXPECT_DOUBLE_EQ(z->plot_scale, 1);
    EXPECT_EQ(seen().warnings - warnings, 1);
}

TEST_F(ScaleChange, TheChangeIsOneUndoStep)
{
    z->print_scale = 100;
    z->plot_scale = 1;
    x->changed_flag = 0;
    const int checkpoints = seen().undo_checkpoints, generations = seen().undo_generations;
    change(2, "50");
    ASSERT_DOUBLE_EQ(z->print_scale, 50);
    // A checkpoint of the unchanged drawing before the change, and the
    // change marked, so the next checkpoint keeps it as a generation.
    EXPECT_EQ(seen().undo_checkpoints - checkpoints, 1);
    // The count of generations is still the same here, because the checkpoint was taken before the
    // drawing was marked as changed.
    EXPECT_EQ(seen().undo_generations, generations);
    EXPECT_EQ(x->changed_flag, 1);
}

// ---- ANKKANJI ----

class TextWidth : public LaytoolsTest {
protected:
    // The drawing stores its texts in CP932, so the UTF-8 literal is converted first. Size,
    // spacing, angle and group are fixed, which lets the expected rows below spell them out.
    int text(const std::string& utf8, double tx, double ty, int colour = 1, int layer = 0)
    {
        const std::string t = platform::utf8_to_cp932(utf8);
        return xtov_set_text(z, nullptr, 0, 0, t.c_str(), 0, tx, ty, 10, 20, 2, 30, 0, 0, layer, 3, colour, 1);
    }
    // The live texts, each as "kind|text(UTF-8)|x y|width height spacing|angle|layer group colour".
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i) {
            if (zumen_type16(z, i) <= 0) continue;
            const int kind = zumen_kind(z, i);
            if (kind != 5 && kind != 6) continue;
            char buffer[2048] = {};
            // A text takes two slots: position, layer, group and colour come from slot i, while
            // size, spacing and angle come from the continuation at i + 1.
            xtov_getchar(z, i, buffer);
            const int32_t* const* w = z->slot_array;
            out.push_back(std::to_string(kind) + "|" + platform::cp932_to_utf8(buffer) + "|" + std::to_string(w[3][i]) +
                          " " + std::to_string(w[4][i]) + "|" + std::to_string(w[1][i + 1]) + " " +
                          std::to_string(w[2][i + 1]) + " " + std::to_string(w[3][i + 1]) + "|" +
                          std::to_string(w[4][i + 1] / 1000000) + "|" + std::to_string(zumen_layer(z, i)) + " " +
                          std::to_string(w[1][i]) + " " + std::to_string((w[2][i] >> 8) & 0xFF));
        }
        return out;
    }
    // The mode chosen in the panel, one area selection of everything, the
    // right button twice.
    void convert(int mode)
    {
        x->TAGMD = 1;
        // Row 0 holds the selection modes, so mode 0 is the button in row 1 and mode 1 the one in
        // row 2.
        const plugin_test::PanelPoint p = panel_cell(3, 5, 1 + mode);
        s.click(p.x, p.y);
        // The first click leaves the panel, and the next two are opposite corners of an area
        // around everything the tests draw.
        s.click(kOutX, kOutY).click(-1000, -1000).click(3000, 3000);
        // After the conversion the command asks for another selection. The first right click ends
        // that, the second one leaves the panel.
        s.right_click(kOutX, kOutY).right_click(kOutX, kOutY);
        run_laytools("ANKKANJI");
    }
};

// The new text must take over position, size, spacing, angle, layer, group and colour. Only the
// kind, from 5 to 6, and the characters differ.
TEST_F(TextWidth, SingleByteTextsBecomeFullWidthWithTheirAttributes)
{
    text("ABC", 100, 200, 4, 7);
    convert(0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"6|ＡＢＣ|100 200|10 20 2|30|7 3 4"}));
    // The panel's next checkpoint kept the changed drawing.
    EXPECT_EQ(seen().undo_generations, 1);
    EXPECT_DOUBLE_EQ(setting("laytools", "ANKKANJI", "henkan_mode", -1), 0);
}

// The two full-width letters have single-byte forms and become AB. The kanji has none and comes
// out as a dot.
TEST_F(TextWidth, DoubleByteTextsBecomeSingleByteAndAKanjiADot)
{
    text("ＡＢ漢", 50, 60);
    convert(1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"5|AB.|50 60|10 20 2|30|0 3 1"}));
    EXPECT_DOUBLE_EQ(setting("laytools", "ANKKANJI", "henkan_mode", -1), 1);
}

// Mode 0 only converts texts of kind 5. The full-width text is of kind 6 and the line is no text
// at all, so nothing is rewritten and the next checkpoint finds no change to keep.
TEST_F(TextWidth, TextsOfTheOtherKindStayAsTheyAre)
{
    text("ＡＢ", 50, 60);
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 100, 0, 0, 1, 1, 1);
    const std::vector<std::string> before = texts();
    x->changed_flag = 0;
    convert(0);
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(seen().undo_generations, 0);
}

// Converted texts are written behind the selected block. The full-width text is left where it was
// and so comes first, followed by the two new ones in their old order.
TEST_F(TextWidth, ConvertedTextsFollowInTheOrderOfTheTextsTheyReplace)
{
    text("AB", 10, 10);
    text("ＸＹ", 20, 20);
    text("CD", 30, 30);
    convert(0);
    const std::vector<std::string> after = texts();
    ASSERT_EQ(after.size(), 3u);
    // Nine bytes cover the kind and its bar (2), two full-width letters of three UTF-8 bytes each
    // (6) and the closing bar (1).
    EXPECT_EQ(after[0].substr(0, 9), "6|ＸＹ|");
    EXPECT_EQ(after[1].substr(0, 9), "6|ＡＢ|");
    EXPECT_EQ(after[2].substr(0, 9), "6|ＣＤ|");
}

// The small area far from the origin selects nothing, so the command goes back to the panel by
// itself and one right click is enough to end it. The second checkpoint shows that the panel was
// opened again.
TEST_F(TextWidth, AnEmptySelectionReturnsToThePanel)
{
    x->TAGMD = 1;
    s.click(kOutX, kOutY).click(-1000, -1000).click(-990, -990);
    s.right_click(kOutX, kOutY);
    run_laytools("ANKKANJI");
    EXPECT_EQ(texts(), std::vector<std::string>{});
    EXPECT_EQ(seen().undo_checkpoints >= 2, true);
}

// ---- CHKOBJ ----

class RecordViewer : public LaytoolsTest {
protected:
    // The number a field showed when the panel polled the input after the
    // script's clicks (the last poll of the run), by its row and column.
    static std::string shown(int row, int column)
    {
        const std::string& values = seen().panel_polls.back().values;
        // A poll lists one field per line as row, column and value, for example "r0 c16 5". The
        // space after the column keeps c1 from matching c16.
        const std::string key = "r" + std::to_string(row) + " c" + std::to_string(column) + " ";
        const size_t at = values.find(key);
        if (at == std::string::npos) return "?";
        return values.substr(at + key.size(), values.find('\n', at) - at - key.size());
    }
    // A word's number stands in column 2 of its row. A field that was not found gives "?", which
    // makes stoll throw and the test fail.
    static long long word(int w) { return std::stoll(shown(w, 2)); }
    // One click of the panel's row 0 (column), then the right button.
    void view_after(double column)
    {
        const plugin_test::PanelPoint p = panel_cell(8, column, 0);
        s.click(p.x, p.y);
        s.right_click(kOutX, kOutY);
        run_laytools("CHKOBJ");
        ASSERT_FALSE(seen().panel_polls.empty());
    }
};

// Column 23 lies on the DEND button. The end marker has 0xFFFF in the low half of its first word,
// so the two low bytes, in columns 20 and 24, both show 255.
TEST_F(RecordViewer, DendShowsTheEndMarkerEntry)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 100, 0, 5, 1, 1, 1);
    const int end = end_marker();
    view_after(23);
    EXPECT_EQ(shown(0, 16), std::to_string(end));
    EXPECT_EQ(word(1) & 0xFFFF, 0xFFFF);
    EXPECT_EQ(shown(1, 24), "255");
    EXPECT_EQ(shown(1, 20), "255");
    EXPECT_EQ(z->last_end, end);
}

// The first click leaves the panel, the second hits the middle of the second line. That line is
// not in slot 0, so the index shown cannot be just the viewer's starting value.
TEST_F(RecordViewer, APickedLineShowsItsKindAndLayerBytes)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 10, 0, 1, 1, 1);
    const int line = xtov_set_line(z, nullptr, 0, 0, 100, 300, 500, 300, 7, 4, 3, 1);
    s.click(kOutX, kOutY).click(300, 300);
    s.right_click(kOutX, kOutY);
    run_laytools("CHKOBJ");
    ASSERT_FALSE(seen().panel_polls.empty());
    EXPECT_EQ(shown(0, 16), std::to_string(line));
    // The kind is in bits 8 to 15 of the first word and the layer in bits 0 to 7, which are the
    // byte fields at columns 20 and 24.
    EXPECT_EQ(shown(1, 20), "2");
    EXPECT_EQ(shown(1, 24), "7");
    EXPECT_EQ(word(4), 100);
    EXPECT_EQ(word(5), 300);
}

TEST_F(RecordViewer, AnArcsContinuationShowsItsAnglesInDegrees)
{
    const int arc = xtov_set_arc(z, nullptr, 0, 0, 400, 400, 50, 30, 120, 0, 1, 1, 1);
    const plugin_test::PanelPoint field = panel_cell(8, 18, 0);
    // The angles are in the slot after the arc's own, so that index is typed into the field.
    boxes.queue(std::to_string(arc + 1));
    s.click(field.x, field.y);
    s.right_click(kOutX, kOutY);
    run_laytools("CHKOBJ");
    EXPECT_EQ(shown(6, 28), "30");
    EXPECT_EQ(shown(7, 28), "120");
}

// Column 33 lies on the MAT button, whose value is one more than the last index.
TEST_F(RecordViewer, AnIndexAtMatIsHeldInsideTheArrays)
{
    view_after(33);
    EXPECT_EQ(shown(0, 16), std::to_string(z->mat - 1));
}

TEST_F(RecordViewer, APickOnEmptySpaceWarnsAndWaitsAgain)
{
    clear_drawing();
    const int warnings = seen().warnings;
    // In turn: leave the panel, pick where nothing is, end the pick, leave the viewer. Only the
    // miss may sound the warning.
    s.click(kOutX, kOutY).click(300, 300).right_click(300, 300);
    s.right_click(kOutX, kOutY);
    run_laytools("CHKOBJ");
    EXPECT_EQ(seen().warnings - warnings, 1);
}

// ---- DIV_LINE ----

TEST(DivisionPreview, TicksCountThePartsOrElevenAndLongOnesComeAtThePitch)
{
    laytools::DivisionSettings s;
    s.mode = 0;
    s.parts = 4;
    // One bar and n + 1 ticks, as both ends get one: four parts give five ticks.
    EXPECT_EQ(laytools::division_preview(s, 0, 120, 20).size(), 1u + 5u);
    s.mode = 1;
    // By distance the part count of 4 is ignored and 11 divisions are drawn. The 40 parts further
    // down are cut to the same number.
    EXPECT_EQ(laytools::division_preview(s, 0, 120, 20).size(), 1u + 12u);
    s.mode = 0;
    s.parts = 40;
    EXPECT_EQ(laytools::division_preview(s, 0, 120, 20).size(), 1u + 12u);
    s.long_on = 1;
    s.long_pitch = 5;
    const std::vector<laytools::PreviewBox> b = laytools::division_preview(s, 0, 120, 20);
    std::vector<int> long_ones;
    for (size_t k = 1; k < b.size(); ++k)
        if (b[k].long_tick) long_ones.push_back(static_cast<int>(k));
    // Ticks 0, 5 and 10 are long. The bar is box 0, so they are found one place later.
    EXPECT_EQ(long_ones, (std::vector<int>{1, 6, 11}));
    // Long ticks reach higher; both sides reach below the bar as well.
    EXPECT_LT(b[1].y1, b[2].y1);
    // A short tick on one side ends at the middle of the row, 20 / 2 = 10. With both sides it runs
    // on to 20 - 10 / 2 = 15.
    EXPECT_DOUBLE_EQ(b[2].y2, 10);
    s.both_sides = 1;
    EXPECT_DOUBLE_EQ(laytools::division_preview(s, 0, 120, 20)[2].y2, 15);
}

class DivisionPanel : public LaytoolsTest {};

TEST_F(DivisionPanel, SettingsChangedInThePanelAreFoundAtTheNextRun)
{
    // Only the part count is stored beforehand, so the values expected for the other names come
    // from the clicks or from the defaults, such as the pitch of 10.
    write_settings("laytools", "[DIV_LINE]\r\ndiv_num=4\r\n");
    // "両側" and "長線" ticked, the mode set to "距離".
    for (const auto& cell : {panel_cell(6, 1, 0), panel_cell(6, 1, 4), panel_cell(6, 1, 2)}) s.click(cell.x, cell.y);
    s.right_click(kOutX, kOutY);
    run_laytools("DIV_LINE");
    EXPECT_DOUBLE_EQ(setting("laytools", "DIV_LINE", "div_side", -1), 1);
    EXPECT_DOUBLE_EQ(setting("laytools", "DIV_LINE", "div_long_sw", -1), 1);
    EXPECT_DOUBLE_EQ(setting("laytools", "DIV_LINE", "div_mode", -1), 1);
    EXPECT_DOUBLE_EQ(setting("laytools", "DIV_LINE", "div_num", -1), 4);
    EXPECT_DOUBLE_EQ(setting("laytools", "DIV_LINE", "div_long_pitch", -1), 10);
    // The second run changes nothing, so it shows that the values were loaded and saved again as
    // they were.
    s.right_click(kOutX, kOutY);
    run_laytools("DIV_LINE");
    EXPECT_DOUBLE_EQ(setting("laytools", "DIV_LINE", "div_side", -1), 1);
    EXPECT_DOUBLE_EQ(setting("laytools", "DIV_LINE", "div_mode", -1), 1);
}

TEST_F(DivisionPanel, TheRightButtonLeavesThePickEvenInAnEmptyDrawing)
{
    clear_drawing();
    const std::string before = s.dump();
    const int warnings = seen().warnings;
    // The click at 300, 300 finds nothing and warns once. The right click after it has to end the
    // pick, or the last one would never reach the panel.
    s.click(kOutX, kOutY).click(300, 300).right_click(300, 300);
    s.right_click(kOutX, kOutY);
    run_laytools("DIV_LINE");
    EXPECT_EQ(seen().warnings - warnings, 1);
    EXPECT_EQ(s.dump(), before);
}

// A hit ends the pick without a right click, so a single one is left to close the panel that opens
// again.
TEST_F(DivisionPanel, APickedPrimitiveReturnsToThePanelAndChangesNothing)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 300, 500, 300, 0, 1, 1, 1);
    const std::string before = s.dump();
    const int checkpoints = seen().undo_checkpoints;
    s.click(kOutX, kOutY).click(300, 300);
    s.right_click(kOutX, kOutY);
    run_laytools("DIV_LINE");
    EXPECT_EQ(s.dump(), before);
    // One checkpoint for each visit of the panel.
    EXPECT_EQ(seen().undo_checkpoints - checkpoints, 2);
}

}  // namespace
