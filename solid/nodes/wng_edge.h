// CWNGEdge: one side of a segment in a loop (kind 0x200).
//
// An edge stores only its start vertex; it ends where the next edge of its
// loop ring starts.  Its partner ("half") is the edge of the neighbouring
// face running along the same segment the other way; a body is closed when
// every edge has one.  Neither link is owned.  Direction codes: 24 forward
// (the end, the next edge), 40 backward (the start, the previous edge).
#pragma once

#include "solid/base/solid_export.h"
#include "solid/geometry/vector3.h"
#include "solid/nodes/wng_foundation.h"

class CCoodinate;
class CWNGDrawing;
class CWNGLoop;
class CWNGVertex;

class SOLIDCORE_API CWNGEdge : public CWNGFoundation {
public:
    static constexpr int kForward = 24;
    static constexpr int kBackward = 40;

    static unsigned short GetIdentifyCode();

    explicit CWNGEdge(CWNGVertex* start = nullptr);
    // The partner of e: starts at e's end vertex; e and the new edge are
    // linked as partners both ways.
    explicit CWNGEdge(CWNGEdge* e);
    // No start vertex, no partner, visibility and flag 0.
    CWNGEdge(const CWNGEdge& other);
    // Clears the partner's link to this edge, so that the partner is open.
    ~CWNGEdge() override;
    CWNGEdge* copy() const override;  // DupObject
    void GetMinMaxBoxOf(const CCoodinate& frame, CVector* min, CVector* max) const override;

    // Factory slots.
    virtual CWNGEdge* HalfObject();  // the partner, linked both ways
    virtual CWNGEdge* NewObject(CWNGVertex* start) const;
    virtual CWNGEdge* DupObject() const;
    virtual CWNGLoop* MakeLoop() const;
    virtual CWNGDrawing* MakeDrawing(unsigned short kind) const;

    // Navigation.
    CWNGEdge* getForeEdge() const;
    CWNGEdge* getBackEdge() const;
    CWNGEdge* getEldrEdge() const;
    CWNGLoop* getPrntLoop() const;
    // 24 the next edge, 40 the previous one, 0 this edge, else null.
    CWNGEdge* getNextEdge(int dir) const;
    // 40 the next edge, 24 the previous one, else null.
    CWNGEdge* getPreviousEdge(int dir) const;

    CWNGVertex* getSttVrtx() const { return sttVrtx; }
    CWNGVertex* getEndVrtx() const;
    // 24 the end vertex, 40 the start vertex, else null.
    CWNGVertex* GetVrtx(int dir) const;
    // Sets the start vertex; returns the previous one.
    CWNGVertex* SetVrtx(CWNGVertex* v);
    // 24 end minus start, 40 start minus end, else (and for a missing
    // vertex) the zero vector.
    CVector MakeVector(int dir) const;

    CWNGEdge* GetHalf() const { return half; }
    // Makes p this edge's partner and this edge p's partner (p may be null);
    // returns this edge's previous partner, whose own link is left as it is.
    CWNGEdge* SetHalf(CWNGEdge* p);
    // Ring links only: e becomes the next (previous) edge of this one.
    void setHalfForeData(CWNGEdge* e);
    void setHalfBackData(CWNGEdge* e);
    int getVisibility() const { return visibility; }
    void setVisibility(int v) { visibility = v; }

    // Splits the edge at v: a copy of this edge (DupObject) starting at v
    // follows it in the ring; mode 1 splits the partner too and re-pairs the
    // pieces.  Returns the new edge.
    CWNGEdge* MakeNewEdge(CWNGVertex* v, int mode);
    // The same at a new vertex at p (rounded), appended to root.
    CWNGEdge* MakeNewEdge(const CVector& p, CWNGVertex& root, int mode);
    // Walks the fan around the end (24) or start (40) vertex from this edge:
    // 1 when target is met, 0 when the walk comes back, -1 when a partner is
    // missing on the way.
    int SearechAroundVrtx(CWNGEdge* target, int dir, unsigned char turn);
    // Turn 2 first, then turn 1 (-1 becomes 0).
    int SearechAroundVrtx(CWNGEdge* target, int dir);

    // Pairs this edge with p: 1 when nothing changed (also when the two
    // became partners), 0 when a longer edge was divided.
    int Condense(CWNGEdge* p);

    // The combined plane position code of the start vertex and of the end
    // vertex (their flags, set by CWNGBody::CheckVrtxInBody); stored in
    // this edge's flag.
    int CheckEdgeInBody();

    // Silhouettes (shaping/): from this silhouette edge, the loop along the
    // rim between faces of different flags, over copies of the rim vertices
    // appended to vertices.
    CWNGLoop* chaseSilhouetteEdge(CWNGVertex* vertices);
    // This edge seen in frame, as a two-point line figure.
    CWNGDrawing* MakeLine(const CCoodinate& frame);

protected:
    // Divides this (the longer) edge at the far end of p (code 40: p's
    // start, 24: p's end) and pairs the pieces.
    void CondenseDivide(CWNGEdge* p, int code);

    CWNGVertex* sttVrtx;
    CWNGEdge* half;
    int visibility;

private:
    void SetHalfSub(CWNGEdge* p) { half = p; }
};
