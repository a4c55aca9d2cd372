// Records of a drawing file that the engine's own records do not hold
// (solids, regions, rays, xlines, proxies ...), kept as the file's reader
// gave them so that a save in the same format and version can write them
// back.  The document carries one set: the open of a DWG file fills it,
// emptying the contents and every open of another drawing clear it.  The
// groups are DXF-like (code, value) pairs with no handles in them: the
// records' references are names (layer, line type, application), which a
// save maps onto the new file's tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KeptDrawingGroup {
    enum class Kind { Text, Real, Integer };
    int code = 0;
    Kind kind = Kind::Integer;
    int64_t integer = 0;
    double real = 0;
    std::u16string text;
};

struct KeptDrawingRecord {
    std::string kind;         // the DXF name ("3DSOLID", "ACAD_PROXY_ENTITY" ...)
    bool paperSpace = false;  // in the paper space, else the model space
    std::vector<KeptDrawingGroup> groups;
};

struct KeptDrawingRecords {
    std::string version;  // the file's version code ("AC1012" ...), empty when none are kept
    // The classes the records ask for (DXF name, C++ name, application,
    // proxy flags, entity), as the file declared them.
    struct Class {
        std::u16string dxf, cpp, app;
        int64_t proxyFlags = 0;
        bool wasProxy = false, entity = true;
    };
    std::vector<Class> classes;
    std::vector<KeptDrawingRecord> records;
    // Named objects the records refer to that a new file may lack (the
    // multi-line styles), each with its name in group 2.
    std::vector<KeptDrawingRecord> styles;
    // Records of the file that could not be kept (references to objects
    // the engine does not carry); 0 when every one was.
    int notKept = 0;
    // Kept records whose extension dictionaries (data other programs
    // attach to them) could not go along.
    int withoutDictionary = 0;
    // Entities of the file (DWG or DXF) whose extended data of other
    // programs the engine's records have no place for: the open left it
    // out, and a DWG or DXF save says so.
    int extendedDataLeftOut = 0;
    // Entities whose true colour the open took by its nearest index colour
    // (a line, a text, a block reference: the records of the others keep
    // it beside the index): every save of the drawing says so.
    int trueColorsToIndex = 0;
    // Attributes (ATTRIB) the open kept as plain texts, as the records hold
    // no attribute: every save of the drawing says so.
    int attributesAsTexts = 0;
    // Pattern hatches the open kept as their lines (the records hold the
    // lines of a pattern, not the hatch): every save says so.
    int patternHatchesAsLines = 0;
    // Polylines whose widths change along them (a segment's cell has no
    // room for its widths), entities whose line weight the document's
    // sixteen widths do not hold (taken by the nearest), and entities whose
    // line-type scale found no free line type to keep it: every save of
    // the drawing says so.
    int widthsLeftOut = 0;
    int lineWeightsToNearest = 0;
    int lineTypeScalesLeftOut = 0;
    // Gradients the hatch record holds only as the nearest linear gradient
    // of two colours (another kind, one colour, a shift).
    int gradientsToLinear = 0;

    bool Empty() const { return records.empty() && notKept == 0; }
    // Whether the open lost anything of the file that no save can give back.
    bool OpenLosses() const
    {
        return extendedDataLeftOut > 0 || trueColorsToIndex > 0 || widthsLeftOut > 0 || lineWeightsToNearest > 0 ||
               lineTypeScalesLeftOut > 0 || gradientsToLinear > 0 || attributesAsTexts > 0 ||
               patternHatchesAsLines > 0;
    }
    void Clear()
    {
        version.clear();
        classes.clear();
        records.clear();
        styles.clear();
        notKept = 0;
        withoutDictionary = 0;
        extendedDataLeftOut = 0;
        trueColorsToIndex = 0;
        attributesAsTexts = 0;
        patternHatchesAsLines = 0;
        widthsLeftOut = 0;
        lineWeightsToNearest = 0;
        lineTypeScalesLeftOut = 0;
        gradientsToLinear = 0;
    }
};
