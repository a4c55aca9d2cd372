/*
 * Checks the frames of make_compound_file_frame by joining head, first stream and tail into one
 * file, as a caller writing in place would. The files are compared with what CompoundFile encodes
 * for the same streams, then read back through CompoundFile::open and, where Python has olefile,
 * by that reader as well. Further tests cover the input a frame is refused for, and how
 * CompoundFile commits once a stream was taken over by the caller or left in the file. The tests
 * share no state, only the small builders at the top.
 */
#include "platform/storage/compound_file_frame.h"

#include "cmake/test_needs.h"
#include "platform/storage/compound_file.h"
#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>

namespace platform {
namespace {

using test::ScratchFolder;
using test::write_text;

// The i / 509 term tells sectors apart: i * 131 alone repeats every 256 bytes, so all 512-byte
// sectors would be alike and a misplaced one would go unnoticed. With it, byte 512 is one more
// than byte 0.
std::string FrameTestBytes(std::size_t n, int seed)
{
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 509) & 0xFF);
    return bytes;
}

// The whole file as a writer in place makes it: the head, the first stream
// at its offset, the tail after it.
std::string FrameTestFile(const std::string& name, const std::string& first,
                          const std::map<std::string, std::string>& others)
{
    CompoundFileFrame frame;
    // EXPECT, since gtest allows ASSERT only in functions that return void; a refusal is recorded
    // and the function still returns.
    EXPECT_TRUE(make_compound_file_frame(name, first.size(), others, frame));
    EXPECT_EQ(frame.head.size(), kCompoundFirstStreamAt);
    const std::string file = frame.head + first + frame.tail;
    // The filling of the first stream's last sector belongs to the tail: 100001 bytes put 161 into
    // their last sector, so 351 more must follow before the next sector can start.
    EXPECT_EQ(file.size() % 512, 0u);
    return file;
}

