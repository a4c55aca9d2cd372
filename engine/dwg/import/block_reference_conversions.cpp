// The block reference conversions: a single reference and an arrayed one
// (MINSERT) become engine block references by the name of the definition
// the import made of the block, exploded at once by "nBlockExplode" (1 a
// package of the contents, 2 the contents as plain records under a group
// of their own), followed by one text for each visible attribute.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/dimension_text.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

constexpr double kBlockRefPi = 3.14159265358979323846;

// The name ConvertBlocks gave the definition of the record ("anmb" and the
// handle for anonymous blocks); the reference's own name without record.
std::string blockref_name(CDwgRead* r, const OdDbBlockReference* e)
{
    const OdDbBlockTableRecord* record = r->RecordOfReference(e);
    if (!record) return kitCp932(e->blockName());
    const OdDbBlockBegin* begin = record->blockBegin();
    if ((record->integer(70) & 1) || (begin && (begin->integer(70) & 1))) {
        char name[40];
        std::snprintf(name, sizeof name, "anmb%llX", static_cast<unsigned long long>(record->handle()));
        return name;
    }
    return r->BlockRecordName(record);
}

struct BlockRefPlace {
    int cls = 0;
    double normal[3] = {0, 0, 1};
    OdGePoint3d position, scale;
    double rotation = 0;  // degrees, as the file gives it
    int cells = 2;
};

// Steps 1 to 6 of a reference: its record at out (2 or 3 cells).
BlockRefPlace blockref_make(CTovwinDoc* doc, CDwgRead* r, const OdDbBlockReference* e, Cgyz* out)
{
    BlockRefPlace place;
    const OdGeVector3d n = e->normal();
    place.normal[0] = n.x;
    place.normal[1] = n.y;
    place.normal[2] = n.z;
    double m[3][3];
    place.cls = BuildOcsMatrix(place.normal, m);
    r->SetOcsMatrix(&m[0][0]);
    const std::string name = blockref_name(r, e);
    place.position = e->position();
    place.rotation = e->rotation() / kBlockRefPi * 180.0;
    place.scale = e->scaleFactors();
    if (r->nBlockExplode == 2) ++r->nCurrentGroup;
    place.cells = place.cls == 2 || place.scale.z != 1.0 ? 3 : 2;
    std::memset(out, 0, 3 * sizeof(Cgyz));
    r->ApplyEntityAttributes(out, e);
    SetCellU8(out, kCellType, kPrimBlock);
    SetCellU16(out, kCellCount, static_cast<uint16_t>(place.cells));
    doc->SetRecordLongName(out, name.c_str());
    SetCellU8(out + 1, kCellType, kKindContinue);
    SetCellU8(out + 2, kCellType, kKindContinue);
    // The kit gives the insertion point in world coordinates, whatever the
    // normal.
    SetCellF64(out, block_record::kBaseX, place.position.x - r->basePoint[0]);
    SetCellF64(out, block_record::kBaseY, place.position.y - r->basePoint[1]);
    SetCellF64(out, block_record::kBaseZ, place.position.z - r->basePoint[2]);
    double sy = place.scale.y, rot = place.rotation;
    if (place.cls == 1) {
        // Seen from -Z the block is mirrored: y scale negated, the angle
        // measured the other way.
        sy = -sy;
        rot = 180.0 - rot;
        NormalizeAngleDeg(&rot);
    }
    SetCellF64(out, block_record::kScaleX, place.scale.x);
    SetCellF64(out, block_record::kScaleY, sy);
    SetCellF64(out, block_record::kRotation, rot);
    SetCellF64(out, block_record::kRotationX, 0);
    SetCellF64(out, block_record::kRotationY, 0);
    SetCellF64(out, block_record::kScaleZ, place.scale.z);
    r->ApplyEntityAttributes(out, e);
    return place;
}

// The reference at cell 0 replaced by its expansion (modes 1 and 2); the
// cells of the result.
int blockref_explode(CTovwinDoc* doc, CDwgRead* r, Cgyz** cells, int* capacity, int count)
{
    RecordArea x = doc->ExpandBlockReference(*cells);
    if (!x) return count;
    const int n = PrimCellCount(x.data()) > 1 ? std::min(PrimCellCount(x.data()), x.count()) : x.count();
    if (n < 1) return count;
    if (n >= *capacity && !DwgGrowWorkArray(cells, capacity, n + 10)) return count;
    Cgyz* head = x.data();
    // The expansion gave what the definition draws by block the
    // reference's colour and line type.
    SetCellU8(head, package_record::kKind, 0);
    std::memset(*cells, 0, static_cast<size_t>(count) * sizeof(Cgyz));
    if (r->nBlockExplode == 1) {
        std::memcpy(*cells, head, static_cast<size_t>(n) * sizeof(Cgyz));
        return n;
    }
    DwgDeletePlainPackages(head, n);
    if (n > 1) std::memcpy(*cells, head + 1, static_cast<size_t>(n - 1) * sizeof(Cgyz));
    ++r->nCurrentGroup;
    return n - 1;
}

