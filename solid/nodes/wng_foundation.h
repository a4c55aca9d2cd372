// CWNGFoundation: the base of every winged-edge and planar-figure node.
//
// Beside the tree links of CTree a node carries a work flag (scratch space
// of whichever algorithm runs: each algorithm sets the flags it reads
// first), a name, a text, its node kind (wng_kinds.h) and optional line and
// fill attributes.  A node without an attribute object of its own is a
// "slave" and takes the attributes of the nearest "master" above it.
//
// Ownership: a node owns its children (CTree) and its own border and
// fill-in objects.
//
// The field order and the order of the virtual functions are a contract with
// the libraries that derive from these classes: keep both as they are.
#pragma once

#include <typeinfo>

#include <cstdint>

#include "solid/boolean/boolean_kind.h"
#include "solid/nodes/node_attributes.h"
#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"
#include "solid/nodes/tree_node.h"
#include "solid/geometry/vector3.h"

class CCoodinate;
class CWNGBody;
class CWNGShiki;

class SOLIDCORE_API CWNGFoundation : public CTree {
public:
    // Modes of SearchNamedSister / SearchNamedChild.
    static constexpr unsigned char kNameContains = 0x11;
    static constexpr unsigned char kNameEquals = 0x12;
    static constexpr unsigned char kNameLacks = 0x21;
    static constexpr unsigned char kNameDiffers = 0x22;

    CWNGFoundation();
    // Copies flag, name, text, kind and the attribute values (into objects of
    // its own); the tree part copies the whole child subtree.
    CWNGFoundation(const CWNGFoundation& other);
    CWNGFoundation& operator=(const CWNGFoundation&) = delete;

    // Virtual slots, in this order (slots 1 to 6 come from CTree).
    ~CWNGFoundation() override;
    CWNGFoundation* copy() const override;
    virtual void setFoundation(unsigned short kind);
    // The boolean dispatch: a new node tree the caller owns, or null.  The
    // base gives null for every pair.
    virtual CWNGFoundation* BooleanOperation(Boolean kind, CWNGFoundation* other, int option);
    virtual CWNGFoundation* BooleanReverse(Boolean kind, CWNGShiki* first, int option);
    virtual CWNGFoundation* BooleanReverse(Boolean kind, CWNGBody* first, int option);
    // Extends *min and *max (componentwise; the caller initialises them) by
    // the positions below this node expressed in frame.  The base asks every
    // child in ring order.
    virtual void GetMinMaxBoxOf(const CCoodinate& frame, CVector* min, CVector* max) const;

    // Names and texts.
    CString& GetName() { return name; }
    const CString& GetName() const { return name; }
    void SetName(const CString& text) { name = text; }
    void SetName(const char* text) { name = text; }
    // Gives the name to every node that MakeListOfPosterity(kind) lists.
    void SetName(unsigned short kind, const CString& text);
    int HaveName() const { return name.IsEmpty() ? 0 : 1; }
    CString GetText() const { return text; }
    void SetText(const CString& t) { text = t; }
    // The name of the nearest node on the way up (this node first) that has
    // one; the root's (empty) name when none has.
    const CString& GetEffectiveName() const;

    // Flags.
    int getFlag() const { return flag; }
    void setFlag(int f) { flag = f; }
    void SwapFlag(CWNGFoundation* other);
    // Sets the flag of every node of the kind in the subtree (this node
    // included, nothing below such a node).
    void InitializeFlag(unsigned short kind, int value);
    // Numbers the same nodes in pre-order from first; returns the next number.
    int InitializeFlagNumbering(unsigned short kind, int first);

    unsigned short getFoundation() const { return foundation; }

    // Attributes.
    CBorder* GetBorder() const { return border; }
    CFillIn* GetFillIn() const { return fillIn; }
    int BorderIsSlave() const { return border ? 0 : 1; }
    int FillInIsSlave() const { return fillIn ? 0 : 1; }
    void SetBorderSlave();
    void SetFillInSlave();
    // Makes the node a master (an object of its own with colour 0, width 1,
    // solid line when it had none), then copies p's values when p is given.
    void SetBorderMaster(const CBorder* p = nullptr);
    // The same for the fill: white, transparency 100.
    void SetFillInMaster(const CFillIn* p = nullptr);
    // A master with p's values, or a slave when p is null.
    void SetBorder(const CBorder* p);
    void SetFillIn(const CFillIn* p);
    void SetBColor(std::uint32_t colour);
    void SetBWidth(unsigned char width);
    void SetBPattern(unsigned char pattern);
    void SetFColor(std::uint32_t colour);
    void SetFTransparency(unsigned char transparency);
    // The node's own values; on a slave the values a fresh master would have.
    std::uint32_t GetBColor() const;
    unsigned char GetBWidth() const;
    unsigned char GetBPattern() const;
    std::uint32_t GetFColor() const;
    unsigned char GetFTransparency() const;
    // The own object of the nearest master on the way up, or null.
    CBorder* GetEffectiveBorder() const;
    CFillIn* GetEffectiveFillIn() const;

