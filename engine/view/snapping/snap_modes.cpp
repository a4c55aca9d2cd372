// The snap modes that work on the nearest records (the type searches), and
// the two combined modes: end point or intersection (8) and the composite
// of the kinds the composite flags choose (10).
#include <cfloat>

#include "engine/support/engine_settings.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/snapping/snap_support.h"

namespace {

// The type mask of a type-search mode.
int SnapModeTypeMask(int mode)
{
    // The three text switches belong to modes 3, 5 and 6 in that order. Modes 2 and 4 take the
    // default line set, and mode 7 searches curves without texts whatever the switches say.
    switch (mode) {
    case 3: return engineSettings.m_bSnapTexts[0] ? kSnapLineSetTexts : kSnapLineSet;
    case 5: return engineSettings.m_bSnapTexts[1] ? kSnapLineSetTexts : kSnapLineSet;
    case 6: return engineSettings.m_bSnapTexts[2] ? kSnapCurveSetTexts : kSnapCurveSet;
    case 7: return kSnapCurveSet;
    case 11: return kSnapLineSetNoCircles;
    case 12: case 13: return kSnapFaces;
    default: return kSnapLineSet;
    }
}

// Pairs each mode with the member function that computes its point from one record. Null means the
// mode has no such finder; mode 4 is among these because SnapByTypeSearch answers it before
// asking.
CTovwinView::SnapRecordFinder SnapModeFinder(int mode)
{
    switch (mode) {
    case 2: return &CTovwinView::RecordPerpendicularFoot;
    case 3: return &CTovwinView::RecordNearestPoint;
    case 5: return &CTovwinView::RecordMidPoint;
    case 6: return &CTovwinView::RecordCentre;
    case 7: return &CTovwinView::RecordTangentPoint;
    case 11: return &CTovwinView::RecordNearEnd;
    case 12: return &CTovwinView::FacePerpendicularFoot;
    case 13: return &CTovwinView::FaceCentroidFinder;
    default: return nullptr;
    }
}

// Squared distance, to be compared only with other squares or with the squared tolerance; this
// saves the root.
double SnapSquared(double ax, double ay, double x, double y) { return (ax - x) * (ax - x) + (ay - y) * (ay - y); }

}  // namespace

// Fills the candidate slots for the mode, filters them if asked, then computes the point from what
// remains. The slots are member state, so each call replaces the result of the search before it.
int CTovwinView::SnapByTypeSearch(int mode, double x, double y, double* outX, double* outY, double* outZ,
                                  int searchSelection, int searchLayers, int filterCandidates, int filterSelection,
                                  int filterLayers)
{
    const bool faces = mode == 12 || mode == 13;
    SearchNearestOfTypes(SnapModeTypeMask(mode), 0, x, y, searchSelection, searchLayers, 0, 0, faces ? 0x31 : -1);
    if (filterCandidates != 0) FilterCandidates(filterSelection, filterLayers, mode == 4 ? 0 : 1);
    // Intersections need several candidates and apply their own tolerance test, so they leave
    // before the test on slot 0 below.
    if (mode == 4) return IntersectionOfCandidates(x, y, outX, outY, outZ);
    const ViewCandidate& first = m_Candidates[0];
    // Slot 0 alone decides whether the pick hit something. The comparison is strict, and written
    // so that a distance that is not a number also fails.
    if (first.index < 0 || !(first.distance < m_dPickTolerance)) return 0;
    const SnapRecordFinder finder = SnapModeFinder(mode);
    if (!finder) return 0;
    // Face finders get just the record in slot 0 with its part offset; the other finders are tried
    // through WalkCandidates.
    if (faces) {
        int sub = -1;
        const Cgyz* rec = CandidateRecord(first, &sub);
        return rec ? (this->*finder)(rec, sub, x, y, outX, outY, outZ) : 0;
    }
    return WalkCandidates(finder, x, y, outX, outY, outZ);
}

int CTovwinView::SnapEndOrIntersection(double x, double y, double* outX, double* outY, double* outZ,
                                       int searchSelection, int searchLayers, int filterCandidates,
                                       int filterSelection, int filterLayers)
{
    // Each search writes to its own array, so a failed or losing search cannot disturb the
    // caller's outputs.
    double e[3] = {x, y, 0}, i[3] = {x, y, 0};
    const bool end = SnapEndPoint(x, y, &e[0], &e[1], &e[2], searchSelection, searchLayers, filterCandidates,
                                  filterSelection, filterLayers) != 0;
    const bool cross = SnapByTypeSearch(4, x, y, &i[0], &i[1], &i[2], searchSelection, searchLayers,
                                        filterCandidates, filterSelection, filterLayers) != 0;
    if (!end && !cross) return 0;
    // Screen positions: an end not found stands at the other's place.
    double se[3] = {e[0], e[1], e[2]}, si[3] = {i[0], i[1], i[2]};
    // Copying the found point over the missing one gives the perspective clip below a valid,
    // zero-length segment instead of one running to an unrelated place.
    if (!end) se[0] = si[0], se[1] = si[1], se[2] = si[2];
    if (!cross) si[0] = se[0], si[1] = se[1], si[2] = se[2];
    // From here se and si are only for comparing. In plan, world and pick coordinates compare
    // directly; in other views both points are rotated and mapped to the eye system first, while e
    // and i keep the world values that are returned.
    if (m_nViewKind != 0) {
        if (m_bViewRotation != 0) {
            RotateToView(se[0], se[1], &se[0], &se[1]);
            RotateToView(si[0], si[1], &si[0], &si[1]);
        }
        WorldToEye(se[0], se[1], se[2], &se[0], &se[1], &se[2]);
        WorldToEye(si[0], si[1], si[2], &si[0], &si[1], &si[2]);
        // Both points are clipped together as one segment, and if nothing of it remains the whole
        // snap fails.
        if (m_nViewKind == 7 && ClipLinePerspective(&se[0], &se[1], &se[2], &si[0], &si[1], &si[2]) == 0) return 0;
    }
    const double* answer = nullptr;
    // The end point wins only when it is strictly nearer, so a tie goes to the intersection:
    // squared distances of 9 and 9 return the crossing.
    if (end && (!cross || SnapSquared(si[0], si[1], x, y) > SnapSquared(se[0], se[1], x, y))) answer = e;
    else if (cross) answer = i;
    if (!answer) return 0;
    *outX = answer[0];
    *outY = answer[1];
    *outZ = answer[2];
    return 1;
}

