// The engine document as a jwc drawing: lines, arcs, circles, ellipses and
// points with their layer, pen and line type, the header blocks and the
// settings blocks with the layer states.  Texts are in jwc_text_export.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "engine/formats/jwc/jwc_walk.h"
#include "engine/geometry/plane/angles.h"
#include "platform/text/numeric_locale.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// An angle in degrees x 65536, truncated toward zero.
int32_t JwcExportAngle(double degrees)
{
    // One degree is 65536 units, so 45 degrees becomes 2949120. The 32-bit result can hold angles
    // just short of 32768 degrees either way.
    const double v = degrees * 65536.0;
    // Written as a negated comparison so that a NaN, which fails every comparison, also ends up
    // here. Casting a NaN or an oversized double to an integer is undefined, so these give 0.
    if (!(std::fabs(v) < 2147483647.0)) return 0;
    return static_cast<int32_t>(v);
}

int JwcClampExport(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

// Translates the layer, colour and line type of one record through the m_Write tables. Each output
// pointer may be null, as for points, which pass no line type. The flag m_bMadeNearest is only
// ever raised here, so one element that would read back with another layer or colour marks the
// whole export. A changed line type alone does not raise it.
void CJwcDoc::SetJwcExportAttributes(const Cgyz* rec, uint8_t* lineType, uint8_t* pen, uint8_t* layer) const
{
    // Layer 0 and layers above 256 go to jwc layer number 256 (index 255).
    const int engineLayer = CellU16(rec, kCellLayerWord) & 0x1FF;
    // N is the jwc layer number counted from 1, while the file stores it from 0: engine layer 7
    // mapped to 7 is stored as 6. Clamping the map entry to 1..256 keeps N - 1 within one byte.
    const int N = engineLayer >= 1 && engineLayer <= 256 ? JwcClampExport(m_Write.layerMap[engineLayer], 1, 256) : 256;
    const int color = CellU8(rec, kCellColor);
    // Colour 0 takes entry 256, which no byte-sized colour can reach by itself. An entry of 0
    // means that no pen is assigned, and nJwcRed stands in.
    int p = m_Write.colorMap[color == 0 ? 256 : color];
    if (p == 0) p = m_Write.nJwcRed;
    // Line types above 32 are written as line type 1.
    const int engineType = CellU8(rec, kCellLineType);
    int t = engineType <= 32 ? m_Write.lineTypeMap[engineType] : 1;
    // With both switches on, layer and group must both match; with one on, only that one counts.
    // HojoLayer is compared with the mapped jwc number N, not the engine layer, while HojoGroup is
    // compared with the engine group as stored.
    if ((m_Write.bHojoLayer || m_Write.bHojoGroup) && (!m_Write.bHojoLayer || N == m_Write.HojoLayer) &&
        (!m_Write.bHojoGroup || CellU16(rec, kCellGroup) == m_Write.HojoGroup))
        t = 9;
    // Clamped before narrowing, since a plain cast would wrap: 300 would become 44 instead of 255.
    if (lineType) *lineType = static_cast<uint8_t>(JwcClampExport(t, 0, 255));
    if (pen) *pen = static_cast<uint8_t>(JwcClampExport(p, 0, 255));
    if (layer) *layer = static_cast<uint8_t>(N - 1);
    // A caller without a line type is checked with type 1, so that its element is not judged as an
    // auxiliary line. A colour of 0, or no pen output, switches the colour comparison off.
    if (!JwcReadsBackAs(N - 1, JwcClampExport(p, 0, 255), lineType ? JwcClampExport(t, 0, 255) : 1, engineLayer,
                        pen ? color : 0))
        m_bMadeNearest = true;
}

// Runs the written values through the m_Read maps and compares the outcome with the engine's layer
// and colour. The answer therefore depends on the reading settings as well as on the file values,
// and m_Read has to be filled before any element is exported.
bool CJwcDoc::JwcReadsBackAs(int layerIndex, int pen, int lineType, int engineLayer, int engineColor) const
{
    // As the reading takes them: the low digit of the line type (9 the
    // auxiliary line, on its own layer and pen), pens outside 1..16 as 1.
    const bool auxiliary = (lineType & 0x0F) == 9;
    // layerIndex counts from 0 and the map from 1, so index 6 looks up entry 7. Entry 257 belongs
    // to auxiliary lines, whatever layer they were written on.
    const int layer = auxiliary ? m_Read.layerMap[257] : m_Read.layerMap[(layerIndex & 0xFF) + 1];
    if (JwcClampExport(layer, 0, 256) != engineLayer) return false;
    if (engineColor == 0) return true;
    const int color = auxiliary ? m_Read.penMap[7] : m_Read.penMap[pen >= 1 && pen <= 16 ? pen : 1];
    return JwcClampExport(color, 0, 256) == engineColor;
}

// Fills the element lists of m_Image. The origin and m_dFactor must be set before, because the
// coordinates are shifted and divided by them. BuildJwcHeader writes the sizes of these lists, so
// it has to run afterwards.
void CJwcDoc::ConvertToJwc()
{
    ExportJwcLines();
    ExportJwcArcs();
    ExportJwcTexts();
    ExportJwcPoints();
    std::memset(m_Image.groupNames, 0, sizeof m_Image.groupNames);
}

void CJwcDoc::ExportJwcLines()
{
    const CTovwinDoc& doc = *m_pDoc;
    std::vector<JwcLine>& out = m_Image.lines;
    out.clear();
    // Origin and factor are applied in double and only the result is narrowed to float. Narrowing
    // first would lose digits in drawings that lie far from zero.
    auto add = [&](const Cgyz* attr, double x1, double y1, double x2, double y2) {
        JwcLine l;
        l.x1 = static_cast<float>((x1 - m_dOriginX) / m_dFactor);
        l.y1 = static_cast<float>((y1 - m_dOriginY) / m_dFactor);
        l.x2 = static_cast<float>((x2 - m_dOriginX) / m_dFactor);
        l.y2 = static_cast<float>((y2 - m_dOriginY) / m_dFactor);
        SetJwcExportAttributes(attr, &l.lineType, &l.pen, &l.layer);
        out.push_back(l);
    };
    // Attributes and geometry come from separate records: the parts of a polyline take layer, pen
    // and line type from the polyline itself, while a single line passes the same record twice.
    auto line = [&](const Cgyz* attr, const Cgyz* c) {
        add(attr, CellF64(c, line_record::kStartX), CellF64(c, line_record::kStartY), CellF64(c, line_record::kEndX),
            CellF64(c, line_record::kEndY));
    };
    // Heights are dropped, so the line is seen in plan. A vertical one, say from (5,5,0) to
    // (5,5,100), would shrink to a line without length and is left out.
    auto line3d = [&](const Cgyz* attr, const Cgyz* c) {
        const double x1 = CellF64(c, line3d_record::kStartX), y1 = CellF64(c, line3d_record::kStartY),
                     x2 = CellF64(c, line3d_record::kEndX), y2 = CellF64(c, line3d_record::kEndY);
        if (x1 != x2 || y1 != y2) add(attr, x1, y1, x2, y2);
    };
    WalkJwcRecords(doc, [&](const Cgyz* rec, int) {
        const int type = CellU8(rec, kCellType);
        auto inside = [&](int childType, auto fn) {
            for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast))
                if (CellU8(m.rec, kCellType) == childType) fn(rec, m.rec);
        };
        switch (type) {
        case kPrimLine: line(rec, rec); break;
        case kPrimPolyline:
            // Kinds 0 and 1 give their straight parts here, but ExportJwcArcs takes arcs from kind
            // 0 only. Change the two conditions with each other in view.
            if (CellU8(rec, polyline_record::kKind) <= 1) inside(kPrimLine, line);
            break;
        case kPrimExtPoly:
            if (JwcPolygonExported(doc, rec)) inside(kPrimLine, line);
            break;
        case kPrimPolyline3D:
        case kPrimHole3D: inside(kPrimLine3D, line3d); break;
        case kPrimLine3D: line3d(rec, rec); break;
        case kPrimArrowhead: {
            // The arrowhead is expanded into at most eight cells, and the walk is limited to the
            // same number so that it stays inside this array. The shapes carry their own
            // attributes, so each is passed as its own attribute record.
            Cgyz shapes[8] = {};
            const int n = const_cast<CTovwinDoc&>(doc).ExpandArrowhead(rec, shapes);
            for (auto& s : WalkRecords(shapes, std::min(n, 8)).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
                if (CellU8(s.rec, kCellType) == kPrimLine) line(s.rec, s.rec);
            break;
        }
        default: break;
        }
    });
}

