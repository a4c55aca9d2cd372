// Engine texts as the text slots of Gyw and Gyp drawings: these formats
// know only single-line texts, so a text of several lines becomes one text
// primitive a line, and a framed text is wrapped at its frame width.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_write.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/text_outlines.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr double kTextSlotsPi = 3.14159265358979323846;
// Characters of one text primitive the program's reader takes: 1023 bytes.
constexpr int kMaxSingleChars = 1023;
// Two bytes each: 511 characters make 1022 bytes, while 512 would make 1024 and exceed the limit.
constexpr int kMaxDoubleChars = 511;

struct Char {
    unsigned code;  // a byte, or a double-byte Shift-JIS code
    bool dbl;
};

// Splits Shift-JIS bytes into characters, so that counts and widths go by character and not by
// byte. The bytes 81 5B become one entry with code 0x815B.
std::vector<Char> Chars(const char* p, const char* end)
{
    std::vector<Char> out;
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        // A lead byte at the very end has no partner and is kept as a single byte, so p[1] is not
        // read past the end.
        if (platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD && p + 1 < end) {
            out.push_back({(static_cast<unsigned>(c) << 8) | static_cast<unsigned char>(p[1]), true});
            p += 2;
        } else {
            out.push_back({c, false});
            ++p;
        }
    }
    return out;
}

// The JIS X 0208 code of a character (single bytes widened first).
unsigned JisOf(const Char& ch, bool verticalReplace)
{
    // A double-byte primitive holds double-byte codes only, so ASCII in a mixed line is widened
    // first. Zero from either conversion means there is no such character, and a space takes its
    // place to keep the count.
    unsigned sjis = ch.dbl ? ch.code : platform::sjis_fullwidth_of(static_cast<unsigned char>(ch.code));
    unsigned jis = sjis ? platform::sjis_to_jis(sjis) : 0;
    if (!jis) jis = 0x2121;  // the full-width space
    if (verticalReplace) {
        // The long vowel mark, the dash and the minus sign become a vertical bar, and the equals
        // sign a double vertical line, so that they follow the writing direction.
        if (jis == 0x213C || jis == 0x213D || jis == 0x215D) jis = 0x2143;
        else if (jis == 0x2161) jis = 0x2142;
    }
    return jis;
}

// The record's measures in drawing units, worked out once by the constructor. P is the distance
// from one line to the next.
struct Prepared {
    double h = 0, W = 0, sp = 0, ls = 0, a = 0, slant = 0, P = 0;
    double x = 0, y = 0;
    bool tate = false;
};

// Writes one text record. The constructor prepares the measures, then either Lines or Box cuts the
// text into lines, and both end in WriteChunk, which alone appends slots. The context, record,
// attributes and output are held by reference or pointer and must outlive the writer.
class TextWriter {
public:
    TextWriter(const TextSlotContext& c, const Cgyz* rec, const SlotAttributes& at, SlotArrays& out)
        : c_(c), rec_(rec), at_(at), out_(out), gyp_(c.place->gyp)
    {
        using namespace text_record;
        Prepared& p = p_;
        p.h = CellF64(rec, kHeight);
        // A stored width of 0 stands for characters as wide as they are high.
        p.W = CellF64(rec, kWidth) != 0 ? CellF64(rec, kWidth) : p.h;
        p.sp = CellF64(rec, kSpacing);
        p.ls = CellF64(rec, kLineSpacing);
        // With this flag the sizes are on paper and become drawing sizes: a height of 3 at a scale
        // of 0.01 is 300. A scale of 0 or less leaves them as they are, which also avoids dividing
        // by zero.
        if (CellU8(rec, kScaleFlag) && c.doc->m_dScale > 0) {
            p.h /= c.doc->m_dScale;
            p.W /= c.doc->m_dScale;
            p.sp /= c.doc->m_dScale;
            p.ls /= c.doc->m_dScale;
        }
        p.a = CellF64(rec, kAngle);
        NormalizeAngleDeg(&p.a);
        p.slant = CellF64(rec, kSlant);
        // The slant of 15 applies only where the record has no slant of its own.
        if (CellU8(rec, kFontType) != 0 && CellU8(rec, kCharSet + 2) != 0 && p.slant == 0) p.slant = 15;
        p.tate = CellU8(rec, kTateFlag) != 0;
        // Swapped before P is computed, so that vertical lines are spaced by character width plus
        // line spacing.
        if (p.tate) std::swap(p.h, p.W);
        p.P = p.h + p.ls;
        p.x = CellF64(rec, kBaseX);
        p.y = CellF64(rec, kBaseY);
    }

