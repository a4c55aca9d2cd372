// MDL symbol libraries into engine records and back.
#include "engine/formats/drawings/mdl_library.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_records.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

// Converts between the flat element lists of MDL and the document's cell records, in both
// directions. Going in, ElementReader walks a list once and appends cells, keeping a stack of open
// groups and faces whose cell counts are filled in when their last element has passed. Going out,
// ElementWriter appends elements and sets the count of a head after its content is written. The
// two sides count differently: an element count leaves the head out, a cell count includes it.
// MdlToRecords has to build the symbol blocks before it reads the main list, because references
// are looked up by name in the document.
float MdlElement::F(int offset) const { return LoadF32LE(bytes.data() + offset); }
void MdlElement::SetF(int offset, float v) { StoreF32LE(bytes.data() + offset, v); }

MdlElement MdlElement::Vertex(double x, double y, double z)
{
    MdlElement e;
    e.bytes[0] = kMdlKindVertex;
    e.SetF(4, static_cast<float>(x));
    e.SetF(8, static_cast<float>(y));
    e.SetF(12, static_cast<float>(z));
    return e;
}

MdlElement MdlElement::Head(int kind, int flags, int count, int layer, int color)
{
    MdlElement e;
    e.bytes[0] = static_cast<uint8_t>(kind);
    e.bytes[1] = static_cast<uint8_t>(flags);
    e.SetCount(count);
    e.bytes[4] = static_cast<uint8_t>(layer);
    e.bytes[5] = static_cast<uint8_t>(color);
    e.bytes[6] = e.bytes[7] = 1;
    StoreI32LE(e.bytes.data() + 8, 1);
    StoreI32LE(e.bytes.data() + 12, 1);
    return e;
}

namespace {

// Wraps colours into 1 to 32 and keeps 0: 32 stays 32, 33 gives 32 % 32 + 1 = 1.
int PolylineColor(int c) { return c == 0 ? 0 : (c - 1) % 32 + 1; }
// The same wrap, but 0 becomes 1.
int GroupColor(int c) { return c == 0 ? 1 : (c - 1) % 32 + 1; }

Cgyz HeadCell(uint8_t type, int layer, int color, int material)
{
    Cgyz c{};
    SetCellU8(&c, kCellType, type);
    PrimSetCellCount(&c, 1);
    PrimSetLayer(layer, &c);
    PrimSetColor(color, &c);
    PrimSetLineType(1, &c);
    PrimSetLineWidth(1, &c);
    PrimSetMaterial(material, &c);
    PrimSetGroup(1, &c);
    return c;
}

// Builds the records of one element list into cells (indices relative to
// the first cell written).
class ElementReader {
public:
    // With symbol set, the list is a symbol's own: references in it are skipped and a group of
    // colour 0 takes the colour of its first element. The list is held by reference and must
    // outlive the reader.
    ElementReader(CTovwinDoc& doc, const std::vector<MdlElement>& elements, bool symbol)
        : doc_(doc), e_(elements), symbol_(symbol)
    {
    }

    std::vector<Cgyz> cells;
    int missing = 0;

    void Run()
    {
        const int n = static_cast<int>(e_.size());
        for (int i = 0; i < n;) {
            // Groups that ended before element i are closed first, while cells.size() still marks
            // the end of their content; a cell added earlier would be counted into them.
            Close(i);
            const MdlElement& el = e_[static_cast<std::size_t>(i)];
            const int kind = el.Kind();
            const int count = el.Count();
            if (kind == kMdlKindEnd) break;
            switch (kind) {
            case kMdlKindClosed:
            case kMdlKindOpen:
                Polyline(i, kind == kMdlKindClosed);
                i += 1 + count;
                break;
            case kMdlKindSymbol:
                if (!symbol_) Reference(i);
                i += 1 + count;
                break;
            case kMdlKindGroup: {
                int color = el.Color();
                if (symbol_ && color == 0 && i + 1 < n) color = e_[static_cast<std::size_t>(i) + 1].Color();
                Cgyz c = HeadCell(kPrimPackage, el.Layer(), symbol_ ? PolylineColor(color) : GroupColor(color), 0);
                SetCellU8(&c, package_record::kKind, kPackagePlain);
                SetCellU8(&c, package_record::kFlag, (el.Flags() & 8) ? 3 : 1);
                // The last element is i + count: a group at 0 with count 7 ends at element 7. The
                // index then moves by one, into the group's content, so nested heads are met by
                // this same loop.
                open_.push_back({static_cast<int>(cells.size()), i + count, false, 0});
                cells.push_back(c);
                ++i;
                break;
            }
            case kMdlKindFace: {
                // The colour field gets the wrapped value, the material the unwrapped one.
                // ElementWriter::ColorOf looks at the material first, so 33 is written back as 33.
                Cgyz c = HeadCell(kPrimHole3D, el.Layer(), PolylineColor(el.Color()), el.Color());
                open_.push_back({static_cast<int>(cells.size()), i + count, true, 0});
                cells.push_back(c);
                ++i;
                break;
            }
            default:
                ++i;
                break;
            }
        }
        // Groups reaching the end of the list, or cut off by an end element, are still open here;
        // they get the count of the cells read so far.
        Close(n + 1);
        while (!open_.empty()) Pop();
    }

private:
    struct Open {
        int index;  // cell of the package or hole3d
        int last;   // its last element
        bool face;
        int polylines;
    };

