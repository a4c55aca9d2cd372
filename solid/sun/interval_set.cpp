// Sets of closed intervals on the real line.
#include "solid/sun/interval_set.h"

#include <cmath>
#include <utility>
#include <vector>

#include "solid/base/tolerance.h"
#include "solid/sun/numeration.h"

namespace {

constexpr double kTol = CRealLine::kTolerance;

// Codes of the locator.
constexpr int kIntervalSetInside = 0;
constexpr int kAtLower = 1;
constexpr int kAtUpper = 2;
constexpr int kBefore = 5;  // forward search: below the interval, or none
constexpr int kAfter = 6;   // backward search: above the interval, or none
constexpr int kNoSet = 255;

using Pieces = std::vector<std::pair<double, double>>;

// Copies the ends out as plain numbers, so a caller can change or empty the line, even the very
// one it was given, while it goes through the list.
Pieces PiecesOf(const CRealLine& line) {
    Pieces out;
    for (CInterval* i = line.GetpFirst(); i; i = i->GetpNext(1)) out.emplace_back(i->GetLower(), i->GetUpper());
    return out;
}

// 1-based place of a sister in its parent's ring.
int PlaceOf(const CInterval* i) { return i->GetPosition(); }

}  // namespace

// ---------------------------------------------------------------- CInterval

CInterval::CInterval() : Lower(0.0), Upper(0.0) {}

CInterval::CInterval(double lower, double upper) : Lower(lower), Upper(upper) {}

CInterval::CInterval(const CInterval& other) : CTree(other), Lower(other.Lower), Upper(other.Upper) {}

CInterval::~CInterval() = default;

CInterval* CInterval::copy() const { return new CInterval(*this); }

double CInterval::GetTerminal(int k) const {
    if (k == 1) return Upper;
    if (k == -1) return Lower;
    return (Lower + Upper) / 2.0;
}

int CInterval::GetPosition() const {
    const CTree* parent = getPrnt();
    return parent ? parent->CountChildren(this) : 0;
}

CRealLine* CInterval::GetpUniversalSet() const { return dynamic_cast<CRealLine*>(getPrnt()); }

// The sisters form a closed ring, so the end shows only by meeting the first child. Going forward
// the test follows the step, as arriving there means the last was left; going backward it precedes
// the step, as the first child's back link leads to the last.
CInterval* CInterval::GetpNext(int k) const {
    const CTree* parent = getPrnt();
    const CTree* t = this;
    if (!parent) return k == 0 ? const_cast<CInterval*>(this) : nullptr;
    const CTree* first = parent->getChld();
    for (; k > 0; --k) {
        t = t->getForeLink();
        if (t == first) return nullptr;
    }
    for (; k < 0; ++k) {
        if (t == first) return nullptr;
        t = t->getBackLink();
    }
    return dynamic_cast<CInterval*>(const_cast<CTree*>(t));
}

int CInterval::SetLower(double x) {
    if (getSign(Upper - x, kTol) != 1) return 1;
    // An end that would touch the neighbour is refused, not merged, which keeps the order and the
    // gaps that the locator relies on. After [1, 2], a lower end of 2.0 is refused and 2.2
    // accepted.
    if (const CInterval* prev = GetpNext(-1); prev && getSign(x - prev->Upper, kTol) != 1) return 1;
    Lower = x;
    return 0;
}

int CInterval::SetUpper(double x) {
    if (getSign(x - Lower, kTol) != 1) return 1;
    if (const CInterval* next = GetpNext(1); next && getSign(next->Lower - x, kTol) != 1) return 1;
    Upper = x;
    return 0;
}

// Only the outer end is taken over, so the gap between the two becomes covered as well. Pointers
// to the swallowed interval are dead afterwards.
void CInterval::Unite(int k) {
    if (k == -1) {
        if (CInterval* prev = GetpNext(-1)) {
            Lower = prev->Lower;
            delete prev;
        }
    } else if (k == 1) {
        if (CInterval* next = GetpNext(1)) {
            Upper = next->Upper;
            delete next;
        }
    }
}

