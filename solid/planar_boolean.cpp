// Planar booleans of figures: union, intersection and difference of groups
// of annuli on a normalised scale, complements and the status words.
#include <cmath>
#include <memory>

#include "solid/planar_figure_internal.h"

using namespace planar;

namespace {

// The status words keep this value in their top four bits. The operations mask a word with 0xf000
// and compare the whole field, so 0x1000 means apart while a field such as 0x3000 does not. The
// group operations OR the words of their pairs, so one apart pair leaves this bit set even if
// other pairs fused.
constexpr unsigned short kApart = 0x1000;

// A range test: it relies on the numeric order of the kinds and also admits every value between
// the two ends.
bool Normalisable(unsigned short k) { return k >= WNGKind::kPolygon && k <= WNGKind::kCanvas; }

// Owns a figure until it is released.
struct Owned {
    explicit Owned(CWNGDrawing* d = nullptr) : p(d) {}
    ~Owned() { delete p; }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    CWNGDrawing* release() {
        CWNGDrawing* d = p;
        p = nullptr;
        return d;
    }
    CWNGDrawing* p;
};

// Every point p := (p - c) / s (forward) or p * s + c (back).  The
// booleans scale by a power of two, so no scale is too small for them.
void Scale(CWNGDrawing* figure, double s, const XY& c, bool forward) {
    // Unlike Normalize, no lower limit on s is tested, so s must not be zero. With s = 2 and c.x =
    // 10, x = 14 goes forward to 2 and back to 14.
    for (CWNGDrawing* p : Listed(figure, WNGKind::kPoint))
        p->SetXY(forward ? XYdivideScalar(XYsubtract(p->getXY(), c), s) : XYadd(XYmultiplyScalar(p->getXY(), s), c));
}

// Takes the operand out of the caller's pointer.
CWNGDrawing* Take(CWNGDrawing** other) {
    // Clearing the caller's pointer hands over ownership: a later delete through it does nothing.
    // A null address counts as no operand.
    if (!other) return nullptr;
    CWNGDrawing* d = *other;
    *other = nullptr;
    return d;
}

}  // namespace

// Swaps bits s + 1 and s + 2 and keeps the rest: with s = 0, 0x0002 becomes 0x0004 and a word with
// both or neither set is unchanged. At the limit s = 12 the pair is bits 13 and 14.
void CWNGDrawing::ReplaceINwithOUT(unsigned short& w, unsigned char s) {
    if (s > 12) return;
    const unsigned in = 2u << s;
    const unsigned out = 4u << s;
    const unsigned v = w;
    unsigned r = v & ~(in | out);
    if (v & in) r |= out;
    if (v & out) r |= in;
    w = static_cast<unsigned short>(r);
}

// Swaps the second and third hex digits and keeps the outer two: 0x1234 becomes 0x1324.
void CWNGDrawing::ReplaceRHwithHR(unsigned short& w) {
    const unsigned v = w;
    const unsigned rh = (v >> 4) & 0xf;
    const unsigned hr = (v >> 8) & 0xf;
    w = static_cast<unsigned short>((v & 0xf00f) | (rh << 8) | (hr << 4));
}

// Divides by the extent of the figure's own box without moving the origin, and returns that
// divisor for Restorize. The divisor is returned even when it is under five units and the points
// were therefore left alone; Restorize makes the same test, so the pair still agrees.
double CWNGDrawing::Normalize() {
    if (!Normalisable(getFoundation())) return 0.0;
    XY lo = XYinitialize(1);
    XY hi = XYinitialize(-1);
    if (!SetMinMax(&lo, &hi)) return 0.0;
    const double s = XYGetAbsolute(XYsubtract(hi, lo));
    Normalize(s, XY{0.0, 0.0});
    return s;
}

void CWNGDrawing::Normalize(double s, const XY& c) {
    if (!Normalisable(getFoundation()) || std::fabs(s) < 5.0 * GetUnit()) return;
    for (CWNGDrawing* p : Listed(this, WNGKind::kPoint)) p->SetXY(XYdivideScalar(XYsubtract(p->getXY(), c), s));
}

void CWNGDrawing::Restorize(double s, const XY& c) {
    if (!Normalisable(getFoundation()) || std::fabs(s) < 5.0 * GetUnit()) return;
    for (CWNGDrawing* p : Listed(this, WNGKind::kPoint)) p->SetXY(XYadd(XYmultiplyScalar(p->getXY(), s), c));
}

