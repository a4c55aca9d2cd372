// CSegLineCon: the point and segment lists of a 3D contour and their
// editing.
#include <algorithm>

#include "solid/base/engine_exception.h"
#include "solid/visibility/segment_contour.h"

CSegLineCon::CSegLineCon() : standard_pen(1, 1, 0), drawing_number(-1), radius(0), prnt(nullptr) {}

CSegLineCon::CSegLineCon(const CSegLineCon& other)
    : standard_pen(other.standard_pen), drawing_number(-1), radius(0), prnt(nullptr) {
    CopyFrom(other);
}

CSegLineCon& CSegLineCon::operator=(const CSegLineCon& other) {
    if (this == &other) return *this;
    CSegLineCon copy(other);
    Reset();
    standard_pen = copy.standard_pen;
    segments.swap(copy.segments);
    points.swap(copy.points);
    drawing_number = copy.drawing_number;
    radius = copy.radius;
    return *this;
}

CSegLineCon::~CSegLineCon() {
    Reset();
    if (prnt) {
        prnt->chld = nullptr;
        prnt = nullptr;
    }
}

void CSegLineCon::CopyFrom(const CSegLineCon& other) {
    points = other.points;
    segments.reserve(other.segments.size());
    for (const CSegLine* s : other.segments) segments.push_back(new CSegLine(*s));
    drawing_number = other.drawing_number;
    radius = other.radius;
}

void CSegLineCon::Reset() {
    std::vector<CSegLine*> gone;
    gone.swap(segments);
    for (CSegLine* s : gone) delete s;
    points.clear();
    drawing_number = -1;
    radius = 0;
}

int CSegLineCon::CheckSegment(int i) const { return i >= 0 && i < GetNumberOfSegments() ? i : -1; }

int CSegLineCon::CheckPoint(int i) const { return i >= 0 && i < GetNumberOfPoints() ? i : -1; }

int CSegLineCon::NextSegment(int i) const { return CheckSegment(i + 1) >= 0 ? i + 1 : 0; }

int CSegLineCon::PrevSegment(int i) const {
    const int last = GetNumberOfSegments() - 1;
    const int r = i - 1 < 0 ? last : i - 1;
    return std::min(r, last);
}

CSegLine* CSegLineCon::GetSegment(int i) const {
    return CheckSegment(i) >= 0 ? segments[static_cast<std::size_t>(i)] : nullptr;
}

unsigned short CSegLineCon::GetType(int i) const {
    const CSegLine* s = GetSegment(i);
    return s ? s->GetType() : CSegLine::kEmpty;
}

CVector CSegLineCon::GetPoint(int i) const {
    if (CheckPoint(i) < 0) ThrowBadArgument();
    return points[static_cast<std::size_t>(i)];
}

CVector CSegLineCon::GetStt(int i) const {
    const CSegLine* s = GetSegment(i);
    if (!s) ThrowBadArgument();
    return GetPoint(s->stt);
}

CVector CSegLineCon::GetEnd(int i) const {
    const CSegLine* s = GetSegment(i);
    if (!s) ThrowBadArgument();
    return GetPoint(s->end);
}

int CSegLineCon::SetPoint(const CVector& p, int i) {
    if (CheckPoint(i) < 0) return 0;
    points[static_cast<std::size_t>(i)] = p;
    return 1;
}

void CSegLineCon::SetStt(int i, const CVector& p) {
    if (const CSegLine* s = GetSegment(i)) SetPoint(p, s->stt);
}

void CSegLineCon::SetEnd(int i, const CVector& p) {
    if (const CSegLine* s = GetSegment(i)) SetPoint(p, s->end);
}

void CSegLineCon::SetStandardPen(unsigned char pattern, unsigned char width, std::uint32_t colour) {
    standard_pen.SetAll(pattern, width, colour);
}

void CSegLineCon::SetPen(int i) {
    if (CSegLine* s = GetSegment(i)) s->SetPen();
}

void CSegLineCon::SetPen(int i, unsigned char pattern, unsigned char width, std::uint32_t colour) {
    if (CSegLine* s = GetSegment(i)) s->SetPen(pattern, width, colour);
}

CSegLineCon* CSegLineCon::GetpChld(int i) const {
    const CSegLine* s = GetSegment(i);
    return s ? s->chld : nullptr;
}

CSegLineCon* CSegLineCon::SetpChld(int i, CSegLineCon* c) {
    CSegLine* s = GetSegment(i);
    return s ? s->SetpChld(c) : nullptr;
}

CSegLineCon* CSegLineCon::MakeChld(int i) {
    CSegLine* s = GetSegment(i);
    return s ? s->MakeChld() : nullptr;
}

void CSegLineCon::DelChld(int i) {
    if (CSegLine* s = GetSegment(i)) s->DelChld();
}

