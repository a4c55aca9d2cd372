/*
 * Runs the editor of the pop-up menu's icon pages as a loop over mouse clicks, in which buttons
 * and whole pages are picked up, carried and dropped, plug-in buttons are taken over and single
 * icons are painted. The command keeps its state in one EditorRun on its own stack and points
 * g_run at it, because the repaint and rubber-band hooks take no arguments. handle_click sorts a
 * click by the open painter first, then by the drag going on and the area hit, and its Outcome
 * tells the loop whether to go on. Edits are passed on with apply() only by the finish and
 * register buttons. The hooks and the drawing lock set before the loop must be undone after it.
 */
#include "main/commands/iconpages/icon_editor_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "main/commands/command_support.h"
#include "main/commands/iconpages/icon_editor_drawing.h"
#include "main/commands/iconpages/icon_painter.h"
#include "main/commands/iconpages/icon_page_editor.h"
#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/host/view/view_surface.h"
#include "main/shell/bars/icon_page_files.h"
#include "main/shell/view/view_redraw.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/device_context.h"
#include "platform/system/message_box.h"
#include "platform/text/ascii_case.h"

using namespace builtin_cmd;

namespace {

// Null text counts as empty, since a std::string must not be built from a null pointer.
const char* icon_editor_command_text_of(const char* t) { return t != nullptr ? t : ""; }

// Button stays set while the painter is open, because the painter works on the button that was
// picked up.
enum class Drag { None, Button, Page };

// The rubber-band mode that draws through the plug-in rubber-band hook.
constexpr int kDragRubber = 13;

// State of one run, used by the click handlers and, through g_run, by the hooks. It owns
// source_record, source_picture and hole; the first two are handed back in at each pick for reuse
// and freed when the run ends.
struct EditorRun {
    IconPageEditor editor;
    IconPainter painter;
    IconEditorView view;
    std::string dll_folder = "plugins\\standard\\";  // relative to the program folder
    std::string dll_name = "drawcmds";
    // True only after a load without error that gave at least one command; until then clicks on
    // the plug-in page are refused.
    bool dll_usable = false;
    Drag drag = Drag::None;
    // Button indices run over the pages, 20 to a page: page 2, cell 3 is 43. Plug-in buttons
    // follow the same rule from ICON_EDITOR_PLUGIN_PAGE * 20.
    int source = -1;          // button index, or page for a page drag
    // A plug-in button leaves no gap behind, so dropping the drag needs nothing put back.
    bool from_plugin = false;
    IconButton* source_record = nullptr;
    OffscreenBitmap* source_picture = nullptr;
    // Drawn over the place of a page button while that button is carried.
    OffscreenBitmap* hole = nullptr;
    // View pixels of the pick; a drop at exactly this point counts as a plain click on the button.
    long press_x = 0, press_y = 0;