    // Places each line of an unframed text so that the block as a whole sits on the record's base
    // point according to its origin.
    void Lines(const std::string& text, int breaks)
    {
        using namespace text_record;
        const double sa = std::sin(p_.a * kTextSlotsPi / 180), ca = std::cos(p_.a * kTextSlotsPi / 180);
        // The lines of the text; an empty last line is dropped.
        std::vector<std::pair<const char*, const char*>> lines;
        const char* s = text.c_str();
        const char* end = s + text.size();
        // Ends after breaks + 1 lines or once s has passed the end. A break as the last character
        // leaves s at the end, which yields one more, empty line.
        for (int k = 0; k <= breaks && s <= end; ++k) {
            const char* e = s;
            const_cast<CTovwinDoc*>(c_.doc)->ScanLineOfText(s, &e, nullptr, nullptr, nullptr);
            lines.emplace_back(s, e);
            s = (e < end) ? e + 1 : end + 1;
        }
        // Dropped before n is taken, otherwise a closing break would push a text with a bottom
        // origin up by one line.
        if (lines.size() > 1 && lines.back().first == lines.back().second) lines.pop_back();
        const int n = static_cast<int>(lines.size());
        const int vertical = (CellU16(rec_, kGenten) >> 2) & 3;
        // How far the first line lies above the base point: all line steps for a bottom origin,
        // half for a middle one, none otherwise. Two lines with P = 4 and a base y of 50 start at
        // 54 or 52.
        const double G = vertical == 0 ? (n - 1) * p_.P : vertical == 1 ? (n - 1) * p_.P / 2 : 0;
        double x = p_.x - G * sa, y = p_.y + G * ca;

        const double width = CellF64(rec_, kWidth);
        const uint8_t flag = CellU8(rec_, kTextFlag);
        const int fonttype = CellU8(rec_, kFontType);
        // The outline is measured only if the setting asks for it, and then for font type 1
        // without a width or for flag 0x10 with one.
        const bool measure = c_.settings->textWidth == 1 &&
                             ((fonttype == 1 && width == 0) || ((flag & 0x10) && width != 0));
        int link = 0;
        if (!gyp_) {
            const int key = CellU16(rec_, kCellDimId);
            // A link is kept only if the dimension's element that is found is a line. Gyp output
            // gets no link.
            if (key && CellU8(rec_, kUnit + 2) == 1) {
                const int e = c_.partners ? c_.partners->Element(key) : c_.doc->FindDimElement(key, 0);
                if (e >= 0 && PrimType(c_.doc->Records() + e) == kPrimLine) link = key;
            }
        }
        for (const auto& [ls, le] : lines) {
            const std::vector<Char> chars = Chars(ls, le);
            // One double-byte character makes the whole line a double-byte primitive, since a
            // primitive has a single kind.
            const bool k = std::any_of(chars.begin(), chars.end(), [](const Char& ch) { return ch.dbl; });
            const int lineLink = (n == 1 && !k) ? link : 0;
            double W = p_.W, sp = p_.sp;
            if (measure && !chars.empty()) {
                W = Measure(std::string(ls, le), static_cast<int>(chars.size()));
            } else if (!measure && !k && width != 0 && (flag & 0x10)) {
                // Only the copies for this line are halved, so a double-byte line of the same text
                // keeps the full width and spacing.
                W /= 2;
                sp /= 2;
            }
            WriteLine(chars, k, lineLink, x, y, W, sp);
            // Done for empty lines as well. They write nothing but still leave their gap.
            x += p_.P * sa;
            y -= p_.P * ca;
        }
    }

