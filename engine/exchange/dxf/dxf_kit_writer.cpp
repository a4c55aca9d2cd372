#include "engine/exchange/dxf/dxf_kit_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <unordered_set>

#include "engine/exchange/dwg/dwg_groups.h"
#include "engine/exchange/dxf/dxf_kit_degrade.h"
#include "engine/exchange/dxf/dxf_kit_r12_view.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/kit_palette.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"
#include "main/files/dxf/codec/dxf_text_decoding.h"
#include "platform/text/cp932.h"

namespace {

constexpr double kWriterPi = 3.14159265358979323846;

// An object kept as the bits of the DWG file it was read from.
bool dxf_kit_writer_dwg_bits(const OdDbObject* o) { return dwgScopeAfter(o, u"AcDbDwgBits").begin > 0; }

bool dxf_kit_writer_in(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The groups an R12 table record keeps, by its DXF name.
bool dxf_kit_writer_r12_keeps(const std::string& type, int code)
{
    if (code == 5 || code == 105 || code == 2 || code == 70 || code >= 1000) return true;
    if (type == "LAYER") return dxf_kit_writer_in(code, {62, 6});
    if (type == "LTYPE") return dxf_kit_writer_in(code, {3, 72, 73, 40, 49});
    if (type == "STYLE") return dxf_kit_writer_in(code, {40, 41, 50, 71, 42, 3, 4});
    if (type == "VPORT")
        return (code >= 10 && code <= 17) || (code >= 20 && code <= 27) || dxf_kit_writer_in(code, {36, 37}) ||
               (code >= 40 && code <= 51) || (code >= 71 && code <= 78);
    if (type == "VIEW") return dxf_kit_writer_in(code, {40, 10, 20, 41, 11, 21, 31, 12, 22, 32, 42, 43, 44, 50, 71});
    if (type == "UCS") return dxf_kit_writer_in(code, {10, 20, 30, 11, 21, 31, 12, 22, 32});
    if (type == "DIMSTYLE") return (code >= 3 && code <= 7) || (code >= 40 && code <= 48) || (code >= 71 && code <= 78) ||
                                   (code >= 140 && code <= 147) || (code >= 170 && code <= 178);
    return false;
}

class DxfKitWriter {
public:
    DxfKitWriter(const OdDbDatabase& db, std::string version, bool exact)
        : db_(db), version_(std::move(version)), exact_(exact)
    {
        // The reader's rule: UTF-8 from AC1021 on (or when the code page
        // says so), else the code page.
        const DxfTextEncoding e = dxf_text_encoding(version_, kitUtf8(db.headerText("$DWGCODEPAGE")), false);
        utf8_ = e.kind == DxfTextEncoding::Kind::kUtf8;
        code_page_ = e.kind == DxfTextEncoding::Kind::kCodePage ? e.code_page : "CP932";
        // A code page iconv does not know was read as Shift-JIS.
        std::string probe;
        if (!platform::code_page_to_utf8("", code_page_.c_str(), probe)) code_page_ = "CP932";
        r12_ = version_ < "AC1012";
        true_colour_ = kitDegradeFor("true colour", version_) == KitDegrade::kKeep;
        weights_ = kitDegradeFor("line weight", version_) == KitDegrade::kKeep;
        layouts_ = kitDegradeFor("LAYOUT", version_) == KitDegrade::kKeep;
        full_ = true_colour_ && weights_ && layouts_;
    }
    std::string write();
    int omitted() const { return omitted_; }

private:
    // A group code right-aligned in three places, as "%3d" writes it.
    void code(int c)
    {
        char buf[16];
        char* end = std::to_chars(buf, buf + sizeof buf, c).ptr;
        const auto n = static_cast<size_t>(end - buf);
        if (n < 3) out_.append(3 - n, ' ');
        out_.append(buf, n);
        out_ += '\n';
    }
    // A number to 16 significant digits, as "%.16g" writes it.
    void number(double v)
    {
        // Sixteen digits; for a writer that takes the text on (the R12 DWG
        // writer) seventeen for a value they do not give back, since a value
        // that changed on the way would change again on every cycle.
        char buf[40];
        char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 16).ptr;
        double back = 0;
        if (exact_ && std::isfinite(v) && (std::from_chars(buf, end, back).ec != std::errc() || back != v))
            end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17).ptr;
        out_.append(buf, static_cast<size_t>(end - buf));
        out_ += '\n';
    }
    void whole(int64_t v)
    {
        char buf[24];
        char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        out_.append(buf, static_cast<size_t>(end - buf));
        out_ += '\n';
    }
    void text(int c, std::string_view s)
    {
        code(c);
        out_ += s;
        out_ += '\n';
    }
    void real(int c, double v)
    {
        code(c);
        number(v);
    }
    void integer(int c, int64_t v)
    {
        code(c);
        whole(v);
    }
    void point(int c, const OdGePoint3d& p, bool z = true)
    {
        real(c, p.x);
        real(c + 10, p.y);
        if (z) real(c + 20, p.z);
    }
    void string_value(const OdString& s);
    void string_group(int c, const OdString& s)
    {
        code(c);
        string_value(s);
    }
    void group(const OdDbObject* o, const KitGroup& g);
    bool dropped(const OdDbObject* o, const KitGroup& g) const
    {
        return !dropped_.empty() && dropped_.count(kitHandleFromText(o->text(g))) != 0;
    }
    void prepare();
    void object(const OdDbObject* o, bool header = false);
    void entity(const OdDbEntity* e);
    uint64_t fresh_handle() { return next_handle_++; }
    // A database of the full form gives every object a handle, and its file
    // holds them from the first write on: an object read without one (an
    // entity of a file that left it out) is written with the one the read
    // gave it, so that it stays its own on every later read.  A database
    // read as R12 keeps what its file had (handles or none).
    bool handle_given(const OdDbObject* o) const
    {
        return db_.version() > "AC1009" && o->handle() != 0 && !o->find(5) && !o->find(105);
    }
    void r12_head(const char* type, const OdDbEntity* src, uint64_t handle);
    // A lightweight polyline's widths for its R12 form: its constant width
    // and each vertex's own start and end width (none past the last given).
    struct DegradeWidths {
        double constant = 0;
        std::vector<std::pair<double, double>> vertex;
    };
    void r12_polyline_of_points(const OdDbEntity* src, const std::vector<OdGePoint3d>& ocs, const std::vector<double>& bulges,
                                int flags, const OdGeVector3d& normal, double elevation,
                                const DegradeWidths& widths);
    void r12_lwpolyline(const OdDbEntity* e);
    void r12_ellipse(const OdDbEntity* e);
    void r12_spline(const OdDbEntity* e);
    void r12_mtext(const OdDbEntity* e);
    void r12_leader(const OdDbEntity* e);
    void r12_solid_fill(const OdDbEntity* e);
    void r12_viewport(const OdDbEntity* e);
    std::string header_text();

