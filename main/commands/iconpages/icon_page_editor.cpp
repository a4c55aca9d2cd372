/*
 * Keeps a private copy of the pop-up menu's pages and edits it until apply writes it back. Records
 * and pictures live apart: buttons_ holds one record per cell, while strip_ holds the pixels of
 * all pages side by side, the plug-in page last. A button index addresses both, so an edit must
 * change record and picture together. start must succeed before the edits, since it creates the
 * strip and the records they work on. Page operations are built from button operations, and
 * deletions pass through delete_button, which guards the last button of a command.
 */
#include "main/commands/iconpages/icon_page_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "main/host/state/host_state.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/bars/icon_page_files.h"
#include "main/shell/bars/icon_pages.h"
#include "platform/gfx/device_context.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

constexpr int kPicture = ICON_EDITOR_PITCH - 3;
// Indexes from here up belong to the plug-in page, which is neither deleted from nor written back
// by apply.
constexpr int kWorkingPageButtons = ICON_EDITOR_PAGES * 20;  // 640

const char* icon_page_editor_text_of(const char* t) { return t != nullptr ? t : ""; }

// A null text equals an empty one, so records that leave a field unset compare alike.
bool icon_page_editor_same_text(const char* a, const char* b) { return platform::equal_ascii_nocase(icon_page_editor_text_of(a), icon_page_editor_text_of(b)); }

void blit(OffscreenBitmap* to, int x, int y, int w, int h, OffscreenBitmap* from, int sx, int sy)
{
    if (to == nullptr || from == nullptr || to->dc == nullptr || from->dc == nullptr) return;
    to->dc->bit_blt(x, y, w, h, from->dc, sx, sy, platform::BLT_SRCCOPY);
}

// The format is converted before the name goes in, because the name is inserted as it stands. Only
// the first "%s" is replaced and a percent sign in the name has no effect.
std::string with_command(const char* utf8_format, const IconButton* b)
{
    std::string text = platform::utf8_to_cp932(utf8_format);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, icon_page_editor_text_of(b != nullptr ? b->name : nullptr));
    return text;
}

}  // namespace

IconPageEditor::IconPageEditor() : layout_(icon_editor_layout(ICON_EDITOR_PITCH)) {}

IconPageEditor::~IconPageEditor()
{
    for (IconButton*& b : buttons_) b = (icon_button_free(b), nullptr);
    icon_button_free(switch_template_);
    offscreen_free(strip_);
    offscreen_free(empty_picture_);
}

// Null for an index out of range. The record stays owned by the editor, and edits may replace it.
IconButton* IconPageEditor::button(int index) const
{
    return index >= 0 && index < ICON_EDITOR_BUTTONS ? buttons_[static_cast<size_t>(index)] : nullptr;
}

// Button 362 is page 18, cell 2: x = 18 * 77 + 2 * 19 + 2 = 1426, y = 2. The index is not checked
// here.
void IconPageEditor::picture_place(int index, int& x, int& y) const
{
    const int page = index / 20, cell = index % 20;
    x = page * layout_.page_width + (cell % 4) * layout_.pitch + 2;
    y = (cell / 4) * layout_.pitch + 2;
}

// Callers must go on with the returned pointer; when they passed no bitmap it is theirs to free,
// as swap_buttons does.
OffscreenBitmap* IconPageEditor::picture_of(int index, OffscreenBitmap* into) const
{
    into = offscreen_create(into, kPicture, kPicture, 0xFFFFFF, OFFSCREEN_SAME_SIZE);
    int x = 0, y = 0;
    picture_place(index, x, y);
    blit(into, 0, 0, kPicture, kPicture, strip_, x, y);
    return into;
}

// Changes pixels only; the record is the caller's business. A null picture draws the empty one.
void IconPageEditor::draw_picture(int index, OffscreenBitmap* picture)
{
    if (index < 0 || index >= ICON_EDITOR_BUTTONS) return;
    int x = 0, y = 0;
    picture_place(index, x, y);
    blit(strip_, x, y, kPicture, kPicture, picture != nullptr ? picture : empty_picture_, 0, 0);
}