    // Wraps by character width, going down from the base point. It finds the breaks itself and so
    // needs no count of them.
    void Box(const std::string& text)
    {
        using namespace text_record;
        const double sa = std::sin(p_.a * kTextSlotsPi / 180), ca = std::cos(p_.a * kTextSlotsPi / 180);
        const double B = CellF64(rec_, kFrameWidth);
        const std::vector<Char> all = Chars(text.c_str(), text.c_str() + text.size());
        double x = p_.x, y = p_.y;
        std::size_t i = 0;
        while (i < all.size()) {
            std::vector<Char> line;
            double advance = 0;
            while (i < all.size()) {
                const Char& ch = all[i];
                // The break is looked at before the width, so a break right after a full line ends
                // that line and does not add an empty one.
                if (!ch.dbl && ch.code == '\r') {
                    ++i;
                    break;
                }
                // A character wider than the frame goes alone on its line.
                if (advance + p_.W > B && !line.empty()) break;
                line.push_back(ch);
                // The spacing after the last character does not count against the frame. With
                // width 3 and spacing 1 the third character needs 8 + 3 = 11, so a frame of 10
                // takes two and a frame of 11 takes three.
                advance += p_.W + p_.sp;
                ++i;
            }
            WriteChunk(line, true, 0, x, y, p_.W, p_.sp, true);
            x += p_.P * sa;
            y -= p_.P * ca;
        }
    }

private:
    // Gives the width one character must have for the line to come out as long as its outline. The
    // count must not be 0, which the caller ensures.
    double Measure(const std::string& line, int count)
    {
        using namespace text_record;
        const int cells = static_cast<int>(line.size()) / kTextCharsPerCell + 4;
        std::vector<Cgyz> copy(static_cast<std::size_t>(cells));
        std::memset(copy.data(), 0, copy.size() * sizeof(Cgyz));
        // The record's leading cells bring font and sizes along, then the characters are replaced
        // by this line alone. The rest of the copy is zero.
        std::memcpy(copy.data(), rec_, 3 * sizeof(Cgyz));
        SetTextRecordChars(copy.data(), line.c_str());
        double xs[5], ys[5];
        TextOutline(copy.data(), c_.doc->m_dScale, xs, ys);
        const double length = std::hypot(xs[3] - xs[0], ys[3] - ys[0]);
        // A line of n characters has n - 1 gaps, which are taken off before dividing.
        return (length - (count - 1) * p_.sp) / count;
    }

    void WriteLine(const std::vector<Char>& chars, bool dbl, int link, double x, double y, double W, double sp)
    {
        // Lines longer than one primitive holds go on in further primitives
        // along the line.
        const int most = dbl ? kMaxDoubleChars : kMaxSingleChars;
        const double sa = std::sin(p_.a * kTextSlotsPi / 180), ca = std::cos(p_.a * kTextSlotsPi / 180);
        for (std::size_t from = 0; from < chars.size(); from += most) {
            const std::size_t to = std::min(chars.size(), from + most);
            const std::vector<Char> part(chars.begin() + from, chars.begin() + to);
            // The first part starts at 0. Of 1500 single-byte characters the second part starts
            // 1023 steps along the text's direction and holds 477.
            const double along = static_cast<double>(from) * (W + sp);
            // A link is passed on only if the line fits one primitive, so that a part of a number
            // is not tied to a dimension.
            WriteChunk(part, dbl, from == 0 && to == chars.size() ? link : 0, x + along * ca, y + along * sa, W, sp,
                       false);
        }
    }