    void Pop()
    {
        const Open o = open_.back();
        open_.pop_back();
        Cgyz* c = &cells[static_cast<std::size_t>(o.index)];
        // The head and everything added after it, nested packages included: a face at cell 0 with
        // two closed triangles has 1 + 4 + 4 = 9 cells.
        PrimSetCellCount(c, static_cast<int>(cells.size()) - o.index);
        // The first closed polyline is the outline, the others are holes: two give 1, and a face
        // without one stays at 0 through the max.
        if (o.face) SetCellU16(c, hole3d_record::kHoles, static_cast<uint16_t>(std::max(0, o.polylines - 1)));
    }

    // Only the top of the stack is tested, so packages close from the inside out. Two that share
    // last element 7 are both popped at i = 8; an inner one that reaches beyond its parent holds
    // the parent open until it ends.
    void Close(int i)
    {
        while (!open_.empty() && open_.back().last < i) Pop();
    }

    void Polyline(int i, bool closed)
    {
        const MdlElement& el = e_[static_cast<std::size_t>(i)];
        // Cut to the elements that are there: count 4 at index 2 of a list of 5 gives min(4, 2) =
        // 2.
        const int n = std::min(el.Count(), static_cast<int>(e_.size()) - i - 1);
        std::vector<double> xs, ys, zs;
        for (int k = 1; k <= n; ++k) {
            const MdlElement& v = e_[static_cast<std::size_t>(i + k)];
            xs.push_back(v.F(4));
            ys.push_back(v.F(8));
            zs.push_back(v.F(12));
        }
        if (n < 1) return;
        // Repeating the first point makes the closing line: 4 vertices give 5 points, a head and 4
        // lines, so 5 cells; open, they give 4.
        if (closed) {
            xs.push_back(xs[0]);
            ys.push_back(ys[0]);
            zs.push_back(zs[0]);
        }
        const int count = static_cast<int>(xs.size());  // head and count - 1 lines
        Cgyz head = HeadCell(kPrimPolyline3D, el.Layer(), PolylineColor(el.Color()), el.Color());
        PrimSetCellCount(&head, count);
        SetCellU8(&head, 16, 0);
        SetCellU8(&head, polyline3d_record::kClosed, closed ? 1 : 0);
        cells.push_back(head);
        for (int k = 0; k + 1 < count; ++k) {
            Cgyz line = head;
            std::memset(CellBytes(&line) + kCellData, 0, kCellBytes - kCellData);
            SetCellU8(&line, kCellType, kPrimLine3D);
            SetCellU8(&line, kCellFlag, kFlagChild);
            PrimSetCellCount(&line, 1);
            SetCellF64(&line, line3d_record::kStartX, xs[k]);
            SetCellF64(&line, line3d_record::kStartY, ys[k]);
            SetCellF64(&line, line3d_record::kStartZ, zs[k]);
            SetCellF64(&line, line3d_record::kEndX, xs[k + 1]);
            SetCellF64(&line, line3d_record::kEndY, ys[k + 1]);
            SetCellF64(&line, line3d_record::kEndZ, zs[k + 1]);
            cells.push_back(line);
        }
        if (closed && !open_.empty() && open_.back().face) ++open_.back().polylines;
    }

