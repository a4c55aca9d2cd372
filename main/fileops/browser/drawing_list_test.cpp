// The drawing list of a folder on a fixture of Gyw and Gyp drawings.
#include <cstring>

#include <sys/stat.h>
#include <string>
#include <vector>

#include "main/fileops/browser/drawing_list.h"
#include "main/fileops/browser/drawing_list_model.h"
#include "main/fileops/open_save/open_save_test_support.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/offscreen_bitmap.h"

namespace files_test {
namespace {

class DrawingListFolder : public FilesSession {
protected:
    // A drawing of `lines` lines with a comment.
    void write_drawing(const std::string& name, int lines, const std::string& comment)
    {
        xtov_new(z);
        for (int i = 0; i < lines; ++i) xtov_set_line(z, nullptr, 0, 0, 0, i * 10, 100, i * 10, 1, 1, 1, 1);
        std::snprintf(z->drawing_comment, sizeof z->drawing_comment, "%s", comment.c_str());
        ASSERT_EQ(xtov_write(z, stored(name).c_str(), 0, -1.0), 1) << name;
        xtov_new(z);
    }
    DrawingList scanned(const char* extension)
    {
        DrawingList list;
        list.folder = stored("");
        list.extension = extension;
        drawing_list_scan(list, "");
        return list;
    }
    static std::vector<std::string> names(const DrawingList& list)
    {
        std::vector<std::string> out;
        for (const DrawingListEntry& e : list.entries) out.push_back(e.name);
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
};

TEST_F(DrawingListFolder, CommentsComeFromTheFilesWithMenuDatFirst)
{
    write_drawing("a.gyp", 1, "from a");
    write_drawing("b.GYP", 2, "from b");
    write_drawing("c.gyp", 3, "from c");
    write_drawing("w.gyw", 1, "wide");
    platform::test::write_text(posix("MENU-DAT.DAT"),
                               "a extra words\r\nmenu a\r\nb\r\n\r\nC\r\nmenu c\r\n\r\nlater\r\nignored\r\n");
    DrawingList list = scanned(".GYP");
    EXPECT_EQ(names(list), (std::vector<std::string>{"a.gyp", "b.GYP", "c.gyp"}));
    EXPECT_EQ(list.entries[0].comment, "menu a");  // cut at the first blank of the name line
    EXPECT_EQ(list.entries[1].comment, "from b");  // an empty line keeps the file's comment
    EXPECT_EQ(list.entries[2].comment, "menu c");
    EXPECT_EQ(list.entries[2].count, std::to_string((bytes("c.gyp").size() - 1024) / 14 - 1));
    EXPECT_EQ(list.entries[3].mark, 3);

    // A Gyw list reads no MENU-DAT.DAT.
    DrawingList wide = scanned(".GYW");
    EXPECT_EQ(names(wide), std::vector<std::string>{"w.gyw"});
    EXPECT_EQ(wide.entries[0].comment, "wide");
}

TEST_F(DrawingListFolder, SortsPutEmptySlotsLastAndTheTableWraps)
{
    DrawingList list;
    list.entries[0] = {"b.gyw", "zz", true, "20240102", "7", 0, 0};
    list.entries[1] = {"a.gyw", "", false, "20240101", "12", 0, 0};
    list.entries[2] = {"C.gyw", "aa", true, "20231231", "100", 0, 0};
    drawing_list_sort(list, 0);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a.gyw", "b.gyw", "C.gyw"}));
    drawing_list_sort(list, 0);
    EXPECT_EQ(names(list), (std::vector<std::string>{"C.gyw", "b.gyw", "a.gyw"}));
    // By comment: the drawing without one last, in either direction.
    drawing_list_sort(list, 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"C.gyw", "b.gyw", "a.gyw"}));
    drawing_list_sort(list, 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"b.gyw", "C.gyw", "a.gyw"}));
    // Counts compare as numbers.
    drawing_list_sort(list, 3);
    EXPECT_EQ(names(list), (std::vector<std::string>{"b.gyw", "a.gyw", "C.gyw"}));
    EXPECT_EQ(list.entries[3].name, "");

    EXPECT_EQ(drawing_list_wrap(-1), 1023);
    EXPECT_EQ(drawing_list_wrap(1024), 0);
    EXPECT_EQ(drawing_list_wrap(-1025), 1023);
}

