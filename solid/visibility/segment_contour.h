// Editable 3D contours: CSegLineCon holds a list of points and a list of
// segments that refer to the points by index; each segment (CSegLine) may
// carry a pen of its own and a sub-contour hanging from it, so contours
// form a tree (a contour hangs from at most one segment, which owns it).
// A segment or point is picked with the model line under the cursor (the
// eye's back-projection of a picture point, CEye::translateIntoWorld).
//
// Copies are deep: a copied segment owns a copy of its pen and sub-contour,
// a copied contour copies its segments and is a top contour.
#pragma once

#include <cstdint>
#include <vector>

#include "solid/base/solid_export.h"
#include "solid/geometry/line3.h"
#include "solid/geometry/vector3.h"
#include "solid/nodes/node_attributes.h"

class CSegLineCon;

class SOLIDCORE_API CSegLine {
public:
    // Types of GetType.
    static constexpr unsigned short kEmpty = 0;
    static constexpr unsigned short kPoint = 1;
    static constexpr unsigned short kSegment = 2;

    CSegLine();  // both ends -1, no pen, no sub-contour
    CSegLine(const CSegLine& other);
    CSegLine& operator=(const CSegLine& other);
    virtual ~CSegLine();

    // Both ends -1; the pen and the sub-contour are deleted.
    void Reset();
    // -1 for one end clears the other as well.
    void SetStt(int i);
    void SetEnd(int i);
    void SetBoth(int start, int end_point);
    int GetStt() const { return stt; }
    int GetEnd() const { return end; }
    CBorder* GetpPen() const { return pen; }
    CSegLineCon* GetpChld() const { return chld; }
    // 0 both ends unset, 1 a point (both ends the same), 2 a segment.
    unsigned short GetType() const;

    // Makes or updates the own pen (values through the attribute checks);
    // without arguments the own pen is deleted.
    void SetPen(unsigned char pattern, unsigned char width, std::uint32_t colour);
    void SetPen();

    // Attaches c (detaching it from a segment it hung from) and returns the
    // previous sub-contour, detached but not deleted: the caller owns it.
    // Nothing happens, and null is returned, when c is already attached.
    // A contour that holds this segment (directly or below) is refused:
    // null, nothing changes.
    CSegLineCon* SetpChld(CSegLineCon* c);
    // A new empty sub-contour in place of the current one (deleted).
    CSegLineCon* MakeChld();
    // Detaches and deletes the sub-contour.
    void DelChld();

private:
    friend class CSegLineCon;

    int stt;
    int end;
    CBorder* pen;
    CSegLineCon* chld;
};

class SOLIDCORE_API CSegLineCon {
public:
    CSegLineCon();  // empty, standard pen (pattern 1, width 1, colour 0)
    CSegLineCon(const CSegLineCon& other);
    CSegLineCon& operator=(const CSegLineCon& other);
    // Deletes the segments and detaches from the parent segment.
    virtual ~CSegLineCon();

    // Deletes every segment (pens and sub-contours included) and point;
    // drawing number -1, radius 0; the standard pen stays.
    void Reset();

    int GetNumberOfSegments() const { return static_cast<int>(segments.size()); }
    int GetNumberOfPoints() const { return static_cast<int>(points.size()); }
    int GetDrawingNumber() const { return drawing_number; }
    void SetDrawingNumber(int n) { drawing_number = n; }
    int GetRadius() const { return radius; }
    void SetRadius(int r) { radius = r; }

    // i when it is a valid index, else -1.
    int CheckSegment(int i) const;
    int CheckPoint(int i) const;
    // i + 1, or 0 past the end.
    int NextSegment(int i) const;
    // i - 1, or the last index before the start; never beyond the last.
    int PrevSegment(int i) const;

    // Segment i (null for an invalid index), its type (0 for an invalid
    // index), the points its ends refer to.  GetStt, GetEnd and GetPoint
    // throw SolidText::kBadArgument for an index or end that is not valid.
    CSegLine* GetSegment(int i) const;
    unsigned short GetType(int i) const;
    CVector GetStt(int i) const;
    CVector GetEnd(int i) const;
    CVector GetPoint(int i) const;
    // Overwrite the point segment i's start (end) refers to; ignored when
    // there is none.
    void SetStt(int i, const CVector& p);
    void SetEnd(int i, const CVector& p);

