// Kept DWG records from the database of an open to the database of a save.
#include "engine/dwg/holder/dwg_kept_records.h"

#include <cstdio>
#include <memory>

#include "engine/exchange/dwg/dwg_groups.h"
#include "engine/exchange/dwg/dwg_types.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/od_error.h"

namespace {

// The groups that name objects of the old file by handle (its own, the
// owner, reactors and extension dictionary, plot style and material),
// and the mark of a carried record, which the save sets again.
bool dwg_kept_dropped_code(int code)
{
    return code == 5 || code == 105 || code == 330 || code == 360 || code == 347 || code == 390 || code == 92;
}

// The table or dictionary kind and the name of an object a record refers
// to by a handle of its own kind (a tolerance's dimension style, a
// multi-line's style ...); false for an object without a name to find it
// by in another file.
bool dwg_kept_named_target(const OdDbDatabase& db, uint64_t handle, std::string* kind, OdString* name)
{
    const OdDbObject* o = db.objectOf(handle);
    if (!o || o->isErased()) return false;
    *kind = o->dxfName();
    *name = o->text(2);
    if (name->empty()) return false;
    // An anonymous block's name is the file's own number: another file's
    // block of that name is another block.
    if (*kind == "BLOCK_RECORD" && (*name)[0] == u'*') return false;
    if (kitCast<OdDbSymbolTableRecord>(o)) return true;
    return *kind == "MLINESTYLE";
}

// Whether the record refers to objects the new file cannot be given: an
// own handle of an object without a name, or handles in its extended data.
bool dwg_kept_refers_elsewhere(const OdDbDatabase& db, const OdDbEntity* e, const DwgScope& bits)
{
    const int64_t refs = bits.integer(95, -1);
    if (!bits.has(93) || refs < 0) return true;
    for (int k = 0; k < refs; ++k) {
        const KitGroup* g = bits.find(301, k);
        if (!g) return true;
        const uint64_t h = kitHandleFromText(e->text(*g));
        std::string kind;
        OdString name;
        if (h != 0 && !dwg_kept_named_target(db, h, &kind, &name)) return true;
    }
    for (size_t k = 0; k < e->groupCount(); ++k)
        if (e->group(k).code == 1005) return true;
    return false;
}

KeptDrawingGroup dwg_kept_group_of(const OdDbObject* o, const KitGroup& g)
{
    KeptDrawingGroup out;
    out.code = g.code;
    switch (kitGroupKind(g.code)) {
    case KitGroupKind::kText:
        out.kind = KeptDrawingGroup::Kind::Text;
        out.text = o->text(g);
        break;
    case KitGroupKind::kReal:
        out.kind = KeptDrawingGroup::Kind::Real;
        out.real = g.real;
        break;
    case KitGroupKind::kInteger:
        out.kind = KeptDrawingGroup::Kind::Integer;
        out.integer = g.integer;
        break;
    }
    return out;
}

// The record's groups without the old file's handles (the lists of
// reactors and the extension dictionary between their 102 groups too).
KeptDrawingGroup dwg_kept_text_group(int code, const std::u16string& s)
{
    KeptDrawingGroup g;
    g.code = code;
    g.kind = KeptDrawingGroup::Kind::Text;
    g.text = s;
    return g;
}

// A multi-line or dimension style a record names, kept once by its kind
// and name: its groups without handles, but a dimension style's text
// style (340) by its name.
void dwg_kept_note_style(const OdDbDatabase& db, const OdDbObject* style, std::vector<KeptDrawingRecord>* styles)
{
    if (!style) return;
    const OdString name = style->text(2);
    for (const KeptDrawingRecord& s : *styles)
        for (const KeptDrawingGroup& g : s.groups)
            if (s.kind == style->dxfName() && g.code == 2 && g.text == name) return;
    KeptDrawingRecord r;
    r.kind = style->dxfName();
    int brace = 0;
    for (size_t k = 0; k < style->groupCount(); ++k) {
        const KitGroup& g = style->group(k);
        if (g.code == 102) {
            const OdString t = style->text(g);
            brace += !t.empty() && t[0] == u'{' ? 1 : !t.empty() && t[0] == u'}' ? -1 : 0;
            continue;
        }
        // A dimension style's values go into the new record's own subclass.
        if (brace > 0 || (g.code == 100 && r.kind == "DIMSTYLE") || dwg_kept_dropped_code(g.code)) continue;
        if (g.code == 340 && r.kind == "DIMSTYLE") {
            const OdDbObject* text_style = db.objectOf(kitHandleFromText(style->text(g)));
            if (text_style) r.groups.push_back(dwg_kept_text_group(340, text_style->text(2)));
            continue;
        }
        if (g.code >= 340 && g.code <= 369) continue;
        r.groups.push_back(dwg_kept_group_of(style, g));
    }
    styles->push_back(std::move(r));
}

// The record's own handles become the kind (301) and name (302) of what
// they refer to.
KeptDrawingRecord dwg_kept_record_of(const OdDbDatabase& db, const OdDbEntity* e, bool paper,
                                     std::vector<KeptDrawingRecord>* styles)
{
    KeptDrawingRecord r;
    r.kind = e->dxfName();
    r.paperSpace = paper;
    int brace = 0;
    for (size_t k = 0; k < e->groupCount(); ++k) {
        const KitGroup& g = e->group(k);
        if (g.code == 102) {
            const OdString s = e->text(g);
            brace += !s.empty() && s[0] == u'{' ? 1 : !s.empty() && s[0] == u'}' ? -1 : 0;
            continue;
        }
        if (brace > 0 || dwg_kept_dropped_code(g.code)) continue;
        if (g.code == 301) {
            // A null reference stays null (no kind, no name).
            std::string kind;
            OdString name;
            if (const uint64_t h = kitHandleFromText(e->text(g)); h != 0) {
                dwg_kept_named_target(db, h, &kind, &name);
                if (kind == "MLINESTYLE" || kind == "DIMSTYLE") dwg_kept_note_style(db, db.objectOf(h), styles);
            }
            r.groups.push_back(dwg_kept_text_group(301, kitUtf16(kind)));
            r.groups.push_back(dwg_kept_text_group(302, name));
            continue;
        }
        r.groups.push_back(dwg_kept_group_of(e, g));
    }
    return r;
}

void dwg_kept_note_class(const OdDbDatabase& db, const OdDbEntity* e, const DwgScope& bits, KeptDrawingRecords* kept)
{
    if (bits.integer(91, -1) < kDwgTypeFirstClass) return;
    OdString name = bits.text(2);
    if (name.empty()) name = kitUtf16(e->dxfName());
    for (const KeptDrawingRecords::Class& c : kept->classes)
        if (c.dxf == name) return;
    for (const OdDbObject* c : db.kitClassesView()) {
        if (c->text(1) != name) continue;
        KeptDrawingRecords::Class kc;
        kc.dxf = name;
        kc.cpp = c->text(2);
        kc.app = c->text(3);
        kc.proxyFlags = c->integer(90);
        kc.wasProxy = c->integer(280) != 0;
        kc.entity = c->integer(281) != 0;
        kept->classes.push_back(kc);
        return;
    }
}

KitGroup dwg_kept_kit_group(OdDbDatabase& db, const KeptDrawingGroup& g)
{
    KitGroup k{};
    k.code = g.code;
    switch (g.kind) {
    case KeptDrawingGroup::Kind::Text:
        k.text = db.kitAddText(g.text);
        k.size = static_cast<uint32_t>(g.text.size());
        break;
    case KeptDrawingGroup::Kind::Real: k.real = g.real; break;
    case KeptDrawingGroup::Kind::Integer: k.integer = g.integer; break;
    }
    return k;
}

KitGroup dwg_kept_kit_text(OdDbDatabase& db, int code, const std::u16string& s)
{
    return dwg_kept_kit_group(db, dwg_kept_text_group(code, s));
}

// The new file's object of a kind and name a record refers to (0: none).
uint64_t dwg_kept_find_target(const OdDbDatabase& db, const std::u16string& kind, const std::u16string& name)
{
    if (kind == u"MLINESTYLE") {
        auto* root = kitCast<OdDbDictionary>(db.getNamedObjectsDictionaryId().openObject());
        auto* styles = root ? kitCast<OdDbDictionary>(root->getAt(u"ACAD_MLINESTYLE").openObject()) : nullptr;
        const OdDbObject* style = styles ? styles->getAt(name).openObject() : nullptr;
        return style && !style->isErased() ? style->handle() : 0;
    }
    auto* table = kitCast<OdDbSymbolTable>(db.tableId(kitUtf8(kind)).openObject());
    const OdDbObject* record = table ? table->getAt(name).openObject() : nullptr;
    return record && !record->isErased() ? record->handle() : 0;
}

const KeptDrawingGroup* dwg_kept_find(const KeptDrawingRecord& r, int code)
{
    for (const KeptDrawingGroup& g : r.groups)
        if (g.code == code) return &g;
    return nullptr;
}

// Whether the new file holds what the record names: its layer, a named
// line type and the objects its own handles named.
bool dwg_kept_names_found(const OdDbDatabase& db, const KeptDrawingRecord& r)
{
    const KeptDrawingGroup* layer = dwg_kept_find(r, 8);
    const auto* layers = kitCast<OdDbSymbolTable>(db.getLayerTableId().openObject());
    if (!layers || layers->getAt(layer && !layer->text.empty() ? layer->text : u"0").isNull()) return false;
    const KeptDrawingGroup* lt = dwg_kept_find(r, 6);
    const bool named_type = lt && !lt->text.empty() && !kitSameName(lt->text, u"ByLayer") &&
                            !kitSameName(lt->text, u"ByBlock") && !kitSameName(lt->text, u"Continuous");
    if (named_type) {
        const auto* types = kitCast<OdDbSymbolTable>(db.getLinetypeTableId().openObject());
        if (!types || types->getAt(lt->text).isNull()) return false;
    }
    for (size_t k = 0; k + 1 < r.groups.size(); ++k)
        if (r.groups[k].code == 301 && !r.groups[k].text.empty() &&
            !dwg_kept_find_target(db, r.groups[k].text, r.groups[k + 1].text))
            return false;
    return true;
}

// The applications of the record's extended data, added to the new
// application table where it lacks them.
void dwg_kept_add_applications(OdDbDatabase& db, const KeptDrawingRecord& r)
{
    auto* apps = kitCast<OdDbSymbolTable>(db.getRegAppTableId().openObject());
    if (!apps) return;
    for (const KeptDrawingGroup& g : r.groups) {
        if (g.code != 1001 || g.text.empty() || !apps->getAt(g.text).isNull()) continue;
        auto* app = kitCreate<OdDbRegAppTableRecord>(db);
        app->setName(g.text);
        kitAddRecord(db, app);
    }
}

// The classes the records ask for, declared in the new database as the
// old file declared them.
void dwg_kept_add_classes(OdDbDatabase& db, const KeptDrawingRecords& kept)
{
    for (const KeptDrawingRecords::Class& c : kept.classes) {
        bool there = false;
        for (const OdDbObject* o : db.kitClassesView()) there = there || o->text(1) == c.dxf;
        if (there) continue;
        kitAddClass(db, c.dxf, c.cpp, c.app, c.proxyFlags, c.wasProxy, c.entity);
    }
}

// A style the records name that the new file lacks: a multi-line style
// into its ACAD_MLINESTYLE dictionary, a dimension style into its table,
// as the old file had them.
// A dimension style the records name that the new file lacks, added to
// its table with the old file's values (its text style found by name,
// the new file's default text style without it).
void dwg_kept_add_dimension_style(OdDbDatabase& db, const KeptDrawingRecord& style, const OdString& name)
{
    auto* record = kitCreate<OdDbDimStyleTableRecord>(db);
    record->setName(name);
    for (const KeptDrawingGroup& g : style.groups) {
        if (g.code == 2 || g.code == 70) continue;
        if (g.code == 340) {
            auto* styles = kitCast<OdDbSymbolTable>(db.getTextStyleTableId().openObject());
            const OdDbObjectId id = styles ? styles->getAt(g.text) : OdDbObjectId();
            if (!id.isNull()) record->setDimVarHandle(340, id);
            continue;
        }
        switch (g.kind) {
        case KeptDrawingGroup::Kind::Text: record->setDimVarText(g.code, g.text); break;
        case KeptDrawingGroup::Kind::Real: record->setDimVarReal(g.code, g.real); break;
        case KeptDrawingGroup::Kind::Integer: record->setDimVarInteger(g.code, g.integer); break;
        }
    }
    kitAddRecord(db, record);
}

void dwg_kept_add_style(OdDbDatabase& db, const KeptDrawingRecord& style)
{
    const KeptDrawingGroup* name = dwg_kept_find(style, 2);
    if (!name || name->text.empty() || dwg_kept_find_target(db, kitUtf16(style.kind), name->text)) return;
    if (style.kind == "DIMSTYLE") {
        dwg_kept_add_dimension_style(db, style, name->text);
        return;
    }
    std::unique_ptr<OdDbObject> fresh(kitNewObjectFor(style.kind, false, 0, false, 0));
    auto& arena = db.kitGroups();
    const auto first = static_cast<uint32_t>(arena.size());
    arena.push_back(dwg_kept_kit_text(db, 5, u"0"));
    arena.push_back(dwg_kept_kit_text(db, 330, u"0"));
    for (const KeptDrawingGroup& g : style.groups) arena.push_back(dwg_kept_kit_group(db, g));
    fresh->kitPlace(&db, 0, first, static_cast<uint32_t>(arena.size() - first), db.kitTypeIndex(style.kind));
    OdDbObject* o = db.kitAdopt(std::move(fresh), 0);
    char hex[24];
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(o->handle()));
    db.kitGroups()[o->kitFirst()] = dwg_kept_kit_text(db, 5, kitUtf16(hex));
    kitAddObject(db, kitNamedDictionary(db, u"ACAD_MLINESTYLE"), name->text, o);
}

