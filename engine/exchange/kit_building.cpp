/*
 * Makes drawing objects and edits them as runs of DXF groups, which lie one after another in a
 * group list shared by the whole database. A new object is copied from a skeleton of default
 * groups, then owned and listed by kitAddRecord, kitAppendEntity or kitAddObject, and changed by
 * setters that find a group inside a named subclass and replace it or insert it. An insertion can
 * move a run to the end of the shared list, so code here holds indexes into a run and looks
 * positions up again after edits. Setters that convert world points use the normal the object has
 * at that moment, so the normal has to be set first.
 */
#include "engine/exchange/kit_building.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"
#include "engine/exchange/kit_palette.h"

namespace {

// Degrees in one radian. Angle setters that take radians multiply by it where the DXF group holds
// degrees.
constexpr double kKitBuildDegrees = 180.0 / 3.14159265358979323846;

// --- Editing an object's run of groups ---

std::vector<KitGroup>& kit_build_arena(OdDbObject* o) { return o->database()->kitGroups(); }

// Puts a group at index i of the object's run (the run moves to the
// arena's end first unless it is there already).
void kit_build_insert(OdDbObject* o, size_t i, const KitGroup& g)
{
    auto& groups = kit_build_arena(o);
    const size_t first = o->kitFirst(), count = o->groupCount();
    // Only a run that ends where the arena ends can grow without pushing into the groups of
    // another object. Other runs are copied to the end first, and the old copy stays behind
    // unused.
    if (first + count != groups.size()) {
        const auto fresh = static_cast<uint32_t>(groups.size());
        // The room for the copy and the new group is taken beforehand, so that the push_back calls
        // below do not reallocate while they read from the same vector.
        groups.reserve(groups.size() + count + 1);
        for (size_t k = 0; k < count; ++k) groups.push_back(groups[first + k]);
        o->kitSetRun(fresh, static_cast<uint32_t>(count));
    }
    // The run is now the last one, so the insertion shifts this object's own groups and leaves the
    // positions of other runs alone.
    groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(o->kitFirst() + i), g);
    o->kitSetRun(o->kitFirst(), static_cast<uint32_t>(count + 1));
}

// Takes out the groups [i, i + n) of the run (in place: the run shrinks).
void kit_build_erase(OdDbObject* o, size_t i, size_t n)
{
    auto& groups = kit_build_arena(o);
    const size_t first = o->kitFirst(), count = o->groupCount();
    // Moves the groups after the gap down by n. With a run of 6, i = 1 and n = 2, the groups 3, 4
    // and 5 land at 1, 2 and 3, and the run becomes 4 long.
    for (size_t k = i + n; k < count; ++k) groups[first + k - n] = groups[first + k];
    o->kitSetRun(static_cast<uint32_t>(first), static_cast<uint32_t>(count - n));
    // A run at the arena's end gives its freed groups back. In the middle the n leftover groups
    // stay, because cutting them out would shift the runs behind.
    if (first + count == groups.size()) groups.resize(groups.size() - n);
}

// The group is value-initialised, so the fields that a real group does not use are zero.
KitGroup kit_build_real(int code, double v)
{
    KitGroup g{};
    g.code = code;
    g.real = v;
    return g;
}
// The counterpart of kit_build_real for codes whose kind is integer; the value stands in the field
// named integer.
KitGroup kit_build_int(int code, int64_t v)
{
    KitGroup g{};
    g.code = code;
    g.integer = v;
    return g;
}
// A text group does not hold its characters: it holds an offset into the database's text arena and
// a length in UTF-16 units. Making one therefore writes to the database, unless a shared text is
// found.
KitGroup kit_build_text(OdDbDatabase* db, int code, const OdString& s)
{
    KitGroup g{};
    g.code = code;
    // Names many objects share are kept once.
    const bool shared = s.size() <= 64 && (code == 100 || code == 8 || code == 6 || code == 7 || code == 2 || code == 3);
    // Sharing is limited to short texts of name-like codes (layer, linetype, style, subclass
    // marker and so on). Other texts get a place of their own.
    g.text = shared ? db->kitSharedText(s) : db->kitAddText(s);
    g.size = static_cast<uint32_t>(s.size());
    return g;
}
// A handle group: the handle in upper-case hexadecimal digits.
KitGroup kit_build_handle(OdDbDatabase* db, int code, uint64_t h)
{
    // Sixteen digits hold a 64-bit value. They come out lowest first and are turned round below:
    // 0x1F gives F, 1 and then the text "1F".
    char16_t digits[16];
    size_t n = 0;
    // The test stands at the end so that handle 0 still gives one digit, "0", the null handle.
    do {
        const unsigned d = static_cast<unsigned>(h & 15);
        digits[n++] = static_cast<char16_t>(d < 10 ? u'0' + d : u'A' + d - 10);
        h >>= 4;
    } while (h != 0);
    OdString text(n, u'0');
    for (size_t k = 0; k < n; ++k) text[k] = digits[n - 1 - k];
    return kit_build_text(db, code, text);
}

// The groups [begin, end) of the subclass of the marker: after its 100
// group up to the next 100 group or the extended data.  A null marker
// names the object's own first subclass after AcDbEntity; a marker the
// object lacks names everything before the extended data.
struct KitBuildRange {
    // Indexes within the object's run, not within the arena, so they stay right when the run
    // moves. An insertion or removal inside the range makes end out of date.
    size_t begin, end;
};

// The text of a text group as it stands in the database's arena.
std::u16string_view kit_build_text_of(const OdDbObject* o, const KitGroup& g)
{
    // An offset past the end of the arena gives an empty view instead of an exception from substr.
    // The view is good until the text arena changes.
    const OdString& arena = o->database()->kitText();
    return g.text <= arena.size() ? std::u16string_view(arena).substr(g.text, g.size) : std::u16string_view();
}

// Occurrence skips that many matches: 1 finds the second AcDbText subclass of a TEXT. A found
// range begins at 1 or later, since it starts after its marker, so a begin of 0 tells the caller
// that nothing matched.
KitBuildRange kit_build_range(const OdDbObject* o, const char16_t* marker, int occurrence = 0)
{
    const size_t n = o->groupCount();
    const KitGroup* groups = n ? &o->group(0) : nullptr;
    const std::u16string_view wanted = marker ? std::u16string_view(marker) : std::u16string_view();
    // One pass: the markers up to the extended data (1001).
    size_t k = 0;
    // The scan stops at the extended data, so a setter that misses its marker still inserts before
    // the 1001 group.
    for (; k < n && groups[k].code != 1001; ++k) {
        const KitGroup& g = groups[k];
        if (g.code != 100) continue;
        const std::u16string_view name = kit_build_text_of(o, g);
        // Without a marker the two general subclasses are passed over, so that occurrence 0 is the
        // first one that belongs to the kind of object itself.
        const bool hit = marker ? name == wanted : name != u"AcDbEntity" && name != u"AcDbSymbolTableRecord";
        if (!hit || occurrence-- > 0) continue;
        size_t e = k + 1;
        while (e < n && groups[e].code != 100 && groups[e].code != 1001) ++e;
        return {k + 1, e};
    }
    // No match: the range covers the groups before the extended data, and its end is still a fit
    // place to insert.
    return {0, k};
}

// The index of the first group of the code in the range, or npos.
size_t kit_build_find(const OdDbObject* o, KitBuildRange r, int code)
{
    // The order in the run decides when a code is repeated: the first one in the range wins.
    for (size_t k = r.begin; k < r.end; ++k)
        if (o->group(k).code == code) return k;
    return std::string::npos;
}

// The reference points into the shared arena and can dangle after the next insertion for whichever
// object. Use it at once and do not keep it.
KitGroup& kit_build_group_at(OdDbObject* o, size_t i) { return kit_build_arena(o)[o->kitFirst() + i]; }

// The kit's setters must not leak std::bad_alloc.
template <class F>
void kit_build_guard(F&& f)
{
    // Only std::bad_alloc is translated. An OdError thrown inside passes through unchanged, so
    // guarded calls may be nested.
    try {
        f();
    } catch (const std::bad_alloc&) {
        throw OdError(eOutOfMemory);
    }
}

// The base of the single-value setters: it replaces the first group of that code in the subclass,
// or adds one at the subclass's end. A repeated code keeps its later groups.
void kit_build_set(OdDbObject* o, const char16_t* marker, const KitGroup& g, int occurrence = 0)
{
    kit_build_guard([&] {
        const KitBuildRange r = kit_build_range(o, marker, occurrence);
        const size_t at = kit_build_find(o, r, g.code);
        if (at != std::string::npos) kit_build_group_at(o, at) = g;
        else kit_build_insert(o, r.end, g);
    });
}

std::string kit_build_hex(uint64_t h)
{
    // 24 bytes hold the 16 digits of a 64-bit value and the closing zero. The digits match those
    // of kit_build_handle, for callers that pass a handle on as text.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(h));
    return buf;
}

// --- Skeletons: the groups a new object starts with ---
//
// "code value" items split by '|'; "Pnn" stands for the point nn (x, y, z
// all 0).  Entities start with their handle, owner, the entity subclass and
// layer "0"; records with handle, owner and the record subclass.

const char kKitBuildEntityHead[] = "5 0|330 0|100 AcDbEntity|8 0|";
// The handle group comes first in the heads. kit_build_make relies on this when it writes the new
// handle into the first group of the run.
const char kKitBuildRecordHead[] = "5 0|330 0|100 AcDbSymbolTableRecord|";
// Objects outside the tables and blocks have no common subclass, so their head holds just the
// handle and the owner.
const char kKitBuildObjectHead[] = "5 0|330 0|";

// One row per class: how to recognise it, its DXF type name, and the two specs that are parsed one
// after the other into its starting groups.
struct KitBuildSkeleton {
    OdRxClass* (*desc)();
    const char* dxf;
    const char* head;
    const char* groups;
};

