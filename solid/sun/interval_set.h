// CRealLine: a set of closed intervals on the real line, held as an
// ordered ring of CInterval children; in this library the values are hours
// of the day (the shadow charts derive from it).
//
// Kept by every set operation: the intervals are in increasing order,
// pairwise disjoint, and neighbours are further apart than the tolerance
// 1e-6.  Every comparison of values uses that absolute tolerance, so ends
// that come within 1e-6 of each other touch and merge.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"
#include "solid/nodes/tree_node.h"

class CRealLine;

class SOLIDCORE_API CInterval : public CTree {
public:
    CInterval(double lower, double upper);
    ~CInterval() override;
    CInterval* copy() const override;

    double GetLower() const { return Lower; }
    double GetUpper() const { return Upper; }
    // Upper for k = 1, Lower for k = -1, the midpoint otherwise.
    double GetTerminal(int k) const;
    double GetLength() const { return Upper - Lower; }
    // 1-based place among the line's intervals; 0 when not on a line.
    int GetPosition() const;
    CRealLine* GetpUniversalSet() const;
    // The interval k places after (k > 0) or before (k < 0); null past
    // either end.
    CInterval* GetpNext(int k) const;
    // 0 and the end changed when the new end keeps the interval non-empty
    // and apart from its neighbour (by more than the tolerance); else 1
    // and nothing changes.
    int SetLower(double x);
    int SetUpper(double x);
    // Swallows the previous (k = -1) or next (k = 1) interval.
    void Unite(int k);
    bool Equal(const CInterval& other, double tol) const;

private:
    friend class CRealLine;
    CInterval();
    CInterval(const CInterval& other);

    double Lower;
    double Upper;
};

class SOLIDCORE_API CRealLine : public CTree {
public:
    static constexpr double kTolerance = 1e-6;

    CRealLine();
    CRealLine(const CRealLine& other);
    CRealLine& operator=(const CRealLine& other);
    ~CRealLine() override;
    CRealLine* copy() const override;

    // Deletes every interval.
    void Initialize();
    // Takes the intervals of *other (in place of its own), deletes the
    // other line and sets *other to null; a null line only empties this.
    void Replace(CRealLine** other);

    // Set operations; reversed ends are taken the right way round.
    void AddNewData(double lower, double upper) { Union(lower, upper); }
    void Union(double a, double b);
    void Intersection(double a, double b);
    // Removes the open interval (a, b).
    void Difference(double a, double b);
    void Union(const CRealLine& other);
    void Intersection(const CRealLine& other);
    void Difference(const CRealLine& other);

    double GetTotalLength() const;
    // Walks covered length L from s (backwards for a negative L), skipping
    // the gaps; *point receives where the walk ends.  Returns the part of L
    // left over when the set ran out (0 when all of it was walked).
    double GetDecidedLengthPoint(double s, double L, double* point) const;
    // Places a window of covered length L around c, [*low, *high]; a
    // shortfall at one end is moved to the other.  Returns the length that
    // could not be placed (0 when it all fits; |total - L| without setting
    // low and high when the set is too short).
    double GetDecidedLengthPoint(double c, double L, double* low, double* high) const;
    bool Equal(const CRealLine* other, double tol) const;
    // Root mean square distance of the covered points from x; 0 for a set
    // without length.
    double GetStandardDeviation(double x) const;
    // Deletes the intervals shorter than x (by more than the tolerance).
    void FloorByLength(double x);
    // Appends "lower-upper\r" per interval, both as clock times.
    void Debug(CString* text) const;

    int CountInterval() const { return CountChildren(nullptr); }
    CInterval* GetpFirst() const;
    CInterval* GetpLast() const;

private:
    // Locator: position code of v and the interval it refers to (see the
    // codes in the implementation).
    int GetPosition(double v, int dir, CInterval** p) const;
    // A new interval after p (at the front when p is null).
    CInterval* InsertAfter(CInterval* p, double lower, double upper);
    // Deletes the intervals strictly between p and q (from the first when p
    // is null, to the last when q is null).
    void DeleteBetween(CInterval* p, CInterval* q);
};
