// Lines, arcs and texts read back from a drawing dump, for the tests of
// SANSYA's two commands.
#pragma once

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace sansya_test {

// Values a dump line does not give stay at their defaults, and an arc carries only its attributes:
// its coordinates remain 0.
struct DumpRow {
    std::string kind;  // "line", "arc", "text" (single-byte and double-byte texts alike)
    bool double_byte = false;
    int layer = 0, group = 0, colour = 0, style = 0, link = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends, a text's point (x1, y1)
    double angle = 0;
    std::string text;
};

// The leading space in the search keeps a name from matching the tail of a longer one, and the 2
// skips that space and the equals sign. A missing field reads as 0, just like a written 0.
inline int dump_field(const std::string& line, const char* name)
{
    const size_t at = line.find(std::string(" ") + name + "=");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + std::strlen(name) + 2);
}

inline std::vector<DumpRow> dump_rows(const std::string& dump)
{
    std::vector<DumpRow> rows;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        DumpRow r;
        r.kind = line.substr(0, line.find(' '));
        if (r.kind == "ktext") {
            r.kind = "text";
            r.double_byte = true;
        }
        // Double-byte texts were renamed to "text" above, so they pass this test.
        if (r.kind != "line" && r.kind != "text" && r.kind != "arc") continue;
        r.layer = dump_field(line, "layer");
        r.group = dump_field(line, "group");
        r.colour = dump_field(line, "color");
        r.style = dump_field(line, "style");
        r.link = dump_field(line, "link");
        if (r.kind == "line") {
            // Both searches land on the opening bracket of the first end: after an earlier
            // bracketed part if there is one, otherwise at the last bracket before the dash.
            const size_t p = line.find(") (") != std::string::npos ? line.find(") (") + 2 : line.rfind(" (") + 1;
            std::sscanf(line.c_str() + p, "(%lf,%lf)-(%lf,%lf)", &r.x1, &r.y1, &r.x2, &r.y2);
        } else if (r.kind == "text") {
            std::sscanf(line.c_str() + line.find("at=("), "at=(%lf,%lf)", &r.x1, &r.y1);
            const size_t a = line.find(" angle=");
            if (a != std::string::npos) r.angle = std::atof(line.c_str() + a + 7);
            const size_t q = line.find('"');
            // Searching for the closing quote from the right keeps quotes inside the text.
            if (q != std::string::npos) r.text = line.substr(q + 1, line.rfind('"') - q - 1);
        }
        rows.push_back(r);
    }
    return rows;
}

inline std::vector<DumpRow> rows_of_kind(const std::vector<DumpRow>& rows, const char* kind)
{
    std::vector<DumpRow> out;
    for (const DumpRow& r : rows)
        if (r.kind == kind) out.push_back(r);
    return out;
}

}  // namespace sansya_test
