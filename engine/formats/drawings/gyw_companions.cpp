/*
 * Keeps dimensions and layer names in two text files beside a drawing, .DIM and .LAY. Writing
 * walks the document's records, going down into packages, builds the whole text in a string and
 * stores it with one call. Reading runs the other way: each dimension block is parsed key by key
 * into one cell buffer that starts from defaults, and the finished record is appended to the
 * document; layer names go straight into the layer table. The class methods work on the document
 * in m_pDoc, which must be set first, and the two free functions at the end do that with a fresh
 * object for each file.
 */
#include "engine/formats/drawings/gyw_companions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/records/record_walk.h"
#include "engine/text/text_fonts.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/dim_file_text.h"
#include "engine/support/mbcs_strings.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The dimension head (type 26).
constexpr int kDimId = 16, kDimFlag = 17, kArrowStyle1 = 19, kArrowDir1 = 20, kArrowStyle2 = 21, kArrowDir2 = 22,
              kTextPos = 23;
// Offsets of eight-byte reals; the last one ends at 64, the size of a cell.
constexpr int kTextOffset = 40, kRotate = 48, kOblique = 56;
// The cells of a dimension as the reader builds it.
constexpr int kCellSunpou = 1, kCellHojo1 = 2, kCellHojo2 = 3, kCellArrow = 4, kCellText = 5;
// Type bytes that tell the cells of a dimension apart. WriteDimension chooses a sub-block by them,
// and cells of type 254 carry on the cell before and get no block of their own.
constexpr uint8_t kCellDimLine = 65, kCellExtension = 67, kCellArrows = 68, kCellMore = 254;
// Both types are written as a text_attribute block; a dimension read from a file gets type 20.
constexpr uint8_t kTextPlain = 5, kTextNumber = 20;
// The longest dimension text the sixteen cells hold (eleven text cells).
constexpr int kDimTextBytes = 383;
// 64 MiB (67,108,864 bytes), the limit handed to the file reader for both kinds of file.
constexpr std::uint64_t kCompanionMaxBytes = std::uint64_t(64) << 20;

// Written without quotes for a record whose font type is 0; read back, this name in any letter
// case gives font type 0 again.
const char* const kCompanionDefaultFont = "TOV-CAD";

// A null path becomes an empty string, since a std::string must not be built from a null pointer.
std::string companion_posix(const char* path) { return platform::resolve_stored_path(path != nullptr ? path : ""); }

bool companion_is(const std::string& a, const char* b)
{
    return platform::equal_ascii_nocase(a, b);
}

void companion_int(std::string& out, const char* key, long long v)
{
    char line[160];
    std::snprintf(line, sizeof line, "\t\t%s = %lld\r\n", key, v);
    out += line;
}

void companion_real(std::string& out, const char* key, double v)
{
    // The largest double takes 309 digits before the point under %f; with a sign, the point and
    // six decimals that is 317 characters, which leaves room for the key. Anything finer than six
    // decimals is lost in the file.
    char line[400];
    std::snprintf(line, sizeof line, "\t\t%s = %f\r\n", key, v);
    out += line;
}

void companion_open(std::string& out, const char* name) { out += std::string("\t") + name + " {\r\n"; }
void companion_close(std::string& out) { out += "\t}\r\n"; }

// The cells of the record as a copy, so that a write may change its layer.
std::vector<Cgyz> companion_copy(const Cgyz* rec)
{
    return std::vector<Cgyz>(rec, rec + PrimCellCount(rec));
}

}  // namespace

// WriteDimension picks these by position, so the order is fixed: 0 is the outer block, 1 to 6 the
// sub-blocks, 7 and 8 the braces. SetDimensionValue spells the sub-block names out again, so a
// changed name has to change there too.
CQuorvelGywIO::CQuorvelGywIO()
    : m_Keywords{"dim", "line_attribute", "sunpou", "hojo1", "hojo2", "arrow", "text_attribute", "{", "}"}
{
}

// Frees the buffer if ReadDimFile was left early by an exception. On its normal way out that
// method has already freed it and set the pointer to null, which delete[] accepts.
CQuorvelGywIO::~CQuorvelGywIO() { delete[] m_pDimBuffer; }