    ~EditorRun()
    {
        icon_button_free(source_record);
        offscreen_free(source_picture);
        offscreen_free(hole);
    }
};

// Set only while the hooks are installed. It also keeps a second editor from starting inside the
// first.
EditorRun* g_run = nullptr;

// Runs at each repaint, so a resized view moves the editor. Clicks are measured from the origin
// stored here, that is, from where the editor was last drawn.
void recentre(EditorRun& run)
{
    icon_editor_origin(host_view_client_width(), host_view_client_height(), run.view.origin_x, run.view.origin_y);
    Xval* x = xv();
    x->button_control_x0 = run.view.origin_x;
    x->button_control_y0 = run.view.origin_y;
}

// The repaint hook while the editor runs (the drawing itself is locked out).
void draw_editor()
{
    if (g_run == nullptr) return;
    recentre(*g_run);
    // Read anew at each repaint, so a click that flips the switch needs no more than the loop's
    // usual redraw.
    g_run->view.full_colour = xv()->popup_full_color_sw == 1;
    icon_editor_draw(xv()->udraw_dc, g_run->editor, g_run->view);
}

void icon_editor_command_redraw() { view_redraw_all(); }

// The rubber-band hook while the editor runs: the dragged button's picture
// or the dragged page's frame follows the pointer.
void draw_drag()
{
    if (g_run == nullptr || g_run->drag == Drag::None) return;
    Xval* x = xv();
    if (x->view_bitmap == nullptr) return;
    const IconEditorLayout& l = g_run->editor.layout();
    // A page drag passes no picture; the figure then has only the page's width and height to go
    // by.
    OffscreenBitmap* picture = g_run->drag == Drag::Button ? g_run->source_picture : nullptr;
    icon_editor_draw_drag_figure(x->view_bitmap->dc, picture, static_cast<int>(std::lround(x->cursor_x)),
                                 static_cast<int>(std::lround(x->cursor_y)), l.page_width, l.page_height);
}

void notice() { t()->play_notice_sound(); }

// Redraws first so that the question stands over the current state of the pages. Only the answer 1
// is a yes. The page editor gets this same function through set_ask.
bool icon_editor_ask(const std::string& question)
{
    icon_editor_command_redraw();
    return t()->prompt_wait_input(question.c_str()) == 1;
}

// The red box with a cross over a picked button's place.
OffscreenBitmap* make_hole()
{
    OffscreenBitmap* b = offscreen_create(nullptr, 16, 16, 0xFFFFFF, OFFSCREEN_SAME_SIZE);
    if (b == nullptr || b->dc == nullptr) return b;
    for (int i = 0; i < 16; ++i) {
        for (int p : {0, 15}) {
            // The low byte of a colour is red, so 0x0000FF is pure red. Rows and columns 0 and 15
            // make the frame, 7 the cross.
            b->dc->set_pixel(i, p, 0x0000FF);
            b->dc->set_pixel(p, i, 0x0000FF);
        }
        b->dc->set_pixel(i, 7, 0x0000FF);
        b->dc->set_pixel(7, i, 0x0000FF);
    }
    return b;
}

void clear_info(EditorRun& run)
{
    run.view.info.clear();
    run.view.label.clear();
    for (std::string& k : run.view.keys) k.clear();
}

void show_info(EditorRun& run, const IconButton* b)
{
    run.view.info = std::string(icon_editor_command_text_of(b->dll_folder)) + icon_editor_command_text_of(b->dll_file) + "[" + icon_editor_command_text_of(b->name) + "]";
    run.view.label = icon_editor_command_text_of(b->label);
    for (int k = 0; k < 5; ++k) run.view.keys[k] = icon_editor_command_text_of(b->keys[k]);
}

// ---- the plug-in page ----

void fill_dll_list(EditorRun& run)
{
    // The folder is searched for "*.so", but names are shown with ".DLL": "drawcmds.so" is listed
    // as "drawcmds.DLL". choose_from_list relies on that four-character ending when it cuts the
    // name back.
    run.view.dll_names.clear();
    const std::string folder = platform::to_posix_path(std::string(xv()->exe_folder) + run.dll_folder);
    for (const platform::DirEntry& e : platform::list_matching(folder + "*.so")) {
        if (e.is_dir) continue;
        std::string name = e.name.substr(0, e.name.size() - 3);
        run.view.dll_names.push_back(name + ".DLL");
    }
}

void load_plugin_page(EditorRun& run)
{
    run.view.dll_path = run.dll_folder + run.dll_name + ".DLL";
    IconButton* records[XVAL_REGISTRATIONS] = {};
    // A page has 20 cells, and cell 0 of the plug-in page stands for the whole page, which leaves
    // 19 for commands.
    for (int k = 0; k < 19; ++k) records[k] = icon_button_reset(nullptr);
    const int count = t()->host_load_plugin_button_images(run.view.dll_path.c_str(), records);
    run.dll_usable = xv()->error_flag == 0 && count > 0;
    // After a failed load the page is set with a count of 0, so no buttons of the previous DLL are
    // offered under the new name.
    run.editor.set_plugin_page(records, run.dll_usable ? count : 0);
    // The records end here, so the editor must not lean on these pointers after set_plugin_page
    // returns.
    for (IconButton* b : records) icon_button_free(b);
    // Name and folder are remembered even when the load failed; the next run starts from them.
    t()->host_ini_write_string("m_sel_f_string", run.dll_name.c_str(), nullptr, nullptr);
    t()->host_ini_write_string("SOUTAI_PATH", run.dll_folder.c_str(), nullptr, nullptr);
}

void choose_from_list(EditorRun& run, int local_y)
{
    // Rows are 16 pixels high below a border of 1: local_y 0 to 16 gives item 0, 17 gives item 1.
    // A click below the last name is refused by the next check.
    const size_t item = static_cast<size_t>(std::max(local_y - 1, 0) / 16);
    if (item >= run.view.dll_names.size()) return notice();
    std::string name = run.view.dll_names[item];
    name = name.substr(0, name.size() - 4);
    if (platform::equal_ascii_nocase(name, run.dll_name)) return;
    run.dll_name = name;
    load_plugin_page(run);
}

// "ｵﾌﾟｼｮﾝ" or the path: the file dialog on the current DLL; a chosen
// ".DLL" (or the ".so" the name stands for) becomes the current one.
void choose_by_dialog(EditorRun& run)
{
    const std::string start = std::string(xv()->exe_folder) + run.dll_folder + run.dll_name + ".DLL";
    char* chosen = t()->file_show_common_dialog(nullptr, 1, "DLL", start.c_str(), "DLL(.dll)|*.dll;*.so|All(*.*)|*.*||",
                                                nullptr, nullptr, nullptr, nullptr, nullptr);
    if (chosen == nullptr) return;
    const std::string path = chosen;
    host_string_free(chosen);
    const size_t slash = path.rfind('\\');
    const size_t dot = path.rfind('.');
    // The last dot must come after the last backslash; in "C:\a.b\file" the dot belongs to a
    // folder, so the choice is refused.
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) return notice();
    const std::string extension = path.substr(dot);
    if (!platform::equal_ascii_nocase(extension, ".DLL") && !platform::equal_ascii_nocase(extension, ".so"))
        return notice();
    // The cut at slash + 1 keeps the closing backslash, which is needed because folder and name
    // are simply joined elsewhere.
    run.dll_folder = host_make_relative_path(xv()->exe_folder, path.substr(0, slash + 1).c_str());
    run.dll_name = path.substr(slash + 1, dot - slash - 1);
    load_plugin_page(run);
    fill_dll_list(run);
}

