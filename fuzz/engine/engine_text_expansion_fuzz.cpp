// Text records come from drawing files: any record (its cell count, a
// character count past its cells, lead bytes at the end, line breaks, codes,
// sizes of zero, below zero or not a number) goes through both expansions,
// the view's outline and rectangle height, and the vector-font and
// system-font drawing on a recording device.  The expansions stay bounded
// and nothing is read past the record's cells.
//
// Input: 12 bytes of parameters, then the characters.
//   byte 0   bit 0 rectangle text, bit 1 system font, bit 2 vertical
//            writing, bit 3 absolute sizes, bit 4 half-width flag, bit 5
//            proportional flag, bit 6 fitted text, bit 7 a character count
//            past the record's cells
//   byte 1   alignment code
//   byte 2   the kinsoku modes (low and high nibble), bit 3 the switch off
//   bytes 3-7  height, width, spacing, pitch, frame width: each an index
//            into a table of sizes (0, below zero, NaN, infinity, tiny,
//            ordinary, large)
//   byte 8   angle in steps of 15 degrees
//   byte 9   cells given to the record beyond what its characters need
//            (below zero: fewer than they need, at least four)
//   byte 10  bit 0 long text, bit 1 16-bit string
//   byte 11  exclusive-or drawing
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/document/text/text_hooks.h"
#include "engine/records/engine_neighbours.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/vector_font.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "fuzz/fuzz_support.h"
#include "platform/gfx/recording_dc.h"

namespace {

CTovwinDoc& TextExpansionFuzzDoc()
{
    static CTovwinDoc* doc = [] {
        InstallEngineView();
        InstallEngineTexts();
        LoadVectorFont();
        CTovwinDoc* d = CTovwinDoc::CreateObject().release();
        d->ResetDocument(400);
        if (d->m_pView) {
            d->m_pView->SetViewPort(0, 0, 400, 400);
            d->m_pView->ComputeWindow(0, 0, 400, 400, 0);
        }
        return d;
    }();
    return *doc;
}

double TextExpansionFuzzSize(uint8_t index)
{
    static const double kSizes[] = {0,    -5,   std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(), 1e-12, 3, 10, 25, 1e9, 250};
    return kSizes[index % (sizeof kSizes / sizeof kSizes[0])];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12) return 0;
    CTovwinDoc& doc = TextExpansionFuzzDoc();
    const uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 12), std::min<std::size_t>(size - 12, 2000));

    const int need = static_cast<int>(text.size()) / kTextCharsPerCell + 4;
    const int extra = static_cast<int8_t>(data[9]) % 8;
    const int cells = std::max(4, need + extra);
    std::vector<Cgyz> rec(static_cast<std::size_t>(cells));
    std::memset(rec.data(), 0, rec.size() * sizeof(Cgyz));
    SetCellU8(rec.data(), kCellType, kPrimText);
    uint8_t* b = CellBytes(rec.data());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const std::size_t at = (3 + k / 48) * 64 + 16 + k % 48;
        if (at < rec.size() * sizeof(Cgyz)) b[at] = static_cast<uint8_t>(text[k]);
    }
    for (int c = 1; c < cells; ++c) b[c * 64] = kKindContinue;
    PrimSetCellCount(rec.data(), cells);
    SetCellU16(rec.data(), text_record::kLength,
               static_cast<uint16_t>((mode & 128) ? std::min<std::size_t>(text.size() + 300, 65535) : text.size()));
    b[text_record::kRectFlag] = mode & 1;
    b[text_record::kFontType] = (mode & 2) ? 1 : 0;
    if (mode & 2) SetFixedText(b + text_record::kFontName, 32, (mode & 4) ? "@Arial" : "Arial");
    b[text_record::kTateFlag] = (mode & 4) ? 1 : 0;
    b[text_record::kScaleFlag] = (mode & 8) ? 1 : 0;
    b[text_record::kTextFlag] = static_cast<uint8_t>(((mode & 16) ? 0x10 : 0) | ((mode & 32) ? 0x20 : 0));
    b[text_record::kFitFlag] = (mode & 64) ? 1 : 0;
    b[text_record::kTextId] = data[10] & 1;
    b[text_record::kWideFlag] = (data[10] >> 1) & 1;
    SetCellU16(rec.data(), text_record::kGenten, data[1]);
    SetCellF64(rec.data(), text_record::kBaseX, 100);
    SetCellF64(rec.data(), text_record::kBaseY, 200);
    SetCellF64(rec.data(), text_record::kHeight, TextExpansionFuzzSize(data[3]));
    SetCellF64(rec.data(), text_record::kWidth, TextExpansionFuzzSize(data[4]));
    SetCellF64(rec.data(), text_record::kSpacing, TextExpansionFuzzSize(data[5]));
    SetCellF64(rec.data(), text_record::kLineSpacing, TextExpansionFuzzSize(data[6]));
    SetCellF64(rec.data(), text_record::kFrameWidth, TextExpansionFuzzSize(data[7]));
    SetCellF64(rec.data(), text_record::kFrameHeight, 30);
    SetCellF64(rec.data(), text_record::kAngle, 15.0 * data[8]);
    doc.m_nKinsokuHeadMode = data[2] & 3;
    doc.m_nKinsokuTailMode = (data[2] >> 4) & 3;
    doc.m_bKinsoku = (data[2] & 8) ? 0 : 1;

    // The expansions: whole records, bounded by the characters.
    const std::size_t bound = (text.size() + 300 + 2) * 6 + 64;
    for (int form = 0; form < 2; ++form) {
        std::vector<Cgyz> out;
        const int n = form == 0 ? doc.ExpandTextForDisplay(rec.data(), out, nullptr)
                                : doc.ExpandTextForExport(rec.data(), out, nullptr);
        FUZZ_CHECK(n >= -1);
        FUZZ_CHECK(out.size() <= bound);
        if (n > 0) {
            FUZZ_CHECK(static_cast<std::size_t>(n) == out.size());
            for (std::size_t i = 0; i < out.size();) {
                const int c = PrimCellCount(&out[i]);
                FUZZ_CHECK(c >= 4 && i + static_cast<std::size_t>(c) <= out.size());
                i += static_cast<std::size_t>(c);
            }
        }
    }
    CTovwinView* view = doc.m_pView;
    if (!view) return 0;
    double xs[5], ys[5];
    view->GetTextOutline(rec.data(), xs, ys);
    double height = 0;
    view->MeasureRectTextHeight(rec.data(), &height);

    platform::RecordingDC dc(400, 400);
    if (data[11] & 1) dc.set_rop2(platform::ROP2_XORPEN);
    if (b[text_record::kWideFlag]) view->DrawTrueTypeTextW(&dc, rec.data(), 0, 0, 1, 0, 0, 0);
    else if (mode & 2 && mode & 1) view->DrawTrueTypeTextInRect(&dc, rec.data(), 0, 0, 1, 0, 0, 0);
    else if (mode & 2) view->DrawTrueTypeText(&dc, rec.data(), 0, 0, 1, 0, 0, 0);
    else if (mode & 1) view->DrawVectorTextInRect(&dc, rec.data(), 0, 0, 1, 0, 0, 0);
    else view->DrawVectorText(&dc, rec.data(), 0, 0, 1, 0, 0, 0);
    return 0;
}
