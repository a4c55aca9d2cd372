// Texts of a jww export: the ten text kinds given to the sizes most used,
// each text record (or the lines it breaks into) as a jww text with its
// control codes written as caret codes, and every dimension line paired
// with its value text.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/records/record_cell.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"
#include "engine/document/text/text_control_codes.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_text_measure.h"
#include "engine/formats/jww/jww_doc.h"
#include "engine/formats/jww/jww_text_codes.h"
#include "engine/support/mbcs_strings.h"
#include "platform/text/sjis_chars.h"

namespace {

// The jww font of a text: the face of a system-font text; of a stroke-font
// text the face it keeps (a font the system lacked when it was read, or
// the shape font of a DWG drawing), so that it comes back in it; else the
// writer's default.
void JwwExpFontName(const Cgyz* t, std::string& fontName)
{
    // The face field is read as at most 32 bytes, so a name that fills it needs no terminator.
    const char* face = reinterpret_cast<const char*>(CellBytes(const_cast<Cgyz*>(t)) + text_record::kFontName);
    // When neither test below holds, fontName is left untouched, and the caller's value stands as
    // the default. A stroke-font text passes only with a kept name that is neither empty, nor
    // kVectorFontName, nor begun with '@'.
    const std::string kept(face, strnlen(face, 32));
    if (CellU8(t, text_record::kFontType)) fontName = kept;
    else if (!kept.empty() && kept != kVectorFontName && kept[0] != '@') fontName = kept;
}

// Each row is width, height, spacing and colour, indexed by kind number. Row 0 is a zero filler,
// because kind 0 means that a text carries its own sizes. BuildTextKindTable starts from these
// rows, so a kind no size claims keeps its row here.
const CJwwDoc::JwwKind kJwwDefaultKinds[11] = {
    {0, 0, 0, 0},       {2.0, 2.0, 0, 1},   {2.5, 2.5, 0, 1},   {3.0, 3.0, 0.5, 2}, {4.0, 4.0, 0.5, 2},
    {5.0, 5.0, 0.5, 3}, {6.0, 6.0, 0.5, 3}, {7.0, 7.0, 1.0, 4}, {8.0, 8.0, 1.0, 4}, {9.0, 9.0, 1.0, 5},
    {10.0, 10.0, 1.0, 5},
};

// Stops at the first lead byte, so the scan does not reach a trail byte that could be misread as a
// character of its own.
bool JwwOutHasDoubleByte(const std::string& s)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        if (platform::sjis_byte_class(static_cast<unsigned char>(s[i])) == platform::SJIS_BYTE_LEAD) return true;
    return false;
}

// Spaces and control characters (0x20 and below) do not count, so a double-byte text with plain
// blanks in it is not taken as mixed.
bool JwwOutHasSingleByte(const std::string& s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (platform::sjis_byte_class(static_cast<unsigned char>(s[i])) != platform::SJIS_BYTE_LEAD) {
            if (static_cast<unsigned char>(s[i]) > 0x20) return true;
        } else {
            // Steps over the trail byte, whose value may lie in the single-byte range and would
            // otherwise give a false hit.
            ++i;
        }
    }
    return false;
}

// Single-byte characters as their full-width forms; one without a
// full-width form stays as it is.
std::string JwwOutFullWidth(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const bool lead = platform::sjis_byte_class(static_cast<unsigned char>(s[i])) == platform::SJIS_BYTE_LEAD;
        // A lead byte that ends the string has no partner and is handled as a single byte, so
        // nothing is read past the end.
        const std::size_t len = lead && i + 1 < s.size() ? 2 : 1;
        if (len == 2) {
            out.append(s, i, 2);
        } else {
            const char one[2] = {s[i], 0};
            char wide[8] = {};
            if (ToFullWidth(one, wide) > 0) out += wide;
            else out += s[i];
        }
        i += len;
    }
    return out;
}

