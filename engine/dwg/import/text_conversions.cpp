// The text conversions: single-line texts, attribute definitions and
// attributes, and multi-line texts.  Each becomes one engine text record
// made through the document's text style 0, which the encoder fills first
// from the document's current style, the converted text style's font and
// the import's text options; sizes come from the FontWidth tables.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/records/layouts/text_record_layout.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_fields.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/common/mtext_codes.h"
#include "engine/dwg/common/mtext_markup.h"
#include "engine/dwg/common/shape_font_spec.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/kit_palette.h"
#include "engine/exchange/od_error.h"
#include "engine/geometry/plane/angles.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

constexpr double kTextEncPi = 3.14159265358979323846;

template <class T>
T* textenc_cast(OdDbEntity* entity)
{
    T* e = kitCast<T>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    return e;
}

// Whether the kit's text style of the name is vertical (flag 4); a style
// the table does not hold counts as upright.
bool textenc_style_vertical(const OdDbEntity* e, const OdString& name)
{
    const OdDbDatabase* db = e->database();
    if (!db) return false;
    const auto* table = kitCast<OdDbSymbolTable>(db->getTextStyleTableId().openObject());
    if (!table) return false;
    OdDbObject* o = table->getAt(name).openObject();
    if (!o) return false;
    const auto* style = kitCast<OdDbTextStyleTableRecord>(o);
    if (!style) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    return (style->integer(70) & 4) != 0;
}

// The face of the converted style entry put into the engine style (a
// style of the engine's stroke font keeps its shape font files there); the
// vertical mark of its typeface.
int textenc_apply_entry(TEXT_STYLE& s, const DwgReadTextStyle& st, const std::string& shapeSpec)
{
    const int vertical = !st.typeface.empty() && st.typeface[0] == '@' ? 1 : 0;
    if (st.bVectorFont) {
        SetFixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes, shapeSpec);
        s.bytes[text_style::kFontType] = 0;
    } else {
        SetFixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes, st.face);
        s.bytes[text_style::kFontType] = 1;
        s.bytes[text_style::kCharSet] = static_cast<uint8_t>(st.charSet);
        s.bytes[text_style::kCharSet + 1] = static_cast<uint8_t>(st.pitchAndFamily);
        s.bytes[text_style::kCharSet + 2] = static_cast<uint8_t>(st.italic ? 1 : 0);
        s.bytes[text_style::kCharSet + 3] = static_cast<uint8_t>(st.bold ? 1 : 0);
    }
    return vertical;
}

// The single-byte and double-byte characters of a CP932 text.
void textenc_count(const std::string& t, int* n1, int* n2)
{
    *n1 = *n2 = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (platform::cp932_is_lead(static_cast<unsigned char>(t[i])) && i + 1 < t.size()) {
            ++*n2;
            ++i;
        } else {
            ++*n1;
        }
    }
}

// The characters a long text of the markup shows (as the export reads
// them from its record).
std::string textenc_long_text_shown(const std::string& markup)
{
    if (markup.size() > static_cast<size_t>(kTextMaxLength)) return markup;
    std::vector<Cgyz> cells(markup.size() / 48 + text_record::kCells + 1);
    Cgyz* rec = cells.data();
    SetCellU8(rec, kCellType, kPrimText);
    PrimSetCellCount(rec, static_cast<int>(cells.size()));
    for (size_t i = 1; i < cells.size(); ++i) SetCellU8(rec + i, kCellType, kKindContinue);
    CellBytes(rec)[text_record::kTextId] = text_record::kLongTextKind;
    SetTextRecordChars(rec, markup.c_str());
    std::string shown;
    GetTextRecordDisplayString(rec, shown, nullptr);
    return shown;
}

std::string textenc_face(const TEXT_STYLE& s)
{
    return std::string(FixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes));
}

