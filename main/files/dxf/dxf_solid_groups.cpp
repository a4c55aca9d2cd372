/*
 * Sorts the primitives of a slot range by group number and picks out the groups that can be
 * written as one SOLID. A group passes only if it holds one fill text, three or four lines and
 * nothing else, and if the lines chain into a closed outline with one set of attributes. The
 * constructor does all this once, reading the drawing without changing it, and files the results
 * by slot number. The role lookup then answers from that table, so it knows nothing of changes
 * made to the drawing afterwards.
 */
#include "main/files/dxf/dxf_solid_groups.h"

#include <cstring>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"

namespace {

constexpr int kDxfSolidGroupCount = 33000;

struct GroupMembers {
    std::vector<int> lines;
    int fill_text = -1;
    int others = 0;  // anything else, and fill texts after the first
};

// Only the start of the text counts, with a to z taken as capitals, so "&voq.rgb& 1,2,3" passes
// too. What follows the key is not checked here.
bool dxf_solid_groups_fill_text(const ZumenRecord* z, int i)
{
    static const char kKey[] = "&VOQ.RGB&";
    const std::string text = zumen_text_bytes(z, i);
    if (text.size() < sizeof kKey - 1) return false;
    for (size_t k = 0; k + 1 < sizeof kKey; ++k) {
        char c = text[k];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kKey[k]) return false;
    }
    return true;
}

// The colour of a fill text ("&VOQ.RGB& r,g,b", blanks or commas between
// the numbers) as 0xRRGGBB; -1 when it does not give three numbers.
int dxf_solid_groups_fill_rgb(const std::string& text)
{
    int v[3] = {};
    size_t p = sizeof("&VOQ.RGB&") - 1;
    for (int& c : v) {
        while (p < text.size() && (text[p] == ' ' || text[p] == ',' || text[p] == '\t')) ++p;
        if (p >= text.size() || text[p] < '0' || text[p] > '9') return -1;
        long n = 0;
        while (p < text.size() && text[p] >= '0' && text[p] <= '9' && n < 1000) n = n * 10 + (text[p++] - '0');
        c = n > 255 ? 255 : static_cast<int>(n);
    }
    // "&VOQ.RGB& 200,100,50" gives 0xC86432; a number such as 300 has been cut to 255 so that it
    // cannot spill into the next colour's byte.
    return (v[0] << 16) | (v[1] << 8) | v[2];
}

// The lines as one closed outline, corner after corner; false when they
// are not one.
bool dxf_solid_groups_chain(const ZumenRecord* z, const std::vector<int>& lines, DxfSolidOutline& out)
{
    // The caller must pass three or four lines: the first is read unasked, and the outline has
    // room for four corners.
    const int n = static_cast<int>(lines.size());
    std::vector<bool> taken(lines.size(), false);
    auto end_of = [&](int k, int e, double* x, double* y) {
        *x = z->slot_array[e == 0 ? 3 : 5][lines[static_cast<size_t>(k)]];
        *y = z->slot_array[e == 0 ? 4 : 6][lines[static_cast<size_t>(k)]];
    };
    double x = 0, y = 0;
    end_of(0, 0, &out.x[0], &out.y[0]);
    end_of(0, 1, &x, &y);
    taken[0] = true;
    out.corners = 1;
    // x, y is the free end of the chain. Each step stores it as a corner and moves on along an
    // unused line that touches it with either end, so lines drawn backwards fit as well:
    // (0,0)-(4,0), (0,3)-(4,0), (0,3)-(0,0) gives the corners (0,0), (4,0), (0,3) and ends at
    // (0,0) again.
    for (int step = 1; step < n; ++step) {
        out.x[out.corners] = x;
        out.y[out.corners] = y;
        ++out.corners;
        bool found = false;
        for (int k = 0; k < n && !found; ++k) {
            if (taken[static_cast<size_t>(k)]) continue;
            for (int e = 0; e < 2 && !found; ++e) {
                double ex, ey;
                end_of(k, e, &ex, &ey);
                // Ends must meet exactly; there is no tolerance.
                if (ex != x || ey != y) continue;
                end_of(k, 1 - e, &x, &y);
                taken[static_cast<size_t>(k)] = true;
                found = true;
            }
        }
        if (!found) return false;
    }
    if (x != out.x[0] || y != out.y[0]) return false;  // not closed
    for (int a = 0; a < out.corners; ++a)
        for (int b = a + 1; b < out.corners; ++b)
            if (out.x[a] == out.x[b] && out.y[a] == out.y[b]) return false;  // a corner twice
    return true;
}

}  // namespace

DxfSolidGroups::DxfSolidGroups(const ZumenRecord* z, int start, int end)
{
    std::unordered_map<int, GroupMembers> groups;
    for (int i = start; i < end && i <= z->mat; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        // The group number is the low half of the word, read as signed: 0xFFFF becomes -1 and is
        // passed over, as is group 0.
        const int g = static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF);
        if (g <= 0 || g >= kDxfSolidGroupCount) continue;
        GroupMembers& m = groups[g];
        const int kind = zumen_kind(z, i);
        if (kind == KIND_LINE)
            m.lines.push_back(i);
        else if (kind == KIND_TEXT_SB && m.fill_text < 0 && dxf_solid_groups_fill_text(z, i))
            m.fill_text = i;
        else
            ++m.others;
    }
    for (const auto& [g, m] : groups) {
        if (m.fill_text < 0 || m.others != 0 || m.lines.size() < 3 || m.lines.size() > 4) continue;
        DxfSolidOutline outline;
        if (!dxf_solid_groups_chain(z, m.lines, outline)) continue;
        // Lines of one layer, colour and line style only: a SOLID has one.
        bool same = true;
        for (const int i : m.lines)
            same = same && (z->slot_array[0][i] & 0xFF) == (z->slot_array[0][m.lines[0]] & 0xFF) &&
                   (z->slot_array[2][i] & 0xFFFF) == (z->slot_array[2][m.lines[0]] & 0xFFFF);
        if (!same) continue;
        outline.rgb = dxf_solid_groups_fill_rgb(zumen_text_bytes(z, m.fill_text));
        // Slots were collected in rising order, so the SOLID stands at the group's lowest line
        // slot. Outline and role are entered together, which is what lets outline() rely on
        // finding an entry for kSolidHere.
        solids_[m.lines[0]] = outline;
        roles_[m.lines[0]] = kSolidHere;
        for (size_t k = 1; k < m.lines.size(); ++k) roles_[m.lines[k]] = kLeftOut;
        roles_[m.fill_text] = kLeftOut;
    }
}

DxfSolidGroups::Role DxfSolidGroups::role(int i) const
{
    const auto at = roles_.find(i);
    return at == roles_.end() ? kAsItIs : at->second;
}
