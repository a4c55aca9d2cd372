// Dimension records built from the builder's values and added to the
// drawing with their packages.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/records/cell_array.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Turns the builder's values into one dimension record and adds it to the drawing. The cells are
// collected in a growing vector in a fixed order (head, line, arc, extension lines, arrowheads,
// text, paper arrowheads) and copied out once complete. Adding reserves an estimated room, builds
// the record there, appends it and, if asked, has its package made. ExpandDimension later reads
// the same cells back.
constexpr int kDimRecordIdOffset = 14;

bool DimRecordIsAngular(int kind) { return kind == 3 || kind == 6; }
bool DimRecordIsLinear(int kind) { return kind == 1 || kind == 2; }
bool DimRecordIsRadial(int kind) { return kind == 4 || kind == 5; }

// One more than the largest identifier in use; 0 when 65535 is taken.
int DimRecordFreshId(const CTovwinDoc& doc)
{
    // One bit for each 16-bit identifier: 8192 bytes make 65536 bits. Identifier 10 is bit 2 of
    // byte 1.
    std::vector<uint8_t> bits(8192);
    doc.CollectDimIds(bits.data());
    // Searching from the top means gaps are not reused: with 1, 2 and 9 taken the answer is 10.
    for (int k = 65535; k >= 1; --k)
        if (bits[static_cast<std::size_t>(k) >> 3] & (1u << (k & 7))) return k < 65535 ? k + 1 : 0;
    return 1;
}

}  // namespace

int CTovwinDoc::DimensionRecordRoom(const DimensionBuilderValues& v)
{
    // Head, geometry (at most 5), cell 80, and the text: its own or the
    // formatted value (at most 80 characters with a unit name).
    const int chars = v.text.empty() ? 96 : static_cast<int>(v.text.size());
    // An upper estimate with some cells to spare; the text length is counted in bytes.
    // MakeDimension still compares the real total with the room.
    return 1 + 5 + 1 + 4 + chars / kTextCharsPerCell + 2;
}