void CQuorvelGywIO::WriteDimension(std::string& out, const Cgyz* rec) const
{
    const int dimid = CellU8(rec, kDimId);
    // Dimensions of another id have no text form here and add nothing to out.
    if (dimid != 1 && dimid != 2) return;
    out += std::string(m_Keywords[0]) + " " + m_Keywords[7] + "\r\n";
    const int n = PrimCellCount(rec);
    bool first_extension = true;
    // Goes cell by cell, the head included: cell 0 has the dimension type itself and gives the
    // line_attribute block. The blocks come out in the order of the cells.
    for (int i = 0; i < n; ++i) {
        const Cgyz* c = rec + i;
        switch (CellU8(c, kCellType)) {
        case kPrimDimension:
            companion_open(out, m_Keywords[1]);
            companion_int(out, "layer", PrimGetLayer(c));
            companion_int(out, "group", PrimGetGroup(c));
            companion_int(out, "color", PrimGetColor(c));
            companion_int(out, "ltype", PrimGetLineType(c));
            companion_int(out, "width", PrimGetLineWidth(c));
            companion_int(out, "dimid", CellU8(c, kDimId));
            companion_int(out, "dimflag", CellU8(c, kDimFlag));
            companion_int(out, "arrowstyle1", CellU8(c, kArrowStyle1));
            companion_int(out, "arrowdir1", CellU8(c, kArrowDir1));
            companion_int(out, "arrowstyle2", CellU8(c, kArrowStyle2));
            companion_int(out, "arrowdir2", CellU8(c, kArrowDir2));
            companion_int(out, "textpos", CellU8(c, kTextPos));
            companion_real(out, "textoffset", CellF64(c, kTextOffset));
            companion_real(out, "rotate", CellF64(c, kRotate));
            companion_real(out, "oblique", CellF64(c, kOblique));
            companion_close(out);
            break;
        case kCellDimLine:
            companion_open(out, m_Keywords[2]);
            companion_real(out, "xdim1", CellF64(c, dimension_line_cell::kX1));
            companion_real(out, "ydim1", CellF64(c, dimension_line_cell::kY1));
            companion_real(out, "xdim2", CellF64(c, dimension_line_cell::kX2));
            companion_real(out, "ydim2", CellF64(c, dimension_line_cell::kY2));
            companion_real(out, "ext1", CellF64(c, dimension_line_cell::kOver1));
            companion_real(out, "ext2", CellF64(c, dimension_line_cell::kOver2));
            companion_close(out);
            break;
        case kCellExtension:
            // The name depends on the order and not on the cell: the first extension cell is
            // hojo1, a later one hojo2. SetDimensionValue puts them back into cells 2 and 3.
            companion_open(out, first_extension ? m_Keywords[3] : m_Keywords[4]);
            first_extension = false;
            companion_real(out, "xext", CellF64(c, dimension_ext_cell::kX));
            companion_real(out, "yext", CellF64(c, dimension_ext_cell::kY));
            companion_real(out, "offset", CellF64(c, dimension_ext_cell::kGap));
            companion_real(out, "ext", CellF64(c, dimension_ext_cell::kExtend));
            companion_close(out);
            break;
        case kCellArrows:
            companion_open(out, m_Keywords[5]);
            companion_real(out, "arrow1x", CellF64(c, dimension_arrow_cell::kWidth1));
            companion_real(out, "arrow1y", CellF64(c, dimension_arrow_cell::kLength1));
            companion_real(out, "arrow2x", CellF64(c, dimension_arrow_cell::kWidth2));
            companion_real(out, "arrow2y", CellF64(c, dimension_arrow_cell::kLength2));
            companion_close(out);
            break;
        case kTextPlain:
        case kTextNumber: {
            using namespace text_record;
            // The text's bytes run on across the cells after its head, as
            // far as the dimension's cells go.
            std::vector<uint8_t> t(16 * sizeof(Cgyz), 0);
            // A nine-cell dimension with its text at cell 5 has 4 cells left, so 256 bytes are
            // copied and the other 768 stay zero. Fields past the record's end then read as zero
            // from the copy and not from the memory of the next record.
            const int avail = n - i;
            std::memcpy(t.data(), c, static_cast<size_t>(std::min(avail, 16)) * 64);
            const Cgyz* tr = reinterpret_cast<const Cgyz*>(t.data());
            // Sizes of a text with the scale flag are divided by the document's scale: at scale
            // 100 a height of 250 is written as 2.5. Without a document, or with scale 0, the
            // factor is 1, which avoids a division by zero.
            const double paper = CellU8(tr, kScaleFlag) != 0 && m_pDoc != nullptr && m_pDoc->m_dScale != 0
                                     ? m_pDoc->m_dScale
                                     : 1.0;
            companion_open(out, m_Keywords[6]);
            // Layer and group come from the head, so the layer WritePackageDimensions puts into
            // its copy reaches the text as well. Colour, line type and width are the text's own.
            companion_int(out, "layer", PrimGetLayer(rec));
            companion_int(out, "group", PrimGetGroup(rec));
            companion_int(out, "color", PrimGetColor(tr));
            companion_int(out, "ltype", PrimGetLineType(tr));
            companion_int(out, "width", PrimGetLineWidth(tr));
            companion_real(out, "x", CellF64(tr, kBaseX));
            companion_real(out, "y", CellF64(tr, kBaseY));
            companion_real(out, "haba", CellF64(tr, kWidth) / paper);
            companion_real(out, "takasa", CellF64(tr, kHeight) / paper);
            companion_real(out, "kankaku", CellF64(tr, kSpacing) / paper);
            companion_int(out, "genten", CellU16(tr, kGenten));
            const int unit = CellU8(tr, kUnit);
            companion_int(out, "unit", unit == 18 ? 1 : unit == 17 ? 2 : unit == 16 ? 3 : 0);
            const int flags = CellU8(tr, kTextFlag);
            // One byte holds three switches: a value of 5 gives delzero 1, round 0, dgdisp 1.
            companion_int(out, "delzero", flags & 1 ? 1 : 0);
            companion_int(out, "round", flags & 2 ? 1 : 0);
            companion_int(out, "dgdisp", flags & 4 ? 1 : 0);
            companion_int(out, "italic", CellU8(tr, kCharSet + 2) != 0);
            companion_int(out, "bold", CellU8(tr, kCharSet + 3) != 0);
            companion_int(out, "underline", CellU8(tr, kCharSet + 4) != 0);
            companion_int(out, "strikeout", CellU8(tr, kCharSet + 5) != 0);
            companion_real(out, "kaiten", CellF64(tr, kAngle));
            companion_real(out, "katamuki", CellF64(tr, kSlant));
            if (CellU8(tr, kFontType) != 0) {
                const std::string_view font = FixedText(CellBytes(tr) + kFontName, 32);
                out += "\t\tfont = \"" + std::string(font) + "\"\r\n";
            } else {
                out += std::string("\t\tfont = ") + kCompanionDefaultFont + "\r\n";
            }
            companion_int(out, "nodec", CellI8(tr, kNoDec));
            // The number and the text shown for it are both written, as separate keys.
            companion_real(out, "value", CellF64(tr, kNumber));
            std::string shown;
            GetTextRecordDisplayString(c, shown, nullptr, m_pDoc);
            out += "\t\ttext = \"" + shown + "\"\r\n";
            companion_close(out);
            break;
        }
        default:
            break;
        }
    }
    out += std::string(m_Keywords[8]) + "\r\n";
}

