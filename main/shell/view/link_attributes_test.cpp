#include "main/shell/view/link_attributes.h"

#include <gtest/gtest.h>

#include "main/shell/view/shell_test_support.h"

namespace {

int g_set[9];

TEST(LinkAttributes, RequestsGoToTheDrawingLibrarysLinkServices)
{
    shell_test::ViewHost host;
    ASSERT_TRUE(host.ok);
    Xproc* t = host_xproc();
    t->xtov_get_link_attribute = nullptr;
    t->xtov_set_link_attribute = nullptr;
    int link = -1;
    EXPECT_EQ(link_attribute_get(host.z(), 3, &link, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(link, -1);
    EXPECT_EQ(link_attribute_set(host.z(), 3, 1, 2, 3, 4, 5, 6, 7), 0);

    t->xtov_get_link_attribute = [](ZumenRecord*, int index, int* l, int* n, int*, int*, int*, int*,
                                    int* d) {
        *l = index * 10;
        *n = 1;
        *d = 2;
        return 1;
    };
    t->xtov_set_link_attribute = [](ZumenRecord*, int index, int l, int n, int g, int p, int r, int u,
                                    int d) {
        const int v[9] = {0, index, l, n, g, p, r, u, d};
        for (int i = 0; i < 9; ++i) g_set[i] = v[i];
        return 1;
    };
    int numeric = 0, grouping = 0, padding = 0, rounding = 0, unit = 0, decimals = 0;
    EXPECT_EQ(link_attribute_get(host.z(), 3, &link, &numeric, &grouping, &padding, &rounding, &unit,
                                 &decimals),
              1);
    EXPECT_EQ(link, 30);
    EXPECT_EQ(decimals, 2);
    EXPECT_EQ(link_attribute_set(host.z(), 4, 1, 2, 3, 4, 5, 6, 7), 1);
    EXPECT_EQ(g_set[1], 4);
    EXPECT_EQ(g_set[8], 7);
}

}  // namespace