// The index of a row is also its form number in the database's cache of parsed skeletons. An item
// such as "1 " has nothing after the space and gives an empty text group, which holds the place
// for a setter to fill in the right order. Each class listed here also needs an entry in
// kit_build_new_of.
const KitBuildSkeleton kKitBuildSkeletons[] = {
    {&OdDbPoint::desc, "POINT", kKitBuildEntityHead, "100 AcDbPoint|P10"},
    {&OdDbLine::desc, "LINE", kKitBuildEntityHead, "100 AcDbLine|P10|P11"},
    {&OdDbCircle::desc, "CIRCLE", kKitBuildEntityHead, "100 AcDbCircle|P10|40 1"},
    {&OdDbArc::desc, "ARC", kKitBuildEntityHead, "100 AcDbCircle|P10|40 1|100 AcDbArc|50 0|51 0"},
    {&OdDbEllipse::desc, "ELLIPSE", kKitBuildEntityHead,
     "100 AcDbEllipse|P10|11 1|21 0|31 0|210 0|220 0|230 1|40 1|41 0|42 6.283185307179586"},
    {&OdDbText::desc, "TEXT", kKitBuildEntityHead, "100 AcDbText|P10|40 1|1 |100 AcDbText"},
    {&OdDbAttributeDefinition::desc, "ATTDEF", kKitBuildEntityHead,
     "100 AcDbText|P10|40 1|1 |100 AcDbAttributeDefinition|3 |2 |70 0"},
    {&OdDbAttribute::desc, "ATTRIB", kKitBuildEntityHead, "100 AcDbText|P10|40 1|1 |100 AcDbAttribute|2 |70 0"},
    {&OdDbMText::desc, "MTEXT", kKitBuildEntityHead, "100 AcDbMText|P10|40 1|41 0|71 1|72 1|1 "},
    {&OdDbPolyline::desc, "LWPOLYLINE", kKitBuildEntityHead, "100 AcDbPolyline|90 0|70 0"},
    {&OdDb2dPolyline::desc, "POLYLINE", kKitBuildEntityHead, "100 AcDb2dPolyline|66 1|P10|70 0"},
    {&OdDb3dPolyline::desc, "POLYLINE", kKitBuildEntityHead, "100 AcDb3dPolyline|66 1|P10|70 8"},
    {&OdDbSpline::desc, "SPLINE", kKitBuildEntityHead,
     "100 AcDbSpline|210 0|220 0|230 1|70 8|71 3|72 0|73 0|74 0|42 0.0000000001|43 0.0000000001|44 0.0000000001"},
    {&OdDbSolid::desc, "SOLID", kKitBuildEntityHead, "100 AcDbTrace|P10|P11|P12|P13"},
    {&OdDbTrace::desc, "TRACE", kKitBuildEntityHead, "100 AcDbTrace|P10|P11|P12|P13"},
    {&OdDbFace::desc, "3DFACE", kKitBuildEntityHead, "100 AcDbFace|P10|P11|P12|P13"},
    {&OdDbBlockReference::desc, "INSERT", kKitBuildEntityHead, "100 AcDbBlockReference|2 |P10"},
    {&OdDbMInsertBlock::desc, "INSERT", kKitBuildEntityHead, "100 AcDbBlockReference|2 |P10|70 1|71 1"},
    {&OdDbLeader::desc, "LEADER", kKitBuildEntityHead,
     "100 AcDbLeader|3 Standard|71 1|72 0|73 3|74 1|75 0|40 0|41 0|76 0"},
    {&OdDbRotatedDimension::desc, "DIMENSION", kKitBuildEntityHead,
     "100 AcDbDimension|2 |P10|P11|70 0|1 |3 Standard|100 AcDbAlignedDimension|P13|P14|50 0|100 AcDbRotatedDimension"},
    {&OdDbAlignedDimension::desc, "DIMENSION", kKitBuildEntityHead,
     "100 AcDbDimension|2 |P10|P11|70 1|1 |3 Standard|100 AcDbAlignedDimension|P13|P14"},
    {&OdDb2LineAngularDimension::desc, "DIMENSION", kKitBuildEntityHead,
     "100 AcDbDimension|2 |P10|P11|70 2|1 |3 Standard|100 AcDb2LineAngularDimension|P13|P14|P15|P16"},
    {&OdDbDiametricDimension::desc, "DIMENSION", kKitBuildEntityHead,
     "100 AcDbDimension|2 |P10|P11|70 3|1 |3 Standard|100 AcDbDiametricDimension|P15|40 0"},
    {&OdDbRadialDimension::desc, "DIMENSION", kKitBuildEntityHead,
     "100 AcDbDimension|2 |P10|P11|70 4|1 |3 Standard|100 AcDbRadialDimension|P15|40 0"},
    {&OdDb3PointAngularDimension::desc, "DIMENSION", kKitBuildEntityHead,
     "100 AcDbDimension|2 |P10|P11|70 5|1 |3 Standard|100 AcDb3PointAngularDimension|P13|P14|P15"},
    {&OdDbOrdinateDimension::desc, "DIMENSION", kKitBuildEntityHead,
     "100 AcDbDimension|2 |P10|P11|70 6|1 |3 Standard|100 AcDbOrdinateDimension|P13|P14"},
    {&OdDbHatch::desc, "HATCH", kKitBuildEntityHead,
     "100 AcDbHatch|P10|210 0|220 0|230 1|2 SOLID|70 1|71 0|91 0|75 0|76 1|98 0"},
    {&OdDbViewport::desc, "VIEWPORT", kKitBuildEntityHead,
     "100 AcDbViewport|P10|40 0|41 0|68 1|69 2|12 0|22 0|13 0|23 0|14 10|24 10|15 10|25 10|16 0|26 0|36 1|"
     "17 0|27 0|37 0|42 50|43 0|44 0|45 1|50 0|51 0|72 1000|90 32864|1 |281 0|71 1|74 0|"
     "110 0|120 0|130 0|111 1|121 0|131 0|112 0|122 1|132 0|79 0|146 0"},
    {&OdDbRasterImage::desc, "IMAGE", kKitBuildEntityHead,
     "100 AcDbRasterImage|90 0|P10|11 1|21 0|31 0|12 0|22 1|32 0|13 1|23 1|340 0|70 7|280 0|281 50|282 50|"
     "283 0|360 0|71 1|91 2|14 -0.5|24 -0.5|14 0.5|24 0.5"},
    {&OdDbLayerTableRecord::desc, "LAYER", kKitBuildRecordHead, "100 AcDbLayerTableRecord|2 |70 0|62 7|6 Continuous"},
    {&OdDbLinetypeTableRecord::desc, "LTYPE", kKitBuildRecordHead,
     "100 AcDbLinetypeTableRecord|2 |70 0|3 |72 65|73 0|40 0"},
    {&OdDbTextStyleTableRecord::desc, "STYLE", kKitBuildRecordHead,
     "100 AcDbTextStyleTableRecord|2 |70 0|40 0|41 1|50 0|71 0|42 2.5|3 txt|4 "},
    {&OdDbDimStyleTableRecord::desc, "DIMSTYLE", "105 0|330 0|100 AcDbSymbolTableRecord|",
     "100 AcDbDimStyleTableRecord|2 |70 0"},
    {&OdDbRegAppTableRecord::desc, "APPID", kKitBuildRecordHead, "100 AcDbRegAppTableRecord|2 |70 0"},
    {&OdDbBlockTableRecord::desc, "BLOCK_RECORD", kKitBuildRecordHead, "100 AcDbBlockTableRecord|2 "},
    {&OdDbDictionary::desc, "DICTIONARY", kKitBuildObjectHead, "100 AcDbDictionary|281 1"},
    {&OdDbRasterImageDef::desc, "IMAGEDEF", kKitBuildObjectHead,
     "100 AcDbRasterImageDef|90 0|1 |10 1|20 1|11 1|21 1|280 1|281 0"},
    {&OdDbRasterVariables::desc, "RASTERVARIABLES", kKitBuildObjectHead, "100 AcDbRasterVariables|90 0|70 0|71 1|72 0"},
    {&OdDbLayout::desc, "LAYOUT", kKitBuildObjectHead,
     "100 AcDbPlotSettings|1 |2 none_device|4 ISO_A3_(420.00_x_297.00_MM)|6 |40 7.5|41 20|42 7.5|43 20|44 420|"
     "45 297|46 0|47 0|48 0|49 0|140 0|141 0|142 1|143 1|70 688|72 1|73 0|74 5|7 |75 16|147 1|148 0|149 0|"
     "100 AcDbLayout|1 |70 1|71 1|10 0|20 0|11 420|21 297|12 0|22 0|32 0|14 0|24 0|34 0|15 0|25 0|35 0|146 0|"
     "13 0|23 0|33 0|16 1|26 0|36 0|17 0|27 1|37 0|76 0|330 0"},
};

// Flag bit 32 or 64 in the two specs below marks the kind of vertex. kitAppendVertex writes the
// flags again with the same bit, so the two places have to agree.
const char kKitBuildVertex2d[] = "100 AcDbVertex|100 AcDb2dVertex|P10|70 0";
const char kKitBuildVertex3d[] = "100 AcDbVertex|100 AcDb3dPolylineVertex|P10|70 32";
const char kKitBuildVertexMesh[] = "100 AcDbVertex|100 AcDbPolygonMeshVertex|P10|70 64";
// This spec and the two after it contain their own head, so kit_build_make gets them as the head
// with an empty string for the groups.
const char kKitBuildBlockBegin[] = "5 0|330 0|100 AcDbEntity|8 0|100 AcDbBlockBegin|2 |70 0|P10|3 |1 ";
const char kKitBuildBlockEnd[] = "5 0|330 0|100 AcDbEntity|8 0|100 AcDbBlockEnd";
const char kKitBuildSeqEnd[] = "5 0|330 0|100 AcDbEntity|8 0";

// The forms the kit makes objects of, by number: the skeletons' rows, then
// these.
enum KitBuildExtraForm : size_t {
    // Numbering goes on where the skeleton rows end, so the two kinds of forms cannot share a
    // cache slot. The last name is the number of slots.
    kKitBuildFormVertex2d = std::size(kKitBuildSkeletons),
    kKitBuildFormVertex3d,
    kKitBuildFormVertexMesh,
    kKitBuildFormBlockBegin,
    kKitBuildFormBlockEnd,
    kKitBuildFormSeqEnd,
    kKitBuildFormCount
};

// Reads a spec into groups. "100 AcDbLine|P10" gives the text group 100 and the reals 10, 20 and
// 30 with value 0. The kind of the code decides which field is filled, and texts are written to
// the database's text arena.
void kit_build_parse(OdDbDatabase& db, const char* spec, std::vector<KitGroup>& out)
{
    const char* p = spec;
    while (*p) {
        const char* end = std::strchr(p, '|');
        const std::string item = end ? std::string(p, end) : std::string(p);
        p = end ? end + 1 : p + item.size();
        // Two bars in a row or an empty spec add no group.
        if (item.empty()) continue;
        if (item[0] == 'P') {
            // A point's y and z codes are its x code plus 10 and plus 20, so P11 stands for 11, 21
            // and 31.
            const int x = std::atoi(item.c_str() + 1);
            out.push_back(kit_build_real(x, 0));
            out.push_back(kit_build_real(x + 10, 0));
            out.push_back(kit_build_real(x + 20, 0));
            continue;
        }
        // Only the first space separates code and value, so a value may contain spaces of its own.
        const size_t space = item.find(' ');
        const int code = std::atoi(item.substr(0, space).c_str());
        const std::string value = space == std::string::npos ? std::string() : item.substr(space + 1);
        switch (kitGroupKind(code)) {
        case KitGroupKind::kReal: out.push_back(kit_build_real(code, std::strtod(value.c_str(), nullptr))); break;
        case KitGroupKind::kInteger: out.push_back(kit_build_int(code, std::strtoll(value.c_str(), nullptr, 10))); break;
        case KitGroupKind::kText: out.push_back(kit_build_text(&db, code, kitUtf16(value))); break;
        }
    }
}

// A new object of the form (its skeleton: the head's groups, then its
// own), with a handle of the database's seed written into its handle
// group.  The skeleton is parsed once per database: its texts are written
// once and shared by every object made of it (a setter gives an object a
// text of its own).
OdDbObject* kit_build_make(OdDbDatabase& db, OdDbObject* fresh, size_t form, const char* dxf, const char* head,
                           const char* groups)
{
    // Takes ownership at once, so that the object is freed if something below throws.
    std::unique_ptr<OdDbObject> owned(fresh);
    auto& forms = db.kitForms();
    // The cache is sized at the first object made in this database. The size covers the skeleton
    // rows and the extra forms together.
    if (forms.size() < kKitBuildFormCount) forms.resize(kKitBuildFormCount);
    OdDbDatabase::KitForm& f = forms[form];
    // The flag is set last. If parsing throws halfway, the form still counts as unmade and is
    // parsed again the next time.
    if (!f.made) {
        std::vector<KitGroup> gs;
        kit_build_parse(db, head, gs);
        kit_build_parse(db, groups, gs);
        f.groups = std::move(gs);
        f.type = db.kitTypeIndex(dxf);
        f.made = true;
    }
    auto& arena = db.kitGroups();
    const auto first = static_cast<uint32_t>(arena.size());
    // The groups are copied, so a setter on one object does not touch the skeleton or the other
    // objects made from it. Text groups copy just the offset of the text.
    arena.insert(arena.end(), f.groups.begin(), f.groups.end());
    // The object has to know its database and its run before kitAdopt hands it over, since its
    // group access goes through both.
    owned->kitPlace(&db, 0, first, static_cast<uint32_t>(f.groups.size()), f.type);
    OdDbObject* o = db.kitAdopt(std::move(owned), 0);
    // The handle group (5, or 105 of a dimension style) is the run's first.
    KitGroup& h = arena[o->kitFirst()];
    // The reference stays good here because making a handle group writes to the text arena and not
    // to the group arena. The code is kept, so a dimension style stays at 105.
    h = kit_build_handle(&db, h.code, o->handle());
    return o;
}

// Makes the C++ object for a class descriptor. The comparison is exact, so a derived class needs
// its own entry. The result is null for a class that is not listed.
OdDbObject* kit_build_new_of(const OdRxClass* cls)
{
// The macro expands to one test per class, so the list below reads as a plain list of types.
#define KIT_BUILD_NEW(T) \
    if (cls == T::desc()) return new T();
    KIT_BUILD_NEW(OdDbPoint) KIT_BUILD_NEW(OdDbLine) KIT_BUILD_NEW(OdDbCircle) KIT_BUILD_NEW(OdDbArc) KIT_BUILD_NEW(OdDbEllipse)
    KIT_BUILD_NEW(OdDbText) KIT_BUILD_NEW(OdDbAttributeDefinition) KIT_BUILD_NEW(OdDbAttribute) KIT_BUILD_NEW(OdDbMText)
    KIT_BUILD_NEW(OdDbPolyline) KIT_BUILD_NEW(OdDb2dPolyline) KIT_BUILD_NEW(OdDb3dPolyline) KIT_BUILD_NEW(OdDbSolid)
    KIT_BUILD_NEW(OdDbSpline)
    KIT_BUILD_NEW(OdDbTrace) KIT_BUILD_NEW(OdDbFace) KIT_BUILD_NEW(OdDbBlockReference) KIT_BUILD_NEW(OdDbMInsertBlock)
    KIT_BUILD_NEW(OdDbLeader) KIT_BUILD_NEW(OdDbRotatedDimension) KIT_BUILD_NEW(OdDbAlignedDimension)
    KIT_BUILD_NEW(OdDb2LineAngularDimension) KIT_BUILD_NEW(OdDbDiametricDimension) KIT_BUILD_NEW(OdDbRadialDimension)
    KIT_BUILD_NEW(OdDb3PointAngularDimension) KIT_BUILD_NEW(OdDbOrdinateDimension) KIT_BUILD_NEW(OdDbHatch)
    KIT_BUILD_NEW(OdDbViewport) KIT_BUILD_NEW(OdDbRasterImage) KIT_BUILD_NEW(OdDbLayerTableRecord)
    KIT_BUILD_NEW(OdDbLinetypeTableRecord) KIT_BUILD_NEW(OdDbTextStyleTableRecord) KIT_BUILD_NEW(OdDbDimStyleTableRecord)
    KIT_BUILD_NEW(OdDbRegAppTableRecord) KIT_BUILD_NEW(OdDbBlockTableRecord) KIT_BUILD_NEW(OdDbDictionary)
    KIT_BUILD_NEW(OdDbRasterImageDef) KIT_BUILD_NEW(OdDbRasterVariables) KIT_BUILD_NEW(OdDbLayout)
#undef KIT_BUILD_NEW
    return nullptr;
}

