// The node classes of the interface library: one class derived from each
// node class of the solid engine that its algorithms grow (groups of
// bodies, bodies, faces, loops, edges and planar figures), each with one
// attribute carrier (solidlink/attributes/tov_attribute.h) after the whole
// base part.
//
// Every factory slot is overridden, so that every node an algorithm of the
// solid engine grows from one of these nodes is again one of these classes
// and carries the attributes of the node that grew it.  The classes add no
// virtual functions: their virtual tables keep the order of the base
// classes.  The engine library uses the classes directly (node kinds,
// attributes, SetAttrAll, and bodies it constructs and destroys itself);
// every other node tree the interface hands out is released through
// DeleteOnSolidlink00 (solidlink/to_records/tov_record_area.h).
//
// The constructors that take the address of a record pointer build a node
// from engine records (solidlink/from_records/) and leave the pointer on the
// cell after the record they consumed; the TranslateIntoTov members write a
// node back as records (solidlink/to_records/).
#pragma once

#include "engine/records/record_cell.h"
#include "solid/nodes/winged_edge.h"
#include "solidlink/attributes/tov_attribute.h"
#include "solidlink/base/solidlink_export.h"

class CWNGBodyTov;
class CWNGDrawingTov;
class CWNGEdgeTov;
class CWNGFaceTov;
class CWNGLoopTov;
class CWNGShikiTov;

class SOLIDLINK_API CWNGShikiTov : public CWNGShiki {
public:
    CWNGShikiTov();
    explicit CWNGShikiTov(const CCoodinate& frame);
    CWNGShikiTov(const CWNGShikiTov& other);
    // A group from a package whose byte 17 is exactly 1; anything else
    // throws CExceptTovToWing (lines 577 and 578).
    explicit CWNGShikiTov(const Cgyz** records);
    ~CWNGShikiTov() override;

    CWNGShiki* copy() const override;  // DupObject()
    CWNGShiki* NewObject(const CCoodinate& frame) const override;
    CWNGShiki* NewObject() const override;
    CWNGShiki* DupObject() const override;
    CWNGBody* AddObject(const CCoodinate& frame) override;  // a body, last member
    CWNGBody* AddObject() override;
    // A figure on the defaults (not this group's attribute).
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;

    const CTovAttribute& GetAttr() const { return attribute; }
    void SetAttr(const CTovAttribute& a);
    void SetAttr();  // back on the defaults
    // The same on the member bodies and groups, recursively; other members
    // (figures) are left alone.
    void SetAttrAll(const CTovAttribute& a);
    void SetAttrAll();

    // One node from the record at *records, placed in this group's tree:
    // planar records below the root tree's 2D figure (passed over outside a
    // root tree), polyline3d and hole3d faces into the first body, packages
    // of solid content as bodies of this group.  Null when nothing was
    // built; an end cell sets *records to null.
    CWNGFoundation* Distributer(const Cgyz** records);
    // The parts of the root tree this node belongs to (MakeRootForTov):
    // the 3D part, the 2D part and the 2D figure; null where the tree lacks
    // them.
    CWNGShikiTov* GetTov3D();
    CWNGShikiTov* GetTov2DOrg();
    CWNGDrawingTov* GetTov2D();

    // Appends the group's records at *index of *area (see
    // solidlink/to_records/tov_record_area.h).
    void TranslateIntoTov(Cgyz** area, long* index) const;

    // Plants (groups whose flag holds the plant code 0x1000 trunk, 0x2000
    // branch or 0x3000 leaf): this group, its sisters and, recursively, the
    // first member group of each take the attribute of their code.
    void SetAttributeForPlant(const CTovAttribute& trunk, const CTovAttribute& branch, const CTovAttribute& leaf);
    // A new area: a package head (byte 17 = 1, the defaults) and one line3d
    // per plant segment frame below this group.
    Cgyz* TranslateIntoTovForPlant() const;
    // Writes the line3d records of the segment frames of this group's tree
    // from cells[index] on (only counts them when cells is null); returns
    // the index after the last.
    long MakeNewPartOfPlant(Cgyz* cells, long index) const;

protected:
    CTovAttribute attribute;

private:
    long MakePartOfPlant(Cgyz* cells, long index) const;
};

