// Texts as single-line kit texts sized so that they cover the box the
// engine draws: the FontWidth tables give the width factor and the height
// correction; the record's outline gives the length of the base line.
// Every change is made on the converter's copy of the record.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/records/engine_neighbours.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/common/shape_font_spec.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/text_outlines.h"
#include "platform/text/cp932.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Writes text records into a drawing block as kit texts. WriteTextRecord passes long texts on,
// expands the others into display records and hands a copy of each, with its CP932 string, to
// WriteTextEntity. That method finds the style entry, gets the width definitions of its main and
// big font through a cache filled on first use, and measures the record's outline. Height, base
// point and width factor are worked out in that order because each feeds the next, and the outline
// then gives the placement points.
constexpr double kDwgTextDeg = 3.14159265358979323846 / 180.0;

// In CP932 the half-width katakana are the single bytes A1 to DF. They lie outside the lead-byte
// ranges, so the width sum can test for them after its lead-byte test.
bool dwgtext_half_kana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// The width sum of the string in the definitions.
double dwgtext_width_sum(const DwgFontWidth* main, const DwgFontWidth* big, const std::string& text)
{
    // main must not be null here; WidthFactorFromTable and LengthFromTable return before the call
    // when it is. big may be null, and main then supplies the widths of two-byte characters and
    // katakana too.
    double w = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A lead byte with a byte after it counts as one character. A lead byte that ends the
        // string falls through to the single-byte case, so the step of two cannot pass the end.
        if (platform::cp932_is_lead(c) && i + 1 < text.size()) {
            w += big ? big->Width : main->Width;
            i += 2;
            continue;
        }
        w += (big && dwgtext_half_kana(c)) ? big->widths[c] : main->widths[c];
        ++i;
    }
    return w;
}

std::string dwgtext_field(const Cgyz* rec, int off, int n)
{
    return std::string(FixedText(CellBytes(rec) + off, n));
}

// The box of a text as the engine draws it: the document's view measures
// it (half-width characters at half width, the fonts' own widths), else
// the text's sizes do.
void dwgtext_outline(CTovwinDoc& doc, const Cgyz* rec, double scale, double xs[5], double ys[5])
{
    const auto viewOutline = engine_neighbours().view_text_outline;
    // TextOutline takes over when there is no view, no hook, or the hook returns false.
    if (doc.m_pView && viewOutline && viewOutline(doc, rec, xs, ys)) return;
    TextOutline(rec, scale, xs, ys);
}

}  // namespace

// The inverse of LengthFromTable: length 30, height 5 and a width sum of 4 give 30 / (5 * 4) =
// 1.5. Without a definition, or with a height or sum that is not positive, the factor is 1.
double CDwgWrite::WidthFactorFromTable(const DwgFontWidth* main, const DwgFontWidth* big, double height,
                                       double length, const std::string& text)
{
    if (!main) return 1.0;
    const double w = dwgtext_width_sum(main, big, text);
    return height > 0 && w > 0 ? length / (height * w) : 1.0;
}

// Returns 0 without a definition, which is a length and not a failure mark, so WriteTextEntity
// checks main before it calls.
double CDwgWrite::LengthFromTable(const DwgFontWidth* main, const DwgFontWidth* big, double height, double factor,
                                  const std::string& text)
{
    if (!main) return 0;
    return factor * height * dwgtext_width_sum(main, big, text);
}