// Written as a negated comparison so that a unit that is not a number is refused along with zero
// and negative ones.
void CWNGDrawing::RoundBy(double unit) {
    if (!Normalisable(getFoundation()) || !(unit > 0.0)) return;
    for (CWNGDrawing* p : Listed(this, WNGKind::kPoint)) p->SetXY(XYmarume(p->getXY(), unit));
}

// Works on temporary groups and returns the first one, which the caller then owns. Only remove_mid
// == 1 has an effect, and status may be null.
CWNGDrawing* CWNGDrawing::MakeBoolean(Boolean kind, CWNGDrawing* other, int no_clean, int remove_mid,
                                      unsigned short* status) {
    CWNGDrawing* made = nullptr;
    MakeTempolaryGroupForBoolean(&made);
    Owned t1(made);
    made = nullptr;
    // A missing operand becomes an empty group, so union and difference keep the first figure and
    // intersection empties it.
    if (other)
        other->MakeTempolaryGroupForBoolean(&made);
    else
        made = NewObject(WNGKind::kFigureGroup);
    Owned t2(made);

    // Both operands scaled by one power of two to about a thousand units
    // across, so that the fixed tolerances of the rim tests fit every size
    // and the results scale with the input.
    XY lo = XYinitialize(1);
    XY hi = XYinitialize(-1);
    // Both calls widen the same box, so one scale and one centre serve both operands.
    t1.p->SetMinMax(&lo, &hi);
    t2.p->SetMinMax(&lo, &hi);
    const double d = XYGetAbsolute(XYsubtract(hi, lo));
    double s = 1.0;
    XY c{0.0, 0.0};
    // An empty operand pair leaves the box unset, a single point makes it
    // empty: there is nothing to scale then.
    if (std::isfinite(d) && d > 0.0) {
        // The nearest power is taken for large figures, while trunc rounds towards zero for small
        // ones: d = 8000 gives n = 3, s = 8 and 1000 units across; d = 1 gives n = -9, s = 1/512
        // and 512 units.
        double n = std::trunc(std::log2(0.001 * d) + 0.5);
        // A tiny d can make 0.001 * d underflow to zero and the logarithm minus infinity; the
        // limits also keep s a normal finite number.
        n = n < -1000.0 ? -1000.0 : (n > 1000.0 ? 1000.0 : n);
        s = std::ldexp(1.0, static_cast<int>(n));
        c = XY{(hi.x + lo.x) / 2.0, (hi.y + lo.y) / 2.0};
    }
    Scale(t1.p, s, c, true);
    Scale(t2.p, s, c, true);

    unsigned short word = 0;
    CWNGDrawing* second = t2.release();
    switch (kind) {
    case BooleanUnion: word = t1.p->OrOperationGroup(&second, no_clean); break;
    case BooleanIntersection: word = t1.p->AndOperationGroup(&second, no_clean); break;
    case BooleanDifference: word = t1.p->SubtractOperationGroup(&second, no_clean); break;
    default: break;
    }
    // The three operations have already taken the operand and left null here; this frees it for
    // any other kind, where word stays 0.
    delete second;
    if (status) *status = word;
    // Done before scaling back, while the coordinates still have the size the fixed tolerances
    // expect.
    if (remove_mid == 1) t1.p->DeleteMidPointOnLine();
    Scale(t1.p, s, c, false);
    return t1.release();
}

// The operand is used up even when this figure is of a kind that is refused. The result is made
// before the children are deleted, since it is worked out from them.
void CWNGDrawing::DoBoolean(CWNGDrawing** other, Boolean kind, int no_clean) {
    Owned second(Take(other));
    if (!Normalisable(getFoundation())) return;
    Owned r(MakeBoolean(kind, second.p, no_clean, 0, nullptr));
    DeleteChildren();
    // A canvas stays the canvas of its face and takes the result members.
    if (getFoundation() != WNGKind::kCanvas) setFoundation(WNGKind::kFigureGroup);
    IncludeAsChild(r.p);
}

