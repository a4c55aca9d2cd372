// Dimension variables of an entity: its DSTYLE override, its style's
// value, or the default.
#include "engine/dwg/import/dim_variables.h"

#include <cstdlib>

#include "engine/exchange/kit_database.h"
#include "engine/exchange/od_error.h"

namespace {

// A group that is neither real nor integer reads as 0, not as the caller's default: the default is
// for a missing group only.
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
    // Group 3 of the entity names its style; without one the style named Standard is taken.
    const OdDbObject* style = table->getAt(e->text(3, u"Standard")).openObject();
    if (!style) return nullptr;
    if (const KitGroup* g = style->findAfter(u"AcDbDimStyleTableRecord", code)) return g;
    return code >= 40 ? style->find(code) : nullptr;
}

// The scope of the entity being encoded (innermost first).
thread_local const DwgDimVariablesScope* dimvar_scope = nullptr;

// An active scope answers first, and its answer is final even when it is null: the variable is
// then known to be unset and no search follows. Only when no scope covers the entity and code are
// the override list and then the style searched.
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

namespace {

// The style's variables as the searches find them: the first of each code
// after its subclass marker, else (codes from 40) the first anywhere.
void dimvar_style_variables(const OdDbObject& style, DwgDimStyleVariables& out)
{
    constexpr int kCodes = DwgDimVariablesScope::kCodes;
    out.assign(static_cast<size_t>(kCodes), nullptr);
    // One pass fills both tables. With a code 40 group before the marker and another after it, out
    // keeps the later one and anywhere the earlier, which is used only if out stays empty.
    std::vector<const KitGroup*> anywhere(static_cast<size_t>(kCodes), nullptr);
    bool after = false;
    for (size_t k = 0; k < style.groupCount(); ++k) {
        const KitGroup& g = style.group(k);
        // The codes index the tables directly, so those outside them must be dropped first.
        if (g.code < 0 || g.code >= kCodes) continue;
        const auto c = static_cast<size_t>(g.code);
        if (!anywhere[c]) anywhere[c] = &g;
        // Each group 100 sets the state anew, so a different marker ends the stretch that counts.
        if (g.code == 100) after = style.textView(g) == u"AcDbDimStyleTableRecord";
        else if (after && !out[c]) out[c] = &g;
    }
    for (size_t c = 40; c < static_cast<size_t>(kCodes); ++c)
        if (!out[c]) out[c] = anywhere[c];
}

// One per thread; while it is null, each scope searches its style for itself.
thread_local DwgDimStyleCache* dimvar_style_cache = nullptr;

}  // namespace

// Caches nest: the new one takes over and the destructor puts the outer one back, so they must end
// in reverse order on the thread that made them.
DwgDimStyleCache::DwgDimStyleCache() : outer_(dimvar_style_cache) { dimvar_style_cache = this; }

DwgDimStyleCache::~DwgDimStyleCache() { dimvar_style_cache = outer_; }

const DwgDimStyleVariables& DwgDimStyleCache::Of(const OdDbObject& style)
{
    // Styles are told apart by address, not by name.
    for (const auto& kept : styles_)
        if (kept.first == &style) return *kept.second;
    // Held by pointer so that references already handed out stay valid when styles_ grows and
    // moves its elements.
    auto variables = std::make_unique<DwgDimStyleVariables>();
    dimvar_style_variables(style, *variables);
    styles_.emplace_back(&style, std::move(variables));
    return *styles_.back().second;
}