class SOLIDLINK_API CWNGBodyTov : public CWNGBody {
public:
    CWNGBodyTov();
    explicit CWNGBodyTov(const CCoodinate& frame);
    // mode as for CWNGBody's copy (1: faces, vertex tree and canvases).
    CWNGBodyTov(const CWNGBodyTov& other, int mode = 1);
    // A body from a polyline3d, a hole3d or a package of them.
    explicit CWNGBodyTov(const Cgyz** records);
    ~CWNGBodyTov() override;

    CWNGBody* copy() const override;  // DupObject(1)
    CWNGBody* NewObject(const CCoodinate& frame) const override;
    CWNGBody* NewObject() const override;
    CWNGBody* DupObject(int mode = 1) const override;
    CWNGShiki* MakeShiki(const CCoodinate& frame) const override;
    CWNGShiki* MakeShiki() const override;
    CWNGFace* AddObject(const CCoodinate& frame) override;  // a face, last child
    CWNGFace* AddObject() override;
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;

    const CTovAttribute& GetAttr() const { return attribute; }
    void SetAttr(const CTovAttribute& a);
    void SetAttr();
    // The same on the faces, their loops and edges.
    void SetAttrAll(const CTovAttribute& a);
    void SetAttrAll();

    void TranslateIntoTov(Cgyz** area, long* index) const;

protected:
    CTovAttribute attribute;
};

class SOLIDLINK_API CWNGFaceTov : public CWNGFace {
public:
    CWNGFaceTov();
    explicit CWNGFaceTov(const CCoodinate& frame);
    CWNGFaceTov(const CWNGFaceTov& other);
    // A face from a polyline3d (one loop) or a hole3d (its loops), with
    // new vertices below root.
    CWNGFaceTov(const Cgyz** records, CWNGVertex* root);
    ~CWNGFaceTov() override;

    CWNGFace* copy() const override;  // DupObject()
    CWNGFace* NewObject(const CCoodinate& frame) const override;
    CWNGFace* NewObject() const override;
    CWNGFace* DupObject() const override;
    CWNGLoop* AddObject() override;  // a loop, last child
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;
    // A new empty canvas with this face's attribute; the previous canvas
    // goes to *old, or is deleted when old is null.
    CWNGDrawing* MakeDrawing(CWNGDrawing** old) override;

    const CTovAttribute& GetAttr() const { return attribute; }
    void SetAttr(const CTovAttribute& a);
    void SetAttr();
    // The same on the loops and their edges.
    void SetAttrAll(const CTovAttribute& a);
    void SetAttrAll();

    void TranslateIntoTov(Cgyz** area, long* index) const;

protected:
    CTovAttribute attribute;
};

class SOLIDLINK_API CWNGLoopTov : public CWNGLoop {
public:
    CWNGLoopTov();
    CWNGLoopTov(const CWNGLoopTov& other);
    // A loop from a polyline3d; any other record throws CExceptTovToWing
    // (line 1431).
    CWNGLoopTov(const Cgyz** records, CWNGVertex* root);
    ~CWNGLoopTov() override;

    CWNGLoop* copy() const override;  // DupObject()
    CWNGLoop* NewObject() const override;
    CWNGLoop* DupObject() const override;
    CWNGEdge* AddObject(CWNGVertex* v) override;  // an edge from v, last child
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;

    const CTovAttribute& GetAttr() const { return attribute; }
    void SetAttr(const CTovAttribute& a);
    void SetAttr();
    // The same on the edges.
    void SetAttrAll(const CTovAttribute& a);
    void SetAttrAll();

    void TranslateIntoTov(Cgyz** area, long* index) const;

protected:
    CTovAttribute attribute;
};

