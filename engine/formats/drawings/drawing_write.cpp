// Engine records into Gyw and Gyp drawings.
#include "engine/formats/drawings/drawing_write.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/drawings/drawing_pictures.h"
#include "engine/formats/drawings/drawing_records.h"
#include "engine/formats/drawings/fill_groups.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/records/dimension_text.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/geometry/records/text_outlines.h"
#include "main/files/format/codec/gyp_header.h"
#include "main/files/format/codec/header_block.h"
#include "main/files/format/codec/header_ranges.h"
#include "main/files/format/codec/layer_bits.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Turns a document's record array into the slot arrays and header block of a Gyw or Gyp drawing.
// RecordsToGyw and RecordsToGyp first settle a scale, then Place fixes centre and clip box, and
// MakeLayerMap decides the layer numbers. Writer::Run walks the shown records, gives each its
// layer, group and pen words and appends slots to its out arrays. Finish adds the end marker
// before FillHeader and the copy into the image take the slot count. Both formats share this path
// and differ in coordinate range, in the handling of shapes out of range and in how words are
// stored.
constexpr double kDrawingWritePi = 3.14159265358979323846;
// Just under the largest signed 32-bit value, 2147483647, so a coordinate clipped to this range
// still fits its word after rounding.
constexpr double kGywRange = 2147400000.0;
// The same margin for Gyp, whose words are stored with 16 bits: 31900 stays below 32767.
constexpr double kGypRange = 31900.0;

// ---- Extents ----

void Widen(double box[4], bool& any, double x, double y)
{
    // One infinite or NaN coordinate would spoil the whole box, so such a point is left out. The
    // box is ordered min x, min y, max x, max y, and holds nothing meaningful until any is true.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any) {
        box[0] = box[2] = x;
        box[1] = box[3] = y;
        any = true;
        return;
    }
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
}

// Angles are in degrees. A circle gets 0 to 360 without its angle cells being read; an arc gives
// them as stored, not brought into any range.
void ArcAngles(const Cgyz* r, double* a0, double* a1)
{
    if (PrimType(r) == kPrimCircle) {
        *a0 = 0;
        *a1 = 360;
    } else {
        *a0 = CellF64(r, 88);
        *a1 = CellF64(r, 96);
    }
}

// The drawing is centred, so half of its longer side may reach the limit. A span of 200 with the
// Gyp limit gives 31900 / 100 = 319, halved to 159.5; with the Gyw limit it gives 21474000, cut to
// 100000. With no extent the raw value is infinite and ends as 100000 for Gyw and 5 for Gyp.
double ScaleFor(double box[4], bool any, double limit, bool gyp)
{
    const double span = any ? std::max(box[2] - box[0], box[3] - box[1]) : 0.0;
    double raw = span > 0 ? limit / (0.5 * span) : HUGE_VAL;
    if (!gyp) {
        if (raw > 100000) raw = 100000;
    } else {
        if (raw > 5) raw /= 2;
        // Halving leaves infinity as it is, so the empty drawing can still be caught here.
        if (!std::isfinite(raw)) raw = 5;
    }
    return raw;
}

// ---- Layer map (on copies of the layer flags) ----

struct LayerMap {
    // Indexed by the document's layer number, gives the layer number written.
    int entry[512] = {};
    // Working copy of the layer flags; the in-use bits set here never reach the document.
    uint8_t flags[512] = {};
};

// Sets the in-use bit for the layer of each record that is not hidden, from first up to the end
// record. It moves one cell at a time rather than by record length, which is why members of
// containers are counted too.
void MarkUsed(const CTovwinDoc& doc, int first, uint8_t flags[512])
{
    const Cgyz* a = doc.Records();
    for (int i = std::max(first, 0); i < doc.m_nUsedCells;) {
        const Cgyz* r = a + i;
        const uint8_t t = PrimType(r);
        if (t == kPrimEnd) break;
        if (t == kPrimDeleted || t >= kCellFirstKind) {
            ++i;
            continue;
        }
        if (!PrimIsHidden(r)) flags[PrimGetLayer(r) & 0x1FF] |= kLayerInUse;
        ++i;  // into packages and polylines alike
    }
}

// With remap off each layer keeps its number and only the flags are copied. With it on, layer 0
// and used layers above 200 get other numbers. For example, with layers 0, 5 and 210 in use, a Gyw
// gets 0 as 199 and 210 as 1.
LayerMap MakeLayerMap(const CTovwinDoc& doc, int first, bool remap, bool gyp)
{
    LayerMap map;
    for (int j = 0; j < 512; ++j) {
        map.entry[j] = j;
        map.flags[j] = j < kLayerTableEntries ? doc.LayerEntry(j)[layer_entry::kFlags] : 0;
    }
    if (!remap) return map;
    // The copied in-use bits may speak of records that are not written, so they are dropped and
    // counted afresh from first.
    for (int j = 0; j < 512; ++j) map.flags[j] &= static_cast<uint8_t>(~kLayerInUse);
    MarkUsed(doc, first, map.flags);
    // Layer 200 is the program's settings layer, which its DXF and DWG
    // saves write hidden and not plotted: records of layer 0 and above 200
    // go to free layers below it (to 200 only when every one is taken).
    constexpr int kFreeLayersBelow = 199;
    // Layer 0 searches downwards from 199, while the layers above 200 search upwards from 1, which
    // keeps the two apart as long as there is room.
    int n = 200;
    for (int k = kFreeLayersBelow; k >= 1; --k)
        if (!(map.flags[k] & kLayerInUse)) {
            n = k;
            break;
        }
    const bool zeroUsed = map.flags[0] & kLayerInUse;
    map.entry[0] = n;
    // Marked at once so that the loop below cannot hand the same number to another layer. An
    // unused layer 0 leaves the number free.
    if (zeroUsed) map.flags[n] = map.flags[0] | kLayerInUse;
    for (int j = 201; j <= 256; ++j) {
        if (!(map.flags[j] & kLayerInUse)) continue;
        // Stays 200 when nothing below is free; several layers may then share it.
        int target = 200;
        for (int k = 1; k <= kFreeLayersBelow; ++k)
            if (!(map.flags[k] & kLayerInUse)) {
                target = k;
                break;
            }
        map.entry[j] = target;
        // The target takes over the flags of the layer moved there, and its in-use bit keeps the
        // next layer from choosing it again.
        map.flags[target] = map.flags[j] | kLayerInUse;
    }
    // In a Gyp, layer 0 goes to 255 in place of the number found above. The loop has already moved
    // any records of layer 255 elsewhere, so the two do not mix.
    if (gyp) {
        map.entry[0] = 255;
        map.flags[255] = map.flags[0] | kLayerInUse;
    }
    return map;
}

