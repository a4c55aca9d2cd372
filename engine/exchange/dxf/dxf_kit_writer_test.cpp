#include "engine/exchange/dxf/dxf_kit_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// An R2000 file of the entities (no header but the version, no handles).
std::string writer_test_r2000(const std::string& entities)
{
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" +
           entities + "  0\nENDSEC\n  0\nEOF\n";
}

// The handles (group 5) of the entities section of a DXF text.
std::vector<std::string> writer_test_entity_handles(const std::string& dxf)
{
    std::vector<std::string> out;
    const size_t from = dxf.find("ENTITIES\n");
    for (size_t p = dxf.find("\n  5\n", from); p != std::string::npos && from != std::string::npos;
         p = dxf.find("\n  5\n", p + 1)) {
        const size_t b = p + 5, e = dxf.find('\n', b);
        out.push_back(dxf.substr(b, e - b));
    }
    return out;
}

// The R12 write-down of an ellipse follows it in a few steps whatever its
// parameters: a start of 1e300 no longer turns the end up by 2 pi for
// ever.
TEST(KitDxfWriter, AnEllipseOfAnyParametersGoesDownToR12InAFewSteps)
{
    for (const char* start : {"0", "1e300", "-1e300", "1e17", "7.5", "6.283185307179586"}) {
        SCOPED_TRACE(start);
        const auto db = writer_test_read(writer_test_r2000(std::string("  0\nELLIPSE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n"
                                                                       " 11\n10\n 21\n0\n 31\n0\n 40\n0.5\n 41\n") +
                                                           start + "\n 42\n6.283185307179586\n"));
        const std::string r12 = kitWriteDxf(*db, "AC1009");
        EXPECT_NE(r12.find("POLYLINE"), std::string::npos);
        size_t vertices = 0;
        for (size_t p = r12.find("VERTEX"); p != std::string::npos; p = r12.find("VERTEX", p + 1)) ++vertices;
        EXPECT_GE(vertices, 8u);
        EXPECT_LE(vertices, 65u);
        EXPECT_NO_THROW(writer_test_read(r12));
    }
}

// The R12 forms of newer entities give every object a handle of its own:
// a POLYLINE made of an LWPOLYLINE read without a handle does not share
// its handle with its SEQEND, and the file reads back.
TEST(KitDxfWriter, TheR12FormsOfEntitiesReadWithoutHandlesGiveEveryPartAHandleOfItsOwn)
{
    const auto db = writer_test_read(writer_test_r2000(
        "  0\nLWPOLYLINE\n  8\n0\n 90\n0\n 70\n0\n"
        "  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 70\n0\n 10\n0\n 20\n0\n 10\n5\n 20\n5\n"
        "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"));
    // The same as a file without a header, which reads as R12.
    const std::string bare = "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n  8\n0\n 90\n0\n 70\n0\n  0\nENDSEC\n  0\nEOF\n";
    const std::string r12_of_bare = kitWriteDxf(*writer_test_read(bare), "AC1009");
    EXPECT_NO_THROW(writer_test_read(r12_of_bare)) << r12_of_bare;
    const std::string r12 = kitWriteDxf(*db, "AC1009");
    std::vector<std::string> handles = writer_test_entity_handles(r12);
    ASSERT_FALSE(handles.empty());
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end()) << r12;
    EXPECT_NO_THROW(writer_test_read(r12));
}

// Entities read without a handle get theirs from the seed; what the writer
// gives them stays theirs from the first write on, however often the file
// is written and read again.
TEST(KitDxfWriter, TheHandlesOfEntitiesReadWithoutOneStayFromTheFirstWriteOn)
{
    const auto db = writer_test_read(writer_test_r2000(
        "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
        "  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 70\n0\n 10\n0\n 20\n0\n 10\n5\n 20\n5\n"
        "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n"));
    for (const char* version : {"AC1015", "AC1014", "AC1009"}) {
        SCOPED_TRACE(version);
        const auto first = writer_test_read(kitWriteDxf(*db, version));
        const std::string once = kitWriteDxf(*first, version);
        const auto second = writer_test_read(once);
        EXPECT_EQ(kitDump(*second), kitDump(*first));
        EXPECT_EQ(kitWriteDxf(*second, version), once);
    }
}

// A header group 290 that follows no variable name of its own (it stands
// in the version's variable) does not take the version with it out of an
// older version's file, which would then read as R12 and refuse the next
// write in its version.
TEST(KitDxfWriter, AHeaderValueWithoutAVariableNameDoesNotStopAnOlderVersion)
{
    const auto db = writer_test_read(
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032\n290\n1\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n");
    for (const char* version : {"AC1014", "AC1009"}) {
        SCOPED_TRACE(version);
        const std::string down = kitWriteDxf(*db, version);
        EXPECT_NE(down.find(std::string("$ACADVER\n  1\n") + version + "\n"), std::string::npos) << down;
        const auto back = writer_test_read(down);
        EXPECT_EQ(back->version(), version);
        EXPECT_EQ(kitWriteDxf(*back, version), down);
    }
}

}  // namespace