    // Four elements follow the head: the name in bytes 8 to 15 of the first, then vertices for
    // base point, scale and rotation. A record of three cells comes out, or missing goes up by
    // one.
    void Reference(int i)
    {
        const MdlElement& el = e_[static_cast<std::size_t>(i)];
        if (el.Count() < 4 || i + 4 >= static_cast<int>(e_.size())) {
            ++missing;
            return;
        }
        char name[9] = {};
        std::memcpy(name, e_[static_cast<std::size_t>(i) + 1].bytes.data() + 8, 8);
        // The lookup finds a symbol only if its block is already in the document, hence the order
        // in MdlToRecords.
        if (!name[0] || !doc_.GetBlockDefinition(name)) {
            ++missing;
            return;
        }
        const MdlElement& base = e_[static_cast<std::size_t>(i) + 2];
        const MdlElement& scale = e_[static_cast<std::size_t>(i) + 3];
        const MdlElement& turn = e_[static_cast<std::size_t>(i) + 4];
        Cgyz ref[3] = {};
        ref[0] = HeadCell(kPrimBlock, el.Layer(), GroupColor(el.Color()), 0);
        PrimSetCellCount(ref, 3);
        SetCellU8(ref + 1, kCellType, kKindContinue);
        SetCellU8(ref + 2, kCellType, kKindContinue);
        SetCellU8(ref, block_record::kBlockFlag, 1);
        SetCellF64(ref, block_record::kBaseX, base.F(4));
        SetCellF64(ref, block_record::kBaseY, base.F(8));
        SetCellF64(ref, block_record::kBaseZ, base.F(12));
        SetCellF64(ref, block_record::kScaleX, scale.F(4));
        SetCellF64(ref, block_record::kScaleY, scale.F(8));
        SetCellF64(ref, block_record::kRotation, turn.F(12));
        SetCellF64(ref, block_record::kRotationX, turn.F(4));
        SetCellF64(ref, block_record::kRotationY, turn.F(8));
        SetCellF64(ref, block_record::kScaleZ, scale.F(12));
        doc_.SetRecordLongName(ref, name);
        cells.insert(cells.end(), ref, ref + 3);
    }

    CTovwinDoc& doc_;
    const std::vector<MdlElement>& e_;
    bool symbol_;
    std::vector<Open> open_;
};

void AddExtents3D(CTovwinDoc& doc, const std::vector<Cgyz>& cells)
{
    for (const Cgyz& c : cells)
        if (PrimType(&c) == kPrimLine3D) {
            doc.ExtendExtents(CellF64(&c, line3d_record::kStartX), CellF64(&c, line3d_record::kStartY),
                              CellF64(&c, line3d_record::kStartZ));
            doc.ExtendExtents(CellF64(&c, line3d_record::kEndX), CellF64(&c, line3d_record::kEndY),
                              CellF64(&c, line3d_record::kEndZ));
        }
}

// ---- Writing ----

class ElementWriter {
public:
    explicit ElementWriter(const CTovwinDoc& doc) : doc_(doc) {}
    std::vector<MdlElement> out;
    // Starts inverted, so the first vertex sets both ends. While no vertex was written, box[0]
    // stays above box[3], which RecordsToMdl tests.
    double box[6] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

    // Writes the record at i of the array; the cells it covers.
    int Record(const Cgyz* a, int i, int used)
    {
        const Cgyz* r = a + i;
        // At least 1, so a walk by the returned count moves on even from a record with count 0,
        // and at most the cells left in the array. i must be below used.
        const int count = std::clamp(PrimCellCount(r), 1, used - i);
        switch (PrimType(r)) {
        case kPrimLine3D: Line3D(r); break;
        case kPrimPolyline3D: Polyline3D(a, i, count); break;
        case kPrimHole3D: Hole3D(a, i, count); break;
        case kPrimPackage: Package(a, i, count); break;
        case kPrimLine:
        case kPrimCircle:
        case kPrimArc:
        case kPrimEllipse:
        case kPrimEArc:
        case kPrimPolyline:
        case kPrimExtPoly: Extruded(r); break;
        default: break;
        }
        return count;
    }

private:
    static int ColorOf(const Cgyz* r)
    {
        const int m = PrimGetMaterial(r);
        return m ? m : CellU8(r, kCellColor);
    }

    void Vertex(double x, double y, double z)
    {
        out.push_back(MdlElement::Vertex(x, y, z));
        const double p[3] = {x, y, z};
        for (int k = 0; k < 3; ++k) {
            box[k] = std::min(box[k], p[k]);
            box[3 + k] = std::max(box[3 + k], p[k]);
        }
    }