// Room for a text of the length from cell at; false when the array cannot
// grow.  A text longer than a record holds drops the entity.
bool textenc_room(Cgyz** cells, int* capacity, int at, size_t length)
{
    if (length > static_cast<size_t>(kTextMaxLength)) throw OdError(eInvalidInput, "text too long for a record");
    const int n = static_cast<int>(length / 48) + 4;
    if (at + n + 100 < *capacity) return true;
    return DwgGrowWorkArray(cells, capacity, *capacity + n + 5120);
}

void textenc_store_style(TEXT_STYLE& s, double h, double w, double slant, double lineSpacing, int vertical)
{
    SetTextStyleF64(s, text_style::kHeight, h);
    SetTextStyleF64(s, text_style::kWidth, w);
    SetTextStyleF64(s, text_style::kSpacing, 0);
    SetTextStyleF64(s, text_style::kSlant, slant);
    SetTextStyleF64(s, text_style::kLineSpacing, lineSpacing);
    s.bytes[text_style::kTateFlag] = static_cast<uint8_t>(vertical);
}

}  // namespace

bool CDwgRead::IsTextStyleVertical(const OdDbEntity* e, const OdString& name)
{
    KeepKitNamesOf(e->database());
    auto it = styleVertical_.find(name);
    if (it == styleVertical_.end()) {
        int v = 0;
        try {
            v = textenc_style_vertical(e, name) ? 1 : 0;
        } catch (const OdError&) {
            v = 2;
        }
        it = styleVertical_.emplace(name, v).first;
    }
    // A record of another kind throws again, as it did the first time.
    if (it->second == 2) return textenc_style_vertical(e, name);
    return it->second == 1;
}

void CDwgRead::FillTextFontWidths(int style)
{
    const size_t n = static_cast<size_t>(nTextStyles);
    if (textFontLooked_.size() != n) {
        textFontLooked_.assign(n, 0);
        textFontOf_.assign(n, nullptr);
        textBigFontOf_.assign(n, nullptr);
    }
    const size_t k = static_cast<size_t>(style);
    if (textFontLooked_[k]) return;
    const DwgReadTextStyle& st = pTextStyles[k];
    textFontOf_[k] = st.fontFile.empty() ? nullptr : fontWidths.FindByFontFile(st.fontFile);
    textBigFontOf_[k] = FindBigFontWidth(style);
    textFontLooked_[k] = 1;
}

const DwgFontWidth* CDwgRead::TextFontWidth(int style, const std::string& engineFace)
{
    if (style < 0 || style >= nTextStyles) return nullptr;
    FillTextFontWidths(style);
    if (const DwgFontWidth* f = textFontOf_[static_cast<size_t>(style)]) return f;
    return engineFace.empty() ? nullptr : fontWidths.FindByTrueType(engineFace);
}

const std::string& CDwgRead::StyleShapeFontSpec(int style)
{
    static const std::string none;
    if (style < 0 || style >= nTextStyles) return none;
    const size_t n = static_cast<size_t>(nTextStyles), k = static_cast<size_t>(style);
    if (textShapeSpecLooked_.size() != n) {
        textShapeSpecLooked_.assign(n, 0);
        textShapeSpecOf_.assign(n, std::string());
    }
    std::string& kept = textShapeSpecOf_[k];
    if (textShapeSpecLooked_[k]) return kept;
    textShapeSpecLooked_[k] = 1;
    const DwgReadTextStyle& st = pTextStyles[k];
    if (!st.bVectorFont) return kept;
    // The styles the export writes for the engine's own stroke fonts stand
    // for those fonts: their texts are the engine's again.
    if (platform::equal_ascii_nocase(st.name, "TOVCAD") || platform::equal_ascii_nocase(st.name, "VIZUVIRIDE"))
        return kept;
    std::string spec = MakeShapeFontSpec(st.fontFile, st.bigFontFile);
    if (SplitShapeFontSpec(spec, fontWidths, nullptr, nullptr)) kept = std::move(spec);
    return kept;
}

