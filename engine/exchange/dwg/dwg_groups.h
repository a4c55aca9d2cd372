// The kit's groups of an object as the DWG codec looks them up: a scope is
// the run of groups of one subclass (after its 100 marker up to the next
// marker) or of one header variable (after its 9 group up to the next).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/exchange/kit_objects.h"

struct DwgScope {
    const OdDbObject* o = nullptr;
    size_t begin = 0, end = 0;
    // The nth group of the code in the scope, or null.
    const KitGroup* find(int code, int nth = 0) const;
    double real(int code, double if_absent) const;
    int64_t integer(int code, int64_t if_absent) const;
    OdString text(int code) const;
    bool has(int code) const { return find(code) != nullptr; }
};

// The groups after the marker up to the next marker (or extended data);
// the whole object when it has no such marker.
DwgScope dwgScopeAfter(const OdDbObject* o, const char16_t* marker);
// The groups of a header variable ("$LTSCALE"); an empty scope without it.
DwgScope dwgHeaderScope(const OdDbObject* header, std::u16string_view name);

// The reactors (330 in the {ACAD_REACTORS} list) and the extension
// dictionary (360 in {ACAD_XDICTIONARY}) of an object.
std::vector<uint64_t> dwgReactorsOf(const OdDbObject* o);
uint64_t dwgXdictionaryOf(const OdDbObject* o);

// Line weights (hundredths of a millimetre; -1 ByLayer, -2 ByBlock, -3
// default) and their indices in the file.
int dwgLineWeightIndex(int weight);
int dwgLineWeightOf(int index);
