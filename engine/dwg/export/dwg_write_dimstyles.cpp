// Dimension styles: the distinct looks of the document's dimensions and
// leaders collected into a table (looks that differ only a little share a
// style), written as DIMSTYLE records, and the differences of each
// dimension from its style written on the entity as overrides.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/support/engine_settings.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/text/text_record_styles.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/od_error.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/records/dimension_text.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// DIMSTYLE group codes of the dimension variables written here.
enum DwgDimVar : int {
    // The code's range fixes the setter it goes with in the code below: 41 to 44 and 140 to 147
    // are reals, 73 to 79 and 172 to 289 integers, 340 to 344 handles of other records.
    kDimAsz = 41, kDimExo = 42, kDimDli = 43, kDimExe = 44, kDimTih = 73, kDimToh = 74, kDimSe1 = 75,
    kDimSe2 = 76, kDimTad = 77, kDimZin = 78, kDimAzin = 79, kDimTxt = 140, kDimLfac = 144, kDimGap = 147,
    kDimTofl = 172, kDimSah = 173, kDimTix = 174, kDimClrt = 178, kDimAdec = 179, kDimDec = 271,
    kDimLunit = 277, kDimTmove = 279, kDimJust = 280, kDimSd1 = 281, kDimAtfit = 289, kDimTxsty = 340,
    kDimLdrblk = 341, kDimBlk = 342, kDimBlk1 = 343, kDimBlk2 = 344,
};

// Arrow kinds whose DIMASZ is taken from the arrow's length; for the others it is the width. The
// style and the override must both ask here, or equal arrows would compare as different sizes.
bool dimstyle_length_kind(int kind) { return (kind >= 4 && kind <= 7) || (kind >= 13 && kind <= 15); }

int dimstyle_just(int code)
{
    // Only the low four bits choose the side, so a moved code justifies like its base code: 17 (16
    // + 1) gives 1, 37 (32 + 5) gives 2, and 19 (16 + 3) gives 0.
    const int low = code & 15;
    return (low == 1 || low == 2) ? 1 : (low == 4 || low == 5) ? 2 : 0;
}

bool dimstyle_moved_code(int code)
{
    // These are the low codes 1 to 5 with 16 or with 32 added, and of those with both added (48)
    // just 1 and 5: 49 and 53 pass, 50 to 52 do not. WriteDimOverrides treats a hit like flag
    // 0x20.
    return (code >= 17 && code <= 21) || (code >= 33 && code <= 37) || code == 49 || code == 53;
}

double dimstyle_text_height(const TEXT_STYLE& t) { return TextStyleF64(t, text_style::kHeight); }

std::string dimstyle_face(const TEXT_STYLE& t)
{
    return std::string(FixedText(t.bytes + text_style::kFaceName, text_style::kFaceNameBytes));
}

// A text of the style's settings showing "0" (a dimension's value), as
// the text export sees it.
void dimstyle_probe(const DwgDimStyle& e, Cgyz probe[4])
{
    // Cleared first, so that the fields not set below read as zero and cannot sway the search for
    // a text style with leftover stack contents.
    std::memset(probe, 0, 4 * sizeof(Cgyz));
    SetCellU8(probe, kCellType, kPrimText);
    PrimSetCellCount(probe, 4);  // a text's head cells, so that its face is read
    SetCellU8(probe, text_record::kFontType, e.text.bytes[text_style::kFontType]);
    SetCellU8(probe, text_record::kTateFlag, e.text.bytes[text_style::kTateFlag]);
    SetFixedText(CellBytes(probe) + text_record::kFontName, text_record::kFontName.Bytes(), dimstyle_face(e.text));
    SetCellU8(probe, text_record::kStyle, static_cast<uint8_t>(e.textStyle));
}

// The style's text height as the DWG holds it: in drawing units and, with
// the height correction, in the font its texts are written in, as every
// dimension's own text height is.
double dimstyle_dwg_text_height(const CDwgWrite& w, const DwgDimStyle& e, double s)
{
    // The two corrections are both divisions: a height of 5 with the scale flag set and a scale of
    // 2 becomes 2.5, and a table height of 0.8 then makes it 3.125. WriteDimOverrides takes the
    // same steps for a dimension's own text and compares the results exactly, so a change here
    // must be made there too.
    double h = dimstyle_text_height(e.text);
    if (e.text.bytes[text_style::kScaleFlag]) h /= s;
    if (w.bTextHeightFromTable) {
        Cgyz probe[4];
        dimstyle_probe(e, probe);
        // A style has no text of its own, so the width entry is looked up for "0". Without an
        // entry, or with one whose height is not positive, the height stays as it is.
        const DwgFontWidth* d = w.HeightFontWidth(w.FindTextStyleEntry(probe), "0");
        if (d && d->Height > 0) h /= d->Height;
    }
    return h;
}

}  // namespace