// Tries the most specific match first: the record's engine style by name, then its font name, then
// a shape font spec, then the document's default entry. The result may lie outside pTextStyles (0
// is returned even when the table is empty), so callers check the range.
int CDwgWrite::FindTextStyleEntry(const Cgyz* rec) const
{
    const int number = CellU8(rec, text_record::kStyle);
    TEXT_STYLE style;
    if (bTextStyle && number != 0 && pDocument->GetTextStyle(number, &style) > 0) {
        const std::string name(TextStyleName(style));
        for (size_t i = 0; i < pTextStyles.size(); ++i)
            if (pTextStyles[i].fromEngineStyle && pTextStyles[i].engineStyleName == name) return static_cast<int>(i);
    }
    if (CellU8(rec, text_record::kFontType) && PrimCellCount(rec) > 2) {
        const std::string font = dwgtext_field(rec, 160, 32);
        for (size_t i = 0; i < pTextStyles.size(); ++i)
            if (!pTextStyles[i].fromEngineStyle && pTextStyles[i].engineFontName == font) return static_cast<int>(i);
    }
    // A stroke-font text that came in a shape font goes back to it.
    if (!CellU8(rec, text_record::kFontType) && PrimCellCount(rec) > 2) {
        const std::string font = dwgtext_field(rec, 160, 32);
        if (SplitShapeFontSpec(font, fontWidths, nullptr, nullptr))
            for (size_t i = 0; i < pTextStyles.size(); ++i)
                if (pTextStyles[i].fromShapeSpec && pTextStyles[i].engineFontName == font) return static_cast<int>(i);
    }
    // A vertical stroke-font text takes the entry after the default one, if there is one.
    const int first = nTextStyleDoc;
    if (!CellU8(rec, text_record::kFontType) && CellU8(rec, text_record::kTateFlag) &&
        first + 1 < static_cast<int>(pTextStyles.size()))
        return first + 1;
    return first < static_cast<int>(pTextStyles.size()) ? first : 0;
}

// Looks up both fonts of entry i on first use and remembers them. An index out of range gives
// null, which callers take as "no definition".
const DwgFontWidth* CDwgWrite::StyleFontWidth(int i) const
{
    if (i < 0 || i >= static_cast<int>(pTextStyles.size())) return nullptr;
    // A changed number of styles drops the whole cache. A font changed within an entry already
    // looked up goes unnoticed, so entries must be complete before their widths are asked for.
    if (widthsKnown_.size() != pTextStyles.size()) {
        widthsKnown_.assign(pTextStyles.size(), 0);
        styleWidths_.assign(pTextStyles.size(), nullptr);
        bigWidths_.assign(pTextStyles.size(), nullptr);
    }
    const size_t k = static_cast<size_t>(i);
    // The separate flag lets a null result be remembered as well, so a font without a definition
    // is not searched for again.
    if (!widthsKnown_[k]) {
        styleWidths_[k] = LookUpStyleFontWidth(i);
        bigWidths_[k] = LookUpBigFontWidth(i);
        widthsKnown_[k] = 1;
    }
    return styleWidths_[k];
}

const DwgFontWidth* CDwgWrite::BigFontWidth(int i) const
{
    if (i < 0 || i >= static_cast<int>(pTextStyles.size())) return nullptr;
    // Called for its side effect: it sizes the cache and fills bigWidths_ for this entry. The
    // range check above must come first, as the index is used unchecked below.
    StyleFontWidth(i);
    return bigWidths_[static_cast<size_t>(i)];
}

const DwgFontWidth* CDwgWrite::HeightFontWidth(int i, std::string_view shown) const
{
    return TextHeightDefinition(StyleFontWidth(i), BigFontWidth(i), shown);
}

const DwgFontWidth* CDwgWrite::LookUpStyleFontWidth(int i) const
{
    if (i < 0 || i >= static_cast<int>(pTextStyles.size())) return nullptr;
    const DwgTextStyleEntry& e = pTextStyles[static_cast<size_t>(i)];
    // Bit 0 of the flags marks a shape font, looked up by its file; other styles go by their
    // TrueType face.
    if (e.flags & 1) return e.shapeFont.empty() ? nullptr : fontWidths.FindByFontFile(e.shapeFont);
    return e.fontWidthFace.empty() ? nullptr : fontWidths.FindByTrueType(e.fontWidthFace);
}

