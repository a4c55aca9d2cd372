#include "plugins/sheets/plot_batch/batch_list.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace plot_batch {

namespace {

constexpr const char* kBatchExtensions[kTypeCount] = {"GYP", "GYW", "GYZ", "DWG", "DXF", "JWC", "JWW", "P21", "SFC"};
constexpr const char* kBatchComments[kTypeCount] = {
    nullptr,
    nullptr,
    "\x82""f\x82x\x82y\x82\xC5\x82\xB7" /* ＧＹＺです */,
    "\x82""c\x82v\x82""f\x82\xC5\x82\xB7" /* ＤＷＧです */,
    "\x82""c\x82w\x82""e\x82\xC5\x82\xB7" /* ＤＸＦです */,
    "\x82i\x82v\x82""b\x82\xC5\x82\xB7" /* ＪＷＣです */,
    "\x82i\x82v\x82v\x82\xC5\x82\xB7" /* ＪＷＷです */,
    "\x82o\x82Q\x82P\x81i\x82h\x82r\x82n\x8BK\x8Ai\x81j\x82\xC5\x82\xB7" /* Ｐ２１（ＩＳＯ規格）です */,
    "\x82r\x82""e\x82""b\x81i\x93\xFA\x96{\x8C\xC0\x92\xE8\x82h\x82r\x82n\x81j\x82\xC5\x82\xB7"
    /* ＳＦＣ（日本限定ＩＳＯ）です */,
};
constexpr const char* kBatchShortFile = "*** \x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD ***";  // *** 失敗しました ***
constexpr const char* kBatchUnreadable =
    "*** \x83t\x83@\x83""C\x83\x8B\x82\xF0\x8AJ\x82\xAD\x82\xCC\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD ***";
// *** ファイルを開くのに失敗しました ***

char batch_fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int batch_compare_text(const std::string& a, const std::string& b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(batch_fold(a[i]));
        const unsigned char y = static_cast<unsigned char>(batch_fold(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int batch_compare(const BatchEntry& a, const BatchEntry& b, int column)
{
    switch (column) {
    case kColumnName: return batch_compare_text(a.name, b.name);
    case kColumnType: return a.type == b.type ? 0 : (a.type < b.type ? -1 : 1);
    case kColumnDate: return batch_compare_text(a.date, b.date);
    case kColumnCount: return a.count == b.count ? 0 : (a.count < b.count ? -1 : 1);
    case kColumnComment: return batch_compare_text(a.comment, b.comment);
    case kColumnSelected: return a.selected == b.selected ? 0 : (a.selected < b.selected ? -1 : 1);
    default: return 0;
    }
}

// The items of a list, split at ",".
std::vector<std::string> batch_items(const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

}  // namespace

const char* batch_extension(int type) { return type >= 0 && type < kTypeCount ? kBatchExtensions[type] : ""; }

int batch_type_of(const std::string& extension)
{
    std::string e = extension;
    if (!e.empty() && e[0] == '.') e.erase(0, 1);
    for (int t = 0; t < kTypeCount; ++t)
        if (batch_compare_text(e, kBatchExtensions[t]) == 0) return t;
    return -1;
}

const char* batch_type_comment(int type) { return type >= 0 && type < kTypeCount ? kBatchComments[type] : nullptr; }

int64_t batch_slot_count(int type, int64_t size)
{
    // C's division truncates toward zero, as the count always did.
    if (type == kTypeGyp) return (size - 1024) / 14 - 1;
    if (type == kTypeGyw) return (size - 4096) / 28 - 1;
    return size;
}

int batch_comment_offset(int type) { return type == kTypeGyp ? 388 : 776; }

std::string batch_comment_from(int type, const char* bytes, int got, int64_t size, bool opened)
{
    if (!opened || (got <= 0 && size > 0)) return kBatchUnreadable;
    const int offset = batch_comment_offset(type);
    if (got < offset + 80) return kBatchShortFile;
    std::string text(bytes + offset, 79);
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

std::string batch_date_text(int yyyymmdd)
{
    char out[32];
    std::snprintf(out, sizeof out, "%d/%02d/%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
    return out;
}

void batch_sort(std::vector<BatchEntry>& entries, int column, bool descending)
{
    // For each place from the first on, a later entry that belongs before
    // it moves there and the ones between shift down: equal keys keep
    // their order.
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t j = i + 1; j < entries.size(); ++j) {
            const int c = batch_compare(entries[j], entries[i], column);
            if (descending ? c > 0 : c < 0) {
                BatchEntry moved = std::move(entries[j]);
                for (size_t k = j; k > i; --k) entries[k] = std::move(entries[k - 1]);
                entries[i] = std::move(moved);
            }
        }
    }
}

std::vector<int> batch_listed(const std::vector<BatchEntry>& entries, const int32_t (&type_on)[kTypeCount])
{
    std::vector<int> listed;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int t = entries[i].type;
        if (t >= 0 && t < kTypeCount && type_on[t] != 0) listed.push_back(static_cast<int>(i));
    }
    return listed;
}

int batch_scroll_within(int scroll, int listed, int rows)
{
    if (scroll > listed - rows) scroll = listed - rows;
    return scroll < 0 ? 0 : scroll;
}

void batch_parse_layer_list(const std::string& text, int (&flags)[kLayerFlagCount], int value,
                            double (*number)(const char*))
{
    for (const std::string& item : batch_items(text)) {
        if (item.empty()) continue;
        const double first_value = std::fabs(number(item.c_str()));
        if (!(first_value < 1e9)) continue;
        const int first = static_cast<int>(first_value);
        if (first < 1 || first > 200) continue;
        int last = first;
        const size_t dash = item.find('-', 1);
        if (dash != std::string::npos) {
            const double last_value = number(item.c_str() + dash + 1);
            if (!(std::fabs(last_value) < 1e9)) continue;
            last = static_cast<int>(last_value);
            if (last < first || last > 200) continue;
        }
        for (int n = first; n <= last; ++n) flags[n] = value;
    }
}

void batch_layer_flags(int (&flags)[kLayerFlagCount], bool print_on, const std::string& print_list, bool print_off,
                       const std::string& no_print_list, double (*number)(const char*))
{
    for (int& f : flags) f = -1;
    if (print_on) batch_parse_layer_list(print_list, flags, 1, number);
    if (print_off) batch_parse_layer_list(no_print_list, flags, 0, number);
}

}  // namespace plot_batch
