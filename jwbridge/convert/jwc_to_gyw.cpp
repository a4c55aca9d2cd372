/*
 * Turns a jwc drawing into seven-word Gyw slots by walking its elements several times with one
 * class, JwcToGywRun. Pass 0 only widens the extent; pass 1 converts the same elements in the same
 * order and counts the slots, handing them to a sink when there is one. jwc_to_gyw_plan runs both
 * without a sink to settle unit, origin and slot count, and jwc_to_gyw_emit repeats pass 1 with
 * those values and a sink. Both need the same drawing and options, because the destination is
 * sized from the planned count. jwc_to_gyw joins the two for an image in memory.
 */
#include "jwbridge/convert/jwc_to_gyw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "main/files/format/codec/slot_words.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr double kJtgPi = 3.14159265358979323846;
constexpr int kJtgCircleRadiusMax = 1073741813;

int JtgPaperWidth(int code)
{
    switch (code) {
    case 0: return 1189;
    case 2: return 594;
    case 3: return 420;
    case 4: return 297;
    case 8: return 1682;
    case 9: return 2378;
    case 10: return 3364;
    case 11: return 4756;
    default: return 841;
    }
}

// Adds 0.5 and truncates toward zero, so 2.7 gives 3 but -2.7 gives -2. The negated comparison
// also catches NaN, which becomes 0 instead of reaching the cast.
int32_t JtgRound(double v)
{
    const double r = v + 0.5;
    if (!(std::fabs(r) < 2147483647.0)) return 0;
    return static_cast<int32_t>(r);
}

// Angles are stored in millionths of a degree, 360 as 360000000. Unlike JtgRound this rounds
// symmetrically about zero; NaN and anything past about 2147 degrees become 0.
int32_t JtgAngle(double degrees)
{
    const double v = degrees * 1e6;
    if (!(std::fabs(v) < 2147483647.0)) return 0;
    return static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5);
}

// The lead bytes of the converter's character counts.
bool JtgLead(unsigned char c) { return (c >= 0x80 && c <= 0x9F) || c >= 0xE0; }

class JwcToGywRun {
public:
    JwcToGywRun(const JwcImage& jwc, const JwcToGywOptions& o) : jwc_(jwc), options_(o)
    {
        // Scale, paper units and paper code each fall back to a default (100, 518, code 1) when
        // the stored value is unusable, so f_ is never divided by zero or NaN.
        const double S = jwc.block2[9];
        scale_ = std::isfinite(S) && S > 0 ? S : 100.0;
        const double P = jwc.block2[30];
        const double units = std::isfinite(P) && P >= 1 ? P : 518.0;
        const double code = jwc.block2[11];
        const int paper = std::isfinite(code) && std::fabs(code) < 1e6 ? static_cast<int>(code) : 1;
        // Factor from paper units to millimetres at drawing scale: code 1, 518 units and scale 100
        // give 841 / 518 * 100, about 162.36.
        f_ = JtgPaperWidth(paper) / units * scale_;
    }

    // Pass 0 measures the extent; pass 1 makes the slots, into the sink
    // when there is one, else only counting them.
    void Pass(int p, JwcGywSlotSink* sink = nullptr)
    {
        pass_ = p;
        // The counters restart with each pass, so they describe the last pass only. The extent is
        // not reset, and pass 1 leaves it alone.
        overflows_ = 0;
        slots_ = 0;
        sink_ = sink;
        Lines();
        Arcs();
        Texts();
        Points();
    }

    // The extent starts inverted: a drawing that widens nothing leaves max below min, which the
    // plan recognises as no extent.
    double minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
    double unit = 0.001, ox = 0, oy = 0;
    int overflows_ = 0;
    std::size_t slots_ = 0;
    double scale_ = 100;

private:
    // Byte 0 becomes layer 200 and bytes above 200 lose 200, so 213 becomes 13; the rest stand.
    static int Layer(int byte) { return byte == 0 ? 200 : byte > 200 ? byte - 200 : byte; }
    // Callers pass layer / 16, so layer bytes 0 to 15 give 0 and land in group 1 together with 16
    // to 31.
    static int Group(int g) { return g <= 0 ? 1 : g; }

