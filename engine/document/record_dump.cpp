/*
 * Writes record cells as indented text, one line for each record or part shown. DumpRange walks
 * the array and copies a record into a Record, then joins its type name, the common fields from
 * Header and the fields from Geometry that belong to its type. Containers are entered rather than
 * stepped over, and what they hold is indented two spaces deeper. Stored counts are cut to the
 * cells at hand, so a damaged count cannot carry a read out of the range. The document overload
 * adds each block's own records under a heading line.
 */
#include "engine/document/record_dump.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/records/style_tables.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "platform/text/cp932.h"

namespace {

// A record copied out of its array: the cells it may use, then four zero
// cells, so that every field read stays in the copy.
class Record {
public:
    // The caller passes the number of cells left in the range or enclosing container. A head that
    // claims 40 cells with 6 left is copied as 6.
    Record(const Cgyz* head, int available)
    {
        cells_ = std::min(PrimCellCount(head), available);
        copy_.assign(static_cast<std::size_t>(cells_) + 4, Cgyz{});
        std::copy(head, head + cells_, copy_.begin());
        // The copy's count is set to the reduced value, so code that reads the count from the
        // record agrees with what was copied; Header therefore prints this one.
        PrimSetCellCount(copy_.data(), cells_);
    }
    const Cgyz* rec() const { return copy_.data(); }
    int cells() const { return cells_; }
    // Offsets are bytes from the start of the record and may reach into later cells. A field
    // beyond a short record's own cells reads as zero from the padding.
    uint8_t u8(int off) const { return CellU8(rec(), off); }
    int i8(int off) const { return CellI8(rec(), off); }
    int u16(int off) const { return CellU16(rec(), off); }
    int i32(int off) const { return CellI32(rec(), off); }
    double f64(int off) const { return CellF64(rec(), off); }
    double f32(int off) const { return CellF32(rec(), off); }

private:
    std::vector<Cgyz> copy_;
    int cells_ = 0;
};

std::string Num(double v)
{
    // Negative zero also compares equal to 0.0, so it is written as "0" and not "-0".
    if (v == 0.0) return "0";
    char buf[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // whatever the locale: 0.1 stays "0.1".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "?";
    return std::string(buf, end);
}

std::string Point(double x, double y) { return "(" + Num(x) + "," + Num(y) + ")"; }
std::string Point(double x, double y, double z) { return "(" + Num(x) + "," + Num(y) + "," + Num(z) + ")"; }

// Shift-JIS bytes as a quoted UTF-8 text with escapes for quotes, backslashes
// and control bytes.
std::string Quote(std::string_view cp932)
{
    // The conversion has to come before the escaping. In Shift-JIS the second byte of a character
    // can equal a backslash, whereas in UTF-8 the bytes of non-ASCII characters are 0x80 or above
    // and pass through the switch untouched.
    std::string utf8 = platform::cp932_to_utf8(cp932);
    std::string out = "\"";
    // The unsigned type keeps bytes from 0x80 up from turning negative and passing the test for
    // control bytes below.
    for (unsigned char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// off is the start of a 32-byte name field, counted from the head of the record.
std::string Name(const Record& r, int off) { return Quote(FixedText(CellBytes(r.rec()) + off, 32)); }

// A type not listed gives null, and DumpRange then writes "type" with the number, so the record
// still gets its line.
const char* TypeName(uint8_t type)
{
    switch (type) {
    case kPrimPoint: return "point";
    case kPrimLine: return "line";
    case kPrimCircle: return "circle";
    case kPrimArc: return "arc";
    case kPrimText: return "text";
    case kPrimBlock: return "block";
    case kPrimEllipse: return "ellipse";
    case kPrimEArc: return "earc";
    case kPrimPolyline: return "polyline";
    case kPrimExtPoly: return "extpoly";
    case kPrimHatch: return "hatch";
    case kPrimPolyline3D: return "polyline3d";
    case kPrimLine3D: return "line3d";
    case kPrimNumText: return "numtext";
    case kPrimHole3D: return "hole3d";
    case kPrimSymbol: return "symbol";
    case kPrimOverlay: return "overlay";
    case kPrimImage: return "image";
    case kPrimDimension: return "dimension";
    case kPrimLeader: return "leader";
    case kPrimViewport: return "viewport";
    case kPrimLayout: return "layout";
    case kPrimOleObject: return "oleobject";
    case kPrimPackage: return "package";
    case kPrimCamera: return "camera";
    case kPrimLight: return "light";
    case kPrimObjProperty: return "objproperty";
    case kPrimArrowhead: return "arrowhead";
    case kPrimMemberHolder: return "members";
    case kPrimPointForm: return "pointform";
    case kPrimLineForm: return "lineform";
    case kPrimEllipseForm: return "ellipseform";
    case kPrimArcForm: return "arcform";
    case kPrimPolylineForm: return "polylineform";
    case kPrimExtPolyForm: return "extpolyform";
    default: return nullptr;
    }
}

// Decides whether DumpRange goes into a record. For the types listed, the cells after the head are
// visited one level deeper; the cells of other types are stepped over as part of the record.
bool HasChildren(uint8_t type)
{
    switch (type) {
    case kPrimPolyline:
    case kPrimExtPoly:
    case kPrimPolyline3D:
    case kPrimHole3D:
    case kPrimDimension:
    case kPrimLeader:
    case kPrimPackage:
    case kPrimMemberHolder:
    case kPrimPolylineForm:
    case kPrimExtPolyForm:
        return true;
    default:
        return false;
    }
}

// Gives an empty string when the fill code is 0, so an unfilled shape shows no fill fields.
std::string Fill(const Record& r)
{
    int rgb = 0;
    int code = PrimGetFill(r.rec(), &rgb);
    if (code == 0) return "";
    char buf[16];
    // The mask keeps 24 bits, so a negative int cannot print more than six digits; 255 becomes
    // 0000FF.
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
    return " fill=" + std::to_string(code) + " rgb=" + buf + " tp=" + std::to_string(PrimGetFillTp(r.rec()));
}

std::string Text(const Record& r)
{
    // The length is in bytes, so a two-byte Shift-JIS character counts twice.
    const int length = r.u16(text_record::kLength);
    std::string bytes;
    for (int k = 0; k < length; ++k) {
        // Characters begin in cell 3, kTextCharsPerCell to a cell: with 48, byte 50 lies in cell 4
        // at position 2 of its data.
        int cell = 3 + k / kTextCharsPerCell;
        // A stored length greater than the cells can hold ends here with the bytes collected so
        // far.
        if (cell >= r.cells()) break;
        bytes += static_cast<char>(CellU8(r.rec() + cell, kCellData + k % kTextCharsPerCell));
    }
    return Quote(bytes);
}

// Gives an empty string when GetReferencePaths reports no paths, so the line then carries neither
// field.
std::string Paths(const Record& r)
{
    char absolute[kPathBufferBytes], relative[kPathBufferBytes];
    if (!GetReferencePaths(r.rec(), absolute, relative)) return "";
    return " absolute=" + Quote(absolute) + " relative=" + Quote(relative);
}

// Returns the fields of one record as " name=value" pairs, chosen by its type. A type without a
// case gives an empty string, apart from the range tested under default. The output depends on the
// order of the add calls.
std::string Geometry(const Record& r)
{
    using namespace text_record;
    const uint8_t type = PrimType(r.rec());
    std::string s;
    auto add = [&s](const std::string& name, const std::string& value) { s += " " + name + "=" + value; };
    auto num = [&r](int off) { return Num(r.f64(off)); };
    auto integer = [](int v) { return std::to_string(v); };
    switch (type) {
    case kPrimPoint:
        add("coordinate", Point(r.f64(16), r.f64(24)));
        add("type", integer(r.u8(32)));
        add("rotate", num(40));
        add("height", num(48));
        add("scale", num(56));
        break;
    case kPrimLine:
        add("start", Point(r.f64(16), r.f64(24)));
        add("end", Point(r.f64(32), r.f64(40)));
        add("height", num(48));
        add("thickness", num(56));
        break;
    case kPrimCircle:
    case kPrimArc:
        add("center", Point(r.f64(16), r.f64(24)));
        add("radius", num(80));
        // The start and end angles share one pair, printed for arcs and not for circles.
        if (type == kPrimArc) add("angle", Point(r.f64(88), r.f64(96)));
        add("height", num(48));
        add("thickness", num(56));
        if (type == kPrimCircle) {
            s += Fill(r);
            if (r.u8(113)) add("mark", integer(r.u8(113)));
        }
        break;
    case kPrimEllipse:
    case kPrimEArc:
        add("center", Point(r.f64(16), r.f64(24)));
        add("radius", Point(r.f64(32), r.f64(40)));
        add("rotate", num(80));
        add("angle", Point(r.f64(88), r.f64(96)));
        add("height", num(48));
        add("thickness", num(56));
        if (type == kPrimEllipse) s += Fill(r);
        break;
    case kPrimText:
    case kPrimNumText:
        add("basepoint", Point(r.f64(kBaseX), r.f64(kBaseY)));
        add("height", num(kBaseZ));
        add("size", Point(r.f64(kHeight), r.f64(kWidth)));
        add("spacing", num(kSpacing));
        add("angle", num(kAngle));
        // The style byte is read as signed, so the 255 stored for a text without a matching style
        // appears as -1.
        add("style", integer(r.i8(kStyle)));
        add("genten", integer(r.u16(kGenten)));
        add("textid", integer(r.u8(kTextId)));
        add("fonttype", integer(r.u8(kFontType)));
        // The font name field is printed for font type 1 alone.
        if (r.u8(kFontType) == 1) add("font", Name(r, kFontName));
        if (r.u8(kRectFlag)) add("frame", Point(r.f64(kFrameWidth), r.f64(kFrameHeight)));
        if (r.u8(kTateFlag)) add("tateflag", integer(r.u8(kTateFlag)));
        if (r.f64(kLineSpacing) != 0.0) add("linespacing", num(kLineSpacing));
        if (type == kPrimNumText) add("number", num(kNumber));
        add("text", Text(r));
        break;
    case kPrimBlock:
        add("name", Name(r, 32));
        add("refno", integer(r.u16(kCellKey)));
        add("basepoint", Point(r.f64(80), r.f64(88), r.f64(96)));
        add("size", Point(r.f64(104), r.f64(112)));
        add("rotate", num(120));
        // A two-cell reference has no such fields. Reading them would return the copy's zero
        // padding and show a z scale of 0 that the record does not hold.
        if (r.cells() >= 3) {
            add("rotatexy", Point(r.f64(144), r.f64(152)));
            add("scalez", num(160));
        }
        if (r.u8(17)) add("blockflag", integer(r.u8(17)));
        break;
    case kPrimPolyline:
    case kPrimExtPoly:
        add("polyid", integer(r.u8(16)));
        add("polyflag", integer(r.u8(17)));
        if (type == kPrimPolyline && r.u8(19)) add("ndivide", integer(r.u8(19)));
        // The key is left out when it is 0, which keeps it apart from the types that print it
        // regardless.
        if (r.u16(kCellKey)) add("key", integer(r.u16(kCellKey)));
        if (type == kPrimExtPoly) {
            add("extflag", integer(r.u8(19)));
            add("hatchno", integer(r.u16(28)));
            add("nHole", integer(r.u16(30)));
            add("propertyno", integer(r.u16(32)));
            add("regionno", integer(r.u16(34)));
        }
        add("height", num(48));
        add("thickness", num(56));
        s += Fill(r);
        break;
    case kPrimHatch:
        add("kind", integer(r.u8(16)));
        add("key", integer(r.u16(18)));
        break;
    case kPrimPolyline3D:
        add("closed", integer(r.u8(17)));
        break;
    case kPrimLine3D:
        add("start", Point(r.f64(16), r.f64(24), r.f64(32)));
        add("end", Point(r.f64(40), r.f64(48), r.f64(56)));
        break;
    case kPrimSymbol:
    case kPrimOverlay:
    case kPrimImage:
        add("key", integer(r.u16(kCellKey)));
        add("basepoint", Point(r.f64(80), r.f64(88), r.f64(96)));
        add("size", Point(r.f64(104), r.f64(112), r.f64(120)));
        if (type == kPrimImage) {
            add("picture", Point(r.f64(144), r.f64(152)));
            add("rotate", num(160));
        }
        s += Paths(r);
        break;
    case kPrimDimension:
    case kPrimLeader:
        add(type == kPrimDimension ? "dimid" : "leadid", integer(r.u8(16)));
        add("key", integer(r.u16(kCellDimKey)));
        break;
    case kPrimViewport:
        add("viewid", integer(r.u8(16)));
        add("key", integer(r.u16(kCellKey)));
        s += Fill(r);
        break;
    case kPrimOleObject:
        add("basepoint", Point(r.f64(16), r.f64(24)));
        add("size", Point(r.f64(32), r.f64(40)));
        add("no", integer(r.i32(48)));
        break;
    case kPrimPackage:
        add("packageid", integer(r.u8(16)));
        add("packageflag", integer(r.u8(17)));
        add("key", integer(r.u16(kCellKey)));
        if (r.i32(24)) add("pid1", integer(r.i32(24)));
        if (r.i32(28)) add("pid2", integer(r.i32(28)));
        // A first byte of 0 means an empty name, and the field is then left out.
        if (r.u8(32)) add("name", Name(r, 32));
        break;
    case kPrimObjProperty: {
        add("kind", integer(r.u8(16)));
        add("flags", integer(r.u8(17)));
        add("key", integer(r.u16(kCellKey)));
        add("name", Name(r, 32));
        std::string data;
        // The data of the cells after the head is joined first, because the type text and the
        // value run on across cell borders.
        for (int c = 1; c < r.cells(); ++c)
            data.append(reinterpret_cast<const char*>(CellBytes(r.rec() + c) + kCellData), kTextCharsPerCell);
        // The first zero ends the type text and the value starts right behind it. For "k" and "v"
        // the zero is at 1 and the value begins at 2.
        std::size_t zero = data.find('\0');
        add("property", Quote(data.substr(0, zero)));
        // Without the check for npos, zero + 1 would wrap to 0 and the type text would be shown
        // again as the value.
        std::string value = zero == std::string::npos ? std::string() : data.substr(zero + 1);
        // The stored length is limited to the bytes present, which keeps the indexing below inside
        // the string.
        std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(r.u16(22)), value.size());
        // Kind 4 is written as hex, two digits a byte, because its value may contain zeros that
        // would cut a text short. An empty value shows as "-".
        if (r.u8(16) == 4) {
            std::string hex;
            char buf[4];
            for (std::size_t k = 0; k < length; ++k) {
                std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(value[k]));
                hex += buf;
            }
            add("value", hex.empty() ? "-" : hex);
        } else {
            value = value.substr(0, length);
            // The stored length of a text includes its terminating zero, so the value is cut
            // there: "someone" is stored as 8 bytes and printed as 7.
            add("value", Quote(value.substr(0, value.find('\0'))));
        }
        break;
    }
    case kPrimArrowhead:
        add("at", Point(r.f64(16), r.f64(24)));
        add("width", num(32));
        add("length", num(40));
        add("direction", num(48));
        add("style", integer(r.u8(56)));
        add("flags", integer(r.u8(57)));
        break;
    default:
        // This test relies on the member holder and the form types having consecutive numbers.
        // Their height is a 32-bit float, unlike the doubles read at other offsets above.
        if (type >= kPrimMemberHolder && type <= kPrimExtPolyForm) add("height", Num(r.f32(56)));
        break;
    }
    return s;
}

// Writes the fields common to the record types. The layout and hidden values are left out when 0;
// the others are printed even then.
std::string Header(const Record& r)
{
    const Cgyz* rec = r.rec();
    std::string s;
    s += " flag=" + std::to_string(CellU8(rec, kCellFlag));
    s += " layer=" + std::to_string(PrimGetLayer(rec));
    if (PrimGetLayoutNo(rec)) s += " layout=" + std::to_string(PrimGetLayoutNo(rec));
    s += " color=" + std::to_string(PrimGetColor(rec));
    s += " ltype=" + std::to_string(PrimGetLineType(rec));
    s += " width=" + std::to_string(PrimGetLineWidth(rec));
    s += " material=" + std::to_string(PrimGetMaterial(rec));
    s += " group=" + std::to_string(PrimGetGroup(rec));
    s += " dim=" + std::to_string(CellU16(rec, kCellDimId));
    // Hidden is tested and printed as the whole 16-bit value, not as yes or no.
    if (CellU16(rec, kCellHidden)) s += " hidden=" + std::to_string(CellU16(rec, kCellHidden));
    s += " cells=" + std::to_string(PrimCellCount(rec));
    return s;
}

// Lists the records in cells [first, end), starting at the given depth. Nested containers are
// tracked on a stack of end positions instead of by recursion, and the level of a line is depth
// plus the size of that stack.
void DumpRange(const Cgyz* cells, int first, int end, int depth, const RecordDumpOptions& options, std::string& out)
{
    std::vector<int> ends;  // ends of the containers entered, innermost last
    int i = first;
    // Containers whose end has been reached are closed before the cell is looked at. The inner
    // loop closes several at once when nested ones finish on the same cell.
    while (i < end) {
        while (!ends.empty() && i >= ends.back()) ends.pop_back();
        const Cgyz* head = cells + i;
        const uint8_t type = PrimType(head);
        // An end mark stops the listing at the outer level only; inside a container it does not
        // cut off the members that follow.
        if (type == kPrimEnd && ends.empty()) break;
        const int level = depth + static_cast<int>(ends.size());
        // A member may not reach beyond the innermost open container, so ends further in are never
        // greater than those further out.
        const int limit = ends.empty() ? end : ends.back();
        // The lower bound of 1 keeps the walk moving when a stored count is 0. The upper bound
        // cuts a count of 40 with 6 cells left down to 6.
        const int step = std::max(1, std::min(PrimCellCount(head), limit - i));
        // Deleted records are stepped over whole and print nothing. Continuation cells inside a
        // container are passed one at a time, since the walk enters containers cell by cell and
        // meets them there.
        if (type == kPrimDeleted || (type == kKindContinue && !ends.empty())) {
            i += type == kPrimDeleted ? step : 1;
            continue;
        }
        std::string line(static_cast<std::size_t>(level) * 2, ' ');
        if (options.with_index) line += std::to_string(i) + " ";
        // Types from kCellFirstKind up are parts without a record header, so they get a line with
        // their number and no fields. At the outer level they are called "cell", in a container
        // "part".
        if (type >= kCellFirstKind) {
            line += (ends.empty() ? "cell kind=" : "part kind=") + std::to_string(type);
            out += line + "\n";
            ++i;
            continue;
        }
        // The same limit as for step is given to the copy, so a member's fields cannot be read
        // from the cells behind its container.
        Record r(head, limit - i);
        const char* name = TypeName(type);
        line += name ? name : "type" + std::to_string(type);
        line += Header(r);
        line += Geometry(r);
        out += line + "\n";
        // A container of one cell has nothing to enter. A package of 4 cells at index 0 pushes 4
        // and moves to cell 1; cells 1 to 3 are listed one level deeper, and at 4 the package is
        // closed.
        if (HasChildren(type) && step > 1) {
            ends.push_back(i + step);
            ++i;
        } else {
            i += step;
        }
    }
}

}  // namespace

// Null cells or a count of 0 or less give an empty string.
std::string record_dump(const Cgyz* cells, int count, const RecordDumpOptions& options)
{
    std::string out;
    if (cells && count > 0) DumpRange(cells, 0, count, 0, options, out);
    return out;
}

std::string record_dump(const CTovwinDoc& doc, const RecordDumpOptions& options)
{
    // The document's own records come first, at depth 0, and the blocks follow in table order.
    std::string out = record_dump(doc.Records(), doc.m_nUsedCells, options);
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        const BlockDefinition& block = doc.m_Blocks[b];
        out += "block " + Quote(block.Name()) + "\n";
        // The used count is cut to the block's capacity, so the walk stays within the cells the
        // block has.
        int used = std::min(block.Used(), block.Capacity());
        // Depth 1 indents the records under their block heading. With with_index set, the numbers
        // start again at 0, being positions in the block's own array.
        if (block.Records() && used > 0) DumpRange(block.Records(), 0, used, 1, options, out);
    }
    return out;
}
