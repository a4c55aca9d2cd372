/*
 * Keeps the numbers that map drawing coordinates to device pixels and back, and saves and restores
 * them. SetViewPort stores the device rectangle, then ComputeWindow derives window, clip rectangle
 * and scales from it, so the device must be set first. The window lives in the display frame:
 * forward mappings rotate a point before scaling it, and ScreenToDrawing scales first and rotates
 * back last. A saved view is kept twice, as a portable record and as the exact doubles behind it.
 * Small helpers for the Escape key, overlay order, point rotation and grey colours follow.
 */
#include "engine/view/mapping/tovwin_view.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "platform/system/key_state.h"

int32_t TruncateToInt32(double value)
{
    // NaN fails both range comparisons below and would reach the cast, where converting it is
    // undefined behaviour.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

namespace {

// Adds in 64 bits, where two 32-bit values cannot overflow, and clamps afterwards. DrawingToScreen
// needs this because a saturated coordinate plus the device offset can leave the int range.
int32_t SaturatingSum(int32_t a, int32_t b)
{
    const int64_t s = static_cast<int64_t>(a) + b;
    if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(s);
}

}  // namespace

// Constructor and destructor are defined here because the header only declares EngineRenderView,
// and the unique_ptr holding it needs the complete type to delete it.
CTovwinView::CTovwinView() = default;

// The candidates' record copies go with the view.
CTovwinView::~CTovwinView() = default;

void CTovwinView::SetViewPort(int left, int top, int right, int bottom)
{
    m_dDevLeft = left;
    m_dDevTop = top;
    m_dDevRight = right;
    m_dDevBottom = bottom;
    // The first operand is widened to double so that the sum, and the differences below, cannot
    // overflow int.
    m_dDevCenterX = (static_cast<double>(left) + right) / 2;
    m_dDevCenterY = (static_cast<double>(top) + bottom) / 2;
    m_dDevWidth = static_cast<double>(right) - left;
    m_dDevHeight = static_cast<double>(bottom) - top;
}

// Grows the shorter side about the centre until the window has the device's aspect. On a 640x400
// device (a = 1.6), corners (0,0) and (100,100) give width 160 and height 100, so x runs from -30
// to 130 and both scales are 4.
void CTovwinView::ComputeWindow(double x1, double y1, double x2, double y2, int margin)
{
    // A device without width or height has no aspect: the window stays.
    if (!(m_dDevWidth > 0) || !(m_dDevHeight > 0)) return;
    const double a = m_dDevWidth / m_dDevHeight;
    const double w = std::fabs(x1 - x2), h = std::fabs(y1 - y2);
    // One zero extent is accepted: a horizontal span gets its height from w / a. In view kind 7
    // the height decides, so a zero height gives zero width and is turned away by the edge test
    // below.
    if (!(w > 0) && !(h > 0)) return;
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    double width = w, height = h;
    if (m_nViewKind != 7 && w > a * h)
        height = w / a;
    else
        width = a * h;
    // Applied after the aspect fit, so both sides grow by the same factor and the scales stay
    // equal.
    if (margin == 1) {
        width *= 1.1;
        height *= 1.1;
    }
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(width) || !std::isfinite(height)) return;
    // Far from the origin a tiny window can round to identical edges. All tests come before the
    // first member is written, so a refused window leaves the previous mapping intact.
    if (cx - width / 2 == cx + width / 2 || cy - height / 2 == cy + height / 2) return;
    m_dWinCenterX = cx;
    m_dWinCenterY = cy;
    m_dWinWidth = width;
    m_dWinHeight = height;
    m_dWinLeft = cx - width / 2;
    m_dWinRight = cx + width / 2;
    m_dWinBottom = cy - height / 2;
    m_dWinTop = cy + height / 2;
    m_dClipLeft = m_dWinLeft;
    m_dClipRight = m_dWinRight;
    m_dClipBottom = m_dWinBottom;
    m_dClipTop = m_dWinTop;
    m_dScaleX = m_dDevWidth / width;
    m_dScaleY = m_dDevHeight / height;
    m_dInvScaleX = width / m_dDevWidth;
    m_dInvScaleY = height / m_dDevHeight;
}

void CTovwinView::SetWindow(double x1, double y1, double x2, double y2, int margin)
{
    ComputeWindow(x1, y1, x2, y2, margin);
    // Converts the aperture from pixels to drawing units, so it must follow ComputeWindow. If the
    // window was refused, the inverse scale still in force is used.
    m_dPickTolerance = static_cast<int16_t>(engineSettings.m_nAperture) * m_dInvScaleX;
}

void CTovwinView::DrawingToScreen(double x, double y, int* px, int* py, int rotate) const
{
    if (Rotates(rotate)) RotateToView(x, y, &x, &y);
    // Truncation towards zero happens before the offset is added: a point 0.7 pixel left of the
    // window edge gives 0 and lands on the device's left column.
    if (px) *px = SaturatingSum(TruncateToInt32((x - m_dWinLeft) * m_dScaleX), TruncateToInt32(m_dDevLeft));
    // Drawing y grows upwards and device y downwards, hence the distance from the window's top.
    if (py) *py = SaturatingSum(TruncateToInt32((m_dWinTop - y) * m_dScaleY), TruncateToInt32(m_dDevTop));
}