bool IconPageEditor::start()
{
    Xval* x = host_xval();
    FloatBar* popup = x != nullptr ? x->popup_bar : nullptr;
    // The strip is copied pixel for pixel from the live image, so another pitch would put each
    // picture in the wrong place.
    if (popup == nullptr || popup->image == nullptr || popup->page_count < 1 ||
        popup->button_pitch != ICON_EDITOR_PITCH)
        return false;
    const int W = layout_.page_width, H = layout_.page_height;
    strip_ = offscreen_create(strip_, W * (ICON_EDITOR_PAGES + 1), H, 0xFFFFFF, OFFSCREEN_SAME_SIZE);
    empty_picture_ = icon_empty_button_picture(empty_picture_, kPicture);
    if (strip_ == nullptr || empty_picture_ == nullptr) return false;
    // Empty page images everywhere, then the live pages over the first ones.
    for (int i = 0; i < ICON_EDITOR_BUTTONS; ++i) draw_picture(i, empty_picture_);
    const int live_pages = std::min(popup->page_count, ICON_EDITOR_PAGES);
    blit(strip_, 0, 0, live_pages * W, H, popup->image, 0, 0);
    // Pages and records are limited separately: the menu's image bounds what is copied as pixels,
    // the number of buttons in use bounds the records.
    const int live = std::min(icon_buttons_in_use(), kWorkingPageButtons);
    for (int i = 0; i < ICON_EDITOR_BUTTONS; ++i) {
        buttons_[static_cast<size_t>(i)] = icon_button_reset(buttons_[static_cast<size_t>(i)]);
        if (i < live && x->icon_buttons[i] != nullptr)
            buttons_[static_cast<size_t>(i)] = icon_button_copy(buttons_[static_cast<size_t>(i)], x->icon_buttons[i]);
    }
    // Flags are reduced to 0 or 1 because toggle_page flips them with exclusive or. Pages the menu
    // does not have yet start switched on.
    for (int k = 0; k < ICON_EDITOR_PAGES; ++k) flags_[static_cast<size_t>(k)] = k < live_pages ? (popup->page_enabled[k] == 0 ? 0 : 1) : 1;
    // The page-switch button (key 1 "J1") with its picture.
    switch_template_ = icon_button_reset(switch_template_);
    switch_template_->kind = switch_template_->flag = 0;
    for (int i = 0; i < live; ++i) {
        const IconButton* b = x->icon_buttons[i];
        if (b == nullptr || !icon_page_editor_same_text(b->keys[0], "J1")) continue;
        switch_template_ = icon_button_copy(switch_template_, b);
        switch_template_->image = offscreen_free(switch_template_->image);
        // The picture is cut from the strip, so this has to follow the copy of the live image. The
        // first "J1" button found serves as template.
        switch_template_->image = picture_of(i);
        break;
    }
    // Comes last because it puts the template on the plug-in page's first button.
    set_plugin_page(nullptr, 0);
    return true;
}

// 32 pages make four rows of eight and two are shown, so the first row can be 0, 1 or 2.
void IconPageEditor::scroll_to(int row) { scroll_row_ = std::clamp(row, 0, 2); }

void IconPageEditor::toggle_page(int page)
{
    if (page >= 0 && page < ICON_EDITOR_PAGES) flags_[static_cast<size_t>(page)] ^= 1;
}

// Resets record and picture together. The index is not checked; callers do that.
void IconPageEditor::clear_button(int index)
{
    IconButton*& b = buttons_[static_cast<size_t>(index)];
    b = icon_button_reset(b);
    b->kind = b->flag = 0;
    draw_picture(index, empty_picture_);
}

bool IconPageEditor::delete_button(int index)
{
    if (index < 0 || index >= kWorkingPageButtons) return false;
    const IconButton* b = buttons_[static_cast<size_t>(index)];
    // Copies are looked for among the 640 working buttons only, so a command that is otherwise
    // just on the plug-in page counts as the last one.
    if (icon_button_is_duplicated(b, buttons_.data(), kWorkingPageButtons)) {
        clear_button(index);
        return true;
    }
    // Every built-in command keeps one button.
    if (b->kind == 0) return false;
    // Without a question handler the answer counts as no and the button stays.
    if (ask_ && ask_(with_command("最後のアイコンです。削除？ [%s]", b))) {
        clear_button(index);
        return true;
    }
    return false;
}

