/*
 * Checks that absolute paths turn into stored texts and back without loss, first on fixed examples
 * and then on random paths. The cases go through the public functions, so the fallback that keeps
 * a text instead of returning an empty one is covered too. The double-byte, malformed and random
 * cases also run the reference pair, which takes a drawing file where the table pair takes a
 * folder and writes to a caller's buffer. Each test builds its own inputs, so their order does not
 * matter.
 */
#include "engine/formats/table_path_pair.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/document/references/reference_path_pair.h"
#include "platform/text/cp932.h"

namespace {

TEST(TablePathPair, RelativeAndBack)
{
    struct Case {
        const char *base, *absolute, *stored;
    };
    const Case cases[] = {
        {"C:\\proj\\a\\", "C:\\proj\\a\\tex\\w.bmp", "tex\\w.bmp"},
        {"C:\\proj\\a\\", "C:\\proj\\a\\w.bmp", "w.bmp"},
        {"C:\\proj\\a\\", "C:\\proj\\b\\w.bmp", "..\\b\\w.bmp"},
        {"C:\\proj\\a\\", "C:\\proj\\w.bmp", "..\\w.bmp"},
        {"C:\\proj\\a\\", "D:\\w.bmp", "D:\\w.bmp"},
        {"C:\\", "C:\\x\\w.bmp", "x\\w.bmp"},
        {"C:\\proj\\a", "C:\\proj\\a\\w.bmp", "w.bmp"},  // the base gets its backslash
        // A network path is kept whole both ways.
        {"C:\\proj\\a\\", "\\\\srv\\share\\w.bmp", "\\\\srv\\share\\w.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.absolute);
        EXPECT_EQ(MakeRelativeTablePath(c.absolute, c.base), c.stored);
        EXPECT_EQ(MakeAbsoluteTablePath(c.stored, c.base), c.absolute);
    }
    // Later components compare ignoring case; the first is exact (the
    // drive's letter case counts).
    EXPECT_EQ(MakeRelativeTablePath("C:\\proj\\a\\w.bmp", "C:\\PROJ\\a\\"), "w.bmp");
    // c: and C: differ as first components, so the path counts as one on another drive and comes
    // back whole.
    EXPECT_EQ(MakeRelativeTablePath("c:\\proj\\w.bmp", "C:\\proj\\"), "c:\\proj\\w.bmp");
    EXPECT_EQ(MakeRelativeTablePath("", "C:\\proj\\"), "");
    EXPECT_EQ(MakeAbsoluteTablePath("", "C:\\proj\\"), "");
}

TEST(TablePathPair, StoredFormsFromTheRoot)
{
    EXPECT_EQ(MakeAbsoluteTablePath("\\lib\\w.bmp", "C:\\proj\\a\\"), "C:\\lib\\w.bmp");
    // The base is cut to C: before the drive test, which accepts a base of exactly two characters
    // for this reason.
    EXPECT_EQ(MakeAbsoluteTablePath("\\lib\\w.bmp", "C:\\"), "C:\\lib\\w.bmp");
    // An empty base has no drive to lend, so the rooted text is returned unchanged.
    EXPECT_EQ(MakeAbsoluteTablePath("\\lib\\w.bmp", ""), "\\lib\\w.bmp");
    // Two dots climb no higher than the drive.
    EXPECT_EQ(MakeAbsoluteTablePath("..\\..\\..\\w.bmp", "C:\\proj\\a\\"), "C:\\w.bmp");
    // One-dot components are not treated specially.
    EXPECT_EQ(MakeAbsoluteTablePath(".\\w.bmp", "C:\\proj\\"), "C:\\proj\\.\\w.bmp");
}

TEST(TablePathPair, NoPathComesOutEmpty)
{
    // The base folder itself has no relative form, and two dots above an
    // empty base name nothing: both keep their text.
    EXPECT_EQ(MakeRelativeTablePath("C:\\proj\\", "C:\\proj\\"), "C:\\proj\\");
    // Both sides run out right after the drive, the empty rests compare equal, and the empty
    // result is replaced by the input.
    EXPECT_EQ(MakeRelativeTablePath("C:", "C:\\"), "C:");
    EXPECT_EQ(MakeAbsoluteTablePath("..", ""), "..");
}

TEST(TablePathPair, BareNamesGainABackslash)
{
    // Without a separator the name itself is taken as the first component; it differs from C: and
    // is joined by a backslash to an empty rest.
    EXPECT_EQ(MakeRelativeTablePath("w.bmp", "C:\\proj\\a\\"), "w.bmp\\");
    // The way back splits at that trailing backslash, finds nothing after it and joins only the
    // name to the base.
    EXPECT_EQ(MakeAbsoluteTablePath("w.bmp\\", "C:\\proj\\a\\"), "C:\\proj\\a\\w.bmp");
}

TEST(TablePathPair, OverrideFolderTakesTheNameOnly)
{
    const std::string folder = "Z:\\tmp\\MM1\\";
    EXPECT_EQ(MakeAbsoluteTablePath("..\\b\\w.bmp", "C:\\proj\\a\\", folder), folder + "w.bmp");
    EXPECT_EQ(MakeAbsoluteTablePath("D:\\w.bmp", "C:\\proj\\a\\", folder), folder + "w.bmp");
    // The colon at index 1 counts as a cut, so D: is dropped, and the override folder gains its
    // missing backslash.
    EXPECT_EQ(MakeAbsoluteTablePath("D:w.bmp", "", "Z:\\tmp\\MM1"), folder + "w.bmp");
    EXPECT_EQ(MakeAbsoluteTablePath("D:\\w.bmp", "C:\\proj\\a\\"), "D:\\w.bmp");
}

TEST(TablePathPair, TrailBytesAreNoSeparators)
{
    // 表 is 0x95 0x5C: one component, in both pairs.
    const std::string hyou = platform::utf8_to_cp932("表");
    const std::string base = "C:\\" + hyou + "\\";
    EXPECT_EQ(MakeRelativeTablePath(base + "tex\\w.bmp", base), "tex\\w.bmp");
    // The shared first character does not make the folders equal: components are compared whole,
    // so the path climbs one level.
    EXPECT_EQ(MakeRelativeTablePath("C:\\" + hyou + "x\\w.bmp", base), "..\\" + hyou + "x\\w.bmp");
    EXPECT_EQ(MakeAbsoluteTablePath("..\\" + hyou + "\\w.bmp", "C:\\a\\" + hyou + "\\"), "C:\\a\\" + hyou + "\\w.bmp");
    // The text holds three 0x5C bytes, but the middle one is a trail byte and is skipped with its
    // lead.
    EXPECT_EQ(CountSeparators("a\\" + hyou + "\\b"), 2);
    std::string text = hyou + "\\b", head;
    SplitFirstComponent(text, head);
    EXPECT_EQ(head, hyou);
    EXPECT_EQ(text, "b");

    char out[260] = {};
    ASSERT_EQ(MakeRelativeReferencePath((base + "plan.gyz").c_str(), (base + "sym\\x.gyz").c_str(), out), 1);
    EXPECT_STREQ(out, ".\\sym\\x.gyz");
    ASSERT_EQ(MakeAbsoluteReferencePath((base + "plan.gyz").c_str(), "..\\x.gyz", out), 1);
    EXPECT_STREQ(out, "C:\\x.gyz");
}

TEST(TablePathPair, BadTextsStayWithinTheirBuffers)
{
    // With no byte after it, the lead byte is treated as an ordinary character rather than
    // skipping past the end.
    const std::string lone = "C:\\a\\\x95";  // a lead byte without its trail
    const std::string longPath = "C:\\" + std::string(1000, 'x') + "\\w.bmp";
    for (const std::string& path : {lone, longPath, std::string("\\\\"), std::string("\\"), std::string("..")}) {
        SCOPED_TRACE(path.size());
        const std::string stored = MakeRelativeTablePath(path, "C:\\a\\");
        EXPECT_FALSE(MakeAbsoluteTablePath(stored, "C:\\a\\").empty());
        char out[262];
        // Results may take 260 bytes with their terminator. The bytes behind them keep 0x7E, so a
        // write that runs on into out[260] shows up.
        std::memset(out, 0x7E, sizeof out);
        MakeRelativeReferencePath("C:\\a\\plan.gyz", path.c_str(), out);
        EXPECT_EQ(out[260], 0x7E);
        MakeAbsoluteReferencePath("C:\\a\\plan.gyz", path.c_str(), out);
        EXPECT_EQ(out[260], 0x7E);
        EXPECT_LT(std::strlen(out), 260u);
    }
}

// Random paths on one drive: absolute -> relative -> absolute is the
// identity for both pairs.
TEST(TablePathPair, RoundTripsOnOneDrive)
{
    // The fixed seed gives the same paths on each run, so a failing round can be repeated.
    std::mt19937 random(95);
    // Two names contain 0x5C as a trail byte. No two differ only in letter case: folders match
    // ignoring case and come back in the base's spelling, which would break the exact comparison
    // below.
    const char* const names[] = {"a", "B", "tex", "x y", "\x95\x5C", "\x83\x5C\x83\x74\x83\x67", "w.bmp"};
    auto folder = [&](int depth) {
        std::string f = "C:\\";
        // The modulus 6 leaves out the last name, which is used for files only.
        for (int k = 0; k < depth; ++k) f += std::string(names[random() % 6]) + "\\";
        return f;
    };
    for (int round = 0; round < 400; ++round) {
        const std::string base = folder(static_cast<int>(random() % 4));
        const std::string path = folder(static_cast<int>(random() % 4)) + names[random() % 7] + ".bmp";
        SCOPED_TRACE(base + " | " + path);
        const std::string stored = MakeRelativeTablePath(path, base);
        EXPECT_EQ(MakeAbsoluteTablePath(stored, base), path) << stored;

        const std::string drawing = base + "plan.gyz";
        char relative[260] = {}, absolute[260] = {};
        ASSERT_EQ(MakeRelativeReferencePath(drawing.c_str(), path.c_str(), relative), 1);
        ASSERT_EQ(MakeAbsoluteReferencePath(drawing.c_str(), relative, absolute), 1) << relative;
        EXPECT_EQ(std::string(absolute), path) << relative;
    }
}

}  // namespace
