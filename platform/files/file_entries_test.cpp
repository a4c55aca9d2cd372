/*
 * Exercises the entry helpers and place_file_copy against real files, links and folders, each case
 * in a ScratchFolder of its own. Setup goes through direct system calls where a mode, link or FIFO
 * is needed, so the functions under test do not prepare their own evidence. The listing from
 * folder_entry_names also serves as the check that a failed copy leaves nothing behind.
 */
#include "platform/files/file_entries.h"

#include "platform/files/file_copies.h"
#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using test::ScratchFolder;
using test::make_dir;
using test::read_text;
using test::write_text;

// Keeps the set-id and sticky bits (07777), which entry_kind masks off, so that a copied set-id
// bit would show. A missing entry gives 0.
unsigned entries_mode_of(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
}

TEST(FileEntries, KindsAreOfTheEntryItselfAndListingsAreSortedWithoutDots)
{
    ScratchFolder dir;
    write_text(dir.path() + "b.txt", "b");
    ::chmod((dir.path() + "b.txt").c_str(), 0640);
    make_dir(dir.path() + "a");
    ASSERT_EQ(::symlink("b.txt", (dir.path() + "c").c_str()), 0);
    // A FIFO is neither file, folder nor link, which makes it the sample for kOther.
    ASSERT_EQ(::mkfifo((dir.path() + "d").c_str(), 0600), 0);

    unsigned mode = 0;
    EXPECT_EQ(entry_kind(dir.path() + "b.txt", &mode), EntryKind::kRegular);
    EXPECT_EQ(mode, 0640u);
    EXPECT_EQ(entry_kind(dir.path() + "a"), EntryKind::kFolder);
    EXPECT_EQ(entry_kind(dir.path() + "c"), EntryKind::kLink);  // not followed to b.txt
    EXPECT_EQ(entry_kind(dir.path() + "d"), EntryKind::kOther);
    EXPECT_EQ(entry_kind(dir.path() + "none"), EntryKind::kMissing);
    EXPECT_EQ(entry_kind(""), EntryKind::kMissing);

    std::vector<std::string> names;
    ASSERT_TRUE(folder_entry_names(dir.path(), names));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b.txt", "c", "d"}));
    // names still holds the four entries of the listing before, so the next check proves that a
    // failure clears it.
    EXPECT_FALSE(folder_entry_names(dir.path() + "none", names));
    EXPECT_TRUE(names.empty());
}

TEST(FileEntries, LinksKeepTheirTextAndNeverReplaceAFolder)
{
    ScratchFolder dir;
    write_text(dir.path() + "old", "x");
    ASSERT_TRUE(make_link("../somewhere/far", dir.path() + "old"));  // a file there is replaced
    std::string text;
    ASSERT_TRUE(read_link_text(dir.path() + "old", text));
    EXPECT_EQ(text, "../somewhere/far");
    // Texts longer than the first buffer.
    const std::string long_text(700, 'q');
    // 700 bytes overflow the buffers of 256 and 512, so the doubling runs twice before the text
    // fits.
    ASSERT_TRUE(make_link(long_text, dir.path() + "long"));
    ASSERT_TRUE(read_link_text(dir.path() + "long", text));
    EXPECT_EQ(text, long_text);

    make_dir(dir.path() + "folder");
    EXPECT_FALSE(make_link("x", dir.path() + "folder"));
    EXPECT_EQ(entry_kind(dir.path() + "folder"), EntryKind::kFolder);
    EXPECT_FALSE(read_link_text(dir.path() + "folder", text));
}

