// The loops the import's passes share: every assembly of a type, and every
// feature of the assembly just read, each record handed back after use.  A
// feature the file layer cannot read is skipped after its message has been
// fetched and dropped, and counted.
#pragma once

#include <memory>

#include "engine/formats/sxf/step_doc.h"

struct BlockDefinition;
struct Cgyz;

// Appends k cells to a block's records, keeping the end cell after them;
// the array grows geometrically.  false when it cannot grow.
bool SxfAppendToBlock(BlockDefinition& def, const Cgyz* cells, int k);

// The file layer's message when an assembly has no feature to read.
constexpr int kSxfPassNoFeature = 20048;

// Drops the message of a failed call; its number.
inline int SxfPassDropMessage(CStepDoc& s)
{
    char feature[257], text[257];
    int number = 0;
    s.SxfPopMsg(feature, &number, text);
    return number;
}

// visit(kind name, feature) for every feature of the current assembly.
template <class Visit>
void SxfPassFeatures(CStepDoc& s, Visit visit)
{
    for (;;) {
        char kind[64] = {};
        std::unique_ptr<SxfFeature> feature;
        int end = 1;
        const int r = s.SxfReadNextFeature(kind, &feature, &end);
        if (r < 0 || !feature) {
            // A feature the layer refused is missing from the drawing.
            if (SxfPassDropMessage(s) != kSxfPassNoFeature && r < 0) ++s.m_nUnreadFeatures;
        } else {
            visit(kind, *feature);
            s.SxfDeleteFeature(kind, &feature);
        }
        if (end) break;
    }
}

// visit(number, assembly) for every assembly of the type; a visit that
// returns false stops the loop.
template <class Visit>
void SxfPassAssemblies(CStepDoc& s, int type, Visit visit)
{
    for (;;) {
        std::unique_ptr<SxfAssembly> assembly;
        int end = 1;
        const int r = s.SxfReadAssemblyName(type, &assembly, &end);
        if (r < 0 || !assembly) {
            SxfPassDropMessage(s);
            break;
        }
        const bool go_on = visit(r, *assembly);
        s.SxfDeleteAssembly(type, &assembly);
        if (!go_on || end) break;
    }
}
