// SOLID and TRACE entities: filled outlines.  A drawing holds no filled
// areas of its own; the display fills the closed outlines of a group that
// holds a fill text ("&VOQ.RGB& r,g,b"), so each one becomes its outline
// and a fill text in a group of its own, as the engine's drawings bring
// the same entities of DWG files.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "main/drawlib/store/drawing_store.h"
#include "main/files/dxf/codec/dxf_palette.h"
#include "main/files/dxf/dxf_reader_state.h"

namespace {

// Group numbers the display's group fills reach.
constexpr int kDxfFillGroups = 33000;

// The fill text of a colour number, or of a true colour (0xRRGGBB) when
// the entity has one.
std::string dxf_solids_fill_text(int aci, int true_color)
{
    const uint32_t rgb = true_color >= 0 ? static_cast<uint32_t>(true_color) & 0xFFFFFF
                                         : dxf_palette_rgb(aci >= 1 && aci <= 255 ? aci : 7);
    char text[48];
    std::snprintf(text, sizeof text, "&VOQ.RGB& %u,%u,%u", (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return text;
}

}  // namespace

void dxf_place_solid(DxfReaderState& st)
{
    const double* n = st.num;
    // The corners in the order of the outline: the fourth corner of the file
    // (group 13) comes before the third.
    const bool fourth = std::isfinite(n[13]) && std::isfinite(n[23]);
    const double X[4] = {n[10], n[11], fourth ? n[13] : n[12], n[12]};
    const double Y[4] = {n[20], n[21], fourth ? n[23] : n[22], n[22]};
    double px[4], py[4];
    int m = 0;
    for (int k = 0; k < 4; ++k) {
        if (m > 0 && X[k] == px[m - 1] && Y[k] == py[m - 1]) continue;
        px[m] = X[k];
        py[m] = Y[k];
        ++m;
    }
    if (m > 1 && px[m - 1] == px[0] && py[m - 1] == py[0]) --m;
    if (m == 1) {
        dxf_place_segment(st, px[0], py[0], px[0], py[0], true);  // a dot, as a LINE of no length
        return;
    }
    // Two corners enclose nothing: a line.  Three or four: the outline and
    // its fill text.
    const bool area = m >= 3 && std::fabs((px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]) +
                                          (m == 4 ? (px[2] - px[0]) * (py[3] - py[0]) - (px[3] - px[0]) * (py[2] - py[0])
                                                  : 0.0)) > 0;
    DxfFill fill;
    if (area && !st.measuring) st.placed = &fill.slots;
    const int edges = m == 2 ? 1 : m;
    for (int k = 0; k < edges && !st.failed; ++k)
        dxf_place_segment(st, px[k], py[k], px[(k + 1) % m], py[(k + 1) % m]);
    if (area && !st.failed) {
        double X0 = px[0], Y0 = py[0], x = 0, y = 0;
        dxf_transform_point(st, &X0, &Y0);
        if (dxf_point_in(st, X0, Y0, &x, &y))
            dxf_place_text(st, dxf_solids_fill_text(st.entity_aci, st.entity_rgb), std::round(x), std::round(y), 1, 1, 0, 0, 0, 0);
    }
    st.placed = nullptr;
    if (area && !st.failed && !st.measuring && !fill.slots.empty()) st.fills.push_back(std::move(fill));
}

void dxf_group_fills(DxfReaderState& st)
{
    if (st.fills.empty() || st.measuring) return;
    ZumenRecord* z = st.z;
    // The groups the drawing uses, whatever was read before this file.
    std::vector<char> used(kDxfFillGroups, 0);
    for (int i = 0; i <= z->mat; ++i) {
        if ((z->slot_array[0][i] & 0xFFFF) == SLOT_END) break;
        if (zumen_type16(z, i) <= 0) continue;
        const int g = static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF);
        if (g >= 0 && g < kDxfFillGroups) used[static_cast<size_t>(g)] = 1;
    }
    int next = 1;
    for (const DxfFill& fill : st.fills) {
        while (next < kDxfFillGroups && used[static_cast<size_t>(next)]) ++next;
        if (next >= kDxfFillGroups) {
            // No group of its own is left: the outline stays in its group,
            // whose other outlines its fill text would fill.
            const int text = fill.slots.back();
            if (zumen_kind(z, text) == KIND_TEXT_SB) xtov_delete_primitive(z, text);
            continue;
        }
        for (const int i : fill.slots)
            z->slot_array[1][i] = static_cast<int32_t>((static_cast<uint32_t>(z->slot_array[1][i]) & 0xFFFF0000u) |
                                                       static_cast<uint32_t>(next));
        used[static_cast<size_t>(next)] = 1;
    }
}
