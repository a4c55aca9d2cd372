/*
 * Tests find_compound_stream_run on images made in memory, both framed in place and encoded by
 * CompoundFile, by comparing the bytes at the offset it returns. A second test reorders a stream's
 * sectors, which must rule out a run while CompoundFile::open still reads the stream correctly.
 */
#include "platform/storage/compound_file_run.h"

#include "platform/storage/compound_file.h"
#include "platform/storage/compound_file_frame.h"
#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace platform {
namespace {

using test::ScratchFolder;
using test::write_text;

// The i / 511 term makes neighbouring sectors differ; i * 29 alone repeats every 256 bytes, and
// swapping two sectors would then change nothing.
std::string RunTestBytes(std::size_t n, int seed)
{
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 29 + seed * 11 + i / 511) & 0xFF);
    return bytes;
}

// Reads in the machine's own byte order, which is the file's on little-endian machines;
// RunTestPut32 writes the same way.
std::uint32_t RunTestU32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void RunTestPut32(std::string& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

TEST(CompoundFileRun, LargeStreamsAreFoundWhereTheirSectorsRun)
{
    // Written in place, and by libgsf with two large streams.
    const std::string first = RunTestBytes(70000, 1);
    CompoundFileFrame frame;
    ASSERT_TRUE(make_compound_file_frame("Contents", first.size(), {{"Extra", "kept"}}, frame));
    const std::string framed = frame.head + first + frame.tail;
    std::uint64_t at = 0;
    ASSERT_TRUE(find_compound_stream_run(framed, "Contents", first.size(), &at));
    EXPECT_EQ(at, kCompoundFirstStreamAt);

    const std::string other = RunTestBytes(90000, 2);
    auto whole = CompoundFile::create("");
    whole->set_stream("Contents", first);
    whole->set_stream("Big", other);
    std::string encoded;
    ASSERT_TRUE(whole->encode(encoded));
    ASSERT_TRUE(find_compound_stream_run(encoded, "Contents", first.size(), &at));
    // The encoder chooses where its large streams go, so the bytes are compared and no offset is
    // expected.
    EXPECT_TRUE(encoded.compare(at, first.size(), first) == 0);
    ASSERT_TRUE(find_compound_stream_run(encoded, "Big", other.size(), &at));
    EXPECT_TRUE(encoded.compare(at, other.size(), other) == 0);

    // No run: another size, another name, a small stream, a name outside
    // ASCII, a cut image.
    EXPECT_FALSE(find_compound_stream_run(framed, "Contents", first.size() + 1, &at));
    EXPECT_FALSE(find_compound_stream_run(framed, "Content", first.size(), &at));
    // Four bytes are under the cutoff, so Extra is refused although the directory lists it with
    // that size.
    EXPECT_FALSE(find_compound_stream_run(framed, "Extra", 4, &at));
    EXPECT_FALSE(find_compound_stream_run(framed, "Contents\xC3\xA9", first.size(), &at));
    // The allocation table and directory come after the 70000 bytes, so this cut leaves the head
    // pointing outside the image. The 300 bytes below do not even hold the head.
    EXPECT_FALSE(find_compound_stream_run(framed.substr(0, 40000), "Contents", first.size(), &at));
    EXPECT_FALSE(find_compound_stream_run(framed.substr(0, 300), "Contents", first.size(), &at));
}

TEST(CompoundFileRun, AStreamWhoseSectorsAreOutOfOrderIsReadThroughItsChain)
{
    // The first two sectors of the stream swapped in the file and in its
    // chain: no run, and the reader still gives the stream's bytes.
    ScratchFolder dir;
    const std::string first = RunTestBytes(70000, 3);
    CompoundFileFrame frame;
    ASSERT_TRUE(make_compound_file_frame("Contents", first.size(), {}, frame));
    std::string file = frame.head + first + frame.tail;
    // The head names the first table sector at 76 and the first directory sector at 48; adding 1
    // steps over the head itself. Entry 0 of the directory is the root, so the only stream is the
    // second entry, 128 bytes on.
    const std::size_t fat = 512 * (RunTestU32(file, 76) + 1);
    const std::size_t entry = 512 * (RunTestU32(file, 48) + 1) + 128;
    std::string sector0 = file.substr(512, 512);
    std::memcpy(file.data() + 512, file.data() + 1024, 512);
    std::memcpy(file.data() + 1024, sector0.data(), 512);
    // The chain started 0, 1, 2 and now goes 1, 0, 2: the entry starts at 1, sector 1 leads to 0
    // and sector 0 to 2. The bytes were swapped to match, so following the chain still gives the
    // original stream.
    RunTestPut32(file, fat + 0, 2);
    RunTestPut32(file, fat + 4, 0);
    RunTestPut32(file, entry + 116, 1);
    std::uint64_t at = 0;
    // The search starts at sector 1 and expects 2 to follow, but the table says 0.
    EXPECT_FALSE(find_compound_stream_run(file, "Contents", first.size(), &at));
    write_text(dir / "swapped.gyz", file);
    auto back = CompoundFile::open(dir / "swapped.gyz");
    ASSERT_TRUE(back);
    ASSERT_NE(back->stream("Contents"), nullptr);
    EXPECT_TRUE(*back->stream("Contents") == first);

    // In order, the same file reads the same bytes through the run.
    write_text(dir / "framed.gyz", frame.head + first + frame.tail);
    auto framed = CompoundFile::open(dir / "framed.gyz");
    ASSERT_TRUE(framed);
    EXPECT_TRUE(*framed->stream("Contents") == first);
    EXPECT_EQ(framed->stream("Contents")->size(), first.size());
}

}  // namespace
}  // namespace platform
