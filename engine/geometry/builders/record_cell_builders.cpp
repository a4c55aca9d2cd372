// Plain record builders and the block definition copy.
#include "engine/geometry/builders/record_cell_builders.h"

#include <algorithm>
#include <cstring>

#include "engine/records/block_table.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Zeroes whole cells, so that bytes a builder does not set, such as the colour, read as 0 whatever
// the caller's memory held. The count is in cells, not bytes.
void ClearCells(Cgyz* cells, int n) { std::memset(cells, 0, static_cast<std::size_t>(n) * sizeof(Cgyz)); }

// The two cells shared by arcs, ellipses and elliptic arcs.
void InitConic(Cgyz* cells, uint8_t type, double cx, double cy, double height, double thickness, double start,
               double end)
{
    // Clears first, so callers must write their radii and rotation after this function returns;
    // anything set earlier is lost.
    ClearCells(cells, 2);
    SetCellU8(cells, kCellType, type);
    PrimSetCellCount(cells, 2);
    SetCellF64(cells, circle_record::kCenterX, cx);
    SetCellF64(cells, circle_record::kCenterY, cy);
    SetCellF64(cells, circle_record::kZ, height);
    SetCellF64(cells, circle_record::kThickness, thickness);
    // Offsets run on past the first cell, so the same base pointer reaches the second one, whose
    // type byte lies at 64.
    SetCellU8(cells, record_cells::kSecondCell, kKindContinue);
    SetCellF64(cells, circle_record::kStartAngle, start);
    SetCellF64(cells, circle_record::kEndAngle, end);
}

}  // namespace

int PrimInitArcCells(Cgyz* cells, double cx, double cy, double radius, double start, double end, double height,
                     double thickness)
{
    InitConic(cells, kPrimArc, cx, cy, height, thickness, start, end);
    // Written here and not in InitConic because the arc's radius and the ellipse's rotation occupy
    // the same place, offset 80.
    SetCellF64(cells, arc_record::kRadius, radius);
    return 2;
}

int PrimInitEllipseCells(Cgyz* cells, double cx, double cy, double rx, double ry, double rotation, double height,
                         double thickness)
{
    PrimInitEllipticArcCells(cells, cx, cy, rx, ry, rotation, 0.0, 360.0, height, thickness);
    // The type is replaced after the call, since the elliptic arc builder clears the cells and
    // writes its own type. A full ellipse is thus an elliptic arc from 0 to 360 under another
    // type.
    SetCellU8(cells, kCellType, kPrimEllipse);
    return 2;
}

int PrimInitEllipticArcCells(Cgyz* cells, double cx, double cy, double rx, double ry, double rotation,
                             double start, double end, double height, double thickness)
{
    InitConic(cells, kPrimEArc, cx, cy, height, thickness, start, end);
    // The radii go into the first cell, the rotation into the second.
    SetCellF64(cells, ellipse_record::kRadiusX, rx);
    SetCellF64(cells, ellipse_record::kRadiusY, ry);
    SetCellF64(cells, ellipse_record::kRotation, rotation);
    return 2;
}

int PrimInitPolylineCells(Cgyz* cells, int n, const double* xs, const double* ys, int polyid, int polyflag,
                          int fillByte, double height, double thickness)
{
    // Refuses before any cell is touched. A single vertex needs no coordinates, because the loop
    // below does not run for n = 1, so null arrays are accepted in that case.
    if (n < 1 || n > 65535 || (n > 1 && (!xs || !ys))) return -1;
    ClearCells(cells, n);
    SetCellU8(cells, kCellType, kPrimPolyline);
    PrimSetCellCount(cells, n);
    SetCellU8(cells, polyline_record::kKind, static_cast<uint8_t>(polyid));
    SetCellU8(cells, polyline_record::kFlags, static_cast<uint8_t>(polyflag));
    SetCellU8(cells, polyline_record::kFillIndex, static_cast<uint8_t>(fillByte));
    SetCellF64(cells, polyline_record::kZ, height);
    SetCellF64(cells, polyline_record::kThickness, thickness);
    for (int i = 1; i < n; ++i) {
        // Member i runs from vertex i - 1 to vertex i: (0,0), (10,0), (10,5) give cell 1 from
        // (0,0) to (10,0) and cell 2 from (10,0) to (10,5). Height and thickness are repeated in
        // each member.
        PrimInitLineCell(cells + i, xs[i - 1], ys[i - 1], xs[i], ys[i], height, thickness);
        // Marks the line as belonging to the head cell; set after the line builder, so nothing
        // that call writes can undo it.
        SetCellU8(cells + i, kCellFlag, kFlagChild);
    }
    return n;
}

