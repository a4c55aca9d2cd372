/*
 * Checks the path, attribute, delete and text parameter services against a temporary host
 * installation. Calls go through the callback table, so the tests cover the slot wiring as well as
 * the functions behind it; the text parameter hooks are reached through the host's neighbour table
 * instead. Each test gets its own fixture with the host state and current drawing looked up after
 * start-up.
 */
#include "main/shell/services/attribute_services.h"

#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_test_support.h"
#include "main/host/table/xproc_fill.h"
#include "main/shell/services/services_slots.h"
#include "main/shell/texts/text_param_set.h"

namespace {

class ShellSmallServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The filler has to be registered before start, because start-up already uses the table to
        // make the host's text parameter sets.
        host_add_table_filler(services_fill_callback_slots);
        ASSERT_EQ(install.start(), 1);
        x = host_xval();
        z = host_current_drawing();
    }
    void TearDown() override
    {
        // The host stops while its filler is still registered; removing the filler afterwards
        // keeps it out of later installations.
        install.stop();
        host_remove_table_filler(services_fill_callback_slots);
    }
    host_test::TempInstall install;
    Xval* x = nullptr;
    ZumenRecord* z = nullptr;
};

// The cases cover mixed case, longer words that begin with a known keyword, an unknown keyword, a
// missing extension and null for either argument.
TEST_F(ShellSmallServices, PathPartsByKeyword)
{
    struct Case {
        const char* keyword;
        const char* path;
        const char* part;
    } cases[] = {
        {"Ext", "C:\\work\\a\\b.gyw", ".gyw"}, {"x", "C:\\work\\a\\b.gyw", ""},
        {"DRIVE", "C:\\work\\a\\b.gyw", "C:"}, {"dir", "C:\\work\\a\\b.gyw", "\\work\\a\\"},
        {"file", "C:\\work\\a\\b.gyw", "b"}, {"Name", "C:\\work\\a\\b.gyw", "b"},
        {"d", "C:\\work\\a\\b.gyw", ""},  // neither drive nor folder
        {"e", "noext", ""}, {nullptr, "C:\\a.gyw", ""}, {"e", nullptr, ""},
    };
    for (const Case& c : cases) {
        // An earlier result never shows through.
        x->path_part_text = host_string_assign(x->path_part_text, "stale", nullptr, 0);
        const char* got = host_xproc()->host_path_part(c.keyword, c.path);
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got, c.part) << (c.keyword ? c.keyword : "null") << " " << (c.path ? c.path : "null");
        // Pointer equality shows that the caller receives the host's own string and not a copy.
        EXPECT_EQ(got, x->path_part_text);
    }
}

TEST_F(ShellSmallServices, LongPartsAreCutAtWholeCharacters)
{
    // A folder of 600 bytes of double-byte characters, one byte off.
    std::string folder = "\\x";
    while (folder.size() < 600) folder += "\x88\x9f";  // a double-byte character
    const std::string path = "C:" + folder + "\\" + std::string(700, 'n') + ".gyw";
    const std::string dir = host_xproc()->host_path_part("di", path.c_str());
    EXPECT_LE(dir.size(), 511u);
    // An odd length would mean half a character at the end; the longest length that passes is 510.
    EXPECT_EQ(dir.size() % 2, 0u);  // "\x" then whole characters
    EXPECT_EQ(dir.compare(0, dir.size(), folder, 0, dir.size()), 0);
    // The name is single-byte text, so here the full 511 bytes are used.
    EXPECT_EQ(std::string(host_xproc()->host_path_part("n", path.c_str())), std::string(511, 'n'));

    char head[512], name[512];
    ASSERT_EQ(host_xproc()->host_split_path(path.c_str(), head, name), 1);
    EXPECT_LE(std::string(head).size(), 511u);
    // The drive takes two bytes of the joined result, so the folder has to give way at the limit.
    EXPECT_EQ(std::string(head).compare(0, 2, "C:"), 0);
    // The 511 bytes of the name already fill the buffer, leaving no room for ".gyw".
    EXPECT_EQ(std::string(name).size(), 511u);
    // Reusing the buffers shows that a short result is terminated properly over the long one
    // before it.
    ASSERT_EQ(host_xproc()->host_split_path("D:\\f\\g.txt", head, name), 1);
    EXPECT_STREQ(head, "D:\\f\\");
    EXPECT_STREQ(name, "g.txt");
    EXPECT_EQ(host_xproc()->host_split_path(nullptr, head, name), 0);
    EXPECT_EQ(host_xproc()->host_split_path("a", nullptr, name), 0);
}

