// The icon-page editor's working state, apart from its drawing and input:
// a private copy of the 32 pages (buttons and pictures) and the plug-in
// page, the page flags and the scroll row, and the edits on them (delete,
// swap, copy and move buttons and pages).  Nothing reaches the live pop-up
// menu before apply().
//
// Questions are asked through `ask` (a left click answers yes); headless
// callers answer them from a script.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "main/commands/iconpages/icon_editor_layout.h"
#include "main/host/table/xval.h"

class IconPageEditor {
public:
    using Ask = std::function<bool(const std::string& question_cp932)>;

    IconPageEditor();
    ~IconPageEditor();
    IconPageEditor(const IconPageEditor&) = delete;
    IconPageEditor& operator=(const IconPageEditor&) = delete;

    // Copies the live pages (their pitch must be ICON_EDITOR_PITCH); false
    // when the pop-up menu has pages of another size or none.
    bool start();
    void set_ask(Ask ask) { ask_ = std::move(ask); }

    const IconEditorLayout& layout() const { return layout_; }
    IconButton* button(int index) const;
    OffscreenBitmap* strip() const { return strip_; }
    // The picture of a button (its place in the page strip) into a new or
    // given 16 x 16 bitmap; where button `index`'s picture lies.
    OffscreenBitmap* picture_of(int index, OffscreenBitmap* into = nullptr) const;
    void picture_place(int index, int& x, int& y) const;
    void draw_picture(int index, OffscreenBitmap* picture);

    int scroll_row() const { return scroll_row_; }
    // Row kept within 0..2.
    void scroll_to(int row);
    bool page_on(int page) const { return page >= 0 && page < ICON_EDITOR_PAGES && flags_[page] != 0; }
    void toggle_page(int page);

    // Deleting one button: empty or duplicated buttons are cleared; the last
    // button of a built-in command stays; the last of a plug-in command is
    // cleared after the question.  True when cleared.
    bool delete_button(int index);
    // Deletes buttons 1 to 19 of a page one by one (button 0 stays).
    void delete_page_buttons(int page);
    void swap_buttons(int a, int b);
    // Copies a record and its picture onto a button.
    void put_button(int index, const IconButton* record, OffscreenBitmap* picture);
    // Swaps buttons 1 to 19 of two pages (button 0 stays in place).
    void swap_pages(int s, int t);
    // Copies all 20 buttons of page s over page t; targets holding another
    // command are asked for (asking nothing when `quiet`).
    void copy_page(int s, int t, bool quiet = false);
    // Moves page s to position t; the plug-in page (32) is first copied over
    // page 31, after a question when page 31 holds buttons.  False when the
    // question was refused.
    bool move_page(int s, int t);
    // A page dropped on page t's number strip: left click on the left or
    // right quarter moves it before or after t, in the middle swaps (real
    // pages); a right click, or the plug-in page in the middle, copies.
    void drop_page(int s, int t, bool left_click, int quarter);

    // A button dropped back on its own place: the command string to queue
    // (the first key without "_", with "_" appended), or empty when every
    // key holds "_" (or key 1 is empty).
    static std::string command_to_queue(const IconButton* button);

    // The live menu gets the working pages: page count = 1 + the last page
    // holding a button besides its button 0 (at least 1), pictures, buttons,
    // flags; the tool bars are marked for rebuilding.
    void apply();
    // The page count apply() would give.
    int pages_in_use() const;

    // The plug-in page: record 640 the page-switch template, then the
    // given commands (at most 19) with their pictures.
    void set_plugin_page(IconButton* const* records, int count);
    int plugin_command_count() const { return plugin_count_; }

private:
    void clear_button(int index);
    bool page_holds_buttons(int page) const;

    IconEditorLayout layout_;
    std::array<IconButton*, ICON_EDITOR_BUTTONS> buttons_{};
    std::array<int, ICON_EDITOR_PAGES> flags_{};
    OffscreenBitmap* strip_ = nullptr;
    OffscreenBitmap* empty_picture_ = nullptr;
    IconButton* switch_template_ = nullptr;
    int scroll_row_ = 0;
    int plugin_count_ = 0;
    Ask ask_;
};
