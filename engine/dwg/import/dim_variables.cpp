// Dimension variables of an entity: its DSTYLE override, its style's
// value, or the default.
#include "engine/dwg/import/dim_variables.h"

#include <cstdlib>

#include "engine/exchange/kit_database.h"
#include "engine/exchange/od_error.h"

namespace {

double dimvar_real(const KitGroup& g)
{
    switch (kitGroupKind(g.code)) {
    case KitGroupKind::kReal: return g.real;
    case KitGroupKind::kInteger: return static_cast<double>(g.integer);
    default: return 0;
    }
}

// The style's group of the code after its subclass marker (a DIMSTYLE
// record's own 2, 70 and 105 come before it).
const KitGroup* dimvar_style(const OdDbEntity* e, int code)
{
    if (!e->database()) return nullptr;
    const auto* table = kitCast<OdDbSymbolTable>(e->database()->getDimStyleTableId().openObject());
    if (!table) return nullptr;
    const OdDbObject* style = table->getAt(e->text(3, u"Standard")).openObject();
    if (!style) return nullptr;
    if (const KitGroup* g = style->findAfter(u"AcDbDimStyleTableRecord", code)) return g;
    return code >= 40 ? style->find(code) : nullptr;
}

// The scope of the entity being encoded (innermost first).
thread_local const DwgDimVariablesScope* dimvar_scope = nullptr;

const KitGroup* dimvar_group(const OdDbEntity* e, int code)
{
    const KitGroup* found = nullptr;
    if (dimvar_scope && dimvar_scope->Find(e, code, &found)) return found;
    if (const KitGroup* g = kitDimOverride(e, code)) return g;
    return dimvar_style(e, code);
}

// The style the entity names, as dimvar_style finds it.
const OdDbObject* dimvar_style_of(const OdDbEntity* e)
{
    if (!e->database()) return nullptr;
    const auto* table = kitCast<OdDbSymbolTable>(e->database()->getDimStyleTableId().openObject());
    return table ? table->getAt(e->text(3, u"Standard")).openObject() : nullptr;
}

}  // namespace

DwgDimVariablesScope::DwgDimVariablesScope(const OdDbEntity* e)
    : entity_(e), outer_(dimvar_scope), found_(static_cast<size_t>(kCodes), nullptr)
{
    dimvar_scope = this;
    if (!e) return;
    // Taken as the searches take them, the first found of each code wins:
    // the override list, the style's groups after its subclass marker, and
    // (codes from 40) its groups anywhere.
    std::vector<char> overridden(static_cast<size_t>(kCodes), 0);
    kitForEachDimOverride(e, [&](int64_t code, const KitGroup& value) {
        if (code < 0 || code >= kCodes || overridden[static_cast<size_t>(code)]) return true;
        overridden[static_cast<size_t>(code)] = 1;
        found_[static_cast<size_t>(code)] = &value;
        return true;
    });
    const OdDbObject* style = dimvar_style_of(e);
    if (!style) return;
    std::vector<const KitGroup*> afterMarker(static_cast<size_t>(kCodes), nullptr), anywhere(afterMarker);
    bool after = false;
    for (size_t k = 0; k < style->groupCount(); ++k) {
        const KitGroup& g = style->group(k);
        if (g.code < 0 || g.code >= kCodes) continue;
        const auto c = static_cast<size_t>(g.code);
        if (!anywhere[c]) anywhere[c] = &g;
        if (g.code == 100) after = style->textView(g) == u"AcDbDimStyleTableRecord";
        else if (after && !afterMarker[c]) afterMarker[c] = &g;
    }
    for (int code = 0; code < kCodes; ++code) {
        const auto c = static_cast<size_t>(code);
        if (overridden[c]) continue;
        found_[c] = afterMarker[c] ? afterMarker[c] : (code >= 40 ? anywhere[c] : nullptr);
    }
}

DwgDimVariablesScope::~DwgDimVariablesScope() { dimvar_scope = outer_; }

bool DwgDimVariablesScope::Find(const OdDbEntity* e, int code, const KitGroup** out) const
{
    if (e != entity_ || code < 0 || code >= kCodes) return outer_ ? outer_->Find(e, code, out) : false;
    *out = found_[static_cast<size_t>(code)];
    return true;
}

double DwgDimReal(const OdDbEntity* e, int code, double if_absent)
{
    const KitGroup* g = dimvar_group(e, code);
    return g ? dimvar_real(*g) : if_absent;
}

int64_t DwgDimInteger(const OdDbEntity* e, int code, int64_t if_absent)
{
    const KitGroup* g = dimvar_group(e, code);
    if (!g) return if_absent;
    return kitGroupKind(g->code) == KitGroupKind::kInteger ? g->integer : static_cast<int64_t>(dimvar_real(*g));
}

OdDbObject* DwgDimObject(const OdDbEntity* e, int code)
{
    const KitGroup* g = dimvar_group(e, code);
    if (!g || kitGroupKind(g->code) != KitGroupKind::kText || !e->database()) return nullptr;
    const std::string hex = kitCp932(e->text(*g));
    if (hex.empty() || hex.size() > 16) return nullptr;
    char* end = nullptr;
    const unsigned long long h = std::strtoull(hex.c_str(), &end, 16);
    if (!end || *end != '\0' || h == 0) return nullptr;
    return e->database()->objectOf(h);
}

std::string DwgDimBlockName(const OdDbEntity* e, int code)
{
    OdDbObject* o = DwgDimObject(e, code);
    if (!o) return {};
    const auto* block = kitCast<OdDbBlockTableRecord>(o);
    if (!block) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    return kitCp932(block->getName());
}
