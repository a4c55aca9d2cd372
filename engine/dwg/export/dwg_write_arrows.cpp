// The arrowheads of dimensions and leaders: an engine arrowhead kind named
// as a standard arrowhead block, made once per export with its unit
// drawing (the kit's drawings of the standard names).
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_arrowheads.h"
#include "platform/text/ascii_case.h"

namespace {

const char* const kDwgArrowSlots[23] = {
    "_CLOSEDFILL", "_CLOSEDBLANK", "_CLOSED", "_DOT", "_ARCHTICK", "_OBLIQUE", "_OPEN", "_ORIGIN",
    "_ORIGIN2", "_OPEN90", "_OPEN30", "_DOTSMALL", "_DOTBLANK", "_SMALL", "_BOXBLANK", "_BOXFILLED",
    "_DATUMBLANK", "_DATUMFILLED", "_INTEGRAL", "_NONE", "_HALF_ARROW", "_HALF_ARROW_UNFIlLED",
    "_HALF_ARROW_FIlLED",
};

}  // namespace

int CDwgWrite::ArrowName(int kind, double width, double length, std::string& out)
{
    out.clear();
    switch (kind) {
    case 0: out = "_NONE"; break;
    case 1: out = "_ORIGIN"; break;
    case 2: out = "_DOTBLANK"; break;
    case 3: out = "_DOT"; break;
    case 4: out = width > length ? "_OPEN90" : "_OPEN"; break;
    case 5: out = "_CLOSED"; break;
    case 6: out = "_CLOSEDBLANK"; break;
    case 8:
    case 9: out = "_BOXBLANK"; break;
    case 10: out = "_BOXFILLED"; break;
    case 11: out = "_OBLIQUE"; break;
    case 12: out = "_INTEGRAL"; break;
    case 13: out = "_HALF_ARROW"; break;
    case 14: out = "_HALF_ARROW_UNFIlLED"; break;
    case 15: out = "_HALF_ARROW_FIlLED"; break;
    default: return 0;  // 7 and the others: the kit's default arrowhead
    }
    return 1;
}

int CDwgWrite::GetArrowBlock(int kind, double width, double length, OdDbObjectId* out)
{
    std::string name;
    if (!ArrowName(kind, width, length, name) || name.empty()) return 0;
    int slot = -1;
    for (int i = 0; i < 23 && slot < 0; ++i)
        if (platform::equal_ascii_nocase(name, kDwgArrowSlots[i])) slot = i;
    if (slot < 0) return 0;
    if (arrowBlocks[slot].isNull()) MakeArrowBlock(kDwgArrowSlots[slot], &arrowBlocks[slot]);
    if (arrowBlocks[slot].isNull()) return 0;
    if (out) *out = arrowBlocks[slot];
    return 1;
}

int CDwgWrite::MakeArrowBlock(const std::string& name, OdDbObjectId* out)
{
    const OdDbObjectId id = GetBlockRecord(name, 0);
    auto* block = kitCast<OdDbBlockTableRecord>(id.openObject());
    if (!block) return 0;
    // A block of that name that holds a drawing already (the kit's
    // standard block of an older file) is not drawn a second time.
    if (block->entities().empty()) kitDrawArrowhead(Db(), block, name);
    if (out) *out = id;
    return 1;
}

int CDwgWrite::DimArrowBlock(int kind, double width, double length, OdDbObjectId* out)
{
    if (Version() > 3) return GetArrowBlock(kind, width, length, out);
    std::string name;
    if (!ArrowName(kind, width, length, name)) return 0;
    const OdDbObjectId id = kitStandardArrowBlock(Db(), name);
    if (id.isNull()) return 0;
    if (out) *out = id;
    return 1;
}
