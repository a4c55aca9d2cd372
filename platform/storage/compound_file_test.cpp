#include "platform/storage/compound_file.h"

#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>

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
    EXPECT_EQ(back->stream_names(), (std::vector<std::string>{"\005SummaryInformation", "Contents", "Empty"}));
    ASSERT_NE(back->stream("Contents"), nullptr);
    EXPECT_EQ(*back->stream("Contents"), big);
    EXPECT_EQ(*back->stream("\005SummaryInformation"), "small");
    EXPECT_EQ(*back->stream("Empty"), "");
    EXPECT_EQ(back->stream("Missing"), nullptr);

    // Changes reach the file only on commit.
    back->remove_stream("Contents");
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
    EXPECT_TRUE(temp->commit());
    std::string bytes;
    ASSERT_TRUE(temp->encode(bytes));
    EXPECT_EQ(bytes.substr(0, 4), "\xD0\xCF\x11\xE0");

    write_text(dir / "flat.gyz", "TOVCAD for Windows");
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {dir / "missing.gyz", ENOENT}, {dir.path(), EISDIR}, {dir / "flat.gyz", EINVAL}, {"/dev/zero", EINVAL},
    };
    for (const Case& c : cases) {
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

}  // namespace
}  // namespace platform