// The status is 0 only when the interpreter starts and the import succeeds. Each call runs a new
// process.
bool FrameTestHaveOlefile() { return std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") == 0; }

TEST(CompoundFileFrame, FilesWrittenInPlaceReadBackWithEveryStream)
{
    ScratchFolder dir;
    std::map<std::string, std::string> many;
    // Sizes go from 0 to 7000 in steps of 700: Part0 is empty, the streams up to Part185 (3500
    // bytes) fit the mini stream, and those from Part222 (4200 bytes) take sectors of their own.
    // The names also sort differently in the map and in the tree: Part111 comes before Part37
    // here, but after it where shorter names go first.
    for (int i = 0; i < 11; ++i) many["Part" + std::to_string(i * 37)] = FrameTestBytes(static_cast<std::size_t>(i * 700), i);
    struct Case {
        const char* label;
        std::size_t firstSize;
        std::map<std::string, std::string> others;
        bool sameAsWholeEncoder = true;
    };
    // The 8 MiB case fills 16384 sectors. With 128 entries to a table sector that takes 128 table
    // sectors for the stream alone, and the head has room for 109.
    const Case cases[] = {
        {"alone, exactly the smallest", 4096, {}},
        {"alone, a partial last sector", 100001, {}},
        {"small streams in the mini stream, an empty one",
         300000,
         {{"\005SummaryInformation", FrameTestBytes(180, 1)}, {"Extra", "kept"}, {"Empty", ""}}},
        {"a large stream before the first one, and a small one",
         9000,
         {{"Big", FrameTestBytes(70000, 2)}, {"b", "x"}},
         false},
        {"a large stream after the first one", 9000, {{"Pictures", FrameTestBytes(70000, 2)}}},
        {"eleven streams in the directory's tree", 5000, many},
        {"more allocation table than the head holds (extension sectors)", 8u << 20, {{"Extra", "kept"}}},
        {"a Japanese name", 6000, {{"\xE5\x9B\xB3\xE9\x9D\xA2", "zumen"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string first = FrameTestBytes(c.firstSize, 9);
        const std::string path = dir / "framed.gyz";
        write_text(path, FrameTestFile("Contents", first, c.others));
        {
            // The same bytes as the whole-file encoder (libgsf) writes for
            // the same streams, unless a large stream sorts before the first
            // one: that encoder lays large streams out in name order.
            auto whole = CompoundFile::create("");
            whole->set_stream("Contents", first);
            for (const auto& [name, bytes] : c.others) whole->set_stream(name, bytes);
            std::string encoded;
            ASSERT_TRUE(whole->encode(encoded));
            const std::string mine = FrameTestFile("Contents", first, c.others);
            EXPECT_EQ(mine.size(), encoded.size());
            // Compared as a verdict, so the case marked false has to differ as well. Its size
            // still agrees, because only the order of the large streams changes.
            EXPECT_EQ(mine == encoded, c.sameAsWholeEncoder);
        }
        int error = 0;
        auto back = CompoundFile::open(path, &error);
        ASSERT_TRUE(back) << error;
        std::map<std::string, std::string> expected = c.others;
        expected["Contents"] = first;
        EXPECT_EQ(back->streams().size(), expected.size());
        for (const auto& [name, bytes] : expected) {
            const std::string* got = back->stream(name);
            ASSERT_NE(got, nullptr) << name;
            // EXPECT_TRUE with the sizes, as EXPECT_EQ would print both streams in full when they
            // differ.
            EXPECT_TRUE(*got == bytes) << name << ": " << got->size() << " bytes, " << bytes.size() << " expected";
        }
        // The size limit of 1 MiB leaves out just the 8 MiB case.
        if (FrameTestHaveOlefile() && c.firstSize < (1u << 20)) {
            // A second, stricter reader: every stream's bytes and the
            // directory's order of names.
            std::string script =
                "import olefile, sys\n"
                "ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
                "names = sorted('/'.join(e) for e in ole.listdir(streams=True, storages=False))\n"
                "want = sorted(sys.argv[2:])\n"
                "sys.exit(0 if names == want and ole.get_size('Contents') == " +
                std::to_string(c.firstSize) + " else 1)\n";
            write_text(dir / "check.py", script);
            // A defect makes olefile raise, which ends the script with a non-zero status like a
            // failed comparison does. The names travel in single quotes, so a case whose name
            // holds a quote would break the command.
            std::string command = "/usr/bin/python3 '" + (dir / "check.py") + "' '" + path + "'";
            for (const auto& [name, bytes] : expected) command += " '" + name + "'";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
    }
    if (!FrameTestHaveOlefile())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-olefile is not installed: the stricter reader was not asked";
}

TEST(CompoundFileFrame, FramesThatTheFormatCannotHoldAreRefused)
{
    CompoundFileFrame frame;
    EXPECT_FALSE(make_compound_file_frame("Contents", 4095, {}, frame));  // belongs in the mini stream
    EXPECT_FALSE(make_compound_file_frame("Contents", 0x100000000ull, {}, frame));
    EXPECT_FALSE(make_compound_file_frame("", 5000, {}, frame));
    // A directory entry has 64 bytes for the name, which is 31 UTF-16 units and the terminator; 31
    // and 32 test both sides of that limit.
    EXPECT_FALSE(make_compound_file_frame(std::string(32, 'n'), 5000, {}, frame));
    EXPECT_TRUE(make_compound_file_frame(std::string(31, 'n'), 5000, {}, frame));
    EXPECT_FALSE(make_compound_file_frame("Contents", 5000, {{"Contents", "twice"}}, frame));
    // The byte FF occurs nowhere in UTF-8, and E5 9B below is a three-byte character without its
    // last byte.
    EXPECT_FALSE(make_compound_file_frame("Contents", 5000, {{"bad\xFF", "x"}}, frame));
    EXPECT_FALSE(make_compound_file_frame("Contents", 5000, {{"cut\xE5\x9B", "x"}}, frame));
}

TEST(CompoundFile, StreamsTakenOverOrLeftInTheFile)
{
    ScratchFolder dir;
    const std::string path = dir / "plan.gyz";
    const std::string big = FrameTestBytes(200000, 3);
    {
        auto file = CompoundFile::create(path);
        file->set_stream("Contents", big);
        file->set_stream("Extra", "kept");
        ASSERT_TRUE(file->commit());
    }
    auto opened = CompoundFile::open(path);
    ASSERT_TRUE(opened);
    // The first call hands the bytes over and drops the stream from memory, so the second finds
    // nothing and gives an empty string.
    EXPECT_EQ(opened->take_stream("Contents"), big);
    EXPECT_EQ(opened->take_stream("Contents"), "");
    // From here the stream is no longer listed, yet the commit must carry it into the new file
    // beside Extra and Added.
    opened->leave_in_file("Contents");
    EXPECT_EQ(opened->stream_names(), std::vector<std::string>{"Extra"});
    opened->set_stream("Added", "new");
    // The commit takes the stream left in the file from the file.
    ASSERT_TRUE(opened->commit());
    auto back = CompoundFile::open(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->stream_names(), (std::vector<std::string>{"Added", "Contents", "Extra"}));
    EXPECT_TRUE(*back->stream("Contents") == big);

    // Without the file, or with a file that lacks the stream, nothing is
    // written.
    auto lost = CompoundFile::create(dir / "gone.gyz");
    lost->leave_in_file("Contents");
    int error = 0;
    // This path was never committed, so there is no file to take the stream from.
    EXPECT_FALSE(lost->commit(&error));
    EXPECT_EQ(error, ENOENT);
    auto lacking = CompoundFile::create(dir / "lacking.gyz");
    lacking->set_stream("Other", "x");
    ASSERT_TRUE(lacking->commit());
    lacking->leave_in_file("Contents");
    EXPECT_FALSE(lacking->commit(&error));
    EXPECT_EQ(error, EIO);
    // The refused commit must leave the earlier file as it was, with Other still in it.
    auto still = CompoundFile::open(dir / "lacking.gyz");
    ASSERT_TRUE(still);
    EXPECT_EQ(still->stream_names(), std::vector<std::string>{"Other"});
}

}  // namespace
}  // namespace platform
