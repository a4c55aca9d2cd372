// The composite curves of fill boundaries, written before any figure: the
// outline of every filled closed polyline, circle and ellipse and every loop
// of a filled or hatched extended polygon.  The number the file gives a
// curve goes into the boundary's group word, where the fill writers read it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_links.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/property_set.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf/sxf_block_references.h"
#include "engine/formats/sxf_export/sxf_write_common.h"
#include "engine/geometry/gyz_buf.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

// WriteExtPolygonCurves looks for a property record of this name first. Only when it finds none,
// or none it can use, does it write the polygon's own loops.
constexpr const char* kSxfCcurveProperty = "TOVCAD_SYSTEM_COMPOUND_CURVE";

// A boundary drawn without its outline: the outline-off bit of the fill
// flags, in the second cell of circles and ellipses (the head's bytes 48 on
// hold the base height there), in the head of polylines and polygons.
bool SxfCcurveHidden(const Cgyz* rec)
{
    const int type = PrimType(rec);
    if (type == kPrimCircle) return (CellU8(rec, circle_record::kFillFlags) & kPolyOutlineOff) != 0;
    if (type == kPrimEllipse) return (CellU8(rec, ellipse_record::kFillFlags) & kPolyOutlineOff) != 0;
    return (CellU8(rec, polyline_record::kFlags) & kPolyOutlineOff) != 0;
}

}  // namespace

namespace {

// Writes one segment record, dropping the message of a refused write.
void SxfCcurveSegment(CStepDoc& s, Cgyz* cells, int count, int index, double ox, double oy)
{
    // A refused segment is left out and its message dropped. Nothing is returned, so the caller
    // goes on with the rest of the curve.
    int res = 0;
    if (s.WriteRecord(&res, cells, count, index, ox, oy, 1.0, 1.0) != 0 && res < 0) s.DropSxfMessage();
}

// The segments of a kind-0 loop held in a work copy: every run of children
// before an arc as a polyline of its own (the head copied in front of the
// run), the arcs as arcs.
void SxfCcurveRuns(CStepDoc& s, Cgyz* work, int n, double ox, double oy)
{
    // Kept by value because flush rewrites the cell count of work[0] and lays later heads over
    // other cells. The callers clear the fill beforehand, so every run carries a head without
    // fill.
    const Cgyz head = work[0];
    int runStart = 1;
    auto flush = [&](int end) {
        // An empty run writes nothing. This happens when the loop starts with an arc, when two
        // arcs follow each other, or when an arc ends the loop.
        if (end <= runStart) return;
        // The head goes into the cell just before the run, so the work array is overwritten and
        // must be a copy. After an arc that cell is the arc's last one, which is free because the
        // arc has already been written.
        Cgyz* at = work + runStart - 1;
        *at = head;
        // The count takes in the head. With n = 6 and an arc in cells 3 and 4, the first run is
        // cells 1 to 2 under a head at 0, count 3; the second is cell 5 under a head at 4, count
        // 2.
        PrimSetCellCount(at, end - runStart + 1);
        int res = 0;
        if (s.WritePolyline(&res, work, n, runStart - 1, ox, oy) != 0 && res < 0) s.DropSxfMessage();
    };
    for (auto& m : WalkMembers(work, n).AtPastEnd(PastEnd::MeetLast)) {
        const int k = m.at;
        if (m.type() == kPrimArc) {
            // The order matters: the run before the arc goes out first, then the arc, so the
            // segments keep the order of the outline. Only then may runStart move on, since the
            // next flush overwrites the arc's last cell.
            flush(k);
            SxfCcurveSegment(s, work, n, k, ox, oy);
            runStart = k + m.cells;
        }
    }
    // Writes what follows the last arc, or the whole loop if it held none.
    flush(n);
}

}  // namespace

