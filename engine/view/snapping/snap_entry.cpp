// The snap entry: the picked point handed to the finder of the current snap
// mode, the paper frame as a second candidate, the candidate filter and the
// candidate walk the type-search modes share.
#include <cfloat>
#include <cstring>
#include <utility>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/snapping/snap_support.h"

// Both arrays must hold five points, because the count 5 is passed to the polygon test as it
// stands. SnapClipAdmits uses this for the overlay clip.
bool PointInOutline5(double x, double y, const double xs[5], const double ys[5])
{
    return PointInPolygon2D(x, y, 5, xs, ys) != 0;
}

// While m_nOverlayClip is 0 each point is admitted and the outline arrays are not read.
// WalkCandidates switches the clip on around one finder call.
bool CTovwinView::SnapClipAdmits(double x, double y) const
{
    return m_nOverlayClip == 0 || PointInOutline5(x, y, m_OverlayClipX, m_OverlayClipY);
}

// Maps a world point to the position where its distance to the pick can be measured. The result is
// 0 only when outCode is set and a point in view kind 7 has a nonzero clip code; sx and sy then
// still hold the unmapped x and y.
int CTovwinView::SnapScreenPosition(double x, double y, double z, double* sx, double* sy, int rotate,
                                    int outCode) const
{
    *sx = x;
    *sy = y;
    if (m_nViewKind == 0) return 1;
    double px = x, py = y;
    // The view rotation has to come before the eye transform, which works on the rotated px and
    // py.
    if (rotate != 0 && m_bViewRotation != 0) RotateToView(x, y, &px, &py);
    double ex, ey, ez;
    WorldToEye(px, py, z, &ex, &ey, &ez);
    if (m_nViewKind == 7) {
        // The clip code is taken from the eye coordinates, so it must be computed before the
        // perspective divide overwrites them.
        if (outCode != 0 && ClipCode3D(ex, ey, ez) != 0) return 0;
        PerspectiveDivide(&ex, &ey, &ez);
    }
    *sx = ex;
    *sy = ey;
    return 1;
}

int CTovwinView::SearchPrimitive(int types, int passThrough, double x, double y, int selection, int layers,
                                 int tolerance, int start, int descend)
{
    return SearchNearestRecord(types, passThrough, x, y, selection, layers, tolerance, start, descend);
}

// Runs the finder of the current mode and, when allowed, the paper frame, then writes whichever
// answer lies nearer the pick on screen. On failure it returns 0 and the outputs hold the picked
// point with z 0.
int CTovwinView::SnapPoint(double x, double y, double* outX, double* outY, double* outZ, int searchSelection,
                           int searchLayers, int filterCandidates, int filterSelection, int filterLayers,
                           int noPaperFrame)
{
    // Both settings are kept here and put back at the end, so what the finders do to them in
    // between does not outlast the call.
    const int mode = engineSettings.m_nSnapMode, flags = engineSettings.m_nSnapCompositeFlags;
    m_bSnapping = 1;
    *outX = x;
    *outY = y;
    *outZ = 0;
    // The candidates start as the pick with z 0, so a finder that does not write z leaves it at 0.
    double a[3] = {x, y, 0}, b[3] = {x, y, 0}, as[2] = {}, bs[2] = {};
    bool first = SnapByMode(x, y, &a[0], &a[1], &a[2], searchSelection, searchLayers, filterCandidates,
                            filterSelection, filterLayers) != 0;
    // A candidate that cannot be placed on screen is dropped, since it has no distance to compare.
    if (first && !SnapScreenPosition(a[0], a[1], a[2], &as[0], &as[1], 1, 1)) first = false;
    bool second = false;
    // The paper frame competes only when neither search filter is restricted; a noPaperFrame of
    // exactly 1 switches it off.
    if (SnapFilterIsBoth(searchSelection) && SnapFilterIsBoth(searchLayers) && noPaperFrame != 1) {
        second = SnapPaperFrame(x, y, &b[0], &b[1], &b[2]) != 0;
        engineSettings.m_nSnapMode = mode;
        if (second && !SnapScreenPosition(b[0], b[1], b[2], &bs[0], &bs[1], 1, 1)) second = false;
    }
    const double* answer = nullptr;
    if (first) {
        answer = a;
        if (second) {
            // Squared distances are enough for a comparison. With the pick at (10,10), a first
            // answer at (13,14) gives 25 and a frame point at (12,10) gives 4, so the frame wins;
            // a tie keeps the first answer.
            const double da = (as[0] - x) * (as[0] - x) + (as[1] - y) * (as[1] - y);
            const double db = (bs[0] - x) * (bs[0] - x) + (bs[1] - y) * (bs[1] - y);
            if (db < da) answer = b;
        }
    } else if (second) {
        answer = b;
    }
    if (answer) {
        *outX = answer[0];
        *outY = answer[1];
        *outZ = answer[2];
    }
    // There is no return between setting m_bSnapping and this line, so the flag and the settings
    // are reset on success and failure alike. An early return added above would have to do the
    // same.
    m_bSnapping = 0;
    m_nOverlayClip = 0;
    engineSettings.m_nSnapMode = mode;
    engineSettings.m_nSnapCompositeFlags = flags;
    return answer ? 1 : 0;
}