// ---- drags ----

void pick_button(EditorRun& run, int index, bool from_plugin, long px, long py)
{
    run.source = index;
    run.from_plugin = from_plugin;
    run.source_record = icon_button_copy(run.source_record, run.editor.button(index));
    // The picture must be fetched before the hole is drawn over its place; the other way round the
    // hole itself would be carried and later put back.
    run.source_picture = run.editor.picture_of(index, run.source_picture);
    if (!from_plugin) run.editor.draw_picture(index, run.hole);
    show_info(run, run.source_record);
    run.drag = Drag::Button;
    run.press_x = px;
    run.press_y = py;
}

void put_source_back(EditorRun& run)
{
    // Repaints the picture over the hole. A plug-in button left no hole, so nothing happens for
    // it.
    if (!run.from_plugin) run.editor.draw_picture(run.source, run.source_picture);
}

// Only forgets the drag. For a page button the caller has to fill the hole first, with
// put_source_back or a new picture.
void end_drag(EditorRun& run)
{
    run.drag = Drag::None;
    clear_info(run);
}

// A button drag's drop on a page button.  Returns true when the editor
// ends (a command was queued).
bool drop_on_button(EditorRun& run, int target, bool left, long px, long py)
{
    const IconButton* record = run.editor.button(target);
    if (target == run.source && !run.from_plugin) {
        put_source_back(run);
        // A left click twice on the same pixel runs the button instead of moving it. With an empty
        // first key, a right click or another pixel, the button is just put back.
        if (left && px == run.press_x && py == run.press_y && icon_editor_command_text_of(run.source_record->keys[0])[0] != '\0') {
            const std::string command = IconPageEditor::command_to_queue(run.source_record);
            if (!command.empty()) {
                t()->host_queue_command(command.c_str());
                return true;
            }
            t()->host_message_box(sj("このコマンドには＿(アンダーバー)の入った名前しかありません。"
                                     "＿の入っていない名前を追加してください。")
                                      .c_str(),
                                  "", platform::MB_OK_ONLY);
        }
        end_drag(run);
        return false;
    }
    // Left swaps two page buttons. The picture goes back first so that the swap moves it and not
    // the hole.
    if (left && !run.from_plugin) {
        put_source_back(run);
        run.editor.swap_buttons(run.source, target);
        end_drag(run);
        return false;
    }
    // Reached by a right drop of a page button and by both kinds of drop from the plug-in page.
    // These overwrite the target, so it must have passed the duplicate check against the buttons
    // of all pages; otherwise the notice sounds and the drag goes on.
    if (icon_button_is_duplicated(record, [&run] {
            static IconButton* list[ICON_EDITOR_PAGES * 20];
            // Filled again on each call, since earlier drops may have changed the buttons.
            for (int i = 0; i < ICON_EDITOR_PAGES * 20; ++i) list[i] = run.editor.button(i);
            return list;
        }(), ICON_EDITOR_PAGES * 20)) {
        if (!run.from_plugin) put_source_back(run);
        run.editor.put_button(target, run.source_record, run.source_picture);
        end_drag(run);
        return false;
    }
    notice();
    return false;
}

