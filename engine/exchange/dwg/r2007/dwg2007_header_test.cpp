/*
 * Checks the header code in three ways: values set on the defaults survive a write and a read, a
 * sample drawing agrees with the DXF file beside it, and damaged bytes throw. The comparisons go
 * row by row through dwg2007HeaderRows, so a mismatch is reported with its row number and name.
 * The sample test depends on files outside the source tree and reports them as missing when they
 * cannot be read.
 */
#include "engine/exchange/dwg/r2007/dwg2007_header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "cmake/test_needs.h"
#include "engine/exchange/dwg/r2007/dwg2007_container.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/od_error.h"

namespace {

// Tries two places relative to the source directory. A file that cannot be opened reads as no
// bytes, so an empty result covers both a missing and an empty sample.
std::string dwg2007_header_test_sample(const char* name)
{
    const std::string root = QV_SOURCE_DIR;
    for (const char* up : {"/../shared/samples/dwg/", "/../../shared/samples/dwg/"}) {
        std::ifstream in(root + up + name, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        if (!bytes.empty()) return bytes;
    }
    return "";
}

// The sizes are asserted first because the loop indexes both lists by row. A failed ASSERT leaves
// only this helper, not the test that called it. handle_code is not compared.
void dwg2007_header_test_same(const Dwg2007Header& a, const Dwg2007Header& b)
{
    const std::vector<DwgField>& rows = dwg2007HeaderRows();
    ASSERT_EQ(a.values.size(), rows.size());
    ASSERT_EQ(b.values.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const Dwg2007HeaderValue& x = a.values[k];
        const Dwg2007HeaderValue& y = b.values[k];
        const char* name = rows[k].name ? rows[k].name : "?";
        EXPECT_EQ(x.i, y.i) << k << " " << name;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(x.r[c], y.r[c], 1e-9) << k << " " << name;
        EXPECT_EQ(x.text, y.text) << k << " " << name;
        EXPECT_EQ(x.handle, y.handle) << k << " " << name;
    }
}

}  // namespace

TEST(Dwg2007Header, DefaultsWriteAndReadBack)
{
    Dwg2007Header h = dwg2007DefaultHeader();
    h.find("$LTSCALE")->r[0] = 2.5;
    h.find("$PROJECTNAME")->text = u"集合住宅 한국 \U0001F600";
    h.find("$LATITUDE")->r[0] = 35.681;
    h.find("$TIMEZONE")->i = 9000;
    // role has only a const form; h itself is not const, so writing through the cast pointer is
    // allowed.
    Dwg2007HeaderValue* seed = const_cast<Dwg2007HeaderValue*>(h.role(kDwgHhSeed));
    ASSERT_NE(seed, nullptr);
    seed->handle = 0x2B4;
    h.find("$CECOLOR")->i = 5;
    h.find("$INTERFERECOLOR")->i = 256;
    const std::string section = dwg2007WriteHeader(h);
    const Dwg2007Header back = dwg2007ReadHeader(section);
    // Compares two readings, not h with back: reading fills in members that the defaults leave
    // otherwise. The colour 5, for instance, has handle 0 in h but 0xC3000005 once read.
    dwg2007_header_test_same(back, dwg2007ReadHeader(dwg2007WriteHeader(back)));
    EXPECT_EQ(back.find("$PROJECTNAME")->text, u"集合住宅 한국 \U0001F600");
    EXPECT_EQ(back.find("$LTSCALE")->r[0], 2.5);
    EXPECT_EQ(back.find("$TIMEZONE")->i, 9000);
    EXPECT_EQ(back.role(kDwgHhSeed)->handle, 0x2B4u);
    // The three colours checked here, 5, 256 and 0, take different branches of the colour writer:
    // by index, by layer and by block.
    EXPECT_EQ(back.find("$CECOLOR")->i, 5);
    EXPECT_EQ(back.find("$INTERFERECOLOR")->i, 256);
    EXPECT_EQ(back.find("$DIMCLRD")->i, 0);
    // Writing what was read has to give the same bytes, not merely equal values.
    EXPECT_EQ(dwg2007WriteHeader(back), section);
}

TEST(Dwg2007Header, TheHeaderOfAnotherProgramReadsAsItsDxfTwin)
{
    const std::string dwg = dwg2007_header_test_sample("r2007_Line.dwg");
    const std::string dxf = dwg2007_header_test_sample("r2007_Line.dxf");
    if (dwg.empty() || dxf.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    const Dwg2007File f = dwg2007ReadContainer(reinterpret_cast<const uint8_t*>(dwg.data()), dwg.size());
    ASSERT_NE(f.find("AcDb:Header"), nullptr);
    // The reader checks that the data stream ends where the strings begin
    // and that the strings are used up.
    const Dwg2007Header h = dwg2007ReadHeader(f.find("AcDb:Header")->data);
    // The twin was saved from a later state of the drawing: its next free
    // handle (0x2B4) and its extents differ; XCLIPFRAME is a flag in the
    // DXF and a byte (2) in the DWG.
    EXPECT_EQ(h.role(kDwgHhSeed)->handle, 0x26Au);
    const auto db = kitReadDxf(dxf.data(), dxf.size());
    const std::vector<DwgField>& rows = dwg2007HeaderRows();
    int compared = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        const DwgField& row = rows[k];
        // The null test comes first since a row may have no name; names without a leading $ are no
        // DXF variables.
        if (!row.name || row.name[0] != '$' || !db->hasHeaderVar(row.name)) continue;
        const std::string name = row.name;
        if (name == "$EXTMIN" || name == "$EXTMAX" || name == "$XCLIPFRAME") continue;
        const Dwg2007HeaderValue& v = h.values[k];
        switch (row.type) {
        case DwgFt::kB:
        case DwgFt::kBS:
        case DwgFt::kBL:
        case DwgFt::kRC:
        case DwgFt::kCMC: EXPECT_EQ(v.i, db->headerInteger(row.name)) << row.name; break;
        case DwgFt::kBD: EXPECT_NEAR(v.r[0], db->headerReal(row.name), 1e-9) << row.name; break;
        case DwgFt::k3BD:
        // Points are compared in x and y only, which lets the 2D and 3D rows share this case.
        case DwgFt::k2RD: {
            const OdGePoint3d p = db->headerPoint(row.name);
            EXPECT_NEAR(v.r[0], p.x, 1e-9) << row.name;
            EXPECT_NEAR(v.r[1], p.y, 1e-9) << row.name;
            break;
        }
        case DwgFt::kTV: EXPECT_EQ(v.text, db->headerText(row.name)) << row.name; break;
        // This continue belongs to the for loop, so row types without a comparison are not counted
        // below.
        default: continue;
        }
        ++compared;
    }
    // Guards against passing with next to nothing compared, as would happen if the names stopped
    // matching the DXF.
    EXPECT_GT(compared, 150);
    // Written again, it reads to the same values.
    dwg2007_header_test_same(h, dwg2007ReadHeader(dwg2007WriteHeader(h)));
}

TEST(Dwg2007Header, DamagedSectionsAreRefused)
{
    const std::string section = dwg2007WriteHeader(dwg2007DefaultHeader());
    // Half a section has lost its end, an altered bit must not go unnoticed, and an empty string
    // has no frame at all; each has to end in OdError.
    EXPECT_THROW(dwg2007ReadHeader(section.substr(0, section.size() / 2)), OdError);
    std::string bad = section;
    bad[40] = static_cast<char>(bad[40] ^ 0x10);
    EXPECT_THROW(dwg2007ReadHeader(bad), OdError);
    EXPECT_THROW(dwg2007ReadHeader(std::string()), OdError);
}
