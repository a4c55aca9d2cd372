/*
 * Appends line, circle and text records to one array of cells that grows on demand. Each append
 * first calls Grow, which makes room and fills the unused tail with end cells, then writes its
 * record at index m_nSansyaCount and advances that count last. A reader can thus walk the records
 * from the start until a first byte of 255. Growth may move the array, so a pointer into it holds
 * only until the next append or reset.
 */
#include "engine/document/area_table/area_workspace.h"

#include "engine/support/engine_settings.h"
#include "engine/support/engine_memory.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/document/area_table/sansya_param.h"
#include "engine/document/area_table/triangle_objects.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

#include <cstring>
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr int kStartCells = 100;
constexpr int kGrowCells = 100;
constexpr int kMargin = 10;

// The range is half open, and only the first byte of a cell is set because readers test nothing
// else for the end.
void MarkEnd(Cgyz* cells, int from, int to)
{
    for (int i = from; i < to; ++i) cells[i].bytes[0] = 255;
}

// Head of a line or a circle in the document's current attribute.
void WriteHead(Cgyz* rec, uint8_t type, int cells, const CTovwinDoc& doc, int dashed)
{
    const CurrentAttribute& a = doc.m_CurAttr;
    // Clearing first removes the end marks Grow left in these cells and zeroes the fields no
    // setter below fills.
    std::memset(rec, 0, static_cast<std::size_t>(cells) * sizeof(Cgyz));
    SetCellU8(rec, kCellType, type);
    SetCellU16(rec, kCellLayerWord, static_cast<uint16_t>(a.layer & 0x1FF));
    SetCellU8(rec, kCellColor, static_cast<uint8_t>(a.color & 0xFF));
    SetCellU8(rec, kCellLineType, dashed ? 3 : a.ltype);
    SetCellU8(rec, kCellWidth, a.width);
    SetCellU16(rec, kCellCount, static_cast<uint16_t>(cells));
    SetCellU16(rec, kCellGroup, a.group);
}

}  // namespace

SansyaWorkspace::SansyaWorkspace() = default;

// Defined here and not in the header, because destroying the unique_ptr list needs the complete
// CATCObject, which the header only declares.
SansyaWorkspace::~SansyaWorkspace()
{
    ClearSansyaList();
    engine::FreeBlock(m_pSansyaRec);
}

// Pointers from Records() are dead after this call. The triangle list and m_nSansyaNumber keep
// their values.
void SansyaWorkspace::ResetSansyaBuffer()
{
    engine::FreeBlock(m_pSansyaRec);
    m_pSansyaRec = static_cast<Cgyz*>(engine::AllocZeroed(kStartCells * sizeof(Cgyz)));
    m_nSansyaCount = 0;
    m_nSansyaMax = m_pSansyaRec ? kStartCells : 0;
    if (m_pSansyaRec) MarkEnd(m_pSansyaRec, 0, m_nSansyaMax);
}

void SansyaWorkspace::ClearSansyaList() { m_SansyaList.clear(); }

bool SansyaWorkspace::Grow(int cells)
{
    int wanted = m_nSansyaMax;
    // With 100 cells, a one-cell record at count 89 still fits, at count 90 the margin forces 200.
    // A 20-cell record at count 85 also forces 200, since 85 + 20 + 1 exceeds 100.
    if (m_pSansyaRec) {
        // The usual margin, and always room for this record and the end cell.
        while (m_nSansyaCount + kMargin >= wanted || m_nSansyaCount + cells + 1 > wanted) wanted += kGrowCells;
    } else {
        wanted = kStartCells;
        while (cells + 1 > wanted) wanted += kGrowCells;
    }
    if (wanted != m_nSansyaMax || !m_pSansyaRec) {
        void* grown = engine::ReallocZeroed(m_pSansyaRec, static_cast<std::size_t>(m_nSansyaMax) * sizeof(Cgyz),
                                            static_cast<std::size_t>(wanted) * sizeof(Cgyz));
        // The new block is held in a local until it is known to exist, so a failure leaves the
        // pointer, count and size members as they were.
        if (!grown) {
            platform::message_box(platform::utf8_to_cp932("メモリ増築失敗！！"), std::string(), platform::MB_OK_ONLY);
            return false;
        }
        m_pSansyaRec = static_cast<Cgyz*>(grown);
        m_nSansyaMax = wanted;
    }
    MarkEnd(m_pSansyaRec, m_nSansyaCount, m_nSansyaMax);
    return true;
}

int SansyaWorkspace::AddSansyaLine(double x1, double y1, double x2, double y2, const SANSYA_PARAM&, CTovwinDoc& doc,
                                   int dashed)
{
    if (!Grow(1)) return 0;
    // Taken after Grow, since an address computed earlier could point into the old block.
    Cgyz* rec = m_pSansyaRec + m_nSansyaCount;
    WriteHead(rec, kPrimLine, 1, doc, dashed);
    SetCellF64(rec, line_record::kStartX, x1);
    SetCellF64(rec, line_record::kStartY, y1);
    SetCellF64(rec, line_record::kEndX, x2);
    SetCellF64(rec, line_record::kEndY, y2);
    m_nSansyaCount += 1;
    return 1;
}

int SansyaWorkspace::AddSansyaCircle(double x, double y, double radius, const SANSYA_PARAM& param, CTovwinDoc& doc,
                                     int dashed)
{
    if (!Grow(2)) return 0;
    Cgyz* rec = m_pSansyaRec + m_nSansyaCount;
    WriteHead(rec, kPrimCircle, 2, doc, dashed);
    SetCellF64(rec, circle_record::kCenterX, x);
    SetCellF64(rec, circle_record::kCenterY, y);
    SetCellU8(rec, record_cells::kSecondCell, 254);
    SetCellF64(rec, circle_record::kRadius, radius);
    SetCellF64(rec, circle_record::kStartAngle, 0.0);
    SetCellF64(rec, circle_record::kEndAngle, 360.0);
    if (param.fill_label_circle) PrimSetFillColor(rec, 258, 0);
    m_nSansyaCount += 2;
    return 1;
}

int SansyaWorkspace::AddSansyaText(double x, double y, const std::string& text, double angle,
                                   const SANSYA_PARAM& param, CTovwinDoc& doc, int kind)
{
    using namespace text_record;
    // Three cells precede the text, and the fourth covers the part the division drops: 100 bytes
    // give 2 + 4 = 6 cells, three of them text. This is only the room reserved; the count later
    // advances by what was really made.
    const int cells = static_cast<int>(text.size()) / kTextCharsPerCell + 4;
    if (!Grow(cells)) return 0;
    // This replaces the engine-wide default text style, and the new style stays in force after the
    // return. Any kind other than 3 takes the side style.
    engineSettings.m_DefTextStyle = kind == 3 ? param.label_style : param.side_style;
    // Texts lie at base height 0 like the lines and circles beside them.
    const int made = doc.MakeTextByCurrent(m_pSansyaRec + m_nSansyaCount, text.c_str(), x, y, 0.0, 0);
    // The count has not moved yet, so marking the tail again drops whatever the failed attempt
    // wrote there.
    if (made <= 0) {
        MarkEnd(m_pSansyaRec, m_nSansyaCount, m_nSansyaMax);
        return 0;
    }
    Cgyz* rec = m_pSansyaRec + m_nSansyaCount;
    // Labels ignore the angle argument; only length texts are turned.
    if (kind == 3) {
        SetCellU16(rec, kGenten, 5);
    } else {
        SetCellU16(rec, kGenten, 1);
        SetCellF64(rec, kAngle, angle);
    }
    m_nSansyaCount += made;
    return 1;
}
