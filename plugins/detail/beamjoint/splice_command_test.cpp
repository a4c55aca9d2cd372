// HTUGITE as a user runs it: the panel left with a click in the drawing,
// copies placed with clicks, the right button back to the panel and again
// to end; the splice lists and "~LAST.HTF" beside the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/system/edit_box.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"
#include "plugins/detail/detail_test_support.h"
#include "plugins/detail/outline_test_support.h"

namespace {

using detail_test::DetailTest;
using outline_test::Edge;
using plugin_test::seen;

// A click at this point lies outside the panel, so it leaves the panel and starts placement
// instead of pressing a control.
constexpr double kSpliceBesideX = 620, kSpliceBesideY = 460;
// The panel's height in rows while it is short; it goes into every cell-to-pixel conversion below,
// so it must agree with the row count that FirstRunWritesTheLastValuesAndTheDefaultSettings
// expects of the command.
constexpr int kSpliceShortRows = 8;

std::string splice_cp(const char* utf8) { return platform::utf8_to_cp932(utf8); }

// A complete record line as a list file holds it: quoted name, quoted note, lock digit, depth 400,
// width 200 and then the remaining values. Many expected numbers in the tests follow from it, so a
// change here moves edge counts and box corners.
const char kSpliceR1[] =
    "\"R-1\",\"\", 0, 400, 200, 9, 16, 13, 20, 3, 2, 8, 0, 120, 0, 1, 0, 1, 12, 1, 9, 40, 40, 40, 0, 70, 70, 70,";

// The given line with another name. Everything before the first comma is replaced, so the line's
// own name must hold no comma; note, lock and values are kept as they are.
std::string splice_named_line(const std::string& name, const char* line = kSpliceR1)
{
    std::string l = line;
    return "\"" + name + "\"" + l.substr(l.find(','));
}

// Starts inside out, so the first edge sets all four sides. A figure without edges leaves x1
// greater than x2, which no expected corner can match.
struct SpliceBox {
    double x1 = 1e18, y1 = 1e18, x2 = -1e18, y2 = -1e18;
};

SpliceBox splice_box(const std::vector<Edge>& edges)
{
    SpliceBox b;
    for (const Edge& e : edges) {
        b.x1 = std::min({b.x1, e.x1, e.x2}), b.x2 = std::max({b.x2, e.x1, e.x2});
        b.y1 = std::min({b.y1, e.y1, e.y2}), b.y2 = std::max({b.y2, e.y1, e.y2});
    }
    return b;
}

// Splits at CR LF, with each line end closing its line rather than opening a further one:
// "a\r\n\r\n" gives "a" and "". An empty text gives no lines.
std::vector<std::string> splice_file_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            // Text after the last CR LF gets a marker, so a file with an unfinished last line
            // fails the comparison instead of passing unnoticed.
            lines.push_back(text.substr(at) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Each test writes the settings and list files first, queues clicks, edit box texts and message
// answers next, and only then calls run, which works through them. What the command did is read
// back from the files, the drawing and the recorded messages.
class SpliceCommand : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        platform::set_edit_box_backend(&boxes);
        // The per-user settings folder, where the list files live.
        const std::string path = settings_path("BEAMJOINT");
        // Keeps the last slash, so a file name can be appended directly. Without a slash, npos + 1
        // wraps to 0 and the folder is empty.
        folder = path.substr(0, path.find_last_of('/') + 1);
        platform::test::make_dir(s.install().user + "plugins");
        platform::test::make_dir(folder);
    }
    void TearDown() override
    {
        // The backend points at a member of this fixture, so it is taken away before the fixture
        // is destroyed; otherwise the next user would follow a dangling pointer.
        platform::set_edit_box_backend(nullptr);
        DetailTest::TearDown();
    }
    // Lines are given with plain '\n', and each becomes CR LF under the command's section header.
    // The last line needs its own '\n' as well.
    void settings_text(const std::string& lines)
    {
        std::string text = "[HTUGITE]\r\n";
        for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("BEAMJOINT", text);
    }
    // The list may be shorter than the 100 lines the command writes; the missing ones are read as
    // empty slots.
    void list_file(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        platform::test::write_text(folder + name, text);
    }
    std::string file(const std::string& name) { return platform::test::read_text(folder + name); }
    // True for a folder of that name too, since only the success of stat counts.
    bool exists(const std::string& name)
    {
        struct stat st;
        return ::stat((folder + name).c_str(), &st) == 0;
    }
    // Placement started beside the panel, copies at the points, the right
    // button back to the panel and again to end.
    void place_at(std::initializer_list<std::pair<double, double>> points)
    {
        // The first click leaves the panel and places nothing, so the number of copies equals the
        // number of points.
        s.click(kSpliceBesideX, kSpliceBesideY);
        for (const auto& p : points) s.click(p.first, p.second);
        s.right_click().right_click();
        run("HTUGITE", "BEAMJOINT.DLL");
    }
    plugin_test::PanelPoint cell(double column, double row) { return plugin_test::panel_cell(kSpliceShortRows, column, row); }
    double splice_setting(const char* key, double fallback) { return setting("BEAMJOINT", "HTUGITE", key, fallback); }
    // The state digit of the first control of the key in the last poll.
    char key_state(int key, int row = -1)
    {
        // Looks through the controls text of the last poll, one control per line with the state
        // digit as its first character. '?' stands for no poll or no control with this key, and so
        // differs from a real state.
        if (seen().panel_polls.empty()) return '?';
        std::istringstream in(seen().panel_polls.back().controls);
        for (std::string l; std::getline(in, l);) {
            // The tag must be followed by a space or end the line. Otherwise key 30 would also be
            // found in " k301".
            const std::string tag = " k" + std::to_string(key);
            const bool keyed = l.find(tag + " ") != std::string::npos ||
                               (l.size() >= tag.size() && l.compare(l.size() - tag.size(), tag.size(), tag) == 0);
            if (keyed && (row < 0 || l.find(" r" + std::to_string(row) + " ") != std::string::npos)) return l[0];
        }
        return '?';
    }
    platform::ScriptedEditBoxes boxes;
    std::string folder;
};

