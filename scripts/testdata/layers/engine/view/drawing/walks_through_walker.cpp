// A view file that walks the records through the record walk and counts
// cells without stepping by them: allowed.
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

int CountLineCells(const CTovwinDoc& doc)
{
    int cells = 0;
    for (auto& r : WalkRecords(doc.Records(), doc.m_nUsedCells))
        if (r.type() == kPrimLine) cells += PrimCellCount(r.rec);
    return cells;
}
