/*
 * Converts a drawing between its 32-bit slot words and the 16-bit words of a Gyp file, header
 * included. On writing, fit_unit picks one scale and offset from the extents, gyp_write_bytes
 * applies them to header and primitives alike, and WordWriter refuses the first value that still
 * does not fit. On reading, gyp_read_bytes checks the bytes, widens them and tests the header in
 * temporary storage, and only then changes the drawing. gyp_write and gyp_read add the file access
 * and report failure as 0.
 */
#include "main/files/format/gyp_file.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/files/format/drawing_file_io.h"
#include "main/files/format/file_errors.h"
#include "main/files/format/codec/gyp_header.h"
#include "main/files/format/header_check.h"
#include "main/files/format/codec/le_bytes.h"
#include "main/files/format/slot_validation.h"

namespace {

// Slots asked for beyond those of the file, so that the drawing can grow after a read.
constexpr int kGrowthAfterRead = 5000;
// The distance between the two limits below, -32000 to 31900: the widest scaled extent that is
// aimed for.
constexpr double kFitSpan = 63900.0;
constexpr double kLowLimit = -32000.0, kHighLimit = 31900.0;

// A zero, negative or NaN scale counts as 1, so the divisions by and of the unit stay meaningful.
double usable_unit(const ZumenRecord* z) { return z->plot_scale > 0 ? z->plot_scale : 1.0; }

// Returns the resulting unit, or 0 when there is nothing with an extent; factor and offsets are
// then 1 and 0, so callers can still apply them. Coordinates are to be moved first and scaled
// second: (x + dx) * f.
double fit_unit(ZumenRecord* z, int start, double unit, double* factor, double* x_offset,
                double* y_offset)
{
    double f = 1, dx = 0, dy = 0, result = 1.0;
    double x0, y0, x1, y1;
    // Every primitive counts, whatever the search filter says.
    const int by_all = z->by_all;
    // Set only around the extents call and put back at once, since the filter belongs to the
    // user's drawing.
    z->by_all = 1;
    const bool any = xtov_extents(z, start, &x0, &y0, &x1, &y1, 0) != 0;
    z->by_all = by_all;
    const double w = x1 - x0, h = y1 - y0;
    if (!any || (w == 0 && h == 0)) {
        result = 0.0;
    } else {
        const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // A flat drawing has w or h of 0; that quotient is infinite and the other one decides.
        // Both being 0 was handled above. Example: w = 127800, h = 0 gives 0.5.
        const double fit = std::min(kFitSpan / w, kFitSpan / h);
        const double asked = z->gyp_unit_request;
        if (asked > 0) {
            // The requested unit holds unless the drawing would not fit. With unit 1 and 2 asked,
            // f is 0.5; if fit is only 0.4, f becomes 0.4 and the unit 2.5.
            f = unit / asked;
            if (fit < f) {
                f = fit;
                result = unit / fit;
            } else {
                result = asked;
            }
        } else {
            // Without a request the drawing is only ever shrunk, never enlarged.
            if (fit < 1) f = fit;
            if (f != 1) {
                static const double kSteps[] = {0.01, 0.0125, 0.02, 0.025, 0.05, 0.1, 0.125, 0.2,
                                                0.25, 0.5,   1,      1.25, 2,     2.5, 5,   10,
                                                20,   25,    50,     100,  125,   200, 250, 500};
                // The unit is raised to the next larger step, which shrinks a little more than
                // needed. Unit 1 with fit 0.3 gives 3.33, so 5 and f = 0.2. The comparison is
                // strict: fit 0.5 gives exactly 2 and moves on to 2.5. A value below 0.001, or
                // with no larger step, is used as it is.
                double u = unit / f;
                if (u >= 0.001)
                    for (double step : kSteps)
                        if (step > u) {
                            u = step;
                            break;
                        }
                result = u;
                f = unit / u;
            }
        }
        // Each axis is centred on 0 only when its scaled range leaves the limits. Example: x from
        // 40000 to 50000 at f = 1 gets dx = -45000 and runs from -5000 to 5000.
        if (x0 * f < kLowLimit || x1 * f > kHighLimit) dx = -cx;
        if (y0 * f < kLowLimit || y1 * f > kHighLimit) dy = -cy;
    }
    if (factor) *factor = f;
    if (x_offset) *x_offset = dx;
    if (y_offset) *y_offset = dy;
    return result;
}

// One 16-bit word of the file being written.
class WordWriter {
public:
    // The error string is borrowed and may be null; ok() then is the only sign of a refusal.
    WordWriter(std::string* error) : error_(error) {}
    bool ok() const { return ok_; }