bool CInterval::Equal(const CInterval& other, double tol) const {
    return std::fabs(Lower - other.Lower) <= tol && std::fabs(Upper - other.Upper) <= tol;
}

// ---------------------------------------------------------------- CRealLine

CRealLine::CRealLine() = default;

CRealLine::CRealLine(const CRealLine& other) : CTree(other) {}

CRealLine::~CRealLine() = default;

CRealLine* CRealLine::copy() const { return new CRealLine(*this); }

CRealLine& CRealLine::operator=(const CRealLine& other) {
    if (this == &other) return *this;
    // The copy is finished before the old intervals go, so if making it throws, this line is
    // unchanged.
    CRealLine* temporary = new CRealLine(other);
    Replace(&temporary);
    return *this;
}

void CRealLine::Initialize() { DeleteChildren(); }

void CRealLine::Replace(CRealLine** other) {
    // Handed itself, the line must neither empty nor delete itself; only the caller's pointer is
    // cleared.
    if (other && *other == this) {
        *other = nullptr;
        return;
    }
    Initialize();
    if (!other || !*other) return;
    CRealLine* line = *other;
    if (CTree* first = line->getChld()) {
        // Take the ring over, then let the other line forget it.
        SetAsChild(first);
        line->ReleaseIrregularChild();
    }
    // The other line must come from new. Had it kept its ring, this would delete the intervals
    // that now belong here.
    delete line;
    *other = nullptr;
}

CInterval* CRealLine::GetpFirst() const { return dynamic_cast<CInterval*>(getChld()); }

CInterval* CRealLine::GetpLast() const {
    CTree* first = getChld();
    return first ? dynamic_cast<CInterval*>(first->getBackLink()) : nullptr;
}

// dir -1: the last interval whose Lower is not above v; 6 when there is
// none or v lies above it, 1 at its Lower, 2 at its Upper, 0 inside.
// dir 1: the first interval whose Upper is not below v; 5 when there is
// none or v lies below it, 2 at its Upper, 1 at its Lower, 0 inside.
int CRealLine::GetPosition(double v, int dir, CInterval** p) const {
    *p = nullptr;
    if (!getChld() || (dir != -1 && dir != 1)) return kNoSet;
    // A value in a gap still names a neighbour: with [1, 2] and [4, 5], the value 3 gives [1, 2]
    // and code 6 when searched backward, [4, 5] and code 5 when searched forward.
    if (dir == -1) {
        for (CInterval* i = GetpLast(); i; i = i->GetpNext(-1)) {
            if (getSign(v - i->Lower, kTol) >= 0) {
                *p = i;
                break;
            }
        }
        CInterval* i = *p;
        if (!i || getSign(v - i->Upper, kTol) > 0) return kAfter;
        // The end lying ahead in the search direction is tested first, here Lower, in the forward
        // search Upper. In an interval no longer than the tolerance both ends can match, and a
        // walk in GetDecidedLengthPoint must then learn that it is at the far end, or it would
        // enter the same interval again.
        if (getSign(v - i->Lower, kTol) == 0) return kAtLower;
        if (getSign(v - i->Upper, kTol) == 0) return kAtUpper;
        return kIntervalSetInside;
    }
    for (CInterval* i = GetpFirst(); i; i = i->GetpNext(1)) {
        if (getSign(i->Upper - v, kTol) >= 0) {
            *p = i;
            break;
        }
    }
    CInterval* i = *p;
    if (!i || getSign(i->Lower - v, kTol) > 0) return kBefore;
    if (getSign(v - i->Upper, kTol) == 0) return kAtUpper;
    if (getSign(v - i->Lower, kTol) == 0) return kAtLower;
    return kIntervalSetInside;
}