// Sets the owner group (the first 330 outside a 102 list) and the owner.
void kit_build_own(OdDbObject* o, OdDbObject* owner)
{
    // Depth inside 102 lists: a text starting with "{" opens one and "}" closes it. A 330 inside
    // such a list is a link of another sort, so it must not be overwritten with the owner.
    int brace = 0;
    for (size_t k = 0; k < o->groupCount(); ++k) {
        const KitGroup& g = o->group(k);
        if (g.code == 102) {
            const OdString s = o->text(g);
            brace += !s.empty() && s[0] == u'{' ? 1 : !s.empty() && s[0] == u'}' ? -1 : 0;
        }
        if (g.code == 330 && brace == 0) {
            // A null owner is written as handle 0.
            kit_build_group_at(o, k) = kit_build_handle(o->database(), 330, owner ? owner->handle() : 0);
            break;
        }
    }
    // The owner is kept twice, as the 330 group and as a pointer, and this is the place where both
    // change together.
    o->kitSetOwner(owner);
}

// The table is found by the record's DXF type name, for example "LAYER" for a layer record. Throws
// when the database has no such table.
OdDbSymbolTable* kit_build_table_of(OdDbDatabase& db, const OdDbSymbolTableRecord* r)
{
    const std::string& dxf = r->dxfName();
    auto* t = kitCast<OdDbSymbolTable>(db.tableId(dxf).openObject());
    if (!t) throw OdError(eNotImplemented, "the database has no table " + dxf);
    return t;
}

// Adds delta to a count group. A missing count is taken as 0, so the new group starts at delta.
void kit_build_bump_count(OdDbObject* o, int code, int64_t delta, const char16_t* marker = nullptr)
{
    const KitBuildRange r = kit_build_range(o, marker);
    const size_t at = kit_build_find(o, r, code);
    if (at == std::string::npos) kit_build_insert(o, r.end, kit_build_int(code, delta));
    else kit_build_group_at(o, at).integer += delta;
}

// Changes one bit and keeps the others: with 70 at 5, switching bit 4 off leaves 1. A missing
// group counts as 0 and is added, even when the bit is switched off.
void kit_build_set_flag(OdDbObject* o, const char16_t* marker, int code, int64_t bit, bool on, int occurrence = 0)
{
    const KitBuildRange r = kit_build_range(o, marker, occurrence);
    const size_t at = kit_build_find(o, r, code);
    const int64_t old = at == std::string::npos ? 0 : o->group(at).integer;
    kit_build_set(o, marker, kit_build_int(code, on ? (old | bit) : (old & ~bit)), occurrence);
}

// Turns a record's id into its name, because layers, linetypes, styles and blocks are referred to
// by name in the groups. Throws when the id does not lead to a table record.
OdString kit_build_name_of(OdDbObjectId id)
{
    const auto* r = kitCast<OdDbSymbolTableRecord>(id.openObject());
    if (!r) throw OdError(eInvalidInput, "not a table record");
    return r->getName();
}

// The extended data of the application on the object: [begin, end).
KitBuildRange kit_build_xdata(const OdDbObject* o, const OdString& app)
{
    // The range includes the 1001 group itself and runs to the next application. When the
    // application has no data, begin and end are both the group count, so an empty range means
    // "not there" and also gives the place to add it.
    for (size_t k = 0; k < o->groupCount(); ++k) {
        const KitGroup& g = o->group(k);
        if (g.code != 1001 || o->text(g) != app) continue;
        size_t e = k + 1;
        while (e < o->groupCount() && o->group(e).code != 1001) ++e;
        return {k, e};
    }
    return {o->groupCount(), o->groupCount()};
}

}  // namespace

// --- Making and placing objects ---

OdDbObject* kitCreateObject(OdDbDatabase& db, const OdRxClass* cls)
{
    try {
        // The class has to match a row exactly. The new object belongs to the database and has a
        // handle, but no owner until one of the adding functions below places it.
        for (size_t k = 0; k < std::size(kKitBuildSkeletons); ++k) {
            const KitBuildSkeleton& s = kKitBuildSkeletons[k];
            if (s.desc() == cls) return kit_build_make(db, kit_build_new_of(cls), k, s.dxf, s.head, s.groups);
        }
    } catch (const std::bad_alloc&) {
        throw OdError(eOutOfMemory);
    }
    // Also reached with a null class, for which the message leaves the name empty.
    throw OdError(eNotImplemented, "the kit cannot make an object of the class " + (cls ? cls->name() : ""));
}

namespace {

// Raises the table's next anonymous number above the name's ("*D12" ...).
void kit_build_note_anonymous(OdDbSymbolTable* table, const OdString& name)
{
    // The shortest numbered name has three characters, such as "*D1". "*D" and "*U" alone are
    // requests for a number and are ignored here.
    if (name.size() < 3 || name[0] != u'*') return;
    const char16_t kind = name[1];
    // Dimension blocks (*D) and other anonymous blocks (*U) share one counter, so a number is not
    // used for both kinds.
    if (kind != u'D' && kind != u'd' && kind != u'U' && kind != u'u') return;
    long long n = 0;
    for (size_t i = 2; i < name.size(); ++i) {
        // A name with something other than digits after the letter is no numbered name. The limit
        // on n stops before the next digit could carry the value past the range of int.
        if (name[i] < u'0' || name[i] > u'9' || n > 100000000) return;
        n = n * 10 + (name[i] - u'0');
    }
    // "*D12" raises the counter to 13, while a lower number leaves it as it is.
    if (n >= table->kitAnonymousNext) table->kitAnonymousNext = static_cast<int>(n) + 1;
}

}  // namespace

// Names an anonymous block if asked to, checks the name, then enters the record in its table. The
// checks come before the table is changed. A block record also gets its BLOCK and ENDBLK objects
// here, which setOrigin needs later.
OdDbObjectId kitAddRecord(OdDbDatabase& db, OdDbSymbolTableRecord* record)
{
    OdDbSymbolTable* table = kit_build_table_of(db, record);
    OdString name = record->getName();
    const bool block = kitCast<OdDbBlockTableRecord>(record) != nullptr;
    // Just the bare names "*D" and "*U" ask for a number; "*D5" is treated like an ordinary name
    // and checked for duplicates.
    const bool anonymous = block && (name == u"*D" || name == u"*U");
    if (anonymous) {
        // The next number above every anonymous name the table holds (the
        // records added since the last look are looked at once), so that
        // a drawing of many dimensions does not search its table for each.
        const auto& records = table->records();
        for (size_t k = table->kitAnonymousScanned; k < records.size(); ++k)
            kit_build_note_anonymous(table, records[k]->getName());
        // Remembers how far the table has been read. The block being added now is beyond that mark
        // and is looked at in the next anonymous request.
        table->kitAnonymousScanned = records.size();
        // With "*D12" as the highest number in the table, "*D" becomes "*D13" and the counter
        // moves on to 14.
        name = name + kitUtf16(std::to_string(table->kitAnonymousNext++));
        record->setName(name);
    }
    if (name.empty()) throw OdError(eInvalidInput, "a table record without a name");
    if (!anonymous && !table->getAt(name).isNull())
        throw OdError(eDuplicateRecordName, "名前 " + kitUtf8(name) + " はすでにあります。");
    kit_build_guard([&] {
        // The owner group is written before the record enters the table's list, and the table's
        // own count (70) grows with it.
        kit_build_own(record, table);
        table->kitAdd(record);
        kit_build_bump_count(table, 70, 1, u"AcDbSymbolTable");
        auto* br = kitCast<OdDbBlockTableRecord>(record);
        if (!br) return;
        auto* begin = static_cast<OdDbBlockBegin*>(
            kit_build_make(db, new OdDbBlockBegin(), kKitBuildFormBlockBegin, "BLOCK", kKitBuildBlockBegin, ""));
        // The block's name stands in both group 2 and group 3 of the BLOCK entity and has to match
        // the record's name.
        begin->setTextIn(u"AcDbBlockBegin", 2, name);
        begin->setTextIn(u"AcDbBlockBegin", 3, name);
        // Bit 1 of the block flags marks an anonymous block.
        if (anonymous) begin->setIntegerIn(u"AcDbBlockBegin", 70, 1);
        kit_build_own(begin, br);
        br->kitSetBegin(begin);
        OdDbObject* end = kit_build_make(db, new OdDbBlockEnd(), kKitBuildFormBlockEnd, "ENDBLK", kKitBuildBlockEnd, "");
        kit_build_own(end, br);
        br->kitAddEnd(end);
        // The list of blocks is separate from the block table's records, so the new block has to
        // be entered in both.
        db.kitBlocks().push_back(br);
    });
    return record->objectId();
}

namespace {

// Whether the first letters of a name are the prefix, letters in either case.
// The space's name alone or with a number after it, as isLayout tells a
// layout's block from an ordinary one named "*Paper_Space A".
bool kit_build_is_space_name(std::u16string_view name, std::u16string_view prefix)
{
    // "*Paper_Space" and "*paper_space3" match the prefix "*Paper_Space"; "*Paper_Space A" does
    // not, because of the space and the letter.
    if (name.size() < prefix.size() || !kitSameName(name.substr(0, prefix.size()), prefix)) return false;
    for (const char16_t c : name.substr(prefix.size()))
        if (c < u'0' || c > u'9') return false;
    return true;
}

// A layout's block other than model space's (as isLayout and the name
// tell, read in place: every entity appended asks).
bool kit_build_is_paper_block(const OdDbBlockTableRecord* block)
{
    // The name is read as a view into the text arena, which spares a string copy for each entity
    // appended. A record without group 2 gives an empty name and so is no layout block.
    const KitGroup* g = block->find(2);
    const std::u16string_view name = g && kitGroupKind(2) == KitGroupKind::kText ? kit_build_text_of(block, *g) : std::u16string_view();
    if (kit_build_is_space_name(name, u"*Paper_Space")) return true;
    // "*Model_Space" is 12 characters long, so that length is model space itself. A longer name,
    // such as "*Model_Space1", passed the digit test above and counts as a layout.
    return kit_build_is_space_name(name, u"*Model_Space") && name.size() != 12;
}

bool kit_build_has_viewport(const OdDbBlockTableRecord* block)
{
    // Looks through the block until the first viewport; it runs only when a viewport is being
    // appended to a layout.
    for (const OdDbEntity* e : block->entities())
        if (kitCast<OdDbViewport>(e)) return true;
    return false;
}

// A layout's own paper viewport (number 1), which shows the sheet itself
// and stands before the viewports of the drawing: as AutoCAD makes it
// when a layout is first shown, about the printable area of its paper
// (in paper units at its plot scale), a tenth larger than the paper, and
// named the layout's last active viewport.  Readers of DWG files number
// a layout's viewports in their order and take the first for this one.
void kit_build_paper_viewport(OdDbBlockTableRecord* block)
{
    OdDbDatabase& db = *block->database();
    // These values hold when the block has no layout object: a 420 by 297 sheet without margins,
    // offset or scaling.
    double width = 420, height = 297, left = 0, bottom = 0, right = 0, top = 0, ox = 0, oy = 0, factor = 1;
    auto* layout = kitCast<OdDbLayout>(block->getLayoutId().openObject());
    if (layout) {
        // The plot settings give sizes in millimetres. When the paper unit is inches (72 is 0)
        // they are divided by 25.4.
        const double unit = layout->integer(72, 1) == 0 ? 25.4 : 1.0;
        const double numerator = layout->real(142, 1), denominator = layout->real(143, 1);
        // The plot scale is numerator paper units to denominator drawing units. At 1:2 the factor
        // is 2, so a 420 wide sheet covers 840 units. A zero or negative part leaves the factor at
        // 1.
        if (numerator > 0 && denominator > 0) factor = denominator / numerator;
        const auto paper = [&](int code, double def) { return layout->real(code, def) / unit * factor; };
        width = paper(44, 420), height = paper(45, 297);
        left = paper(40, 0), bottom = paper(41, 0), right = paper(42, 0), top = paper(43, 0);
        ox = paper(46, 0), oy = paper(47, 0);
    }
    // The middle of the printable area, measured from its lower left corner and shifted by the
    // plot origin. The layout skeleton has 420 by 297 with margins 7.5, 20, 7.5 and 20, which
    // gives (202.5, 128.5).
    const double cx = (width - left - right) / 2 - ox, cy = (height - bottom - top) / 2 - oy;
    auto* vp = kitCreate<OdDbViewport>(db);
    vp->setCenterPoint({cx, cy, 0});
    // A tenth larger than the sheet: 420 by 297 becomes 462 by 326.7. The view height equals the
    // viewport's height, so the sheet is shown at scale 1.
    vp->setWidth(width * 1.1);
    vp->setHeight(height * 1.1);
    vp->setViewCenter(cx, cy);
    vp->setViewHeight(height * 1.1);
    vp->setIntegerIn(u"AcDbViewport", 90, 557088);
    kit_build_own(vp, block);
    vp->setIntegerIn(u"AcDbEntity", 67, 1);
    // Appended directly. kitAppendEntity would find no viewport in the block yet and would call
    // this function again without end.
    block->kitAppend(vp);
    // Number 1 is reserved for the sheet's own viewport; kitAppendEntity numbers the following
    // ones from 2.
    vp->setIntegerIn(u"AcDbViewport", 69, 1);
    if (layout) kit_build_set(layout, u"AcDbLayout", kit_build_handle(&db, 331, vp->handle()));
}

}  // namespace

