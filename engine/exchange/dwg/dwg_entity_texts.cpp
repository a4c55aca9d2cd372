// Texts, attributes and their definitions, and paragraph texts of DWG
// files.  A text of R2000 leaves out each value that has its default (a
// bit of its data flags says so).
#include <cmath>

#include "engine/exchange/dwg/dwg_entities.h"
#include "engine/exchange/dwg/r2004/r2004_colors.h"

namespace {

// Converts texts, attributes, attribute definitions and paragraph texts between DWG records and
// group codes. The three single-line kinds share one field structure: reading fills it from the
// bits and then turns it into groups, and writing fills it from the groups and then codes it as
// bits. Paragraph texts have a layout of their own and are handled directly in the two public
// functions. Reader and writer must agree on the order of the fields and on the release tests
// around them, since a field that is absent leaves no trace in the stream. The text style is a
// handle, which the writers put into the separate handle stream.
constexpr double kDwgTextsPi = 3.14159265358979323846;

// The initial values are those a record may leave out, so the reader simply does not touch an
// omitted field. Width is a factor and therefore starts at 1, not 0. Both angles are kept in
// radians, as in the record, and become degrees only in the groups.
struct DwgTextFields {
    double elevation = 0;
    DwgPoint2 insert, align;
    bool has_align = false;
    DwgPoint3 normal{0, 0, 1};
    double thickness = 0, oblique = 0, rotation = 0, height = 0, width = 1;
    OdString value;
    int generation = 0, halign = 0, valign = 0;
};

DwgTextFields dwg_texts_read_fields(DwgEntityIn& in)
{
    DwgBitReader& r = in.r;
    DwgTextFields f;
    // Before R2000 there are no data flags: each field is present, in this fixed order.
    if (!in.r2000()) {
        f.elevation = r.bd();
        f.insert = r.rd2();
        f.align = r.rd2();
        // These releases store an alignment point even for a text that does not use one. Whether
        // it reaches the groups is decided later by the two alignments.
        f.has_align = true;
        f.normal = r.bd3();
        f.thickness = r.bd();
        f.oblique = r.bd();
        f.rotation = r.bd();
        f.height = r.bd();
        f.width = r.bd();
        f.value = in.tv();
        f.generation = r.bs();
        f.halign = r.bs();
        f.valign = r.bs();
        return f;
    }
    const int flags = r.rc();
    // A set bit means that the value is missing, the reverse of the flags of a lightweight
    // polyline.
    if (!(flags & 0x01)) f.elevation = r.rd();
    f.insert = r.rd2();
    if (!(flags & 0x02)) {
        // The alignment point is coded against the insertion point, which therefore has to be read
        // first.
        f.align.x = r.dd(f.insert.x);
        f.align.y = r.dd(f.insert.y);
        f.has_align = true;
    }
    f.normal = r.be(in.v);
    f.thickness = r.bt(in.v);
    if (!(flags & 0x04)) f.oblique = r.rd();
    if (!(flags & 0x08)) f.rotation = r.rd();
    f.height = r.rd();
    if (!(flags & 0x10)) f.width = r.rd();
    f.value = in.tv();
    if (!(flags & 0x20)) f.generation = r.bs();
    if (!(flags & 0x40)) f.halign = r.bs();
    if (!(flags & 0x80)) f.valign = r.bs();
    return f;
}

// The groups of the text subclass; the vertical alignment goes where the
// kind keeps it (73 after a second text marker, 74 for attributes).
void dwg_texts_put(DwgEntityIn& in, const DwgTextFields& f, uint64_t style)
{
    in.marker(u"AcDbText");
    in.thickness(f.thickness);
    // Both points are stored flat; the shared elevation becomes the z of each.
    in.point(10, {f.insert.x, f.insert.y, f.elevation});
    in.real(40, f.height);
    in.text(1, f.value);
    if (f.rotation != 0) in.degrees(50, f.rotation);
    if (f.width != 1) in.real(41, f.width);
    if (f.oblique != 0) in.degrees(51, f.oblique);
    in.name(7, style, "STYLE?");
    if (f.generation) in.integer(71, f.generation);
    if (f.halign) in.integer(72, f.halign);
    // With both alignments 0 the text hangs on its insertion point, so the second point is dropped
    // even if the record had one.
    if (f.has_align && (f.halign || f.valign)) in.point(11, {f.align.x, f.align.y, f.elevation});
    in.normal(f.normal);
}

// The vertical alignment has its own scope and code because it can lie outside the text subclass:
// 73 for texts, 74 for attributes. The other fields come from the first scope, and a missing group
// gives the field its default.
DwgTextFields dwg_texts_from_groups(const DwgEntityOut& out, const DwgScope& s, int valign_code, const DwgScope& vs)
{
    DwgTextFields f;
    const DwgPoint3 p = dwgScopePoint(s, 10);
    f.insert = {p.x, p.y};
    f.elevation = p.z;
    if (s.has(11)) {
        const DwgPoint3 a = dwgScopePoint(s, 11);
        f.align = {a.x, a.y};
        f.has_align = true;
    }
    if (s.has(210)) f.normal = dwgScopePoint(s, 210);
    f.thickness = s.real(39, 0);
    // The groups hold degrees and the structure radians: 45 becomes about 0.7854.
    f.oblique = s.real(51, 0) * kDwgTextsPi / 180;
    f.rotation = s.real(50, 0) * kDwgTextsPi / 180;
    f.height = s.real(40, 0);
    f.width = s.real(41, 1);
    f.value = s.text(1);
    f.generation = static_cast<int>(s.integer(71, 0));
    f.halign = static_cast<int>(s.integer(72, 0));
    f.valign = static_cast<int>(vs.integer(valign_code, 0));
    (void)out;
    return f;
}

void dwg_texts_write_fields(DwgEntityOut& out, const DwgTextFields& f)
{
    DwgBitWriter& d = out.d;
    if (!out.r2000()) {
        d.bd(f.elevation);
        d.rd2(f.insert);
        // The older layout has no way to leave the alignment point out, so the insertion point is
        // repeated to fill its place.
        d.rd2(f.has_align ? f.align : f.insert);
        d.bd3(f.normal);
        d.bd(f.thickness);
        d.bd(f.oblique);
        d.bd(f.rotation);
        d.bd(f.height);
        d.bd(f.width);
        d.tv(out.enc(f.value));
        d.bs(f.generation);
        d.bs(f.halign);
        d.bs(f.valign);
        return;
    }
    // Each bit set here drops one value below. A text that differs from the defaults only in its
    // rotation gets 0xF7, every bit but 0x08.
    int flags = 0;
    if (f.elevation == 0) flags |= 0x01;
    if (!f.has_align) flags |= 0x02;
    if (f.oblique == 0) flags |= 0x04;
    if (f.rotation == 0) flags |= 0x08;
    if (f.width == 1) flags |= 0x10;
    if (f.generation == 0) flags |= 0x20;
    if (f.halign == 0) flags |= 0x40;
    if (f.valign == 0) flags |= 0x80;
    d.rc(static_cast<uint8_t>(flags));
    if (!(flags & 0x01)) d.rd(f.elevation);
    d.rd2(f.insert);
    if (!(flags & 0x02)) {
        // The value comes first and its default second; the reader passes the same insertion point
        // as the default.
        d.dd(f.align.x, f.insert.x);
        d.dd(f.align.y, f.insert.y);
    }
    d.be(f.normal, out.v);
    d.bt(f.thickness, out.v);
    if (!(flags & 0x04)) d.rd(f.oblique);
    if (!(flags & 0x08)) d.rd(f.rotation);
    d.rd(f.height);
    if (!(flags & 0x10)) d.rd(f.width);
    d.tv(out.enc(f.value));
    if (!(flags & 0x20)) d.bs(f.generation);
    if (!(flags & 0x40)) d.bs(f.halign);
    if (!(flags & 0x80)) d.bs(f.valign);
}

uint64_t dwg_texts_style(const DwgEntityOut& out, const DwgScope& s)
{
    OdString name = s.text(7);
    // A text without a style name refers to the style Standard.
    if (name.empty()) name = u"Standard";
    return out.ctx.recordHandle("STYLE", name);
}

}  // namespace

