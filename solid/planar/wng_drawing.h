// CWNGDrawing: a node of a planar figure (kinds 0x881 to 0x888, wng_kinds.h)
// in the x-y plane of some frame: point nodes, point figures, polylines,
// polygons, annuli (outer rim first, then holes), figure groups, canvases
// (the figures attached to a face) and information nodes (on which solid
// edge and faces a point lies).
//
// Algorithms make new figure, face and loop nodes only through the factory
// slots of the node they work on, so a derived family gets its own classes.
// The caller that receives a figure owns it; a canvas is owned by its face.
// Point coordinates are rounded to the figure unit, 10 to the minus exponent
// of CWNGDrawing::Tolerance (4 by default).
#pragma once

#include "solid/geometry/plane_point.h"
#include "solid/base/solid_export.h"
#include "solid/base/tolerance.h"
#include "solid/geometry/vector3.h"
#include "solid/nodes/wng_foundation.h"

class CCoodinate;
class CPlane;
class CWNGBody;
class CWNGEdge;
class CWNGFace;
class CWNGLoop;
class CWNGVertex;

class SOLIDCORE_API CWNGDrawing : public CWNGFoundation {
public:
    // The process-wide tolerance of planar figures (exponent 4).
    static Dif::CError Tolerance;

    // Extreme-point marks of setPolyMinMax in `work`.
    static constexpr short kLeastX = 1;
    static constexpr short kGreatestX = 2;
    static constexpr short kLeastY = 4;
    static constexpr short kGreatestY = 8;
    // `work` of an information node.
    static constexpr short kInsideEdge = 3;
    static constexpr short kAtVertex = 4;

    static unsigned short GetIdentifyCode();  // 0x880, the family code
    // The figure unit: 10 to the minus exponent of Tolerance.
    static double GetUnit();

    // A node of the kind (0x880, the default, leaves the kind unset).
    explicit CWNGDrawing(unsigned short kind = 0x880);
    // A deep copy (children through their copy slot); a canvas copy belongs
    // to no face.
    CWNGDrawing(const CWNGDrawing& other);
    // The node data of p (kind, name, text, payload, attributes), no children.
    explicit CWNGDrawing(const CWNGDrawing* p);
    // A canvas is first detached from its face.
    ~CWNGDrawing() override;

    // Virtual slots.
    void Reverse() override;
    CWNGDrawing* copy() const override;  // DupObject()
    void setFoundation(unsigned short kind) override;
    virtual CWNGDrawing* NewObject(unsigned short kind) const;
    virtual CWNGDrawing* DupObject() const;
    virtual CWNGDrawing* DupObject(const CWNGDrawing* p) const;
    virtual CWNGFace* MakeFace(const CCoodinate& frame) const;
    virtual CWNGLoop* MakeLoop() const;

    // Navigation (the tree links themselves).
    CWNGDrawing* getForeDraw() const;
    CWNGDrawing* getBackDraw() const;
    CWNGDrawing* getChldDraw() const;
    CWNGDrawing* getPrntDraw() const;
    CWNGDrawing* getEldrDraw() const;
    // 24 the next node, 40 the previous one, 0 this node, else null.
    CWNGDrawing* getNextDraw(int dir) const;

    // Point nodes.
    XY getXY(int dir = 0) const;  // 24: the next node's point
    // 24: next point minus this one; 40: this minus next; else (0, 0).
    XY makeXY(int dir) const;
    XY midXY() const;
    double GetX() const { return payload.xy.x; }
    double GetY() const { return payload.xy.y; }
    void SetXY(const XY& p) { payload.xy = p; }
    void SetXY(double x, double y) { payload.xy = XY{x, y}; }
    CVector GetVector(double z) const { return CVector(payload.xy.x, payload.xy.y, z); }
    void GetVector(CVector& v) const {
        v.x = payload.xy.x;
        v.y = payload.xy.y;
    }
    short GetFlgP() const { return flgP; }
    void SetFlgP(short f) { flgP = f; }
    void SwapFlgP(CWNGDrawing* other);

    // Figures (kinds 0x882 to 0x886).
    short GetDirection() const { return payload.attr.direction; }
    void SetDirection(short d);  // stores the sign of d
    short getLook() const { return payload.attr.look; }
    void setLook(short v) { payload.attr.look = v; }
    short getLayer() const { return payload.attr.layer; }
    void setLayer(short v) { payload.attr.layer = v; }
    short getGroup() const { return payload.attr.group; }
    void setGroup(short v) { payload.attr.group = v; }

    double getValue() const { return value; }
    void setValue(double v) { value = v; }
    short getWork() const { return work; }
    void setWork(short w) { work = w; }

