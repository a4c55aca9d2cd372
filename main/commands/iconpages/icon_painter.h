// The picture painter of the icon-page editor: a 16 x 16 picture painted
// cell by cell with a 16-colour palette, shown enlarged in a grid, with the
// button's label and keys 3 to 5 edited beside it.  What it applies goes to
// every working button of the same command.
#pragma once

#include <cstdint>
#include <string>

#include "main/host/table/xval.h"

class IconPageEditor;

class IconPainter {
public:
    // COLORREF values; entry = column x 8 + row.
    static constexpr uint32_t kPalette[16] = {0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00,
                                              0x00FFFF, 0xFFFFFF, 0x000000, 0x800000, 0x000080, 0x800080,
                                              0x008000, 0x808000, 0x008080, 0x808080};
    IconPainter() = default;
    ~IconPainter();
    IconPainter(const IconPainter&) = delete;
    IconPainter& operator=(const IconPainter&) = delete;

    // Opens on a copy of the dragged button's picture and texts.
    void open(OffscreenBitmap* original, const IconButton* dragged);
    void close();
    bool is_open() const { return preview_ != nullptr; }

    OffscreenBitmap* preview() const { return preview_; }
    uint32_t current() const { return current_; }
    uint32_t cell(int column, int row) const;

    // Zoom-grid clicks by cell (each clamped to 0..15).
    void paint(int column, int row);
    void pick(int column, int row);
    void choose(int entry);
    // The swatch's right click: the whole picture in the current colour.
    void fill();
    // "ORG": the original picture again.
    void restore_original();

    std::string label;
    std::string keys[3];  // keys 3 to 5

    // Applies to the editor's working pages: every button of the dragged
    // command (same kind, flag, command, DLL file and folder) gets the
    // picture (except the place `skip`, -1 for none), the label and keys 3
    // to 5; the dragged record gets them too.
    void apply(IconPageEditor& editor, IconButton* dragged, int skip) const;

private:
    OffscreenBitmap* preview_ = nullptr;
    OffscreenBitmap* original_ = nullptr;
    uint32_t current_ = kPalette[1];
};