OdDbObjectId kitAppendEntity(OdDbBlockTableRecord* block, OdDbEntity* entity)
{
    // Null pointers are refused as well. Both objects must share a database because groups and
    // texts are offsets into that database's arenas.
    if (!block || !entity || entity->database() != block->database())
        throw OdError(eInvalidInput, "an entity appended to a block of another database");
    // The first viewport of a layout comes after the layout's own.
    if (kitCast<OdDbViewport>(entity) && kit_build_is_paper_block(block) && !kit_build_has_viewport(block))
        kit_build_guard([&] { kit_build_paper_viewport(block); });
    // This step follows the sheet's viewport, so that the sheet's viewport stands first in the
    // block.
    kit_build_guard([&] {
        kit_build_own(entity, block);
        // Group 67 with value 1 marks an entity as lying in paper space.
        if (kit_build_is_paper_block(block)) entity->setIntegerIn(u"AcDbEntity", 67, 1);
        block->kitAppend(entity);
        if (auto* vp = kitCast<OdDbViewport>(entity)) {
            // A layout's count from its own viewport (1); elsewhere 1 is
            // left to the sheet that is not there.
            int n = kit_build_is_paper_block(block) ? 0 : 1;
            // The new viewport is in the list by now and is counted too. In a layout the sheet's
            // viewport is 1 and the first one of the drawing gets 2; in another block the count
            // starts at 1, so the first gets 2 as well.
            for (const OdDbEntity* e : block->entities()) n += kitCast<OdDbViewport>(e) != nullptr;
            vp->setIntegerIn(u"AcDbViewport", 69, n);
        }
    });
    // Sub-entities follow their owner into its block.
    return entity->objectId();
}

OdDbObjectId kitAddObject(OdDbDatabase& db, OdDbDictionary* dictionary, const OdString& name, OdDbObject* object)
{
    // A null dictionary stands for the database's root dictionary.
    if (!dictionary) dictionary = kitCast<OdDbDictionary>(db.getNamedObjectsDictionaryId().openObject());
    if (!dictionary) throw OdError(eNotImplemented, "the database has no root dictionary");
    if (!dictionary->getAt(name).isNull()) throw OdError(eDuplicateRecordName, "名前 " + kitUtf8(name) + " はすでにあります。");
    kit_build_guard([&] {
        kit_build_own(object, dictionary);
        // The range is taken before the insertions, so its end is where the new pair starts.
        const KitBuildRange r = kit_build_range(dictionary, u"AcDbDictionary");
        kit_build_insert(dictionary, r.end, kit_build_text(&db, 3, name));
        // An entry is two neighbouring groups, the name (3) and then the handle (350). Putting
        // something between them would break the pairing.
        kit_build_insert(dictionary, r.end + 1, kit_build_handle(&db, 350, object->handle()));
        // The object is also entered in the list of objects, which kitCreateLayout reads to find
        // the highest tab number.
        db.kitObjectsSection().push_back(object);
    });
    return object->objectId();
}

OdDbDictionary* kitNamedDictionary(OdDbDatabase& db, const OdString& name)
{
    auto* root = kitCast<OdDbDictionary>(db.getNamedObjectsDictionaryId().openObject());
    if (!root) throw OdError(eNotImplemented, "the database has no root dictionary");
    // An entry of that name that is not a dictionary is not replaced: the code goes on to
    // kitAddObject, which then throws for the duplicate name.
    if (auto* d = kitCast<OdDbDictionary>(root->getAt(name).openObject())) return d;
    auto* d = kitCreate<OdDbDictionary>(db);
    kitAddObject(db, root, name, d);
    return d;
}

// Makes a layout and its block together and links them both ways. The name is checked before
// either of them is made.
OdDbLayout* kitCreateLayout(OdDbDatabase& db, const OdString& name)
{
    OdDbDictionary* layouts = kitNamedDictionary(db, u"ACAD_LAYOUT");
    // The dictionary's names are compared without regard to ASCII case, so "Plan" and "PLAN"
    // cannot both be layouts.
    for (size_t i = 0, n = layouts->numEntries(); i < n; ++i)
        if (kitSameName(layouts->nameAt(i), name))
            throw OdError(eDuplicateRecordName, "名前 " + kitUtf8(name) + " はすでにあります。");
    auto* blocks = kitCast<OdDbSymbolTable>(db.getBlockTableId().openObject());
    if (!blocks) throw OdError(eNotImplemented, "the database has no block table");
    OdString block_name;
    // Takes the lowest free number, beginning with "*Paper_Space0". The plain "*Paper_Space" is
    // not tried.
    for (int n = 0;; ++n) {
        block_name = u"*Paper_Space" + kitUtf16(std::to_string(n));
        if (blocks->getAt(block_name).isNull()) break;
    }
    auto* record = kitCreate<OdDbBlockTableRecord>(db);
    record->setName(block_name);
    kitAddRecord(db, record);
    auto* layout = kitCreate<OdDbLayout>(db);
    int tab = 0;
    // The new tab goes after the highest one in use; with no other layout it gets 1.
    for (const OdDbObject* o : db.objects())
        if (const auto* l = kitCast<OdDbLayout>(o)) tab = std::max(tab, l->getTabOrder());
    layout->setTextIn(u"AcDbLayout", 1, name);
    layout->setIntegerIn(u"AcDbLayout", 71, tab + 1);
    // This 330 lies in the AcDbLayout subclass and names the layout's block. The owner's 330
    // stands before the first subclass and is written by kitAddObject.
    kit_build_set(layout, u"AcDbLayout", kit_build_handle(&db, 330, record->handle()));
    kitAddObject(db, layouts, name, layout);
    // The way back from the block to its layout, once as a group and once as a pointer.
    record->setTextIn(u"AcDbBlockTableRecord", 340, kitUtf16(kit_build_hex(layout->handle())));
    record->kitSetLayout(layout);
    return layout;
}

namespace {

// The sub-entities of a parent as the last run of the database's list, so
// that one more can be put in.
void kit_build_subs_to_end(OdDbDatabase& db, OdDbObject* parent)
{
    // Sub-entities are kept like groups, as runs in one list of the database. A run has to be the
    // last one before it can take another entry.
    auto& subs = db.kitSubs();
    const uint32_t first = parent->kitSubFirst(), count = parent->kitSubCount();
    if (count == 0) {
        // A parent without sub-entities gets an empty run at the end, ready to grow.
        parent->kitSetSubs(static_cast<uint32_t>(subs.size()), 0);
        return;
    }
    if (first + count == subs.size()) return;
    const auto fresh = static_cast<uint32_t>(subs.size());
    // Only the pointers are copied. The former run stays in the list, with no parent pointing to
    // it.
    for (uint32_t k = 0; k < count; ++k) subs.push_back(subs[first + k]);
    parent->kitSetSubs(fresh, count);
}

// The parent's sequence end, made when missing: before the parent's first
// sub-entity is made, so that the sub-entities' handles follow one another
// (readers of DWG files before R2004 walk from the first to the last by the
// objects that follow it).
void kit_build_open_subs(OdDbEntity* parent)
{
    OdDbDatabase& db = *parent->database();
    // The run is moved to the end even when the sequence end exists already, since the caller is
    // about to insert into it.
    kit_build_subs_to_end(db, parent);
    if (parent->kitSubCount() != 0) return;
    OdDbObject* end = kit_build_make(db, new OdDbSequenceEnd(), kKitBuildFormSeqEnd, "SEQEND", kKitBuildSeqEnd, "");
    end->setTextIn(u"AcDbEntity", 8, parent->layer());
    kit_build_own(end, parent);
    // The sequence end becomes the first entry and stays the last: kit_build_add_sub inserts in
    // front of it.
    db.kitSubs().push_back(end);
    parent->kitSetSubs(parent->kitSubFirst(), 1);
}

// Puts a sub-entity before the parent's sequence end.
void kit_build_add_sub(OdDbEntity* parent, OdDbEntity* sub)
{
    OdDbDatabase& db = *parent->database();
    kit_build_open_subs(parent);
    auto& subs = db.kitSubs();
    const uint32_t count = parent->kitSubCount();
    // The run holds at least the sequence end here, so count is 1 or more. With first = 10 and
    // count = 3, two sub-entities and the end, the new one goes to index 12 and the end moves to
    // 13.
    subs.insert(subs.begin() + (parent->kitSubFirst() + count - 1), sub);
    parent->kitSetSubs(parent->kitSubFirst(), count + 1);
    // A sub-entity takes the layer its parent has now. A later change of the parent's layer is not
    // passed on here.
    sub->setTextIn(u"AcDbEntity", 8, parent->layer());
    kit_build_own(sub, parent);
}

}  // namespace

OdDbVertex* kitAppendVertex(OdDbEntity* polyline, const OdGePoint3d& position, double bulge, int flags)
{
    // The kind of polyline picks the skeleton, the subclass that receives the values, the fixed
    // flag bit and the slot in the cache.
    const char* form = nullptr;
    const char16_t* marker = nullptr;
    int base = 0;
    size_t number = 0;
    if (kitCast<OdDb2dPolyline>(polyline))
        form = kKitBuildVertex2d, marker = u"AcDb2dVertex", number = kKitBuildFormVertex2d;
    else if (kitCast<OdDb3dPolyline>(polyline))
        form = kKitBuildVertex3d, marker = u"AcDb3dPolylineVertex", base = 32, number = kKitBuildFormVertex3d;
    else if (kitCast<OdDbPolygonMesh>(polyline))
        form = kKitBuildVertexMesh, marker = u"AcDbPolygonMeshVertex", base = 64, number = kKitBuildFormVertexMesh;
    // Entities that are none of the three polyline kinds are refused before something is made.
    if (!form) throw OdError(eNotThatKindOfClass);
    OdDbVertex* v = nullptr;
    kit_build_guard([&] {
        // Called before the vertex is made, so that the sequence end takes its handle first. The
        // later call in kit_build_add_sub then finds it in place.
        kit_build_open_subs(polyline);
        v = static_cast<OdDbVertex*>(
            kit_build_make(*polyline->database(), new OdDbVertex(), number, "VERTEX", kKitBuildEntityHead, form));
        // The position is stored as given. For a 2D polyline it is therefore expected in the
        // polyline's own coordinate system.
        v->setPointIn(marker, 10, position);
        // A straight segment gets no bulge group; a missing 42 is read as 0.
        if (bulge != 0) v->setRealIn(marker, 42, bulge);
        // The bit for the kind is added to the caller's flags: flags 0 on a 3D polyline are stored
        // as 32.
        v->setIntegerIn(marker, 70, flags | base);
        kit_build_add_sub(polyline, v);
    });
    return v;
}

OdDbAttribute* kitAppendAttribute(OdDbBlockReference* reference)
{
    // As with vertices, the sequence end is made before the attribute so that the attributes'
    // handles follow one another.
    kit_build_guard([&] { kit_build_open_subs(reference); });
    OdDbAttribute* a = kitCreate<OdDbAttribute>(*reference->database());
    kit_build_guard([&] {
        // Group 66 tells a reader that attributes follow the reference.
        reference->setIntegerIn(u"AcDbBlockReference", 66, 1);
        kit_build_add_sub(reference, a);
    });
    // The attribute comes back with its default values; tag, text and position are left to the
    // caller.
    return a;
}

std::string kitCodePageName(int number)
{
    // Gives the DXF name of a code page number. An unlisted number gives an empty string, which
    // setDWGCODEPAGE turns into an error.
    switch (number) {
    case 22: return "DOS932";
    case 25: return "KSC5601";
    case 26: return "JOHAB";
    case 29: return "ANSI_1250";
    case 30: return "ANSI_1251";
    case 31: return "ANSI_1252";
    case 38: return "ANSI_932";
    case 39: return "ANSI_936";
    case 40: return "ANSI_949";
    case 41: return "ANSI_950";
    default: return std::string();
    }
}

// --- OdDbObject ---

void OdDbObject::setRealIn(const char16_t* marker, int code, double v)
{
    // The kind of a code decides which field of the group is read, so a real under an integer or
    // text code is refused instead of being stored where nobody looks.
    if (kitGroupKind(code) != KitGroupKind::kReal) throw OdError(eInvalidInput);
    kit_build_set(this, marker, kit_build_real(code, v));
}

// The integer form of setRealIn, with the same check of the code's kind.
void OdDbObject::setIntegerIn(const char16_t* marker, int code, int64_t v)
{
    if (kitGroupKind(code) != KitGroupKind::kInteger) throw OdError(eInvalidInput);
    kit_build_set(this, marker, kit_build_int(code, v));
}

// Handle links given as hexadecimal text also come through here, since their codes are of the text
// kind too.
void OdDbObject::setTextIn(const char16_t* marker, int code, const OdString& v)
{
    if (kitGroupKind(code) != KitGroupKind::kText) throw OdError(eInvalidInput);
    // The text is written to the arena anew and the group points to it, so a text shared with
    // other objects is not changed.
    kit_build_guard([&] { kit_build_set(this, marker, kit_build_text(db_, code, v)); });
}

