// What the open of a DXF or DWG file tells of what it could not take whole,
// by files made for the purpose: ezdxf writes the drawing, a few bytes are
// changed (or LibreDWG's dxf2dwg makes the DWG of it and 4 KiB of its
// objects are zeroed).  A damaged file opens with what is sound and the
// damaged notice, judged by the sound source's records and by the peers'
// readings of the damaged file (ezdxf's recover, LibreDWG's dwgread); an
// entity of a kind the drawing has no records for (a proxy, an unknown
// entity) is left out with a notice of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "cmake/test_needs.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_dump.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"

namespace {

// ezdxf's drawing of lines and circles (an R2000 file), written to the path.
const char* const kOpenNoticesDrawing = R"PY(
import sys
import ezdxf
doc = ezdxf.new("R2000")
doc.layers.add("WALL", color=3)
msp = doc.modelspace()
for i in range(int(sys.argv[2])):
    msp.add_line((i, 0), (i, 10), dxfattribs={"layer": "WALL"})
    msp.add_circle((i, 20), 0.5)
doc.saveas(sys.argv[1])
)PY";

// ezdxf's recover: how many entities of the model space it keeps.
const char* const kOpenNoticesRecover = R"PY(
import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
print(len(doc.modelspace()))
)PY";

class DwgOpenNotices : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    }
    // ezdxf's drawing of n lines and n circles.
    std::string drawing(int n)
    {
        const std::string path = profile_.folder() + "/drawing" + std::to_string(n) + ".dxf";
        kit_oracle::write_bytes(profile_.folder() + "/drawing.py", kOpenNoticesDrawing);
        std::string out;
        EXPECT_EQ(dwg_oracles::run("/usr/bin/python3 '" + profile_.folder() + "/drawing.py' '" + path + "' " +
                                       std::to_string(n),
                                   &out),
                  0)
            << out;
        return kit_oracle::read_bytes(path);
    }
    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = profile_.folder() + "/" + name;
        kit_oracle::write_bytes(path, bytes);
        return path;
    }
    // The file opened through the open dispatch: its notice, its records'
    // dump, its count of head records (-1 when refused).
    struct Opened {
        int notice = 0;
        std::string records;
        int heads = -1;
    };
    Opened open(const std::string& path)
    {
        Opened o;
        auto doc = engine_test::NewDoc();
        if (doc->OnOpenDocument(path.c_str()) != 1) {
            ADD_FAILURE() << path << ": error 0x" << std::hex << doc->m_nLastError;
            return o;
        }
        o.notice = doc->m_nOpenNotice;
        o.records = record_dump(*doc);
        o.heads = static_cast<int>(dwg_import_test::Heads(*doc).size());
        return o;
    }
    int ezdxf_recovers(const std::string& path)
    {
        kit_oracle::write_bytes(profile_.folder() + "/recover.py", kOpenNoticesRecover);
        std::string out;
        EXPECT_EQ(dwg_oracles::run("/usr/bin/python3 '" + profile_.folder() + "/recover.py' '" + path + "'", &out), 0)
            << out;
        return std::atoi(out.c_str());
    }

    dwg_import_test::ScopedProfile profile_;
};

// The text of a DXF file with the group after the n-th "code\nvalue" pair
// of the code and value given replaced.
std::string open_notices_replace(std::string text, const std::string& from, const std::string& to, int nth = 0)
{
    size_t at = 0;
    for (int k = 0; k <= nth; ++k) {
        at = text.find(from, k == 0 ? 0 : at + 1);
        if (at == std::string::npos) return {};
    }
    return text.replace(at, from.size(), to);
}

// The handle of the k-th LINE of an ezdxf R2000 file ("  5\nXX\n" after it).
std::string open_notices_line_handle(const std::string& text, int k)
{
    size_t at = 0;
    for (int n = 0; n <= k; ++n) at = text.find("\nLINE\n  5\n", at + 1);
    if (at == std::string::npos) return {};
    const size_t h = at + 10;
    return text.substr(h, text.find('\n', h) - h);
}

// A handle given twice (the second of two lines takes the first's) and an
// entity whose owner is a layer: peers keep what is sound (ezdxf's recover
// all but one of the twice-given), the engine keeps every entity (the
// second under a fresh handle, the other in the space it was read in) and
// says the drawing was damaged.
TEST_F(DwgOpenNotices, ADxfWithAHandleTwiceOrAnOwnerThatIsNoBlockOpensWhatIsSound)
{
    const std::string sound = drawing(5);
    ASSERT_FALSE(sound.empty());
    const Opened want = open(write("sound.dxf", sound));
    EXPECT_EQ(want.notice, 0);
    EXPECT_EQ(want.heads, 10);
    // The layer WALL's handle, to name as an owner.
    const size_t wall = sound.find("\nLAYER\n  5\n", sound.find("\nLAYER\n  5\n") + 1);
    ASSERT_NE(wall, std::string::npos);
    const std::string wall_handle = sound.substr(wall + 11, sound.find('\n', wall + 11) - wall - 11);
    const std::string first = open_notices_line_handle(sound, 0), second = open_notices_line_handle(sound, 1);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    const std::string twice = open_notices_replace(sound, "\nLINE\n  5\n" + second + "\n", "\nLINE\n  5\n" + first + "\n");
    ASSERT_FALSE(twice.empty());
    const std::string twice_path = write("twice.dxf", twice);
    EXPECT_EQ(ezdxf_recovers(twice_path), 9);
    const Opened got = open(twice_path);
    EXPECT_EQ(got.notice, kOpenNoticeDamaged);
    EXPECT_EQ(got.records, want.records);
    // The second line's owner the layer's handle.
    std::string no_block = sound;
    const size_t owner = no_block.find("\n330\n", no_block.find("\nLINE\n  5\n" + second + "\n"));
    ASSERT_NE(owner, std::string::npos);
    const size_t value = owner + 5;
    no_block.replace(value, no_block.find('\n', value) - value, wall_handle);
    const Opened other = open(write("no_block.dxf", no_block));
    EXPECT_EQ(other.notice, kOpenNoticeDamaged);
    EXPECT_EQ(other.records, want.records);
}

