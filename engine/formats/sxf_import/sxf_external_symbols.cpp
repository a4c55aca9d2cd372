// Block definitions for the SXF external symbols of a drawing.  A file
// names an external symbol and places it; its shape is defined outside the
// file.  The reference the import makes ("SXFSYM:" and the name) needs a
// definition of that name, or the clean-up after opening removes it: the
// definition made holds the built-in outline of the two SXF hatch symbols,
// or for any other name a stand-in of the size of a symbol on paper: a
// circle of radius 1.5 with a cross through it and the name beside it,
// drawn with the layer and colour of the symbol's first placement.  A
// definition of that name already there (the file's own figure, a drawing
// opened into) is kept as it is.  The export writes a reference of that
// name as the external symbol again.
#include <cstring>
#include <string>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_import/sxf_read_passes.h"
#include "engine/geometry/gyz_buf.h"
#include "engine/records/record_cell.h"

namespace {

constexpr int kSxfStandInCells = 64;
constexpr double kSxfStandInRadius = 1.5;
constexpr double kSxfStandInArm = 2.5;
constexpr double kSxfStandInText = 2.5;

}  // namespace

int CStepDoc::DefineExternalSymbols()
{
    CTovwinDoc* main = m_pMainDoc;
    if (!main) return 0;
    CTovwinDoc* target = m_pTargetDoc;
    m_pTargetDoc = main;
    int made = 0;
    for (const SxfSymbolUse& use : m_ExternalSymbols) {
        const std::string name = "SXFSYM:" + use.name;
        if (main->GetBlockDefinition(name.c_str())) continue;
        BlockDefinition* def = AddBlockDefinition(name.c_str(), kSxfStandInCells);
        if (!def) break;
        ++made;
        bool whole = true;
        CGyzBuf outline;
        if (main->MakeSxfHatchSymbol(use.name.c_str(), outline) > 0) {
            for (int i = 0; i < outline.m_nCount && whole; ++i) {
                Cgyz line = outline.m_pRec[i];
                ApplyAttributes(&line, use.layer, use.color, 0, 0);
                whole = SxfAppendToBlock(*def, &line, 1);
            }
            continue;
        }
        SxfCircle ring;
        ring.layer = use.layer, ring.color = use.color, ring.radius = kSxfStandInRadius;
        // The reader may move the cell buffer: its cells are taken after it.
        int k = ReadCircle(ring);
        whole = SxfAppendToBlock(*def, m_ReadCells.data(), k);
        for (int arm = 0; arm < 2 && whole; ++arm) {
            SxfLine line;
            line.layer = use.layer, line.color = use.color;
            (arm == 0 ? line.start_x : line.start_y) = -kSxfStandInArm;
            (arm == 0 ? line.end_x : line.end_y) = kSxfStandInArm;
            k = ReadLine(line);
            whole = SxfAppendToBlock(*def, m_ReadCells.data(), k);
        }
        if (!whole || use.name.empty()) continue;
        SxfText text;
        text.layer = use.layer, text.color = use.color;
        SetSxfName(text.str, use.name);
        text.text_x = kSxfStandInArm + 0.5;
        text.height = kSxfStandInText;
        text.width = kSxfStandInText / 2 * static_cast<double>(use.name.size());
        text.b_pnt = 4;  // middle left
        k = ReadText(text);
        SxfAppendToBlock(*def, m_ReadCells.data(), k);
    }
    m_pTargetDoc = target;
    return made;
}