const DwgFontWidth* CDwgWrite::LookUpBigFontWidth(int i) const
{
    if (i < 0 || i >= static_cast<int>(pTextStyles.size())) return nullptr;
    const DwgTextStyleEntry& e = pTextStyles[static_cast<size_t>(i)];
    // An entry marked bigFontAdded yields no big font here, so its two-byte characters are counted
    // with the main font's Width.
    if ((e.flags & 1) && !e.bigFont.empty() && !e.bigFontAdded) return fontWidths.FindByFontFile(e.bigFont);
    return nullptr;
}

int CDwgWrite::WriteTextRecord(const Cgyz* text, OdDbBlockTableRecord* owner)
{
    if (Version() >= 2 && CellU8(text, text_record::kTextId) == text_record::kLongTextKind)
        return WriteLongTextRecord(text, owner);
    const int count = PrimCellCount(text);
    std::vector<Cgyz> expanded;
    int result = 1;
    // One record may expand into several texts, and each becomes an entity of its own. Expanded
    // records of other types and empty strings are skipped, so the result can be 1 with nothing
    // written.
    if (pDocument->ExpandTextForDisplay(text, expanded, nullptr) > 0 && !expanded.empty()) {
        const int n = static_cast<int>(expanded.size());
        for (auto& r : WalkRecords(expanded.data(), n)) {
            const int t = r.type();
            if (t == kPrimText || t == kPrimNumText) {
                std::vector<Cgyz> copy(r.rec, r.rec + r.cells);
                std::string s;
                GetTextRecordDisplayString(copy.data(), s, nullptr);
                if (!s.empty()) result = WriteTextEntity(copy.data(), s, owner);
            }
        }
        return result;
    }
    // Reached when the expansion fails or yields nothing: the record itself is written, again from
    // a copy because WriteTextEntity changes sizes and base point.
    std::vector<Cgyz> copy(text, text + count);
    std::string s;
    GetTextRecordDisplayString(copy.data(), s, nullptr);
    if (s.empty()) return 1;
    return WriteTextEntity(copy.data(), s, owner);
}

