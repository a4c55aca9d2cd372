// Snap points that do not come from records: the grid (in the plan view's
// frame or on the work plane of 3D views) and the point locked on the
// horizontal or vertical through the reference point.
#include <cmath>

#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"

namespace {

// The grid node nearest to a coordinate: none for a pitch of 0 or one
// that is not a number.
bool GridNode(double value, double origin, double pitch, double* out)
{
    if (!(pitch != 0) || !std::isfinite(pitch)) return false;
    const double node = std::floor((value - origin) / pitch + 0.5) * pitch + origin;
    if (!std::isfinite(node)) return false;
    *out = node;
    return true;
}

}  // namespace

int CTovwinView::SnapToGrid(double x, double y, double* outX, double* outY, double* outZ)
{
    return m_nViewKind != 0 ? SnapToGrid3D(x, y, outX, outY, outZ) : SnapToGrid2D(x, y, outX, outY, outZ);
}

int CTovwinView::SnapToGrid2D(double x, double y, double* outX, double* outY, double* outZ)
{
    (void)outZ;
    const double gx = m_dGrid[0] * m_dGridScale, gy = m_dGrid[1] * m_dGridScale;
    double px = x, py = y, ox = m_dWorkOrigin[0], oy = m_dWorkOrigin[1];
    if (m_bViewRotation != 0) {
        RotateToView(x, y, &px, &py);
        RotateToView(ox, oy, &ox, &oy);
    }
    double nx, ny;
    if (!GridNode(px, ox, gx, &nx) || !GridNode(py, oy, gy, &ny)) return 0;
    if (m_bViewRotation != 0) RotateFromView(nx, ny, &nx, &ny);
    *outX = nx;
    *outY = ny;
    return 1;
}

int CTovwinView::SnapToGrid3D(double x, double y, double* outX, double* outY, double* outZ)
{
    int d = 0;
    if (m_nWorkPlaneMode != 0) {
        if (m_nViewKind == 0 || m_nViewKind == 1) d = 1;
        else if (m_nViewKind == 2 || m_nViewKind == 4) d = 2;
        else if (m_nViewKind == 3 || m_nViewKind == 5) d = 3;
    }
    // The pitches along u and v by the plane kind and the view it follows.
    static const int kPitches[3][4][2] = {
        // d = 0, 1, 2, 3
        {{0, 1}, {2, 0}, {0, 1}, {2, 1}},  // plane kinds 2 and 4
        {{0, 1}, {0, 2}, {2, 1}, {0, 1}},  // plane kinds 3 and 5
        {{0, 1}, {0, 1}, {1, 2}, {0, 2}},  // any other
    };
    const int row = (m_nWorkPlaneMode == 2 || m_nWorkPlaneMode == 4) ? 0
                    : (m_nWorkPlaneMode == 3 || m_nWorkPlaneMode == 5) ? 1
                                                                       : 2;
    const double pu = m_dGrid[kPitches[row][d][0]] * m_dGridScale;
    const double pv = m_dGrid[kPitches[row][d][1]] * m_dGridScale;
    double p[3];
    if (ScreenToWorkPlane(x, y, &p[0], &p[1], &p[2]) != 1) return 0;
    double u, v, w;
    WorldToWorkPlane(p[0], p[1], p[2], &u, &v, &w, 1);
    double nu, nv;
    if (!GridNode(u, 0, pu, &nu) || !GridNode(v, 0, pv, &nv)) return 0;
    WorkPlaneToWorld(nu, nv, 0, outX, outY, outZ, 1);
    return 1;
}

int CTovwinView::SnapAxisLock(double x, double y, double* outX, double* outY, double* outZ)
{
    static const double kNoReference[3] = {0, 0, 0};
    const double* R = m_pDocument ? m_pDocument->m_dSnapReference : kNoReference;
    double r[3];
    if (m_nViewKind != 0) {
        double p[3];
        if (ScreenToWorkPlane(x, y, &p[0], &p[1], &p[2]) != 1) return 0;
        ConstrainOrtho3D(R[0], R[1], R[2], p[0], p[1], p[2], &r[0], &r[1], &r[2]);
    } else {
        double qx = x, qy = y;
        if (m_bViewRotation != 0) RotateToView(x, y, &qx, &qy);
        ConstrainPoint(R[0], R[1], qx, qy, &r[0], &r[1]);
        r[2] = 0;
    }
    if (m_bViewRotation != 0) RotateFromView(r[0], r[1], &r[0], &r[1]);
    *outX = r[0];
    *outY = r[1];
    *outZ = r[2];
    return 1;
}
