// Texts as the view draws them: the vector font or a system font chosen,
// the text expanded by the document into the line records actually drawn,
// rubber-band texts as their outline box, texts with inline codes run by
// run over their optional background box.
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/text/text_run_lists.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

bool TextsIsText(const Cgyz* rec) { return PrimType(rec) == kPrimText || PrimType(rec) == kPrimNumText; }

bool TextsWide(const Cgyz* rec) { return (CellU8(rec, text_record::kWideFlag) & 1) != 0; }

// A closed polyline of four line members through the five outline points,
// every cell with the attributes of the source (none with attributes
// false), its flag byte given.
void TextsOutlinePolyline(const Cgyz* source, const double x[5], const double y[5], uint8_t flag, bool attributes,
                          Cgyz out[5])
{
    // With attributes false the cells keep their zeroed attributes, so the box takes nothing from
    // the text's own pen.
    for (int i = 0; i < 5; ++i) {
        out[i] = Cgyz{};
        if (attributes) PrimCopyAttributes(out + i, source);
    }
    SetCellU8(out, kCellType, kPrimPolyline);
    PrimSetCellCount(out, 5);
    SetCellU8(out, 17, flag);
    for (int i = 1; i < 5; ++i) {
        // Member i joins point i - 1 to point i. The four members form a closed ring only if the
        // fifth point repeats the first.
        Cgyz* line = out + i;
        SetCellU8(line, kCellType, kPrimLine);
        SetCellU8(line, kCellFlag, kFlagChild);
        PrimSetCellCount(line, 1);
        SetCellF64(line, 16, x[i - 1]);
        SetCellF64(line, 24, y[i - 1]);
        SetCellF64(line, 32, x[i]);
        SetCellF64(line, 40, y[i]);
    }
}

}  // namespace

void CTovwinView::DrawText(platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e, int f)
{
    if (!dc || !rec || !TextsIsText(rec) || PrimCellCount(rec) < 4) return;
    const bool printing = dc->is_printing();
    // Font type 0 is drawn with the vector font on every device. Other types use it only if the
    // setting for the current device, print or screen, is exactly 1.
    const bool vector = CellU8(rec, text_record::kFontType) == 0 ||
                        (printing ? engineSettings.m_bVectorFontPrint == 1 : engineSettings.m_bVectorFontScreen == 1);
    // During XOR drawing a box stands in for the text. It applies to vector texts of more than
    // four cells; shorter ones are drawn in full.
    if (vector && dc->rop2() == platform::ROP2_XORPEN && PrimCellCount(rec) > 4) {
        double x[5], y[5];
        GetTextOutline(rec, x, y);
        Cgyz box[5];
        TextsOutlinePolyline(rec, x, y, 0, true, box);
        DrawRecord(dc, box, a, b, c, d, e, f);
        return;
    }
    const bool rect = CellU8(rec, text_record::kRectFlag) != 0;
    std::vector<Cgyz> lines;
    // The device goes along only for system fonts; for the vector font the document gets null.
    const int expanded = m_pDocument ? m_pDocument->ExpandTextForDisplay(rec, lines, vector ? nullptr : dc) : 0;
    // Without a document, or when the expansion yields nothing, the record itself is drawn. For
    // system fonts the wide flag is tested before the rectangle flag.
    if (expanded < 1 || lines.empty()) {
        if (vector) {
            if (rect)
                DrawVectorTextInRect(dc, rec, a, b, c, d, e, f);
            else
                DrawVectorText(dc, rec, a, b, c, d, e, f);
        } else if (TextsWide(rec)) {
            DrawTrueTypeTextW(dc, rec, a, b, c, d, e, f);
        } else if (rect) {
            DrawTrueTypeTextInRect(dc, rec, a, b, c, d, e, f);
        } else {
            DrawTrueTypeText(dc, rec, a, b, c, d, e, f);
        }
        return;
    }
    const int n = static_cast<int>(lines.size());
    for (auto& r : WalkRecords(lines.data(), n).ThroughMarkers()) {
        const Cgyz* line = r.rec;
        const int cc = r.cells;
        // A line is drawn only if it has room for the characters it claims: four cells, plus one
        // for each full kTextCharsPerCell characters. Lines that are too short are skipped and the
        // walk goes on.
        if (TextsIsText(line) && cc >= 4 + CellU16(line, text_record::kLength) / kTextCharsPerCell) {
            if (vector)
                DrawVectorText(dc, line, a, b, c, d, e, f);
            else if (TextsWide(line))
                DrawTrueTypeTextW(dc, line, a, b, c, d, e, f);
            else
                DrawTrueTypeText(dc, line, a, b, c, d, e, f);
        }
    }
}

void CTovwinView::DrawTextRuns(platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e,
                               int f)
{
    if (!dc || !rec || !TextsIsText(rec) || PrimCellCount(rec) < 4) return;
    // A text without an id, or a view without a document, is not split and goes to DrawText whole.
    if (!m_pDocument || CellU8(rec, text_record::kTextId) == 0) {
        DrawText(dc, rec, a, b, c, d, e, f);
        return;
    }
    // The background has to come before the runs, or it would cover them.
    if (CellU8(rec, text_record::kTextFlag2) & 1) DrawTextBackground(dc, rec);
    TextRunList runs;
    // On any result but 1 no run is drawn, though the background may already be there.
    if (SplitTextRecordRuns(rec, runs, TextSizeScale(), 1) != 1) return;
    for (const TextRun& run : runs) {
        // A run must hold the four fixed cells and as many as its header claims. One bad run does
        // not stop the others.
        if (run.size() < 4 || static_cast<int>(run.size()) < PrimCellCount(run.data())) continue;
        DrawText(dc, run.data(), a, b, c, d, e, f);
    }
}

void CTovwinView::DrawTextBackground(platform::DeviceContext* dc, const Cgyz* rec)
{
    if (!dc || !rec || !TextsIsText(rec)) return;
    double x[5], y[5];
    GetTextOutline(rec, x, y);
    // Closed, fill only, filled, in the special fill colour.
    Cgyz box[5];
    TextsOutlinePolyline(rec, x, y, 39, false, box);
    // DrawPolyline honours the fill-only bit just where fills are shown; elsewhere the box appears
    // as an outline.
    DrawPolyline(dc, box, 1, 1, 1, 0, 0, 0);
}