    // Information nodes.
    CWNGEdge* GetOriginalEdgeOfInformation() const { return payload.info.edge; }
    void SetOriginalEdgeOfInformation(CWNGEdge* e) { payload.info.edge = e; }
    CWNGFace* GetFrontFaceOfInformation() const { return payload.info.front; }
    void SetFrontFaceOfInformation(CWNGFace* f) { payload.info.front = f; }
    CWNGFace* GetRearFaceOfInformation() const { return payload.info.rear; }
    void SetRearFaceOfInformation(CWNGFace* f) { payload.info.rear = f; }
    // The face of the nearest canvas among this node and its ancestors.
    CWNGFace* GetFaceOfCanvas() const;

    // Building figures.
    // A point node at p rounded to the figure unit: after this point node,
    // or at the end of this point figure, polyline or polygon.  Other kinds
    // raise "このオブジェクト下には頂点は作れない".
    CWNGDrawing* AddNode(const XY& p, short flg = 1);
    // A polygon holding the ring p, inserted as the sister before this node.
    CWNGDrawing* CreateNewPolygon(CWNGDrawing* p);
    // Only on a point node (else null): a new information node as its child.
    CWNGDrawing* SetInformation(CWNGEdge* e, double v, CWNGFace* front, CWNGFace* rear);
    // Front: the face of e; rear: the face of e's partner (null without one).
    CWNGDrawing* SetInformation(CWNGEdge* e, double v);
    // *out := a new figure group holding this figure in annulus form.
    void MakeTempolaryGroupForBoolean(CWNGDrawing** out) const;
    // Appends to target a copy of every topmost node of the kind below.
    void CopyAppointedDrawing(CWNGDrawing* target, unsigned short kind) const;
    // Polygon (not a hole) into an annulus with the points as its one rim;
    // groups and canvases convert each child.
    void TransformPolygonIntoAnnulus();
    // After the points of a polygon were reversed: each information node
    // moves one point back, so it stays on the start point of its edge.
    void ReverseInformation();

    // Whole-figure services.
    double GetArea() const;
    void SetDirection();  // measures polygons (each child of a collection)
    CWNGDrawing* GetMaximumPolygon(short dir) const;
    void setPolyMinMax(XY* min, XY* max);
    int SetMinMax(XY* min, XY* max);
    void getPolyMinMax(XY* min, XY* max) const;
    void ResetMinMax(CWNGDrawing* other);
    int DeletePolygonThatFlagIs(int flag_value);
    void DeleteHoleOfAnnulus();

    // Conversion into a body; the figure lies in the plane of frame c.
    CWNGLoop* TranslateIntoLoop(CWNGVertex* root, const CCoodinate& c) const;
    CWNGFace* TranslateIntoFace(CWNGVertex* root, const CCoodinate& c) const;
    void TranslateIntoFace(CWNGBody* b, const CCoodinate& c) const;
    void TranslateIntoFace(CWNGBody* b) const;

    // Rim cleaning: zero-length edges (both coordinate differences below
    // 0.0005) and folded or straight-through middle nodes.  p is the start
    // node the caller holds (null: the first node); the result is p moved
    // back past deleted nodes, or null when the rim degenerates.
    CWNGDrawing* DeleteZeroRim(CWNGDrawing* p);
    CWNGDrawing* DeleteFoldingRim(CWNGDrawing* p);
    CWNGDrawing* CheckZeroAndFolding(CWNGDrawing* p);

    // Positions.  Point codes: 1 inside, 2 outside, 4 on the boundary, 0
    // undetermined.  Edges starting at a node whose flag equals key are left
    // out (key 255: none).
    int PolygonIncludePointOf(const XY& q, int key, double* dist = nullptr);
    int IncludePointOf(const XY& q);
    int checkLinePosition(const XY& a, const XY& b, int key);
    int CheckPolygonPosition(CWNGDrawing& other, int key);
    // Polygon codes: 1 the other lies inside this one, 2 this one inside the
    // other, 3 crossing, 8 apart, else 4 or 0 from the point tests.
    int WhereIsPolygon(CWNGDrawing* other);
    int HaveCorrelationTo(CWNGDrawing& other);
    // Re-knits both rims at the first crossing it finds.
    int PolygonsAreCrossing(CWNGDrawing* other);
    int CheckPositionOf(CWNGDrawing* other);
    int AreCongruity(CWNGDrawing* other);

