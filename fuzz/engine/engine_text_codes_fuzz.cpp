// Texts come from drawing files: any bytes as the characters of a plain,
// long (markup) or wide text record go through the displayed string with a
// document whose properties hold codes, the coded-run splitter and cell
// counter, the markup translator, the run storer, the measuring, and as
// number and date pictures.  Nothing may be read past a record's cells.
//
// Input: 4 bytes of parameters, then the characters.
//   byte 0  bit 0 long text, bit 1 wide, bit 2 numeric text (type 20) with
//           value codes, bit 3 system font, bit 4 long-text runs laid out,
//           bit 5 runs merged with codes, bit 6 a length larger than the
//           record's cells
//   byte 1  number of decimals of the numeric text
//   byte 2  unit code
//   byte 3  text flags
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/text/date_pictures.h"
#include "engine/document/text/field_codes.h"
#include "engine/text/text_fonts.h"
#include "engine/document/text/text_hooks.h"
#include "engine/text/text_run_lists.h"
#include "engine/text/text_runs.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/number_pictures.h"
#include "fuzz/fuzz_support.h"

namespace {

CTovwinDoc& TextCodesFuzzDoc()
{
    static CTovwinDoc* doc = [] {
        auto* d = new CTovwinDoc;
        d->ResetDocument(400);
        d->SetPathName("C:\\Plans\\Site\\A-101.gyz", 0);
        d->AddObjProperty("TOVCAD_SYSTEM_DRAWING_PSET", 0, 0, "Self", "<{PSET:Self}>", 0, 0);
        d->AddObjProperty("TOVCAD_SYSTEM_DRAWING_PSET", 0, 0, "Name", "{TCODE:FileName@\"M2,3\"}", 0, 0);
        InstallEngineTexts();
        return d;
    }();
    return *doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    CTovwinDoc& doc = TextCodesFuzzDoc();
    const uint8_t mode = data[0];
    std::string text(reinterpret_cast<const char*>(data + 4), std::min<std::size_t>(size - 4, 65535));

    // The characters stored as they are (a zero byte inside stays).
    const int cells = static_cast<int>(text.size()) / kTextCharsPerCell + 4;
    std::vector<Cgyz> rec(static_cast<std::size_t>(cells));
    std::memset(rec.data(), 0, rec.size() * sizeof(Cgyz));
    SetCellU8(rec.data(), kCellType, (mode & 4) ? kPrimNumText : kPrimText);
    uint8_t* b = CellBytes(rec.data());
    for (std::size_t k = 0; k < text.size(); ++k) b[(3 + k / 48) * 64 + 16 + k % 48] = static_cast<uint8_t>(text[k]);
    for (int c = 1; c < cells; ++c) b[c * 64] = kKindContinue;
    // Bit 6: a length that claims more characters than the cells hold.
    SetCellU16(rec.data(), text_record::kLength,
               static_cast<uint16_t>((mode & 64) ? std::min<std::size_t>(text.size() + 200, 65535) : text.size()));
    PrimSetCellCount(rec.data(), cells);
    b[text_record::kTextId] = (mode & 1) ? 1 : 0;
    b[text_record::kWideFlag] = (mode & 2) ? 1 : 0;
    b[text_record::kFontType] = (mode & 8) ? 1 : 0;
    if (mode & 8) SetFixedText(b + text_record::kFontName, 32, "Arial");
    b[text_record::kNoDec] = data[1];
    b[text_record::kUnit] = data[2];
    b[text_record::kUnit + 1] = 1;
    b[text_record::kTextFlag] = data[3] | ((mode & 4) ? 8 : 0);
    b[text_record::kDgSymbol] = ',';
    b[text_record::kDgSymbol + 2] = 3;
    SetCellF64(rec.data(), text_record::kHeight, 100);
    StoreF64LE(b + text_record::kNumber, 1234.5678);

    std::string shown;
    int breaks = 0;
    const int n = GetTextRecordDisplayString(rec.data(), shown, &breaks, &doc);
    FUZZ_CHECK(n <= 0 || static_cast<std::size_t>(n) == shown.size());
    std::string expanded;
    ExpandTextCodes(text, expanded, &doc);
    FUZZ_CHECK(expanded.size() <= std::max<std::size_t>(65535, text.size()));

    std::vector<char> translated(text.size() + 100);
    if (!text.empty())
        FUZZ_CHECK(TranslateLongTextMarkup(text.data(), static_cast<int>(text.size()), translated.data(),
                                           static_cast<int>(translated.size())) <= static_cast<int>(translated.size()));

    const std::string coded = text.substr(0, text.find('\0'));
    const int need = CountCodedTextCells(coded);
    FUZZ_CHECK(need >= 0);
    std::string rest = coded;
    for (int parts = 0; parts < 64 && !rest.empty(); ++parts) {
        std::string before, code, after;
        if (SplitTextControlCode(rest, &before, &code, &after) == 0) break;
        std::vector<Cgyz> run(static_cast<std::size_t>(code.size() / 48 + 4));
        std::memcpy(run.data(), rec.data(), 4 * sizeof(Cgyz));
        StoreCodedTextRun(code, run.data(), rec.data(), 0.01);
        FUZZ_CHECK(PrimCellCount(run.data()) <= static_cast<int>(run.size()));
        rest = after;
    }
    TextRunList runs;
    if (SplitTextRecordRuns(rec.data(), runs, 0.01, mode & 16) == 1) {
        for (const TextRun& run : runs) FUZZ_CHECK(PrimCellCount(run.data()) <= static_cast<int>(run.size()));
        EncodeTextRunCodes(runs, mode & 32);
        for (const TextRun& run : runs) FUZZ_CHECK(PrimCellCount(run.data()) <= static_cast<int>(run.size()));
    }
    double width = 0, trailing = 0;
    MeasureTextRecord((mode & 8) ? &EngineTextDC() : nullptr, rec.data(), 0.01, &width, &trailing);

    const std::string picture = coded.substr(0, 64);
    FormatNumberPattern(-1234.5, picture);
    FormatIntegerPattern(100, picture);
    FormatSizePattern(1536, picture);
    FormatDateTimePattern(1700000000, picture);
    ApplySubstringSpec("A-101.gyz", picture);
    return 0;
}