TEST_F(SpliceCommand, FirstRunWritesTheLastValuesAndTheDefaultSettings)
{
    s.right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    const std::vector<std::string> lines = splice_file_lines(file("~LAST.HTF"));
    // A list file always has one line per slot, used or not, so even a single record gives 100
    // lines.
    ASSERT_EQ(lines.size(), 100u);
    // Without a stored record the lock, depth and width come out as 0; only the name is filled in.
    EXPECT_EQ(lines[0].rfind("\"LAST\",\"\", 0, 0, 0,", 0), 0u) << lines[0];
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(splice_setting("aki", -1), 10);
    EXPECT_EQ(splice_setting("length", -1), 1000);
    EXPECT_EQ(splice_setting("origin", -1), 4);
    EXPECT_EQ(splice_setting("fig_type", -1), 0);
    EXPECT_EQ(splice_setting("syousai_sw", -1), 0);
    EXPECT_EQ(splice_setting("kigou_sw", -1), 0);
    EXPECT_NE(settings("BEAMJOINT").find("fname=~LAST.HTF"), std::string::npos);
    // The short panel: 8 rows, the list controls greyed outside list mode.
    ASSERT_FALSE(seen().panel_polls.empty());
    EXPECT_EQ(seen().panel_polls.back().rows, 8);
    // State '2' is a greyed control and '1' a live one. Key 203 belongs to the list controls, 301
    // to the calculation.
    EXPECT_EQ(key_state(203), '2');
    EXPECT_EQ(key_state(301), '1');
    EXPECT_TRUE(s.install().messages.shown.empty());
}