// ---- Dimension partners ----

}  // namespace

// Returns the index of the text record that belongs to a dimension key, or -1 for key 0 or an
// unknown key. The index is built on the first lookup and not refreshed, so the records must stay
// unchanged while this object is in use.
int DimensionPartners::Text(int key) const
{
    if (key == 0) return -1;
    if (!textsMade_) {
        IndexDimTexts(doc_.Records(), std::max(doc_.m_nUsedCells, 0), texts_);
        textsMade_ = true;
    }
    const auto found = texts_.find(key);
    return found == texts_.end() ? -1 : found->second;
}

// Counterpart of Text for the other drawable records of a dimension, built on first use in the
// same way and with the same -1 results.
int DimensionPartners::Element(int key) const
{
    if (key == 0) return -1;
    if (!elementsMade_) {
        // The walk of the document's FindDimElement: into packages and
        // polylines, texts left out.
        const Cgyz* a = doc_.Records();
        const int used = doc_.m_nUsedCells;
        if (a && used > 0)
            for (auto& w : WalkRecords(a, 0, used).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast)) {
                const Cgyz* r = w.rec;
                const uint8_t type = PrimType(r);
                const int id = CellU16(r, kCellDimId);
                // emplace does not replace an entry, so when several records carry one key the
                // first in document order is the one found.
                if (id != 0 && PrimIsDrawable(r) && type != kPrimText && type != kPrimNumText) elements_.emplace(id, w.at);
                if (type == kPrimPolyline) w.StepIn();
            }
        // Set even when there were no records, so an empty document is not examined again on each
        // lookup.
        elementsMade_ = true;
    }
    const auto found = elements_.find(key);
    return found == elements_.end() ? -1 : found->second;
}

namespace {

// ---- The walk ----

class Writer {
public:
    // Keeps references to the document, settings, placement and layer map, so all four must
    // outlive the writer.
    Writer(const CTovwinDoc& doc, const DrawingWriteSettings& settings, const SlotPlacement& place,
           const LayerMap& layers)
        : doc_(doc), partners_(doc), settings_(settings), place_(place), layers_(layers), fills_(doc, 0)
    {
        text_.doc = &doc;
        // This points into the writer itself; a copied Writer would still refer to the partners of
        // the one it was copied from.
        text_.partners = &partners_;
        text_.settings = &settings;
        text_.place = &place;
    }

    // The callback returns how many cells to move on: 1 enters a container so that its members
    // come next, and count passes over the record with all its cells. Call it once, then read the
    // slots from out.
    void Run(int first)
    {
        const Cgyz* a = doc_.Records();
        const int used = doc_.m_nUsedCells;
        // A stack of the packages the walk is inside. An entry is dropped as soon as the index
        // reaches its end, so back() is the innermost open package.
        std::vector<std::pair<int, int>> packages;  // end index, layer given to the children
        WalkShownPrimitives(a, used, first, [&](const int i, const Cgyz* r, uint8_t t, int count) {
            while (!packages.empty() && i >= packages.back().first) packages.pop_back();
            int next = i;
            int layer = PrimGetLayer(r);
            // A package on a positive layer imposes it on its members; with layer 0 they keep
            // their own.
            if (!packages.empty() && packages.back().second > 0) layer = packages.back().second;
            SlotAttributes at = Attributes(r, layer);
            // Must come before the switch, because it may replace the group word in at that the
            // slots are written with.
            FillGroup(i, r, count, used, at);
            switch (t) {
            case kPrimLine:
                Line(at, CellF64(r, line_record::kStartX), CellF64(r, line_record::kStartY),
                     CellF64(r, line_record::kEndX), CellF64(r, line_record::kEndY), LineLink(r), true);
                next += count;
                break;
            case kPrimLine3D:
                // Only x and y are taken, so the line is projected onto the plane. It carries no
                // dimension link, and in a Gyw it is not clipped to the range.
                Line(at, CellF64(r, line3d_record::kStartX), CellF64(r, line3d_record::kStartY),
                     CellF64(r, line3d_record::kEndX), CellF64(r, line3d_record::kEndY), 0, false);
                next += count;
                break;
            case kPrimCircle:
            case kPrimArc:
                Conic(at, r);
                next += count;
                break;
            case kPrimText:
            case kPrimNumText:
                // A text is four head cells and its characters.
                if (count >= 4 && i + count <= used) WriteTextSlots(text_, r, at, out);
                next += count;
                break;
            case kPrimPolyline: {
                // Plain and generated polylines are entered, and their members are written one by
                // one; other kinds are passed over whole.
                const uint8_t kind = CellU8(r, polyline_record::kKind);
                next += (kind == kPolyPlain || kind == kPolyGenerated) ? 1 : count;
                break;
            }
            case kPrimExtPoly:
                // Key 0 means the members are entered; with any other key the record is passed
                // over with them.
                next += CellU16(r, kCellKey) == 0 ? 1 : count;
                break;
            case kPrimPolyline3D:
            case kPrimHole3D:
                ++next;
                break;
            case kPrimPackage: {
                // With this setting on, a Gyw leaves out the whole package of a dimension whose
                // record holds 1 or 2 in byte 16. In other cases the package is entered and its
                // parts are written as ordinary shapes.
                if (!place_.gyp && settings_.writeDimObject && CellU8(r, package_record::kKind) == kPackageDimension) {
                    const int d = doc_.FindDimensionByKey(CellU16(r, kCellKey), 0);
                    if (d >= 0 && (CellU8(a + d, 16) == 1 || CellU8(a + d, 16) == 2)) {
                        next += count;
                        break;
                    }
                }
                // The outermost positive layer wins in nested packages: with an outer package on
                // layer 7 and an inner one on 9, the members of both are written on 7.
                int given = packages.empty() ? 0 : packages.back().second;
                if (given <= 0) given = PrimGetLayer(r);
                packages.emplace_back(i + count, given);
                ++next;
                break;
            }
            case kPrimObjProperty:
                // The count is cut to the cells that remain, so a record with too large a count is
                // not read past the end of the array.
                Run15(at, r, std::min(count, used - i));
                next += count;
                break;
            case kPrimImage: {
                // A picture: the program's pasted picture (a Gyp file has
                // no words for it).
                WideRun run;
                if (!place_.gyp && PictureRunOfRecord(doc_, r, run)) WriteRun(at, run, 1);
                next += count;
                break;
            }
            case kPrimArrowhead: {
                // An arrowhead has no slot of its own here: it is expanded into a local buffer of
                // eight cells, and the lines, circles and arcs found there are written with the
                // arrowhead's attributes.
                Cgyz shapes[8] = {};
                const int n = const_cast<CTovwinDoc&>(doc_).ExpandArrowhead(r, shapes);
                for (auto& shape : WalkRecords(shapes, std::min(n, 8)).AtPastEnd(PastEnd::MeetLast)) {
                    const Cgyz* s = shape.rec;
                    const uint8_t st = PrimType(s);
                    if (st == kPrimLine)
                        Line(at, CellF64(s, 16), CellF64(s, 24), CellF64(s, 32), CellF64(s, 40), 0, true);
                    else if (st == kPrimCircle || st == kPrimArc)
                        Conic(at, s);
                }
                next += count;
                break;
            }
            default:
                next += count;
                break;
            }
            return next - i;
        });
    }