// A DXF file cut inside its entities opens with those before the cut.
TEST_F(DwgOpenNotices, ADxfCutInsideItsEntitiesOpensThoseBeforeTheCut)
{
    const std::string sound = drawing(5);
    const size_t third = sound.find("\nLINE\n", sound.find("\nLINE\n", sound.find("\nLINE\n") + 1) + 1);
    ASSERT_NE(third, std::string::npos);
    const std::string cut = sound.substr(0, third + 20);
    const Opened got = open(write("cut.dxf", cut));
    EXPECT_EQ(got.notice, kOpenNoticeDamaged);
    // Two lines and two circles before the third line.
    EXPECT_EQ(got.heads, 4);
}

// LibreDWG's DWG of ezdxf's drawing with 4 KiB of its objects zeroed: the
// records in the zeroed bytes are left out, every sound one is read (as
// LibreDWG's dwgread decodes them), and the open says the drawing was
// damaged.
TEST_F(DwgOpenNotices, ADwgWithZeroedObjectsOpensWhatIsSound)
{
    const std::string dxf2dwg = dwg_oracles::program({"libredwg/dxf2dwg", "libredwg-build/dxf2dwg"});
    const std::string dwgread = dwg_oracles::program({"libredwg/dwgread", "libredwg-build/dwgread"});
    if (dxf2dwg.empty() || dwgread.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dxf2dwg and dwgread are not built (../shared/oracles/build)";
    const std::string source = write("many.dxf", drawing(100));
    const std::string dwg = profile_.folder() + "/many.dwg";
    std::string out;
    ASSERT_EQ(dwg_oracles::run("'" + dxf2dwg + "' -y --as r2000 -o '" + dwg + "' '" + source + "'", &out), 0) << out;
    const Opened whole = open(dwg);
    ASSERT_EQ(whole.heads, 200);
    std::string bytes = kit_oracle::read_bytes(dwg);
    ASSERT_GT(bytes.size(), 12000u);
    // 4 KiB in the middle of the file: among the entities, well before the
    // object map at the end.
    const size_t from = bytes.size() / 2 - 2048;
    bytes.replace(from, 4096, std::string(4096, '\0'));
    const std::string zeroed = write("zeroed.dwg", bytes);
    const auto decoded = [&](const std::string& log) {
        int n = 0;
        for (size_t p = log.find("Add entity "); p != std::string::npos; p = log.find("Add entity ", p + 1))
            n += log.compare(p + 11, 5, "LINE ") == 0 || log.compare(p + 11, 7, "CIRCLE ") == 0;
        return n;
    };
    dwg_oracles::run("'" + dwgread + "' -v3 '" + zeroed + "'", &out);
    const int theirs = decoded(out);
    ASSERT_GT(theirs, 50);
    ASSERT_LT(theirs, 200);
    const Opened got = open(zeroed);
    EXPECT_EQ(got.notice & kOpenNoticeDamaged, kOpenNoticeDamaged);
    // A record cut by the zeroed bytes LibreDWG may still decode (its
    // check value it does not ask for); every sound one both read.
    EXPECT_LE(got.heads, theirs);
    EXPECT_GE(got.heads, theirs - 2);
}

// An ACAD_PROXY_ENTITY and an entity of a kind no reader knows are left
// out with their notice (not the damaged one); the rest opens.  A drawing
// without them opens without it.
TEST_F(DwgOpenNotices, UnknownEntitiesAndProxiesAreLeftOutWithTheirNotice)
{
    const std::string sound = drawing(2);
    const Opened want = open(write("plain.dxf", sound));
    EXPECT_EQ(want.notice, 0);
    const size_t ents = sound.find("ENTITIES\n");
    ASSERT_NE(ents, std::string::npos);
    std::string with = sound;
    with.insert(ents + 9,
                "  0\nACAD_PROXY_ENTITY\n  5\nF001\n100\nAcDbEntity\n  8\n0\n100\nAcDbProxyEntity\n 90\n498\n"
                " 91\n0\n 92\n0\n 93\n0\n 95\n0\n 70\n0\n"
                "  0\nQV_SOMEONES_ENTITY\n  5\nF002\n100\nAcDbEntity\n  8\n0\n 10\n5\n 20\n5\n");
    const std::string path = write("unknown.dxf", with);
    const Opened got = open(path);
    EXPECT_EQ(got.notice, kOpenNoticeEntitiesLeftOut);
    EXPECT_EQ(got.records, want.records);
}

}  // namespace