CInterval* CRealLine::InsertAfter(CInterval* p, double lower, double upper) {
    CInterval* n = new CInterval(lower, upper);
    if (!p) {
        SetAsChild(n);
        ChangeElder(n);
    } else {
        CTree* next = p->getForeLink();
        // A fore link that leads to the first child means p is the last, so the new interval goes
        // to the end of the ring.
        if (next == getChld())
            SetAsChild(n);
        else
            next->SetAsSister(n);
    }
    return n;
}

void CRealLine::DeleteBetween(CInterval* p, CInterval* q) {
    CInterval* i = p ? p->GetpNext(1) : GetpFirst();
    while (i && i != q) {
        CInterval* next = i->GetpNext(1);
        delete i;
        i = next;
    }
}

void CRealLine::Union(double a, double b) {
    if (a > b) std::swap(a, b);
    if (!getChld()) {
        InsertAfter(nullptr, a, b);
        return;
    }
    CInterval* P = nullptr;
    CInterval* Q = nullptr;
    // P is the last interval that starts at or before a, Q the first that ends at or after b, so
    // whatever lies strictly between them is covered by [a, b]. Intersection and Difference locate
    // their ends in the same way.
    const int e = GetPosition(a, -1, &P);
    if (P && P == GetpLast() && e == kAfter) {
        InsertAfter(P, a, b);
        return;
    }
    const int g = GetPosition(b, 1, &Q);
    if (Q && Q == GetpFirst() && g == kBefore) {
        InsertAfter(nullptr, a, b);
        return;
    }
    // The same interval twice means [a, b] lies inside it and nothing changes. Both null means no
    // interval reaches out past a or b, so [a, b] replaces them all.
    if (P == Q) {
        if (!P) {
            Initialize();
            InsertAfter(nullptr, a, b);
        }
        return;
    }
    if (P && Q && PlaceOf(P) > PlaceOf(Q)) {
        // [a, b] is shorter than the tolerance and touches the two ends of
        // one gap: it closes the gap.
        DeleteBetween(Q, P);
        Q->Unite(1);
        return;
    }
    DeleteBetween(P, Q);
    // The new interval goes in first and is then joined by the codes. For [1, 2], [4, 5] and [1.5,
    // 4.5], Unite(-1) lowers its start to 1 and Unite(1) raises its end to 5. A neighbour met at
    // its outer end is wholly covered and deleted; one beyond a gap stays.
    CInterval* n = InsertAfter(P, a, b);
    if (e == kIntervalSetInside || e == kAtUpper)
        n->Unite(-1);
    else if (e == kAtLower)
        delete P;
    if (g == kIntervalSetInside || g == kAtLower)
        n->Unite(1);
    else if (g == kAtUpper)
        delete Q;
}

void CRealLine::Intersection(double a, double b) {
    if (a > b) std::swap(a, b);
    if (!getChld()) return;
    CInterval* P = nullptr;
    CInterval* Q = nullptr;
    const int e = GetPosition(a, -1, &P);
    if (P && P == GetpLast() && e == kAfter) {
        Initialize();
        return;
    }
    const int g = GetPosition(b, 1, &Q);
    if (Q && Q == GetpFirst() && g == kBefore) {
        Initialize();
        return;
    }
    if (P == Q) {
        // One interval holds all of [a, b], so the result is [a, b] itself. With both null the
        // window covers the whole line, which stays as it is.
        if (P) {
            Initialize();
            InsertAfter(nullptr, a, b);
        }
        return;
    }
    if (P && Q && PlaceOf(P) > PlaceOf(Q)) {
        // [a, b] lies in a gap, within the tolerance of both its ends.
        Initialize();
        return;
    }
    // Intervals between P and Q lie inside the window and stay. The loops end because a deleted
    // interval leaves the ring.
    if (P)
        while (CInterval* before = P->GetpNext(-1)) delete before;
    if (Q)
        while (CInterval* after = Q->GetpNext(1)) delete after;
    // An interval met only at a single point is dropped: [1, 2], [4, 5] cut with [2, 4] leaves
    // nothing. With a at P's Lower or b at Q's Upper, that interval stays whole.
    if (e == kIntervalSetInside)
        P->Lower = a;
    else if (P && (e == kAtUpper || e == kAfter))
        delete P;
    if (g == kIntervalSetInside)
        Q->Upper = b;
    else if (Q && (g == kAtLower || g == kBefore))
        delete Q;
}

