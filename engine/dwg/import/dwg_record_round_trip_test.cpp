// A drawing of every record kind the DWG/DXF export writes and the import
// reads, through the DXF writer of every version and the DWG writer of
// every version, read back and compared record by record with what went
// out; the changes the formats make on purpose are listed as expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/document/dimensions/dimension_builder.h"
#include "engine/document/record_dump.h"
#include "engine/document/record_test_support.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/geometry/plane/angles.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The records: one of each kind, on layer 3 ("WALL") in colour 3.
void recordrt_fill(CTovwinDoc& doc)
{
    SetFixedText(doc.LayerEntry(3) + layer_entry::kName, layer_entry::kNameBytes, "WALL");
    doc.m_CurAttr.layer = 3;
    doc.m_CurAttr.color = 3;
    dwg_export_test::AddCurvesOfEachKind(doc);
    const int text = doc.m_nUsedCells;
    doc.AddText("Plan", 0, 80, 0, 0, 0, 0, 0);
    SetCellF64(doc.Records() + text, text_record::kHeight, 3.5);
    SetCellF64(doc.Records() + text, text_record::kWidth, 3.5);
    std::vector<Cgyz> members;
    dwg_export_test::PushLine(members, 0, 40, 10, 40);
    dwg_export_test::PushLine(members, 10, 40, 10, 50);
    dwg_export_test::PushLine(members, 10, 50, 0, 40);
    dwg_export_test::AddCells(doc, dwg_export_test::Polyline(members, true));
    const int filled = doc.m_nUsedCells;
    doc.AddCircle(40, 80, 3, 0, 0);
    PrimSetFillColor(doc.Records() + filled, 3, 0);
    DimensionBuilderValues v;
    v.kind = 2;
    v.x1 = 0, v.y1 = -20, v.x2 = 100, v.y2 = -20;
    v.ex1 = 0, v.ey1 = -10, v.ex2 = 100, v.ey2 = -10;
    v.arrowSizes[0] = v.arrowSizes[2] = 2.5, v.arrowSizes[1] = v.arrowSizes[3] = 7.5;
    v.value = 100;
    std::vector<Cgyz> dim(static_cast<size_t>(CTovwinDoc::DimensionRecordRoom(v) + 10));
    const int made = doc.MakeDimension(dim.data(), static_cast<int>(dim.size()), v);
    for (int i = 1; i < made; ++i)
        if (CellU8(&dim[static_cast<size_t>(i)], kCellType) == kPrimNumText) {
            SetCellF64(&dim[static_cast<size_t>(i)], text_record::kHeight, 2.5);
            SetCellF64(&dim[static_cast<size_t>(i)], text_record::kWidth, 2.5);
        }
    if (made > 0) engine_test::Append(doc, std::vector<Cgyz>(dim.begin(), dim.begin() + made));
}

// The dump with every number rounded to 1e-6 (the formats keep doubles,
// some as text) and written in its shortest form.
std::string recordrt_rounded(const std::string& dump)
{
    static const std::regex number(R"(-?\d+(\.\d+)?(e[-+]?\d+)?)");
    std::string out;
    size_t at = 0;
    for (std::sregex_iterator it(dump.begin(), dump.end(), number), end; it != end; ++it) {
        out += dump.substr(at, static_cast<size_t>(it->position()) - at);
        double v = std::round(std::stod(it->str()) * 1e6) / 1e6;
        if (v == 0) v = 0;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6f", v);
        std::string n = buf;
        n.erase(n.find_last_not_of('0') + 1);
        if (n.back() == '.') n.pop_back();
        out += n;
        at = static_cast<size_t>(it->position() + it->length());
    }
    return out + dump.substr(at);
}

struct RecordRoundTrip {
    std::string sent, back;
    int result = 0;
    std::vector<Cgyz> cells;  // the records read back
};

RecordRoundTrip recordrt_run(int version, bool dwg)
{
    static const char* const codes[] = {"AC1006", "AC1009", "AC1012", "AC1014", "AC1015", "AC1018", "AC1021"};
    RecordRoundTrip rt;
    dwg_export_test::ScopedWriteProfile profile("DwgVersion=" + std::to_string(version) + "\n");
    dwg_export_test::ExportRun out;
    recordrt_fill(*out.doc);
    rt.sent = recordrt_rounded(record_dump(out.doc->Records(), out.doc->m_nUsedCells));
    if (out.Run() != 1) return rt;
    const std::string bytes = dwg ? kitWriteDwg(out.db(), codes[version]) : out.Dxf(codes[version]);
    dwg_import_test::ImportRun in;
    in.doc->InitLayoutLimits();
    in.doc->SetUpLayouts();
    in.dwg.Init(0);
    if (!in.dwg.ReadBytes(bytes.data(), bytes.size())) return rt;
    in.dwg.fileName = dwg ? "Plan.dwg" : "Plan.dxf";
    in.reader.Bind(*in.doc, in.dwg);
    rt.result = in.reader.Import();
    rt.back = recordrt_rounded(record_dump(in.doc->Records(), in.doc->m_nUsedCells));
    rt.cells.assign(in.doc->Records(), in.doc->Records() + in.doc->m_nUsedCells);
    return rt;
}