// A new entity of the record in its space, marked as carried (92 1 after
// its 91 group) so that the writer gives it this file's common data.
void dwg_kept_append(OdDbDatabase& db, const KeptDrawingRecord& r)
{
    auto* space = kitCast<OdDbBlockTableRecord>((r.paperSpace ? db.getPaperSpaceId() : db.getModelSpaceId()).openObject());
    if (!space) throw OdError(eNotImplemented, "the database has no space for a kept record");
    std::unique_ptr<OdDbObject> fresh(kitNewObjectFor(r.kind, true, 0, false, 0));
    auto& arena = db.kitGroups();
    const auto first = static_cast<uint32_t>(arena.size());
    arena.push_back(dwg_kept_kit_text(db, 5, u"0"));
    arena.push_back(dwg_kept_kit_text(db, 330, u"0"));
    for (size_t k = 0; k < r.groups.size(); ++k) {
        const KeptDrawingGroup& g = r.groups[k];
        // A paper-space record's mark is set again by the space it joins.
        if (g.code == 67 || g.code == 302) continue;
        if (g.code == 301) {
            const uint64_t h = k + 1 < r.groups.size() && !g.text.empty()
                                   ? dwg_kept_find_target(db, g.text, r.groups[k + 1].text)
                                   : 0;
            char hex[24];
            std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(h));
            arena.push_back(dwg_kept_kit_text(db, 301, kitUtf16(hex)));
            continue;
        }
        arena.push_back(dwg_kept_kit_group(db, g));
        if (g.code == 91) {
            KitGroup mark{};
            mark.code = 92;
            mark.integer = 1;
            arena.push_back(mark);
        }
    }
    fresh->kitPlace(&db, 0, first, static_cast<uint32_t>(arena.size() - first), db.kitTypeIndex(r.kind));
    OdDbObject* o = db.kitAdopt(std::move(fresh), 0);
    char hex[24];
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(o->handle()));
    db.kitGroups()[o->kitFirst()] = dwg_kept_kit_text(db, 5, kitUtf16(hex));
    auto* e = kitCast<OdDbEntity>(o);
    if (!e) throw OdError(eNotImplemented, "a kept record is not an entity");
    kitAppendEntity(space, e);
}