    // A scaled signed value: rounded half away from zero; refused when it
    // does not fit -32768 .. 32767.
    uint16_t signed16(double v, int slot, const char* what)
    {
        const double r = std::round(v);
        // Written as a negated range test so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(r >= -32768.0 && r <= 32767.0)) return bad(slot, what, v);
        return static_cast<uint16_t>(static_cast<int16_t>(r));
    }
    uint16_t unsigned16(double v, int slot, const char* what)
    {
        const double r = std::round(v);
        if (!(r >= 0.0 && r <= 65535.0)) return bad(slot, what, v);
        return static_cast<uint16_t>(r);
    }

private:
    uint16_t bad(int slot, const char* what, double v)
    {
        // Only the first refusal writes the message, so a later one cannot replace the slot that
        // is named. The state never returns to ok.
        if (ok_ && error_) {
            char number[64];
            std::snprintf(number, sizeof number, "%g", v);
            *error_ = file_message(("スロット " + std::to_string(slot) + " の" + what + "（" +
                                    number +
                                    "）がGyp図面ファイルの16ビットの値に収まらないため、書き出せません。")
                                       .c_str());
        }
        ok_ = false;
        return 0;
    }
    std::string* error_;
    bool ok_ = true;
};

// An angle in millionths of a degree brought into 0 .. 360 degrees.
double degrees_0_360(int32_t millionths)
{
    // Exactly 360 is left alone, so a circle stored as 0 to 360 does not collapse to 0 to 0.
    // Example: -90000000 becomes 270. The range of int32_t keeps the loops to a few turns.
    double a = millionths / 1000000.0;
    while (a > 360) a -= 360;
    while (a < 0) a += 360;
    return a;
}

enum class GypArcSweep { kArc, kFullCircle, kChord };

// What an arc from a1 to a2 (degrees, 0 .. 360) becomes in a file that
// keeps its angles in hundredths of a degree: an arc, or, when the rounded
// angles meet, a full circle (a sweep of nearly 360 degrees or exactly
// none) or its chord (a sweep too small to hold).
GypArcSweep gyp_arc_sweep(double a1, double a2)
{
    // Adding 720 keeps the argument of fmod positive even when a2 is below a1: 350 to 10 gives 20.
    const double sweep = std::fmod(a2 - a1 + 720.0, 360.0);
    if (sweep == 0) return GypArcSweep::kArc;  // a full circle or zero sweep, written as it is
    // The remainder makes 360 degrees equal to 0, so 359.999 rounds to 36000 and meets 0.
    const double w1 = std::fmod(std::round(a1 * 100), 36000.0);
    const double w2 = std::fmod(std::round(a2 * 100), 36000.0);
    if (w1 != w2) return GypArcSweep::kArc;
    // 10 to 10.003 degrees rounds to 1000 twice and sweeps 0.003, so it becomes a chord; 10.003 to
    // 10 sweeps 359.997 and becomes a full circle.
    return sweep < 180 ? GypArcSweep::kChord : GypArcSweep::kFullCircle;
}

}  // namespace

double gyp_fit_unit(ZumenRecord* z, int start, double* factor, double* x_offset,
                    double* y_offset)
{
    return fit_unit(z, start < 0 ? 0 : start, usable_unit(z), factor, x_offset, y_offset);
}