TEST_F(DrawingListFolder, ClipboardTextHasTabsAndCrLf)
{
    DrawingList list;
    list.folder = "C:\\plans\\";
    list.entries[0] = {"a.gyw", "first", true, "20240101", "12", 0, 0};
    list.entries[1] = {"b.gyw", "", false, "20240102", "3", 0, 0};  // no comment: left out
    list.entries[5] = {"c.gyw", "", true, "20240103", "4", 0, 0};
    int lines = 0;
    EXPECT_EQ(drawing_list_clipboard_text(list, &lines),
              "0\tC:\\plans\\\r\n1\ta.gyw\tfirst\t20240101\t12\r\n2\tc.gyw\t\t20240103\t4\r\n");
    EXPECT_EQ(lines, 2);

    // A long list stops at the last whole line within 64,000 bytes.
    for (int i = 0; i < 1024; ++i)
        list.entries[i] = {"n" + std::to_string(i) + ".gyw", std::string(70, 'c'), true, "20240101", "1", 0, 0};
    const std::string text = drawing_list_clipboard_text(list, &lines);
    EXPECT_LE(text.size(), 64000u);
    EXPECT_LT(lines, 1024);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(DrawingListFolder, TypedNamesTakeTheListExtensionAndDuplicatesAreRefused)
{
    DrawingList list;
    list.extension = ".GYW";
    list.entries[0].name = "plan.GYW";
    EXPECT_TRUE(drawing_list_set_typed_name(list, 3, "C:\\else\\new.dxf"));
    EXPECT_EQ(list.entries[3].name, "new.GYW");
    std::string refused;
    EXPECT_FALSE(drawing_list_set_typed_name(list, 4, "PLAN", &refused));
    EXPECT_EQ(refused, "PLAN.GYW");
    EXPECT_EQ(list.entries[4].name, "");
}

TEST_F(DrawingListFolder, AnEditedCommentIsWrittenBackKeepingTheRestOfTheFile)
{
    write_drawing("w.gyw", 5, "old comment");
    const std::string before = bytes("w.gyw");
    DrawingList list = scanned(".GYW");
    list.entries[0].comment = std::string(60, 'x') + "\x95\x5C" + std::string(30, 'y');  // too long
    list.entries[0].changed = 1;
    std::vector<std::string> asked;
    drawing_list_flush_comments(
        list, [&](const std::string& q) { asked.push_back(q); return true; }, [](const std::string&) {});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(list.entries[0].changed, 0);
    const std::string after = bytes("w.gyw");
    ASSERT_EQ(after.size(), before.size());
    // Cut to 79 bytes before the double-byte character that would not fit.
    const std::string expected_comment = std::string(60, 'x') + "\x95\x5C" + std::string(17, 'y');
    EXPECT_EQ(after.substr(776, 79), expected_comment);
    std::string a = after, b = before;
    a.replace(776, 80, 80, '\0');
    b.replace(776, 80, 80, '\0');
    EXPECT_TRUE(a == b) << "only the comment field changed";

    // A file that went away: named in a message, the edit stays pending.
    list.entries[0].changed = 1;
    std::remove(posix("w.gyw").c_str());
    std::vector<std::string> told;
    drawing_list_flush_comments(
        list, [](const std::string&) { return true; }, [&](const std::string& m) { told.push_back(m); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(stored("w.gyw")), std::string::npos);
    EXPECT_EQ(list.entries[0].changed, 1);
}

TEST_F(DrawingListFolder, GypCommentsGoToMenuDat)
{
    write_drawing("a.gyp", 1, "from a");
    write_drawing("b.gyp", 1, "from b");
    DrawingList list = scanned(".GYP");
    list.entries[1].comment = "edited";
    list.entries[1].changed = 1;
    const std::string b_before = bytes("b.gyp");
    drawing_list_flush_comments(list, [](const std::string&) { return false; }, [](const std::string&) {});
    EXPECT_EQ(bytes("MENU-DAT.DAT"), "a\r\nfrom a\r\nb\r\nedited\r\n");
    EXPECT_EQ(bytes("b.gyp"), b_before);  // declined: the drawing keeps its own
    EXPECT_EQ(list.entries[1].changed, 0);
}

TEST_F(DrawingListFolder, ARightClickOutsideCancelsWithNoName)
{
    write_drawing("a.gyw", 1, "from a");
    host_xproc()->prompt_wait_confirm = [](const char*) {
        Xval* xv = host_xval();
        xv->input_result = 2;
        xv->cursor_x = 1;
        xv->cursor_y = 1;
        return 0;
    };
    x->ini_path[0] = '\0';
    EXPECT_EQ(file_list_drawings(z, 255, stored("").c_str(), "x.GYW", "t", 0, 0), 1);
    EXPECT_EQ(x->input_result, 2);
    EXPECT_EQ(xval_text(x->sel_file), "");
    EXPECT_EQ(xval_text(x->sel_folder), stored(""));
    EXPECT_EQ(xval_text(x->sel_ext), ".GYW");
}

// The list panel centred on the 640 x 480 view: 19 rows of 48 columns
// (name column 8, 13 wide; comment 10 wide) with its cells at (34, 14).
class DrawingListPanel : public DrawingListFolder {
protected:
    void SetUp() override
    {
        DrawingListFolder::SetUp();
        x->ini_path[0] = '\0';
        drawn().clear();
        host_xproc()->host_blit_bitmap_in_view = [](double, double, OffscreenBitmap* b, int) {
            const uint32_t back = b->dc->get_pixel(0, 0) & 0xFFFFFF;
            int n = 0;
            for (int py = 0; py < b->height; ++py)
                for (int px = 0; px < b->width; ++px)
                    if ((b->dc->get_pixel(px, py) & 0xFFFFFF) != back) ++n;
            drawn().push_back(n);
            return 1;
        };
    }
    void cell(int row, int column, bool right = false) { click_cell(34, 14, row, column, right); }
    int run() { return file_list_drawings(z, 255, stored("").c_str(), "x.GYW", "t", 0, 0); }
    // Pixels drawn in the preview box at each copy of it to the view.
    static std::vector<int>& drawn()
    {
        static std::vector<int> d;
        return d;
    }
};

TEST_F(DrawingListPanel, ThePreviewBoxShowsTheClickedLineAndTheMarkerClearsIt)
{
    write_drawing("a.gyw", 5, "from a");
    cell(4, 4);                 // the number of line 1: its drawing
    cell(4, 7);                 // the marker cell: the box is emptied
    cell(1, 2);                 // the box itself: the selected drawing again
    cell(6, 4);                 // an empty line's number: nothing to show
    s.right_click(630, 470);    // outside: the list ends
    const int sounds_before = sounds;
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(drawn().size(), 3u);
    EXPECT_GT(drawn()[0], 20);
    EXPECT_EQ(drawn()[1], 0);
    EXPECT_EQ(drawn()[2], drawn()[0]);
    EXPECT_EQ(sounds, sounds_before + 1);
}

TEST_F(DrawingListPanel, TheMarkHeadingWidensTheNameColumn)
{
    static std::vector<int> widths;
    widths.clear();
    host_xproc()->input_text_in_edit_box = [](char* text, int, int, int width, int) {
        widths.push_back(width / 12);
        host_string_free(text);
        return static_cast<char*>(nullptr);
    };
    write_drawing("a.gyw", 1, "from a");
    cell(5, 10);              // an empty name cell: edited 12 columns wide
    cell(3, 21);              // the heading over the marks (column 8 + 13)
    cell(9, 28);              // the new right end of the names: 20 wide
    cell(5, 10);              // the empty name cell again: 19 columns
    s.right_click(630, 470);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(widths, (std::vector<int>{12, 19}));
}

TEST_F(DrawingListPanel, ChoosingAFileTakesItsFolderAndKind)
{
    write_drawing("a.gyw", 1, "from a");
    ASSERT_EQ(::mkdir(posix("sub").c_str(), 0777), 0);
    write_drawing("sub/b.gyp", 1, "from b");
    static std::string chosen;
    chosen = stored("sub") + "\\";
    host_xproc()->file_run_select_dialog = [] {
        Xval* xv = host_xval();
        xval_set_text(xv->sel_folder, chosen);
        xval_set_text(xv->sel_file, "b");
        xval_set_text(xv->sel_ext, ".GYP");
        xv->sel_result = 1;
        return 0;
    };
    cell(0, 22);  // "参照"
    cell(4, 4);   // line 1: b.gyp
    cell(1, 2);   // shown in the box
    s.right_click(630, 470);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(xval_text(x->sel_folder), chosen);
    EXPECT_EQ(xval_text(x->sel_ext), ".GYP");
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_GT(drawn()[1], 0);
}

}  // namespace
}  // namespace files_test