void OdDbObject::setPointIn(const char16_t* marker, int x_code, const OdGePoint3d& p)
{
    kit_build_guard([&] {
        // A subclass without the x code gets the three groups at its end, side by side.
        const KitBuildRange r = kit_build_range(this, marker);
        size_t at = kit_build_find(this, r, x_code);
        if (at == std::string::npos) {
            kit_build_insert(this, r.end, kit_build_real(x_code, p.x));
            kit_build_insert(this, r.end + 1, kit_build_real(x_code + 10, p.y));
            kit_build_insert(this, r.end + 2, kit_build_real(x_code + 20, p.z));
            return;
        }
        kit_build_group_at(this, at).real = p.x;
        const double rest[2] = {p.y, p.z};
        // The y and z groups are expected right behind x. One that is missing is inserted there:
        // setting code 10 on the groups 10 and 20 adds a 30. This is why pairs without a z are
        // written with two setRealIn calls elsewhere.
        for (int k = 1; k <= 2; ++k) {
            if (at + k < groupCount() && group(at + k).code == x_code + 10 * k)
                kit_build_group_at(this, at + k).real = rest[k - 1];
            else
                kit_build_insert(this, at + k, kit_build_real(x_code + 10 * k, rest[k - 1]));
        }
    });
}

void OdDbObject::removeIn(const char16_t* marker, int code)
{
    // The range is worked out again on each round, because a removal moves the groups behind it.
    // The loop ends when the code is gone, so it also covers repeated codes.
    for (;;) {
        const size_t at = kit_build_find(this, kit_build_range(this, marker), code);
        if (at == std::string::npos) return;
        kit_build_erase(this, at, 1);
    }
}

// --- Entities ---

void OdDbEntity::setLayer(const OdString& name) { setTextIn(u"AcDbEntity", 8, name); }
// The layer is stored by name, so the id is turned into the name the layer has at this moment.
void OdDbEntity::setLayer(OdDbObjectId layer) { setLayer(kit_build_name_of(layer)); }
void OdDbEntity::setLinetype(const OdString& name) { setTextIn(u"AcDbEntity", 6, name); }
void OdDbEntity::setLinetype(OdDbObjectId linetype) { setLinetype(kit_build_name_of(linetype)); }

void OdDbEntity::setColorIndex(int index)
{
    // 0 means by block and 256 by layer; the values between are palette colours.
    if (index < 0 || index > 256) throw OdError(eInvalidInput, "colour index out of range");
    setIntegerIn(u"AcDbEntity", 62, index);
    // A true colour would take precedence over the index, so it is taken out when an index is set.
    removeIn(u"AcDbEntity", 420);
}

void OdDbEntity::setTrueColor(uint32_t rgb)
{
    // The nearest palette colour is stored beside the exact one for readers that know indexes
    // only. The mask drops a possible top byte and leaves the 24 colour bits.
    setIntegerIn(u"AcDbEntity", 62, kitNearestColorIndex(rgb & 0xFFFFFF));
    setIntegerIn(u"AcDbEntity", 420, rgb & 0xFFFFFF);
}

int OdDbEntity::nearestColorIndex() const
{
    // A negative true colour stands for none, and the index itself is the answer then.
    const int64_t tc = trueColor();
    return tc >= 0 ? kitNearestColorIndex(static_cast<uint32_t>(tc)) : colorIndex();
}

int OdDbLayerTableRecord::nearestColorIndex() const
{
    // The same choice as for entities, made from the layer's own colour.
    const int64_t tc = trueColor();
    return tc >= 0 ? kitNearestColorIndex(static_cast<uint32_t>(tc) & 0xFFFFFF) : colorIndex();
}

void OdDbEntity::setLineWeight(int weight)
{
    // The values are hundredths of a millimetre, up to 211 for 2.11 mm. The negative ones are -1
    // by layer, -2 by block and -3 default.
    if (weight < -3 || weight > 211) throw OdError(eInvalidInput, "line weight out of range");
    setIntegerIn(u"AcDbEntity", 370, weight);
}

void OdDbEntity::setLinetypeScale(double scale) { setRealIn(u"AcDbEntity", 48, scale); }
// Group 60 says invisible, so the flag is stored the other way round: visible gives 0.
void OdDbEntity::setVisibility(bool visible) { setIntegerIn(u"AcDbEntity", 60, visible ? 0 : 1); }
// The null marker picks the first subclass of the entity's own kind. Set the normal before the
// position: setCenter, setPosition and the like convert with the normal in force when they are
// called, and points stored before are not converted again.
void OdDbEntity::setNormal(const OdGeVector3d& n) { setPointIn(nullptr, 210, n); }
void OdDbEntity::setThickness(double t) { setRealIn(nullptr, 39, t); }

// The centre is stored in the circle's own coordinate system, which follows from its normal.
void OdDbCircle::setCenter(const OdGePoint3d& world) { setPointIn(u"AcDbCircle", 10, kitWorldToOcs(normal(), world)); }
// An arc keeps its centre in the AcDbCircle subclass and its angles in AcDbArc.
void OdDbArc::setCenter(const OdGePoint3d& world) { setPointIn(u"AcDbCircle", 10, kitWorldToOcs(normal(), world)); }
// Taken in radians and stored in degrees, so pi / 2 becomes 90.
void OdDbArc::setStartAngle(double radians) { setRealIn(u"AcDbArc", 50, radians * kKitBuildDegrees); }
void OdDbArc::setEndAngle(double radians) { setRealIn(u"AcDbArc", 51, radians * kKitBuildDegrees); }

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& major_axis,
                      double ratio, double start, double end)
{
    // Written as a negation so that a NaN fails the test too. A ratio above 1 would make the minor
    // axis the longer one.
    if (!(ratio > 0 && ratio <= 1)) throw OdError(eInvalidInput, "ellipse ratio out of range");
    // Unlike those of a circle, these points are stored in world coordinates. The major axis is a
    // vector from the centre, and start and end go in without a conversion to degrees.
    setPointIn(u"AcDbEllipse", 10, center);
    setPointIn(u"AcDbEllipse", 11, major_axis);
    setPointIn(u"AcDbEllipse", 210, normal);
    setRealIn(u"AcDbEllipse", 40, ratio);
    setRealIn(u"AcDbEllipse", 41, start);
    setRealIn(u"AcDbEllipse", 42, end);
}

// The point is converted with the current normal, so setNormal comes first.
void OdDbText::setPosition(const OdGePoint3d& world) { setPointIn(u"AcDbText", 10, kitWorldToOcs(normal(), world)); }
void OdDbText::setAlignmentPoint(const OdGePoint3d& world)
{
    setPointIn(u"AcDbText", 11, kitWorldToOcs(normal(), world));
}
void OdDbText::setRotation(double radians) { setRealIn(u"AcDbText", 50, radians * kKitBuildDegrees); }
void OdDbText::setOblique(double radians) { setRealIn(u"AcDbText", 51, radians * kKitBuildDegrees); }
// The text style is stored by its name, like a layer.
void OdDbText::setTextStyle(OdDbObjectId style) { setTextStyle(kit_build_name_of(style)); }
// The second subclass is addressed with occurrence 1, since the first one has the same marker in a
// TEXT and holds just the general text data in an ATTDEF or ATTRIB.
void OdDbText::setVerticalMode(int mode)
{
    // TEXT keeps it in its second AcDbText subclass, ATTDEF and ATTRIB in
    // their own as 74.
    if (isA() == OdDbText::desc()) kit_build_set(this, u"AcDbText", kit_build_int(73, mode), 1);
    else kit_build_set(this, nullptr, kit_build_int(74, mode), 1);
}

// Bit 1 is invisible and bit 2 constant. Both live in group 70, so they are switched without
// disturbing each other.
void OdDbAttributeDefinition::setInvisible(bool on) { kit_build_set_flag(this, u"AcDbAttributeDefinition", 70, 1, on); }
void OdDbAttributeDefinition::setConstant(bool on) { kit_build_set_flag(this, u"AcDbAttributeDefinition", 70, 2, on); }
void OdDbAttribute::setInvisible(bool on) { kit_build_set_flag(this, u"AcDbAttribute", 70, 1, on); }

void OdDbMText::setAttachment(int a)
{
    // 1 to 9 run from top left to bottom right, row by row.
    if (a < 1 || a > 9) throw OdError(eInvalidInput, "attachment out of range");
    setIntegerIn(u"AcDbMText", 71, a);
}

void OdDbMText::setRotation(double radians)
{
    // The rotation is stored as a direction vector: pi / 2 gives (0, 1, 0) up to rounding.
    setDirection({std::cos(radians), std::sin(radians), 0});
}

void OdDbMText::setContents(const OdString& s)
{
    kit_build_guard([&] {
        // The old text is taken out whole, the pieces in 3 and the end in 1, since a shorter text
        // could otherwise keep old pieces.
        removeIn(u"AcDbMText", 3);
        removeIn(u"AcDbMText", 1);
        size_t at = 0;
        // Pieces of 250 units, never cutting a surrogate pair.
        while (s.size() - at > 250) {
            // 600 units are stored as 250 and 250 in groups 3 and the last 100 in group 1. A text
            // of exactly 250 units needs no group 3.
            size_t n = 250;
            // When the last unit of the piece is the first half of a surrogate pair, the piece is
            // cut to 249 and the pair starts the next one.
            if (s[at + n - 1] >= 0xD800 && s[at + n - 1] < 0xDC00) --n;
            const KitBuildRange r = kit_build_range(this, u"AcDbMText");
            kit_build_insert(this, r.end, kit_build_text(database(), 3, s.substr(at, n)));
            at += n;
        }
        const KitBuildRange r = kit_build_range(this, u"AcDbMText");
        // Written even when nothing is left, so an empty text still has its group 1.
        kit_build_insert(this, r.end, kit_build_text(database(), 1, s.substr(at)));
    });
}

void OdDbPolyline::addVertex(double x, double y, double bulge)
{
    kit_build_guard([&] {
        // A vertex is recognised by the order of its groups: 10 starts it, and 20 and 42 belong to
        // the 10 before them. They are therefore added together at the end of the subclass.
        const KitBuildRange r = kit_build_range(this, u"AcDbPolyline");
        size_t at = r.end;
        kit_build_insert(this, at++, kit_build_real(10, x));
        kit_build_insert(this, at++, kit_build_real(20, y));
        // Without a bulge the group is left out, and the segment to the next vertex is straight.
        if (bulge != 0) kit_build_insert(this, at++, kit_build_real(42, bulge));
        // Group 90 holds the number of vertices and has to grow with each one.
        kit_build_bump_count(this, 90, 1, u"AcDbPolyline");
    });
}

void OdDbPolyline::setClosed(bool closed) { kit_build_set_flag(this, u"AcDbPolyline", 70, 1, closed); }

void OdDb2dPolyline::setClosed(bool closed) { kit_build_set_flag(this, u"AcDb2dPolyline", 70, 1, closed); }
// The elevation is the z of a point whose x and y are 0.
void OdDb2dPolyline::setElevation(double z) { setPointIn(u"AcDb2dPolyline", 10, {0, 0, z}); }
void OdDb2dPolyline::setSplineType(int type)
{
    // 0 is no curve, 2 a quadratic and 3 a cubic B-spline. Group 75 uses other numbers for them, 5
    // and 6, and bit 4 of the flags says that the polyline is spline-fit.
    if (type != 0 && type != 2 && type != 3) throw OdError(eInvalidInput, "spline type out of range");
    kit_build_set_flag(this, u"AcDb2dPolyline", 70, 4, type != 0);
    if (type) setIntegerIn(u"AcDb2dPolyline", 75, type == 2 ? 5 : 6);
    else removeIn(u"AcDb2dPolyline", 75);
}
// Bit 128 lets the linetype pattern run on across the vertices.
void OdDb2dPolyline::setLinetypeGeneration(bool on) { kit_build_set_flag(this, u"AcDb2dPolyline", 70, 128, on); }
void OdDb2dPolyline::setDefaultWidths(double start, double end)
{
    // These widths hold for vertices that do not carry widths of their own.
    setRealIn(u"AcDb2dPolyline", 40, start);
    setRealIn(u"AcDb2dPolyline", 41, end);
}
void OdDb3dPolyline::setClosed(bool closed) { kit_build_set_flag(this, u"AcDb3dPolyline", 70, 1, closed); }

void OdDbSpline::setNurbsData(int degree, const std::vector<double>& knots, const std::vector<OdGePoint3d>& controls)
{
    // A B-spline has one knot more than control points and degree together: 4 control points of
    // degree 3 need 8 knots. There must also be more control points than the degree.
    if (degree < 1 || degree > 11 || controls.size() <= static_cast<size_t>(degree) ||
        knots.size() != controls.size() + static_cast<size_t>(degree) + 1)
        throw OdError(eInvalidInput, "spline data do not fit together");
    kit_build_guard([&] {
        // The counts are written before the range is taken. The knots and points are then added
        // after what the subclass holds, so call this once for a spline.
        setIntegerIn(u"AcDbSpline", 71, degree);
        setIntegerIn(u"AcDbSpline", 72, static_cast<int64_t>(knots.size()));
        setIntegerIn(u"AcDbSpline", 73, static_cast<int64_t>(controls.size()));
        const KitBuildRange r = kit_build_range(this, u"AcDbSpline");
        size_t at = r.end;
        // Knots come first, then the control points, each as 10, 20 and 30 side by side. Reading
        // depends on this order, as the codes repeat for each point.
        for (double k : knots) kit_build_insert(this, at++, kit_build_real(40, k));
        for (const OdGePoint3d& p : controls) {
            kit_build_insert(this, at++, kit_build_real(10, p.x));
            kit_build_insert(this, at++, kit_build_real(20, p.y));
            kit_build_insert(this, at++, kit_build_real(30, p.z));
        }
    });
}

