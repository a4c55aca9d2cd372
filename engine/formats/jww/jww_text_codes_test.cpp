// The caret codes of jww texts against the engine's inline fields, in both
// directions, and the stripping that leaves the visible characters.
#include <gtest/gtest.h>

#include "engine/formats/jww/jww_text_codes.h"

namespace {

struct JwwCodeCase {
    const char* name;
    const char* jww;
    const char* engine;
};

// "タ" is 0x83 0x5E: its trail byte is the caret's byte.
const JwwCodeCase kJwwImportCases[] = {
    {"raised", "H^u2O", "H{\\sup\"2\"}O"},
    {"two lowered", "x^d1^d2", "x{\\sub\"1\"}{\\sub\"2\"}"},
    {"bold run", "^!AB^#C", "{\\b\"AB\"}C"},
    {"bold then italic", "^!A^#^/B^#", "{\\b\"A\"}{\\i\"B\"}"},
    {"unclosed run", "^!AB", "{\\b\"AB\"}"},
    {"underline and overline", "^_A^#^-B^#", "{\\u\"A\"}{\\o\"B\"}"},
    {"raised double-byte", "^u\x82\xa0", "{\\sup\"\x82\xa0\"}"},
    {"raised at the end", "A^u", "A{\\sup\"\"}"},
    {"unknown code stops", "A^xB^uC", "A^xB^uC"},
    {"caret at the end", "A^", "A^"},
    {"trail byte of a double-byte character", "\x83\x5eu^u2", "\x83\x5eu{\\sup\"2\"}"},
    {"no codes", "\x83\x5e\x83\x5e", "\x83\x5e\x83\x5e"},
};

}  // namespace

TEST(JwwTextCodes, ImportRewritesCodesIntoFields)
{
    for (const JwwCodeCase& c : kJwwImportCases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.jww;
        const std::size_t caret = FindJwwCaret(text, 0);
        EXPECT_EQ(caret == std::string::npos ? text : ConvertJwwTextCodes(text, caret), c.engine);
    }
}

TEST(JwwTextCodes, ImportKeepsThePartBeforeThePosition)
{
    // From the second caret only: the first code stays as written.
    EXPECT_EQ(ConvertJwwTextCodes("^uA^uB", 3), "^uA{\\sup\"B\"}");
}

TEST(JwwTextCodes, StripLeavesTheVisibleCharacters)
{
    const JwwCodeCase cases[] = {
        {"run and raised", "^!A^#^uB", "AB"},
        {"all kinds", "^_a^#^-b^#^/c^#^dd", "abcd"},
        {"formed again by the same code", "^^uu", ""},
        // Taking out "^d" brings "^" and "u" together after the raised
        // codes were handled: that code stays.
        {"formed by a later code", "^^duX", "^uX"},
        {"trail byte", "\x83\x5eu", "\x83\x5eu"},
    };
    for (const JwwCodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StripJwwTextCodes(c.jww), c.engine);
    }
}

TEST(JwwTextCodes, ExportWritesEachFieldByTheTable)
{
    EXPECT_EQ(JwwTextOfField("{\\sup", "12"), "^u1^u2");
    EXPECT_EQ(JwwTextOfField("{\\sub", "\x82\xa0" "b"), "^d\x82\xa0^db");
    EXPECT_EQ(JwwTextOfField("{\\b", "AB"), "^!AB^#");
    EXPECT_EQ(JwwTextOfField("{\\i", "AB"), "^/AB^#");
    EXPECT_EQ(JwwTextOfField("{\\o", "AB"), "^-AB^#");
    EXPECT_EQ(JwwTextOfField("{\\u", "AB"), "^_AB^#");
    EXPECT_EQ(JwwTextOfField("{\\uni", "3042"), "\x81\x40");
    EXPECT_EQ(JwwTextOfField("{\\frac", "1/2"), "");
}
