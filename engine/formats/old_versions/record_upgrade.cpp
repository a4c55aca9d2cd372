// Records of an archive older than version 5 brought to the current form.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/document/blocks/block_attribute_resolution.h"
#include "engine/document/storage/document_caches.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/old_versions/old_version_records.h"
#include "engine/records/record_walk.h"
#include "engine/records/reference_paths.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Inherited colour 255 and line type 255 of the old form made concrete.
void upgrade_inherited(Cgyz* rec)
{
    if (CellU8(rec, kCellColor) == 255) PrimSetColor(7, rec);
    if (CellU8(rec, kCellLineType) == 255) PrimSetLineType(1, rec);
}

// The same for every cell of the record's own run that is a head cell.
void upgrade_inner_cells(Cgyz* cells, int index, int used)
{
    const int end = std::min(index + PrimCellCount(cells + index), used);
    for (int j = index + 1; j < end; ++j) {
        const uint8_t t = PrimType(cells + j);
        if (t >= 1 && t <= 63) upgrade_inherited(cells + j);
    }
}

// The old fill (an index byte alone, 253 for the RGB value) as a fill code.
void upgrade_fill(Cgyz* rec, int indexOffset, int rgbOffset)
{
    const int v = CellU8(rec, indexOffset);
    if (v == 253) {
        PrimSetFillColor(rec, 257, CellI32(rec, rgbOffset));
        SetCellU8(rec, indexOffset, 0);
    } else if (v != 0) {
        PrimSetFillColor(rec, v, 0);
    }
}

}  // namespace

// True for a JPEG picture, with its bitmap's size and resolution.
bool OldVersionJpegBitmap(CTovwinDoc& doc, const Cgyz* image, int* width, int* height, int* xres, int* yres)
{
    char first[1024] = {}, second[1024] = {};
    if (!GetReferencePaths(image, first, second)) return false;
    std::string p(first);
    const size_t slash = p.find_last_of("\\/");
    const size_t dot = p.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string ext = p.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(platform::ascii_lower(static_cast<unsigned char>(c)));
    if (ext.find("jpg") == std::string::npos && ext.find("jpeg") == std::string::npos) return false;
    const CachedBitmap* bmp = doc.GetImageBitmap(image);
    if (!bmp || bmp->dib.size() < 40) return false;
    const unsigned char* h = bmp->dib.data();
    *width = LoadI32LE(h + 4);
    *height = LoadI32LE(h + 8);
    if (*height < 0) *height = -*height;
    *xres = LoadI32LE(h + 24);
    *yres = LoadI32LE(h + 28);
    return *width > 0 && *height > 0;
}

void UpgradeOldRecord(CTovwinDoc& doc, Cgyz* cells, int index, int used, int archiveVersion)
{
    Cgyz* rec = cells + index;
    const uint8_t type = PrimType(rec);
    if (type < 1 || type > 63) return;
    upgrade_inherited(rec);
    const bool before4 = archiveVersion >= 1 && archiveVersion <= 3;
    switch (type) {
    case kPrimCircle:
        if (index + 1 < used) {
            upgrade_fill(rec, 112, 116);
            if (before4) SetCellU8(rec, circle_record::kFillTp, 0);
        }
        break;
    case kPrimEllipse:
        if (index + 1 < used) upgrade_fill(rec, 112, 116);
        break;
    case kPrimPolyline:
        upgrade_fill(rec, 18, 24);
        upgrade_inner_cells(cells, index, used);
        if (before4) SetCellU8(rec, polyline_record::kFillTp, 0);
        break;
    case kPrimPolyline3D:
    case kPrimHole3D:
    case kPrimDimension:
    case kPrimLeader: upgrade_inner_cells(cells, index, used); break;
    case kPrimImage: {
        // A picture whose cells run past the used ones is not whole: its
        // paths are not read from beyond them.
        if (index + 2 >= used || PrimCellCount(rec) > used - index) break;
        int w = 0, h = 0, xres = 0, yres = 0;
        if (!OldVersionJpegBitmap(doc, rec, &w, &h, &xres, &yres)) break;
        const double width = CellF64(rec, image_record::kWidth), height = CellF64(rec, image_record::kHeight);
        if (width != 0 && xres > 0) SetCellF64(rec, image_record::kScaleX, width / w * doc.m_dScale * xres / 1000.0);
        if (height != 0 && yres > 0) SetCellF64(rec, image_record::kScaleY, height / h * doc.m_dScale * yres / 1000.0);
        break;
    }
    case kPrimPackage: {
        // Each member stepped over by the count its upgrade left it.
        const int end = std::min(index + PrimCellCount(rec), used);
        for (auto& r : WalkLive(cells, index + 1, end).AtPastEnd(PastEnd::MeetLast))
            UpgradeOldRecord(doc, cells, r.at, end, archiveVersion);
        break;
    }
    default: break;
    }
}

int UpgradeOldRecords(CTovwinDoc& doc, int archiveVersion)
{
    Cgyz* a = doc.Records();
    const int used = doc.m_nUsedCells;
    for (auto& r : WalkLive(a, 0, used).AtPastEnd(PastEnd::MeetLast))
        UpgradeOldRecord(doc, a, r.at, used, archiveVersion);
    ResolveAllBlockAttributes(doc, 0);
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        BlockDefinition& def = doc.m_Blocks[b];
        Cgyz* cells = def.Records();
        const int n = std::min(def.Used(), def.Capacity());
        for (auto& r : WalkLive(cells, 0, n).AtPastEnd(PastEnd::MeetLast))
            UpgradeOldRecord(doc, cells, r.at, n, archiveVersion);
    }
    return 1;
}
