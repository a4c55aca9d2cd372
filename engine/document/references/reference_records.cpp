// Symbol, overlay and image records made from their values: the head from
// the current attribute, the placement cells, the layer-mask cell (symbols
// and overlays) and the path cells with the file's name, absolute folder
// and its folder relative to the base.
#include <cstring>
#include <vector>

#include "engine/document/references/reference_rules.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The relative path of the file against the base ("" when there is none).
std::string ReferenceRelativeOf(const CTovwinDoc& doc, const char* base, const std::string& file)
{
    // Base and file are both brought to the form that MakeRelativePath compares: the given base
    // first, then the document's path if that yields nothing.
    char rel[kPathBufferBytes] = {};
    std::string b = ReferenceStoredForm(base);
    if (b.empty()) b = ReferenceStoredForm(doc.m_strPathName.c_str());
    // Only an absolute file relates to the base: a relative one names no
    // place of its own.
    if (b.empty() || !ReferenceIsAbsolutePath(file)) return {};
    // Only a result of 1 counts. For a file on another drive the call returns 0 but leaves the
    // full path in rel, which would otherwise be stored as the relative path.
    if (doc.MakeRelativePath(b.c_str(), file.c_str(), rel) != 1) return {};
    return rel;
}

// Shared by symbols and overlays, so both record kinds must keep these fields at the symbol's
// offsets. The type bytes are set through out + 1 and out + 2, while the value offsets are passed
// with the head and so count from the start of the record.
void ReferencePlacement(Cgyz* out, double x, double y, double z, double sx, double sy, double sz, double rx,
                        double ry, double rz)
{
    SetCellU8(out + 1, kCellType, kKindContinue);
    SetCellF64(out, symbol_record::kBaseX, x);
    SetCellF64(out, symbol_record::kBaseY, y);
    SetCellF64(out, symbol_record::kBaseZ, z);
    SetCellF64(out, symbol_record::kScaleX, sx);
    SetCellF64(out, symbol_record::kScaleY, sy);
    SetCellF64(out, symbol_record::kScaleZ, sz);
    SetCellU8(out + 2, kCellType, kKindContinue);
    SetCellF64(out, symbol_record::kRotationX, rx);
    SetCellF64(out, symbol_record::kRotationY, ry);
    SetCellF64(out, symbol_record::kRotationZ, rz);
}

}  // namespace

// Returns the number of cells written, or -1 for a null out or a null or empty file, with nothing
// written. No size is passed in, so the caller must provide room for the four fixed cells and the
// path cells.
int CTovwinDoc::MakeSymbol(Cgyz* out, const char* base, const char* file, int kind, int flags, int layerMode,
                           double x, double y, double z, double sx, double sy, double sz, double rx, double ry,
                           double rz) const
{
    if (out == nullptr || file == nullptr || *file == '\0') return -1;
    // The file is made absolute first and the relative path is derived from that result, so both
    // stored paths name the same file.
    const std::string path = ReferenceAbsoluteForm(base, m_strPathName.c_str(), file);
    const std::string rel = ReferenceRelativeOf(*this, base, path);
    // Clears the four fixed cells only; the cells from out + 4 on are left to SetReferencePaths.
    std::memset(out, 0, 4 * sizeof(Cgyz));
    // Comes after the clearing, which would wipe it, and before the type and the symbol's own
    // fields, so that these have the last word on any byte they share.
    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimSymbol);
    // The casts keep the low eight bits, so a kind of 256 would be stored as 0.
    SetCellU8(out, symbol_record::kSymbolId, static_cast<uint8_t>(kind));
    SetCellU8(out, symbol_record::kSymbolFlag, static_cast<uint8_t>(flags));
    SetCellU8(out, symbol_record::kLayerMode, static_cast<uint8_t>(layerMode));
    ReferencePlacement(out, x, y, z, sx, sy, sz, rx, ry, rz);
    // Apart from its type this cell keeps the zeros of the clearing.
    SetCellU8(out + 3, kCellType, kKindLayerMask);
    const int pathCells = SetReferencePaths(out + 4, path.c_str(), rel.c_str());
    // The count can be set only now, because the path cells depend on the length of the texts:
    // three of them make a record of seven cells.
    PrimSetCellCount(out, 4 + pathCells);
    return 4 + pathCells;
}