// Writes the dimensions inside a package and returns how many it met, nested packages included. A
// layer of 0 asks for the package's own; any other is passed down, so the outermost package with a
// layer decides. A dimension in a package of layer 8 inside one of layer 5 is written with layer
// 5. When the layer is still 0, the members keep theirs.
int CQuorvelGywIO::WritePackageDimensions(std::string& out, const Cgyz* package, int layer) const
{
    if (layer == 0) layer = PrimGetLayer(package);
    int count = 0;
    for (auto& member : WalkMembers(package)) {
        const Cgyz* m = member.rec;
        if (PrimType(m) == kPrimDimension) {
            ++count;
            if (layer != 0) {
                std::vector<Cgyz> copy = companion_copy(m);
                PrimSetLayer(layer, copy.data());
                WriteDimension(out, copy.data());
            } else {
                WriteDimension(out, m);
            }
        } else if (PrimType(m) == kPrimPackage) {
            count += WritePackageDimensions(out, m, layer);
        }
    }
    return count;
}

// Returns false without a document or when the write fails. A document without dimensions counts
// as success.
bool CQuorvelGywIO::WriteDimFile(const char* path)
{
    if (m_pDoc == nullptr) return false;
    std::string out;
    int count = 0;
    const Cgyz* cells = m_pDoc->Records();
    const int used = m_pDoc->m_nUsedCells;
    for (auto& w : WalkRecords(cells, used).ThroughMarkers()) {
        const Cgyz* r = w.rec;
        if (PrimType(r) == kPrimDimension) {
            ++count;
            WriteDimension(out, r);
        } else if (PrimType(r) == kPrimPackage) {
            count += WritePackageDimensions(out, r, 0);
        }
    }
    const std::string posix = companion_posix(path);
    if (count == 0) {
        // No dimension: no file (an older one would bring back dimensions
        // that are gone).
        std::remove(posix.c_str());
        // The result of the removal is not looked at, so there need not have been an old file.
        return true;
    }
    return platform::write_file_atomic(posix, out);
}