    void Widen(double x, double y)
    {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        // A non-finite point must not reach the extent, or the unit derived from it would be
        // useless. Pass 1 still counts such a point as an overflow.
        if (!std::isfinite(fx) || !std::isfinite(fy)) return;
        minX = std::min<double>(minX, fx);
        maxX = std::max<double>(maxX, fx);
        minY = std::min<double>(minY, fy);
        maxY = std::max<double>(maxY, fy);
    }

    // A value beyond the 32-bit range, or NaN, is counted and replaced by 0 rather than stopping
    // the pass; the plan reads the count afterwards and decides whether to retry or fail.
    int32_t Coordinate(double v)
    {
        if (!(std::fabs(v) <= 2147483647.0)) {
            ++overflows_;
            return 0;
        }
        return JtgRound(v);
    }
    // In double precision: singles would move points of a fine unit by up
    // to 32 units.
    void Point(double x, double y, int32_t* X, int32_t* Y)
    {
        *X = Coordinate((x - ox) / unit);
        *Y = Coordinate(-((y - oy) / unit));
    }

    void Slot(int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t w4, int32_t w5, int32_t w6)
    {
        ++slots_;
        // Counting comes before this test, so a pass without a sink finds the same number of slots
        // as one that writes them.
        if (!sink_) return;
        const int32_t w[7] = {w0, w1, w2, w3, w4, w5, w6};
        sink_->put(w);
    }

    void PutLine(int layer, int group, int lineType, int color, double x1, double y1, double x2, double y2)
    {
        if (pass_ == 0) {
            Widen(x1, y1);
            Widen(x2, y2);
            return;
        }
        int32_t X1, Y1, X2, Y2;
        Point(x1, y1, &X1, &Y1);
        Point(x2, y2, &X2, &Y2);
        // Word 2 packs colour in the low byte and line type above it: pen 2 with type 1 gives 3 +
        // 256 * 5 = 1283.
        Slot(Layer(layer) + 512, Group(group), JwcGywColor(color) + 256 * JwcGywLineType(lineType), X1, Y1, X2, Y2);
    }

    void PutCircle(int layer, int group, int lineType, int color, double cx, double cy, double r, double start,
                   double end)
    {
        if (pass_ == 0) {
            // An arc is measured by the box of its whole circle, whatever its angles.
            Widen(cx - r, cy - r);
            Widen(cx + r, cy + r);
            return;
        }
        int32_t X, Y;
        Point(cx, cy, &X, &Y);
        const double rr = r / unit;
        // A negative, NaN or too large radius is capped here and does not count as an overflow, so
        // only the centre can force the coarser unit.
        const int32_t radius = !(rr >= 0) || rr > kJtgCircleRadiusMax ? kJtgCircleRadiusMax : JtgRound(rr);
        if (start == end) start = 0, end = 360;
        Slot(Layer(layer) + 768, Group(group), JwcGywColor(color) + 256 * JwcGywLineType(lineType), X, Y, radius, 0);
        // Equal angles have already become 0 to 360, so this drops the angle slot only for a span
        // that is tiny but not zero.
        if (std::fabs(end - start) < 1e-7) return;
        Slot(SLOT_CONTINUATION, 0, 0, 0, 0, JtgAngle(start), JtgAngle(end));
    }

