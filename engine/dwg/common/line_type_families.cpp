/*
 * Finds a line type name, ignoring ASCII case, in a constant table of name families and gives the
 * number of the row that holds it.
 */
#include "engine/dwg/common/line_type_families.h"

#include "platform/text/ascii_case.h"

namespace {

struct DwgLineTypeFamilyRow {
    int kind;
    // Rows with fewer than nine names end in null pointers, which the lookup has to skip.
    const char* names[9];
};

const DwgLineTypeFamilyRow kDwgLineTypeFamilies[] = {
    {1, {"CONTINUOUS"}},
    {2, {"DASHED", "DASHED2", "DASHEDX2", "HIDDEN", "HIDDEN2", "HIDDENX2"}},
    {3, {"DOT", "DOT2", "DOTX2"}},
    {4, {"DASHDOT", "DASHDOT2", "DASHDOTX2", "CENTER", "CENTER2", "CENTERX2", "BORDER", "BORDER2", "BORDERX2"}},
    {5, {"DIVIDE", "DIVIDE2", "DIVIDEX2", "PHANTOM", "PHANTOM2", "PHANTOMX2"}},
};

}  // namespace

int DwgStandardLineTypeOf(const std::string& name)
{
    for (const DwgLineTypeFamilyRow& row : kDwgLineTypeFamilies)
        for (const char* n : row.names)
            if (n && platform::equal_ascii_nocase(name, n)) return row.kind;
    return -1;
}
