/*
 * Writes and reads the control texts that keep a book's layout and page states inside the drawing.
 * Both readers first cut the text into tokens with the host's taker, then convert each token with
 * forms that give 0 for no number. The grid fields go by position, so the writer's order and the
 * reader's indexes must change together, while page tokens are recognised by their first letter.
 * Grid values land in a separate structure, which a caller should copy into the grid only after
 * the read succeeded.
 */
#include "plugins/sheets/pageimage/pages/page_texts.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pageimage {

namespace {

// Every token of a text, as the host's token taker splits it.
std::vector<std::string> pagetext_tokens(const std::string& text, TokenTaker take)
{
    std::vector<std::string> out;
    if (take == nullptr) return out;
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    std::vector<char> token(line.size() + 1, '\0');
    // The taker shortens the line in place. The round limit ends the loop even if a call removes
    // nothing.
    for (int guard = 0; guard <= static_cast<int>(line.size()) && line[0] != '\0'; ++guard) {
        token[0] = '\0';
        take(line.data(), token.data());
        out.emplace_back(token.data());
    }
    return out;
}

// A decimal number as the C library reads one (0 for no number).
double pagetext_real(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// An integer as atoi reads one, kept within the int range.
int pagetext_int(const std::string& s)
{
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v > 2147483647LL) return 2147483647;
    if (v < -2147483647LL - 1) return -2147483647 - 1;
    return static_cast<int>(v);
}

}  // namespace

bool is_grid_text(const std::string& text)
{
    if (text.size() < static_cast<size_t>(kGridTextPrefixLength)) return false;
    for (int i = 0; i < kGridTextPrefixLength; ++i) {
        char a = text[i], b = kGridTextPrefix[i];
        // Only the text is raised to upper case, because the prefix is already written that way.
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

std::string grid_text(const PageGrid& g, double scale, NumberText number)
{
    // Without a host formatter the numbers fall back to std::to_string, which writes six decimals
    // and so makes a longer text.
    auto n = [&](double v) { return number != nullptr ? number(v) : std::to_string(v); };
    std::string t = kGridTextPrefix;
    for (double v : {g.cell_width, g.cell_height, double(g.count), g.paper_width, g.paper_height, g.offset_x,
                     g.offset_y, scale, double(g.orientation), double(g.paper)})
        t += n(v) + ",";
    // The paper name is field 10, between the ten formatted numbers and the five integers. The
    // reader skips it and takes the paper from the index in field 9.
    t += paper_name(g.paper);
    for (int v : {g.range_first, g.range_last, g.start_number, g.rows, g.columns}) t += "," + std::to_string(v);
    return t;
}

bool read_grid_text(const std::string& text, TokenTaker take, GridFields& f)
{
    if (!is_grid_text(text)) return false;
    std::vector<std::string> t = pagetext_tokens(text.substr(kGridTextPrefixLength), take);
    // A short text is padded with empty tokens, which read as 0, so the fixed indexes below stay
    // valid.
    t.resize(16);
    f.cell_width = pagetext_real(t[0]);
    f.cell_height = pagetext_real(t[1]);
    f.count = pagetext_int(t[2]);
    f.paper_width = pagetext_real(t[3]);
    f.paper_height = pagetext_real(t[4]);
    f.offset_x = pagetext_real(t[5]);
    f.offset_y = pagetext_real(t[6]);
    f.scale = pagetext_real(t[7]);
    f.orientation = pagetext_int(t[8]);
    f.paper = checked_paper(pagetext_int(t[9]));
    f.range_first = pagetext_int(t[11]);
    f.range_last = pagetext_int(t[12]);
    f.start_number = pagetext_int(t[13]);
    f.rows = pagetext_int(t[14]);
    f.columns = pagetext_int(t[15]);
    // A text that lacks its last two fields also arrives here: a count of 4 becomes 4 rows and 1
    // column.
    if (f.rows == 0 || f.columns == 0) {
        f.rows = f.count;
        f.columns = 1;
    }
    // A text another program or a hand edit left unusable is no grid: the
    // scale goes into the drawing and the sizes divide page positions.
    for (double v : {f.cell_width, f.cell_height, f.paper_width, f.paper_height, f.offset_x, f.offset_y, f.scale})
        if (!std::isfinite(v)) return false;
    if (!(f.scale > 0) || !(f.cell_width > 0) || !(f.cell_height > 0)) return false;
    if (f.count < 1 || f.count > kMaxPages) return false;
    return true;
}

// The scale is not carried over, so a caller that needs it must take it from the fields.
void apply_grid_fields(PageGrid& g, const GridFields& f)
{
    g.cell_width = f.cell_width;
    g.cell_height = f.cell_height;
    g.count = f.count;
    g.paper_width = f.paper_width;
    g.paper_height = f.paper_height;
    g.offset_x = f.offset_x;
    g.offset_y = f.offset_y;
    g.orientation = f.orientation;
    g.paper = f.paper;
    g.range_first = f.range_first;
    g.range_last = f.range_last;
    g.start_number = f.start_number;
    g.rows = f.rows;
    g.columns = f.columns;
}

std::string page_text(const PageRecord& p)
{
    std::string t = "C";
    if (p.not_printed != 0) t += ",H" + std::to_string(p.not_printed);
    // Only hidden layers are written, which keeps the usual text short: a printing page with all
    // layers shown is just "C".
    for (int n = kFirstPageLayer; n <= kLastPageLayer; ++n)
        if (!p.shows(n)) t += ",L" + std::to_string(n);
    return t;
}

void read_page_text(const std::string& text, TokenTaker take, PageRecord& p)
{
    // The reset comes first because the text names only the exceptions. The leading "C" matches
    // neither letter below and is passed over.
    reset_page(p);
    for (const std::string& t : pagetext_tokens(text, take)) {
        if (t.empty()) continue;
        if (t[0] == 'H') {
            p.not_printed = pagetext_int(t.substr(1));
        } else if (t[0] == 'L') {
            const int n = pagetext_int(t.substr(1));
            // The number comes from editable text, so it is checked before it is used as an index
            // into the layer flags.
            if (n >= kFirstPageLayer && n <= kLastPageLayer) p.layer_shown[n] = 0;
        }
    }
}

}  // namespace pageimage
