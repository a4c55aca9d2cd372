// Gyw and Gyp drawings into engine records.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/style_tables.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/drawings/drawing_pictures.h"
#include "engine/formats/drawings/drawing_records.h"
#include "engine/formats/drawings/fill_groups.h"
#include "main/files/format/codec/file_numbers.h"
#include "main/files/format/codec/slot_words.h"
#include "platform/text/sjis_chars.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

using slot_words::type16;

// The words of one drawing as the walk reads them: Gyw words as they are,
// Gyp words widened (the type word zero-extended, the others sign-extended).
struct SlotSource {
    bool gyp = false;
    const GywImage* gyw = nullptr;
    const GypImage* gypImage = nullptr;
    int slots = 0;

    // The word number comes first and the slot second. Exactly one of the two image pointers is
    // set, and gyp says which, so the flag and the pointer must be set together.
    int32_t operator()(int k, int i) const
    {
        if (!gyp) return gyw->at(k, static_cast<std::size_t>(i));
        return gyp_widened_word(gypImage->at(k, static_cast<std::size_t>(i)), k);
    }
    // A Gyp word taken unsigned.
    int32_t unsigned16(int k, int i) const { return (*this)(k, i) & 0xFFFF; }
};

struct Mapping {
    double S = 1.0, Ox = 0, Oy = 0;
    double x(double u) const { return (u - Ox) * S; }
    double y(double v) const { return -(v - Oy) * S; }
};

// Title cut to its first 63 characters.
std::string CutTitle(const std::string& title)
{
    std::size_t p = 0;
    int chars = 0;
    while (p < title.size() && chars < 63) {
        const auto c = static_cast<unsigned char>(title[p]);
        // A double-byte character counts once but moves two bytes, so the cut never splits a pair.
        // A lead byte that ends the title has no partner and moves one.
        p += (platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD && p + 1 < title.size()) ? 2 : 1;
        ++chars;
    }
    return title.substr(0, p);
}

// Fills the document's drawing state from the header and leaves in map the scale and origin that
// the records need, so it has to run before the Reader.
void ApplyHeader(CTovwinDoc& doc, const DrawingHeaderValues& h, const DrawingReadSettings& settings, bool gyp,
                 Mapping& map)
{
    map.S = h.scale;
    map.Ox = h.originX;
    map.Oy = h.originY;
    if (!gyp && settings.plotScale < 0 && h.format >= 4 && h.scaleDenominator != 0)
        doc.m_dScale = 1.0 / h.scaleDenominator;
    DrawingFileState& st = doc.m_DrawingFile;
    // The paste point is mapped with the header's origin, before the origin may move onto it
    // below. The point, window and views that follow use the moved origin, and so do the records.
    st.pasteX = map.x(h.pasteX);
    st.pasteY = map.y(h.pasteY);
    if (h.format >= 4 && settings.readOrgPaste) {
        map.Ox = h.pasteX;
        map.Oy = h.pasteY;
    }
    st.value45 = h.value45;
    st.value46 = h.value46;
    st.pointX = map.x(h.pointX);
    st.pointY = map.y(h.pointY);
    // The header gives left, top and right only; the height follows from the width at 1.6 to 1. A
    // width of 160 puts the bottom 100 below the top.
    auto rect = [&](const double v[3], double out[4]) {
        const double left = map.x(v[0]), right = map.x(v[2]), top = map.y(v[1]);
        out[0] = left;
        out[1] = top - (right - left) / 1.6;
        out[2] = right;
        out[3] = top;
    };
    rect(h.window, st.window);
    for (int k = 0; k < 9; ++k) {
        double r[4];
        rect(h.views[k], r);
        // A view without a positive width is taken as not set, and its entry is left as it was.
        // Names run from 1 to 9.
        if (r[2] - r[0] > 0 && r[3] - r[1] > 0) {
            SavedDrawingView& view = st.views[k];
            view.name = std::to_string(k + 1);
            view.x0 = r[0];
            view.y0 = r[1];
            view.x1 = r[2];
            view.y1 = r[3];
            view.flags = 0;
        }
    }
    for (int layer = 1; layer <= 200; ++layer) {
        // One bit a layer, the highest bit of a byte first: layer 10 is bit 5 of byte 1. The top
        // bit of byte 0 would be layer 0 and is not read.
        const bool shown = (h.shownLayers[layer / 8] >> (7 - layer % 8)) & 1;
        const bool locked = (h.lockedLayers[layer / 8] >> (7 - layer % 8)) & 1;
        doc.SetLayerVisible(layer, shown ? 1 : 0);
        doc.SetLayerLocked(layer, locked ? 1 : 0, 0);
    }
    doc.m_strComment = CutTitle(h.title);
    // A value beyond the range of int is taken as not set.
    int set134 = 0;
    // The subtraction is done in double because 2 minus a large negative int would overflow; the
    // second conversion then refuses a result outside int. value135 is taken only along with a
    // valid value134.
    if (!gyp && h.format >= 6 && file_number_to_int(h.value134, &set134) && set134 != 0 &&
        file_number_to_int(2.0 - set134, &st.value134)) {
        st.value135 = h.value135;
    }
    // Lower limits start far above and upper limits far below all coordinates, so the first record
    // added sets both.
    for (int k = 0; k < 3; ++k) {
        doc.m_dExtents[k] = 1e300;
        doc.m_dExtents[3 + k] = -1e300;
    }
}

