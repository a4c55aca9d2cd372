// Registering a block from records of the document: the records copied
// relative to the base point, the box of the selection kept in the
// definition, the self-reference check through the reference list, and a
// replaced block's references brought up to date.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/records/record_walk.h"

namespace {

// What a replaced definition had, put back when the new one fails.
struct BlockRegistrationSavedEntry {
    uint8_t header[kBlockDefinitionBytes] = {};
    // Moved out of the table entry rather than copied, so the old records live here alone until
    // they are freed or put back.
    CellArray cells;
    std::vector<platform::CString> names;
};

}  // namespace

void CTovwinDoc::GetSelectionExtents(double* x0, double* y0, double* z0, double* x1, double* y1, double* z1,
                                     int start)
{
    ResetBounds3D(x0, y0, z0, x1, y1, z1);
    const Cgyz* a = Records();
    // Without records the six values stay as the reset left them.
    if (!a) return;
    PrimWalk(a, start, m_nUsedCells, PrimStep::Over, [&](int i) {
        const Cgyz* rec = a + i;
        const uint8_t t = PrimType(rec);
        if (t < 1 || t > 63 || CellI8(rec, 13) < 0 || CellI8(rec, 12) > 0 || !(CellU8(rec, kCellFlag) & kFlagSelected))
            return true;
        double bx0, by0, bz0, bx1, by1, bz1;
        GetRecordExtents(rec, &bx0, &by0, &bz0, &bx1, &by1, &bz1, 0, 0, 0);
        // A record whose box is inverted on one axis adds nothing; a flat one, with equal low and
        // high, still counts.
        if (bx0 <= bx1 && by0 <= by1 && bz0 <= bz1) {
            if (bx0 < *x0) *x0 = bx0;
            if (by0 < *y0) *y0 = by0;
            if (bz0 < *z0) *z0 = bz0;
            if (bx1 > *x1) *x1 = bx1;
            if (by1 > *y1) *y1 = by1;
            if (bz1 > *z1) *z1 = bz1;
        }
        return true;
    });
}

int CTovwinDoc::ApplyBlockRenamesToDefinitions(int first)
{
    int renamed = 0;
    // The smallest of the three counts bounds the loop, so neither list is read past its end.
    const int pairs = std::min<int>(m_nBlockRenames, static_cast<int>(std::min(m_BlockRenameOld.size(),
                                                                               m_BlockRenameNew.size())));
    for (int k = 0; k < pairs; ++k)
        renamed += RenameReferencesInDefinitions(m_BlockRenameOld[k].c_str(), m_BlockRenameNew[k].c_str(), first);
    return renamed;
}

// Returns 1 when the block is registered and 0 otherwise. The new definition is put in the table
// first and checked there, so a failure after that point has to undo the entry.
int CTovwinDoc::DefineBlock(int start, const char* name, double bx, double by, double bz, int space)
{
    if (!name || !name[0] || !Records()) return 0;
    if (start < 0) start = 0;
    int b = FindBlockDefinition(name);
    const bool replacing = b >= 0;
    BlockRegistrationSavedEntry saved;
    if (!replacing) {
        // Fewer than ten free entries makes the table grow: with 91 of 100 taken it is resized to
        // 141.
        if (m_Blocks.capacity() - m_nBlocks < 10 && !ResizeBlockTable(m_nBlocks + 50)) return 0;
        b = m_nBlocks;
    }
    const int used = m_nUsedCells > start ? m_nUsedCells - start : 0;
    CellArray cells;
    // Allocated before the entry is touched, so running short of memory leaves an existing
    // definition as it was.
    if (!cells.Allocate(used + 2)) return 0;
    {
        BlockDefinition& entry = m_Blocks[b];
        if (replacing) {
            std::memcpy(saved.header, entry.header, sizeof saved.header);
            saved.cells = std::move(entry.cells);
            saved.names = entry.names;
        } else {
            std::memset(entry.header, 0, sizeof entry.header);
            entry.names.clear();
        }
        entry.cells = std::move(cells);
        entry.SyncCapacity();
    }
    SetLongName(kLongNameBlock, m_Blocks[b].header, name);

    double box[6];
    // The box is taken over selected records from cell 0, while the copy below begins at start.
    GetSelectionExtents(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5], 0);
    const double base[3] = {bx, by, bz};
    uint8_t* h = m_Blocks[b].header;
    for (int k = 0; k < 3; ++k) {
        // The low corner goes to offset 136 and the high one to 112, both relative to the base: a
        // box from 12 to 20 in x with base 10 stores 2 and 10.
        StoreF64LE(h + 136 + 8 * k, box[k] - base[k]);
        StoreF64LE(h + 112 + 8 * k, box[3 + k] - base[k]);
    }
    const int written =
        used > 0 ? CopyRecordsRelative(start, m_Blocks[b].Records(), bx, by, bz, HasCurveDefinition(start)) : 0;
    // With nothing to copy, written is 0 and the registration fails below.
    if (used == 0) SetCellU8(m_Blocks[b].Records(), kCellType, kPrimEnd);
    m_Blocks[b].SetUsed(written);
    const int flags = LoadI32LE(h + 40);
    // Bit 0 alone follows space; a replaced definition keeps its other flag bits, so 6 becomes 7
    // or stays 6.
    StoreI32LE(h + 40, space ? (flags | 1) : (flags & ~1));

    // The reference list is made with the entry in the table, so that a
    // reference to the block itself is found.
    if (!replacing) ++m_nBlocks;
    // The list update answers -1 when the block reaches itself, as when A is replaced by records
    // placing B and B places A. A result of 0 is fine: the block names no others.
    const bool ok = written >= 1 && UpdateBlockReferenceList(name) >= 0;
    if (ok) {
        if (replacing) {
            // The old cells can go now, since nothing after this leads back to the undo below.
            saved.cells.Free();
            UnlinkBlockPackages(name, 1);
            RelinkBlockReferences(name, 1);
        }
        return 1;
    }
    BlockDefinition& entry = m_Blocks[b];
    entry.cells.Free();
    // The index may have been built while the failed entry was in the table, so it is dropped
    // before the header changes back.
    m_BlockNameIndex.Invalidate();
    if (replacing) {
        std::memcpy(entry.header, saved.header, sizeof entry.header);
        entry.cells = std::move(saved.cells);
        entry.names = std::move(saved.names);
    } else {
        std::memset(entry.header, 0, sizeof entry.header);
        entry.names.clear();
        // Matches the increment made before the check, which each new entry reaching this point
        // has passed.
        --m_nBlocks;
    }
    return 0;
}
