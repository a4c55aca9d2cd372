/*
 * Scripts mouse clicks for commands 201 (copy) and 202 (paste), runs them against a clipboard kept
 * in the process and compares text dumps of the drawing with the expected ones. The clicks are
 * queued before run(), so they must stand in the order the command asks for them: panel, picks or
 * points, then the right clicks that end it. Settings reach the commands as stored C201, C202 and
 * EDIT_PASTE values, written before the run. The tests of point lines and table cells call the
 * parsing functions directly and need no drawing.
 */
#include <algorithm>
#include <cstring>
#include <vector>
#include <string>

#include "main/commands/commands_test_support.h"
#include "main/commands/exchange/clipboard_lines.h"
#include "main/commands/exchange/clipboard_paste.h"
#include "main/commands/exchange/text_table_paste.h"
#include "platform/text/cp932.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/exchange/clipboard_exchange.h"
#include "main/files/format/header_conversion.h"
#include "main/base/le_bytes.h"
#include "platform/gfx/clipboard.h"

namespace {

using commands_test::CommandTest;
using commands_test::slot_problems;
using commands_test::sorted;
using commands_test::sounds;

// Starts each test with an empty clipboard inside the process, so a block or text found after a
// run was put there by that test.
class ClipboardCommands : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        platform::clipboard_use_in_process(true);
        // Emptied after the switch above, so that the empty content goes to the clipboard the
        // tests will use.
        platform::clipboard_set(platform::ClipboardContent{});
        x->TAGCH = 0;  // selections are not confirmed
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while the base fixture is still set up.
        platform::clipboard_use_in_process(false);
        CommandTest::TearDown();
    }
    // Puts the primitives `make` writes into a drawing of unit `unit` on
    // the clipboard, with the paste origin at (ox, oy).
    template <class Make>
    void copy_from_scratch(double unit, double ox, double oy, Make make)
    {
        ScratchDrawingLease lease;
        ZumenRecord* d = lease.get();
        // Set before make runs, so that the primitives are written into a drawing that already has
        // its unit.
        d->plot_scale = unit;
        make(d);
        zumen_paste_origin(d)[0] = ox;
        zumen_paste_origin(d)[1] = oy;
        // A failed ASSERT leaves just this helper; the calling test goes on with whatever the
        // clipboard then holds.
        ASSERT_EQ(xtov_cboard_copy(d, 0), 1);
    }
    // Writes a list such as "a=1;b=2" item by item into EDIT_PASTE. Each item needs its '=', and
    // keys not named keep their stored value.
    void paste_settings(const std::string& lines)
    {
        size_t at = 0;
        while (at < lines.size()) {
            // For the last item find gives npos and substr stops at the end of the text: in
            // "a=1;b=2" the second round starts at 4, takes "b=2" and sets at to 7, which ends the
            // loop.
            const size_t end = lines.find(';', at);
            const std::string item = lines.substr(at, end - at);
            const size_t eq = item.find('=');
            write_main_setting("EDIT_PASTE", item.substr(0, eq).c_str(), item.substr(eq + 1).c_str());
            at = end == std::string::npos ? lines.size() : end + 1;
        }
    }
    // A private block on the clipboard as given.
    void put_block(const std::string& bytes)
    {
        // The bytes go in unchecked, so a spoilt block reaches the paste exactly as the case made
        // it.
        platform::ClipboardContent c;
        c.has_private = true;
        c.private_mime = platform::kDrawingClipboardMime;
        c.private_bytes = bytes;
        platform::clipboard_set(c);
    }
};

// The defaults of every paste setting, so that a case names only its own.
const char* const kPasteDefaults =
    "paste_type=0;bairitu_mode=0;bairitu_val=1;rotate_mode=0;rotate_angle=0;layer_mode=0;layer_num=0;"
    "group_mode=0;group_num=0";