    // Slots written so far, out.m of them; the end marker is added by Finish, not by the writer.
    SlotArrays out;

private:
    // Builds the first three words shared by the slots of a record: mapped layer, group, and pen
    // colour with line type.
    SlotAttributes Attributes(const Cgyz* r, int layer) const
    {
        SlotAttributes at;
        at.w0 = layers_.entry[layer & 0x1FF] & 0xFF;
        at.w1 = static_cast<int16_t>(PrimGetGroup(r));
        const int color = PrimGetColor(r);
        // The clamps here and on the colour below keep odd record values inside the settings
        // tables.
        const int ltype = std::clamp(PrimGetLineType(r), 0, 32);
        // Colour sits above the low byte and line type in it: table values 3 and 2 give 3 * 256 +
        // 2 = 770.
        at.w2 = (settings_.colors[std::clamp(color, 0, 256)] << 8) | settings_.lineTypes[ltype];
        return at;
    }

    // A filled record and its members go into its fill group, whose fill
    // text is written with its first member.
    void FillGroup(int i, const Cgyz* r, int count, int used, SlotAttributes& at)
    {
        // A group covers the cells from its first record up to fillEnd_. Members met before that
        // inherit the group without being tested themselves, and the first record beyond it ends
        // the group.
        if (i >= fillEnd_) fillGroup_ = -1;
        if (fillGroup_ < 0) {
            // A negative colour means the record is not filled; at then keeps the record's own
            // group.
            const int colour = FilledRecordColour(doc_, r, used - i);
            if (colour < 0) return;
            bool textDue = false;
            const int group = fills_.GroupFor(PrimGetGroup(r), &textDue);
            if (group < 0) return;
            fillGroup_ = group;
            fillEnd_ = i + std::min(count, used - i);
            // Set before the text is written, since the text takes its attributes from at and has
            // to belong to the same group.
            at.w1 = group;
            double x, y;
            if (textDue && FillTextPoint(r, fillEnd_ - i, &x, &y)) WriteFillGroupText(out, at, place_, x, y, colour);
        }
        at.w1 = fillGroup_;
    }

    // A point of a filled record: the start of its first line, else the
    // centre of its first circle or arc.
    static bool FillTextPoint(const Cgyz* r, int count, double* x, double* y)
    {
        // The first line, circle or arc decides. If its point is not finite the result is false,
        // and later members are not tried.
        for (int k = 0; k < count; ++k) {
            const Cgyz* c = r + k;
            const uint8_t t = PrimType(c);
            if (t == kPrimLine) {
                *x = CellF64(c, line_record::kStartX);
                *y = CellF64(c, line_record::kStartY);
            } else if (t == kPrimLine3D) {
                *x = CellF64(c, line3d_record::kStartX);
                *y = CellF64(c, line3d_record::kStartY);
            } else if (t == kPrimCircle || t == kPrimArc) {
                *x = CellF64(c, circle_record::kCenterX);
                *y = CellF64(c, circle_record::kCenterY);
            } else {
                continue;
            }
            return std::isfinite(*x) && std::isfinite(*y);
        }
        return false;
    }

    // Gives the dimension key to store with a line, or 0 for no link. The key counts only if the
    // dimension has a text whose byte at kUnit + 2 is 1. A Gyp gets 0, as its 16-bit words have no
    // room for the upper half where PutLine puts the link.
    int LineLink(const Cgyz* r) const
    {
        if (place_.gyp) return 0;
        const int key = CellU16(r, kCellDimId);
        if (key == 0) return 0;
        const int t = partners_.Text(key);
        if (t < 0 || CellU8(doc_.Records() + t, text_record::kUnit + 2) != 1) return 0;
        return key;
    }

    // Appends one line slot from coordinates already in drawing units. It does no range test; that
    // is left to Line and Chords.
    void PutLine(const SlotAttributes& at, double u1, double v1, double u2, double v2, int link)
    {
        out.Reserve(1);
        const int m = out.m;
        out.at(0, m) = at.w0 | (KIND_LINE << 8);
        out.at(1, m) = at.w1;
        // The link fills the upper 16 bits: key 3 with pen word 770 gives 197378. Shifting as
        // unsigned keeps keys from 32768 up from overflowing a signed shift.
        out.at(2, m) = at.w2 | static_cast<int32_t>(static_cast<uint32_t>(link) << 16);
        out.at(3, m) = SlotPlacement::Round(u1);
        out.at(4, m) = SlotPlacement::Round(v1);
        out.at(5, m) = SlotPlacement::Round(u2);
        out.at(6, m) = SlotPlacement::Round(v2);
        ++out.m;
    }

