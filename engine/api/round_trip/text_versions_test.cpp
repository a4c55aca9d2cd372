// Texts of every version through every target: the drawings of texts of
// the oracle (round_trip_oracle.py texts: one feature a drawing, written by
// ezdxf at R12, R2000, R2004, R2007 and R2018) opened by the engine and
// saved once as DXF (R12, R2000, R2007), DWG (R14, R2000, R2004, R2007)
// and Gyz.  What the other programs read of each DXF and DWG file (ezdxf;
// LibreDWG's dwg2dxf, and libdxfrw's for the sizes, before it for DWG) is
// what ezdxf reads of the source: every text's characters, height and
// width factor, its style's font, big font and width factor, an MTEXT's
// contents with its codes and a dimension's text height, to six digits.
// R12 has no MTEXT: there a multi-line text goes as single-line texts and
// the save says so.  The Gyz file opens with the text records the source
// opened to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/api/round_trip/round_trip_test_support.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"

namespace {

struct TextVersionTarget {
    const char* name;
    const char* extension;
    const char* dwgVersion;  // "DwgVersion" of section "DWGWrite"
};

const TextVersionTarget kTextVersionTargets[] = {
    {"dxf-R12", ".dxf", "1"},  {"dxf-R2000", ".dxf", "4"}, {"dxf-R2007", ".dxf", "6"}, {"dwg-R14", ".dwg", "3"},
    {"dwg-R2000", ".dwg", "4"}, {"dwg-R2004", ".dwg", "5"}, {"dwg-R2007", ".dwg", "6"}, {"gyz", ".gyz", "4"},
};

// The text facts of a file's facts ("T ..." lines), an attribute as the
// text the engine writes it as; with sizesOnly, only each text's kind,
// height and width factor (libdxfrw's DXF of a DWG keeps no dimensions,
// and its strings and R2007 styles are not the file's).
std::string TextVersionFacts(const std::string& facts, bool sizesOnly)
{
    static const std::regex attribute("^T ATTRIB "), strings(" (text|raw)=.* height="), style(" font=.*$");
    std::string out;
    std::istringstream in(facts);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("T ", 0) != 0) continue;
        line = std::regex_replace(line, attribute, "T TEXT ");
        if (sizesOnly) {
            if (line.rfind("T DIM", 0) == 0) continue;
            line = std::regex_replace(std::regex_replace(line, strings, " height="), style, "");
        }
        out += line + "\n";
    }
    return out;
}

// The text records of a dump: characters (a long text's markup) and sizes.
std::string TextVersionRecords(const std::string& dump)
{
    static const std::regex text(R"(^ *(num)?text .* (size=\([^)]*\)).* (text=.*)$)");
    std::string out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, text)) out += m[2].str() + " " + m[3].str() + "\n";
    }
    return out;
}

TEST(TextVersions, EveryVersionsTextsKeepTheirSizesFontsAndCodesThroughEveryTarget)
{
    using namespace round_trip_test;
    if (!HaveEzdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    const std::string libredwg = dwg_oracles::program({"libredwg/dwg2dxf"});
    const std::string libdxfrw = dwg_oracles::program({"libdxfrw/dwg2dxf"});
    if (libredwg.empty() || libdxfrw.empty()) QV_TEST_MISSING(QvTestNeed::oracles) << "the DWG oracles are missing";
    EngineForRoundTrips engine;
    Scratch dir;
    const std::string list = dir.at("sources/list.txt");
    const std::string make = "/usr/bin/python3 '" + OracleScript() + "' texts '" + dir.path() +
                             "sources' R12 R2000 R2004 R2007 R2018 > '" + list + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    std::vector<std::string> sources;
    {
        std::istringstream in(ReadBytes(list));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) sources.push_back(line);
    }
    ASSERT_EQ(sources.size(), 6u * 5 + 3u * 4);
    // Each source saved once by each target; the files the other programs
    // read, and what each is read against.
    struct Read {
        std::string source, file, what;
        bool sizesOnly = false;
    };
    std::vector<Read> reads;
    std::vector<std::string> files = sources;
    for (const std::string& source : sources) {
        std::string sourceRecords;
        {
            auto doc = NewRoundTripDoc();
            ASSERT_EQ(doc->OnOpenDocument(source.c_str()), 1) << source;
            sourceRecords = TextVersionRecords(DocumentText(*doc));
        }
        const bool multiLine = source.find("/mtext_") != std::string::npos;
        for (const TextVersionTarget& target : kTextVersionTargets) {
            const std::string what = source.substr(source.rfind('/') + 1) + " by " + target.name;
            const std::string file =
                dir.at(std::string("out/") + target.name + "/" + source.substr(source.rfind('/') + 1) + target.extension);
            const WriteSettings settings(std::string("[DWGWrite]\nDwgVersion=") + target.dwgVersion + "\n");
            auto doc = NewRoundTripDoc();
            ASSERT_EQ(doc->OnOpenDocument(source.c_str()), 1) << what;
            ASSERT_EQ(doc->OnSaveDocument(file.c_str()), 1) << what;
            // R12 has no multi-line texts: they go as single-line texts,
            // and the save says so.
            const bool split = multiLine && std::string(target.name) == "dxf-R12";
            EXPECT_EQ((doc->m_nSaveNotice & kSaveNoticeTextsSplit) != 0, split) << what;
            if (split) continue;
            if (target.extension == std::string(".gyz")) {
                auto back = NewRoundTripDoc();
                ASSERT_EQ(back->OnOpenDocument(file.c_str()), 1) << what;
                EXPECT_EQ(TextVersionRecords(DocumentText(*back)), sourceRecords) << what;
                continue;
            }
            if (target.extension == std::string(".dxf")) {
                reads.push_back({source, file, what});
                continue;
            }
            std::string out;
            const std::string redwg = file + ".libredwg.dxf", rw = file + ".libdxfrw.dxf";
            dwg_oracles::run("'" + libredwg + "' -y -o '" + redwg + "' '" + file + "' 2>&1", &out);
            dwg_oracles::run("'" + libdxfrw + "' '" + file + "' -y -v2000 '" + rw + "' 2>&1", &out);
            reads.push_back({source, redwg, what + " (LibreDWG)"});
            reads.push_back({source, rw, what + " (libdxfrw)", true});
        }
    }
    for (const Read& r : reads) files.push_back(r.file);
    const auto facts = OracleFacts(files, dir.path());
    for (const Read& r : reads) {
        ASSERT_EQ(facts.count(r.source), 1u) << r.source;
        const std::string want = TextVersionFacts(facts.at(r.source), r.sizesOnly);
        if (r.sizesOnly && want.empty()) continue;  // a dimension alone: libdxfrw keeps none
        ASSERT_FALSE(want.empty()) << r.source;
        const auto it = facts.find(r.file);
        EXPECT_EQ(it == facts.end() ? std::string("(nothing read)\n") : TextVersionFacts(it->second, r.sizesOnly), want)
            << r.what;
    }
}

}  // namespace
