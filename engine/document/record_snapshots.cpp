// Snapshots of the main record array and of the block arrays, for the
// engine's undo and for operations that may have to be rolled back.
#include <cstring>

#include "engine/document/tovwin_doc.h"

// Copies the used cells plus the end marker into a fresh area; the outputs are set only once that
// allocation has succeeded, so a failed save leaves the caller's buffer and counts untouched.
int CTovwinDoc::SaveRecordSnapshot(RecordArea& out, int& used, int& visible, int& counter1, int& counter2,
                                   int& selected) const
{
    if (m_Records.empty()) return 0;
    RecordArea copy;
    if (!copy.Allocate(m_nUsedCells + 2)) return 0;
    std::memcpy(copy.data(), m_Records.data(), static_cast<std::size_t>(m_nUsedCells + 1) * sizeof(Cgyz));
    copy.set_count(m_nUsedCells + 1);
    out = std::move(copy);
    used = m_nUsedCells;
    visible = m_nRecordCount;
    counter1 = m_nChangeCount1;
    counter2 = m_nChangeCount2;
    selected = m_nSelected;
    return 1;
}

int CTovwinDoc::RestoreRecordSnapshot(RecordArea& buffer, int used, int visible, int counter1, int counter2,
                                      int selected)
{
    // An empty buffer means nothing to put back and counts as success, so a second restore from a
    // consumed snapshot changes nothing.
    if (!buffer) return 1;
    if (used < 0 || used + 1 > buffer.capacity()) return 0;
    // The array does not shrink between a save and its restore; should it
    // have, it is grown back first (nothing changes when that fails).
    if (used + 1 > m_Records.capacity() && !ReserveCells(used + 1)) return 0;
    std::memcpy(m_Records.data(), buffer.data(), static_cast<std::size_t>(used + 1) * sizeof(Cgyz));
    m_nUsedCells = used;
    m_nRecordCount = visible;
    m_nChangeCount1 = counter1;
    m_nChangeCount2 = counter2;
    m_nSelected = selected;
    buffer.Reset();
    return 1;
}

// Moves each block's own array into the snapshot and leaves the document a working copy with 100
// spare cells; a restore therefore brings back the arrays with their old capacity.
int CTovwinDoc::SaveBlockSnapshot(int& count, BlockSnapshot& out)
{
    BlockSnapshot snap;
    if (!snap.blocks.Allocate(m_nBlocks + 1)) return 0;
    for (int b = 0; b < m_nBlocks; ++b) {
        BlockDefinition& block = m_Blocks[b];
        BlockDefinition& kept = snap.blocks[b];
        // The header goes first, because SyncCapacity later writes the working copy's capacity
        // into the document's header.
        std::memcpy(kept.header, block.header, sizeof block.header);
        kept.cells = std::move(block.cells);
        int used = block.Used();
        CellArray fresh;
        bool ok = used >= 0 && fresh.Allocate(used + 100);
        if (ok && !kept.cells.empty()) {
            // A used count beyond the array copies only the cells that exist; the rest of the
            // fresh array is not written here.
            int n = used + 1 <= kept.cells.capacity() ? used + 1 : kept.cells.capacity();
            std::memcpy(fresh.data(), kept.cells.data(), static_cast<std::size_t>(n) * sizeof(Cgyz));
        }
        if (!ok) {
            // Put every block touched so far back as it was.
            for (int k = 0; k <= b; ++k) {
                // Block b is included because its cells have already moved into the snapshot.
                m_Blocks[k].cells = std::move(snap.blocks[k].cells);
                std::memcpy(m_Blocks[k].header, snap.blocks[k].header, sizeof m_Blocks[k].header);
            }
            return 0;
        }
        block.cells = std::move(fresh);
        block.SyncCapacity();
    }
    snap.held = true;
    count = m_nBlocks;
    out = std::move(snap);
    return 1;
}

int CTovwinDoc::RestoreBlockSnapshot(int count, BlockSnapshot& buffer)
{
    if (!buffer.held || count < 0 || count > buffer.blocks.capacity() || count > m_Blocks.capacity()) return 0;
    // Frees by the current count, before it is replaced, so blocks added since the save lose their
    // cells too.
    for (int b = 0; b < m_nBlocks; ++b) m_Blocks[b].cells.Free();
    m_nBlocks = count;
    for (int b = 0; b < count; ++b) {
        std::memcpy(m_Blocks[b].header, buffer.blocks[b].header, sizeof m_Blocks[b].header);
        m_Blocks[b].cells = std::move(buffer.blocks[b].cells);
    }
    buffer.blocks.Free();
    buffer.held = false;
    // The headers were just replaced, so an index built from the former ones no longer applies.
    m_BlockNameIndex.Invalidate();
    return 1;
}