// Unpacks the words shared by the element heads: the layer is the low byte of word 0, the group
// the low half of word 1. In word 2 the low byte is the line type and the next one the colour, so
// 0x0703 is colour 7, line type 3.
void SetAttributes(Cgyz* rec, int32_t w0, int32_t w1, int32_t w2)
{
    PrimSetLayer(w0 & 0xFF, rec);
    PrimSetColor((w2 >> 8) & 0xFF, rec);
    PrimSetLineType(w2 & 0xFF, rec);
    PrimSetLineWidth(1, rec);
    PrimSetGroup(w1 & 0xFFFF, rec);
}

// Walks the slots once and appends a record for each element it can convert. It keeps references
// to the document, source, mapping and settings, so these must outlive it.
class Reader {
public:
    Reader(CTovwinDoc& doc, const SlotSource& src, const Mapping& map, const DrawingReadSettings& settings)
        : doc_(doc), src_(src), map_(map), settings_(settings)
    {
    }

    void Run(int end)
    {
        for (int i = 0; i < end;) {
            const int32_t head = src_(0, i);
            // A type word of zero or below starts no element, so the walk goes on by one slot.
            if (type16(head) <= 0) {
                ++i;
                continue;
            }
            const int kind = (head >> 8) & 0xFF;
            // Each element method returns the slots it used. One that finds its continuation slots
            // missing returns 1, so the walk looks for a head again at the very next slot.
            int used = 1;
            switch (kind) {
            case KIND_LINE: Line(i); break;
            case KIND_ARC: used = Arc(i, end); break;
            case KIND_TEXT_SB:
            case KIND_TEXT_DB: used = Text(i, end, kind == KIND_TEXT_DB); break;
            case KIND_MULTI: used = Run15(i, end); break;
            default: break;
            }
            i += used < 1 ? 1 : used;
        }
    }

private:
    void Append(const Cgyz* cells, int n)
    {
        // The extents grow only for a record that the document took; a negative result means it
        // was refused.
        if (doc_.AppendRecords(n, cells) >= 0) AddRecordExtents(doc_, cells);
    }

    void Line(int i)
    {
        Cgyz c{};
        SetCellU8(&c, kCellType, kPrimLine);
        PrimSetCellCount(&c, 1);
        SetAttributes(&c, src_(0, i), src_(1, i), src_(2, i));
        // The upper half of word 2 has a meaning in Gyw only. A widened Gyp word has nothing there
        // but copies of its sign bit.
        if (!src_.gyp) SetCellU16(&c, kCellDimId, static_cast<uint16_t>(static_cast<uint32_t>(src_(2, i)) >> 16));
        SetCellF64(&c, line_record::kStartX, map_.x(src_(3, i)));
        SetCellF64(&c, line_record::kStartY, map_.y(src_(4, i)));
        SetCellF64(&c, line_record::kEndX, map_.x(src_(5, i)));
        SetCellF64(&c, line_record::kEndY, map_.y(src_(6, i)));
        Append(&c, 1);
    }

