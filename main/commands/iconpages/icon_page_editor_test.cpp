#include "main/commands/iconpages/icon_page_editor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main/commands/commands_test_support.h"
#include "main/commands/iconpages/icon_editor_command.h"
#include "main/commands/iconpages/icon_editor_drawing.h"
#include "main/commands/iconpages/icon_editor_layout.h"
#include "main/commands/iconpages/icon_painter.h"
#include "main/host/input/type_ahead.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/state/icon_buttons.h"
#include "main/shell/bars/icon_page_files.h"
#include "main/shell/bars/icon_pages.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/device_context.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

namespace {

using commands_test::CommandTest;

// The picture colour of a button of the test pages: unique per index.
uint32_t colour_of(int index) { return static_cast<uint32_t>((index & 0xFF) | ((index >> 8) << 8) | 0x800000); }

TEST(IconEditorDragFigure, FollowsThePointerAndDrawingItAgainTakesItAway)
{
    OffscreenBitmap* view = offscreen_create(nullptr, 120, 120, 0x204060, OFFSCREEN_SAME_SIZE);
    OffscreenBitmap* picture = offscreen_create(nullptr, 16, 16, 0x00FF00, OFFSCREEN_SAME_SIZE);
    ASSERT_TRUE(view != nullptr && picture != nullptr);
    picture->dc->set_pixel(0, 0, 0x0000FF);
    auto at = [&](int px, int py) { return view->dc->get_pixel(px, py) & 0xFFFFFF; };
    // A button centred on (50, 50): a 20 x 20 frame from (40, 40), the
    // picture from (42, 42).
    icon_editor_draw_drag_figure(view->dc, picture, 50, 50, 77, 96);
    EXPECT_EQ(at(40, 40), 0x204060u ^ 0xFFFFFFu);
    EXPECT_EQ(at(59, 59), 0x204060u ^ 0xFFFFFFu);
    EXPECT_EQ(at(42, 42), 0x204060u ^ 0x0000FFu);
    EXPECT_EQ(at(50, 50), 0x204060u ^ 0x00FF00u);
    EXPECT_EQ(at(41, 41), 0x204060u);  // the gap between frame and picture
    EXPECT_EQ(at(60, 60), 0x204060u);
    icon_editor_draw_drag_figure(view->dc, picture, 50, 50, 77, 96);
    for (int py = 0; py < 120; ++py)
        for (int px = 0; px < 120; ++px) ASSERT_EQ(at(px, py), 0x204060u) << px << "," << py;
    // A page: only the frame of its size, each corner inverted once.
    icon_editor_draw_drag_figure(view->dc, nullptr, 60, 60, 77, 96);
    EXPECT_EQ(at(60 - 38, 60 - 48), 0x204060u ^ 0xFFFFFFu);
    EXPECT_EQ(at(60 - 38 + 76, 60 - 48 + 95), 0x204060u ^ 0xFFFFFFu);
    EXPECT_EQ(at(60, 60), 0x204060u);
    icon_editor_draw_drag_figure(view->dc, nullptr, 60, 60, 77, 96);
    EXPECT_EQ(at(60 - 38, 60 - 48), 0x204060u);
    offscreen_free(picture);
    offscreen_free(view);
}

TEST(IconEditorLayout, ControlsOfPitch19FitTheEditor)
{
    const IconEditorLayout l = icon_editor_layout(19);
    struct Case {
        const char* name;
        EditorRect r;
        int x, y, w, h;
    } cases[] = {
        {"page area", l.page_area, 0, 0, 616, 256},
        {"scroll up", l.scroll_up, 619, 0, 16, 32},
        {"scroll track", l.scroll_track, 619, 35, 16, 188},
        {"scroll down", l.scroll_down, 619, 226, 16, 32},
        {"option", l.option_button, 0, 266, 48, 16},
        {"dll path", l.dll_path, 48, 266, 152, 16},
        {"dll list", l.dll_list, 0, 285, 120, 96},
        {"plug-in page", l.plugin_page, 123, 285, 77, 96},
        {"zoom grid", l.zoom_grid, 203, 285, 96, 96},
        {"ORG", l.org, 203, 268, 30, 12},
        {"OK", l.ok, 269, 268, 30, 12},
        {"preview", l.preview, 309, 266, 32, 32},
        {"swatch", l.swatch, 309, 370, 32, 10},
        {"finish", l.finish, 586, 313, 49, 17},
        {"register", l.register_pages, 586, 365, 49, 17},
        {"full colour", l.full_colour, 499, 365, 72, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.r.x, c.x) << c.name;
        EXPECT_EQ(c.r.y, c.y) << c.name;
        EXPECT_EQ(c.r.width, c.w) << c.name;
        EXPECT_EQ(c.r.height, c.h) << c.name;
    }
    // Everything lies inside the frame.
    for (const EditorRect& r : {l.page_area, l.scroll_down, l.dll_list, l.swatch, l.key_fields[4], l.register_pages})
        EXPECT_TRUE(r.right() <= l.frame.right() && r.bottom() <= l.frame.bottom()) << r.x << "," << r.y;
}

TEST(IconEditorLayout, PageAreaHits)
{
    const IconEditorLayout l = icon_editor_layout(19);
    struct Case {
        int scroll, x, y;
        PageHitCode code;
        int page, quarter, button;
    } cases[] = {
        {0, 5, 5, PageHitCode::OnOffStrip, 0, -1, -1},
        {0, 77 * 2 + 38, 20, PageHitCode::NumberStrip, 2, 0, -1},
        {0, 77 * 2 + 70, 20, PageHitCode::NumberStrip, 2, 1, -1},
        {0, 77 + 19 + 5, 32 + 19 * 2 + 5, PageHitCode::Button, 1, 0, 20 + 1 + 8},
        {1, 5, 128 + 40, PageHitCode::Button, 16, -1, 320},  // second shown row, scrolled by one
        {2, 77 * 7 + 40, 128 + 20, PageHitCode::NumberStrip, 31, 0, -1},
        {0, 76, 32 + 5, PageHitCode::None, 0, 1, -1},  // the page image's last pixel column
        {0, 700, 5, PageHitCode::None, -1, 0, -1},
    };
    for (const Case& c : cases) {
        const PageHit h = icon_editor_page_hit(l, c.scroll, c.x, c.y);
        EXPECT_EQ(h.code, c.code) << c.x << "," << c.y;
        EXPECT_EQ(h.page, c.page) << c.x << "," << c.y;
        if (c.code != PageHitCode::None) {
            EXPECT_EQ(h.quarter, c.quarter) << c.x << "," << c.y;
        }
        EXPECT_EQ(h.button, c.button) << c.x << "," << c.y;
    }
}

TEST(IconPageEditorRules, CommandQueuedByADropBack)
{
    IconButton* b = icon_button_reset(nullptr);
    struct Case {
        std::vector<const char*> keys;
        const char* queued;
    } cases[] = {
        {{"J60", "BOX"}, "J60_"},
        {{"J_60", "BOX"}, "BOX_"},
        {{"J_1", "A_B"}, ""},
        {{"", "BOX"}, ""},
    };
    for (const Case& c : cases) {
        b = icon_button_reset(b);
        for (size_t k = 0; k < c.keys.size(); ++k) b->keys[k] = host_string_assign(b->keys[k], c.keys[k], nullptr, 0);
        EXPECT_EQ(IconPageEditor::command_to_queue(b), c.queued);
    }
    icon_button_free(b);
}

// A live pop-up menu of `pages` pages of pitch 19: button 0 of every page
// the page switch, then built-in commands C1000 + index on pages 0 to 2 and
// plug-in commands P + index (of "tool.DLL") on the other pages; each
// button's picture is filled with its own colour.
class IconPageEditorTest : public CommandTest {
protected:
    // Pages from `copies_from` on repeat the commands of page 3 (so their
    // buttons are duplicates); 0 for none.
    void load_pages(int pages, int copies_from = 0)
    {
        const IconEditorLayout l = icon_editor_layout(19);
        OffscreenBitmap* strip = offscreen_create(nullptr, pages * l.page_width, l.page_height, 0xFFFFFF,
                                                  OFFSCREEN_SAME_SIZE);
        std::string ctl;
        for (int i = 0; i < pages * 20; ++i) {
            const int page = i / 20, cell = i % 20;
            for (int py = 0; py < 16; ++py)
                for (int px = 0; px < 16; ++px)
                    strip->dc->set_pixel(page * l.page_width + (cell % 4) * 19 + 2 + px, (cell / 4) * 19 + 2 + py,
                                         colour_of(i));
            char line[200];
            if (cell == 0)
                std::snprintf(line, sizeof line, "\"C1\",\"\",0,1,\"\",\"page\",\"J1\",\"\",\"\",\"\",\"\"\r\n");
            else if (page < 3)
                std::snprintf(line, sizeof line, "\"C%d\",\"\",0,0,\"\",\"b\",\"J%d\",\"\",\"\",\"\",\"\"\r\n",
                              1000 + i, 1000 + i);
            else {
                const int command = copies_from > 0 && page >= copies_from ? 60 + cell : i;
                std::snprintf(line, sizeof line,
                              "\"P%d\",\"tool.DLL\",1,0,\"plugins\\\\\",\"p\",\"K%d\",\"\",\"\",\"\",\"\"\r\n",
                              command, command);
            }
            ctl += line;
        }
        const std::string stem = s.install().system + "PopUp19";
        ASSERT_TRUE(page_picture_write(stem + ".BMP", page_picture_of(strip, 0, 0, strip->width, strip->height), true));
        platform::test::write_text(stem + ".CTL", ctl);
        offscreen_free(strip);
        // (The install has no cursor pictures, so the load reports 0 after
        // taking the pages.)
        popup_pages_load(platform::to_stored_path(stem).c_str());
        ASSERT_EQ(x->popup_bar->button_pitch, 19);
        ASSERT_EQ(x->popup_bar->page_count, pages);
    }
    uint32_t picture_colour(const IconPageEditor& e, int index)
    {
        int px = 0, py = 0;
        e.picture_place(index, px, py);
        return e.strip()->dc->get_pixel(px + 5, py + 5) & 0xFFFFFF;
    }
    std::string name(const IconPageEditor& e, int index) { return e.button(index)->name; }
    // Answers questions from a list, recording them.
    IconPageEditor::Ask answers(std::vector<bool> list)
    {
        return [this, list, n = size_t{0}](const std::string& q) mutable {
            asked.push_back(platform::cp932_to_utf8(q));
            return n < list.size() ? list[n++] : false;
        };
    }
    std::vector<std::string> asked;
};

TEST_F(IconPageEditorTest, PagesOfAnotherPitchAreRefused)
{
    IconPageEditor e;
    EXPECT_FALSE(e.start());  // the shipped pages have cells of 24 pixels
}

TEST_F(IconPageEditorTest, ThePluginPageInsertedBeforeAPageShiftsTheRest)
{
    load_pages(32);
    IconButton* plugin[2] = {icon_button_reset(nullptr), icon_button_reset(nullptr)};
    for (int k = 0; k < 2; ++k) {
        plugin[k]->kind = 1;
        plugin[k]->name = host_string_assign(plugin[k]->name, k == 0 ? "NEW1" : "NEW2", nullptr, 0);
        plugin[k]->image = offscreen_create(nullptr, 16, 16, 0x00AA00 + k, OFFSCREEN_SAME_SIZE);
    }
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "agreed" : "refused");
        IconPageEditor e;
        ASSERT_TRUE(e.start());
        e.set_ask(answers({yes}));
        asked.clear();
        e.set_plugin_page(plugin, 2);
        EXPECT_EQ(name(e, 640), "C1");
        EXPECT_EQ(picture_colour(e, 640), colour_of(0));
        const IconButton* old_button0 = e.button(60);
        // The drop on the left quarter of page 3's number strip.
        const IconEditorLayout& l = e.layout();
        const PageHit hit = icon_editor_page_hit(l, 0, 2 * l.page_width + 5, 20);
        ASSERT_EQ(hit.code, PageHitCode::NumberStrip);
        ASSERT_EQ(hit.quarter, -1);
        e.drop_page(ICON_EDITOR_PLUGIN_PAGE, hit.page, true, hit.quarter);
        ASSERT_EQ(asked.size(), 1u);  // page 32 holds buttons: asked first
        if (!yes) {
            EXPECT_EQ(name(e, 41), "C1041");
            EXPECT_EQ(name(e, 621), "P621");
            continue;
        }
        EXPECT_EQ(name(e, 41), "NEW1");
        EXPECT_EQ(name(e, 42), "NEW2");
        EXPECT_EQ(picture_colour(e, 41), 0x00AA00u);
        EXPECT_TRUE(icon_button_is_empty(e.button(43)));
        EXPECT_EQ(name(e, 61), "C1041");
        EXPECT_EQ(picture_colour(e, 61), colour_of(41));
        EXPECT_EQ(name(e, 81), "P61");
        EXPECT_EQ(name(e, 621), "P601");  // old page 31 moved to the last place, old 32 lost
        // Button 0 of every page stays where it was.
        EXPECT_EQ(e.button(60), old_button0);
        for (int page : {2, 3, 20, 30}) {
            EXPECT_EQ(name(e, page * 20), "C1");
            EXPECT_EQ(picture_colour(e, page * 20), colour_of(page * 20)) << page;
        }
        // Page 31 took the whole plug-in page, its page switch included.
        EXPECT_EQ(name(e, 620), "C1");
    }
    for (IconButton* b : plugin) icon_button_free(b);
}