    // One text primitive; nothing for a line without characters (the
    // program's files have no empty texts).
    void WriteChunk(const std::vector<Char>& chars, bool dbl, int link, double x, double y, double W, double sp,
                    bool box)
    {
        using namespace text_record;
        if (chars.empty()) return;
        const SlotPlacement& pl = *c_.place;
        const int count = static_cast<int>(chars.size());
        // Unframed texts have at least one zero word after the last character, so six characters
        // take two slots. Framed ones only round up, and six take one.
        const int charSlots = box ? (count + 5) / 6 : count / 6 + 1;
        out_.Reserve(2 + charSlots);
        const int m = out_.m;
        const int kind = dbl ? KIND_TEXT_DB : KIND_TEXT_SB;
        out_.at(0, m) = at_.w0 | (kind << 8);
        out_.at(1, m) = at_.w1;
        // Shifted as unsigned, because a key of 0x8000 or more would reach the sign bit.
        out_.at(2, m) = at_.w2 | static_cast<int32_t>(static_cast<uint32_t>(link) << 16);
        out_.at(3, m) = SlotPlacement::Round(pl.u(x));
        out_.at(4, m) = SlotPlacement::Round(pl.v(y));
        out_.at(5, m) = count;
        out_.at(6, m) = 0;
        const int q = m + 1;
        out_.at(0, q) = SLOT_CONTINUATION;
        out_.at(1, q) = SlotPlacement::Round(W * pl.s);
        out_.at(2, q) = SlotPlacement::Round(p_.h * pl.s);
        out_.at(3, q) = SlotPlacement::Round(sp * pl.s);
        if (gyp_) {
            // Sizes beyond a 16-bit word keep the largest one rather than wrap.
            for (int k = 1; k <= 3; ++k) out_.at(k, q) = std::clamp(out_.at(k, q), -32768, 32767);
            if (std::fabs(double(out_.at(3, m))) > pl.L || std::fabs(double(out_.at(4, m))) > pl.L) {
                // The words set so far are cleared and out_.m stays where it was, so the next
                // primitive takes these slots.
                for (int k = 0; k < 7; ++k) out_.at(k, m) = out_.at(k, q) = 0;
                return;  // a base point the format cannot hold
            }
        }
        double a = p_.a, slant = p_.slant;
        if (gyp_) {
            NormalizeAngleDeg(&slant);
            // Gyp holds hundredths of a degree and Gyw millionths: 45 degrees is 4500 here and
            // 45000000 below.
            out_.at(4, q) = static_cast<int32_t>(a * 100);
            out_.at(5, q) = static_cast<int32_t>(slant * 100);
        } else {
            out_.at(4, q) = slot_words::trunc_clamped(a * 1000000.0);
            out_.at(5, q) = slot_words::trunc_clamped(slant * 1000000.0);
        }
        const int origin = CellU16(rec_, kGenten) & 0xFF;
        int32_t w6;
        if (box) {
            // 264 is 8 plus the 0x100 bit for vertical writing. The 8 replaces the record's own
            // origin, since Box has already laid the lines out downwards.
            w6 = (!gyp_ && p_.tate) ? 264 : 8;
        } else if (gyp_) {
            // The program's Gyp files keep vertical writing as Gyw does.
            w6 = (dbl && p_.tate ? 0x100 : 0) | origin;
        } else if (dbl) {
            w6 = (p_.tate ? 0x100 : 0) | origin;
        } else {
            w6 = origin;
            if (link) {
                const uint8_t flag = CellU8(rec_, kTextFlag);
                int dimFlags = 0;
                if (flag & 0x02) dimFlags |= 1;
                if (flag & 0x04) dimFlags |= 2;
                if (flag & 0x01) dimFlags |= 4;
                // The flags are rearranged, not copied: 0x03 in the record becomes 0x05. The
                // decimals go in the byte above, and the whole lands in the upper half of word 6.
                dimFlags |= CellU8(rec_, kNoDec) << 8;
                w6 |= static_cast<int32_t>(static_cast<uint32_t>(dimFlags) << 16);
            }
        }
        out_.at(6, q) = w6;
        const bool replace = dbl && !gyp_ && p_.tate && !c_.settings->writeAsTateMoji;
        for (int s = 0; s < charSlots; ++s) {
            const int slot = m + 2 + s;
            out_.at(0, slot) = SLOT_CONTINUATION;
            for (int w = 1; w <= 6; ++w) {
                // Places past the last character are written as 0, which fills up the slot and
                // ends an unframed text.
                const int k = s * 6 + w - 1;
                int32_t v = 0;
                if (k < count) v = dbl ? static_cast<int32_t>(JisOf(chars[k], replace)) : static_cast<int32_t>(chars[k].code & 0xFF);
                out_.at(w, slot) = v;
            }
        }
        // Moved on only once every slot is filled, which is what lets the early return above drop
        // a primitive.
        out_.m = m + 2 + charSlots;
    }

    const TextSlotContext& c_;
    const Cgyz* rec_;
    const SlotAttributes& at_;
    SlotArrays& out_;
    bool gyp_;
    Prepared p_;
};

}  // namespace

void WriteTextSlots(const TextSlotContext& context, const Cgyz* rec, const SlotAttributes& attributes,
                    SlotArrays& out)
{
    std::string text;
    int breaks = 0;
    // A text that shows nothing takes no slots.
    if (GetTextRecordDisplayString(rec, text, &breaks, context.doc) <= 0) return;
    TextWriter writer(context, rec, attributes, out);
    if (CellU8(rec, text_record::kRectFlag))
        writer.Box(text);
    else
        writer.Lines(text, breaks);
}