    // Converts to drawing units first, so the range test and the clipping are done against plus
    // and minus L. A line with a non-finite end, or with nothing left inside, writes no slot.
    void Line(const SlotAttributes& at, double x1, double y1, double x2, double y2, int link, bool rangeTest)
    {
        double u1 = place_.u(x1), v1 = place_.v(y1), u2 = place_.u(x2), v2 = place_.v(y2);
        if (!std::isfinite(u1) || !std::isfinite(v1) || !std::isfinite(u2) || !std::isfinite(v2)) return;
        const double L = place_.L;
        // A Gyp is clipped whatever the caller asks, because only 16 bits of each coordinate
        // survive there.
        if (rangeTest || place_.gyp) {
            if (std::fabs(u1) > L || std::fabs(v1) > L || std::fabs(u2) > L || std::fabs(v2) > L)
                if (ClipSegmentToRect(u1, v1, u2, v2, -L, -L, L, L) == 0) return;
        }
        PutLine(at, u1, v1, u2, v2, link);
    }

    // Draws a circle or arc as short lines, for those whose centre, radius or angles cannot be
    // stored as a conic slot. It works in document coordinates and converts each piece only after
    // clipping.
    void Chords(const SlotAttributes& at, double cx, double cy, double r, double a0, double a1)
    {
        // ArcBounds widens the box it is given: start it empty.
        double x0, y0, z0, x1, y1, z1;
        ResetBounds3D(&x0, &y0, &z0, &x1, &y1, &z1);
        ArcBounds(cx, cy, r, a0, a1, 0, 0, &x0, &y0, &z0, &x1, &y1, &z1);
        const double* c = place_.clip;
        // Skips the whole curve when its bounds miss the clip box, before any chord is computed.
        if (x1 < c[0] || x0 > c[2] || y1 < c[1] || y0 > c[3]) return;
        // An arc across 0 degrees is unrolled: 350 to 10 becomes 350 to 370, so the steps below
        // run upwards.
        if (a0 > a1) a1 += 360;
        std::vector<double> angles{a0};
        // Chords meet at whole degrees, with the exact ends added: 10.5 to 13 gives 10.5, 11, 12
        // and 13, which is three chords.
        for (double d = std::floor(a0) + 1; d < a1; d += 1) angles.push_back(d);
        angles.push_back(a1);
        auto at_angle = [&](double a, double* x, double* y) {
            *x = cx + r * std::cos(a * kDrawingWritePi / 180);
            *y = cy + r * std::sin(a * kDrawingWritePi / 180);
        };
        double px, py;
        at_angle(angles[0], &px, &py);
        for (std::size_t k = 1; k < angles.size(); ++k) {
            double qx, qy;
            at_angle(angles[k], &qx, &qy);
            // Clipping changes its arguments, so it gets copies; the next chord must start from
            // the true point on the curve, not from the clipped one.
            double ax = px, ay = py, bx = qx, by = qy;
            if (ClipSegmentToRect(ax, ay, bx, by, c[0], c[1], c[2], c[3]) != 0)
                PutLine(at, place_.u(ax), place_.v(ay), place_.u(bx), place_.v(by), 0);
            px = qx;
            py = qy;
        }
    }

