// The records that show a hatch's fill: families of parallel lines, tiles
// of a pattern, bands of a colour gradient, tiles of an image, or one
// bitmap tiled from an image.  Each generator covers the given extents (of
// the hatched polygon) generously, anchored at the hatch's origin; cutting
// the result to the polygon is the loop cuts' work (loop_cuts.h).
//
// Hatch fields read (offsets from the head): 16 fill kind; for patterns 80/88
// origin, 96 first pitch, 104 first direction, 112 second pitch, 120 second
// direction, 144/152 tile scale, 160 tile rotation; for gradients 80/88
// start point, 96/104 end point, 112 start and 116 end colour (0x00BBGGRR),
// 120 colour step (byte, 0 means 5); for images 80/88 origin, 96/104 tile
// size, 112 rotation, byte 65 bit 0 one tiled bitmap.  Line families sit in
// cells of kind 75: 16/24 origin, 32 pitch, 40 direction, attributes in the
// header bytes.
#pragma once

#include <string>

#include "engine/records/record_cell.h"
#include "engine/geometry/gyz_buf.h"
#include "platform/gfx/image_files.h"

// Appends all cells of the source; false when the buffer cannot grow.
bool AppendBuffer(CGyzBuf* out, const CGyzBuf& source);

constexpr long kMaxPatternCells = 500000;

// Every line family of the hatch; the hatch's layer, group and material are
// written into its family cells.  1, or 0 when appending failed or when the
// families together would make more than kMaxPatternCells lines.
int FillHatchLines(CGyzBuf* out, Cgyz* hatch, double x1, double y1, double x2, double y2);
// The lines of one family in buf (cleared first); their count, -1 for a
// pitch below the length tolerance or when memory is short, -2 when the
// family could make more than `most` lines (nothing is made).
int MakeHatchLineFamily(CGyzBuf* buf, const Cgyz* family, double x1, double y1, double x2, double y2,
                        long most = kMaxPatternCells);

// TransformPatternTile, then FillPatternTiles: 1 when tiles were made.
int FillPattern(CGyzBuf* out, const Cgyz* hatch, CGyzBuf* tile, double x1, double y1, double x2, double y2);
// Scales and rotates the tile records by the hatch's tile scale and
// rotation; 1.
int TransformPatternTile(const Cgyz* hatch, CGyzBuf* tile);
// The output's count, or -1 for an empty tile, a scale or pitch below the
// length tolerance, directions closer than the angle tolerance, an estimate
// above kMaxPatternCells or a failed append.
int FillPatternTiles(CGyzBuf* out, const Cgyz* hatch, CGyzBuf* tile, double x1, double y1, double x2, double y2);
int TilePatternRow(CGyzBuf* out, const CGyzBuf& tile, double shift, double y, double xmin, double xmax, double pitch);

// Packages of a fill: a package holds at most kMaxFillPackageCells cells
// with its head, so a longer fill goes into several packages one after the
// other, each a copy of the given head (type and cell count set), each
// record whole in one of them.
constexpr int kMaxFillPackageCells = 65535;
class FillPackager {
public:
    FillPackager(CGyzBuf* out, const Cgyz& head);
    // Appends the record's cells, opening a package first when none is
    // open or the record would carry the open one past the limit; false
    // when the buffer cannot grow or the record alone is too long.
    bool Add(const Cgyz* cells, int n);
    // Sets the last package's cell count; the number of packages made.
    int Close();

private:
    bool Open();
    CGyzBuf* out_;
    Cgyz head_;
    int open_ = -1;
    int packages_ = 0;
};
// The records of the fill (a pattern's tiles, a hatch's lines) wrapped in
// packages of the head after the output's cells; the number of packages, or
// -1 with the output as it was when memory is short or a record is broken or
// too long for a package.
int PackFillRecords(CGyzBuf* out, const Cgyz& head, const CGyzBuf& fill);

// Bands of the gradient, before the start point in the start colour, from
// it on one colour step apart, past the end point in the end colour.  The
// output's count.
int FillGradient(CGyzBuf* out, const Cgyz* hatch, double x1, double y1, double x2, double y2);
// Band width and channel steps; the number of bands (2 or more), or 0 for
// one band of the whole length.  A step below 1 is taken as 5.
int GradientSteps(int c0, int c1, double length, double* width, double* dr, double* dg, double* db, int step);
// One closed, filled polyline without outline; 1.
int AppendGradientBand(CGyzBuf* out, const Cgyz* hatch, double x1, double y1, double x2, double y2, int rgb);

// A package of image records tiling the extents; 1, or 0 for degenerate
// sizes.
int FillImageTiles(CGyzBuf* out, const Cgyz* hatch, const char* path, double x1, double y1, double x2, double y2);
// Package heads with columns x rows image records of the path; a package
// holds at most kMaxFillPackageCells cells, more records go into further
// packages (FillPackager).  1.
int MakeImageTilePackage(CGyzBuf* out, const char* path, double w, double h, int columns, int rows);
// One bitmap of the tile repeated over the extents and where it lies;
// 1, or 0 for degenerate sizes or a bitmap wider or higher than 32000
// pixels.
int FillImageBitmap(platform::RasterImage* out, double* x, double* y, double* width, double* height,
                    const Cgyz* hatch, const platform::RasterImage& tile, double x1, double y1, double x2, double y2);
int TileBitmap(platform::RasterImage* out, const platform::RasterImage& tile, int columns, int rows);
// Reads the hatch's image file: its stored absolute path, or else its
// relative path from the drawing's folder (POSIX).  Only ordinary files up
// to kMaxHatchImageBytes are read; network and device paths name nothing.
// 1 when read, else 0.
int LoadHatchImage(const Cgyz* hatch, const std::string& drawing_folder, platform::RasterImage* out);
constexpr unsigned long long kMaxHatchImageBytes = 256ull << 20;

// The name of a definition record (kind-78 cells, 48 characters a cell,
// continued while a cell is full and the next is not empty); 1, or 0 when
// there is no name cell.  out needs room for the name and its end.
int GetPatternDefName(const Cgyz* def, char* out);
