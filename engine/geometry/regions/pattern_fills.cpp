/*
 * Covers a box with copies of a pattern tile, set in rows along the first pitch direction, each
 * row shifted one step further than the one before. FillPattern scales and turns the tile, and
 * FillPatternTiles then works in a frame where the first direction is horizontal, builds the rows
 * through TilePatternRow and finally turns and moves the result into place. The tile buffer is
 * changed on the way, so each fill needs a fresh tile. Copies reach beyond the box and are not cut
 * here.
 */
#include <cmath>

#include "engine/support/engine_settings.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "engine/records/layouts/record_layouts.h"

// Changes the tile in place. Scaling comes before rotation, because with unequal factors the
// opposite order would skew the pattern.
int TransformPatternTile(const Cgyz* hatch, CGyzBuf* tile)
{
    const double sx = CellF64(hatch, hatch_pattern_fill::kScaleX), sy = CellF64(hatch, hatch_pattern_fill::kScaleY),
                 rot = CellF64(hatch, hatch_pattern_fill::kRotation);
    if (sx != 1 || sy != 1) PrimArrayScale(tile->m_pRec, tile->m_nCount, 0, 0, 0, sx, sy, 1, 0, 0);
    if (rot != 0) PrimArrayRotateDeg(tile->m_pRec, tile->m_nCount, 0, 0, 0, rot);
    return 1;
}

// Places copies from at least one spare pitch before xmin. With shift 3, pitch 10 and a range of
// -25 to 25, the first copy is at -27 and the last at 33, as the end of 43 is exclusive. Returns
// -1 if an append fails.
int TilePatternRow(CGyzBuf* out, const CGyzBuf& tile, double shift, double y, double xmin, double xmax, double pitch)
{
    const double first = shift + pitch * (std::trunc((xmin - shift) / pitch) - 1);
    const double last = shift + pitch * (std::trunc((xmax - shift) / pitch) + 2);
    CGyzBuf copy;
    for (long k = 0;; ++k) {
        // Computed from the index instead of by repeated addition, so rounding errors do not build
        // up along the row.
        const double x = first + pitch * static_cast<double>(k);
        if (!(x < last)) break;
        copy.Clear();
        if (copy.Append(tile.m_nCount, tile.m_pRec) < 0) return -1;
        PrimArrayMove(copy.m_pRec, copy.m_nCount, x, y, 0);
        if (!AppendBuffer(out, copy)) return -1;
    }
    return out->m_nCount;
}

int FillPatternTiles(CGyzBuf* out, const Cgyz* hatch, CGyzBuf* tile, double x1, double y1, double x2, double y2)
{
    const double ax = CellF64(hatch, hatch_pattern_fill::kOriginX), ay = CellF64(hatch, hatch_pattern_fill::kOriginY);
    const double c = CellF64(hatch, hatch_pattern_fill::kPitch1), d = CellF64(hatch, hatch_pattern_fill::kDirection1);
    const double e = CellF64(hatch, hatch_pattern_fill::kPitch2), f = CellF64(hatch, hatch_pattern_fill::kDirection2);
    const double sx = CellF64(hatch, hatch_pattern_fill::kScaleX), sy = CellF64(hatch, hatch_pattern_fill::kScaleY);
    const double tol = engineSettings.m_dTolerance;
    if (!tile->m_pRec || tile->m_nCount <= 0) return -1;
    if (!(std::fabs(sx) >= tol) || !(std::fabs(sy) >= tol) || !(std::fabs(c) >= tol) || !(std::fabs(e) >= tol))
        return -1;
    if (!(std::fabs(d - f) >= engineSettings.m_dAngleTolerance)) return -1;

    double xs[4] = {x1 - ax, x2 - ax, x2 - ax, x1 - ax};
    double ys[4] = {y1 - ay, y1 - ay, y2 - ay, y2 - ay};
    if (d != 0) {
        const double r = d / 180 * M_PI, cs = std::cos(r), sn = std::sin(r);
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i], y = ys[i];
            xs[i] = x * cs + y * sn;
            ys[i] = y * cs - x * sn;
        }
        // The finished fill is turned by d at the end. Turning the tile back by d first leaves it
        // with only its own rotation.
        PrimArrayRotateDeg(tile->m_pRec, tile->m_nCount, 0, 0, 0, -d);
    }
    const double k = (f - d) / 180 * M_PI;
    const double row = std::fabs(e * std::sin(k)), shift_step = std::fabs(e * std::cos(k));
    // Catches opposite directions, which pass the angle test above: 180 degrees apart gives a sine
    // near 0 and no distance between rows. With 60 degrees and a second pitch of 10, rows are
    // about 8.66 apart.
    if (!(row >= tol)) return -1;
    double xmin = xs[0], xmax = xs[0], ymin = ys[0], ymax = ys[0];
    for (int i = 1; i < 4; ++i) {
        xmin = std::fmin(xmin, xs[i]), xmax = std::fmax(xmax, xs[i]);
        ymin = std::fmin(ymin, ys[i]), ymax = std::fmax(ymax, ys[i]);
    }
    const double pitch = std::fabs(c);
    const double y0 = row * (std::trunc(ymin / row) - 1), y1r = row * (std::trunc(ymax / row) + 2);
    // Held in double, so the limit applies before the cast to int. It leaves out the spare columns
    // of each row, so it serves as a reservation and not as an exact count.
    const double estimate = std::trunc((xmax - xmin) / pitch) * tile->m_nCount * std::trunc((y1r - y0) / row);
    if (!(estimate <= kMaxPatternCells)) return -1;
    if (out->m_nMax < estimate && !out->SetCapacity(static_cast<int>(estimate))) return -1;

    double shift = 0;
    CGyzBuf scratch;
    for (long i = 0;; ++i) {
        const double y = y0 + row * static_cast<double>(i);
        if (!(y < y1r)) break;
        scratch.Clear();
        if (TilePatternRow(&scratch, *tile, shift, y, xmin, xmax, pitch) < 0) return -1;
        if (!AppendBuffer(out, scratch)) return -1;
        shift += shift_step;
    }
    // Turns and moves the whole buffer, so out must be empty on entry; earlier records in it would
    // be displaced as well.
    if (d != 0) PrimArrayRotateDeg(out->m_pRec, out->m_nCount, 0, 0, 0, d);
    PrimArrayMove(out->m_pRec, out->m_nCount, ax, ay, 0);
    return out->m_nCount;
}

// Reduces the cell count to 1 for a fill with content and 0 for a failed or empty one.
int FillPattern(CGyzBuf* out, const Cgyz* hatch, CGyzBuf* tile, double x1, double y1, double x2, double y2)
{
    TransformPatternTile(hatch, tile);
    return FillPatternTiles(out, hatch, tile, x1, y1, x2, y2) > 0 ? 1 : 0;
}