class SOLIDLINK_API CWNGEdgeTov : public CWNGEdge {
public:
    explicit CWNGEdgeTov(CWNGVertex* start = nullptr);
    // The partner of e (see CWNGEdge).
    explicit CWNGEdgeTov(CWNGEdge* e);
    CWNGEdgeTov(const CWNGEdgeTov& other);
    // An edge from a line3d cell, starting at a new vertex below root; any
    // other cell throws CExceptTovToWing (line 1594).
    CWNGEdgeTov(const Cgyz** records, CWNGVertex* root);
    ~CWNGEdgeTov() override;

    CWNGEdge* copy() const override;  // DupObject()
    CWNGEdge* HalfObject() override;
    CWNGEdge* NewObject(CWNGVertex* start) const override;
    CWNGEdge* DupObject() const override;
    CWNGLoop* MakeLoop() const override;
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;

    const CTovAttribute& GetAttr() const { return attribute; }
    void SetAttr(const CTovAttribute& a);
    void SetAttr();

    void TranslateIntoTov(Cgyz** area, long* index) const;

protected:
    CTovAttribute attribute;
};

class SOLIDLINK_API CWNGDrawingTov : public CWNGDrawing {
public:
    // The greatest distance between an arc and the chords that replace it,
    // in drawing units (1.0 at start; not checked).
    static double ChordTolerance;
    static double GetChordTolerance() { return ChordTolerance; }
    static void SetChordTolerance(double t) { ChordTolerance = t; }

    explicit CWNGDrawingTov(unsigned short kind = 0x880);
    CWNGDrawingTov(const CWNGDrawingTov& other);  // deep copy
    explicit CWNGDrawingTov(const CWNGDrawingTov* p);  // node data, no children
    // A figure of the kind from the record at *records: 0x883 and 0x884 from
    // a polyline, line or circle, 0x885 from an extpoly, 0x886 from a
    // package; other kinds convert nothing and leave the pointer.
    CWNGDrawingTov(const Cgyz** records, unsigned short kind);
    ~CWNGDrawingTov() override;

    CWNGDrawing* copy() const override;  // DupObject()
    CWNGDrawing* NewObject(unsigned short kind) const override;
    CWNGDrawing* DupObject() const override;
    // p must be a CWNGDrawingTov; any other figure throws the plain text
    // "引数が不適切です。".
    CWNGDrawing* DupObject(const CWNGDrawing* p) const override;
    CWNGFace* MakeFace(const CCoodinate& frame) const override;
    CWNGLoop* MakeLoop() const override;

    const CTovAttribute& GetAttr() const { return attribute; }
    void SetAttr(const CTovAttribute& a);
    void SetAttr();
    // The same on the child figures (point nodes included), recursively.
    void SetAttrAll(const CTovAttribute& a);
    void SetAttrAll();

    void TranslateIntoTov(Cgyz** area, long* index) const;

protected:
    CTovAttribute attribute;

private:
    // One figure from the record at *records (polylines, extpolys,
    // packages); null when the record gives none.  An end cell sets
    // *records to null.
    static CWNGDrawingTov* Distributer(const Cgyz** records);
    // Fill this figure from a record; each returns the cell after it.
    const Cgyz* ConvertPolyline(const Cgyz* head);
    const Cgyz* ConvertCircle(const Cgyz* head);
    const Cgyz* ConvertExtPoly(const Cgyz* head);
    const Cgyz* ConvertPackage(const Cgyz* head);
    // Appends the chord points of an arc element (its two cells) in travel
    // order, without the last one.
    void AddArc(const Cgyz* first, const Cgyz* second);
    // Moves the point nodes of a temporary figure to the end of this one.
    void TakeNodes(CWNGDrawing* from);
};

// The attribute carrier of a node of one of the six classes; null for any
// other node.
SOLIDLINK_API const CTovAttribute* GetTovAttribute(const CWNGFoundation* node);