TEST_F(SpliceCommand, LastValuesComeBackAndAWebFigureIsPlacedCentredOnTheClick)
{
    list_file("~LAST.HTF", {splice_named_line("LAST")});
    place_at({{300, 250}});
    const auto edges = outline_test::dump_edges(s.dump());
    // 82 lines: 12 for the flanges, 4 dotted at the inner plates, 6 for the beam ends at the web,
    // 4 for the web plate outline, 24 for 6 bolt crosses and their mirror images, 8 each for outer
    // and inner plates, and 16 flange bolt strokes.
    ASSERT_EQ(edges.size(), 82u);
    for (const Edge& e : edges) EXPECT_EQ(e.group, edges[0].group);
    // Across the beam the box reaches 200 (half the depth) + 12 (outer plate) + 15 (bolt stroke) =
    // 227 from the centre; along it, half the default length of 1000.
    const SpliceBox b = splice_box(edges);
    EXPECT_DOUBLE_EQ(b.x1, 300 - 500);
    EXPECT_DOUBLE_EQ(b.x2, 300 + 500);
    EXPECT_DOUBLE_EQ(b.y1, 250 - 227);  // the bolt strokes 15 over the outer plate
    EXPECT_DOUBLE_EQ(b.y2, 250 + 227);
    // The dotted lines are the beam ends hidden by plates: four pieces behind the inner flange
    // plates and two behind the web plate.
    EXPECT_EQ(std::count_if(edges.begin(), edges.end(), [](const Edge& e) { return e.style == 3; }), 6);
    EXPECT_EQ(seen().warnings, 0);
    // The values stay the last ones.
    EXPECT_EQ(splice_file_lines(file("~LAST.HTF"))[0], splice_named_line("LAST"));
}

TEST_F(SpliceCommand, EachClickPlacesACopyInANewGroupWithAnUndoCheckpoint)
{
    list_file("~LAST.HTF", {splice_named_line("LAST")});
    const int before = seen().undo_checkpoints;
    place_at({{200, 250}, {450, 250}});
    const auto edges = outline_test::dump_edges(s.dump());
    // Two copies of 82 edges. Edges 0 to 81 are the first copy and 82 starts the second, which is
    // why the group checks look at 81 and 82.
    ASSERT_EQ(edges.size(), 164u);
    EXPECT_NE(edges[0].group, edges[82].group);
    EXPECT_EQ(edges[81].group, edges[0].group);
    EXPECT_GE(seen().undo_checkpoints - before, 4);  // two panels and two copies
    // A right click at once ends the series without a copy.
    z->slot_array[0][0] = 0xFFFF;
    // With no points, the two right clicks follow the opening click directly: the first returns to
    // the panel, the second ends the command.
    place_at({});
    EXPECT_TRUE(outline_test::dump_edges(s.dump()).empty());
}

TEST_F(SpliceCommand, ReferencePointsOfBothFigures)
{
    list_file("~LAST.HTF", {splice_named_line("LAST")});
    // Origin 0 is the bottom left corner. It lands on the click, so the figure extends right from
    // x = 300 and up the screen, where y gets smaller: the top is 250 - 400 for the depth, less 27
    // for plate and stroke. The flange figure has nothing beyond the width, so its top is just 250
    // - 200.
    struct Case {
        int fig, origin;
        double x1, y1;  // the box's top-left corner on the screen
    };
    // H: half the depth (200) plus the strokes (27) for the web figure,
    // half the width (100) for the flange figure.
    const Case cases[] = {
        {0, 0, 300, 250 - 400 - 27}, {0, 2, 300 - 1000, 250 - 427}, {0, 4, 300 - 500, 250 - 227},
        {0, 6, 300, 250 - 27},                 {0, 8, 300 - 1000, 250 - 27},  {1, 2, 300 - 1000, 250 - 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fig << " " << c.origin);
        // The edges of the previous case must go first, or the box would enclose both copies.
        z->slot_array[0][0] = 0xFFFF;
        settings_text("origin=" + std::to_string(c.origin) + "\nfig_type=" + std::to_string(c.fig) + "\n");
        place_at({{300, 250}});
        const SpliceBox b = splice_box(outline_test::dump_edges(s.dump()));
        EXPECT_DOUBLE_EQ(b.x1, c.x1);
        EXPECT_DOUBLE_EQ(b.y1, c.y1);
    }
}