void scroll_by(EditorRun& run, int step) { run.editor.scroll_to(run.editor.scroll_row() + step); }

// A click on the scroll column; false when it missed it.
bool scroll_click(EditorRun& run, const IconEditorLayout& l, int lx, int ly, bool left)
{
    // The right button turns the direction round. A click on the track counts like one on the down
    // arrow, one step whatever its height.
    if (l.scroll_up.contains(lx, ly)) {
        scroll_by(run, left ? -1 : 1);
    } else if (l.scroll_track.contains(lx, ly) || l.scroll_down.contains(lx, ly)) {
        scroll_by(run, left ? 1 : -1);
    } else {
        return false;
    }
    return true;
}

// Finish and Quit both end the loop in the same way; what sets them apart, the apply() call, is
// done before Finish is returned.
enum class Outcome { Go, Finish, Quit };

// A text field of the painter edited in the host's edit box.
void edit_field(EditorRun& run, const EditorRect& r, std::string& text)
{
    char* start = host_string_assign(nullptr, text.c_str(), nullptr, 0);
    // The field is given relative to the editor, the edit box wants view coordinates, hence the
    // added origin. A null result leaves the text as it was.
    char* typed = t()->input_text_in_edit_box(start, run.view.origin_x + r.x, run.view.origin_y + r.y, r.width,
                                               r.height);
    if (typed != nullptr) {
        text = typed;
        host_string_free(typed);
    }
}

