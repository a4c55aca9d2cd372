/*
 * Makes the parallel lines of a hatch and reads the name of a pattern definition. FillHatchLines
 * writes the hatch's attributes into each family cell, has MakeHatchLineFamily build that family
 * in a scratch buffer, and appends the result to the output. A family is made as horizontal lines
 * in a frame around its origin, turned back by its direction, and is then rotated and moved into
 * place.
 */
#include <cmath>

#include "engine/support/engine_settings.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "engine/records/layouts/record_layouts.h"

bool AppendBuffer(CGyzBuf* out, const CGyzBuf& source)
{
    // An empty source counts as success, since there is nothing to append.
    if (!source.m_pRec || source.m_nCount <= 0) return true;
    return out->Append(source.m_nCount, source.m_pRec) >= 0;
}

namespace {

// The corners of the extents relative to the origin, turned by -angle
// when it is not 0, as their extreme values.
void TurnedExtents(double x1, double y1, double x2, double y2, double ox, double oy, double angle, bool turn,
                   double* xmin, double* ymin, double* xmax, double* ymax)
{
    double xs[4] = {x1 - ox, x2 - ox, x2 - ox, x1 - ox};
    double ys[4] = {y1 - oy, y1 - oy, y2 - oy, y2 - oy};
    if (turn) {
        const double a = angle / 180 * M_PI, c = std::cos(a), s = std::sin(a);
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i], y = ys[i];
            xs[i] = x * c + y * s;
            ys[i] = y * c - x * s;
        }
    }
    *xmin = *xmax = xs[0];
    *ymin = *ymax = ys[0];
    for (int i = 1; i < 4; ++i) {
        *xmin = std::fmin(*xmin, xs[i]), *xmax = std::fmax(*xmax, xs[i]);
        *ymin = std::fmin(*ymin, ys[i]), *ymax = std::fmax(*ymax, ys[i]);
    }
}

}  // namespace

int MakeHatchLineFamily(CGyzBuf* buf, const Cgyz* family, double x1, double y1, double x2, double y2, long most)
{
    const double x0 = CellF64(family, hatch_family_cell::kX), y0 = CellF64(family, hatch_family_cell::kY);
    const double p = CellF64(family, hatch_family_cell::kPitch), a = CellF64(family, hatch_family_cell::kDirection);
    // Written as a negated comparison so that a pitch that is not a number is refused as well.
    if (!(std::fabs(p) >= engineSettings.m_dTolerance)) return -1;
    double xmin, ymin, xmax, ymax;
    TurnedExtents(x1, y1, x2, y2, x0, y0, a, a != 0, &xmin, &ymin, &xmax, &ymax);
    const double lines = std::trunc((ymax - ymin) / std::fabs(p));
    // Up to two lines more than the estimate may be made (the first lies
    // up to a pitch below the extents).
    if (!(lines + 2 <= static_cast<double>(most)) || !(lines < CGyzBuf::kMaxCells)) return -2;
    if (buf->m_nMax <= static_cast<int>(lines) && !buf->SetCapacity(static_cast<int>(lines) + 10)) return -1;
    buf->Clear();
    const double step = std::fabs(p);
    // trunc goes towards zero, so a step of 10 starts at 20 for ymin 25 and at -20 for ymin -25.
    // Either way the lines sit on multiples of the pitch from the family's origin, whatever the
    // extents.
    const double first = step * std::trunc(ymin / step);
    for (long k = 0;; ++k) {
        // Worked out from k rather than summed up, so rounding errors do not grow over a long
        // family.
        const double y = first + step * static_cast<double>(k);
        if (!(y < ymax)) break;
        Cgyz cell{};
        PrimInitLineCell(&cell, xmin, y, xmax, y, 0, 0);
        PrimCopyAttributes(&cell, family);
        if (buf->AppendCell(cell) < 0) return -1;
    }
    if (a != 0) PrimArrayRotateDeg(buf->m_pRec, buf->m_nCount, 0, 0, 0, a);
    PrimArrayMove(buf->m_pRec, buf->m_nCount, x0, y0, 0);
    return buf->m_nCount;
}

int FillHatchLines(CGyzBuf* out, Cgyz* hatch, double x1, double y1, double x2, double y2)
{
    const int n = PrimCellCount(hatch);
    long made = 0;
    for (int i = 1; i < n; ++i) {
        Cgyz* cell = hatch + i;
        if (PrimType(cell) != kKindHatchFirst) continue;
        PrimSetLayer(PrimGetLayer(hatch), cell);
        PrimSetGroup(PrimGetGroup(hatch), cell);
        PrimSetMaterial(PrimGetMaterial(hatch), cell);
        CGyzBuf scratch;
        // Each family may use only what the earlier ones left of the limit. A family refused with
        // -1 is skipped, while -2 ends the fill with the earlier families' lines already in the
        // output.
        const int lines = MakeHatchLineFamily(&scratch, cell, x1, y1, x2, y2, kMaxPatternCells - made);
        if (lines == -2) return 0;  // the families together are too dense to show
        if (lines > 0 && !AppendBuffer(out, scratch)) return 0;
        if (lines > 0) made += lines;
    }
    return 1;
}

int GetPatternDefName(const Cgyz* def, char* out)
{
    const int n = PrimCellCount(def);
    int i = 0;
    while (i < n && PrimType(def + i) != 78) ++i;
    if (i >= n) return 0;
    int o = 0;
    for (; i < n; ++i) {
        const uint8_t* text = CellBytes(def + i) + 16;
        int k = 0;
        for (; k < 48 && text[k] != 0; ++k) {
            out[o++] = static_cast<char>(text[k]);
            out[o] = 0;
        }
        if (k < 48) break;
        // A name goes on into the next cell only when this one is full: 50 characters take 48 here
        // and 2 in the next.
        if (i + 1 >= n || PrimType(def + i + 1) == 0) break;
    }
    return 1;
}
