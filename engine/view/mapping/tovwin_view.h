// The engine view `CTovwinView`: a plain object without a window that maps
// drawing coordinates (doubles, drawing units) to the pixels of whatever
// device a caller draws on, and back.  Every engine document has one (made
// through the view's hooks, view_installer.h); it keeps a back pointer to
// its document.
//
// The window is kept with the device's aspect: after a window change both
// scales are equal.  An optional view rotation shows the whole drawing
// turned on screen; the mappings apply it only when asked and when it is
// not suspended (printing and image export suspend it).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/records/view_state_rec.h"
#include "platform/gfx/device_context.h"

class CDIBitmap;
class CRectItem;
class CTovwinDoc;
struct DrawPenCache;
struct DrawPenOptions;
class EngineRenderView;
struct LayoutEntry;
struct Matrix4;
namespace platform {
struct MemBlockEntry;
class Bitmap;
class Brush;
class Region;
struct Point;
class Pen;
class DeviceContext;
}

// Candidates of the nearest-record searches, nearest first.  The searches
// and snaps fill and clear them; the view owns the storage.
constexpr int kViewCandidateCount = 10;

// One candidate of the nearest-record searches.
struct ViewCandidate {
    int index = -1;         // the record found, or the top-level record holding it
    int sub = -1;           // the cell offset of the part found in it, or -1
    double distance = 1.7976931348623157e308;
    // A copy of the part as tested when it is not itself in the document's
    // array (inside a symbol, overlay, viewport, arrowhead or nested
    // package): its cells and ten zero cells more.
    std::unique_ptr<Cgyz[]> copy;
    int hitLayer = 0;       // the view's hit layer when it was found
    int overlayClip = 0;    // 1 when found inside a clipped overlay
    double clipX[5] = {}, clipY[5] = {};  // that overlay's clip rectangle
};

class CTovwinView {
public:
    CTovwinView();
    virtual ~CTovwinView();
    CTovwinView(const CTovwinView&) = delete;
    CTovwinView& operator=(const CTovwinView&) = delete;

    // ---- Device rectangle and window ----
    // The device rectangle; the scales follow on the next window change.
    void SetViewPort(int left, int top, int right, int bottom);
    // Window, clip rectangle and scales from two opposite corners, widened
    // to the device's aspect (in perspective the height decides); margin 1
    // adds a tenth.  A point, a non-finite corner, a window too small for
    // doubles or a device without width or height changes nothing.
    void ComputeWindow(double x1, double y1, double x2, double y2, int margin);
    // ComputeWindow, then the pick tolerance from the application's
    // aperture.
    void SetWindow(double x1, double y1, double x2, double y2, int margin);

    // ---- Mappings ----
    // Each term is truncated towards zero on its own, saturating at the
    // 32-bit range (a NaN gives 0).
    void DrawingToScreen(double x, double y, int* px, int* py, int rotate) const;
    void DrawingToScreenF(double x, double y, double* px, double* py, int rotate) const;
    void ScreenToDrawing(int px, int py, double* x, double* y, int rotate) const;
    // Into and out of the rotated display frame (unchanged when the view
    // rotation is off).
    void RotateToView(double x, double y, double* outX, double* outY) const;
    void RotateFromView(double x, double y, double* outX, double* outY) const;
    // Writes the geometry of the source record, turned into the display
    // frame, into the destination (a copy of the source): 1 for a type the
    // view turns, 0 for any other.
    int RotateRecordToView(const Cgyz* source, Cgyz* destination) const;
    // The view rotation on at an angle (degrees), its cosine and sine kept.
    void SetViewRotation(int on, double angle);

    // ---- Projection (view kinds 0 to 8, view_projection.cpp) ----
    // World to eye space (x right, y up, depth away from the viewer) by the
    // view kind; in perspective the eye point is the origin and x, y and
    // depth carry the perspective scales and zoom.  0.
    int WorldToEye(double x, double y, double z, double* ex, double* ey, double* ez) const;
    // Back from eye space (without the perspective scales).  0.
    int EyeToWorld(double ex, double ey, double ez, double* x, double* y, double* z) const;
    // Aspect, rotation from the three camera angles, its transpose and the
    // perspective scales.  Non-finite angles or a device without height
    // keep the previous rotation and scales.
    void BuildViewRotation();
    // The perspective divide in place (a depth too near 0 becomes +-1e-7).
    int PerspectiveDivide(double* x, double* y, double* z) const;
    // A world point as the view shows it (divided in perspective): 1, or 0
    // for a perspective point outside the view pyramid (left undivided).
    int ProjectPoint(double x, double y, double z, double* ex, double* ey, double* ez, int rotate) const;
    // Eye and target for the view kind from the drawing extents (a parallel
    // view along a given direction may become a plan or side view).  0.
    int SetStandardEyePoint();
    // Angles, rotation and depth range from eye and target.  0.
    int SetupProjection();
    // The projected box of a world box (given as max x, min x, max y, min y,
    // max z, min z).  0.
    int GetProjectedExtents(double maxX, double minX, double maxY, double minY, double maxZ, double minZ,
                            double* outMaxX, double* outMinX, double* outMaxY, double* outMinY,
                            double* outMaxDepth, double* outMinDepth) const;
    // The window fitted to the projected drawing extents.  0.
    int ZoomExtents3D();
    // Point 2 - point 1 as the view sees it (plain: unchanged).  1.
    int GetViewVector(double x1, double y1, double z1, double x2, double y2, double z2, int plain, double* dx,
                      double* dy, double* dz) const;
    void WorldToWorkPlane(double x, double y, double z, double* u, double* v, double* w, int side) const;
    void WorkPlaneToWorld(double u, double v, double w, double* x, double* y, double* z, int side) const;
    // The work-plane point under a window point: 1, or 0 when the ray misses
    // the plane (the outputs then hold x, y, 0).
    int ScreenToWorkPlane(double x, double y, double* X, double* Y, double* Z);
    // Puts a point on the work plane while the snap flag is set.  0.
    int ProjectToWorkPlane(double* x, double* y, double* z) const;