TEST_F(SpliceCommand, LockedValuesIgnoreClicksAndCalculateIsGreyed)
{
    std::string locked = splice_named_line("LAST");
    // The seven characters replaced are the empty note and the lock digit, so this works only on a
    // line whose note is empty.
    locked.replace(locked.find(",\"\", 0,"), 7, ",\"\", 1,");
    list_file("~LAST.HTF", {locked});
    // Steps on the depth caption (row 3) with the lock on.
    const auto caption = cell(2, 3);
    // Two clicks would bring the depth from 400 to 420 if the lock let them through.
    s.click(caption.x, caption.y).click(caption.x, caption.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    // The whole line is compared, so a change to any other value or to the lock itself would show
    // as well.
    EXPECT_EQ(splice_file_lines(file("~LAST.HTF"))[0], splice_named_line("LAST", locked.c_str()));
    EXPECT_EQ(key_state(301), '2');
}

TEST_F(SpliceCommand, WithoutTheLockACaptionClickStepsTheValue)
{
    list_file("~LAST.HTF", {splice_named_line("LAST")});
    const auto caption = cell(2, 3);
    s.click(caption.x, caption.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    // One click on the caption adds 10 to the depth, 400 to 410, and the width beside it stays
    // 200.
    EXPECT_EQ(splice_file_lines(file("~LAST.HTF"))[0].find("\"LAST\",\"\", 0, 410, 200,"), 0u);
}

TEST_F(SpliceCommand, SearchInAListSelectsTheRecordAndFinishingStoresTheList)
{
    settings_text("kigou_sw=1\nfname=TUGI.HTF\n");
    // Out of order on purpose: the list is sorted when it is read, and the expected positions
    // below are those after sorting.
    list_file("TUGI.HTF", {splice_named_line("C-3"), splice_named_line("A-1"), splice_named_line("B-2")});
    // "検索" is the first record command (row 1 from column 20).
    boxes.queue("B");
    const auto search = cell(21, 1);
    s.click(search.x, search.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    // The typed "B" is only the beginning of a name. It leads to "B-2", which has index 1 once A-1
    // stands before it.
    EXPECT_EQ(splice_setting("buzai_selnum", -1), 1);
    EXPECT_EQ(splice_setting("kigou_sw", -1), 1);
    const std::vector<std::string> lines = splice_file_lines(file("TUGI.HTF"));
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0], splice_named_line("A-1"));
    EXPECT_EQ(lines[1], splice_named_line("B-2"));
    EXPECT_EQ(lines[2], splice_named_line("C-3"));
    EXPECT_EQ(lines[3], "");
    // In list mode the values belong to the list file, so the file for the last values is not
    // created.
    EXPECT_FALSE(exists("~LAST.HTF"));
}

TEST_F(SpliceCommand, RegisteringIntoAFullListIsRefusedAndNothingIsLost)
{
    settings_text("kigou_sw=1\nfname=TUGI.HTF\n");
    std::vector<std::string> full;
    for (int i = 0; i < 100; ++i) full.push_back(splice_named_line("N" + std::to_string(100 + i)));
    list_file("TUGI.HTF", full);
    boxes.queue("ZZ");
    const auto add = cell(27, 1);
    s.click(add.x, add.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    // "ZZ" is not in the list, so no overwrite question comes first; the one message is the
    // refusal.
    ASSERT_EQ(s.install().messages.shown.size(), 1u);
    EXPECT_EQ(s.install().messages.shown[0].text, splice_cp("リストがいっぱいです（100件）。"));
    EXPECT_EQ(s.install().messages.shown[0].caption, splice_cp("はり継ぎ手リスト"));
    EXPECT_EQ(seen().warnings, 1);
    const std::vector<std::string> lines = splice_file_lines(file("TUGI.HTF"));
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[99], full[99]);
}

TEST_F(SpliceCommand, RegisteringALockedNameAfterOkReplacesItAndKeepsTheLock)
{
    settings_text("kigou_sw=1\nfname=TUGI.HTF\n");
    std::string locked = splice_named_line("B-2");
    locked.replace(locked.find(",\"\", 0,"), 7, ",\"\", 1,");
    list_file("TUGI.HTF", {splice_named_line("A-1"), locked});
    boxes.queue("B-2");
    // Answer 1 is OK. Any other answer would leave the locked record as it was.
    s.install().messages.queue_answer(1);
    const auto add = cell(27, 1);
    s.click(add.x, add.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    ASSERT_EQ(s.install().messages.shown.size(), 1u);
    EXPECT_EQ(s.install().messages.shown[0].text,
              splice_cp("B-2\nはすでに存在する上にロックされています。\nそれでも上書きしますか？"));
    const std::vector<std::string> lines = splice_file_lines(file("TUGI.HTF"));
    EXPECT_EQ(lines[0], splice_named_line("A-1"));
    // The panel held the unlocked A-1, so the lock digit here can only have come from the record
    // that was replaced.
    EXPECT_EQ(lines[1], locked);
    EXPECT_EQ(lines[2], "");
    // The replaced record keeps its place and becomes the selected one.
    EXPECT_EQ(splice_setting("buzai_selnum", -1), 1);
}

TEST_F(SpliceCommand, ANameWithAQuoteIsRefused)
{
    settings_text("kigou_sw=1\nfname=TUGI.HTF\n");
    list_file("TUGI.HTF", {splice_named_line("A-1")});
    boxes.queue("X\"Y");
    const auto add = cell(27, 1);
    s.click(add.x, add.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    // The name is stored between quotes, so a quote inside it would end the field early. The
    // refusal is a warning sound without a message.
    EXPECT_EQ(seen().warnings, 1);
    const std::vector<std::string> lines = splice_file_lines(file("TUGI.HTF"));
    EXPECT_EQ(lines[0], splice_named_line("A-1"));
    EXPECT_EQ(lines[1], "");
}

TEST_F(SpliceCommand, DeletingTheOnlyListFileAsksForANameAtTheEnd)
{
    settings_text("kigou_sw=1\nfname=TUGI.HTF\n");
    list_file("TUGI.HTF", {splice_named_line("A-1")});
    // "これを削除" (row 0 from column 31), OK; at the end Cancel.
    s.install().messages.queue_answer(1);
    // Answers are used in the order queued: 1 confirms the deletion, 2 cancels the question for a
    // new file name.
    s.install().messages.queue_answer(2);
    const auto remove = cell(33, 0);
    s.click(remove.x, remove.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    EXPECT_FALSE(exists("TUGI.HTF"));
    ASSERT_EQ(s.install().messages.shown.size(), 2u);
    EXPECT_EQ(s.install().messages.shown[0].text, splice_cp("TUGI.HTF\nを削除します。"));
    EXPECT_EQ(s.install().messages.shown[1].text, splice_cp("ファイル名がありません。\n登録しますか？"));
    EXPECT_EQ(s.install().messages.shown[1].caption, splice_cp("はり継ぎ手リストファイル"));
    // Cancel turns list mode off: the values go to "~LAST.HTF".
    EXPECT_EQ(splice_setting("kigou_sw", -1), 0);
    // Deleting the file leaves the record in the panel, so the values of A-1 are stored here under
    // the name LAST.
    EXPECT_EQ(splice_file_lines(file("~LAST.HTF"))[0], splice_named_line("LAST"));
}

TEST_F(SpliceCommand, SaveUnderAnotherNameAndANewListFile)
{
    settings_text("kigou_sw=1\nfname=TUGI.HTF\n");
    list_file("TUGI.HTF", {splice_named_line("A-1")});
    // "別名で記録" (row 0 from column 17): the records go to the new name,
    // which the list then keeps.
    boxes.queue("KOUBAI.txt");
    const auto save_as = cell(18, 0);
    s.click(save_as.x, save_as.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    // The typed extension is replaced: "KOUBAI.txt" becomes "KOUBAI.HTF".
    EXPECT_EQ(splice_file_lines(file("KOUBAI.HTF"))[0], splice_named_line("A-1"));
    EXPECT_NE(settings("BEAMJOINT").find("fname=KOUBAI.HTF"), std::string::npos);
    // "新規に作成" over an existing name asks first; the new file is empty.
    boxes.queue("TUGI");
    s.install().messages.queue_answer(1);
    const auto fresh = cell(25, 0);
    s.click(fresh.x, fresh.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    ASSERT_EQ(s.install().messages.shown.size(), 1u);
    EXPECT_EQ(s.install().messages.shown[0].text,
              splice_cp("TUGI.HTF\nはすでに存在します。\n上書きしてよいですか？"));
    const std::vector<std::string> lines = splice_file_lines(file("TUGI.HTF"));
    ASSERT_EQ(lines.size(), 100u);
    // The records are cleared before the new file is written, so the old A-1 line is gone from it.
    EXPECT_EQ(lines[0], "");
    // A name with a folder part is refused.
    boxes.queue("..\\x");
    // No answer is queued, because the backslash makes the name invalid before any question about
    // overwriting is asked.
    s.click(save_as.x, save_as.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    EXPECT_EQ(seen().warnings, 1);
}

TEST_F(SpliceCommand, ChoosingAnotherListFileStoresTheFirstAndReadsTheSecond)
{
    settings_text("kigou_sw=1\nfname=A.HTF\n");
    std::string a1 = splice_named_line("A-1");
    list_file("A.HTF", {a1});
    list_file("B.HTF", {splice_named_line("B-1"), splice_named_line("B-2")});
    // The file list (row 0 from column 9) and its second entry.
    const auto list = cell(12, 0);
    // Column and row are fractions of a cell here, so they are turned into pixels with the cell
    // width and row height before the call.
    const auto second = plugin_test::panel_pixel(kSpliceShortRows, 12.5 * plugin_test::panel_cell_width(),
                                                 1.5 * plugin_test::panel_row_height());
    const auto depth_caption = cell(2, 3);
    // The depth stepped once in A-1 first: A.HTF takes it when B is chosen.
    s.click(depth_caption.x, depth_caption.y).click(list.x, list.y).click(second.x, second.y).right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    EXPECT_NE(settings("BEAMJOINT").find("fname=B.HTF"), std::string::npos);
    // The step to 410 reached A.HTF, so the first list was written before the second replaced it
    // in memory.
    EXPECT_EQ(splice_file_lines(file("A.HTF"))[0].find("\"A-1\",\"\", 0, 410,"), 0u);
    // B.HTF is written again at the end of the command; its first record must not pick up the
    // values that were in the panel for A-1.
    EXPECT_EQ(splice_file_lines(file("B.HTF"))[0], splice_named_line("B-1"));
    EXPECT_EQ(splice_file_lines(file("B.HTF"))[1], splice_named_line("B-2"));
}

TEST_F(SpliceCommand, AListFileThatCannotBeWrittenIsReported)
{
    settings_text("kigou_sw=1\nfname=TUGI.HTF\n");
    // A folder of that name: the list cannot be written over it.
    platform::test::make_dir(folder + "TUGI.HTF");
    s.right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    // The one message comes from the failed write; a list that cannot be opened for reading is
    // simply taken as empty.
    ASSERT_EQ(s.install().messages.shown.size(), 1u);
    EXPECT_EQ(s.install().messages.shown[0].text, splice_cp("[TUGI.HTF]\nに書き込めませんでした。"));
    EXPECT_EQ(seen().warnings, 1);
}

TEST_F(SpliceCommand, ASettingsFileNameOutsideTheFolderIsNotUsed)
{
    settings_text("kigou_sw=1\nfname=..\\..\\evil.HTF\n");
    s.right_click();
    run("HTUGITE", "BEAMJOINT.DLL");
    // The name with folder parts is dropped for the default TUGI.HTF, which then also replaces it
    // in the settings.
    EXPECT_TRUE(exists("TUGI.HTF"));
    EXPECT_NE(settings("BEAMJOINT").find("fname=TUGI.HTF"), std::string::npos);
}

TEST_F(SpliceCommand, ARowOfOddNumbersDrawsWithinTheRanges)
{
    // A billion bolts from a file are brought to 100.
    list_file("~LAST.HTF",
              {"\"LAST\",\"\", 0, 400, 200, 9, 16, 13, 20, 1000000000, 1000000000, 8, 0, 120, 0, 1, 0, 1, 12, 1, 9,"
               " 40, 40, 40, 0, 70, 70, 70,"});
    settings_text("syousai_sw=1\n");
    place_at({{300, 250}});
    // The 24 strokes of the usual 6 web bolts give way to 100 columns of 100 bolts, each with two
    // strokes and their two mirror images.
    EXPECT_EQ(outline_test::dump_edges(s.dump()).size(), 82u - 24 + 100u * 100 * 4);
}

}  // namespace
