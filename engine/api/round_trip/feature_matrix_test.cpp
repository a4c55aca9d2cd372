// The feature matrix: drawings of one feature each (polyline widths, 3D
// polylines and faces, splines, line types with their scales and weights,
// true colours, gradients), written by ezdxf at every DXF version that
// holds the feature (testing/feature_oracle.py), opened by the engine and
// converted once to DXF, DWG and Gyz.  Each output is read back by another
// program, never by the engine's own reader alone: a DXF by ezdxf, a DWG by
// LibreDWG's dwg2dxf and then ezdxf, a Gyz file by the engine and its DXF by
// ezdxf.  Each cell either keeps the feature within a millionth of the
// drawing's size, or its save notice says what went.  libdxfrw's dwg2dxf
// (LibreCAD's reader of DWG files) reads the DWG files too, for the
// features its DXF writer writes back (widths, 3D polylines, splines of
// control points; not 3D faces, true colours, gradients, figures' line-type
// scales or fit points).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/api/round_trip/round_trip_test_support.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"

namespace {

struct FeatureTarget {
    const char* name;
    const char* extension;
    const char* dwgVersion;  // "DwgVersion" of section "DWGWrite", or null
    int version;             // the DWG version index, -1 for Gyz
};

const FeatureTarget kFeatureTargets[] = {
    {"dxf-R12", ".dxf", "1", 1},   {"dxf-R14", ".dxf", "3", 3},   {"dxf-R2000", ".dxf", "4", 4},
    {"dxf-R2004", ".dxf", "5", 5}, {"dxf-R2007", ".dxf", "6", 6}, {"dwg-R14", ".dwg", "3", 3},
    {"dwg-R2000", ".dwg", "4", 4}, {"dwg-R2004", ".dwg", "5", 5}, {"dwg-R2007", ".dwg", "6", 6},
    {"gyz", ".gyz", nullptr, -1},
};

// The import keeps 3D figures in 3D by default; said here too, so that the
// matrix does not hang on the default.
constexpr char kFeatureReadSettings[] = "[DWGRead]\n";

// What a cell must show: the feature kept, or the bit of the save notice
// that says what went.
struct FeatureExpectation {
    bool kept;
    int notice;
};

// The source's feature (the part of its name before "@") and its version.
struct FeatureSource {
    std::string path, feature, version;
};

FeatureExpectation FeatureExpected(const FeatureSource& s, const FeatureTarget& t)
{
    const bool before2000 = t.version >= 0 && t.version < 4;
    const bool before2004 = t.version >= 0 && t.version < 5;
    const bool r12 = t.version >= 0 && t.version < 2;
    // Widths that change along a polyline have no place in the engine's
    // records (a segment's cell is full): the drawing loses them as it
    // opens, and every save says so.
    if (s.feature == "width_vertex") return {false, kSaveNoticeOpenLosses};
    // The engine's line records have no place for a true colour: a line's
    // comes in as its nearest index.
    if (s.feature == "color_true_line") return {false, kSaveNoticeOpenLosses};
    if (s.feature == "color_true_circle" && before2004) return {false, kSaveNoticeMadeNearest};
    if (s.feature == "gradient" && before2004) return {false, kSaveNoticeMadeNearest};
    // Line weights came with R2000, the figures' line-type scales with R13.
    if (s.feature == "linetype" && s.version != "R12" && (before2000 || r12))
        return {false, kSaveNoticePropertiesLeftOut};
    return {true, 0};
}

class FeatureMatrix : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!round_trip_test::HaveEzdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
        dwg2dxf_ = dwg_oracles::program({"libredwg/dwg2dxf"});
        if (dwg2dxf_.empty()) QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwg2dxf is missing";
        libdxfrw_ = dwg_oracles::program({"libdxfrw/dwg2dxf"});
        if (libdxfrw_.empty()) QV_TEST_MISSING(QvTestNeed::oracles) << "libdxfrw's dwg2dxf is missing";
    }

    // Whether libdxfrw's DXF of the cell's DWG file is judged: for the
    // features its writer writes back, kept by the cell.
    static bool LibdxfrwJudges(const FeatureSource& s, const FeatureTarget& t)
    {
        return std::string(t.extension) == ".dwg" && FeatureExpected(s, t).kept &&
               (s.feature == "width_constant" || s.feature == "polyline3d" || s.feature == "spline_control");
    }

    // libdxfrw's DXF of a DWG file ("" when it gives none).
    std::string LibdxfrwOf(const std::string& file)
    {
        const std::string dxf = file + ".libdxfrw.dxf";
        std::string out;
        dwg_oracles::run("'" + libdxfrw_ + "' '" + file + "' -y -v2007 '" + dxf + "'", &out);
        return std::filesystem::exists(dxf) ? dxf : std::string();
    }

    static std::string Script()
    {
        return std::string(QV_SOURCE_DIR) + "/engine/api/round_trip/testing/feature_oracle.py";
    }

    std::vector<FeatureSource> MakeSources()
    {
        const std::string list = dir_.at("sources.txt");
        const std::string make = "/usr/bin/python3 '" + Script() + "' make '" + dir_.path() + "src' > '" + list + "'";
        EXPECT_EQ(std::system(make.c_str()), 0);
        std::vector<FeatureSource> out;
        std::istringstream in(round_trip_test::ReadBytes(list));
        for (std::string line; std::getline(in, line);) {
            const std::size_t slash = line.rfind('/'), at = line.rfind('@'), dot = line.rfind('.');
            if (slash == std::string::npos || at == std::string::npos || dot == std::string::npos) continue;
            out.push_back({line, line.substr(slash + 1, at - slash - 1), line.substr(at + 1, dot - at - 1)});
        }
        return out;
    }

    // The DXF the other programs read of an output: the DXF itself,
    // LibreDWG's DXF of a DWG, or ezdxf's reading of the engine's DXF of a
    // Gyz file opened again ("" when there is none).
    std::string ReadableOf(const FeatureTarget& t, const std::string& file)
    {
        if (std::string(t.extension) == ".dxf") return file;
        if (std::string(t.extension) == ".dwg") {
            const std::string dxf = file + ".libredwg.dxf";
            std::string out;
            dwg_oracles::run("'" + dwg2dxf_ + "' -y -o '" + dxf + "' '" + file + "'", &out);
            return std::filesystem::exists(dxf) ? dxf : std::string();
        }
        auto back = round_trip_test::NewRoundTripDoc();
        if (back->OnOpenDocument(file.c_str()) != 1) return {};
        const round_trip_test::WriteSettings dxf(std::string(kFeatureReadSettings) + "[DWGWrite]\nDwgVersion=6\n");
        const std::string again = file + ".again.dxf";
        return back->OnSaveDocument(again.c_str()) == 1 ? again : std::string();
    }

    round_trip_test::EngineForRoundTrips engine_;
    round_trip_test::Scratch dir_;
    std::string dwg2dxf_, libdxfrw_;
};