    int Arc(int i, int end)
    {
        // An arc takes two slots; the second must exist and be a continuation before its words are
        // read.
        if (i + 1 >= end || !slot_words::is_continuation(src_(0, i + 1))) return 1;
        const int c = i + 1;
        double cx, cy, r, a0, a1, full;
        if (!src_.gyp) {
            r = slot_words::arc_radius(src_(5, i));
            a0 = src_(5, c);
            a1 = src_(6, c);
            // Gyw angles are in millionths of a degree and Gyp angles in hundredths, so a full
            // turn is 360000000 or 36000.
            full = 360000000.0;
            cx = slot_words::arc_centre(src_(3, i), src_(3, c));
            cy = slot_words::arc_centre(src_(4, i), src_(4, c));
            const double lim = 2147483647.0;
            // A circle that reaches beyond the 32-bit range of coordinates gives no record, but
            // both its slots are passed.
            if (cx - r < -lim || cx + r > lim || cy - r < -lim || cy + r > lim) return 2;
        } else {
            // Radius and angles are taken unsigned: 36000 does not fit a signed 16-bit word and
            // would otherwise read as -29536. The centre keeps its sign.
            r = src_.unsigned16(5, i);
            a0 = src_.unsigned16(5, c);
            a1 = src_.unsigned16(6, c);
            full = 36000.0;
            cx = src_(3, i);
            cy = src_(4, i);
        }
        // Equal angles stand for the full circle, not for an arc of no length: 90 to 90 degrees
        // becomes 0 to 360, and the test further down then makes it a circle record.
        if (a0 == a1) {
            a0 = 0;
            a1 = full;
        }
        Cgyz cells[2] = {};
        SetCellU8(cells, kCellType, kPrimArc);
        PrimSetCellCount(cells, 2);
        SetAttributes(cells, src_(0, i), src_(1, i), src_(2, i));
        SetCellU8(cells + 1, kCellType, kKindContinue);
        SetCellF64(cells, circle_record::kCenterX, map_.x(cx));
        SetCellF64(cells, circle_record::kCenterY, map_.y(cy));
        SetCellF64(cells, circle_record::kRadius, r * map_.S);
        const int32_t w6 = src_(6, i);
        const double divisor = src_.gyp ? 100.0 : 1000000.0;
        // A second byte of 1 in word 6 marks the circle, whatever its angles say. The low byte is
        // stored plus one, so that mark 0 differs from the 0 of an unmarked circle: 0x0103 gives
        // 4.
        if (((w6 >> 8) & 0xFF) == 1) {
            SetCellU8(cells, kCellType, kPrimCircle);
            SetCellF64(cells, circle_record::kStartAngle, 0.0);
            SetCellF64(cells, circle_record::kEndAngle, 360.0);
            SetCellU8(cells, circle_record::kMark, static_cast<uint8_t>((w6 & 0xFF) + 1));
        } else if (a0 == 0 && a1 == full) {
            SetCellU8(cells, kCellType, kPrimCircle);
            SetCellF64(cells, circle_record::kStartAngle, 0.0);
            SetCellF64(cells, circle_record::kEndAngle, 360.0);
        } else {
            SetCellF64(cells, circle_record::kStartAngle, a0 / divisor);
            SetCellF64(cells, circle_record::kEndAngle, a1 / divisor);
        }
        Append(cells, 2);
        return 2;
    }

