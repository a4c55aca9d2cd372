/*
 * Gathers table rows in a vector, with a map from key to vector index beside it, so that repeated
 * lookups of one key reach the same row. Sorting moves the rows and therefore builds the map anew.
 * The text comparison and the number reading keep no state.
 */
#include "plugins/detail/sansya/area_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sansya {

void AreaRows::clear()
{
    rows_.clear();
    by_key_.clear();
}

AreaRow& AreaRows::row_for(int key, const std::string& number)
{
    const auto found = by_key_.find(key);
    if (found != by_key_.end()) return rows_[found->second];
    // The size before the push is the new row's index. The returned reference holds only until the
    // next append, which may move the rows.
    by_key_.emplace(key, rows_.size());
    AreaRow row;
    row.key = key;
    row.number = number;
    rows_.push_back(std::move(row));
    return rows_.back();
}

int compare_without_case(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

void AreaRows::sort_by_number()
{
    std::stable_sort(rows_.begin(), rows_.end(), [](const AreaRow& a, const AreaRow& b) {
        return compare_without_case(a.number, b.number) < 0;
    });
    by_key_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) by_key_.emplace(rows_[i].key, i);
}

double parse_number_text(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != ',') plain += c;
    size_t i = 0;
    while (i < plain.size() && (plain[i] == ' ' || plain[i] == '\t')) ++i;
    if (i < plain.size() && plain[i] == '+') ++i;
    double v = 0;
    // from_chars accepts neither leading blanks nor a plus, hence the skips above. Text after the
    // number is ignored: "1,234.5m" reads as 1234.5.
    const auto r = std::from_chars(plain.data() + i, plain.data() + plain.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v)) return 0;
    return v;
}

}  // namespace sansya
