// Fitting the drawing scale to the paper, choosing a paper size, the drawing
// extents and the stack of saved paper settings.
#include <algorithm>
#include <cmath>

#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// With a margin the drawing counts as about one percent smaller: 2100 becomes about 2079.2.
// Inverted extents give negative sizes, which FitScaleToPaper refuses.
void DrawingSize(const double* ext, int margin, double* w, double* h)
{
    *w = ext[3] - ext[0];
    *h = ext[4] - ext[1];
    if (margin) {
        *w /= 1.01;
        *h /= 1.01;
    }
}

// Orders each axis by itself, so callers may pass the two corners in any order.
void SetSix(double* x0, double* y0, double* z0, double* x1, double* y1, double* z1, double ax, double ay, double az,
            double bx, double by, double bz)
{
    *x0 = std::min(ax, bx);
    *y0 = std::min(ay, by);
    *z0 = std::min(az, bz);
    *x1 = std::max(ax, bx);
    *y1 = std::max(ay, by);
    *z1 = std::max(az, bz);
}

}  // namespace

int CTovwinDoc::FitScaleToPaper(int margin)
{
    double w, h;
    DrawingSize(m_dExtents, margin, &w, &h);
    // A drawing without width and height has no scale to fit: refused, the
    // scale kept (as is one whose extents are not a box).
    if (!(w > 0.0 || h > 0.0) || w < 0.0 || h < 0.0 || m_dPaperWidth <= 0.0 || m_dPaperHeight <= 0.0) return 0;
    // The largest scale at which the drawing still fits. An axis of size 0 sets no limit and must
    // not be divided by.
    double c;
    if (w == 0.0)
        c = m_dPaperHeight / h;
    else if (h == 0.0)
        c = m_dPaperWidth / w;
    else
        c = std::min(m_dPaperWidth / w, m_dPaperHeight / h);
    // The power of ten at or below c, kept when none of the larger steps fits: c = 0.42 gives 0.1.
    const double d = std::pow(10.0, std::floor(std::log10(c)));
    m_dScale = d;
    // Tries 5, 3.33, 2.5 and 2 times d, largest first, so the first that fits is the best. For
    // 1000 x 500 on 420 x 297, 0.5 needs 500 and is too wide, while 0.333 needs 333 x 167 and is
    // taken. The comparison is strict: a step that fills the paper exactly is passed over.
    for (double divisor : {0.2, 0.3, 0.4, 0.5}) {
        double g = d / divisor;
        if (w * g < m_dPaperWidth && h * g < m_dPaperHeight) {
            m_dScale = g;
            break;
        }
    }
    return 1;
}

// Keeps the scale and the direction and changes only the size. The scale is a divisor here and
// must be above 0.
int CTovwinDoc::ChoosePaperSize(int margin)
{
    double w, h;
    DrawingSize(m_dExtents, margin, &w, &h);
    // The first size that holds the drawing wins, so the order from 7 down must run from small to
    // large: 5 is 297 x 210 and 4 is 420 x 297 when lying. An exact fit is accepted.
    for (int type = 7; type >= 1; --type) {
        double pw, ph;
        PaperSizeOf(type, m_nPaperDir, &pw, &ph);
        if (pw / m_dScale >= w && ph / m_dScale >= h) {
            m_nPaperType = type;
            m_dPaperWidth = pw;
            m_dPaperHeight = ph;
            return 1;
        }
    }
    // No size holds the drawing: type 1 is set all the same, and the 0 tells the caller that it is
    // too small.
    m_nPaperType = 1;
    PaperSizeOf(1, m_nPaperDir, &m_dPaperWidth, &m_dPaperHeight);
    return 0;
}

// Only widens, so the extents must already hold a box or the inverted start values.
void CTovwinDoc::ExtendExtents(double x, double y, double z)
{
    const double p[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        m_dExtents[k] = std::min(m_dExtents[k], p[k]);
        m_dExtents[3 + k] = std::max(m_dExtents[3 + k], p[k]);
    }
}

void CTovwinDoc::ResetExtentsToPaper()
{
    m_dExtents[0] = m_dPaperLeft;
    // The paper hangs from its top left corner and y grows upwards, so the bottom is the top less
    // the height in drawing units: 29800 - 297 / 0.01 = 100.
    m_dExtents[1] = m_dPaperTop - m_dPaperHeight / m_dScale;
    m_dExtents[2] = 0.0;
    m_dExtents[3] = m_dPaperLeft + m_dPaperWidth / m_dScale;
    m_dExtents[4] = m_dPaperTop;
    m_dExtents[5] = 0.0;
}