    const OdDbDatabase& db_;
    std::string version_;
    bool utf8_ = false;
    bool exact_ = false;  // numbers in as many digits as give them back
    bool r12_ = false;
    bool true_colour_ = true, weights_ = true, layouts_ = true, full_ = true;
    std::string code_page_;  // iconv name of the file's code page before AC1021
    std::string out_;
    std::unordered_set<uint64_t> dropped_;  // handles of objects left out
    std::unordered_set<const OdDbObject*> dropped_blocks_;
    uint64_t next_handle_ = 1;
    int omitted_ = 0;
};

void DxfKitWriter::string_value(const OdString& s)
{
    bool ascii = true;
    for (char16_t c : s)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        for (char16_t c : s) out_ += static_cast<char>(c == u'\n' || c == u'\r' ? u' ' : c);
    } else {
        std::string bytes = utf8_ ? kitUtf8(s) : dxf_utf8_to_code_page_escaped(kitUtf8(s), code_page_.c_str());
        for (char& c : bytes)
            if (c == '\n' || c == '\r') c = ' ';
        out_ += bytes;
    }
    out_ += '\n';
}

void DxfKitWriter::group(const OdDbObject* o, const KitGroup& g)
{
    code(g.code);
    switch (kitGroupKind(g.code)) {
    case KitGroupKind::kReal: number(g.real); break;
    case KitGroupKind::kInteger: whole(g.integer); break;
    case KitGroupKind::kText:
        string_value(o->text(g));
        break;
    }
}

