/*
 * Turns drawing calls into entries of a list instead of pixels. A drawing call takes a snapshot of
 * the selected pen, brush and modes through make, adds its own coordinates or text and appends the
 * result to primitives_, so list order is call order. Measuring text and reading a pixel give
 * made-up answers and record nothing. The list grows until clear empties it; count and dump read
 * it back.
 */
#include "platform/gfx/recording_dc.h"

#include <cstdio>

namespace platform {

RecordingDC::RecordingDC(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}

// Copies values instead of keeping the pen and brush pointers, so an entry stays readable after
// those objects are deselected or deleted.
RecordedPrimitive RecordingDC::make(RecordedPrimitive::Kind kind) const
{
    RecordedPrimitive p;
    p.kind = kind;
    if (const Pen* pen = this->pen()) {
        p.pen_style = pen->style();
        p.pen_width = pen->width();
        p.pen_color = pen->color();
    } else {
        // Width and colour keep their defaults of 0, so the style alone tells a missing pen from a
        // black one of width 0.
        p.pen_style = PEN_NULL;
    }
    if (const Brush* brush = this->brush()) {
        p.brush_hollow = brush->hollow();
        p.brush_color = brush->color();
    }
    p.rop = rop2();
    p.clipped = has_clip();
    p.clip_polygonal = clip_mask() != nullptr;
    p.fill_mode = poly_fill_mode();
    p.text_align = text_align();
    return p;
}

void RecordingDC::on_move()
{
    // position_ must already hold the new point when this runs: after move_to(1, 2) the entry
    // reads "move 1,2".
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Move);
    p.points = {position_};
    primitives_.push_back(std::move(p));
}

bool RecordingDC::line_to(int x, int y)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Line);
    // Taken before position_ changes below, since the old position is the start of the line.
    p.points = {position_, Point{x, y}};
    primitives_.push_back(std::move(p));
    position_ = Point{x, y};
    return true;
}

bool RecordingDC::polygon(const Point* points, int count)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Polygon);
    // A null array or a count of zero or less still leaves an entry, one without points.
    if (points && count > 0) p.points.assign(points, points + count);
    primitives_.push_back(std::move(p));
    return count >= 2;
}

bool RecordingDC::poly_polygon(const Point* points, const int* counts, int rings)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::PolyPolygon);
    long long total = 0;
    if (points && counts)
        for (int i = 0; i < rings; ++i) {
            // A negative count ends the reading but keeps the rings before it: counts 3, 4, -1, 5
            // record 3 and 4, and the first 7 points are copied.
            if (counts[i] < 0) break;
            p.counts.push_back(counts[i]);
            total += counts[i];
        }
    if (points && total > 0) p.points.assign(points, points + total);
    primitives_.push_back(std::move(p));
    return total >= 2;
}

bool RecordingDC::rectangle(int left, int top, int right, int bottom)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Rectangle);
    p.points = {Point{left, top}, Point{right, bottom}};
    primitives_.push_back(std::move(p));
    return true;
}

bool RecordingDC::ellipse(int left, int top, int right, int bottom)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Ellipse);
    p.points = {Point{left, top}, Point{right, bottom}};
    // Appended before the answer is chosen, so the attempt shows in the list even when fail_curves
    // makes the call return false.
    primitives_.push_back(std::move(p));
    return !fail_curves_;
}

bool RecordingDC::arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Arc);
    p.points = {Point{left, top}, Point{right, bottom}, Point{x1, y1}, Point{x2, y2}};
    primitives_.push_back(std::move(p));
    return !fail_curves_;
}

bool RecordingDC::pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Pie);
    p.points = {Point{left, top}, Point{right, bottom}, Point{x1, y1}, Point{x2, y2}};
    primitives_.push_back(std::move(p));
    return true;
}

bool RecordingDC::flood_fill_surface(int x, int y, ColorRef)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::FloodFill);
    p.points = {Point{x, y}};
    primitives_.push_back(std::move(p));
    return true;
}