    // Name searches.  SearchNamedSister tests this node, then walks the
    // sister ring (24 forward, 40 backward; any other direction tests this
    // node only) until it is back; the first node that passes, or null.
    CWNGFoundation* SearchNamedSister(const CString& text, unsigned char mode, int direction);
    CWNGFoundation* SearchNamedChild(const CString& text, unsigned char mode, int direction);
    // Depth-first, this node first: the first node of the kind whose name
    // contains (mode 1) or equals (other modes) the text.
    CWNGFoundation* SearchNamedData(unsigned short kind, const CString& text, int mode);
    // The same walk deleting the matching descendants; 1 when this node
    // itself matches (the caller deletes it), else 0.
    int DeleteNamedData(unsigned short kind, const CString& text, int mode);
    // First children (this node first) / parents to the first node of the
    // kind; null when the chain ends.
    CWNGFoundation* searchPosterity(unsigned short kind);
    CWNGFoundation* searchAncestor(unsigned short kind);

    // Lists.
    // Nodes of the kind in the subtree (this node included), not counting
    // below such a node.
    int countPosterity(unsigned short kind) const;
    // Descendants reachable through children of this node's own kind only.
    int countPosterity() const;
    // With out null: a new null-terminated block (release it with delete[])
    // of the nodes countPosterity(kind) counts, in pre-order; otherwise the
    // nodes are written from out on and the position after the last is
    // returned.
    CWNGFoundation** MakeListOfPosterity(unsigned short kind, CWNGFoundation** out = nullptr);
    const CWNGFoundation** MakeListOfPosterity(unsigned short kind, const CWNGFoundation** out = nullptr) const;
    // 1-based position of this node in a null-terminated list, 0 when absent.
    int SearchFromListOf(const CWNGFoundation* const* list) const;
    // Deletes every child whose flag equals the argument.
    void deleteNode(int flag_value);

    // Extreme start-vertex positions of the edges below along v (the first
    // one found on a tie); the zero vector without edges.
    CVector getMinimumInnerProductOf(const CVector& v) const;
    CVector getMaximumInnerProductOf(const CVector& v) const;

protected:
    int flag;
    CString name;
    CString text;
    unsigned short foundation;
    CBorder* border;
    CFillIn* fillIn;

private:
    bool NameMatches(const CString& t, unsigned char mode) const;
    CWNGFoundation* SearchNamedDataSub(unsigned short kind, const CString& t, int mode);
    int DeleteNamedDataSub(unsigned short kind, const CString& t, int mode);
    template <class Out>
    Out* ListPosterity(unsigned short kind, Out* out) const;
    template <class F>
    void ForEachOfKind(unsigned short kind, F f);
};

template <class F>
void CWNGFoundation::ForEachOfKind(unsigned short kind, F f) {
    if (foundation == kind) {
        f(this);
        return;
    }
    CTree* first = getChld();
    if (!first) return;
    // Children mostly are of this node's own class, which derives from
    // this one: those are told by their type alone.
    const std::type_info& own = typeid(*this);
    CTree* c = first;
    do {
        CTree* next = c->getNext(CTree::kForward);
        CWNGFoundation* n = typeid(*c) == own ? static_cast<CWNGFoundation*>(c) : dynamic_cast<CWNGFoundation*>(c);
        if (n) n->ForEachOfKind(kind, f);
        c = next;
    } while (c != first);
}

// Casts a tree link to a node class (null for a link of another class).
// Links mostly lead to nodes of exactly that class: those are told by their
// type alone, which costs far less than searching the class tree.
// The walks along rings cast at every step: the test of the type is made
// where the cast is asked, the search of the class tree out of line.
template <class T>
[[gnu::noinline]] T* WNGCastSearched(CTree* t) {
    return dynamic_cast<T*>(t);
}
template <class T>
[[gnu::always_inline]] inline T* WNGCast(CTree* t) {
    if (t && typeid(*t) == typeid(T)) [[likely]]
        return static_cast<T*>(t);
    return WNGCastSearched<T>(t);
}
template <class T>
[[gnu::always_inline]] inline const T* WNGCast(const CTree* t) {
    return WNGCast<T>(const_cast<CTree*>(t));
}