std::string dwg_kept_note(const char* format, int count)
{
    char note[320];
    std::snprintf(note, sizeof note, format, count);
    return note;
}

}  // namespace

void DwgKeepRecords(const OdDbDatabase& db, KeptDrawingRecords* kept)
{
    kept->Clear();
    const OdDbBlockTableRecord* spaces[2] = {kitCast<OdDbBlockTableRecord>(db.getModelSpaceId().openObject()),
                                             kitCast<OdDbBlockTableRecord>(db.getPaperSpaceId().openObject())};
    for (int s = 0; s < 2; ++s) {
        if (!spaces[s]) continue;
        for (const OdDbEntity* e : spaces[s]->entities()) {
            if (!e || e->isErased()) continue;
            const DwgScope bits = dwgScopeAfter(e, u"AcDbDwgBits");
            if (bits.begin == 0) continue;
            if (dwg_kept_refers_elsewhere(db, e, bits)) {
                ++kept->notKept;
                continue;
            }
            dwg_kept_note_class(db, e, bits, kept);
            // An extension dictionary (data other programs attach) does
            // not go along: the record goes without it, and is counted.
            if (dwgXdictionaryOf(e) != 0) ++kept->withoutDictionary;
            kept->records.push_back(dwg_kept_record_of(db, e, s == 1, &kept->styles));
        }
    }
    if (!kept->Empty()) kept->version = db.version();
}

