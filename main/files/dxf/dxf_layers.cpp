#include "main/files/dxf/dxf_layers.h"

#include <cstring>
#include <set>
#include <string_view>
#include <vector>

#include "main/drawlib/store/drawing_state.h"
#include "main/files/dxf/dxf_reader_state.h"
#include "main/files/dxf/codec/dxf_text_decoding.h"
#include "platform/text/cp932.h"

namespace {

// The layers this program keeps for itself: 0 and 255 hold what commands
// draw while they run, 200 the settings texts.
bool dxf_layer_is_kept(int n) { return n == 0 || n == 255 || n == DXF_SETTINGS_LAYER; }

bool dxf_layer_decimal(std::string_view name, int* value)
{
    if (name.empty() || name.size() > 3) return false;
    int v = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

int dxf_layer_hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "<~LayerName=" NN (the layer, hexadecimal) and the name's bytes in
// hexadecimal: the layer and the name, or -1.
int dxf_layer_from_settings_text(std::string_view text, std::string* name)
{
    constexpr std::string_view kKeyword = "<~LayerName=";
    if (!text.starts_with(kKeyword)) return -1;
    text.remove_prefix(kKeyword.size());
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    if (text.size() < 4 || text.size() % 2 != 0) return -1;
    std::string bytes;
    for (size_t k = 0; k < text.size(); k += 2) {
        const int hi = dxf_layer_hex_digit(text[k]), lo = dxf_layer_hex_digit(text[k + 1]);
        if (hi < 0 || lo < 0) return -1;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    const int layer = static_cast<unsigned char>(bytes[0]);
    *name = bytes.substr(1);
    return name->empty() ? -1 : layer;
}

void dxf_layer_take(DxfReaderState& st, int n, const std::string& name, const std::string& key)
{
    st.layer_taken[n] = true;
    st.layer_name[n] = name;
    st.layer_key[n] = key;
    st.layer_numbers.emplace(key, n);
}

// The lowest layer of 1 .. 254 no name took (and, in a merge, that the
// drawing neither uses nor names); 254 when none is left.
int dxf_layer_free(const DxfReaderState& st)
{
    for (int n = 1; n <= 254; ++n)
        if (!dxf_layer_is_kept(n) && !st.layer_taken[n]) return n;
    return 254;
}

// The number a name takes by itself: its own number in this program's
// files; in other programs' files a number the user's layers can have.
int dxf_layer_own_number(const DxfReaderState& st, std::string_view name)
{
    int value = 0;
    if (!dxf_layer_decimal(name, &value) || value > 255) return -1;
    if (st.layers_of_this_program) return value;
    return dxf_layer_is_kept(value) ? -1 : value;
}

// A layer name of the file in CP932 (no name: the name "0").
std::string dxf_layer_decoded(const DxfReaderState& st, std::string_view raw)
{
    if (raw.empty()) return "0";
    return dxf_decode_text(raw, st.encoding);
}

// The layer of a name (CP932): the one it took before, its own number, or
// the lowest free layer.
int dxf_layer_of_name(DxfReaderState& st, const std::string& name)
{
    const std::string key = dxf_fold_name(name);
    const auto found = st.layer_numbers.find(key);
    if (found != st.layer_numbers.end()) return found->second;
    const int own = dxf_layer_own_number(st, name);
    if (own >= 0) {
        st.layer_numbers.emplace(key, own);
        st.layer_taken[own] = true;
        return own;
    }
    const int n = dxf_layer_free(st);
    if (st.layer_taken[n]) {
        st.layer_numbers.emplace(key, n);  // no layer is left: the last one holds the rest
        return n;
    }
    dxf_layer_take(st, n, name, key);
    return n;
}

}  // namespace

void dxf_plan_layers(DxfReaderState& st, bool written_here)
{
    st.layers_of_this_program = written_here;
    const DxfGroupList& g = *st.groups;
    ZumenRecord* z = st.z;

    // The names in their order: listed and drawn on, drawn on but not
    // listed, listed only.
    std::vector<std::string> listed, drawn;
    std::set<std::string> drawn_keys;
    std::vector<std::pair<std::string, int>> settings;  // this program's names and numbers
    std::string section;
    bool in_layer_entry = false, in_text = false;
    for (size_t i = 0; i < g.size(); ++i) {
        const int code = g.code(i);
        const std::string_view v = g.value(i);
        if (code == 0) {
            if (v == "SECTION" && i + 1 < g.size() && g.code(i + 1) == 2) section.assign(g.value(i + 1));
            in_layer_entry = section == "TABLES" && v == "LAYER";
            in_text = v == "TEXT";
            continue;
        }
        if (code == 2 && in_layer_entry && !v.empty()) {
            listed.push_back(dxf_layer_decoded(st, v));
            in_layer_entry = false;
        } else if (code == 8 && section == "ENTITIES") {
            const std::string name = dxf_layer_decoded(st, v);
            if (drawn_keys.insert(dxf_fold_name(name)).second) drawn.push_back(name);
        } else if (code == 1 && in_text && written_here) {
            std::string name;
            const int layer = dxf_layer_from_settings_text(v, &name);
            if (layer >= 0) settings.emplace_back(name, layer);
        }
    }
    std::vector<std::string> order;
    for (const std::string& name : listed)
        if (drawn_keys.count(dxf_fold_name(name))) order.push_back(name);
    for (const std::string& name : drawn) order.push_back(name);
    for (const std::string& name : listed) order.push_back(name);

    // A merge keeps the drawing's layers: its names stand, and the layers it
    // uses or names are not free.
    if (st.start > 0) {
        for (int i = 0; i < st.start && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0) st.layer_taken[zumen_layer(z, i)] = true;
        for (int n = 0; n < 256; ++n) {
            if (!z->layer_name[n] || !z->layer_name[n][0]) continue;
            st.layer_taken[n] = true;
            st.layer_numbers.emplace(dxf_fold_name(z->layer_name[n]), n);
        }
    }
    // What the settings texts of this program's file say, then the layers
    // named by their numbers, then the others.
    for (const auto& [name, layer] : settings) {
        const std::string key = dxf_fold_name(name);
        if (!st.layer_numbers.count(key) && !st.layer_taken[layer]) dxf_layer_take(st, layer, name, key);
    }
    for (const std::string& name : order) {
        const std::string key = dxf_fold_name(name);
        const int own = dxf_layer_own_number(st, name);
        if (own >= 0 && !st.layer_numbers.count(key)) {
            st.layer_numbers.emplace(key, own);
            if (!st.layer_taken[own] || st.start > 0) {
                st.layer_taken[own] = true;
                st.layer_key[own] = key;
            }
        }
    }
    for (const std::string& name : order) dxf_layer_of_name(st, name);
    st.layers_planned = true;
}

int dxf_layer_number(const char* name, DxfReaderState& st)
{
    const std::string_view raw = name ? name : "";
    const auto known = st.layer_by_raw_name.find(std::string(raw));
    if (known != st.layer_by_raw_name.end()) return known->second;
    const int n = dxf_layer_of_name(st, dxf_layer_decoded(st, raw));
    if (st.layer_by_raw_name.size() < 65536) st.layer_by_raw_name.emplace(raw, n);
    return n;
}

void dxf_take_layer_names(DxfReaderState& st)
{
    ZumenRecord* z = st.z;
    if (st.start == 0)
        for (int n = 0; n < 256; ++n) {
            xtov_set_layer_name(z, n, "");
            z->layer_color[n] = -1;
            z->layer_style[n] = -1;
        }
    for (int n = 0; n < 256; ++n) {
        // A merge leaves the drawing's own layers as they are.
        const bool drawings_own = st.start > 0 && ((z->layer_name[n] && z->layer_name[n][0]) || z->layer_color[n] > 0);
        if (drawings_own || n == DXF_SETTINGS_LAYER) continue;
        if (!st.layer_name[n].empty() && st.layer_name[n] != std::to_string(n))
            xtov_set_layer_name(z, n, st.layer_name[n].c_str());
        if (st.layer_listed[n]) {
            if (st.layer_color[n] > 0 && st.layer_color[n] <= 15) z->layer_color[n] = st.layer_color[n];
            if (st.layer_style[n] > 0 && st.layer_style[n] <= 8) z->layer_style[n] = st.layer_style[n];
        }
    }
}

bool dxf_layer_name_usable(const std::string& name)
{
    if (name.empty() || name.size() > 255) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    for (size_t k = 0; k < name.size(); ++k) {
        const auto c = static_cast<unsigned char>(name[k]);
        if (platform::cp932_is_lead(c)) {
            if (k + 1 >= name.size() || !platform::cp932_is_trail(static_cast<unsigned char>(name[k + 1])))
                return false;
            ++k;  // the second byte of a double-byte character (0x5C "\" in 表) is no separator
            continue;
        }
        if (c < 0x20 || c == 0x7F || std::strchr("<>/\\\":;?*|=`", c) != nullptr) return false;
    }
    return true;
}

std::array<std::string, 256> dxf_layer_names_out(const ZumenRecord* z, const bool used[256])
{
    std::array<std::string, 256> out;
    std::set<std::string> taken;
    // The numbers of the layers written by number come first, so that no
    // name takes them.
    auto named = [&](int n) {
        if (n == DXF_SETTINGS_LAYER || !z->layer_name[n]) return false;
        return dxf_layer_name_usable(z->layer_name[n]);
    };
    for (int n = 0; n < 256; ++n)
        if (used[n] && !named(n)) {
            out[n] = std::to_string(n);
            taken.insert(out[n]);
        }
    for (int n = 0; n < 256; ++n) {
        if (!used[n] || !named(n)) continue;
        std::string name = z->layer_name[n];
        if (taken.count(dxf_fold_name(name))) name = std::to_string(n);
        for (int k = 2; taken.count(dxf_fold_name(name)); ++k) name = std::to_string(n) + "_" + std::to_string(k);
        out[n] = name;
        taken.insert(dxf_fold_name(name));
    }
    return out;
}