bool DwgOrdinateMeasuresX(const Cgyz* origin, double leaderX, double leaderY)
{
    // With an origin cell its start angle decides, folded into half a turn: 350 becomes 170 and
    // measures X, 90 measures Y. Exactly 45 and 135 count as Y.
    if (origin) {
        const double a = std::fmod(std::fabs(CellF64(origin, dimension_arc_cell::kStartAngle)), 180.0);
        return a < 45.0 || a > 135.0;
    }
    // Without an origin cell the leader's direction decides: a leader that runs mostly up or down
    // measures X. A tie, a leader of no length included, goes to X.
    return std::fabs(leaderY) >= std::fabs(leaderX);
}

DwgDimCells DwgScanDimension(const Cgyz* rec)
{
    // Keeps the index, counted from the record's head, of the first cell of each kind. An index
    // still below zero means that the dimension has no such cell, and callers must test for that
    // before adding it to rec.
    DwgDimCells c;
    c.count = PrimCellCount(rec);
    for (auto& m : WalkMembers(rec, c.count).ToMarker().AtPastEnd(PastEnd::MeetLast)) {
        const int t = m.type();
        const int i = m.at;
        if (t == kPrimText || t == kPrimNumText) {
            // A text spans several cells, so one that runs past the record's end is not taken: its
            // settings would be read from outside the record.
            if (c.text < 0 && !m.past()) c.text = i;
            continue;
        }
        // The first extension cell fills ext1 and the next one ext2, because the ext1 test fails
        // once it is set; further ones are ignored. Deleted members are stepped into rather than
        // skipped.
        if (t == kKindDimLine && c.line < 0) c.line = i;
        else if (t == kKindDimArc && c.arc < 0) c.arc = i;
        else if (t == kKindDimExt && c.ext1 < 0) c.ext1 = i;
        else if (t == kKindDimExt && c.ext2 < 0) c.ext2 = i;
        else if (t == kKindDimArrow && c.arrows < 0) c.arrows = i;
        else if (t == kKindDimArrowD && c.paper < 0) c.paper = i;
        else if (t == kPrimDeleted) m.StepIn();
    }
    return c;
}

double DwgDimLengthFactor(const Cgyz* rec)
{
    // The factor is the number shown divided by the length drawn: a line from (0,0) to (30,40) is
    // 50 long, and with the number 100 it gives 2. Whatever cannot be measured gives 1, which
    // writes no DIMLFAC.
    const DwgDimCells c = DwgScanDimension(rec);
    const int kind = CellU8(rec, dimension_record::kKind);
    if (c.text < 0 || c.line < 0) return 1;
    const double ax = CellF64(rec + c.line, dimension_line_cell::kX1), ay = CellF64(rec + c.line, dimension_line_cell::kY1),
                 bx = CellF64(rec + c.line, dimension_line_cell::kX2), by = CellF64(rec + c.line, dimension_line_cell::kY2);
    double L = 0;
    // For the kinds not handled here L stays 0, and the test at the end turns that into a factor
    // of 1.
    if (kind == 1 || kind == 2 || kind == 4 || kind == 5) {
        L = std::hypot(bx - ax, by - ay);
    } else if (kind == 7 && c.arc >= 0) {
        // An ordinate measures its feature (A) from its origin (the centre
        // cell) along one axis.
        const double vx = CellF64(rec + c.arc, dimension_arc_cell::kCenterX),
                     vy = CellF64(rec + c.arc, dimension_arc_cell::kCenterY);
        // The line's first point is the feature and the vector to its second point is the leader,
        // which is passed on as the direction.
        L = DwgOrdinateMeasuresX(rec + c.arc, bx - ax, by - ay) ? std::fabs(ax - vx) : std::fabs(ay - vy);
    }
    const double v = CellF64(rec + c.text, text_record::kNumber);
    // Written as !(L > 0) so that a NaN length is refused as well as zero. The quotient is tested
    // too, since a tiny L can overflow it. A difference of up to one percent counts as rounding of
    // the shown number: 50.3 over 50 gives 1.
    if (!(L > 0) || !std::isfinite(v) || !std::isfinite(v / L) || std::fabs(1 - v / L) <= 0.01) return 1;
    return v / L;
}

std::string CDwgWrite::DimStyleName(int index)
{
    // Three digits up to 999; from 1000 on the number is written whole,
    // so that the names stay distinct.
    char buf[32];
    if (index < 1000) std::snprintf(buf, sizeof buf, "DIMSTYLE%03d", index);
    else std::snprintf(buf, sizeof buf, "DIMSTYLE%d", index);
    return buf;
}