TEST_F(IconPageEditorTest, DeletingKeepsButtonZeroAndTheLastBuiltInButton)
{
    load_pages(8);
    IconPageEditor e;
    ASSERT_TRUE(e.start());
    e.set_ask(answers({false, true}));
    // A second copy of C1005 makes it deletable.
    e.put_button(30, e.button(5), nullptr);
    EXPECT_TRUE(e.delete_button(5));
    EXPECT_TRUE(icon_button_is_empty(e.button(5)));
    EXPECT_FALSE(e.delete_button(30));  // now the last copy of a built-in command
    EXPECT_EQ(name(e, 30), "C1005");
    EXPECT_TRUE(asked.empty());
    // The last plug-in button: asked, refused, then agreed.
    EXPECT_FALSE(e.delete_button(65));
    EXPECT_TRUE(e.delete_button(65));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "最後のアイコンです。削除？ [P65]");
    // A whole page: button 0 stays; the plug-in buttons ask (refused here).
    asked.clear();
    e.delete_page_buttons(1);
    EXPECT_EQ(name(e, 20), "C1");
    for (int k = 21; k < 40; ++k) {
        if (k == 30) continue;  // the copy of C1005 put there above
        EXPECT_EQ(name(e, k), "C" + std::to_string(1000 + k));
    }
    e.set_ask(answers(std::vector<bool>(19, true)));
    e.delete_page_buttons(4);
    EXPECT_EQ(name(e, 80), "C1");
    for (int k = 81; k < 100; ++k) EXPECT_TRUE(icon_button_is_empty(e.button(k))) << k;
    EXPECT_EQ(picture_colour(e, 81), picture_colour(e, 5));  // the empty-place picture
}