DwgDimVariablesScope::DwgDimVariablesScope(const OdDbEntity* e) : entity_(e), outer_(dimvar_scope)
{
    if (e) {
        // Taken as the searches take them, the first found of each code
        // wins: the override list, then the style's.
        kitForEachDimOverride(e, [&](int64_t code, const KitGroup& value) {
            // Checked while still 64 bits wide, so that the narrowing to int below cannot turn a
            // large code into a valid one.
            if (code < 0 || code >= kCodes) return true;
            for (const auto& o : overrides_)
                if (o.first == code) return true;
            overrides_.emplace_back(static_cast<int>(code), &value);
            return true;
        });
        // Without a style style_ stays null, and Find reports every code not overridden as unset.
        if (const OdDbObject* style = dimvar_style_of(e)) {
            if (dimvar_style_cache) {
                // Points into the cache, which must therefore outlive this scope.
                style_ = &dimvar_style_cache->Of(*style);
            } else {
                dimvar_style_variables(*style, ownStyle_);
                style_ = &ownStyle_;
            }
        }
    }
    // In force once whole (a constructor that throws leaves none behind).
    dimvar_scope = this;
}

DwgDimVariablesScope::~DwgDimVariablesScope() { dimvar_scope = outer_; }

// A scope made for another entity, or a code it does not hold, passes the question outwards; false
// comes back when no scope in the chain can answer. Code 1071 is the last one held. True with a
// null group means unset.
bool DwgDimVariablesScope::Find(const OdDbEntity* e, int code, const KitGroup** out) const
{
    if (e != entity_ || code < 0 || code >= kCodes) return outer_ ? outer_->Find(e, code, out) : false;
    for (const auto& o : overrides_)
        if (o.first == code) {
            *out = o.second;
            return true;
        }
    *out = style_ ? (*style_)[static_cast<size_t>(code)] : nullptr;
    return true;
}

// A stored 0 is returned as 0; if_absent does not replace it.
double DwgDimReal(const OdDbEntity* e, int code, double if_absent)
{
    const KitGroup* g = dimvar_group(e, code);
    return g ? dimvar_real(*g) : if_absent;
}

int64_t DwgDimInteger(const OdDbEntity* e, int code, int64_t if_absent)
{
    const KitGroup* g = dimvar_group(e, code);
    if (!g) return if_absent;
    // A real is cut towards zero, so 2.7 gives 2.
    return kitGroupKind(g->code) == KitGroupKind::kInteger ? g->integer : static_cast<int64_t>(dimvar_real(*g));
}

double DwgDimRealOrHeader(const OdDbEntity* e, int code, const char* header, double if_absent)
{
    if (const KitGroup* g = dimvar_group(e, code)) return dimvar_real(*g);
    return e->database() ? e->database()->headerReal(header, if_absent) : if_absent;
}

int64_t DwgDimIntegerOrHeader(const OdDbEntity* e, int code, const char* header, int64_t if_absent)
{
    if (const KitGroup* g = dimvar_group(e, code))
        return kitGroupKind(g->code) == KitGroupKind::kInteger ? g->integer : static_cast<int64_t>(dimvar_real(*g));
    return e->database() ? e->database()->headerInteger(header, if_absent) : if_absent;
}

OdDbObject* DwgDimObject(const OdDbEntity* e, int code)
{
    const KitGroup* g = dimvar_group(e, code);
    if (!g || kitGroupKind(g->code) != KitGroupKind::kText || !e->database()) return nullptr;
    const std::string hex = kitCp932(e->text(*g));
    // Sixteen hex digits fill 64 bits, so a longer text cannot be a handle.
    if (hex.empty() || hex.size() > 16) return nullptr;
    char* end = nullptr;
    const unsigned long long h = std::strtoull(hex.c_str(), &end, 16);
    // The whole text must be hex: "1F" gives 31, while "1G" stops at the G and gives null. Handle
    // 0 names no object.
    if (!end || *end != '\0' || h == 0) return nullptr;
    return e->database()->objectOf(h);
}

// A variable that leads to no object gives an empty name, but one that leads to something other
// than a block record raises an error, which callers must expect.
std::string DwgDimBlockName(const OdDbEntity* e, int code)
{
    OdDbObject* o = DwgDimObject(e, code);
    if (!o) return {};
    const auto* block = kitCast<OdDbBlockTableRecord>(o);
    if (!block) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    return kitCp932(block->getName());
}