// The objects the version has no place for, and the handle seed.
void DxfKitWriter::prepare()
{
    const uint64_t seed = kitHandleFromText(db_.headerText("$HANDSEED"));
    uint64_t top = 0;
    // Fresh handles (the parts of the R12 forms) come after every handle
    // the file may hold: those it was read with, and those the read gave
    // objects without one, which an R12 form writes with its entity's
    // handle and a database of the full form writes everywhere (object()).
    auto see = [&](const OdDbObject* o) { top = std::max(top, o->handle()); };
    for (const OdDbSymbolTable* t : db_.tables()) {
        if (t == db_.kitMadeBlockTable()) continue;  // not written: its handles come from the seed again
        see(t);
        for (const OdDbSymbolTableRecord* r : t->records()) see(r);
    }
    for (const OdDbBlockTableRecord* b : db_.blocks()) {
        if (b->blockBegin()) see(b->blockBegin());
        for (const OdDbObject* e : b->kitEnds()) see(e);
        for (const OdDbEntity* e : b->entities()) {
            see(e);
            for (const OdDbEntity* s : db_.subEntities(e)) see(s);
        }
    }
    for (const OdDbObject* o : db_.objects()) see(o);
    next_handle_ = std::max(seed, top + 1);

    for (const OdDbObject* o : db_.objects())
        if (o->isErased()) dropped_.insert(o->handle());
    // Objects and entities kept as a DWG file's bits (what the kit does not
    // decode) hold DWG bytes under their DXF type, which other readers
    // refuse (a visual style without its groups, a WIPEOUT without its
    // image size stop ezdxf's whole read): a DXF file leaves them out, with
    // what they own, the entities counted for the save's note.  The
    // entities the version cannot hold are left out with what they own too.
    for (const OdDbObject* o : db_.objects())
        if (dxf_kit_writer_dwg_bits(o)) dropped_.insert(o->handle());
    for (const OdDbBlockTableRecord* b : db_.blocks())
        for (const OdDbEntity* e : b->entities())
            if (kitDegradeFor(e->dxfName(), version_) == KitDegrade::kDrop || dxf_kit_writer_dwg_bits(e))
                dropped_.insert(e->handle());
    // Before R2000: objects of R2000 and later, and what they own, and the
    // paper spaces of further layouts.  From R2000 on: a further paper
    // space without a layout (what an R13 or R14 file keeps of the layouts
    // it cannot hold, *PAPER_SPACE0 ...), which a file of layouts has no
    // place for.  Their entities are counted.
    if (!layouts_)
        for (const OdDbObject* o : db_.objects())
            if (kitDegradeFor(o->dxfName(), version_) == KitDegrade::kDrop) dropped_.insert(o->handle());
    const OdDbObject* model = db_.getModelSpaceId().openObject();
    const OdDbObject* paper = db_.getPaperSpaceId().openObject();
    for (const OdDbBlockTableRecord* b : db_.blocks()) {
        if (!b->isLayout() || b == model || b == paper || b->isErased()) continue;
        if (const OdDbObject* layout = b->getLayoutId().openObject(); layouts_ && layout && !layout->isErased())
            continue;
        dropped_blocks_.insert(b);
        dropped_.insert(b->handle());
        omitted_ += static_cast<int>(b->entities().size());
        for (const OdDbEntity* e : b->entities()) dropped_.insert(e->handle());
    }
    // What an object left out owns goes with it; before R2000 also the
    // dictionaries left empty by that (the layout and plot style ones).
    bool more = !dropped_.empty();
    while (more) {
        more = false;
        for (const OdDbObject* o : db_.objects()) {
            if (dropped_.count(o->handle())) continue;
            const OdDbObject* owner = o->ownerId().openObject();
            bool drop = owner && dropped_.count(owner->handle());
            if (const auto* d = kitCast<OdDbDictionary>(o); !layouts_ && d && d->numEntries() > 0 && !drop) {
                drop = true;
                for (size_t i = 0; i < d->numEntries() && drop; ++i)
                    drop = !d->idAt(i).isNull() && dropped_.count(d->idAt(i).getHandle());
            }
            if (drop) {
                dropped_.insert(o->handle());
                more = true;
            }
        }
    }
}

