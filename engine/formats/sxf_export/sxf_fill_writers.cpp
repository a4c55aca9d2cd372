// The SXF writers of fills and placements: solid fills, line hatches and
// the two built-in hatch symbols as tiles over composite curves, extended
// polygons, block references (external symbols or figure placements) and
// the placements of group figures.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_links.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/support/long_name_table.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_export/sxf_write_common.h"
#include "engine/geometry/gyz_buf.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "engine/records/layouts/record_layouts.h"
#include "platform/text/ascii_case.h"

namespace {

// The outer curve number and the hole numbers of a fill's record.
void SxfFillCurveNumbers(const Cgyz* rec, int available, int* outer, std::vector<int>& inner)
{
    inner.clear();
    // A record that is not an extended polygon is its own boundary, and its group number is used
    // as the curve number. Fills therefore count on the groups already holding the numbers of the
    // written composite curves.
    if (PrimType(rec) != kPrimExtPoly) {
        *outer = PrimGetGroup(rec);
        return;
    }
    *outer = 0;
    int n = sxf_write::Cells(rec);
    // The record's own count may exceed the cells handed in, so the smaller one bounds the scan:
    // 11 claimed with 6 left means 6 are looked at.
    if (n > available) n = available;
    bool first = true;
    // The scan goes cell by cell. The first polyline is the outer curve and later ones are holes
    // in stored order; with no polyline at all the outer number stays 0.
    for (int k = 0; k < n; ++k) {
        if (PrimType(rec + k) != kPrimPolyline) continue;
        if (first) *outer = PrimGetGroup(rec + k);
        else inner.push_back(PrimGetGroup(rec + k));
        first = false;
    }
}

// The pattern name of a pattern hatch with the cells left to it in its
// array, or empty.
std::string SxfFillPatternName(const Cgyz* hatch, int available)
{
    // GetPatternDefName is given no buffer size, so room is made beforehand from the larger of the
    // two counts: 4 cells give (4 + 2) * 48 + 1 = 289 bytes.
    std::string name(static_cast<std::size_t>(std::max(available, sxf_write::Cells(hatch)) + 2) * 48 + 1, '\0');
    if (GetPatternDefName(hatch, name.data()) != 1) return {};
    name.resize(std::strlen(name.c_str()));
    return name;
}

}  // namespace

// Writes a solid fill as a colour plus curve numbers. The feature has no coordinates, so the
// origin is not used. The feature's number is both returned and left in out.
int CStepDoc::WriteFillColour(int* out, Cgyz* recs, int count, int index, double /*ox*/, double /*oy*/)
{
    const Cgyz* r = recs + index;
    SxfFillColour f;
    f.layer = SxfLayerNumber(r);
    // Values above 256 are brought down to 256 before the lookup, so 300 and 256 get the same SXF
    // colour.
    f.color = SxfColourNumber(PrimGetFillColor(r) > 256 ? 256 : PrimGetFillColor(r));
    SxfFillCurveNumbers(r, count - index, &f.out_id, f.in_id);
    f.number = static_cast<int>(f.in_id.size());
    *out = SxfWriteNextFeature("FILL_AREA_STYLE_COLOUR", &f);
    return *out;
}

// Turns the hatch's family cells into the line sets of one feature. The hatch must point into
// recs, because its distance from recs tells how many cells are left to read.
int CStepDoc::WriteFillHatching(int* out, Cgyz* recs, int count, int index, double ox, double oy, const Cgyz* hatch)
{
    const Cgyz* r = recs + index;
    SxfFillHatching f;
    f.layer = SxfLayerNumber(r);
    f.hatch_number = 0;
    const int n = std::min(sxf_write::Cells(hatch), count - static_cast<int>(hatch - recs));
    // Cell 0 is the hatch's header. At most four line sets are taken, so a fifth family is left
    // out; hatch_number serves as the next free slot and as the final count.
    for (int k = 1; k < n && f.hatch_number < 4; ++k) {
        const Cgyz* c = hatch + k;
        if (PrimType(c) != hatch_family_cell::kKind) continue;
        const int i = f.hatch_number++;
        f.hatch_color[i] = SxfColourNumber(CellU8(c, kCellColor));
        f.hatch_type[i] = SxfLineTypeNumber(c);
        f.hatch_line_width[i] = SxfWidthNumber(c);
        // Start points are moved to the written origin, while pitch and direction do not depend on
        // it.
        f.hatch_start_x[i] = sxf_write::D(c, hatch_family_cell::kX) - ox;
        f.hatch_start_y[i] = sxf_write::D(c, hatch_family_cell::kY) - oy;
        f.hatch_spacing[i] = sxf_write::D(c, hatch_family_cell::kPitch);
        f.hatch_angle[i] = sxf_write::Angle(sxf_write::D(c, hatch_family_cell::kDirection));
    }
    SxfFillCurveNumbers(r, count - index, &f.out_id, f.in_id);
    f.number = static_cast<int>(f.in_id.size());
    *out = SxfWriteNextFeature("FILL_AREA_STYLE_HATCHING", &f);
    return *out;
}