    // Writes a circle or arc as two slots, or passes it to Chords when the format cannot hold it.
    // Non-finite values and negative radii write nothing.
    void Conic(const SlotAttributes& at, const Cgyz* r)
    {
        const double cx = CellF64(r, 16), cy = CellF64(r, 24), radius = CellF64(r, 80);
        if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) || radius < 0) return;
        const bool circle = PrimType(r) == kPrimCircle;
        double a0, a1;
        ArcAngles(r, &a0, &a1);
        // An arc that runs the whole way round (0 to 360, as SXF composite
        // curves give circles) stays whole: brought into 0..360 both ends
        // would meet and the arc would vanish.
        const bool whole = !circle && std::fabs(a1 - a0) >= 360.0 - 1e-9 && std::fabs(a1 - a0) <= 360.0 + 1e-9;
        if (whole) {
            a0 = 0;
            a1 = 360;
        } else if (!circle) {
            // fmod keeps the sign of its argument, hence the correction: -30 becomes 330, and 400
            // becomes 40.
            a0 = std::fmod(a0, 360.0);
            if (a0 < 0) a0 += 360;
            a1 = std::fmod(a1, 360.0);
            if (a1 < 0) a1 += 360;
        }
        // Only circles carry this byte; a nonzero value is written with 255 added, so 2 becomes
        // 257.
        const int mark = circle ? CellU8(r, 113) : 0;
        const double X = place_.u(cx), Y = place_.v(cy), R = radius * place_.s;
        out.Reserve(2);
        const int m = out.m;
        if (!place_.gyp) {
            const double two31 = slot_words::kTwo31;
            // A Gyw centre is split over two words per coordinate and may lie far outside L, so
            // chords are needed only when even the split words or an unsigned 32-bit radius would
            // not do.
            if (std::fabs(X / two31) >= two31 || std::fabs(Y / two31) >= two31 || R > 4294967295.0) {
                Chords(at, cx, cy, radius, a0, a1);
                return;
            }
            int32_t lx, hx, ly, hy;
            slot_words::split_arc_centre(X, &lx, &hx);
            slot_words::split_arc_centre(Y, &ly, &hy);
            out.at(0, m) = at.w0 | (KIND_ARC << 8);
            out.at(1, m) = at.w1;
            out.at(2, m) = at.w2;
            out.at(3, m) = lx;
            out.at(4, m) = ly;
            out.at(5, m) = slot_words::radius_word(R);
            out.at(6, m) = mark ? 255 + mark : 0;
            // Words 1 and 2 of the second slot are not set here, so they keep whatever the
            // reserved slot holds.
            out.at(0, m + 1) = SLOT_CONTINUATION;
            out.at(3, m + 1) = hx;
            out.at(4, m + 1) = hy;
            // Gyw angles are in millionths of a degree: 90 degrees is 90000000, and the full
            // 360000000 still fits a signed 32-bit word.
            out.at(5, m + 1) = circle ? 0 : slot_words::trunc_clamped(a0 * 1000000.0);
            out.at(6, m + 1) = circle ? 360000000 : slot_words::trunc_clamped(a1 * 1000000.0);
            out.m += 2;
            return;
        }
        const double L = place_.L;
        // A Gyp has one 16-bit word for each of these values, so centre and radius must all lie
        // within the range.
        const bool fits = std::fabs(X) <= L && std::fabs(Y) <= L && R <= L;
        int st = 0, en = 36000;
        if (!circle) {
            // Gyp angles are in hundredths of a degree, cut off and not rounded: 12.345 becomes
            // 1234. The full turn, 36000, fits 16 bits only when read as unsigned.
            st = slot_words::trunc_clamped(a0 * 100) & 0xFFFF;
            en = slot_words::trunc_clamped(a1 * 100) & 0xFFFF;
        }
        // A very short arc can lose its extent in hundredths: 10.001 and 10.004 both give 1000. It
        // is drawn as chords instead.
        if (!fits || (!circle && st == en)) {
            Chords(at, cx, cy, radius, a0, a1);
            return;
        }
        out.at(0, m) = at.w0 | (KIND_ARC << 8);
        out.at(1, m) = at.w1;
        out.at(2, m) = at.w2;
        out.at(3, m) = SlotPlacement::Round(X);
        out.at(4, m) = SlotPlacement::Round(Y);
        // A small circle could round to radius 0, so at least 1 is written.
        out.at(5, m) = std::max(1, static_cast<int>(SlotPlacement::Round(R)));
        out.at(6, m) = mark ? 255 + mark : 0;
        out.at(0, m + 1) = SLOT_CONTINUATION;
        out.at(5, m + 1) = st;
        out.at(6, m + 1) = en;
        out.m += 2;
    }

    // Form 0 from ReadRunRecord means there is no run to write; the record is then skipped.
    void Run15(const SlotAttributes& at, const Cgyz* r, int available)
    {
        WideRun run;
        const int form = ReadRunRecord(r, available, run);
        if (form != 0) WriteRun(at, run, form);
    }

    // A run's slots (form 1: its reference point and box lengths placed
    // at this scale; form 2: its words as they are).
    void WriteRun(const SlotAttributes& at, const WideRun& run, int form)
    {
        const int n = run.slots();
        // The slot count goes into the second slot, so a run needs at least two.
        if (n < 2) return;
        out.Reserve(n);
        const int m = out.m;
        // The words are copied as they are, seven to a slot; the placed values, markers and
        // attributes are laid over them afterwards.
        for (int s = 0; s < n; ++s)
            for (int k = 0; k < 7; ++k) out.at(k, m + s) = run.words[static_cast<std::size_t>(s) * 7 + k];
        if (form == 1) {
            // The reference point and the box lengths at this scale.
            const double f = run.scale * place_.s;
            out.at(3, m) = SlotPlacement::Round(place_.u(run.x));
            out.at(4, m) = SlotPlacement::Round(place_.v(run.y));
            // Words 5 and 6 of the first two slots are lengths, so they are scaled but not shifted
            // by the centre.
            for (int k : {5, 6})
                for (int s : {0, 1}) out.at(k, m + s) = SlotPlacement::Round(run.words[s * 7 + k] * f);
            if (place_.gyp) {
                // The Gyp stores this word in units 10000 times larger: 900000 becomes 90.
                out.at(3, m + 1) = SlotPlacement::Round(run.words[7 + 3] / 10000.0);
                const double L = place_.L;
                bool fits = std::fabs(double(out.at(3, m))) <= L && std::fabs(double(out.at(4, m))) <= L;
                for (int k : {5, 6})
                    for (int s : {0, 1}) fits = fits && std::abs(out.at(k, m + s)) <= 32767;
                if (!fits) {
                    // A run that does not fit is dropped whole. Its slots lie beyond out.m and
                    // will be used by the next record, so they are cleared; Conic, for one, does
                    // not set every word of its second slot.
                    for (int s = 0; s < n; ++s)
                        for (int k = 0; k < 7; ++k) out.at(k, m + s) = 0;
                    return;
                }
            }
        }
        // The copy above overwrote word 0 of each slot, so the continuation marks must come after
        // it.
        for (int s = 1; s < n; ++s) out.at(0, m + s) = SLOT_CONTINUATION;
        out.at(0, m) = at.w0 | (KIND_MULTI << 8);
        out.at(1, m) = at.w1 & 0xFFFF;
        out.at(2, m) = at.w2;
        out.at(1, m + 1) = n;
        out.m += n;
    }

    const CTovwinDoc& doc_;
    DimensionPartners partners_;
    const DrawingWriteSettings& settings_;
    const SlotPlacement& place_;
    const LayerMap& layers_;
    TextSlotContext text_;
    FillGroups fills_;
    // The open fill group, -1 for none, and the index just past its last cell; both carry over
    // from one record to the next in FillGroup.
    int fillGroup_ = -1, fillEnd_ = 0;
};

