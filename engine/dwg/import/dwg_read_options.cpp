// The converter's construction, its hand-over and the options of section
// "DWGRead", read in their fixed order (each key's default is the field's
// value at the moment it is read).
#include <cstdio>

#include "engine/records/engine_neighbours.h"
#include "engine/records/record_cell.h"
#include "engine/dwg/import/dwg_read.h"

namespace {

constexpr const char* kDwgReadSection = "DWGRead";

// Pairs a settings key with the reader's field through a pointer to member, so an integer option
// is added by adding a row. Row order is reading order.
struct DwgReadIntKey {
    const char* key;
    int CDwgRead::*field;
};

// The integer keys read before "dwgPlotScale", in their order.
const DwgReadIntKey kDwgReadFirstKeys[] = {
    {"nDivEllipse", &CDwgRead::nDivEllipse},   {"m_nMTextText", &CDwgRead::m_nMTextText},
    {"nBlockExplode", &CDwgRead::nBlockExplode}, {"nDimExplode", &CDwgRead::nDimExplode},
    {"nTextWidth", &CDwgRead::nTextWidth},     {"bLayerNum", &CDwgRead::bLayerNum},
    {"bPlinePline", &CDwgRead::bPlinePline},   {"b3DLine2D", &CDwgRead::b3DLine2D},
    {"bRaviRIRSpline", &CDwgRead::bRaviRIRSpline}, {"bUsePolylineWidth", &CDwgRead::bUsePolylineWidth},
    {"bReadModelSpace", &CDwgRead::bReadModelSpace}, {"bReadPaperSpace", &CDwgRead::bReadPaperSpace},
    {"nDimArrowUser", &CDwgRead::nDimArrowUser}, {"bUseDimTextPos", &CDwgRead::bUseDimTextPos},
    {"bDimBlock", &CDwgRead::bDimBlock},
};

// The integer keys after "TextMagFactor", up to "DimTextMagFactor".
const DwgReadIntKey kDwgReadMiddleKeys[] = {
    {"bUseLTSCALE", &CDwgRead::bUseLTSCALE}, {"bConvertWidth", &CDwgRead::bConvertWidth},
    {"nDefWidth", &CDwgRead::nDefWidth},     {"bAllHankaku", &CDwgRead::bAllHankaku},
};

// The integer keys after "DimTextMagFactor".
const DwgReadIntKey kDwgReadLastKeys[] = {
    {"bTextHeightFromTable", &CDwgRead::bTextHeightFromTable}, {"bTextProportional", &CDwgRead::bTextProportional},
    {"bIgnoreLongBlockName", &CDwgRead::bIgnoreLongBlockName},
    {"bAttributeLayerAsBlock", &CDwgRead::bAttributeLayerAsBlock},
    {"bUseNearestColor", &CDwgRead::bUseNearestColor}, {"bFontShiftJIS", &CDwgRead::bFontShiftJIS},
    {"bMakeLayoutOverlay", &CDwgRead::bMakeLayoutOverlay}, {"nVersionLimitMin", &CDwgRead::nVersionLimitMin},
    {"nVersionLimitMax", &CDwgRead::nVersionLimitMax}, {"bSplineCurve", &CDwgRead::bSplineCurve},
};

// The field's present value is passed as the default, so a missing key leaves it as it was. The
// array size is deduced, so a table can grow without a count to maintain.
template <size_t N>
void dwgread_read_ints(CDwgRead& r, const DwgReadIntKey (&keys)[N])
{
    for (const DwgReadIntKey& k : keys) r.*k.field = EngineProfileInt(kDwgReadSection, k.key, r.*k.field);
}

}  // namespace

CDwgRead::CDwgRead() = default;

// The reader owns work_, which must therefore come from new[] or be null.
CDwgRead::~CDwgRead()
{
    fontWidths.DeleteAll();
    delete[] work_;
}

// Only the addresses are kept, so both objects must outlive the reader's use of them.
void CDwgRead::Bind(CTovwinDoc& doc, CDwgDoc& dwg)
{
    pDocument = &doc;
    pDwgDoc = &dwg;
}

