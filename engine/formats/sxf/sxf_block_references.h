// Which block definitions a document's drawing references, taken in one
// walk over its records.  It answers as CTovwinDoc::IsBlockReferenced does
// for one name (a live reference anywhere in the records, packages
// included, or a definition's reference list naming the block, ASCII case
// ignored), for the export's passes that ask it of every definition while
// the records keep their references.
#pragma once

#include <string>
#include <vector>

class CTovwinDoc;

class SxfBlockReferences {
public:
    explicit SxfBlockReferences(CTovwinDoc& doc);
    // 1 when the block of that name is referenced; 0 for an empty name.
    int Referenced(const char* name) const;

private:
    CTovwinDoc& doc_;
    std::vector<std::string> drawn_;  // the live references' names, ASCII-folded, sorted
};
