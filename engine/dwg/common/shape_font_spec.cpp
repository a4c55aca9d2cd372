// The shape font a text came in and the definition that sizes it (see the
// header).
#include "engine/dwg/common/shape_font_spec.h"

#include "engine/dwg/common/font_width.h"
#include "engine/records/layouts/text_record_layout.h"
#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"
#include "engine/support/engine_settings.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

constexpr std::size_t kShapeSpecFaceBytes = 31;

bool ShapeSpecIsShx(std::string_view name)
{
    // The size test comes first because size() - 4 would wrap round for a shorter name. A bare
    // ".shx" of four characters is no file name either.
    return name.size() > 4 && platform::equal_ascii_nocase(name.substr(name.size() - 4), ".shx");
}

}  // namespace

std::string MakeShapeFontSpec(const std::string& font, const std::string& bigFont)
{
    if (font.empty()) return "";
    std::string spec = bigFont.empty() ? font : font + "," + bigFont;
    // The whole spec is dropped to the main font, never cut: a main file of 27 bytes and a big
    // font of 11 make 39 with the comma, over 31, so the 27 bytes go alone.
    if (spec.size() > kShapeSpecFaceBytes) spec = font;
    return spec.size() > kShapeSpecFaceBytes ? std::string() : spec;
}

bool SplitShapeFontSpec(std::string_view face, const DwgFontWidthList& fonts, std::string* font,
                        std::string* bigFont)
{
    if (face.empty() || platform::equal_ascii_nocase(face, kVectorFontName)) return false;
    const std::size_t comma = face.find(',');
    const std::string main(face.substr(0, comma));
    const std::string big(comma == std::string_view::npos ? std::string_view() : face.substr(comma + 1));
    if (main.empty()) return false;
    if (!ShapeSpecIsShx(main)) {
        const DwgFontWidth* d = fonts.FindByFontFile(main);
        // A name without the ending counts only through a definition marked as a shape font, so
        // "txt" passes and a TrueType face such as "Arial" does not.
        if (!d || !d->bShape) return false;
    }
    if (font) *font = main;
    if (bigFont) *bigFont = big;
    return true;
}

void KeepShapeFontSpec(Cgyz* text, const std::string& spec)
{
    if (!text || spec.empty() || PrimCellCount(text) < 4 || CellU8(text, text_record::kFontType) != 0) return;
    SetFixedText(CellBytes(text) + text_record::kFontName, 32, spec);
}

bool TextHoldsDoubleByte(std::string_view text)
{
    // Since the first lead byte with a byte after it ends the search, the walk has stepped over
    // nothing but single bytes and cannot take a trail byte for a lead.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!platform::cp932_is_lead(static_cast<unsigned char>(text[i]))) continue;
        if (i + 1 < text.size()) return true;
    }
    return false;
}

const DwgFontWidth* TextHeightDefinition(const DwgFontWidth* main, const DwgFontWidth* big, std::string_view text)
{
    if (TextHoldsDoubleByte(text)) return big ? big : main;
    return main ? main : big;
}
