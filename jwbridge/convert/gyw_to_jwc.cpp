/*
 * Turns the slots of a Gyw image into the lines, arcs, texts and header tables of a jwc image. One
 * run object goes over the slots twice with the same walk: the first pass finds the reference
 * point and gathers the text sizes, which are then ranked and numbered, and the second builds the
 * records from those results. The passes share the reference point and the size list as members,
 * so their order is fixed. The result grows in a local image and is handed over at the end, so a
 * refused conversion leaves the caller's image as it was.
 */
#include "jwbridge/convert/gyw_to_jwc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "main/files/format/codec/slot_words.h"
#include "platform/text/numeric_locale.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr double kGtjPi = 3.14159265358979323846;

// One distinct text size in file units, with the number of texts that use it and the jwc text type
// it ends up with. The width is that of a full cell, so a kind-5 width is already doubled here.
struct GtjSize {
    int32_t width = 0, height = 0, spacing = 0;
    int color = 1;
    int count = 0;
    int number = 1;
};

// One slot's words.
struct GtjSlot {
    // In a head, the first word packs the kind in bits 8 to 15 and the layer in the low byte: 515
    // is kind 2 on layer 3. The third word holds the colour code in bits 0 to 3 and the line type
    // code in bits 8 to 11. A continuation uses its words differently, so kind() and layer() make
    // sense for heads alone.
    int32_t w[7];
    int kind() const { return (w[0] >> 8) & 0xFF; }
    int layer() const { return w[0] & 0xFF; }
};

// A kind-5 text's width word doubled (a full cell), held to 32 bits.
int32_t GtjFullWidth(int kind, int32_t w)
{
    if (kind != 5) return w;
    // Doubled in 64 bits, because twice a large word would overflow int32_t before the clamp could
    // act.
    return static_cast<int32_t>(std::clamp<int64_t>(2 * static_cast<int64_t>(w), INT32_MIN, INT32_MAX));
}

// Angle words count millionths of a degree: 90000000 gives 90.
double GtjAngle(int32_t word)
{
    const double v = word < 0 ? static_cast<double>(word) + 65536 : static_cast<double>(word);
    return v / 1e6;
}

// The unit per drawing unit as a single and 0.1 as a single, the product
// and quotient taken wider and stored as a single, then truncated: 2.5 mm
// comes out as 24 tenths, as the converter always wrote it.
int16_t GtjTenths(int32_t value, float perUnit)
{
    const float q = static_cast<float>(static_cast<double>(value) * static_cast<double>(perUnit) /
                                       static_cast<double>(0.1f));
    // The comparison is negated so that a NaN is caught as well; it ends as -32768. Without this
    // limit the cast of an out-of-range value to int16_t would be undefined.
    if (!(std::fabs(q) < 32767.0f)) return q > 0 ? 32767 : -32768;
    return static_cast<int16_t>(q);
}

// A width or height: a text of a positive size below 0.1 mm on paper keeps
// the least size a text type holds, so that it is not lost (a jwc text of
// no size is not drawn and not read).
int16_t GtjTenthsSize(int32_t value, float perUnit)
{
    const int16_t t = GtjTenths(value, perUnit);
    return value > 0 && t <= 0 ? 1 : t;
}

class GywToJwcRun {
public:
    GywToJwcRun(const GywImage& gyw, const GywToJwcOptions& o) : gyw_(gyw), options_(o)
    {
        const double* h = gyw.header;
        // The unit and the scale both end up in divisors or factors of all coordinates, so a value
        // that is not finite and positive is replaced by a default.
        u_ = std::isfinite(h[1]) && h[1] > 0 ? h[1] : 1.0;
        ox_ = h[2];
        oy_ = h[3];
        scale_ = std::isfinite(h[59]) && h[59] > 0 ? h[59] : 100.0;
        // With paper 841 and scale 100 this is about 162.36, so a unit of 0.001 gives about
        // 6.16e-6 jwc units per file unit (k in Run).
        F_ = options_.paperSize / 518.0 * scale_;
        const char* text = reinterpret_cast<const char*>(h) + 776;
        // The length is bounded because the text may fill its 120 bytes without a closing zero.
        comment_.assign(text, strnlen(text, 120));
    }