std::string DwgOpenLossesNote(const KeptDrawingRecords& kept)
{
    std::string note;
    if (kept.extendedDataLeftOut > 0)
        note = dwg_kept_note("開いた図面の図形 %d 個の拡張データ（XDATA）は図面に保持できないため、書き出していません。",
                             kept.extendedDataLeftOut);
    const auto add = [&note](const char* format, int count) {
        if (count <= 0) return;
        if (!note.empty()) note += '\n';
        note += dwg_kept_note(format, count);
    };
    add("開いた図面の図形 %d 個のトゥルーカラーは近い色番号で保持しているため、元の色では書き出していません。",
        kept.trueColorsToIndex);
    add("開いた図面のポリライン %d 個の途中で変わる幅は図面に保持できないため、書き出していません。",
        kept.widthsLeftOut);
    add("開いた図面の図形 %d 個の線の太さは図面の太さの中で近いものにしているため、元の太さでは書き出していません。",
        kept.lineWeightsToNearest);
    add("開いた図面の図形 %d 個の線種の尺度は図面の線種に空きがなく保持できなかったため、書き出していません。",
        kept.lineTypeScalesLeftOut);
    add("開いた図面のグラデーション %d 個は図面に二色の線形グラデーションとして保持しているため、元のとおりには書き出していません。",
        kept.gradientsToLinear);
    add("開いた図面の属性 %d 個は文字として保持しているため、属性としては書き出していません。", kept.attributesAsTexts);
    add("開いた図面の模様のハッチング %d 個は線として保持しているため、ハッチングとしては書き出していません。",
        kept.patternHatchesAsLines);
    return note;
}