void CRealLine::Difference(double a, double b) {
    if (a > b) std::swap(a, b);
    // An open interval no longer than the tolerance removes nothing (cut
    // out, it would leave two pieces that touch).
    if (!getChld() || getSign(b - a, kTol) == 0) return;
    CInterval* P = nullptr;
    CInterval* Q = nullptr;
    const int e = GetPosition(a, -1, &P);
    if (P && P == GetpLast() && e == kAfter) return;
    const int g = GetPosition(b, 1, &Q);
    if (Q && Q == GetpFirst() && g == kBefore) return;
    if (P == Q) {
        if (!P) {
            Initialize();
            return;
        }
        // The remains are inserted before P is deleted, as P supplies their place and their outer
        // ends. Taking (2, 3) from [1, 5] inserts [1, 2], then [3, 5] after it. An end of P that a
        // or b falls on leaves no piece.
        CInterval* at = P;
        if (e != kAtLower) at = InsertAfter(at, P->Lower, a);
        if (g != kAtUpper) InsertAfter(at, b, P->Upper);
        delete P;
        return;
    }
    if (P && Q && PlaceOf(P) > PlaceOf(Q)) return;  // (a, b) lies in a gap
    DeleteBetween(P, Q);
    // With a in a gap or at P's Upper, P loses nothing. Removing (1.5, 7.5) from [1, 2], [4, 5],
    // [7, 8] leaves [1, 1.5] and [7.5, 8].
    if (e == kIntervalSetInside)
        P->Upper = a;
    else if (e == kAtLower)
        delete P;
    if (g == kIntervalSetInside)
        Q->Lower = b;
    else if (g == kAtUpper)
        delete Q;
}

void CRealLine::Union(const CRealLine& other) {
    for (const auto& [lo, hi] : PiecesOf(other)) Union(lo, hi);
}

void CRealLine::Difference(const CRealLine& other) {
    for (const auto& [lo, hi] : PiecesOf(other)) Difference(lo, hi);
}

void CRealLine::Intersection(const CRealLine& other) {
    const Pieces windows = PiecesOf(other);
    // Each window is cut from the untouched copy and the parts are joined; cutting one line by two
    // disjoint windows in turn would leave nothing. Windows and copy are taken before the
    // emptying, so other may be this line.
    const CRealLine saved(*this);
    Initialize();
    for (const auto& [lo, hi] : windows) {
        CRealLine part(saved);
        part.Intersection(lo, hi);
        Union(part);
    }
}

double CRealLine::GetTotalLength() const {
    double sum = 0.0;
    for (CInterval* i = GetpFirst(); i; i = i->GetpNext(1)) sum += i->GetLength();
    return sum;
}

double CRealLine::GetDecidedLengthPoint(double s, double L, double* point) const {
    double dummy = 0.0;
    if (!point) point = &dummy;
    const int d = getSign(L, kTol);
    if (d == 0) {
        *point = s;
        return 0.0;
    }
    double v = s;
    for (;;) {
        *point = v;
        CInterval* I = nullptr;
        const int code = GetPosition(v, d, &I);
        // What is left keeps the sign of L, and *point already holds the last end reached, or s if
        // no interval was entered.
        if (code == kNoSet || !I) return L;
        double entry = v;
        if (d == 1) {
            if (code == kBefore || code == kAtLower) {
                entry = I->Lower;
            } else if (code == kAtUpper) {
                I = I->GetpNext(1);
                if (!I) return L;
                entry = I->Lower;
            }
        } else {
            if (code == kAfter || code == kAtUpper) {
                entry = I->Upper;
            } else if (code == kAtLower) {
                I = I->GetpNext(-1);
                if (!I) return L;
                entry = I->Upper;
            }
        }
        const double end = d == 1 ? I->Upper : I->Lower;
        const double reached = entry + L;
        const double rest = reached - end;
        // An exact fit stops at the end of the interval instead of crossing the gap. From 1.5 with
        // L = 2 on [1, 2], [4, 6], the first round reaches 2 with 1.5 to go, and the second stops
        // at 4 + 1.5 = 5.5.
        if (getSign(rest, kTol) != d) {
            *point = reached;
            return 0.0;
        }
        L = rest;
        v = end;
    }
}