// Built like a symbol, with the same four fixed cells and the same returns, plus a range rectangle
// and two order words. x1, y1 go in as the minimum and x2, y2 as the maximum without being sorted,
// so the caller must pass them in that order.
int CTovwinDoc::MakeOverlay(Cgyz* out, const char* base, const char* file, int kind, int flags, int layerMode,
                            double x, double y, double z, double sx, double sy, double sz, double rx, double ry,
                            double rz, double x1, double y1, double x2, double y2, int order1, int order2) const
{
    if (out == nullptr || file == nullptr || *file == '\0') return -1;
    const std::string path = ReferenceAbsoluteForm(base, m_strPathName.c_str(), file);
    const std::string rel = ReferenceRelativeOf(*this, base, path);
    std::memset(out, 0, 4 * sizeof(Cgyz));
    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimOverlay);
    SetCellU8(out, overlay_record::kOverlayId, static_cast<uint8_t>(kind));
    SetCellU8(out, overlay_record::kOverlayFlag, static_cast<uint8_t>(flags));
    SetCellU8(out, overlay_record::kLayerMode, static_cast<uint8_t>(layerMode));
    SetCellF64(out, overlay_record::kRangeMinX, x1);
    SetCellF64(out, overlay_record::kRangeMinY, y1);
    SetCellF64(out, overlay_record::kRangeMaxX, x2);
    SetCellF64(out, overlay_record::kRangeMaxY, y2);
    ReferencePlacement(out, x, y, z, sx, sy, sz, rx, ry, rz);
    // Two 16-bit words side by side, the second two bytes after the first. Larger values lose
    // their high bits: 70000 would be stored as 4464.
    SetCellU16(out, overlay_record::kOrder, static_cast<uint16_t>(order1));
    SetCellU16(out, overlay_record::kOrder + 2, static_cast<uint16_t>(order2));
    SetCellU8(out + 3, kCellType, kKindLayerMask);
    const int pathCells = SetReferencePaths(out + 4, path.c_str(), rel.c_str());
    PrimSetCellCount(out, 4 + pathCells);
    return 4 + pathCells;
}

// An image has no layer-mask cell, so it has three fixed cells and its path cells begin at out +
// 3. The base point, scales and rotation go through the image's own offsets instead of
// ReferencePlacement.
int CTovwinDoc::MakeImage(Cgyz* out, const char* base, const char* file, int kind, int options, int transparency,
                          int colorKey, double x, double y, double z, double widthFactor, double heightFactor,
                          double angle, float cropLeft, float cropRight, float cropTop, float cropBottom)
{
    if (out == nullptr || file == nullptr || *file == '\0') return -1;
    const std::string path = ReferenceAbsoluteForm(base, m_strPathName.c_str(), file);
    const std::string rel = ReferenceRelativeOf(*this, base, path);
    std::memset(out, 0, 3 * sizeof(Cgyz));
    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimImage);
    SetCellU8(out, image_record::kImageId, static_cast<uint8_t>(kind));
    SetCellU8(out, image_record::kImageFlag, static_cast<uint8_t>(options));
    SetCellU8(out, image_record::kTp, static_cast<uint8_t>(transparency));
    SetCellI32(out, image_record::kMaskRgb, colorKey);
    SetCellU8(out + 1, kCellType, kKindContinue);
    SetCellF64(out, image_record::kBaseX, x);
    SetCellF64(out, image_record::kBaseY, y);
    SetCellF64(out, image_record::kBaseZ, z);
    SetCellF64(out, image_record::kScaleX, widthFactor);
    SetCellF64(out, image_record::kScaleY, heightFactor);
    // The caller gives factors for width and height only, so the third scale is fixed at 1.
    SetCellF64(out, image_record::kScaleZ, 1.0);
    SetCellU8(out + 2, kCellType, kKindContinue);
    SetCellF64(out, image_record::kRotation, angle);
    SetCellF32(out, image_record::kTrimLeft, cropLeft);
    SetCellF32(out, image_record::kTrimRight, cropRight);
    SetCellF32(out, image_record::kTrimTop, cropTop);
    SetCellF32(out, image_record::kTrimBottom, cropBottom);
    const int pathCells = SetReferencePaths(out + 3, path.c_str(), rel.c_str());
    PrimSetCellCount(out, 3 + pathCells);
    // The drawing size from the picture's natural size (0 when it cannot be
    // read).
    double w = 0, h = 0;
    // Needs the absolute path, since the picture itself is consulted. The test for a zero scale
    // guards the divisions below; when either test fails, width and height are not written. With a
    // factor of 2, a scale of 100 and a natural width of 500, the stored width is 2 / 100 * 500 =
    // 10.
    if (ImageNaturalSize(kind, path.c_str(), &w, &h) && m_dScale != 0.0) {
        SetCellF64(out, image_record::kWidth, widthFactor / m_dScale * w);
        SetCellF64(out, image_record::kHeight, heightFactor / m_dScale * h);
    }
    return 3 + pathCells;
}