// A click while the painter is open.
void painter_click(EditorRun& run, int lx, int ly, bool left)
{
    IconPainter& p = run.painter;
    const IconEditorLayout& l = run.editor.layout();
    if (l.zoom_grid.contains(lx, ly)) {
        // An icon pixel is drawn 6 x 6 here: a click 13 pixels right of the grid's edge is column
        // 2.
        const int c = (lx - l.zoom_grid.x) / 6, r = (ly - l.zoom_grid.y) / 6;
        if (left)
            p.paint(c, r);
        else
            p.pick(c, r);
    } else if (l.palette.contains(lx, ly)) {
        // Colours run down the columns, eight to each, in cells of 16 x 8: a click 20 right and 17
        // down gives 1 * 8 + 2 = 10.
        p.choose(((lx - l.palette.x) / 16) * 8 + (ly - l.palette.y) / 8);
    } else if (l.swatch.contains(lx, ly)) {
        if (!left) p.fill();
    } else if (l.org.contains(lx, ly)) {
        if (left) p.restore_original();
    } else if (l.preview.contains(lx, ly)) {
        if (!left) return;
        // Applied with the drag going on: the source place keeps the hole.
        p.apply(run.editor, run.source_record, run.source);
        run.source_picture = run.editor.picture_of(run.source, run.source_picture);
        // The source place still shows the hole, so what picture_of has just read is covered with
        // the painted icon, which is what the drag carries on with.
        if (p.preview() != nullptr)
            run.source_picture->dc->bit_blt(0, 0, 16, 16, p.preview()->dc, 0, 0, platform::BLT_SRCCOPY);
        show_info(run, run.source_record);
        p.close();
    } else if (l.ok.contains(lx, ly)) {
        if (!left) return;
        // With -1 no place is kept as a hole, as the drag ends here too.
        p.apply(run.editor, run.source_record, -1);
        p.close();
        end_drag(run);
    } else if (l.cancel.contains(lx, ly)) {
        if (!left) return;
        put_source_back(run);
        p.close();
        end_drag(run);
    } else if (l.label_field.contains(lx, ly)) {
        edit_field(run, l.label_field, p.label);
    } else if (l.key_fields[2].contains(lx, ly) || l.key_fields[3].contains(lx, ly) || l.key_fields[4].contains(lx, ly)) {
        // The painter's keys 0 to 2 sit in fields 2 to 4 of the layout.
        const int k = l.key_fields[2].contains(lx, ly) ? 0 : (l.key_fields[3].contains(lx, ly) ? 1 : 2);
        edit_field(run, l.key_fields[2 + k], p.keys[k]);
    } else if (l.dll_list.contains(lx, ly) && left) {
        choose_from_list(run, ly - l.dll_list.y);
    } else if ((l.option_button.contains(lx, ly) || l.dll_path.contains(lx, ly)) && left) {
        choose_by_dialog(run);
    } else {
        notice();
    }
}