    // ---- Clipping (view_clipping.cpp) ----
    // Cohen-Sutherland against the clip rectangle: 0 rejected, 1 accepted
    // unchanged, -1 accepted after clipping.
    int ClipLine2D(double* x1, double* y1, double* x2, double* y2) const;
    // The outcode of an eye-space point against the perspective pyramid.
    int ClipCode3D(double x, double y, double z) const;
    // A 3D eye-space line clipped to the pyramid; accepted ends divided.
    int ClipLinePerspective(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2) const;
    // 0 outside the clip rectangle, 1 wholly inside, -1 crossing.
    int IsCircleVisible(double cx, double cy, double r) const;
    int IsArcVisible(double cx, double cy, double r, double start, double end) const;
    int IsEllipseVisible(double cx, double cy, double rx, double ry, double rotation) const;
    int IsEllipticArcVisible(double cx, double cy, double rx, double ry, double start, double end,
                             double rotation) const;
    int IsTextVisible(const Cgyz* text) const;
    // The visibility of a box against the clip rectangle.
    int BoxVisibility(double minX, double minY, double maxX, double maxY) const;

    // ---- Constrained input points (view_constrain.cpp) ----
    // The direction from base to cursor (degrees, 0..360) rounded to the
    // nearest multiple of the step (0: 15 degrees).
    double SnapAngleDeg(double bx, double by, double x, double y, double step) const;
    // The cursor moved only across or only up from the base, or along the
    // nearest angle step while the application asks for it.  0.
    int ConstrainPoint2D(double bx, double by, double x, double y, double* ox, double* oy) const;
    // The same with the cursor (and the result) in the display frame of the
    // view rotation.  0.
    int ConstrainPoint(double bx, double by, double x, double y, double* ox, double* oy) const;
    // The orthogonal constraint in work-plane coordinates of a 3D view.  0.
    int ConstrainOrtho3D(double bx, double by, double bz, double x, double y, double z, double* ox, double* oy,
                         double* oz) const;

    // ---- Curves on the device (primitives/view_curves.cpp) ----
    // Drawing coordinates of the unrotated frame, angles in degrees; the
    // caller's pen.  Circles and arcs go to the device's own curve calls
    // while their device box stays within the signed 16-bit range (and the
    // settings allow), else they are stepped as polylines only where they
    // are visible.  Each answers the visibility (0 nothing drawn).
    int DrawCircle2D(platform::DeviceContext* dc, double cx, double cy, double r);
    int DrawArc2D(platform::DeviceContext* dc, double cx, double cy, double r, double start, double end);
    int DrawEllipse2D(platform::DeviceContext* dc, double cx, double cy, double rx, double ry, double rotation);
    int DrawEllipticArc2D(platform::DeviceContext* dc, double cx, double cy, double rx, double ry, double start,
                          double end, double rotation);
    // The visible pieces of an arc (an elliptic arc: parameter angles) as
    // polylines.
    void DrawArcPolyline(platform::DeviceContext* dc, double cx, double cy, double r, double start, double end);
    void DrawEllipticArcPolyline(platform::DeviceContext* dc, double cx, double cy, double rx, double ry,
                                 double start, double end, double rotation);

    // ---- Point symbols and marks (primitives/view_point_symbols.cpp) ----
    // One of the twelve point symbols (0: the application's default), on
    // paper scaled by the plot scale and turned by the angle (degrees), or
    // on screen at a fixed pixel size when the application asks for it.
    void DrawPointSymbol(platform::DeviceContext* dc, double x, double y, int symbol, double angle, double factor);
    // The mark of a selected point (kind 0 frame, 1 filled square, 2 circle,
    // 3 filled circle) in the mark colour, or in the background colour when
    // the draw flag is 0: the outcode when the point is outside, else the
    // device's answer.
    int DrawPointMark(platform::DeviceContext* dc, double x, double y, double z, int draw, int kind);
    // A grip mark (kind 0 square, 1 circle) with the brush given.
    int DrawGripMark(platform::DeviceContext* dc, double x, double y, double z, platform::Brush* brush, int kind);

    // ---- Line-type strokes and wide pens (primitives/view_strokes.cpp) ----
    // A pattern is a 0-ended list of dash and gap lengths in hundredths of
    // a paper millimetre (dash first); without one, or when one of its
    // first two lengths is 0, the stroke is solid.  Coordinates are in the
    // view frame; the device's pen draws.
    void DrawPatternLine(platform::DeviceContext* dc, double x1, double y1, double x2, double y2,
                         const uint16_t* pattern);
    void DrawPatternArc(platform::DeviceContext* dc, double cx, double cy, double r, double start, double end,
                        const uint16_t* pattern);
    void DrawPatternCircle(platform::DeviceContext* dc, double cx, double cy, double r, const uint16_t* pattern);
    // (primitives/view_pattern_polylines.cpp) The line and arc members of a
    // polyline record in the drawing frame (turned into the view frame
    // here), one walk of the pattern running on from member to member; an
    // arc marked reversed (0x10) is walked from its end back.
    void DrawPatternPolyline(platform::DeviceContext* dc, const Cgyz* rec, const uint16_t* pattern);
    // An elliptic arc (parameter angles, rotation in degrees) in the view
    // frame; with a pattern stroked as a polyline of about ten pixels a
    // segment (24 to 1800), nothing when a radius is below the length
    // tolerance.
    void DrawPatternEllipticArc(platform::DeviceContext* dc, double cx, double cy, double rx, double ry, double start,
                                double end, double rotation, const uint16_t* pattern);
    void DrawPatternEllipse(platform::DeviceContext* dc, double cx, double cy, double rx, double ry, double rotation,
                            const uint16_t* pattern);
    // The same with a pen of a paper width (hundredths of a millimetre) in
    // the colour; the line is clipped first, so its pattern starts at the
    // clip rectangle's edge.
    void DrawWideLine(platform::DeviceContext* dc, double x1, double y1, double x2, double y2,
                      const uint16_t* pattern, int width, uint32_t colour);
    void DrawWideArc(platform::DeviceContext* dc, double cx, double cy, double r, double start, double end,
                     const uint16_t* pattern, int width, uint32_t colour);
    // (primitives/view_wide_pens.cpp) A point record's symbol with the
    // wide pen and a brush of the colour; an arc record; an elliptic arc
    // (view frame, turned here) and its record; a polyline record.
    void DrawWidePoint(platform::DeviceContext* dc, const Cgyz* rec, int width, uint32_t colour);
    void DrawWideArcRecord(platform::DeviceContext* dc, const Cgyz* rec, const uint16_t* pattern, int width,
                           uint32_t colour);
    void DrawWideEllipticArc(platform::DeviceContext* dc, double cx, double cy, double rx, double ry, double start,
                             double end, double rotation, const uint16_t* pattern, int width, uint32_t colour);
    void DrawWideEllipticArcRecord(platform::DeviceContext* dc, const Cgyz* rec, const uint16_t* pattern, int width,
                                   uint32_t colour);
    void DrawWidePolyline(platform::DeviceContext* dc, const Cgyz* rec, const uint16_t* pattern, int width,
                          uint32_t colour);
    // The device pen of a paper width: cosmetic, or geometric with the
    // application's end cap and join.  The caller deletes it.
    platform::Pen* CreatePaperWidthPen(int width, uint32_t colour) const;

