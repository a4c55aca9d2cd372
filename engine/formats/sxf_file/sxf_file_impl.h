// Inside the SXF file object: the state its reader and writer share with
// the two forms (sfc_form.cpp, ap202_write.cpp, ap202_read.cpp).  Only the
// files of this room include it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/formats/sxf_file/exchange_structure.h"
#include "engine/formats/sxf_file/sxf_file.h"
#include "engine/formats/sxf_file/sxf_records.h"

struct SxfQueuedMessage {
    std::string feature;
    int number = 0;  // positive
    std::string text;  // CP932
};

// ---- Reading ----

struct SxfReadTableItem {
    SxfTableEntry entry;
    int code = 0;   // or a negative result
    int line = 0;
};

struct SxfReadFeatureItem {
    int line = 0;
    uint32_t source = 0;   // sfc: index of the feature comment; p21: instance index
    int memberOf = 0;      // p21 composite-curve members: 1
};

struct SxfReadAssemblyItem {
    int number = 0;
    int line = 0;
    std::unique_ptr<SxfAssembly> record;
    std::vector<SxfReadFeatureItem> features;
};

struct SxfReadModel {
    std::string bytes;  // the file; the structure's views point into it
    ExchangeStructure xs;
    std::vector<SxfReadTableItem> tables[8];
    std::size_t tableCursor[8] = {};
    std::vector<SxfReadAssemblyItem> assemblies[4];
    std::size_t assemblyCursor[4] = {};
    SxfReadAssemblyItem* current = nullptr;
    std::size_t featureCursor = 0;
    // p21: codes by instance number of the table instances, layers by
    // feature root, composite-curve numbers by curve instance.
    std::unordered_map<uint64_t, int> colourCode, lineTypeCode, widthCode, fontCode, layerOfRoot, curveNumber;
    std::unordered_map<uint64_t, uint64_t> styledItemOf;   // item instance -> the styled root naming it
    std::map<uint64_t, std::string> figureNameOfMap;  // SYMBOL_REPRESENTATION_MAP -> name without prefix
    std::map<uint64_t, std::string> fontNameOf;       // EXTERNALLY_DEFINED_TEXT_FONT -> its name
    std::map<int, int> sfcCurveNumber;  // sfc: the number a writer gave a curve -> the number read
};

// ---- Writing ----

struct SxfWriteLayer {
    std::string name;
    int lflag = 1;
    std::vector<uint64_t> roots;  // p21: feature roots on the layer
};

struct SxfWriteModel {
    std::string path;
    std::string author, organisation, translator;
    // The data section so far: its parts put aside, then the latest part.
    std::vector<std::string> bodyParts;
    std::string body;
    // Puts the latest part aside once it passes 1 MiB, so that the section
    // grows without its bytes being copied again as it does.
    void SpillBody()
    {
        constexpr std::size_t kPart = std::size_t{1} << 20;
        if (body.size() < kPart) return;
        bodyParts.push_back(std::move(body));
        body = std::string();
        body.reserve(kPart + kPart / 4);
    }
    uint64_t nextNumber = 0;
    std::vector<SxfWriteLayer> layers;  // code = index + 1
    bool dummyLayerUsed = false;
    std::vector<uint64_t> dummyLayerRoots;
    // Instance numbers (p21) or 1 (sfc) by code: 0 = undefined.
    uint64_t colour[257] = {}, lineType[33] = {}, width[17] = {};
    std::vector<uint64_t> fonts;  // code = index + 1
    std::vector<std::string> fontNames;
    double widthValue[17] = {};
    int userColours = 0, userLineTypes = 0, otherWidths = 0;
    std::vector<std::string> userLineTypeNames;
    // The open assembly.
    int openType = 0;
    std::unique_ptr<SxfAssembly> openRecord;
    int openFeatures = 0;
    std::vector<uint64_t> openItems;      // p21: the assembly's item roots
    std::vector<uint64_t> openSegments;   // p21: composite-curve segments
    int assemblyNumber = 0;               // the last number given
    bool sheetDone = false;
    uint64_t sheetRevision = 0;
    std::vector<uint64_t> sheetItems;
    std::unique_ptr<SxfSheet> sheet;
    std::map<std::string, uint64_t> figures;   // completed figure names -> map instance (sfc: 1)
    std::map<std::string, int> figureFlags;
    std::map<int, uint64_t> curves;            // assembly number -> COMPOSITE_CURVE (sfc: 1)
    std::map<int, std::pair<double, double>> curvePoints;  // p21: a representative point of each curve
    double openPointSum[2] = {};
    int openPointCount = 0;
    std::vector<uint64_t> hiddenCurves;
    // p21: when a feature's root is a callout, the occurrences that stand
    // for it in its layer.
    std::vector<uint64_t> apLayerMembers;
    std::vector<uint64_t> apExtraItems;  // a dimension's value callout
    uint64_t scadecSource = 0;
};

// Where a text's AP202 placement point lies from its base point.
void SxfTextPlacementOffset(std::string_view fontName, int bPnt, double height, double angleDeg, double& dx, double& dy);

// The direction an arrow of a dimension points for its in/out code (1 out,
// 2 in): dimKind 0 linear or diameter (line S->E), 1 radius, 2 angular or
// arc length (centre cx, cy); arrow 1 or 2; false for code 0.
bool SxfArrowDirection(int dimKind, int arrow, int code, double sx, double sy, double ex, double ey, double cx, double cy,
                       double ax, double ay, double& dx, double& dy);

class SxfFileImpl {
public:
    int mode = 0;
    bool writing = false;
    bool open = false;
    double lengthTol = 1e-5, angleTol = 1e-11;
    int level = 2;
    std::deque<SxfQueuedMessage> messages;
    std::unique_ptr<SxfReadModel> read;
    std::unique_ptr<SxfWriteModel> write;

    // Queues a message and gives the (negative) result back.
    int Fail(int result, std::string_view feature, std::string_view utf8Text, int line = 0);

    int OpenParsed(std::string bytes);
    int CheckHeader(int& fileMode);
    std::string HeaderText(std::string_view fileName) const;

    // sfc_form.cpp
    int SfcIndex();
    int SfcReadFeature(const SxfReadFeatureItem& item, std::string& kind, std::unique_ptr<SxfFeature>& record);
    void SfcWriteTable(int type, const SxfTableEntry& e);
    void SfcWriteFeature(SxfFeature& f);
    void SfcEndAssembly();

    // ap202_read.cpp
    int ApIndex();
    int ApReadFeature(const SxfReadFeatureItem& item, std::string& kind, std::unique_ptr<SxfFeature>& record);
    void ApCurveStyleOf(uint64_t root, int codes[3]);

    // ap202_write.cpp
    uint64_t ApTable(int type, const SxfTableEntry& e, int code);
    // 0, or a negative result (kind not written in this form).
    int ApWriteFeature(SxfFeature& f, uint64_t& root);
    void ApEndAssembly();
    void ApClose();
    uint64_t ApAdd(std::string_view body);
    uint64_t ApAddComplex(const std::vector<std::string>& parts);
};