// Folds each annulus X of this group through all annuli of B. What fuses is parked in B, and B's
// members join this group at the end.
unsigned short CWNGDrawing::OrOperationGroup(CWNGDrawing** other, int no_clean) {
    Owned B(Take(other));
    if (!B.p) return kApart;
    if (!getChld() || !B.p->getChld()) {
        IncludeAsChild(B.p);
        return kApart;
    }
    unsigned short word = 0;
    for (CWNGDrawing* X : Listed(this, WNGKind::kAnnulus)) {
        // B is listed anew for each X, so a later X also meets what earlier ones merged: if X1
        // fuses with Y1, X2 is tested against the fused annulus.
        for (CWNGDrawing* Y : Listed(B.p, WNGKind::kAnnulus)) {
            CWNGDrawing* y = Y;
            word |= X->OrOperationAnnulus(&y, no_clean);
            // X comes back as a group, and the number of its children, not the word, tells the
            // outcome.
            const int n = Count(X);
            if (n == 1) {
                // Merged: the union goes on with the following operands.
                CWNGDrawing* merged = X->getChldDraw();
                merged->Reset();
                B.p->SetAsChild(merged);
                delete X;
                X = merged;
            } else if (n == 2) {
                // Apart: each annulus goes back to its group.
                CWNGDrawing* former = X->getChldDraw();
                CWNGDrawing* back = Next(former);
                back->Reset();
                B.p->SetAsChild(back);
                former->Reset();
                // After an earlier merge X lives in B, so a sister of it would land in the wrong
                // group; then the annulus is added to this group directly.
                if (X->getPrnt() == this)
                    X->SetAsSister(former);
                else
                    SetAsChild(former);
                delete X;
                X = former;
            }
        }
    }
    IncludeAsChild(B.p);
    return word;
}

// Turns this annulus into a group, with its rims moved to a new annulus C. It ends up holding the
// fused result, or C and Y side by side when they are apart.
unsigned short CWNGDrawing::OrOperationAnnulus(CWNGDrawing** other, int no_clean) {
    CWNGDrawing* Y = Take(other);
    setFoundation(WNGKind::kFigureGroup);
    CWNGDrawing* C = nullptr;
    if (getChld()) {
        C = NewObject(WNGKind::kAnnulus);
        C->IncludeAsChild(this);
        SetAsChild(C);
    }
    if (Y) {
        Y->Reset();
        if (Y->getChld()) {
            SetAsChild(Y);
        } else {
            delete Y;
            Y = nullptr;
        }
    }
    if (!C || !Y) return kApart;
    C->setFlag(1);
    Y->setFlag(1);
    // Different point flags for the two operands, set before the rims are compared and fused.
    C->InitializeFlag(WNGKind::kPoint, 5);
    Y->InitializeFlag(WNGKind::kPoint, 6);
    if (!C->HaveCorrelationTo(*Y)) return kApart;
    C->MakeCrossingNode(Y);
    const unsigned short word = C->FusionTwoRims(Y, 16);
    // Only the children of C move up into this group; C itself is discarded. When apart, Y must
    // survive as the second child.
    if ((word & 0xf000) != kApart) {
        delete Y;
        C->Reset();
        IncludeAsChild(C);
        delete C;
    }
    if (no_clean == 0) CheckZeroAndFolding(nullptr);
    return word;
}

// Intersects every annulus of one group with every one of the other and gathers the pieces: two
// against three makes six pairs. An empty operand gives an empty result.
unsigned short CWNGDrawing::AndOperationGroup(CWNGDrawing** other, int no_clean) {
    Owned B(Take(other));
    if (!getChld() || !B.p || !B.p->getChld()) {
        DeleteChildren();
        return kApart;
    }
    Owned G(NewObject(WNGKind::kFigureGroup));
    // The members move out so that this group is empty and can collect the pieces.
    G.p->IncludeAsChild(this);
    G.p->TransformPolygonIntoAnnulus();
    B.p->TransformPolygonIntoAnnulus();
    unsigned short word = 0;
    for (CWNGDrawing* X : Listed(G.p, WNGKind::kAnnulus)) {
        for (CWNGDrawing* Y : Listed(B.p, WNGKind::kAnnulus)) {
            // AndOperationAnnulus changes one operand and uses up the other, yet each annulus is
            // needed for several pairs, so copies are passed.
            Owned x(X->DupObject());
            CWNGDrawing* y = Y->DupObject();
            word |= x.p->AndOperationAnnulus(&y, no_clean);
            delete y;
            if (!x.p->getChld()) continue;
            // A piece that is still an annulus is handed over whole; from a group only the members
            // are taken and the shell is freed with x.
            if (x.p->getFoundation() == WNGKind::kAnnulus)
                SetAsChild(x.release());
            else
                IncludeAsChild(x.p);
        }
    }
    return word;
}