    int Text(int i, int end, bool dbl)
    {
        // L is the number of characters, and text_slots gives the slots they need together with
        // the head. Nothing beyond the head is read until all of these lie before end and are
        // found to be continuations.
        const int L = src_(5, i) & 0xFFFF;
        const int slots = slot_words::text_slots(L);
        if (L < 1 || i + slots > end) return 1;
        const int p = i + 1;
        for (int k = 1; k < slots; ++k)
            if (!slot_words::is_continuation(src_(0, i + k))) return 1;
        const int32_t w2 = src_(2, i);
        const int color = (w2 >> 8) & 0xFF;
        const int maxFont = src_.gyp ? 7 : 9;
        // The colour picks the font, and a colour outside the range counts as 1. Single-byte fonts
        // come first in the table and double-byte fonts after them: Gyw colour 3 uses entry 2 or
        // 11, Gyp colour 3 entry 2 or 9. With ankKanji set, single-byte text takes the double-byte
        // entry as well. The highest entry reached is 17, within the 20.
        const int n = (color >= 1 && color <= maxFont) ? color : 1;
        const int shift = src_.gyp ? 6 : 8;
        const int f = dbl ? n + shift : (settings_.ankKanji ? n + shift : n - 1);
        const DrawingFontEntry& font = settings_.fonts[f];

        // The characters.
        std::string text;
        bool wide = false;
        for (int k = 0; k < L; ++k) {
            // Characters start two slots after the head, one to a word in words 1 to 6: character
            // 7, counted from 0, is word 2 of slot i + 3.
            const int slot = i + 2 + k / 6, word = 1 + k % 6;
            const int32_t v = src_(word, slot);
            if (!dbl) {
                const auto ch = static_cast<unsigned char>(v & 0xFF);
                if (settings_.ankKanji) {
                    // A code of 0 means that the character has no full-width form; it is then kept
                    // as its single byte.
                    const unsigned code = platform::sjis_fullwidth_of(ch);
                    if (code) {
                        text.push_back(static_cast<char>(code >> 8));
                        text.push_back(static_cast<char>(code & 0xFF));
                        wide = true;
                        continue;
                    }
                }
                // A zero byte would end the text early, since it is handed over as a C string
                // below, so it becomes a space.
                text.push_back(static_cast<char>(ch ? ch : ' '));
            } else {
                unsigned jis = static_cast<unsigned>(v) & 0xFFFF;
                const bool vertical = !src_.gyp && ((src_(6, p) >> 8) & 1);
                if (vertical && !settings_.readAsTateMoji) {
                    // In JIS X 0208 these are the vertical bar and the double vertical line, which
                    // become the long vowel mark and the equals sign. This is done only where
                    // vertical writing is not kept as such.
                    if (jis == 0x2143) jis = 0x213C;
                    else if (jis == 0x2142) jis = 0x2161;
                }
                unsigned sjis = jis ? platform::jis_to_sjis(jis) : 0;
                // An empty or unknown code becomes the full-width space, so the characters after
                // it keep their places.
                if (!sjis) sjis = 0x8140;
                text.push_back(static_cast<char>(sjis >> 8));
                text.push_back(static_cast<char>(sjis & 0xFF));
            }
        }
        (void)wide;
        const int cells = static_cast<int>(text.size()) / kTextCharsPerCell + 4;
        std::vector<Cgyz> rec(static_cast<std::size_t>(cells));
        std::memset(rec.data(), 0, rec.size() * sizeof(Cgyz));
        Cgyz* r = rec.data();
        SetCellU8(r, kCellType, kPrimText);
        SetAttributes(r, src_(0, i), src_(1, i), w2);
        // Only single-byte Gyw text can carry a link number in the upper half of word 2. A value
        // other than 0 turns the record into a number text below.
        const int link = (!src_.gyp && !dbl) ? static_cast<int>(static_cast<uint32_t>(w2) >> 16) : 0;
        SetCellU16(r, kCellDimId, static_cast<uint16_t>(link));
        SetCellF64(r, text_record::kBaseX, map_.x(src_(3, i)));
        SetCellF64(r, text_record::kBaseY, map_.y(src_(4, i)));
        double width = map_.S * src_(1, p), height = map_.S * src_(2, p);
        const int32_t w6 = src_(6, p);
        const bool tate = dbl && ((w6 >> 8) & 1);
        // For vertical double-byte text the two sizes change places. Clearing the width comes
        // after this, so width0 acts on the width as stored in the record.
        if (tate) std::swap(width, height);
        if (font.width0) width = 0;
        SetCellF64(r, text_record::kWidth, width);
        SetCellF64(r, text_record::kHeight, height);
        SetCellF64(r, text_record::kSpacing, map_.S * src_(3, p));
        for (int k = 1; k < cells; ++k) SetCellU8(r + k, kCellType, kKindContinue);
        SetCellU8(r, text_record::kTateFlag, tate ? 1 : 0);
        SetCellU16(r, text_record::kGenten, static_cast<uint16_t>(w6 & 0xFF));
        // Font type and face name are decided by separate tests: vectorFont 0 sets the type here,
        // while any value but 1 writes the face further down.
        SetCellU8(r, text_record::kFontType, font.vectorFont == 0 ? 1 : 0);
        const double angleDiv = src_.gyp ? 100.0 : 1000000.0;
        const double angle = src_.gyp ? src_.unsigned16(4, p) : src_(4, p);
        const double slant = src_.gyp ? src_.unsigned16(5, p) : src_(5, p);
        SetCellF64(r, text_record::kAngle, angle / angleDiv);
        SetCellF64(r, text_record::kSlant, slant / angleDiv);
        uint8_t flag = 0;
        if (link) {
            SetCellU8(r, kCellType, kPrimNumText);
            SetCellU8(r, text_record::kUnit, 19);
            SetCellU8(r, text_record::kUnit + 1, 0);
            SetCellU8(r, text_record::kUnit + 2, 1);
            SetCellU8(r, text_record::kUnit + 3, 0);
            if (w6 & 0x10000) flag |= 0x02;
            if (w6 & 0x20000) flag |= 0x04;
            if (w6 & 0x40000) flag |= 0x01;
            SetCellU8(r, text_record::kDgSymbol, doc_.m_NumberFormat[0]);
            SetCellU8(r, text_record::kDgSymbol + 1, doc_.m_NumberFormat[1]);
            SetCellU8(r, text_record::kDgSymbol + 2, doc_.m_NumberFormat[2]);
            // The number of decimals is the top byte of word 6, taken through an unsigned value so
            // that the shift brings in no sign bits.
            SetCellU8(r, text_record::kNoDec, static_cast<uint8_t>((static_cast<uint32_t>(w6) >> 24) & 0xFF));
            std::string digits;
            // strtod stops at a comma, so the separators go first: "1,234.5" would otherwise give
            // 1.
            for (char ch : text)
                if (ch != ',') digits.push_back(ch);
            SetCellF64(r, text_record::kNumber, std::strtod(digits.c_str(), nullptr));
        }
        if (font.vectorFont != 1) {
            char face[32] = {};
            // At most 31 bytes are copied into a zeroed buffer, so the name always ends in a zero
            // within its 32 bytes.
            std::strncpy(face, font.faceName.c_str(), sizeof face - 1);
            std::memcpy(CellBytes(r) + text_record::kFontName, face, 32);
            SetCellU8(r, text_record::kCharSet, static_cast<uint8_t>(font.charSet));
            SetCellU8(r, text_record::kCharSet + 1, static_cast<uint8_t>(font.pitchAndFamily));
            SetCellU8(r, text_record::kCharSet + 2, static_cast<uint8_t>(font.italic));
            SetCellU8(r, text_record::kCharSet + 3, static_cast<uint8_t>(font.bold));
        }
        if (font.proportional) flag |= 0x20;
        SetCellU8(r, text_record::kTextFlag, flag);
        // The characters go in last, and the cell count is then taken from the record itself
        // rather than from the room set aside above.
        SetTextRecordChars(r, text.c_str());
        Append(r, PrimCellCount(r));
        return slots;
    }