double CRealLine::GetDecidedLengthPoint(double c, double L, double* low, double* high) const {
    const double total = GetTotalLength();
    if (getSign(L - total, kTol) > 0) return std::fabs(total - L);
    double lo = c;
    double hi = c;
    const double r1 = GetDecidedLengthPoint(c, -L / 2.0, &lo);
    const double r2 = GetDecidedLengthPoint(c, L / 2.0, &hi);
    double result = 0.0;
    if (r1 == 0.0 && r2 == 0.0) {
        result = 0.0;
    } else if (r1 != 0.0 && r2 != 0.0) {
        result = std::fabs(L / 2.0) + std::fabs(-L / 2.0);
    } else {
        // Move the shortfall of one side to the other.
        const double r = r1 != 0.0 ? r1 : r2;
        // r has the sign of the walk that fell short, so subtracting it shortens that walk and
        // lengthens the other. On [0, 10] with c = 1 and L = 4, r is -1; the walks become -1 and 3
        // and give [0, 4].
        const double s1 = GetDecidedLengthPoint(c, -L / 2.0 - r, &lo);
        const double s2 = GetDecidedLengthPoint(c, L / 2.0 - r, &hi);
        result = std::fabs(s1) + std::fabs(s2);
    }
    if (low) *low = lo;
    if (high) *high = hi;
    return result;
}

bool CRealLine::Equal(const CRealLine* other, double tol) const {
    if (!other) return false;
    // With equal counts the paired loop ends on both lines together, so no interval is left
    // uncompared.
    if (CountInterval() != other->CountInterval()) return false;
    for (CInterval *i = GetpFirst(), *j = other->GetpFirst(); i && j; i = i->GetpNext(1), j = j->GetpNext(1))
        if (!i->Equal(*j, tol)) return false;
    return true;
}

double CRealLine::GetStandardDeviation(double x) const {
    const double total = GetTotalLength();
    if (total <= 0.0) return 0.0;
    double sum = 0.0;
    for (CInterval* i = GetpFirst(); i; i = i->GetpNext(1)) {
        const double u = i->GetUpper();
        const double l = i->GetLower();
        // The integral of (t - x)^2 over [l, u], written out; for [0, 1] and x = 0 it is 1/3.
        // Dividing by the total length below makes it a mean.
        sum += (u * u * u - l * l * l) / 3.0 - x * (u * u - l * l) + x * x * (u - l);
    }
    return sum > 0.0 ? std::sqrt(sum / total) : 0.0;
}

void CRealLine::FloorByLength(double x) {
    for (CInterval* i = GetpFirst(); i;) {
        CInterval* next = i->GetpNext(1);
        if (getSign(x - i->GetLength(), kTol) > 0) delete i;
        i = next;
    }
}

// The ends are printed as hours of the day: 13.5 comes out as 13 hours, 30 minutes and 0 seconds.
void CRealLine::Debug(CString* text) const {
    if (!text) return;
    for (CInterval* i = GetpFirst(); i; i = i->GetpNext(1)) {
        *text += COclock(i->GetLower()).GetText(3, 1);
        *text += "-";
        *text += COclock(i->GetUpper()).GetText(3, 1);
        *text += "\r";
    }
}