TEST_F(IconPageEditorTest, PagesSwapMoveAndCopy)
{
    load_pages(8);
    IconPageEditor e;
    ASSERT_TRUE(e.start());
    e.set_ask(answers({false, true, true}));
    // Middle of the strip with a left click: swap (button 0 stays).
    e.drop_page(1, 4, true, 0);
    EXPECT_EQ(name(e, 21), "P81");
    EXPECT_EQ(name(e, 81), "C1021");
    EXPECT_EQ(picture_colour(e, 21), colour_of(81));
    // Right quarter: page 4 (now holding the old page 1) after page 6.
    e.drop_page(4, 6, true, 1);
    EXPECT_EQ(name(e, 121), "C1021");
    EXPECT_EQ(name(e, 81), "P101");
    // A right click copies: a target with another command is asked for;
    // the first answer keeps it; the second agrees and the deletion of
    // that last plug-in button is agreed too.
    asked.clear();
    e.drop_page(0, 7, false, 0);
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0], "すでにコマンドがあります。かぶせていいですか？ [P141]");
    EXPECT_EQ(name(e, 141), "P141");
    EXPECT_EQ(name(e, 142), "C1002");
    EXPECT_EQ(picture_colour(e, 142), colour_of(2));
}

TEST_F(IconPageEditorTest, ApplyGivesTheLiveMenuTheUsedPagesOnly)
{
    load_pages(32);
    IconButton* live5 = x->icon_buttons[5];
    {
        // Dropped without applying: the live buttons stay as they were.
        IconPageEditor e;
        ASSERT_TRUE(e.start());
        e.swap_buttons(5, 6);
        e.toggle_page(2);
    }
    EXPECT_EQ(x->icon_buttons[5], live5);
    EXPECT_STREQ(x->icon_buttons[5]->name, "C1005");
    EXPECT_EQ(x->popup_bar->page_enabled[2], 1);

    IconPageEditor e;
    ASSERT_TRUE(e.start());
    e.set_ask(answers(std::vector<bool>(19 * 12, true)));
    for (int page = 20; page < 32; ++page) e.delete_page_buttons(page);
    e.swap_buttons(5, 6);
    e.toggle_page(2);
    EXPECT_EQ(e.pages_in_use(), 20);
    e.apply();
    const FloatBar* popup = x->popup_bar;
    EXPECT_EQ(popup->page_count, 20);
    EXPECT_EQ(popup->button_count, 400);
    EXPECT_EQ(popup->pages_changed, 1);
    EXPECT_EQ(popup->page_enabled[2], 0);
    EXPECT_STREQ(x->icon_buttons[5]->name, "C1006");
    EXPECT_EQ(x->icon_buttons[400], nullptr);
    EXPECT_EQ(popup->image->dc->get_pixel(19 + 7, 19 + 7) & 0xFFFFFF, colour_of(6));
    EXPECT_EQ(find_icon_button("J1006"), 5);
}