    void PutText(int layer, int group, int color, const std::string& s, double x, double y, double h, double w,
                 double d, double angle, int flag)
    {
        // Reached in pass 1 only, since Texts measures for itself. One lead byte is enough to make
        // the whole string double-byte (kind 6).
        bool wide = false;
        for (unsigned char c : s) wide = wide || JtgLead(c);
        std::vector<int32_t> chars;
        int kind = 5;
        if (!wide) {
            for (unsigned char c : s) chars.push_back(c);
            // The width passed in is that of a full cell; single-byte characters take half, so 300
            // becomes 150.
            w /= 2;
        } else {
            kind = 6;
            for (std::size_t i = 0; i < s.size();) {
                const unsigned char c = static_cast<unsigned char>(s[i]);
                if (JtgLead(c) && i + 1 < s.size()) {
                    const unsigned code = (static_cast<unsigned>(c) << 8) | static_cast<unsigned char>(s[i + 1]);
                    chars.push_back(static_cast<int32_t>(platform::sjis_to_jis(code)));
                    i += 2;
                    continue;
                }
                ++i;
                if (c < 32) continue;
                // In a double-byte text, a remaining single byte is widened to its full-width
                // form; one without such a form is left out.
                const unsigned full = platform::sjis_fullwidth_of(c);
                if (full) chars.push_back(static_cast<int32_t>(platform::sjis_to_jis(full)));
            }
        }
        // A text left without characters (controls, a lone blank) has no
        // slot: readers refuse a text of no characters.
        if (chars.empty()) return;
        int32_t X, Y;
        Point(x, y, &X, &Y);
        // The pen goes through the line-type table and the colour byte stays 1, so pen 1 gives 256
        // * 5 + 1 = 1281. Word 5 holds the character count, which tells characters from padding in
        // the slots below.
        Slot(kind * 256 + Layer(layer), Group(group), 256 * JwcGywLineType(color) + 1, X, Y,
             static_cast<int32_t>(chars.size()), 0);
        Slot(SLOT_CONTINUATION, JtgRound(w / unit), JtgRound(h / unit), JtgRound(d / unit), JtgAngle(angle), 0,
             256 * flag);
        // Six characters to a slot, the last one padded with zeros: 8 characters take two slots
        // here, four for the text in all.
        for (std::size_t i = 0; i < chars.size(); i += 6) {
            int32_t c[6] = {};
            for (std::size_t j = 0; j < 6 && i + j < chars.size(); ++j) c[j] = chars[i + j];
            Slot(SLOT_CONTINUATION, c[0], c[1], c[2], c[3], c[4], c[5]);
        }
    }

    void Lines()
    {
        for (const JwcLine& l : jwc_.lines) {
            int color = l.pen, type = l.lineType;
            // Pen 9 overrides the line's own type. Through the tables, 3 and 7 come out as colour
            // 2 and line type 15.
            if (color == 9) color = 3, type = 7;
            PutLine(l.layer, l.layer / 16, type, color, l.x1 * f_, l.y1 * f_, l.x2 * f_, l.y2 * f_);
        }
    }

    static double Into360(double a)
    {
        // The loops below would never end on an infinity. They leave 360 as it is, so a full turn
        // from 0 to 360 does not collapse to 0 to 0.
        if (!std::isfinite(a)) return 0;
        while (a < 0) a += 360;
        while (a > 360) a -= 360;
        return a;
    }

    void Arcs()
    {
        for (const JwcArc& r : jwc_.arcs) {
            const double cx = r.cx * f_, cy = r.cy * f_, radius = r.radius * f_;
            // A flatness of 0 is circular, as in the file format.
            const double k = r.flatness == 0 ? 1.0 : r.flatness / 10000.0;
            double start = r.start / 65536.0, end = r.end / 65536.0;
            const double tilt = r.tilt / 65536.0;
            // On a circle a tilt is just a shift of both angles. An ellipse keeps its angles and
            // is rotated by the tilt in the point formula instead.
            if (k == 1) {
                start += tilt;
                end += tilt;
            }
            start = Into360(start);
            end = Into360(end);
            if (start == end) start = 0, end = 360;
            // Keeps end above start, as the segment loop needs: 350 to 10 becomes 350 to 370.
            if (end < start) end += 360;
            if (k == 1) {
                PutCircle(r.layer, r.layer / 16, r.lineType, r.pen, cx, cy, radius, start, end);
                continue;
            }
            const double t = tilt * kJtgPi / 180;
            auto at = [&](double a, double* x, double* y) {
                const double ar = a * kJtgPi / 180;
                *x = cx + radius * std::cos(ar) * std::cos(t) - k * radius * std::sin(ar) * std::sin(t);
                *y = cy + radius * std::cos(ar) * std::sin(t) + k * radius * std::sin(ar) * std::cos(t);
            };
            double px, py;
            at(start, &px, &py);
            for (double a = start; a < end;) {
                // Capping the step at end makes the last segment finish exactly there and ends the
                // loop: 0 to 90.5 makes 91 segments, the last half a degree long.
                const double next = std::min(a + 1.0, end);
                double qx, qy;
                at(next, &qx, &qy);
                PutLine(r.layer, r.layer / 16, r.lineType, r.pen, px, py, qx, qy);
                px = qx, py = qy;
                a = next;
            }
        }
    }

