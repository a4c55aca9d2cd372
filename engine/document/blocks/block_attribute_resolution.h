// Inherited attributes of block definitions made concrete: a definition's
// records whose colour or line type is taken from the reference (flag 1:
// the value 0, flag 0: the value 255 of older archives) get the colour and
// line type most of the references to that block carry.
#pragma once

#include <vector>

class CTovwinDoc;
struct BlockDefinition;

// One definition; 1 when it held inherited attributes (and got values).
int ResolveBlockAttributes(CTovwinDoc& doc, BlockDefinition& def, int flag);
// Every definition in table order; 0.
int ResolveAllBlockAttributes(CTovwinDoc& doc, int flag);
// The colour and line type most of the references to a definition carry
// (7 and 1 when none refers to it): what a format that places a block
// without a colour of its own draws the definition's inherited values in.
// Of every definition, in table order, from one walk of the drawing's and
// the definitions' references.
struct BlockAttributeChoice {
    int colour = 7;
    int lineType = 1;
};
std::vector<BlockAttributeChoice> ChooseAllBlockAttributes(CTovwinDoc& doc);
