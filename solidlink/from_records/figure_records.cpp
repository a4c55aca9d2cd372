// Planar figures from engine records: lines, polylines (line and arc
// elements), circles, extpolys and packages of figures.
#include <cmath>
#include <memory>

#include "solid/base/angle_helpers.h"
#include "solid/base/engine_exception.h"
#include "solidlink/base/tov_exception.h"
#include "solidlink/base/tov_reach.h"
#include "solidlink/base/tov_record_walk.h"
#include "solidlink/base/tov_texts.h"
#include "solidlink/from_records/tov_records_to_nodes.h"

namespace {

constexpr int kArcMode = 0x40;          // chord points on the curve
constexpr int kMaxChords = 65535;       // a polyline record cannot hold more
constexpr int kMaxNesting = 100;        // packages and extpolys inside each other
// 1 - cos 45 degrees, a hair above so that a quarter turn is one chord.
const double kQuarterChord = (1.0 - std::cos(3.14159265358979323846 / 4.0)) * (1.0 + 1e-9);

// Depth of the package and extpoly conversions under way (the interface
// runs on one thread at a time).
int g_nesting = 0;

class NestingGuard {
public:
    NestingGuard() {
        if (g_nesting >= kMaxNesting) RaiseTovExcept(TovText::kTooDeep, __FILE_NAME__, __LINE__);
        ++g_nesting;
    }
    ~NestingGuard() { --g_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

XY PointAt(const Cgyz* cell, int offset) {
    return XY{tov_reach::Checked(CellF64(cell, offset)), tov_reach::Checked(CellF64(cell, offset + 8))};
}

// The chord tolerance for a curve of radius r: the interface's, or a
// quarter turn per chord where the curve is smaller than it.
double ToleranceFor(double r) {
    const double t = CWNGDrawingTov::ChordTolerance;
    return t > r ? r * kQuarterChord : t;
}

void CheckChords(double chords) {
    if (chords > kMaxChords) RaiseTovExcept(TovText::kTooManyChords, __FILE_NAME__, __LINE__);
}

}  // namespace

XY GetStartOfArc(const Cgyz*, const Cgyz* second) {
    const double r = CellF64(second, 16);
    const double a = TranslateRadian(CellF64(second, 24));
    return XYmake(r * std::cos(a), r * std::sin(a));
}

XY GetFinishOfArc(const Cgyz*, const Cgyz* second) {
    const double r = CellF64(second, 16);
    const double a = TranslateRadian(CellF64(second, 32));
    return XYmake(r * std::cos(a), r * std::sin(a));
}

CWNGDrawingTov::CWNGDrawingTov(const Cgyz** records, unsigned short kind)
    : CWNGDrawing(kind), attribute(records ? *records : nullptr) {
    if (!records || !*records) return;
    switch (kind) {
    case WNGKind::kPolyline:
    case WNGKind::kPolygon:
        *records = ConvertPolyline(*records);
        break;
    case WNGKind::kAnnulus:
        *records = ConvertExtPoly(*records);
        break;
    case WNGKind::kFigureGroup:
        *records = ConvertPackage(*records);
        break;
    default:
        break;
    }
}

CWNGDrawingTov* CWNGDrawingTov::Distributer(const Cgyz** records) {
    if (!records || !*records) return nullptr;
    const Cgyz* p = *records;
    switch (PrimType(p)) {
    case kPrimPolyline:
        return new CWNGDrawingTov(records, (CellU8(p, 17) & kPolyClosed) ? WNGKind::kPolygon : WNGKind::kPolyline);
    case kPrimExtPoly:
        return new CWNGDrawingTov(records, WNGKind::kAnnulus);
    case kPrimPackage:
        return new CWNGDrawingTov(records, WNGKind::kFigureGroup);
    case kPrimEnd:
        *records = nullptr;
        return nullptr;
    default:
        *records = tov_walk::Next(p);
        return nullptr;
    }
}

void CWNGDrawingTov::TakeNodes(CWNGDrawing* from) { IncludeAsChild(from); }

const Cgyz* CWNGDrawingTov::ConvertPolyline(const Cgyz* head) {
    const Cgyz* end = tov_walk::Next(head);
    switch (PrimType(head)) {
    case kPrimCircle:
        return ConvertCircle(head);
    case kPrimLine:
        // A lone line: the open figure of its two points.
        AddNode(PointAt(head, 16), 1);
        AddNode(PointAt(head, 32), 1);
        return end;
    default:
        break;
    }

    enum class Last { None, Line, Arc } last = Last::None;
    const Cgyz* last_cell = nullptr;
    for (const Cgyz* c = head + 1; c < end;) {
        const std::uint8_t type = PrimType(c);
        if (type == kPrimLine) {
            AddNode(PointAt(c, 16), 1);
            last = Last::Line;
            last_cell = c;
            c += 1;
        } else if (type == kPrimArc && c + 1 < end) {
            AddArc(c, c + 1);
            last = Last::Arc;
            last_cell = c;
            c += 2;
        } else {
            last = Last::None;
            c += 1;
        }
    }

    if (CellU8(head, 17) & kPolyClosed) {
        // Closed polygons run counter-clockwise; a degenerate one is empty.
        SetDirection();
        if (GetDirection() == -1)
            Reverse();
        else if (GetDirection() == 0)
            DeleteChildren();
    } else if (last == Last::Line) {
        AddNode(PointAt(last_cell, 32), 1);
    } else if (last == Last::Arc) {
        const bool reversed = CellU8(last_cell, kCellFlag) & kFlagReversed;
        const XY to = reversed ? GetStartOfArc(last_cell, last_cell + 1) : GetFinishOfArc(last_cell, last_cell + 1);
        AddNode(XYadd(PointAt(last_cell, 16), to), 1);
    }
    return end;
}

void CWNGDrawingTov::AddArc(const Cgyz* first, const Cgyz* second) {
    const XY centre = PointAt(first, 16);
    const XY start = GetStartOfArc(first, second);
    const XY finish = GetFinishOfArc(first, second);
    const bool reversed = CellU8(first, kCellFlag) & kFlagReversed;
    const double r = tov_reach::Checked(XYGetAbsolute(start));
    if (r < GetUnit()) {
        // No arc to speak of: its one point.
        AddNode(XYadd(centre, reversed ? finish : start), 1);
        return;
    }
    const double tolerance = ToleranceFor(r);
    double sweep = XYgetAngle(start, finish);
    if (sweep < 0.0) sweep += 2.0 * 3.14159265358979323846;
    CheckChords(sweep / GetCentralAngle(r, tolerance));

    std::unique_ptr<CWNGDrawing> arc(NewObject(WNGKind::kPolyline));
    arc->SetCrescent(centre, start, finish, tolerance, kArcMode);
    if (reversed) {
        // Travel from the end angle back to the start: the last point leads.
        CTree* last = arc->getChld()->getBackLink();
        arc->Reverse();
        arc->ChangeElder(last);
    }
    // The next element, or the closing of the polygon, gives the last point.
    delete arc->getChld()->getBackLink();
    TakeNodes(arc.get());
}

const Cgyz* CWNGDrawingTov::ConvertCircle(const Cgyz* head) {
    const Cgyz* end = tov_walk::Next(head);
    if (end - head < 2) return end;  // no second cell: no radius
    const XY centre = PointAt(head, 16);
    const double radius = tov_reach::Checked(CellF64(head, 80));
    const double r = std::fabs(radius);
    if (r < GetUnit()) return end;
    const double tolerance = ToleranceFor(r);
    CheckChords(2.0 * 3.14159265358979323846 / GetCentralAngle(r, tolerance));

    std::unique_ptr<CWNGDrawing> circle(NewObject(WNGKind::kPolygon));
    circle->SetCrescent(centre, XY{radius, 0.0}, XY{0.0, 0.0}, tolerance, kArcMode);
    TakeNodes(circle.get());
    return end;
}

const Cgyz* CWNGDrawingTov::ConvertExtPoly(const Cgyz* head) {
    const NestingGuard guard;
    const Cgyz* end = tov_walk::Next(head);
    bool outline = true;
    for (const Cgyz* p = head + 1; p && p < end;) {
        std::unique_ptr<CWNGDrawingTov> member(Distributer(&p));
        if (!member) continue;
        // Holes run clockwise against the counter-clockwise outline.
        if (!outline) member->Reverse();
        outline = false;
        SetAsChild(member.release());
    }
    return end;
}

const Cgyz* CWNGDrawingTov::ConvertPackage(const Cgyz* head) {
    const NestingGuard guard;
    const Cgyz* end = tov_walk::Next(head);
    for (const Cgyz* p = head + 1; p && p < end;) {
        if (CWNGDrawingTov* member = Distributer(&p)) SetAsChild(member);
    }
    return end;
}