TEST_F(IconPageEditorTest, ScrollStaysWithinTheRows)
{
    load_pages(8);
    IconPageEditor e;
    ASSERT_TRUE(e.start());
    e.scroll_to(5);
    EXPECT_EQ(e.scroll_row(), 2);
    e.scroll_to(-1);
    EXPECT_EQ(e.scroll_row(), 0);
}

TEST_F(IconPageEditorTest, DrawingShowsStripsAndPages)
{
    load_pages(8);
    IconPageEditor e;
    ASSERT_TRUE(e.start());
    e.toggle_page(1);
    OffscreenBitmap* screen = offscreen_create(nullptr, 700, 500, 0x404040, OFFSCREEN_SAME_SIZE);
    // A mix mode left over from other drawing does not mix into the editor.
    screen->dc->set_rop2(platform::ROP2_MERGEPEN);
    IconEditorView v;
    icon_editor_origin(700, 500, v.origin_x, v.origin_y);
    EXPECT_EQ(v.origin_x, 30);
    EXPECT_EQ(v.origin_y, 50);
    icon_editor_draw(screen->dc, e, v);
    const IconEditorLayout& l = e.layout();
    auto at = [&](int lx, int ly) { return screen->dc->get_pixel(v.origin_x + lx, v.origin_y + ly) & 0xFFFFFF; };
    EXPECT_EQ(at(l.page_width / 2, 8), 0x00FFFFu);                 // page 1 on
    EXPECT_EQ(at(l.page_width + l.page_width / 2, 8), 0x003F3Fu);  // page 2 off
    EXPECT_EQ(at(2, 8), 0x7F7F7Fu);                                // the strip's end
    EXPECT_EQ(at(19 + 7, 32 + 7), colour_of(1));                   // button 1's picture
    // Page 9 (second row) lies beyond the 8 live pages: empty places, dark
    // blue as no live button is empty.
    EXPECT_EQ(at(7, 128 + 32 + 7), 0x7F0000u);
    EXPECT_EQ(at(l.plugin_page.x + 7, l.plugin_page.y + 7), colour_of(0));  // the page switch
    offscreen_free(screen);
}

