// Layout entries to layout records and back.
#include "engine/geometry/builders/layout_record.h"

#include <cstring>

#include "engine/support/engine_settings.h"
#include "engine/records/paper_settings.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr int kNameCell = 3;  // the first name cell of the full form

// Keeps a given paper size only when both sides are nonzero. If either is zero, both are replaced
// by the table's size, so 420 by 0 does not keep its 420.
void PaperOrTable(int paperType, int direction, double* width, double* height)
{
    if (*width != 0.0 && *height != 0.0) return;
    double w = 0, h = 0;
    // A direction other than 1 is looked up as 0.
    PaperSizeOf(paperType, direction == 1 ? 1 : 0, &w, &h);
    *width = w;
    *height = h;
}

// Values below the tolerance, zero and negatives included, become 1.0 and not the tolerance
// itself, so a scale that was never set reads as one to one.
double AtLeastTolerance(double v) { return v < engineSettings.m_dTolerance ? 1.0 : v; }

}  // namespace

// Writes the name from cell 3 on, sets the record's cell count and returns it. A null or empty
// name still gets one zeroed cell, so the count is at least 4, which is what LayoutFromRecord asks
// of the full form.
int WriteLayoutNameCells(Cgyz* record, const char* name)
{
    const int length = name ? static_cast<int>(strnlen(name, kLayoutNameChars)) : 0;
    int cell = kNameCell;
    std::memset(record + cell, 0, sizeof(Cgyz));
    SetCellU8(record + cell, kCellType, kKindLayoutName);
    for (int i = 0, at = 0; i < length; ++i) {
        CellBytes(record + cell)[kCellData + at] = static_cast<uint8_t>(name[i]);
        // A new cell is opened as soon as one is full, even when no character follows. A name that
        // exactly fills one cell therefore takes two, and the caller's array needs room for the
        // extra one.
        if (++at == kTextCharsPerCell) {
            ++cell;
            std::memset(record + cell, 0, sizeof(Cgyz));
            SetCellU8(record + cell, kCellType, kKindLayoutName);
            at = 0;
        }
    }
    PrimSetCellCount(record, cell + 1);
    return cell + 1;
}

// Returns 1 when a name cell exists, even if the name is empty or was cut to fit, and 0 when there
// is none. With a positive size, out is terminated in each case.
int ReadLayoutNameCells(const Cgyz* record, char* out, int size)
{
    if (size > 0) out[0] = '\0';
    const int cells = PrimCellCount(record);
    // The search starts right after the head cell and not at kNameCell, so records without the two
    // continuation cells give their name as well.
    int cell = 1;
    while (cell < cells && CellU8(record + cell, kCellType) != kKindLayoutName) ++cell;
    if (cell >= cells) return 0;
    int n = 0;
    for (; cell < cells && CellU8(record + cell, kCellType) == kKindLayoutName; ++cell) {
        const uint8_t* text = CellBytes(record + cell) + kCellData;
        for (int i = 0; i < kTextCharsPerCell; ++i) {
            // The size test comes before the store and keeps one byte for the terminator: with
            // size 4, three characters are copied.
            if (text[i] == 0 || n + 1 >= size) {
                if (size > 0) out[n] = '\0';
                return 1;
            }
            out[n++] = static_cast<char>(text[i]);
        }
    }
    if (size > 0) out[n] = '\0';
    return 1;
}

// Writes the full form: a head cell, two continuation cells and the name cells. The result is the
// total cell count, and cells must have room for all of them.
int LayoutToRecord(Cgyz* cells, int number, const char* name, int flags, int paperType, int direction,
                   double paperWidth, double paperHeight, const LayoutValues& v)
{
    PaperOrTable(paperType, direction, &paperWidth, &paperHeight);
    // Only the fixed cells are cleared here; WriteLayoutNameCells clears each name cell as it
    // opens it.
    std::memset(cells, 0, 3 * sizeof(Cgyz));
    SetCellU8(cells, kCellType, kPrimLayout);
    SetCellU8(cells, layout_entry_record::kNumber, static_cast<uint8_t>(number));
    SetCellU8(cells, layout_entry_record::kFlags, static_cast<uint8_t>(flags));
    SetCellU8(cells, layout_entry_record::kPaperType, static_cast<uint8_t>(paperType));
    SetCellU8(cells, layout_entry_record::kDirection, static_cast<uint8_t>(direction));
    // The paper size is stored in single precision, so it may come back slightly changed, unlike
    // the positions and scales stored as doubles.
    SetCellF32(cells, layout_entry_record::kPaperWidth, static_cast<float>(paperWidth));
    SetCellF32(cells, layout_entry_record::kPaperHeight, static_cast<float>(paperHeight));
    SetCellF64(cells, layout_entry_record::kPaperX, v.paperX);
    SetCellF64(cells, layout_entry_record::kPaperY, v.paperY);
    SetCellF64(cells, layout_entry_record::kPlotScale, v.plotScale);
    SetCellF64(cells, layout_entry_record::kSizeFactor, v.sizeFactor);
    // LayoutFromRecord recognises the full form by this mark and the one in the third cell;
    // without both it ignores the values stored here.
    SetCellU8(cells, record_cells::kSecondCell, kKindContinue);
    SetCellF64(cells, layout_entry_record::kDrawing, v.drawing[0]);
    SetCellF64(cells, layout_entry_record::kDrawing + 8, v.drawing[1]);
    SetCellF32(cells, layout_entry_record::kGridX, static_cast<float>(v.gridX));
    SetCellF32(cells, layout_entry_record::kGridY, static_cast<float>(v.gridY));
    SetCellF64(cells, layout_entry_record::kOriginX, v.originX);
    SetCellF64(cells, layout_entry_record::kOriginY, v.originY);
    SetCellU8(cells, record_cells::kThirdCell, kKindContinue);
    for (int i = 0; i < 4; ++i) SetCellF64(cells, layout_entry_record::kWindow + 8 * i, v.window[i]);
    // Comes last because it sets the cell count in the head cell, which the clearing above would
    // erase.
    return WriteLayoutNameCells(cells, name);
}