unsigned short CWNGDrawing::AndOperationAnnulus(CWNGDrawing** other, int no_clean) {
    Owned Y(Take(other));
    if (!getChld() || !Y.p || !Y.p->getChld()) {
        DeleteChildren();
        setFoundation(WNGKind::kFigureGroup);
        return kApart;
    }
    setFlag(1);
    Y.p->setFlag(1);
    InitializeFlag(WNGKind::kPoint, 5);
    Y.p->InitializeFlag(WNGKind::kPoint, 6);
    unsigned short word = kApart;
    if (HaveCorrelationTo(*Y.p)) word = FusionTwoRims(Y.p, 8);
    planar::Delete(Y.p);
    // Where union keeps both operands when apart, intersection leaves an empty group.
    if ((word & 0xf000) == kApart) {
        DeleteChildren();
        setFoundation(WNGKind::kFigureGroup);
    }
    if (getChld()) {
        if (no_clean == 0) CheckZeroAndFolding(nullptr);
        // Two nodes or fewer enclose no area. Polygons go first, so that annuli emptied by this
        // are caught by the next loop; both run whatever no_clean says.
        for (CWNGDrawing* p : Listed(this, WNGKind::kPolygon))
            if (Count(p) <= 2) delete p;
        for (CWNGDrawing* a : Listed(this, WNGKind::kAnnulus))
            if (!a->getChld()) delete a;
    }
    return word;
}

// Intersects with the complement of B inside a frame around both operands. If either is empty this
// group stays as it is, and B is used up in any case.
unsigned short CWNGDrawing::SubtractOperationGroup(CWNGDrawing** other, int no_clean) {
    Owned B(Take(other));
    XY lo = XYinitialize(1);
    XY hi = XYinitialize(-1);
    if (getChld() && B.p && B.p->getChld() && SetMinMax(&lo, &hi)) {
        B.p->TranslateNegativeGroup(lo, hi);
        CWNGDrawing* b = B.release();
        return AndOperationGroup(&b, no_clean);
    }
    return kApart;
}

unsigned short CWNGDrawing::SubtractOperationAnnulus(CWNGDrawing** other, int no_clean) {
    Owned Y(Take(other));
    XY lo = XYinitialize(1);
    XY hi = XYinitialize(-1);
    // The second SetMinMax widens the box of the first, so it covers both. An empty operand
    // returns 0 here, not kApart.
    if (!getChld() || !Y.p || !Y.p->getChld() || !SetMinMax(&lo, &hi) || !Y.p->SetMinMax(&lo, &hi)) return 0;
    Owned G(NewObject(WNGKind::kFigureGroup));
    CWNGDrawing* current = NewObject(WNGKind::kAnnulus);
    G.p->SetAsChild(current);
    CWNGDrawing* frame = NewObject(WNGKind::kPolygon);
    current->SetAsChild(frame);
    // One unit beyond the box on each side, so the frame shares no edge with the operands: a box
    // from 0 to 10 gives a frame from -1 to 11.
    frame->SetSquere(lo.x - 1.0, lo.y - 1.0, hi.x + 1.0, hi.y + 1.0);
    for (CWNGDrawing* p : Children(Y.p)) {
        p->Reset();
        p->Reverse();
        // Reversing turns the outer rim into a hole of the frame and a hole into an outer rim,
        // which has direction 1 and needs an annulus of its own.
        if (p->GetDirection() == 1) {
            current = NewObject(WNGKind::kAnnulus);
            G.p->SetAsChild(current);
        }
        current->SetAsChild(p);
    }
    planar::Delete(Y.p);
    // AndOperationGroup looks for annuli below a group, so the rims of this one are wrapped in an
    // inner annulus first.
    CWNGDrawing* inner = NewObject(WNGKind::kAnnulus);
    inner->IncludeAsChild(this);
    setFoundation(WNGKind::kFigureGroup);
    SetAsChild(inner);
    CWNGDrawing* g = G.release();
    return AndOperationGroup(&g, no_clean);
}

// The box comes in by value and is widened by this group's own, so the frame encloses both. An
// empty group is left empty, without a frame.
void CWNGDrawing::TranslateNegativeGroup(XY least, XY greatest) {
    SetMinMax(&least, &greatest);
    if (!getChld()) return;
    Owned tmp(NewObject(WNGKind::kFigureGroup));
    tmp.p->IncludeAsChild(this);
    setFoundation(WNGKind::kAnnulus);
    CWNGDrawing* frame = NewObject(WNGKind::kPolygon);
    SetAsChild(frame);
    frame->SetSquere(least.x - 1.0, least.y - 1.0, greatest.x + 1.0, greatest.y + 1.0);
    // The reversed rims, former holes included, all join the frame in one flat annulus; the
    // restructuring must therefore come last, once every rim is in.
    for (CWNGDrawing* p : Listed(tmp.p, WNGKind::kPolygon)) {
        p->Reset();
        p->Reverse();
        SetAsChild(p);
    }
    planar::Delete(tmp.p);
    RestructurePolySilhouetteFigure();
}
