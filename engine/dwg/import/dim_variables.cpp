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

const KitGroup* dimvar_group(const OdDbEntity* e, int code)
{
    if (const KitGroup* g = kitDimOverride(e, code)) return g;
    return dimvar_style(e, code);
}

}  // namespace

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
