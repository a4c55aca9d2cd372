/*
 * Walks a database from its header through the tables, blocks and layouts and appends line after
 * line to a single string. kitDump fixes the order of the lines, and the helpers append to the
 * string they are given. An entity's line starts with common properties that have defaults;
 * kit_dump_attrs then adds the listed attributes the object has a group for, and the text of an
 * MTEXT or the vertices of an LWPOLYLINE. Coordinates are printed as stored, without a turn from
 * object to world coordinates.
 */
#include "engine/exchange/kit_dump.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdio>
#include <string_view>

#include "engine/exchange/kit_database.h"

namespace {

enum class KitDumpKind { kPoint, kReal, kInt, kText };

// One printed attribute; a row applies where its type equals the object's DXF name. The kind has
// to fit the value kind of the code, because integer() falls back on its default for a group that
// holds a real: a kInt row for code 40 would not show a radius of 2.5.
struct KitDumpAttr {
    const char* type;  // DXF name ("*" every entity)
    const char* name;  // the oracle's attribute name
    int code;
    KitDumpKind kind;
};

// The attributes dumped per DXF type, in this order.
const KitDumpAttr kKitDumpAttrs[] = {
    {"LINE", "start", 10, KitDumpKind::kPoint},
    {"LINE", "end", 11, KitDumpKind::kPoint},
    {"LINE", "thickness", 39, KitDumpKind::kReal},
    {"POINT", "location", 10, KitDumpKind::kPoint},
    {"CIRCLE", "center", 10, KitDumpKind::kPoint},
    {"CIRCLE", "radius", 40, KitDumpKind::kReal},
    {"ARC", "center", 10, KitDumpKind::kPoint},
    {"ARC", "radius", 40, KitDumpKind::kReal},
    {"ARC", "start_angle", 50, KitDumpKind::kReal},
    {"ARC", "end_angle", 51, KitDumpKind::kReal},
    {"ELLIPSE", "center", 10, KitDumpKind::kPoint},
    {"ELLIPSE", "major_axis", 11, KitDumpKind::kPoint},
    {"ELLIPSE", "ratio", 40, KitDumpKind::kReal},
    {"ELLIPSE", "start_param", 41, KitDumpKind::kReal},
    {"ELLIPSE", "end_param", 42, KitDumpKind::kReal},
    {"TEXT", "text", 1, KitDumpKind::kText},
    {"TEXT", "insert", 10, KitDumpKind::kPoint},
    {"TEXT", "align_point", 11, KitDumpKind::kPoint},
    {"TEXT", "height", 40, KitDumpKind::kReal},
    {"TEXT", "rotation", 50, KitDumpKind::kReal},
    {"TEXT", "style", 7, KitDumpKind::kText},
    {"TEXT", "halign", 72, KitDumpKind::kInt},
    {"TEXT", "valign", 73, KitDumpKind::kInt},
    {"ATTDEF", "text", 1, KitDumpKind::kText},
    {"ATTDEF", "tag", 2, KitDumpKind::kText},
    {"ATTDEF", "prompt", 3, KitDumpKind::kText},
    {"ATTDEF", "insert", 10, KitDumpKind::kPoint},
    {"ATTDEF", "height", 40, KitDumpKind::kReal},
    {"ATTRIB", "text", 1, KitDumpKind::kText},
    {"ATTRIB", "tag", 2, KitDumpKind::kText},
    {"ATTRIB", "insert", 10, KitDumpKind::kPoint},
    {"ATTRIB", "height", 40, KitDumpKind::kReal},
    {"MTEXT", "insert", 10, KitDumpKind::kPoint},
    {"MTEXT", "char_height", 40, KitDumpKind::kReal},
    {"MTEXT", "width", 41, KitDumpKind::kReal},
    {"MTEXT", "attachment_point", 71, KitDumpKind::kInt},
    {"LWPOLYLINE", "flags", 70, KitDumpKind::kInt},
    {"LWPOLYLINE", "elevation", 38, KitDumpKind::kReal},
    {"POLYLINE", "flags", 70, KitDumpKind::kInt},
    {"VERTEX", "location", 10, KitDumpKind::kPoint},
    {"VERTEX", "bulge", 42, KitDumpKind::kReal},
    {"VERTEX", "flags", 70, KitDumpKind::kInt},
    {"INSERT", "name", 2, KitDumpKind::kText},
    {"INSERT", "insert", 10, KitDumpKind::kPoint},
    {"INSERT", "xscale", 41, KitDumpKind::kReal},
    {"INSERT", "yscale", 42, KitDumpKind::kReal},
    {"INSERT", "rotation", 50, KitDumpKind::kReal},
    {"INSERT", "column_count", 70, KitDumpKind::kInt},
    {"INSERT", "row_count", 71, KitDumpKind::kInt},
    {"SOLID", "vtx0", 10, KitDumpKind::kPoint},
    {"SOLID", "vtx1", 11, KitDumpKind::kPoint},
    {"SOLID", "vtx2", 12, KitDumpKind::kPoint},
    {"SOLID", "vtx3", 13, KitDumpKind::kPoint},
    {"TRACE", "vtx0", 10, KitDumpKind::kPoint},
    {"TRACE", "vtx1", 11, KitDumpKind::kPoint},
    {"TRACE", "vtx2", 12, KitDumpKind::kPoint},
    {"TRACE", "vtx3", 13, KitDumpKind::kPoint},
    {"3DFACE", "vtx0", 10, KitDumpKind::kPoint},
    {"3DFACE", "vtx1", 11, KitDumpKind::kPoint},
    {"3DFACE", "vtx2", 12, KitDumpKind::kPoint},
    {"3DFACE", "vtx3", 13, KitDumpKind::kPoint},
    {"DIMENSION", "geometry", 2, KitDumpKind::kText},
    {"DIMENSION", "dimstyle", 3, KitDumpKind::kText},
    {"DIMENSION", "defpoint", 10, KitDumpKind::kPoint},
    {"DIMENSION", "text_midpoint", 11, KitDumpKind::kPoint},
    {"DIMENSION", "dimtype", 70, KitDumpKind::kInt},
    {"HATCH", "pattern_name", 2, KitDumpKind::kText},
    {"HATCH", "solid_fill", 70, KitDumpKind::kInt},
    {"SPLINE", "degree", 71, KitDumpKind::kInt},
    {"SPLINE", "flags", 70, KitDumpKind::kInt},
    {"VIEWPORT", "center", 10, KitDumpKind::kPoint},
    {"VIEWPORT", "width", 40, KitDumpKind::kReal},
    {"VIEWPORT", "height", 41, KitDumpKind::kReal},
    {"VIEWPORT", "status", 68, KitDumpKind::kInt},
    {"IMAGE", "insert", 10, KitDumpKind::kPoint},
    {"LEADER", "dimstyle", 3, KitDumpKind::kText},
    {"LAYER", "color", 62, KitDumpKind::kInt},
    {"LAYER", "linetype", 6, KitDumpKind::kText},
    {"LAYER", "flags", 70, KitDumpKind::kInt},
    {"LAYER", "lineweight", 370, KitDumpKind::kInt},
    {"LAYER", "true_color", 420, KitDumpKind::kInt},
    {"LTYPE", "description", 3, KitDumpKind::kText},
    {"STYLE", "font", 3, KitDumpKind::kText},
    {"STYLE", "bigfont", 4, KitDumpKind::kText},
    {"STYLE", "height", 40, KitDumpKind::kReal},
    {"STYLE", "width", 41, KitDumpKind::kReal},
};

void kit_dump_number(std::string& out, double v)
{
    // Minus zero compares equal to zero, so the assignment replaces it by plus zero. A tiny
    // negative such as -1e-15 is not zero and keeps its sign.
    if (v == 0) v = 0;  // no "-0"
    char buf[40];
    // Twelve significant digits hide the last bits of rounding: 0.1 + 0.2 is printed as 0.3.
    std::snprintf(buf, sizeof buf, "%.12g", v);
    out += buf;
}

void kit_dump_attrs(std::string& out, const OdDbObject* o, std::string_view type)
{
    // The rows set the order of the output, whatever order the object's groups have, so moving a
    // row changes the dump.
    for (const KitDumpAttr& a : kKitDumpAttrs) {
        if (type != a.type) continue;
        const KitGroup* g = o->find(a.code);
        // An absent group leaves its attribute out altogether, which tells a missing value from
        // one stored as 0.
        if (!g) continue;
        out += ' ';
        out += a.name;
        out += '=';
        switch (a.kind) {
        case KitDumpKind::kPoint: {
            // point() takes y and z from the groups right behind x, and a missing one is printed
            // as 0: a 10 of 3 followed by a 20 of 4 and no 30 gives 3,4,0.
            const OdGePoint3d p = o->point(a.code);
            kit_dump_number(out, p.x);
            out += ',';
            kit_dump_number(out, p.y);
            out += ',';
            kit_dump_number(out, p.z);
            break;
        }
        case KitDumpKind::kReal: kit_dump_number(out, o->real(a.code)); break;
        case KitDumpKind::kInt: out += std::to_string(o->integer(a.code)); break;
        case KitDumpKind::kText: out += kitUtf8(o->text(a.code)); break;
        }
    }
    // The text of an MTEXT may be spread over several groups, which contents() joins; a table row
    // for code 1 would give only the last piece.
    if (type == "MTEXT") {
        out += " text=";
        out += kitUtf8(static_cast<const OdDbMText*>(o)->contents());
    }
    if (type == "LWPOLYLINE") {
        const auto* p = kitCast<OdDbPolyline>(o);
        out += " points=";
        for (size_t i = 0, n = p->numVerts(); i < n; ++i) {
            // Code 10 repeats for each vertex, and i picks the ith of them. This is the stored x
            // and y, not vertexAt(), which sets the elevation and turns the point into world
            // coordinates. Two vertices with a half circle starting at the first give 0,0,1;5,0,0.
            const OdGePoint3d v = p->point(10, {}, static_cast<int>(i));
            if (i) out += ';';
            kit_dump_number(out, v.x);
            out += ',';
            kit_dump_number(out, v.y);
            out += ',';
            kit_dump_number(out, p->bulgeAt(i));
        }
    }
}

// The indent alone shows whether an entity stands directly in a block or belongs to the entity
// above it.
void kit_dump_entity(std::string& out, const OdDbEntity* e, const char* indent)
{
    const std::string& type = e->dxfName();
    char head[64];
    std::snprintf(head, sizeof head, "%s%s %llX", indent, type.c_str(),
                  static_cast<unsigned long long>(e->handle()));
    out += head;
    out += " layer=" + kitUtf8(e->layer());
    // These properties are read as groups with the dump's own defaults, not through colorIndex()
    // and linetype(). A colour of 300 is printed as 300, where colorIndex() would answer 256, and
    // an absent line type reads BYLAYER, not ByLayer.
    out += " color=" + std::to_string(e->integer(62, 256));
    out += " linetype=" + kitUtf8(e->text(6, u"BYLAYER"));
    out += " lineweight=" + std::to_string(e->integer(370, -1));
    // Printed only when the group exists, since a default of 0 would look like a stored black.
    if (e->find(420)) out += " true_color=" + std::to_string(e->integer(420));
    kit_dump_attrs(out, e, type);
    out += '\n';
}

}  // namespace

