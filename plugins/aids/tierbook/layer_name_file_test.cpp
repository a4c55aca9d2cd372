// The layer-name table's file and the double-byte layer names, on their
// own (the layer tools' commands build on them).
#include <gtest/gtest.h>

#include <string>

#include "main/host/services/host_services.h"
#include "platform/text/cp932.h"
#include "plugins/aids/tierbook/layer_name_file.h"

namespace {

// Adapts the host's converter to the function pointer kanji_layer_name takes; a null result
// becomes an empty string, which drops the character there.
std::string lnf_host_wide(const std::string& one)
{
    const char* w = host_to_fullwidth(one.c_str());
    return w != nullptr ? w : "";
}

TEST(LayerNameFile, ALayerIsWrittenWithTabsQuotesAndCrLfAndUnsetValuesAsMinusOne)
{
    tierbook::LayerNameTable t;
    t.layers[7] = {"A", "*100", 3, 2};
    t.layers[9].name = "B";
    EXPECT_EQ(tierbook::layer_name_file_text(t), "7\t\"A\"\t3\t2\t\"*100\"\r\n9\t\"B\"\t-1\t-1\t\"\"\r\n");
    // Entries with nothing set are skipped, so a fresh table gives no bytes at all, not 256 lines
    // of -1.
    EXPECT_EQ(tierbook::layer_name_file_text(tierbook::LayerNameTable{}), "");
}

TEST(LayerNameFile, WhatIsWrittenReadsBack)
{
    tierbook::LayerNameTable t;
    // Colour 0 is a real value, unlike -1, and must come back as 0.
    t.layers[0] = {"\x95\xC7" /* 壁 */, "12", 0, 8};
    // The comma would cut the name if the writer left out the quotes; 255 is the last index the
    // reader accepts.
    t.layers[255] = {"x,y", "", 15, -1};
    // A lead byte without its trail byte does not hide the closing quote.
    t.layers[3] = {"A\x81", "", 2, -1};
    const tierbook::LayerNameTable back = tierbook::read_layer_name_file(tierbook::layer_name_file_text(t));
    for (int i : {0, 3, 255}) {
        EXPECT_EQ(back.layers[i].name, t.layers[i].name) << i;
        EXPECT_EQ(back.layers[i].group, t.layers[i].group) << i;
        EXPECT_EQ(back.layers[i].colour, t.layers[i].colour) << i;
        EXPECT_EQ(back.layers[i].style, t.layers[i].style) << i;
    }
}

TEST(LayerNameFile, TheReaderIsTolerant)
{
    struct Case {
        const char* text;
        int layer;
        const char* name;
        int colour, style;
        const char* group;
    };
    // The last case shows that fields fail on their own: x is no number, so the colour stays -1,
    // while the style after it is still read as 4.
    for (const Case& c : {Case{"7=A\n", 7, "A", -1, -1, ""}, Case{"7,A,3,2,*100\n", 7, "A", 3, 2, "*100"},
                          Case{"7\t\"A\"\t3\t2\t\"*100\"\n", 7, "A", 3, 2, "*100"},
                          Case{"7\t\"A\"\t3\t2\t\"*100\"\r\n", 7, "A", 3, 2, "*100"},
                          Case{"  12 = Wall  \n", 12, "Wall", -1, -1, ""},
                          Case{"5,\"a,b\",x,4\n", 5, "a,b", -1, 4, ""}}) {
        SCOPED_TRACE(c.text);
        const tierbook::LayerNameTable t = tierbook::read_layer_name_file(c.text);
        EXPECT_EQ(t.layers[c.layer].name, c.name);
        EXPECT_EQ(t.layers[c.layer].colour, c.colour);
        EXPECT_EQ(t.layers[c.layer].style, c.style);
        EXPECT_EQ(t.layers[c.layer].group, c.group);
    }
    // Layers outside 0..255 and unreadable numbers are skipped.
    const tierbook::LayerNameTable t = tierbook::read_layer_name_file("300=A\n-1=B\nabc=C\n1.5=D\n");
    // -1 parses as a number but fails the range check, and 1.5 fails at the point; the whole table
    // is checked because a wrong store could land in any entry.
    for (const tierbook::LayerName& e : t.layers) EXPECT_TRUE(e.name.empty());
}

TEST(LayerNameFile, KanjiNamesKeepLettersDigitsHyphensAndUnderscores)
{
    struct Case {
        const char* utf8;
        const char* expected_utf8;
    };
    // The space, the half-width katakana and the @ are converted, while 壁 is copied as a pair and
    // the underscore after it stays single.
    for (const Case& c : {Case{"A-1 b", "A-1\u3000b"}, Case{"AB12", "AB12"}, Case{"ｱ", "ア"},
                          Case{"a@b", "a＠b"}, Case{"壁_1", "壁_1"}}) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(tierbook::kanji_layer_name(platform::utf8_to_cp932(c.utf8), &lnf_host_wide),
                  platform::utf8_to_cp932(c.expected_utf8));
    }
    // A control byte is dropped.
    EXPECT_EQ(tierbook::kanji_layer_name(std::string("A\x01" "B"), &lnf_host_wide), "AB");
}

}  // namespace