    int Run15(int i, int end)
    {
        if (i + 1 >= end || !slot_words::is_continuation(src_(0, i + 1))) return 1;
        // The second slot states how many slots the run has, head included. A count below 2 or one
        // that passes end is not believed, and the walk moves on by a single slot.
        const int n = src_(1, i + 1);
        if (n < 2 || n > end - i) return 1;
        // A Gyw run with this bit in its third slot is passed over whole and gives no record.
        if (!src_.gyp && n >= 3 && (src_(4, i + 2) & 0x10)) return n;
        // All 32 bits of every word, the reference point in drawing units and
        // the scale the lengths are stored at.
        std::vector<int32_t> words(static_cast<std::size_t>(n) * 7);
        for (int s = 0; s < n; ++s)
            for (int k = 0; k < 7; ++k) {
                int32_t v = src_(k, i + s);
                if (src_.gyp) {
                    // The program's own widening of Gyp words: angles to
                    // millionths of a degree, the value word unsigned.
                    if (k == 0) v &= 0xFFFF;
                    if (s == 0 && (k == 1 || k == 2)) v &= 0xFFFF;
                    // Hundredths of a degree become millionths: 4500 turns into 45000000. Even
                    // 65535 times 10000 fits in 32 bits.
                    if (s == 1 && k == 3) v = (v & 0xFFFF) * 10000;
                    if (s == 1 && k == 4) v &= 0xFFFF;
                }
                words[static_cast<std::size_t>(s) * 7 + k] = v;
            }
        WideRun run;
        run.x = map_.x(src_(3, i));
        run.y = map_.y(src_(4, i));
        run.scale = map_.S;
        run.words = std::move(words);
        std::vector<Cgyz> cells;
        // A pasted picture becomes the engine's image record.
        if (!src_.gyp && IsPastedPictureRun(run) && PictureRecordOfRun(doc_, run, map_.S, cells) > 0) {
            SetAttributes(cells.data(), src_(0, i), src_(1, i), src_(2, i));
            Append(cells.data(), static_cast<int>(cells.size()));
            return n;
        }
        if (MakeWideRunRecord(doc_, run, cells) > 0) {
            // The attributes are set once the record exists, from the source words rather than
            // from the copy, which was moved into run.
            SetAttributes(cells.data(), src_(0, i), src_(1, i), src_(2, i));
            Append(cells.data(), static_cast<int>(cells.size()));
        } else {
            ++refused15_;
        }
        // All n slots are passed even when no record was made, so the inside of a refused run is
        // not read as elements.
        return n;
    }