// Clicks at the editor's local positions (the 640 x 480 view puts the
// editor's origin at (0, 40)).
class IconEditorSessionTest : public IconPageEditorTest {
protected:
    void click(const EditorRect& r, bool left = true) { click_at(r.x + r.width / 2, r.y + r.height / 2, left); }
    void click_at(int lx, int ly, bool left = true)
    {
        if (left)
            s.click(lx + ox, ly + oy);
        else
            s.right_click(lx + ox, ly + oy);
    }
    const IconEditorLayout l = icon_editor_layout(19);
    int ox = 0, oy = 40;
};

TEST_F(IconEditorSessionTest, AButtonDroppedBackRunsItsCommandWithoutApplying)
{
    load_pages(8);
    IconButton* b = x->icon_buttons[65];
    b->keys[0] = host_string_assign(b->keys[0], "J60", nullptr, 0);
    b->keys[1] = host_string_assign(b->keys[1], "BOX", nullptr, 0);
    click_at(l.page_width / 2, 8);  // page 1 off (not applied in the end)
    const int bx = 3 * l.page_width + 19 + 5, by = 32 + 19 + 5;  // page 4, cell 5
    click_at(bx, by);
    click_at(bx, by);
    run(134);
    ASSERT_EQ(host_typeahead_length(), 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(host_typeahead_bytes()), 4), "J60\r");
    EXPECT_EQ(x->drawing_locked, 0);
    EXPECT_EQ(x->popup_bar->page_enabled[0], 1);
    EXPECT_EQ(x->popup_bar->pages_changed, 0);
}

