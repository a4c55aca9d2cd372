// Long texts (text kind 1, the engine's markup) as multi-line texts with
// their codes, for the versions from R13 on: the text's height and
// widths in the file's terms by the FontWidth definitions its style
// sizes texts by (the ones the import multiplied by), its markup turned
// into MTEXT codes (engine/dwg/common/mtext_markup.h), its place,
// direction, attachment, reference width and line spacing.  The older
// versions get the text's runs as single-line texts (the explode pass of
// the save, with the save's notice).
#include <cmath>
#include <string>
#include <vector>

#include "engine/dwg/common/font_width.h"
#include "engine/dwg/common/mtext_markup.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/document/tovwin_doc.h"
#include "engine/exchange/kit_building.h"
#include "engine/geometry/plane/angles.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_cell.h"
#include "engine/records/text_record_strings.h"
#include "platform/text/cp932.h"

namespace {

constexpr double kMTextExportDeg = 3.14159265358979323846 / 180.0;

}  // namespace

int CDwgWrite::WriteLongTextRecord(const Cgyz* text, OdDbBlockTableRecord* owner)
{
    const int count = PrimCellCount(text);
    std::vector<Cgyz> copy(text, text + count);
    Cgyz* rec = copy.data();
    std::string shown, markup;
    GetTextRecordDisplayString(rec, shown, nullptr);
    if (shown.empty() || GetTextRecordString(rec, markup, true) <= 0) return 1;
    ConvertPaperSize(rec);
    const int i = FindTextStyleEntry(rec);
    const DwgTextStyleEntry* style =
        i >= 0 && i < static_cast<int>(pTextStyles.size()) ? &pTextStyles[static_cast<size_t>(i)] : nullptr;
    // The height in the file's terms: divided by the factor of the font the
    // characters are drawn in, as the import multiplied by it.
    const DwgFontWidth* d = bTextHeightFromTable ? HeightFontWidth(i, shown) : nullptr;
    const double k = d && d->Height > 0 ? d->Height : 1.0;
    const double h = CellF64(rec, text_record::kHeight);
    const double height = h > 0 ? h / k : 1.0;
    // The width factor of the style and the width it gives the text; a
    // text of another width says its own factor (mtext_markup.h).
    const double styleFactor = style && style->widthFactor > 0 ? style->widthFactor : 1.0;
    double w = CellF64(rec, text_record::kWidth);
    if (!(w > 0)) w = h;
    const DwgFontWidth* main = StyleFontWidth(i);
    const bool half = (CellU8(rec, text_record::kTextFlag) & 0x10) != 0;
    const double given = main ? MeasureTextWidthFactor(main, BigFontWidth(i), height, styleFactor,
                                                       CellU8(rec, text_record::kTateFlag), half ? 1 : 0, shown.c_str())
                              : styleFactor * height / m_TextMagFactor;
    MTextMarkupScales scales;
    scales.height = k;
    scales.width = given > 0 ? given / (height * styleFactor) : 0.0;
    scales.baseHeight = height;
    scales.baseWidthFactor = styleFactor;
    scales.recordWidth = w;
    scales.face = std::string(FixedText(CellBytes(rec) + text_record::kFontName, text_record::kFontName.Bytes()));
    if (style && !style->trueTypeFace.empty()) scales.face = style->trueTypeFace;
    scales.fileColour = [this](int c) {
        return c >= 0 && c < static_cast<int>(pColors.size()) ? pColors[static_cast<size_t>(c)].dwgIndex : 7;
    };
    const int own = CellU8(rec, kCellColor);
    scales.ownFileColour = own == 0 ? 256 : scales.fileColour(own);
    const std::string contents = LongTextMarkupToMText(markup, scales);
    auto* m = kitCreate<OdDbMText>(Db());
    SetEntityAttributes(rec, m);
    m->setLocation({CellF64(rec, text_record::kBaseX), CellF64(rec, text_record::kBaseY),
                    CellF64(rec, text_record::kBaseZ)});
    double angle = CellF64(rec, text_record::kAngle);
    if (style && (style->flags & 4)) {
        angle -= 270;
        NormalizeAngleDeg(&angle);
    }
    m->setDirection({std::cos(angle * kMTextExportDeg), std::sin(angle * kMTextExportDeg), 0});
    m->setTextHeight(height);
    const double width = CellU8(rec, text_record::kRectFlag) ? 0.0 : CellF64(rec, text_record::kFrameWidth);
    m->setWidth(width > 0 && std::isfinite(width) ? width : 0.0);
    m->setAttachment(MTextAttachment(CellU16(rec, text_record::kGenten)));
    // The gap between lines as the import made it of the spacing factor.
    const double spacing = CellF64(rec, text_record::kLineSpacing);
    const double factor = (spacing + height) / (5.0 / 3.0 * height);
    if (std::isfinite(factor) && factor >= 0.25 && std::fabs(factor - 1) > 1e-9) m->setLineSpacingFactor(factor);
    m->setContents(kitUtf16(platform::cp932_to_utf8(contents)));
    if (style && !style->id.isNull())
        if (auto* ts = kitCast<OdDbSymbolTableRecord>(style->id.openObject())) m->setTextStyle(ts->getName());
    kitAppendEntity(owner, m);
    return 1;
}
