/*
 * Checks the lookups that work without an Xval or an open settings cache: the names, sizes and
 * default strings of the entries.
 */
#include "main/host/settings/key_tables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(KeyTables, NamesKeepTheirPaddingBlanks)
{
    // The number takes three places here, so 5 is preceded by two blanks and 248 by none. A lost
    // blank would make the stored entry unfindable.
    EXPECT_EQ(host_key_name(KEYS_CHAR, 5), "KeyCode  5");
    EXPECT_EQ(host_key_name(KEYS_CHAR, 248), "KeyCode248");
    EXPECT_EQ(host_key_name(KEYS_FUNCTION, 3), "FuncCode 3");
    EXPECT_EQ(host_key_name(KEYS_CTRL, 65), "CTRLCode 65");
    EXPECT_EQ(host_key_name(KEYS_GROUP, 19), "GuncCode19");
    EXPECT_EQ(host_key_name(KEYS_WHEEL, 0), "IntelliCode 0");
}

TEST(KeyTables, SizesAndDefaults)
{
    EXPECT_EQ(host_key_table_size(KEYS_CHAR), 256);
    EXPECT_EQ(host_key_table_size(KEYS_FUNCTION), 16);
    EXPECT_EQ(host_key_table_size(KEYS_CTRL), 256);
    EXPECT_EQ(host_key_table_size(KEYS_GROUP), 20);
    EXPECT_EQ(host_key_table_size(KEYS_WHEEL), 16);
    EXPECT_STREQ(host_key_default(KEYS_CHAR, 1), "J25_");
    EXPECT_STREQ(host_key_default(KEYS_CHAR, 249), "J176_");
    // Entries without a default give an empty text, never null; the same is checked for Ctrl code
    // 100 and for wheel entry 3, the first after the three defaults.
    EXPECT_STREQ(host_key_default(KEYS_CHAR, 2), "");
    EXPECT_STREQ(host_key_default(KEYS_FUNCTION, 5), "M12_");
    EXPECT_STREQ(host_key_default(KEYS_FUNCTION, 14), "L*_G*_");
    EXPECT_STREQ(host_key_default(KEYS_CTRL, 83), "J258_");
    EXPECT_STREQ(host_key_default(KEYS_CTRL, 226), "J16_");
    EXPECT_STREQ(host_key_default(KEYS_CTRL, 100), "");
    EXPECT_STREQ(host_key_default(KEYS_GROUP, 7), "_");
    EXPECT_STREQ(host_key_default(KEYS_WHEEL, 2), "DRAGVIEW_");
    EXPECT_STREQ(host_key_default(KEYS_WHEEL, 3), "");
}

TEST(KeyTables, NoDefaultFunctionKeyStartsWithTheLayerInvertingShortcut)
{
    // A typed "Q" with an empty command text inverts the shown layers.
    for (int n = 0; n < 16; ++n) EXPECT_NE(host_key_default(KEYS_FUNCTION, n)[0], 'Q') << n;
    // For these two the loop above reads the terminating zero as first character, so their
    // emptiness is checked on its own.
    EXPECT_STREQ(host_key_default(KEYS_FUNCTION, 11), "");
    EXPECT_STREQ(host_key_default(KEYS_FUNCTION, 13), "");
}

}  // namespace