// Fills the buffer with a default dimension. ReadDimFile calls it before each block because the
// buffer is reused: a key missing from a block must get the default and not the value of the block
// before.
void CQuorvelGywIO::InitDimension()
{
    Cgyz* b = m_pDimBuffer;
    std::memset(b, 0, sizeof(Cgyz) * kDimCells);
    SetCellU8(b, kCellType, kPrimDimension);
    // Five cells before the text and four of text; ReadDimFile sets the count again once the text
    // is known.
    PrimSetCellCount(b, 9);
    if (m_pDoc != nullptr) m_pDoc->ApplyCurrentAttribute(b);
    SetCellU8(b, kDimId, 1);
    SetCellU8(b, kArrowStyle1, 0);
    SetCellU8(b, kArrowDir1, 1);
    SetCellU8(b, kArrowStyle2, 0);
    SetCellU8(b, kArrowDir2, 1);
    SetCellU8(b, kTextPos, 51);
    SetCellU8(b + kCellSunpou, kCellType, kCellDimLine);
    SetCellU8(b + kCellHojo1, kCellType, kCellExtension);
    SetCellU8(b + kCellHojo2, kCellType, kCellExtension);
    SetCellU8(b + kCellArrow, kCellType, kCellArrows);
    Cgyz* t = b + kCellText;
    SetCellU8(t, kCellType, kTextNumber);
    PrimSetCellCount(t, 4);
    if (m_pDoc != nullptr) m_pDoc->ApplyCurrentAttribute(t);
    // Type and count are stored again after ApplyCurrentAttribute, so they hold whatever that call
    // leaves in the cell.
    SetCellU8(t, kCellType, kTextNumber);
    PrimSetCellCount(t, 4);
    // The height a text keeps when its block has no takasa key.
    SetCellF64(t, text_record::kHeight, 1000.0);
    for (int i = 6; i <= 9; ++i) SetCellU8(b + i, kCellType, kCellMore);
}