// Two pushes are undone by two pops in reverse order, mixing the plain calls with the general one
// to show that they share one stack.
TEST_F(ShellSmallServices, ActiveAttributesPushAndPop)
{
    auto active = [this] {
        return std::to_string(z->active_layer) + "/" + std::to_string(z->active_group) + "/" +
               std::to_string(z->active_color) + "/" + std::to_string(z->active_style);
    };
    z->active_layer = 3;
    z->active_group = 4;
    z->active_color = 5;
    z->active_style = 6;
    Xproc* t = host_xproc();
    t->push_active_attributes();
    // A plain push saves the values but leaves the active ones as they were.
    EXPECT_EQ(active(), "3/4/5/6");
    // This change comes after the first push, so it belongs to the state the second push saves:
    // 9/4/5/6.
    z->active_layer = 9;
    t->push_pop_attributes(nullptr, 1, 20, -1, 2, -1);  // push, then layer 20 and colour 2
    // Group 4 and style 6 stay because -1 was passed for them.
    EXPECT_EQ(active(), "20/4/2/6");
    t->pop_active_attributes();
    EXPECT_EQ(active(), "9/4/5/6");
    t->push_pop_attributes(z, -1, -1, -1, -1, -1);
    EXPECT_EQ(active(), "3/4/5/6");
}

TEST_F(ShellSmallServices, DeletingAPrimitiveClearsItsSlots)
{
    const int line = xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 10, 1, 1, 1, 1);
    const int arc = xtov_set_arc(z, nullptr, 0, 0, 50, 50, 10, 0, 90, 1, 1, 1, 1);
    Xproc* t = host_xproc();
    // The result counts slots, not primitives: this one arc occupies two.
    EXPECT_EQ(t->delete_primitive_current(arc), 2);
    EXPECT_EQ(t->delete_primitive_current(arc), 0);  // already free
    EXPECT_EQ(t->delete_primitive_current(-1), 0);
    // Indexes below and far above the list are refused with 0, just like a slot that is already
    // free.
    EXPECT_EQ(t->delete_primitive_current(1 << 30), 0);
    const std::string dump = drawing_dump(z);
    // The line must survive, which shows that deleting the arc touched only its own slots.
    EXPECT_NE(dump.find("(0,0)-(10,10)"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("arc"), std::string::npos) << dump;
    (void)line;
}

TEST_F(ShellSmallServices, TextParameterSetsAreZeroFilledAndOwnTheirTexts)
{
    Xproc* t = host_xproc();
    // Start-up made the host's two sets through the table.
    ASSERT_NE(x->text_params, nullptr);
    ASSERT_NE(x->text_params2, nullptr);
    TextParamSet* set = t->textparam_new(nullptr);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->layer, 0);
    EXPECT_EQ(set->set_string, nullptr);
    EXPECT_EQ(set->hreal, 0.0);
    set->set_string = host_string_assign(nullptr, "abc", nullptr, 0);
    set->title_text = host_string_assign(nullptr, "font", nullptr, 0);
    set->hzumen = 300;
    set->unit = 2;
    set->maru_type = 1;
    HostTextParamValues v{};
    // This check has to precede the install call below, since it shows that filling the callback
    // table leaves the hooks unset.
    ASSERT_EQ(host_neighbours().textparam_values, nullptr);  // not installed by the table
    services_install_hooks();
    ASSERT_EQ(host_neighbours().textparam_values(set, &v), 1);
    EXPECT_EQ(v.height, 300);
    EXPECT_STREQ(v.text, "abc");
    // A null set is reported as 0 by the hook.
    EXPECT_EQ(host_neighbours().textparam_values(nullptr, &v), 0);
    host_neighbours().textparam_clear_unit_maru(set);
    EXPECT_EQ(set->unit, 0);
    EXPECT_EQ(set->maru_type, 0);
    // A new set frees the old one with its strings (the sanitizer checks).
    set = t->textparam_new(set);
    EXPECT_EQ(set->set_string, nullptr);
    // Freeing returns null, so a caller can assign the result back to its pointer.
    EXPECT_EQ(t->textparam_free(set), nullptr);
    EXPECT_EQ(t->textparam_free(nullptr), nullptr);
}

}  // namespace