// Covers a whole round trip: the copy must restore layers, print scale and pen width, and the
// paste must convert between the units of the two drawings.
TEST_F(ClipboardCommands, CopiedAtUnitTwoPastesAtDoubleSizeAndTheDrawingValuesComeBack)
{
    z->plot_scale = 2;
    z->print_scale = 50;
    z->lock_layer[3] = 1;
    z->disp_layer[9] = 0;
    z->pen_width_mili[0] = 0.35;
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 300, 200, 300, 2, 1, 1, 1);
    // Copies of both layer tables taken before the run, with layer 3 locked and layer 9 hidden, so
    // that a state not put back shows in the memcmp below.
    int shown[ZUMEN_LAYERS], locked[ZUMEN_LAYERS];
    std::memcpy(shown, z->disp_layer, sizeof shown);
    std::memcpy(locked, z->lock_layer, sizeof locked);
    const std::string before = s.dump();
    write_main_setting("C201", "edit_copy_target_mode", "0");
    write_main_setting("C201", "print_scale", "0");  // read as 100
    write_main_setting("C201", "print_scale_flag", "0");
    // Leave the panel, pick the first line, base point at its left end.
    s.click(600, 400).click(100, 100).click(0, 100);
    run(201);
    // The copied line rejoins the drawing behind the other one.
    EXPECT_EQ(sorted(s.dump()), sorted(before));
    EXPECT_EQ(slot_problems(z), "");
    EXPECT_EQ(z->print_scale, 50);
    EXPECT_EQ(z->pen_width_mili[0], 0.35);
    EXPECT_EQ(std::memcmp(shown, z->disp_layer, sizeof shown), 0);
    EXPECT_EQ(std::memcmp(locked, z->lock_layer, sizeof locked), 0);
    // The stored 0 is not just read as 100; the corrected value is also written back to the
    // settings.
    EXPECT_EQ(main_setting("C201", "print_scale", -1), 100);
    // The base point clicked at the line's left end stays in the drawing as its paste origin.
    EXPECT_EQ(zumen_paste_origin(z)[0], 0);
    EXPECT_EQ(zumen_paste_origin(z)[1], 100);
    std::string text;
    EXPECT_FALSE(platform::clipboard_get_text(text));  // no texts were copied

    // Pasted into a drawing of unit 1: twice the stored size, with the
    // magnification off.
    z->plot_scale = 1;
    paste_settings(kPasteDefaults);
    // The first click leaves the panel, the second places the base point at (500,500), and the
    // right clicks end the run.
    s.click(600, 400).click(500, 500).right_click(600, 400).right_click(600, 400);
    run(202);
    // The line is 200 long at unit 2, so at unit 1 it becomes 200 x 2 = 400 and runs from x 500 to
    // 900.
    EXPECT_EQ(sorted(s.dump()), sorted(before + "line layer=1 group=1 color=1 style=1 link=0 (500,500)-(900,500)\n"));
    EXPECT_EQ(slot_problems(z), "");
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(ClipboardCommands, ARightClickAtTheBasePointReturnsToTheSelection)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 300, 200, 300, 1, 1, 1, 1);
    const std::string before = s.dump();
    write_main_setting("C201", "edit_copy_target_mode", "0");
    // Pick, refuse the base point, pick the other line, base point.
    s.click(600, 400).click(100, 100).right_click(50, 50).click(100, 300).click(0, 300);
    run(201);
    EXPECT_EQ(sorted(s.dump()), sorted(before));
    EXPECT_EQ(slot_problems(z), "");
    ScratchDrawingLease lease;
    // Pasting straight into a scratch drawing shows what the block holds, without command 202 and
    // its placement settings.
    ASSERT_EQ(xtov_cboard_paste(lease.get(), 0), 1);
    // The line picked before the refused base point is absent: going back to the selection drops
    // the earlier pick.
    EXPECT_EQ(drawing_dump(lease.get()), "line layer=1 group=1 color=1 style=1 link=0 (0,300)-(200,300)\n");
    EXPECT_EQ(main_setting("C201", "edit_copy_target_mode", -1), 0);
}

// The box from (50,50) to (150,150) cuts the line at y 100 down to x 50 to 150 and misses the one
// at y 300. The pieces go to the clipboard while the drawing keeps its whole lines.
TEST_F(ClipboardCommands, ACutOutCopiesThePiecesAndLeavesTheDrawing)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 300, 200, 300, 1, 2, 1, 1);
    const std::string before = s.dump();
    write_main_setting("C201", "edit_copy_target_mode", "9");  // read as the copying cut
    // With both values at 0, the next two clicks after the panel are opposite corners of a box;
    // the last click is the base point.
    x->TAG_KIRITORI_METHOD = 0;
    x->TAG_SELECT_AREA = 0;
    s.click(600, 400).click(50, 50).click(150, 150).click(50, 100);
    run(201);
    EXPECT_EQ(sorted(s.dump()), sorted(before));
    EXPECT_EQ(slot_problems(z), "");
    // The stored 9 is replaced by 8, the mode that was used in its place.
    EXPECT_EQ(main_setting("C201", "edit_copy_target_mode", -1), 8);
    ScratchDrawingLease lease;
    ASSERT_EQ(xtov_cboard_paste(lease.get(), 0), 1);
    EXPECT_EQ(drawing_dump(lease.get()), "line layer=1 group=1 color=1 style=1 link=0 (50,100)-(150,100)\n");
}

