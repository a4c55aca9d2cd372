/*
 * Turns a delimited grid string into the records of a drawn table. The string is split into cell
 * tokens, which give column widths and row heights; from these come the edge positions, and the
 * borders and texts are then drawn with the document's own record makers into a growing list. At
 * the end the list is copied into one engine block that the caller owns. The document's current
 * attribute and the global text angle are changed on the way and put back before the block is
 * allocated, so the steps between saving and restoring must not return early.
 */
#include "engine/document/table_sheets.h"

#include "engine/support/engine_settings.h"
#include "engine/support/engine_memory.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/text_outlines.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// One cell of the grid as written.
struct GridCell {
    // The token keeps its prefix and its closing quote: the grid text 3"d", gives 3"d" here. It is
    // empty when the grid ran out before this cell.
    std::string token;
    // A lone quote marks a join, while two quotes are an ordinary cell with empty text.
    bool merge() const { return token == "\""; }
    bool vertical() const { return !token.empty() && token[0] == 'V' && token.size() < 3; }
};

// The text of a token: what stands between its first quote and the
// closing quote.
std::string CellText(const std::string& token)
{
    // Takes the last character to be the closing quote and drops it unseen. In 3"d" the first
    // quote is at 1 and the size is 4, so one character, d, is returned. A lone quote or V" is too
    // short and gives an empty text.
    const std::size_t open = token.find('"');
    if (open == std::string::npos || token.size() < open + 2) return std::string();
    return token.substr(open + 1, token.size() - open - 2);
}

// The extent of the text box along x, taken from its five corner points, or 0 when no box can be
// made.
double TextWidth(const std::string& text, double height, double width, double spacing)
{
    double xs[5], ys[5];
    if (!TextBoxCorners(text.c_str(), 0, 0, 0, height, width, spacing, 0, 0, 0, xs, ys)) return 0;
    return *std::max_element(xs, xs + 5) - *std::min_element(xs, xs + 5);
}

}  // namespace

int SplitToken(std::string& rest, std::string& token, const std::string& separator)
{
    // With the separator quote-comma and the rest "a",b the match is at 2, so the token is the
    // first three characters, closing quote included, and b remains. A cell text therefore cannot
    // itself contain a quote followed by a comma.
    const std::size_t at = rest.find(separator);
    if (at == std::string::npos || separator.empty()) {
        token = rest;
        rest.clear();
        return 0;
    }
    token = rest.substr(0, at + separator.size() - 1);
    rest = rest.substr(at + separator.size());
    return 1;
}

