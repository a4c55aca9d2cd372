/*
 * Checks the face table through family_for_face alone, covering proportional and fixed faces, the
 * "@" prefix, case, the empty name and an unknown face.
 */
#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "platform/gfx/font_faces.h"

namespace platform {
namespace {

TEST(FontFacesTest, WindowsFacesMapToInstalledFamilies)
{
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"ＭＳ Ｐ明朝", "IPAPMincho"},   {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"},
        {"@ＭＳ ゴシック", "IPAGothic"},  {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},     {"", "IPAPGothic"},
        {"Some Face", "Some Face"},
    };
    // Faces go in as CP932, families come back as UTF-8.
    for (const auto& c : cases)
        EXPECT_EQ(family_for_face(utf8_to_cp932(c.face)), c.family) << c.face;
}

}  // namespace
}  // namespace platform
