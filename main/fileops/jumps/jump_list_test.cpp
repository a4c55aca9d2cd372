// The jump list on its own: the list file, registering, removing,
// swapping, duplicates, sorting and the editor's list operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/fileops/jumps/jump_editor.h"
#include "main/fileops/jumps/jump_list.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

// A list of entries "A:\d\<name>" with the given names; current 0.
JumpList make_list(const std::vector<std::string>& names)
{
    JumpList list;
    for (const std::string& n : names) {
        ++list.count;
        jump_list_set_entry(list, "A:\\d\\" + n, list.count - 1);
    }
    return list;
}

std::vector<std::string> names_of(const JumpList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count; ++i) out.push_back(list.entries[i].name);
    return out;
}

// With last_complete false the final entry lacks its third line, so n entries give 3n - 1 lines.
std::string numbered_entries(int n, bool last_complete = true)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += "C:\\work\\\r\nplan" + std::to_string(i) + ".gyw\r\n";
        if (i + 1 < n || last_complete) text += "0,,\r\n";
    }
    return text;
}

TEST(JumpListFile, WritesThreeCrLfLinesPerEntryAndReadsThemBack)
{
    JumpList list;
    list.count = 2;
    list.entries[0] = {"C:\\work\\", "plan.gyw", 1, "2024/03/05#09:07:01", "2024/03/06#10:00:00"};
    // A folder with a CP932 trail byte 0x5C ("表") and no stamps.
    list.entries[1] = {"C:\\\x95\x5C\\", "a.GYP", 0, "", ""};
    // Neither current nor page appears in the golden text; the file holds entries only.
    list.current = 1;
    list.page = 7;
    const std::string golden =
        "C:\\work\\\r\nplan.gyw\r\n1,2024/03/05#09:07:01,2024/03/06#10:00:00\r\n"
        "C:\\\x95\x5C\\\r\na.GYP\r\n0,,\r\n";
    EXPECT_EQ(jump_list_to_text(list), golden);

    platform::test::ScratchFolder dir;
    const std::string path = platform::to_stored_path(dir / "start.tvj");
    ASSERT_EQ(jump_list_write(list, path), 1);
    EXPECT_EQ(platform::test::read_text(dir / "start.tvj"), golden);

    JumpList back;
    // Starts away from 0 so that the check below proves reading resets it.
    back.current = 5;
    ASSERT_EQ(jump_list_read(back, path), 1);
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.current, 0);
    EXPECT_EQ(back.page, 0);
    EXPECT_EQ(jump_list_to_text(back), golden);
    EXPECT_EQ(back.entries[0].fix, 1);
    // The trail byte 0x5C and the real backslash after it must both survive the round trip.
    EXPECT_EQ(back.entries[1].folder, "C:\\\x95\x5C\\");
}

TEST(JumpListFile, ReadsAtMostAThousandAndDropsAnIncompleteLastEntry)
{
    JumpList list;
    jump_list_from_text(list, numbered_entries(1200));
    // Reading stops at the capacity, so plan1000 to plan1199 are left out.
    EXPECT_EQ(list.count, 1000);
    EXPECT_EQ(list.entries[999].name, "plan999.gyw");

    jump_list_from_text(list, numbered_entries(3, false));
    // Eight lines make two full entries; the third has only a folder and a name. The thousand
    // entries read before are gone, as each read replaces the list.
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"plan0.gyw", "plan1.gyw"}));

    // Lines ending in LF alone read the same; a long line is read in pieces.
    jump_list_from_text(list, "C:\\a\\\nx.gyw\n1,s,o\n" + std::string(600, 'q') + "\n");
    // The 600 letters and their line end are 601 bytes, read as pieces of 511 and 90. With the
    // first three lines that makes five, one short of a second entry.
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].fix, 1);
    EXPECT_EQ(list.entries[0].save_time, "s");
    EXPECT_EQ(list.entries[0].open_time, "o");
}

TEST(JumpListFile, AMissingFileLeavesTheListAsItWas)
{
    // One entry is there beforehand, so a read that cleared the list before failing would show.
    JumpList list = make_list({"a.gyw"});
    platform::test::ScratchFolder dir;
    EXPECT_EQ(jump_list_read(list, platform::to_stored_path(dir / "none.tvj")), 0);
    EXPECT_EQ(list.count, 1);
    // The folder no/such doesn't exist, so the file can't be made.
    EXPECT_EQ(jump_list_write(list, platform::to_stored_path(dir / "no/such/x.tvj")), 0);
}