void IconPageEditor::delete_page_buttons(int page)
{
    if (page < 0 || page >= ICON_EDITOR_PAGES) return;
    // Each deletion sees the result of the one before: of two copies on this page, with none
    // elsewhere, the first goes as a duplicate and the second is then treated as the last.
    for (int k = 1; k < 20; ++k) delete_button(page * 20 + k);
}

void IconPageEditor::swap_buttons(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= ICON_EDITOR_BUTTONS || b >= ICON_EDITOR_BUTTONS) return;
    // Both pictures are taken out before either is drawn, since they share the strip and the first
    // drawing would destroy the other's source. The records just trade pointers.
    OffscreenBitmap* pa = picture_of(a);
    OffscreenBitmap* pb = picture_of(b);
    std::swap(buttons_[static_cast<size_t>(a)], buttons_[static_cast<size_t>(b)]);
    draw_picture(a, pb);
    draw_picture(b, pa);
    offscreen_free(pa);
    offscreen_free(pb);
}

void IconPageEditor::put_button(int index, const IconButton* record, OffscreenBitmap* picture)
{
    if (index < 0 || index >= ICON_EDITOR_BUTTONS) return;
    IconButton*& b = buttons_[static_cast<size_t>(index)];
    // A record put on its own place would be copied onto itself; nothing is done then, not even
    // the picture.
    if (record == b) return;
    b = icon_button_copy(b, record);
    draw_picture(index, picture);
}

// The on/off flags are not exchanged: they belong to the position, not to the buttons.
void IconPageEditor::swap_pages(int s, int t)
{
    if (s == t) return;
    for (int k = 1; k < 20; ++k) swap_buttons(s * 20 + k, t * 20 + k);
}

void IconPageEditor::copy_page(int s, int t, bool quiet)
{
    if (s == t || s < 0 || t < 0 || s > ICON_EDITOR_PLUGIN_PAGE || t >= ICON_EDITOR_PAGES) return;
    // Unlike swap_pages this includes button 0.
    for (int k = 0; k < 20; ++k) {
        const int from = s * 20 + k, to = t * 20 + k;
        const IconButton* source = buttons_[static_cast<size_t>(from)];
        const IconButton* target = buttons_[static_cast<size_t>(to)];
        // A target holding another command is overwritten only when the
        // user agrees and it may be deleted (a built-in command keeps its
        // last button).
        const bool other = !icon_button_is_empty(target) &&
                           !(icon_page_editor_same_text(target->name, source->name) && icon_page_editor_same_text(target->dll_file, source->dll_file) &&
                             icon_page_editor_same_text(target->dll_folder, source->dll_folder));
        if (other && !quiet) {
            // A refusal skips this one button and the copy goes on, so a page may end up partly
            // copied. Agreeing can lead to a second question from delete_button when the target is
            // the last of a plug-in command. With quiet set, neither the question nor that guard
            // applies.
            if (!ask_ || !ask_(with_command("すでにコマンドがあります。かぶせていいですか？ [%s]", target))) continue;
            if (!delete_button(to)) continue;
        }
        OffscreenBitmap* picture = picture_of(from);
        put_button(to, source, picture);
        offscreen_free(picture);
    }
}

// A "J1" on button 0 does not count, but one anywhere else on the page does.
bool IconPageEditor::page_holds_buttons(int page) const
{
    for (int k = 0; k < 20; ++k) {
        const IconButton* b = buttons_[static_cast<size_t>(page * 20 + k)];
        if (icon_button_is_empty(b)) continue;
        if (k == 0 && icon_page_editor_same_text(b->keys[0], "J1")) continue;  // the page's own switch
        return true;
    }
    return false;
}