TEST(FileEntries, NewFoldersAreMadeOnceAndPrivateFoldersMustBeClosedToOthers)
{
    ScratchFolder dir;
    EXPECT_TRUE(make_new_folder(dir.path() + "n"));
    EXPECT_FALSE(make_new_folder(dir.path() + "n"));
    // Only the last component is made; a missing parent is not created on the way.
    EXPECT_FALSE(make_new_folder(dir.path() + "missing/n"));
    write_text(dir.path() + "n/f", "");
    // The file inside keeps the folder from being removed; after the unlink the same call
    // succeeds.
    EXPECT_FALSE(remove_empty_folder(dir.path() + "n"));
    ::unlink((dir.path() + "n/f").c_str());
    EXPECT_TRUE(remove_empty_folder(dir.path() + "n"));

    EXPECT_TRUE(private_user_folder(dir.path() + "p"));
    EXPECT_EQ(entries_mode_of(dir.path() + "p"), 0700u);
    make_dir(dir.path() + "open");
    ::chmod((dir.path() + "open").c_str(), 0755);
    EXPECT_FALSE(private_user_folder(dir.path() + "open"));
    // The link leads to "p", which has just passed, so the refusal can only come from the path
    // being a link.
    ASSERT_EQ(::symlink("p", (dir.path() + "link").c_str()), 0);
    EXPECT_FALSE(private_user_folder(dir.path() + "link"));
}

TEST(FileEntries, PlacedCopiesAppearWholeWithTheirModeOrNotAtAll)
{
    ScratchFolder dir;
    write_text(dir.path() + "src", "new bytes");
    ::chmod((dir.path() + "src").c_str(), 04751);
    write_text(dir.path() + "dst", "old");

    PlacedCopy keep;
    keep.keep_times = true;
    ASSERT_TRUE(place_file_copy(dir.path() + "src", dir.path() + "dst", keep));
    EXPECT_EQ(read_text(dir.path() + "dst"), "new bytes");
    // 04751 & 0777 is 0751, which already contains 0600, so adding the owner's bits changes
    // nothing here.
    EXPECT_EQ(entries_mode_of(dir.path() + "dst"), 0751u);  // owner read-write added, set-id dropped
    struct stat a {}, b {};
    ::stat((dir.path() + "src").c_str(), &a);
    ::stat((dir.path() + "dst").c_str(), &b);
    // Compares whole seconds only; the nanoseconds are not checked.
    EXPECT_EQ(a.st_mtim.tv_sec, b.st_mtim.tv_sec);

    PlacedCopy fixed;
    fixed.mode = 0644;
    ASSERT_TRUE(place_file_copy(dir.path() + "src", dir.path() + "plain", fixed));
    EXPECT_EQ(entries_mode_of(dir.path() + "plain"), 0644u);

    // A link at the source is refused when asked; a folder at the target
    // stays, and nothing is left beside it.
    ASSERT_EQ(::symlink("src", (dir.path() + "via").c_str()), 0);
    PlacedCopy strict;
    strict.source_link_refused = true;
    EXPECT_FALSE(place_file_copy(dir.path() + "via", dir.path() + "x", strict));
    // The same source and target succeed without the flag, so the refusal above came from the
    // link. The link is followed, and this call is what puts "x" in the final listing.
    EXPECT_TRUE(place_file_copy(dir.path() + "via", dir.path() + "x", PlacedCopy{}));
    make_dir(dir.path() + "taken");
    write_text(dir.path() + "taken/inside", "");
    // Here the copy is complete before the rename onto a folder fails, so this case reaches the
    // removal of a finished temporary file.
    EXPECT_FALSE(place_file_copy(dir.path() + "src", dir.path() + "taken", PlacedCopy{}));
    EXPECT_FALSE(place_file_copy(dir.path() + "none", dir.path() + "y", PlacedCopy{}));
    EXPECT_FALSE(place_file_copy(dir.path() + "src", dir.path() + "missing/y", PlacedCopy{}));
    std::vector<std::string> names;
    ASSERT_TRUE(folder_entry_names(dir.path(), names));
    // folder_entry_names leaves out only "." and "..", so a leftover temporary file, whose name
    // starts with a dot, would appear here. "y" must be absent as well.
    EXPECT_EQ(names, (std::vector<std::string>{"dst", "plain", "src", "taken", "via", "x"}));
}

}  // namespace
}  // namespace platform
