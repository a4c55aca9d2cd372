// A layout's viewport through the engine's own files: a drawing whose
// layout "Sheet" shows the model through a viewport, opened, saved as DXF
// and as DWG of R2000 to R2007 and opened again, keeps the viewport with
// its view (R13 and R14 have no place for a second layout: the save says
// what it left out).  The files hold the layout's
// own paper viewport first (number 1, which a reader takes for the sheet
// itself), then the drawing's; LibreDWG and libdxfrw read the DWG files,
// and LibreDWG's DXF of each holds the viewports the engine's DXF holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_dump.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/records/layouts/record_layouts.h"
#include "platform/system/test_support.h"

namespace {

using dwg_import_test::Add;

// The drawing as another program gives it: a line in model space, the
// layout "Sheet" with its paper viewport and one viewport showing the
// model about (50, 50) at half size.
std::string layoutvp_source()
{
    auto db = kitCreateDatabase();
    Add<OdDbLine>(*db)->setEndPoint({100, 100, 0});
    OdDbLayout* sheet = kitCreateLayout(*db, u"Sheet");
    auto* paper = kitCast<OdDbBlockTableRecord>(sheet->getBlockTableRecordId().openObject());
    for (int number : {1, 2}) {
        auto* v = Add<OdDbViewport>(*db, paper);
        v->setCenterPoint(number == 1 ? OdGePoint3d{210, 148.5, 0} : OdGePoint3d{100, 100, 0});
        v->setWidth(number == 1 ? 462 : 80);
        v->setHeight(number == 1 ? 326.7 : 60);
        v->setViewCenter(number == 1 ? 210 : 50, number == 1 ? 148.5 : 50);
        v->setViewHeight(number == 1 ? 326.7 : 120);
        v->setOn(true);
        v->setIntegerIn(u"AcDbViewport", 69, number);
    }
    return kitWriteDxf(*db, "AC1015");
}

// The viewport records of the document's layout "Sheet": each one's head
// and its view (where the model's point lies on the paper, that point,
// the scales, the twist) and frame (centre and half sizes).
std::string layoutvp_viewports(CTovwinDoc& doc)
{
    std::string out;
    for (int i = 1; i < doc.m_nLayoutLimit && i < kLayoutEntryCount; ++i) {
        if (doc.m_Layouts[i].number == 0 || std::string(doc.m_Layouts[i].name) != "Sheet") continue;
        doc.ChangeActiveLayout(i);
        for (const Cgyz* h : dwg_import_test::Heads(doc)) {
            if (CellU8(h, kCellType) != kPrimViewport) continue;
            out += record_dump(h, 1);
            char view[256];
            std::snprintf(view, sizeof view, "  paper=(%.6g,%.6g) model=(%.6g,%.6g) scale=(%.6g,%.6g) twist=%.6g\n",
                          CellF64(h, viewport_record::kPaperX), CellF64(h, viewport_record::kPaperY),
                          CellF64(h, viewport_record::kModelX), CellF64(h, viewport_record::kModelY),
                          CellF64(h, viewport_record::kScaleX), CellF64(h, viewport_record::kScaleY),
                          CellF64(h, viewport_record::kRotation));
            out += view;
            for (int k = 1; k < PrimCellCount(h); ++k) {
                if (CellU8(h + k, kCellType) != kKindViewportRect) continue;
                std::snprintf(view, sizeof view, "  frame=(%.6g,%.6g) half=(%.6g,%.6g)\n",
                              CellF64(h + k, viewport_rect_cell::kX), CellF64(h + k, viewport_rect_cell::kY),
                              CellF64(h + k, viewport_rect_cell::kWidth), CellF64(h + k, viewport_rect_cell::kHeight));
                out += view;
            }
        }
        doc.LeaveLayout();
    }
    return out;
}

// ezdxf's paper space viewports of a DXF file: "layout id center size
// view-centre view-height" a line.
const char* const kLayoutViewportsScript = R"PY(
import sys
import ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
for layout in doc.layouts:
    if layout.name == "Model":
        continue
    for e in layout.query("VIEWPORT"):
        d = e.dxf
        print(layout.name, d.id, "%.4f,%.4f" % (d.center.x, d.center.y), "%.4f,%.4f" % (d.width, d.height),
              "%.4f,%.4f" % (d.view_center_point.x, d.view_center_point.y), "%.4f" % d.view_height)
)PY";