int CDwgRead::DocumentTextStyleOf(int entry)
{
    CTovwinDoc* doc = pDocument;
    if (!doc || entry < 0 || entry >= nTextStyles) return 0;
    const size_t n = static_cast<size_t>(nTextStyles), k = static_cast<size_t>(entry);
    if (documentStylesDoc_ != doc || documentStyleOf_.size() != n) {
        documentStyleOf_.assign(n, -1);
        documentStylesDoc_ = doc;
    }
    int& kept = documentStyleOf_[k];
    if (kept >= 0) return kept;
    kept = 0;
    const DwgReadTextStyle& st = pTextStyles[k];
    if (st.name.empty() || st.name.size() >= static_cast<size_t>(text_style::kNameBytes)) return 0;
    int slot = doc->FindTextStyle(st.name.c_str());
    for (int i = 1; slot < 0 && i < 32; ++i)
        if (TextStyleName(doc->m_TextStyles[i]).empty()) slot = i;
    if (slot < 1) return 0;
    TEXT_STYLE s;
    doc->GetCurrentTextStyle(&s);
    const int vertical = textenc_apply_entry(s, st, StyleShapeFontSpec(entry)) || (st.flags & 4) != 0;
    SetFixedText(s.bytes + text_style::kName, text_style::kNameBytes, st.name);
    // The width factor as the engine's width of a character of the style's
    // height, the one the export turns back into the factor.
    double h = TextStyleF64(s, text_style::kHeight);
    if (!(h > 0)) h = 1.0;
    const double factor = st.widthFactor > 0 ? st.widthFactor : 1.0;
    SetTextStyleF64(s, text_style::kHeight, h);
    SetTextStyleF64(s, text_style::kWidth, h * factor / TextMagFactor);
    SetTextStyleF64(s, text_style::kSpacing, 0);
    SetTextStyleF64(s, text_style::kSlant, st.oblique / kTextEncPi * 180.0);
    s.bytes[text_style::kTateFlag] = static_cast<uint8_t>(vertical ? 1 : 0);
    s.bytes[text_style::kRectFlag] = 0;
    doc->m_TextStyles[slot] = s;
    kept = slot;
    return kept;
}

const DwgFontWidth* CDwgRead::TextBigFontWidth(int style)
{
    if (style < 0 || style >= nTextStyles) return nullptr;
    FillTextFontWidths(style);
    return textBigFontOf_[static_cast<size_t>(style)];
}

std::string CDwgRead::ConvertMTextCodes(const std::string& source, int mode) { return ::ConvertMTextCodes(source, mode); }