int CStepDoc::WriteAllCurves()
{
    if (!m_pMainDoc) return 0;
    double ox = 0, oy = 0;
    MainDocumentOrigin(&ox, &oy);
    // The curve writers take m_pTargetDoc before m_pMainDoc when they need a document, so it has
    // to be set before each call to the owner of the records. It goes back to the main document at
    // the end.
    m_pTargetDoc = m_pMainDoc;
    WriteDocumentCurves(m_pMainDoc, ox, oy);
    for (std::size_t i = 0; i < m_Figures.size(); ++i) {
        if (!m_Figures[i].doc) continue;
        m_pTargetDoc = m_Figures[i].doc;
        WriteDocumentCurves(m_Figures[i].doc, 0, 0);
    }
    // Block figures come in a second pass after the figures with a document of their own. Each is
    // written with the block's owner as the target document.
    for (std::size_t i = 0; i < m_Figures.size(); ++i) {
        if (!m_Figures[i].block || !m_Figures[i].owner) continue;
        m_pTargetDoc = m_Figures[i].owner;
        WriteBlockCurves(m_Figures[i].owner, m_Figures[i].block);
    }
    m_pTargetDoc = m_pMainDoc;
    return 0;
}

int CStepDoc::WriteDocumentCurves(CTovwinDoc* doc, double ox, double oy)
{
    Cgyz* recs = doc->Records();
    const int count = doc->m_nUsedCells;
    for (auto& w : WalkRecords(recs, count).Into(PrimStep::IntoPlain).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        // Packages of kind 0 are passed over here. Other kinds go on, but get no curve of their
        // own, as WriteBoundaryCurve has no case for them.
        if (PrimType(r) == kPrimPackage && CellU8(r, package_record::kKind) == 0) continue;
        if (PrimIsDrawable(r)) WriteBoundaryCurve(recs, count, w.at, ox, oy);
    }
    return 0;
}

int CStepDoc::WriteBlockCurves(CTovwinDoc* doc, BlockDefinition* block)
{
    std::vector<Cgyz> figure = BlockFigureRecords(doc, *block);
    Cgyz* recs = figure.data();
    const int count = static_cast<int>(figure.size());
    for (auto& w : WalkRecords(recs, count).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        // Unlike in the document walk, a package is passed over here whatever its kind.
        if (PrimType(r) == kPrimPackage) continue;
        if (PrimIsDrawable(r)) WriteBoundaryCurve(recs, count, w.at, 0, 0);
    }
    return 0;
}

// Decides whether a record gets a curve at all. 0 means both that the curve was written and that
// none was needed, and the two walks above ignore the result, so one failed boundary doesn't stop
// the others.
int CStepDoc::WriteBoundaryCurve(Cgyz* recs, int count, int index, double ox, double oy)
{
    const Cgyz* r = recs + index;
    // Index and count are in cells. A record of 5 cells at index 8 of 12 would end at 13 and is
    // skipped, so the writers below can read all its cells.
    if (index + sxf_write::Cells(r) > count) return 0;
    switch (PrimType(r)) {
    case kPrimPolyline:
        if ((CellU8(r, polyline_record::kFlags) & 1) && PrimGetFillColor(r) != 0 &&
            CellU8(r, polyline_record::kKind) != 1)
            return WritePolylineCurve(recs, count, index, ox, oy);
        return 0;
    case kPrimCircle:
        // A radius below the length tolerance gets no curve. An ellipse needs both of its radii to
        // reach it.
        if (PrimGetFillColor(r) != 0 && sxf_write::D(r, circle_record::kRadius) >= sxf_write::kLengthTolerance)
            return WriteCircleCurve(recs, count, index, ox, oy);
        return 0;
    case kPrimEllipse:
        if (PrimGetFillColor(r) != 0 && sxf_write::D(r, ellipse_record::kRadiusX) >= sxf_write::kLengthTolerance &&
            sxf_write::D(r, ellipse_record::kRadiusY) >= sxf_write::kLengthTolerance)
            return WriteEllipseCurve(recs, count, index, ox, oy);
        return 0;
    case kPrimExtPoly: {
        // Without a hatch number the fill colour alone decides. With one the fill colour isn't
        // looked at: the hatch record must be found, and its fill kind decides.
        const int key = CellU16(r, extpoly_record::kHatchNo);
        if (key == 0) return PrimGetFillColor(r) != 0 ? WriteExtPolygonCurves(recs, count, index, ox, oy) : 0;
        const int h = PrimArrayFindHatch(key, count, recs);
        if (h < 0) return 0;
        const Cgyz* hatch = recs + h;
        if (CellU8(hatch, hatch_record::kFillKind) == 0) return WriteExtPolygonCurves(recs, count, index, ox, oy);
        if (CellU8(hatch, hatch_record::kFillKind) != 1) return 0;
        // GetPatternDefName gets no buffer length, so the room is reckoned from the cells left
        // after the hatch. With count 20, h 12 and a hatch of 3 cells that is (8 + 2) * 48 + 1 =
        // 481 bytes.
        std::string name(static_cast<std::size_t>(std::max(count - h, sxf_write::Cells(hatch)) + 2) * 48 + 1, '\0');
        if (GetPatternDefName(hatch, name.data()) != 1) return 0;
        CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
        CGyzBuf outline;
        // The symbol is built only as a test and then discarded: a pattern that yields no symbol
        // gets no boundary curves.
        if (doc && doc->MakeSxfHatchSymbol(name.c_str(), outline) > 0)
            return WriteExtPolygonCurves(recs, count, index, ox, oy);
        return 0;
    }
    default: return 0;
    }
}