// The header block of the drawing written.
void FillHeader(const CTovwinDoc& doc, const SlotPlacement& p, const double box[4], const LayerMap& layers,
                double h[512])
{
    using namespace gyw_header;
    (void)layers;
    const DrawingFileState& st = doc.m_DrawingFile;
    // A drawing read from a Gyw file starts from that file's header block;
    // what follows writes every value it knows (views and title cleared
    // first), the rest keeps the file's.
    if (!p.gyp && st.keptGywHeader.size() == 512) {
        std::memcpy(h, st.keptGywHeader.data(), 512 * sizeof(double));
        // Nine views of three values each. The loop further down skips views without a name, so
        // without this the old file's views would remain in their places.
        for (int k = 70; k <= 96; ++k) h[k] = 0;
        std::memset(reinterpret_cast<uint8_t*>(h) + gyw_header::kComment, 0, gyw_header::kCommentBytes);
    } else if (p.gyp && st.keptGypHeader.size() == static_cast<std::size_t>(GYP_HEADER_BYTES)) {
        // ... and one read from a Gyp file from that file's header.
        CGypDoc::HeaderBlock(st.keptGypHeader.data(), h);
        for (int k = 70; k <= 96; ++k) h[k] = 0;
        std::memset(reinterpret_cast<uint8_t*>(h) + gyw_header::kComment, 0, gyw_header::kCommentBytes);
    } else {
        std::memset(h, 0, 512 * sizeof(double));
    }
    h[0] = p.gyp ? 5.0 : 6.0;
    // The length of one drawing unit in the document. RecordsToGyw reads this value back when it
    // is told to keep the given scale.
    h[1] = 1.0 / p.s;
    // Where the document's origin lies in drawing units.
    h[2] = p.u(0.0);
    h[3] = p.v(0.0);
    h[43] = p.u(st.pointX);
    h[44] = p.v(st.pointY);
    h[45] = st.value45;
    h[46] = st.value46;
    // Left, top and right of the extents, in drawing units.
    h[47] = p.u(box[0]);
    h[48] = p.v(box[3]);
    h[49] = p.u(box[2]);
    // Written as the inverse of the document scale: 0.01 gives 100, which is also the value for a
    // scale of zero or less.
    h[59] = doc.m_dScale > 0 ? 1.0 / doc.m_dScale : 100.0;
    if (!p.gyp) {
        h[60] = h[2];
        h[61] = h[3];
    }
    for (int k = 0; k < 9; ++k) {
        const SavedDrawingView& v = st.views[k];
        if (v.name.empty() || v.flags != 0) continue;
        // Left, top and right of the view; view 2, for example, takes values 76 to 78.
        h[70 + 3 * k] = p.u(v.x0);
        h[71 + 3 * k] = p.v(v.y1);
        h[72 + 3 * k] = p.u(v.x1);
    }
    // Layer states: 0 shown and locked, 1..200 from the document, the rest
    // hidden and unlocked.
    int32_t shown[256] = {}, locked[256] = {};
    shown[0] = locked[0] = 1;
    for (int layer = 1; layer <= 200; ++layer) {
        const uint8_t f = doc.LayerEntry(layer)[layer_entry::kFlags];
        shown[layer] = (f & kLayerHidden) ? 0 : 1;
        locked[layer] = (f & kLayerLocked) ? 1 : 0;
    }
    auto* bytes = reinterpret_cast<uint8_t*>(h);
    pack_flag_bits256(shown, bytes + kShownLayers);
    pack_flag_bits256(locked, bytes + kLockedLayers);
    pack_flag_bits256(locked, bytes + kLockedCopy);
    // The title, cut at a whole character.
    const std::string& title = doc.m_strComment;
    std::size_t n = 0;
    // Steps over the Shift-JIS title by whole characters, two bytes after a lead byte, and stops
    // before one that would not fit or is cut short. One byte is held back, and as the field was
    // cleared above the title ends with a zero.
    while (n < title.size()) {
        const auto c = static_cast<unsigned char>(title[n]);
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        const std::size_t step = lead ? 2 : 1;
        if (n + step > static_cast<std::size_t>(kCommentBytes) - 1 || n + step > title.size()) break;
        n += step;
    }
    std::memcpy(bytes + kComment, title.data(), n);
    h[134] = 0;
    h[135] = 0;
    // Every number within the ranges the readers of drawing files take: a
    // point beyond them cannot be stored and goes to the nearest one.
    auto coordinate = [](double& v) {
        if (!std::isfinite(v)) v = 0;
        v = std::clamp(v, -DRAWING_COORD_MAX, DRAWING_COORD_MAX);
    };
    for (int k : {2, 3, 43, 44, 47, 48, 49, 60, 61}) coordinate(h[k]);
    for (int k = 70; k <= 96; ++k) coordinate(h[k]);
    // These two get 1000 in place of a value that is not finite or is too large, instead of being
    // clamped.
    for (int k : {45, 46})
        if (!std::isfinite(h[k]) || h[k] > DRAWING_COORD_MAX) h[k] = 1000;
    if (!std::isfinite(h[59]) || h[59] > DRAWING_PRINT_SCALE_MAX) h[59] = 100;
}

// Fixes the mapping from document to drawing units, and also returns the extents in box, which
// FillHeader needs later.
SlotPlacement Place(const CTovwinDoc& doc, int first, bool gyp, double s, double box[4])
{
    SlotPlacement p;
    p.gyp = gyp;
    // The stored unit 1/s stays within the range the readers take.
    if (!std::isfinite(s) || s <= 0) s = 1;
    s = std::clamp(s, 1.0 / DRAWING_UNIT_MAX, 1.0 / DRAWING_UNIT_MIN);
    p.s = s;
    p.L = gyp ? kGypRange : kGywRange;
    // A Gyp is centred on the whole document even if only the records from first are written. With
    // nothing to measure the box becomes a point at the origin.
    if (!DrawingWriteExtents(doc, gyp ? 0 : first, false, box)) box[0] = box[1] = box[2] = box[3] = 0;
    p.cx = (box[0] + box[2]) / 2;
    p.cy = (box[1] + box[3]) / 2;
    // Height of the content above its centre, in drawing units; the branches below use the room
    // left over it to decide how far to lower the centre.
    const double h = std::trunc((box[3] - p.cy) * s);
    if (!gyp) {
        const double r = 2000000000.0 - h;
        // The shift is at most 750000000 units: at scale 1000 with content 100000 units high above
        // its centre, cy goes down by 750000.
        if (r > 750000000.0) p.cy -= 750000000.0 / s;
        else if (r > 250000000.0) p.cy -= (r - 250000000.0) / s;
    } else {
        const double r = 31900.0 - h;
        // With content reaching 25000 the room is 6900, so cy goes down by 4900 units; with 4000
        // or less it stays.
        if (r > 12000.0) p.cy -= 12000.0 / s;
        else if (r > 4000.0) p.cy -= (r - 2000.0) / s;
    }
    // The range L around the centre, turned back into document coordinates for Chords. It has to
    // follow the shift of cy above.
    p.clip[0] = p.cx - p.L / s;
    p.clip[1] = p.cy - p.L / s;
    p.clip[2] = p.cx + p.L / s;
    p.clip[3] = p.cy + p.L / s;
    return p;
}