OdString CDwgWrite::DimStyleRecordName(int index) const
{
    // The name is read from the record in the database, so it is right only once WriteDimStyles
    // has stored the id. Index 0, an index out of range and an id that opens no symbol table
    // record fall back to the standard style, then to a fixed name.
    if (index > 0 && index < static_cast<int>(pDimStyleIds.size()))
        if (auto* r = kitCast<OdDbSymbolTableRecord>(pDimStyleIds[static_cast<size_t>(index)].openObject()))
            return r->getName();
    if (auto* r = kitCast<OdDbSymbolTableRecord>(idStandardDimStyle.openObject())) return r->getName();
    return u"Standard";
}

int CDwgWrite::InitDimStyle(DwgDimStyle& e) const
{
    // Everything is reset, name and index included, so this has to run before
    // DimStyleFromDimension or DimStyleFromLeader, which leave alone whatever their record does
    // not supply.
    e = DwgDimStyle();
    const double s = pDocument && pDocument->m_dScale > 0 ? pDocument->m_dScale : 1.0;
    // The default arrow is divided by the drawing's scale: at a scale of 50 it is 0.05 wide and
    // 0.15 long. A missing document or a scale that is not positive counts as 1.
    e.width1 = e.width2 = 2.5 / s;
    e.length1 = e.length2 = 7.5 / s;
    engineSettings.GetDefTextStyle(&e.text);
    return 0;
}

int CDwgWrite::DimStyleFromDimension(const Cgyz* rec, DwgDimStyle& e, int index) const
{
    // The index must be the place the entry is about to take in pDimStyles, because the name is
    // made from it and pDimStyleIds runs parallel to that list.
    e.name = DimStyleName(index);
    e.index = index;
    const DwgDimCells c = DwgScanDimension(rec);
    // Each group below is read only if its cell exists; otherwise the entry keeps the defaults of
    // InitDimStyle.
    if (c.text >= 0) {
        GetTextRecordStyle(rec + c.text, &e.text, 1.0);
        e.textStyle = CellU8(rec + c.text, text_record::kStyle);
    }
    e.flags = CellU8(rec, dimension_record::kFlags);
    e.arrow1 = CellU8(rec, dimension_record::kArrow1), e.fill1 = CellU8(rec, dimension_record::kPlace1);
    e.arrow2 = CellU8(rec, dimension_record::kArrow2), e.fill2 = CellU8(rec, dimension_record::kPlace2);
    e.textPos = CellU8(rec, dimension_record::kTextCode);
    e.gap = CellF64(rec, dimension_record::kTextOffset);
    // The commas make one statement of the assignments, so the test covers both; the extension
    // cells below are read the same way.
    if (c.line >= 0)
        e.lineExt1 = CellF64(rec + c.line, dimension_line_cell::kOver1),
        e.lineExt2 = CellF64(rec + c.line, dimension_line_cell::kOver2);
    if (c.ext1 >= 0)
        e.offset1 = CellF64(rec + c.ext1, dimension_ext_cell::kGap),
        e.extend1 = CellF64(rec + c.ext1, dimension_ext_cell::kExtend);
    if (c.ext2 >= 0)
        e.offset2 = CellF64(rec + c.ext2, dimension_ext_cell::kGap),
        e.extend2 = CellF64(rec + c.ext2, dimension_ext_cell::kExtend);
    if (c.arrows >= 0) {
        const Cgyz* a = rec + c.arrows;
        e.width1 = CellF64(a, dimension_arrow_cell::kWidth1), e.length1 = CellF64(a, dimension_arrow_cell::kLength1),
        e.width2 = CellF64(a, dimension_arrow_cell::kWidth2), e.length2 = CellF64(a, dimension_arrow_cell::kLength2);
    }
    // Bit 7 is dropped here and in dimstyle_score alike. If just one side dropped it, a dimension
    // with that bit set would never match its own style exactly.
    e.flags &= 0x7F;
    e.lengthFactor = DwgDimLengthFactor(rec);
    return 0;
}

int CDwgWrite::DimStyleFromLeader(const Cgyz* rec, DwgDimStyle& e, int index) const
{
    // Only the name, index, text settings and arrow are replaced. Offsets, flags, gap and length
    // factor stay those of the entry the caller passed in.
    e.name = DimStyleName(index);
    e.index = index;
    const int count = PrimCellCount(rec);
    for (auto& m : WalkMembers(rec, count).AtPastEnd(PastEnd::MeetLast)) {
        const int t = m.type();
        if (t == kPrimText && !m.past()) {
            GetTextRecordStyle(m.rec, &e.text, 1.0);
            e.textStyle = CellU8(m.rec, text_record::kStyle);
            // The first text that lies wholly inside the leader supplies the settings; later ones
            // do not matter.
            break;
        }
        if (t == kPrimDeleted) m.StepIn();
    }
    // Both ends get the same arrow, so the style is written with DIMSAH 0 and without blocks for
    // the separate ends.
    e.arrow1 = e.arrow2 = CellU8(rec, leader_record::kArrowStyle);
    e.width1 = e.width2 = CellF64(rec, leader_record::kWidth);
    e.length1 = e.length2 = CellF64(rec, leader_record::kLength);
    return 0;
}