// Moves the entry with the largest count (or distance) among positions
// from..n-1 into each position in turn, the first of equals winning.
template <class Key>
void JwwOutSortFrom(std::vector<CJwwDoc::JwwTextSize>& v, std::size_t from, Key key)
{
    // The swap makes this unstable: counts A3, B3, C5 come out as C, B, A. Kind numbers follow
    // this order, so another sort could number equally used sizes differently.
    for (std::size_t i = from; i < v.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < v.size(); ++j)
            if (key(v[j]) > key(v[best])) best = j;
        if (best != i) std::swap(v[i], v[best]);
    }
}

}  // namespace

// Gives the size on paper. A record with the scale flag already stores paper sizes, so dividing
// and then multiplying by the scale returns the stored value; without the flag the stored drawing
// size is multiplied. At scale 0.01, an unflagged height of 300 gives 3.0, and so does a flagged
// height of 3.0.
bool CJwwDoc::JwwTextPaperSize(const Cgyz* rec, double* w, double* h, double* sp) const
{
    const double s = m_dDocScale;
    double width = CellF64(rec, text_record::kWidth), height = CellF64(rec, text_record::kHeight);
    double spacing = CellF64(rec, text_record::kSpacing);
    if (CellU8(rec, text_record::kScaleFlag)) width /= s, height /= s, spacing /= s;
    // Noted before the height stands in for a zero width, because JwwTextDoubled has to know
    // whether the record had a width of its own.
    const bool own = width != 0;
    if (width == 0) width = height;
    std::string shown;
    GetTextRecordDisplayString(rec, shown, nullptr, m_pDoc);
    // Width and spacing double but the height does not. As both the table and GetTextKind measure
    // through this method, the sizes held in the kinds already include the doubling.
    if (JwwTextDoubled(rec, shown, own)) width *= 2, spacing *= 2;
    *w = width * s;
    *h = height * s;
    *sp = spacing * s;
    return true;
}

// Has to run before GetTextKind, which searches the m_TextSizes list built here. Sizes are
// gathered and counted, sorted by use, and then given kinds 1 to 10.
void CJwwDoc::BuildTextKindTable()
{
    for (int k = 0; k <= 10; ++k) m_TextKinds[k] = kJwwDefaultKinds[k];
    m_TextSizes.clear();
    const CTovwinDoc& doc = *m_pDoc;
    const double tol = engineSettings.m_dTolerance;
    // Packages are entered, other records stepped over.
    auto walk = WalkRecords(doc.Records(), doc.m_nUsedCells).ThroughMarkers().Into(PrimStep::IntoAll);
    for (auto& r : walk.AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int type = r.type();
        if (type != kPrimText && type != kPrimNumText) continue;
        JwwTextSize t;
        JwwTextPaperSize(rec, &t.width, &t.height, &t.spacing);
        t.color = JwwColorValue(rec);
        // Sizes within the tolerance share the entry of the first such text met, whose exact
        // values stand for the group. Colour separates entries only when bPenDiff is set.
        JwwTextSize* found = nullptr;
        for (JwwTextSize& e : m_TextSizes)
            if (std::fabs(e.width - t.width) < tol && std::fabs(e.height - t.height) < tol &&
                std::fabs(e.spacing - t.spacing) < tol && (!m_Write.bPenDiff || e.color == t.color)) {
                found = &e;
                break;
            }
        if (!found) {
            m_TextSizes.push_back(t);
            // Taken again after the push, since growing the vector may move its entries.
            found = &m_TextSizes.back();
        }
        ++found->count;
    }
    JwwOutSortFrom(m_TextSizes, 0, [](const JwwTextSize& e) { return static_cast<double>(e.count); });
    auto fill = [&](int kind, const JwwTextSize& e) {
        m_TextKinds[kind] = {e.width, e.height, e.spacing, e.color};
    };
    const std::size_t n = m_TextSizes.size();
    // With ten sizes or fewer each gets its own kind, the most used being kind 1. With three
    // sizes, kinds 4 to 10 keep their default rows.
    if (n <= 10) {
        for (std::size_t i = 0; i < n; ++i) {
            m_TextSizes[i].kind = static_cast<int>(i) + 1;
            fill(static_cast<int>(i) + 1, m_TextSizes[i]);
        }
        return;
    }
    // A threshold outside 1..10 is taken as the nearest of them.
    const int T = m_Write.nThresholdTextType < 1 ? 1 : m_Write.nThresholdTextType > 10 ? 10 : m_Write.nThresholdTextType;
    // The T most used sizes hold kinds 1 to T, whatever the distances below turn out to be.
    for (int i = 0; i < T; ++i) {
        m_TextSizes[i].kind = i + 1;
        fill(i + 1, m_TextSizes[i]);
    }
    for (std::size_t i = T; i < n; ++i) {
        JwwTextSize& e = m_TextSizes[i];
        // A negative best marks that nothing has been compared yet; a squared distance cannot be
        // negative.
        double best = -1;
        for (int j = 0; j < T; ++j) {
            const JwwTextSize& k = m_TextSizes[j];
            const double d = (e.width - k.width) * (e.width - k.width) + (e.height - k.height) * (e.height - k.height) +
                             (e.spacing - k.spacing) * (e.spacing - k.spacing);
            // The strict comparison lets the more used size win a tie. With kinds of 3x3 and 5x5
            // and equal spacing, a size of 4.5x4.5 has distances 4.5 and 0.5, so it takes kind 2
            // and distance 0.5. Colour plays no part.
            if (best < 0 || d < best) best = d, e.kind = j + 1;
        }
        e.distance = best;
    }
    // The sizes farthest from the first T come first, so the remaining kinds go to those that a
    // merge would alter most.
    JwwOutSortFrom(m_TextSizes, static_cast<std::size_t>(T), [](const JwwTextSize& e) { return e.distance; });
    for (std::size_t i = T; i < n; ++i) {
        JwwTextSize& e = m_TextSizes[i];
        // Positions T to 9 become kinds T+1 to 10. Later sizes keep the nearest of the first T
        // kinds when b10matome is set; otherwise they get kind 0 and are written with their own
        // sizes.
        if (i < 10) {
            e.kind = static_cast<int>(i) + 1;
            fill(e.kind, e);
        } else if (!m_Write.b10matome) {
            e.kind = 0;
        }
    }
}