// Returns nonzero when the mode's finder has an answer. SnapPoint relies on this result, as the
// coordinates alone do not tell a hit from a miss.
int CTovwinView::SnapByMode(double x, double y, double* outX, double* outY, double* outZ, int searchSelection,
                            int searchLayers, int filterCandidates, int filterSelection, int filterLayers)
{
    // The grid is used only with both search filters unrestricted and work plane snapping on.
    const bool gridBranch =
        SnapFilterIsBoth(searchSelection) && SnapFilterIsBoth(searchLayers) && m_bWorkPlaneSnap != 0;
    switch (static_cast<int16_t>(engineSettings.m_nSnapMode)) {
    case 0:
        // Free picking tries the grid first, then the work plane in views other than kind 0, and
        // otherwise returns the pick itself with z 0.
        if (gridBranch) return SnapToGrid(x, y, outX, outY, outZ);
        if (m_nViewKind != 0) return ScreenToWorkPlane(x, y, outX, outY, outZ);
        *outX = x;
        *outY = y;
        *outZ = 0;
        return 1;
    case 1:
        return SnapEndPoint(x, y, outX, outY, outZ, searchSelection, searchLayers, filterCandidates,
                            filterSelection, filterLayers);
    case 2: case 3: case 4: case 5: case 6: case 7: case 11: case 12: case 13:
        return SnapByTypeSearch(static_cast<int16_t>(engineSettings.m_nSnapMode), x, y, outX, outY, outZ, searchSelection,
                                searchLayers, filterCandidates, filterSelection, filterLayers);
    case 8:
        return SnapEndOrIntersection(x, y, outX, outY, outZ, searchSelection, searchLayers, filterCandidates,
                                     filterSelection, filterLayers);
    case 10:
        return SnapComposite(x, y, outX, outY, outZ, searchSelection, searchLayers, filterCandidates,
                             filterSelection, filterLayers);
    case 14:
        // Unlike mode 0, this mode has no fallback: without the grid branch it fails.
        return gridBranch ? SnapToGrid(x, y, outX, outY, outZ) : 0;
    case 99:
        return SnapAxisLock(x, y, outX, outY, outZ);
    default:
        return 0;
    }
}

// Drops the candidates that fail the distance, selection or layer test and closes the gaps in
// place, keeping the order. The survivors end up at the front, which WalkCandidates needs because
// it stops at the first empty entry.
void CTovwinView::FilterCandidates(int selection, int layers, int tiesOnly)
{
    double limit = m_dPickTolerance;
    const CTovwinDoc* doc = m_pDocument;
    int kept = 0;
    for (int i = 0; i < kViewCandidateCount; ++i) {
        ViewCandidate& c = m_Candidates[i];
        bool survives = c.index >= 0 && !(c.distance > limit);
        if (survives) {
            // The document record the entry stands for decides.
            const Cgyz* rec = nullptr;
            if (doc && doc->Records() && c.index < doc->m_nUsedCells) rec = doc->Records() + c.index;
            else if (c.copy) rec = c.copy.get();
            survives = rec != nullptr;
            if (rec) {
                const bool selected = (CellU8(rec, kCellFlag) & 0x01) != 0;
                // Bit 1 of the selection filter admits unselected records and bit 2 selected ones,
                // so 3 admits both. The layer filter below uses the same two bits for unlocked and
                // locked layers.
                if (!(static_cast<int16_t>(selection) & (selected ? 2 : 1))) survives = false;
                const int layer = PrimGetLayer(rec);
                if (survives && doc && PrimType(rec) != kPrimOverlay && layer < kLayerCount) {
                    const bool locked = (doc->LayerEntry(layer)[layer_entry::kFlags] & kLayerLocked) != 0;
                    if (!(layers & (locked ? 2 : 1))) survives = false;
                }
            }
        }
        if (!survives) {
            c = ViewCandidate{};
            continue;
        }
        // Each survivor sets the limit for those after it. With distances 2, 2 and 3 the first two
        // stay and the third goes.
        if (tiesOnly != 0) limit = c.distance;
        // An entry already in place must be skipped, since the reset after the move would wipe it.
        if (kept != i) {
            m_Candidates[kept] = std::move(c);
            c = ViewCandidate{};
        }
        ++kept;
    }
}

// Gives the record a finder works on, preferring the candidate's own copy, for which sub is 0, to
// the document's record. The pointer is borrowed from the candidate or the document and must not
// outlive either.
const Cgyz* CTovwinView::CandidateRecord(const ViewCandidate& c, int* sub) const
{
    *sub = -1;
    if (c.index < 0) return nullptr;
    if (c.copy) {
        *sub = 0;
        return c.copy.get();
    }
    const CTovwinDoc* doc = m_pDocument;
    if (!doc || !doc->Records() || c.index >= doc->m_nUsedCells) return nullptr;
    *sub = c.sub;
    return doc->Records() + c.index;
}

// Offers the candidates to the finder in order and returns its first nonzero result. A miss leads
// on to the next candidate only if the missed one carried an overlay clip; a miss without one ends
// the walk.
int CTovwinView::WalkCandidates(SnapRecordFinder finder, double x, double y, double* outX, double* outY,
                                double* outZ)
{
    int result = 0;
    for (int i = 0; i < kViewCandidateCount; ++i) {
        const ViewCandidate& c = m_Candidates[i];
        if (c.index < 0 || !(c.distance < m_dPickTolerance)) break;
        // The clip goes into the view's members because the finders take no clip argument; they
        // reach it through SnapClipAdmits.
        m_nOverlayClip = c.overlayClip;
        std::memcpy(m_OverlayClipX, c.clipX, sizeof m_OverlayClipX);
        std::memcpy(m_OverlayClipY, c.clipY, sizeof m_OverlayClipY);
        int sub = -1;
        const Cgyz* rec = CandidateRecord(c, &sub);
        result = rec ? (this->*finder)(rec, sub, x, y, outX, outY, outZ) : 0;
        // The clip belongs to this candidate alone, so it is switched off before the next one or
        // the return.
        m_nOverlayClip = 0;
        if (result != 0 || c.overlayClip == 0) break;
    }
    return result;
}
