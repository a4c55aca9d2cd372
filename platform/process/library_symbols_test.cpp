/*
 * Checks own_symbol against a real loaded module: an export it defines is found, while names from
 * its dependencies, unknown names and empty or null names give null.
 */
#include "platform/process/library_symbols.h"

#include <gtest/gtest.h>

namespace {

TEST(OwnSymbol, OnlyWhatTheLibraryDefinesItself)
{
    platform::SharedLibrary library;
    ASSERT_TRUE(library.open(QV_PLATFORM_TEST_MODULE));
    EXPECT_NE(platform::own_symbol(library, "qv_test_module_answer"), nullptr);
    // Found through the libraries it depends on, so not its own.
    EXPECT_NE(library.symbol("malloc"), nullptr);
    EXPECT_EQ(platform::own_symbol(library, "malloc"), nullptr);
    EXPECT_EQ(platform::own_symbol(library, "system"), nullptr);
    EXPECT_EQ(platform::own_symbol(library, "no_such_export"), nullptr);
    EXPECT_EQ(platform::own_symbol(library, ""), nullptr);
    EXPECT_EQ(platform::own_symbol(library, nullptr), nullptr);
    library.close();
    // The name that resolved at the start now gives null, because own_symbol tests is_open before
    // it looks anything up.
    EXPECT_EQ(platform::own_symbol(library, "qv_test_module_answer"), nullptr);
}

}  // namespace