// Builds the complete file image in memory. `out` is assigned only after the last slot has passed,
// so a refusal leaves it as it was; the drawing's header and slots are not altered.
bool gyp_write_bytes(ZumenRecord* z, int start, bool full_circles, std::string& out,
                     std::string* error)
{
    const int s = start < 0 ? 0 : start;
    const int e = xtov_find_end(z, s);
    if (e < 0) return file_refuse(error, "図面に終わりの印がないため、書き出せません。");
    // The end slot is counted too, since the file has to carry its end mark.
    const size_t n = static_cast<size_t>(e - s + 1);
    const double unit = usable_unit(z);
    double f, dx, dy;
    fit_unit(z, s, unit, &f, &dx, &dy);
    auto fx = [&](double x) { return (x + dx) * f; };
    auto fy = [&](double y) { return (y + dy) * f; };

    // Header: a transformed copy of the header block.  Every stored
    // coordinate of the header (origins, mesh origin, window, views) moves
    // with the primitives so that the drawing keeps its meaning.
    double h[512];
    std::memcpy(h, z->header, sizeof h);
    h[0] = 5.0;
    // Dividing by the factor keeps real sizes: unit 1 scaled by 0.2 is stored as unit 5. The
    // result of fit_unit is not used here because it is 0 for an empty drawing.
    h[1] = unit / f;
    for (int k : {2, 41, 43, 47, 60}) h[k] = fx(h[k]);
    for (int k : {3, 42, 44, 48, 61}) h[k] = fy(h[k]);
    h[49] = fx(h[49]);
    // Views may reach far outside the primitives that set the scale, so they are cut to the limits
    // instead of making the write fail.
    auto clamp_view = [](double v) { return std::min(std::max(v, kLowLimit), kHighLimit); };
    for (int v = 0; v < 9; ++v) {
        h[70 + 3 * v] = clamp_view(fx(h[70 + 3 * v]));
        h[71 + 3 * v] = clamp_view(fy(h[71 + 3 * v]));
        h[72 + 3 * v] = clamp_view(fx(h[72 + 3 * v]));
    }
    uint8_t buffer[GYP_HEADER_BUFFER];
    gyp_header_from_doubles(h, buffer);
    // Done after the conversion, so these kept bytes win over what the doubles produced in that
    // part of the buffer.
    if (z->gyp_header_keep)
        std::memcpy(buffer + GYP_KEPT_FROM, z->gyp_header_keep + GYP_KEPT_FROM,
                    GYP_HEADER_BUFFER - GYP_KEPT_FROM);

    // Words are laid out by column: the first word of each slot, then the second of each, and so
    // on. The zero fill matters, because a slot that nothing is put into is written as a deleted
    // one.
    std::vector<uint16_t> words(n * ZUMEN_SLOT_WORDS, 0);
    auto put = [&](int k, int i, uint16_t v) { words[static_cast<size_t>(k) * n + (i - s)] = v; };
    // Cuts to the low half without a range check, unlike the WordWriter calls.
    auto low = [](int32_t v) { return static_cast<uint16_t>(v & 0xFFFF); };
    WordWriter ww(error);
    const int32_t* const* w = z->slot_array;
    for (int i = s; i <= e && ww.ok();) {
        const int t = zumen_type16(z, i);
        // Slots that are not the start of a primitive, the end slot among them, go out unscaled.
        if (t <= 0) {
            for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
                put(k, i, low(k == 0 ? zumen_type_word_for_file(w[k][i]) : w[k][i]));
            ++i;
            continue;
        }
        const int kind = zumen_kind(z, i);
        // A two-slot primitive needs its second slot before the end; without it the first is left
        // zero and so dropped.
        const bool has_next = i + 1 < e && (w[0][i + 1] & 0xFFFF) == SLOT_CONTINUATION;
        const int c = i + 1;
        switch (kind) {
        case KIND_LINE:
            for (int k = 0; k < 3; ++k) put(k, i, low(w[k][i]));
            put(3, i, ww.signed16(fx(w[3][i]), i, "X座標"));
            put(4, i, ww.signed16(fy(w[4][i]), i, "Y座標"));
            put(5, i, ww.signed16(fx(w[5][i]), i, "X座標"));
            put(6, i, ww.signed16(fy(w[6][i]), i, "Y座標"));
            ++i;
            break;
        case KIND_ARC: {
            if (!has_next) {
                ++i;
                break;
            }
            // The continuation slot holds the part of the centre above 31 bits: a low word of 5
            // with a high word of 1 is 2147483653.
            const double cx = w[3][i] + w[3][c] * 2147483648.0;
            const double cy = w[4][i] + w[4][c] * 2147483648.0;
            const double r = static_cast<uint32_t>(w[5][i]);
            double a1 = degrees_0_360(w[5][c]), a2 = degrees_0_360(w[6][c]);
            // A sweep that only wrapped onto itself is a full circle.
            if (a1 == a2 && (full_circles || w[5][c] != w[6][c])) {
                // Stored angles of 10 and 370 degrees both become 10 although the words differ, so
                // the arc is a full turn. Identical words count as one only when full_circles is
                // set.
                a1 = 0;
                a2 = 360;
            }
            switch (gyp_arc_sweep(a1, a2)) {
            case GypArcSweep::kChord: {
                // Hundredths of a degree cannot hold the sweep: the arc
                // would come back as a full circle.  Its chord keeps the
                // drawing as it looks; the continuation slot is left free.
                const double rad = 3.14159265358979323846 / 180;
                // The kind is in the high byte, so it alone is replaced and the low byte of the
                // arc's type word is kept.
                put(0, i, static_cast<uint16_t>((KIND_LINE << 8) | (w[0][i] & 0xFF)));
                for (int k = 1; k < 3; ++k) put(k, i, low(w[k][i]));
                put(3, i, ww.signed16(fx(cx + r * std::cos(a1 * rad)), i, "X座標"));
                put(4, i, ww.signed16(fy(cy - r * std::sin(a1 * rad)), i, "Y座標"));
                put(5, i, ww.signed16(fx(cx + r * std::cos(a2 * rad)), i, "X座標"));
                put(6, i, ww.signed16(fy(cy - r * std::sin(a2 * rad)), i, "Y座標"));
                i += 2;
                // Goes on with the outer loop, past the arc writes below, which would overwrite
                // the line.
                continue;
            }
            case GypArcSweep::kFullCircle:
                a1 = 0;
                a2 = 360;
                break;
            case GypArcSweep::kArc:
                break;
            }
            for (int k = 0; k < 3; ++k) put(k, i, low(w[k][i]));
            put(3, i, ww.signed16(fx(cx), i, "中心X座標"));
            put(4, i, ww.signed16(fy(cy), i, "中心Y座標"));
            // A radius that would round to 0 is held at 1: r = 2 at f = 0.2 gives 0.4, then 0,
            // then 1.
            put(5, i, ww.signed16(std::max(1.0, std::round(r * f)), i, "半径"));
            put(6, i, low(w[6][i]));
            put(0, c, SLOT_CONTINUATION);
            // Hundredths of a degree reach 36000, beyond the signed range, hence the unsigned form
            // here and for the text angles.
            put(5, c, ww.unsigned16(a1 * 100, c, "始角"));
            put(6, c, ww.unsigned16(a2 * 100, c, "終角"));
            i += 2;
            break;
        }
        case KIND_TEXT_SB:
        case KIND_TEXT_DB:
            if (!has_next) {
                ++i;
                break;
            }
            for (int k = 0; k < 3; ++k) put(k, i, low(w[k][i]));
            put(3, i, ww.signed16(fx(w[3][i]), i, "X座標"));
            put(4, i, ww.signed16(fy(w[4][i]), i, "Y座標"));
            put(5, i, low(w[5][i]));
            put(0, c, SLOT_CONTINUATION);
            // Width and height do not shrink below 5, whereas the spacing is scaled freely and may
            // be negative.
            put(1, c, ww.signed16(std::max(5.0, std::round(w[1][c] * f)), c, "文字幅"));
            put(2, c, ww.signed16(std::max(5.0, std::round(w[2][c] * f)), c, "文字高さ"));
            put(3, c, ww.signed16(w[3][c] * f, c, "文字間隔"));
            put(4, c, ww.unsigned16(degrees_0_360(w[4][c]) * 100, c, "文字角度"));
            put(5, c, ww.unsigned16(degrees_0_360(w[5][c]) * 100, c, "文字の傾き"));
            put(6, c, low(w[6][c]));
            i += 2;
            break;
        case KIND_MULTI:
            if (!has_next) {
                ++i;
                break;
            }
            for (int k = 0; k < 3; ++k) put(k, i, low(w[k][i]));
            put(3, i, ww.signed16(fx(w[3][i]), i, "X座標"));
            put(4, i, ww.signed16(fy(w[4][i]), i, "Y座標"));
            put(5, i, ww.signed16(w[5][i] * f, i, "長さ"));
            put(6, i, ww.signed16(w[6][i] * f, i, "長さ"));
            put(0, c, SLOT_CONTINUATION);
            put(1, c, low(w[1][c]));
            put(2, c, low(w[2][c]));
            // Divided by 10000 on writing and multiplied by 10000 on reading, so digits below that
            // step are lost.
            put(3, c, ww.unsigned16(w[3][c] / 10000.0, c, "値"));
            put(4, c, low(w[4][c]));
            put(5, c, ww.signed16(w[5][c] * f, c, "長さ"));
            put(6, c, ww.signed16(w[6][c] * f, c, "長さ"));
            i += 2;
            break;
        default:
            // A kind the format cannot carry becomes a deleted slot; its
            // continuation slots follow as they are.
            ++i;
            break;
        }
    }
    if (!ww.ok()) return false;

    out.assign(GYP_HEADER_BYTES + GYP_SLOT_BYTES * n, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    // The first four bytes of the header buffer do not belong to the file; reading skips them in
    // the same way.
    std::memcpy(bytes, buffer + 4, GYP_HEADER_BYTES);
    uint8_t* p = bytes + GYP_HEADER_BYTES;
    for (uint16_t v : words) {
        le_put_u16(p, v);
        p += 2;
    }
    return true;
}

int gyp_write(ZumenRecord* z, const char* path, int start)
{
    std::string bytes;
    try {
        if (!gyp_write_bytes(z, start, false, bytes)) return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return drawing_file_write(path, bytes) ? 1 : 0;
}

// Loads the slots at index `start`, leaving those before it in place, but replaces the header in
// either case. The refusals return false, which becomes 0 here.
int gyp_read_bytes(ZumenRecord* z, const uint8_t* data, size_t size, int start,
                   std::string* error)
{
    const int s = start < 0 ? 0 : start;
    // Keeps the sum of start, slots, growth and array extra within int, so the size asked for
    // below cannot overflow.
    const size_t max_slots = static_cast<size_t>(INT_MAX - ZUMEN_ARRAY_EXTRA - kGrowthAfterRead - s - 1);
    const ImageCheck check = check_gyp_bytes(data, size, max_slots);
    switch (check.error) {
    case ImageError::kNone:
    // A file without an end mark is accepted too, because the mark is written anew at check.end
    // after the copy.
    case ImageError::kNoEndMarker:
        break;
    case ImageError::kTooShort:
        return file_refuse(error, "Gyp図面ファイルが短すぎます（ヘッダーと終わりの印がありません）。"
                                  "ファイルが途中で切れているか、壊れています。");
    case ImageError::kBadSize:
        return file_refuse(error, "Gyp図面ファイルの大きさがデータの区切りに合いません。"
                                  "ファイルが途中で切れているか、壊れています。");
    case ImageError::kTooLarge:
        return file_refuse(error, "Gyp図面ファイルが大きすぎて読み込めません。");
    case ImageError::kBadSlot:
        return slot_validation_detail::fail(error, check.problem.slot, check.problem.what);
    }
    const size_t slots = check.slots;
    const int n = static_cast<int>(slots);

    // Widen: the type word zero-extended, the others sign-extended.
    std::vector<int32_t> words(slots * ZUMEN_SLOT_WORDS);
    for (size_t k = 0; k < ZUMEN_SLOT_WORDS; ++k)
        for (size_t i = 0; i < slots; ++i)
            words[k * slots + i] = gyp_widened_word(gyp_file_word(data, slots, static_cast<int>(k), i),
                                                    static_cast<int>(k));
    auto at = [&](int k, int i) -> int32_t& { return words[static_cast<size_t>(k) * slots + i]; };
    // Undoes the sign extension for values that are unsigned in the file: 36000 was widened to
    // -29536 and comes back as 36000, then times 10000 is 360000000. Even 65535 times 10000 fits
    // in 32 bits.
    auto unsigned_of = [](int32_t v) { return static_cast<int32_t>(v & 0xFFFF); };

    const int end = check.end;
    for (int i = 0; i < end; ++i) {
        const int t = slot_words::type16(at(0, i));
        if (t <= 0) continue;
        at(1, i) &= 0xFFFF;
        at(2, i) &= 0xFFFF;
        // A primitive in the very last slot has no following slot, and reading one would run past
        // the column.
        if (i + 1 >= n) continue;
        const int kind = (at(0, i) >> 8) & 0xFF;
        if (kind == KIND_ARC) {
            at(5, i + 1) = unsigned_of(at(5, i + 1)) * 10000;
            at(6, i + 1) = unsigned_of(at(6, i + 1)) * 10000;
        } else if (kind == KIND_TEXT_SB || kind == KIND_TEXT_DB) {
            at(4, i + 1) = unsigned_of(at(4, i + 1)) * 10000;
            at(5, i + 1) = unsigned_of(at(5, i + 1)) * 10000;
            at(6, i + 1) = unsigned_of(at(6, i + 1));
        } else if (kind == KIND_MULTI) {
            at(3, i + 1) = unsigned_of(at(3, i + 1)) * 10000;
            at(4, i + 1) = unsigned_of(at(4, i + 1));
        }
    }

    // The header as the drawing would take it: a fresh header with the
    // file's values over it, checked before the drawing changes.
    uint8_t buffer[GYP_HEADER_BUFFER] = {};
    std::memcpy(buffer + 4, data, GYP_HEADER_BYTES);
    // A separate record takes the file's header, so a refused header leaves the drawing untouched.
    auto fresh = std::make_unique<ZumenRecord>();
    xtov_header_defaults(fresh.get());
    gyp_header_to_doubles(fresh->header, buffer);
    if (!drawing_header_check(fresh->header, error)) return 0;

    // The last step that can refuse comes before the header and slots are overwritten.
    if (!xtov_set_end(z, s + n + kGrowthAfterRead))
        return file_refuse(error, "メモリが足りないため、ファイルを読み込めません。");
    xtov_header_defaults(z);
    std::memcpy(z->header, fresh->header, sizeof z->header);
    if (z->gyp_header_keep)
        std::memcpy(z->gyp_header_keep + GYP_KEPT_FROM, buffer + GYP_KEPT_FROM,
                    GYP_HEADER_BUFFER - GYP_KEPT_FROM);
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
        std::memcpy(z->slot_array[k] + s, &words[static_cast<size_t>(k) * slots],
                    slots * sizeof(int32_t));
    // The end mark and last_end have to agree; both are moved by s because the file counts its
    // slots from 0.
    z->slot_array[0][s + end] = SLOT_END;
    z->last_end = s + end;
    return 1;
}

// Reads the file into memory first, so an unreadable file returns 0 before the drawing is
// involved. No reason is passed on to the caller.
int gyp_read(ZumenRecord* z, const char* path, int start)
{
    std::string bytes;
    if (!drawing_file_read(path, bytes)) return 0;
    try {
        return gyp_read_bytes(z, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                              start);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