CSegLine* CSegLineCon::SetpPrnt(CSegLine* s) {
    if (s == prnt || HoldsSegment(s)) return nullptr;
    CSegLine* previous = prnt;
    if (s) {
        delete s->SetpChld(this);
    } else {
        prnt->chld = nullptr;
        prnt = nullptr;
    }
    return previous;
}

int CSegLineCon::HoldsSegment(const CSegLine* s) const {
    if (!s) return 0;
    std::vector<const CSegLineCon*> todo{this};
    while (!todo.empty()) {
        const CSegLineCon* c = todo.back();
        todo.pop_back();
        for (const CSegLine* own : c->segments) {
            if (own == s) return 1;
            if (own->chld) todo.push_back(own->chld);
        }
    }
    return 0;
}

namespace {

// Whether [from, from + n) and [to, to + n) lie inside a list of size.
bool RangesInside(int from, int to, int n, int size) {
    return n > 0 && from >= 0 && to >= 0 && from + n <= size && to + n <= size;
}

}  // namespace

void CSegLineCon::MovePoint(int from, int to, int n) {
    if (!RangesInside(from, to, n, GetNumberOfPoints()) || from == to) return;
    const std::vector<CVector> block(points.begin() + from, points.begin() + from + n);
    std::copy(block.begin(), block.end(), points.begin() + to);
}

void CSegLineCon::MoveSegment(int from, int to, int n) {
    if (!RangesInside(from, to, n, GetNumberOfSegments()) || from == to) return;
    const auto first = segments.begin();
    if (from < to)
        std::rotate(first + from, first + from + n, first + to + n);
    else
        std::rotate(first + to, first + from, first + from + n);
}

int CSegLineCon::InsPoint(const CVector& p, int i) {
    if (CheckPoint(i) < 0) {
        points.push_back(p);
        return GetNumberOfPoints() - 1;
    }
    points.insert(points.begin() + i, p);
    for (CSegLine* s : segments) {
        if (s->stt >= i) ++s->stt;
        if (s->end >= i) ++s->end;
    }
    return i;
}

void CSegLineCon::DelPoint(int i, int withSegments) {
    if (CheckPoint(i) < 0) return;
    points.erase(points.begin() + i);
    for (std::size_t k = segments.size(); k-- > 0;) {
        CSegLine* s = segments[k];
        if (s->stt == i || s->end == i) {
            if (withSegments) {
                segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k));
                delete s;
                continue;
            }
            s->SetBoth(-1, -1);
        }
        if (s->stt > i) --s->stt;
        if (s->end > i) --s->end;
    }
}

int CSegLineCon::InsSegment(int i) {
    CSegLine* s = new CSegLine();
    if (CheckSegment(i) < 0) {
        segments.push_back(s);
        return GetNumberOfSegments() - 1;
    }
    segments.insert(segments.begin() + i, s);
    return i;
}

int CSegLineCon::InsSegment(int start, int end_point, int i) {
    if (CheckPoint(start) < 0 || CheckPoint(end_point) < 0) return -1;
    const int k = InsSegment(i);
    segments[static_cast<std::size_t>(k)]->SetBoth(start, end_point);
    return k;
}

int CSegLineCon::InsSegment(const CVector& p, const CVector& q, int i) {
    const int qi = InsPoint(q, -1);
    const int pi = InsPoint(p, -1);
    return InsSegment(pi, qi, i);
}

int CSegLineCon::DevSegment(const CVector& p, int i) {
    if (segments.empty()) {
        const int pi = InsPoint(p, -1);
        InsSegment(pi, pi, -1);
        return pi;
    }
    if (i == -1) i = GetNumberOfSegments() - 1;
    CSegLine* s = GetSegment(i);
    if (!s || CheckPoint(s->stt) < 0 || CheckPoint(s->end) < 0) return -1;
    const int start = s->stt;
    const int pi = InsPoint(p, start + 1);
    s->stt = pi;  // its end was renumbered by the insertion
    InsSegment(start, pi, i);
    return pi;
}

int CSegLineCon::SetSegment(int start, int end_point, int i) {
    CSegLine* s = GetSegment(i);
    if (!s) return 0;
    if (start == -1 && end_point == -1) {
        s->SetBoth(-1, -1);
        return 1;
    }
    if (start == -1) {
        if (CheckPoint(end_point) < 0) return 0;
        s->SetEnd(end_point);
        return 1;
    }
    if (end_point == -1) {
        if (CheckPoint(start) < 0) return 0;
        s->SetStt(start);
        return 1;
    }
    if (CheckPoint(start) < 0 || CheckPoint(end_point) < 0) return 0;
    s->SetBoth(start, end_point);
    return 1;
}

void CSegLineCon::DelSegment(int i) {
    if (CheckSegment(i) < 0) return;
    CSegLine* s = segments[static_cast<std::size_t>(i)];
    segments.erase(segments.begin() + i);
    delete s;
}
