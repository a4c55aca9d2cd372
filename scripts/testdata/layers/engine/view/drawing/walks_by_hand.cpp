// A view file that walks a document's records by hand, stepping by the
// cell counts: the check refuses both loops.
#include "engine/document/tovwin_doc.h"

int CountLinesByHand(const CTovwinDoc& doc)
{
    int lines = 0;
    for (int i = 0; i < doc.m_nUsedCells; i += PrimCellCount(doc.Records() + i))
        if (PrimType(doc.Records() + i) == kPrimLine) ++lines;
    return lines;
}

int CountMembersByHand(const Cgyz* rec)
{
    int members = 0;
    const int count = PrimCellCount(rec);
    int i = 1;
    while (i < count) {
        const int n = PrimCellCount(rec + i);
        ++members;
        i += n;
    }
    return members;
}
