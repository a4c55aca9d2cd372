// Paper frame snapping: the current snap mode applied to the four lines of
// the sheet's outline, the second candidate of every snap that searches
// all records.
#include <cfloat>
#include <cmath>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/distances.h"
#include "engine/view/mapping/tovwin_view.h"

namespace {

// Snaps the pick to the outline of the sheet without touching the candidate list. For the
// composite mode SnapPaperFrame calls itself once per chosen kind with the global snap mode
// switched for the moment; for a single mode it walks the frame lines and keeps the best answer.
// Each line is held twice: in view coordinates for measuring against the pick, and in world
// coordinates for the result.
double FrameSquared(double ax, double ay, double x, double y) { return (ax - x) * (ax - x) + (ay - y) * (ay - y); }

}  // namespace

int CTovwinView::SnapPaperFrame(double x, double y, double* outX, double* outY, double* outZ)
{
    CTovwinDoc* doc = m_pDocument;
    if (!doc || doc->m_bViewSnapAssist == 0) return 0;
    const int mode = static_cast<int16_t>(engineSettings.m_nSnapMode);
    const double tol2 = m_dPickTolerance * m_dPickTolerance;
    const bool space = m_nViewKind != 0;
    if (mode == 10) {
        const int flags = engineSettings.m_nSnapCompositeFlags;
        // The kinds run in this order and a later one within tolerance overwrites an earlier one,
        // so the order sets the priority. None of them is mode 10, which keeps the recursion one
        // level deep.
        const struct {
            int bit, mode;
        } kinds[] = {{0x01, 1}, {0x08, 4}, {0x02, 2}, {0x10, 5}};
        bool found = false;
        for (const auto& k : kinds) {
            if (!(flags & k.bit)) continue;
            engineSettings.m_nSnapMode = k.mode;
            double p[3] = {x, y, 0};
            const int got = SnapPaperFrame(x, y, &p[0], &p[1], &p[2]);
            // The mode must be restored before the result is looked at, since the continue below
            // would otherwise leave the global setting changed for the rest of the program.
            engineSettings.m_nSnapMode = mode;
            if (!got) continue;
            double sx = p[0], sy = p[1];
            if (space) {
                double px = p[0], py = p[1], ez;
                if (m_bViewRotation != 0) RotateToView(px, py, &px, &py);
                WorldToEye(px, py, p[2], &sx, &sy, &ez);
                // The divide is done only for a point with clip code 0.
                if (m_nViewKind == 7 && ClipCode3D(sx, sy, ez) == 0) PerspectiveDivide(&sx, &sy, &ez);
            }
            if (FrameSquared(sx, sy, x, y) < tol2) {
                *outX = p[0], *outY = p[1], *outZ = p[2];
                found = true;
            }
        }
        return found ? 1 : 0;
    }
    // Starts at the squared tolerance and is compared strictly, so an answer has to be nearer than
    // the tolerance as well as nearer than those of the earlier lines.
    double best = tol2;
    bool found = false;
    const double* R = doc->m_dSnapReference;
    for (int i = 0; i < 4; ++i) {
        const Cgyz* line = &doc->m_PaperFrame[i];
        // An end record closes the list early; a record of another type is merely skipped.
        if (PrimType(line) == kPrimEnd) break;
        if (PrimType(line) != kPrimLine) continue;
        const double x1 = CellF64(line, 16), y1 = CellF64(line, 24), x2 = CellF64(line, 32), y2 = CellF64(line, 40);
        // ax to by are what the pick is measured against. They equal the world ends in plan and
        // are replaced by the mapped ones in other views.
        double ax = x1, ay = y1, bx = x2, by = y2;
        if (space) {
            double e1[3], e2[3];
            double px1 = x1, py1 = y1, px2 = x2, py2 = y2;
            if (m_bViewRotation != 0) {
                RotateToView(px1, py1, &px1, &py1);
                RotateToView(px2, py2, &px2, &py2);
            }
            WorldToEye(px1, py1, 0, &e1[0], &e1[1], &e1[2]);
            WorldToEye(px2, py2, 0, &e2[0], &e2[1], &e2[2]);
            // A line wholly outside the pyramid ends the search.
            if (m_nViewKind == 7 && ClipLinePerspective(&e1[0], &e1[1], &e1[2], &e2[0], &e2[1], &e2[2]) == 0) break;
            ax = e1[0], ay = e1[1], bx = e2[0], by = e2[1];
        }
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        // Skips a line whose ends coincide, for example one seen end-on, before the division by
        // len2.
        if (!(len2 > 0)) continue;
        // Position of the pick along the line, 0 at the first end and 1 at the second. For a line
        // from (0,0) to (10,0), a pick at (4,3) gives 40 / 100 = 0.4 and one at (12,3) gives 1.2,
        // which is not within.
        const double t = ((x - ax) * dx + (y - ay) * dy) / len2;
        const bool within = t >= 0 && t <= 1;
        switch (mode) {
        // These modes all answer with a line end, and no crossing is computed. The within test is
        // not applied, so a pick slightly past a corner still finds it.
        case 1: case 4: case 8: {
            const double ends[2][4] = {{ax, ay, x1, y1}, {bx, by, x2, y2}};
            for (const auto& e : ends) {
                const double d = FrameSquared(e[0], e[1], x, y);
                if (d < best) {
                    best = d;
                    *outX = e[2], *outY = e[3], *outZ = 0;
                    found = true;
                }
            }
            break;
        }
        case 2: {
            double fx, fy;
            if (!within || !PerpendicularFoot2D(x, y, ax, ay, bx, by, &fx, &fy)) break;
            const double d = FrameSquared(fx, fy, x, y);
            if (!(d < best)) break;
            // The pick's foot only selects the line. The answer is the foot of the perpendicular
            // from the reference point, which may lie far from the pick.
            double rx, ry, rz = 0;
            const bool ok = space ? PerpendicularFoot3D(R[0], R[1], R[2], x1, y1, 0, x2, y2, 0, &rx, &ry, &rz) != 0
                                  : PerpendicularFoot2D(R[0], R[1], x1, y1, x2, y2, &rx, &ry) != 0;
            if (!ok) break;
            // Updated only after the foot from the reference exists, so a line that fails does not
            // shut out the ones after it.
            best = d;
            *outX = rx, *outY = ry, *outZ = space ? rz : 0;
            found = true;
            break;
        }
        case 3: {
            double fx, fy;
            if (!within || !PerpendicularFoot2D(x, y, ax, ay, bx, by, &fx, &fy)) break;
            const double d = FrameSquared(fx, fy, x, y);
            if (!(d < best)) break;
            double rx = fx, ry = fy;
            if (space) {
                // Carries the foot back to the world line as a fraction of its length. An axis
                // without extent gets DBL_MAX and loses the choice: a view line from x 0 to 10 at
                // constant y with the foot at 4 gives s = 0.4, and world ends at x 100 and 200
                // give 140.
                const double tx = bx != ax ? (fx - ax) / (bx - ax) : DBL_MAX;
                const double ty = by != ay ? (fy - ay) / (by - ay) : DBL_MAX;
                const double s = std::fabs(tx) < std::fabs(ty) ? tx : ty;
                rx = x1 + s * (x2 - x1);
                ry = y1 + s * (y2 - y1);
            }
            best = d;
            *outX = rx, *outY = ry, *outZ = 0;
            found = true;
            break;
        }
        case 5: {
            double fx, fy;
            if (!within || !PerpendicularFoot2D(x, y, ax, ay, bx, by, &fx, &fy)) break;
            const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
            const double d = FrameSquared(mx, my, x, y);
            if (d < best) {
                best = d;
                *outX = mx, *outY = my, *outZ = 0;
                found = true;
            }
            break;
        }
        // Modes without a case, such as 6 and 7, find nothing on the frame.
        default: break;
        }
    }
    return found ? 1 : 0;
}
