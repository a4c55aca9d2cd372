// Which block definitions a document's drawing references, taken in one
// walk over its records.  It answers as CTovwinDoc::IsBlockReferenced does
// for one name (a live reference anywhere in the records, packages
// included, or a definition's reference list naming the block, ASCII case
// ignored), for the export's passes that ask it of every definition while
// the records keep their references.
#pragma once

#include <string>
#include <vector>

#include "engine/records/record_cell.h"

class CTovwinDoc;
struct BlockAttributeChoice;
struct BlockDefinition;

class SxfBlockReferences {
public:
    explicit SxfBlockReferences(CTovwinDoc& doc);
    // 1 when the block of that name is referenced; 0 for an empty name.
    int Referenced(const char* name) const;

private:
    CTovwinDoc& doc_;
    std::vector<std::string> drawn_;  // the live references' names, ASCII-folded, sorted
};

// A block figure's records: the definition's (its used cells), what it
// draws by block (colour or line type 255, as a DWG or DXF block brings it)
// in the colour and line type most of its references carry (the choice,
// ChooseAllBlockAttributes), as SXF places a figure without a colour of its
// own.
std::vector<Cgyz> SxfBlockFigureRecords(const BlockDefinition& block, const BlockAttributeChoice& choice);