    void Line3D(const Cgyz* r)
    {
        out.push_back(MdlElement::Head(kMdlKindOpen, 0, 2, PrimGetLayer(r) & 0xFF, ColorOf(r)));
        Vertex(CellF64(r, line3d_record::kStartX), CellF64(r, line3d_record::kStartY),
               CellF64(r, line3d_record::kStartZ));
        Vertex(CellF64(r, line3d_record::kEndX), CellF64(r, line3d_record::kEndY), CellF64(r, line3d_record::kEndZ));
    }

    // A 3D polyline's vertices from its line3d children.
    int Vertices(const Cgyz* a, int i, int count, bool closed)
    {
        int n = 0;
        const Cgyz* last = nullptr;
        for (int k = i + 1; k < i + count; ++k) {
            const Cgyz* c = a + k;
            if (PrimType(c) != kPrimLine3D) continue;
            Vertex(CellF64(c, line3d_record::kStartX), CellF64(c, line3d_record::kStartY),
                   CellF64(c, line3d_record::kStartZ));
            last = c;
            ++n;
        }
        // The loop took only start points. An open polyline still needs its last end, so 3 lines
        // give 4 vertices; a closed one ends at its first vertex, which the reader adds again.
        if (!closed && last) {
            Vertex(CellF64(last, line3d_record::kEndX), CellF64(last, line3d_record::kEndY),
                   CellF64(last, line3d_record::kEndZ));
            ++n;
        }
        return n;
    }

    void Polyline3D(const Cgyz* a, int i, int count)
    {
        const Cgyz* r = a + i;
        const bool closed = CellU8(r, polyline3d_record::kClosed) & 1;
        const std::size_t head = out.size();
        out.push_back(MdlElement::Head(closed ? kMdlKindClosed : kMdlKindOpen, 0, 0, PrimGetLayer(r) & 0xFF,
                                       ColorOf(r)));
        const int n = Vertices(a, i, count, closed);
        if (n == 0) {
            out.resize(head);
            return;
        }
        out[head].SetCount(n);
    }

    void Hole3D(const Cgyz* a, int i, int count)
    {
        const Cgyz* r = a + i;
        const std::size_t face = out.size();
        out.push_back(MdlElement::Head(kMdlKindFace, 0, 0, PrimGetLayer(r) & 0xFF, ColorOf(r)));
        for (auto& m : WalkRecords(a, i + 1, i + count).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* c = m.rec;
            const int k = m.at;
            const int cc = std::min(m.cells, i + count - k);
            if (PrimType(c) == kPrimPolyline3D) {
                const std::size_t head = out.size();
                out.push_back(MdlElement::Head(kMdlKindClosed, 0, 0, PrimGetLayer(c) & 0xFF, ColorOf(c)));
                const int n = Vertices(a, k, cc, true);
                out[head].SetCount(n);
            } else if (PrimType(c) == kPrimLine3D) {
                m.StepIn();
            }
        }
        out[face].SetCount(static_cast<int>(out.size() - face - 1));
    }

