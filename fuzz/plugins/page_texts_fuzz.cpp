// pageimage reads the grid control text and the page control texts of any
// drawing: whatever the text (cut to a text primitive's size), a grid it
// takes is usable (a scale and cell sizes above 0, finite numbers, 1..300
// pages, a paper of the table), and a page text leaves only page layers
// hidden and writes back as a text it reads the same way.
#include <cmath>
#include <cstdint>
#include <string>

#include "main/drawlib/primitives/library_strings.h"
#include "plugins/sheets/pageimage/pages/page_grid.h"
#include "plugins/sheets/pageimage/pages/page_selection.h"
#include "plugins/sheets/pageimage/pages/page_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    if (text.size() > static_cast<size_t>(pageimage::kTextLimit)) text.resize(pageimage::kTextLimit);

    pageimage::GridFields f;
    for (const std::string& t : {text, std::string(pageimage::kGridTextPrefix) + text}) {
        if (!pageimage::read_grid_text(t, xtov_split_token, f)) continue;
        if (!(f.scale > 0) || !(f.cell_width > 0) || !(f.cell_height > 0) || !std::isfinite(f.cell_width) ||
            !std::isfinite(f.cell_height) || !std::isfinite(f.offset_x) || !std::isfinite(f.offset_y) ||
            !std::isfinite(f.scale) || f.count < 1 || f.count > pageimage::kMaxPages || f.paper < 1 ||
            f.paper > pageimage::kLastPaper)
            __builtin_trap();
        pageimage::PageGrid g;
        pageimage::apply_grid_fields(g, f);
        if (pageimage::page_at_y_limited(g, 1e300) >= g.count) __builtin_trap();
        // The same text as a print selection walks only pages that exist.
        pageimage::number_pages(g);
        if (pageimage::parse_selection(text, g) < 0) __builtin_trap();
    }

    pageimage::PageRecord p;
    pageimage::read_page_text(text, xtov_split_token, p);
    for (int n = 0; n < 256; ++n)
        if ((n < pageimage::kFirstPageLayer || n > pageimage::kLastPageLayer) && !p.shows(n)) __builtin_trap();
    const std::string written = pageimage::page_text(p);
    pageimage::PageRecord q;
    pageimage::read_page_text(written, xtov_split_token, q);
    if (q.not_printed != p.not_printed || q.layer_shown != p.layer_shown) __builtin_trap();
    return 0;
}