void DxfKitWriter::object(const OdDbObject* o, bool header)
{
    const std::string& type = header ? std::string() : o->dxfName();
    if (!header) text(0, type);
    if (!header && handle_given(o)) {
        char hex[24];
        std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(o->handle()));
        text(type == "DIMSTYLE" ? 105 : 5, hex);
    }
    const bool record = kitCast<OdDbSymbolTableRecord>(o) != nullptr;
    const bool table = kitCast<OdDbSymbolTable>(o) != nullptr;
    const bool dictionary = kitCast<OdDbDictionary>(o) != nullptr;
    const bool layer = kitCast<OdDbLayerTableRecord>(o) != nullptr;
    // A true colour the version lacks becomes the colour index.
    const KitGroup* tc = nullptr;
    if (!header && !true_colour_)
        for (size_t k = 0; k < o->groupCount() && o->group(k).code != 1001; ++k)
            if (o->group(k).code == 420) tc = &o->group(k);
    const bool has_62 = o->find(62) != nullptr;
    int brace = 0;
    bool version_next = false;
    bool skip_var = false;  // header: the variable the version lacks
    for (size_t i = 0; i < o->groupCount(); ++i) {
        const KitGroup& g = o->group(i);
        const int c = g.code;
        const bool xdata = c >= 1000;
        if (header) {
            if (c == 9) {
                const OdString name = o->text(g);
                skip_var = false;
                if (!full_) {
                    // A variable of a later version: its value codes tell.
                    for (size_t k = i + 1; k < o->groupCount() && o->group(k).code != 9; ++k) {
                        const int vc = o->group(k).code;
                        if ((vc >= 290 && vc <= 299) || (vc >= 370 && vc <= 399) || (vc >= 420 && vc <= 449) ||
                            (r12_ && ((vc >= 280 && vc <= 289) || (vc >= 330 && vc <= 369) || vc == 105 ||
                                      (vc == 5 && name != u"$HANDSEED"))))
                            skip_var = true;
                    }
                }
                // A database of the full form gets the seed after this file's
                // handles at the end; one read from R12 keeps its own.
                if (name == u"$HANDSEED" && db_.version() > "AC1009") skip_var = true;
                // The version is never left out: without it the file reads
                // as R12.  It holds its code alone; anything else a file put
                // after it (a group 290 of no name) goes.
                version_next = name == u"$ACADVER";
                if (version_next) skip_var = false;
                if (skip_var) continue;
            } else if (skip_var) {
                continue;
            }
            if (version_next && c != 9) {
                if (c == 1) text(1, version_);
                continue;
            }
            group(o, g);
            continue;
        }
        if (c == 102) {
            const OdString s = o->text(g);
            // A bracket of handles (reactors, the extension dictionary)
            // that named only records left out goes whole: other readers
            // refuse an empty one.
            if (!r12_ && !dropped_.empty() && !s.empty() && s[0] == u'{') {
                size_t k = i + 1;
                bool all_dropped = k < o->groupCount() && o->group(k).code != 102;
                for (; k < o->groupCount() && o->group(k).code != 102; ++k) {
                    const int kc = o->group(k).code;
                    if (!((kc == 330 || kc == 360) && dropped(o, o->group(k)))) all_dropped = false;
                }
                if (all_dropped && k < o->groupCount()) {
                    i = k;
                    continue;
                }
            }
            const int step = !s.empty() && s[0] == u'{' ? 1 : !s.empty() && s[0] == u'}' ? -1 : 0;
            brace += step;
            if (r12_) continue;
        }
        if (r12_ && brace > 0) continue;
        if (!xdata) {
            if (r12_) {
                if (c == 100 || c == 330 || c == 360 || (c >= 90 && c <= 99) || (c >= 280 && c <= 299) ||
                    (c >= 310 && c <= 319) || c == 160 || c == 347 || c == 348)
                    continue;
                if (table && c != 2 && c != 5 && c != 70) continue;
                if (record && c >= 340 && c <= 349 && type == "DIMSTYLE") {
                    // The arrowhead blocks by name (DIMBLK, DIMBLK1, DIMBLK2).
                    const int name_code = c == 342 ? 5 : c == 343 ? 6 : c == 344 ? 7 : 0;
                    const auto* block = kitCast<OdDbSymbolTableRecord>(db_.objectOf(kitHandleFromText(o->text(g))));
                    if (name_code && block) string_group(name_code, block->getName());
                    continue;
                }
                if (record && !dxf_kit_writer_r12_keeps(type, c)) continue;
                if (c >= 330 && c <= 369) continue;
            }
            if (!weights_ && (c == 370 || c == 390)) continue;
            if (!true_colour_ && (c == 430 || c == 440)) continue;
            if (!layouts_ && (record || table) && c >= 290 && c <= 299) continue;
            if (tc && c == 62) {
                const int index = kitNearestColorIndex(static_cast<uint32_t>(tc->integer) & 0xFFFFFF);
                integer(62, layer && g.integer < 0 ? -index : index);
                continue;
            }
            if (tc && c == 420) {
                if (!has_62) integer(62, kitNearestColorIndex(static_cast<uint32_t>(tc->integer) & 0xFFFFFF));
                continue;
            }
            if (!dropped_.empty()) {
                if ((c == 330 || c == 360 || (c >= 340 && c <= 349)) && kitGroupKind(c) == KitGroupKind::kText &&
                    dropped(o, g))
                    continue;
                if (dictionary && c == 3 && i + 1 < o->groupCount()) {
                    const KitGroup& n = o->group(i + 1);
                    if ((n.code == 350 || n.code == 360) && dropped(o, n)) {
                        ++i;
                        continue;
                    }
                }
            }
        }
        group(o, g);
    }
}

void DxfKitWriter::entity(const OdDbEntity* e)
{
    if (e->isErased()) return;
    if (dxf_kit_writer_dwg_bits(e)) {
        ++omitted_;
        return;
    }
    switch (kitDegradeFor(e->dxfName(), version_)) {
    case KitDegrade::kKeep:
        object(e);
        for (const OdDbEntity* s : db_.subEntities(e)) object(s);
        return;
    case KitDegrade::kToPolyline:
        if (e->dxfName() == "LWPOLYLINE") r12_lwpolyline(e);
        else if (e->dxfName() == "ELLIPSE") r12_ellipse(e);
        else r12_spline(e);
        return;
    case KitDegrade::kToTexts: r12_mtext(e); return;
    case KitDegrade::kToLinesAndSolid: r12_leader(e); return;
    case KitDegrade::kToSolids: r12_solid_fill(e); return;
    case KitDegrade::kToViewWithData: r12_viewport(e); return;
    default: ++omitted_; return;
    }
}