// Only a non-empty text without double-byte characters can be doubled, and only when nHankakuText
// is 1. bHankakuHaba2 then doubles it regardless of the width and flag of the record.
bool CJwwDoc::JwwTextDoubled(const Cgyz* rec, const std::string& text, bool ownWidth) const
{
    if (m_Write.nHankakuText != 1 || text.empty() || JwwOutHasDoubleByte(text)) return false;
    if (m_Write.bHankakuHaba2) return true;
    // A jww character of one byte is half the text's width: a record whose
    // characters of one byte take its whole width goes out twice as wide.
    return ownWidth && !(CellU8(rec, text_record::kTextFlag) & 0x10);
}

// The comparison has to match the one in BuildTextKindTable, in tolerance and in the use of
// bPenDiff, or texts would miss their entry. The list is in its sorted order here, and the first
// match wins. A result of 0 means no kind, either because none was found or because the entry was
// left without one.
int CJwwDoc::GetTextKind(const Cgyz* rec) const
{
    double w, h, sp;
    JwwTextPaperSize(rec, &w, &h, &sp);
    const int color = JwwColorValue(rec);
    const double tol = engineSettings.m_dTolerance;
    for (const JwwTextSize& e : m_TextSizes)
        if (std::fabs(e.width - w) < tol && std::fabs(e.height - h) < tol && std::fabs(e.spacing - sp) < tol &&
            (!m_Write.bPenDiff || e.color == color))
            return e.kind;
    return 0;
}

// Takes the text apart one control code at a time. The plain text before a code is copied, the
// code is rewritten through JwwTextOfField, and the loop goes on with what follows it.
std::string CJwwDoc::JwwTextForFile(const std::string& display) const
{
    std::string out, rest = display;
    // Widening applies to plain text and to the values of codes, but not to the code names, which
    // have to stay recognisable.
    const bool wide = m_Write.nHankakuText == 0;
    for (;;) {
        std::string before, code, after;
        const int len = SplitTextControlCode(rest.c_str(), before, code, after);
        out += wide ? JwwOutFullWidth(before) : before;
        // Length 0 means no code is left. The test comes after the append so that the last stretch
        // of plain text is kept.
        if (len == 0) break;
        std::string name, value;
        // A code that does not split into name and value is dropped from the output.
        if (SplitCodeNameValue(code, name, value) > 0)
            out += JwwTextOfField("{\\" + name, wide ? JwwOutFullWidth(value) : value);
        rest = after;
    }
    return out;
}