// The visible attributes of the reference after its records.
void blockref_attributes(CDwgRead* r, const OdDbBlockReference* e, int* count, Cgyz** cells, int* capacity)
{
    const OdDbDatabase* db = e->database();
    if (!db) return;
    for (OdDbEntity* sub : db->subEntities(e)) {
        auto* attribute = kitCast<OdDbAttribute>(sub);
        if (!attribute || attribute->isErased()) continue;
        if (attribute->integer(70) & 1) {
            // Its plane replaces the reference's all the same.
            const OdGeVector3d n = attribute->normal();
            double normal[3] = {n.x, n.y, n.z}, m[3][3];
            BuildOcsMatrix(normal, m);
            r->SetOcsMatrix(&m[0][0]);
            continue;
        }
        const int made = r->ConvertTextEntity(attribute, attribute->textString(), cells, capacity, *count);
        if (made <= 0) continue;
        ++r->attributesAsTexts;
        Cgyz* text = *cells + *count;
        if (r->bAttributeLayerAsBlock && *count > 0) {
            const uint16_t layer = CellU16(*cells, kCellLayerWord) & 0x1FF;
            SetCellU16(text, kCellLayerWord,
                       static_cast<uint16_t>((CellU16(text, kCellLayerWord) & ~0x1FFu) | layer));
        }
        *count += made;
    }
}

}  // namespace

void OdDbBlockReference_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbBlockReference>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    const BlockRefPlace place = blockref_make(pDocument, r, e, *cells);
    int n = place.cells;
    if (r->nBlockExplode == 1 || r->nBlockExplode == 2) n = blockref_explode(pDocument, r, cells, capacity, n);
    blockref_attributes(r, e, &n, cells, capacity);
    *count = n;
}

void OdDbMInsertBlock_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbMInsertBlock>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    const int columns = static_cast<int>(static_cast<uint16_t>(e->integer(70, 1)));
    const int rows = static_cast<int>(static_cast<uint16_t>(e->integer(71, 1)));
    const double columnSpacing = e->real(44), rowSpacing = e->real(45);
    int perRow = columns < 1 ? 1 : columns;
    int rowCount = rows < 1 ? 1 : rows;
    long long copies = static_cast<long long>(perRow) * rowCount;
    // Each copy takes 3 cells at most, drawn on the budget of the open's
    // expansions before anything is made: an array beyond it stays the one
    // reference at its base point, and the document notes it.
    if (copies > 1) {
        BlockExpansionBudget own;
        if (!BlockExpansionBudgetFor(*pDocument, own).Take(copies, copies * 3)) {
            NoteBlockExpansionCut(*pDocument);
            perRow = rowCount = 1;
            copies = 1;
        }
    }
    if (copies * 3 + 16 > CellArray::kMaxCells) throw OdError(eOutOfMemory, "MINSERT array too large");
    const BlockRefPlace place = blockref_make(pDocument, r, e, *cells);
    const int cc = place.cells;
    const long long total = copies * cc;
    if (total + 10 > *capacity && !DwgGrowWorkArray(cells, capacity, static_cast<int>(total + 10)))
        throw OdError(eOutOfMemory, "MINSERT array too large");
    // The offsets lie in the reference's plane, turned by its rotation.
    const double a = place.rotation / 180.0 * kBlockRefPi;
    const OdGeVector3d nv{place.normal[0], place.normal[1], place.normal[2]};
    const OdGePoint3d o = kitOcsToWorld(nv, OdGePoint3d{0, 0, 0});
    const OdGePoint3d column = kitOcsToWorld(nv, OdGePoint3d{columnSpacing * std::cos(a), columnSpacing * std::sin(a), 0});
    const OdGePoint3d row = kitOcsToWorld(nv, OdGePoint3d{-rowSpacing * std::sin(a), rowSpacing * std::cos(a), 0});
    const double cx = column.x - o.x, cy = column.y - o.y, cz = column.z - o.z;
    const double rx = row.x - o.x, ry = row.y - o.y, rz = row.z - o.z;
    Cgyz* first = *cells;
    const double x0 = CellF64(first, block_record::kBaseX), y0 = CellF64(first, block_record::kBaseY),
                 z0 = CellF64(first, block_record::kBaseZ);
    int written = cc;
    for (int k = 0; k < rowCount; ++k)
        for (int j = 0; j < perRow; ++j) {
            if (k == 0 && j == 0) continue;
            Cgyz* copy = *cells + written;
            std::memcpy(copy, first, static_cast<size_t>(cc) * sizeof(Cgyz));
            SetCellF64(copy, block_record::kBaseX, x0 + j * cx + k * rx);
            SetCellF64(copy, block_record::kBaseY, y0 + j * cy + k * ry);
            SetCellF64(copy, block_record::kBaseZ, z0 + j * cz + k * rz);
            written += cc;
        }
    int n = written;
    if (r->nBlockExplode == 1 || r->nBlockExplode == 2) {
        const int before = n;
        if (r->nBlockExplode == 1) r->ExpandReferencesAsPackage(&n, cells, capacity);
        else r->ExpandReferencesFlat(&n, cells, capacity);
        // The deleted references ahead of the expansions go.
        int kept = 0;
        for (auto& c : WalkRecords(*cells, 0, before).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
            if (CellU8(c.rec, kCellType) != kPrimDeleted) kept = c.at + c.cells;
        if (kept == 0) {
            std::memmove(*cells, *cells + before, static_cast<size_t>(n - before) * sizeof(Cgyz));
            std::memset(*cells + (n - before), 0, static_cast<size_t>(before) * sizeof(Cgyz));
            n -= before;
        }
    }
    blockref_attributes(r, e, &n, cells, capacity);
    *count = n;
}