void dwgReadTextEntity(DwgEntityIn& in, int type)
{
    DwgBitReader& r = in.r;
    DwgKitReadObject& o = in.o;
    if (type == 44) {
        o.dxf = "MTEXT";
        const DwgPoint3 p = r.bd3();
        const DwgPoint3 n = r.bd3();
        const DwgPoint3 x = r.bd3();
        const double width = r.bd();
        const double rect_height = in.r2007() ? r.bd() : 0;  // R2007: the box's height
        const double height = r.bd();
        const int attachment = r.bs();
        const int direction = r.bs();
        // The height of the extents comes before the width here, while the groups below put the
        // width, 42, before the height, 43.
        const double ext_height = r.bd();
        const double ext_width = r.bd();
        const OdString value = in.tv();
        int spacing_style = 1;
        double spacing = 1;
        if (in.r2000()) {
            spacing_style = r.bs();
            spacing = r.bd();
            // This bit is read only to keep the position in the stream; its value is not kept, and
            // the writer puts 0 there.
            r.b();
        }
        // R2004 and later: the background fill (its scale, colour and
        // transparency when on).
        int background = 0;
        double fill_scale = 1.5;
        DwgColor fill_color;
        int32_t fill_transparency = 0;
        if (in.r2004()) {
            background = r.bl();
            // Scale, colour and transparency are in the record only when bit 1 is set. Other
            // nonzero values are kept in group 90 alone.
            if (background & 1) {
                fill_scale = r.bd();
                fill_color = dwgReadColor2004(r);
                fill_transparency = r.bl();
            }
        }
        const uint64_t style = in.ref();
        in.marker(u"AcDbMText");
        in.point(10, p);
        in.real(40, height);
        in.real(41, width);
        if (rect_height != 0) in.real(46, rect_height);
        in.integer(71, attachment);
        in.integer(72, direction);
        size_t at = 0;
        // Long contents are cut into pieces of 250 characters in groups 3, and the rest goes into
        // group 1. 600 characters give two groups 3 and a last piece of 100, while exactly 250
        // stay whole in group 1. The offset never passes the size, so the unsigned subtraction
        // cannot wrap.
        while (value.size() - at > 250) {
            in.text(3, value.substr(at, 250));
            at += 250;
        }
        in.text(1, value.substr(at));
        in.name(7, style, "STYLE?");
        in.normal(n);
        in.point(11, x);
        in.real(42, ext_width);
        in.real(43, ext_height);
        if (in.r2000()) {
            in.integer(73, spacing_style);
            in.real(44, spacing);
        }
        if (background) {
            in.integer(90, background);
            if (background & 1) {
                in.integer(63, fill_color.index);
                if (fill_color.has_rgb) in.integer(421, static_cast<int64_t>(fill_color.rgb));
                in.real(45, fill_scale);
                in.integer(441, fill_transparency);
            }
        }
        return;
    }
    o.dxf = type == 1 ? "TEXT" : type == 2 ? "ATTRIB" : "ATTDEF";
    const DwgTextFields f = dwg_texts_read_fields(in);
    if (type == 1) {
        const uint64_t style = in.ref();
        dwg_texts_put(in, f, style);
        // The second marker is written even without a vertical alignment. The writer looks behind
        // it for group 73.
        in.marker(u"AcDbText");
        if (f.valign) in.integer(73, f.valign);
        return;
    }
    const OdString tag = in.tv();
    const int field_length = r.bs();
    const int flags = r.rc();
    // The release test comes first, so that in older files no bit is taken for the lock.
    const bool locked = in.r2007() && r.b();  // R2007: the position locked
    const OdString prompt = type == 3 ? in.tv() : OdString();
    const uint64_t style = in.ref();
    dwg_texts_put(in, f, style);
    in.marker(type == 2 ? u"AcDbAttribute" : u"AcDbAttributeDefinition");
    if (type == 3) in.text(3, prompt);
    in.text(2, tag);
    in.integer(70, flags);
    if (field_length) in.integer(73, field_length);
    // Group 73 already means the field length in these subclasses, so the vertical alignment moves
    // to 74.
    if (f.valign) in.integer(74, f.valign);
    if (locked) in.integer(280, 1);
}