int TableAlignmentOfDigit(char digit)
{
    // The codes skip 3 and 7, so that the remainder by 4 gives left, centre or right and the
    // quotient gives bottom, middle or top. Digit 9 gives 10, which is 2 * 4 + 2: top right.
    static const int kCodes[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    if (digit < '1' || digit > '9') return -1;
    return kCodes[digit - '1'];
}

Cgyz* MakeTableSheet(CTovwinDoc& doc, int count, int n, const char* grid, const TEXT_STYLE& style, int text_mode,
                     int package_option, std::string& identifier, double x, double y, int* out_cells,
                     double* out_right, double* out_bottom, int* out_status)
{
    // The status is 0 on a null return as well, and the other outputs are then left unset, so
    // callers must test the returned pointer.
    if (out_status) *out_status = 0;
    if (!grid || count < 0 || n < 1 || n > 1000 || count > 100000) return nullptr;
    // The form mode needs the package head, because its cell count is what ties the property
    // record to the drawing.
    if (text_mode == kTableForm) package_option = 1;

    // The cells, row 0 the header.
    std::vector<std::vector<GridCell>> rows(static_cast<std::size_t>(count) + 1,
                                            std::vector<GridCell>(static_cast<std::size_t>(n)));
    {
        // Cells are taken in reading order. Once the rest is used up, the remaining cells get
        // empty tokens instead of an error.
        std::string rest = grid;
        const std::string separator = "\",";
        for (auto& row : rows)
            for (auto& cell : row) SplitToken(rest, cell.token, separator);
    }

    // Sizes: paper units to drawing units.
    doc.m_TextStyles[0] = style;
    // Sizes in the style are divided by the plot scale when this flag is set, and multiplied by
    // the document's text factor otherwise. A scale that is not positive counts as 1, which keeps
    // the division defined.
    const bool absolute = style.bytes[text_style::kScaleFlag] != 0;
    const double plot = doc.m_dScale > 0 ? doc.m_dScale : 1.0;
    auto drawing = [&](double paper) { return absolute ? paper / plot : paper * doc.m_dTextFactor; };
    const double h = TextStyleF64(style, text_style::kHeight);
    const double w = TextStyleF64(style, text_style::kWidth);
    const double s = TextStyleF64(style, text_style::kSpacing);
    // A row is twice the text height, so t below is the text height in drawing units. With height
    // 5, width 0 and factor 1, rows are 10, the margin is 5 and t is 5.
    const double row_height = drawing(2 * h);
    const double margin = drawing(w != 0 ? w : h);
    const double t = row_height / 2;

    // Header: alignment and given width of each column.
    std::vector<int> align(static_cast<std::size_t>(n), 5);
    std::vector<double> widths(static_cast<std::size_t>(n), 0);
    for (int c = 0; c < n; ++c) {
        const std::string& token = rows[0][c].token;
        if (!token.empty() && token[0] != '"') {
            const int code = TableAlignmentOfDigit(token[0]);
            // A column without a prefix stays centred at 5, but a prefix that is not a digit 1-9
            // gives code 0.
            align[c] = code >= 0 ? code : 0;
        }
        // The width is used as written, without the paper conversion. An empty text reads as 0 and
        // leaves the column to be sized below.
        widths[c] = std::atof(CellText(token).c_str());
    }

    // A cell text's width: the frame the document's view measures for a
    // text record of the cell's token (quotes included) in style 0, or the
    // width laid out from the style's sizes without a view.
    std::vector<Cgyz> probe;
    auto measure = [&](const std::string& token, int code) {
        auto corners = engine_neighbours().view_text_corners;
        if (doc.m_pView && corners) {
            probe.assign(token.size() / kTextCharsPerCell + 4, Cgyz{});
            double xs[4], ys[4];
            if (doc.MakeText(probe.data(), token.c_str(), 0, 0, 0, 0, code, nullptr, 0, 0) > 0 &&
                corners(doc, probe.data(), xs, ys))
                return *std::max_element(xs, xs + 4) - *std::min_element(xs, xs + 4);
        }
        return TextWidth(CellText(token), t, drawing(w), drawing(s));
    };
    // The angle is set to 0 before anything is measured, since a slanted text would have a
    // different extent along x and its record would be slanted too.
    const double saved_angle = engineSettings.m_dTextAngle;
    engineSettings.m_dTextAngle = 0;

    // Measured widths, with merged spans sharing the width of their text.
    std::vector<double> measured(static_cast<std::size_t>(n), 0);
    for (int r = 1; r <= count; ++r) {
        // The first column of the open run of joined cells, or -1 when there is none.
        int span = -1;
        for (int c = 0; c < n; ++c) {
            const GridCell& cell = rows[r][c];
            if (cell.merge()) {
                if (span < 0) span = c;
                continue;
            }
            if (cell.token.size() <= 1) continue;
            const double width = measure(cell.token, align[c]);
            if (span < 0) {
                measured[c] = std::max(measured[c], width);
                continue;
            }
            double sum = 0;
            for (int k = span; k <= c; ++k) sum += measured[k];
            if (width > sum) {
                // The missing width is spread evenly over the run: a text 45 wide over three
                // columns of 10 adds 5 to each. Only what earlier cells measured counts here, and
                // since columns never shrink, the text still fits after later rows.
                const double share = (width - sum) / (c - span + 1);
                for (int k = span; k <= c; ++k) measured[k] += share;
            }
            span = -1;
        }
    }
    double total_width = 0;
    for (int c = 0; c < n; ++c) {
        // A width given in the header wins even over a wider text; then comes the measured width,
        // and a column with neither gets two margins.
        if (widths[c] <= 0) widths[c] = measured[c] > 0 ? measured[c] : 2 * margin;
        total_width += widths[c];
    }

    // Row heights, from the first cell's prefix when it gives one.
    std::vector<double> heights(static_cast<std::size_t>(count) + 1, row_height);
    for (int r = 1; r <= count; ++r) {
        const std::string& token = rows[r][0].token;
        // The prefix --12.5m- has its closing dash at 7, which makes the field 12.5m and the
        // height 12.5. In --- the second dash is followed at once by the third, so the default
        // height stays.
        if (token.size() > 2 && token[0] != '"' && token[1] == '-') {
            const std::size_t end = token.find('-', 2);
            if (end != std::string::npos && end > 2) {
                const std::string field = token.substr(2, end - 2);
                // The field ends with one character that is not part of the number.
                const std::size_t stop = field.find(field.back());
                const double height = std::atof(field.substr(0, stop).c_str());
                if (height > 0) heights[r] = height;
            }
        }
    }
    // Row r reaches from tops[r] down to tops[r + 1], with y falling. Rows of 12.5 and 10 from 0
    // give 0, -12.5 and -22.5.
    std::vector<double> tops(static_cast<std::size_t>(count) + 2, y);
    for (int r = 1; r <= count; ++r) tops[r + 1] = tops[r] - heights[r];
    const double bottom = tops[count + 1];
    std::vector<double> lefts(static_cast<std::size_t>(n) + 1, x);
    for (int c = 0; c < n; ++c) lefts[c + 1] = lefts[c] + widths[c];

    std::vector<Cgyz> out;
    out.reserve(static_cast<std::size_t>(count) * n * 5 + 5);
    std::vector<Cgyz> scratch;
    // room is the most cells the maker may write. A maker that returns 0 or less adds nothing to
    // the list.
    auto append = [&](std::size_t room, auto make) {
        scratch.assign(room, Cgyz{});
        const int made = make(scratch.data());
        if (made > 0) out.insert(out.end(), scratch.begin(), scratch.begin() + std::min<std::size_t>(made, room));
    };
    auto line = [&](double x1, double y1, double x2, double y2) {
        append(1, [&](Cgyz* cells) { return doc.MakeLine(cells, x1, y1, x2, y2, 0, 0); });
    };

    // Each text below sets its own group in the current attribute, so the attribute is saved here
    // and must be popped after the last record.
    doc.PushAttribute();

    if (package_option == 1) {
        // The head has to be the first cell. Its count is filled in at the end, once the total is
        // known.
        Cgyz head = {};
        doc.ApplyCurrentAttribute(&head);
        SetCellU8(&head, kCellType, kPrimPackage);
        SetCellU8(&head, 17, 4);
        out.push_back(head);
    }
    line(x, y, x, bottom);
    line(x, bottom, x + total_width, bottom);
    line(x + total_width, bottom, x + total_width, y);
    line(x + total_width, y, x, y);

    // Inner horizontal borders: under every cell of the rows above the last.
    for (int r = 1; r < count; ++r) {
        bool v_open = false;
        for (int c = 0; c < n; ++c) {
            const GridCell& cell = rows[r][c];
            if (cell.vertical()) {
                v_open = true;
                continue;
            }
            if (!(cell.token.size() > 0 && cell.token[0] == '"' && v_open)) line(lefts[c], tops[r + 1], lefts[c + 1], tops[r + 1]);
            if (cell.token.size() > 1) v_open = false;
        }
    }

    // Texts and inner vertical borders.
    std::vector<int> pending(static_cast<std::size_t>(n), 1);
    // The first row of the open vertical join, with 0 for none, which is free because data rows
    // start at 1.
    std::vector<int> v_start(static_cast<std::size_t>(n), 0);
    int group = 0;
    auto text = [&](const std::string& chars, double tx, double ty, int code) {
        engineSettings.m_nTextGenten = code;
        // Texts are numbered from 1 in drawing order. In the form mode each cell gets one text,
        // real or TAB, so the number follows the cell's place in the grid.
        doc.m_CurAttr.group = static_cast<uint16_t>(++group);
        append(chars.size() / kTextCharsPerCell + 4, [&](Cgyz* cells) { return doc.MakeText(cells, chars.c_str(), tx, ty, 0, 0, code, nullptr, 0, 0); });
    };
    const bool texts = text_mode == kTableTexts || text_mode == kTableForm;
    for (int r = 1; r <= count; ++r) {
        int span = -1;
        for (int c = 0; c < n; ++c) {
            const GridCell& cell = rows[r][c];
            const double right = lefts[c + 1];
            if (cell.merge()) {
                if (pending[c] <= r - 1) line(right, tops[pending[c]], right, tops[r]);
                pending[c] = r + 1;
                if (span < 0) span = c;
                if (texts && text_mode == kTableForm)
                    text("\t", (lefts[c] + right) / 2, tops[r + 1] + heights[r] / 2, 5);
                continue;
            }
            int code = align[c];
            if (!cell.token.empty() && cell.token[0] != '"') {
                const char p = cell.token[0];
                if (p == 'V') {
                    if (!v_start[c]) v_start[c] = r;
                } else if (p == '-') {
                    code = align[c];
                } else if (TableAlignmentOfDigit(p) >= 0) {
                    code = TableAlignmentOfDigit(p);
                }
            }
            const double width = span >= 0 ? right - lefts[span] : widths[c];
            span = -1;
            if (cell.vertical()) {
                if (texts && text_mode == kTableForm)
                    text("\t", (lefts[c] + right) / 2, tops[r + 1] + heights[r] / 2, 5);
                continue;
            }
            // The text of a vertical join is placed when its last row is reached, over the height
            // from the first V row down. Two rows of 10 give b = -20, height 20 and a middle at
            // -10.
            const int first_row = v_start[c] ? v_start[c] : r;
            v_start[c] = 0;
            const double b = tops[r + 1];
            const double height = tops[first_row] - b;
            const std::string chars = CellText(cell.token);
            if (texts && !chars.empty()) {
                // In a cell 100 wide and 10 high with margin 5 and t 5, x becomes 5, 50 or 95. For
                // y, codes up to 2 sit half a text below the middle (-7.5), codes from 8 half a
                // text below the top (-2.5), and the others in the middle (-5).
                double tx = right - width / 2, ty = b + height / 2;
                if (code == 0 || code == 4 || code == 8) tx = right - width + margin;
                if (code == 2 || code == 6 || code == 10) tx = right - margin;
                if (code <= 2) ty = b + height / 2 - t / 2;
                if (code >= 8) ty = b + height - t / 2;
                text(chars, tx, ty, code);
            } else if (texts && text_mode == kTableForm) {
                text("\t", right - width / 2, b + height / 2, 5);
            }
        }
    }
    // The last column is left out because its right edge belongs to the outer frame.
    for (int c = 0; c + 1 < n; ++c)
        if (pending[c] <= count) line(lefts[c + 1], tops[pending[c]], lefts[c + 1], bottom);

    if (text_mode == kTableForm) {
        if (identifier.empty()) {
            char name[96];
            std::snprintf(name, sizeof name, "TABLE//%lld%lld",
                          static_cast<long long>(std::clock()), static_cast<long long>(std::time(nullptr)));
            identifier = name;
        }
        char head[64];
        std::snprintf(head, sizeof head, "1.00\t%d\t%d\t", count, n);
        const std::string value = std::string(head) + grid + "\t";
        // The room is reckoned from the name and the value together. The length passed on counts
        // the closing zero of the value.
        append((identifier.size() + value.size() + 1) / kTextCharsPerCell + 2, [&](Cgyz* cells) {
            return doc.MakeObjProperty(cells, "XOLTR_VUNKE_TABLE", 0, 0, identifier.c_str(), value.c_str(),
                                       static_cast<int>(value.size()) + 1, 0);
        });
    }
    doc.PopAttribute();
    engineSettings.m_dTextAngle = saved_angle;

    const int cells = static_cast<int>(out.size());
    if (package_option == 1) PrimSetCellCount(out.data(), cells);
    // At least one cell more than the records need, so the end cell written at index cells lies
    // inside the block.
    const std::size_t capacity = std::max<std::size_t>(out.size() + 1, static_cast<std::size_t>(count) * n * 5 + 5);
    Cgyz* block = static_cast<Cgyz*>(engine::AllocZeroed(capacity * sizeof(Cgyz)));
    if (!block) return nullptr;
    std::memcpy(block, out.data(), out.size() * sizeof(Cgyz));
    block[cells].bytes[0] = 255;
    if (out_cells) *out_cells = cells;
    if (out_right) *out_right = x + total_width;
    if (out_bottom) *out_bottom = bottom;
    return block;
}