// Slots 2 and 3 of plotScale carry the paper's width and height, not scales. After a successful
// import the scale, paper type and direction include what LoadOptions read from the settings.
DwgImportResults CDwgRead::Results() const
{
    DwgImportResults r;
    r.plotScale[0] = plotScaleFactor;
    r.plotScale[1] = plotScaleFactor2;
    r.plotScale[2] = paperWidth;
    r.plotScale[3] = paperHeight;
    r.paperSize = dwgPaperType;
    r.paperDirection = dwgPaperDirection;
    r.scaleApplies = bUseLTSCALE;
    r.scaleValue = ltScale;
    return r;
}

// Needs the document's scale and paper values in the fields, and the colour table filled, before
// it is called; both serve as defaults here.
int CDwgRead::LoadOptions()
{
    dwgread_read_ints(*this, kDwgReadFirstKeys);
    // The setting holds the reciprocal of the factor: a factor of 0.02 is offered as 50, and a
    // stored 50 turns back into 0.02. A zero factor is offered as 0, and a value of 0 or less is
    // kept undivided.
    const double r = EngineProfileDouble(kDwgReadSection, "dwgPlotScale",
                                               plotScaleFactor != 0 ? 1.0 / plotScaleFactor : 0.0);
    plotScaleFactor = plotScaleFactor2 = r > 0 ? 1.0 / r : r;
    dwgPaperType = EngineProfileInt(kDwgReadSection, "dwgPaperType", dwgPaperType);
    dwgPaperDirection = EngineProfileInt(kDwgReadSection, "dwgPaperDirection", dwgPaperDirection);
    if (nColors > 1) {
        char key[32];
        // Entry 0 has no key, so the names begin with "Color1". The second bound keeps the index
        // inside the vector if nColors is larger than it.
        for (int i = 1; i < nColors && i < static_cast<int>(pColors.size()); ++i) {
            std::snprintf(key, sizeof key, "Color%d", i);
            pColors[static_cast<size_t>(i)].engineColor =
                EngineProfileInt(kDwgReadSection, key, pColors[static_cast<size_t>(i)].engineColor);
        }
    }
    TextMagFactor = EngineProfileDouble(kDwgReadSection, "TextMagFactor", TextMagFactor);
    // A text factor of 0 or less falls back to 0.85.
    if (TextMagFactor <= 0) TextMagFactor = 0.85;
    dwgread_read_ints(*this, kDwgReadMiddleKeys);
    DimTextMagFactor = EngineProfileDouble(kDwgReadSection, "DimTextMagFactor", DimTextMagFactor);
    dwgread_read_ints(*this, kDwgReadLastKeys);
    if (pDwgDoc) {
        // Unlike the integer options, these two default to an empty string, so a missing key
        // clears the earlier value.
        pDwgDoc->strPathLayout = EngineProfileString(kDwgReadSection, "strPathLayout", "");
        pDwgDoc->strOutputFileName = EngineProfileString(kDwgReadSection, "strOutputFileName", "");
    }
    return 1;
}

// Kept apart from LoadOptions because ImportSteps needs this switch before ConvertTables, while
// the other options are loaded after it.
int CDwgRead::LoadFontOption()
{
    bFontFromStyle = EngineProfileInt(kDwgReadSection, "bFontFromStyle", bFontFromStyle);
    return 1;
}

// Works on the numbers KitVersionOf returns: "AC1015" gives 23 and then class 4. Numbers not
// listed give 0.
int CDwgRead::VersionClass(int kitVersion)
{
    switch (kitVersion) {
    case 16: return 1;
    case 19: return 2;
    case 21: return 3;
    case 23: return 4;
    case 25: return 5;
    default: return 0;
    }
}

// The code must match a row exactly, including case; an unknown one gives 0, which VersionClass
// also turns into 0.
int CDwgRead::KitVersionOf(const std::string& code)
{
    struct Row {
        const char* code;
        int version;
    };
    static const Row rows[] = {{"AC1006", 13}, {"AC1009", 16}, {"AC1012", 19}, {"AC1014", 21}, {"AC1015", 23},
                               {"AC1018", 25}, {"AC1021", 27}, {"AC1024", 29}, {"AC1027", 31}, {"AC1032", 33}};
    for (const Row& r : rows)
        if (code == r.code) return r.version;
    return 0;
}