namespace {

// The score of a record against an entry, with the record's cells and the
// text settings of its first text cell worked out once.
int dimstyle_score(const Cgyz* rec, const DwgDimCells& c, const TEXT_STYLE* t, double lengthFactor,
                   const DwgDimStyle& e)
{
    // The weights work with the limit of 5 in FindDimStyle. One different arrow kind (5) can still
    // share a style, while font and height together (3 + 3) or the widths of both arrows (3 + 3)
    // cannot. Raising a weight or the limit changes how many styles a drawing gets.
    int score = 0;
    if (t) {
        // The face names count only if at least one side has a font type other than 0; with 0 on
        // both sides a different name costs nothing.
        if ((e.text.bytes[text_style::kFontType] || t->bytes[text_style::kFontType]) &&
            !platform::equal_ascii_nocase(dimstyle_face(e.text), dimstyle_face(*t)))
            score += 3;
        if (dimstyle_text_height(e.text) != dimstyle_text_height(*t)) score += 3;
    }
    if ((CellU8(rec, dimension_record::kFlags) & 0x7F) != e.flags) score += 1;
    if (CellU8(rec, dimension_record::kArrow1) != e.arrow1) score += 5;
    if (CellU8(rec, dimension_record::kPlace1) != e.fill1) score += 1;
    if (CellU8(rec, dimension_record::kArrow2) != e.arrow2) score += 5;
    if (CellU8(rec, dimension_record::kPlace2) != e.fill2) score += 1;
    if (CellU8(rec, dimension_record::kTextCode) != e.textPos) score += 1;
    // The ratio is compared, with the one percent allowed in DwgDimLengthFactor: 2.01 against 2
    // costs nothing. The other values below are compared exactly.
    if (std::fabs(1 - lengthFactor / e.lengthFactor) > 0.01) score += 1;
    if (CellF64(rec, dimension_record::kTextOffset) != e.gap) score += 1;
    // A cell the record lacks costs nothing, so a dimension without extension lines or arrows can
    // share a style that has them.
    if (c.line >= 0) {
        if (CellF64(rec + c.line, dimension_line_cell::kOver1) != e.lineExt1) score += 1;
        if (CellF64(rec + c.line, dimension_line_cell::kOver2) != e.lineExt2) score += 1;
    }
    if (c.ext1 >= 0) {
        if (CellF64(rec + c.ext1, dimension_ext_cell::kGap) != e.offset1) score += 1;
        if (CellF64(rec + c.ext1, dimension_ext_cell::kExtend) != e.extend1) score += 1;
    }
    if (c.ext2 >= 0) {
        if (CellF64(rec + c.ext2, dimension_ext_cell::kGap) != e.offset2) score += 1;
        if (CellF64(rec + c.ext2, dimension_ext_cell::kExtend) != e.extend2) score += 1;
    }
    if (c.arrows >= 0) {
        const Cgyz* a = rec + c.arrows;
        if (CellF64(a, dimension_arrow_cell::kWidth1) != e.width1) score += 3;
        if (CellF64(a, dimension_arrow_cell::kLength1) != e.length1) score += 1;
        if (CellF64(a, dimension_arrow_cell::kWidth2) != e.width2) score += 3;
        if (CellF64(a, dimension_arrow_cell::kLength2) != e.length2) score += 1;
    }
    return score;
}

}  // namespace

int CDwgWrite::FindDimStyle(const Cgyz* rec) const
{
    // Returns 0 if no style is close enough. Entry 0 is the standard style and is never scored, so
    // 0 cannot be mistaken for a match.
    if (pDimStyles.size() < 2) return 0;
    const DwgDimCells c = DwgScanDimension(rec);
    TEXT_STYLE t;
    // The text settings are taken with the same factor of 1.0 as in DimStyleFromDimension; another
    // one would make the exact height comparison fail.
    if (c.text >= 0) GetTextRecordStyle(rec + c.text, &t, 1.0);
    const double lengthFactor = DwgDimLengthFactor(rec);
    int best = 0, bestScore = 0;
    for (size_t i = 1; i < pDimStyles.size(); ++i) {
        const int s = dimstyle_score(rec, c, c.text >= 0 ? &t : nullptr, lengthFactor, pDimStyles[i]);
        // The first entry is taken whatever its score, since best is still 0; after that only a
        // lower score replaces it, so the earliest of equal entries wins.
        if (best == 0 || s < bestScore) best = static_cast<int>(i), bestScore = s;
        if (s == 0) break;
    }
    // A total of up to 5 shares the style, and WriteDimOverrides then puts the differences on the
    // entity. From 6 on the dimension gets a style of its own.
    return bestScore <= 5 ? best : 0;
}