TEST(JumpListRegister, PlacesEntriesAsAsked)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        int current;
        int fix_at;  // -1 none
        std::string path;
        int placement;
        int expected_index;
        std::vector<std::string> expected;
    };
    // In the fifth case d is taken out, appended to a, b, c and swapped with slot 1, giving a, d,
    // c, b: b goes to the end instead of moving up by one. The two refusing cases return the index
    // the entry already had. The fourth finds c by a path in other case and leaves the stored name
    // alone.
    const Case cases[] = {
        {"new, in place: appended", {"a", "b", "c"}, 0, -1, "A:\\d\\n", 0, 3, {"a", "b", "c", "n"}},
        {"new, after current", {"a", "b", "c"}, 0, -1, "A:\\d\\n", 1, 1, {"a", "n", "c", "b"}},
        {"new, current is last", {"a", "b"}, 1, -1, "A:\\d\\n", 1, 2, {"a", "b", "n"}},
        {"known, in place: stays", {"a", "b", "c"}, 0, -1, "a:\\D\\C", 0, 2, {"a", "b", "c"}},
        {"known, moves after current", {"a", "b", "c", "d"}, 0, -1, "A:\\d\\d", 1, 1, {"a", "d", "c", "b"}},
        {"FIX entry keeps its place", {"a", "b", "c", "d"}, 0, 3, "A:\\d\\d", 1, 3, {"a", "b", "c", "d"}},
        {"the current entry refuses removal", {"a", "b", "c"}, 1, -1, "A:\\d\\b", 1, 1, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since registering changes the list.
        JumpList list = make_list(c.names);
        list.current = c.current;
        if (c.fix_at >= 0) list.entries[c.fix_at].fix = 1;
        EXPECT_EQ(jump_list_register(list, c.path, c.placement, 0), c.expected_index) << c.what;
        EXPECT_EQ(names_of(list), c.expected) << c.what;
    }
}

TEST(JumpListRegister, StampsTheOpenOrTheSaveTime)
{
    JumpList list = make_list({"a.gyw"});
    ASSERT_EQ(jump_list_register(list, "A:\\d\\a.gyw", 0, 1), 0);
    const std::string& saved = list.entries[0].save_time;
    // Ten characters of date, the # at index 10 and eight of time; the first colon follows the
    // hour at 13.
    ASSERT_EQ(saved.size(), 19u);
    EXPECT_EQ(saved[4], '/');
    EXPECT_EQ(saved[10], '#');
    EXPECT_EQ(saved[13], ':');
    EXPECT_TRUE(list.entries[0].open_time.empty());
    ASSERT_EQ(jump_list_register(list, "A:\\d\\a.gyw", 0, 0), 0);
    EXPECT_EQ(list.entries[0].open_time.size(), 19u);
    // A FIX entry asked to move gets no new stamp.
    list.entries[0].fix = 1;
    list.entries[0].open_time.clear();
    list.count = 2;
    jump_list_set_entry(list, "A:\\d\\b.gyw", 1);
    // Current moves to b, so that only the FIX mark can be what keeps a from being moved.
    list.current = 1;
    EXPECT_EQ(jump_list_register(list, "A:\\d\\a.gyw", 1, 0), 0);
    EXPECT_TRUE(list.entries[0].open_time.empty());
}

TEST(JumpListRegister, AFullListDropsItsOldestFreeEntryOrRefuses)
{
    JumpList list;
    jump_list_from_text(list, numbered_entries(1000));
    for (int i = 0; i < 1000; ++i) list.entries[i].open_time = "2024/01/01#00:00:01";
    // An empty stamp would make this the first to go if the current entry weren't passed over.
    list.entries[0].open_time.clear();  // current, never stamped
    list.entries[1].fix = 1;
    list.entries[2].open_time = "2023/12/31#23:59:59";  // the oldest free one
    list.current = 0;
    const int index = jump_list_register(list, "C:\\work\\new.gyw", 0, 0);
    EXPECT_EQ(list.count, 1000);
    // plan2 is dropped and everything behind it moves down, so plan3 lands in slot 2 and the new
    // entry takes the freed slot 999.
    EXPECT_EQ(index, 999);
    EXPECT_EQ(list.entries[999].name, "new.gyw");
    EXPECT_EQ(list.entries[2].name, "plan3.gyw");
    EXPECT_EQ(list.entries[1].name, "plan1.gyw");

    // Entry 0 is current and all others are now FIX, so nothing can make room and the list stays
    // as it was.
    for (int i = 1; i < 1000; ++i) list.entries[i].fix = 1;
    EXPECT_EQ(jump_list_register(list, "C:\\work\\other.gyw", 0, 0), -1);
    EXPECT_EQ(list.count, 1000);
}