TEST_F(ClipboardCommands, ADrawingScaleOfZeroBecomesAHundredAtTheStart)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    write_main_setting("C201", "edit_copy_target_mode", "0");
    z->print_scale = 0;  // becomes 100 at the start
    write_main_setting("C201", "print_scale_flag", "1");
    s.right_click(600, 400);
    run(201);
    // The correction stays in the drawing although the run was left at the panel and copied
    // nothing.
    EXPECT_EQ(z->print_scale, 100);
    std::string block;
    // SetUp emptied the clipboard, so a block found here could come just from this run.
    EXPECT_FALSE(platform::clipboard_get(platform::kDrawingClipboardMime, block));
}

TEST_F(ClipboardCommands, ARightClickInTheSelectionEndsWithoutCopying)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    const std::string before = s.dump();
    write_main_setting("C201", "edit_copy_target_mode", "0");
    s.click(600, 400).right_click(100, 100);
    run(201);
    // Compared without sorting: a selection given up before any pick must leave even the order of
    // the primitives alone, unlike a finished copy, which moves the copied line behind the others.
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(slot_problems(z), "");
    std::string block;
    EXPECT_FALSE(platform::clipboard_get(platform::kDrawingClipboardMime, block));
}

// One placement case; settings names just the values that differ from kPasteDefaults, and expected
// is the whole dump after one paste.
struct PlacedCase {
    const char* name;
    const char* settings;
    const char* expected;
};

// Each case copies a line from (50,50) to (150,50) with its origin at (50,50) and places it at
// (1000,1000), so unchanged it ends at (1100,1000). Stored y grows downwards, so the 90 degree
// turn sends the end up to (1000,900).
TEST_F(ClipboardCommands, PlacementsTakeScaleTurnLayerAndGroup)
{
    const PlacedCase cases[] = {
        {"magnification 0 ignored", "bairitu_mode=1;bairitu_val=0",
         "line layer=4 group=6 color=2 style=1 link=0 (1000,1000)-(1100,1000)\n"},
        {"magnification 2", "bairitu_mode=1;bairitu_val=2",
         "line layer=4 group=6 color=2 style=1 link=0 (1000,1000)-(1200,1000)\n"},
        {"turned 90 degrees", "rotate_mode=1;rotate_angle=90",
         "line layer=4 group=6 color=2 style=1 link=0 (1000,1000)-(1000,900)\n"},
        {"fixed layer", "layer_mode=1;layer_num=7",
         "line layer=7 group=6 color=2 style=1 link=0 (1000,1000)-(1100,1000)\n"},
        {"fixed group", "group_mode=1;group_num=12",
         "line layer=4 group=12 color=2 style=1 link=0 (1000,1000)-(1100,1000)\n"},
    };
    for (const PlacedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 0xFFFF in the first slot reads as type -1, the mark at which the slot loops stop, so
        // each case starts with an empty drawing.
        z->slot_array[0][0] = 0xFFFF;
        copy_from_scratch(1, 50, 50, [](ZumenRecord* d) { xtov_set_line(d, nullptr, 0, 0, 50, 50, 150, 50, 4, 6, 2, 1); });
        // The defaults go first and the case's own values over them; otherwise the magnification
        // of 2 would still be set when the turned case runs.
        paste_settings(kPasteDefaults);
        paste_settings(c.settings);
        s.click(600, 400).click(1000, 1000).right_click(600, 400).right_click(600, 400);
        run(202);
        EXPECT_EQ(s.dump(), c.expected);
        EXPECT_EQ(slot_problems(z), "");
    }
}

TEST_F(ClipboardCommands, TheMagnificationsStepButtonsAddAndTakeAway)
{
    // The magnification starts from the default 1; two left clicks on the tens add 20 and a right
    // click on the tenths takes 0.1 away, giving 20.9.
    paste_settings(kPasteDefaults);
    const auto tens = commands_test::panel_cell(5, 17.5, 1, 0, 0, 36);
    const auto tenths = commands_test::panel_cell(5, 22.5, 1, 0, 0, 36);
    s.click(tens.x, tens.y).click(tens.x, tens.y).right_click(tenths.x, tenths.y).click(600, 400).right_click(600, 400);
    run(202);
    // Compared with a tolerance, since steps of 0.1 have no exact binary value.
    EXPECT_DOUBLE_EQ(main_setting("EDIT_PASTE", "bairitu_val", -1), 20.9);
    EXPECT_EQ(s.dump(), "");
}