void CTovwinView::DrawingToScreenF(double x, double y, double* px, double* py, int rotate) const
{
    if (Rotates(rotate)) RotateToView(x, y, &x, &y);
    if (px) *px = (x - m_dWinLeft) * m_dScaleX + m_dDevLeft;
    if (py) *py = (m_dWinTop - y) * m_dScaleY + m_dDevTop;
}

void CTovwinView::ScreenToDrawing(int px, int py, double* x, double* y, int rotate) const
{
    // With the window -30..130 by 0..100 on a 640x400 device at the origin, pixel (320,200) gives
    // 320 * 0.25 - 30 = 50 and (400 - 200) * 0.25 + 0 = 50.
    double dx = (px - m_dDevLeft) * m_dInvScaleX + m_dWinLeft;
    double dy = (m_dDevBottom - py) * m_dInvScaleY + m_dWinBottom;
    if (Rotates(rotate)) RotateFromView(dx, dy, &dx, &dy);
    if (x) *x = dx;
    if (y) *y = dy;
}

// Takes the view angle off a point: at 90 degrees (1,0) becomes (0,-1). Suspension is not tested
// here but in Rotates, so direct callers are rotated even while it is suspended. Inputs are passed
// by value, so the outputs may be the same variables.
void CTovwinView::RotateToView(double x, double y, double* outX, double* outY) const
{
    double rx = x, ry = y;
    if (m_bViewRotation) {
        rx = x * m_dRotationCos + y * m_dRotationSin;
        ry = y * m_dRotationCos - x * m_dRotationSin;
    }
    if (outX) *outX = rx;
    if (outY) *outY = ry;
}

// Applies the transposed matrix, the inverse of RotateToView: at 90 degrees (0,-1) returns to
// (1,0).
void CTovwinView::RotateFromView(double x, double y, double* outX, double* outY) const
{
    double rx = x, ry = y;
    if (m_bViewRotation) {
        rx = x * m_dRotationCos - y * m_dRotationSin;
        ry = x * m_dRotationSin + y * m_dRotationCos;
    }
    if (outX) *outX = rx;
    if (outY) *outY = ry;
}

void CTovwinView::SetViewRotation(int on, double angle)
{
    m_bViewRotation = on;
    m_dViewRotation = angle;
    const double r = angle * M_PI / 180.0;
    m_dRotationCos = std::cos(r);
    m_dRotationSin = std::sin(r);
}

void CTovwinView::TakeExactState(ExactState& s) const
{
    // The slot order must match the indices PutExactState reads; the last two slots are just
    // filled with zeros.
    const double win[10] = {m_dWinCenterX, m_dWinCenterY, m_dWinWidth, m_dWinHeight, m_dWinLeft,
                            m_dWinRight,   m_dWinTop,     m_dWinBottom, 0,          0};
    const double dev[8] = {m_dDevCenterX, m_dDevCenterY, m_dDevWidth, m_dDevHeight,
                           m_dDevLeft,    m_dDevRight,   m_dDevBottom, m_dDevTop};
    const double scale[4] = {m_dScaleX, m_dScaleY, m_dInvScaleX, m_dInvScaleY};
    const double clip[4] = {m_dClipLeft, m_dClipRight, m_dClipBottom, m_dClipTop};
    std::memcpy(s.win, win, sizeof win);
    std::memcpy(s.dev, dev, sizeof dev);
    std::memcpy(s.scale, scale, sizeof scale);
    std::memcpy(s.clip, clip, sizeof clip);
}

// Copies the derived values back instead of recomputing them, so no rounding creeps in.
void CTovwinView::PutExactState(const ExactState& s)
{
    m_dWinCenterX = s.win[0];
    m_dWinCenterY = s.win[1];
    m_dWinWidth = s.win[2];
    m_dWinHeight = s.win[3];
    m_dWinLeft = s.win[4];
    m_dWinRight = s.win[5];
    m_dWinTop = s.win[6];
    m_dWinBottom = s.win[7];
    m_dDevCenterX = s.dev[0];
    m_dDevCenterY = s.dev[1];
    m_dDevWidth = s.dev[2];
    m_dDevHeight = s.dev[3];
    m_dDevLeft = s.dev[4];
    m_dDevRight = s.dev[5];
    m_dDevBottom = s.dev[6];
    m_dDevTop = s.dev[7];
    m_dScaleX = s.scale[0];
    m_dScaleY = s.scale[1];
    m_dInvScaleX = s.scale[2];
    m_dInvScaleY = s.scale[3];
    m_dClipLeft = s.clip[0];
    m_dClipRight = s.clip[1];
    m_dClipBottom = s.clip[2];
    m_dClipTop = s.clip[3];
}

