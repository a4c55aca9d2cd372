/*
 * Works out the layer list's order, sorting, renumbering and scroll geometry as plain calculations
 * on what the caller passes in, with no state kept between calls. Comparisons for display and
 * renumbering go through table_lower, while sort_by_name compares raw bytes. The scroll functions
 * share clamped_first_row, so drawing, clicking and dragging agree on the range of first rows.
 */
#include "plugins/aids/tierbook/layer_table.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tierbook {

namespace {

// The name in lower case (ASCII letters only; the trail bytes of
// double-byte characters stay as they are).
std::string table_lower(const std::string& s)
{
    std::string out = s;
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        // A trail byte may have the value of a capital letter, such as 0x41 after 0x83; lowering
        // it would turn the character into another one.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

void display_order(const LayerNameTable& table, const int32_t exists[kNamedLayers], int field,
                   int order[kNamedLayers])
{
    // The stable sorts below start from number order, which is what keeps ties in that order; a
    // `field` other than 1 or 2 leaves it as it is.
    for (int i = 0; i < kNamedLayers; ++i) order[i] = i;
    if (field == 1) {
        auto rank = [&](int n) { return !table.layers[n].name.empty() ? 0 : exists[n] != 0 ? 1 : 2; };
        std::stable_sort(order, order + kNamedLayers, [&](int a, int b) { return rank(a) < rank(b); });
    } else if (field == 2) {
        std::string lower[kNamedLayers];
        for (int i = 0; i < kNamedLayers; ++i) lower[i] = table_lower(table.layers[i].name);
        std::stable_sort(order, order + kNamedLayers, [&](int a, int b) {
            const bool ua = lower[a].empty(), ub = lower[b].empty();
            if (ua != ub) return ub;
            return lower[a] < lower[b];
        });
    }
}

bool sort_by_name(LayerNameTable& table, int old_of[kNamedLayers])
{
    for (int i = 0; i < kNamedLayers; ++i) old_of[i] = i;
    bool moved = false;
    // Starting at 1 keeps layer 0 in place. With layers 1 to 3 named "", B, A the swaps give B,
    // "", A, then A, "", B, then A, B, "", and old_of ends as 3, 2, 1 there.
    for (int i = 1; i < kNamedLayers - 1; ++i) {
        for (int k = i + 1; k < kNamedLayers; ++k) {
            const std::string& a = table.layers[i].name;
            const std::string& b = table.layers[k].name;
            const bool swap = (a.empty() && !b.empty()) || (!a.empty() && !b.empty() && a > b);
            if (!swap) continue;
            std::swap(table.layers[i], table.layers[k]);
            std::swap(old_of[i], old_of[k]);
            moved = true;
        }
    }
    return moved;
}

void renumber_by_name(const std::string drawing_names[kNamedLayers], const LayerNameTable& file,
                      const int32_t shown[kNamedLayers], int map[kNamedLayers], int32_t new_shown[kNamedLayers])
{
    std::string lower[kNamedLayers];
    for (int j = 0; j < kNamedLayers; ++j) lower[j] = table_lower(file.layers[j].name);
    for (int i = 0; i < kNamedLayers; ++i) {
        map[i] = i;
        new_shown[i] = shown[i];
    }
    for (int i = 0; i < kNamedLayers; ++i) {
        if (drawing_names[i].empty()) continue;
        const std::string name = table_lower(drawing_names[i]);
        for (int j = 0; j < kNamedLayers; ++j) {
            if (lower[j].empty() || lower[j] != name) continue;
            map[i] = j;
            // Read from `shown`, not new_shown, so a flag already moved to layer i does not leak
            // in; the two arrays must be distinct. If several drawing layers share a name, the
            // last one sets the flag.
            new_shown[j] = shown[i];
            break;
        }
    }
}

int layer_set_number(const std::string& line)
{
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(line.c_str(), &end, 10);
    if (end == line.c_str()) return 0;
    if (errno != 0 || v < INT_MIN || v > INT_MAX) return -1;
    return static_cast<int>(v);
}

LayerNameTable read_layer_set_lines(const std::vector<std::string>& lines)
{
    constexpr int kSetPages = 5, kSetItems = 10, kItemLines = 8;
    LayerNameTable table;
    size_t at = 0;
    for (int page = 0; page < kSetPages && at < lines.size(); ++page) {
        ++at;  // the page's title
        for (int item = 0; item < kSetItems && at < lines.size(); ++item) {
            std::string f[kItemLines];
            // Lines past the end read as empty, and the eight lines are consumed before the layer
            // is checked, so a skipped item does not shift the next. A full page takes 81 lines:
            // item 2 of page 1, both counted from 0, starts at index 98.
            for (int k = 0; k < kItemLines; ++k) f[k] = at < lines.size() ? lines[at++] : std::string();
            const int layer = layer_set_number(f[1]);
            if (layer < 0 || layer >= kNamedLayers) continue;
            LayerName& e = table.layers[layer];
            e.name = f[0];
            e.group = f[2];
            const int colour = layer_set_number(f[3]), style = layer_set_number(f[4]);
            if (colour >= 1 && colour <= 15) e.colour = colour;
            if (style >= 1 && style <= 8) e.style = style;
        }
    }
    return table;
}

int group_of_text(const std::string& text, bool& search)
{
    search = !text.empty() && text[0] == '*';
    const char* p = text.c_str() + (search ? 1 : 0);
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    // *100 gives 100 with `search` set; a lone * also sets `search` but returns -1, so the result
    // has to be checked as well.
    if (end == p || errno != 0 || v < 0 || v > INT_MAX) return -1;
    return static_cast<int>(v);
}

ListCell list_cell_at(double offset, double w)
{
    if (!(w > 0)) return ListCell::kNone;
    const double c = offset / w;
    if (c < 4) return ListCell::kNone;
    if (c < 9) return ListCell::kLayer;
    if (c < 16) return ListCell::kGroup;
    if (c < 19) return ListCell::kColourSwatch;
    if (c < 22) return ListCell::kColourNumber;
    if (c < 24) return ListCell::kStyleSample;
    if (c < 27) return ListCell::kStyleNumber;
    return ListCell::kName;
}

int clamped_first_row(int first_row, int rows)
{
    // The outer max keeps the upper bound at 0 when more rows than layers are shown, since
    // std::clamp needs ordered bounds; 20 rows give 236.
    const int last = std::max(0, kNamedLayers - std::max(1, rows));
    return std::clamp(first_row, 0, last);
}

void thumb_of(const ScrollBar& bar, int first_row, double& top, double& height)
{
    const double track = std::max(1.0, bar.height - 2 * bar.arrow);
    const int rows = std::max(1, bar.rows);
    height = std::max(4.0, track * std::min(rows, kNamedLayers) / kNamedLayers);
    if (height > track) height = track;
    const int last = std::max(1, kNamedLayers - rows);
    // With a bar 200 high, arrows of 10 and 64 rows, the track is 180 and the thumb 45; first row
    // 96 of 192 puts it 67.5 below the upper arrow.
    top = bar.top + bar.arrow + (track - height) * clamped_first_row(first_row, rows) / last;
}

int scrolled_first_row(const ScrollBar& bar, int first_row, double y, bool left)
{
    const int rows = std::max(1, bar.rows);
    int next = first_row;
    if (y < bar.top + bar.arrow) {
        next += left ? -1 : 1;
    } else if (y >= bar.top + bar.height - bar.arrow) {
        next += left ? 1 : -1;
    } else {
        // The side of the thumb does not matter: left pages forward and right pages back. With 20
        // rows, 230 plus a page is clamped to 236.
        next += left ? rows : -rows;
    }
    return clamped_first_row(next, rows);
}

int dragged_first_row(const ScrollBar& bar, double y)
{
    const double track = std::max(1.0, bar.height - 2 * bar.arrow);
    // The pointer is scaled over all 256 layers, so halfway gives 128 and the last first row is
    // reached before the end of the track.
    const double along = (y - bar.top - bar.arrow) / track;
    return clamped_first_row(static_cast<int>(std::floor(along * kNamedLayers)), bar.rows);
}

}  // namespace tierbook