void OdDbSpline::setFitData(int degree, bool closed, const std::vector<OdGePoint3d>& fits)
{
    // Two fit points are the least that define a curve.
    if (degree < 1 || degree > 11 || fits.size() < 2) throw OdError(eInvalidInput, "spline data do not fit together");
    kit_build_guard([&] {
        setIntegerIn(u"AcDbSpline", 71, degree);
        setIntegerIn(u"AcDbSpline", 74, static_cast<int64_t>(fits.size()));
        // Only the closed bit is switched; the other spline flags of the skeleton stay.
        kit_build_set_flag(this, u"AcDbSpline", 70, 1, closed);
        const KitBuildRange r = kit_build_range(this, u"AcDbSpline");
        size_t at = r.end;
        // The fit points use 11, 21 and 31, which keeps them apart from control points at 10, 20
        // and 30.
        for (const OdGePoint3d& p : fits) {
            kit_build_insert(this, at++, kit_build_real(11, p.x));
            kit_build_insert(this, at++, kit_build_real(21, p.y));
            kit_build_insert(this, at++, kit_build_real(31, p.z));
        }
    });
}

void OdDbSolid::setPointAt(int i, const OdGePoint3d& p)
{
    // Corner i is stored under code 10 + i, so corner 2 uses 12, 22 and 32. Other indexes would
    // run into codes with another meaning.
    if (i < 0 || i > 3) throw OdError(eInvalidInput);
    setPointIn(u"AcDbTrace", 10 + i, p);
}
void OdDbTrace::setPointAt(int i, const OdGePoint3d& p)
{
    // A trace shares the subclass AcDbTrace and the corner codes with the solid.
    if (i < 0 || i > 3) throw OdError(eInvalidInput);
    setPointIn(u"AcDbTrace", 10 + i, p);
}
void OdDbFace::setVertexAt(int i, const OdGePoint3d& p)
{
    // The same numbering as for a solid, but in the AcDbFace subclass.
    if (i < 0 || i > 3) throw OdError(eInvalidInput);
    setPointIn(u"AcDbFace", 10 + i, p);
}

void OdDbBlockReference::setBlockTableRecord(OdDbObjectId block)
{
    // The reference finds its block by name, so the record must have its final name by now. For an
    // anonymous block this means after kitAddRecord.
    setTextIn(u"AcDbBlockReference", 2, kit_build_name_of(block));
}
void OdDbBlockReference::setPosition(const OdGePoint3d& world)
{
    // Converted with the current normal, so the normal is set before the position.
    setPointIn(u"AcDbBlockReference", 10, kitWorldToOcs(normal(), world));
}
void OdDbBlockReference::setScaleFactors(const OdGePoint3d& s)
{
    // Three single values and no point: the codes follow one another (41, 42, 43) instead of
    // stepping by 10.
    setRealIn(u"AcDbBlockReference", 41, s.x);
    setRealIn(u"AcDbBlockReference", 42, s.y);
    setRealIn(u"AcDbBlockReference", 43, s.z);
}
void OdDbBlockReference::setRotation(double radians) { setRealIn(u"AcDbBlockReference", 50, radians * kKitBuildDegrees); }

size_t OdDbLeader::numVertices() const
{
    // Counts by asking for the first, second and further group 10 until there is none.
    size_t n = 0;
    while (find(10, static_cast<int>(n))) ++n;
    return n;
}

void OdDbLeader::appendVertex(const OdGePoint3d& p)
{
    kit_build_guard([&] {
        const KitBuildRange r = kit_build_range(this, u"AcDbLeader");
        // After the last vertex, or after the count.
        size_t at = kit_build_find(this, r, 76) + 1;
        // The place moves on past the last coordinate group found, so a new vertex follows the
        // earlier ones. Without a vertex it stays right after the count.
        for (size_t k = r.begin; k < r.end; ++k)
            if (group(k).code == 30 || group(k).code == 20 || group(k).code == 10) at = k + 1;
        kit_build_insert(this, at, kit_build_real(10, p.x));
        kit_build_insert(this, at + 1, kit_build_real(20, p.y));
        kit_build_insert(this, at + 2, kit_build_real(30, p.z));
        // The count in group 76 has to match the number of vertices.
        kit_build_bump_count(this, 76, 1, u"AcDbLeader");
    });
}

void OdDbLeader::setAnnotation(OdDbObjectId annotation)
{
    // A null id is stored as handle 0.
    setTextIn(u"AcDbLeader", 340, kitUtf16(kit_build_hex(annotation.getHandle())));
    // Group 73 is 3 for a leader without annotation. With one, the code writes 0, which stands for
    // text.
    setIntegerIn(u"AcDbLeader", 73, annotation.isNull() ? 3 : 0);
}

// The dimension refers to the block with its picture by name, so the block must be in its table
// and named already.
void OdDbDimension::setDimensionBlock(OdDbObjectId block) { setDimBlockName(kit_build_name_of(block)); }

void OdDbDimension::setDefPoint(int code, const OdGePoint3d& p)
{
    // These points are common to the dimension kinds and lie in AcDbDimension. Codes 13 to 16
    // belong to the subclass of the kind and are searched for below.
    if (code == 10 || code == 11 || code == 12) {
        setPointIn(u"AcDbDimension", code, p);
        return;
    }
    if (code < 13 || code > 16) throw OdError(eInvalidInput, "no such definition point");
    // The subclass of the kind that holds the point, else the last one.
    int holder = 0;
    // Goes through the subclasses one by one; a begin of 0 means there are no more. For a rotated
    // dimension code 13 is not in subclass 0 (AcDbDimension) but in 1 (AcDbAlignedDimension), so
    // the holder is 1.
    for (int k = 0;; ++k) {
        const KitBuildRange r = kit_build_range(this, nullptr, k);
        if (r.begin == 0) break;
        holder = k;
        if (kit_build_find(this, r, code) != std::string::npos) break;
    }
    kit_build_guard([&] {
        const KitBuildRange r = kit_build_range(this, nullptr, holder);
        const size_t at = kit_build_find(this, r, code);
        if (at == std::string::npos) {
            kit_build_insert(this, r.end, kit_build_real(code, p.x));
            kit_build_insert(this, r.end + 1, kit_build_real(code + 10, p.y));
            kit_build_insert(this, r.end + 2, kit_build_real(code + 20, p.z));
        } else {
            // The three groups of a point stand side by side, as the skeleton writes them, so y
            // and z are reached by counting on from x.
            kit_build_group_at(this, at).real = p.x;
            kit_build_group_at(this, at + 1).real = p.y;
            kit_build_group_at(this, at + 2).real = p.z;
        }
    });
}

void OdDbDimension::setRotation(double radians)
{
    // The angle lies in the aligned subclass, which a rotated dimension contains as well.
    setRealIn(u"AcDbAlignedDimension", 50, radians * kKitBuildDegrees);
}

void OdDbDimension::setLeaderLength(double d)
{
    // Radial and diametric dimensions both keep the length in group 40, each in its own subclass.
    // Other kinds have no such value and are refused.
    if (kitCast<OdDbRadialDimension>(this)) setRealIn(u"AcDbRadialDimension", 40, d);
    else if (kitCast<OdDbDiametricDimension>(this)) setRealIn(u"AcDbDiametricDimension", 40, d);
    else throw OdError(eNotThatKindOfClass);
}

void OdDbDimension::setKindFlags(int flags)
{
    // The low four bits hold the kind of dimension and must not change. With 70 at 1, flags of 131
    // (128 + 3) are stored as 129.
    const int64_t kind = integer(70) & 15;
    setIntegerIn(u"AcDbDimension", 70, kind | (flags & ~15));
}

namespace {

// The ACAD DSTYLE list of the entity takes the value of the code.
void kit_build_dim_override(OdDbEntity* e, int code, const KitGroup& value)
{
    // Style overrides of one dimension are extended data: 1001 ACAD, 1000 DSTYLE, then pairs of
    // 1070 code and value between the 1002 braces. Setting a variable replaces its value or adds a
    // pair, and whatever is missing around it is made first.
    kit_build_guard([&] {
        OdDbDatabase* db = e->database();
        KitBuildRange x = kit_build_xdata(e, u"ACAD");
        // No ACAD data yet: an empty list is added at the end of the object, where extended data
        // belongs, and the range is looked up again to include it.
        if (x.begin == x.end) {
            size_t at = e->groupCount();
            kit_build_insert(e, at++, kit_build_text(db, 1001, u"ACAD"));
            kit_build_insert(e, at++, kit_build_text(db, 1000, u"DSTYLE"));
            kit_build_insert(e, at++, kit_build_text(db, 1002, u"{"));
            kit_build_insert(e, at++, kit_build_text(db, 1002, u"}"));
            x = kit_build_xdata(e, u"ACAD");
        }
        // The list's braces.
        size_t open = std::string::npos, close = std::string::npos;
        for (size_t k = x.begin; k < x.end; ++k) {
            const KitGroup& g = e->group(k);
            // The opening brace has to follow DSTYLE directly; the first closing brace after it
            // ends the list. Other ACAD data in front is passed over.
            if (g.code == 1000 && e->text(g) == u"DSTYLE" && k + 1 < x.end && e->group(k + 1).code == 1002) open = k + 1;
            if (open != std::string::npos && k > open && g.code == 1002 && e->text(g) == u"}") {
                close = k;
                break;
            }
        }
        // ACAD data without a DSTYLE list gets one right behind its 1001 group. From there the
        // positions follow by counting: DSTYLE at begin + 1, the braces at begin + 2 and begin +
        // 3.
        if (open == std::string::npos || close == std::string::npos) {
            size_t at = x.begin + 1;
            kit_build_insert(e, at++, kit_build_text(db, 1000, u"DSTYLE"));
            kit_build_insert(e, at++, kit_build_text(db, 1002, u"{"));
            kit_build_insert(e, at, kit_build_text(db, 1002, u"}"));
            open = x.begin + 2;
            close = x.begin + 3;
        }
        // Steps by two, so that just the codes are compared. An integer value is a 1070 as well
        // and could be mistaken for a code otherwise.
        for (size_t k = open + 1; k + 1 < close; k += 2) {
            if (e->group(k).code == 1070 && e->group(k).integer == code) {
                kit_build_group_at(e, k + 1) = value;
                return;
            }
        }
        // Inserted where the closing brace stands, which moves the brace behind the new pair.
        kit_build_insert(e, close, kit_build_int(1070, code));
        kit_build_insert(e, close + 1, value);
    });
}

}  // namespace

// The value's code tells its type: 1040 for a real, 1070 for an integer and 1005 for a handle.
void OdDbDimension::setDimVarReal(int code, double v) { kit_build_dim_override(this, code, kit_build_real(1040, v)); }
void OdDbDimension::setDimVarInteger(int code, int64_t v) { kit_build_dim_override(this, code, kit_build_int(1070, v)); }
void OdDbDimension::setDimVarHandle(int code, OdDbObjectId id)
{
    kit_build_dim_override(this, code, kit_build_handle(database(), 1005, id.getHandle()));
}

// --- Hatches ---

void OdDbHatch::setPattern(int type, const OdString& name)
{
    // SOLID is recognised in either case and stored in capitals. It decides between a solid fill
    // (70 is 1) and a pattern.
    const bool solid = kitSameName(name, u"SOLID");
    setTextIn(u"AcDbHatch", 2, solid ? OdString(u"SOLID") : name);
    setIntegerIn(u"AcDbHatch", 70, solid ? 1 : 0);
    setIntegerIn(u"AcDbHatch", 76, type);
    kit_build_guard([&] {
        const KitBuildRange r = kit_build_range(this, u"AcDbHatch");
        const size_t at76 = kit_build_find(this, r, 76);
        const bool has = kit_build_find(this, r, 78) != std::string::npos;
        // A pattern needs angle (52), scale (41), double (77) and the number of lines (78) right
        // after 76, and the solid skeleton has none of them. They are added once, with 78 as the
        // sign that they are there.
        if (!solid && !has) {
            size_t at = at76 + 1;
            kit_build_insert(this, at++, kit_build_real(52, 0));
            kit_build_insert(this, at++, kit_build_real(41, 1));
            kit_build_insert(this, at++, kit_build_int(77, 0));
            kit_build_insert(this, at, kit_build_int(78, 0));
        }
    });
}