// The slots written so far, closed with the end marker.
void Finish(SlotArrays& a)
{
    a.Reserve(1);
    // The slot is cleared first so that only the marker in word 0 is set, and it is counted in m
    // so that the image is sized to include it.
    for (int k = 0; k < 7; ++k) a.at(k, a.m) = 0;
    a.at(0, a.m) = SLOT_END;
    a.m += 1;
}

}  // namespace

// Measures the shown records from first on, in document coordinates. It returns false and leaves
// box untouched when there is no finite point, so callers must set the box beforehand or test the
// result.
bool DrawingWriteExtents(const CTovwinDoc& doc, int first, bool withArcCentres, double box[4])
{
    bool any = false;
    WalkShownPrimitives(doc.Records(), doc.m_nUsedCells, first, [&](int i, const Cgyz* r, uint8_t t, int count) {
        switch (t) {
        case kPrimLine:
            Widen(box, any, CellF64(r, line_record::kStartX), CellF64(r, line_record::kStartY));
            Widen(box, any, CellF64(r, line_record::kEndX), CellF64(r, line_record::kEndY));
            break;
        case kPrimLine3D:
            Widen(box, any, CellF64(r, line3d_record::kStartX), CellF64(r, line3d_record::kStartY));
            Widen(box, any, CellF64(r, line3d_record::kEndX), CellF64(r, line3d_record::kEndY));
            break;
        case kPrimCircle:
        case kPrimArc: {
            double a0, a1, x0, y0, z0, x1, y1, z1;
            ArcAngles(r, &a0, &a1);
            ResetBounds3D(&x0, &y0, &z0, &x1, &y1, &z1);
            ArcBounds(CellF64(r, circle_record::kCenterX), CellF64(r, circle_record::kCenterY),
                      CellF64(r, circle_record::kRadius), a0, a1, 0, 0, &x0, &y0, &z0, &x1, &y1, &z1);
            Widen(box, any, x0, y0);
            Widen(box, any, x1, y1);
            // The centre of a flat arc can lie far from the part that is drawn. Choose compares
            // the scales found with and without the centres.
            if (withArcCentres)
                Widen(box, any, CellF64(r, circle_record::kCenterX), CellF64(r, circle_record::kCenterY));
            break;
        }
        case kPrimText:
        case kPrimNumText: {
            // The same test as in Writer::Run, so a text that is not written does not count
            // either.
            if (count < 4 || i + count > doc.m_nUsedCells) break;
            double x0, y0, z0, x1, y1, z1;
            GetTextBounds(r, doc.m_dScale, &x0, &y0, &z0, &x1, &y1, &z1);
            Widen(box, any, x0, y0);
            Widen(box, any, x1, y1);
            break;
        }
        case kPrimObjProperty: {
            WideRun run;
            // Only a run of form 1 has a reference point to place; its box lengths are not taken
            // into account.
            if (ReadRunRecord(r, doc.m_nUsedCells - i, run) == 1) Widen(box, any, run.x, run.y);
            break;
        }
        case kPrimImage:
            Widen(box, any, CellF64(r, image_record::kBaseX), CellF64(r, image_record::kBaseY));
            Widen(box, any, CellF64(r, image_record::kBaseX) + CellF64(r, image_record::kWidth),
                  CellF64(r, image_record::kBaseY) + CellF64(r, image_record::kHeight));
            break;
        default:
            break;
        }
        const bool into = t == kPrimPackage || t == kPrimPolyline || t == kPrimExtPoly || t == kPrimPolyline3D ||
                          t == kPrimHole3D;
        // Containers are always entered here, while Writer::Run passes over some of them whole, so
        // the box can cover more than is written.
        return into ? 1 : count;
    });
    return any;
}

// Rounds down to 1, 2, 4 or 5 times a power of ten: 159.5 gives 100, and 450 gives 400. Zero,
// negative and non-finite values give 1.
double RoundDrawingScale(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw)) return 1.0;
    double v = raw, e = 1;
    // e collects the inverse of the power of ten taken out of raw, which is why the results below
    // divide by it.
    while (v > 10) {
        v /= 10;
        e /= 10;
    }
    while (v < 1) {
        v *= 10;
        e *= 10;
    }
    if (v < 2) return 1 / e;
    if (v < 4) return 2 / e;
    if (v < 5) return 4 / e;
    if (v < 10) return 5 / e;
    // Reached when v is exactly 10, which the first loop leaves alone: 100000 comes back as
    // 100000.
    return 10 / e;
}

// The cap of 100000 in ScaleFor applies while half the longer side stays below 21474, so many
// drawings get exactly that scale.
double GywScaleForExtents(const CTovwinDoc& doc, int rounded, int withArcCentres)
{
    double box[4] = {};
    const bool any = DrawingWriteExtents(doc, 0, withArcCentres != 0, box);
    const double raw = ScaleFor(box, any, 2.1474e9, false);
    return rounded ? RoundDrawingScale(raw) : raw;
}

double GypScaleForExtents(const CTovwinDoc& doc, int rounded, int withArcCentres)
{
    double box[4] = {};
    const bool any = DrawingWriteExtents(doc, 0, withArcCentres != 0, box);
    const double raw = ScaleFor(box, any, 31900.0, true);
    return rounded ? RoundDrawingScale(raw) : raw;
}

namespace {

// Here a is the scale without arc centres and b the scale with them. Normally b is taken, but when
// the centres would shrink the drawing more than clip times, a is kept: 100000 against 100 with a
// clip of 50 gives 100000. Either output may be null, and the result is always 1.
int Choose(double a, double b, double clip, double* raw, double* rounded)
{
    const double chosen = (b > 0 && a / b > clip) ? a : b;
    if (raw) *raw = chosen;
    if (rounded) *rounded = RoundDrawingScale(chosen);
    return 1;
}

}  // namespace

// Both scales are measured from cell 0, even if the caller then writes only records from a later
// index.
int ChooseGywScale(const CTovwinDoc& doc, const DrawingWriteSettings& settings, double* raw, double* rounded)
{
    return Choose(GywScaleForExtents(doc, 0, 0), GywScaleForExtents(doc, 0, 1), settings.arcClip, raw, rounded);
}