bool IconPageEditor::move_page(int s, int t)
{
    if (s < 0 || s > ICON_EDITOR_PLUGIN_PAGE || t < 0 || t >= ICON_EDITOR_PAGES) return false;
    if (s == ICON_EDITOR_PLUGIN_PAGE) {
        const int last = ICON_EDITOR_PAGES - 1;
        if (page_holds_buttons(last) &&
            (!ask_ || !ask_(platform::utf8_to_cp932("最後のページ（32）のアイコンは失われます。よろしいですか？"))))
            return false;
        // Page 31 is overwritten and then carried to t like any other page, so its old buttons are
        // lost and pages t to 30 move up by one.
        copy_page(s, last, true);
        s = last;
    }
    // Swapping with one neighbour at a time keeps the order of the pages in between: moving 2 to 5
    // brings old pages 3, 4 and 5 to 2, 3 and 4.
    while (s != t) {
        const int step = t > s ? 1 : -1;
        swap_pages(s, s + step);
        s += step;
    }
    return true;
}

void IconPageEditor::drop_page(int s, int t, bool left_click, int quarter)
{
    if (left_click && quarter < 0)
        move_page(s, s < t ? t - 1 : t);
    else if (left_click && quarter > 0)
        move_page(s, t < s ? t + 1 : t);
    else if (left_click && s < ICON_EDITOR_PAGES)
        swap_pages(s, t);
    else
        copy_page(s, t);
}

// With keys "A_B" and "J5" the result is "J5_": the first key is passed over for its "_". An empty
// first key ends the search at once, whatever the others hold.
std::string IconPageEditor::command_to_queue(const IconButton* b)
{
    if (b == nullptr || icon_page_editor_text_of(b->keys[0])[0] == '\0') return "";
    for (const char* key : b->keys) {
        const std::string k = icon_page_editor_text_of(key);
        if (!k.empty() && k.find('_') == std::string::npos) return k + "_";
    }
    return "";
}

int IconPageEditor::pages_in_use() const
{
    int count = 1;
    // Empty pages in between are kept: buttons on pages 0 and 4 alone give 5.
    for (int page = 0; page < ICON_EDITOR_PAGES; ++page)
        if (page_holds_buttons(page)) count = page + 1;
    return count;
}

void IconPageEditor::apply()
{
    Xval* x = host_xval();
    FloatBar* popup = x != nullptr ? x->popup_bar : nullptr;
    if (popup == nullptr || strip_ == nullptr) return;
    const int count = pages_in_use();
    const int W = layout_.page_width, H = layout_.page_height;
    // popup->image is read for the copy only after this call, so the pages go into the bitmap the
    // menu has after resizing.
    host_resize_panel(popup, W, H, count + 1);
    popup->button_pitch = layout_.pitch;
    popup->button_image_size = kPicture;
    popup->button_count = count * 20;
    blit(popup->image, 0, 0, count * W, H, strip_, 0, 0);
    // Records are copied, so the editor keeps its own. Live ones past the last used page are freed
    // and set to null, leaving none from a longer menu behind.
    for (int i = 0; i < XVAL_ICON_BUTTONS; ++i) {
        if (i < count * 20)
            x->icon_buttons[i] = icon_button_copy(x->icon_buttons[i], buttons_[static_cast<size_t>(i)]);
        else
            x->icon_buttons[i] = (icon_button_free(x->icon_buttons[i]), nullptr);
    }
    for (int k = 0; k < count && k < FLOAT_BAR_PAGES; ++k) popup->page_enabled[k] = flags_[static_cast<size_t>(k)];
    popup->page_count = count;
    // The page being shown may have been dropped; the menu then falls back to the first.
    if (popup->page >= count) popup->page = 0;
    popup->pages_changed = 1;
}

void IconPageEditor::set_plugin_page(IconButton* const* records, int count)
{
    const int base = ICON_EDITOR_PLUGIN_PAGE * 20;
    // All 20 places are cleared first, otherwise a shorter list would leave commands of the
    // previous plug-in behind.
    for (int k = 0; k < 20; ++k) clear_button(base + k);
    if (switch_template_ != nullptr) put_button(base, switch_template_, switch_template_->image);
    plugin_count_ = std::clamp(count, 0, 19);
    // Command k goes to button 641 + k, after the page switch. A null record leaves its place
    // empty but still counts in plugin_count_.
    for (int k = 0; k < plugin_count_; ++k)
        if (records != nullptr && records[k] != nullptr) put_button(base + 1 + k, records[k], records[k]->image);
}