// Leaves out textFactor, the flag words and grid[2], which have no place in the record.
// FillLayoutEntry sets them anew on reading, from sizeFactor, from flags and to 10.0.
int LayoutToRecord(Cgyz* cells, const LayoutEntry& e)
{
    LayoutValues v;
    v.paperX = e.paperX;
    v.paperY = e.paperY;
    v.plotScale = e.plotScale;
    v.sizeFactor = e.sizeFactor;
    v.drawing[0] = e.drawing[0];
    v.drawing[1] = e.drawing[1];
    v.gridX = e.grid[0];
    v.gridY = e.grid[1];
    v.originX = e.origin[0];
    v.originY = e.origin[1];
    for (int i = 0; i < 4; ++i) v.window[i] = e.window[i];
    // The entry's name may fill its field with no terminator, so it is copied to a buffer one byte
    // longer and ended there.
    char name[kLayoutNameChars + 1];
    std::memcpy(name, e.name, kLayoutNameChars);
    name[kLayoutNameChars] = '\0';
    return LayoutToRecord(cells, e.number, name, e.flags, e.paperType, e.direction, e.paperWidth, e.paperHeight,
                          v);
}

void FillLayoutEntry(LayoutEntry* e, int number, const char* name, int flags, int paperType, int direction,
                     double paperWidth, double paperHeight, const LayoutValues& v)
{
    PaperOrTable(paperType, direction, &paperWidth, &paperHeight);
    // Clears the name and drawing values too, so a null name leaves an empty one. The name
    // argument must not point into this entry, or it would be lost before it is copied.
    std::memset(e, 0, sizeof *e);
    e->number = static_cast<uint8_t>(number);
    e->flags = static_cast<uint8_t>(flags);
    e->paperType = static_cast<uint8_t>(paperType);
    e->direction = static_cast<uint8_t>(direction);
    e->paperWidth = paperWidth;
    e->paperHeight = paperHeight;
    e->paperX = v.paperX;
    e->paperY = v.paperY;
    e->plotScale = v.plotScale;
    e->sizeFactor = v.sizeFactor;
    e->textFactor = v.sizeFactor;
    // The two lowest flag bits are also kept as separate words: flags 2 gives 0 and 1, flags 3
    // gives 1 and 1.
    e->flagWord0 = flags & 1;
    e->flagWord1 = (flags >> 1) & 1;
    e->grid[0] = v.gridX;
    e->grid[1] = v.gridY;
    e->grid[2] = 10.0;
    e->origin[0] = v.originX;
    e->origin[1] = v.originY;
    for (int i = 0; i < 4; ++i) e->window[i] = v.window[i];
    if (name) {
        // At most kLayoutNameChars bytes, the rest of the field zero.
        std::memset(e->name, 0, sizeof e->name);
        std::memcpy(e->name, name, strnlen(name, kLayoutNameChars));
    }
}

// Returns 0 and leaves the entry untouched when the record is of another type, otherwise 1.
int LayoutFromRecord(LayoutEntry* e, const Cgyz* record)
{
    if (CellU8(record, kCellType) != kPrimLayout) return 0;
    char name[kLayoutNameChars + 1];
    // The result can be ignored: without a name cell the buffer is set to an empty string.
    ReadLayoutNameCells(record, name, sizeof name);
    LayoutValues v;
    v.paperX = CellF64(record, layout_entry_record::kPaperX);
    v.paperY = CellF64(record, layout_entry_record::kPaperY);
    const int cells = PrimCellCount(record);
    // The count is tested first, so the next two cells are looked at only when the record has
    // them. A shorter record keeps the LayoutValues defaults for all but the paper position.
    const bool full = cells >= 4 && CellU8(record + 1, kCellType) == kKindContinue &&
                      CellU8(record + 2, kCellType) == kKindContinue;
    if (full) {
        v.plotScale = AtLeastTolerance(CellF64(record, layout_entry_record::kPlotScale));
        v.sizeFactor = AtLeastTolerance(CellF64(record, layout_entry_record::kSizeFactor));
        v.drawing[0] = CellF64(record, layout_entry_record::kDrawing);
        v.drawing[1] = CellF64(record, layout_entry_record::kDrawing + 8);
        v.gridX = CellF32(record, layout_entry_record::kGridX);
        v.gridY = CellF32(record, layout_entry_record::kGridY);
        v.originX = CellF64(record, layout_entry_record::kOriginX);
        v.originY = CellF64(record, layout_entry_record::kOriginY);
        for (int i = 0; i < 4; ++i) v.window[i] = CellF64(record, layout_entry_record::kWindow + 8 * i);
    }
    // The stored paper size passes through the table lookup again, so a record with a zero width
    // or height gets the size of its paper type.
    FillLayoutEntry(e, CellU8(record, layout_entry_record::kNumber), name, CellU8(record, layout_entry_record::kFlags),
                    CellU8(record, layout_entry_record::kPaperType), CellU8(record, layout_entry_record::kDirection),
                    CellF32(record, layout_entry_record::kPaperWidth),
                    CellF32(record, layout_entry_record::kPaperHeight), v);
    // The filler leaves the drawing values to the caller; a record has two.
    e->drawing[0] = v.drawing[0];
    e->drawing[1] = v.drawing[1];
    return 1;
}
