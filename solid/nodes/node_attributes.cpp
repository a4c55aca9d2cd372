// Line and fill attributes and their value checks.
#include "solid/nodes/node_attributes.h"

// Limits colour, line width, line type and transparency to their ranges and builds the border and
// fill classes on those limits. Values above a limit are cut to it, not wrapped: colour 0x1000000
// becomes 0xFFFFFF, not 0. Constructors given values and the setters pass through the checks, so
// the private fields stay in range and assignment can copy them directly.
std::uint32_t CheckValueOfColor(std::uint32_t colour) { return colour > 0xFFFFFFu ? 0xFFFFFFu : colour; }
unsigned char CheckValueOfLineWidth(unsigned char width) { return width > 9 ? 9 : width; }
unsigned char CheckValueOfLineType(unsigned char type) { return type > 5 ? 5 : type; }
unsigned char CheckValueOfTransparency(unsigned char value) { return value > 100 ? 100 : value; }

int getPenStyle(unsigned char type) {
    switch (type) {
    case 0: return 5;
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    case 4: return 3;
    case 5: return 4;
    // An unlisted type falls back to the same style as type 1.
    default: return 0;
    }
}

CBorder::CBorder() : colour(0), width(1), pattern(1) {}

CBorder::CBorder(unsigned char p, unsigned char w, std::uint32_t c)
    : colour(CheckValueOfColor(c)), width(CheckValueOfLineWidth(w)), pattern(CheckValueOfLineType(p)) {}

CBorder::CBorder(const CBorder& other)
    : colour(CheckValueOfColor(other.colour)),
      width(CheckValueOfLineWidth(other.width)),
      pattern(CheckValueOfLineType(other.pattern)) {}

CBorder& CBorder::operator=(const CBorder& other) {
    colour = other.colour;
    width = other.width;
    pattern = other.pattern;
    return *this;
}

CBorder::~CBorder() = default;

// Pattern comes before width and both are unsigned char, so the compiler accepts swapped arguments
// silently: SetAll(9, 3, c) gives type 5 and width 3.
void CBorder::SetAll(unsigned char p, unsigned char w, std::uint32_t c) {
    SetPattern(p);
    SetWidth(w);
    SetColor(c);
}

// Goes through the setters one field at a time, so b may also be this object.
void CBorder::SetSameDataAs(const CBorder* b) {
    if (b) SetAll(b->pattern, b->width, b->colour);
}

void CBorder::SetVisual() { SetAll(1, 1, 0); }

void CBorder::SetIndivisual() { SetAll(0, 0, 0xFFFFFF); }

CFillIn::CFillIn() : colour(0xFFFFFF), transparency(100) {}

CFillIn::CFillIn(unsigned char t, std::uint32_t c) : colour(CheckValueOfColor(c)), transparency(CheckValueOfTransparency(t)) {}

CFillIn::CFillIn(const CFillIn& other)
    : colour(CheckValueOfColor(other.colour)), transparency(CheckValueOfTransparency(other.transparency)) {}

CFillIn& CFillIn::operator=(const CFillIn& other) {
    colour = other.colour;
    transparency = other.transparency;
    return *this;
}

CFillIn::~CFillIn() = default;

void CFillIn::SetAll(unsigned char t, std::uint32_t c) {
    SetTransparency(t);
    SetColor(c);
}

void CFillIn::SetSameDataAs(const CFillIn* f) {
    if (f) SetAll(f->transparency, f->colour);
}

void CFillIn::SetVisual() { SetAll(100, 0xFFFFFF); }

// The colour is overwritten too, so SetVisual afterwards brings back white rather than the earlier
// fill colour.
void CFillIn::SetIndivisual() { SetAll(0, 0xFFFFFF); }

CBorder* ConstructionBorder(const CBorder* b) { return b ? new CBorder(*b) : nullptr; }

CFillIn* ConstructionFillIn(const CFillIn* f) { return f ? new CFillIn(*f) : nullptr; }