TEST_F(IconEditorSessionTest, FinishAfterEmptyingTheLastPagesKeepsTwentyPages)
{
    load_pages(32, 20);
    click(l.scroll_track);  // rows 1 and 2
    click(l.scroll_track);  // rows 2 and 3: pages 17 to 32
    for (int page = 20; page < 32; ++page) {
        const int r = page / 8 - 2, c = page % 8;
        click_at(c * l.page_width + l.page_width / 2, r * (l.page_height + 32) + 20, false);
        click_at(700 - ox, 470 - oy);  // the question answered with a left click
    }
    click(l.finish);
    run(134);
    EXPECT_EQ(x->drawing_locked, 0);
    EXPECT_EQ(x->popup_bar->page_count, 20);
    EXPECT_EQ(x->popup_bar->button_count, 400);
    EXPECT_EQ(x->popup_bar->pages_changed, 1);
    EXPECT_EQ(main_setting("C134", "c134_start_block", -1), 2);
}

TEST_F(IconEditorSessionTest, QuitLeavesTheLiveButtonsAsTheyWere)
{
    load_pages(8);
    IconButton* live[160];
    for (int i = 0; i < 160; ++i) live[i] = x->icon_buttons[i];
    // The rubber-band hook the drags use is handed back at the end.
    static int own_hook_calls = 0;
    const PluginHookFn own_hook = [] { ++own_hook_calls; };
    host_plugin_hooks().ussr = own_hook;
    x->rubber_kind = 0;
    // Swap two buttons, delete a page's buttons, then quit.
    click_at(19 + 5, 32 + 5);
    click_at(2 * 19 + 5, 32 + 5);
    click_at(5 * l.page_width + 30, 20, false);
    click_at(700 - ox, 470 - oy);
    click(l.quit);
    run(134);
    for (int i = 0; i < 160; ++i) EXPECT_EQ(x->icon_buttons[i], live[i]) << i;
    EXPECT_STREQ(x->icon_buttons[1]->name, "C1001");
    EXPECT_STREQ(x->icon_buttons[101]->name, "P101");
    EXPECT_EQ(x->popup_bar->pages_changed, 0);
    EXPECT_EQ(x->drawing_locked, 0);
    EXPECT_EQ(host_plugin_hooks().ussr, own_hook);
    EXPECT_EQ(x->rubber_kind, 0);
    EXPECT_EQ(own_hook_calls, 0);
    host_plugin_hooks().ussr = nullptr;
}

