// CWNGFoundation: construction, names, flags, attributes and the base
// virtual slots.
#include "solid/nodes/wng_foundation.h"

#include "solid/geometry/coordinate_frame.h"
#include "solid/nodes/wng_walk.h"

// Gives every node its work flag, name, text, kind and optional line and fill attributes.
// Attribute lookups climb the parent links until a node with an object of its own turns up, while
// the operations by kind walk down through ForEachOfKind and stop at each matching node. A null
// border or fillIn is what marks a slave, so the setters create the object on demand and the slave
// calls delete it.
CWNGFoundation::CWNGFoundation() : flag(0), foundation(0), border(nullptr), fillIn(nullptr) {}

// Both pointers start null so that the handler can delete border whichever of the two
// constructions throws.
CWNGFoundation::CWNGFoundation(const CWNGFoundation& other)
    : CTree(other),
      flag(other.flag),
      name(other.name),
      text(other.text),
      foundation(other.foundation),
      border(nullptr),
      fillIn(nullptr) {
    try {
        border = ConstructionBorder(other.border);
        fillIn = ConstructionFillIn(other.fillIn);
    } catch (...) {
        // The destructor of this class does not run when its constructor throws, so a border
        // already built has to be freed here.
        delete border;
        border = nullptr;
        // The tree part is complete: its destructor removes the children.
        throw;
    }
}

CWNGFoundation::~CWNGFoundation() {
    delete border;
    border = nullptr;
    delete fillIn;
    fillIn = nullptr;
}

// A derived class that does not override this slot is copied as a plain CWNGFoundation.
CWNGFoundation* CWNGFoundation::copy() const { return new CWNGFoundation(*this); }

void CWNGFoundation::setFoundation(unsigned short kind) { foundation = kind; }

CWNGFoundation* CWNGFoundation::BooleanOperation(Boolean, CWNGFoundation*, int) { return nullptr; }

CWNGFoundation* CWNGFoundation::BooleanReverse(Boolean, CWNGShiki*, int) { return nullptr; }

CWNGFoundation* CWNGFoundation::BooleanReverse(Boolean, CWNGBody*, int) { return nullptr; }

void CWNGFoundation::GetMinMaxBoxOf(const CCoodinate& frame, CVector* min, CVector* max) const {
    wng_walk::ForEachChild<CWNGFoundation>(this, [&](CWNGFoundation* c) { c->GetMinMaxBoxOf(frame, min, max); });
}

void CWNGFoundation::SetName(unsigned short kind, const CString& t) {
    ForEachOfKind(kind, [&](CWNGFoundation* n) { n->name = t; });
}

const CString& CWNGFoundation::GetEffectiveName() const {
    const CWNGFoundation* n = this;
    for (;;) {
        if (!n->name.IsEmpty()) return n->name;
        // The cast also gives null for a parent of another class, which ends the climb just as the
        // root does.
        const CWNGFoundation* up = WNGCast<CWNGFoundation>(n->getPrnt());
        if (!up) return n->name;
        n = up;
    }
}

void CWNGFoundation::SwapFlag(CWNGFoundation* other) {
    if (!other) return;
    const int f = flag;
    flag = other->flag;
    other->flag = f;
}

void CWNGFoundation::InitializeFlag(unsigned short kind, int value) {
    ForEachOfKind(kind, [&](CWNGFoundation* n) { n->flag = value; });
}

int CWNGFoundation::InitializeFlagNumbering(unsigned short kind, int first) {
    int next = first;
    // Numbers follow the walk: with first = 5 and three matching nodes the flags become 5, 6 and
    // 7, and 8 is returned.
    ForEachOfKind(kind, [&](CWNGFoundation* n) { n->flag = next++; });
    return next;
}

void CWNGFoundation::SetBorderSlave() {
    // Pointers obtained earlier from GetBorder or GetEffectiveBorder, also through slaves below,
    // dangle after this.
    delete border;
    border = nullptr;
}

void CWNGFoundation::SetFillInSlave() {
    delete fillIn;
    fillIn = nullptr;
}

void CWNGFoundation::SetBorderMaster(const CBorder* p) {
    // An existing object is kept and only its values change, so pointers to it stay valid. The
    // starting values must agree with the fallbacks in GetBColor, GetBWidth and GetBPattern.
    if (!border) border = new CBorder(CheckValueOfLineType(1), CheckValueOfLineWidth(1), CheckValueOfColor(0));
    if (p) border->SetAll(p->GetPattern(), p->GetWidth(), p->GetColor());
}

void CWNGFoundation::SetFillInMaster(const CFillIn* p) {
    if (!fillIn) fillIn = new CFillIn(CheckValueOfTransparency(100), CheckValueOfColor(0xFFFFFF));
    if (p) fillIn->SetAll(p->GetTransparency(), p->GetColor());
}

void CWNGFoundation::SetBorder(const CBorder* p) {
    if (p)
        SetBorderMaster(p);
    else
        SetBorderSlave();
}

void CWNGFoundation::SetFillIn(const CFillIn* p) {
    if (p)
        SetFillInMaster(p);
    else
        SetFillInSlave();
}

void CWNGFoundation::SetBColor(std::uint32_t colour) {
    // Setting one value on a slave cuts it off from all inherited line values: below a master of
    // width 3, the node now has width 1 with the new colour.
    SetBorderMaster();
    border->SetColor(colour);
}

void CWNGFoundation::SetBWidth(unsigned char width) {
    SetBorderMaster();
    border->SetWidth(width);
}

void CWNGFoundation::SetBPattern(unsigned char pattern) {
    SetBorderMaster();
    border->SetPattern(pattern);
}

void CWNGFoundation::SetFColor(std::uint32_t colour) {
    // Likewise, a former slave stops inheriting transparency and starts from 100.
    SetFillInMaster();
    fillIn->SetColor(colour);
}

void CWNGFoundation::SetFTransparency(unsigned char transparency) {
    SetFillInMaster();
    fillIn->SetTransparency(transparency);
}

// Callers ask masters only; a slave answers with the values a new master
// starts with rather than reading a missing object.
std::uint32_t CWNGFoundation::GetBColor() const { return border ? border->GetColor() : 0; }
unsigned char CWNGFoundation::GetBWidth() const { return border ? border->GetWidth() : 1; }
unsigned char CWNGFoundation::GetBPattern() const { return border ? border->GetPattern() : 1; }
std::uint32_t CWNGFoundation::GetFColor() const { return fillIn ? fillIn->GetColor() : 0xFFFFFF; }
unsigned char CWNGFoundation::GetFTransparency() const { return fillIn ? fillIn->GetTransparency() : 100; }

// The object may belong to an ancestor; changing it through the returned pointer changes every
// slave that resolves to it.
CBorder* CWNGFoundation::GetEffectiveBorder() const {
    for (const CWNGFoundation* n = this; n; n = WNGCast<CWNGFoundation>(n->getPrnt()))
        if (n->border) return n->border;
    return nullptr;
}

CFillIn* CWNGFoundation::GetEffectiveFillIn() const {
    for (const CWNGFoundation* n = this; n; n = WNGCast<CWNGFoundation>(n->getPrnt()))
        if (n->fillIn) return n->fillIn;
    return nullptr;
}

// Tests direct children only; a match takes its whole subtree along, whatever flags the nodes
// below carry.
void CWNGFoundation::deleteNode(int flag_value) {
    for (CWNGFoundation* c : wng_walk::Children<CWNGFoundation>(this))
        if (c->flag == flag_value) delete c;
}