    // Crossings of rims.  Direction codes 24 forward, 40 backward, 0 here.
    unsigned short GetCross(CWNGDrawing* d, XY* x);
    unsigned short GetPosition(CWNGDrawing* d);
    void MakeCrossingNode(CWNGDrawing* other);
    int RimsAreCrossing(CWNGDrawing* d, CWNGDrawing** xs, CWNGDrawing** xd);
    int RimsAreCrossing(CWNGDrawing* d);
    void makeCrossingXY(int dir, int at, XY* out);
    int TraceRim(CWNGDrawing* d, unsigned char at_s, unsigned char at_d);
    unsigned short ChaseRimOnSameRim(CWNGDrawing* d, unsigned char dir_s, unsigned char dir_d, unsigned short code);
    void SetSelfCross();
    void CheckNecessity();
    void UntieTangledPolygon();

    // Planar booleans.  Status word: bits 12-15 relation of the outer rims
    // (0x1000 apart, 0x2000 the second inside the first, 0x4000 the first
    // inside the second, 0x8000 crossing), lower fields rims against holes
    // and holes against holes (1 apart, 2 the other inside, 4 inside the
    // other, 8 crossing).  A second operand passed by pointer to pointer is
    // consumed and the pointer cleared.
    CWNGDrawing* MakeBoolean(Boolean kind, CWNGDrawing* other, int no_clean, int remove_mid, unsigned short* status);
    void DoBoolean(CWNGDrawing** other, Boolean kind, int no_clean);
    double Normalize();
    void Normalize(double s, const XY& c);
    void Restorize(double s, const XY& c);
    void RoundBy(double unit);
    unsigned short OrOperationGroup(CWNGDrawing** other, int no_clean);
    unsigned short AndOperationGroup(CWNGDrawing** other, int no_clean);
    unsigned short SubtractOperationGroup(CWNGDrawing** other, int no_clean);
    unsigned short OrOperationAnnulus(CWNGDrawing** other, int no_clean);
    unsigned short AndOperationAnnulus(CWNGDrawing** other, int no_clean);
    unsigned short SubtractOperationAnnulus(CWNGDrawing** other, int no_clean);
    void TranslateNegativeGroup(XY least, XY greatest);
    unsigned short FusionTwoRims(CWNGDrawing* other, int flag_to_delete);
    unsigned short RelationBetweenRimAndRim(CWNGDrawing* other);
    unsigned short RelationBetweenRimAndHole(CWNGDrawing* p1, CWNGDrawing* p2);
    unsigned short RelationBetweenHoleAndHole(CWNGDrawing* p1, CWNGDrawing* p2);
    void BrushupPolySilhouetteFigure();
    CWNGDrawing* BrushupSubSilhouetteFigure(CWNGDrawing* p, int mode);
    void RestructurePolySilhouetteFigure();
    // Exchanges bit (2 << s) with bit (4 << s).
    static void ReplaceINwithOUT(unsigned short& w, unsigned char s);
    // Exchanges the fields at bits 4-7 and 8-11.
    static void ReplaceRHwithHR(unsigned short& w);

    // Selection by regions: a = 1 keeps what lies inside, 2 what lies
    // outside; b = 2 leaves pieces of polylines along the boundary out.
    CWNGDrawing* SelectDrawing(CWNGDrawing* f, int a, int b);
    CWNGDrawing* ClassifyPolyLineByPosition(CWNGDrawing* l, int on_boundary);
    CWNGDrawing* makePolyLine(CWNGDrawing* first, CWNGDrawing* end);
    int MakeNodeOnPolyline(CWNGDrawing* l);
    int MakeNodeOnLine(CWNGDrawing* s);

    // Shape makers (on a point figure, polyline or polygon).
    void SetSegment(XY a, XY b);
    void SetSquere(double x1, double y1, double x2, double y2);
    void SetNodes(int count, const XY* points, int check);
    void SetCircle(XY centre, XY v, int divisions, unsigned char mode);
    void SetCrescent(XY centre, XY v, XY w, double tolerance, unsigned char mode);
    void SetKobanngata(XY p1, XY p2, double radius, int divisions, unsigned char mode);
    CWNGDrawing* MakePoints(double spacing);
    void DeleteOverlappedPoints(double distance);
    void DeleteMidPointOnLine();
    double GetDistance(XY p);
    CWNGDrawing* SearchNearestEdge(XY p, double* distance);
    CWNGDrawing* GetMaximumPoint(XY direction);
    void Debug();