// The drawing uses layers 1 and 2 and groups 1 and 4; the copied lines come in on layer 1 with the
// same two groups, so keeping any of these numbers would collide.
TEST_F(ClipboardCommands, FreeLayersAndNewGroupsAvoidWhatTheDrawingUses)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 5, 10, 5, 2, 4, 1, 1);
    copy_from_scratch(1, 0, 0, [](ZumenRecord* d) {
        xtov_set_line(d, nullptr, 0, 0, 0, 0, 100, 0, 1, 1, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, 0, 10, 100, 10, 1, 4, 1, 1);
    });
    // Asked before the paste, because afterwards the pasted lines occupy that layer and the answer
    // would differ.
    const int free_layer = host_xproc()->find_free_layer(1);
    paste_settings(kPasteDefaults);
    paste_settings("layer_mode=2;layer_num=1;group_mode=3");
    s.click(600, 400).click(1000, 1000).right_click(600, 400).right_click(600, 400);
    run(202);
    EXPECT_EQ(slot_problems(z), "");
    std::vector<int> layers, groups;
    // Type -1 ends the slots. A positive type starts a primitive; others, such as the -512 of a
    // continuation slot, are passed over so that each primitive counts once.
    for (int i = 0; zumen_type16(z, i) != -1; ++i)
        if (zumen_type16(z, i) > 0) {
            layers.push_back(zumen_layer(z, i));
            // The group is the low 16 bits of this slot value, taken as a signed number.
            groups.push_back(static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF));
        }
    // Must stop the test on failure, as entries 2 and 3 are read below. Entries 0 and 1 are the
    // lines drawn here, 2 and 3 the pasted ones.
    ASSERT_EQ(layers.size(), 4u) << s.dump();
    EXPECT_NE(free_layer, 1);
    EXPECT_NE(free_layer, 2);
    EXPECT_EQ(layers[2], free_layer);
    EXPECT_EQ(layers[3], free_layer);
    // Two new group numbers, kept apart, neither used before.
    EXPECT_NE(groups[2], groups[3]);
    for (int g : {groups[2], groups[3]}) {
        EXPECT_NE(g, 1);
        EXPECT_NE(g, 4);
    }
}

// The line and the text share link 9 in the block. Each placement must give the pair a new common
// number, or the text of one copy would be tied to the line of the other.
TEST_F(ClipboardCommands, TwoPlacementsCarryDistinctLinkNumbersTheirTextsFollow)
{
    copy_from_scratch(1, 0, 0, [](ZumenRecord* d) {
        const int line = xtov_set_line(d, nullptr, 0, 0, 0, 0, 100, 0, 1, 1, 1, 1);
        const int text = xtov_set_text(d, nullptr, 0, 0, "AB", 5, 10, 10, 20, 20, 0, 0, 0, 0, 1, 1, 1, 1);
        ASSERT_GE(line, 0);
        ASSERT_GE(text, 0);
        // The link sits in the upper 16 bits and is still 0 on a new primitive, so or-ing 9 in
        // sets it without touching the lower half.
        d->slot_array[2][line] |= 9 << 16;
        d->slot_array[2][text] |= 9 << 16;
    });
    paste_settings(kPasteDefaults);
    s.click(600, 400).click(1000, 1000).click(2000, 2000).right_click(600, 400).right_click(600, 400);
    run(202);
    EXPECT_EQ(slot_problems(z), "");
    std::vector<unsigned> line_links, text_links;
    for (int i = 0; zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        // Made unsigned before the shift, so that a link with its top bit set does not come out
        // negative.
        const unsigned link = (static_cast<uint32_t>(z->slot_array[2][i]) >> 16) & 0xFFFF;
        (zumen_kind(z, i) == KIND_LINE ? line_links : text_links).push_back(link);
    }
    ASSERT_EQ(line_links.size(), 2u) << s.dump();
    ASSERT_EQ(text_links.size(), 2u) << s.dump();
    // Zero is the link number of unlinked primitives, so it would mean that the pair had come
    // apart.
    EXPECT_NE(line_links[0], 0u);
    EXPECT_NE(line_links[0], line_links[1]);
    EXPECT_EQ(text_links[0], line_links[0]);
    EXPECT_EQ(text_links[1], line_links[1]);
}

