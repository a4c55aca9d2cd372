/*
 * Edits a private 16 x 16 copy of a button's picture along with its label and three of its keys,
 * and changes the editor's pages only in apply(). open() takes two copies of the picture: painting
 * goes to one, and the other stays as it was for restore_original(). choose() and pick() set the
 * current colour that paint() and fill() write.
 */
#include "main/commands/iconpages/icon_painter.h"

#include <algorithm>

#include "main/base/host_strings.h"
#include "main/commands/iconpages/icon_page_editor.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/bars/icon_page_files.h"
#include "platform/gfx/device_context.h"

namespace {

constexpr int kSide = 16;

const char* icon_painter_text_of(const char* t) { return t != nullptr ? t : ""; }

// With no source picture the result stays white. Callers store the result back, since `into` is
// handed to offscreen_create.
OffscreenBitmap* copy_of(OffscreenBitmap* into, OffscreenBitmap* from)
{
    into = offscreen_create(into, kSide, kSide, 0xFFFFFF, OFFSCREEN_SAME_SIZE);
    if (into != nullptr && from != nullptr && from->dc != nullptr)
        into->dc->bit_blt(0, 0, kSide, kSide, from->dc, 0, 0, platform::BLT_SRCCOPY);
    return into;
}

}  // namespace

IconPainter::~IconPainter() { close(); }

// The current colour is not reset, so it carries over from one opening to the next.
void IconPainter::open(OffscreenBitmap* original, const IconButton* dragged)
{
    original_ = copy_of(original_, original);
    preview_ = copy_of(preview_, original);
    label = dragged != nullptr ? icon_painter_text_of(dragged->label) : "";
    // keys[0] to keys[2] here are the record's keys[2] to keys[4].
    for (int k = 0; k < 3; ++k) keys[k] = dragged != nullptr ? icon_painter_text_of(dragged->keys[2 + k]) : "";
}

void IconPainter::close()
{
    preview_ = offscreen_free(preview_);
    original_ = offscreen_free(original_);
}

uint32_t IconPainter::cell(int column, int row) const
{
    if (preview_ == nullptr) return 0;
    return preview_->dc->get_pixel(std::clamp(column, 0, 15), std::clamp(row, 0, 15)) & 0xFFFFFF;
}

void IconPainter::paint(int column, int row)
{
    if (preview_ != nullptr) preview_->dc->set_pixel(std::clamp(column, 0, 15), std::clamp(row, 0, 15), current_);
}

void IconPainter::pick(int column, int row)
{
    if (preview_ != nullptr) current_ = cell(column, row);
}

void IconPainter::choose(int entry)
{
    if (entry >= 0 && entry < 16) current_ = kPalette[entry];
}

void IconPainter::fill()
{
    if (preview_ == nullptr) return;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) preview_->dc->set_pixel(c, r, current_);
}

void IconPainter::restore_original()
{
    // Edited label and keys are kept; only the picture goes back.
    if (preview_ != nullptr) preview_ = copy_of(preview_, original_);
}

void IconPainter::apply(IconPageEditor& editor, IconButton* dragged, int skip) const
{
    if (dragged == nullptr) return;
    // The dragged record is updated first because the loop below copies its keys to the matching
    // buttons.
    dragged->label = host_string_assign(dragged->label, label.c_str(), nullptr, 0);
    for (int k = 0; k < 3; ++k) dragged->keys[2 + k] = host_string_assign(dragged->keys[2 + k], keys[k].c_str(), nullptr, 0);
    for (int i = 0; i < ICON_EDITOR_PAGES * 20; ++i) {
        IconButton* b = editor.button(i);
        if (!icon_buttons_same_command(b, dragged)) continue;
        // Only the picture is held back at `skip`; the label and keys still go there.
        if (i != skip && preview_ != nullptr) editor.draw_picture(i, preview_);
        b->label = host_string_assign(b->label, label.c_str(), nullptr, 0);
        // All five are copied, so a matching button's first two keys are replaced by the dragged
        // record's as well.
        for (int k = 0; k < 5; ++k) b->keys[k] = host_string_assign(b->keys[k], icon_painter_text_of(dragged->keys[k]), nullptr, 0);
    }
}