std::string kitDump(const OdDbDatabase& db)
{
    std::string out = "HEADER $ACADVER=" + db.version() + "\n";
    for (const OdDbSymbolTable* t : db.tables()) {
        const std::string tname = kitUtf8(t->tableName());
        // Block records are left to the loop over blocks() below, which puts each one's entities
        // after it; here they would appear a second time.
        if (tname == "BLOCK_RECORD") continue;
        for (const OdDbSymbolTableRecord* r : t->records()) {
            out += r->dxfName() + " name=" + kitUtf8(r->getName());
            // A record type without rows in the table, such as DIMSTYLE, gives its name alone.
            kit_dump_attrs(out, r, r->dxfName());
            out += '\n';
        }
    }
    for (const OdDbBlockTableRecord* b : db.blocks()) {
        out += "BLOCK_RECORD name=" + kitUtf8(b->getName()) + "\n";
        for (const OdDbEntity* e : b->entities()) {
            kit_dump_entity(out, e, "  ");
            // This goes one level down: a sub-entity is not asked for sub-entities of its own.
            for (const OdDbEntity* s : db.subEntities(e)) kit_dump_entity(out, s, "    ");
        }
    }
    // The layouts by tab order, then name.
    std::vector<const OdDbLayout*> layouts;
    for (const OdDbObject* o : db.objects())
        if (const auto* layout = kitCast<OdDbLayout>(o)) layouts.push_back(layout);
    // The sort is stable, so layouts equal in both tab order and name stay in file order and the
    // dump comes out the same each time.
    std::stable_sort(layouts.begin(), layouts.end(), [](const OdDbLayout* a, const OdDbLayout* b) {
        if (a->getTabOrder() != b->getTabOrder()) return a->getTabOrder() < b->getTabOrder();
        return a->getLayoutName() < b->getLayoutName();
    });
    for (const OdDbLayout* layout : layouts) {
        out += "LAYOUT name=" + kitUtf8(layout->getLayoutName());
        out += " taborder=" + std::to_string(layout->getTabOrder());
        const auto* br = kitCast<OdDbBlockTableRecord>(layout->getBlockTableRecordId().openObject());
        // A layout whose block handle leads to no block table record keeps its line, without the
        // block part.
        if (br) out += " block=" + kitUtf8(br->getName());
        out += '\n';
    }
    return out;
}