// Writes a pattern hatch as one named tile feature. With fewer than three cells at hand it returns
// 0 and leaves out untouched.
int CStepDoc::WriteFillTiles(int* out, Cgyz* recs, int count, int index, double ox, double oy, const Cgyz* hatch)
{
    const Cgyz* r = recs + index;
    // The pattern's values lie in the hatch's second and third cells.
    if (std::min(sxf_write::Cells(hatch), count - static_cast<int>(hatch - recs)) < 3) return 0;
    SxfFillTiles f;
    f.layer = SxfLayerNumber(r);
    SetSxfName(f.name, SxfFillPatternName(hatch, count - static_cast<int>(hatch - recs)));
    using namespace hatch_pattern_fill;
    f.hatch_color = SxfColourNumber(sxf_write::Cells(hatch) > 1 ? CellU8(hatch, kColor) : 0);
    // These offsets count from the hatch's first byte and run on into its following cells, which
    // is why the cell check has to come first.
    f.hatch_pattern_x = sxf_write::D(hatch, kOriginX) - ox;
    f.hatch_pattern_y = sxf_write::D(hatch, kOriginY) - oy;
    f.hatch_pattern_vector1 = sxf_write::D(hatch, kPitch1);
    f.hatch_pattern_vector1_angle = sxf_write::Angle(sxf_write::D(hatch, kDirection1));
    f.hatch_pattern_vector2 = sxf_write::D(hatch, kPitch2);
    f.hatch_pattern_vector2_angle = sxf_write::Angle(sxf_write::D(hatch, kDirection2));
    f.hatch_pattern_scale_x = sxf_write::D(hatch, kScaleX);
    f.hatch_pattern_scale_y = sxf_write::D(hatch, kScaleY);
    f.hatch_pattern_angle = sxf_write::Angle(sxf_write::D(hatch, kRotation));
    SxfFillCurveNumbers(r, count - index, &f.out_id, f.in_id);
    f.number = static_cast<int>(f.in_id.size());
    *out = SxfWriteNextFeature("FILL_AREA_STYLE_TILES", &f);
    return *out;
}

// Chooses how the polygon goes out. Hatch key 0 gives a solid fill or, without a colour, the bare
// loops. Another key is looked up among the records, and a missing hatch or a kind other than 0
// and 1 falls back to the loops.
int CStepDoc::WriteExtPolygon(int* out, Cgyz* recs, int count, int index, double ox, double oy)
{
    Cgyz* r = recs + index;
    const int key = CellU16(r, extpoly_record::kHatchNo);
    auto loops = [&]() {
        int n = sxf_write::Cells(r);
        if (index + n > count) n = count - index;
        int last = 0;
        for (auto& m : WalkMembers(r, n).AtPastEnd(PastEnd::MeetLast)) {
            Cgyz* loop = m.rec;
            const int k = m.at;
            if (PrimType(loop) == kPrimPolyline) {
                int rgb = 0;
                // The loop's fill is cleared while its outline is written and put back afterwards.
                // The loop lies in the caller's records, so without the restore the export would
                // strip its colour.
                const int fill = PrimGetFill(loop, &rgb);
                PrimSetFillColor(loop, 0, 0);
                *out = 0;
                last = WritePolylineRecord(out, recs, count, index + k, ox, oy);
                if (last != 0 && *out < 0) DropSxfMessage();
                PrimSetFillColor(loop, fill, rgb);
            }
        }
        // The result is that of the last polyline, or 0 when there was none.
        return last;
    };
    if (key == 0) {
        if (PrimGetFillColor(r) != 0) return WriteFillColour(out, recs, count, index, ox, oy);
        return loops();
    }
    const int h = PrimArrayFindHatch(key, count, recs);
    if (h < 0) return loops();
    const Cgyz* hatch = recs + h;
    const int kind = CellU8(hatch, hatch_record::kFillKind);
    if (kind == 0) return WriteFillHatching(out, recs, count, index, ox, oy, hatch);
    if (kind != 1) return loops();
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    const std::string name = SxfFillPatternName(hatch, count - h);
    if (!name.empty() && doc) {
        CGyzBuf outline;
        // The outline is made just to learn whether the name is a built-in symbol. Its records are
        // not used, since the tile feature carries the name.
        if (doc->MakeSxfHatchSymbol(name.c_str(), outline) > 0) return WriteFillTiles(out, recs, count, index, ox, oy, hatch);
    }
    if (!doc) return 0;
    // Other patterns are drawn out as records of a temporary package. The indexes given to
    // WriteRecord count within that package, not within recs.
    RecordArea pkg = doc->BuildHatchPackage(r, hatch);
    if (!pkg || pkg.count() < 1) return 0;
    const int n = std::min(sxf_write::Cells(pkg.data()), pkg.count());
    for (auto& m : WalkMembers(pkg.data(), n).AtPastEnd(PastEnd::MeetLast)) {
        if (PrimIsDrawable(m.rec)) {
            int res = 0;
            if (WriteRecord(&res, pkg.data(), pkg.count(), m.at, ox, oy, 1.0, 1.0) != 0 && res < 0) DropSxfMessage();
        }
    }
    *out = 0;
    // Several features may have gone out, so there is no single number to give: 1 reports success
    // and out stays 0.
    return 1;
}

