// The records that fill a hatched polygon: line families, pattern tiles,
// gradient bands or images generated over the polygon's box, then cut to
// its outline and holes (images: clipped by a copy of the polygon made a
// region).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/builders/record_cell_builders.h"
#include "engine/geometry/gyz_buf.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "engine/geometry/regions/loop_cuts.h"
#include "platform/files/memory_blocks.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/kit_image.h"
#include "platform/imaging/kit_writers.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The polylines of a polygon: the first its outline, the others holes.
std::vector<const Cgyz*> HatchGenerationLoops(const Cgyz* poly)
{
    // A member whose count runs past the polygon's end is left out. The pointers lead into the
    // polygon's own cells, so they hold only as long as those are not moved or freed.
    std::vector<const Cgyz*> loops;
    for (auto& m : WalkMembers(poly).AtPastEnd(PastEnd::MeetLast))
        if (m.type() == kPrimPolyline && !m.past()) loops.push_back(m.rec);
    return loops;
}

// Writes the bitmap as a PNG file of a fresh "@H@" name in the folder; the
// file's stored path, or empty.
std::string HatchGenerationWritePng(const platform::RasterImage& bitmap, const std::string& folder)
{
    // The image starts as a white 24-bit picture. Only when its pixels were written does `ok`
    // allow a file to be made.
    platform::MemHandle image = platform::kit_create_image(bitmap.width, bitmap.height, 24, 255, 255, 255);
    if (!image) return {};
    bool ok = false;
    if (void* dib = platform::mem_lock(image)) {
        platform::KitImageInfo info;
        if (platform::kit_image_info(dib, platform::mem_size(image), info)) {
            platform::kit_pixels_to_dib(bitmap.pixels.data(), dib, info, 0xFFFFFFFFu);
            ok = true;
        }
        platform::mem_unlock(image);
    }
    // The unique file exists on disk before the image is saved into it, so a failed save has to
    // remove it again.
    std::string path = ok ? platform::create_unique_file(folder, "@H@", ".PNG") : std::string();
    if (!path.empty() && !platform::kit_save_image(image, path, platform::KitFormat::Png)) {
        std::remove(path.c_str());
        path.clear();
    }
    platform::kit_free_image(image);
    return path.empty() ? path : platform::to_stored_path(path);
}

}  // namespace

// Image records of a picture hatch and the polygon copy that clips them.
static int GenerateImageHatch(CTovwinDoc& doc, const Cgyz* poly, const Cgyz* hatch, CGyzBuf& out, double x0,
                              double y0, double x1, double y1)
{
    // The buffer may already hold records, so what this call adds is recognised by its start.
    const int first = out.m_nCount;
    const bool produced = (CellU8(hatch, hatch_image_fill::kFlags) & 1) != 0;
    if (produced) {
        // The document's own folder goes along to the image lookup. It stays empty when the
        // document's path has no slash.
        std::string folder;
        const std::string own = platform::resolve_stored_path(doc.GetPathName());
        const std::size_t slash = own.rfind('/');
        if (slash != std::string::npos) folder = own.substr(0, slash);
        platform::RasterImage tile, bitmap;
        if (!LoadHatchImage(hatch, folder, &tile)) return 0;
        double x = 0, y = 0, w = 0, h = 0;
        if (!FillImageBitmap(&bitmap, &x, &y, &w, &h, hatch, tile, x0, y0, x1, y1)) return 0;
        if (!doc.PrepareOutputFolder()) return 0;
        const std::string stored =
            HatchGenerationWritePng(bitmap, platform::resolve_stored_path(doc.m_szOutputFolder));
        if (stored.empty()) return 0;
        ImageCellValues v;
        v.imageflag = 32;
        v.baseX = x, v.baseY = y;
        v.width = w, v.height = h;
        v.rotation = CellF64(hatch, hatch_image_fill::kRotation);
        std::vector<Cgyz> cells(3 + 64);
        const int n = PrimInitImageCells(cells.data(), stored.c_str(), "", v);
        if (n < 0 || out.Append(n, cells.data()) < 0) return 0;
    } else {
        char absolute[kPathBufferBytes * 2] = {};
        char relative[kPathBufferBytes * 2] = {};
        if (!GetReferencePaths(hatch, absolute, relative) || !absolute[0]) return 0;
        if (!FillImageTiles(&out, hatch, absolute, x0, y0, x1, y1)) return 0;
    }
    // Nothing was produced, so there is nothing to clip and the hatch counts as failed.
    if (out.m_nCount <= first) return 0;
    const int region = doc.FirstFreeRegionKey(1);
    if (region <= 0) return 1;  // no region number left: the images stay unclipped
    // The copy is kept as an index until the append is done, and pointers are taken from the
    // buffer only afterwards, since growing may move its cells.
    const int copyAt = out.Append(PrimCellCount(poly), poly);
    if (copyAt < 0) return 0;
    Cgyz* copy = out.m_pRec + copyAt;
    // The copy becomes a region and loses its package key and hatch key. With the hatch key left
    // in, the relinking of hatches would take it for another hatched polygon and fill it again.
    SetCellU8(copy, extpoly_record::kKind, 2);
    SetCellU16(copy, extpoly_record::kRegionNo, static_cast<uint16_t>(region));
    SetCellU16(copy, kCellKey, 0);
    SetCellU16(copy, extpoly_record::kHatchNo, 0);
    // Only the record at `first` is given the region number. A produced image has a field for it,
    // while tiles take it at byte 22 together with bit 0x08 of byte 17.
    Cgyz* head = out.m_pRec + first;
    if (produced) {
        SetCellU16(head, image_record::kRegionNo, static_cast<uint16_t>(region));
    } else {
        SetCellU16(head, 22, static_cast<uint16_t>(region));
        SetCellU8(head, 17, static_cast<uint8_t>(CellU8(head, 17) | 0x08));
    }
    return 1;
}

