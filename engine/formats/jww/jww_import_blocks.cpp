// The block definitions of a jww drawing into the document's block table:
// each definition's elements converted as the drawing's are, in block
// coordinates, and a reference to an earlier definition replaced by a
// package of that definition's records placed by the reference.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/records/block_table.h"
#include "engine/records/record_cell.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_doc.h"
#include "engine/support/long_name_table.h"

namespace {

constexpr double kJwwBlockDegPerRad = 180.0 / 3.141592653589793;

// Takes the last n cells of the document's record array off again (the
// cells an element's conversion appended).
void JwwBlockTakeBack(CTovwinDoc& doc, int first)
{
    Cgyz* a = doc.Records();
    const int n = doc.m_nUsedCells - first;
    if (n <= 0) return;
    const Cgyz end = a[doc.m_nUsedCells];
    doc.m_nRecordCount -= n;
    doc.m_nUsedCells = first;
    a[first] = end;
}

}  // namespace

int CJwwDoc::ImportJwwBlocks()
{
    CTovwinDoc& doc = *m_pDoc;
    const int n = static_cast<int>(m_BlockList.size());
    if (n == 0) return 1;
    if (doc.m_nBlocks + n + 10 >= doc.m_Blocks.capacity() && !doc.ResizeBlockTable(doc.m_nBlocks + n + 50)) return 0;
    m_bInBlock = true;
    for (const std::shared_ptr<CDataList>& list : m_BlockList) {
        if (!list) continue;
        BlockDefinition& def = doc.m_Blocks[doc.m_nBlocks];
        std::memset(def.header, 0, sizeof def.header);
        def.cells.Free();
        def.names.clear();
        doc.SetLongName(kLongNameBlock, def.header, list->name.c_str());
        for (int k = 0; k < 3; ++k) {
            StoreF64LE(def.header + block_def::kMax + 8 * k, -DBL_MAX);
            StoreF64LE(def.header + block_def::kMin + 8 * k, DBL_MAX);
        }
        if (!def.cells.Allocate(2)) continue;
        def.Records()[0].bytes[kCellType] = kPrimEnd;
        def.SetUsed(0);
        for (const std::shared_ptr<CData>& e : list->records) {
            if (!e) continue;
            const int first = doc.m_nUsedCells;
            ConvertJwwElement(*e);
            const int count = doc.m_nUsedCells - first;
            if (count <= 0) continue;
            // Lines, curves and points of a definition keep width index 0.
            Cgyz* cells = doc.Records() + first;
            for (auto& r : WalkRecords(cells, count).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
                const int type = r.type();
                if (type == 1 || type == 2 || type == 3 || type == 4 || type == 7 || type == 8) PrimSetLineWidth(0, r.rec);
            }
            const int at = doc.AppendToBlock(def, count, cells);
            if (at >= 0) doc.WidenBlockExtents(def, at, count);
            JwwBlockTakeBack(doc, first);
        }
        def.Records()[def.Used()].bytes[kCellType] = kPrimEnd;
        def.SyncCapacity();
        // A definition that made no record is not kept: the next one takes
        // its entry.
        if (def.Used() == 0) {
            for (int k = 0; k < 3; ++k) {
                StoreF64LE(def.header + block_def::kMax + 8 * k, 0);
                StoreF64LE(def.header + block_def::kMin + 8 * k, 0);
            }
            continue;
        }
        ++doc.m_nBlocks;
    }
    m_bInBlock = false;
    return 1;
}

void CJwwDoc::ConvertJwwBlockReference(const CDataBlock& b)
{
    CTovwinDoc& doc = *m_pDoc;
    // The definition whose own number the reference names.
    const CDataList* def = nullptr;
    for (const std::shared_ptr<CDataList>& d : m_BlockList)
        if (d && d->number == b.blockNumber) {
            def = d.get();
            break;
        }
    if (!def) return;
    const double angle = b.rotation * kJwwBlockDegPerRad;
    if (!m_bInBlock) {
        SetJwwAttribute(b, true);
        doc.AddBlockReference(def->name.c_str(), JwwX(b.baseX), JwwY(b.baseY), 0.0, b.scaleX, b.scaleY, angle);
        return;
    }
    // Inside a definition: a reference without attributes, replaced by a
    // package of an earlier definition's records; a later definition is
    // not built yet, and the reference stays.
    Cgyz ref[2];
    std::memset(ref, 0, sizeof ref);
    SetCellU8(ref, kCellType, kPrimBlock);
    PrimSetCellCount(ref, 2);
    SetCellU8(ref + 1, kCellType, kKindContinue);
    SetCellF64(ref, block_record::kBaseX, JwwX(b.baseX));
    SetCellF64(ref, block_record::kBaseY, JwwY(b.baseY));
    SetCellF64(ref, block_record::kBaseZ, 0.0);
    SetCellF64(ref, block_record::kScaleX, b.scaleX);
    SetCellF64(ref, block_record::kScaleY, b.scaleY);
    SetCellF64(ref, block_record::kRotation, angle);
    doc.SetLongName(kLongNameBlockRef, ref, def->name.c_str());
    RecordArea package = doc.ExpandBlockReference(ref);
    if (package.count() > 0) {
        Cgyz* head = package.data();
        SetCellU8(head, package_record::kKind, 0);
        SetCellU16(head, package_record::kKey, 0);
        doc.AppendRecords(package.count(), package.data());
    } else {
        doc.AppendRecords(2, ref);
    }
}
