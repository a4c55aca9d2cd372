/*
 * Converts connection parameters to and from one line of text, and holds the geometry that ties
 * such a text to an axis end. Reading eats the string from the front: each number call removes one
 * token together with its delimiter, so the calls must run in the order in which build_param_text
 * writes. line_end_info picks the end nearer a point and gives the direction from it, and
 * text_belongs measures in that frame.
 */
#include "plugins/detail/gusset/gusset_text.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace gusset {

namespace {

// Changes ASCII letters only; other bytes pass through whatever the locale.
char gusset_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool gusset_same_at(const std::string& text, size_t at, const char* word)
{
    for (size_t k = 0; word[k] != '\0'; ++k)
        if (at + k >= text.size() || gusset_upper(text[at + k]) != gusset_upper(word[k])) return false;
    return true;
}

// The part of `rest` before the earliest of the delimiters (tried in
// their order at each position); the rest keeps what follows it.
std::string gusset_next_token(std::string& rest, std::initializer_list<const char*> delimiters)
{
    for (size_t at = 0; at < rest.size(); ++at) {
        for (const char* d : delimiters) {
            if (!gusset_same_at(rest, at, d)) continue;
            std::string token = rest.substr(0, at);
            rest.erase(0, at + std::char_traits<char>::length(d));
            return token;
        }
    }
    // With no delimiter left the whole remainder is the token and `rest` becomes empty, so missing
    // trailing numbers read as 0.
    std::string token;
    token.swap(rest);
    return token;
}

std::string gusset_trim(const std::string& t)
{
    size_t a = 0, b = t.size();
    while (a < b && (t[a] == ' ' || t[a] == '"' || t[a] == '\t')) ++a;
    while (b > a && (t[b - 1] == ' ' || t[b - 1] == '"' || t[b - 1] == '\r' || t[b - 1] == '\n' || t[b - 1] == '\t'))
        --b;
    return t.substr(a, b - a);
}

double gusset_number(std::string& rest)
{
    const std::string token = gusset_trim(gusset_next_token(rest, {"]", ","}));
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    // No digits, infinity and NaN all become 0; text after a leading number is ignored.
    return end == token.c_str() || !std::isfinite(v) ? 0 : v;
}

int gusset_integer(std::string& rest, int low, int high)
{
    const double v = std::trunc(gusset_number(rest));
    // Limited before the cast, because converting a double outside int's range is undefined. With
    // limits -1 and 1, -7 gives -1.
    return v < low ? low : v > high ? high : static_cast<int>(v);
}

std::string gusset_upper_word(std::string t)
{
    for (char& c : t) c = gusset_upper(c);
    return t;
}

std::string gusset_shown(GussetNumberForm form, double v)
{
    // A missing formatter or a null result is written as 0, which keeps the field count intact.
    const char* t = form != nullptr ? form(v, 0) : nullptr;
    return t != nullptr ? t : "0";
}

}  // namespace

std::string build_param_text(const GussetParams& p, GussetNumberForm form)
{
    std::string t = "GUSSET[";
    const double values[] = {p.width, p.thickness, p.hashi_aki, p.pitch, static_cast<double>(p.honsuu),
                             p.bolt_kei1, p.bolt_kei2, static_cast<double>(p.side), p.setback};
    for (size_t i = 0; i < std::size(values); ++i) t += (i > 0 ? "," : "") + gusset_shown(form, values[i]);
    return t + "]";
}

bool parse_param_text(const std::string& text, GussetParams& p)
{
    std::string rest = text;
    // The whole trimmed word must match, in any case: "GUSSETX[" fails. `p` is untouched on
    // failure.
    if (gusset_upper_word(gusset_trim(gusset_next_token(rest, {"["}))) != "GUSSET") return false;
    p.width = gusset_number(rest);
    p.thickness = gusset_number(rest);
    p.hashi_aki = gusset_number(rest);
    p.pitch = gusset_number(rest);
    p.honsuu = gusset_integer(rest, 0, kGussetMostBolts);
    p.bolt_kei1 = gusset_number(rest);
    p.bolt_kei2 = gusset_number(rest);
    p.side = gusset_integer(rest, -1, 1);
    p.setback = gusset_number(rest);
    return true;
}

GussetLineEnd line_end_info(GussetPoint p1, GussetPoint p2, GussetPoint q)
{
    GussetLineEnd e;
    // At equal distances the second end wins.
    const bool second = std::hypot(p2.x - q.x, p2.y - q.y) <= std::hypot(p1.x - q.x, p1.y - q.y);
    e.n = second ? p2 : p1;
    const GussetPoint other = second ? p1 : p2;
    const double dx = other.x - e.n.x, dy = other.y - e.n.y, len = std::hypot(dx, dy);
    // For a shorter or NaN length `ok` stays false and there is no direction to use.
    if (!(len > 0.00001)) return e;
    e.u = {dx / len, dy / len};
    // Negated because y points down: a direction of (0, 1) gives -90.
    e.angle = -std::atan2(e.u.y, e.u.x) * 180 / 3.141592653589793;
    e.ok = true;
    return e;
}

int side_of_angle(double a)
{
    if (a > -90 && a < 90) return -1;
    if (a == 90 || a == -90) return 0;
    return 1;
}

bool text_belongs(GussetPoint t, GussetPoint p1, GussetPoint p2, GussetPoint q, double reach)
{
    const GussetLineEnd e = line_end_info(p1, p2, q);
    if (!e.ok) return false;
    const double along = (t.x - e.n.x) * e.u.x + (t.y - e.n.y) * e.u.y;
    const double across = std::fabs(-(t.x - e.n.x) * e.u.y + (t.y - e.n.y) * e.u.x);
    const double half = std::hypot(p2.x - p1.x, p2.y - p1.y) / 2;
    // Absorbs rounding at the limits: with a half of 500 it is about 5e-7, so 500 belongs and
    // 500.01 does not.
    const double slack = 1e-9 * (1 + half);
    return across <= reach + slack && along >= -slack && along <= half + slack;
}

}  // namespace gusset
