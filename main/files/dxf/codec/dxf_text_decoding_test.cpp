/*
 * Checks what becomes of characters that CP932 cannot hold: "?" by default, a \U+XXXX escape once
 * escape_unmappable is set. The encoding is first derived from version and code page, then copied
 * with the flag turned on, so that the same bytes can be decoded both ways. The direct UTF-8
 * conversion is tried on damaged input.
 */
#include "main/files/dxf/codec/dxf_text_decoding.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace {

DxfTextEncoding dxf_decoding_test_escaping(DxfTextEncoding e)
{
    e.escape_unmappable = true;
    return e;
}

TEST(DxfTextEscapes, CharactersWithoutCp932FormBecomeUnicodeEscapes)
{
    const DxfTextEncoding utf8 = dxf_text_encoding("AC1021", "", false);
    // 図面, an emoji beyond the basic plane, a Hangul syllable, a real "?".
    const std::string raw = "\xE5\x9B\xB3\xE9\x9D\xA2 \xF0\x9F\x98\x80 \xED\x95\x9C ?";
    EXPECT_EQ(dxf_decode_text(raw, utf8), platform::utf8_to_cp932("図面 ? ? ?"));
    // The emoji is U+1F600, so it splits into the halves D83D and DE00.
    EXPECT_EQ(dxf_decode_text(raw, dxf_decoding_test_escaping(utf8)),
              platform::utf8_to_cp932("図面") + " \\U+D83D\\U+DE00 \\U+D55C ?");
}

TEST(DxfTextEscapes, EscapesOfTheFileStayEscapesWhenCp932HasNoForm)
{
    const DxfTextEncoding sjis = dxf_decoding_test_escaping(dxf_text_encoding("AC1015", "ANSI_932", false));
    EXPECT_EQ(dxf_decode_text("a\\U+D55Cb", sjis), "a\\U+D55Cb");
    EXPECT_EQ(dxf_decode_text("\\U+56F3", sjis), platform::utf8_to_cp932("図"));
    // Half-width katakana keep their single bytes.
    EXPECT_EQ(dxf_decode_text("\xB1\xB2", sjis), "\xB1\xB2");
}

TEST(DxfTextEscapes, InvalidUtf8BecomesQuestionMarks)
{
    EXPECT_EQ(dxf_utf8_to_cp932_escaped("a\xE5\x9B" "b"), "a??b");  // one per byte
    EXPECT_EQ(dxf_utf8_to_cp932_escaped("plain"), "plain");
}

}  // namespace
