// Looking for what a format leaves out: the visible top-level records of
// the model, of the paper-space layouts and of the block definitions.
#include "engine/document/open_save/format_left_out.h"

#include <functional>

#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/text_record_layout.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/outline_colours.h"
#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"

namespace {

// Each visible top-level record of the cells (count cells, an end cell may
// end them earlier); stops when visit answers true, and answers whether it
// did.
bool LeftOutAnyRecord(const Cgyz* a, int count, const std::function<bool(const Cgyz*)>& visit)
{
    for (auto& r : WalkRecords(a, count)) {
        const Cgyz* rec = r.rec;
        const uint8_t type = PrimType(rec);
        // Both flag bytes are read as signed. Byte 13 hides the record from 0x80 up, where the
        // value turns negative; byte 12 hides it at 1 to 127, while 0 and 0x80 to 0xFF pass.
        const bool shown = type != kPrimDeleted && type < 64 && static_cast<int8_t>(CellU8(rec, 13)) >= 0 &&
                           static_cast<int8_t>(CellU8(rec, 12)) <= 0;
        if (shown && visit(rec)) return true;
    }
    return false;
}

// The model is searched first, then the layouts, then the blocks. The first hit ends the whole
// search, so a visitor that has to see every record must keep answering false.
bool LeftOutAnyInDrawing(const CTovwinDoc& doc, const std::function<bool(const Cgyz*)>& visit)
{
    if (LeftOutAnyRecord(doc.Records(), doc.m_nUsedCells, visit)) return true;
    // Slot 0 is passed over. A layout whose number is 0 is skipped even when its slot still has
    // cells.
    for (int k = 1; k < kLayoutEntryCount; ++k) {
        const LayoutCellSlot& slot = doc.m_LayoutCells[k];
        if (doc.m_Layouts[k].number != 0 && !slot.cells.empty() &&
            LeftOutAnyRecord(slot.cells.data(), slot.usedCells, visit))
            return true;
    }
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        const BlockDefinition& block = doc.m_Blocks[b];
        if (!block.cells.empty() && LeftOutAnyRecord(block.cells.data(), block.Used(), visit)) return true;
    }
    return false;
}

}  // namespace

bool DrawingHoldsRecordType(const CTovwinDoc& doc, uint8_t type)
{
    // The walk drops deleted records and types from 64 up before the visitor runs, so asking for
    // one of those types answers false.
    return LeftOutAnyInDrawing(doc, [type](const Cgyz* rec) { return PrimType(rec) == type; });
}

int DrawingRecordTypeCount(const CTovwinDoc& doc, uint8_t type)
{
    int n = 0;
    // The visitor answers false even on a match, because true would end the walk at the first one
    // and leave the count at 1.
    LeftOutAnyInDrawing(doc, [type, &n](const Cgyz* rec) {
        if (PrimType(rec) == type) ++n;
        return false;
    });
    return n;
}

bool DrawingHoldsFills(const CTovwinDoc& doc)
{
    return LeftOutAnyInDrawing(doc, [](const Cgyz* rec) {
        // The call needs somewhere to put the colour; only its answer, whether there is a fill, is
        // used.
        int rgb = 0;
        return PrimGetFill(rec, &rgb) != 0;
    });
}

bool DrawingHolds3D(const CTovwinDoc& doc)
{
    return LeftOutAnyInDrawing(doc, [](const Cgyz* rec) {
        const uint8_t t = PrimType(rec);
        return t == kPrimLine3D || t == kPrimPolyline3D || t == kPrimHole3D;
    });
}

bool DrawingHoldsLayouts(const CTovwinDoc& doc)
{
    for (int k = 1; k < kLayoutEntryCount; ++k) {
        const LayoutCellSlot& slot = doc.m_LayoutCells[k];
        if (doc.m_Layouts[k].number == 0 || slot.cells.empty()) continue;
        // The visitor accepts whatever reaches it, so one visible record is enough, while a layout
        // of only deleted or hidden records does not count.
        if (LeftOutAnyRecord(slot.cells.data(), slot.usedCells, [](const Cgyz*) { return true; })) return true;
    }
    return false;
}

bool DrawingHoldsLayerNames(const CTovwinDoc& doc)
{
    for (int i = 1; i < kLayerCount; ++i)
        if (!FixedText(doc.LayerEntry(i) + layer_entry::kName, layer_entry::kNameBytes).empty()) return true;
    return false;
}

bool DrawingHoldsLongTexts(const CTovwinDoc& doc)
{
    return LeftOutAnyInDrawing(doc, [](const Cgyz* rec) {
        const uint8_t t = PrimType(rec);
        // The cell count is tested before the text kind is read, so a record shorter than the text
        // layout is not read past its end.
        return (t == kPrimText || t == kPrimNumText) && PrimCellCount(rec) >= text_record::kCells &&
               CellU8(rec, text_record::kTextId) == text_record::kLongTextKind;
    });
}

bool DrawingHoldsUnusedBlocks(const CTovwinDoc& doc)
{
    // Counting marks nothing in the drawing: only the walk is not const.
    return const_cast<CTovwinDoc&>(doc).UnusedBlockCount() > 0;
}
bool DrawingHoldsExchangeProperties(const CTovwinDoc& doc)
{
    // The scales are looked up once, before the walk. With 33 places, line types 1 to 32 index the
    // table directly and place 0 stays false.
    bool scaled[33] = {};
    for (int k = 1; k <= 32; ++k) {
        const double scale = LoadF64LE(doc.LineTypeEntry(k) + line_type_entry::kFigureScale);
        // A scale of 0.5 or 2 counts; 1 changes nothing, and zero or a negative value is taken as
        // no scale.
        scaled[k] = scale > 0 && scale != 1;
    }
    return LeftOutAnyInDrawing(doc, [&scaled](const Cgyz* rec) {
        int32_t bgr = 0;
        // The line type comes from a byte and can be as high as 255, so its range is tested before
        // it indexes the 33 places of the table.
        const int lineType = CellU8(rec, kCellLineType);
        return (PrimType(rec) == kPrimPolyline && CellF64(rec, polyline_record::kConstantWidth) != 0) ||
               RecordOutlineRgb(rec, &bgr) || (lineType >= 1 && lineType <= 32 && scaled[lineType]);
    });
}