// --- R12 forms of the newer entities ---

void DxfKitWriter::r12_head(const char* type, const OdDbEntity* src, uint64_t handle)
{
    text(0, type);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(handle));
    text(5, buf);
    string_group(8, src->layer());
    if (const KitGroup* g = src->find(6)) string_group(6, src->text(*g));
    if (src->trueColor() >= 0) integer(62, kitNearestColorIndex(static_cast<uint32_t>(src->trueColor())));
    else if (src->find(62)) integer(62, src->integer(62));
    if (src->integer(67) == 1) integer(67, 1);
}

void DxfKitWriter::r12_polyline_of_points(const OdDbEntity* src, const std::vector<OdGePoint3d>& ocs,
                                          const std::vector<double>& bulges, int flags, const OdGeVector3d& normal,
                                          double elevation, const DegradeWidths& widths)
{
    r12_head("POLYLINE", src, src->handle());
    integer(66, 1);
    point(10, {0, 0, elevation});
    integer(70, flags);
    if (widths.constant != 0) {
        real(40, widths.constant);
        real(41, widths.constant);
    }
    if (!(flags & 8) && (normal.x != 0 || normal.y != 0 || normal.z != 1)) point(210, normal);
    for (size_t i = 0; i < ocs.size(); ++i) {
        r12_head("VERTEX", src, fresh_handle());
        point(10, (flags & 8) ? ocs[i] : OdGePoint3d{ocs[i].x, ocs[i].y, elevation});
        if (i < widths.vertex.size() && (widths.vertex[i].first != 0 || widths.vertex[i].second != 0)) {
            real(40, widths.vertex[i].first);
            real(41, widths.vertex[i].second);
        }
        if (i < bulges.size() && bulges[i] != 0) real(42, bulges[i]);
        integer(70, (flags & 8) ? 32 : 0);
    }
    r12_head("SEQEND", src, fresh_handle());
}

void DxfKitWriter::r12_lwpolyline(const OdDbEntity* e)
{
    const auto* p = static_cast<const OdDbPolyline*>(e);
    std::vector<OdGePoint3d> pts;
    std::vector<double> bulges;
    for (size_t i = 0, n = p->numVerts(); i < n; ++i) {
        pts.push_back(p->point(10, {}, static_cast<int>(i)));
        bulges.push_back(p->bulgeAt(i));
    }
    // The widths: the constant width as the polyline's default, a vertex's
    // own (40, 41 after its 10) on its vertex.
    DegradeWidths widths;
    widths.constant = p->real(43);
    int vertex = -1;
    for (size_t k = 0; k < p->groupCount(); ++k) {
        const KitGroup& g = p->group(k);
        if (g.code == 10) ++vertex;
        if (vertex < 0 || (g.code != 40 && g.code != 41)) continue;
        widths.vertex.resize(static_cast<size_t>(vertex) + 1, {0.0, 0.0});
        (g.code == 40 ? widths.vertex.back().first : widths.vertex.back().second) = g.real;
    }
    const int flags = static_cast<int>(p->integer(70) & 1) | static_cast<int>(p->integer(70) & 128);
    r12_polyline_of_points(e, pts, bulges, flags, e->normal(), p->elevation(), widths);
}

void DxfKitWriter::r12_ellipse(const OdDbEntity* e)
{
    const auto* el = static_cast<const OdDbEllipse*>(e);
    const OdGeVector3d n = e->normal();
    const OdGePoint3d c = el->center();
    const OdGeVector3d major = el->majorAxis();
    // The minor axis: normal x major, of the ratio's length.
    const double nn[3] = {n.x, n.y, n.z}, mm[3] = {major.x, major.y, major.z};
    double minor[3];
    CrossProduct3D(nn, mm, minor);
    const double nlen = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    for (double& v : minor) v = nlen > 0 ? v / nlen * el->radiusRatio() : 0;
    double t0 = el->startAngle(), t1 = el->endAngle();
    if (!kitCounterClockwiseRange(&t0, &t1)) return;  // no ellipse to follow
    const bool closed = std::fabs(t1 - t0 - 2 * kWriterPi) < 1e-9;
    const int steps = std::max(8, static_cast<int>(std::ceil(64 * (t1 - t0) / (2 * kWriterPi))));
    std::vector<OdGePoint3d> pts;
    for (int k = 0; k <= steps - (closed ? 1 : 0); ++k) {
        const double t = t0 + (t1 - t0) * k / steps;
        const OdGePoint3d w{c.x + major.x * std::cos(t) + minor[0] * std::sin(t),
                            c.y + major.y * std::cos(t) + minor[1] * std::sin(t),
                            c.z + major.z * std::cos(t) + minor[2] * std::sin(t)};
        pts.push_back(kitWorldToOcs(n, w));
    }
    r12_polyline_of_points(e, pts, {}, closed ? 1 : 0, n, pts.empty() ? 0 : pts[0].z, DegradeWidths());
}