int PrimInitImageCells(Cgyz* cells, const char* absolutePath, const char* relativePath, const ImageCellValues& v)
{
    // A null or empty absolute path leaves the cells as they were, even when a relative path is
    // given.
    if (!absolutePath || !*absolutePath) return -1;
    // Covers the three fixed cells; the path cells behind them are left to SetReferencePaths.
    ClearCells(cells, 3);
    SetCellU8(cells, kCellType, kPrimImage);
    SetCellU8(cells, image_record::kImageId, static_cast<uint8_t>(v.imageid));
    SetCellU8(cells, image_record::kImageFlag, static_cast<uint8_t>(v.imageflag));
    SetCellU8(cells, image_record::kTp, static_cast<uint8_t>(v.tp));
    // Drops the top byte and keeps 0x00BBGGRR. The low byte is stored first, so 0x00332211 puts
    // 0x11 at offset 24 and 0x33 at 26.
    SetCellI32(cells, image_record::kMaskRgb, v.maskrgb & 0xFFFFFF);
    SetCellU8(cells, record_cells::kSecondCell, kKindContinue);
    SetCellF64(cells, image_record::kBaseX, v.baseX);
    SetCellF64(cells, image_record::kBaseY, v.baseY);
    SetCellF64(cells, image_record::kBaseZ, v.baseZ);
    SetCellF64(cells, image_record::kScaleX, v.scaleX);
    SetCellF64(cells, image_record::kScaleY, v.scaleY);
    // The z scale is fixed, as ImageCellValues carries scales for x and y alone.
    SetCellF64(cells, image_record::kScaleZ, 1.0);
    SetCellU8(cells, record_cells::kThirdCell, kKindContinue);
    SetCellF64(cells, image_record::kWidth, v.width);
    SetCellF64(cells, image_record::kHeight, v.height);
    SetCellF64(cells, image_record::kRotation, v.rotation);
    // Four consecutive floats in the order of the trim array: left, right, top, bottom.
    for (int i = 0; i < 4; ++i) SetCellF32(cells, image_record::kTrimLeft + 4 * i, v.trim[i]);
    const int paths = SetReferencePaths(cells + 3, absolutePath, relativePath ? relativePath : "");
    // The record's length depends on how many cells the paths took, so the count is set last.
    PrimSetCellCount(cells, 3 + paths);
    return 3 + paths;
}

int PrimInitViewportCells(Cgyz* cells, const ViewportCellValues& v)
{
    ClearCells(cells, 3);
    SetCellU8(cells, kCellType, kPrimViewport);
    PrimSetCellCount(cells, 3);
    SetCellU8(cells, viewport_record::kFlags, static_cast<uint8_t>(v.viewflag));
    SetCellU8(cells, viewport_record::kViewLayer, static_cast<uint8_t>(v.viewlayer));
    SetCellF64(cells, viewport_record::kPaperX, v.basePaperX);
    SetCellF64(cells, viewport_record::kPaperY, v.basePaperY);
    SetCellU8(cells, record_cells::kSecondCell, kKindContinue);
    SetCellF64(cells, viewport_record::kModelX, v.baseModelX);
    SetCellF64(cells, viewport_record::kModelY, v.baseModelY);
    SetCellF64(cells, viewport_record::kScaleX, v.scaleModelX);
    SetCellF64(cells, viewport_record::kScaleY, v.scaleModelY);
    SetCellF64(cells, viewport_record::kRotation, v.rotateModel);
    SetCellU8(cells, record_cells::kThirdCell, kKindContinue);
    // Byte 144 is 16 bytes into the third cell, so the 48 bytes fill it exactly up to 192. With a
    // null pointer the bits stay zero from the clear.
    if (v.layerBits) std::memcpy(CellBytes(cells) + 144, v.layerBits, 48);
    // Has to follow the clear, which would wipe the fill; the closed bit of the flags written
    // above stays set.
    PrimSetFillColor(cells, v.fillCode, v.fillRgb);
    return 3;
}

int PrimInitRectViewportCells(Cgyz* cells, const ViewportCellValues& v, double cx, double cy, double halfWidth,
                              double halfHeight, double rotation)
{
    PrimInitViewportCells(cells, v);
    // Overrides what the plain viewport builder has just written, as does the cell count of 4
    // below; both must come after that call.
    SetCellU8(cells, viewport_record::kViewId, 0);
    PrimSetCellCount(cells, 4);
    Cgyz* rect = cells + 3;
    // Clears the fourth cell alone, since the first three are already filled.
    ClearCells(rect, 1);
    SetCellU8(rect, kCellType, kKindViewportRect);
    SetCellF64(rect, viewport_rect_cell::kX, cx);
    SetCellF64(rect, viewport_rect_cell::kY, cy);
    // Takes the half width, despite the field's name; the height field likewise takes the half
    // height.
    SetCellF64(rect, viewport_rect_cell::kWidth, halfWidth);
    SetCellF64(rect, viewport_rect_cell::kHeight, halfHeight);
    SetCellF64(rect, viewport_rect_cell::kRotation, rotation);
    return 4;
}

int CopyBlockDefinition(BlockDefinition* target, const BlockDefinition* source)
{
    // Brings over the name, but also the source's used count and capacity. Both exits below
    // therefore set these again to match the target's own array.
    std::memcpy(target->header, source->header, sizeof target->header);
    const int used = std::max(0, source->Used());
    // Records the source really holds (a header may claim more than its array).
    const int have = std::min(used, std::max(0, source->cells.capacity() - 1));
    // Sized by the claimed count, not by the records present. A header claiming 10 over an array
    // of 5 gives have = 4: 12 cells are allocated, 4 copied, and the end marker goes to index 4.
    if (!target->cells.Allocate(used + 2)) {
        target->cells.Free();
        // Used count and header capacity must both drop to 0 here, or the copied header would
        // still describe the source's array. The copied name remains.
        target->SetUsed(0);
        target->SyncCapacity();
        return 0;
    }
    Cgyz* cells = target->Records();
    ClearCells(cells, used + 2);
    // An empty source is not read at all; memcpy needs valid pointers even for zero bytes.
    if (have > 0) std::memcpy(cells, source->Records(), static_cast<std::size_t>(have) * sizeof(Cgyz));
    SetCellU8(cells + have, kCellType, kPrimEnd);
    // Records what was really copied, which corrects a header that claimed too much.
    target->SetUsed(have);
    target->SyncCapacity();
    return 1;
}
