// CTree: the node base of every structured object of the solid engine.
//
// A node knows its parent (prnt), its first child (chld) and its two
// neighbours in a circular ring of sisters (fore, back).  There is no
// container object: a parent's chld points into the ring of its children,
// that node is the eldest and the youngest is the eldest's back.  A node owns
// its children; destroying a node destroys its whole subtree and leaves its
// former parent and sisters consistent.
//
// The field order and the order of the virtual functions are a contract with
// the libraries that derive from this class: keep both as they are.
#pragma once

#include "solid/base/solid_export.h"

class SOLIDCORE_API CTree {
public:
    // Direction codes of getNext / getPrevious (and of the edge and planar
    // figure operations that pass them on).
    static constexpr int kForward = 24;
    static constexpr int kBackward = 40;
    // Link modes of CTree(CTree*, int).
    static constexpr int kLinkAsChild = 2;
    static constexpr int kLinkAsSister = 8;

    CTree();
    // A lone node, then linked to p: mode 2 as p's last child, mode 8 into
    // p's ring directly before p; any other mode or a null p leaves it alone.
    CTree(CTree* p, int mode);
    // A lone node holding a copy (each child's copy()) of every child of src.
    CTree(const CTree& src);
    CTree& operator=(const CTree&) = delete;

    // Virtual slots, in this order.
    virtual ~CTree();                         // deletes the children, then unlinks
    virtual CTree* GetVFore(int n) const;     // getFore(n)
    virtual CTree* GetVBack(int n) const;     // getBack(n)
    virtual CTree* GetVChld() const;          // chld
    virtual CTree* GetVPrnt() const;          // prnt
    virtual CTree* GetVEldr() const;          // eldest sister
    virtual void Reverse();                   // reverses the order of the children
    virtual CTree* copy() const;              // the base makes a new, empty CTree

    // Navigation.
    CTree* getChld() const { return chld; }
    CTree* getPrnt() const { return prnt; }
    // The neighbours in the ring, without a direction code.
    CTree* getForeLink() const { return fore; }
    CTree* getBackLink() const { return back; }
    // The parent's first child, or this node when it has no parent.
    CTree* getEldr() const;
    // 24: fore, 40: back, 0: this node, else null.
    CTree* getNext(int dir) const;
    // 40: fore, 24: back, else null.
    CTree* getPrevious(int dir) const;
    // n steps along fore (n < 0: along back), circling the ring.
    CTree* getFore(int n) const;
    CTree* getBack(int n) const;
    // 1 when this node is its parent's first child.
    int IsElder() const;
    CTree* SearchRoot();
    const CTree* SearchRoot() const;
    // Depth: 1 for a root.
    int CountFromRoot() const;
    // Number of all descendants, this node not counted.
    int CountTree() const;
    // Position (from 1) of child c; with c null the number of children;
    // 0 without children; -1 when c is not a child.
    int CountChildren(const CTree* c) const;
    // Position of s in the ring counting this node as 1 along fore; with s
    // null the size of the ring; -1 when s is not in the ring.
    int CountSister(const CTree* s) const;
    // The next sister; at the end of the ring and with n > 0 the first child
    // of the parent's GetForeAlongTree(n - 1).
    CTree* GetForeAlongTree(int n) const;
    // Pre-order successor, null after the last node of the tree.
    CTree* TraceTree() const;
    CTree* TraceTreeUp() const;

    // Linking; a null argument does nothing.
    // Splices p's whole ring directly before this node; the inserted nodes
    // take this node's parent.  Nothing happens when p's ring is this ring.
    void SetAsSister(CTree* p);
    // Appends p's ring after the last child.
    void SetAsChild(CTree* p);
    // SetAsChild(p) for a caller that knows p is not null, this node has no
    // children and this node is not in p's ring: p's ring is walked once
    // (not twice) and its size is returned.  The conditions are not
    // checked; with one of them broken the tree is torn.
    int AdoptRing(CTree* p);
    // Set one link only, for an algorithm that moves many rings between
    // parents and puts the parent links of their nodes right once at the
    // end (ChangeParentFor): until then a node's prnt may name its former
    // parent.  The caller keeps the tree whole by the time anything else
    // walks it.
    void SetParentLink(CTree* p) { prnt = p; }
    void SetChildLink(CTree* c) { chld = c; }
    // Unlinks the node from parent and sisters; it keeps its children.
    void Reset();
    // Moves the parent's chld on when this node is the first child.
    void Independent();
    // Sets prnt = p on every node of this node's ring.
    void ChangeParentFor(CTree* p);
    // Makes p the first child (appending it first when it is not a child).
    void ChangeElder(CTree* p);
    // Moves all children of t to the end of this node's children.
    void IncludeAsChild(CTree* t);
    // Moves all children of t into this ring directly before this node.
    void IncludeAsSister(CTree* t);
    // Clears chld when the first child no longer has this node as parent.
    void ReleaseIrregularChild();
    // Adopts the children of t without joining the sister rings.
    void Fusion(CTree* t);
    // Exchanges the fore links of this node and t (cuts one ring in two or
    // joins two rings); SwitchBackConnection is the mirror.
    void SwitchForeConnection(CTree* t);
    void SwitchBackConnection(CTree* t);
    // Exchanges the child lists of the two nodes.
    void SwapChildren(CTree* t);
    // Exchanges the places of the two nodes in their trees, each keeping its
    // children.  Nothing happens when one node is an ancestor of the other.
    void SwapTree(CTree* t);
    // Destroys every child.
    void DeleteChildren();

protected:
    // The two halves of a splice: fore = p and p's back = this; back = p and
    // p's fore = this.
    void setForeData(CTree* p);
    void setBackData(CTree* p);

private:
    void setChld(CTree* p) { chld = p; }
    void setPrnt(CTree* p) { prnt = p; }
    void setFore(CTree* p) { fore = p; }
    void setBack(CTree* p) { back = p; }
    // Exchanges this node's own fore and back.
    void ReverseSub();

    CTree* back;
    CTree* fore;
    CTree* prnt;
    CTree* chld;
};