namespace {

// Must be called before the segments of the curve are written. Returns the number the file gives
// the curve; a negative result means it was refused, with the message already dropped, and the
// caller must write no segments.
int SxfCcurveAssembly(CStepDoc& s, const Cgyz* attributes, bool hidden)
{
    SxfCompositeCurve c;
    c.color = s.SxfColourNumber(CellU8(attributes, kCellColor));
    c.type = s.SxfLineTypeNumber(attributes);
    c.line_width = s.SxfWidthNumber(attributes);
    c.flag = hidden ? 0 : 1;
    const int r = s.SxfWriteAssemblyName(kSxfCompositeCurve, &c);
    if (r < 0) s.DropSxfMessage();
    return r;
}

}  // namespace

int CStepDoc::WritePolylineCurve(Cgyz* recs, int count, int index, double ox, double oy)
{
    Cgyz* r = recs + index;
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    if (!doc) return 0;
    const int kind = CellU8(r, polyline_record::kKind);
    const int n = sxf_write::Cells(r);
    // Both buffers live as long as the function because w may point into either of them. If
    // neither is used, w is the document's own record.
    std::vector<Cgyz> copy;
    RecordArea approx;
    Cgyz* w = r;
    int wCount = count - index;
    const bool arcs = kind == 0 && doc->HasArcSegment(r);
    if (arcs) {
        copy.assign(static_cast<std::size_t>(n + 10), Cgyz{});
        std::memcpy(copy.data(), r, static_cast<std::size_t>(n) * sizeof(Cgyz));
        w = copy.data();
        wCount = n;
    } else if (kind == 2 || kind == 3) {
        approx = doc->CurveToPolyline(r);
        // Left before the curve is announced, so a spline that yields no points leaves no empty
        // curve in the file and the group word stays as it was.
        if (!approx || approx.count() < 1) return 1;
        w = approx.data();
        wCount = approx.count();
    }
    const int number = SxfCcurveAssembly(*this, w, SxfCcurveHidden(w));
    if (number < 0) return number;
    int rgb = 0;
    const int fill = PrimGetFill(w, &rgb);
    // The fill is taken off so that the segments go out as plain outline. As w may be the
    // document's record, it must be put back below, colour number and RGB value both, or the
    // drawing would lose its fill.
    PrimSetFillColor(w, 0, 0);
    if (arcs) {
        SxfCcurveRuns(*this, w, n, ox, oy);
    } else if (kind == 2 || kind == 3) {
        int res = 0;
        if (WritePolyline(&res, w, wCount, 0, ox, oy) != 0 && res < 0) DropSxfMessage();
    } else {
        SxfCcurveSegment(*this, w, wCount, 0, ox, oy);
    }
    PrimSetFillColor(w, fill, rgb);
    // The number goes to the original record r, not to w, which may be a temporary copy.
    PrimSetGroup(static_cast<uint16_t>(number), r);
    return 0;
}

