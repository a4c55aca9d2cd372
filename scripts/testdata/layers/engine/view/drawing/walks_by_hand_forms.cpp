// A view file that walks a document's records by hand in the other forms
// a hand walk takes: the check refuses each loop.
#include "engine/document/tovwin_doc.h"

// The index set anew to a sum with the record's cell count.
int CountLinesBySum(const CTovwinDoc& doc)
{
    int lines = 0;
    int at = 0;
    while (at < doc.m_nUsedCells) {
        if (PrimType(doc.Records() + at) == kPrimLine) ++lines;
        at = at + PrimCellCount(doc.Records() + at);
    }
    return lines;
}

// The loop's header wrapped over three lines.
int CountLinesWrapped(const CTovwinDoc& doc)
{
    int lines = 0;
    for (int w = 0;
         w < doc.m_nUsedCells;
         w += PrimCellCount(doc.Records() + w))
        if (PrimType(doc.Records() + w) == kPrimLine) ++lines;
    return lines;
}

// A pointer stepped by a helper of the file that gives the cell count.
int StepOfRecordByHand(const Cgyz* rec) { return PrimCellCount(rec); }

int CountLinesByHelper(const CTovwinDoc& doc)
{
    int lines = 0;
    const Cgyz* end = doc.Records() + doc.m_nUsedCells;
    for (const Cgyz* p = doc.Records(); p < end; p += StepOfRecordByHand(p))
        if (PrimType(p) == kPrimLine) ++lines;
    return lines;
}

// A pointer stepped until it stands on the end marker.
int CountLinesToTheEndMarker(const Cgyz* first)
{
    int lines = 0;
    const Cgyz* q = first;
    while (PrimType(q) != kPrimEnd) {
        if (PrimType(q) == kPrimLine) ++lines;
        q += PrimCellCount(q);
    }
    return lines;
}

// The index set past a record another search found.
int CountFoundByHand(const CTovwinDoc& doc, int (*next)(const CTovwinDoc&, int))
{
    int found = 0;
    int i = 0;
    while (i < doc.m_nUsedCells) {
        const int at = next(doc, i);
        if (at < 0) break;
        ++found;
        i = at + PrimCellCount(doc.Records() + at);
    }
    return found;
}