    void Texts()
    {
        // One cursor is shared by the jwc_text_string calls of a pass and restarts at 0, so both
        // passes walk the texts under the same conditions.
        std::size_t cursor = 0;
        for (std::size_t i = 0; i < jwc_.texts.size(); ++i) {
            const JwcText& t = jwc_.texts[i];
            std::string s;
            if (!jwc_text_string(jwc_, i, cursor, s)) continue;
            const int type = std::min<int>(t.type, 10);  // a size number above 10 reads as 10
            const int color = jwc_.typePen[type];
            // Sizes are tenths of a millimetre on paper and take the scale alone, not f_: 30 at
            // scale 100 gives 300.
            double w = jwc_.typeWidth[type] / 10.0 * scale_;
            const double h = jwc_.typeHeight[type] / 10.0 * scale_;
            double d = jwc_.typeSpacing[type] / 10.0 * scale_;
            const double x1 = t.x1 * f_, y1 = t.y1 * f_, x2 = t.x2 * f_, y2 = t.y2 * f_;
            if (!(h > 0) || !(w > 0)) continue;
            const double dx = x2 - x1, dy = y2 - y1;
            const double L = std::hypot(dx, dy);
            const double angle = dx == 0 && dy == 0 ? 0.0 : Into360(std::atan2(dy, dx) * 180 / kJtgPi);
            if (pass_ == 0) {
                Widen(x1, y1);
                Widen(x2, y2);
                if (L > 0) {
                    // Moves both baseline ends by the text height along the normal (-dy, dx) / L,
                    // so the extent covers the body of slanted text too. With L of 0 there is no
                    // direction, and only the point counts.
                    Widen(x1 - dy * h / L, y1 + dx * h / L);
                    Widen(x2 - dy * h / L, y2 + dx * h / L);
                }
                continue;
            }
            auto counts = [&](int* n1, int* n2) {
                *n1 = *n2 = 0;
                for (std::size_t j = 0; j < s.size();) {
                    if (JtgLead(static_cast<unsigned char>(s[j])) && j + 1 < s.size()) ++*n2, j += 2;
                    else ++*n1, j += 1;
                }
            };
            int n1, n2;
            counts(&n1, &n2);
            // A trailing blank is cut and the type's spacing kept; only dropped filler dots lead
            // to a new spacing.
            if (!s.empty() && s.back() == ' ') {
                s.pop_back();
            } else {
                bool dropped = false;
                if (!s.empty() && static_cast<unsigned char>(s.back()) == 0xA5) s.pop_back(), dropped = true;
                while (s.size() >= 2 && s.compare(s.size() - 2, 2, "\x81\x45") == 0) s.resize(s.size() - 2), dropped = true;
                // Spreads the remaining characters over the baseline: length 2000 and two
                // characters of 300 give a gap of (2000 - 600) / 1 = 1400. The counts must be
                // taken again first, as the dots were in them.
                if (dropped) {
                    counts(&n1, &n2);
                    // One double-byte character left: no gap, the spacing stays.
                    if (n2 > 1) d = (L - w * n2) / (n2 - 1);
                }
            }
            const int flag = (t.flags >> 5) & 1;
            // Text of one character class needs a single kind, so it goes out whole; mixed text is
            // cut into runs below.
            if (n1 == 0 || n2 == 0) {
                PutText(t.layer, t.layer / 16, color, s, x1, y1, h, w, d, angle, flag);
                continue;
            }
            const double ux = L > 0 ? dx / L : 1, uy = L > 0 ? dy / L : 0;
            double px = x1, py = y1;
            for (std::size_t j = 0; j < s.size();) {
                const bool lead = JtgLead(static_cast<unsigned char>(s[j])) && j + 1 < s.size();
                std::size_t e = j;
                // Extends the run while the character class stays the same, moving two bytes over
                // a pair so that a trail byte is never tested as a lead.
                while (e < s.size()) {
                    const bool l = JtgLead(static_cast<unsigned char>(s[e])) && e + 1 < s.size();
                    if (l != lead) break;
                    e += l ? 2 : 1;
                }
                const std::string run = s.substr(j, e - j);
                PutText(t.layer, t.layer / 16, color, run, px, py, h, w, d, angle, flag);
                const double b = static_cast<double>(run.size());
                // Bytes serve as half cells: "AB" at width 300 without spacing advances 300 / 2 *
                // 2 = 300, and the next run starts there.
                const double step = w / 2 * b + d / 2 * (b - 1);
                px += ux * step;
                py += uy * step;
                j = e;
            }
        }
    }