void OdDbHatch::setPatternLines(const std::vector<KitPatternLine>& lines, double angle, double scale)
{
    kit_build_guard([&] {
        KitBuildRange r = kit_build_range(this, u"AcDbHatch");
        // Group 78 exists after setPattern was called with a pattern name, so that call has to
        // come first.
        size_t at78 = kit_build_find(this, r, 78);
        if (at78 == std::string::npos) throw OdError(eInvalidInput, "a solid fill has no pattern lines");
        // Takes out the old lines: everything between 78 and 98 (or the end).
        size_t end = at78 + 1;
        while (end < r.end && group(end).code != 98 && group(end).code != 47) ++end;
        // What is taken out lies behind 78, so at78 stays right, while the end of the range
        // changes and is looked up again.
        kit_build_erase(this, at78 + 1, end - at78 - 1);
        r = kit_build_range(this, u"AcDbHatch");
        // Groups 52 and 41 were added by setPattern together with 78, so finding 78 means they are
        // there too.
        kit_build_group_at(this, kit_build_find(this, r, 52)).real = angle * kKitBuildDegrees;
        kit_build_group_at(this, kit_build_find(this, r, 41)).real = scale;
        kit_build_group_at(this, at78).integer = static_cast<int64_t>(lines.size());
        size_t at = at78 + 1;
        for (const KitPatternLine& l : lines) {
            // One line of the pattern is angle, base point, offset, number of dashes and the
            // dashes, in this order. A line with two dashes takes eight groups.
            kit_build_insert(this, at++, kit_build_real(53, l.angle * kKitBuildDegrees));
            kit_build_insert(this, at++, kit_build_real(43, l.baseX));
            kit_build_insert(this, at++, kit_build_real(44, l.baseY));
            kit_build_insert(this, at++, kit_build_real(45, l.offsetX));
            kit_build_insert(this, at++, kit_build_real(46, l.offsetY));
            kit_build_insert(this, at++, kit_build_int(79, static_cast<int64_t>(l.dashes.size())));
            for (double d : l.dashes) kit_build_insert(this, at++, kit_build_real(49, d));
        }
    });
}

// Like the elevation of a 2D polyline, it is the z of a point at 0, 0.
void OdDbHatch::setElevation(double z) { setPointIn(u"AcDbHatch", 10, {0, 0, z}); }

namespace {

// Puts a loop's groups before the hatch's style (75) and counts it.
void kit_build_hatch_loop(OdDbHatch* h, const std::vector<KitGroup>& loop)
{
    kit_build_guard([&] {
        // Loops go in front of group 75, so they stand in the order of the calls and behind their
        // count in 91. The index moves on with each group and keeps the loop's groups in order.
        const KitBuildRange r = kit_build_range(h, u"AcDbHatch");
        size_t at = kit_build_find(h, r, 75);
        if (at == std::string::npos) at = r.end;
        for (const KitGroup& g : loop) kit_build_insert(h, at++, g);
        kit_build_bump_count(h, 91, 1, u"AcDbHatch");
    });
}

void kit_build_loop_source(OdDbDatabase* db, std::vector<KitGroup>& loop, OdDbObjectId source)
{
    // A loop ends with the number of its source objects and their handles. A null source gives a
    // count of 0 and no handle.
    loop.push_back(kit_build_int(97, source.isNull() ? 0 : 1));
    if (!source.isNull()) loop.push_back(kit_build_handle(db, 330, source.getHandle()));
}

}  // namespace

void OdDbHatch::appendPolylineLoop(int flags, const std::vector<OdGePoint3d>& xy_bulge, bool closed)
{
    bool bulges = false;
    // One vertex with a bulge is enough: then group 72 is 1 and a 42 is written for each vertex,
    // zeros included, so that they all have the same form.
    for (const OdGePoint3d& p : xy_bulge) bulges = bulges || p.z != 0;
    // Bit 2 of the loop's flags marks a polyline, so it is set whatever the caller passes. The
    // points carry the bulge in z.
    std::vector<KitGroup> loop{kit_build_int(92, flags | 2), kit_build_int(72, bulges ? 1 : 0), kit_build_int(73, closed ? 1 : 0),
                               kit_build_int(93, static_cast<int64_t>(xy_bulge.size()))};
    for (const OdGePoint3d& p : xy_bulge) {
        loop.push_back(kit_build_real(10, p.x));
        loop.push_back(kit_build_real(20, p.y));
        if (bulges) loop.push_back(kit_build_real(42, p.z));
    }
    loop.push_back(kit_build_int(97, 0));
    kit_build_hatch_loop(this, loop);
}

void OdDbHatch::setGradient(const OdString& name, double angle, uint32_t first, uint32_t second)
{
    kit_build_guard([&] {
        // The gradient's groups come last in the hatch subclass, so the new ones are added at its
        // end.
        const KitBuildRange r = kit_build_range(this, u"AcDbHatch");
        size_t at = r.end;
        // Two colour stops at positions 0 and 1, each with the nearest palette index and the exact
        // colour. The angle is stored in radians, as it is given.
        const std::vector<KitGroup> groups = {
            kit_build_int(450, 1),
            kit_build_int(451, 0),
            kit_build_int(452, 0),
            kit_build_int(453, 2),
            kit_build_real(463, 0),
            kit_build_int(63, kitNearestColorIndex(first & 0xFFFFFF)),
            kit_build_int(421, first & 0xFFFFFF),
            kit_build_real(463, 1),
            kit_build_int(63, kitNearestColorIndex(second & 0xFFFFFF)),
            kit_build_int(421, second & 0xFFFFFF),
            kit_build_real(460, angle),
            kit_build_real(461, 0),
            kit_build_real(462, 0),
            kit_build_text(database(), 470, name),
        };
        // The list is complete before the first insertion, so the groups go in one after another
        // in exactly this order.
        for (const KitGroup& g : groups) kit_build_insert(this, at++, g);
    });
}

void OdDbHatch::appendCircleLoop(int flags, const OdGePoint3d& center, double radius, OdDbObjectId source)
{
    // A loop of edges, so the polyline bit is cleared. It has one edge of type 2, a circular arc,
    // running counterclockwise from 0 to 360 degrees.
    std::vector<KitGroup> loop{kit_build_int(92, flags & ~2), kit_build_int(93, 1), kit_build_int(72, 2),
                               kit_build_real(10, center.x), kit_build_real(20, center.y), kit_build_real(40, radius),
                               kit_build_real(50, 0), kit_build_real(51, 360), kit_build_int(73, 1)};
    kit_build_loop_source(database(), loop, source);
    kit_build_hatch_loop(this, loop);
}

void OdDbHatch::appendEllipseLoop(int flags, const OdGePoint3d& center, const OdGeVector3d& major_end, double ratio,
                                  OdDbObjectId source)
{
    // The same with an edge of type 3, an ellipse. The end of the major axis is given from the
    // centre, and the ratio sets the length of the minor axis.
    std::vector<KitGroup> loop{kit_build_int(92, flags & ~2), kit_build_int(93, 1), kit_build_int(72, 3),
                               kit_build_real(10, center.x), kit_build_real(20, center.y), kit_build_real(11, major_end.x),
                               kit_build_real(21, major_end.y), kit_build_real(40, ratio), kit_build_real(50, 0),
                               kit_build_real(51, 360), kit_build_int(73, 1)};
    kit_build_loop_source(database(), loop, source);
    kit_build_hatch_loop(this, loop);
}

// --- Viewports and images ---

void OdDbViewport::setViewCenter(double x, double y)
{
    // Set as two single values, because the view centre has no z here; setPointIn would put a
    // group 32 behind the 22.
    setRealIn(u"AcDbViewport", 12, x);
    setRealIn(u"AcDbViewport", 22, y);
}
void OdDbViewport::setOn(bool on)
{
    // The state is kept twice, in 68 and as a flag in 90. That bit means off, so it is switched
    // the other way round.
    setIntegerIn(u"AcDbViewport", 68, on ? 1 : 0);
    kit_build_set_flag(this, u"AcDbViewport", 90, 131072, !on);
}
void OdDbViewport::setNonRectClipEntity(OdDbObjectId clip)
{
    // The handle and the flag for a clipped viewport change together. A null id writes handle 0
    // and clears the bit.
    setTextIn(u"AcDbViewport", 340, kitUtf16(kit_build_hex(clip.getHandle())));
    kit_build_set_flag(this, u"AcDbViewport", 90, 65536, !clip.isNull());
}
void OdDbViewport::setLocked(bool on) { kit_build_set_flag(this, u"AcDbViewport", 90, 16384, on); }
void OdDbViewport::freezeLayersInViewport(const std::vector<OdDbObjectId>& layers)
{
    kit_build_guard([&] {
        // The list is replaced, not added to: an empty list leaves no layer frozen in the
        // viewport.
        removeIn(u"AcDbViewport", 331);
        const KitBuildRange r = kit_build_range(this, u"AcDbViewport");
        size_t at = kit_build_find(this, r, 90);
        if (at == std::string::npos) at = r.end;
        // The handles go in front of group 90 in the order given, and null ids are left out.
        for (const OdDbObjectId& id : layers)
            if (!id.isNull()) kit_build_insert(this, at++, kit_build_handle(database(), 331, id.getHandle()));
    });
}

void OdDbRasterImage::setImageDef(OdDbRasterImageDef* def)
{
    // Set the definition's size before this call: the image copies it now and does not follow
    // later changes. A definition without a size counts as 1 by 1.
    if (!def) throw OdError(eInvalidInput);
    setTextIn(u"AcDbRasterImage", 340, kitUtf16(kit_build_hex(def->handle())));
    removeIn(u"AcDbRasterImage", 360);
    // The image's size in pixels from its definition.
    setRealIn(u"AcDbRasterImage", 13, def->real(10, 1));
    setRealIn(u"AcDbRasterImage", 23, def->real(20, 1));
    // Pixel centres lie on whole numbers, so the image's edge is half a pixel outside. For 640 by
    // 480 the boundary runs from (-0.5, -0.5) to (639.5, 479.5).
    setClipBoundary({{-0.5, -0.5, 0}, {def->real(10, 1) - 0.5, def->real(20, 1) - 0.5, 0}});
}

void OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
{
    // u and v are the sides of one pixel in the drawing, so a whole image is as wide as the length
    // of u times its width in pixels.
    setPointIn(u"AcDbRasterImage", 10, origin);
    setPointIn(u"AcDbRasterImage", 11, u);
    setPointIn(u"AcDbRasterImage", 12, v);
}

void OdDbRasterImage::setClipBoundary(const std::vector<OdGePoint3d>& pixels)
{
    // Two points are opposite corners of a rectangle (type 1); three or more make a polygon (type
    // 2).
    if (pixels.size() < 2) throw OdError(eInvalidInput, "a clip boundary needs two points");
    kit_build_guard([&] {
        // The x and y groups of the old points are removed by separate calls, as removeIn takes
        // one code. The new pairs are then put right after the count.
        removeIn(u"AcDbRasterImage", 14);
        removeIn(u"AcDbRasterImage", 24);
        setIntegerIn(u"AcDbRasterImage", 71, pixels.size() == 2 ? 1 : 2);
        setIntegerIn(u"AcDbRasterImage", 91, static_cast<int64_t>(pixels.size()));
        const KitBuildRange r = kit_build_range(this, u"AcDbRasterImage");
        // Group 91 was written just above, so the search finds it.
        size_t at = kit_build_find(this, r, 91) + 1;
        for (const OdGePoint3d& p : pixels) {
            kit_build_insert(this, at++, kit_build_real(14, p.x));
            kit_build_insert(this, at++, kit_build_real(24, p.y));
        }
        // Setting a boundary also switches clipping on, both in the display flags and in group
        // 280.
        kit_build_set_flag(this, u"AcDbRasterImage", 70, 4, true);
        setIntegerIn(u"AcDbRasterImage", 280, 1);
    });
}

void OdDbRasterImageDef::setImageSize(double width_pixels, double height_pixels)
{
    // Single values, because the size has no third component.
    setRealIn(u"AcDbRasterImageDef", 10, width_pixels);
    setRealIn(u"AcDbRasterImageDef", 20, height_pixels);
}

// --- Table records ---

void OdDbLayerTableRecord::setColorIndex(int index)
{
    if (index < 1 || index > 255) throw OdError(eInvalidInput, "layer colour index out of range");
    // A negative colour number means that the layer is off. The state is read first and put back,
    // so colour 3 on a layer that is off is stored as -3.
    const bool off = isOff();
    setIntegerIn(u"AcDbLayerTableRecord", 62, off ? -index : index);
}
void OdDbLayerTableRecord::setTrueColor(uint32_t rgb)
{
    const bool off = isOff();
    const int index = kitNearestColorIndex(rgb & 0xFFFFFF);
    // The index that goes with a true colour carries the off state in its sign in the same way.
    setIntegerIn(u"AcDbLayerTableRecord", 62, off ? -index : index);
    setIntegerIn(u"AcDbLayerTableRecord", 420, rgb & 0xFFFFFF);
}
void OdDbLayerTableRecord::setIsOff(bool off)
{
    const int c = colorIndex();
    // Switching a layer on or off changes just the sign of its colour number.
    setIntegerIn(u"AcDbLayerTableRecord", 62, off ? -c : c);
}
// Bit 1 is frozen and bit 4 locked. They are independent of the off state, which is not kept in
// group 70.
void OdDbLayerTableRecord::setIsFrozen(bool frozen) { kit_build_set_flag(this, u"AcDbLayerTableRecord", 70, 1, frozen); }
void OdDbLayerTableRecord::setIsLocked(bool locked) { kit_build_set_flag(this, u"AcDbLayerTableRecord", 70, 4, locked); }
void OdDbLayerTableRecord::setLinetypeObjectId(OdDbObjectId linetype)
{
    setTextIn(u"AcDbLayerTableRecord", 6, kit_build_name_of(linetype));
}