// The dump's lines with `from` replaced by `to` (plain text, every place).
std::string recordrt_replace(std::string s, const std::string& from, const std::string& to)
{
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The dump without the member lines of the polylines whose head line
// holds `head` (the approximations, checked on their own).
std::string recordrt_without_members(const std::string& dump, const std::string& head)
{
    std::istringstream in(dump);
    std::string line, out;
    bool skipping = false;
    while (std::getline(in, line)) {
        const bool member = line.rfind("  ", 0) == 0;
        if (!member) skipping = line.find(head) != std::string::npos;
        if (member && skipping) continue;
        out += line + "\n";
    }
    return out;
}

// What every writer changes on purpose:
// - layers go out by name and come back numbered in the file's order
//   ("WALL", the engine's layer 3, is the file's first layer after "0");
// - a fill goes out as a solid hatch (a filled polyline of the circle's
//   two halves) beside its outline, which comes back unfilled;
// - R10 and R12 have neither ellipses nor hatches: ellipses come back as
//   the polylines the writer approximates them by, a solid fill as the
//   SOLIDs that cover it (taken out of the dump and measured on their own
//   by recordrt_take_solids) beside its outline.
std::string recordrt_expected(std::string sent, int version)
{
    sent = recordrt_replace(sent, "layer=3 ", "layer=1 ");
    const std::string filled =
        "circle flag=0 layer=1 color=3 ltype=1 width=1 material=0 group=1 dim=0 cells=2 center=(40,80) radius=3 "
        "height=0 thickness=0 fill=3 rgb=0 tp=0\n";
    const std::string outline =
        "circle flag=0 layer=1 color=3 ltype=1 width=1 material=0 group=1 dim=0 cells=2 center=(40,80) radius=3 "
        "height=0 thickness=0\n";
    if (version >= 2) {
        const std::string head = "flag=0 layer=1 color=3 ltype=1 width=1 material=0 group=1 dim=0 ";
        const std::string half = "  arc flag=8 layer=1 color=3 ltype=1 width=1 material=0 group=1 dim=0 cells=2 "
                                 "center=(40,80) radius=3 angle=";
        return recordrt_replace(sent, filled,
                                "polyline " + head + "cells=5 polyid=0 polyflag=7 height=0 thickness=0 fill=3 rgb=0 tp=0\n" +
                                    half + "(0,180) height=0 thickness=0\n" + half +
                                    "(180,360) height=0 thickness=0\n" + outline);
    }
    sent = recordrt_replace(sent, filled, outline);
    const std::string head = "flag=0 layer=1 color=3 ltype=1 width=1 material=0 group=1 dim=0 ";
    sent = recordrt_replace(sent,
                            "ellipse " + head +
                                "cells=2 center=(50,20) radius=(10,4) rotate=30 angle=(0,360) height=0 thickness=0\n",
                            "polyline " + head + "cells=65 polyid=0 polyflag=1 height=0 thickness=0\n");
    sent = recordrt_replace(sent,
                            "earc " + head +
                                "cells=2 center=(70,20) radius=(10,4) rotate=0 angle=(20,200) height=0 thickness=0\n",
                            "polyline " + head + "cells=33 polyid=0 polyflag=0 height=0 thickness=0\n");
    return sent;
}

// The dump without the filled polylines of three or four sides that an R10
// or R12 file's SOLIDs come back as; `area` is the area they cover
// (their members' start points taken as each solid's corners).
std::string recordrt_take_solids(const std::string& dump, double* area)
{
    static const std::regex start(R"(start=\(([-0-9.e]+),([-0-9.e]+)\))");
    std::istringstream in(dump);
    std::string line, out;
    bool solid = false;
    std::vector<std::pair<double, double>> corners;
    auto close = [&]() {
        double twice = 0;
        for (size_t k = 0; k < corners.size(); ++k) {
            const auto& a = corners[k];
            const auto& b = corners[(k + 1) % corners.size()];
            twice += a.first * b.second - b.first * a.second;
        }
        *area += std::fabs(twice) / 2;
        corners.clear();
    };
    *area = 0;
    while (std::getline(in, line)) {
        const bool member = line.rfind("  ", 0) == 0;
        if (!member) {
            if (solid) close();
            solid = line.rfind("polyline ", 0) == 0 && line.find(" polyflag=5 ") != std::string::npos &&
                    line.find(" fill=3 ") != std::string::npos;
        }
        if (!solid) {
            out += line + "\n";
            continue;
        }
        std::smatch m;
        if (member && std::regex_search(line, m, start)) corners.emplace_back(std::stod(m[1]), std::stod(m[2]));
    }
    if (solid) close();
    return out;
}

// The elliptic arc's approximation runs from the point of its start
// parameter to that of its end, every vertex on the ellipse.
void recordrt_check_arc_approximation(const std::vector<Cgyz>& cells)
{
    const Cgyz* arc = nullptr;
    for (size_t i = 0; i < cells.size(); i += static_cast<size_t>(std::max(1, PrimCellCount(&cells[i]))))
        if (CellU8(&cells[i], kCellType) == kPrimPolyline && PrimCellCount(&cells[i]) == 33) arc = &cells[i];
    ASSERT_NE(arc, nullptr);
    double x, y;
    EllipsePoint2D(70, 20, 10, 4, 0, 20, &x, &y);
    EXPECT_NEAR(CellF64(arc + 1, line_record::kStartX), x, 1e-6);
    EXPECT_NEAR(CellF64(arc + 1, line_record::kStartY), y, 1e-6);
    EllipsePoint2D(70, 20, 10, 4, 0, 200, &x, &y);
    EXPECT_NEAR(CellF64(arc + 32, line_record::kEndX), x, 1e-6);
    EXPECT_NEAR(CellF64(arc + 32, line_record::kEndY), y, 1e-6);
    for (int k = 1; k < 33; ++k) {
        const double dx = (CellF64(arc + k, line_record::kStartX) - 70) / 10,
                     dy = (CellF64(arc + k, line_record::kStartY) - 20) / 4;
        EXPECT_NEAR(dx * dx + dy * dy, 1, 1e-9) << k;
    }
}

// The dump with what a dimension's text cannot carry through the formats
// left out: its character width (a dimension has no width of its own, the
// import makes it from the style's font), and for R10 and R12 its height
// and alignment too (the R12 files do not bring the dimension's own text
// height back).
std::string recordrt_without_dimension_text_size(const std::string& dump, int version)
{
    static const std::regex width(R"((  numtext .* size=\([^,]*),[^)]*\))");
    static const std::regex size(R"((  numtext .*) size=\([^)]*\))");
    static const std::regex place(R"((  numtext .*) genten=\d+)");
    if (version >= 2) return std::regex_replace(dump, width, "$1,?)");
    return std::regex_replace(std::regex_replace(dump, size, "$1 size=(?)"), place, "$1 genten=?");
}

// The dump with the texts' style numbers left out: a text comes back in
// the document's style that stands for the file's style it was written in
// (a number of its own, never 0), which the records sent had not made.
std::string recordrt_without_text_styles(const std::string& dump, bool back)
{
    static const std::regex style(R"((text .* angle=[-0-9.e]+) style=(\d+) )");
    std::string out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (back && std::regex_search(line, m, style)) {
            EXPECT_NE(m[2].str(), "0") << line;
        }
        out += std::regex_replace(line, style, "$1 style=? ") + "\n";
    }
    return out;
}