Outcome handle_click(EditorRun& run, int lx, int ly, bool left, long px, long py)
{
    IconPageEditor& e = run.editor;
    const IconEditorLayout& l = e.layout();
    // An open painter takes all clicks, so nothing below can change the pages under the button it
    // edits.
    if (run.painter.is_open()) {
        painter_click(run, lx, ly, left);
        return Outcome::Go;
    }
    // Comes before the drag branches so that pages out of view can be scrolled to with a button or
    // page in hand.
    if (scroll_click(run, l, lx, ly, left)) return Outcome::Go;
    if (run.drag == Drag::Button && l.preview.contains(lx, ly)) {
        // A button from the pages dropped on the preview opens the painter.
        if (run.from_plugin)
            notice();
        else
            run.painter.open(run.source_picture, run.source_record);
        return Outcome::Go;
    }
    if (l.page_area.contains(lx, ly)) {
        const PageHit hit = icon_editor_page_hit(l, e.scroll_row(), lx, ly);
        if (run.drag == Drag::Page) {
            // A page lands only on a number strip, where the mouse button and the quarter hit are
            // passed on to drop_page. Elsewhere in the page area a right click gives the drag up.
            if (hit.code == PageHitCode::NumberStrip) {
                e.drop_page(run.source, hit.page, left, hit.quarter);
                run.drag = Drag::None;
            } else if (!left) {
                run.drag = Drag::None;
            } else {
                notice();
            }
            return Outcome::Go;
        }
        if (run.drag == Drag::Button) {
            if (hit.code != PageHitCode::Button) {
                notice();
                return Outcome::Go;
            }
            return drop_on_button(run, hit.button, left, px, py) ? Outcome::Quit : Outcome::Go;
        }
        switch (hit.code) {
        case PageHitCode::OnOffStrip: e.toggle_page(hit.page); break;
        case PageHitCode::NumberStrip:
            if (left) {
                run.drag = Drag::Page;
                run.source = hit.page;
            } else if (icon_editor_ask(sj("ページ内の全てのアイコン削除"))) {
                e.delete_page_buttons(hit.page);
            }
            break;
        case PageHitCode::Button:
            if (left)
                pick_button(run, hit.button, false, px, py);
            else
                e.delete_button(hit.button);
            break;
        default: notice(); break;
        }
        return Outcome::Go;
    }
    if (l.plugin_page.contains(lx, ly)) {
        // A plug-in button goes back by a click on its own page. A page button stays in hand, as
        // it still has a hole to fill.
        if (run.drag == Drag::Button) {
            if (run.from_plugin) end_drag(run);
            return Outcome::Go;
        }
        if (run.drag == Drag::Page) {
            if (!left) run.drag = Drag::None;
            else notice();
            return Outcome::Go;
        }
        if (!left) return Outcome::Go;
        // Cells count along the rows of four: one pitch right and two down is 1 + 2 * 4 = 9.
        // Commands have cells 1 to the count, so a cell equal to the count is still valid.
        const int cell = (lx - l.plugin_page.x) / l.pitch + ((ly - l.plugin_page.y) / l.pitch) * 4;
        if (!run.dll_usable || cell > e.plugin_command_count()) {
            notice();
        } else if (cell == 0) {
            run.drag = Drag::Page;
            run.source = ICON_EDITOR_PLUGIN_PAGE;
        } else {
            pick_button(run, ICON_EDITOR_PLUGIN_PAGE * 20 + cell, true, px, py);
        }
        return Outcome::Go;
    }
    if (run.drag == Drag::Button) {
        // Outside the pages only a plug-in button can be let go with a right click; a page button
        // has to be dropped on a page or the preview.
        if (!left && run.from_plugin) {
            end_drag(run);
        } else {
            notice();
        }
        return Outcome::Go;
    }
    if (run.drag == Drag::Page) {
        if (!left) run.drag = Drag::None;
        else notice();
        return Outcome::Go;
    }
    if (l.dll_list.contains(lx, ly)) {
        if (left) choose_from_list(run, ly - l.dll_list.y);
        return Outcome::Go;
    }
    if (l.option_button.contains(lx, ly) || l.dll_path.contains(lx, ly)) {
        if (left) choose_by_dialog(run);
        return Outcome::Go;
    }
    if (l.finish.contains(lx, ly) && left) {
        // The edits are applied before the on/off states are written, so those are written after
        // the pages have taken them over.
        e.apply();
        icon_pages_write_on_off();
        return Outcome::Finish;
    }
    if (l.quit.contains(lx, ly) && left) return Outcome::Quit;
    if (l.register_pages.contains(lx, ly) && left) {
        if (!icon_editor_ask(sj("登録します。"))) return Outcome::Go;
        // Applies and saves but keeps the editor open, also after a failed save, which is reported
        // with the text made from the path.
        e.apply();
        std::string failed;
        if (icon_pages_save(xv()->popup_bar->image, &failed) != 1)
            t()->host_message_box(icon_pages_save_failed_text(failed).c_str(), sj("エラー").c_str(),
                                  platform::MB_OK_ONLY | platform::MB_ICON_ERROR);
        return Outcome::Go;
    }
    if (l.full_colour.contains(lx, ly) && left) {
        xv()->popup_full_color_sw = xv()->popup_full_color_sw == 1 ? 0 : 1;
        return Outcome::Go;
    }
    // Tested after the controls, so it catches clicks inside the frame that hit none of them.
    // Beyond the frame a right click quits without applying.
    if (l.frame.contains(lx, ly)) {
        notice();
        return Outcome::Go;
    }
    if (!left) return Outcome::Quit;
    notice();
    return Outcome::Go;
}

}  // namespace

// Centres the editor; a view 100 pixels wider than it gives x = 50. In a smaller view the origin
// stops at 0, which keeps the top left part visible.
void icon_editor_origin(int view_width, int view_height, int& x, int& y)
{
    x = std::max((view_width - ICON_EDITOR_WIDTH) / 2, 0);
    y = std::max((view_height - ICON_EDITOR_HEIGHT) / 2, 0);
}