TEST_F(FeatureMatrix, EveryFeatureIsKeptByEveryTargetThatHoldsItOrTheSaveNoticeSaysWhatWent)
{
    const std::vector<FeatureSource> sources = MakeSources();
    ASSERT_FALSE(sources.empty());
    struct Cell {
        const FeatureSource* source;
        const FeatureTarget* target;
        int notice = -1;  // -1: not saved
        std::string readable;
        bool libdxfrw = false;  // libdxfrw's DXF of it is judged too
    };
    std::vector<Cell> cells;
    std::string listing;
    for (const FeatureSource& s : sources) {
        for (const FeatureTarget& t : kFeatureTargets) {
            Cell c{&s, &t, -1, {}, false};
            const round_trip_test::WriteSettings settings(
                std::string(kFeatureReadSettings) + "[DWGWrite]\n" +
                (t.dwgVersion ? std::string("DwgVersion=") + t.dwgVersion + "\n" : ""));
            auto doc = round_trip_test::NewRoundTripDoc();
            const std::string file =
                dir_.at("out/" + s.feature + "@" + s.version + "." + t.name + t.extension);
            if (doc->OnOpenDocument(s.path.c_str()) == 1 && doc->OnSaveDocument(file.c_str()) == 1) {
                c.notice = doc->m_nSaveNotice;
                c.readable = ReadableOf(t, file);
                if (!c.readable.empty()) listing += s.path + " " + c.readable + " " + t.name + "\n";
                c.libdxfrw = LibdxfrwJudges(s, t);
                if (c.libdxfrw) {
                    // "+libdxfrw" keeps its verdict apart.
                    const std::string drw = LibdxfrwOf(file);
                    listing += s.path + " " + (drw.empty() ? file + ".none" : drw) + " " + t.name + "+libdxfrw\n";
                }
            }
            cells.push_back(c);
        }
    }
    const std::string list = dir_.at("compare.txt"), verdicts = dir_.at("verdicts.txt");
    round_trip_test::WriteBytes(list, listing);
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + Script() + "' compare '" + list + "' > '" + verdicts + "'").c_str()),
              0);
    // "OK SOURCE TARGET" or "FAIL SOURCE TARGET: why", by source and target.
    std::map<std::string, std::string> seen;
    std::istringstream in(round_trip_test::ReadBytes(verdicts));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string verdict, source, target;
        words >> verdict >> source >> target;
        if (!target.empty() && target.back() == ':') target.pop_back();
        seen[source + " " + target] = line;
    }
    const bool survey = std::getenv("QV_FEATURE_SURVEY") != nullptr;
    for (const Cell& c : cells) {
        const FeatureExpectation want = FeatureExpected(*c.source, *c.target);
        const std::string key = c.source->path + " " + c.target->name;
        const std::string verdict = seen.count(key) ? seen[key] : "FAIL (nothing read)";
        const bool kept = verdict.rfind("OK ", 0) == 0;
        const std::string cell = c.source->feature + "@" + c.source->version + " by " + c.target->name;
        if (survey) {
            std::printf("%-28s %-10s notice=%d %s\n", cell.c_str(), kept ? "kept" : "not-kept", c.notice,
                        kept ? "" : verdict.c_str());
            continue;
        }
        SCOPED_TRACE(cell);
        ASSERT_GE(c.notice, 0) << "not saved";
        if (c.libdxfrw) {
            const std::string other = c.source->path + " " + c.target->name + "+libdxfrw";
            const std::string said = seen.count(other) ? seen[other] : "FAIL (nothing read)";
            EXPECT_EQ(said.rfind("OK ", 0), 0u) << "libdxfrw: " << said;
        }
        if (want.kept) {
            EXPECT_TRUE(kept) << verdict << " (notice " << c.notice << ")";
        } else {
            EXPECT_FALSE(kept) << "kept now: the expectation names a loss that is gone";
            EXPECT_NE(c.notice & want.notice, 0) << "no notice " << want.notice << " (notice " << c.notice << "): "
                                                 << verdict;
        }
    }
}

}  // namespace
