// The clipboard's text comes from any other program: the table-cell walker
// and the typed-point filter of the paste take arbitrary bytes, and so does
// the reading of a drawing block into the paste's own drawing, repaired
// there before anything of it would reach a drawing.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/commands/exchange/clipboard_lines.h"
#include "main/commands/exchange/text_table_paste.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_repair.h"
#include "main/files/exchange/clipboard_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Cells hold no separator, and no more bytes than the text.
    for (bool tabs : {true, false}) {
        size_t bytes = 0;
        for (const auto& row : text_table_cells(text, tabs))
            for (const std::string& cell : row) {
                FUZZ_CHECK(cell.find_first_of(tabs ? "\t\r\n" : "\r\n") == std::string::npos);
                FUZZ_CHECK(cell.find('\0') == std::string::npos);
                bytes += cell.size();
            }
        FUZZ_CHECK(bytes <= size);
    }
    const TableMeasure m = measure_text_table(text, size > 0 ? data[0] % 7 : 0, 10, 1, 0.5);
    FUZZ_CHECK(static_cast<int>(m.widths.size()) == m.columns);
    for (double w : m.widths) FUZZ_CHECK(w >= 10);

    // Lines are short and hold no line end; a line taken as a point is two
    // numbers around one comma, never a command.
    for (const std::string& line : clipboard_point_lines(text)) {
        FUZZ_CHECK(!line.empty() && line.size() <= 250);
        FUZZ_CHECK(line.find_first_of("_\r\n") == std::string::npos);
        TypedPoint p;
        if (parse_typed_point(line, &p)) {
            FUZZ_CHECK(line.find(',') != std::string::npos);
            FUZZ_CHECK(line.find_first_of("JjSsGgLlMmCcTt=!\\") == std::string::npos);
        }
    }

    // The same bytes as a drawing block: refused, or pasted and repaired into
    // a list that ends.
    static fuzz::ReusedDrawing drawing;
    ZumenRecord* d = drawing.fresh();
    if (clipboard_block_paste(d, 0, data, size) == 1) {
        xtov_gbaketu(d, 0);
        FUZZ_CHECK(xtov_find_end(d, 0) >= 0);
        double box[4];
        xtov_gmxmn(d, 0, &box[0], &box[1], &box[2], &box[3]);
    }
    return 0;
}
