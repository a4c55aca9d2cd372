// The header of a jww drawing: the signature, the file version, the memo
// and the drawing-wide settings (layer groups and layers, pens, printer
// pens, line types, extended colours and line types, text kinds), read or
// written in one fixed order with the conditions of the version.  A new
// header holds JW-CAD's defaults; every value read is kept, so a header
// read and written again gives the bytes it was read from.
#pragma once

#include <cstdint>
#include <string>

class CTovwinDoc;
class JwwArchive;

struct JwwLayerGroup {
    std::uint32_t state = 2;  // 0 hidden, 1 shown only, 2 editable, 3 current
    std::uint32_t writeLayer = 0;
    double scale = 100.0;     // scale denominator
    std::uint32_t protect = 0;
    std::uint32_t layerState[16];
    std::uint32_t layerProtect[16];
};

struct JwwViewMemory {
    double scale = 1.0, originX = 0, originY = 0;
    std::uint32_t word = 0;   // in the file from version 300
};

struct JwwViewExtras {
    double first[3] = {};
    std::uint32_t word1 = 0;
    double second[3] = {};
    std::uint32_t word2 = 0;
};

struct JwwPen {
    std::uint32_t color = 0, width = 1;
};

struct JwwPrintPen {
    std::uint32_t color = 0, width = 1;
    double pointRadius = 1.0;
};

struct JwwLineType {
    std::uint32_t pattern = 1, patternBits = 1, screenPitch = 1, printPitch = 1;
};

struct JwwRandomLine {
    std::uint32_t randomA = 1, randomB = 1;
};

struct JwwExtColor {
    std::uint32_t screenColor = 0, screenWidth = 1;
    std::string name;
    std::uint32_t printColor = 0, printWidth = 1;
    double pointRadius = 1.0;
};

struct JwwExtLineTypeDef {
    std::uint32_t segmentCount = 0;
    double segments[10] = {};
};

struct JwwTextKind {
    double sizeX = 0, sizeY = 0, spacing = 0;
    std::uint32_t color = 0;
};

struct JwwTextSettings {
    double sizeX = 3.0, sizeY = 3.0, spacing = 0.5;
    std::uint32_t color = 2, kind = 3;
    double arrangement[2] = {0, 0};
    std::uint32_t shiftFlag = 1;
    double shiftX[3] = {-1.0, 0, 1.0};
    double shiftY[3] = {-1.0, 0, 1.0};
};

class CJwwHead {
public:
    CJwwHead();
    // Reads or writes the header by the archive's direction, and sets the
    // archive's file version in force to the header's version first.  A
    // header cut short throws end of file; what was read stays.
    void Serialize(JwwArchive& ar);

    std::string signature = "JwwData.";
    std::uint32_t version = 230;
    std::string memo;
    std::uint32_t paperSize = 3;
    std::uint32_t writeLayerGroup = 0;
    JwwLayerGroup layerGroups[16];
    std::uint32_t reservedWords[14] = {};
    std::uint32_t settingWords[5] = {};
    std::uint32_t settingWordAfter = 0;  // the word that follows them
    std::int32_t penWidthMode = -101;
    double valuesA[3] = {0, 0, 1.0};
    std::uint32_t wordsB[2] = {};
    double valuesB[5] = {15.0, 5.0, 5.0, 0, 0};
    std::string layerNames[16][16];
    std::string layerGroupNames[16];
    double valuesC[3] = {36.0, 0, 0};    // double, double, (valuesCWord), double
    std::uint32_t valuesCWord = 0;
    double valuesD[2] = {};              // from version 300
    std::uint32_t wordC = 0;
    double valuesE[6] = {1.0, 0, 0, 1.0, 0, 0};
    JwwViewMemory viewMemories[10];      // 4 below version 300, 10 below 420, 8 from 420
    JwwViewExtras viewExtras;            // from version 420
    double valuesG[10] = {6000.0, 8000.0, 100.0, 7550.0, 3850.0, 1100.0, 250.0, 2100.0, 2500.0, 50.0};
    double valueH = 0;
    JwwPen pens[10];
    JwwPrintPen printPens[10];
    JwwLineType lineTypes[100];          // by line-type number; 30 + n is extended line type n
    JwwRandomLine randomLines[5];        // line types 11..15
    // Held as the file holds them; the last three are angles times 100.
    std::int32_t wordsI[16] = {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, -4500, -4500, -4500};
    double valuesJ[9] = {2000.0, 1000000.0, 1000000.0, 1000000.0, 35.2643896827547, 0, 0, 0, 0};
    std::uint32_t wordK = 0;
    std::uint32_t wordL = 0x808080;
    JwwExtColor extColors[257];          // from version 420
    std::string extLineTypeNames[257];   // 0..32 in the file from version 420
    JwwExtLineTypeDef extLineTypeDefs[33];
    JwwTextKind textKinds[10];
    JwwTextSettings textSettings;

    CTovwinDoc* m_pDoc = nullptr;        // the engine document; not owned, not in the file
};
