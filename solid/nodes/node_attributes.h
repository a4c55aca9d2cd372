// Line and fill attributes carried by the engine's nodes, and the value
// checks every setter passes its values through (each limits its argument
// to the field's range; 0 stays 0).  Colours are RGB words 0..0xFFFFFF.
#pragma once

#include <cstdint>

#include "solid/base/solid_export.h"

SOLIDCORE_API std::uint32_t CheckValueOfColor(std::uint32_t colour);           // at most 0xFFFFFF
SOLIDCORE_API unsigned char CheckValueOfLineWidth(unsigned char width);         // at most 9
SOLIDCORE_API unsigned char CheckValueOfLineType(unsigned char type);           // at most 5
SOLIDCORE_API unsigned char CheckValueOfTransparency(unsigned char value);      // at most 100
// Pen style of the window system for a line type: 0 -> 5 (no pen), 1 -> 0
// (solid), 2 -> 2 (dot), 3 -> 1 (dash), 4 -> 3 (dash-dot), 5 -> 4
// (dash-dot-dot); any other value -> 0.
SOLIDCORE_API int getPenStyle(unsigned char type);

// Line attribute: colour, width class 0..9, line type 0..5 (0 none, 1 solid,
// 2 dotted, 3 dashed, 4 dash-dot, 5 dash-dot-dot).
class SOLIDCORE_API CBorder {
public:
    CBorder();  // black, width 1, solid
    CBorder(unsigned char pattern, unsigned char width, std::uint32_t colour);
    CBorder(const CBorder& other);             // through the checks
    CBorder& operator=(const CBorder& other);  // as it is
    virtual ~CBorder();

    std::uint32_t GetColor() const { return colour; }
    unsigned char GetWidth() const { return width; }
    unsigned char GetPattern() const { return pattern; }
    void SetColor(std::uint32_t c) { colour = CheckValueOfColor(c); }
    void SetWidth(unsigned char w) { width = CheckValueOfLineWidth(w); }
    void SetPattern(unsigned char p) { pattern = CheckValueOfLineType(p); }
    void SetAll(unsigned char p, unsigned char w, std::uint32_t c);
    void SetSameDataAs(const CBorder* b);  // nothing for null
    void SetVisual();                      // black, width 1, solid
    void SetIndivisual();                  // white, width 0, no line

private:
    std::uint32_t colour;
    unsigned char width;
    unsigned char pattern;
};

// Fill attribute: colour and transparency (100 visible, 0 invisible).
class SOLIDCORE_API CFillIn {
public:
    CFillIn();  // white, 100
    CFillIn(unsigned char transparency, std::uint32_t colour);
    CFillIn(const CFillIn& other);             // through the checks
    CFillIn& operator=(const CFillIn& other);  // as it is
    virtual ~CFillIn();

    std::uint32_t GetColor() const { return colour; }
    unsigned char GetTransparency() const { return transparency; }
    void SetColor(std::uint32_t c) { colour = CheckValueOfColor(c); }
    void SetTransparency(unsigned char t) { transparency = CheckValueOfTransparency(t); }
    void SetAll(unsigned char t, std::uint32_t c);
    void SetSameDataAs(const CFillIn* f);  // nothing for null
    void SetVisual();                      // white, 100
    void SetIndivisual();                  // white, 0

private:
    std::uint32_t colour;
    unsigned char transparency;
};

// New copies through the checks (null for null); the caller owns them.
SOLIDCORE_API CBorder* ConstructionBorder(const CBorder* b);
SOLIDCORE_API CFillIn* ConstructionFillIn(const CFillIn* f);