int CDwgWrite::FindLeaderDimStyle(const Cgyz* rec) const
{
    // A leader needs just the same first arrow kind and exactly the same width. Its length and
    // text are not compared, and an entry made from a dimension serves as well as one from a
    // leader.
    if (pDimStyles.size() < 2) return 0;
    const int kind = CellU8(rec, leader_record::kArrowStyle);
    const double width = CellF64(rec, leader_record::kWidth);
    for (size_t i = 1; i < pDimStyles.size(); ++i)
        if (pDimStyles[i].arrow1 == kind && pDimStyles[i].width1 == width) return static_cast<int>(i);
    return 0;
}

int CDwgWrite::CollectDimStyles()
{
    pDimStyles.clear();
    pDimStyleIds.clear();
    // This entry keeps index 0 occupied, so the collected styles start at 1 and 0 stays free to
    // mean "none found".
    pDimStyles.emplace_back();  // entry 0: the standard style
    InitDimStyle(pDimStyles[0]);
    int fromDimensions = 0;
    std::vector<Cgyz> built;
    WalkLayouts([&](Cgyz* a, int cells) {
        if (!a) return;
        auto add = [&](const Cgyz* dim) {
            DwgDimStyle e;
            InitDimStyle(e);
            // The size before the push is the index the new entry gets. It is pushed at once, so
            // the next dimension of the same look already finds it.
            DimStyleFromDimension(dim, e, static_cast<int>(pDimStyles.size()));
            pDimStyles.push_back(std::move(e));
            ++fromDimensions;
        };
        for (auto& r : WalkRecords(a, cells).AtPastEnd(PastEnd::MeetLast)) {
            const int t = r.type();
            const int i = r.at;
            if (t == kPrimDimension && !r.past()) {
                // The buffer lives in the same scope as dim, which may point into it, so it has to
                // last until add has read the record.
                std::vector<Cgyz> onPaper;
                const Cgyz* dim = PaperDimension(a + i, onPaper);
                if (FindDimStyle(dim) == 0) add(dim);
            } else if (t == kPrimLine && CellU16(a + i, kCellDimId) != 0) {
                // A line with a dimension id and the text of the same id are scored as the
                // dimension they make together. The order of the tests matters: built holds this
                // dimension only after MakeLineDimension has succeeded.
                const int text = FindDimText(CellU16(a + i, kCellDimId), a, cells, 0);
                if (text >= 0 && MakeLineDimension(built, a + i, a + text) && FindDimStyle(built.data()) == 0)
                    add(built.data());
            }
            // Packages of kind 0 and 1 are entered, so dimensions inside them get styles too;
            // those of other kinds are passed over whole.
            if (t == kPrimPackage && CellU8(a + i, package_record::kKind) <= 1) r.StepIn();
        }
        // Leaders take a second walk, after the dimensions of the same layout, so that they can
        // match the styles those have just added.
        for (auto& r : WalkRecords(a, cells).AtPastEnd(PastEnd::MeetLast)) {
            const int t = r.type();
            const int i = r.at;
            if (t == kPrimLeader && !r.past() && FindLeaderDimStyle(a + i) == 0) {
                DwgDimStyle e;
                // Once a dimension has given a style, a new leader style starts from a copy of
                // entry 1 and so inherits what a leader does not hold, such as offsets and gap.
                // Before that it starts from the defaults.
                if (fromDimensions == 0 || pDimStyles.size() < 2) InitDimStyle(e);
                else e = pDimStyles[1];
                DimStyleFromLeader(a + i, e, static_cast<int>(pDimStyles.size()));
                pDimStyles.push_back(std::move(e));
            }
            if (t == kPrimPackage && CellU8(a + i, package_record::kKind) <= 1) r.StepIn();
        }
    });
    // One null id for each style, replaced as WriteDimStyles adds the records. That method indexes
    // this list without a check, so the two lists must keep the same length.
    pDimStyleIds.assign(pDimStyles.size(), OdDbObjectId());
    pDimStyleIds[0] = idStandardDimStyle;
    return 1;
}

