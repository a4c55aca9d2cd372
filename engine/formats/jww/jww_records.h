// The record classes of a jww drawing: CData carries the attributes every
// record has, its subclasses the geometry of lines, circles and arcs,
// points, solids, dimensions, texts, block references and block
// definitions.  A new object holds the defaults JW-CAD gives it;
// Serialize reads or writes its body (no tag) by the archive's direction,
// with the conditions of the file version in force.
//
// Records are held by shared ownership: by the lists that hold them and,
// while an archive is open, by its index table.  Texts are CP932 bytes.
// Coordinates are paper millimetres from the centre of the sheet, angles
// radians (a text's angle is carried as the file holds it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class JwwArchive;

enum class JwwClass : std::uint8_t { Data, Sen, Enko, Ten, Solid, Sunpou, Moji, Block, List };
constexpr int kJwwClassCount = 9;

// The wire name of a class ("CData", "CDataSen" ...), and the class of a
// wire name (false for a name no class has).
const char* JwwClassName(JwwClass cls);
bool JwwClassOfName(std::string_view name, JwwClass* cls);

class CData;
class CDataList;
using JwwRecordList = std::vector<std::shared_ptr<CData>>;
using JwwBlockList = std::vector<std::shared_ptr<CDataList>>;

// A new object of the class with its defaults.
std::shared_ptr<CData> CreateJwwRecord(JwwClass cls);
// The same by wire name; null for an unknown name.
std::shared_ptr<CData> CreateJwwRecord(std::string_view name);

class CData {
public:
    CData() = default;
    virtual ~CData() = default;
    virtual JwwClass Class() const { return JwwClass::Data; }
    const char* Name() const { return JwwClassName(Class()); }
    virtual void Serialize(JwwArchive& ar);

    std::uint32_t group = 0;      // group (curve attribute) number
    std::uint8_t penStyle = 1;    // line type; on a point 100 marks a point mark
    std::uint16_t penColor = 2;   // pen; 101..356 extended colours; on a solid 10: RGB follows
    std::uint16_t penWidth = 0;   // in the file from version 351
    std::uint16_t layer = 0;      // 0..15 within the group
    std::uint16_t layerGroup = 0; // 0..15
    std::uint16_t flags = 0;      // on a text 0x20 is vertical writing

protected:
    CData(const CData&) = default;
    CData& operator=(const CData&) = default;
};

class CDataSen : public CData {
public:
    JwwClass Class() const override { return JwwClass::Sen; }
    void Serialize(JwwArchive& ar) override;

    double startX = 0, startY = -10.0, endX = 0, endY = 10.0;
};

class CDataEnko : public CData {
public:
    JwwClass Class() const override { return JwwClass::Enko; }
    void Serialize(JwwArchive& ar) override;

    double centerX = 0, centerY = 0;
    double radius = 10.0;                      // of the major axis for an ellipse
    double startAngle = 0.5235987755982988;    // pi / 6
    double arcAngle = 6.283185307179586;       // swept, 2 pi
    double tiltAngle = 0;
    double flatness = 1.0;                     // minor / major axis
    std::uint32_t fullCircle = 1;
};

class CDataTen : public CData {
public:
    JwwClass Class() const override { return JwwClass::Ten; }
    void Serialize(JwwArchive& ar) override;

    double x = 0, y = 0;
    std::uint32_t temporary = 0;
    // In the file only when penStyle is 100.
    std::uint32_t markCode = 0;
    double markAngle = 0, markScale = 1.0;
};

class CDataSolid : public CData {
public:
    JwwClass Class() const override { return JwwClass::Solid; }
    void Serialize(JwwArchive& ar) override;

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    std::uint32_t rgbColor = 0;  // red in the low byte; in the file only when penColor is 10
};

class CDataMoji : public CData {
public:
    CDataMoji();
    JwwClass Class() const override { return JwwClass::Moji; }
    void Serialize(JwwArchive& ar) override;

    double startX = 0, startY = 0, endX = 5.0, endY = 0;  // the base line
    std::uint32_t textKind = 3;
    double sizeX = 3.0, sizeY = 3.0, spacing = 0.5;
    double angle = 0;
    std::string fontName;  // "ＭＳ ゴシック"
    std::string text;
};

class CDataSunpou : public CData {
public:
    JwwClass Class() const override { return JwwClass::Sunpou; }
    void Serialize(JwwArchive& ar) override;

    CDataSen line;
    CDataMoji label;
    // In the file from version 420.
    std::uint16_t sxfMode = 0;
    CDataSen extensionLine1, extensionLine2;
    CDataTen point1, point2, point3, point4;
};

class CDataList : public CData {
public:
    JwwClass Class() const override { return JwwClass::List; }
    void Serialize(JwwArchive& ar) override;

    std::uint32_t number = 0;      // referred to by CDataBlock
    std::uint32_t referenced = 1;
    std::int64_t time = 0;         // seconds since 1970
    std::string name;              // "_%d" and the number appended on reading
    JwwRecordList records;
};

class CDataBlock : public CData {
public:
    JwwClass Class() const override { return JwwClass::Block; }
    void Serialize(JwwArchive& ar) override;

    double baseX = 0, baseY = 0, scaleX = 1.0, scaleY = 1.0, rotation = 0;
    std::uint32_t blockNumber = 0;
    CDataList definition;  // empty; its number follows blockNumber
};

// The defaults of a text's font: "ＭＳ ゴシック" in CP932.
extern const char kJwwDefaultFontName[];

// Reads or writes a list: the count, then one object slot per record.
// Reading appends each complete record; a null slot adds nothing.
void SerializeJwwRecords(JwwArchive& ar, JwwRecordList& list);
// The same for the block-definition list, whose slots must be CDataList.
void SerializeJwwBlocks(JwwArchive& ar, JwwBlockList& list);
