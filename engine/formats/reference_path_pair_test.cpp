/*
 * Checks how a reference path is made relative to a base file and turned back into an absolute
 * one. Two table-driven tests compare both the return value and the text left in the output
 * buffer. The last test goes through a document, whose own path serves as the base when null is
 * passed.
 */
#include "engine/document/references/reference_path_pair.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/document/record_test_support.h"

namespace {

TEST(ReferencePathPair, RelativeFormsBeginWithDots)
{
    struct Case {
        const char *base, *path, *out;
        int result;
    };
    // The base names a file, so counting starts at its folder: from C:\proj\a to C:\x.gyz two
    // folders are left, giving ..\..\x.gyz. On another drive or share the result is 0, yet the
    // buffer still receives the path unchanged.
    const Case cases[] = {
        {"C:\\proj\\a\\plan.gyz", "C:\\proj\\a\\x.gyz", ".\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "C:\\proj\\a\\sym\\x.gyz", ".\\sym\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "C:\\proj\\x.gyz", "..\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "C:\\proj\\b\\x.gyz", "..\\b\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "C:\\x.gyz", "..\\..\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "c:\\PROJ\\A\\x.gyz", ".\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "D:\\x.gyz", "D:\\x.gyz", 0},
        {"\\\\srv\\share\\a\\plan.gyz", "\\\\srv\\share\\b\\x.gyz", "..\\b\\x.gyz", 1},
        {"\\\\srv\\share\\a\\plan.gyz", "\\\\other\\share\\a\\x.gyz", "\\\\other\\share\\a\\x.gyz", 0},
        {"\\\\srv\\share\\a\\plan.gyz", "C:\\a\\x.gyz", "C:\\a\\x.gyz", 0},
        // The trail byte 0x5C of a double-byte character is no separator.
        {"C:\\\x95\x5C\\plan.gyz", "C:\\\x95\x5C\\x.gyz", ".\\x.gyz", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char out[260] = "untouched";
        EXPECT_EQ(MakeRelativeReferencePath(c.base, c.path, out), c.result);
        EXPECT_STREQ(out, c.out);
    }
    // An empty base also gives 0 but writes nothing, so the two kinds of 0 differ in what the
    // buffer holds.
    char out[260] = "untouched";
    EXPECT_EQ(MakeRelativeReferencePath("", "C:\\x.gyz", out), 0);
    EXPECT_STREQ(out, "untouched");
}

TEST(ReferencePathPair, AbsoluteFormsFromTheBase)
{
    struct Case {
        const char *base, *path, *out;
        int result;
    };
    // Result 0 leaves an empty string here. In .\..\sym\..\x.gyz the dots lead from C:\proj\a to
    // C:\proj, and from sym on the text is copied as it stands.
    const Case cases[] = {
        {"C:\\proj\\a\\plan.gyz", ".\\x.gyz", "C:\\proj\\a\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", ".\\sym\\x.gyz", "C:\\proj\\a\\sym\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "..\\b\\x.gyz", "C:\\proj\\b\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "..\\..\\x.gyz", "C:\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "..\\..\\..\\x.gyz", "", 0},  // above the root
        {"C:\\proj\\a\\plan.gyz", "\\lib\\x.gyz", "C:\\lib\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "D:\\x.gyz", "D:\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", "x.gyz", "C:\\proj\\a\\x.gyz", 1},
        {"\\\\srv\\share\\a\\plan.gyz", "..\\b\\x.gyz", "\\\\srv\\share\\b\\x.gyz", 1},
        {"\\\\srv\\share\\a\\plan.gyz", "\\lib\\x.gyz", "\\\\srv\\share\\lib\\x.gyz", 1},
        {"\\\\srv\\plan.gyz", ".\\x.gyz", "", 0},  // a base that cannot be split
        // One dot after a normal component is kept; two dots count only
        // before the first normal component.
        {"C:\\proj\\a\\plan.gyz", "sym\\.\\x.gyz", "C:\\proj\\a\\sym\\.\\x.gyz", 1},
        {"C:\\proj\\a\\plan.gyz", ".\\..\\sym\\..\\x.gyz", "C:\\proj\\sym\\..\\x.gyz", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char out[260] = "untouched";
        EXPECT_EQ(MakeAbsoluteReferencePath(c.base, c.path, out), c.result);
        EXPECT_STREQ(out, c.out);
    }
}

TEST(ReferencePathPair, TheDocumentsOwnPathIsTheBase)
{
    auto doc = engine_test::NewDoc();
    char out[260] = "x";
    // Without a path name there is no base, and the method clears the buffer, unlike the free
    // function given an empty base.
    EXPECT_EQ(doc->MakeRelativePath(nullptr, "C:\\a\\x.gyz", out), 0);
    EXPECT_STREQ(out, "");
    doc->SetPathName("C:\\a\\plan.gyz");
    EXPECT_EQ(doc->MakeRelativePath(nullptr, "C:\\a\\b\\x.gyz", out), 1);
    EXPECT_STREQ(out, ".\\b\\x.gyz");
    // Input and output are the same buffer, so the conversion must work in place.
    EXPECT_EQ(doc->MakeAbsolutePath(nullptr, out, out), 1);
    EXPECT_STREQ(out, "C:\\a\\b\\x.gyz");
    // An explicit base wins over the document's path.
    EXPECT_EQ(doc->MakeAbsolutePath("C:\\q\\r.gyz", "..\\x.gyz", out), 1);
    EXPECT_STREQ(out, "C:\\x.gyz");
}

}  // namespace