TEST_F(IconEditorSessionTest, PagesOfAnotherSizeEndAtOnceUnchanged)
{
    platform::RecordingMessageBox boxes_shown;
    platform::set_message_box_backend(&boxes_shown);
    const int pages = x->popup_bar->page_count;
    run(134);
    platform::set_message_box_backend(nullptr);
    EXPECT_EQ(boxes_shown.shown.size(), 1u);
    EXPECT_EQ(x->popup_bar->page_count, pages);
    EXPECT_EQ(x->drawing_locked, 0);
}

TEST(IconPainterColours, PickTakesBackThePaintedColourAndTheSwatchFills)
{
    OffscreenBitmap* original = offscreen_create(nullptr, 16, 16, 0x123456, OFFSCREEN_SAME_SIZE);
    IconPainter p;
    p.open(original, nullptr);
    EXPECT_EQ(p.current(), IconPainter::kPalette[1]);
    p.choose(3);
    p.paint(4, 5);
    p.choose(0);
    p.pick(4, 5);
    EXPECT_EQ(p.current(), 0xFF00FFu);
    EXPECT_EQ(p.cell(4, 6), 0x123456u);
    p.choose(7);
    p.fill();
    EXPECT_EQ(p.cell(0, 0), 0xFFFFFFu);
    EXPECT_EQ(p.cell(15, 15), 0xFFFFFFu);
    p.restore_original();
    EXPECT_EQ(p.cell(4, 5), 0x123456u);
    EXPECT_EQ(p.cell(15, 15), 0x123456u);
    offscreen_free(original);
}

TEST_F(IconPageEditorTest, APaintedPictureReachesEveryButtonOfTheCommand)
{
    load_pages(8);
    IconPageEditor e;
    ASSERT_TRUE(e.start());
    e.put_button(70, e.button(61), nullptr);
    e.put_button(90, e.button(61), nullptr);
    e.put_button(110, e.button(61), nullptr);
    e.button(110)->dll_folder = host_string_assign(e.button(110)->dll_folder, "plugins\\other\\", nullptr, 0);
    IconButton* dragged = icon_button_copy(nullptr, e.button(61));
    OffscreenBitmap* picture = e.picture_of(61);
    IconPainter p;
    p.open(picture, dragged);
    p.choose(7);
    p.fill();
    p.keys[0] = "NEWKEY";
    p.label = "new label";
    p.apply(e, dragged, 61);  // through the preview: the source place keeps its hole
    for (int i : {70, 90}) {
        EXPECT_EQ(picture_colour(e, i), 0xFFFFFFu) << i;
        EXPECT_STREQ(e.button(i)->keys[2], "NEWKEY") << i;
        EXPECT_STREQ(e.button(i)->label, "new label") << i;
    }
    EXPECT_STREQ(e.button(61)->keys[2], "NEWKEY");
    EXPECT_EQ(picture_colour(e, 61), colour_of(61));
    EXPECT_NE(picture_colour(e, 110), 0xFFFFFFu);
    EXPECT_STREQ(e.button(110)->keys[2], "");
    offscreen_free(picture);
    icon_button_free(dragged);
}

TEST_F(IconEditorSessionTest, ThePainterOpensOnThePreviewAndOkAppliesOnFinish)
{
    load_pages(8);
    const int bx = 3 * l.page_width + 19 + 5, by = 32 + 19 + 5;  // button 65
    click_at(bx, by);
    click(l.preview);                                             // opens the painter
    click_at(l.palette.x + 16 + 4, l.palette.y + 8 * 7 + 4);      // entry 15, grey
    click_at(l.zoom_grid.x + 6 * 3 + 2, l.zoom_grid.y + 6 * 2 + 2);  // cell (3, 2)
    click(l.ok);
    click(l.finish);
    run(134);
    EXPECT_EQ(x->popup_bar->pages_changed, 1);
    const int px = 3 * 77 + 19 + 2 + 3, py = 19 + 2 + 2;
    EXPECT_EQ(x->popup_bar->image->dc->get_pixel(px, py) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(x->popup_bar->image->dc->get_pixel(px + 1, py) & 0xFFFFFF, colour_of(65));
}

}  // namespace
