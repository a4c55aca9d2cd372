// CSegLine: one segment of a 3D contour, with its own pen and sub-contour.
#include "solid/visibility/segment_contour.h"

// Keeps one contour segment as a start and an end number, -1 meaning unset, plus an optional pen
// and sub-contour that it owns and deletes. Copies are deep. A sub-contour's prnt points back at
// the segment holding it, so code that attaches or releases one updates both links.
CSegLine::CSegLine() : stt(-1), end(-1), pen(nullptr), chld(nullptr) {}

CSegLine::CSegLine(const CSegLine& other) : stt(other.stt), end(other.end), pen(nullptr), chld(nullptr) {
    if (other.pen) pen = new CBorder(*other.pen);
    if (other.chld) {
        chld = new CSegLineCon(*other.chld);
        chld->prnt = this;
    }
}

CSegLine& CSegLine::operator=(const CSegLine& other) {
    if (this == &other) return *this;
    CSegLine copy(other);
    // The copy is complete before Reset, so other may even lie inside this segment's own
    // sub-contour.
    Reset();
    stt = copy.stt;
    end = copy.end;
    pen = copy.pen;
    copy.pen = nullptr;
    if (copy.chld) {
        chld = copy.chld;
        copy.chld = nullptr;
        // Until here prnt still points at the temporary, which is about to be destroyed.
        chld->prnt = this;
    }
    return *this;
}

CSegLine::~CSegLine() { Reset(); }

void CSegLine::Reset() {
    stt = -1;
    end = -1;
    delete pen;
    pen = nullptr;
    DelChld();
}

void CSegLine::SetStt(int i) {
    stt = i;
    if (i == -1) end = -1;
}

void CSegLine::SetEnd(int i) {
    end = i;
    if (i == -1) stt = -1;
}

void CSegLine::SetBoth(int start, int end_point) {
    SetStt(start);
    SetEnd(end_point);
}

unsigned short CSegLine::GetType() const {
    if (stt == -1 && end == -1) return kEmpty;
    return stt == end ? kPoint : kSegment;
}

void CSegLine::SetPen(unsigned char pattern, unsigned char width, std::uint32_t colour) {
    if (pen)
        pen->SetAll(pattern, width, colour);
    else
        pen = new CBorder(pattern, width, colour);
}

void CSegLine::SetPen() {
    delete pen;
    pen = nullptr;
}

// Takes over c and hands the former sub-contour to the caller. Null also means c was refused, as
// already attached or as holding this segment, which would close a cycle.
CSegLineCon* CSegLine::SetpChld(CSegLineCon* c) {
    if (c == chld || (c && c->HoldsSegment(this))) return nullptr;
    CSegLineCon* previous = chld;
    if (previous) previous->prnt = nullptr;
    chld = nullptr;
    if (c) {
        if (c->prnt) c->prnt->chld = nullptr;
        c->prnt = this;
        chld = c;
    }
    return previous;
}

CSegLineCon* CSegLine::MakeChld() {
    DelChld();
    chld = new CSegLineCon();
    chld->prnt = this;
    return chld;
}

void CSegLine::DelChld() {
    CSegLineCon* c = chld;
    if (!c) return;
    chld = nullptr;
    c->prnt = nullptr;
    delete c;
}
