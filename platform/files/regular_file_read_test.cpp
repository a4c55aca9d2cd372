/*
 * Checks the reading functions on ordinary files, links, folders, pipes and devices, then on the
 * size limit and on files longer than one 65536-byte chunk. The buffer usually holds old text
 * before a call, so a result that was not cleared or replaced shows up.
 */
#include "platform/files/regular_file_read.h"

#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

TEST(RegularFileRead, OnlyOrdinaryFilesAreRead)
{
    test::ScratchFolder folder;
    test::write_text(folder / "plan.dxf", "0\nEOF\n");
    test::make_dir(folder / "folder.dxf");
    ASSERT_EQ(::mkfifo((folder / "pipe.dxf").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (folder / "zero.dxf").c_str()), 0);
    ASSERT_EQ(::symlink("plan.dxf", (folder / "link.dxf").c_str()), 0);

    // Each row is read whole and as a prefix, and both must give the same status. The row below
    // plan.dxf fails with ENOTDIR, which counts as missing just as ENOENT does.
    struct Case {
        const char* name;
        FileReadStatus status;
        const char* bytes;
    } cases[] = {
        {"plan.dxf", FileReadStatus::kOk, "0\nEOF\n"},
        {"link.dxf", FileReadStatus::kOk, "0\nEOF\n"},
        {"missing.dxf", FileReadStatus::kMissing, ""},
        {"plan.dxf/below", FileReadStatus::kMissing, ""},
        {"folder.dxf", FileReadStatus::kDirectory, ""},
        // Neither waits for a writer nor reads for ever.
        {"pipe.dxf", FileReadStatus::kNotRegular, ""},
        {"zero.dxf", FileReadStatus::kNotRegular, ""},
    };
    for (const Case& c : cases) {
        std::string bytes = "stale";
        EXPECT_EQ(read_regular_file(folder / c.name, 1 << 20, bytes), c.status) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
        bytes = "stale";
        EXPECT_EQ(read_regular_file_prefix(folder / c.name, 3, bytes), c.status) << c.name;
        // The prefix of plan.dxf is its first three bytes, "0\nE"; for the refused names the
        // expected text is empty and substr(0, 3) of it is empty too.
        EXPECT_EQ(bytes, std::string(c.bytes).substr(0, 3)) << c.name;
    }
    std::string bytes;
    EXPECT_EQ(read_regular_file("/dev/urandom", 1 << 20, bytes), FileReadStatus::kNotRegular);
}

TEST(RegularFileRead, SizeLimit)
{
    test::ScratchFolder folder;
    test::write_text(folder / "ten", "0123456789");
    std::string bytes;
    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
    EXPECT_EQ(read_regular_file(folder / "ten", 10, bytes), FileReadStatus::kOk);
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(read_regular_file(folder / "ten", 9, bytes), FileReadStatus::kTooLarge);
    EXPECT_TRUE(bytes.empty());
    // A count beyond the end is no error for a prefix; it is cut down to the file's ten bytes.
    EXPECT_EQ(read_regular_file_prefix(folder / "ten", 100, bytes), FileReadStatus::kOk);
    EXPECT_EQ(bytes, "0123456789");
}

// Files larger than one read's buffer, whole and in part, with the bytes
// at every place of their own (a piece read twice or left out shows).
TEST(RegularFileRead, LargeFilesReadWholeAndInPart)
{
    test::ScratchFolder folder;
    std::string large;
    for (std::size_t i = 0; large.size() < (std::size_t{3} << 16) + 5; ++i) large += std::to_string(i) + ",";
    test::write_text(folder / "large.dxf", large);
    std::string bytes = "stale";
    EXPECT_EQ(read_regular_file(folder / "large.dxf", 1 << 20, bytes), FileReadStatus::kOk);
    EXPECT_TRUE(bytes == large);
    // The counts sit around the chunk size. 65536 is read straight into the string, 65537 goes
    // through the chunk with a last step of one byte, and 131075 takes two full steps and one of
    // three. The last count exceeds the file by one and is cut to its size.
    for (const std::size_t count : {std::size_t{1} << 16, (std::size_t{1} << 16) + 1, (std::size_t{2} << 16) + 3,
                                    large.size(), large.size() + 1}) {
        bytes = "stale";
        EXPECT_EQ(read_regular_file_prefix(folder / "large.dxf", count, bytes), FileReadStatus::kOk) << count;
        EXPECT_TRUE(bytes == large.substr(0, count)) << count;
    }
    EXPECT_EQ(read_regular_file(folder / "large.dxf", large.size() - 1, bytes), FileReadStatus::kTooLarge);
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace platform