bool dwgWriteTextEntity(DwgEntityOut& out, const std::string& dxf, int* type)
{
    DwgBitWriter& d = out.d;
    if (dxf == "MTEXT") {
        *type = 44;
        const DwgScope s = out.sc(u"AcDbMText");
        const double height = s.real(40, 0);
        d.bd3(dwgScopePoint(s, 10));
        d.bd3(s.has(210) ? dwgScopePoint(s, 210) : DwgPoint3{0, 0, 1});
        DwgPoint3 x{1, 0, 0};
        // A direction vector in group 11 takes precedence over the angle in group 50, and without
        // either the text runs along the x axis. An angle of 90 gives (0, 1, 0), up to rounding.
        if (s.has(11)) {
            x = dwgScopePoint(s, 11);
        } else if (s.has(50)) {
            const double a = s.real(50, 0) * kDwgTextsPi / 180;
            x = {std::cos(a), std::sin(a), 0};
        }
        d.bd3(x);
        d.bd(s.real(41, 0));
        if (out.r2007()) d.bd(s.real(46, 0));
        d.bd(height);
        d.bs(static_cast<int>(s.integer(71, 1)));
        d.bs(static_cast<int>(s.integer(72, 1)));
        // Missing extents are replaced by the text height and by the width of the box.
        d.bd(s.real(43, height));
        d.bd(s.real(42, s.real(41, 0)));
        // The cast is not checked: an entity with the name MTEXT has to be an OdDbMText.
        d.tv(out.enc(static_cast<const OdDbMText*>(out.e)->contents()));
        if (out.r2000()) {
            d.bs(static_cast<int>(s.integer(73, 1)));
            d.bd(s.real(44, 1));
            d.b(0);
        }
        if (out.r2004()) {
            const int background = static_cast<int>(s.integer(90, 0));
            d.bl(background);
            if (background & 1) {
                d.bd(s.real(45, 1.5));
                DwgColor c;
                c.index = static_cast<int>(s.integer(63, 256));
                if (s.has(421)) {
                    c.has_rgb = true;
                    // Keeps the lower 24 bits, the three colour bytes.
                    c.rgb = static_cast<uint32_t>(s.integer(421, 0)) & 0xFFFFFF;
                }
                dwgWriteColor2004(d, c);
                d.bl(static_cast<int32_t>(s.integer(441, 0)));
            }
        }
        out.hs.h(5, dwg_texts_style(out, s));
        return true;
    }
    if (dxf != "TEXT" && dxf != "ATTRIB" && dxf != "ATTDEF") return false;
    const DwgScope s = out.sc(u"AcDbText");
    if (dxf == "TEXT") {
        *type = 1;
        // The vertical alignment after the second text marker (or the first's).
        DwgScope vs = s;
        // Starts where the first text scope ends and takes the next marker, whatever its name. The
        // new scope runs to the following marker, to the extended data at group 1001 or to the end
        // of the entity.
        for (size_t i = s.end; i < out.e->groupCount(); ++i)
            if (out.e->group(i).code == 100) {
                vs = DwgScope{out.e, i + 1, out.e->groupCount()};
                for (size_t k = i + 1; k < out.e->groupCount(); ++k)
                    if (out.e->group(k).code == 100 || out.e->group(k).code == 1001) {
                        vs.end = k;
                        break;
                    }
                break;
            }
        // If that scope has no group 73, the value is looked up in the first one, and a text with
        // neither gets 0.
        if (!vs.has(73)) vs = s;
        dwg_texts_write_fields(out, dwg_texts_from_groups(out, s, 73, vs));
        out.hs.h(5, dwg_texts_style(out, s));
        return true;
    }
    const bool def = dxf == "ATTDEF";
    *type = def ? 3 : 2;
    const DwgScope a = out.sc(def ? u"AcDbAttributeDefinition" : u"AcDbAttribute");
    // The common fields come from the text subclass and only the vertical alignment from the
    // attribute's own.
    dwg_texts_write_fields(out, dwg_texts_from_groups(out, s, 74, a));
    d.tv(out.enc(a.text(2)));
    d.bs(static_cast<int>(a.integer(73, 0)));
    d.rc(static_cast<uint8_t>(a.integer(70, 0)));
    if (out.r2007()) d.b(a.integer(280, 0) != 0);
    // The prompt exists only in definitions and comes last in the data; the reader asks for it
    // under the same condition.
    if (def) d.tv(out.enc(a.text(3)));
    out.hs.h(5, dwg_texts_style(out, s));
    return true;
}