// Writes one jww text for each text record that the expansion yields. Kinds are looked up in the
// table, so BuildTextKindTable comes first.
void CJwwDoc::ConvertJwwTextRecord(const Cgyz* rec)
{
    CTovwinDoc& doc = *m_pDoc;
    const int dim = CellU16(rec, kCellDimId);
    // A dimension's text is skipped here if a line with the same id exists, because
    // ConvertDimensionsToJww writes the two together. Without such a line it goes out as an
    // ordinary text.
    if (dim != 0) {
        for (int i = 0; i < doc.m_nUsedCells; ++i) {
            const Cgyz* c = doc.Records() + i;
            const int t = CellU8(c, kCellType);
            if ((t == 2 || t == 19) && CellU16(c, kCellDimId) == dim) return;  // written with its line
        }
    }
    const double s = m_dDocScale, r = 1.0 / s;
    // The kind is found from the whole record, as in the table, and then shared by all the lines
    // it breaks into.
    const int k = GetTextKind(rec);
    const bool absolute = CellU8(rec, text_record::kScaleFlag) != 0;
    // Dividing a stored size by D gives the paper size: D is 1 for sizes already on paper, and
    // 1/scale for drawing sizes. At scale 0.01, a height of 300 divided by 100 gives 3.
    const double D = absolute ? 1.0 : r;
    const bool vertical = CellU8(rec, text_record::kTateFlag) != 0;
    // bh, bw and bsp serve to lay out the text box and are in drawing units, so paper sizes, those
    // of a kind included, are divided by the scale.
    double bh = CellF64(rec, text_record::kHeight), bw = CellF64(rec, text_record::kWidth);
    double bsp = CellF64(rec, text_record::kSpacing);
    if (bw == 0) bw = bh;
    if (vertical) std::swap(bh, bw);
    if (absolute) bh /= s, bw /= s, bsp /= s;
    if (k > 0) bh = m_TextKinds[k].height / s, bw = m_TextKinds[k].width / s, bsp = m_TextKinds[k].spacing / s;

    std::vector<Cgyz> lines;
    const int made = doc.ExpandTextForExport(rec, lines, nullptr);
    // These pointers lead into lines, or to rec itself, so lines must not change while the loop
    // below runs.
    std::vector<const Cgyz*> texts;
    if (made > 0) {
        for (auto& r : WalkRecords(lines.data(), made).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
            if (r.type() == kPrimText || r.type() == kPrimNumText) texts.push_back(r.rec);
    }
    // When the expansion yields no text record, the record itself is written.
    if (texts.empty()) texts.push_back(rec);
    for (const Cgyz* t : texts) {
        auto m = std::make_shared<CDataMoji>();
        SetJwwCommonFields(t, *m, false);
        // The colour of the kind replaces the one SetJwwCommonFields put in, so this has to follow
        // that call.
        if (k > 0) {
            m->penColor = static_cast<std::uint16_t>(MapJwwPenColor(m_TextKinds[k].color));
            NoteJwwReadBack(t, *m);
        }
        m->penWidth = 0;
        std::string shown;
        GetTextRecordDisplayString(t, shown, nullptr, m_pDoc);
        m->text = JwwTextForFile(shown);
        const double w40 = CellF64(t, text_record::kWidth), h48 = CellF64(t, text_record::kHeight);
        const double sp56 = CellF64(t, text_record::kSpacing);
        // Doubling is left to texts without a kind; the sizes of a kind already contain it, and
        // doubling here would apply it twice.
        const bool doubled = k == 0 && JwwTextDoubled(t, m->text, w40 != 0);
        // Characters of one byte beside ones of two that take the text's
        // whole width: jww draws them at half of it, the nearest it holds.
        if (m_Write.nHankakuText == 1 && w40 != 0 && !(CellU8(t, text_record::kTextFlag) & 0x10) &&
            JwwOutHasDoubleByte(m->text) && JwwOutHasSingleByte(m->text))
            m_bMadeNearest = true;
        const double boxW = doubled ? bw * 2 : bw, boxSp = doubled ? bsp * 2 : bsp;
        int cnt = 0, full = 0, hal = 0;
        // Measured on the converted text, since widening and rewritten codes change its length.
        const double L = MeasureTextAdvance(m->text.c_str(), boxW, boxSp, &cnt, &full, &hal);
        double xs[5], ys[5];
        const double angle = CellF64(t, text_record::kAngle);
        // Corners 0 and 3 of the box become the start and end points of the jww text.
        MakeJwcTextBox(CellF64(t, text_record::kBaseX), CellF64(t, text_record::kBaseY), bh, L, angle,
                       CellU16(t, text_record::kGenten), xs, ys);
        m->startX = JwwOutX(xs[0]);
        m->startY = JwwOutY(ys[0]);
        m->endX = JwwOutX(xs[3]);
        m->endY = JwwOutY(ys[3]);
        m->textKind = static_cast<std::uint32_t>(k);
        m->sizeX = (w40 != 0 ? w40 : h48) / D;
        m->sizeY = h48 / D;
        m->spacing = sp56 / D;
        // Set before the two steps below, so a doubled text ends with 0.02, and a text with a kind
        // takes the spacing of the kind instead.
        if (m_Write.bTextHaba0 && w40 == 0 && sp56 == 0) m->spacing = 0.01;
        if (doubled) m->sizeX *= 2, m->spacing *= 2;
        if (k > 0) m->sizeX = m_TextKinds[k].width, m->sizeY = m_TextKinds[k].height, m->spacing = m_TextKinds[k].spacing;
        const bool systemFont = CellU8(t, text_record::kFontType) != 0;
        // A vertical text in a system font is expressed by exchanging its sizes, one in a stroke
        // font by flag bit 0x20.
        if (vertical) {
            if (systemFont) std::swap(m->sizeX, m->sizeY);
            else m->flags |= 0x20;
        }
        // Style is added on top of the kind number, which is at most 10, so the parts stay
        // separable: kind 3 in bold italic becomes 30003.
        if (CellU8(t, text_record::kItalic)) m->textKind += 10000;
        if (CellU8(t, text_record::kBold)) m->textKind += 20000;
        m->angle = angle;
        JwwExpFontName(t, m->fontName);
        m_DataList.push_back(m);
    }
}

// Writes each line that has a dimension id, joined with the first text of the same id. These are
// the texts ConvertJwwTextRecord leaves out.
void CJwwDoc::ConvertDimensionsToJww()
{
    const CTovwinDoc& doc = *m_pDoc;
    const Cgyz* a = doc.Records();
    for (int i = 0; i < doc.m_nUsedCells; ++i) {
        const Cgyz* rec = a + i;
        const int type = CellU8(rec, kCellType);
        const int dim = CellU16(rec, kCellDimId);
        if ((type != 2 && type != 19) || dim == 0) continue;
        const Cgyz* text = nullptr;
        for (int j = 0; j < doc.m_nUsedCells; ++j) {
            const int t = CellU8(a + j, kCellType);
            if ((t == 5 || t == 20) && CellU16(a + j, kCellDimId) == dim) {
                text = a + j;
                break;
            }
        }
        CDataSen line;
        SetJwwCommonFields(rec, line, true);
        const int b = CellU8(rec, kCellWidth);
        // The pen width comes from the colour's table entry or from the record's width entry,
        // depending on the document setting. Colour 0 is looked up as entry 256.
        if (doc.m_bWidthByColor) {
            const int c = CellU8(rec, kCellColor);
            line.penWidth = LoadU16LE(doc.ColorEntry(c == 0 ? 256 : c) + color_entry::kPenWidth);
        } else {
            line.penWidth = LoadU16LE(doc.WidthEntry(b) + width_entry::kValue);
        }
        // Flat and 3D lines keep their end points at different offsets; for the latter only X and
        // Y are used.
        const bool flat = type == kPrimLine;
        line.startX = JwwOutX(CellF64(rec, flat ? line_record::kStartX : line3d_record::kStartX));
        line.startY = JwwOutY(CellF64(rec, flat ? line_record::kStartY : line3d_record::kStartY));
        line.endX = JwwOutX(CellF64(rec, flat ? line_record::kEndX : line3d_record::kEndX));
        line.endY = JwwOutY(CellF64(rec, flat ? line_record::kEndY : line3d_record::kEndY));
        // A dimension line without a text is written as a plain line, so it is not lost.
        if (!text) {
            m_DataList.push_back(std::make_shared<CDataSen>(line));
            continue;
        }
        auto d = std::make_shared<CDataSunpou>();
        d->layer = line.layer;
        d->layerGroup = line.layerGroup;
        d->line = line;
        // The value: the first line of the text as it shows, unconverted.
        const Cgyz* t = text;
        std::vector<Cgyz> lines;
        // t then points into lines, which therefore has to live until the label is complete.
        if (const_cast<CTovwinDoc&>(doc).ExpandTextForExport(text, lines, nullptr) > 0) t = lines.data();
        CDataMoji& m = d->label;
        // The common fields come from the whole text record, while string, sizes and position come
        // from its first line.
        SetJwwCommonFields(text, m, false);
        m.penWidth = 0;
        GetTextRecordDisplayString(t, m.text, nullptr, m_pDoc);
        const double s = m_dDocScale;
        const bool absolute = CellU8(t, text_record::kScaleFlag) != 0;
        const double D = absolute ? 1.0 : 1.0 / s;
        // Asked of the whole record, because the kind table was built from whole records; a single
        // line could measure differently.
        const int k = GetTextKind(text);
        double bh = CellF64(t, text_record::kHeight), bw = CellF64(t, text_record::kWidth);
        double bsp = CellF64(t, text_record::kSpacing);
        if (bw == 0) bw = bh;
        if (absolute) bh /= s, bw /= s, bsp /= s;
        const double w40 = CellF64(t, text_record::kWidth), h48 = CellF64(t, text_record::kHeight);
        const double sp56 = CellF64(t, text_record::kSpacing);
        const bool doubled = k == 0 && JwwTextDoubled(t, m.text, w40 != 0);
        // Only with kind 0, so the sizes of a kind, set next, are not doubled again.
        if (doubled) bw *= 2, bsp *= 2;
        if (k > 0) bh = m_TextKinds[k].height / s, bw = m_TextKinds[k].width / s, bsp = m_TextKinds[k].spacing / s;
        int cnt = 0, full = 0, hal = 0;
        const double L = MeasureTextAdvance(m.text.c_str(), bw, bsp, &cnt, &full, &hal);
        double xs[5], ys[5];
        const double angle = CellF64(t, text_record::kAngle);
        MakeJwcTextBox(CellF64(t, text_record::kBaseX), CellF64(t, text_record::kBaseY), bh, L, angle,
                       CellU16(t, text_record::kGenten), xs, ys);
        m.startX = JwwOutX(xs[0]);
        m.startY = JwwOutY(ys[0]);
        m.endX = JwwOutX(xs[3]);
        m.endY = JwwOutY(ys[3]);
        m.textKind = static_cast<std::uint32_t>(k);
        m.sizeX = (w40 != 0 ? w40 : h48) / D;
        m.sizeY = h48 / D;
        m.spacing = sp56 / D;
        if (m_Write.bTextHaba0 && w40 == 0 && sp56 == 0) m.spacing = 0.01;
        // The same doubling as for the box above, now on the paper sizes that go into the file, so
        // that both agree.
        if (doubled) m.sizeX *= 2, m.spacing *= 2;
        if (k > 0) m.sizeX = m_TextKinds[k].width, m.sizeY = m_TextKinds[k].height, m.spacing = m_TextKinds[k].spacing;
        m.angle = angle;
        JwwExpFontName(t, m.fontName);
        // The dimension holds its line and its label together, so neither is added to the list
        // separately.
        m_DataList.push_back(d);
    }
}