int CDwgRead::ConvertTextEntity(const OdDbText* e, const OdString& raw, Cgyz** cells, int* capacity, int at)
{
    CTovwinDoc* doc = pDocument;
    // 1. The plane.
    const OdGeVector3d nv = e->normal();
    double normal[3] = {nv.x, nv.y, nv.z}, m[3][3];
    const int cls = BuildOcsMatrix(normal, m);
    SetOcsMatrix(&m[0][0]);
    // 2.-4. Sizes, angles, the text, the points.
    double h = e->height();
    const double widthFactor = e->widthFactor();
    double w = h * widthFactor;
    double rotation = e->rotation() / kTextEncPi * 180.0;
    const double oblique = e->oblique() / kTextEncPi * 180.0;
    const std::string text = kitCp932(raw);
    const OdGePoint3d p = e->position(), a = e->alignmentPoint();
    // 5.-8. The style.
    TEXT_STYLE s;
    doc->GetCurrentTextStyle(&s);
    const OdString styleName = e->textStyle();
    const int entry = FindTextStyleOfKitName(styleName);
    int vertical = 0, styleVertical = 0;
    if (entry >= 0) vertical = textenc_apply_entry(s, pTextStyles[static_cast<size_t>(entry)], StyleShapeFontSpec(entry));
    if (bAllHankaku) s.bytes[text_style::kTextFlag] |= 0x10;
    if (bTextProportional) s.bytes[text_style::kTextFlag] |= 0x20;
    if (IsTextStyleVertical(e, styleName)) {
        rotation += 270.0;
        NormalizeAngleDeg(&rotation);
        s.bytes[text_style::kTextFlag] &= static_cast<uint8_t>(~0x10);
        vertical = styleVertical = 1;
    }
    // 9.-10. The characters.
    const std::string t = ConvertMTextCodes(text, 0);
    if (t.empty()) return 0;
    int n1 = 0, n2 = 0;
    textenc_count(t, &n1, &n2);
    // 11.-13. Anchor and alignment.
    const int vmode = e->verticalMode(), hmode = e->horizontalMode();
    int v = vmode == 2 ? 1 : vmode == 3 ? 2 : 0;
    int hpart = 0;
    OdGePoint3d anchor = p;
    const bool both = vertical && styleVertical;
    const double run = bAllHankaku ? n1 * 0.5 + n2 : n1 + n2;
    const double span = std::hypot(a.x - p.x, a.y - p.y);
    switch (hmode) {
    case 0:
        if (vmode != 0) anchor = a;
        if (both) v = 1;
        break;
    case 1:
    case 2:
        hpart = hmode;
        anchor = a;
        if (both) v = 1;
        break;
    case 3:
        if (run > 0) w = span / run;
        if (both) v = 1;
        break;
    case 4:
        hpart = 1;
        v = 1;
        anchor = a;
        break;
    case 5:
        if (run > 0) w = span / run;
        break;
    default:
        break;
    }
    double x = anchor.x - basePoint[0], y = anchor.y - basePoint[1];
    const double z = p.z - basePoint[2];
    int code = hpart + 4 * v;
    // 14. Width.
    const std::string face = textenc_face(s);
    if (hmode != 5) {
        if (nTextWidth == 0) {
            w = 0;
        } else if (nTextWidth == 2) {
            if (const DwgFontWidth* fw = TextFontWidth(entry, face))
                w = MeasureTextWidthFactor(fw, TextBigFontWidth(entry), h, widthFactor, vertical,
                                           (s.bytes[text_style::kTextFlag] & 0x10) ? 1 : 0, t.c_str());
            else
                w /= TextMagFactor;
        } else {
            w /= TextMagFactor;
        }
    }
    // 15. Height and origin from the table: the definition of the font the
    // characters are drawn in (the big font's for double-byte ones), the
    // one the export divides by again.
    if (bTextHeightFromTable) {
        const DwgFontWidth* fh = TextHeightDefinition(TextFontWidth(entry, face), TextBigFontWidth(entry), t);
        if (fh) {
            const double offset = fh->GetOrigin(vmode) * h;
            h *= fh->Height;
            if (std::fabs(rotation) < engineSettings.m_dAngleTolerance) {
                y += offset;
            } else {
                const double up = (rotation + 90.0) / 180.0 * kTextEncPi;
                x += offset * std::cos(up);
                y += offset * std::sin(up);
            }
        }
    }
    // 16. A vertical face in an upright style.
    if (vertical && !styleVertical && w > engineSettings.m_dTolerance) std::swap(h, w);
    // 17. Under -Z the text reads mirrored: baseline and top change places.
    if (cls == 1) {
        rotation = 180.0 - rotation;
        NormalizeAngleDeg(&rotation);
        if (code <= 2) code += 8;
        else if (code >= 8) code -= 8;
    }
    // 18.-20. The record.
    if (!textenc_room(cells, capacity, at, t.size())) return 0;
    textenc_store_style(s, h, w, oblique, 0, vertical);
    doc->m_TextStyles[0] = s;
    Cgyz* out = *cells + at;
    const int made = doc->MakeText(out, t.c_str(), x, y, z, rotation, code, nullptr, 0, 0);
    if (made <= 0) return 0;
    KeepShapeFontSpec(out, textenc_face(s));
    if (entry >= 0) SetCellU8(out, text_record::kStyle, static_cast<uint8_t>(DocumentTextStyleOf(entry)));
    ApplyEntityAttributes(out, e);
    return PrimCellCount(out);
}

