#include "engine/support/number_pictures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsPictureChar(char c) { return c == '#' || c == '?' || c == '0' || c == ',' || c == '.'; }

// 14 significant digits in fixed point, or the exponent form outside the
// fixed range.
std::string ReferenceText(double value)
{
    double a = std::fabs(value);
    if (a < 1e-20) return "0";
    char buffer[512];
    if (a > 1e50 || a < 1e-10) {
        std::snprintf(buffer, sizeof buffer, "%.13e", value);
        return buffer;
    }
    int integer_digits = static_cast<int>(std::floor(std::log10(a))) + 1;
    int decimals = 14 - integer_digits;
    if (decimals < 0) decimals = 0;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string StripFraction(std::string text)
{
    if (text.find('.') == std::string::npos || text.find('e') != std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string RemoveChar(const std::string& text, char c, bool* found)
{
    std::string out;
    for (char ch : text) {
        if (ch == c) {
            if (found) *found = true;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

std::string PlainNumberText(double value) { return StripFraction(ReferenceText(value)); }

std::string FormatNumberPattern(double x, const std::string& pattern)
{
    // 1. Rounding mode from the last letter; every trailing mode letter goes.
    enum { Nearest, Up, Down } mode = Nearest;
    std::string p = pattern;
    if (!p.empty()) {
        char last = p.back();
        if (last == 'U' || last == 'u') mode = Up;
        if (last == 'D' || last == 'd') mode = Down;
    }
    while (!p.empty() && (p.back() == 'U' || p.back() == 'u' || p.back() == 'D' || p.back() == 'd')) p.pop_back();

    // 2. Integer and fraction pictures.
    bool grouping = false;
    bool has_point = false;
    std::string ipic, fpic;
    std::string checked = p;
    std::size_t point = p.find('.');
    if (point != std::string::npos) {
        has_point = true;
        ipic = RemoveChar(p.substr(0, point), ',', &grouping);
        fpic = RemoveChar(RemoveChar(p.substr(point + 1), ',', nullptr), '.', nullptr);
    } else {
        ipic = RemoveChar(p, ',', &grouping);
        checked = ipic;
    }
    const int h = static_cast<int>(fpic.size());
    const int n = static_cast<int>(ipic.size());

    // 3. Reference text and exactness at h decimals.
    const std::string t = ReferenceText(x);
    bool exact = false;
    if (t == "0") {
        exact = true;
    } else {
        std::size_t dot = t.find('.');
        int k = (dot == std::string::npos ? -1 : static_cast<int>(dot)) + h + 1;
        if (k > 14) {
            exact = true;
        } else {
            exact = true;
            for (int i = k; i <= 14; ++i) {
                if (i < 0) continue;
                if (i >= static_cast<int>(t.size()) || t[i] != '0') {
                    exact = false;
                    break;
                }
            }
        }
    }
    const std::string plain = StripFraction(t);

    // 4. Validity of the picture.
    bool valid = !checked.empty() && (checked[0] == '#' || checked[0] == '?' || checked[0] == '0');
    for (char c : checked) valid = valid && IsPictureChar(c);
    if (!valid) return plain;

    // 5. and 6. Sign and rounded value.
    const bool negative = !t.empty() && t[0] == '-';
    double rounded = x;
    if (!exact) {
        const double half = 0.5 * std::pow(10.0, -h);
        if (mode == Up) {
            rounded = x > 0 ? x + half : x - half;
        } else if (mode == Down) {
            rounded = x > 0 ? x - half : x + half;
        } else {
            const double r = std::pow(10.0, h);
            double i = 0;
            const double f = std::modf(x * r, &i);
            if (std::fabs(f) < 0.5 - r * 2.220446049250313e-16 * 100) {
                rounded = i / r;
            } else {
                rounded = (i + (f >= 0 ? 1 : -1)) / r;
            }
        }
    }

    // 7. Fixed text with h decimals.
    std::string d;
    {
        int size = std::snprintf(nullptr, 0, "%.*f", h, rounded);
        d.resize(static_cast<std::size_t>(size) + 1);
        std::snprintf(d.data(), d.size(), "%.*f", h, rounded);
        d.resize(static_cast<std::size_t>(size));
    }
    if (has_point && h > 0 && d.find('.') != std::string::npos) {
        while (!d.empty() && d.back() == '0') d.pop_back();
        if (!d.empty() && d.back() == '.') d.pop_back();
    }
    if (!d.empty() && d[0] == '-') d.erase(0, 1);

    // 8. Integer and fraction digits.
    std::string a, b;
    std::size_t dpos = d.find('.');
    if (dpos == std::string::npos) {
        a = d;
    } else {
        a = d.substr(0, dpos);
        b = d.substr(dpos + 1);
    }
    // 9. Fraction fill.
    for (int j = static_cast<int>(b.size()); j < h; ++j) {
        if (fpic[j] == '0') b += '0';
        else if (fpic[j] == '?') b += ' ';
    }
    // 10. Integer fill.
    const int digits = static_cast<int>(a.size());
    int zeros = 0;
    if (digits < n) {
        std::string fill;
        for (int j = 0; j < n - digits; ++j) {
            if (ipic[j] == '0') {
                fill += '0';
                ++zeros;
            } else if (ipic[j] == '?') {
                fill += ' ';
            }
        }
        a = fill + a;
    }
    // 11. Thousands separators over the digits only.
    if (grouping) {
        int g = digits + zeros;
        int separators = (g + 2) / 3 - 1;
        std::string out = a;
        int len = static_cast<int>(out.size());
        for (int s = 1; s <= separators; ++s) {
            int pos = len - 3 * s;
            if (pos <= 0) break;
            out.insert(static_cast<std::size_t>(pos), 1, ',');
        }
        a = out;
    }
    // 12. The result.
    std::string result = has_point ? a + "." + b : a;
    if (!result.empty() && result.back() == '.') result.pop_back();
    // 13. The sign before the first non-blank character.
    if (negative) {
        std::size_t first = result.find_first_not_of(' ');
        if (first == std::string::npos) first = result.size();
        result.insert(first, 1, '-');
    }
    if (result == "-0") result = "0";
    return result;
}

std::string FormatIntegerPattern(int value, const std::string& pattern)
{
    std::size_t first = 0;
    while (first < pattern.size() && !IsPictureChar(pattern[first])) ++first;
    std::size_t tail = pattern.size();
    while (tail > 0 && IsPictureChar(pattern[tail - 1])) --tail;
    if (tail < first) tail = first;
    return pattern.substr(0, first) + FormatNumberPattern(value, pattern.substr(tail));
}

std::string FormatSizePattern(double bytes, const std::string& pattern)
{
    std::size_t lead = 0;
    while (lead < pattern.size() && IsPictureChar(pattern[lead])) ++lead;
    const std::string picture = pattern.substr(0, lead);
    struct SizeWord {
        const char* word;
        double divisor;
    };
    static const SizeWord kSizeWords[] = {{"KB", 1024.0},
                                          {"MB", 1024.0 * 1024.0},
                                          {"GB", 1024.0 * 1024.0 * 1024.0},
                                          {"TB", 1024.0 * 1024.0 * 1024.0 * 1024.0},
                                          {"B", 1.0}};
    for (const SizeWord& w : kSizeWords)
        if (pattern.find(w.word) != std::string::npos) return FormatNumberPattern(bytes / w.divisor, picture) + w.word;
    return FormatNumberPattern(bytes, picture);
}