    // ---- Camera and light marks (primitives/view_camera_marks.cpp) ----
    // The on-screen mark of a camera or light record: its line from the
    // position to the target and a dot at the position, in the display
    // mode's colour (the only drawing argument read); nothing on paper.
    void DrawCamera(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                    int lineTypeArg, int widthArg, int colourArg);
    void DrawLight(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                   int lineTypeArg, int widthArg, int colourArg);

    // ---- Area fills (primitives/view_fills.cpp) ----
    // The interiors of circles, ellipses and closed polylines in the fill
    // colour the display mode gives, opaque or blended by the record's
    // transparency; the device's objects and modes are left as they were.
    void FillCircle(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                    int lineTypeArg, int widthArg, int colourArg);
    void FillEllipse(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                     int lineTypeArg, int widthArg, int colourArg);
    void FillPolyline(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                      int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // All rings of an extended polygon filled together, a ring inside
    // another a hole.
    void FillExtPolygon(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                        int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // (primitives/view_vertex_marks.cpp) A filled grip square at both ends
    // of every line and arc member of a polyline, in the display mode's
    // brush.
    void DrawPolylineVertexMarks(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                 int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // Blends the layer into the background pixel by pixel at transparency
    // a (0..1): layer x (1 - a) + background x a per channel, except where
    // the layer holds the key colour (0x00RRGGBB).  Bitmaps of one size.
    static void BlendColorKey(const platform::Bitmap& layer, platform::Bitmap& background, uint32_t key,
                              double transparency);
    // The fill colour of a record in a display mode: false for no fill.
    bool ResolveFillColour(const platform::DeviceContext* dc, const Cgyz* rec, int displayMode, int colourArg,
                           uint32_t* colour) const;

    // ---- Composite records (composites/) ----
    // Each takes the device, the record and the six drawing arguments of
    // the record drawing routines and hands the plain records it makes to
    // DrawNestedRecord with the same arguments; what it expands is freed
    // before it returns.
    // Curve definitions of kinds 2, 3 and 4 (link key 0) as their
    // approximations.
    void DrawCurveKind2(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                        int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawCurveKind3(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                        int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawCurveKind4(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                        int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // A block reference through the block package it expands into, and its
    // frame (the definition's extents, corner marks on screen).
    void DrawBlockReference(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                            int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawBlockFrame(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                        int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // A package's children in layer or record order, clipped to its region
    // polygon when it asks for one.
    void DrawPackage(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                     int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawDimension(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                       int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawLeader(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                    int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawArrowhead(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                       int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // A viewport's outline, its fill in the outline's figure, and the
    // model records it shows (already transformed into the paper).
    void DrawViewportOutline(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                             int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawViewportFill(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                          int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawViewportContents(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                              int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void TransformRecordsForViewport(const Matrix4& m, const Cgyz* viewport, double a, double b, double c)
    {
        TransformModelForViewport(m, viewport, a, b, c);
    }
    // The device polygons of a closed figure (circle, ellipse, closed
    // polyline, extended polygon): 1 with the points and loop sizes
    // (delete[] both), 0 for other figures.
    int GetFigurePolygons(const Cgyz* figure, platform::Point** points, int* pointCount, int** loopSizes,
                          int* loopCount);
    // The clip region of a figure (null when it gives no polygon); the
    // caller deletes it.
    platform::Region* CreateFigureRegion(const Cgyz* figure);
    // A round vertex mark at a drawing point in the mark brush of the
    // display mode.
    void DrawCompositeVertexMark(platform::DeviceContext* dc, double x, double y, double z, const Cgyz* rec,
                                 int displayMode, int colourArg);
    // The head cells of a run of cells (offsets first .. end) in the order
    // of the drawing-order setting: record order in projected views and
    // for settings other than 0 and 1, else layer by layer (256 down to 0,
    // or 0 up), each layer's records in array order, skipping layers whose
    // in-use bit is clear in usedIn when it is given.
    void ChildDrawOrder(const Cgyz* cells, int first, int end, const CTovwinDoc* usedIn,
                        std::vector<int>& out) const;
    // Embedded objects: the item's picture in the record's rectangle, a
    // crossed box on screen where none can be shown (and always while the
    // view is turned), the outline box when drawing exclusive-or; display
    // mode 3 only moves the items' device rectangles.
    void DrawOleRecord(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                       int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // The item's device rectangle from its drawing rectangle through this view.
    void UpdateOleItemRect(CRectItem* item) const;
    // Hands a record a composite produced back to the record dispatcher.
    void DrawNestedRecord(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                          int displayMode, int lineTypeArg, int widthArg, int colourArg);

    // ---- Symbols and overlays (composites/) ----
    // Drawn from their referenced drawings (the application's caches): the
    // host's style tables and pens switched to the drawing's around it, its
    // records placed in place and handed to the record dispatcher.  A
    // drawing already being drawn, or one nested deeper than the settings
    // stacks hold, is not drawn again.
    void DrawSymbol(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                    int lineTypeArg, int widthArg, int colourArg);
    void DrawSymbolFrame(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                         int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawNestedPackage(platform::DeviceContext* dc, const Cgyz* symbol, CTovwinDoc* drawing, int index,
                           const Matrix4& m, int lineTypeMode, int widthMode, int displayMode, int lineTypeArg,
                           int widthArg, int colourArg);
    void DrawOverlay(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                     int lineTypeArg, int widthArg, int colourArg);
    // The overlay pass of a paint: every overlay of the document whose
    // order word equals the key (every overlay for key 0) with the drawing
    // arguments of its flags, on screen or as printed.
    void DrawOverlayPass(platform::DeviceContext* dc, int orderKey);

    // ---- Raster images (images/) ----
    // An image record: its picture placed, cropped, turned (the turned
    // picture kept in the picture cache), clipped to its boundary and
    // blitted, or its placeholder frame where it cannot be shown.
    void DrawImage(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                   int lineTypeArg, int widthArg, int colourArg);
    void DrawImage3D(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                     int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // The placeholder of an image: the frame of its cropped outline (the
    // image frame routine of the drawing pass stands in for it there).
    void DrawImagePlaceholder(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                        int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // A rectangle of a picture (source y from the bottom row) onto a device
    // rectangle: enlargements by the device's stretch, reductions by the
    // engine's own nearest or averaging samplers, then blended with what is
    // under it when a transparency, the alpha channel or a colour key asks.
    void BlitImage(platform::DeviceContext* dc, const CDIBitmap& source, int x, int y, int width, int height, int sx,
                   int sy, int swidth, int sheight, int fast, double transparency, int alpha, int colourKey,
                   uint32_t key);
    void FillImageBox(platform::DeviceContext* dc, int x, int y, int width, int height);
    int SelectImageClip3D(platform::DeviceContext* dc, const Cgyz* rec, platform::Region** region);
    // Reductions into a destination bitmap (24 bits, 32 for 32-bit
    // sources): rectangle (a, b, c, d) from source rectangle (e, f, g, h).
    static int StretchNearest(CDIBitmap& target, int a, int b, int c, int d, const CDIBitmap& source, int e, int f,
                              int g, int h);
    static int StretchAverage(CDIBitmap& target, int a, int b, int c, int d, const CDIBitmap& source, int e, int f,
                              int g, int h);
    // One destination row from source columns x0 .. x1 of a source row (a
    // row range for the average) into destination columns n0 .. n1; the
    // pixels written.
    static int SampleRowNearest(const CDIBitmap& source, int x0, int x1, int row, int n0, int n1, uint8_t* out);
    static int SampleRowAverage(const CDIBitmap& source, int x0, int x1, int row0, int row1, int n0, int n1,
                                uint8_t* out);
    // One-bit pictures reduced into an 8-bit grey ramp bitmap: the index
    // is 255 x clear bits / all bits of the block a pixel covers.
    static int ReduceMonoNearest(CDIBitmap& target, int a, int b, int c, int d, const CDIBitmap& source, int e,
                                 int f, int g, int h);
    static int ReduceMonoAverage(CDIBitmap& target, int a, int b, int c, int d, const CDIBitmap& source, int e,
                                 int f, int g, int h);
    static int CountMonoBits(uint8_t byte, int x, int n);
    // Blends the image onto the captured destination (same size): alpha
    // (32-bit images), colour key, or plain transparency.
    static void BlendImage(CDIBitmap& destination, const CDIBitmap& image, double transparency, int alpha,
                           int colourKey, uint32_t key);
    static int BlendAlpha(CDIBitmap& destination, const CDIBitmap& image, double transparency);
    static int BlendColorKey(CDIBitmap& destination, const CDIBitmap& image, uint32_t key, double transparency);
    static int BlendPlain(CDIBitmap& destination, const CDIBitmap& image, double transparency);

    // ---- Printing and the off-screen paint (print/) ----
    // The page set-up around a print: the view and the document's print
    // settings saved (the paper rotation applied, raster output chosen),
    // the page measured, the print area and scale found, the window placed
    // on the page by the alignment and the raster bands prepared; EndPrint
    // puts everything back.  Each answers 1.
    int BeginPrint(platform::DeviceContext* dc);
    int SetupPrintPage(platform::DeviceContext* dc);
    void ComputePrintArea();
    void ComputePrintScale(platform::DeviceContext* dc);
    void PlaceWindowOnPage();
    int CreateBandDC(platform::DeviceContext* dc);
    void PrepareBands();
    void EndPrint(platform::DeviceContext* dc);
    // The print and image paint: the document drawn onto a page device in
    // the document's colour mode, as vectors or band by band.
    void PaintForPrint(platform::DeviceContext* dc, int argument);

    // The state of a print between BeginPrint and EndPrint.
    struct PrintState {
        double savedWindow[4] = {};  // left, bottom, right, top
        int savedDevice[4] = {};     // left, top, right, bottom
        int savedScaleMode = 0, savedFitToMargins = 0, savedPlotFollows = 1;
        int savedRotationOn = 0;
        double savedRotation[3] = {0, 1, 0};  // angle, cosine, sine
        double saved3DWindow[4] = {};
        int horzRes = 0, vertRes = 0, technology = 0, rasterCaps = 0;
        int dpiX = 0, dpiY = 0;
        int pageRect[4] = {};       // 0, 0, page width, page height
        int offsetX = 0, offsetY = 0;
        int printableRect[4] = {};
        int usableRect[4] = {};
        double area[4] = {};        // max x, min x, max y, min y
        int fitWidth = 0, fitHeight = 0;
        double plotScale = 0;       // effective plot scale of the print
        int raster = 0, tiled = 0, tilesX = 1, tilesY = 1;
        double tileLeft = 0, tileTop = 0, tileWidth = 0, tileHeight = 0;
        double ratioX = 1, ratioY = 1;
        std::unique_ptr<platform::DeviceContext> bandDC;
        platform::Bitmap* bandBitmap = nullptr;
        platform::Bitmap* previousBitmap = nullptr;
        int savedScreenFlag = 1;
    };
    PrintState m_Print;

    // ---- Hit tests (picking/view_hit_tests.cpp) ----
    // How far a record lies from a point of the plane the view shows (the
    // drawing in a plan view, the projected plane in 3D views): 1 with the
    // distance written, 0 when it cannot be hit.  index and offset name the
    // record for the caller and are handed on to children; sub gets the cell
    // offset of the nearest part of a compound record (plus that part's own).
    int SearchCheckRecord(const Cgyz* rec, double x, double y, double* distance, int index, int offset, int* sub);
    // The same for a record of a symbol's drawing.
    int SearchCheckNestedRecord(const Cgyz* rec, double x, double y, double* distance, int index, int offset,
                                int* sub);
    // The nearest child of a package (or of an outline package made here).
    int SearchPackageChildren(const Cgyz* rec, double x, double y, double* distance, int index, int offset,
                              int* sub);
    // The distance of the point from a segment between two 3D points (mapped
    // into the view plane in 3D views): 1, or 0 when it is not hit.
    int SegmentPointDistance(double x1, double y1, double z1, double x2, double y2, double z2, double x, double y,
                             double* distance);

    // ---- Area tests (picking/view_area_tests.cpp) ----
    // Mode 0: the record lies wholly inside the window (a, b)-(c, d) (minimum
    // corner first); 1: inside or across its border; 2: the segment from
    // (a, b) to (c, d) crosses it.  forced lets block references, curve
    // definitions and linked polygons be tested (the rectangle clip).
    int AreaCheckRecord(int mode, const Cgyz* rec, double a, double b, double c, double d, int forced);
    // Crossings of a window or a segment, pure functions of their arguments.
    static int SegmentCrossesRect(double x1, double y1, double x2, double y2, double left, double bottom,
                                  double right, double top);
    static int CircleCrossesRect(double cx, double cy, double r, double left, double bottom, double right,
                                 double top);
    static int ArcCrossesRect(const Cgyz* arc, double left, double bottom, double right, double top);
    static int SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                             double y4);
    static int CircleCrossesSegment(double cx, double cy, double r, double x1, double y1, double x2, double y2);
    static int ArcCrossesSegment(double cx, double cy, double r, double start, double end, double x1, double y1,
                                 double x2, double y2);

    // ---- Candidates and nearest records (picking/view_candidates.cpp) ----
    // Every slot emptied (copies released), the hit layer 0.
    void ClearCandidates();
    // A hit ranked into the list behind those at the same distance: its
    // slot, or -1 (a negative index, or not nearer than the tenth).
    int InsertCandidate(int index, double distance, int sub, const Cgyz* part);
    // The nearest admitted record of the whole array: its index or -1.
    // selection bits: 1 unselected, 2 selected; layer bits: 1 unlocked, 2
    // locked (hidden layers never).  With subElement a package found gives
    // the child found in it.
    int PickRecord(double x, double y, int selection, int layers, int tolerance, int start, int subElement);
    int ScanNearestRecords(double x, double y, int selection, int layers, int start);
    // The nearest record whose type passes the mask, descending into parts
    // as the descend bits ask; the record index of the nearest, or -1.
    int SearchNearestRecord(int types, int passThrough, double x, double y, int selection, int layers,
                            int tolerance, int start, int descend);
    // The same with the point in drawing coordinates.
    int SearchNearestOfTypes(int types, int passThrough, double x, double y, int selection, int layers,
                             int tolerance, int start, int descend);
    // Whether a record takes part in a search at all (type, marks,
    // selection and layer filters; overlays pass the layer test).
    bool AdmitsRecord(const Cgyz* rec, int selection, int layers) const;

    // Transforms in place every model record the viewport shows (its layer
    // mode) by the viewport's model-to-paper matrix.
    void TransformModelForViewport(const Matrix4& m, const Cgyz* viewport, double scaleX, double scaleY,
                                   double angle);

    // ---- Selection (picking/view_selection.cpp) ----
    // kind 0 adds, 1 removes, 2 replaces the selection by the record nearest
    // to the point: 1 when one was found.
    int SelectOne(double x, double y, int kind);
    // action 0 add, 1 remove, 2 intersect: true when a record passed.
    bool SelectWindow(double x1, double y1, double x2, double y2, int action);
    bool SelectCross(double x1, double y1, double x2, double y2, int action);
    bool SelectCrossLine(double x1, double y1, double x2, double y2, int action);
    // By a property (1 group .. 10 dimension number) of the record under
    // the point: 1 when one was found.
    int SelectProperty(int kind, double x, double y, int action);
    int SelectByProperty(int kind, int value, int action);
    bool SelectWindowText(double x1, double y1, double x2, double y2, int basePoint, int action);
    int WindowTextCheckRecord(const Cgyz* text, double x1, double y1, double x2, double y2, int basePoint);
    int PointInWindow(double x, double y, double z, double x1, double y1, double x2, double y2) const;
    // ---- Texts (text/) ----
    // Outlines (view_text_outlines.cpp): five points (lower-left, upper-left,
    // upper-right, lower-right, lower-left again in the text's frame, turned
    // by its angle) in drawing units.  Nothing is written for a null
    // argument or a record that is no text; a text that cannot be measured
    // has every point at its base point.
    void GetTextOutline(const Cgyz* text, double x[5], double y[5]);
    void GetRunTextOutline(const Cgyz* text, double x[5], double y[5]);
    void GetRectTextOutline(const Cgyz* text, double x[5], double y[5]) const;
    void GetLineTextOutline(const Cgyz* text, double x[5], double y[5]);
    void GetTextLineBox(const Cgyz* line, double x[5], double y[5], platform::DeviceContext* dc) const;
    // 1 with the height of a rectangle text laid out in its frame; 0 (height
    // 0) for other texts and empty layouts.
    int MeasureRectTextHeight(const Cgyz* text, double* height);
    void LayoutRectTextFixed(const Cgyz* text, double x[5], double y[5]) const;
    void LayoutRectTextTrueType(const Cgyz* text, double x[5], double y[5]);
    // The device texts are measured on: the one drawn on while a draw runs,
    // else the platform's measuring context.
    platform::DeviceContext* TextMeasureDC() const;
    // The scale absolute text sizes are divided by: the plot scale, 1 in a
    // paper layout.
    double TextSizeScale() const;

    // Drawing (view_vector_text.cpp, view_system_text.cpp): one text record
    // as it comes (field codes expanded, no line records made), with the six
    // drawing arguments of the record drawing routines.
    void DrawVectorText(platform::DeviceContext* dc, const Cgyz* text, int lineTypeMode, int widthMode,
                        int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawVectorTextInRect(platform::DeviceContext* dc, const Cgyz* text, int lineTypeMode, int widthMode,
                              int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawTrueTypeText(platform::DeviceContext* dc, const Cgyz* text, int lineTypeMode, int widthMode,
                          int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawTrueTypeTextInRect(platform::DeviceContext* dc, const Cgyz* text, int lineTypeMode, int widthMode,
                                int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawTrueTypeTextW(platform::DeviceContext* dc, const Cgyz* text, int lineTypeMode, int widthMode,
                           int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // The width of one line from its start up to CR or the end (advances and
    // spacings less the last spacing); the bytes read.
    int MeasureVectorLine(const char* text, double width, double spacing, double* out, int halfWidth) const;
    // One glyph's strokes (turned for vertical writing), and the placeholder
    // cross of a character too small to read, from a character origin
    // through the current text transform.
    void DrawVectorGlyph(platform::DeviceContext* dc, unsigned code, const uint8_t* glyph, double x, double y,
                         double width, double height, int vertical) const;
    void DrawTinyCharMark(platform::DeviceContext* dc, double x, double y, double width, double height) const;
    // Text pens and colours (view_text_pens.cpp): whether printing leaves
    // the text out, its colour by display mode, and its own pen (the caller
    // deletes it).
    bool IsTextSuppressedForPrint(const platform::DeviceContext* dc, const Cgyz* text) const;
    uint32_t ResolveTextColour(const platform::DeviceContext* dc, const Cgyz* text, int displayMode,
                               int colourArg) const;
    platform::Pen* CreateTextPen(const platform::DeviceContext* dc, const Cgyz* text, int widthMode, int displayMode,
                                 int widthArg, int colourArg) const;
    // The bounding rectangle (left, top, right, bottom) of a character
    // rectangle turned by the angle, widened by a pixel; unchanged at 0.
    static void RotateCharRect(int rect[4], double c, double s);
    // The four sides of the rectangle shrunk by a pixel, turned and moved
    // to the device point.
    static void DrawRotatedRectFrame(platform::DeviceContext* dc, const int rect[4], int px, int py, double c,
                                     double s);

    // ---- Saved views ----
    // Fills the (zeroed) record with the window, the device rectangle, the
    // camera, the view kind and the vertical correction; 0.
    int SaveViewState(ViewStateRec* state) const;
    // Puts back what the record holds (window, device rectangle, camera,
    // view kind, vertical correction), so that every mapping is as it was
    // when the record was saved; 0.
    int RestoreViewState(const ViewStateRec* state, int unused = 0);

    // ---- Paper layouts ----
    // Takes the entry's number, name, paper, scales, drawing values, grid,
    // work plane origin and flag words; then, when the device has a size,
    // a window about the entry's centre with the entry's diagonal and the
    // device's aspect.
    void ShowLayout(const LayoutEntry& entry);
    // The view's paper, scales, drawing values, grid, work plane origin,
    // flag words and window centre and size into the entry.
    void ReadIntoLayout(LayoutEntry& entry) const;

    // ---- Small queries ----
    int IsLayoutView() const { return m_nLayoutNo != 0 ? 1 : 0; }
    // 0 while Escape is up; when it is down, waits for its release and
    // answers 1.
    int CheckUserBreak() const;
    // Walks the document's top-level records: count grows by one per
    // overlay, order takes the word at byte 68 of each; 1 when the count is
    // not 0 and the last order is above 0.
    int FindOverlayDrawOrder(int* order, int* count) const;

    // ---- Drawing passes and records (engine/view/drawing/) ----
    // The six drawing arguments of every record drawing routine: line-type
    // source, width source, colour source, then the line type, width and
    // colour they may name (engine/view/drawing/draw_pens.h).  Line-type
    // source 4 takes the caller's own dash list from m_pCallerPattern.
    // The screen paint: overlays stacked round the document by their
    // numbers, a layout through its viewports; nothing while a print runs
    // on a device that is not printing.
    void Paint(platform::DeviceContext* dc, int first);
    // The print slot: Paint with the print-busy flag and the paper widths
    // on for its run.
    void PrintPaint(platform::DeviceContext* dc, int first);
    int DrawLayout(platform::DeviceContext* dc, int first);
    // One pass over the document with the device set up and put back.
    void DrawDocument(platform::DeviceContext* dc, int first);
    // -1 for a null device or document, else 0 (also when Escape ended it).
    int DrawByLayers(platform::DeviceContext* dc, CTovwinDoc* doc, int first, int unused1, int unused2);
    int DrawByRecordOrder(platform::DeviceContext* dc, CTovwinDoc* doc, int first, int escape, int unused);
    void RedrawWithAttributes(platform::DeviceContext* dc, int first, int lineTypeMode, int widthMode, int displayMode,
                              int unused1, int lineTypeArg, int widthArg, int colourArg, int unused2);
    void DrawOverlaysOfOrder(platform::DeviceContext* dc, int order);
    void DrawSelectionHighlight(platform::DeviceContext* dc, int first);
    void DrawSelected(platform::DeviceContext* dc, int highlight, int on, int first);
    void DrawRecordNormal(platform::DeviceContext* dc, const Cgyz* rec, int on);
    void DrawRecordHighlight(platform::DeviceContext* dc, const Cgyz* rec, int on);
    // The record dispatchers: by the type byte to the routine of the type
    // (composite types through engine/view/drawing/composite_drawers.h).
    void DrawRecord(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                    int lineTypeArg, int widthArg, int colourArg);
    void DrawRecord3D(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                      int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // 1 when Escape is down (after waiting for its release), else 0.
    int CheckEscape() const { return CheckUserBreak(); }
    void DrawPoint(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                   int lineTypeArg, int widthArg, int colourArg);
    void DrawLine(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                  int lineTypeArg, int widthArg, int colourArg);
    void DrawLine3D(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                    int lineTypeArg, int widthArg, int colourArg);
    void DrawCircle(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                    int lineTypeArg, int widthArg, int colourArg);
    void DrawArc(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                 int lineTypeArg, int widthArg, int colourArg);
    void DrawEllipse(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                     int lineTypeArg, int widthArg, int colourArg);
    void DrawEllipticArc(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                         int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawPolyline(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                      int lineTypeArg, int widthArg, int colourArg);
    void DrawExtPoly(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                     int lineTypeArg, int widthArg, int colourArg);
    void DrawText(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                  int lineTypeArg, int widthArg, int colourArg);
    void DrawTextRuns(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                      int lineTypeArg, int widthArg, int colourArg);
    void DrawTextBackground(platform::DeviceContext* dc, const Cgyz* rec);
    // The text broken into line records that fit its width on the device
    // (null: the measuring context): the cells written, and a new movable
    // block the caller frees (null and 0 for an empty text or short memory).
    int WrapTextLines(const Cgyz* rec, int* count, platform::MemBlockEntry** out, platform::DeviceContext* dc);
    // 0 outside a layout view; else 1 with the viewport drawn.
    int DrawViewport(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode, int displayMode,
                     int lineTypeArg, int widthArg, int colourArg);
    void DrawViewportContent(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                             int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawViewportStack(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                           int displayMode, int lineTypeArg, int widthArg, int colourArg);
    void DrawImageFrame(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                        int displayMode, int lineTypeArg, int widthArg, int colourArg);
    // The grips of a record in the grip colour (on) or the background
    // colour (off), and one grip (kind 0 hollow square, 1 filled, 2 and 3
    // circles) at a drawing point projected like a point record.
    void DrawGrips(platform::DeviceContext* dc, const Cgyz* rec, int on);
    int DrawGrip(platform::DeviceContext* dc, double x, double y, double z, int on, int kind);
    // Whether the view turns records into its display frame now.
    bool RotationApplies() const { return m_bViewRotation != 0 && m_bRotationSuspended == 0; }

    // ---- Snapping (engine/view/snapping/) ----
    // A picked point (drawing coordinates in a plan view, the projected
    // view plane in 3D views) turned into a point of the drawing by the
    // application's snap mode; the result is always the model point.
    // Filters: selection bit 0 unselected, bit 1 selected records; layer
    // bit 0 unlocked, bit 1 locked layers.  With both search filters 3 and
    // noPaperFrame not 1 the paper frame competes.  1 with the point, else
    // 0 with (x, y, 0).
    int SnapPoint(double x, double y, double* outX, double* outY, double* outZ, int searchSelection,
                  int searchLayers, int filterCandidates, int filterSelection, int filterLayers, int noPaperFrame);
    // The finder of the current snap mode, with SnapPoint's arguments.
    int SnapByMode(double x, double y, double* outX, double* outY, double* outZ, int searchSelection,
                   int searchLayers, int filterCandidates, int filterSelection, int filterLayers);
    // The candidates that pass the filters (within the pick tolerance; with
    // tiesOnly only those at the first survivor's distance) moved to the
    // front, every other slot emptied.
    void FilterCandidates(int selection, int layers, int tiesOnly);
    // The nearest-record search of the search exports: its result as it is.
    int SearchPrimitive(int types, int passThrough, double x, double y, int selection, int layers, int tolerance,
                        int start, int descend);
    // The mode finders (snap_modes.cpp).
    int SnapEndPoint(double x, double y, double* outX, double* outY, double* outZ, int searchSelection,
                     int searchLayers, int filterCandidates, int filterSelection, int filterLayers);
    int SnapByTypeSearch(int mode, double x, double y, double* outX, double* outY, double* outZ,
                         int searchSelection, int searchLayers, int filterCandidates, int filterSelection,
                         int filterLayers);
    int SnapEndOrIntersection(double x, double y, double* outX, double* outY, double* outZ, int searchSelection,
                              int searchLayers, int filterCandidates, int filterSelection, int filterLayers);
    int SnapComposite(double x, double y, double* outX, double* outY, double* outZ, int searchSelection,
                      int searchLayers, int filterCandidates, int filterSelection, int filterLayers);
    // The per-record finders of the type-search modes: (record, part
    // offset, picked point, result) -> 1 with the point, else 0.
    using SnapRecordFinder = int (CTovwinView::*)(const Cgyz* rec, int sub, double x, double y, double* outX,
                                                  double* outY, double* outZ);
    // The candidate walk: entries within the pick tolerance in order until
    // one gives a point or one found outside a clipped overlay fails.
    int WalkCandidates(SnapRecordFinder finder, double x, double y, double* outX, double* outY, double* outZ);
    // The record an entry stands for and its part offset.
    const Cgyz* CandidateRecord(const ViewCandidate& c, int* sub) const;
    // The screen position a model point is compared at: 0 when it cannot
    // be projected.
    int SnapScreenPosition(double x, double y, double z, double* sx, double* sy, int rotate, int outCode) const;
    // Whether a point passes the current overlay clip.
    bool SnapClipAdmits(double x, double y) const;

    // End points (snap_end_points.cpp): each offers its points to the best
    // squared distance and index of one search.
    int RecordEndPoints(const Cgyz* cells, int index, double x, double y, double* outX, double* outY, double* outZ,
                        double* bestSquared, int* bestIndex);
    // The same for a record of which at most avail cells may be read.
    int RecordEndPointsBounded(const Cgyz* rec, int avail, int index, double x, double y, double* outX,
                               double* outY, double* outZ, double* bestSquared, int* bestIndex, int depth);
    int SnapSymbolContents(const Cgyz* cells, int index, double x, double y, double* outX, double* outY,
                           double* outZ, double* bestSquared, int* bestIndex, int depth);
    int SnapOverlayContents(const Cgyz* cells, int index, double x, double y, double* outX, double* outY,
                            double* outZ, double* bestSquared, int* bestIndex, int depth);
    int SnapViewportEndPoints(const Cgyz* cells, int index, double x, double y, double* outX, double* outY,
                              double* outZ, double* bestSquared, int* bestIndex, int depth);
    int SnapViewportModel(const Cgyz* viewport, double x, double y, double* outX, double* outY, double* outZ,
                          double* bestSquared, int* bestIndex, int depth);

    // Point finders on one record (snap_finders.cpp, snap_face_finders.cpp).
    int RecordMidPoint(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY, double* outZ);
    int RecordPerpendicularFoot(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY,
                                double* outZ);
    int RecordNearestPoint(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY, double* outZ);
    int RecordCentre(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY, double* outZ);
    int RecordNearEnd(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY, double* outZ);
    int RecordTangentPoint(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY, double* outZ);
    int FacePerpendicularFoot(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY,
                              double* outZ);
    int FaceCentroidFinder(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY, double* outZ);

    // Intersections (snap_intersections.cpp).
    int IntersectionOfCandidates(double x, double y, double* outX, double* outY, double* outZ);
    int CandidateIntersection2D(int count, double x, double y, double* outX, double* outY);
    int CandidateIntersection3D(int count, double x, double y, double* outX, double* outY, double* outZ);

    // Grid, work plane and axis lock (snap_grid.cpp).
    int SnapToGrid(double x, double y, double* outX, double* outY, double* outZ);
    int SnapToGrid2D(double x, double y, double* outX, double* outY, double* outZ);
    int SnapToGrid3D(double x, double y, double* outX, double* outY, double* outZ);
    int SnapAxisLock(double x, double y, double* outX, double* outY, double* outZ);

    // The paper frame's four lines (snap_paper_frame.cpp).
    int SnapPaperFrame(double x, double y, double* outX, double* outY, double* outZ);

    // ---- Fields ----
    CTovwinDoc* m_pDocument = nullptr;
    int m_bPrintPaint = 0;
    int m_bDrawing = 0;
    int m_nLastPenColor = 0, m_nLastPenStyle = 0;

    double m_dWinCenterX = 0, m_dWinCenterY = 0;
    double m_dWinWidth = 1, m_dWinHeight = 1;
    double m_dWinLeft = 0, m_dWinRight = 1, m_dWinTop = 1, m_dWinBottom = 0;
    double m_dDevCenterX = 320, m_dDevCenterY = 200;
    double m_dDevWidth = 640, m_dDevHeight = 400;
    double m_dDevLeft = 0, m_dDevRight = 640, m_dDevBottom = 400, m_dDevTop = 0;
    double m_dScaleX = 640, m_dScaleY = 640;
    double m_dInvScaleX = 0.0015625, m_dInvScaleY = 0.0015625;
    double m_dClipLeft = 0, m_dClipRight = 1, m_dClipBottom = 0, m_dClipTop = 1;

    // Candidates of the last search, nearest first.
    ViewCandidate m_Candidates[kViewCandidateCount];
    double m_dPickTolerance = 0;
    // The layer of the record (or of the nearest part) the last hit test
    // met first; the searches clear it before each record.
    int m_nHitLayer = 0;
    // While set, linked polygons are not hit (their hatch packages are).
    int m_bExtPolyLinkSwitch = 0;
    // Set while a snap searches.
    int m_bSnapping = 0;
    // While a clipped overlay's drawing is searched: 1 and its rectangle.
    int m_nOverlayClip = 0;
    double m_OverlayClipX[5] = {}, m_OverlayClipY[5] = {};
    // The paper scale texts are measured at (the application's paper of new
    // views).
    double m_dPaperScale = 0.01;

    double m_dGrid[3] = {1000, 1000, 1000};
    double m_dWorkOrigin[3] = {0, 0, 0};
    int m_nWorkPlaneMode = 1;
    // The grid snap flag (the work-plane snap of 3D views as well).
    int m_bWorkPlaneSnap = 0;
    // Every grid pitch is multiplied by it.
    double m_dGridScale = 1.0;
    double m_WorkPlaneAxes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    int m_bViewRotation = 0;
    double m_dViewRotation = 0;      // degrees, counter-clockwise
    int m_bRotationSuspended = 0;
    double m_dRotationCos = 1, m_dRotationSin = 0;

    int m_nViewKind = 0;             // 0 plain 2D .. 8
    int m_nIsoDirection = 1;
    double m_Camera[10] = {35, -10000, -10000, 5000, 0, 0, 0, 0, 0, 0};
    double m_dAspect = 1, m_dPerspectiveZoom = 1;
    uint8_t m_nVerticalCorrection = 0;
    // Derived by SetupProjection: rotation (row by row) and transpose,
    // perspective scales, depth range of the drawing.
    double m_Rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double m_RotationT[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double m_dPerspScaleX = 1, m_dPerspScaleY = 1;
    double m_dDepthMax = 1, m_dDepthMin = 0;

    int m_bPrintFlag = 0;
    void* m_hDC = nullptr;           // the caller's device context, when it gave one
    // The device a text draw measures on while it runs (texts are measured
    // on the platform's measuring context otherwise).
    platform::DeviceContext* m_pTextDC = nullptr;
    // The caller's own dash list of line-type source 4 (16-bit lengths in
    // hundredths of a paper millimetre, ended by 0; at most 32 are read).
    const uint16_t* m_pCallerPattern = nullptr;
    // The pen settings of the pass running (read once when it starts).
    const DrawPenOptions* m_pPassPenOptions = nullptr;
    // Its last pen resolution (cleared whenever another drawer ran).
    DrawPenCache* m_pPassPenCache = nullptr;

    // The off-screen render's handle on this view (print/view_render_hooks.cpp),
    // made on first use.
    std::unique_ptr<EngineRenderView> m_pRenderAdapter;

    // The paper layout shown (0: the model) and its paper.
    int m_nLayoutNo = 0;
    char m_szLayoutName[256] = {};
    double m_dLayoutScale = 0.01, m_dLayoutSizeFactor = 1.0, m_dLayoutTextFactor = 1.0;
    int m_nLayoutPaperType = 3, m_nLayoutPaperDir = 0;
    double m_dLayoutPaperWidth = 594.0, m_dLayoutPaperHeight = 420.0;
    double m_dLayoutPaperX = 0, m_dLayoutPaperY = 42000.0;
    double m_dLayoutDrawing[3] = {};
    int m_nLayoutFlag = 0;

private:
    // Whether a mapping asked to rotate does.
    bool Rotates(int rotate) const { return rotate != 0 && m_bViewRotation != 0 && m_bRotationSuspended == 0; }
    // The exact state behind the last saved record, so that restoring that
    // record gives back the very same mapping.
    struct ExactState {
        double win[10] = {};
        double dev[8] = {};
        double scale[4] = {};
        double clip[4] = {};
        ViewStateRec record = {};
        bool held = false;
    };
    void TakeExactState(ExactState& s) const;
    void PutExactState(const ExactState& s);
    mutable ExactState m_LastSaved;
};

// Rotates a point counter-clockwise about a centre: 0 (unchanged) when the
// angle is within 1e-6 degrees of none, else 1.
int RotatePointDeg(double* x, double* y, double cx, double cy, double angle);
// The grey of a colour (red in the low byte) as a palette-relative colour.
uint32_t GreyPaletteColour(uint32_t colour);
// A double truncated towards zero into the 32-bit range (NaN: 0).
int32_t TruncateToInt32(double value);
// Exchanges two integers.
void SwapInts(int* a, int* b);