// Returns the number of cells written, or 0 on failure, in which case out is left as it was.
int CTovwinDoc::MakeDimension(Cgyz* out, int room, const DimensionBuilderValues& v)
{
    if (!out || room < 1) return 0;
    using namespace dimension_flags;
    // A positive identifier is used as given, a negative one is stored as 0, and 0 fetches a fresh
    // one.
    const int id = v.id > 0 ? v.id : v.id < 0 ? 0 : DimRecordFreshId(*this);
    std::vector<Cgyz> cells(1);
    // This pointer goes stale as soon as add() enlarges the vector, so the head is filled
    // completely first.
    Cgyz* head = cells.data();
    std::memset(head, 0, sizeof *head);
    ApplyCurrentAttribute(head);
    SetCellU8(head, kCellType, kPrimDimension);
    SetCellU16(head, kDimRecordIdOffset, static_cast<uint16_t>(id));
    SetCellU8(head, dimension_record::kKind, static_cast<uint8_t>(v.kind));
    SetCellU8(head, dimension_record::kFlags, static_cast<uint8_t>(v.flags));
    SetCellU8(head, dimension_record::kFlags2, static_cast<uint8_t>(v.flags2));
    SetCellU8(head, dimension_record::kArrow1, static_cast<uint8_t>(v.arrow1));
    SetCellU8(head, dimension_record::kPlace1, static_cast<uint8_t>(v.place1));
    SetCellU8(head, dimension_record::kArrow2, static_cast<uint8_t>(v.arrow2));
    SetCellU8(head, dimension_record::kPlace2, static_cast<uint8_t>(v.place2));
    SetCellU8(head, dimension_record::kTextCode, static_cast<uint8_t>(v.textCode));
    SetCellF64(head, dimension_record::kTextOffset, v.head40);
    SetCellF64(head, dimension_record::kTextUpright, v.head48);
    SetCellF64(head, dimension_record::kTextStored, v.head56);
    const bool angular = DimRecordIsAngular(v.kind), linear = DimRecordIsLinear(v.kind);
    const bool radial = DimRecordIsRadial(v.kind);
    // The reference returned lasts until the next cell is added; fill one cell before asking for
    // another.
    auto add = [&](uint8_t type) -> Cgyz& {
        Cgyz c{};
        SetCellU8(&c, kCellType, type);
        cells.push_back(c);
        return cells.back();
    };
    // The first point alone sets the radius. The second contributes just its angle and need not
    // lie at the same distance from the centre.
    const double radius = std::hypot(v.x1 - v.cx, v.y1 - v.cy);
    const double start = VectorAngleDeg(v.x1 - v.cx, v.y1 - v.cy), end = VectorAngleDeg(v.x2 - v.cx, v.y2 - v.cy);
    if (angular || linear || radial) {
        Cgyz& c65 = add(kKindDimLine);
        SetCellF64(&c65, dimension_line_cell::kX1, v.x1);
        SetCellF64(&c65, dimension_line_cell::kY1, v.y1);
        SetCellF64(&c65, dimension_line_cell::kX2, v.x2);
        SetCellF64(&c65, dimension_line_cell::kY2, v.y2);
        SetCellF64(&c65, dimension_line_cell::kOver1, v.over1);
        SetCellF64(&c65, dimension_line_cell::kOver2, v.over2);
        if (angular) {
            Cgyz& c66 = add(kKindDimArc);
            SetCellF64(&c66, dimension_arc_cell::kCenterX, v.cx);
            SetCellF64(&c66, dimension_arc_cell::kCenterY, v.cy);
            SetCellF64(&c66, dimension_arc_cell::kRadius, radius);
            SetCellF64(&c66, dimension_arc_cell::kStartAngle, start);
            SetCellF64(&c66, dimension_arc_cell::kEndAngle, end);
        }
        if (!radial) {
            const double ext[2][4] = {{v.ex1, v.ey1, v.gap1, v.ext1}, {v.ex2, v.ey2, v.gap2, v.ext2}};
            for (const auto& e : ext) {
                Cgyz& c67 = add(kKindDimExt);
                for (int k = 0; k < 4; ++k) SetCellF64(&c67, dimension_ext_cell::kX + 8 * k, e[k]);
            }
        }
        Cgyz& c68 = add(kKindDimArrow);
        // Cell 68 holds drawing sizes, so paper sizes are divided by the scale: 3 at scale 0.01 is
        // stored as 300. The unscaled values go into cell 80 at the end, from which
        // ExpandDimension can work out the sizes for the scale in force then.
        const double k = (v.flags & kPaperArrows) && m_dScale != 0 ? 1.0 / m_dScale : 1.0;
        for (int i = 0; i < 4; ++i) SetCellF64(&c68, dimension_arrow_cell::kWidth1 + 8 * i, v.arrowSizes[i] * k);
    }
    // The text: placed from the geometry unless the caller placed it.
    double tx = v.textX, ty = v.textY, angle = v.textAngle;
    int align = v.textAlign;
    // A kind outside 1 to 6 has no placing rule and keeps the caller's position even without the
    // flag.
    if (!(v.flags & kTextPlaced)) {
        if (angular) {
            align = DimTextAlign(v.textCode);
            DimTextArc(v.textCode, v.flags, v.cx, v.cy, radius, start, end, v.head40, v.head48, &tx, &ty, &angle);
        } else if (linear || radial) {
            align = DimTextAlign(v.textCode);
            DimTextLine(v.textCode, v.flags, v.x1, v.y1, v.x2, v.y2, v.head40, v.head48, &tx, &ty, &angle);
        }
    }
    const std::size_t at = cells.size();
    const int textRoom = (v.text.empty() ? 96 : static_cast<int>(v.text.size())) / kTextCharsPerCell + 6;
    // Enlarged before the text pointer is taken, and cut back to the cells really used once the
    // text is made.
    cells.resize(at + static_cast<std::size_t>(textRoom));
    Cgyz* text = cells.data() + at;
    int n;
    if (!v.text.empty()) {
        n = MakeText(text, v.text.c_str(), tx, ty, 0, angle, align, nullptr, 0, 0);
        if (n > 0) {
            // The caller's wording becomes a number text too, so the measured value is kept beside
            // it.
            SetCellU8(text, kCellType, kPrimNumText);
            SetCellF64(text, text_record::kNumber, v.value);
        }
    } else {
        n = MakeDimensionValueText(text, v.value, nullptr, tx, ty, 0, angle, align, nullptr, 0, 0);
    }
    if (n < 1) return 0;
    SetCellU16(text, kDimRecordIdOffset, static_cast<uint16_t>(id));
    cells.resize(at + static_cast<std::size_t>(n));
    if (v.flags & kPaperArrows) {
        Cgyz& c80 = add(kKindDimArrowD);
        for (int i = 0; i < 4; ++i) SetCellF64(&c80, dimension_arrow_cell::kWidth1 + 8 * i, v.arrowSizes[i]);
    }
    const int total = static_cast<int>(cells.size());
    // Checked before anything is copied, so a record that is too long never reaches the caller's
    // buffer in part.
    if (total > room || total > 65534) return 0;
    PrimSetCellCount(cells.data(), total);
    std::memcpy(out, cells.data(), static_cast<std::size_t>(total) * sizeof(Cgyz));
    return total;
}

// Returns the index of the new record. Without a usable record the result is -2, and without its
// package -1.
int CTovwinDoc::AddDimension(const DimensionBuilderValues& v, int makePackage)
{
    const int room = DimensionRecordRoom(v);
    RecordArea area;
    if (!area.Allocate(room)) return -2;
    const int n = MakeDimension(area.data(), room, v);
    if (n < 1) return -2;
    const int at = AppendRecords(n, area.data());
    if (at < 0) return at;
    if (makePackage && RelinkDimensionPackage(at) < 0) {
        // The record is already in the drawing at this point, so it is marked deleted instead of
        // being taken out. Its address is looked up anew because the package attempt may have
        // moved the storage.
        SetCellU8(m_Records.data() + at, kCellType, kPrimDeleted);
        return -1;
    }
    return at;
}