namespace {

// Writes the outline as two arcs, 0 to 180 and 180 to 360 degrees, under one curve number. The
// arcs are newly made records, so there is no fill to take off and restore as for polylines.
int SxfCcurveHalves(CStepDoc& s, CTovwinDoc& doc, Cgyz* recs, int index, bool ellipse, double ox, double oy)
{
    Cgyz* r = recs + index;
    const int number = SxfCcurveAssembly(s, r, SxfCcurveHidden(r));
    if (number < 0) return number;
    Cgyz work[10] = {};
    const double cx = CellF64(r, ellipse_record::kCenterX), cy = CellF64(r, ellipse_record::kCenterY);
    int cells = 0;
    for (int half = 0; half < 2; ++half) {
        Cgyz* at = work + cells;
        const double a0 = half * 180.0, a1 = a0 + 180.0;
        if (ellipse)
            doc.MakeEllipticArc(at, cx, cy, CellF64(r, ellipse_record::kRadiusX), CellF64(r, ellipse_record::kRadiusY),
                                CellF64(r, ellipse_record::kRotation), a0, a1, 0, 0);
        else
            doc.MakeArc(at, cx, cy, CellF64(r, ellipse_record::kRotation), a0, a1, 0, 0);
        PrimCopyAttributes(at, r);
        SetCellU8(at, kCellMaterial, CellU8(r, kCellMaterial));
        const int made = sxf_write::Cells(at);
        // Each half moves the position on by 5 cells at most, so the count stays within the 10
        // cells of work. Two arcs of 2 cells lie at 0 and 2 and give 4.
        cells += made < 5 ? made : 5;
    }
    for (auto& w : WalkRecords(work, cells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
        SxfCcurveSegment(s, work, cells, w.at, ox, oy);
    PrimSetGroup(static_cast<uint16_t>(number), r);
    return 0;
}

}  // namespace

int CStepDoc::WriteCircleCurve(Cgyz* recs, int /*count*/, int index, double ox, double oy)
{
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    return doc ? SxfCcurveHalves(*this, *doc, recs, index, false, ox, oy) : 0;
}

int CStepDoc::WriteEllipseCurve(Cgyz* recs, int /*count*/, int index, double ox, double oy)
{
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    return doc ? SxfCcurveHalves(*this, *doc, recs, index, true, ox, oy) : 0;
}

int CStepDoc::WriteExtPolygonCurves(Cgyz* recs, int count, int index, double ox, double oy)
{
    Cgyz* e = recs + index;
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    if (!doc) return 0;
    const int key = CellU16(e, extpoly_record::kPropertyNo);
    if (key != 0) {
        // Only a result of 0 ends the work here. Anything else, 1 for an unusable property or a
        // negative number for a refused curve, falls through to the loops below.
        const int p = FindObjPropertyRecordByKey(recs, kSxfCcurveProperty, key, 0, count, true);
        if (p >= 0 && WriteCompoundCurves(recs, count, index, p, ox, oy) == 0) return 0;
    }
    const bool allHidden = (CellU8(e, extpoly_record::kFlags) & 2) != 0;
    int n = sxf_write::Cells(e);
    if (index + n > count) n = count - index;
    std::vector<Cgyz> work;
    for (auto& m : WalkMembers(e, n).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* loop = m.rec;
        const int k = m.at;
        const int cells = m.cells;
        // Members other than polylines, and a loop running past the polygon's cells, get no curve.
        if (PrimType(loop) != kPrimPolyline || m.past()) continue;
        const bool arcs = doc->HasArcSegment(loop);
        Cgyz* w = loop;
        if (arcs) {
            work.assign(static_cast<std::size_t>(cells + 10), Cgyz{});
            std::memcpy(work.data(), loop, static_cast<std::size_t>(cells) * sizeof(Cgyz));
            w = work.data();
        }
        SxfCompositeCurve c;
        c.color = SxfColourNumber(CellU8(e, kCellColor));
        c.type = SxfLineTypeNumber(e);
        c.line_width = SxfWidthNumber(e);
        // Either the polygon's flag or the loop's own hides the outline, since the conditional
        // applies to the whole "or". Colour, line type and width come from the polygon's head, not
        // from the loop.
        c.flag = allHidden || (CellU8(loop, polyline_record::kFlags) & 2) ? 0 : 1;
        const int number = SxfWriteAssemblyName(kSxfCompositeCurve, &c);
        // A refusal ends the polygon. Loops written before it keep their numbers.
        if (number < 0) {
            DropSxfMessage();
            return number;
        }
        int rgb = 0;
        const int fill = PrimGetFill(w, &rgb);
        PrimSetFillColor(w, 0, 0);
        if (arcs) {
            SxfCcurveRuns(*this, w, cells, ox, oy);
        } else {
            int res = 0;
            // The loop is written in place from the full record array, so its offset k within the
            // polygon is added to the polygon's index: 40 and 3 give 43.
            if (WritePolylineRecord(&res, recs, count, index + k, ox, oy) != 0 && res < 0) DropSxfMessage();
        }
        PrimSetFillColor(w, fill, rgb);
        PrimSetGroup(static_cast<uint16_t>(number), loop);
    }
    return 0;
}

// Writes the curves stored in the property, then hands their numbers to the polygon's loops in
// order. Returns 1 if the property can't be read or is too short for one header, and a negative
// number if a curve is refused.
int CStepDoc::WriteCompoundCurves(Cgyz* recs, int count, int index, int property, double ox, double oy)
{
    CPropertySet set;
    if (!ReadObjPropertyRecord(recs + property, set, count - property)) return 1;
    const uint8_t* value = set.ValueBuffer();
    const int length = set.m_nLength;
    if (!value || length < kBlockDefinitionBytes) return 1;
    // The entries: a block definition header and its cells each; an entry
    // whose count runs past the value is left out.
    std::vector<std::vector<Cgyz>> entries;
    std::vector<int> flags;
    for (int at = 0; at + kBlockDefinitionBytes <= length;) {
        const int cells = LoadI32LE(value + at + block_def::kUsed);
        // This word decides the outline: 0 makes the curve a hidden one.
        const int flag = LoadI32LE(value + at + 164);
        at += kBlockDefinitionBytes;
        // The product is taken in 64 bits so that a huge count can't wrap round and pass the test.
        // A bad count ends the reading, and the entries before it are kept.
        if (cells < 0 || static_cast<long long>(cells) * kCellBytes > length - at) break;
        // Two spare cells follow the data, the first marked with type 255. The real count is
        // therefore size minus 2: 4 cells make a vector of 6 with the mark at 4.
        std::vector<Cgyz> e(static_cast<std::size_t>(cells) + 2, Cgyz{});
        if (cells > 0) std::memcpy(e.data(), value + at, static_cast<std::size_t>(cells) * kCellBytes);
        SetCellU8(&e[static_cast<std::size_t>(cells)], kCellType, 255);
        entries.push_back(std::move(e));
        flags.push_back(flag);
        at += cells * kCellBytes;
    }
    // Runs parallel to the entries. An entry without cells keeps 0, which no loop is given.
    std::vector<int> numbers(entries.size(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::vector<Cgyz>& e = entries[i];
        const int cells = static_cast<int>(e.size()) - 2;
        if (cells < 1) continue;
        const int number = SxfCcurveAssembly(*this, e.data(), flags[i] == 0);
        if (number < 0) return number;
        numbers[i] = number;
        for (auto& w : WalkRecords(e.data(), cells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
            const int type = w.type();
            if (type == kPrimArc || type == kPrimEArc || type == kPrimPolyline) {
                if (w.past()) break;
                SxfCcurveSegment(*this, e.data(), cells, w.at, ox, oy);
            } else {
                // Other record types aren't written themselves; the walk steps into them to reach
                // the arcs and polylines they hold.
                w.StepIn();
            }
        }
    }
    Cgyz* poly = recs + index;
    int n = sxf_write::Cells(poly);
    if (index + n > count) n = count - index;
    std::size_t next = 0;
    for (auto& m : WalkMembers(poly, n).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* loop = m.rec;
        if (PrimType(loop) == kPrimPolyline) {
            // Numbers go out by position. With 7, 0, 8 the first loop gets 7 and the assignment
            // stops at the second, leaving the remaining group words unchanged.
            if (next >= numbers.size() || numbers[next] <= 0) break;
            PrimSetGroup(static_cast<uint16_t>(numbers[next++]), loop);
        }
    }
    return 0;
}
