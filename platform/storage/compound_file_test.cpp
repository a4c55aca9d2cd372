/*
 * Tests CompoundFile through real files: streams set in memory, committed, and read back by a
 * fresh open. It also covers storages without a path, the error numbers reported for paths that
 * cannot be opened or written, and damaged files, one of which is made by patching directory links
 * in an encoded image.
 */
#include "platform/storage/compound_file.h"

#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

using test::ScratchFolder;
using test::read_text;
using test::write_text;

TEST(CompoundFile, StreamsRoundTripThroughAFile)
{
    ScratchFolder dir;
    const std::string path = dir / "plan.gyz";
    std::string big(300000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    {
        auto file = CompoundFile::create(path);
        file->set_stream("Contents", big);
        file->set_stream("\005SummaryInformation", "small");
        file->set_stream("Empty", "");
        EXPECT_FALSE(file->is_temporary());
        ASSERT_TRUE(file->commit());
    }
    EXPECT_TRUE(CompoundFile::is_compound_file(path));
    int error = 0;
    auto back = CompoundFile::open(path, &error);
    ASSERT_TRUE(back) << error;
    // Names come back in byte order, not in the order they were set, so the one starting with byte
    // 5 is first.
    EXPECT_EQ(back->stream_names(), (std::vector<std::string>{"\005SummaryInformation", "Contents", "Empty"}));
    ASSERT_NE(back->stream("Contents"), nullptr);
    EXPECT_EQ(*back->stream("Contents"), big);
    EXPECT_EQ(*back->stream("\005SummaryInformation"), "small");
    // An empty stream exists and gives an empty string, while a name that was never set gives a
    // null pointer.
    EXPECT_EQ(*back->stream("Empty"), "");
    EXPECT_EQ(back->stream("Missing"), nullptr);

    // Changes reach the file only on commit.
    back->remove_stream("Contents");
    // Opened while back still holds its uncommitted removal, so this reads what is on disk.
    auto again = CompoundFile::open(path);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->has_stream("Contents"));
}

TEST(CompoundFile, TemporaryStoragesAndRefusals)
{
    ScratchFolder dir;
    auto temp = CompoundFile::create("");
    EXPECT_TRUE(temp->is_temporary());
    temp->set_stream("Contents", "x");
    // With no path there is nothing to write to, yet the commit succeeds; encode is the way to get
    // at the bytes.
    EXPECT_TRUE(temp->commit());
    std::string bytes;
    ASSERT_TRUE(temp->encode(bytes));
    EXPECT_EQ(bytes.substr(0, 4), "\xD0\xCF\x11\xE0");

    write_text(dir / "flat.gyz", "TOVCAD for Windows");
    struct Case {
        std::string path;
        int error;
    };
    // The device has no end, so it must be refused for not being a regular file rather than read
    // through.
    const Case cases[] = {
        {dir / "missing.gyz", ENOENT}, {dir.path(), EISDIR}, {dir / "flat.gyz", EINVAL}, {"/dev/zero", EINVAL},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that a number left by the case before cannot pass for this
        // one.
        int error = 0;
        EXPECT_FALSE(CompoundFile::open(c.path, &error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    EXPECT_FALSE(CompoundFile::is_compound_file(dir / "flat.gyz"));
    // A damaged file with the signature.
    write_text(dir / "bad.gyz", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\xFF'));
    int error = 0;
    EXPECT_FALSE(CompoundFile::open(dir / "bad.gyz", &error));
    EXPECT_EQ(error, EINVAL);

    // A commit that cannot write says why.
    auto file = CompoundFile::create(dir / "no/folder.gyz");
    EXPECT_FALSE(file->commit(&error));
    EXPECT_EQ(error, ENOENT);
}

// A damaged file whose root entry has sibling links (the format allows
// none there) to entries of its tree: the streams below the root are read
// as the tree gives them, and nothing reached beside the root is kept.
TEST(CompoundFile, SiblingLinksOfTheRootAreNotFollowed)
{
    ScratchFolder dir;
    auto made = CompoundFile::create("");
    made->set_stream("SecureContents", "abc");
    made->set_stream("Other", "de");
    std::string bytes;
    ASSERT_TRUE(made->encode(bytes));
    // Reads a little-endian number from the undamaged image, whatever the machine's byte order.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
        return v;
    };
    // The head has the first directory sector at 0x30 and the sector size as a power of two at
    // 0x1E. With a shift of 9, directory sector 3 would start at (3 + 1) << 9 = 2048, and the root
    // is its first entry.
    const std::size_t root = (static_cast<std::size_t>(u32(0x30)) + 1) << bytes[0x1E];
    const std::uint32_t child = u32(root + 0x4C);
    // Three entries are in use, the root and two streams. A link that leads nowhere is FFFFFFFF,
    // which this stops before it is used as an index.
    ASSERT_LT(child, 8u);
    // Shorter names go first, so the child is the stream Other and this is the index of
    // SecureContents, despite the variable's name.
    const std::uint32_t other = u32(root + 128 * child + 0x48);  // the child's right sibling
    ASSERT_LT(other, 8u);
    struct Case {
        const char* what;
        std::size_t link;
        std::uint32_t entry;
    };
    for (const Case& c : {Case{"left to the child", 0x44, child}, Case{"right to the child's sibling", 0x48, other}}) {
        SCOPED_TRACE(c.what);
        std::string damaged = bytes;
        // Overwrites one link of the root, low byte first. Each case starts from a new copy, so
        // only one link is wrong at a time.
        for (int k = 0; k < 4; ++k) damaged[root + c.link + static_cast<std::size_t>(k)] = static_cast<char>(c.entry >> (8 * k));
        write_text(dir / "siblings.gyz", damaged);
        auto back = CompoundFile::open(dir / "siblings.gyz");
        ASSERT_TRUE(back);
        // A reader that followed the link would reach a stream a second time beside the root; the
        // list must hold each name once.
        EXPECT_EQ(back->stream_names(), (std::vector<std::string>{"Other", "SecureContents"}));
        ASSERT_NE(back->stream("SecureContents"), nullptr);
        EXPECT_EQ(*back->stream("SecureContents"), "abc");
    }
}

}  // namespace
}  // namespace platform
