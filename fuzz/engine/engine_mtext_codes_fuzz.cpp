// Texts of DWG and DXF drawings: any bytes through the code conversion of
// imported texts in both modes, the font code parser, the string helpers
// and the conversions of multi-line texts to the engine's long-text markup
// and back.  Nothing may be read past the text; the plain form holds no
// grouping brace that was not escaped.
//
// Input: 1 byte of parameters (bit 0 the mode, bits 1-2 which helper
// pattern), then the text.
#include <cstdint>
#include <string>

#include "engine/dwg/common/mtext_codes.h"
#include "engine/dwg/common/mtext_markup.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string converted = ConvertMTextCodes(text, mode & 1);
    FUZZ_CHECK(converted.size() <= text.size() * 2 + 16);
    (void)ConvertMTextCodes(text, (mode & 1) ? 0 : 1);
    MTextFontCode font;
    if (ParseMTextFontCode(text, &font)) FUZZ_CHECK(font.face.size() + font.file.size() <= text.size());
    static const char* const kPatterns[4][2] = {{"\\P", "\r\n"}, {"%%", ""}, {"\\", "\\\\"}, {"{", "}"}};
    const char* const* p = kPatterns[(mode >> 1) & 3];
    std::string s = text;
    ReplaceAll(s, p[0], p[1]);
    s = text;
    ReplaceChar(s, p[0][0], p[1]);
    s = text;
    RemoveCodes(s, p[0], (mode & 8) ? ";" : "");
    FUZZ_CHECK(s.size() <= text.size());
    // The markup of a multi-line text, and the contents of a markup (as
    // the engine's own long texts hold any bytes).
    MTextMarkupScales scales;
    scales.height = 1.34;
    scales.width = (mode & 16) ? 0.0 : 0.7;
    scales.baseHeight = 2.5;
    scales.baseWidthFactor = 0.8;
    scales.recordWidth = 1.4;
    const std::string markup = MTextToLongTextMarkup(ConvertPercentCodes(text), scales);
    (void)LongTextMarkupToMText(markup, scales);
    (void)LongTextMarkupToMText(text, scales);
    return 0;
}