// Stores one key of a sub-block in the buffer, which InitDimension must have prepared. Sub-block
// names and keys match without regard to ASCII case, and unknown ones change nothing. The value is
// converted to an integer and a real up front, and the matching key picks the form it needs; a
// value that starts with no number gives 0 in both.
void CQuorvelGywIO::SetDimensionValue(const std::string& name, const std::string& key, const std::string& value)
{
    Cgyz* b = m_pDimBuffer;
    const long long wide = std::strtoll(value.c_str(), nullptr, 10);
    // Clamped before the cast, so 3000000000 becomes 2147483647 and does not wrap to a negative
    // number.
    const int integer = wide > 2147483647LL ? 2147483647 : wide < -2147483647LL ? -2147483647 : static_cast<int>(wide);
    const double real = std::strtod(value.c_str(), nullptr);
    auto is = [&](const char* k) { return companion_is(key, k); };
    // Each pair is a key and the byte offset of its real within cell c; a key that is not in the
    // list stores nothing.
    auto reals = [&](Cgyz* c, std::initializer_list<std::pair<const char*, int>> keys) {
        for (const auto& [k, off] : keys)
            if (is(k)) SetCellF64(c, off, real);
    };
    if (companion_is(name, "line_attribute")) {
        if (is("layer")) PrimSetLayer(integer, b);
        else if (is("group")) PrimStoreGroup(integer, b);
        else if (is("color")) PrimStoreColor(integer, b);
        else if (is("ltype")) PrimStoreLineType(integer, b);
        else if (is("width")) PrimStoreLineWidth(integer, b);
        // These fields are single bytes and keep the low eight bits of the integer: 300 is stored
        // as 44.
        for (const auto& [k, off] : {std::pair{"dimid", kDimId}, std::pair{"dimflag", kDimFlag},
                                     std::pair{"arrowstyle1", kArrowStyle1}, std::pair{"arrowdir1", kArrowDir1},
                                     std::pair{"arrowstyle2", kArrowStyle2}, std::pair{"arrowdir2", kArrowDir2},
                                     std::pair{"textpos", kTextPos}})
            if (is(k)) SetCellU8(b, off, static_cast<uint8_t>(integer));
        reals(b, {{"textoffset", kTextOffset}, {"rotate", kRotate}, {"oblique", kOblique}});
    } else if (companion_is(name, "sunpou")) {
        reals(b + kCellSunpou,
              {{"xdim1", 16}, {"ydim1", 24}, {"xdim2", 32}, {"ydim2", 40}, {"ext1", 48}, {"ext2", 56}});
    } else if (companion_is(name, "hojo1") || companion_is(name, "hojo2")) {
        reals(b + (companion_is(name, "hojo1") ? kCellHojo1 : kCellHojo2),
              {{"xext", 16}, {"yext", 24}, {"offset", 32}, {"ext", 40}});
    } else if (companion_is(name, "arrow")) {
        reals(b + kCellArrow, {{"arrow1x", 16}, {"arrow1y", 24}, {"arrow2x", 32}, {"arrow2y", 40}});
    } else if (companion_is(name, "text_attribute")) {
        using namespace text_record;
        Cgyz* t = b + kCellText;
        if (is("layer")) PrimSetLayer(integer, t);
        else if (is("group")) PrimStoreGroup(integer, t);
        else if (is("color")) PrimStoreColor(integer, t);
        else if (is("ltype")) PrimStoreLineType(integer, t);
        else if (is("width")) PrimStoreLineWidth(integer, t);
        reals(t, {{"x", kBaseX}, {"y", kBaseY}, {"haba", kWidth}, {"takasa", kHeight}, {"kankaku", kSpacing},
                  {"kaiten", kAngle}, {"katamuki", kSlant}, {"value", kNumber}});
        if (is("genten")) SetCellU16(t, kGenten, static_cast<uint16_t>(integer));
        // The inverse of the mapping in WriteDimension: 2 is stored as 17 and written as 2 again.
        // A number outside 0 to 3 stores 0, which is written as unit 0.
        if (is("unit"))
            SetCellU8(t, kUnit, integer == 0 ? 19 : integer == 1 ? 18 : integer == 2 ? 17 : integer == 3 ? 16 : 0);
        // Changes the bit of this key alone, because the three keys arrive one by one: with flags
        // 5, round = 1 gives 7, and delzero = 0 after that gives 6.
        for (const auto& [k, bit] : {std::pair{"delzero", 1}, std::pair{"round", 2}, std::pair{"dgdisp", 4}})
            if (is(k)) {
                const int flags = CellU8(t, kTextFlag);
                SetCellU8(t, kTextFlag, static_cast<uint8_t>(integer != 0 ? flags | bit : flags & ~bit));
            }
        // One byte for each style, in the four bytes after the two that the font key fills from
        // the system font.
        for (const auto& [k, off] : {std::pair{"italic", kCharSet + 2}, std::pair{"bold", kCharSet + 3},
                                     std::pair{"underline", kCharSet + 4}, std::pair{"strikeout", kCharSet + 5}})
            if (is(k)) SetCellU8(t, off, integer != 0 ? 1 : 0);
        if (is("nodec")) SetCellU8(t, kNoDec, static_cast<uint8_t>(integer));
        if (is("font")) {
            uint8_t* name_field = CellBytes(t) + kFontName;
            // Cleared first, so the default font leaves an empty name and a shorter name leaves no
            // tail of a longer one. The copy is limited to 31 bytes, which keeps the last byte
            // zero as the terminator.
            std::memset(name_field, 0, 32);
            if (companion_is(value, kCompanionDefaultFont)) {
                SetCellU8(t, kFontType, 0);
            } else {
                SetCellU8(t, kFontType, 1);
                CopyMbcsString(reinterpret_cast<char*>(name_field), value.c_str(), 31);
                platform::LogFont lf;
                // When the system has no such font, the name stays and the two font bytes keep
                // their earlier values.
                if (FindSystemFont(reinterpret_cast<const char*>(name_field), &lf)) {
                    SetCellU8(t, kCharSet, lf.char_set);
                    SetCellU8(t, kCharSet + 1, lf.pitch_and_family);
                }
            }
        }
        if (is("text")) {
            // What the sixteen cells hold, never half a double-byte character;
            // the character cells are cleared first.
            char cut[kDimTextBytes + 2] = {};
            CopyMbcsString(cut, value.c_str(), kDimTextBytes);
            // The text has the cells from 5 to the end of the buffer, eleven cells or 704 bytes.
            // Taking kChars off that length makes the clearing stop exactly at the buffer's end.
            std::memset(CellBytes(t) + kChars, 0, (kDimCells - kCellText) * sizeof(Cgyz) - kChars);
            // The clearing also wiped the type bytes of the cells after the text's head, so they
            // are set again: 254 for cells 6 to 8, 0 for the rest. Both steps must come before
            // SetTextRecordChars, or the clearing would erase the new characters.
            for (int i = kCellText + 1; i < kDimCells; ++i) SetCellU8(b + i, kCellType, i <= kCellText + 3 ? kCellMore : 0);
            SetTextRecordChars(t, cut);
        }
    }
}

