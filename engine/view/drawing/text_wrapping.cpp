// A text broken into line records that fit its width with the character
// widths of a device: every line a text record of the source's head cells
// and its own characters, placed below the one before by the character
// height and line pitch, the lines turned about the base point with the
// text.  A double-byte character is never split between lines.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/text/text_fonts.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/files/memory_blocks.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/font_measure.h"
#include "platform/text/cp932.h"

namespace {

// The block of line records being written, grown as lines come.
class WrapBlock {
public:
    // The block starts with one cell; when even that fails, the capacity is 0 and ok() is false.
    WrapBlock() : handle_(platform::mem_alloc(kCellBytes)), capacity_(handle_ ? 1 : 0) {}
    // Frees the block unless Release has handed it on, so an early return in WrapTextLines leaks
    // nothing.
    ~WrapBlock()
    {
        if (handle_) platform::mem_free(handle_);
    }
    // A copy would free the same handle a second time.
    WrapBlock(const WrapBlock&) = delete;
    WrapBlock& operator=(const WrapBlock&) = delete;
    bool ok() const { return handle_ != nullptr; }
    // Room for n more cells; false (the block freed) when it cannot grow.
    bool Reserve(int n)
    {
        if (!handle_) return false;
        if (cells_ + n <= capacity_) return true;
        // Ten spare cells save a reallocation for every short line: with 1 cell of room and none
        // used, a line of 5 cells asks for 15.
        const int want = cells_ + n + 10;
        platform::MemHandle grown = platform::mem_realloc(handle_, static_cast<std::size_t>(want) * kCellBytes);
        if (!grown) {
            platform::mem_free(handle_);
            handle_ = nullptr;
            return false;
        }
        handle_ = grown;
        capacity_ = want;
        return true;
    }
    // The address is taken afresh for each use, because a later Reserve may move the block.
    Cgyz* At(int cell)
    {
        auto* base = static_cast<Cgyz*>(platform::mem_lock(handle_));
        platform::mem_unlock(handle_);
        return base ? base + cell : nullptr;
    }
    int cells_ = 0;
    int records_ = 0;
    // Gives the handle to the caller, who must free it; the destructor then finds null and does
    // nothing.
    platform::MemHandle Release()
    {
        platform::MemHandle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    platform::MemHandle handle_;
    int capacity_;
};

}  // namespace

// Fills a line character by character from the display string; close() writes it as a record at a
// line break or when the next character would pass the limit. Returns the cells written and sets
// *count to the records; on success the caller owns the block in *out. The outputs are cleared
// first, so a refused record leaves 0 and null there.
int CTovwinView::WrapTextLines(const Cgyz* rec, int* count, platform::MemBlockEntry** out, platform::DeviceContext* dc)
{
    if (count) *count = 0;
    if (out) *out = nullptr;
    if (!rec || !count || !out) return 0;
    // The first four cells are copied below as the head of every line, so a shorter record is
    // refused.
    if ((PrimType(rec) != kPrimText && PrimType(rec) != kPrimNumText) || PrimCellCount(rec) < 4) return 0;
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(rec, shown, &breaks, m_pDocument) <= 0) return 0;
    // A text of nothing but one CR becomes empty here and gives no lines.
    if (!shown.empty() && shown.back() == '\r') shown.pop_back();
    if (shown.empty()) return 0;

    platform::DeviceContext& measure = dc ? *dc : EngineTextDC();
    WrapBlock block;
    if (!block.ok()) return 0;
    const double x0 = CellF64(rec, text_record::kBaseX), y0 = CellF64(rec, text_record::kBaseY);
    const double angle = CellF64(rec, text_record::kAngle);
    Cgyz head[4];
    std::memcpy(head, rec, sizeof head);
    // Clears the source's characters from the template, so that none remain behind a shorter line.
    std::memset(CellBytes(head) + text_record::kChars, 0, sizeof head - text_record::kChars);
    // Widths are compared in device pixels: a frame width of 50 at a scale of 4 (or -4) gives a
    // limit of 200.
    const double ppu = std::fabs(m_dScaleY);
    const double limit = CellF64(rec, text_record::kFrameWidth) * ppu;
    const double scale = m_pDocument && m_pDocument->m_dScale > 0 ? m_pDocument->m_dScale : 0.01;