    CTovwinDoc& doc_;
    const SlotSource& src_;
    const Mapping& map_;
    const DrawingReadSettings& settings_;
    int refused15_ = 0;
};

}  // namespace

int GywToRecords(CTovwinDoc& doc, const CGywDoc& gyw, const DrawingReadSettings& settings)
{
    Mapping map;
    // The header comes first: Reader needs the mapping, and the extents must be reset before
    // records add to them.
    ApplyHeader(doc, gyw.DecodeHeader(), settings, false, map);
    // The raw header is kept with the document, and the one of the other format is cleared, so at
    // most one of the two is filled.
    doc.m_DrawingFile.keptGywHeader.assign(gyw.image.header, gyw.image.header + 512);
    doc.m_DrawingFile.keptGypHeader.clear();
    SlotSource src;
    src.gyw = &gyw.image;
    src.slots = static_cast<int>(gyw.image.slots);
    int end = src.slots;
    // The walk ends before the first end slot, or after the last slot when there is none.
    for (int i = 0; i < src.slots; ++i)
        if (slot_words::is_end(src(0, i))) {
            end = i;
            break;
        }
    // Taken before the walk, so that RestoreFillGroups is told where the records of this drawing
    // begin among those already in the document.
    const int first = doc.m_nUsedCells;
    Reader(doc, src, map, settings).Run(end);
    RestoreFillGroups(doc, first);
    return 1;
}

// Takes the same steps as GywToRecords, with the source set to widen Gyp words and its own test
// for the end.
int GypToRecords(CTovwinDoc& doc, const CGypDoc& gyp, const DrawingReadSettings& settings)
{
    Mapping map;
    ApplyHeader(doc, gyp.DecodeHeader(), settings, true, map);
    doc.m_DrawingFile.keptGywHeader.clear();
    doc.m_DrawingFile.keptGypHeader.assign(gyp.image.header, gyp.image.header + GYP_HEADER_BYTES);
    SlotSource src;
    src.gyp = true;
    src.gypImage = &gyp.image;
    src.slots = static_cast<int>(gyp.image.slots);
    int end = src.slots;
    for (int i = 0; i < src.slots; ++i) {
        // The widened type word is not negative, since it is zero-extended; type16 brings 0xFFFF
        // back to -1, which ends the drawing.
        const int t = type16(src(0, i));
        if (t == -1) {
            end = i;
            break;
        }
    }
    // Gyp: only type words 512..4095 are heads of kinds the walk knows;
    // the walk above reads kinds 2..15 and passes over the rest.
    const int first = doc.m_nUsedCells;
    Reader(doc, src, map, settings).Run(end);
    // Runs after the walk because it works on the appended records, from first onwards.
    RestoreFillGroups(doc, first);
    return 1;
}