void DxfKitWriter::r12_spline(const OdDbEntity* e)
{
    const int degree = static_cast<int>(std::clamp<int64_t>(e->integer(71, 3), 1, 10));
    std::vector<double> knots, weights;
    std::vector<OdGePoint3d> control, fit;
    for (size_t k = 0; k < e->groupCount(); ++k) {
        const KitGroup& g = e->group(k);
        if (g.code == 40) knots.push_back(g.real);
        if (g.code == 41) weights.push_back(g.real);
    }
    for (int i = 0; e->find(10, i); ++i) control.push_back(e->point(10, {}, i));
    for (int i = 0; e->find(11, i); ++i) fit.push_back(e->point(11, {}, i));
    std::vector<OdGePoint3d> curve;
    const size_t n = control.size();
    if (n > static_cast<size_t>(degree) && knots.size() == n + degree + 1) {
        // Points of the curve by de Boor's algorithm (weights when given).
        const double u0 = knots[degree], u1 = knots[n];
        const int steps = static_cast<int>(std::min<size_t>(8 * (n - degree) + 8, 2000));
        for (int s = 0; s <= steps && u1 > u0; ++s) {
            const double u = s == steps ? u1 : u0 + (u1 - u0) * s / steps;
            size_t span = degree;
            while (span + 1 < n && knots[span + 1] <= u) ++span;
            double d[11][4];
            for (int j = 0; j <= degree; ++j) {
                const size_t idx = span - degree + j;
                const double w = weights.size() == n ? weights[idx] : 1;
                d[j][0] = control[idx].x * w, d[j][1] = control[idx].y * w, d[j][2] = control[idx].z * w, d[j][3] = w;
            }
            for (int r = 1; r <= degree; ++r)
                for (int j = degree; j >= r; --j) {
                    const size_t idx = span - degree + j;
                    const double den = knots[idx + degree - r + 1] - knots[idx];
                    const double a = den == 0 ? 0 : (u - knots[idx]) / den;
                    for (int m = 0; m < 4; ++m) d[j][m] = (1 - a) * d[j - 1][m] + a * d[j][m];
                }
            const double w = d[degree][3] == 0 ? 1 : d[degree][3];
            curve.push_back({d[degree][0] / w, d[degree][1] / w, d[degree][2] / w});
        }
    } else {
        curve = fit.empty() ? control : fit;
    }
    bool flat = true;
    for (const OdGePoint3d& p : control) flat = flat && p.z == (control.empty() ? 0 : control[0].z);
    for (const OdGePoint3d& p : curve) flat = flat && p.z == (curve.empty() ? 0 : curve[0].z);
    const bool closed = (e->integer(70) & 1) != 0;
    // A spline-fit polyline: the frame's control points, then the fitted vertices.
    r12_head("POLYLINE", e, e->handle());
    integer(66, 1);
    point(10, {0, 0, flat && !curve.empty() ? curve[0].z : 0});
    integer(70, (closed ? 1 : 0) | 4 | (flat ? 0 : 8));
    integer(75, degree == 2 ? 5 : 6);
    for (int pass = 0; pass < 2; ++pass)
        for (const OdGePoint3d& p : pass == 0 ? control : curve) {
            r12_head("VERTEX", e, fresh_handle());
            point(10, p);
            integer(70, (pass == 0 ? 16 : 8) | (flat ? 0 : 32));
        }
    r12_head("SEQEND", e, fresh_handle());
}

void DxfKitWriter::r12_mtext(const OdDbEntity* e)
{
    const auto* m = static_cast<const OdDbMText*>(e);
    const std::vector<OdString> lines = kitMTextPlainLines(m->contents());
    const double h = m->textHeight() > 0 ? m->textHeight() : 1;
    const double step = h * 5.0 / 3.0 * m->real(44, 1);
    const int attach = std::clamp(m->attachment(), 1, 9);
    const int column = (attach - 1) % 3, row = (attach - 1) / 3;
    double angle = m->real(50, 0) * kWriterPi / 180;
    if (m->find(11)) {
        const OdGeVector3d d = m->point(11);
        if (d.x != 0 || d.y != 0) angle = std::atan2(d.y, d.x);
    }
    const double block = h + step * static_cast<double>(lines.size() - 1);
    // The first line's base line below the insertion point.
    const double first = row == 0 ? -h : row == 1 ? -h + block / 2 : -h + block;
    const OdGePoint3d at = m->location();
    for (size_t i = 0; i < lines.size(); ++i) {
        const double dy = first - step * static_cast<double>(i);
        const OdGePoint3d p{at.x - dy * std::sin(angle), at.y + dy * std::cos(angle), at.z};
        r12_head("TEXT", e, i == 0 ? e->handle() : fresh_handle());
        point(10, p);
        real(40, h);
        string_group(1, lines[i]);
        if (angle != 0) real(50, angle * 180 / kWriterPi);
        if (const KitGroup* g = m->find(7)) string_group(7, m->text(*g));
        if (column != 0) {
            integer(72, column);
            point(11, p);
        }
    }
}