int CDwgWrite::WriteTextEntity(Cgyz* rec, const std::string& input, OdDbBlockTableRecord* owner)
{
    if (input.empty()) return 1;
    const double s = pDocument->m_dScale > 0 ? pDocument->m_dScale : 1.0;
    const bool paper = CellU8(rec, text_record::kScaleFlag) != 0;
    ConvertPaperSize(rec);
    auto* text = kitCreate<OdDbText>(Db());
    SetEntityAttributes(rec, text);
    // 2. The style and the string up to its first line end.
    const int i = FindTextStyleEntry(rec);
    // Without a usable entry the text is treated as one in a horizontal shape font.
    const DwgTextStyleEntry* style = i >= 0 && i < static_cast<int>(pTextStyles.size()) ? &pTextStyles[static_cast<size_t>(i)] : nullptr;
    const bool shape = style ? (style->flags & 1) != 0 : true;
    const bool verticalStyle = style ? (style->flags & 4) != 0 : false;
    std::string str = input.substr(0, input.find_first_of("\r\n"));
    bool doubleByte = false;
    for (size_t k = 0; k < str.size(); ++k)
        if (platform::cp932_is_lead(static_cast<unsigned char>(str[k]))) {
            doubleByte = true;
            break;
        }
    (void)doubleByte;  // the kit writes double-byte texts as any other
    // 3. The outline and the length of its base line.
    double xs[5], ys[5];
    dwgtext_outline(*pDocument, rec, s, xs, ys);
    const double L = std::hypot(xs[3] - xs[0], ys[3] - ys[0]);
    // 4. Sizes (the copy is in drawing units already).
    const double h = CellF64(rec, text_record::kHeight);
    double w = CellF64(rec, text_record::kWidth);
    // A width of 0 means as wide as high. The record keeps its 0, which step 9 tests.
    if (w == 0) w = h;
    const double g = CellF64(rec, text_record::kSpacing);
    const bool vertical = CellU8(rec, text_record::kTateFlag) != 0;
    // r is the advance of one character over the kit height. Horizontally, h = 5, w = 4 and g = 1
    // give height 5 and r = 1. In vertical text the spacing adds to h instead; a shape font then
    // takes h + g as its height, other fonts take w.
    double height, r;
    if (vertical && shape) {
        height = h + g;
        r = height != 0 ? w / height : 1;
    } else if (vertical) {
        height = w;
        r = w != 0 ? (h + g) / w : 1;
    } else {
        height = h;
        r = h != 0 ? (w + g) / h : 1;
    }
    // 5. Half-width katakana stay as they are: the width sums count them
    // at their own widths, as the import does.
    // 6. The height correction of the FontWidth tables.
    const DwgFontWidth* big = BigFontWidth(i);
    const DwgFontWidth* main = StyleFontWidth(i);
    const double angle = CellF64(rec, text_record::kAngle);
    const int align = CellU16(rec, text_record::kGenten);
    // The low two bits hold the horizontal place (0 left, 1 middle, 2 right), the rest the
    // vertical one (0 base, 1 middle, 2 top). An align of 9 is thus middle and top.
    const int hpos = align & 3, vpos = align / 4;
    bool corrected = false;  // the copy's base point and height changed
    if (bTextHeightFromTable) {
        const DwgFontWidth* d = HeightFontWidth(i, str);
        if (d && d->Height > 0) {
            corrected = true;
            // The base point moves at right angles to the base line by the offset times the
            // corrected height. With height 10, d->Height 0.8 and o = 0.2, height becomes 12.5 and
            // the point of an unturned text drops by 2.5.
            height /= d->Height;
            const double o = vpos == 1 ? d->Mid : vpos == 2 ? d->Top : d->Base;
            const double th = angle * kDwgTextDeg;
            SetCellF64(rec, text_record::kBaseX, CellF64(rec, text_record::kBaseX) + o * height * std::sin(th));
            SetCellF64(rec, text_record::kBaseY, CellF64(rec, text_record::kBaseY) - o * height * std::cos(th));
            // The copy must hold the new height before step 8 measures it again.
            SetCellF64(rec, vertical && !shape ? 40 : 48, height);
        }
    }
    (void)paper;
    // 7. The width factor.
    double f;
    // The table factor makes the string fill the measured length L at the corrected height, and
    // leaves m_TextMagFactor out. The other cases scale the plain ratio r.
    if ((vertical && shape) || (!bTextWidthFromTable && !bTextFit)) f = m_TextMagFactor * r;
    else if (main) f = WidthFactorFromTable(main, big, height, L, str);
    else f = m_TextMagFactor * r;
    // Written as a negation so that NaN is caught along with zero and negative factors.
    if (!(f > 0) || !std::isfinite(f)) f = 1.0;
    // 8. Height and factor set; the outline measured again when the copy
    // changed (else it is the one measured).
    text->setHeight(height > 0 ? height : 1.0);
    text->setWidthFactor(f);
    double nx[5], ny[5];
    if (corrected) {
        dwgtext_outline(*pDocument, rec, s, nx, ny);
    } else {
        std::copy(xs, xs + 5, nx);
        std::copy(ys, ys + 5, ny);
    }
    // 9. The base line given its target length.
    if (!(vertical && shape) && L > 0) {
        // A negative T leaves the outline as measured. L > 0 is required above because the
        // direction is found by dividing by L.
        double T = -1;
        if (bTextWidthFromTable) {
            if (CellF64(rec, text_record::kWidth) == 0 && !verticalStyle) T = L;
        } else {
            T = (!bTextFit && main) ? LengthFromTable(main, big, height, f, str) : L;
        }
        if (T >= 0) {
            // The direction comes from the first outline, the points to move from the second.
            // Alignment decides what stays put: with T = 8 along x, a left text keeps point 0 and
            // sets point 3 eight further, a middle one spreads 4 to each side, a right one keeps
            // point 3.
            const double ux = (xs[3] - xs[0]) / L, uy = (ys[3] - ys[0]) / L;
            const double vx = T * ux, vy = T * uy;
            if (hpos == 0) {
                nx[2] = nx[1] + vx, ny[2] = ny[1] + vy;
                nx[3] = nx[0] + vx, ny[3] = ny[0] + vy;
            } else if (hpos == 1) {
                const double mtx = (nx[1] + nx[2]) / 2, mty = (ny[1] + ny[2]) / 2;
                const double mbx = (nx[0] + nx[3]) / 2, mby = (ny[0] + ny[3]) / 2;
                nx[1] = mtx - vx / 2, ny[1] = mty - vy / 2, nx[2] = mtx + vx / 2, ny[2] = mty + vy / 2;
                nx[0] = mbx - vx / 2, ny[0] = mby - vy / 2, nx[3] = mbx + vx / 2, ny[3] = mby + vy / 2;
            } else {
                nx[1] = nx[2] - vx, ny[1] = ny[2] - vy;
                nx[0] = nx[3] - vx, ny[0] = ny[3] - vy;
            }
            nx[4] = nx[0], ny[4] = ny[0];
        }
    }
    // 10. Rotation and oblique angle.
    double rotation = angle;
    if (verticalStyle) {
        // A vertical style runs downwards by itself, so a record angle of 270 becomes rotation 0.
        rotation -= 270;
        NormalizeAngleDeg(&rotation);
    }
    text->setRotation(rotation * kDwgTextDeg);
    const double oblique = (CellU8(rec, text_record::kFontType) && CellU8(rec, text_record::kItalic))
                               ? angleItalicObliq
                               : CellF64(rec, text_record::kSlant);
    text->setOblique(oblique * kDwgTextDeg);
    // 11. Placement.
    const double z = CellF64(rec, text_record::kBaseZ);
    if (!verticalStyle && bTextFit) {
        text->setPosition({nx[0], ny[0], z});
        // Horizontal mode 5 is DXF's "fit": the text is stretched between the two ends of the base
        // line, given as position and alignment point.
        text->setHorizontalMode(5);
        text->setVerticalMode(0);
        text->setAlignmentPoint({nx[3], ny[3], z});
    } else if (!verticalStyle) {
        text->setPosition({nx[0], ny[0], z});
        text->setHorizontalMode(hpos);
        // DXF numbers the vertical modes 0 baseline, 1 bottom, 2 middle, 3 top, hence 1 to 2 and 2
        // to 3. Any mode but left on the baseline is placed by the alignment point, here the base
        // point as step 6 left it.
        text->setVerticalMode(vpos == 1 ? 2 : vpos == 2 ? 3 : 0);
        if (hpos != 0 || vpos != 0)
            text->setAlignmentPoint({CellF64(rec, text_record::kBaseX), CellF64(rec, text_record::kBaseY), z});
    } else {
        // Vertical styles are placed on the middle axis of the outline: the middle of its starting
        // edge, then for middle texts the box's centre and for right ones the middle of the far
        // edge. vpos plays no part.
        text->setPosition({(nx[0] + nx[1]) / 2, (ny[0] + ny[1]) / 2, z});
        if (hpos == 1) {
            text->setHorizontalMode(1);
            text->setAlignmentPoint({(nx[0] + nx[2]) / 2, (ny[0] + ny[2]) / 2, z});
        } else if (hpos == 2) {
            text->setHorizontalMode(2);
            text->setAlignmentPoint({(nx[2] + nx[3]) / 2, (ny[2] + ny[3]) / 2, z});
        } else {
            text->setHorizontalMode(0);
        }
        text->setVerticalMode(0);
    }
    // 12. The string and the style.
    text->setTextString(kitUtf16(platform::cp932_to_utf8(str)));
    if (style && !style->id.isNull()) text->setTextStyle(style->id);
    kitAppendEntity(owner, text);
    return 1;
}