    // Offsets and division.
    CWNGDrawing* MakeOffsetSquere(double left, double bottom, double right, double top);
    CWNGDrawing* MakeOffsetLine(int delete_holes);
    CWNGDrawing* MakeOffsetLine(double width, int delete_holes, unsigned char corner, double tolerance);
    void transformPolygonIntoPolyline();
    void transformPolylineIntoPolygon();
    void JoinRelatedPolylines();
    CWNGDrawing* DividePolygonByPolylines(CWNGDrawing* f);
    CWNGDrawing* DividePolygonByPolyline(CWNGDrawing* l);
    int DividePolygonByLine(XY a, XY b, CWNGDrawing** first, CWNGDrawing** second);
    CWNGDrawing* GetNodeOnHalfLine(XY origin, XY through);
    short CheckPosition(XY a, XY b);
    void TransformAnnulusIntoPolygon();

    // Figures carried into other frames, canvases and edge information.
    CWNGDrawing* MakeSilhouette(const CCoodinate& source, const CCoodinate& target, int mode);
    CWNGFace* MakeSilhouette(const CCoodinate& source, const CCoodinate& target, CWNGVertex* holder, int mode);
    CWNGLoop* MakeSilhouette(const CCoodinate& source, const CVector& point, const CVector& normal,
                             const CVector& direction, CWNGVertex* holder);
    CWNGDrawing* MakeTraceDrawing(CWNGFace* source, CWNGFace* target, int store);
    CWNGDrawing* ProjectTo(const CCoodinate& target, const CCoodinate& source, int mode);
    CWNGDrawing* SetNewDrawingWithCheck(CWNGDrawing* f);
    CWNGDrawing* SetTopDrawing(CWNGFace* f);
    void SetTopOfDrawing(CWNGFace* f);
    CWNGFace* SetFaceOfCanvas(CWNGFace* f);
    void SetFaceOfInformation(void (CWNGDrawing::*op)(CWNGFace*), CWNGFace* f);
    void SetFaceOfInformationByOriginalEdge(CWNGFace* unused);
    void SetInformationPointer(CWNGFace* front, CWNGFace* rear, CWNGEdge* edge);
    void DeleteInformation();
    void SwapInformation(CWNGDrawing* other);
    void ImportRearFaceOfInformationFrom(CWNGDrawing* other, Boolean kind, int decision);

    // Boolean dispatch: with another planar figure, the planar boolean
    // (no_clean 1, remove_mid 1); null for any other node.
    CWNGFoundation* BooleanOperation(Boolean kind, CWNGFoundation* other, int option) override;
    // Unites every pair of annuli below that merge into one, until no pair
    // does.
    void MakeUnionTotal();

    // Sections of bodies.  On a figure group: appends the segment from the
    // start of e to the start of e2 (the next edge), drawn in p's frame.
    void MakeIntersectionListSub(CWNGEdge* e, CWNGEdge* e2, const CPlane& p, CWNGFace* face, CWNGFace* other);
    // Knits the segments of this group end to end through their edges into
    // closed polygons (holes into annuli); loose segments are deleted.
    void MakeIntersectionKnit();
    // On a polygon being knitted: appends continuing segments taken from
    // rest; 1 when the polygon closed, else 0.
    int MakeIntersectionKnitSub(CWNGDrawing* rest);
    // Makes the clockwise polygons of this group holes of the
    // counter-clockwise ones containing them; 1 when there were any.
    int MakeAnnulusIfItNeed();
    // 1 when a topmost polygon below has direction -1.
    int ThereAreReversePolygon();

    // Side of a line (through point along direction, in this figure's
    // plane): 1 on it, 2 right, 4 left, 6 both sides.
    void checkPoint(const CVector& point, const CVector& direction);
    void checkPoints(const CVector& point, const CVector& direction);
    int checkJudges();
    int checkDrawing(const CVector& point, const CVector& direction);

protected:
    // Inserts node after this point node or at the end of this point figure,
    // polyline or polygon; other kinds raise "このオブジェクト下には追加できない".
    void AddNode(CWNGDrawing* node);

    union Payload {
        XY xy;  // point node
        struct {
            CWNGFace* front;
            CWNGFace* rear;
            CWNGEdge* edge;
        } info;  // information node
        struct {
            short direction;
            short look;
            short layer;
            short group;
        } attr;          // point figure, polyline, polygon, annulus, group
        CWNGFace* face;  // canvas
    };

    Payload payload;
    short flgP;
    short work;
    double value;

private:
    friend class CWNGFace;
    CWNGDrawing* SelectDrawingByAnnulus(CWNGDrawing* f, int a, int b);
    short SetPolygonDirection();
    CWNGDrawing* HavePolygon();
    void SetInkForCopyConstructer(const CWNGDrawing& p);
    void ClearPayload();
    // A canvas leaves its face (the face forgets it).
    void LeaveFace();
};
