/*
 * Supplies FILE_CONVERT's rules for types, ordering and target names, working from the arguments
 * and keeping nothing between calls. A type is an index into one table of extensions, which serves
 * both the listing of sources and the ending of a target path. Names and whole paths go through
 * one comparison that ignores ASCII case, so the order by name and the test for the same file
 * agree on what is equal.
 */
#include "plugins/sheets/plot_batch/convert_list.h"

#include <cstdio>

#include "plugins/sheets/plot_batch/batch_list.h"

namespace plot_batch {

namespace {

// The position is the type number that convert_save stores as dst_type, so moving an entry would
// change the meaning of saved settings.
constexpr const char* kConvertExtensions[kTypeCount] = {"gyp", "gyw", "gyz", "dwg", "dxf", "jwc", "jww", "p21", "sfc"};

char convert_fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int convert_compare_names(const std::string& a, const std::string& b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(convert_fold(a[i]));
        const unsigned char y = static_cast<unsigned char>(convert_fold(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool convert_below(const ConvertEntry& a, const ConvertEntry& b, int key)
{
    switch (key) {
    case kConvertByType: return a.type < b.type;
    case kConvertBySize: return a.size < b.size;
    case kConvertByDate: return a.date < b.date;
    default: return convert_compare_names(a.name, b.name) < 0;
    }
}

// The last separator of a CP932 path (a trail byte 0x5C is none), or npos.
size_t convert_last_separator(const std::string& path)
{
    size_t cut = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/') cut = i;
    }
    return cut;
}

}  // namespace

const char* convert_extension(int type) { return type >= 0 && type < kTypeCount ? kConvertExtensions[type] : ""; }

int convert_size_value(int type, int64_t bytes)
{
    const int64_t v = batch_slot_count(type, bytes);
    return v > 2147483647 ? 2147483647 : (v < -2147483647 ? -2147483647 : static_cast<int>(v));
}

std::string convert_display_text(const ConvertEntry& e)
{
    char text[512];
    std::snprintf(text, sizeof text, "%20s(%6d)%d", e.name.c_str(), e.size, e.date);
    return text;
}

void convert_sort(std::vector<ConvertEntry>& entries, int key)
{
    // Equal keys can change places: sizes 5 (A), 5 (B), 3 become 3, 5 (B), 5 (A), because the
    // first exchange sends A to the end.
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (convert_below(entries[j], entries[i], key)) std::swap(entries[i], entries[j]);
}

std::string convert_target_path(const std::string& target_folder, const std::string& source_name, int target_type)
{
    std::string base = source_name;
    const size_t cut = convert_last_separator(base);
    if (cut != std::string::npos) base = base.substr(cut + 1);
    // Cuts the last extension and no more: "plan.v2.dwg" to type 4 gives "plan.v2.dxf". A name
    // whose sole dot comes first is kept whole, so ".gyw" gives ".gyw.dxf".
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    std::string folder = target_folder;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + base + "." + convert_extension(target_type);
}

bool convert_same_path(const std::string& a, const std::string& b) { return convert_compare_names(a, b) == 0; }

}  // namespace plot_batch
