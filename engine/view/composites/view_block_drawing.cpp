// Block references: drawn through the block package they expand into, or
// as the frame of their definition's extents with round corner marks (also
// when the expansion would pass its budget).
#include <cstdint>

#include "engine/records/block_table.h"
#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

// Turns a block reference into ordinary records and hands them to DrawNestedRecord, with the
// caller's line type, width, display and colour arguments passed on unchanged. DrawBlockReference
// asks the document for the expansion and falls back to DrawBlockFrame only when the result is
// empty and the document's m_bLastExpansionCut is set, so that flag must be read before another
// expansion can change it. DrawBlockFrame can also be called directly and therefore repeats the
// checks for null and for the record type. It builds its edges as temporary records and leaves the
// drawing's own records alone.
void CTovwinView::DrawBlockReference(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                     int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimBlock) return;
    RecordArea expanded = m_pDocument->ExpandBlockReference(rec);
    if (!expanded || expanded.count() <= 0) {
        // An expansion beyond what the drawing's size allows is shown as
        // the reference's box.
        if (m_pDocument->m_bLastExpansionCut)
            DrawBlockFrame(dc, rec, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
        // An expansion that is empty without having been cut leaves nothing on the device, not
        // even a frame.
        return;
    }
    // No count is passed: the package's first cell has to tell how many cells belong to it.
    DrawNestedRecord(dc, expanded.data(), lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
}

// Lays the edges out in the block's own coordinates, moves them with the reference's insert
// matrix, then draws lines and marks. A name that can't be read or has no definition draws
// nothing.
void CTovwinView::DrawBlockFrame(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                 int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimBlock) return;
    char name[1024] = {};
    if (!m_pDocument->GetRecordLongName(rec, name)) return;
    const BlockDefinition* block = m_pDocument->GetBlockDefinition(name);
    if (!block) return;
    const double maxX = LoadF64LE(block->header + block_def::kMax), maxY = LoadF64LE(block->header + block_def::kMax + 8),
                 maxZ = LoadF64LE(block->header + block_def::kMax + 16);
    const double minX = LoadF64LE(block->header + block_def::kMin), minY = LoadF64LE(block->header + block_def::kMin + 8),
                 minZ = LoadF64LE(block->header + block_def::kMin + 16);
    // Three cells mean a 3D reference. Its Z scale and its X and Y rotations are read only in the
    // solid branch below.
    const bool solid = CellU16(rec, kCellCount) == 3;
    const double bx = CellF64(rec, block_record::kBaseX), by = CellF64(rec, block_record::kBaseY),
                 bz = CellF64(rec, block_record::kBaseZ);
    const double sx = CellF64(rec, block_record::kScaleX), sy = CellF64(rec, block_record::kScaleY);

    // Room for the larger case, a box of 12 edges; a flat frame fills 4. Cells start zeroed, so
    // count alone tells which are in use.
    Cgyz edges[12] = {};
    int count = 0;
    if (!solid) {
        // The fifth point repeats the first, so the edge from i to i + 1 closes the rectangle at i
        // = 3.
        const double xs[5] = {minX, maxX, maxX, minX, minX}, ys[5] = {minY, minY, maxY, maxY, minY};
        for (int i = 0; i < 4; ++i) {
            Cgyz& e = edges[count++];
            SetCellU8(&e, kCellType, kPrimLine);
            PrimSetCellCount(&e, 1);
            PrimCopyAttributes(&e, rec);
            SetCellF64(&e, line_record::kStartX, xs[i]);
            SetCellF64(&e, line_record::kStartY, ys[i]);
            SetCellF64(&e, line_record::kEndX, xs[i + 1]);
            SetCellF64(&e, line_record::kEndY, ys[i + 1]);
        }
        Matrix3 m;
        Matrix3Identity(&m);
        // For example, extents (0, 0)-(40, 20) inserted at (50, 50) with scale 2 and no rotation
        // put the far corner at (130, 90).
        m_pDocument->MakeInsertMatrix(&m, bx, by, 0.0, sx, sy, CellF64(rec, block_record::kRotation));
        for (int i = 0; i < count; ++i)
            m_pDocument->TransformRecord(&edges[i], m, sx, sy, CellF64(rec, block_record::kRotation));
    } else {
        // Bottom face, top face (each from the minimum corner), then the
        // four uprights.
        const double xs[4] = {minX, maxX, maxX, minX}, ys[4] = {minY, minY, maxY, maxY};
        auto add = [&](double x1, double y1, double z1, double x2, double y2, double z2) {
            Cgyz& e = edges[count++];
            SetCellU8(&e, kCellType, kPrimLine3D);
            PrimSetCellCount(&e, 1);
            PrimCopyAttributes(&e, rec);
            SetCellF64(&e, line3d_record::kStartX, x1);
            SetCellF64(&e, line3d_record::kStartY, y1);
            SetCellF64(&e, line3d_record::kStartZ, z1);
            SetCellF64(&e, line3d_record::kEndX, x2);
            SetCellF64(&e, line3d_record::kEndY, y2);
            SetCellF64(&e, line3d_record::kEndZ, z2);
        };
        // The remainder leads the fourth edge back to corner 0.
        for (int i = 0; i < 4; ++i) add(xs[i], ys[i], minZ, xs[(i + 1) % 4], ys[(i + 1) % 4], minZ);
        for (int i = 0; i < 4; ++i) add(xs[i], ys[i], maxZ, xs[(i + 1) % 4], ys[(i + 1) % 4], maxZ);
        for (int i = 0; i < 4; ++i) add(xs[i], ys[i], minZ, xs[i], ys[i], maxZ);
        const double sz = CellF64(rec, block_record::kScaleZ), rz = CellF64(rec, block_record::kRotation),
                     rx = CellF64(rec, block_record::kRotationX), ry = CellF64(rec, block_record::kRotationY);
        Matrix4 m;
        Matrix4Identity(&m);
        m_pDocument->MakeInsertMatrix3D(&m, bx, by, bz, sx, sy, rz, rx, ry, sz);
        for (int i = 0; i < count; ++i) m_pDocument->TransformRecord3D(&edges[i], m, sx, sy, rz, rx, ry, sz);
    }
    // All edges are drawn before the first mark, so that no later edge runs over a mark.
    for (int i = 0; i < count; ++i)
        DrawNestedRecord(dc, &edges[i], lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
    // Printing and XOR passes keep the lines but get no marks. DrawCompositeVertexMark tests the
    // same again for its other callers.
    if (dc->is_printing() || dc->rop2() == platform::ROP2_XORPEN) return;
    // One mark goes to the start of each edge. A flat frame gets each corner once; in a solid one
    // the bottom corners start both a face edge and an upright, so they are marked twice: 4 + 4 +
    // 4 = 12 marks.
    for (int i = 0; i < count; ++i) {
        const Cgyz& e = edges[i];
        // Offset 32 is the start Z of a 3D line but the end X of a flat one, hence the separate
        // offset.
        const double z = solid ? CellF64(&e, 32) : CellF64(&e, 48);
        // Start X and Y are read with the flat line's offsets for both kinds, so the two layouts
        // must agree there. The brush is chosen from the reference, not from the edge.
        DrawCompositeVertexMark(dc, CellF64(&e, line_record::kStartX), CellF64(&e, line_record::kStartY), z, rec,
                                displayMode, colourArg);
    }
}