TEST(JumpListEntries, RemovalAndSwapsKeepCurrentOnItsDrawing)
{
    JumpList list = make_list({"a", "b", "c", "d"});
    list.current = 2;
    // Taking out a moves c from slot 2 to slot 1, and current goes with it.
    EXPECT_EQ(jump_list_remove_entry(list, 0), 1);
    EXPECT_EQ(list.current, 1);
    EXPECT_EQ(list.entries[list.current].name, "c");
    EXPECT_EQ(list.entries[3].name, "");  // the vacated place is cleared
    EXPECT_EQ(jump_list_remove_entry(list, 1), 0);   // current
    EXPECT_EQ(jump_list_remove_entry(list, 3), 0);   // beyond
    EXPECT_EQ(jump_list_remove_entry(list, -1), 0);
    list.entries[2].fix = 1;
    EXPECT_EQ(jump_list_remove_entry(list, 2), 0);   // FIX
    // c and d change places; the FIX mark travels with d to slot 1 and current with c to slot 2.
    EXPECT_EQ(jump_list_swap_entries(list, 1, 2), 1);
    EXPECT_EQ(list.current, 2);
    EXPECT_EQ(list.entries[2].name, "c");
    EXPECT_EQ(list.entries[1].fix, 1);
    EXPECT_EQ(jump_list_swap_entries(list, 1, 1), 0);
    // Count is 3 here, so index 3 is just past the last entry.
    EXPECT_EQ(jump_list_swap_entries(list, 1, 3), 0);
}

TEST(JumpListEntries, DuplicatesGoExceptCurrentAndFix)
{
    JumpList list = make_list({"a", "A", "b", "a", "a", "b", "c"});
    list.current = 3;      // a repeat that is current stays
    list.entries[5].fix = 1;  // so does a FIX repeat
    // A goes first, lowering current to 2; then the a behind the current one goes. The current a
    // and the FIX b refuse removal, so each stays beside its earlier twin.
    jump_list_remove_duplicates(list);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"a", "b", "a", "b", "c"}));
    EXPECT_EQ(list.current, 2);
}

TEST(JumpListEditor, SortingTwiceReversesAndCurrentFollows)
{
    // The capital D would come before the small letters in plain byte order; sorting it last shows
    // that case is ignored.
    JumpList list = make_list({"b", "D", "a", "c"});
    list.current = 1;
    int direction = 0;
    jump_editor_sort(list, 0, direction);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"a", "b", "c", "D"}));
    EXPECT_EQ(list.entries[list.current].name, "D");
    // The direction is flipped by each sort, which is why the same call made again reverses the
    // order.
    EXPECT_EQ(direction, 1);
    jump_editor_sort(list, 0, direction);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"D", "c", "b", "a"}));
    EXPECT_EQ(list.entries[list.current].name, "D");
    EXPECT_EQ(direction, 0);
}

TEST(JumpListEditor, PagesWrapAtTheCapacity)
{
    EXPECT_EQ(jump_editor_entry_of_row(0, 0), 0);
    // A page has ten rows, so page 99 starts at 990.
    EXPECT_EQ(jump_editor_entry_of_row(99, 0), 990);
    EXPECT_EQ(jump_editor_entry_of_row(99, 9), 999);
    // Page 100, row 3 would be entry 1003, which wraps round to 3.
    EXPECT_EQ(jump_editor_entry_of_row(100, 3), 3);
}

TEST(JumpListEditor, DeletingAllKeepsFixEntriesAndCurrent)
{
    JumpList list = make_list({"a", "b", "c", "d", "e"});
    list.current = 3;
    list.entries[1].fix = 1;
    jump_editor_delete_unfixed(list);
    // a, c and e go. b stays for its FIX mark and d for being current, whose index falls from 3 to
    // 1.
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(list.entries[list.current].name, "d");
}

TEST(JumpListEditor, RightClickSwapsWithTheSelectedOrOffersRemoval)
{
    JumpList list = make_list({"a", "b", "c"});
    list.current = 0;
    int selected = 0;
    // Slots 0 and 2 trade places; both the selection and current follow a to slot 2. The result 1
    // stands for a swap, 0 for a refusal and 2 for removal to be offered.
    EXPECT_EQ(jump_editor_right_click(list, selected, 2), 1);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(list.entries[list.current].name, "a");
    // On the selected entry itself: current refuses, FIX refuses, others ask.
    EXPECT_EQ(jump_editor_right_click(list, selected, 2), 0);
    // b in slot 1 is selected but not current, so its FIX mark alone decides between the two
    // results below.
    selected = 1;
    list.entries[1].fix = 1;
    EXPECT_EQ(jump_editor_right_click(list, selected, 1), 0);
    list.entries[1].fix = 0;
    EXPECT_EQ(jump_editor_right_click(list, selected, 1), 2);
}

}  // namespace