void cmd_icon_page_editor()
{
    Xval* x = xv();
    // Refuses a start while an editor is already running, which would overwrite g_run and the kept
    // hooks.
    if (x == nullptr || g_run != nullptr) return;
    EditorRun run;
    // A failed start leaves before any hook or lock is set, so there is nothing to undo.
    if (!run.editor.start()) {
        t()->host_message_box(sj("アイコンページの絵が 16 x 16 ではないため、編集できません。").c_str(), "",
                              platform::MB_OK_ONLY);
        return;
    }
    run.editor.set_ask(icon_editor_ask);
    run.view.painter = &run.painter;
    run.hole = make_hole();
    run.editor.scroll_to(static_cast<int>(t()->host_ini_read_double("c134_start_block", nullptr, nullptr, 0)));
    char text[512];
    t()->host_ini_read_string("SOUTAI_PATH", text, sizeof text, nullptr, nullptr, run.dll_folder.c_str());
    run.dll_folder = text;
    // Folder and file name are joined without a separator, so a stored folder must end in a
    // backslash. An empty one stays empty and means the program folder itself.
    if (!run.dll_folder.empty() && run.dll_folder.back() != '\\') run.dll_folder += '\\';
    t()->host_ini_read_string("m_sel_f_string", text, sizeof text, nullptr, nullptr, run.dll_name.c_str());
    run.dll_name = text;

    t()->host_refresh_panels();
    PluginHooks& hooks = host_plugin_hooks();
    const PluginHookFn kept_draw = hooks.udraw, kept_rubber_hook = hooks.ussr;
    hooks.udraw = draw_editor;
    hooks.ussr = draw_drag;
    g_run = &run;
    x->drawing_locked = 1;
    const int kept_track = x->track_kind, kept_cursor = x->cursor_kind, kept_rubber = x->rubber_kind;

    load_plugin_page(run);
    fill_dll_list(run);
    icon_editor_command_redraw();
    for (;;) {
        // While a button or page is dragged it follows the pointer.
        set_input(4, 1, run.drag != Drag::None ? kDragRubber : 0);
        t()->host_wait_input_loop();
        // The program's exit or another pending command ends the editor without applying the
        // edits.
        if (host_exit_requested() || x->command_pending == 1) break;
        const bool left = x->input_result == 1;
        if (x->input_result != 1 && x->input_result != 2) continue;
        const long px = std::lround(x->cursor_x), py = std::lround(x->cursor_y);
        const int lx = static_cast<int>(px) - run.view.origin_x, ly = static_cast<int>(py) - run.view.origin_y;
        const Outcome outcome = handle_click(run, lx, ly, left, px, py);
        if (outcome != Outcome::Go) break;
        icon_editor_command_redraw();
    }

    // Every way out unlocks the drawing and puts the view back.
    t()->host_ini_write_double("c134_start_block", run.editor.scroll_row(), nullptr, nullptr);
    t()->host_ini_write_double("BUTTON_CONTROL_X0", run.view.origin_x, nullptr, nullptr);
    t()->host_ini_write_double("BUTTON_CONTROL_Y0", run.view.origin_y, nullptr, nullptr);
    // Cleared before run goes out of scope, so the hooks cannot reach a dead object. The old hooks
    // must be back before the redraw below, or the ordinary drawing would not be painted.
    g_run = nullptr;
    hooks.udraw = kept_draw;
    hooks.ussr = kept_rubber_hook;
    x->drawing_locked = 0;
    x->track_kind = kept_track;
    x->cursor_kind = kept_cursor;
    x->rubber_kind = kept_rubber;
    icon_editor_command_redraw();
    // The floating bars come back, the pop-up menu where it was.
    if (x->popup_bar != nullptr) {
        // The cursor is borrowed to give the panel call a place just outside the menu's top left
        // corner, then gets its own position back.
        const double cx = x->cursor_x, cy = x->cursor_y;
        x->cursor_x = x->popup_bar->x - 1;
        x->cursor_y = x->popup_bar->y - 1;
        t()->host_panel_at_cursor();
        x->cursor_x = cx;
        x->cursor_y = cy;
    }
}