// Appends the fill to the buffer and returns 1, or 0 on failure. The buffer may then hold part of
// a fill, so callers must not use it after a 0. The polygon must not lie in the buffer itself, as
// its loops are still read while the buffer grows.
int CTovwinDoc::GenerateHatch(const Cgyz* poly, const Cgyz* hatch, CGyzBuf& buffer)
{
    if (!poly || !hatch || PrimType(poly) != kPrimExtPoly || PrimType(hatch) != kPrimHatch) return 0;
    double x0, y0, z0, x1, y1, z1;
    GetRecordExtents(poly, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    // Written as a negated test so that it also turns away extents that are not numbers, for which
    // every comparison is false.
    if (!(x0 <= x1 && y0 <= y1)) return 0;
    const std::vector<const Cgyz*> loops = HatchGenerationLoops(poly);
    const int kind = CellU8(hatch, hatch_record::kFillKind);
    const int first = buffer.m_nCount;
    switch (kind) {
    case 0: {
        // The family cells take the hatch's layer, group and material: on a copy.
        const int n = PrimCellCount(hatch);
        std::vector<Cgyz> copy(hatch, hatch + n);
        if (!FillHatchLines(&buffer, copy.data(), x0, y0, x1, y1)) return 0;
        break;
    }
    case 1: {
        // Room for 48 characters per cell and a closing zero: a hatch of two cells gets 97 bytes.
        std::vector<char> name(static_cast<std::size_t>(PrimCellCount(hatch)) * 48 + 1, 0);
        GetPatternDefName(hatch, name.data());
        CGyzBuf tile;
        if (GetHatchPatternRecords(name.data(), tile) < 0) return 0;
        if (!FillPattern(&buffer, hatch, &tile, x0, y0, x1, y1)) return 0;
        // The colour comes from the hatch's second cell if there is one, else from its head. It is
        // written after the attributes are copied, so it is the colour that stands.
        const Cgyz* pen = PrimCellCount(hatch) >= 2 ? hatch + 1 : hatch;
        auto made = WalkRecords(buffer.m_pRec, first, buffer.m_nCount).ThroughMarkers();
        for (auto& r : made.AtPastEnd(PastEnd::MeetLast)) {
            Cgyz* rec = r.rec;
            PrimCopyAttributes(rec, hatch);
            SetCellU8(rec, kCellColor, CellU8(pen, kCellColor));
            SetCellU8(rec, kCellColor + 1, CellU8(pen, kCellColor + 1));
            SetCellU8(rec, kCellColor + 2, CellU8(pen, kCellColor + 2));
        }
        break;
    }
    case 2: {
        // The box is widened by a tenth on each side, so 0 to 100 becomes -10 to 110. The outer
        // edges of the bands then lie outside the polygon and are cut off with the rest.
        const double wx = (x1 - x0) / 10, wy = (y1 - y0) / 10;
        if (FillGradient(&buffer, hatch, x0 - wx, y0 - wy, x1 + wx, y1 + wy) < 0) return 0;
        break;
    }
    // Images leave here because they are clipped through a region and not cut along the loops.
    case 3: return GenerateImageHatch(*this, poly, hatch, buffer, x0, y0, x1, y1);
    default: return 0;
    }
    // Without an outline there is nothing to cut along, and the fill stays as wide as the box.
    if (loops.empty()) return 1;
    // Gradient bands are areas: they are intersected with the outline, and then each hole is
    // subtracted, steps that can fail. The other fills are clipped to the inside of the outline
    // and the outside of each hole.
    if (kind == 2) {
        if (IntersectFillWithLoop(&buffer, loops[0]) < 0) return 0;
        for (std::size_t k = 1; k < loops.size(); ++k)
            if (SubtractLoopFromFill(&buffer, loops[k]) < 0) return 0;
        // A transparency of 0 is not copied, so the bands keep what the gradient gave them.
        const uint8_t transparency = CellU8(poly, extpoly_record::kFillTp);
        if (transparency != 0)
            for (auto& r :
                 WalkRecords(buffer.m_pRec, first, buffer.m_nCount).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
                if (r.type() == kPrimPolyline) SetCellU8(r.rec, polyline_record::kFillTp, transparency);
        return 1;
    }
    ClipFillInsideLoop(&buffer, loops[0]);
    for (std::size_t k = 1; k < loops.size(); ++k) ClipFillOutsideLoop(&buffer, loops[k]);
    return 1;
}

// The same by indexes into the document. Both records must lie wholly inside the used cells, or
// nothing is generated.
int CTovwinDoc::GenerateHatchAt(int poly, int hatch, CGyzBuf& buffer)
{
    const Cgyz* a = Records();
    if (!a || poly < 0 || poly >= m_nUsedCells || hatch < 0 || hatch >= m_nUsedCells) return 0;
    if (poly + PrimCellCount(a + poly) > m_nUsedCells || hatch + PrimCellCount(a + hatch) > m_nUsedCells) return 0;
    return GenerateHatch(a + poly, a + hatch, buffer);
}
