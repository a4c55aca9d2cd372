#include "engine/exchange/dxf/dxf_kit_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/exchange/dwg/testing/dwg_test_files.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/od_error.h"

namespace {

std::unique_ptr<OdDbDatabase> writer_test_read(const std::string& bytes)
{
    return kitReadDxf(bytes.data(), bytes.size());
}

// The audit line of an oracle part ("audit E F") and the dump after it.
struct WriterTestAudit {
    int errors = -1;
    int fixes = -1;
    std::string dump;
};

WriterTestAudit writer_test_audit(const std::string& part)
{
    WriterTestAudit a;
    size_t p = 0;
    while (p < part.size()) {
        const size_t e = part.find('\n', p);
        const std::string line = part.substr(p, e - p);
        p = e == std::string::npos ? part.size() : e + 1;
        if (line.rfind("audit ", 0) == 0) std::sscanf(line.c_str(), "audit %d %d", &a.errors, &a.fixes);
        else if (line.rfind("  ", 0) != 0 || !a.dump.empty()) a.dump += line + "\n";
    }
    return a;
}

TEST(KitDxfWriter, FilesReadWrittenAndReadAgainAreTheSameAndPassTheOraclesAudit)
{
    if (!kit_oracle::have_ezdxf())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the oracle checks are skipped";
    kit_oracle::Folder folder;
    const auto fixtures = kit_oracle::make_fixtures(folder.path);
    ASSERT_FALSE(fixtures.empty());
    // Each ASCII fixture in its own version; R2000 also as R2004 and R2007.
    struct Written {
        std::string source, path, version, dump;
    };
    std::vector<Written> written;
    std::vector<std::string> sources, outputs;
    for (const std::string& f : fixtures) {
        if (f.find("_asc.dxf") == std::string::npos) continue;
        const auto db = writer_test_read(kit_oracle::read_bytes(f));
        std::vector<std::string> versions{db->version()};
        if (db->version() == "AC1015") versions = {"AC1015", "AC1018", "AC1021"};
        for (const std::string& v : versions) {
            Written w{f, f + "." + v + ".dxf", v, kitDump(*db)};
            const std::string bytes = kitWriteDxf(*db, v.c_str());
            kit_oracle::write_bytes(w.path, bytes);
            // Kit -> DXF -> kit gives the same dump (the version aside).
            std::string again = kitDump(*writer_test_read(bytes));
            std::string want = w.dump;
            want.replace(0, want.find('\n'), "HEADER $ACADVER=" + v);
            EXPECT_EQ(again, want) << w.path;
            w.dump = want;
            written.push_back(w);
            outputs.push_back(w.path);
        }
        sources.push_back(f);
    }
    ASSERT_GE(written.size(), 8u);
    const auto source_audits = kit_oracle::run(folder.path, "audit", sources);
    const auto output_audits = kit_oracle::run(folder.path, "audit", outputs);
    for (const Written& w : written) {
        const WriterTestAudit source = writer_test_audit(source_audits.at(w.source));
        const WriterTestAudit out = writer_test_audit(output_audits.at(w.path));
        EXPECT_EQ(out.errors, 0) << w.path << "\n" << output_audits.at(w.path).substr(0, 400);
        // No fix beyond those ezdxf makes to its own file.
        EXPECT_EQ(out.fixes, source.fixes) << w.path << "\n" << output_audits.at(w.path).substr(0, 400);
        EXPECT_EQ(out.dump, w.dump) << w.path;
    }
}

// Another program's R13 drawing (visual styles, proxies, a second paper
// space) read by the kit and written as DXF: the objects kept as the DWG
// file's bits are DWG bytes under their DXF type, so they are left out with
// what they own, as are the entities of a layout the version has no room
// for; no bracket of handles is left empty.  The kit and ezdxf read the
// file.
TEST(KitDxfWriter, ADwgDrawingsObjectsKeptAsBitsAndWhatTheyOwnStayOutOfItsDxf)
{
    const std::string samples = DwgTestSamplesFolder();
    if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "the DWG samples are not beside this checkout";
    const auto db = DwgTestRead(DwgTestFileBytes(samples + "/r13_example.dwg"));
    ASSERT_NE(db, nullptr);
    kit_oracle::Folder folder;
    std::vector<std::string> paths;
    for (const char* version : {"AC1012", "AC1014", "AC1015"}) {
        SCOPED_TRACE(version);
        const std::string bytes = kitWriteDxf(*db, version);
        // No object of the OBJECTS section is written as DWG bits.
        const size_t objects = bytes.find("\nOBJECTS\n");
        ASSERT_NE(objects, std::string::npos);
        EXPECT_EQ(bytes.find("AcDbDwgBits", objects), std::string::npos);
        for (const char* empty : {"{ACAD_XDICTIONARY\n102\n}", "{ACAD_XDICTIONARY\r\n102\r\n}",
                                  "{ACAD_REACTORS\n102\n}", "{ACAD_REACTORS\r\n102\r\n}"})
            EXPECT_EQ(bytes.find(empty), std::string::npos) << empty;
        EXPECT_NE(writer_test_read(bytes), nullptr);
        paths.push_back(folder.path + "/r13_example." + version + ".dxf");
        kit_oracle::write_bytes(paths.back(), bytes);
    }
    if (!kit_oracle::have_ezdxf())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the oracle check is skipped";
    const auto audits = kit_oracle::run(folder.path, "audit", paths);
    for (const std::string& path : paths) {
        ASSERT_TRUE(audits.count(path)) << path;
        EXPECT_EQ(audits.at(path).rfind("ERROR", 0), std::string::npos) << audits.at(path).substr(0, 300);
        EXPECT_EQ(writer_test_audit(audits.at(path)).errors, 0) << audits.at(path).substr(0, 300);
    }
}

TEST(KitDxfWriter, NumbersKeepSixteenDigitsAndStringsTheirCodePage)
{
    const std::string in =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_932\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nTEXT\n  1\n\x90\x7D\x96\xCA\\U+D55C\n 10\n0.1234567890123456\n 20\n1e-300\n 40\n2.5\n"
        "  0\nENDSEC\n  0\nEOF\n";
    const auto db = writer_test_read(in);
    const std::string out = kitWriteDxf(*db, "AC1009");
    EXPECT_NE(out.find("\n0.1234567890123456\n"), std::string::npos);
    EXPECT_NE(out.find("\n1e-300\n"), std::string::npos);
    // 図面 in Shift-JIS, the Hangul syllable kept as its escape.
    EXPECT_NE(out.find("\n\x90\x7D\x96\xCA\\U+D55C\n"), std::string::npos);
    EXPECT_EQ(kitDump(*writer_test_read(out)), kitDump(*db));
}

TEST(KitDxfWriter, AFileReadAsR12IsWrittenAsR12Only)
{
    const std::string r12 = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n  0\nENDSEC\n  0\nEOF\n";
    const auto db = writer_test_read(r12);
    for (const char* v : {"AC1012", "AC1014", "AC1015", "AC1021", "AC1099"}) {
        try {
            kitWriteDxf(*db, v);
            ADD_FAILURE() << v;
        } catch (const OdError& e) {
            EXPECT_EQ(e.code(), eNotImplemented) << v;
        }
    }
    EXPECT_NO_THROW(kitWriteDxf(*db, "AC1009"));
    // AC1006 is the R12 form with its own version code.
    const std::string r10 = kitWriteDxf(*db, "AC1006");
    EXPECT_NE(r10.find("$ACADVER\n  1\nAC1006\n"), std::string::npos) << r10;
    EXPECT_EQ(kitDump(*writer_test_read(r10)), kitDump(*db));
}

}  // namespace