// Circles, arcs and ellipses share the JwcArc record. A circle sets only centre, radius and
// attributes, so the initial values of JwcArc for flatness, tilt and angles have to describe a
// full circle.
void CJwcDoc::ExportJwcArcs()
{
    const CTovwinDoc& doc = *m_pDoc;
    std::vector<JwcArc>& out = m_Image.arcs;
    out.clear();
    double small = m_Write.CirclePointR;
    // Turns a radius on the plotted sheet into drawing units: 1.0 at a scale of 0.01 becomes 100.
    // ExportJwcPoints computes the same limit, and the two must agree or a small circle would be
    // written twice or not at all.
    if (m_Write.bPlotSizeCtoP && doc.m_dScale > 0) small /= doc.m_dScale;
    auto start = [&](const Cgyz* attr, const Cgyz* c) {
        JwcArc a;
        // The centre is read through the circle offsets for arcs and ellipses too, which relies on
        // these records keeping it in the same place.
        a.cx = static_cast<float>((CellF64(c, circle_record::kCenterX) - m_dOriginX) / m_dFactor);
        a.cy = static_cast<float>((CellF64(c, circle_record::kCenterY) - m_dOriginY) / m_dFactor);
        SetJwcExportAttributes(attr, &a.lineType, &a.pen, &a.layer);
        return a;
    };
    auto circle = [&](const Cgyz* attr, const Cgyz* c) {
        const double r = CellF64(c, circle_record::kRadius);
        if (m_Write.bCirclePoint && r <= small) return;
        JwcArc a = start(attr, c);
        a.radius = static_cast<float>(r / m_dFactor);
        out.push_back(a);
    };
    auto arc = [&](const Cgyz* attr, const Cgyz* c) {
        JwcArc a = start(attr, c);
        a.radius = static_cast<float>(CellF64(c, arc_record::kRadius) / m_dFactor);
        a.start = JwcExportAngle(CellF64(c, arc_record::kStartAngle));
        a.end = JwcExportAngle(CellF64(c, arc_record::kEndAngle));
        out.push_back(a);
    };
    auto ellipse = [&](const Cgyz* attr, const Cgyz* c, bool open) {
        JwcArc a = start(attr, c);
        double r1 = CellF64(c, ellipse_record::kRadiusX), r2 = CellF64(c, ellipse_record::kRadiusY),
               tilt = CellF64(c, ellipse_record::kRotation);
        double s = open ? CellF64(c, ellipse_record::kStartAngle) : 0.0,
               e = open ? CellF64(c, ellipse_record::kEndAngle) : 0.0;
        // A second radius more than 6.5535 times the first does not fit the
        // 16-bit flatness: the axes are exchanged (the same figure).
        if (r1 <= 0 || r2 / r1 * 10000.0 > 65535.0) {
            // Radii 10 and 100 would need a flatness of 100000. Exchanged they give radius 100 and
            // flatness 1000, and a tilt of 30 becomes 120. The test for r1 <= 0 comes first, so
            // the division never sees a zero.
            std::swap(r1, r2);
            tilt += 90.0;
            NormalizeAngleDeg(&tilt);
            if (open) {
                // The angles count from the first axis, which has just turned by 90 degrees, so
                // they go back by as much: 100 to 200 becomes 10 to 110.
                s -= 90.0;
                e -= 90.0;
                NormalizeAngleDeg(&s);
                NormalizeAngleDeg(&e);
            }
        }
        a.radius = static_cast<float>(r1 / m_dFactor);
        // Truncated, with the ratio's last rounding forgiven, so that a
        // flatness read from a file is written as it was.
        const double flat = r1 > 0 ? r2 / r1 * 10000.0 * (1.0 + 1e-12) : 0.0;
        // A very thin figure, say radii 100000 and 5 with a ratio value of 0.5, is stored with 1
        // where truncation would give 0.
        a.flatness = static_cast<uint16_t>(flat >= 1.0 && flat <= 65535.0 ? static_cast<int>(flat) : 1);
        a.tilt = JwcExportAngle(tilt);
        a.start = JwcExportAngle(s);
        a.end = JwcExportAngle(e);
        out.push_back(a);
    };
    WalkJwcRecords(doc, [&](const Cgyz* rec, int) {
        const int type = CellU8(rec, kCellType);
        auto inside = [&](int childType) {
            for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast))
                if (CellU8(m.rec, kCellType) == childType) arc(rec, m.rec);
        };
        switch (type) {
        case kPrimCircle: circle(rec, rec); break;
        case kPrimArc: arc(rec, rec); break;
        case kPrimEllipse: ellipse(rec, rec, false); break;
        case kPrimEArc: ellipse(rec, rec, true); break;
        case kPrimPolyline:
            if (CellU8(rec, polyline_record::kKind) == 0) inside(kPrimArc);
            break;
        case kPrimExtPoly:
            if (JwcPolygonExported(doc, rec)) inside(kPrimArc);
            break;
        case kPrimArrowhead: {
            Cgyz shapes[8] = {};
            const int n = const_cast<CTovwinDoc&>(doc).ExpandArrowhead(rec, shapes);
            for (auto& s : WalkRecords(shapes, std::min(n, 8)).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
                const int t = CellU8(s.rec, kCellType);
                if (t == kPrimCircle) circle(s.rec, s.rec);
                else if (t == kPrimArc) arc(s.rec, s.rec);
            }
            break;
        }
        default: break;
        }
    });
}

