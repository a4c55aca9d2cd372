// The references of the block definitions to each other as a graph over
// the table's indexes: each definition's names walked once, whether it
// reaches itself found for all definitions in one pass (strongly connected
// parts, iteratively: no recursion as deep as the input's chains).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring/cstring_compat.h"

class CTovwinDoc;
struct BlockDefinition;

// The key two names share when they are equal without regard to case in
// the multibyte sense (ASCII letters folded, double-byte characters kept).
std::string BlockListKey(std::string_view name);

// The first block reference among the definition's records at or after
// cell `at` (packages are entered, continuation cells passed over; a
// reference whose cells run past the used ones, or without a name, is not
// one): its cell with its name in refName (kLongNameBufferBytes) and the
// cell behind it in *after, or -1 when there is none before the end.
int NextBlockReference(CTovwinDoc& doc, const BlockDefinition& def, int at, char* refName, int* after);

// Each live block reference of the document's own records (packages
// entered; hidden and deleted records passed over) with its name, in the
// order of the records, until visit answers false.
void ForEachLiveBlockReference(CTovwinDoc& doc, const std::function<bool(const char* name)>& visit);

// The names the definition's records refer to, each once (case ignored),
// in the order of the records; packages are entered.
std::vector<platform::CString> DirectBlockNames(CTovwinDoc& doc, const BlockDefinition& def);

struct BlockReferenceGraph {
    std::vector<std::vector<platform::CString>> names;  // direct names of each definition
    std::vector<std::vector<int>> edges;                 // the definitions they name
    std::vector<char> cyclic;                            // reaches itself
};

// The graph of the document's table as it is now.
BlockReferenceGraph BuildBlockReferenceGraph(CTovwinDoc& doc);

// Whether the definition at the index reaches itself through its
// references (a walk over what it reaches, each definition once).
bool BlockReachesItself(CTovwinDoc& doc, int index);