    void SetStandardPen(unsigned char pattern, unsigned char width, std::uint32_t colour);
    const CBorder& GetStandardPen() const { return standard_pen; }
    // Segment i's own pen: removed, or set.  Nothing for an invalid index.
    void SetPen(int i);
    void SetPen(int i, unsigned char pattern, unsigned char width, std::uint32_t colour);
    // Segment i's sub-contour (null for an invalid index), as CSegLine.
    CSegLineCon* GetpChld(int i) const;
    CSegLineCon* SetpChld(int i, CSegLineCon* c);
    CSegLineCon* MakeChld(int i);
    void DelChld(int i);

    // Hangs this contour from segment s and returns the segment it hung
    // from before (null, changing nothing, when s is that segment).  With s
    // null the contour becomes a top contour, which the caller owns.  A
    // sub-contour s held before is deleted: nothing owns it any more.  A
    // segment of this contour or of one below it is refused (null).
    CSegLine* SetpPrnt(CSegLine* s);
    // 1 when s is a segment of this contour or of a contour below it.
    int HoldsSegment(const CSegLine* s) const;
    CSegLine* GetpPrnt() const { return prnt; }

    // Move n consecutive entries from `from` to `to` (overlapping ranges
    // allowed); no index held by a segment is renumbered.  Points are
    // copied over the entries at `to`; segments change places, so that
    // every segment stays in the list exactly once.  Ranges outside the
    // lists do nothing.
    void MovePoint(int from, int to, int n);
    void MoveSegment(int from, int to, int n);

    // Editing.  Indexes are positions in the lists.
    // Inserts p at i (appends it when i is not a point index), renumbering
    // the segment ends at and above i; returns p's index.
    int InsPoint(const CVector& p, int i);
    // Removes point i: segment ends above it are renumbered, the segments
    // using it are deleted (withSegments non-zero) or emptied.
    void DelPoint(int i, int withSegments);
    // A new empty segment at i (appended when i is not a segment index).
    int InsSegment(int i);
    // A segment between two point indexes; -1 unless both are valid.
    int InsSegment(int start, int end_point, int i);
    // Appends q, then p, and inserts a segment from p to q.
    int InsSegment(const CVector& p, const CVector& q, int i);
    // Splits segment i (-1: the last) at p: p is inserted after the
    // segment's start point, the segment runs from p on and a new one from
    // the old start to p goes before it; returns p's index, or -1.  In a
    // contour without segments p becomes a one-point segment.
    int DevSegment(const CVector& p, int i);
    // Sets segment i's ends (-1 and -1 clear them, one -1 sets the other
    // end only); 1 when done, 0 for an invalid index.
    int SetSegment(int start, int end_point, int i);
    void DelSegment(int i);

    // Searching.
    // The first segment from `from` on whose start (bit 1 of which) or end
    // (bit 2) is the point; -1 when none or an index is invalid.
    int SearchSegment(int point, int from, unsigned char which) const;
    // The segment nearest to the (unbounded) line, closer than maxDistance,
    // whose nearest point to the line lies within the segment; with deep 1
    // the sub-contours of the segments tried are searched too, and *owner
    // (when given) names the contour that holds the segment found.  A line
    // through a segment finds it at distance 0.  -1 when none.
    int SearchSegment(const CLine& line, double maxDistance, int deep, const CSegLineCon** owner = nullptr) const;
    // The point nearest to the (unbounded) line, closer than maxDistance;
    // a point on the line is found at distance 0.  -1 when none.
    int SearchPoint(const CLine& line, double maxDistance) const;

private:
    friend class CSegLine;

    int SetPoint(const CVector& p, int i);
    int NearestSegment(const CLine& line, double* best, int deep, const CSegLineCon** owner) const;
    void CopyFrom(const CSegLineCon& other);

    std::vector<CSegLine*> segments;
    std::vector<CVector> points;
    CBorder standard_pen;
    int drawing_number;
    int radius;
    CSegLine* prnt;
};