    void Points()
    {
        // Points are measured as bare positions; their circle radius enters in pass 1 only and so
        // has no influence on the unit.
        const double r = pass_ == 0 ? 0.0 : options_.pointRadius * scale_;
        for (const JwcPoint& q : jwc_.points)
            PutCircle(q.layer, q.layer / 16, q.pen, 1, q.x * f_, q.y * f_, r, 0, 360);
        // The registered points are indexed from 1 and drawn with radius 0.
        for (int k = 1; k <= jwc_.tablePoints(); ++k)
            PutCircle(jwc_.pointLayer[k], 1, 7, 1, jwc_.pointX[k] * f_, jwc_.pointY[k] * f_, 0, 0, 360);
    }

    // Both are held by reference, so the drawing and the options must outlive the run.
    const JwcImage& jwc_;
    const JwcToGywOptions& options_;
    double f_ = 1;
    int pass_ = 0;
    JwcGywSlotSink* sink_ = nullptr;
};

// The header block of the converter's Gyw files.
void JtgFillHeader(double* h, double unit, double scale)
{
    for (int i = 0; i < 512; ++i) h[i] = 0;
    h[0] = 5.0;
    h[1] = unit;
    h[47] = -2.1474e9;
    h[48] = -2.1474e9;
    h[49] = 2.1474e9;
    uint8_t* b = reinterpret_cast<uint8_t*>(h);
    // Byte 400 is where h[50] begins, so this fills h[50] to h[53]. It has to follow the zeroing
    // loop.
    std::memset(b + 400, 0xFF, 32);
    h[59] = scale;
    // Header bytes 776 on hold the drawing's title in the program's
    // readers: they stay empty rather than 32 bytes of 0xFF.
}

// Slots into a Gyw image made large enough beforehand.
class JtgImageSink : public JwcGywSlotSink {
public:
    explicit JtgImageSink(GywImage& image) : image_(image) {}
    void put(const int32_t words[7]) override
    {
        for (int k = 0; k < 7; ++k) image_.at(k, next_) = words[k];
        ++next_;
    }

private:
    GywImage& image_;
    std::size_t next_ = 0;
};

}  // namespace

// Lines replaces pen 9 before it gets here, but arcs pass theirs unchanged, so the last entry
// serves them.
int JwcGywColor(int code)
{
    static const int table[10] = {1, 1, 3, 2, 7, 4, 4, 5, 5, 6};
    return table[code >= 0 && code <= 9 ? code : 0];
}

int JwcGywLineType(int code)
{
    static const int table[10] = {1, 5, 7, 4, 6, 3, 1, 15, 1, 1};
    return table[code >= 0 && code <= 9 ? code : 0];
}