    // Visits the slots: the kind's head, with its continuation (or null)
    // and the index of the slot after it.
    template <class Visit>
    void Walk(Visit visit) const
    {
        const std::size_t n = gyw_.slots;
        for (std::size_t i = 0; i < n;) {
            GtjSlot s = Read(i);
            if (slot_words::is_end(s.w[0])) break;
            if (slot_words::is_continuation(s.w[0])) {
                ++i;
                continue;
            }
            const bool next = i + 1 < n && slot_words::is_continuation(gyw_.at(0, i + 1));
            GtjSlot c{};
            if (next) c = Read(i + 1);
            visit(s, next ? &c : nullptr, i + 1);
            // One step is enough even when a continuation was read: the next turns skip it, and
            // the character slots of a text too, since they carry the same mark.
            ++i;
        }
    }

    GtjSlot Read(std::size_t i) const
    {
        GtjSlot s;
        for (int k = 0; k < 7; ++k) s.w[k] = gyw_.at(k, i);
        return s;
    }

    void Scan()
    {
        double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
        Walk([&](const GtjSlot& s, const GtjSlot* c, std::size_t) {
            const int kind = s.kind();
            if (kind == 2) {
                ++lines_;
                for (int e : {0, 1}) {
                    const int32_t X = s.w[3 + 2 * e], Y = s.w[4 + 2 * e];
                    // File Y runs down and y runs up, so the lowest y belongs to the largest Y:
                    // ends at Y 0 and -300000 give refY_ 0. The raw words are kept, not x and y,
                    // because Run subtracts them from raw words. Arcs and texts have no say here;
                    // without lines the reference stays (0, 0).
                    const double x = u_ * (X - ox_), y = u_ * (oy_ - Y);
                    if (x < minX) minX = x, refX_ = X;
                    if (y < minY) minY = y, refY_ = Y;
                }
            } else if (kind == 3) {
                ++arcs_;
            } else if ((kind == 5 || kind == 6) && c) {
                ++texts_;
                GtjSize z;
                z.width = GtjFullWidth(kind, c->w[1]);
                z.height = c->w[2];
                z.spacing = c->w[3];
                z.color = (s.w[2] >> 8) & 0x0F;
                bool found = false;
                // Sizes are equal when width, height and spacing match exactly. The colour is not
                // compared, so the first text of a size decides it.
                for (GtjSize& e : sizes_)
                    if (e.width == z.width && e.height == z.height && e.spacing == z.spacing) {
                        ++e.count;
                        found = true;
                        break;
                    }
                if (!found) {
                    z.count = 1;
                    sizes_.push_back(z);
                }
            }
        });
    }

    void OrderSizes()
    {
        std::vector<GtjSize>& s = sizes_;
        // An exchange sort, most used first, and not stable: counts 2, 2, 3 swap the first with
        // the last, so the two equal sizes change places. A library sort could order ties
        // differently and so give other type numbers.
        for (std::size_t i = 0; i < s.size(); ++i)
            for (std::size_t j = i + 1; j < s.size(); ++j)
                if (s[j].count > s[i].count) std::swap(s[i], s[j]);
        for (std::size_t k = 0; k < s.size(); ++k) s[k].number = static_cast<int>(k) + 1;
        for (std::size_t k = 10; k < s.size(); ++k) {
            // Sizes past the tenth borrow the number of the nearest of the first ten, with the
            // width difference counted twice. On equal distances the lower number stays, as the
            // comparison is strict. The widths are widened to double before subtracting, so the
            // difference cannot overflow.
            double best = -1;
            for (std::size_t c = 0; c < 10; ++c) {
                const double dw = 2.0 * (static_cast<double>(s[k].width) - s[c].width);
                const double dh = static_cast<double>(s[k].height) - s[c].height;
                const double d = std::sqrt(dw * dw + dh * dh);
                if (best < 0 || d < best) best = d, s[k].number = s[c].number;
            }
        }
    }