std::string DwgAddKeptRecords(OdDbDatabase& db, const KeptDrawingRecords& kept, bool dwg, const std::string& version)
{
    if (kept.Empty()) return std::string();
    const int all = static_cast<int>(kept.records.size()) + kept.notKept;
    if (!dwg || version != kept.version) {
        char format[320];
        std::snprintf(format, sizeof format,
                      "元の DWG ファイル（%s）の立体・領域・プロキシなど %%d 個は、同じ版の DWG にだけ書けるため省きました。",
                      kept.version.c_str());
        return dwg_kept_note(format, all);
    }
    int left_out = kept.notKept;
    // A kept record or style the new file cannot take costs only itself:
    // the save goes on.
    dwg_kept_add_classes(db, kept);
    for (const KeptDrawingRecord& style : kept.styles) {
        try {
            dwg_kept_add_style(db, style);
        } catch (const OdError&) {
        }
    }
    for (const KeptDrawingRecord& r : kept.records) {
        try {
            if (dwg_kept_names_found(db, r)) {
                dwg_kept_add_applications(db, r);
                dwg_kept_append(db, r);
                continue;
            }
        } catch (const OdError&) {
        }
        ++left_out;
    }
    std::string note;
    if (left_out > 0)
        note = dwg_kept_note("元の DWG ファイルの立体・領域・プロキシなどのうち、参照先を書けない %d 個を省きました。", left_out);
    if (kept.withoutDictionary > 0) {
        if (!note.empty()) note += '\n';
        note += dwg_kept_note("元の DWG ファイルの立体・領域・プロキシなど %d 個は、拡張辞書を外して書きました。",
                              kept.withoutDictionary);
    }
    return note;
}