    double height = 0, fixed = 0, spacing = 0, pitch = 0;
    platform::LogFont lf;
    platform::Font* font = engineSettings.m_bSimpleFont == 0
                               ? CreateTextStyleFont(&measure, rec, scale, &lf, &height, &fixed, &spacing, &pitch, ppu, 3)
                               : CreateTextStyleFontSimple(&measure, rec, scale, &lf, &height, &fixed, &spacing, &pitch,
                                                           ppu, 3);
    if (!font) {
        // No system font for it (the vector font): the record's own sizes.
        height = CellF64(rec, text_record::kHeight);
        fixed = CellF64(rec, text_record::kWidth);
        spacing = CellF64(rec, text_record::kSpacing);
        pitch = CellF64(rec, text_record::kLineSpacing);
        if (!(fixed > 0)) fixed = height / 2;
    }
    platform::Font* previous = font ? measure.select_font(font) : nullptr;
    const bool half = (CellU8(rec, text_record::kTextFlag) & 0x10) != 0;
    // Zero here means that there is no fixed width and each character is measured with the
    // selected font.
    const double fixedPx = std::isfinite(fixed) && fixed > 0 ? fixed * ppu : 0;
    const double spacingPx = std::isfinite(spacing) ? spacing * ppu : 0;
    // The line step stays in drawing units, unlike the widths, since it moves the base point of
    // the records.
    const double step = std::isfinite(height + pitch) ? height + pitch : 0;

    std::string line;
    double width = 0, y = y0;
    bool failed = false;
    // Writes the current line as a record and starts the next. An empty line gets a record too, so
    // a blank line in the text keeps its height. With y0 100, height 5 and pitch 2 the lines lie
    // at 100, 93 and 86.
    auto close = [&]() {
        const int n = static_cast<int>(line.size());
        const int cells = 4 + n / kTextCharsPerCell;
        if (!block.Reserve(cells)) {
            // Reserve has already freed the block, so this flag must stop every further use of it.
            failed = true;
            return;
        }
        Cgyz* dst = block.At(block.cells_);
        std::memset(dst, 0, static_cast<std::size_t>(cells) * kCellBytes);
        std::memcpy(dst, head, sizeof head);
        SetTextRecordChars(dst, line.c_str());
        SetCellU16(dst, text_record::kGenten, 8);
        SetCellF64(dst, text_record::kBaseX, x0);
        SetCellF64(dst, text_record::kBaseY, y);
        block.cells_ += cells;
        ++block.records_;
        y -= step;
        line.clear();
        width = 0;
    };
    for (std::size_t i = 0; i < shown.size() && !failed;) {
        const unsigned char ch = static_cast<unsigned char>(shown[i]);
        if (ch == '\r' || ch == '\n') {
            close();
            // CR followed by LF counts as one break.
            i += (ch == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        int bytes = 1;
        unsigned code = ch;
        if (platform::cp932_is_lead(ch)) {
            // A lead byte without its second byte ends the text; what was gathered before it is
            // still written.
            if (i + 1 >= shown.size() || shown[i + 1] == 0) break;
            bytes = 2;
            code = (static_cast<unsigned>(ch) << 8) | static_cast<unsigned char>(shown[i + 1]);
        }
        double advance = 0, gap = spacingPx;
        if (fixedPx > 0) {
            advance = fixedPx;
            // With the flag set, a single-byte character takes half the width and half the gap: 20
            // and 4 pixels become 10 and 2.
            if (bytes == 1 && half) advance /= 2, gap /= 2;
        } else if (font) {
            double abc = 0, plain = 0;
            if (platform::char_advance(measure, code, false, &abc, &plain)) advance = abc > 0 ? abc : plain;
        }
        // The gap after the new character is not counted. With a limit of 25, advance 10 and gap
        // 2, the second character ends at 22 and fits, while the third would end at 34 and opens a
        // new line. A character wider than the limit still goes on an empty line, so the loop
        // moves on.
        if (!line.empty() && width + advance > limit) close();
        if (failed) break;
        line.append(shown, i, static_cast<std::size_t>(bytes));
        width += advance + gap;
        i += static_cast<std::size_t>(bytes);
    }
    if (!failed && !line.empty()) close();
    if (font) {
        // The font must be out of the device context before it is deleted.
        measure.select_font(previous);
        platform::delete_object(font);
    }
    if (failed) return 0;
    if (angle != 0 && std::isfinite(angle)) {
        // The lines were laid out unturned; now each base point is turned about the text's own.
        // The first line lies on that point and stays there.
        for (auto& w : WalkRecords(block.At(0), block.cells_).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
            Cgyz* r = w.rec;
            double x = CellF64(r, text_record::kBaseX), yy = CellF64(r, text_record::kBaseY);
            RotatePointDeg(&x, &yy, x0, y0, angle);
            SetCellF64(r, text_record::kBaseX, x);
            SetCellF64(r, text_record::kBaseY, yy);
        }
    }
    *count = block.records_;
    const int cells = block.cells_;
    *out = block.Release();
    return cells;
}