int CTovwinView::SaveViewState(ViewStateRec* state) const
{
    if (!state) return 0;
    double cx = (m_dWinLeft + m_dWinRight) / 2, cy = (m_dWinTop + m_dWinBottom) / 2;
    const double d = (m_dWinRight - m_dWinLeft) / 2, e = (m_dWinTop - m_dWinBottom) / 2;
    // Only the centre is turned back into drawing coordinates; the half sizes d and e stay those
    // of the display frame, and RestoreViewState relies on this.
    if (m_bViewRotation) RotateFromView(cx, cy, &cx, &cy);
    state->windowLeft = cx - d;
    state->windowBottom = cy - e;
    state->windowRight = cx + d;
    state->windowTop = cy + e;
    state->deviceLeft = m_dDevLeft;
    state->deviceTop = m_dDevTop;
    state->deviceRight = m_dDevRight;
    state->deviceBottom = m_dDevBottom;
    state->viewKind = static_cast<int16_t>(m_nViewKind);
    for (int k = 0; k < 10; ++k) state->camera[k] = m_Camera[k];
    state->verticalCorrection = m_nVerticalCorrection;
    TakeExactState(m_LastSaved);
    // Copied as raw bytes, padding included, because RestoreViewState recognises the record with
    // memcmp. One record is held, so an older one is restored by recomputation.
    std::memcpy(static_cast<void*>(&m_LastSaved.record), state, sizeof *state);
    m_LastSaved.held = true;
    return 0;
}

int CTovwinView::RestoreViewState(const ViewStateRec* state, int /*unused*/)
{
    if (!state) return 0;
    // Camera, view kind and correction are not part of ExactState, so they are restored before the
    // early return. The view kind must also be in place before ComputeWindow reads it.
    for (int k = 0; k < 10; ++k) m_Camera[k] = state->camera[k];
    m_nViewKind = state->viewKind;
    m_nVerticalCorrection = state->verticalCorrection;
    // The record this view saved last comes back exactly as it was.
    if (m_LastSaved.held && std::memcmp(&m_LastSaved.record, state, sizeof *state) == 0) {
        PutExactState(m_LastSaved);
        return 0;
    }
    // The device rectangle goes first, since ComputeWindow divides by its size.
    SetViewPort(TruncateToInt32(state->deviceLeft), TruncateToInt32(state->deviceTop),
                TruncateToInt32(state->deviceRight), TruncateToInt32(state->deviceBottom));
    // The saved centre is in drawing coordinates; the window is kept in the
    // display frame.
    double cx = (state->windowLeft + state->windowRight) / 2, cy = (state->windowBottom + state->windowTop) / 2;
    const double d = (state->windowRight - state->windowLeft) / 2, e = (state->windowTop - state->windowBottom) / 2;
    if (m_bViewRotation) RotateToView(cx, cy, &cx, &cy);
    ComputeWindow(cx - d, cy - e, cx + d, cy + e, 0);
    return 0;
}

int CTovwinView::CheckUserBreak() const
{
    if (!platform::key_is_down(platform::VKEY_ESCAPE)) return 0;
    platform::wait_key_released(platform::VKEY_ESCAPE);
    return 1;
}

int CTovwinView::FindOverlayDrawOrder(int* order, int* count) const
{
    // Neither output is reset here: the caller must initialise count, and order stays untouched
    // when no overlay is found.
    if (!order || !count || !m_pDocument) return 0;
    const Cgyz* a = m_pDocument->Records();
    if (!a) return 0;
    for (auto& r : WalkRecords(a, m_pDocument->m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        if (r.type() != kPrimOverlay) continue;
        ++*count;
        *order = CellU16(r.rec, 68);
    }
    return *count != 0 && *order > 0 ? 1 : 0;
}

int RotatePointDeg(double* x, double* y, double cx, double cy, double angle)
{
    // A full turn is not treated as none: 360 degrees is computed and answers 1.
    if (std::fabs(angle) <= 1e-6) return 0;
    const double r = angle * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    // Both offsets are taken before *x is overwritten. Turning (2,1) by 90 degrees about (1,1) has
    // offsets (1,0) and gives (1,2).
    const double dx = *x - cx, dy = *y - cy;
    *x = cx + dx * c - dy * s;
    *y = cy + dx * s + dy * c;
    return 1;
}

uint32_t GreyPaletteColour(uint32_t colour)
{
    const double red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    // Pure red, 0x0000FF, weighs 76.245 and truncates to 76 (0x4C), giving 0x024C4C4C. The input's
    // top byte is ignored.
    const double l = 0.587 * green + 0.299 * red + 0.114 * blue;
    uint32_t g = 0;
    if (l > 255)
        g = 255;
    else if (l >= 0)
        g = static_cast<uint32_t>(l);
    return 0x02000000u | g | (g << 8) | (g << 16);
}