double RoundUpUnit(double x)
{
    if (!(x > 0) || !std::isfinite(x)) return 0.001;
    // Finds the power of ten below x, then halves 5 * c while the half still covers x: 0.0028
    // gives c = 0.001 and stays at 0.005. The 1.02 lets a value less than 2% above a power of ten
    // settle on that power, so 1.01 gives 1.0.
    double c = 1e36;
    while (c > 1e-36 && x / c < 1.02) c /= 10;
    if (x > 5 * c) return 10 * c;
    double r = 5 * c;
    while (r / 2 >= x) r /= 2;
    return r;
}

int jwc_to_gyw_plan(const JwcImage& jwc, const JwcToGywOptions& options, JwcGywPlan& plan)
{
    JwcToGywRun run(jwc, options);
    run.Pass(0);
    const double cx = (run.minX + run.maxX) / 2, cy = (run.minY + run.maxY) / 2;
    // The smallest units that keep width and height within these spans. About the centre, half a
    // span is far inside 32 bits.
    const double ex = (run.maxX - run.minX) / 1.0737e9, ey = (run.maxY - run.minY) / 6.710625e8;
    JwcToGywReport r;
    if (!(run.maxX > run.minX) && !(run.maxY > run.minY)) {
        // No extent (no element, or all at one point): the finest unit
        // about the file's origin.
        run.unit = 0.001;
        run.ox = run.oy = 0;
    } else {
        const double g = RoundUpUnit(std::max(ex, ey));
        // A coarse g is held back at first: 0.001 about the file's origin is tried, and g about
        // the centre only if that overflows. A span of 3,000,000 mm needs 3e9 steps of 0.001, so
        // it ends with unit 0.005.
        if (g > 0.001) {
            run.unit = 0.001;
            run.ox = run.oy = 0;
        } else {
            run.unit = g;
            run.ox = cx;
            run.oy = cy;
        }
        run.Pass(1);
        r.passes = 1;
        if (run.overflows_ > 0 && (run.unit != g || run.ox != cx || run.oy != cy)) {
            run.unit = g;
            run.ox = cx;
            run.oy = cy;
            run.Pass(1);
            r.passes = 2;
        }
        r.overflows = run.overflows_;
        // On failure only the report is filled in; slots and header keep what the caller had.
        if (run.overflows_ > 0) {
            plan.report = r;
            return 0;
        }
    }
    // Only the branch without an extent arrives here with no pass 1 run, and the slot count still
    // has to come from one.
    if (r.passes == 0) run.Pass(1), r.passes = 1;
    r.unit = run.unit;
    r.originX = run.ox;
    r.originY = run.oy;
    plan.report = r;
    plan.slots = run.slots_;
    JtgFillHeader(plan.header, run.unit, run.scale_);
    return 1;
}

void jwc_to_gyw_emit(const JwcImage& jwc, const JwcToGywOptions& options, const JwcGywPlan& plan,
                     JwcGywSlotSink& sink)
{
    // A fresh run without pass 0: unit and origin come from the plan, not from a new measurement.
    JwcToGywRun run(jwc, options);
    run.unit = plan.report.unit;
    run.ox = plan.report.originX;
    run.oy = plan.report.originY;
    run.Pass(1, &sink);
}

int jwc_to_gyw(const JwcImage& jwc, const JwcToGywOptions& options, GywImage& out, JwcToGywReport* report)
{
    JwcGywPlan plan;
    const int ok = jwc_to_gyw_plan(jwc, options, plan);
    if (report) *report = plan.report;
    if (!ok) return 0;
    GywImage image;
    // The sink does not grow the image, so all slots must exist first, with one more at index
    // plan.slots for the end mark.
    image.resize(plan.slots + 1);
    JtgImageSink sink(image);
    jwc_to_gyw_emit(jwc, options, plan, sink);
    image.at(0, plan.slots) = SLOT_END;
    for (int i = 0; i < 512; ++i) image.header[i] = plan.header[i];
    out = std::move(image);
    return 1;
}
