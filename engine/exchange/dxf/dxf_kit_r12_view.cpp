#include "engine/exchange/dxf/dxf_kit_r12_view.h"

#include "engine/exchange/kit_objects.h"

namespace {

// Where an item of the list lives among the viewport's groups: a group
// (code, default), or bits of the status flags 90 (mask, shift), or
// nowhere (the version, the isometric plane).
struct R12ViewItem {
    int xcode;  // 1010 (a point of three values), 1040 or 1070
    int group;  // 0: the status flags or nowhere
    double ifAbsent;
    int flagMask;  // within 90, after the shift
    int flagShift;
};

constexpr int kR12ViewDataVersion = 16;

const R12ViewItem kR12ViewItems[] = {
    {1070, 0, kR12ViewDataVersion, 0, 0},  // the data's version
    {1010, 17, 0, 0, 0},                   // target
    {1010, 16, 0, 0, 0},                   // direction (z 1 when absent)
    {1040, 51, 0, 0, 0},                   // twist, degrees
    {1040, 45, 1, 0, 0},                   // view height
    {1040, 12, 0, 0, 0},                   // view centre
    {1040, 22, 0, 0, 0},
    {1040, 42, 50, 0, 0},                  // lens length
    {1040, 43, 0, 0, 0},                   // front clip
    {1040, 44, 0, 0, 0},                   // back clip
    {1070, 0, 0, 31, 0},                   // view mode: perspective, clips, UCS follow
    {1070, 72, 1000, 0, 0},                // circle zoom
    {1070, 0, 0, 1, 7},                    // fast zoom
    {1070, 0, 0, 3, 5},                    // UCS icon: on, at the origin
    {1070, 0, 0, 1, 8},                    // snap
    {1070, 0, 0, 1, 9},                    // grid
    {1070, 0, 0, 1, 10},                   // snap style
    {1070, 0, 0, 0, 0},                    // isometric plane
    {1040, 50, 0, 0, 0},                   // snap angle
    {1040, 13, 0, 0, 0},                   // snap base
    {1040, 23, 0, 0, 0},
    {1040, 14, 10, 0, 0},                  // snap spacing
    {1040, 24, 10, 0, 0},
    {1040, 15, 10, 0, 0},                  // grid spacing
    {1040, 25, 10, 0, 0},
    {1070, 0, 0, 1, 11},                   // hidden in plot
};

double r12_view_value(const OdDbEntity& e, int code, double if_absent)
{
    const KitGroup* g = kitViewportGroup(e, code);
    if (!g) return if_absent;
    return kitGroupKind(code) == KitGroupKind::kReal ? g->real : static_cast<double>(g->integer);
}

}  // namespace

const KitGroup* kitViewportGroup(const OdDbEntity& viewport, int code)
{
    if (const KitGroup* g = viewport.findAfter(u"AcDbViewport", code)) return g;
    for (size_t k = 0; k < viewport.groupCount(); ++k) {
        const KitGroup& g = viewport.group(k);
        if (g.code == 100 || g.code >= 1000) return nullptr;
        if (g.code == code) return &g;
    }
    return nullptr;
}

std::vector<KitR12ViewValue> kitR12ViewData(const OdDbEntity& viewport)
{
    std::vector<KitR12ViewValue> out;
    const auto flags = static_cast<int64_t>(r12_view_value(viewport, 90, 0));
    for (const R12ViewItem& item : kR12ViewItems) {
        if (item.xcode == 1010) {
            const double z = item.group == 16 ? 1 : 0;
            out.push_back({1010, r12_view_value(viewport, item.group, 0)});
            out.push_back({1020, r12_view_value(viewport, item.group + 10, 0)});
            out.push_back({1030, r12_view_value(viewport, item.group + 20, z)});
        } else if (item.group != 0) {
            out.push_back({item.xcode, r12_view_value(viewport, item.group, item.ifAbsent)});
        } else if (item.flagMask != 0) {
            out.push_back({item.xcode, static_cast<double>((flags >> item.flagShift) & item.flagMask)});
        } else {
            out.push_back({item.xcode, item.ifAbsent});
        }
    }
    return out;
}

bool kitR12ViewGroups(const std::vector<KitR12ViewValue>& data, std::vector<KitR12ViewGroup>* groups)
{
    groups->clear();
    size_t at = 0;
    int64_t flags = 0;
    for (const R12ViewItem& item : kR12ViewItems) {
        const int width = item.xcode == 1010 ? 3 : 1;
        if (at + width > data.size()) return false;
        for (int k = 0; k < width; ++k)
            if (data[at + k].code != (item.xcode == 1010 ? 1010 + 10 * k : item.xcode)) return false;
        if (item.xcode == 1010) {
            for (int k = 0; k < 3; ++k) groups->push_back({item.group + 10 * k, data[at + k].value});
        } else if (item.group != 0) {
            groups->push_back({item.group, data[at].value});
        } else if (item.flagMask != 0) {
            const auto v = static_cast<int64_t>(data[at].value);
            flags |= (v & item.flagMask) << item.flagShift;
        } else if (item.xcode == 1070 && item.ifAbsent == kR12ViewDataVersion && data[at].value != kR12ViewDataVersion) {
            return false;  // a version of the data this form is not
        }
        at += static_cast<size_t>(width);
    }
    if (at != data.size()) return false;  // values this form has no place for
    groups->push_back({90, static_cast<double>(flags)});
    return true;
}