void OdDbLinetypeTableRecord::setNumDashes(int n)
{
    // One dash alone makes no pattern. 0 stands for a continuous line.
    if (n != 0 && (n < 2 || n > 12)) throw OdError(eInvalidInput, "a line type holds 0 or 2 to 12 dashes");
    kit_build_guard([&] {
        // The old dashes are dropped, and n new ones of length 0 are made. Call this first and
        // then setDashLengthAt for each dash.
        removeIn(u"AcDbLinetypeTableRecord", 49);
        removeIn(u"AcDbLinetypeTableRecord", 74);
        setIntegerIn(u"AcDbLinetypeTableRecord", 73, n);
        const KitBuildRange r = kit_build_range(this, u"AcDbLinetypeTableRecord");
        size_t at = kit_build_find(this, r, 40);
        // The dashes belong right behind the pattern length (40). Each is a pair of 49 and 74.
        at = at == std::string::npos ? r.end : at + 1;
        for (int i = 0; i < n; ++i) {
            kit_build_insert(this, at++, kit_build_real(49, 0));
            kit_build_insert(this, at++, kit_build_int(74, 0));
        }
    });
}

void OdDbLinetypeTableRecord::setDashLengthAt(int i, double length)
{
    const KitBuildRange r = kit_build_range(this, u"AcDbLinetypeTableRecord");
    int seen = 0;
    // Counts the 49 groups, so i starts at 0. An index that is negative or too high matches none
    // and ends in the error below.
    for (size_t k = r.begin; k < r.end; ++k)
        if (group(k).code == 49 && seen++ == i) {
            kit_build_group_at(this, k).real = length;
            return;
        }
    throw OdError(eInvalidInput, "no such dash");
}

void OdDbTextStyleTableRecord::setObliquingAngle(double radians)
{
    setRealIn(u"AcDbTextStyleTableRecord", 50, radians * kKitBuildDegrees);
}
void OdDbTextStyleTableRecord::setIsVertical(bool on) { kit_build_set_flag(this, u"AcDbTextStyleTableRecord", 70, 4, on); }
void OdDbTextStyleTableRecord::setIsShapeFile(bool on) { kit_build_set_flag(this, u"AcDbTextStyleTableRecord", 70, 1, on); }

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                       int pitch_and_family)
{
    kit_build_guard([&] {
        const KitBuildRange x = kit_build_xdata(this, u"ACAD");
        // The font's data replace what the application ACAD had on the style, so that a second
        // call does not leave two sets.
        if (x.begin < x.end) kit_build_erase(this, x.begin, x.end - x.begin);
        // The character set goes into bits 8 to 15 and the pitch and family into the low byte: 128
        // and 50 give 0x8032. Bold adds 0x2000000 and italic 0x1000000.
        int64_t flags = (charset & 0xFF) << 8 | (pitch_and_family & 0xFF);
        if (italic) flags |= 0x1000000;
        if (bold) flags |= 0x2000000;
        // Extended data belong at the end of the object, and the 1001 group that names the
        // application has to come before its values.
        size_t at = groupCount();
        kit_build_insert(this, at++, kit_build_text(database(), 1001, u"ACAD"));
        kit_build_insert(this, at++, kit_build_text(database(), 1000, typeface));
        kit_build_insert(this, at, kit_build_int(1071, flags));
    });
}

void OdDbDimStyleTableRecord::setDimVarHandle(int code, OdDbObjectId id)
{
    // Codes 340 to 349 hold handles in a dimension style; a handle under another code is refused.
    if (code < 340 || code > 349) throw OdError(eInvalidInput);
    setTextIn(u"AcDbDimStyleTableRecord", code, kitUtf16(kit_build_hex(id.getHandle())));
}

void OdDbViewportTableRecord::setCenterPoint(double x, double y)
{
    // Written as two single values, so no z group is added.
    setRealIn(u"AcDbViewportTableRecord", 12, x);
    setRealIn(u"AcDbViewportTableRecord", 22, y);
}
void OdDbViewportTableRecord::setHeight(double h)
{
    if (!(h > 0)) throw OdError(eInvalidInput, "view height must be positive");
    // The record stores height and the ratio of width to height. The width is worked out before
    // the height changes, so that it can be kept: height 10 and ratio 2 are 20 wide, and at height
    // 5 the ratio becomes 4.
    const double width = real(40, 1) * real(41, 1);
    setRealIn(u"AcDbViewportTableRecord", 40, h);
    setRealIn(u"AcDbViewportTableRecord", 41, width / h);
}
void OdDbViewportTableRecord::setWidth(double w)
{
    if (!(w > 0)) throw OdError(eInvalidInput, "view width must be positive");
    // The height stays and the ratio changes, so the two setters can be called in either order.
    setRealIn(u"AcDbViewportTableRecord", 41, w / real(40, 1));
}
void OdDbViewportTableRecord::setSnapIncrements(double x, double y)
{
    // The negated form also refuses NaN.
    if (!(x > 1e-13 && y > 1e-13)) throw OdError(eInvalidInput, "snap spacing must be greater than 1e-13");
    setRealIn(u"AcDbViewportTableRecord", 14, x);
    setRealIn(u"AcDbViewportTableRecord", 24, y);
}
void OdDbViewportTableRecord::setGridIncrements(double x, double y)
{
    // The same limit as for the snap spacing, kept in the codes 15 and 25.
    if (!(x > 1e-13 && y > 1e-13)) throw OdError(eInvalidInput, "grid spacing must be greater than 1e-13");
    setRealIn(u"AcDbViewportTableRecord", 15, x);
    setRealIn(u"AcDbViewportTableRecord", 25, y);
}

void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& p)
{
    // The origin lies on the BLOCK entity, which kitAddRecord makes. The record has to be added
    // before this call.
    if (!begin_) throw OdError(eInvalidInput, "the block record is not in its table yet");
    begin_->setPointIn(u"AcDbBlockBegin", 10, p);
}

// --- Plot settings ---

void OdDbPlotSettings::setPaper(const OdString& media, double width, double height, double left, double bottom,
                                double right, double top)
{
    // Size and margins are in millimetres. Set them before the first viewport is appended to the
    // layout: the sheet's own viewport is sized from these groups at that moment and is not
    // adjusted here afterwards.
    setTextIn(u"AcDbPlotSettings", 4, media);
    setRealIn(u"AcDbPlotSettings", 44, width);
    setRealIn(u"AcDbPlotSettings", 45, height);
    setRealIn(u"AcDbPlotSettings", 40, left);
    setRealIn(u"AcDbPlotSettings", 41, bottom);
    setRealIn(u"AcDbPlotSettings", 42, right);
    setRealIn(u"AcDbPlotSettings", 43, top);
}
void OdDbPlotSettings::setUseStandardScale(bool on) { kit_build_set_flag(this, u"AcDbPlotSettings", 70, 16, on); }
void OdDbPlotSettings::setPlotOrigin(double x, double y)
{
    // The plot origin also shifts the sheet's own viewport, so it too is set before the first
    // viewport is appended.
    setRealIn(u"AcDbPlotSettings", 46, x);
    setRealIn(u"AcDbPlotSettings", 47, y);
}
void OdDbPlotSettings::setPaperImageOrigin(double x, double y)
{
    setRealIn(u"AcDbPlotSettings", 148, x);
    setRealIn(u"AcDbPlotSettings", 149, y);
}

// --- Header ---

namespace {

// The header's groups after "9 name" up to the next 9: [begin, end), or
// begin == end == npos when the variable is missing.
KitBuildRange kit_build_header_var(const OdDbObject* h, const std::string& name)
{
    // Header variables are a flat list in which group 9 names the variable and the groups up to
    // the next 9 are its value. The name is compared exactly, including case and the leading $.
    const OdString key = kitUtf16(name);
    for (size_t k = 0; k + 1 <= h->groupCount(); ++k) {
        const KitGroup& g = h->group(k);
        if (g.code != 9 || h->text(g) != key) continue;
        size_t e = k + 1;
        while (e < h->groupCount() && h->group(e).code != 9) ++e;
        return {k + 1, e};
    }
    return {std::string::npos, std::string::npos};
}

OdDbObject* kit_build_header(OdDbDatabase& db)
{
    // Made at the first need, as an object with an empty run at the end of the arena, and with
    // handle 0.
    if (!db.kitHeader()) {
        auto h = std::make_unique<OdDbObject>();
        h->kitPlace(&db, 0, static_cast<uint32_t>(db.kitGroups().size()), 0, db.kitTypeIndex("HEADER"));
        db.kitHeader() = db.kitKeep(std::move(h), false);
    }
    return db.kitHeader();
}

void kit_build_header_set(OdDbDatabase& db, const std::string& name, const std::vector<KitGroup>& values)
{
    kit_build_guard([&] {
        // The database is told of the change before the groups are touched.
        db.kitHeaderChanged();
        OdDbObject* h = kit_build_header(db);
        KitBuildRange r = kit_build_header_var(h, name);
        // A new variable gets its name group at the end of the header. Its range is empty, so the
        // removal below takes out nothing.
        if (r.begin == std::string::npos) {
            kit_build_insert(h, h->groupCount(), kit_build_text(&db, 9, kitUtf16(name)));
            r = {h->groupCount(), h->groupCount()};
        }
        // The old value goes as a whole, whatever its length: a point with z replaced by one
        // without leaves no group 30 behind.
        kit_build_erase(h, r.begin, r.end - r.begin);
        size_t at = r.begin;
        for (const KitGroup& g : values) kit_build_insert(h, at++, g);
    });
}

}  // namespace

void OdDbDatabase::setHeaderReal(const std::string& name, double v, int code)
{
    // The caller picks the code, and no check against its kind is made here, so it must be one
    // that holds reals.
    kit_build_header_set(*this, name, {kit_build_real(code, v)});
}
void OdDbDatabase::setHeaderInteger(const std::string& name, int64_t v, int code)
{
    kit_build_header_set(*this, name, {kit_build_int(code, v)});
}
void OdDbDatabase::setHeaderText(const std::string& name, const OdString& v, int code)
{
    kit_build_header_set(*this, name, {kit_build_text(this, code, v)});
}
void OdDbDatabase::setHeaderPoint(const std::string& name, const OdGePoint3d& p, bool with_z)
{
    // Without z the variable has just the groups 10 and 20, for header variables that are 2D
    // points.
    std::vector<KitGroup> v{kit_build_real(10, p.x), kit_build_real(20, p.y)};
    if (with_z) v.push_back(kit_build_real(30, p.z));
    kit_build_header_set(*this, name, v);
}
void OdDbDatabase::setDWGCODEPAGE(int number)
{
    const std::string name = kitCodePageName(number);
    // The number is checked first, so an unknown one leaves the header unchanged.
    if (name.empty()) throw OdError(eInvalidInput, "unknown code page number");
    setHeaderText("$DWGCODEPAGE", kitUtf16(name), 3);
}

OdDbObjectId OdDbDatabase::activeViewportId() const
{
    // The view in use is the record named "*Active". Without a viewport table the id is null.
    const auto* t = kitCast<OdDbSymbolTable>(getViewportTableId().openObject());
    return t ? t->getAt(u"*Active") : OdDbObjectId();
}

bool kitSameName(std::u16string_view a, std::u16string_view b)
{
    // Names of different length differ at once. Only a to z are folded, so accented and other
    // letters have to match exactly.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
        if (x != y) return false;
    }
    return true;
}

void kitAddClass(OdDbDatabase& db, const OdString& dxf, const OdString& cpp, const OdString& app,
                 int64_t proxyFlags, bool wasProxy, bool entity)
{
    // A class entry is no ordinary object: it is kept with handle 0 and listed among the
    // database's classes, without an owner.
    auto obj = std::make_unique<OdDbObject>();
    auto& groups = db.kitGroups();
    const auto first = static_cast<uint32_t>(groups.size());
    // The groups are pushed straight to the arena's end and make one run from first on. Nothing
    // else may add groups before kitPlace, or they would fall into this run; kitAddText writes to
    // the text arena only.
    for (const auto& [code, text] : {std::pair<int, const OdString*>{1, &dxf}, {2, &cpp}, {3, &app}}) {
        KitGroup g{};
        g.code = code;
        g.text = db.kitAddText(*text);
        g.size = static_cast<uint32_t>(text->size());
        groups.push_back(g);
    }
    // The three numbers follow the three names. The two truth values are stored as 0 or 1.
    for (const auto& [code, value] : {std::pair<int, int64_t>{90, proxyFlags}, {280, wasProxy ? 1 : 0}, {281, entity ? 1 : 0}}) {
        KitGroup g{};
        g.code = code;
        g.integer = value;
        groups.push_back(g);
    }
    obj->kitPlace(&db, 0, first, static_cast<uint32_t>(groups.size() - first), db.kitTypeIndex("CLASS"));
    db.kitClasses().push_back(db.kitKeep(std::move(obj), false));
}
