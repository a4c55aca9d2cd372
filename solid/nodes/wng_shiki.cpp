// CWNGShiki: construction, factory slots and navigation of groups of bodies.
#include "solid/nodes/wng_shiki.h"

#include "solid/nodes/wng_body.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_kinds.h"

// Builds groups, creates the nodes that go into them and looks up their neighbours in the tree.
// NewObject, DupObject and MakeDrawing return loose nodes that the caller owns, while AddObject
// also links the new body under the group. The child lookups test the stored kind before casting,
// because a first member can be a body or another group.
unsigned short CWNGShiki::GetIdentifyCode() { return WNGKind::kShiki; }

CWNGShiki::CWNGShiki() : volume(), direction() { foundation = WNGKind::kShiki; }

CWNGShiki::CWNGShiki(const CCoodinate& frame) : CWNGShiki() { direction = frame; }

CWNGShiki::CWNGShiki(const CWNGShiki& other)
    : CWNGFoundation(other), volume(other.volume), direction(other.direction) {}

CWNGShiki::~CWNGShiki() = default;

// Goes through the virtual DupObject, so a derived group that overrides DupObject is also copied
// correctly by code that knows only the tree base.
CWNGShiki* CWNGShiki::copy() const { return DupObject(); }

CWNGShiki* CWNGShiki::NewObject(const CCoodinate& frame) const { return new CWNGShiki(frame); }
CWNGShiki* CWNGShiki::NewObject() const { return new CWNGShiki(); }
CWNGShiki* CWNGShiki::DupObject() const { return new CWNGShiki(*this); }

CWNGBody* CWNGShiki::AddObject(const CCoodinate& frame) {
    CWNGBody* b = new CWNGBody(frame);
    // From here the group owns the body; the returned pointer is for use, not for deletion by the
    // caller's smart pointer.
    SetAsChild(b);
    return b;
}

CWNGBody* CWNGShiki::AddObject() {
    CWNGBody* b = new CWNGBody();
    SetAsChild(b);
    return b;
}

CWNGDrawing* CWNGShiki::MakeDrawing(unsigned short kind) const { return new CWNGDrawing(kind); }

CWNGBody* CWNGShiki::getChldBody() const {
    const CWNGFoundation* c = WNGCast<CWNGFoundation>(getChld());
    return c && c->getFoundation() == WNGKind::kBody ? WNGCast<CWNGBody>(getChld()) : nullptr;
}

CWNGShiki* CWNGShiki::getChldShiki() const {
    const CWNGFoundation* c = WNGCast<CWNGFoundation>(getChld());
    return c && c->getFoundation() == WNGKind::kShiki ? WNGCast<CWNGShiki>(getChld()) : nullptr;
}

// The sisters and the parent of a group are groups.
CWNGShiki* CWNGShiki::getForeShiki() const { return static_cast<CWNGShiki*>(getNext(kForward)); }
CWNGShiki* CWNGShiki::getBackShiki() const { return static_cast<CWNGShiki*>(getNext(kBackward)); }
CWNGShiki* CWNGShiki::getEldrShiki() const { return static_cast<CWNGShiki*>(getEldr()); }
CWNGShiki* CWNGShiki::getPrntShiki() const { return WNGCast<CWNGShiki>(getPrnt()); }
