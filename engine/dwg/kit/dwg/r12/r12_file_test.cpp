/*
 * Reads an R12 DWG sample and a DXF file of the same drawing through their separate readers, then
 * checks that both give the same database. Each database is turned into a text dump, and the dumps
 * are compared line by line, with numbers allowed to differ slightly. The sample folder is looked
 * up relative to the source tree, and the test is skipped when it isn't there.
 */
#include "engine/dwg/kit/dwg/r12/r12_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dwg/kit/dwg/dwg_checks.h"
#include "engine/dwg/kit/dwg/dwg_file.h"
#include "engine/dwg/kit/dwg/r12/r12_layout.h"
#include "engine/dwg/kit/dxf/dxf_kit_reader.h"
#include "engine/dwg/kit/dxf/dxf_kit_writer.h"
#include "engine/dwg/kit/kit_dump.h"
#include "engine/dwg/kit/od_error.h"

namespace {

// A file that can't be opened gives an empty string, which callers use as their test for a missing
// file.
std::string r12_test_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A candidate folder counts only if its SOURCES.txt can be read and has content; an empty result
// means neither candidate did.
std::string r12_test_samples()
{
    const std::string root = QV_SOURCE_DIR;
    for (const char* up : {"/../shared/samples/dwg", "/../../shared/samples/dwg"}) {
        const std::string folder = root + up;
        if (!r12_test_bytes(folder + "/SOURCES.txt").empty()) return folder;
    }
    return "";
}

// Separators are kept as words of their own, so punctuation has to match too: "x=1, 2" gives "x",
// "=", "1", ",", "", " ", "2".
std::vector<std::string> r12_test_words(const std::string& line)
{
    std::vector<std::string> out;
    std::string w;
    for (char c : line) {
        if (c == ' ' || c == ',' || c == '=') {
            out.push_back(w);
            out.emplace_back(1, c);
            w.clear();
        } else {
            w += c;
        }
    }
    out.push_back(w);
    return out;
}

bool r12_test_number(const std::string& s, double* v)
{
    if (s.empty()) return false;
    char* end = nullptr;
    *v = std::strtod(s.c_str(), &end);
    // The whole word must be consumed, so "10A" is compared as text and not as 10.
    return end == s.c_str() + s.size();
}

// Two kit dumps are the same when their lines are, numbers within tol.
void r12_test_same_dump(const std::string& ours, const std::string& theirs, double tol)
{
    std::istringstream a(ours), b(theirs);
    std::string la, lb;
    int line = 0;
    while (true) {
        const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
        ++line;
        if (!ha || !hb) {
            EXPECT_EQ(ha, hb) << "line " << line << ": " << (ha ? la : lb);
            return;
        }
        const auto wa = r12_test_words(la), wb = r12_test_words(lb);
        bool same = wa.size() == wb.size();
        for (size_t i = 0; same && i < wa.size(); ++i) {
            double x, y;
            if (wa[i] == wb[i]) continue;
            same = r12_test_number(wa[i], &x) && r12_test_number(wb[i], &y) && std::fabs(x - y) <= tol;
        }
        EXPECT_TRUE(same) << "line " << line << "\n ours:   " << la << "\n theirs: " << lb;
    }
}

}  // namespace

// The sample drawn by another program reads as its DXF twin does through
// the DXF route.  The twin writes numbers to six decimals, so values agree
// to that (the drawing is 10 units across: 1e-9 of it is far below).
TEST(DwgR12File, TheSampleReadsAsItsDxfTwin)
{
    const std::string folder = r12_test_samples();
    if (folder.empty()) GTEST_SKIP() << "no DWG samples beside this checkout";
    const std::string dwg = r12_test_bytes(folder + "/r11_entities-2d.dwg");
    const std::string dxf = r12_test_bytes(folder + "/r11_entities-2d.dxf");
    ASSERT_FALSE(dwg.empty());
    const auto db = kitReadDwg(dwg.data(), dwg.size());
    const std::string ours = kitDump(*db);
    const std::string theirs = kitDump(*kitReadDxf(dxf.data(), dxf.size()));
    // Half a unit of the sixth decimal plus 1e-9 of the 10 units, 5.1e-7 in all.
    r12_test_same_dump(ours, theirs, 1e-9 * 10 + 5e-7);
    if (::testing::Test::HasFailure()) std::fprintf(stderr, "%s\n", ours.c_str());
}
