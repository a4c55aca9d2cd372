// Dimension points and colours by block and by layer through every version:
// ezdxf's drawings of each dimension kind, of a block drawn by block in
// three placements and of a line by layer, written at R12, R2000, R2004,
// R2007 and R2018, each opened by the engine and saved once as DXF and as
// DWG of R14 to R2007 and as Gyz (which is written again as DXF), and read
// back by ezdxf, LibreDWG and libdxfrw (testing/exchange_matrix_oracle.py):
// each point within 1e-6 of the drawing's size, each colour as it was.
// The round-trip table holds a few of these cells in both passes; this is
// the whole matrix, in the peers' run.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/api/round_trip/round_trip_test_support.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"

namespace {

using namespace round_trip_test;

std::string MatrixOracle()
{
    return std::string(QV_SOURCE_DIR) + "/engine/api/round_trip/testing/exchange_matrix_oracle.py";
}

struct MatrixTarget {
    const char* name;
    const char* extension;
    const char* dwgVersion;  // "DwgVersion" of section "DWGWrite"
};

const MatrixTarget kMatrixTargets[] = {
    {"R14", ".dxf", "3"}, {"R2000", ".dxf", "4"}, {"R2004", ".dxf", "5"}, {"R2007", ".dxf", "6"},
    {"R14", ".dwg", "3"}, {"R2000", ".dwg", "4"}, {"R2004", ".dwg", "5"}, {"R2007", ".dwg", "6"},
    {"", ".gyz", "4"},
};

class ExchangeMatrix : public ::testing::Test {
protected:
    // The drawing opened by the engine and saved as the file; false when
    // either failed.
    bool Convert(const std::string& from, const std::string& to, const char* dwgVersion)
    {
        const WriteSettings settings(std::string("[DWGRead]\nb3DLine2D=0\n[DWGWrite]\nDwgVersion=") + dwgVersion + "\n");
        auto doc = NewRoundTripDoc();
        if (doc->OnOpenDocument(from.c_str()) != 1) return false;
        return doc->OnSaveDocument(to.c_str()) == 1;
    }

    EngineForRoundTrips engine_;
    Scratch dir_;
};

TEST_F(ExchangeMatrix, DimensionPointsAndColoursComeOutAsTheyWentIn)
{
    if (!HaveEzdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    const std::string libredwg = dwg_oracles::program({"libredwg/dwg2dxf"});
    const std::string libdxfrw = dwg_oracles::program({"libdxfrw/dwg2dxf"});
    if (libredwg.empty() || libdxfrw.empty()) QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's or libdxfrw's dwg2dxf is missing";
    std::string listing;
    int results = 0;
    for (const char* version : {"R12", "R2000", "R2004", "R2007", "R2018"}) {
        const std::string folder = dir_.path() + "sources/" + version;
        std::filesystem::create_directories(folder);
        std::string made;
        ASSERT_EQ(dwg_oracles::run("/usr/bin/python3 '" + MatrixOracle() + "' make " + version + " '" + folder + "'", &made),
                  0)
            << made;
        std::istringstream sources(made);
        for (std::string source; std::getline(sources, source);) {
            if (source.empty()) continue;
            const std::string stem = std::filesystem::path(source).stem().string();
            for (const MatrixTarget& t : kMatrixTargets) {
                const std::string out = dir_.at(std::string("out/") + version + "-" + stem + "-" + t.name + t.extension);
                SCOPED_TRACE(out);
                ASSERT_TRUE(Convert(source, out, t.dwgVersion));
                const std::string ext = t.extension;
                std::string said;
                if (ext == ".dxf") {
                    listing += source + "\t" + out + "\tezdxf\n";
                } else if (ext == ".gyz") {
                    ASSERT_TRUE(Convert(out, out + ".dxf", "4"));
                    listing += source + "\t" + out + ".dxf\tezdxf\n";
                } else {
                    dwg_oracles::run("'" + libredwg + "' -y -o '" + out + ".libredwg.dxf' '" + out + "'", &said);
                    listing += source + "\t" + out + ".libredwg.dxf\tlibredwg\n";
                    // libdxfrw's DXF holds no dimensions: its trace names
                    // the points it decodes.
                    std::string trace;
                    dwg_oracles::run("'" + libdxfrw + "' '" + out + "' -y -d -v2000 '" + out + ".libdxfrw.dxf'", &trace);
                    WriteBytes(out + ".libdxfrw.dxf.trace", trace);
                    listing += source + "\t" + out + ".libdxfrw.dxf\tlibdxfrw\n";
                }
                ++results;
            }
        }
    }
    const std::string list = dir_.at("list.txt");
    WriteBytes(list, listing);
    std::string seen;
    ASSERT_EQ(dwg_oracles::run("/usr/bin/python3 '" + MatrixOracle() + "' check '" + list + "'", &seen), 0) << seen;
    std::istringstream lines(seen);
    int ok = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("ok ", 0) == 0) ++ok;
        else ADD_FAILURE() << line;
    }
    // 5 versions of 9 drawings, each of 4 DXF files, 4 DWG files read by
    // two peers and a Gyz file.
    EXPECT_EQ(results, 5 * 9 * 9);
    EXPECT_EQ(ok, 5 * 9 * 13);
}

}  // namespace