    int Run(JwcImage& out)
    {
        // Both must come before the second walk: it needs the reference point for coordinates and
        // the final numbers for text types.
        Scan();
        OrderSizes();
        JwcImage im;
        im.currentLayout = true;
        im.memo = comment_.substr(0, 64);
        // Tables: text types 1..10 from the ordered sizes; fewer than ten
        // repeat the first one's sizes with pen 1.
        std::vector<GtjSize> ten(sizes_.begin(), sizes_.begin() + std::min<std::size_t>(10, sizes_.size()));
        // A drawing without texts leaves the list empty, and the type tables then keep the values
        // JwcImage starts with.
        while (!ten.empty() && ten.size() < 10) {
            GtjSize z = ten.front();
            z.color = 1;
            ten.push_back(z);
        }
        const float perUnit = static_cast<float>(u_ / scale_);
        im.typePen[0] = 1;
        for (std::size_t k = 0; k < ten.size(); ++k) {
            // The stored pen is the table's result, not the code itself: the fill entries' 1
            // becomes 6.
            im.typePen[k + 1] = static_cast<uint16_t>(GywJwcLineType(ten[k].color));
            im.typeWidth[k + 1] = static_cast<uint16_t>(GtjTenthsSize(ten[k].width, perUnit));
            im.typeHeight[k + 1] = static_cast<uint16_t>(GtjTenthsSize(ten[k].height, perUnit));
            im.typeSpacing[k + 1] = GtjTenths(ten[k].spacing, perUnit);
        }
        for (int g = 0; g < 16; ++g) {
            im.groupScale[g] = static_cast<float>(scale_);
            im.groupEdit[g] = im.groupShow[g] = 1;
            // Each group's write layer, packed (layer 0 of the group).
            im.groupWriteLayer[g] = static_cast<uint8_t>(16 * g);
        }
        std::memset(im.layerEdit, 1, sizeof im.layerEdit);
        std::memset(im.layerShow, 1, sizeof im.layerShow);

        // Subtracting in double before the cast to single keeps the digits of large file
        // coordinates that lie close to the reference point. Y is subtracted the other way round
        // to turn the axis up.
        const double k = u_ / F_;
        auto X = [&](int32_t v) { return static_cast<float>((static_cast<double>(v) - refX_) * k); };
        auto Y = [&](int32_t v) { return static_cast<float>((refY_ - static_cast<double>(v)) * k); };
        uint32_t offset = 0;
        Walk([&](const GtjSlot& s, const GtjSlot* c, std::size_t after) {
            const int kind = s.kind();
            const int colorCode = s.w[2] & 0x0F, typeCode = (s.w[2] >> 8) & 0x0F;
            int pen = GywJwcColor(colorCode), type = GywJwcLineType(typeCode);
            const uint8_t layer = static_cast<uint8_t>(s.layer());
            if (kind == 2) {
                // Only the pen really changes, to 9, since line type codes 7 and 15 both map to 2.
                if (typeCode == 15 && options_.auxiliaryLines == 1) pen = GywJwcColor(9), type = GywJwcLineType(7);
                JwcLine l;
                l.x1 = X(s.w[3]), l.y1 = Y(s.w[4]), l.x2 = X(s.w[5]), l.y2 = Y(s.w[6]);
                l.pen = static_cast<uint8_t>(pen);
                l.lineType = static_cast<uint8_t>(type);
                l.layer = layer;
                im.lines.push_back(l);
            } else if (kind == 3) {
                double start = 0, end = 0;
                if (c) start = GtjAngle(c->w[5]), end = GtjAngle(c->w[6]);
                // A full circle is written as 0 to 0. This must precede the next test, which makes
                // the end not less than the start: 90 to 10 becomes 90 to 370.
                if (start == 0 && end == 360) end = 0;
                if (end < start) end += 360;
                JwcArc a;
                a.cx = X(s.w[3]), a.cy = Y(s.w[4]);
                a.radius = static_cast<float>(s.w[5] * k);
                a.flatness = 10000;
                a.start = static_cast<int32_t>(start * 65536);
                a.end = static_cast<int32_t>(end * 65536);
                a.pen = static_cast<uint8_t>(pen);
                a.lineType = static_cast<uint8_t>(type);
                a.layer = layer;
                im.arcs.push_back(a);
            } else if ((kind == 5 || kind == 6) && c) {
                // No more characters than the slots after the text hold.
                const std::size_t room = gyw_.slots > after + 1 ? 6 * (gyw_.slots - after - 1) : 0;
                // A negative count becomes 0, and a count larger than the file can back is cut:
                // with two slots left, 1000000 becomes 12. The padding below would otherwise
                // allocate whatever the count claims.
                const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(0, s.w[5])), room));
                const double h = c->w[2];
                const double ang = GtjAngle(c->w[4]) * kGtjPi / 180, slant = GtjAngle(c->w[5]) * kGtjPi / 180;
                const int code = c->w[6] & 0x0F;
                const int flag = (c->w[6] >> 8) & 1;
                // The nine anchor codes are 0-2, 4-6 and 8-10; closing the gaps gives 0 to 8, then
                // a column and a row. Code 5 becomes 4 (column 1, row 1), code 10 becomes 8
                // (column 2, row 2). The clamp holds codes 11 to 15 at 8.
                int K = code;
                if (K > 2) --K;
                if (K > 6) --K;
                K = std::clamp(K, 0, 8);
                const int col = K % 3, row = K / 3;
                // Text length along the baseline, with the undoubled width for kind 5: three
                // characters of width 100 and spacing 0 give 300.
                const double L = (n - 1) * static_cast<double>(c->w[3]) + n * static_cast<double>(c->w[1]);
                auto rotate = [&](double p, double q, double* rx, double* ry) {
                    const double pp = p - q * std::tan(slant);
                    *rx = pp * std::cos(ang) + q * std::sin(ang);
                    *ry = pp * std::sin(ang) - q * std::cos(ang);
                };
                double sx, sy, ex, ey;
                // Column 1 moves the start back by half the length and column 2 by all of it; rows
                // do the same with the height. The end is the start plus the length, turned by the
                // same angle.
                rotate(-L / 2 * col, h / 2 * row, &sx, &sy);
                rotate(-L / 2 * col + L, h / 2 * row, &ex, &ey);
                const int32_t width = GtjFullWidth(kind, c->w[1]);
                int number = 1;
                // The key must be built just as in Scan, doubled width included, or the lookup
                // would miss and fall back to type 1.
                for (const GtjSize& z : sizes_)
                    if (z.width == width && z.height == c->w[2] && z.spacing == c->w[3]) {
                        number = z.number;
                        break;
                    }
                JwcText t;
                // Gyw y runs down: the offsets in file units, y taken back.
                t.x1 = static_cast<float>((s.w[3] + sx - refX_) * k);
                t.y1 = static_cast<float>((refY_ - (s.w[4] - sy)) * k);
                t.x2 = static_cast<float>((s.w[3] + ex - refX_) * k);
                t.y2 = static_cast<float>((refY_ - (s.w[4] - ey)) * k);
                // Equals the size of the string area before this text is added, so it must advance
                // by exactly the bytes appended, closing zero included.
                t.pointer = offset;
                t.type = static_cast<uint8_t>(std::clamp(number, 0, 10));
                t.layer = layer;
                t.flags = flag ? 0x0020 : 0;
                im.texts.push_back(t);
                // The characters: six per slot after the continuation.
                std::string chars;
                for (int j = 0; j < n; ++j) {
                    // Character 7 is in the second character slot, word 2.
                    const std::size_t slot = after + 1 + static_cast<std::size_t>(j / 6);
                    if (slot >= gyw_.slots) break;
                    const int32_t w = gyw_.at(1 + j % 6, slot);
                    if (kind == 5) {
                        chars.push_back(static_cast<char>(w & 0xFF));
                    } else {
                        const unsigned sj = platform::jis_to_sjis(static_cast<unsigned>(w) & 0xFFFF);
                        chars.push_back(static_cast<char>((sj >> 8) & 0xFF));
                        chars.push_back(static_cast<char>(sj & 0xFF));
                    }
                }
                chars.resize(kind == 5 ? static_cast<std::size_t>(n) : static_cast<std::size_t>(2 * n), ' ');
                im.area.insert(im.area.end(), chars.begin(), chars.end());
                im.area.push_back(0);
                offset += static_cast<uint32_t>(kind == 5 ? n + 1 : 2 * n + 1);
            }
        });
        // Checked once the area is complete; out has not been touched yet.
        if (im.area.size() > JWC_MAX_STRING_AREA) return 0;

        // Decimal points whatever the locale of the program.
        im.blockText[0] = platform::format_c(
            "%d,%d,%d,0,0,1,1,1,1,%f,0,%d,1,1,0,0,5,10,0,1,2,3,4,5,6,1000,1000,0,0,1,518,0",
            static_cast<int>(im.lines.size()), static_cast<int>(im.arcs.size()), static_cast<int>(im.texts.size()),
            scale_, options_.paperCode);
        im.blockText[1] = "10,10,10,60,0,1,0,1,0,3,0,0,0,0,0,0,0,0,0,1000,100,200,300,400,500,0,0,1,0";
        // The string area's start and end, as the jwc format writes them.
        char list3[64];
        std::snprintf(list3, sizeof list3, "0000:0000,0000:%04X", static_cast<unsigned>(im.area.size()));
        im.blockText[2] = list3;
        // The number blocks are parsed back from the texts just built, so both forms agree.
        jwc_parse_numbers(im.blockText[0], im.block2, JWC_BLOCK2_VALUES);
        jwc_parse_numbers(im.blockText[1], im.block3, JWC_BLOCK3_VALUES);
        im.areaEndOffset = static_cast<unsigned>(im.area.size());
        out = std::move(im);
        return 1;
    }