int CDwgWrite::WriteDimStyles()
{
    OdDbDatabase& db = Db();
    const double s = pDocument->m_dScale > 0 ? pDocument->m_dScale : 1.0;
    try {
        // Starts at 1 because entry 0 stands for the standard style, whose id is already set. The
        // text styles must have their ids by now, or DIMTXSTY is left out below.
        for (size_t i = 1; i < pDimStyles.size(); ++i) {
            const DwgDimStyle& e = pDimStyles[i];
            auto* r = kitCreate<OdDbDimStyleTableRecord>(db);
            r->setName(kitUtf16(e.name));
            // There is one size for both ends, and the first arrow gives it. Likewise the first
            // extension line gives the offset and extension for both.
            r->setDimVarReal(kDimAsz, dimstyle_length_kind(e.arrow1) ? e.length1 : e.width1);
            r->setDimVarReal(kDimExo, e.offset1);
            r->setDimVarReal(kDimExe, e.extend1);
            r->setDimVarReal(kDimTxt, dimstyle_dwg_text_height(*this, e, s));
            r->setDimVarReal(kDimGap, e.gap);
            // The drawing's scale in the values: in the style, as the files
            // that carry no overrides (R12 DWG) still give it.
            if (e.lengthFactor != 1) r->setDimVarReal(kDimLfac, e.lengthFactor);
            r->setDimVarInteger(kDimTih, 0);
            r->setDimVarInteger(kDimToh, 0);
            // Bits 3 and 4 of the flags suppress the first and second extension line, and bit 1,
            // further down, the first dimension line. Flags of 0x0A thus set DIMSE1 and DIMSD1.
            r->setDimVarInteger(kDimSe1, (e.flags >> 3) & 1);
            r->setDimVarInteger(kDimSe2, (e.flags >> 4) & 1);
            r->setDimVarInteger(kDimTad, 1);
            // The value 8 drops trailing zeros in DIMZIN, so that 1.50 is shown as 1.5.
            const int zin = (e.text.bytes[text_style::kTextFlag] & 1) ? 8 : 0;
            r->setDimVarInteger(kDimZin, zin);
            r->setDimVarInteger(kDimAzin, zin);
            r->setDimVarInteger(kDimSah, e.arrow1 != e.arrow2 ? 1 : 0);
            r->setDimVarInteger(kDimTix, 1);
            // The byte is signed: 0xFF means -1, and without the cast it would be written as 255
            // decimals.
            const int decimals = static_cast<int8_t>(e.text.bytes[text_style::kNoDec]);
            r->setDimVarInteger(kDimAdec, decimals);
            r->setDimVarInteger(kDimDec, decimals);
            r->setDimVarInteger(kDimJust, dimstyle_just(e.textPos));
            r->setDimVarInteger(kDimSd1, (e.flags >> 1) & 1);
            // The text style a text of these settings would take.
            Cgyz probe[4];
            dimstyle_probe(e, probe);
            // The entry may be missing or have no record yet; DIMTXSTY is then not written, rather
            // than given a null handle.
            const int ts = FindTextStyleEntry(probe);
            if (ts >= 0 && ts < static_cast<int>(pTextStyles.size()) && !pTextStyles[static_cast<size_t>(ts)].id.isNull())
                r->setDimVarHandle(kDimTxsty, pTextStyles[static_cast<size_t>(ts)].id);
            OdDbObjectId first, second;
            if (DimArrowBlock(e.arrow1, e.width1, e.length1, &first)) {
                r->setDimVarHandle(kDimBlk, first);
                r->setDimVarHandle(kDimLdrblk, first);
            }
            if (e.arrow1 != e.arrow2) {
                // The first block can be null if DimArrowBlock made none, so it is tested again
                // before it is named for the separate end.
                if (!first.isNull()) r->setDimVarHandle(kDimBlk1, first);
                if (DimArrowBlock(e.arrow2, e.width2, e.length2, &second)) r->setDimVarHandle(kDimBlk2, second);
            }
            r->setDimVarReal(kDimDli, 1000.0);
            r->setDimVarInteger(kDimAtfit, 3);
            r->setDimVarInteger(kDimTofl, 1);
            // Stored under the entry's own index, the place where DimStyleRecordName looks it up.
            pDimStyleIds[i] = kitAddRecord(db, r);
        }
        // R10 has no dimension styles: its dimensions take the header's
        // scale, zeros, (as the units' precision) decimals and text height,
        // those of the first style.
        if (Version() == 0 && pDimStyles.size() > 1) {
            const DwgDimStyle& e = pDimStyles[1];
            db.setHeaderReal("$DIMTXT", dimstyle_dwg_text_height(*this, e, s));
            if (e.lengthFactor != 1) db.setHeaderReal("$DIMLFAC", e.lengthFactor);
            db.setHeaderInteger("$DIMZIN", (e.text.bytes[text_style::kTextFlag] & 1) ? 8 : 0);
            const int decimals = static_cast<int8_t>(e.text.bytes[text_style::kNoDec]);
            // Only 0 to 8 is passed on as the units' precision; a negative count leaves the
            // header's value alone.
            if (decimals >= 0 && decimals <= 8) db.setHeaderInteger("$LUPREC", decimals);
        }
    } catch (const OdError&) {
        // A kit error ends the whole table. Styles added before it keep their ids, and the rest
        // stay null, for which DimStyleRecordName gives the standard name.
        pDocument->m_nLastError = 0x20015;
        return -1;
    }
    return 0;
}

