// A text of a TrueType text style through the R12 DWG and DXF writers and
// back: an R12 DWG keeps no extended data in its tables, so its style names
// the face only by the font's file; the import takes the face from the file
// and the text comes back in its style, height and place as through DXF.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>

#include "engine/document/record_dump.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/style_tables.h"
#include "engine/text/text_fonts.h"
#include "platform/text/cp932.h"

namespace {

// The dump with every number rounded to 1e-9 (DXF keeps doubles as text).
std::string r12textstyle_rounded(const std::string& dump)
{
    static const std::regex number(R"(-?\d+(\.\d+)?)");
    std::string out;
    size_t at = 0;
    for (std::sregex_iterator it(dump.begin(), dump.end(), number), end; it != end; ++it) {
        out += dump.substr(at, static_cast<size_t>(it->position()) - at);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.9f", std::round(std::stod(it->str()) * 1e9) / 1e9);
        out += buf;
        at = static_cast<size_t>(it->position() + it->length());
    }
    return out + dump.substr(at);
}

struct R12TextStyleBack {
    int result = 0;
    std::string records;  // the records read back, dumped
    double x = 0, y = 0, height = 0;  // the text's
};

R12TextStyleBack r12textstyle_run(const char* version, bool dwg)
{
    R12TextStyleBack out;
    dwg_export_test::ScopedWriteProfile profile(std::string("DwgVersion=") +
                                                (std::string(version) == "AC1009" ? "1" : "4") + "\n");
    dwg_export_test::ExportRun run;
    TEXT_STYLE& s = run.doc->m_TextStyles[1];
    SetFixedText(s.bytes + text_style::kName, text_style::kNameBytes, "Body");
    SetFixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes, platform::utf8_to_cp932("ＭＳ ゴシック"));
    SetTextStyleF64(s, text_style::kHeight, 300);
    SetTextStyleF64(s, text_style::kWidth, 300);
    const int at = run.doc->m_nUsedCells;
    if (run.doc->AddText("Hall", 1000, 2000, 0, 0, 0, 1, 0) < 0) return out;
    Cgyz* t = run.doc->Records() + at;
    SetCellF64(t, text_record::kHeight, 300);
    SetCellF64(t, text_record::kWidth, 300);
    SetCellU8(t, 78, 1);
    if (run.Run() != 1) return out;
    const std::string bytes = dwg ? kitWriteDwg(run.db(), version) : run.Dxf(version);
    dwg_import_test::ImportRun in;
    in.doc->InitLayoutLimits();
    in.doc->SetUpLayouts();
    in.dwg.Init(0);
    if (!in.dwg.ReadBytes(bytes.data(), bytes.size())) return out;
    in.dwg.fileName = dwg ? "Plan.dwg" : "Plan.dxf";
    in.reader.Bind(*in.doc, in.dwg);
    out.result = in.reader.Import();
    out.records = r12textstyle_rounded(record_dump(in.doc->Records(), in.doc->m_nUsedCells));
    for (const Cgyz* head : dwg_import_test::Heads(*in.doc))
        if (CellU8(head, kCellType) == kPrimText) {
            out.x = CellF64(head, text_record::kBaseX);
            out.y = CellF64(head, text_record::kBaseY);
            out.height = CellF64(head, text_record::kHeight);
        }
    return out;
}

TEST(DwgR12TextStyles, AStyleNamingItsFaceByFileComesBackAsThroughDxf)
{
    ASSERT_EQ(BuildSystemFontList(), 0);
    for (const char* version : {"AC1009", "AC1015"}) {
        SCOPED_TRACE(version);
        const R12TextStyleBack dxf = r12textstyle_run(version, false);
        const R12TextStyleBack dwg = r12textstyle_run(version, true);
        ASSERT_EQ(dxf.result, 1);
        ASSERT_EQ(dwg.result, 1);
        // The face, height, width and place: a text left without its
        // TrueType style is measured by the shape font instead (taller, and
        // moved down by its base line).
        EXPECT_EQ(dwg.records, dxf.records);
        EXPECT_NE(dwg.records.find(" font=\"ＭＳ ゴシック\""), std::string::npos) << dwg.records;
        EXPECT_NEAR(dwg.x, 1000, 1e-6);
        EXPECT_NEAR(dwg.y, 2000, 1e-6);
        EXPECT_NEAR(dwg.height, 300, 1e-6);
    }
}

}  // namespace
