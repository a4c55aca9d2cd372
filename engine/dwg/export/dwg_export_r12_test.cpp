// The export's R12 DWG files against its R12 DXF files of the same
// drawing: opened again by the program, both give the same records, and
// a drawing's solid fills come back (as the SOLIDs R12 has for them).
// LibreDWG, where it is built, counts the same SOLIDs in the DWG file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cmake/test_needs.h"
#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/r12/r12_file.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/formats/jww/jww_test_support.h"

namespace {

using namespace dwg_export_test;

// The dump with its numbers to nine significant digits: a DXF file keeps
// 16 of them, a DWG file the double itself.
std::string exportr12_rounded(const std::string& dump)
{
    static const std::regex number(R"(-?[0-9]+\.[0-9]+(e[-+]?[0-9]+)?)");
    std::string out;
    std::sregex_iterator it(dump.begin(), dump.end(), number), end;
    size_t at = 0;
    for (; it != end; ++it) {
        out.append(dump, at, static_cast<size_t>(it->position()) - at);
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.9g", std::strtod(it->str().c_str(), nullptr));
        out += std::string(buf) == "-0" ? "0" : buf;
        at = static_cast<size_t>(it->position() + it->length());
    }
    out.append(dump, at, std::string::npos);
    return out;
}

std::string exportr12_reopened(const std::string& path)
{
    auto doc = engine_test::NewDoc();
    EXPECT_EQ(doc->OnOpenDocument(path.c_str()), 1) << path << std::hex << " 0x" << doc->m_nLastError;
    return record_dump(*doc);
}

int exportr12_count(const OdDbDatabase& db, const char* kind)
{
    int n = 0;
    auto* ms = kitCast<OdDbBlockTableRecord>(db.getModelSpaceId().openObject());
    for (const OdDbEntity* e : ms->entities()) n += e->dxfName() == kind;
    return n;
}

// LibreDWG's dwg2dxf, or empty.
std::string exportr12_libredwg_dxf()
{
    const std::string dir = dwg_oracles::folder();
    std::error_code ec;
    const std::string program = dir + "/libredwg/dwg2dxf";
    return !dir.empty() && std::filesystem::exists(program, ec) ? program : std::string();
}

TEST(DwgExportR12, TheR12DwgFileOpensAsTheR12DxfFileWithTheSolidFills)
{
    const std::string folder = jww_test::SamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no jww samples beside this checkout";
    kit_oracle::Folder out;
    for (const char* name : {"ezjww_sample.jww", "ezjww_A-mansion-heimen.jww"}) {
        SCOPED_TRACE(name);
        ScopedWriteProfile profile("DwgVersion=1\n");
        ExportRun run;
        ASSERT_EQ(run.doc->OnOpenDocument((folder + "/" + name).c_str()), 1);
        ASSERT_EQ(run.Run(), 1);
        const int fills = static_cast<int>(run.Model<OdDbHatch>().size());
        KitWriteReport dxf_report, dwg_report;
        const std::string dxf = kitWriteDxf(run.db(), "AC1009", &dxf_report);
        const std::string dwg = kitWriteDwgR12(run.db(), "AC1009", &dwg_report);
        // Every solid fill becomes SOLIDs: nothing is left out.
        EXPECT_EQ(dxf_report.omitted, 0);
        EXPECT_EQ(dwg_report.omitted, 0);
        const int solids = exportr12_count(*kitReadDwg(dwg.data(), dwg.size()), "SOLID");
        EXPECT_EQ(solids, exportr12_count(*kitReadDxf(dxf.data(), dxf.size()), "SOLID"));
        EXPECT_GE(solids, fills);
        if (std::string(name) == "ezjww_A-mansion-heimen.jww") { EXPECT_EQ(fills, 79); }
        const std::string stem = out.path + "/" + name;
        kit_oracle::write_bytes(stem + ".dxf", dxf);
        kit_oracle::write_bytes(stem + ".dwg", dwg);
        const std::string from_dxf = exportr12_reopened(stem + ".dxf");
        EXPECT_EQ(exportr12_rounded(exportr12_reopened(stem + ".dwg")), exportr12_rounded(from_dxf));
        // The drawing's texts and fills come back.
        EXPECT_NE(from_dxf.find("text flag="), std::string::npos);
        // LibreDWG finds the same SOLIDs in the DWG file.
        const std::string program = exportr12_libredwg_dxf();
        if (program.empty()) continue;
        const std::string theirs = stem + ".libredwg.dxf";
        const std::string command = "'" + program + "' -y -o '" + theirs + "' '" + stem + ".dwg' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(theirs, std::ios::binary);
        int counted = 0;
        std::string previous;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line == "SOLID" && (previous == "  0" || previous == "0")) ++counted;
            previous = line;
        }
        // Model space's SOLIDs, and those of the blocks (the dimensions').
        int in_blocks = 0;
        auto back = kitReadDwg(dwg.data(), dwg.size());
        auto* blocks = kitCast<OdDbSymbolTable>(back->getBlockTableId().openObject());
        for (OdDbSymbolTableRecord* r : blocks->records())
            if (auto* b = kitCast<OdDbBlockTableRecord>(r); b && r->objectId() != back->getModelSpaceId())
                for (const OdDbEntity* e : b->entities()) in_blocks += e->dxfName() == "SOLID";
        EXPECT_EQ(counted, solids + in_blocks);
    }
    if (exportr12_libredwg_dxf().empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwg2dxf is not built: its SOLIDs were not counted";
}

}  // namespace