int CDwgRead::ConvertMTextEntity(const OdDbMText* e, int framed, Cgyz** cells, int* capacity)
{
    CTovwinDoc* doc = pDocument;
    // 1. Height, angle, base.
    double h = e->textHeight();
    double angle = 0;
    if (e->find(11)) {
        const OdGePoint3d d = e->point(11);
        angle = VectorAngleDeg(d.x, d.y);
    } else {
        angle = e->real(50);
        NormalizeAngleDeg(&angle);
    }
    const OdGePoint3d loc = e->location();
    const double x = loc.x - basePoint[0], y = loc.y - basePoint[1], z = loc.z - basePoint[2];
    // 2.-6. The style.
    TEXT_STYLE s;
    doc->GetCurrentTextStyle(&s);
    const OdString styleName = e->text(7, u"Standard");
    const int entry = FindTextStyleOfKitName(styleName);
    double widthFactor = 1, slant = 0;
    int vertical = 0, styleVertical = 0;
    if (entry >= 0) {
        const DwgReadTextStyle& st = pTextStyles[static_cast<size_t>(entry)];
        widthFactor = st.widthFactor;
        slant = st.oblique / kTextEncPi * 180.0;
        vertical = textenc_apply_entry(s, st, StyleShapeFontSpec(entry));
    }
    double w = widthFactor * h;
    if (bAllHankaku) s.bytes[text_style::kTextFlag] |= 0x10;
    if (bTextProportional) s.bytes[text_style::kTextFlag] |= 0x20;
    if (IsTextStyleVertical(e, styleName)) {
        angle += 270.0;
        NormalizeAngleDeg(&angle);
        vertical = styleVertical = 1;
    }
    // 7. The contents and their font code: a framed text takes its first
    // font code's face; a long text keeps its codes in its markup, and the
    // style's font is its own.
    const std::string contents = kitCp932(e->contents());
    MTextFontCode font;
    const bool faced = ParseMTextFontCode(contents, &font) && !font.face.empty();
    const bool ownFace = framed && faced;
    if (faced && font.face[0] == '@') vertical = 1;
    if (ownFace) {
        SetFixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes, font.face);
        s.bytes[text_style::kFontType] = 1;
        s.bytes[text_style::kCharSet] = static_cast<uint8_t>(font.charSet);
        s.bytes[text_style::kCharSet + 1] = static_cast<uint8_t>(font.pitch);
        s.bytes[text_style::kCharSet + 2] = static_cast<uint8_t>(font.italic);
        s.bytes[text_style::kCharSet + 3] = static_cast<uint8_t>(font.bold);
    }
    // 8. The characters: a framed text's plain; a long text's markup (its
    // widths filled in once the text is measured), and the characters it
    // shows, which the export measures again.
    MTextMarkupScales scales;
    scales.engineColour = [this](int index) {
        return index >= 1 && index < static_cast<int>(pColors.size()) ? pColors[static_cast<size_t>(index)].engineColor : 7;
    };
    scales.nearestColour = [&scales](int rgb) { return scales.engineColour(kitNearestColorIndex(static_cast<uint32_t>(rgb))); };
    const std::string percent = framed ? std::string() : ConvertPercentCodes(contents);
    const std::string t = framed ? ConvertMTextCodes(contents, 1) : textenc_long_text_shown(MTextToLongTextMarkup(percent, scales));
    if (t.empty()) return 0;
    // 9. The gap between lines.
    const double f = e->real(44, 1) >= 0.25 ? e->real(44, 1) : 1.0;
    const double lineSpacing = f * 5.0 / 3.0 * h - h;
    // 10. Width, by the definitions of the font the text is drawn in: the
    // face its font code names when a definition knows it, else the
    // style's files (as the export writes a face it does not know).
    const std::string face = textenc_face(s);
    const DwgFontWidth* main = ownFace ? fontWidths.FindByTrueType(face) : nullptr;
    if (ownFace && !main) main = fontWidths.FindByTypeface(face);
    const DwgFontWidth* big = nullptr;
    if (!main) {
        main = TextFontWidth(entry, face);
        big = TextBigFontWidth(entry);
    }
    if (nTextWidth == 0) {
        w = 0;
    } else if (nTextWidth == 2) {
        if (main)
            w = MeasureTextWidthFactor(main, big, h, widthFactor, vertical,
                                       (s.bytes[text_style::kTextFlag] & 0x10) ? 1 : 0, t.c_str());
        else
            w /= TextMagFactor;
    } else {
        w /= TextMagFactor;
    }
    // 11. Height from the table, no origin offset.
    const double frameHeight = h;
    double heightFactor = 1;
    if (bTextHeightFromTable) {
        if (const DwgFontWidth* fh = TextHeightDefinition(main, big, t)) heightFactor = fh->Height;
    }
    h *= heightFactor;
    // The markup of a long text: its codes as the engine draws them, its
    // sizes in the engine's units.
    std::string markup;
    if (!framed) {
        scales.height = heightFactor;
        scales.width = widthFactor > 0 && w > 0 && frameHeight > 0 ? w / (frameHeight * widthFactor) : 0.0;
        scales.baseHeight = frameHeight;
        scales.baseWidthFactor = widthFactor;
        markup = MTextToLongTextMarkup(percent, scales);
    }
    // 12.
    if (vertical && !styleVertical && w > engineSettings.m_dTolerance) std::swap(h, w);
    // 13.-14.
    if (!textenc_room(cells, capacity, 0, std::max(t.size(), markup.size()))) return 0;
    textenc_store_style(s, h, w, slant, lineSpacing, vertical);
    s.bytes[text_style::kRectFlag] = framed ? 1 : 0;
    doc->m_TextStyles[0] = s;
    Cgyz* out = *cells;
    const int attachment = e->attachment();
    int made;
    if (!framed) {
        // A long text at the attachment point, its reference width kept for
        // the way out (it lays out nothing here).
        static const int kCodes[10] = {8, 8, 9, 10, 4, 5, 6, 0, 1, 2};
        const int code = attachment >= 1 && attachment <= 9 ? kCodes[attachment] : 8;
        made = doc->MakeText(out, markup.c_str(), x, y, z, angle, code, nullptr, 0, text_record::kLongTextKind);
        if (made > 0) SetCellF64(out, text_record::kFrameWidth, std::max(0.0, e->width()));
    } else {
        const double width = e->width();
        double x1 = x;
        const int column = attachment >= 1 && attachment <= 9 ? (attachment - 1) % 3 : 0;
        if (column == 1) x1 = x - width / 2;
        else if (column == 2) x1 = x - width;
        double frame[2] = {width, frameHeight};
        made = doc->MakeText(out, t.c_str(), x1, y, z, angle, 0, frame, 0, 0);
    }
    if (made <= 0) return 0;
    if (!ownFace) KeepShapeFontSpec(out, textenc_face(s));
    if (entry >= 0) SetCellU8(out, text_record::kStyle, static_cast<uint8_t>(DocumentTextStyleOf(entry)));
    ApplyEntityAttributes(out, e);
    return PrimCellCount(out);
}

void OdDbText_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = textenc_cast<OdDbText>(entity);
    *count = pConverter->ConvertTextEntity(e, e->textString(), cells, capacity, 0);
}

void OdDbAttDef_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = textenc_cast<OdDbAttributeDefinition>(entity);
    if (pConverter->bInBlockDefinition || (e->integer(70) & 1)) return;
    *count = pConverter->ConvertTextEntity(e, e->tag(), cells, capacity, 0);
}

void OdDbAttrib_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = textenc_cast<OdDbAttribute>(entity);
    if (e->integer(70) & 1) return;
    *count = pConverter->ConvertTextEntity(e, e->textString(), cells, capacity, 0);
    if (*count > 0) ++pConverter->attributesAsTexts;
}

void OdDbMText_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = textenc_cast<OdDbMText>(entity);
    const CDwgRead* r = pConverter;
    int framed = 0;
    if (r->m_nMTextText != 0 && e->width() != 0)
        framed = r->m_nMTextText == 1 ? 1 : (r->bInBlockDefinition ? 0 : 1);
    *count = pConverter->ConvertMTextEntity(e, framed, cells, capacity);
}
