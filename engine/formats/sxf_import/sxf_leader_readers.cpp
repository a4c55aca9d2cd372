// Labels and balloons into leader records (type 27): the vertices as leader
// lines, a balloon's circle as an ellipse frame, the arrow and the text.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_import/sxf_import_geometry.h"

namespace {

// Leaders hold at most this many vertices.
constexpr int kSxfLeaderMaxVertices = 256;

// Builds one leader record and returns its cell count, or 0 when the vertices don't fit, no cells
// can be had or MakeLeader makes none. The order matters: the cells are cleared, attributes and
// text style go in, MakeLeader lays out the record, and only then are the arrow sizes and text
// cells adjusted.
int SxfLeaderRead(CStepDoc& s, const SxfLeader& f, int kind)
{
    // The shorter vector decides, so an x without its y is dropped and neither array is read past
    // its end.
    const int n = static_cast<int>(std::min(f.vertex_x.size(), f.vertex_y.size()));
    if (n < 2 || n > kSxfLeaderMaxVertices) return 0;
    const std::string text(SxfNameView(f.text.str));
    // The division drops a part-filled text cell; the eight extra cells have to cover it along
    // with the other non-vertex cells.
    const int room = n + 8 + static_cast<int>(text.size()) / kTextCharsPerCell;
    Cgyz* out = s.ReadCells(room);
    if (!out) return 0;
    // Must come before ApplyAttributes, whose values it would otherwise wipe.
    std::memset(out, 0, static_cast<std::size_t>(room) * sizeof(Cgyz));
    s.ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    // 129 is 128 with bit 0 added, so the two cases differ in that bit alone.
    const int flags = f.text.flg == 0 ? 129 : 128;
    double h = 0, w = 0, angle = 0;
    int align = 0;
    s.PrepareSxfTextStyle(f.text, false, &h, &w, &align, &angle);
    const double frame[5] = {f.center_x, f.center_y, f.radius, f.radius, 0.0};
    CTovwinDoc* doc = s.m_pTargetDoc;
    const int cells = doc->MakeLeader(out, room, kind, flags, SxfArrowType(f.arr_code), 0, n, f.vertex_x.data(),
                                      f.vertex_y.data(), kind == 3 ? frame : nullptr, nullptr, f.arr_r, f.arr_r,
                                      f.text.text_x, f.text.text_y, angle, align, text.c_str());
    if (cells < 1) return 0;
    for (int off : {32, 40, 48, 56}) SetCellF64(out, off, f.arr_r);
    // An index outside the font table gives null, and the text cells then keep the font they
    // already have.
    const SxfFontCode* font = f.text.font >= 0 && f.text.font <= 1024 &&
                                      f.text.font < static_cast<int>(s.m_Fonts.size())
                                  ? &s.m_Fonts[static_cast<std::size_t>(f.text.font)]
                                  : nullptr;
    for (auto& cell : WalkContinuation(out, cells).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* c = cell.rec;
        const uint8_t type = PrimType(c);
        if (type == kPrimText || type == kPrimNumText) {
            // Bit 0x20 is set on each text cell; 0x10 needs both half-width ANK and a direct value
            // other than 2.
            uint8_t flag = static_cast<uint8_t>(CellU8(c, text_record::kTextFlag) | 0x20);
            if (f.text.direct != 2 && s.m_bANKHalfWidth) flag |= 0x10;
            SetCellU8(c, text_record::kTextFlag, flag);
            if (font && font->name[0]) {
                if (!font->found) {
                    char name[32] = {};
                    CStepDoc::CopyNameLimited(font->name, name, 32);
                    // The whole field is cleared first, so a shorter name leaves no tail of the
                    // previous one.
                    std::memset(CellBytes(c) + text_record::kFontName, 0, 32);
                    std::memcpy(CellBytes(c) + text_record::kFontName, name, std::strlen(name));
                }
                doc->SetLongName(kLongNameFont, c, font->name);
            }
        }
    }
    return cells;
}

}  // namespace

int CStepDoc::ReadLabel(const SxfLeader& f) { return SxfLeaderRead(*this, f, 1); }

// Kind 3 is what makes the reader pass the circle as a frame; a label, kind 1, passes none.
int CStepDoc::ReadBalloon(const SxfLeader& f) { return SxfLeaderRead(*this, f, 3); }
