// The converter library's entries: the program's "Convert" by extensions,
// the options file, the direct forms and what a failure leaves.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>

#include "jwbridge/entries/jwbridge_options.h"
#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/jwc_image.h"
#include "main/files/format/codec/slot_words.h"
#include "platform/files/file_system.h"
#include "platform/files/jw_bridge_options.h"
#include "platform/system/test_support.h"

// C linkage carries no parameter types, so the linker would not notice a declaration here that
// differs from the definition in jwbridge_exports.cpp; the two must change together.
extern "C" int Convert(const char* source, const char* target);
extern "C" int jwbridge_gyw_to_jwc_d(const char* source, const char* target, const char* temp);
extern "C" int jwbridge_gyw_to_jwc2(const char* source, const char* target, const char* temp, const char* options);
extern "C" int jwbridge_jwc_to_gyw(const char* source, const char* target, const char* temp);

namespace {

// A Gyw drawing of one line and its end slot.
std::string JwbGywBytes()
{
    GywImage g;
    g.resize(2);
    const int32_t line[7] = {512 + 1, 1, 256 + 1, 0, 0, 100000, 50000};
    for (int k = 0; k < 7; ++k) g.at(k, 0) = line[k];
    g.at(0, 1) = SLOT_END;
    g.header[0] = 5;
    g.header[1] = 0.001;
    g.header[59] = 100;
    return gyw_image_bytes(g);
}

// A failed read is recorded but does not stop the test, so the caller still gets an image and may
// find it without lines.
JwcImage JwbReadJwc(const std::string& path)
{
    const std::string bytes = platform::test::read_text(path);
    JwcImage im;
    EXPECT_TRUE(read_jwc_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), im)) << path;
    return im;
}

// Counts names beginning with the prefix Convert() gives its work folder; rfind at position 0
// matches only at the start. A temp folder that cannot be opened counts as 0.
int JwbWorkFolders()
{
    int n = 0;
    if (DIR* d = ::opendir(platform::private_temp_folder().c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name).rfind("jwbridge-", 0) == 0) ++n;
        ::closedir(d);
    }
    return n;
}

TEST(JwBridge, ConvertByExtensions)
{
    platform::test::ScratchFolder dir;
    // Convert() takes no options argument and loads the file that jw_bridge_options_file() names.
    // A fresh home folder holds none, so the defaults apply below.
    platform::test::HomeFolderGuard home(dir / "");
    platform::test::write_text(dir / "plan.gyw", JwbGywBytes());
    // Extensions are compared in upper case, so .gyw with .JWC selects a direction. Success is 0
    // here, while the direct forms return 1.
    EXPECT_EQ(Convert((dir / "plan.gyw").c_str(), (dir / "plan.JWC").c_str()), 0);
    const JwcImage im = JwbReadJwc(dir / "plan.JWC");
    ASSERT_EQ(im.lines.size(), 1u);
    EXPECT_EQ(im.block2[11], 1);  // the default paper, A1
    // And back.
    EXPECT_EQ(Convert((dir / "plan.JWC").c_str(), (dir / "back.gyw").c_str()), 0);
    const std::string back = platform::test::read_text(dir / "back.gyw");
    GywImage g;
    EXPECT_TRUE(read_gyw_image(reinterpret_cast<const uint8_t*>(back.data()), back.size(), g));
    // Gyw to Gyw, or a missing path: 1, nothing made.
    EXPECT_EQ(Convert((dir / "plan.gyw").c_str(), (dir / "copy.gyw").c_str()), 1);
    // The pair of extensions is refused before the options are loaded or a work folder is made.
    EXPECT_TRUE(platform::test::read_text(dir / "copy.gyw").empty());
    EXPECT_EQ(Convert(nullptr, (dir / "x.jwc").c_str()), 1);
    // The two successful calls must have removed their work folders; the two refused ones return
    // before making any.
    EXPECT_EQ(JwbWorkFolders(), 0);
}

TEST(JwBridge, OptionsFile)
{
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "none.ini", "[OTHER]\nm_paper_size=420\n");
    // The 420 stands under another section, so it must not be picked up.
    JwBridgeOptions o = LoadJwBridgeOptions(dir / "none.ini");
    EXPECT_EQ(o.auxiliaryLines, 1);
    EXPECT_EQ(o.paperSize, 841);
    EXPECT_EQ(o.paperCode, 1);
    EXPECT_EQ(o.pointRadius, 0.3);
    EXPECT_EQ(o.pointColor, 3);
    // The settings page's key steers the switch when the library's is missing.
    platform::test::write_text(dir / "page.ini", "[JWC]\nm_hojyo_line=0\nm_paper_size=419\n");
    // 419 matches the table width 420, and paperSize takes the table's width in place of the
    // file's number.
    o = LoadJwBridgeOptions(dir / "page.ini");
    EXPECT_EQ(o.auxiliaryLines, 0);
    EXPECT_EQ(o.paperCode, 3);
    EXPECT_EQ(o.paperSize, 420);
    platform::test::write_text(dir / "both.ini", "[JWC]\nm_hojyo_line=0\nm_hojyo_line_sw=1\nm_paper_size=148\n");
    // The order of the keys in the file does not matter: m_hojyo_line_sw is looked for first, so
    // its 1 beats the 0.
    o = LoadJwBridgeOptions(dir / "both.ini");
    EXPECT_EQ(o.auxiliaryLines, 1);
    EXPECT_EQ(o.paperCode, 1);  // A5 has no jwc paper: A1
    EXPECT_EQ(o.paperSize, 841);
    EXPECT_EQ(platform::jw_bridge_options_file().substr(platform::jw_bridge_options_file().size() - 14),
              "Jwbridge32.INI");
}

// The form with an options file stores what it loaded in the options shared by the entries, and
// the _d form converts with them without loading. Both drawings therefore get paper 3, where the
// defaults would give 1.
TEST(JwBridge, OptionsStayForTheDirectForms)
{
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "plan.gyw", JwbGywBytes());
    platform::test::write_text(dir / "a3.ini", "[JWC]\nm_paper_size=420\n");
    ASSERT_EQ(jwbridge_gyw_to_jwc2((dir / "plan.gyw").c_str(), (dir / "a.jwc").c_str(), nullptr,
                                   (dir / "a3.ini").c_str()),
              1);
    EXPECT_EQ(JwbReadJwc(dir / "a.jwc").block2[11], 3);
    ASSERT_EQ(jwbridge_gyw_to_jwc_d((dir / "plan.gyw").c_str(), (dir / "b.jwc").c_str(), nullptr), 1);
    EXPECT_EQ(JwbReadJwc(dir / "b.jwc").block2[11], 3);
}

TEST(JwBridge, AFailedConversionLeavesTheDestination)
{
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "bad.jwc", "not a drawing");
    platform::test::write_text(dir / "old.gyw", "old bytes");
    // The direct form reports the failed conversion as 0; Convert() below turns the same result
    // into 1.
    EXPECT_EQ(jwbridge_jwc_to_gyw((dir / "bad.jwc").c_str(), (dir / "old.gyw").c_str(), nullptr), 0);
    EXPECT_EQ(platform::test::read_text(dir / "old.gyw"), "old bytes");
    // Needed only from here on: the call above resets to the defaults, while Convert() loads the
    // options file.
    platform::test::HomeFolderGuard home(dir / "");
    EXPECT_EQ(Convert((dir / "bad.jwc").c_str(), (dir / "old.gyw").c_str()), 1);
    EXPECT_EQ(platform::test::read_text(dir / "old.gyw"), "old bytes");
    EXPECT_EQ(JwbWorkFolders(), 0);
}

}  // namespace