int CStepDoc::WriteBlockReference(int* out, Cgyz* recs, int count, int index, double ox, double oy)
{
    const Cgyz* r = recs + index;
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    if (!doc) return 0;
    char buffer[kLongNameBufferBytes] = {};
    if (!doc->GetRecordLongName(r, buffer)) buffer[0] = 0;
    // Cuts the name to 256 bytes at most; a failed lookup has already made it empty.
    buffer[256] = 0;
    const std::string name(buffer);
    // The seven-byte prefix marks an external symbol and is not written: SXFSYM:ARROW goes out as
    // ARROW.
    if (name.compare(0, 7, "SXFSYM:") == 0) {
        SxfExternalSymbol f;
        f.layer = SxfLayerNumber(r);
        f.color_flag = 1;
        f.color = SxfColourNumber(CellU8(r, kCellColor));
        SetSxfName(f.name, name.substr(7));
        f.start_x = sxf_write::D(r, block_record::kBaseX) - ox;
        f.start_y = sxf_write::D(r, block_record::kBaseY) - oy;
        f.rotate_angle = sxf_write::Angle(sxf_write::D(r, block_record::kRotation));
        // The symbol feature has a single scale, taken from the x ratio.
        f.scale = sxf_write::D(r, block_record::kScaleX);
        *out = SxfWriteNextFeature("EXTERNALLY_DEFINED_SYMBOL", &f);
        return *out;
    }
    if (sxf_write::D(r, block_record::kScaleX) < 0 || sxf_write::D(r, block_record::kScaleY) < 0) {
        // A figure placement has positive ratios: a mirrored reference
        // goes out as the records it shows.
        RecordArea a = doc->ExpandBlockReference(r);
        if (!a || a.count() < 1) return 0;
        int last = 0;
        for (auto& w : WalkRecords(a.data(), 1, a.count()).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* c = w.rec;
            const int type = PrimType(c);
            // Packages and records that cannot be drawn are entered instead of written, so that
            // their members get their turn.
            if (type == kPrimPackage || !PrimIsDrawable(c)) {
                w.StepIn();
                continue;
            }
            int res = 0;
            last = WriteRecord(&res, a.data(), a.count(), w.at, ox, oy, 1.0, 1.0);
            if (last != 0 && res < 0) DropSxfMessage();
        }
        (void)count;
        *out = 0;
        return last == 0 ? 0 : 1;
    }
    const SxfFigureEntry* found = nullptr;
    // Figures of the same document are tried first, because another document may have a block of
    // the same name. The names are compared without regard to case.
    for (const SxfFigureEntry& e : m_Figures)
        if (e.kind == 4 && e.owner == doc && platform::equal_cp932_nocase(e.path, name.c_str())) {
            found = &e;
            break;
        }
    if (!found)
        for (const SxfFigureEntry& e : m_Figures)
            if (e.kind == 4 && platform::equal_cp932_nocase(e.path, name.c_str())) {
                found = &e;
                break;
            }
    // The figure must be in m_Figures before a reference to it is written; otherwise nothing goes
    // out.
    if (!found) return 0;
    SxfFigurePlacement f;
    // Layer 0 is passed on as number 0 without asking SxfLayerNumber.
    f.layer = PrimGetLayer(r) == 0 ? 0 : SxfLayerNumber(r);
    SetSxfName(f.name, found->name);
    f.x = sxf_write::D(r, block_record::kBaseX) - ox;
    f.y = sxf_write::D(r, block_record::kBaseY) - oy;
    f.angle = sxf_write::Angle(sxf_write::D(r, block_record::kRotation));
    f.ratio_x = std::fabs(sxf_write::D(r, block_record::kScaleX));
    f.ratio_y = std::fabs(sxf_write::D(r, block_record::kScaleY));
    *out = SxfWriteNextFeature("SFIG_LOCATE", &f);
    return *out;
}

// Places a group's figure unmoved, unturned and at ratio 1, so its contents appear at their own
// coordinates. Unlike a block reference, the name is written without a search in m_Figures.
int CStepDoc::WriteGroupLocate(int* out, Cgyz* recs, int /*count*/, int index, double /*ox*/, double /*oy*/)
{
    const Cgyz* r = recs + index;
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    if (!doc) return 0;
    char buffer[kLongNameBufferBytes] = {};
    if (!doc->GetRecordLongName(r, buffer)) buffer[0] = 0;
    SxfFigurePlacement f;
    f.layer = PrimGetLayer(r) == 0 ? 0 : SxfLayerNumber(r);
    SetSxfName(f.name, buffer);
    f.x = 0;
    f.y = 0;
    f.angle = 0;
    f.ratio_x = 1.0;
    f.ratio_y = 1.0;
    *out = SxfWriteNextFeature("SFIG_LOCATE", &f);
    return *out;
}
