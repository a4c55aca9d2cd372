// The dimension builder of the C interface: the values a caller sets one
// call at a time (GyzInitDim .. GyzSetDimValue) and builds into a document
// with GyzSetDim.  One builder per engine, held by the application object
// and shared by every document; building leaves it as it is, so several
// dimensions can share their settings.
#pragma once

#include <cstdint>
#include <string>

class CTovwinDoc;
struct DimensionBuilderValues;

struct DimBuilder {
    uint8_t type = 1;
    uint8_t flag1 = 0, flag2 = 0;
    uint8_t arrowKind1 = 3, arrowOption1 = 1, arrowKind2 = 3, arrowOption2 = 1;
    uint8_t textPosition = 51;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;           // measured points
    double extOrigin[4] = {0, 0, 0, 0};               // x1, y1, x2, y2
    double cx = 0, cy = 0;                             // centre of an angle
    double offsetX = 0, offsetY = 0;                   // dimension-line overshoots
    double extOffset[4] = {0, 0, 0, 0};                // gaps and extensions
    double arrowSize[4] = {100.0, 300.0, 100.0, 300.0};  // a, b of each arrow
    double textValueC = 0;
    double textHeight = 300.0, textWidth = 150.0, textSpacing = 0;
    double textValueA = 0;
    double textSlant = 0;
    double textValueB = 0, textValueB2 = 0;
    int textMode = 1;
    uint8_t italic = 0, bold = 0, underline = 0, strikeOut = 0;
    uint8_t halfWidth = 0, furtherText = 0;
    uint8_t numberFlags = 5;  // bit 0 strip zeros, bit 1 halves, bit 2 grouping
    uint8_t sizeMode = 0;     // absolute sizes
    uint8_t decimals = 3;
    double measured = -1.0;   // negative: computed when the dimension is built
    std::string text;         // CP932; empty: the formatted value
    std::string faceName;     // CP932; empty: the default style's font

    // The state of GyzInitDim.
    void Reset() { *this = DimBuilder(); }

    // The setters; each keeps what is outside its range.  SetType answers
    // the type stored afterwards.
    int SetType(int value);
    void SetFlags(int first, int second);
    void SetFlagSwitches(const int32_t switches[8]);
    void SetArrows(int kind1, int option1, int kind2, int option2, double size);
    void SetTextFlags(int stripZeros, int halves, int grouping, int decimalCount);
    void SetTextSize(double height, double width, double spacing, double slant, double valueC, int position,
                     int absoluteSizes, const char* face);
    void SetText(const char* value, double valueB, double valueB2, double valueA, int mode);

    // The value measured for a dimension of these points: the set value, or
    // when it is negative the distance of the two points (types 1, 2, 4, 5)
    // or the anticlockwise angle from the first direction to the second
    // seen from the centre (type 3, 360 for one direction).
    double MeasuredValue() const;
    // The document maker's values for a build (the measured value included).
    DimensionBuilderValues MakerValues() const;
    // Builds the dimension into the document: its text style 0 takes the
    // builder's text settings, then the record and its package are added.
    // The record's index; -1 for a null document or a record without a
    // package, -10 for a protected document, -2 when nothing was built.
    int Build(CTovwinDoc* doc) const;
};