void CJwcDoc::ExportJwcPoints()
{
    const CTovwinDoc& doc = *m_pDoc;
    std::vector<JwcPoint>& out = m_Image.points;
    out.clear();
    double small = m_Write.CirclePointR;
    if (m_Write.bPlotSizeCtoP && doc.m_dScale > 0) small /= doc.m_dScale;
    // Also used for small circles, whose centre is read through the point offsets. That holds only
    // while both records keep their position at the same place.
    auto add = [&](const Cgyz* c) {
        JwcPoint q;
        q.x = static_cast<float>((CellF64(c, point_record::kX) - m_dOriginX) / m_dFactor);
        q.y = static_cast<float>((CellF64(c, point_record::kY) - m_dOriginY) / m_dFactor);
        SetJwcExportAttributes(c, nullptr, &q.pen, &q.layer);
        out.push_back(q);
    };
    // Index of the first record after the latest package of kind 3. Points before it are skipped:
    // a package at index 10 with a step of 2 holds back points at 10 and 11 and lets one at 12
    // through. The starting value of -1 holds nothing back.
    int packageEnd = -1;
    WalkJwcRecords(doc, [&](const Cgyz* rec, int index) {
        const int type = CellU8(rec, kCellType);
        switch (type) {
        case kPrimPoint:
            if (index >= packageEnd) add(rec);
            break;
        case kPrimCircle:
            if (m_Write.bCirclePoint && CellF64(rec, circle_record::kRadius) <= small) add(rec);
            break;
        case kPrimPackage:
            if (CellU8(rec, package_record::kKind) == 3) packageEnd = index + JwcCellStep(rec);
            break;
        case kPrimArrowhead: {
            Cgyz shapes[8] = {};
            const int n = const_cast<CTovwinDoc&>(doc).ExpandArrowhead(rec, shapes);
            for (auto& s : WalkRecords(shapes, std::min(n, 8)).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
                if (CellU8(s.rec, kCellType) == kPrimCircle && m_Write.bCirclePoint &&
                    CellF64(s.rec, circle_record::kRadius) <= small)
                    add(s.rec);
            break;
        }
        default: break;
        }
    });
}

// Needs the finished lists and the text area, whose sizes it writes. BuildJwcSettingsBlocks reads
// the write layer from block2, so it has to follow this method.
void CJwcDoc::BuildJwcHeader()
{
    const CTovwinDoc& doc = *m_pDoc;
    JwcImage& im = m_Image;
    im.currentLayout = true;
    im.memo = doc.m_strComment.substr(0, 64);
    int writeLayer = 255;
    const int current = doc.m_CurAttr.layer;
    if (current >= 1 && current <= 256) writeLayer = JwcClampExport(m_Write.layerMap[current] - 1, 0, 255);
    // The bounds are tested before the cast because a scale that is infinite, NaN or too large for
    // an int cannot be converted; it is written as 0.
    const int S = std::isfinite(m_dScaleDenominator) && std::fabs(m_dScaleDenominator) < 2e9
                      ? static_cast<int>(m_dScaleDenominator)
                      : 0;
    // Order is the meaning here: values 0 to 3 are the element counts, 9 the scale, 10 the write
    // layer and 11 the paper code. An added or dropped value would shift those that are later read
    // from block2 by index.
    im.blockText[0] = platform::format_c(
        "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%f,%f,%d,%d,%d,%d,%d,%d,%d,%d,%d,%f,%f,%f,%f,%d,%d,%d",
        static_cast<int>(im.lines.size()), static_cast<int>(im.arcs.size()), static_cast<int>(im.texts.size()),
        static_cast<int>(im.points.size()), 0, 1, 2, 1, 1, S, writeLayer, m_nPaperCode, 2, 1, 0.0, 0.0, 3, 2, 100,
        0, 0, 0, 1, 2, 3, 9.1, 9.1, 100.0, 100.0, 0, 518, 0);
    // The text origin: nOrigin = 3 x vertical + horizontal (0..8; others 0).
    const int origin = m_Write.nOrigin >= 0 && m_Write.nOrigin <= 8 ? m_Write.nOrigin : 0;
    im.blockText[1] = platform::format_c("0.5,0.0,3.0,15.0,2,1,0,0,0,0,0.0,0.0,0.0,0.0,0.0,0.0,0,%d,%d,"
                                         "1000.000,1000.000,100.000,200.000,300.000,500.000,0,0,1,",
                                         origin % 3, origin / 3);
    std::string b4 = "0000:0000,0000:0000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,36,-23.45,0,0,-1,215,0";
    char size[8];
    std::snprintf(size, sizeof size, "%04X", static_cast<unsigned>(im.area.size() & 0xFFFF));
    // Overwrites the last four digits of the second address, at characters 15 to 18. The mask
    // above keeps the number to exactly four digits, so the rest of the block does not move: an
    // area of 5 bytes gives 0000:0005.
    b4.replace(15, 4, size);
    im.blockText[2] = b4;
    // The values as a reader sees them.
    jwc_parse_numbers(im.blockText[0], im.block2, JWC_BLOCK2_VALUES);
    jwc_parse_numbers(im.blockText[1], im.block3, JWC_BLOCK3_VALUES);
    im.areaStartSegment = im.areaStartOffset = im.areaEndSegment = 0;
    im.areaEndOffset = static_cast<unsigned>(im.area.size());
}

void CJwcDoc::BuildJwcSettingsBlocks()
{
    const CTovwinDoc& doc = *m_pDoc;
    JwcImage& im = m_Image;
    std::memset(im.pointX, 0, sizeof im.pointX);
    std::memset(im.pointY, 0, sizeof im.pointY);
    std::memset(im.pointLayer, 0, sizeof im.pointLayer);
    for (int k = 0; k <= 10; ++k) {
        const JwcTextStyle& t = m_TextTypes[k];
        const int pen = t.pen == 0 ? m_Write.nJwcRed : t.pen;
        im.typePen[k] = static_cast<uint16_t>(JwcClampExport(pen, 0, 65535));
        im.typeHeight[k] = static_cast<uint16_t>(t.height);
        im.typeWidth[k] = static_cast<uint16_t>(t.width == 0 ? t.height : t.width);
        im.typeSpacing[k] = t.spacing;
    }
    for (int g = 0; g < 16; ++g) {
        im.groupScale[g] = static_cast<float>(m_dScaleDenominator);
        im.groupEdit[g] = 1;
        im.groupShow[g] = 1;
        // Each group's write layer, packed: layer 0 of the group, the
        // current layer in its own group.
        im.groupWriteLayer[g] = static_cast<uint8_t>(16 * g);
    }
    const double w = im.block2[10];
    const int writeLayer = w >= 0 && w <= 255 ? static_cast<int>(w) : 255;
    // Done after the loop, which would overwrite it. Layer 37 belongs to group 2 and replaces that
    // group's default of 32.
    im.groupWriteLayer[writeLayer / 16] = static_cast<uint8_t>(writeLayer);
    std::memset(im.layerShow, 1, sizeof im.layerShow);
    std::memset(im.layerEdit, 1, sizeof im.layerEdit);
    // Counts down so that, where several engine layers share one jwc layer, the lowest number is
    // applied last. Hidden outranks locked. A locked layer touches only the edit state and a plain
    // one only the show state, so what a higher layer left in the other state stays.
    for (int k = 256; k >= 1; --k) {
        const int i = JwcClampExport(m_Write.layerMap[k], 1, 256) - 1;
        const uint8_t flags = doc.LayerEntry(k)[layer_entry::kFlags];
        if (flags & kLayerHidden) {
            im.layerShow[i] = 0;
            im.layerEdit[i] = 1;
        } else if (flags & kLayerLocked) {
            im.layerEdit[i] = 0;
        } else {
            im.layerShow[i] = 1;
        }
    }
}