// Tries the chosen kinds in a fixed order and keeps the nearest point in r and best.
// Nearest-on-record and grid points are fallbacks, tried only while nothing good enough was found,
// and the free point comes last.
int CTovwinView::SnapComposite(double x, double y, double* outX, double* outY, double* outZ, int searchSelection,
                               int searchLayers, int filterCandidates, int filterSelection, int filterLayers)
{
    const int flags = engineSettings.m_nSnapCompositeFlags;
    const bool limit = engineSettings.m_bSnapCompositeLimit != 0;
    const double tol2 = m_dPickTolerance * m_dPickTolerance;
    double best = DBL_MAX, r[3] = {x, y, 0};
    bool have = false;
    // Distances in the view plane: mapped and divided, without the view
    // rotation and without the pyramid test.
    auto squared = [&](const double p[3]) {
        double sx = p[0], sy = p[1];
        if (m_nViewKind != 0) {
            double ez;
            WorldToEye(p[0], p[1], p[2], &sx, &sy, &ez);
            if (m_nViewKind == 7) PerspectiveDivide(&sx, &sy, &ez);
        }
        return SnapSquared(sx, sy, x, y);
    };
    auto consider = [&](const double p[3], bool limited) {
        const double d = squared(p);
        // With a tolerance of 5, a midpoint 6 away has d = 36 against 25: it is refused when the
        // limit setting is on, but can win when it is off. Unlimited kinds only have to beat the
        // best so far.
        if (d < best && (!limited || !limit || d < tol2)) {
            best = d;
            r[0] = p[0], r[1] = p[1], r[2] = p[2];
            have = true;
        }
    };
    // Resets p before each attempt, because finders may leave parts unwritten: the plan grid never
    // sets z, which would otherwise keep the value of an earlier kind.
    auto fresh = [&](double p[3]) { p[0] = x, p[1] = y, p[2] = 0; };
    double p[3];
    if (flags & 0x01) {
        fresh(p);
        if (SnapEndPoint(x, y, &p[0], &p[1], &p[2], searchSelection, searchLayers, filterCandidates,
                         filterSelection, filterLayers)) {
            // An end point is taken without the tolerance test of consider, and its distance
            // becomes the mark the later kinds must beat.
            best = squared(p);
            r[0] = p[0], r[1] = p[1], r[2] = p[2];
            have = true;
        }
    }
    if (flags & 0x7E) {
        // One search serves all the kinds in bits 0x02 to 0x40, so they share a single candidate
        // list.
        SearchNearestOfTypes(kSnapLineSet, 0, x, y, searchSelection, searchLayers, 0, 0, -1);
        if (filterCandidates != 0) FilterCandidates(filterSelection, filterLayers, 0);
        struct Kind {
            int bit;
            SnapRecordFinder finder;
            bool limited;
        };
        // Order matters. The entry without a finder stands for intersections, and that call
        // removes candidates beyond the tolerance, so the midpoint, centre, tangent and
        // nearest-point walks after it see the reduced list, while the perpendicular walk before
        // it sees the full one.
        const Kind kinds[] = {{0x02, &CTovwinView::RecordPerpendicularFoot, true},
                              {0x08, nullptr, false},
                              {0x10, &CTovwinView::RecordMidPoint, true},
                              {0x20, &CTovwinView::RecordCentre, false},
                              {0x40, &CTovwinView::RecordTangentPoint, true}};
        for (const Kind& k : kinds) {
            if (!(flags & k.bit)) continue;
            fresh(p);
            const int found = k.finder ? WalkCandidates(k.finder, x, y, &p[0], &p[1], &p[2])
                                       : IntersectionOfCandidates(x, y, &p[0], &p[1], &p[2]);
            if (found) consider(p, k.limited);
        }
        // The nearest point on a record would usually beat the more specific kinds on distance, so
        // it is considered only when none was found or the best lies beyond the tolerance.
        if ((flags & 0x04) && (!have || best > tol2)) {
            fresh(p);
            if (WalkCandidates(&CTovwinView::RecordNearestPoint, x, y, &p[0], &p[1], &p[2])) consider(p, true);
        }
    }
    if ((flags & 0x80) && m_bWorkPlaneSnap != 0) {
        // The same gate for the grid: with a tolerance of 5, a best of 20 blocks it, while a best
        // of 30 lets it compete and it must still come in under 30.
        if (!(have && !(best > tol2))) {
            fresh(p);
            if (SnapToGrid(x, y, &p[0], &p[1], &p[2])) consider(p, true);
        }
    }
    if (have) {
        *outX = r[0];
        *outY = r[1];
        *outZ = m_nViewKind == 0 ? 0 : r[2];
        return 1;
    }
    // With nothing found, this flag accepts the pick itself: its point on the work plane in 3D
    // views, which can fail, or the plain coordinates with z 0 in plan.
    if (flags & 0x100) {
        if (m_nViewKind != 0) return ScreenToWorkPlane(x, y, outX, outY, outZ);
        *outX = x;
        *outY = y;
        *outZ = 0;
        return 1;
    }
    return 0;
}