// The first line names the sub-block. It goes through the loop like the others, and a line that
// SplitKeyValue does not accept is skipped.
void CQuorvelGywIO::ParseSubBlock(const std::vector<std::string>& sub)
{
    if (sub.empty()) return;
    const std::string name = dim_text::GetBlockName(sub.front());
    for (const std::string& line : sub) {
        std::string key, value;
        if (dim_text::SplitKeyValue(line, key, value)) SetDimensionValue(name, key, value);
    }
}

// Sub-blocks are applied to the same buffer in turn, so when a key occurs twice the later value
// stands.
void CQuorvelGywIO::ParseBlock(const std::vector<std::string>& block)
{
    for (const auto& sub : dim_text::CollectSubBlocks(block)) ParseSubBlock(sub);
}

// Appends a dimension to the document for each block of the file. Returns 0 when there is no
// document or the file cannot be read, and 1 otherwise, even if the file holds no block.
int CQuorvelGywIO::ReadDimFile(const char* path)
{
    if (m_pDoc == nullptr) return 0;
    std::string bytes;
    if (platform::read_regular_file(companion_posix(path), kCompanionMaxBytes, bytes) != platform::FileReadStatus::kOk)
        return 0;
    // Allocated after the early returns, so they have nothing to free. One buffer serves all the
    // blocks.
    m_pDimBuffer = new Cgyz[kDimCells];
    for (const auto& block : dim_text::ReadBlocks(bytes)) {
        InitDimension();
        ParseBlock(block);
        // The head covers the five cells before the text and the whole text.
        const int text_cells = PrimCellCount(m_pDimBuffer + kCellText);
        // The default four text cells give 5 + 4 = 9. A count of 12 would give 17 and is held to
        // the sixteen cells of the buffer, which AppendRecords then reads.
        const int n = std::min(kDimCells, kCellText + text_cells);
        PrimSetCellCount(m_pDimBuffer, n);
        m_pDoc->AppendRecords(n, m_pDimBuffer);
    }
    delete[] m_pDimBuffer;
    // Without this the destructor would free the buffer a second time.
    m_pDimBuffer = nullptr;
    return 1;
}

void CQuorvelGywIO::WriteLayerLine(std::string& out, int layer, const std::string& name)
{
    out += std::to_string(layer) + "=\"" + name + "\"\r\n";
}

// Takes a line such as 3="Walls" apart into number and name. On false, layer and name are left as
// they were; a heading such as [Layer] ends that way because it has no equals sign.
bool CQuorvelGywIO::ReadLayerLine(const std::string& raw, int& layer, std::string& name)
{
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    const long n = std::strtol(line.substr(0, equals).c_str(), nullptr, 10);
    // ReadLayFile indexes the layer table with this number unchecked, so the range is enforced
    // here.
    if (n < 0 || n >= kLayerCount) return false;
    layer = static_cast<int>(n);
    const std::string rest = line.substr(equals + 1);
    const size_t q1 = rest.find('"');
    if (q1 == std::string::npos) {
        name = rest;
    } else {
        // For 3="Walls" the rest is "Walls" with its quotes: q1 is 0, q2 is 6, and the five
        // characters between are the name. What follows the second quote is dropped, and a value
        // without quotes is taken whole.
        const size_t q2 = rest.find('"', q1 + 1);
        // One quote mark: the characters up to and including it.
        name = q2 == std::string::npos ? rest.substr(0, q1 + 1) : rest.substr(q1 + 1, q2 - q1 - 1);
    }
    return true;
}

