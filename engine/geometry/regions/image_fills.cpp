/*
 * Fills the area of a hatch with a repeated picture, either as a package of image records or as
 * one large bitmap. Both ways express the area's corners in the frame of the tile grid, with the
 * hatch origin at zero and the rotation undone, and round them outwards to whole columns and rows.
 * The tiles are then laid from (0, 0), and the grid's first corner is turned and moved back into
 * the drawing. Neither way trims the result to the area, so the tiles reach beyond it. The pixels
 * for the bitmap way can be read from the picture path stored in the hatch record.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/support/engine_settings.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/builders/record_cell_builders.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// An image tile of the path at (x, y) with the picture size (w, h); its
// cells, or -1 for an empty path.
int ImageTileCells(Cgyz* cells, const char* path, double x, double y, double w, double h)
{
    if (!path || !*path) return -1;
    ImageCellValues v;
    v.imageflag = 32;
    v.baseX = x, v.baseY = y;
    v.width = w, v.height = h;
    return PrimInitImageCells(cells, path, "", v);
}

// Bounds of the area in the tile frame, relative to the hatch origin. The flag turned is set when
// the hatch rotation exceeds the angle tolerance, and callers must then rotate the grid corner
// back.
struct Grid {
    double xmin, ymin, xmax, ymax;
    bool turned;
};

// Returns false when a tile side or a side of the area is below the tolerance, and g is then not
// filled in. Callers rely on this check before they divide by the tile width and height.
bool ImageGrid(const Cgyz* hatch, double x1, double y1, double x2, double y2, Grid* g)
{
    const double px = CellF64(hatch, hatch_image_fill::kOriginX), py = CellF64(hatch, hatch_image_fill::kOriginY);
    const double w = CellF64(hatch, hatch_image_fill::kTileWidth), h = CellF64(hatch, hatch_image_fill::kTileHeight),
                 t = CellF64(hatch, hatch_image_fill::kRotation);
    const double tol = engineSettings.m_dTolerance;
    // Written as negated comparisons so that a NaN in the record or the area is rejected as well.
    if (!(w >= tol) || !(h >= tol) || !(std::fabs(x2 - x1) >= tol) || !(std::fabs(y2 - y1) >= tol)) return false;
    double xs[4] = {x1 - px, x2 - px, x2 - px, x1 - px};
    double ys[4] = {y1 - py, y1 - py, y2 - py, y2 - py};
    g->turned = std::fabs(t) > engineSettings.m_dAngleTolerance;
    if (g->turned) {
        // Turns the corners by minus t. With t = 90 the corner (1, 0) becomes (0, -1).
        const double r = t / 180 * M_PI, c = std::cos(r), s = std::sin(r);
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i], y = ys[i];
            xs[i] = x * c + y * s;
            ys[i] = y * c - x * s;
        }
    }
    // A turned area is a slanted box in this frame, so its minimum and maximum over all four
    // corners are needed, and the grid covers more than the area itself.
    g->xmin = *std::min_element(xs, xs + 4), g->xmax = *std::max_element(xs, xs + 4);
    g->ymin = *std::min_element(ys, ys + 4), g->ymax = *std::max_element(ys, ys + 4);
    return true;
}

}  // namespace

// Lays the grid from (0, 0), with the tile of column i and row e based at (w * i, h * e). Moving
// it to its real place is left to the caller. The result is 1 on every path.
int MakeImageTilePackage(CGyzBuf* out, const char* path, double w, double h, int columns, int rows)
{
    if (out->m_nMax < 500) out->SetCapacity(1000);
    Cgyz package{};
    FillPackager packager(out, package);
    Cgyz cells[3 + 24];
    for (int e = 0; e < rows; ++e) {
        for (int i = 0; i < columns; ++i) {
            const int n = ImageTileCells(cells, path, w * i, h * e, w, h);
            if (n < 0) continue;
            if (!packager.Add(cells, n)) {
                packager.Close();
                return 1;
            }
        }
    }
    // A grid without a single image still leaves its (empty) package.
    if (packager.Close() == 0) {
        SetCellU8(&package, kCellType, kPrimPackage);
        PrimSetCellCount(&package, 1);
        out->AppendCell(package);
    }
    return 1;
}

int FillImageTiles(CGyzBuf* out, const Cgyz* hatch, const char* path, double x1, double y1, double x2, double y2)
{
    Grid g;
    if (!ImageGrid(hatch, x1, y1, x2, y2, &g)) return 0;
    const double w = CellF64(hatch, hatch_image_fill::kTileWidth), h = CellF64(hatch, hatch_image_fill::kTileHeight),
                 t = CellF64(hatch, hatch_image_fill::kRotation);
    // trunc rounds towards zero, so the extra columns are needed on both sides. With w = 10, xmin
    // = -25 gives -2 - 1 = -3, a start at -30, and xmax = 25 gives 2 + 2 = 4, an end at 40. The
    // end column is exclusive.
    const double c0 = std::trunc(g.xmin / w) - 1, c1 = std::trunc(g.xmax / w) + 2;
    const double r0 = std::trunc(g.ymin / h) - 1, r1 = std::trunc(g.ymax / h) + 2;
    // The tile count is formed in double and limited before the casts to int below. A NaN also
    // fails this test.
    if (!((c1 - c0) * (r1 - r0) <= CGyzBuf::kMaxCells)) return 0;
    // The buffer may already hold records, so only the cells from this index on are rotated and
    // moved.
    const int first = out->m_nCount;
    MakeImageTilePackage(out, path, w, h, static_cast<int>(c1 - c0), static_cast<int>(r1 - r0));
    // The package starts at (0, 0), but its first tile belongs at column c0 and row r0. That
    // offset is measured in the tile frame and must be turned before it is added to the hatch
    // origin.
    double ox = w * c0, oy = h * r0;
    if (g.turned) RotatePoint2D(&ox, &oy, 0, 0, t);
    PrimArrayRotateDeg(out->m_pRec + first, out->m_nCount - first, 0, 0, 0, t);
    PrimArrayMove(out->m_pRec + first, out->m_nCount - first, CellF64(hatch, hatch_image_fill::kOriginX) + ox,
                  CellF64(hatch, hatch_image_fill::kOriginY) + oy, 0);
    return 1;
}

// Repeats the tile's pixels row by row. The two images must be different objects, because the
// output pixels are replaced before the tile is read, and the tile must hold width times height
// pixels.
int TileBitmap(platform::RasterImage* out, const platform::RasterImage& tile, int columns, int rows)
{
    if (tile.width <= 0 || tile.height <= 0 || columns <= 0 || rows <= 0) return 0;
    const long long width = static_cast<long long>(columns) * tile.width;
    const long long height = static_cast<long long>(rows) * tile.height;
    // Besides limiting memory, this keeps both sides within int and the product at no more than
    // 1,024,000,000 pixels.
    if (width > 32000 || height > 32000) return 0;
    try {
        out->pixels.assign(static_cast<std::size_t>(width * height), 0);
    } catch (...) {
        return 0;
    }
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    for (long long y = 0; y < height; ++y) {
        // The source row wraps at the tile height: with a tile 4 rows high, output row 9 copies
        // source row 1.
        const std::uint32_t* src = tile.pixels.data() + (y % tile.height) * tile.width;
        std::uint32_t* dst = out->pixels.data() + y * width;
        for (int i = 0; i < columns; ++i) std::memcpy(dst + i * tile.width, src, sizeof(std::uint32_t) * tile.width);
    }
    return 1;
}

// Bitmap counterpart of FillImageTiles with one spare column and row less at the far end. The
// pixels are not rotated, only the returned corner is, so drawing them at the hatch rotation is
// left to the caller. Position and size are written only on success.
int FillImageBitmap(platform::RasterImage* out, double* x, double* y, double* width, double* height,
                    const Cgyz* hatch, const platform::RasterImage& tile, double x1, double y1, double x2, double y2)
{
    Grid g;
    if (!ImageGrid(hatch, x1, y1, x2, y2, &g)) return 0;
    const double w = CellF64(hatch, hatch_image_fill::kTileWidth), h = CellF64(hatch, hatch_image_fill::kTileHeight),
                 t = CellF64(hatch, hatch_image_fill::kRotation);
    const double c0 = std::trunc(g.xmin / w) - 1, c1 = std::trunc(g.xmax / w) + 1;
    const double r0 = std::trunc(g.ymin / h) - 1, r1 = std::trunc(g.ymax / h) + 1;
    // Compared in double before the casts to int, so a huge area over a tiny tile cannot overflow
    // them.
    if ((c1 - c0) * tile.width > 32000 || (r1 - r0) * tile.height > 32000) return 0;
    if (!TileBitmap(out, tile, static_cast<int>(c1 - c0), static_cast<int>(r1 - r0))) return 0;
    *width = w * (c1 - c0);
    *height = h * (r1 - r0);
    double ox = w * c0, oy = h * r0;
    if (g.turned) RotatePoint2D(&ox, &oy, 0, 0, t);
    *x = CellF64(hatch, hatch_image_fill::kOriginX) + ox;
    *y = CellF64(hatch, hatch_image_fill::kOriginY) + oy;
    return 1;
}

// Tries the absolute path first and the one relative to the drawing folder second. The first
// candidate that passes every check and loads wins, and out is left alone when none does.
int LoadHatchImage(const Cgyz* hatch, const std::string& drawing_folder, platform::RasterImage* out)
{
    char absolute[kPathBufferBytes * 2] = {};
    char relative[kPathBufferBytes * 2] = {};
    if (!hatch || !GetReferencePaths(hatch, absolute, relative)) return 0;
    std::string candidates[2];
    if (*absolute) candidates[0] = platform::resolve_stored_path(absolute);
    if (*relative && !drawing_folder.empty()) {
        const std::string rel = platform::to_posix_path(relative);
        // A path that begins with a slash after conversion is not relative, so it is not joined to
        // the drawing folder.
        if (!rel.empty() && rel[0] != '/') candidates[1] = platform::find_existing_nocase(drawing_folder + "/" + rel);
    }
    for (const std::string& path : candidates) {
        if (path.empty()) continue;
        // Network paths map below /dev/null and so never name a file;
        // devices, pipes and folders are not ordinary files.
        if (!platform::is_regular_file(path)) continue;
        platform::DirEntry info;
        // The size limit is applied before loading, so an oversized file is never decoded.
        if (!platform::file_info(path, info) || info.size > kMaxHatchImageBytes) continue;
        const platform::ImageFileKind kind = platform::image_kind_of_path(path);
        if (kind == platform::ImageFileKind::Unknown) continue;
        std::unique_ptr<platform::RasterImage> image = platform::load_image_file(path, kind);
        if (!image) continue;
        *out = std::move(*image);
        return 1;
    }
    return 0;
}