int ChooseGypScale(const CTovwinDoc& doc, const DrawingWriteSettings& settings, double* raw, double* rounded)
{
    return Choose(GypScaleForExtents(doc, 0, 0), GypScaleForExtents(doc, 0, 1), settings.arcClip, raw, rounded);
}

// Cohen-Sutherland clipping in place: returns 1 if the segment was already inside, -1 if it was
// cut and 0 if nothing is left. After 0 the end points may have been moved, so callers must not
// use them.
int ClipSegmentToRect(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
                      double ymax)
{
    int c1 = ClipOutCode2D(x1, y1, xmin, xmax, ymin, ymax);
    int c2 = ClipOutCode2D(x2, y2, xmin, xmax, ymin, ymax);
    if (c1 == 0 && c2 == 0) return 1;
    // Rounding could leave a moved end just outside again and again; the bound makes sure that the
    // loop ends.
    for (int guard = 0; guard < 16; ++guard) {
        if (c1 == 0 && c2 == 0) return -1;
        // Both ends lie beyond the same side, so no part can be inside. Past this test the ends
        // differ in the coordinate being cut, and the divisions below do not meet a zero.
        if (c1 & c2) return 0;
        const bool first = c1 != 0;
        const int code = first ? c1 : c2;
        double x = 0, y = 0;
        if (code & 1) {
            x = xmin;
            // The cut follows the line: with sides at plus and minus 100, the segment from (0, 0)
            // to (200, 100) meets the right side at (100, 50).
            y = y1 + (y2 - y1) * (xmin - x1) / (x2 - x1);
        } else if (code & 2) {
            x = xmax;
            y = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1);
        } else if (code & 4) {
            y = ymin;
            x = x1 + (x2 - x1) * (ymin - y1) / (y2 - y1);
        } else {
            y = ymax;
            x = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1);
        }
        if (first) {
            x1 = x;
            y1 = y;
            c1 = ClipOutCode2D(x1, y1, xmin, xmax, ymin, ymax);
        } else {
            x2 = x;
            y2 = y;
            c2 = ClipOutCode2D(x2, y2, xmin, xmax, ymin, ymax);
        }
    }
    return (c1 | c2) == 0 ? -1 : 0;
}

// Returns 1 when the drawing is filled and 0 when memory runs out.
int RecordsToGyw(const CTovwinDoc& doc, CGywDoc& gyw, int first, int scaleGiven,
                 const DrawingWriteSettings& settings)
{
    double s;
    if (scaleGiven) {
        // Read now because FillHeader overwrites the header later. The header holds the unit
        // length, so the scale is its inverse, or 1 if the value is not positive.
        s = gyw.image.header[1] > 0 ? 1.0 / gyw.image.header[1] : 1.0;
    } else {
        ChooseGywScale(doc, settings, nullptr, &s);
    }
    double box[4];
    const SlotPlacement place = Place(doc, first, false, s, box);
    const LayerMap layers = MakeLayerMap(doc, first, settings.writeLayer200 == 0, false);
    try {
        Writer writer(doc, settings, place, layers);
        writer.Run(first);
        Finish(writer.out);
        const int n = writer.out.m;
        gyw.image.resize(static_cast<std::size_t>(n));
        FillHeader(doc, place, box, layers, gyw.image.header);
        for (int k = 0; k < 7; ++k)
            for (int i = 0; i < n; ++i) gyw.image.at(k, static_cast<std::size_t>(i)) = writer.out.at(k, i);
    } catch (const std::bad_alloc&) {
        // The image may already be resized or partly filled at this point, so after 0 its content
        // must not be used.
        return 0;
    }
    return 1;
}

// Tells which layer number each document layer gets in a Gyw. It matches RecordsToGyw only when
// called with the same first and settings.
GywLayerNumbering GywLayerNumbersOf(const CTovwinDoc& doc, int first, const DrawingWriteSettings& settings)
{
    const LayerMap map = MakeLayerMap(doc, first, settings.writeLayer200 == 0, false);
    uint8_t used[512] = {};
    // Counted separately, since the flags in the map also mark the layers that records are moved
    // to.
    MarkUsed(doc, first, used);
    GywLayerNumbering out;
    for (int l = 0; l < kLayerCount; ++l) {
        out.number[l] = map.entry[l] & 0xFF;
        out.used[l] = (used[l] & kLayerInUse) != 0;
    }
    return out;
}

int RecordsToGyp(const CTovwinDoc& doc, CGypDoc& gyp, int first, int scaleGiven, double scale,
                 const DrawingWriteSettings& settings)
{
    double s;
    if (scaleGiven && scale > 0) {
        // The caller gives the length of a drawing unit, not the scale: 0.01 means 100 units to
        // one document unit.
        s = 1.0 / scale;
    } else {
        ChooseGypScale(doc, settings, nullptr, &s);
    }
    double box[4];
    const SlotPlacement place = Place(doc, first, true, s, box);
    // A Gyp is always remapped; the setting for layer 200 applies only to Gyw.
    const LayerMap layers = MakeLayerMap(doc, first, true, true);
    try {
        Writer writer(doc, settings, place, layers);
        writer.Run(first);
        Finish(writer.out);
        const int n = writer.out.m;
        gyp.image.resize(static_cast<std::size_t>(n));
        double h[512];
        FillHeader(doc, place, box, layers, h);
        gyp.EncodeHeader(h);
        // The second half of a Gyp header read before stays as it was.
        const std::vector<uint8_t>& kept = doc.m_DrawingFile.keptGypHeader;
        // Follows EncodeHeader on purpose, because it puts the kept bytes over what was just
        // encoded.
        if (kept.size() == static_cast<std::size_t>(GYP_HEADER_BYTES))
            std::memcpy(gyp.image.header + (GYP_KEPT_FROM - 4), kept.data() + (GYP_KEPT_FROM - 4),
                        GYP_HEADER_BYTES - (GYP_KEPT_FROM - 4));
        for (int k = 0; k < 7; ++k)
            for (int i = 0; i < n; ++i)
                gyp.image.at(k, static_cast<std::size_t>(i)) = static_cast<uint16_t>(writer.out.at(k, i) & 0xFFFF);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}