// Writes the layer names, under new numbers when numbering is given and under the layers' own when
// it is null. The file is written even if no layer has a name, with the heading alone.
bool CQuorvelGywIO::WriteLayFile(const char* path, const GywLayerNumbering* numbering)
{
    if (m_pDoc == nullptr) return false;
    std::string names[kLayerCount];
    // The layers that hold records first, under the numbers their records
    // take, so that a layer moved onto the number of an empty one keeps its
    // name there; the others under their own.
    for (int pass = 0; pass < 2; ++pass)
        for (int l = 0; l < kLayerCount; ++l) {
            // The first pass takes the layers marked as used, the second the others. Without a
            // numbering there is nothing to tell apart, and the first pass takes them all.
            if (numbering && numbering->used[l] != (pass == 0)) continue;
            if (!numbering && pass == 1) continue;
            const int n = numbering && numbering->used[l] ? numbering->number[l] : l;
            const std::string_view name = FixedText(m_pDoc->LayerEntry(l) + layer_entry::kName, layer_entry::kNameBytes);
            // The first name to reach a number keeps it. If used layer 5 moves to number 2, its
            // name is there before the second pass comes to the unused layer 2, whose own name is
            // then left out. A layer without a name takes no place.
            if (n >= 0 && n < kLayerCount && !name.empty() && names[n].empty()) names[n] = std::string(name);
        }
    std::string out = "[Layer]\r\n";
    for (int n = 0; n < kLayerCount; ++n)
        if (!names[n].empty()) WriteLayerLine(out, n, names[n]);
    return platform::write_file_atomic(companion_posix(path), out);
}

// Returns 0 without a document or a readable file, else 1. Layers the file does not mention keep
// their names.
int CQuorvelGywIO::ReadLayFile(const char* path)
{
    if (m_pDoc == nullptr) return 0;
    std::string bytes;
    if (platform::read_regular_file(companion_posix(path), kCompanionMaxBytes, bytes) != platform::FileReadStatus::kOk)
        return 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        // A last line without a line break runs to the end of the data; pos then passes the size
        // and the loop ends.
        if (end == std::string::npos) end = bytes.size();
        int layer = 0;
        std::string name;
        if (ReadLayerLine(bytes.substr(pos, end - pos), layer, name)) {
            uint8_t* field = m_pDoc->LayerEntry(layer) + layer_entry::kName;
            // The whole field is cleared so that nothing of a longer old name is left behind the
            // new one.
            std::memset(field, 0, layer_entry::kNameBytes);
            CopyMbcsString(reinterpret_cast<char*>(field), name.c_str(), 31);
        }
        pos = end + 1;
    }
    return 1;
}

// Replaces the extension, or adds one where there is none. A dot counts only after the last slash
// or backslash: plan.gyw gives plan.DIM, while a.b\plan gives a.b\plan.DIM.
std::string GywCompanionPath(const std::string& path, const char* extension)
{
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
    return stem + extension;
}

// The results of the two reads are not used: a companion that is missing or cannot be read leaves
// the document as it is, and the other one is still tried.
void ReadGywCompanions(CTovwinDoc& doc, const char* path, int dim, int lay)
{
    if (path == nullptr) return;
    if (dim) {
        CQuorvelGywIO io;
        io.m_pDoc = &doc;
        io.ReadDimFile(GywCompanionPath(path, ".DIM").c_str());
    }
    if (lay) {
        CQuorvelGywIO io;
        io.m_pDoc = &doc;
        io.ReadLayFile(GywCompanionPath(path, ".LAY").c_str());
    }
}

// Each file is written on its own, so a failure of the first does not stop the second, and neither
// is reported to the caller.
void WriteGywCompanions(CTovwinDoc& doc, const char* path, int dim, int lay, const GywLayerNumbering* numbering)
{
    if (path == nullptr) return;
    if (dim) {
        CQuorvelGywIO io;
        io.m_pDoc = &doc;
        io.WriteDimFile(GywCompanionPath(path, ".DIM").c_str());
    }
    if (lay) {
        CQuorvelGywIO io;
        io.m_pDoc = &doc;
        io.WriteLayFile(GywCompanionPath(path, ".LAY").c_str(), numbering);
    }
}