// White whatever was drawn; a colour given to set_pixel is not read back here.
ColorRef RecordingDC::get_pixel(int, int) const { return 0xFFFFFF; }

ColorRef RecordingDC::set_pixel(int x, int y, ColorRef color)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Pixel);
    p.points = {Point{x, y}};
    // Replaces the selected pen's colour in the snapshot, so a Pixel entry carries its own colour
    // in pen_color.
    p.pen_color = color;
    primitives_.push_back(std::move(p));
    return color;
}

bool RecordingDC::text_out(int x, int y, const char* text, int length)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Text);
    p.points = {Point{x, y}};
    // The length decides and not a terminator, so NUL bytes within it are kept.
    if (text && length > 0) p.text.assign(text, static_cast<std::size_t>(length));
    primitives_.push_back(std::move(p));
    return true;
}

bool RecordingDC::text_out_utf16(int x, int y, const char16_t* text, int length)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Text);
    p.points = {Point{x, y}};
    if (text && length > 0) p.text16.assign(text, static_cast<std::size_t>(length));
    primitives_.push_back(std::move(p));
    return true;
}

bool RecordingDC::text_extent_utf16(const char16_t*, int length, Size* size)
{
    // Every character cell is 8 x 16 pixels.
    if (size) *size = Size{8 * (length > 0 ? length : 0), 16};
    return true;
}

// Counts bytes, so a two-byte CP932 character measures 16 wide; a negative length measures 0 x 16.
bool RecordingDC::text_extent(const char*, int length, Size* size)
{
    // Every character cell is 8 x 16 pixels.
    if (size) *size = Size{8 * (length > 0 ? length : 0), 16};
    return true;
}

bool RecordingDC::bit_blt(int x, int y, int width, int height, DeviceContext*, int, int, std::uint32_t)
{
    RecordedPrimitive p = make(RecordedPrimitive::Kind::Blit);
    // Only the target box is kept, as two corners: 30 x 40 at 10,20 gives 10,20 and 40,60. Source
    // and operation are dropped.
    p.points = {Point{x, y}, Point{x + width, y + height}};
    primitives_.push_back(std::move(p));
    return true;
}

bool RecordingDC::stretch_blt(int x, int y, int width, int height, DeviceContext* source, int sx, int sy, int,
                              int, std::uint32_t operation)
{
    return bit_blt(x, y, width, height, source, sx, sy, operation);
}

bool RecordingDC::stretch_image(int x, int y, int width, int height, const RasterImage&, int, int, int, int,
                                std::uint32_t operation)
{
    return bit_blt(x, y, width, height, nullptr, 0, 0, operation);
}

std::unique_ptr<DeviceContext> RecordingDC::create_compatible() const
{
    // The new context has its own empty list; what is drawn on it does not appear in this one.
    return std::make_unique<RecordingDC>(1, 1, dpi_);
}

int RecordingDC::count(RecordedPrimitive::Kind kind) const
{
    int n = 0;
    for (const RecordedPrimitive& p : primitives_) n += p.kind == kind ? 1 : 0;
    return n;
}

std::string RecordingDC::dump() const
{
    // Indexed by the value of Kind, so the order must follow the enum and a new kind needs a name
    // at the same place.
    static const char* const names[] = {"move", "line", "polygon", "rectangle", "ellipse", "arc",
                                        "pie",  "pixel", "text",   "fill",      "blit", "polypolygon"};
    std::string out;
    for (const RecordedPrimitive& p : primitives_) {
        out += names[static_cast<int>(p.kind)];
        for (const Point& q : p.points) {
            // The longest pair, two 11-character negative numbers, needs 25 bytes with blank,
            // comma and NUL.
            char buf[32];
            std::snprintf(buf, sizeof buf, " %d,%d", q.x, q.y);
            out += buf;
        }
        out += '\n';
    }
    return out;
}

}  // namespace platform