TEST(DwgLayoutViewports, TheViewportComesBackFromEveryWriterAndOtherReadersSeeTheSame)
{
    platform::test::ScratchFolder dir;
    const std::string source = dir.path() + "plan.dxf";
    kit_oracle::write_bytes(source, layoutvp_source());
    dwg_export_test::ScopedWriteProfile settings;
    auto doc = engine_test::NewDoc();
    ASSERT_EQ(doc->OnOpenDocument(source.c_str()), 1);
    const std::string want = layoutvp_viewports(*doc);
    ASSERT_NE(want.find("viewport"), std::string::npos) << want;
    ASSERT_EQ(want.find("viewport", want.find("viewport") + 1), std::string::npos) << "one viewport: " << want;
    std::vector<std::string> dwgs;
    for (int version = 2; version <= 6; ++version) {
        dwg_export_test::ScopedWriteProfile profile("DwgVersion=" + std::to_string(version) + "\n");
        for (const char* ext : {"dxf", "dwg"}) {
            SCOPED_TRACE(std::string(ext) + " " + std::to_string(version));
            const std::string file = dir.path() + "out" + std::to_string(version) + "." + ext;
            ASSERT_EQ(doc->OnSaveDocument(file.c_str()), 1);
            auto back = engine_test::NewDoc();
            ASSERT_EQ(back->OnOpenDocument(file.c_str()), 1);
            if (version < 4) {
                // R13 and R14 have one paper space, the first layout's:
                // "Sheet" comes after "Layout1", so its entities are left
                // out, and the save says so.
                EXPECT_EQ(layoutvp_viewports(*back), "");
                EXPECT_NE(doc->m_nSaveNotice & kSaveNoticeLeftOut, 0);
                continue;
            }
            EXPECT_EQ(layoutvp_viewports(*back), want);
            EXPECT_EQ(doc->m_nSaveNotice, 0);
            if (std::string(ext) == "dwg") dwgs.push_back(file);
        }
    }
    // The other programs' reading of the DWG files.
    const std::string dwgread = dwg_oracles::program({"libredwg/dwgread"});
    const std::string dwg2dxf = dwg_oracles::program({"libredwg/dwg2dxf"});
    const std::string libdxfrw = dwg_oracles::program({"libdxfrw/dwg2dxf"});
    if (dwgread.empty() || dwg2dxf.empty() || libdxfrw.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "the DWG oracles are not built (../shared/oracles/build)";
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    const std::string script = dir.path() + "viewports.py";
    kit_oracle::write_bytes(script, kLayoutViewportsScript);
    const auto viewports_of = [&](const std::string& dxf) {
        std::string out;
        EXPECT_EQ(dwg_oracles::run("/usr/bin/python3 '" + script + "' '" + dxf + "' 2>/dev/null", &out), 0) << out;
        return out;
    };
    for (const std::string& dwg : dwgs) {
        SCOPED_TRACE(dwg);
        std::string out;
        EXPECT_EQ(dwg_oracles::run("'" + dwgread + "' '" + dwg + "'", &out), 0) << out.substr(0, 2000);
        EXPECT_EQ(out.find("ERROR"), std::string::npos) << out.substr(0, 2000);
        const std::string theirs = dwg + ".libredwg.dxf";
        EXPECT_EQ(dwg_oracles::run("'" + dwg2dxf + "' -y -o '" + theirs + "' '" + dwg + "'", &out), 0) << out.substr(0, 2000);
        const std::string own = dwg.substr(0, dwg.size() - 3) + "dxf";
        const std::string seen = viewports_of(own);
        EXPECT_EQ(seen,
                  "Sheet 1 210.0000,148.5000 462.0000,326.7000 210.0000,148.5000 326.7000\n"
                  "Sheet 2 100.0000,100.0000 80.0000,60.0000 50.0000,50.0000 120.0000\n");
        // LibreDWG numbers only the viewports of the current paper space
        // (the others 0): the viewports are compared without.
        const auto unnumbered = [](const std::string& lines) {
            std::string out;
            std::istringstream in(lines);
            for (std::string line; std::getline(in, line);) {
                const size_t a = line.find(' '), b = line.find(' ', a + 1);
                out += line.substr(0, a) + line.substr(b) + "\n";
            }
            return out;
        };
        EXPECT_EQ(unnumbered(viewports_of(theirs)), unnumbered(seen));
        EXPECT_EQ(dwg_oracles::run("'" + libdxfrw + "' '" + dwg + "' -y -v2000 '" + dwg + ".libdxfrw.dxf'", &out), 0)
            << out.substr(0, 2000);
    }
}

}  // namespace