void DxfKitWriter::r12_leader(const OdDbEntity* e)
{
    std::vector<OdGePoint3d> v;
    for (int i = 0; e->find(10, i); ++i) v.push_back(e->point(10, {}, i));
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        r12_head("LINE", e, i == 0 ? e->handle() : fresh_handle());
        point(10, v[i]);
        point(11, v[i + 1]);
    }
    if (v.size() < 2 || e->integer(71, 1) == 0) return;
    const double dx = v[1].x - v[0].x, dy = v[1].y - v[0].y;
    const double len = std::hypot(dx, dy);
    if (len == 0) return;
    // The arrowhead: DIMASZ of the leader's style (its override first),
    // scaled by DIMSCALE.
    auto var = [&](int code, double if_absent) {
        const KitGroup* g = kitDimOverride(e, code);
        if (!g) g = kitDimStyleValue(e, code);
        if (!g) return if_absent;
        return kitGroupKind(g->code) == KitGroupKind::kReal ? g->real : static_cast<double>(g->integer);
    };
    double scale = var(40, 1);
    if (scale <= 0) scale = 1;
    const double size = var(41, 2.5) * scale;
    const double ux = dx / len, uy = dy / len;
    const OdGePoint3d base{v[0].x + ux * size, v[0].y + uy * size, v[0].z};
    const double w = size / 6;
    r12_head("SOLID", e, fresh_handle());
    point(10, v[0]);
    point(11, {base.x - uy * w, base.y + ux * w, base.z});
    point(12, {base.x + uy * w, base.y - ux * w, base.z});
    point(13, {base.x + uy * w, base.y - ux * w, base.z});
}

// A solid fill as the SOLIDs that cover it; a pattern is left out.
void DxfKitWriter::r12_solid_fill(const OdDbEntity* e)
{
    const std::vector<KitSolidQuad> quads = kitSolidFillQuads(*e);
    if (quads.empty()) {
        ++omitted_;
        return;
    }
    const OdGeVector3d n = e->normal();
    for (size_t i = 0; i < quads.size(); ++i) {
        r12_head("SOLID", e, i == 0 ? e->handle() : fresh_handle());
        for (int c = 0; c < 4; ++c) point(10 + c, quads[i].corner[c]);
        if (n.x != 0 || n.y != 0 || n.z != 1) point(210, n);
    }
}

// R12 keeps of a paper space viewport its centre, size, status and number
// as groups and its view as the extended data "MVIEW" of ACAD
// (dxf_kit_r12_view.h).  R10 has no paper space viewports: one is left
// out there.
void DxfKitWriter::r12_viewport(const OdDbEntity* e)
{
    if (version_ < "AC1009" || e->integer(67) != 1) {
        ++omitted_;
        return;
    }
    const auto value = [e](int c, double if_absent) {
        const KitGroup* g = kitViewportGroup(*e, c);
        if (!g) return if_absent;
        return kitGroupKind(c) == KitGroupKind::kReal ? g->real : static_cast<double>(g->integer);
    };
    r12_head("VIEWPORT", e, e->handle());
    point(10, {value(10, 0), value(20, 0), value(30, 0)});
    real(40, value(40, 0));
    real(41, value(41, 0));
    integer(68, static_cast<int64_t>(value(68, 1)));
    integer(69, static_cast<int64_t>(value(69, 2)));
    text(1001, "ACAD");
    text(1000, "MVIEW");
    text(1002, "{");
    for (const KitR12ViewValue& v : kitR12ViewData(*e)) {
        if (v.code == 1070) integer(1070, static_cast<int64_t>(v.value));
        else real(v.code, v.value);
    }
    text(1002, "{");
    for (int i = 0; const KitGroup* g = e->find(331, i); ++i)
        if (const auto* layer = kitCast<OdDbLayerTableRecord>(db_.objectOf(kitHandleFromText(e->text(*g)))))
            string_group(1003, layer->getName());
    text(1002, "}");
    text(1002, "}");
    // The entity's extended data of other applications follows as it is.
    bool acad = false;
    for (size_t i = 0; i < e->groupCount(); ++i) {
        const KitGroup& g = e->group(i);
        if (g.code < 1000) continue;
        if (g.code == 1001) acad = e->text(g) == u"ACAD";
        if (!acad) group(e, g);
    }
}