private:
    // References, not copies: the image and the options must outlive the run.
    const GywImage& gyw_;
    const GywToJwcOptions& options_;
    double u_ = 1, ox_ = 0, oy_ = 0, scale_ = 100, F_ = 1;
    double refX_ = 0, refY_ = 0;
    std::string comment_;
    int lines_ = 0, arcs_ = 0, texts_ = 0;
    std::vector<GtjSize> sizes_;
};

}  // namespace

// The ranges of the table do not overlap, so the order of the search does not matter. Both
// pointers are written in every case.
void MatchJwcPaper(double size, int* code, double* width)
{
    static const int widths[12] = {1189, 841, 594, 420, 297, 0, 0, 0, 1682, 2378, 3364, 4756};
    for (int c = 0; c < 12; ++c) {
        const int w = widths[c];
        // Without this skip a size of 3 would match width 0.
        if (w == 0) continue;  // codes 5-7 have no width
        if (w - 5 < size && size <= w + 10) {
            *code = c;
            *width = w;
            return;
        }
    }
    *code = 1;
    *width = 841;
}

int GywJwcColor(int code)
{
    static const int table[16] = {1, 1, 3, 2, 5, 7, 7, 4, 4, 9, 1, 1, 1, 1, 1, 1};
    // The mask keeps the index inside the table: 16 reads entry 0.
    return table[code & 0x0F];
}

int GywJwcLineType(int code)
{
    // The second eight entries repeat the first eight, so bit 3 of the code has no effect.
    static const int table[16] = {2, 6, 6, 5, 3, 1, 4, 2, 2, 6, 6, 5, 3, 1, 4, 2};
    return table[code & 0x0F];
}

int gyw_to_jwc(const GywImage& gyw, const GywToJwcOptions& options, JwcImage& out)
{
    GywToJwcRun run(gyw, options);
    return run.Run(out);
}