int CDwgWrite::WriteDimOverrides(const Cgyz* rec, OdDbDimension* dim, const DwgDimStyle& e)
{
    // Most variables are written only where the record differs from e, so e must be the style this
    // dimension refers to. Compared with another one, a needed override would be missing. Some are
    // written every time.
    const double s = pDocument->m_dScale > 0 ? pDocument->m_dScale : 1.0;
    const DwgDimCells c = DwgScanDimension(rec);
    const int kind = CellU8(rec, dimension_record::kKind);
    int flags = CellU8(rec, dimension_record::kFlags);
    const int a1 = CellU8(rec, dimension_record::kArrow1), a2 = CellU8(rec, dimension_record::kArrow2),
              code = CellU8(rec, dimension_record::kTextCode);
    // Text counts as moved by its code or by flag 0x20; joining them in the local copy lets the
    // later steps test one bit. The record itself is not changed.
    if (dimstyle_moved_code(code)) flags |= 0x20;
    const Cgyz* text = c.text >= 0 ? rec + c.text : nullptr;
    double ax = 0, ay = 0, bx = 0, by = 0;
    if (c.line >= 0) {
        ax = CellF64(rec + c.line, dimension_line_cell::kX1), ay = CellF64(rec + c.line, dimension_line_cell::kY1);
        bx = CellF64(rec + c.line, dimension_line_cell::kX2), by = CellF64(rec + c.line, dimension_line_cell::kY2);
    }
    // 1. The arrowhead size.
    if (c.arrows >= 0) {
        const Cgyz* a = rec + c.arrows;
        const double mine = dimstyle_length_kind(a1) ? CellF64(a, dimension_arrow_cell::kLength1)
                                                     : CellF64(a, dimension_arrow_cell::kWidth1);
        const double theirs = dimstyle_length_kind(e.arrow1) ? e.length1 : e.width1;
        // Each side picks length or width by its own arrow kind. If the style's arrow goes by a
        // width of 2.5 and this one by a length of 7.5, 7.5 is written.
        if (mine != theirs) dim->setDimVarReal(kDimAsz, mine);
    }
    // 2. to 7.
    double exo = 0;
    // One DIMEXO serves both extension lines, so the smaller gap is used: gaps of 1 and 3 give 1.
    // With no extension cell it is 0, which is still written if the style's offset is not 0.
    if (c.ext1 >= 0) exo = CellF64(rec + c.ext1, dimension_ext_cell::kGap);
    if (c.ext2 >= 0)
        exo = c.ext1 >= 0 ? std::min(exo, CellF64(rec + c.ext2, dimension_ext_cell::kGap))
                          : CellF64(rec + c.ext2, dimension_ext_cell::kGap);
    if (exo != e.offset1) dim->setDimVarReal(kDimExo, exo);
    dim->setDimVarReal(kDimDli, 1000.0);
    if (c.ext1 >= 0 && CellF64(rec + c.ext1, dimension_ext_cell::kExtend) != e.extend1)
        dim->setDimVarReal(kDimExe, CellF64(rec + c.ext1, dimension_ext_cell::kExtend));
    dim->setDimVarInteger(kDimTih, 0);
    dim->setDimVarInteger(kDimToh, 0);
    // The exclusive or leaves just the bits that differ: flags of 0x08 against a style's 0x18
    // leave 0x10, so DIMSE2 is written as 0 and DIMSE1 is left to the style.
    if (((flags ^ e.flags) >> 3) & 1) dim->setDimVarInteger(kDimSe1, (flags >> 3) & 1);
    if (((flags ^ e.flags) >> 4) & 1) dim->setDimVarInteger(kDimSe2, (flags >> 4) & 1);
    dim->setDimVarInteger(kDimTad, 1);
    // 8. The text's number format and height.
    if (text) {
        const int tf = CellU8(text, text_record::kTextFlag);
        if ((tf & 1) != (e.text.bytes[text_style::kTextFlag] & 1)) {
            dim->setDimVarInteger(kDimZin, (tf & 1) ? 8 : 0);
            dim->setDimVarInteger(kDimAzin, (tf & 1) ? 8 : 0);
        }
        // DIMLUNIT is written for every dimension with a text: 6 takes the number format from the
        // Windows settings, 2 is plain decimal.
        dim->setDimVarInteger(kDimLunit, (tf & 4) ? 6 : 2);
        double h = CellF64(text, text_record::kHeight);
        if (CellU8(text, text_record::kScaleFlag)) h /= s;
        if (bTextHeightFromTable) {
            std::string shown;
            GetTextRecordDisplayString(text, shown, nullptr);
            // The width entry is looked up for the string actually shown, whereas the style uses
            // "0". The two can find different entries, and then the height is overridden although
            // the record heights agree.
            const DwgFontWidth* d = HeightFontWidth(FindTextStyleEntry(text), shown);
            if (d && d->Height > 0) h /= d->Height;
        }
        if (h != dimstyle_dwg_text_height(*this, e, s)) dim->setDimVarReal(kDimTxt, h);
    }
    // 9. The measured value against the length, where the style's differs.
    if (const double f = DwgDimLengthFactor(rec); std::fabs(1 - f / e.lengthFactor) > 0.01)
        dim->setDimVarReal(kDimLfac, f);
    // 10. The gap.
    if ((flags & 0x20) && nDimMoveTextWidthLine == 1) {
        // The gap of a moved text is measured: with a line from (0,0) to (10,0) and the anchor at
        // (4,3), the foot is (4,0) and the gap 3. A line of no length has no direction to drop a
        // foot on. Moved text that fails this test gets no gap override.
        if ((kind == 1 || kind == 2) && text && c.line >= 0 && (ax != bx || ay != by)) {
            double tx, ty, fx, fy;
            TextAnchor(text, 0, &tx, &ty);
            PerpendicularFoot2D(tx, ty, ax, ay, bx, by, &fx, &fy);
            const double gap = std::hypot(tx - fx, ty - fy);
            if (gap != e.gap) dim->setDimVarReal(kDimGap, gap);
        }
    } else if (CellF64(rec, dimension_record::kTextOffset) != e.gap) {
        dim->setDimVarReal(kDimGap, CellF64(rec, dimension_record::kTextOffset));
    }
    dim->setDimVarInteger(kDimTofl, 1);
    if (a1 != a2) dim->setDimVarInteger(kDimSah, 1);
    dim->setDimVarInteger(kDimTix, 1);
    // 14. The text's colour and decimals.
    if (text) {
        int tc = CellU8(text, kCellColor), hc = CellU8(rec, kCellColor);
        // Colour 0 is read as 256, by layer, on both sides; otherwise a text of 0 in a dimension
        // of 256 would seem to need a colour of its own.
        if (tc == 0) tc = 256;
        if (hc == 0) hc = 256;
        if (tc != hc) dim->setDimVarInteger(kDimClrt, bUseByLayerColorAll ? 256 : GetDwgColor(tc, PrimGetLayer(rec)));
        const int decimals = CellI8(text, text_record::kNoDec);
        dim->setDimVarInteger(kDimAdec, decimals);
        // DIMDEC is written only if it differs from the style, while DIMADEC above goes out with
        // every text.
        if (decimals != static_cast<int8_t>(e.text.bytes[text_style::kNoDec])) dim->setDimVarInteger(kDimDec, decimals);
    }
    // The value 2 lets the text stand away from the line without a leader. It belongs to mode 0;
    // in mode 1 the measured gap above carries the move.
    if ((flags & 0x20) && nDimMoveTextWidthLine == 0) dim->setDimVarInteger(kDimTmove, 2);
    // The raw codes are compared, not the justification they give, so codes 1 and 2 lead to an
    // override although both yield 1.
    if (code != e.textPos) dim->setDimVarInteger(kDimJust, dimstyle_just(code));
    if (((flags ^ e.flags) >> 1) & 1) dim->setDimVarInteger(kDimSd1, (flags >> 1) & 1);
    dim->setDimVarInteger(kDimAtfit, (kind == 4 || kind == 5) ? 0 : 3);
    // 19. The text style, when the text's font or style is not the style's.
    if (text && ((CellU8(text, text_record::kFontType) != e.text.bytes[text_style::kFontType] &&
                  !platform::equal_ascii_nocase(std::string(FixedText(CellBytes(text) + text_record::kFontName, text_record::kFontName.Bytes())), dimstyle_face(e.text))) ||
                 CellU8(text, text_record::kStyle) != e.textStyle)) {
        // The actual text is searched for here, not a probe, so the style found fits this
        // dimension's own font and style.
        const int ts = FindTextStyleEntry(text);
        if (ts >= 0 && ts < static_cast<int>(pTextStyles.size()) && !pTextStyles[static_cast<size_t>(ts)].id.isNull())
            dim->setDimVarHandle(kDimTxsty, pTextStyles[static_cast<size_t>(ts)].id);
    }
    // 20. The arrowhead blocks.
    double w1 = e.width1, l1 = e.length1, w2 = e.width2, l2 = e.length2;
    // The dimension's own sizes go into its arrow blocks; without an arrow cell the style's sizes
    // set above are used.
    if (c.arrows >= 0) {
        const Cgyz* a = rec + c.arrows;
        w1 = CellF64(a, dimension_arrow_cell::kWidth1), l1 = CellF64(a, dimension_arrow_cell::kLength1),
        w2 = CellF64(a, dimension_arrow_cell::kWidth2), l2 = CellF64(a, dimension_arrow_cell::kLength2);
    }
    OdDbObjectId block;
    // Equal arrows share one block, sized by the first; different ones need a block for each end,
    // which take effect through the DIMSAH written above.
    if (a1 == a2) {
        if (DimArrowBlock(a1, w1, l1, &block)) dim->setDimVarHandle(kDimBlk, block);
    } else {
        if (DimArrowBlock(a1, w1, l1, &block)) dim->setDimVarHandle(kDimBlk1, block);
        if (DimArrowBlock(a2, w2, l2, &block)) dim->setDimVarHandle(kDimBlk2, block);
    }
    return 1;
}
