// A view file that walks the records through the record walk and counts
// cells without stepping by them, and goes over a record's own cells one by
// one from bounds it takes from its count: allowed.
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

int CountLineCells(const CTovwinDoc& doc)
{
    int cells = 0;
    for (auto& r : WalkRecords(doc.Records(), doc.m_nUsedCells))
        if (r.type() == kPrimLine) cells += PrimCellCount(r.rec);
    return cells;
}

int CountEmptyCellsOf(const CTovwinDoc& doc, int at)
{
    int empty = 0;
    const int end = at + PrimCellCount(doc.Records() + at);
    for (int k = at + 1; k < end; ++k)
        if (PrimType(doc.Records() + k) == 0) ++empty;
    return empty;
}