TEST(DwgRecordRoundTrip, EveryWriterGivesTheRecordsBack)
{
    for (int version = 0; version < 7; ++version)
        for (bool dwg : {false, true}) {
            SCOPED_TRACE(std::string(dwg ? "DWG " : "DXF ") + std::to_string(version));
            const RecordRoundTrip rt = recordrt_run(version, dwg);
            ASSERT_EQ(rt.result, 1);
            const std::string sent =
                recordrt_without_text_styles(recordrt_without_dimension_text_size(rt.sent, version), false);
            std::string back =
                recordrt_without_text_styles(recordrt_without_dimension_text_size(rt.back, version), true);
            if (version >= 2) {
                EXPECT_EQ(back, recordrt_expected(sent, version));
                continue;
            }
            back = recordrt_without_members(back, " cells=65 polyid=0 polyflag=1 ");
            back = recordrt_without_members(back, " cells=33 polyid=0 polyflag=0 ");
            double solids = 0;
            back = recordrt_take_solids(back, &solids);
            EXPECT_NEAR(solids, 3.14159265358979 * 9, 3.14159265358979 * 9 * 0.01);
            EXPECT_EQ(back, recordrt_expected(sent, version));
            recordrt_check_arc_approximation(rt.cells);
        }
}

}  // namespace