namespace {

// A zeroed work buffer large enough for any record of a reference (the
// longest three texts the path cells can hold and the fixed cells).
std::vector<Cgyz> ReferenceWorkCells() { return std::vector<Cgyz>(static_cast<std::size_t>(kReferenceRecordRoom)); }

}  // namespace

// Makes the record in a work buffer and then appends it, so a refused file name returns -1 before
// the document's records are touched. Otherwise the result is whatever AppendRecords returns.
int CTovwinDoc::AddSymbol(const char* base, const char* file, int kind, int flags, int layerMode, double x,
                          double y, double z, double sx, double sy, double sz, double rx, double ry, double rz)
{
    // Its length is the only bound on what MakeSymbol may write, so kReferenceRecordRoom must grow
    // with any cells added to these records.
    std::vector<Cgyz> cells = ReferenceWorkCells();
    const int n = MakeSymbol(cells.data(), base, file, kind, flags, layerMode, x, y, z, sx, sy, sz, rx, ry, rz);
    return n < 0 ? -1 : AppendRecords(n, cells.data());
}

int CTovwinDoc::AddOverlay(const char* base, const char* file, int kind, int flags, int layerMode, double x,
                           double y, double z, double sx, double sy, double sz, double rx, double ry, double rz,
                           double x1, double y1, double x2, double y2)
{
    std::vector<Cgyz> cells = ReferenceWorkCells();
    // A new overlay starts with both order words at 0; a caller that needs other values has to use
    // MakeOverlay itself.
    const int n = MakeOverlay(cells.data(), base, file, kind, flags, layerMode, x, y, z, sx, sy, sz, rx, ry, rz, x1,
                              y1, x2, y2, 0, 0);
    return n < 0 ? -1 : AppendRecords(n, cells.data());
}

int CTovwinDoc::AddImage(const char* base, const char* file, int kind, int options, int transparency, int colorKey,
                         double x, double y, double z, double widthFactor, double heightFactor, double angle,
                         float cropLeft, float cropRight, float cropTop, float cropBottom)
{
    std::vector<Cgyz> cells = ReferenceWorkCells();
    const int n = MakeImage(cells.data(), base, file, kind, options, transparency, colorKey, x, y, z, widthFactor,
                            heightFactor, angle, cropLeft, cropRight, cropTop, cropBottom);
    // n is the full cell count, path cells included, so only the used front part of the work
    // buffer is handed on.
    return n < 0 ? -1 : AppendRecords(n, cells.data());
}