void CTovwinDoc::PointRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                    double* z1)
{
    double x = CellF64(rec, point_record::kX), y = CellF64(rec, point_record::kY), z = CellF64(rec, point_record::kZ);
    // The same point serves as both corners, giving a box of size 0 that still counts as a valid
    // range.
    SetSix(x0, y0, z0, x1, y1, z1, x, y, z, x, y, z);
}

void CTovwinDoc::LineRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                   double* z1)
{
    double z = CellF64(rec, line_record::kZ), t = CellF64(rec, line_record::kThickness);
    // The thickness may be negative: z 10 with thickness -3 gives the range 7 to 10, because
    // SetSix orders the two heights.
    SetSix(x0, y0, z0, x1, y1, z1, CellF64(rec, line_record::kStartX), CellF64(rec, line_record::kStartY), z,
           CellF64(rec, line_record::kEndX), CellF64(rec, line_record::kEndY), z + t);
}

void CTovwinDoc::CircleRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                     double* z1)
{
    double cx = CellF64(rec, circle_record::kCenterX), cy = CellF64(rec, circle_record::kCenterY),
           r = std::fabs(CellF64(rec, circle_record::kRadius));  // the radius is in the second cell
    double z = CellF64(rec, circle_record::kZ), t = CellF64(rec, circle_record::kThickness);
    // The box is that of the full circle about its centre; the sign of the stored radius plays no
    // part.
    SetSix(x0, y0, z0, x1, y1, z1, cx - r, cy - r, z, cx + r, cy + r, z + t);
}

void CTovwinDoc::Line3DRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                     double* z1)
{
    // Each end has its own z, and no thickness is added.
    SetSix(x0, y0, z0, x1, y1, z1, CellF64(rec, line3d_record::kStartX), CellF64(rec, line3d_record::kStartY),
           CellF64(rec, line3d_record::kStartZ), CellF64(rec, line3d_record::kEndX), CellF64(rec, line3d_record::kEndY),
           CellF64(rec, line3d_record::kEndZ));
}

void CTovwinDoc::CameraRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                     double* z1)
{
    // The box spans the camera's position and its target, so both points lie within the extents.
    SetSix(x0, y0, z0, x1, y1, z1, CellF64(rec, camera_record::kX), CellF64(rec, camera_record::kY),
           CellF64(rec, camera_record::kZ), CellF64(rec, camera_record::kTargetX),
           CellF64(rec, camera_record::kTargetY), CellF64(rec, camera_record::kTargetZ));
}

// This list of fields must match the one in ApplyPaperSettings; a field in only one of them would
// not survive a push and pop.
PaperSettings CTovwinDoc::CurrentPaperSettings() const
{
    PaperSettings s;
    s.scale = m_dScale;
    s.sizeFactor = m_dSizeFactor;
    s.textFactor = m_dTextFactor;
    s.type = m_nPaperType;
    s.orientation = m_nPaperDir;
    s.width = m_dPaperWidth;
    s.height = m_dPaperHeight;
    s.left = m_dPaperLeft;
    s.top = m_dPaperTop;
    std::copy(m_dPaperExtra, m_dPaperExtra + 3, s.extra);
    s.extraFlag = m_nPaperExtraFlag;
    return s;
}

void CTovwinDoc::ApplyPaperSettings(const PaperSettings& s)
{
    m_dScale = s.scale;
    m_dSizeFactor = s.sizeFactor;
    m_dTextFactor = s.textFactor;
    m_nPaperType = s.type;
    m_nPaperDir = s.orientation;
    m_dPaperWidth = s.width;
    m_dPaperHeight = s.height;
    m_dPaperLeft = s.left;
    m_dPaperTop = s.top;
    std::copy(s.extra, s.extra + 3, m_dPaperExtra);
    m_nPaperExtraFlag = s.extraFlag;
}

int CTovwinDoc::PushPaperSettings()
{
    // m_nPaperStack is both the number of saved sets and the next free slot. A full stack saves
    // nothing, and a caller that pops regardless would get an older set.
    if (m_nPaperStack >= kPaperStackDepth) return 0;
    m_PaperStack[m_nPaperStack++] = CurrentPaperSettings();
    return 1;
}

int CTovwinDoc::PopPaperSettings()
{
    if (m_nPaperStack <= 0) return 0;
    // The count drops before the read, since the newest set lies one below the free slot.
    ApplyPaperSettings(m_PaperStack[--m_nPaperStack]);
    return 1;
}
