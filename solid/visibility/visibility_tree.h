// CWNGBinary: a node of the visibility tree, the space partition by which
// the faces of a scene are painted back to front for hidden-surface
// drawing.
//
// Every node holds one face; the faces behind that face's plane form the
// node's rear branch (its children, first child first), the faces in front
// of it or on it its front branch (the sisters that follow it up to the end
// of its parent's child ring).  The root is a node without face whose
// children are the top-level front list.  The tree owns its nodes, not the
// faces.
//
// Building the tree changes the scene: a face that crosses the plane of
// another is divided by it (CWNGFace::DivideFace), and the pieces replace
// the face in its body.  So do faces of bodies added later.  The build runs
// on the caller's thread; the progress controller's message watching lets
// the caller's windows run meanwhile, and they must not touch the scene.
//
// Given an eye, each node knows whether the eye sees its face's front (1)
// or back (2); a drawing walk marks the nodes it has painted as used.  A
// back-to-front walk of a node N: when N's face turns its front to the eye,
// first its rear branch, then N, then the rest of its front list; when it
// turns its back, the other way round.
//
// The order of the virtual functions is a contract with the libraries that
// use this class: keep it as it is.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"
#include "solid/nodes/tree_node.h"

class CEye;
class CProcessControle;
class CWNGBody;
class CWNGFace;
class CWNGFoundation;

class SOLIDCORE_API CWNGBinary : public CTree {
public:
    // Visibility words.
    static constexpr int kFront = 1;
    static constexpr int kBack = 2;
    static constexpr int kUndetermined = 136;
    // Position code of makeAdditionalBrunch for a face not yet classified.
    static constexpr int kUnknown = 8;

    explicit CWNGBinary(CWNGFace* face = nullptr);
    // Copies face, visibility and use, and the whole subtree.
    CWNGBinary(const CWNGBinary& other);
    // Copying tree links would leave two nodes claiming one place.
    CWNGBinary& operator=(const CWNGBinary&) = delete;

    // Virtual slots, in this order.
    ~CWNGBinary() override;  // deletes the subtree
    CWNGBinary* GetVFore(int n) const override;
    CWNGBinary* GetVBack(int n) const override;
    CWNGBinary* GetVChld() const override;
    CWNGBinary* GetVPrnt() const override;
    CWNGBinary* GetVEldr() const override;
    void Reverse() override;
    CWNGBinary* copy() const override;

    // Navigation.
    // The first node of the rear branch.
    CWNGBinary* getREAR() const;
    // The first node of this node's list (the parent's first child).
    CWNGBinary* getROOT() const;
    // The parent when this node heads its list, else the preceding sister.
    CWNGBinary* getRVRS() const;
    // The next and previous sisters (ring links).
    CWNGBinary* getFRNT() const;
    CWNGBinary* getBACK() const;
    // 1 when a following sister exists and is not used.
    int haveFRNT() const;
    // 1 when a first child exists and is not used.
    int haveREAR() const;

    CWNGFace* getFace() const { return face; }
    void setFace(CWNGFace* f) { face = f; }
    int getVisibility() const { return visibility; }
    int isUsed() const { return use; }
    void setUsed() { use = 1; }
    void setNoUse() { use = 0; }
    void resetVisibility() { visibility = kUndetermined; }

    // Builds the tree under this root from all faces of the scene (nodes
    // the root held before are dropped).  Faces are sorted by area, largest
    // first, and crossing faces divided.  progress may be null; a cancel
    // it reports stops the partition where it is, leaving a valid tree that
    // is not fully partitioned.  Returns the number of pieces the divisions
    // added.
    int MakeBinaryTree(CWNGFoundation* scene, CProcessControle* progress);

    // The visibility of this node's face from the eye: 1 front, 2 back,
    // 136 for a node without face, a null eye or an unknown kind of eye.
    int setVisibility(const CEye* eye);
    // setVisibility and use 0 on this node, every following sister and all
    // their descendants.
    void InitializeForVisualize(const CEye* eye);
    // Sets use (0 or 1; other values are ignored) on the same nodes.
    void InitializeUseStatus(int use_value);
    // Sets use (0 or 1) on the nodes of this node's subtree and following
    // sisters whose face belongs to a body whose name contains the text.
    void SetUseStatusByName(int use_value, const CString& name);

    // Adds the faces of a body to the tree built under this node (normally
    // the root), dividing them where they cross a node's plane; returns the
    // number of nodes added.  The faces added sit at the ends of front
    // lists and rear branches.
    int makeAdditionalBrunch(CWNGBody* body);
    // Adds one face from this node on; code is its position against this
    // node's face (8 when not yet known).  Returns the nodes added.
    int makeAdditionalBrunch(CWNGFace* face, int code);
    // Removes the nodes of the body's faces added after this node.
    void deleteAdditionalBrunch(const CWNGBody* body);
    // 1 when a node after this one holds a face of the body, else 0.
    int haveAdditionalBrunch(const CWNGBody* body) const;

private:
    // The next sister, null at the end of the list.
    CWNGBinary* NextInList() const;
    int PlantBinaryTree(CWNGFoundation* scene);
    // Comb sort of the list from this node to last by face area, largest
    // first; returns the node now first.
    CWNGBinary* SortBinaryTree(CWNGBinary* last);
    int PruneBinaryTree(CProcessControle* progress);
    int CheckBinaryTree(CProcessControle* progress);
    int CutBrunchOf(CWNGBinary* node);

    CWNGFace* face;
    int visibility;
    int use;
};