    // A 2D record by its 3D form (built for the write, not kept).
    void Extruded(const Cgyz* r)
    {
        // The extrusion reads the document's settings only.
        RecordArea form = const_cast<CTovwinDoc&>(doc_).ExtrudeRecord(r);
        if (!form) return;
        // The form may hold several records and goes back through Record, so its faces and
        // packages are written like the document's own.
        for (auto& m : WalkRecords(form.data(), form.count()).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
            Record(form.data(), m.at, form.count());
    }

    void Package(const Cgyz* a, int i, int count)
    {
        const Cgyz* r = a + i;
        const std::size_t group = out.size();
        // Mirror of the reader's flag: package flag 3 has bit 1 set and gives 8, flag 1 gives 0.
        // The colour is written as 0, so a package's own colour is not kept.
        out.push_back(MdlElement::Head(kMdlKindGroup, (CellU8(r, package_record::kFlag) & 2) ? 8 : 0, 0,
                                       PrimGetLayer(r) & 0xFF, 0));
        for (auto& m : WalkRecords(a, i + 1, i + count).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* c = m.rec;
            if (PrimType(c) >= kCellFirstKind || PrimType(c) == kPrimDeleted) {
                m.StepIn();
                continue;
            }
            if (!PrimIsHidden(c)) Record(a, m.at, i + count);
        }
        out[group].SetCount(static_cast<int>(out.size() - group - 1));
    }

    const CTovwinDoc& doc_;
};

}  // namespace

int MdlSymbolsToBlocks(CTovwinDoc& doc, const CMdlDoc& mdl)
{
    const int symbols = static_cast<int>(mdl.symbols.size());
    if (symbols == 0) return 1;
    // Growth is asked for when fewer than symbols + 10 entries are free, and then leaves 50 spare.
    // On failure nothing has been added yet.
    if (doc.BlockCapacity() < doc.m_nBlocks + symbols + 10 &&
        !doc.ResizeBlockTable(doc.m_nBlocks + symbols + 50))
        return 0;
    for (const MdlSymbol& s : mdl.symbols) {
        ElementReader reader(doc, s.elements, true);
        reader.Run();
        BlockDefinition& block = doc.m_Blocks[doc.m_nBlocks];
        const int used = static_cast<int>(reader.cells.size());
        // The end cell needs one place beyond used, which the 102 spare cells cover. A symbol of 4
        // elements and 4 cells gets max(106, 114) = 114.
        if (!block.cells.Allocate(std::max(used + 102, 3 * static_cast<int>(s.elements.size()) + 102))) return 0;
        std::memset(block.header, 0, sizeof block.header);
        doc.SetLongName(kLongNameBlock, block.header, s.name.c_str());
        // The symbol header keeps its extents as pairs, min x at 8, max x at 12, min y at 16 and
        // so on; the block header keeps the three minima together and the three maxima together.
        const int order[6] = {8, 16, 24, 12, 20, 28};
        for (int k = 0; k < 3; ++k) {
            StoreF64LE(block.header + block_def::kMin + 8 * k, LoadF32LE(s.header.data() + order[k]));
            StoreF64LE(block.header + block_def::kMax + 8 * k, LoadF32LE(s.header.data() + order[3 + k]));
        }
        Cgyz* cells = block.Records();
        if (used > 0) std::memcpy(cells, reader.cells.data(), static_cast<std::size_t>(used) * sizeof(Cgyz));
        cells[used] = Cgyz{};
        SetCellU8(cells + used, kCellType, kPrimEnd);
        block.SetUsed(used);
        block.SyncCapacity();
        // Raised last, so a symbol whose cells could not be allocated is not counted, while those
        // before it stay in the document.
        ++doc.m_nBlocks;
    }
    return 1;
}

int MdlToRecords(CTovwinDoc& doc, const CMdlDoc& mdl, int* missing)
{
    if (!MdlSymbolsToBlocks(doc, mdl)) return 0;
    ElementReader reader(doc, mdl.elements, false);
    reader.Run();
    if (missing) *missing = reader.missing;
    if (!reader.cells.empty()) {
        if (doc.AppendRecords(static_cast<int>(reader.cells.size()), reader.cells.data()) < 0) return 0;
        AddExtents3D(doc, reader.cells);
    }
    return 1;
}

int RecordsToMdl(const CTovwinDoc& doc, CMdlDoc& mdl)
{
    ElementWriter w(doc);
    const Cgyz* a = doc.Records();
    const int used = doc.m_nUsedCells;
    WalkShownPrimitives(a, used, 0, [&](int i, const Cgyz*, uint8_t, int) { return w.Record(a, i, used); });
    // For a table Init has not sized: 3 elements into an empty one give room for 259, and the
    // growth test below then never fires.
    if (mdl.capacity <= 0) mdl.GrowEntries(static_cast<int>(w.out.size()) + 256);
    for (const MdlElement& e : w.out) {
        if (mdl.capacity - static_cast<int>(mdl.elements.size()) < 256 && !mdl.GrowEntries(mdl.capacity + 2000))
            break;
        mdl.elements.push_back(e);
    }
    mdl.header.fill(0);
    uint8_t* h = mdl.header.data();
    StoreI16LE(h, -3);
    StoreI32LE(h + 4, 256);
    // Without a vertex the box is still infinite, so zeros are stored.
    const bool any = w.box[0] <= w.box[3];
    const double order[6] = {w.box[3], w.box[0], w.box[4], w.box[1], w.box[5], w.box[2]};
    for (int k = 0; k < 6; ++k) StoreF32LE(h + 48 + 4 * k, any ? static_cast<float>(order[k]) : 0.0f);
    // Taken after the loop, as elements may have been left out; it includes those the table held
    // before.
    StoreI32LE(h + 32, static_cast<int32_t>(mdl.elements.size()));
    return 1;
}