// A block made from a drawing, then spoilt by `spoil`.
template <class Spoil>
std::string spoilt_block(Spoil spoil)
{
    ScratchDrawingLease lease;
    ZumenRecord* d = lease.get();
    d->plot_scale = 1;
    xtov_set_line(d, nullptr, 0, 0, 0, 0, 100, 0, 1, 1, 1, 1);
    std::string block;
    clipboard_block_make(d, 0, block);
    // The block is whole at this point; spoil may shorten it or overwrite values in place.
    spoil(block);
    return block;
}

TEST_F(ClipboardCommands, RefusedPastesLeaveTheDrawingAsItWas)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    const std::string before = s.dump();
    // The index counts doubles from the start of the block, so index 3 would write bytes 24 to 31.
    // The block keeps its length.
    auto set_double = [](std::string& b, int index, double v) {
        le_put_f64(reinterpret_cast<uint8_t*>(b.data()) + index * 8, v);
    };
    const struct {
        const char* name;
        std::string block;
    } cases[] = {
        {"truncated", spoilt_block([](std::string& b) { b.resize(b.size() - 20); })},
        {"count beyond the payload",
         spoilt_block([&](std::string& b) { set_double(b, CLIPBOARD_COUNT_DOUBLE, 1000); })},
        {"bad header", spoilt_block([](std::string& b) { b.resize(100); })},
        {"extents beyond 32 bits",
         spoilt_block([&](std::string& b) { set_double(b, gyw_header::kUnit / 8, 1e9); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put_block(c.block);
        paste_settings(kPasteDefaults);
        // The paste is refused and the panel comes back; a click where a
        // placement would go then only leaves the panel again.
        s.click(600, 400).right_click(600, 400).right_click(600, 400);
        run(202);
        EXPECT_EQ(s.dump(), before);
        EXPECT_EQ(slot_problems(z), "");
    }
}

TEST_F(ClipboardCommands, ABlockWithABrokenArcPastesOnlyItsWholePrimitives)
{
    ScratchDrawingLease lease;
    ZumenRecord* d = lease.get();
    d->plot_scale = 1;
    xtov_set_line(d, nullptr, 0, 0, 0, 0, 100, 0, 1, 1, 1, 1);
    const int arc = xtov_set_arc(d, nullptr, 0, 0, 50, 50, 10, 0, 90, 1, 1, 1, 1);
    ASSERT_GE(arc, 0);
    // Checks that the arc really takes a second slot of type -512; without it the next step would
    // spoil something else.
    ASSERT_EQ(zumen_type16(d, arc + 1), -512);
    d->slot_array[0][arc + 1] = 0;  // its continuation slot lost
    std::string block;
    // A broken arc does not stop the block from being made, so the paste gets one that holds both
    // the line and the damaged arc.
    ASSERT_TRUE(clipboard_block_make(d, 0, block));
    put_block(block);
    paste_settings(kPasteDefaults);
    s.click(600, 400).click(1000, 1000).right_click(600, 400).right_click(600, 400);
    run(202);
    EXPECT_EQ(s.dump(), "line layer=1 group=1 color=1 style=1 link=0 (1000,1000)-(1100,1000)\n");
    EXPECT_EQ(slot_problems(z), "");
}

// At x 600000 the far end would be 2147600000, over the limit of 2147483647, so that click is
// refused. At x 1000 it is 2147001000 and fits, which is why one warning and one line are
// expected.
TEST_F(ClipboardCommands, APlacementBeyond32BitsSoundsTheErrorAndAsksAgain)
{
    copy_from_scratch(1, 0, 0, [](ZumenRecord* d) { xtov_set_line(d, nullptr, 0, 0, 0, 0, 2147000000, 0, 1, 1, 1, 1); });
    paste_settings(kPasteDefaults);
    s.click(600, 400).click(600000, 100).click(1000, 1000).right_click(600, 400).right_click(600, 400);
    run(202);
    EXPECT_EQ(sounds().warnings, 1);
    EXPECT_EQ(s.dump(), "line layer=1 group=1 color=1 style=1 link=0 (1000,1000)-(2147001000,1000)\n");
    EXPECT_EQ(slot_problems(z), "");
}

TEST_F(ClipboardCommands, WithoutADrawingBlockNothingIsPasted)
{
    // Holds text but no private block, so a paste of type 0 finds no drawing to place.
    platform::ClipboardContent c;
    c.has_text = true;
    c.text_cp932 = "abc\r\n";
    platform::clipboard_set(c);
    paste_settings(kPasteDefaults);
    s.click(600, 400).right_click(600, 400).right_click(600, 400);
    run(202);
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(slot_problems(z), "");
}

void put_text(const std::string& cp932)
{
    platform::ClipboardContent c;
    c.has_text = true;
    c.text_cp932 = cp932;
    platform::clipboard_set(c);
}

TEST_F(ClipboardCommands, LinesThroughTheClipboardsPointsFromAClickedBase)
{
    // Both texts give the same three points: the second also has line feeds, which are dropped,
    // and a carriage return at its end, which adds no empty point.
    for (const char* text : {"0,0_100,0_0,100", "0,0_100,0\n_0,100\r\n"}) {
        SCOPED_TRACE(text);
        z->slot_array[0][0] = 0xFFFF;
        const double origin[2] = {z->gentenx, z->genteny};
        z->active_layer = z->active_group = z->active_color = z->active_style = 1;  // the lines take these
        put_text(text);
        paste_settings("paste_type=2;mojisen_kiten_sw=1");
        // The click at (200,300) is the base point. The first point 0,0 just starts there, 100,0
        // leads to (300,300) and 0,100 goes up to (300,200). The base is then asked for again, and
        // the right click ends it.
        s.click(600, 400).click(200, 300).right_click(600, 400);
        run(202);
        EXPECT_EQ(s.dump(), "line layer=1 group=1 color=1 style=1 link=0 (200,300)-(300,300)\n"
                            "line layer=1 group=1 color=1 style=1 link=0 (300,300)-(300,200)\n");
        EXPECT_EQ(slot_problems(z), "");
        // The run moves the origin to the base point while it draws, so equal values here show
        // that it was put back.
        EXPECT_EQ(z->gentenx, origin[0]);
        EXPECT_EQ(z->genteny, origin[1]);
    }
}

// The bad line stands between good ones, so this also proves that no line is drawn from the points
// before it.
TEST_F(ClipboardCommands, ALineThatIsNoPointRefusesTheWholeTextAndRunsNothing)
{
    for (const char* bad : {"J40", "J277", "*10,x", "SET1=5", "1,2,3"}) {
        SCOPED_TRACE(bad);
        z->slot_array[0][0] = 0xFFFF;
        // Messages gather over the cases, and one left from an earlier case could hide a missing
        // one.
        commands_test::shown_messages().clear();
        put_text(std::string("0,0_100,0_") + bad + "_0,100");
        // Without a clicked base the points start at the drawing's origin, so one click to leave
        // the panel is enough.
        paste_settings("paste_type=2;mojisen_kiten_sw=0");
        s.click(600, 400);
        run(202);
        EXPECT_EQ(s.dump(), "");
        // Text such as J40 looks like a command, but must not be left waiting as one.
        EXPECT_EQ(x->command_pending, 0);
        bool named = false;
        for (const std::string& m : commands_test::shown_messages()) named = named || m.find(bad) != std::string::npos;
        EXPECT_TRUE(named);
        EXPECT_GE(sounds().warnings, 1);
    }
}

TEST(ClipboardPointLines, LinesAndPointForms)
{
    EXPECT_EQ(clipboard_point_lines("1,2_3,4\r\n5,6\n\r7,8"),
              (std::vector<std::string>{"1,2", "3,4", "5,6", "7,8"}));
    // An octal escape takes at most three digits, so "\0003" is a zero byte followed by the digit
    // 3. The length 7 carries the text past that byte, and the split must end there.
    EXPECT_EQ(clipboard_point_lines(std::string("1,2\0003,4", 7)), (std::vector<std::string>{"1,2"}));
    EXPECT_EQ(clipboard_point_lines(std::string(300, '1')).at(0).size(), 250u);
    TypedPoint p;
    ASSERT_TRUE(parse_typed_point("*-1.5,2e1", &p));
    EXPECT_EQ(p.mode, TypedPoint::kAbsolute);
    EXPECT_EQ(p.a, -1.5);
    EXPECT_EQ(p.b, 20);
    ASSERT_TRUE(parse_typed_point("/10,90", &p));
    EXPECT_EQ(p.mode, TypedPoint::kPolar);
    // "1e999" is made of allowed characters but overflows a double, while "nan" fails on its
    // letters. The null pointer asks just for the verdict.
    for (const char* bad : {"", ",", "1,", "abc", "1,2;J40", "nan,1", "1e999,1"})
        EXPECT_FALSE(parse_typed_point(bad, nullptr)) << bad;
}

// Adds a known text style and known active values, so that positions and colours in the dumps can
// be worked out by hand.
class TextPaste : public ClipboardCommands {
protected:
    void SetUp() override
    {
        ClipboardCommands::SetUp();
        z->active_layer = z->active_group = z->active_style = 1;
        // Differs from the frame colour 3 and text colour 7 that some cases choose, so the dump
        // shows which setting was used.
        z->active_color = 5;
        style("0");
    }
    void style(const char* origin_code)
    {
        // At unit 1 and print scale 1 the set's millimetres are stored units.
        for (const char* key : {"hreal", "wreal"}) write_main_setting("C202", key, "100");
        write_main_setting("C202", "dreal", "0");
        write_main_setting("C202", "print_size_sw", "0");
        // The code comes back as align in the dump: "0" gives align=0 and "2" gives align=2.
        write_main_setting("C202", "oreal", origin_code);
    }
    // Counts the primitives that are not lines. That equals the texts just because these pastes
    // write nothing but lines and texts.
    int texts() const
    {
        int n = 0;
        for (int i = 0; zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0 && zumen_kind(z, i) != KIND_LINE) ++n;
        return n;
    }
};

TEST_F(TextPaste, AMeasuredFramedTableAsksNothing)
{
    put_text("a\tbb\tccc\r\nd\te\tf\r\n");
    paste_settings("paste_type=1;tab_syori=1;omakase=1;flame_make=1;yohaku_y_mode=0;yohaku_y_percent=20;w_ratio=1");
    // A single click places the table; column widths and row step are measured, so the next input
    // already ends the command.
    s.click(600, 400).click(100, 200).right_click(600, 400);
    run(202);
    // Columns 1, 2 and 3 characters wide plus a character: 200, 300, 400;
    // rows 100 high plus 2 x 10 spacing; the frame starts half a character
    // left of the first text and 10 above its top; it has a group of its own.
    EXPECT_EQ(s.dump(),
              "line layer=1 group=2 color=5 style=1 link=0 (50,90)-(50,330)\n"
              "line layer=1 group=2 color=5 style=1 link=0 (250,90)-(250,330)\n"
              "line layer=1 group=2 color=5 style=1 link=0 (550,90)-(550,330)\n"
              "line layer=1 group=2 color=5 style=1 link=0 (950,90)-(950,330)\n"
              "line layer=1 group=2 color=5 style=1 link=0 (50,90)-(950,90)\n"
              "line layer=1 group=2 color=5 style=1 link=0 (50,210)-(950,210)\n"
              "line layer=1 group=2 color=5 style=1 link=0 (50,330)-(950,330)\n"
              "text layer=1 group=2 color=5 style=1 link=0 at=(100,200) size=100x100 spacing=0 angle=0 slant=0 align=0 vertical=0 \"a\"\n"
              "text layer=1 group=2 color=5 style=1 link=0 at=(300,200) size=100x100 spacing=0 angle=0 slant=0 align=0 vertical=0 \"bb\"\n"
              "text layer=1 group=2 color=5 style=1 link=0 at=(600,200) size=100x100 spacing=0 angle=0 slant=0 align=0 vertical=0 \"ccc\"\n"
              "text layer=1 group=2 color=5 style=1 link=0 at=(100,320) size=100x100 spacing=0 angle=0 slant=0 align=0 vertical=0 \"d\"\n"
              "text layer=1 group=2 color=5 style=1 link=0 at=(300,320) size=100x100 spacing=0 angle=0 slant=0 align=0 vertical=0 \"e\"\n"
              "text layer=1 group=2 color=5 style=1 link=0 at=(600,320) size=100x100 spacing=0 angle=0 slant=0 align=0 vertical=0 \"f\"\n");
    EXPECT_EQ(slot_problems(z), "");
    // The table was written in group 2, so the active group has to be set back to 1 after it.
    EXPECT_EQ(z->active_group, 1);
    EXPECT_EQ(z->active_color, 5);
}

TEST_F(TextPaste, ARightAlignedTableKeepsEachCellOnItsColumnsRightEdge)
{
    // Replaces the code "0" that SetUp wrote; the click now gives the right end of the first cell.
    style("2");
    put_text("a\tbb\r\n");
    paste_settings("paste_type=1;tab_syori=1;omakase=1;flame_make=1;flame_color_sw=1;flame_color_pen=3");
    s.click(600, 400).click(100, 200).right_click(600, 400);
    run(202);
    const std::string dump = s.dump();
    // Widths 200 and 300: the right ends at 100 and 400, each half a
    // character inside the column's right edge (150, 450).
    EXPECT_NE(dump.find("line layer=1 group=2 color=3 style=1 link=0 (-50,90)-(-50,210)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("line layer=1 group=2 color=3 style=1 link=0 (150,90)-(150,210)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("line layer=1 group=2 color=3 style=1 link=0 (450,90)-(450,210)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("color=5 style=1 link=0 at=(100,200) size=100x100 spacing=0 angle=0 slant=0 align=2 vertical=0 \"a\""),
              std::string::npos) << dump;
    EXPECT_NE(dump.find("color=5 style=1 link=0 at=(400,200) size=100x100 spacing=0 angle=0 slant=0 align=2 vertical=0 \"bb\""),
              std::string::npos) << dump;
}

TEST_F(TextPaste, AFinalTabWritesNoEmptyCellAndAWideRowGrowsTheTable)
{
    // The tab at the end opens a third cell with nothing in it, which must not become an empty
    // text.
    put_text("a\tb\t");
    paste_settings("paste_type=1;tab_syori=1;omakase=1;flame_make=0");
    s.click(600, 400).click(100, 200).right_click(600, 400);
    run(202);
    EXPECT_EQ(texts(), 2);
    EXPECT_EQ(slot_problems(z), "");

    z->slot_array[0][0] = 0xFFFF;
    std::string wide;
    // Each "x" column is one character plus one character of space, 200 wide, so the last cell
    // starts at 100 + 1500 x 200 = 300100.
    for (int c = 0; c < 1500; ++c) wide += "x\t";
    wide += "last\r\n";
    put_text(wide);
    s.click(600, 400).click(100, 200).right_click(600, 400);
    run(202);
    EXPECT_EQ(texts(), 1501);
    EXPECT_NE(s.dump().find("at=(300100,200) size=100x100 spacing=0 angle=0 slant=0 align=0 vertical=0 \"last\""),
              std::string::npos);
    EXPECT_EQ(slot_problems(z), "");
}

TEST_F(TextPaste, LinesWithoutATableAskTheRowPitchOnce)
{
    put_text("ab\r\ncd\r\nef");
    paste_settings("paste_type=1;tab_syori=0;text_color_sw=1;text_color_pen=7");
    // The second click sets the row step for the whole text: 350 - 200 = 150, so the third line
    // lands at y 500 without another question.
    s.click(600, 400).click(100, 200).click(100, 350).right_click(600, 400);
    run(202);
    const char* rest = " size=100x100 spacing=0 angle=0 slant=0 align=0 vertical=0 ";
    EXPECT_EQ(s.dump(), std::string("text layer=1 group=1 color=7 style=1 link=0 at=(100,200)") + rest + "\"ab\"\n" +
                            "text layer=1 group=1 color=7 style=1 link=0 at=(100,350)" + rest + "\"cd\"\n" +
                            "text layer=1 group=1 color=7 style=1 link=0 at=(100,500)" + rest + "\"ef\"\n");
    EXPECT_EQ(z->active_color, 5);
}

TEST_F(TextPaste, ClipboardWithoutTextWritesNothing)
{
    paste_settings("paste_type=1;tab_syori=1;omakase=1;flame_make=1");
    s.click(600, 400).right_click(600, 400);
    run(202);
    // The settings ask for a frame, yet without text not even frame lines may appear.
    EXPECT_EQ(s.dump(), "");
}

TEST(TextTableCells, CellsRowsAndMeasures)
{
    // The blank line stays as a row without cells, while the final tab adds no cell to "d".
    EXPECT_EQ(text_table_cells("a\tb\r\nc\n\nd\t", true),
              (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}, {}, {"d"}}));
    EXPECT_EQ(text_table_cells("a\tb\r\n", false), (std::vector<std::vector<std::string>>{{"a\tb"}}));
    EXPECT_EQ(text_table_cells(std::string("a\0b", 3), true), (std::vector<std::vector<std::string>>{{"a"}}));
    // A single-byte cell is narrowed by the ratio, a double-byte one is not.
    const TableMeasure m = measure_text_table("ab\t" + platform::utf8_to_cp932("漢字") + "\r\n", 0, 10, 2, 0.5);
    // Checked first because two widths are read below: "ab" gives 10 + 2 + 10 = 22, and the two
    // double-byte characters, not narrowed, give 20 + 2 + 10 = 32.
    ASSERT_EQ(m.columns, 2);
    EXPECT_EQ(m.rows, 1);
    EXPECT_DOUBLE_EQ(m.widths[0], 2 * 10 * 0.5 + 2 + 10);
    EXPECT_DOUBLE_EQ(m.widths[1], 2 * 10 + 2 + 10);
}

}  // namespace