std::string DxfKitWriter::header_text()
{
    std::string body = std::move(out_);
    out_.clear();
    text(0, "SECTION");
    text(2, "HEADER");
    if (const OdDbObject* h = db_.header()) {
        object(h, true);
    } else {
        text(9, "$ACADVER");
        text(1, version_);
    }
    // A database of the full form gives every object a handle.
    if (r12_ && db_.version() > "AC1009" && !db_.hasHeaderVar("$HANDLING")) {
        text(9, "$HANDLING");
        integer(70, 1);
    }
    if (db_.version() > "AC1009") {
        char seed[24];
        std::snprintf(seed, sizeof seed, "%llX", static_cast<unsigned long long>(next_handle_));
        text(9, "$HANDSEED");
        text(5, seed);
    }
    text(0, "ENDSEC");
    return std::move(out_) + body;
}

std::string DxfKitWriter::write()
{
    prepare();
    // Classes and objects are written whenever the database has them (a
    // file read as R12 has none) and the version holds them.
    const bool classes = !r12_ && !db_.kitClassesView().empty();
    const bool objects = !r12_ && !db_.objects().empty();
    if (classes) {
        text(0, "SECTION");
        text(2, "CLASSES");
        for (const OdDbObject* c : db_.kitClassesView())
            if (layouts_ || kitDegradeFor(kitUtf8(c->text(1)), version_) != KitDegrade::kDrop) object(c);
        text(0, "ENDSEC");
    }
    text(0, "SECTION");
    text(2, "TABLES");
    for (const OdDbSymbolTable* t : db_.tables()) {
        if (t == db_.kitMadeBlockTable()) continue;  // made by the reader, not in the file
        const bool block_table = t->tableName() == u"BLOCK_RECORD";
        if (r12_ && block_table) continue;
        object(t);
        for (const OdDbSymbolTableRecord* r : t->records())
            if (!r->isErased() && !dropped_blocks_.count(r)) object(r);
        text(0, "ENDTAB");
    }
    text(0, "ENDSEC");
    text(0, "SECTION");
    text(2, "BLOCKS");
    const OdDbObject* model = db_.getModelSpaceId().openObject();
    const OdDbObject* paper = db_.getPaperSpaceId().openObject();
    for (const OdDbBlockTableRecord* b : db_.blocks()) {
        if (!b->blockBegin() || dropped_blocks_.count(b) || b->isErased()) continue;
        object(b->blockBegin());
        if (b != model && b != paper)
            for (const OdDbEntity* e : b->entities()) entity(e);
        // The block's end: the ENDBLK object read with it.
        for (const OdDbObject* o : b->kitEnds()) object(o);
    }
    text(0, "ENDSEC");
    text(0, "SECTION");
    text(2, "ENTITIES");
    for (const OdDbObject* space : {model, paper}) {
        const auto* b = kitCast<OdDbBlockTableRecord>(space);
        if (b)
            for (const OdDbEntity* e : b->entities()) entity(e);
    }
    // Entities of a record the file gave no block: they name their record
    // as their owner, so they stay with it.
    for (const OdDbBlockTableRecord* b : db_.blocks())
        if (!b->blockBegin() && b != model && b != paper && !dropped_blocks_.count(b))
            for (const OdDbEntity* e : b->entities()) entity(e);
    text(0, "ENDSEC");
    if (objects) {
        text(0, "SECTION");
        text(2, "OBJECTS");
        for (const OdDbObject* o : db_.objects())
            if (!dropped_.count(o->handle())) object(o);
        text(0, "ENDSEC");
    }
    text(0, "EOF");
    return header_text();
}

}  // namespace

std::string kitWriteDxf(const OdDbDatabase& db, const char* header_code, KitWriteReport* report, bool exact_numbers)
{
    const std::string target = header_code ? header_code : "";
    static const char* const kVersions[] = {"AC1006", "AC1009", "AC1012", "AC1014", "AC1015", "AC1018", "AC1021"};
    bool known = false;
    for (const char* v : kVersions) known = known || target == v;
    const std::string held = db.version();
    const bool r12_form = held <= "AC1009";
    // A database is also written in its own version, whichever it is.
    if (!(known || target == held) || !db.getModelSpaceId().openObject() || (r12_form && target > "AC1009"))
        throw OdError(eNotImplemented, "この版の DXF ファイルへの書き出しには、まだ対応していません。");
    try {
        DxfKitWriter writer(db, target, exact_numbers);
        std::string out = writer.write();
        if (report) report->omitted = writer.omitted();
        return out;
    } catch (const std::bad_alloc&) {
        throw OdError(eOutOfMemory);
    }
}
