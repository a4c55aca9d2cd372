// Bodies of the jww record classes and their factory by wire name.
#include "engine/formats/jww/jww_records.h"

#include <cstdio>
#include <cstring>

#include "engine/formats/jww/jww_archive.h"

// "ＭＳ ゴシック" in CP932.
const char kJwwDefaultFontName[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

namespace {

// Indexed by the value of JwwClass, so the order must follow the enum: Sunpou is 5 and
// "CDataSunpou" stands at position 5. A new class needs its enum value, its name here,
// kJwwClassCount and a case in CreateJwwRecord together.
const char* const kJwwClassNames[kJwwClassCount] = {
    "CData", "CDataSen", "CDataEnko", "CDataTen", "CDataSolid", "CDataSunpou", "CDataMoji", "CDataBlock", "CDataList",
};

// Version from which a record's pen width is in the file, and a
// dimension's extension lines and points.
constexpr std::uint32_t kJwwPenWidthVersion = 351;
constexpr std::uint32_t kJwwDimensionPartsVersion = 420;
constexpr std::uint32_t kJwwBlockMarkerVersion = 420;

}  // namespace

const char* JwwClassName(JwwClass cls)
{
    const auto i = static_cast<std::size_t>(cls);
    return i < kJwwClassCount ? kJwwClassNames[i] : "";
}

// The match is exact and takes case into account. On failure *cls is left as it was, so a caller
// may read it only after true.
bool JwwClassOfName(std::string_view name, JwwClass* cls)
{
    for (int i = 0; i < kJwwClassCount; ++i) {
        if (name == kJwwClassNames[i]) {
            *cls = static_cast<JwwClass>(i);
            return true;
        }
    }
    return false;
}

std::shared_ptr<CData> CreateJwwRecord(JwwClass cls)
{
    switch (cls) {
    case JwwClass::Data: return std::make_shared<CData>();
    case JwwClass::Sen: return std::make_shared<CDataSen>();
    case JwwClass::Enko: return std::make_shared<CDataEnko>();
    case JwwClass::Ten: return std::make_shared<CDataTen>();
    case JwwClass::Solid: return std::make_shared<CDataSolid>();
    case JwwClass::Sunpou: return std::make_shared<CDataSunpou>();
    case JwwClass::Moji: return std::make_shared<CDataMoji>();
    case JwwClass::Block: return std::make_shared<CDataBlock>();
    case JwwClass::List: return std::make_shared<CDataList>();
    }
    return nullptr;
}

// cls has no value until the lookup succeeds, so the factory runs only on the true branch.
std::shared_ptr<CData> CreateJwwRecord(std::string_view name)
{
    JwwClass cls;
    return JwwClassOfName(name, &cls) ? CreateJwwRecord(cls) : nullptr;
}

// The order of the items is the file layout for both directions. Below version 351 the pen width
// is skipped, and a loaded record keeps its default 0. Subclasses call this first, as some of them
// test penStyle or penColor to know what follows.
void CData::Serialize(JwwArchive& ar)
{
    ar.Item(group);
    ar.Item(penStyle);
    ar.Item(penColor);
    if (ar.FileVersion() >= kJwwPenWidthVersion) ar.Item(penWidth);
    ar.Item(layer);
    ar.Item(layerGroup);
    ar.Item(flags);
}

void CDataSen::Serialize(JwwArchive& ar)
{
    CData::Serialize(ar);
    ar.Item(startX);
    ar.Item(startY);
    ar.Item(endX);
    ar.Item(endY);
}

void CDataEnko::Serialize(JwwArchive& ar)
{
    CData::Serialize(ar);
    ar.Item(centerX);
    ar.Item(centerY);
    ar.Item(radius);
    ar.Item(startAngle);
    ar.Item(arcAngle);
    ar.Item(tiltAngle);
    ar.Item(flatness);
    ar.Item(fullCircle);
}

void CDataTen::Serialize(JwwArchive& ar)
{
    CData::Serialize(ar);
    ar.Item(x);
    ar.Item(y);
    ar.Item(temporary);
    // On loading penStyle has just been read by the base body, so reader and writer take the same
    // branch.
    if (penStyle == 100) {
        ar.Item(markCode);
        ar.Item(markAngle);
        ar.Item(markScale);
    }
}

void CDataSolid::Serialize(JwwArchive& ar)
{
    CData::Serialize(ar);
    for (double* v : {&x1, &y1, &x2, &y2, &x3, &y3, &x4, &y4}) ar.Item(*v);
    if (penColor == 10) ar.Item(rgbColor);
}

CDataMoji::CDataMoji() : fontName(kJwwDefaultFontName) {}

void CDataMoji::Serialize(JwwArchive& ar)
{
    CData::Serialize(ar);
    ar.Item(startX);
    ar.Item(startY);
    ar.Item(endX);
    ar.Item(endY);
    ar.Item(textKind);
    ar.Item(sizeX);
    ar.Item(sizeY);
    ar.Item(spacing);
    ar.Item(angle);
    ar.Item(fontName);
    ar.Item(text);
}

// The parts are written as bare bodies inside the dimension, each with its own attributes but with
// no class tag, so they take no index in the archive.
void CDataSunpou::Serialize(JwwArchive& ar)
{
    CData::Serialize(ar);
    line.Serialize(ar);
    label.Serialize(ar);
    // An older dimension ends here; on loading, the parts below keep their defaults.
    if (ar.FileVersion() < kJwwDimensionPartsVersion) return;
    ar.Item(sxfMode);
    extensionLine1.Serialize(ar);
    extensionLine2.Serialize(ar);
    point1.Serialize(ar);
    point2.Serialize(ar);
    point3.Serialize(ar);
    point4.Serialize(ar);
}

void CDataBlock::Serialize(JwwArchive& ar)
{
    CData::Serialize(ar);
    ar.Item(baseX);
    ar.Item(baseY);
    ar.Item(scaleX);
    ar.Item(scaleY);
    ar.Item(rotation);
    ar.Item(blockNumber);
    // Kept in step on loading and on storing alike. The definition's own body is not part of a
    // block reference.
    definition.number = blockNumber;
}

// Storing can change the object: from version 420 the name gains the marker, and the search for it
// keeps a second store from adding another.
void CDataList::Serialize(JwwArchive& ar)
{
    CData::Serialize(ar);
    ar.Item(number);
    ar.Item(referenced);
    if (ar.IsLoading()) {
        time = ar.ReadTime();
        name = ar.ReadText();
        char suffix[16];
        // The number must be read before the name for this. Name "A" with number 5 becomes "A_5";
        // the longest suffix, "_-2147483648", fits the 16 bytes.
        std::snprintf(suffix, sizeof suffix, "_%d", static_cast<int>(number));
        name += suffix;
    } else {
        ar.WriteTime(time);
        // From version 420 a name is marked as a drawing part once.
        if (ar.FileVersion() >= kJwwBlockMarkerVersion && name.find(kJwwBlockNameMarker) == std::string::npos)
            name += std::string(kJwwBlockNameMarker) + "4";
        ar.WriteText(name);
    }
    // The records are object slots of the same archive, so they share its one index counter, and a
    // definition may hold further definitions.
    SerializeJwwRecords(ar, records);
}
