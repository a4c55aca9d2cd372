// Field lists of DWG records as tables: each row gives a value's bit code,
// the versions that hold it and the DXF group the kit keeps it in, so that
// one walker reads a record into the kit's groups and writes it back.  The
// header variables are one such list (with their names); the table records
// and objects whose fields map one to one onto groups are others.
#pragma once

#include <cstdint>

enum class DwgFt : uint8_t {
    kB, kBB, kBS, kBL, kBD, kRC, kRS, kRD, kTV, kCMC,
    k2RD, k3BD, k2BD, k4Bits, kTime, kBT, kBE,
    kMarker,     // a subclass marker (name): no bits
    kConstB,     // bits the kit does not keep: the default written, skipped on reading
    kConstBS,
    kConstBL,
    kConstBD,
    kConstTV,
    kConstCMC,   // a colour the kit does not keep: ByBlock written, skipped on reading
    kHandle,     // a handle of the header: its role (the code field) says which
};

// Versions as a mask.
constexpr uint8_t kDwgR13 = 1, kDwgR14 = 2, kDwgR2000 = 4, kDwgR2004 = 8, kDwgR2007 = 16;
constexpr uint8_t kDwgAll = 31, kDwgR13R14 = 3, kDwgR14Up = 30, kDwgR2000Up = 28, kDwgR13R2000 = 7;
constexpr uint8_t kDwgR2004Up = 24, kDwgR14R2004 = 14, kDwgR13R2004 = 15;

enum DwgConv : uint8_t {
    kDwgConvNone = 0,
    kDwgConvDegrees = 1,  // radians in the file, degrees in the groups
};

struct DwgField {
    DwgFt type;
    int code;       // DXF group code (points: the x code); a handle's role
    uint8_t versions;
    double def;     // when the kit holds no group of the code
    const char* name;  // header: the variable ("$LTSCALE"); marker: the subclass
    uint8_t conv = kDwgConvNone;
};

// The roles of the header's handles.
enum DwgHeaderHandle {
    kDwgHhNull,  // written null, not kept
    kDwgHhSeed, kDwgHhClayer, kDwgHhTextStyle, kDwgHhCeltype, kDwgHhDimStyle, kDwgHhMlineStyle,
    kDwgHhDimTxsty,
    kDwgHhBlockCtrl, kDwgHhLayerCtrl, kDwgHhStyleCtrl, kDwgHhLtypeCtrl, kDwgHhViewCtrl, kDwgHhUcsCtrl,
    kDwgHhVportCtrl, kDwgHhAppidCtrl, kDwgHhDimstyleCtrl, kDwgHhVxCtrl,
    kDwgHhGroupDict, kDwgHhMlineDict, kDwgHhNamedDict, kDwgHhLayoutDict, kDwgHhPlotSettingsDict,
    kDwgHhPlotStyleDict, kDwgHhPlotStyle, kDwgHhPaperSpace, kDwgHhModelSpace, kDwgHhByLayer, kDwgHhByBlock,
    kDwgHhContinuous,
    kDwgHhCount
};

// The header variables of R13 to R2007 in file order.  In R2007 the texts
// are read from the header's text stream and the handles (all but the next
// free handle) from its handle stream; a handle row with a name ("$CMATERIAL")
// is one the kit does not keep.
const DwgField* dwgHeaderFields(int* count);

// The fields of a kind of record by its DXF name (STYLE, VPORT, VIEW, UCS,
// DIMSTYLE, LAYOUT, PLOTSETTINGS, DICTIONARYVAR, GROUP's scalars,
// IMAGEDEF, IMAGEDEF_REACTOR, RASTERVARIABLES), or null.
const DwgField* dwgRecordFields(const char* dxf_name, int* count);

// The version's bit in the masks.
inline uint8_t dwgVersionBit(int version_index) { return static_cast<uint8_t>(1u << version_index); }
