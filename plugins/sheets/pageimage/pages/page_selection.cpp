/*
 * Turns a typed selection into flags on the page records. The text is split at commas, then at the
 * first dash into two bounds, and a "*" in the first bound makes the whole item count by index
 * instead of by printed number. Ranges are clipped before they are walked, and the printed numbers
 * met on the way yield the smallest and largest that a bound PDF's name can be built from. Page
 * numbers must already be assigned when parsing starts, since they are only read here.
 */
#include "plugins/sheets/pageimage/pages/page_selection.h"

#include <cstdlib>

namespace pageimage {

namespace {

std::string selection_trimmed(const std::string& s)
{
    auto cut = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
    size_t a = 0, b = s.size();
    while (a < b && cut(s[a])) ++a;
    while (b > a && cut(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// atoi's value, kept within the int range.
long long selection_int(const std::string& s)
{
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    return v > 2147483647LL ? 2147483647LL : (v < -2147483648LL ? -2147483648LL : v);
}

// The value of a bound: the integer after a "*", else the text's own.
long long selection_bound(const std::string& s)
{
    // Text without digits gives 0, so an empty second bound is 0 and the caller raises it to the
    // first.
    const size_t star = s.find('*');
    return selection_int(star != std::string::npos ? s.substr(star + 1) : s);
}

}  // namespace

int parse_selection(const std::string& text, PageGrid& g)
{
    // The count is held between 0 and kMaxPages, so a bad count cannot index outside the page
    // array.
    const int n = g.count < kMaxPages ? (g.count > 0 ? g.count : 0) : kMaxPages;
    for (int i = 0; i < n; ++i) g.pages[i].selected = 0;
    g.smallest_selected = 9999;
    g.largest_selected = -1;
    if (n == 0) return 0;
    int lowest = 0, highest = 0;  // the printed numbers that exist
    bool any_number = false;
    for (int i = 0; i < n; ++i) {
        const int v = g.pages[i].printed_number;
        // Pages that do not print must not widen the limits used to clip ranges.
        if (g.pages[i].not_printed != 0 || v == kNotPrintedNumber) continue;
        if (!any_number || v < lowest) lowest = v;
        if (!any_number || v > highest) highest = v;
        any_number = true;
    }
    int selected = 0;
    size_t from = 0;
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(from, comma - from);
        from = comma + 1;
        if (selection_trimmed(item).empty()) continue;
        const size_t dash = item.find('-');
        const std::string first = selection_trimmed(item.substr(0, dash));
        const std::string second = dash != std::string::npos ? selection_trimmed(item.substr(dash + 1)) : "";
        const bool by_index = first.find('*') != std::string::npos;
        long long a = selection_bound(first);
        long long b = selection_bound(second);
        // A single number and a reversed range both end as one value: "5" gives 5 to 0 and "5-2"
        // gives 5 to 2, and each becomes 5 to 5.
        if (b < a) b = a;
        // Only the pages that exist are walked ("1-1000000" is cut).
        if (by_index) {
            if (a < 0) a = 0;
            // With four pages "*2-9" becomes indexes 2 to 3.
            if (b > n - 1) b = n - 1;
        } else {
            if (!any_number) continue;
            if (a < lowest) a = lowest;
            if (b > highest) b = highest;
        }
        for (long long v = a; v <= b; ++v) {
            int page = -1;
            if (by_index) {
                page = static_cast<int>(v);
            } else {
                // The search runs backwards so that the last page wins when several carry the same
                // number.
                for (int i = n - 1; i >= 0; --i)
                    if (g.pages[i].printed_number == v && g.pages[i].not_printed == 0) {
                        page = i;
                        break;
                    }
            }
            if (page < 0 || page >= n) continue;
            PageRecord& p = g.pages[page];
            p.selected = 1;
            ++selected;
            // Printed numbers are recorded even for a page picked by index: if index 1 is numbered
            // 7, "*1" leaves 7 in both.
            if (p.printed_number < g.smallest_selected) g.smallest_selected = p.printed_number;
            if (p.printed_number > g.largest_selected) g.largest_selected = p.printed_number;
        }
    }
    return selected;
}

std::string bound_pdf_name(const std::string& title, int smallest, int largest)
{
    if (smallest == largest) return title + "(" + std::to_string(smallest) + ").pdf";
    return title + "(" + std::to_string(smallest) + "-" + std::to_string(largest) + ").pdf";
}

}  // namespace pageimage
