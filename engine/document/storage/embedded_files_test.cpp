#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <dirent.h>
#include <set>
#include <string>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

using platform::test::ScratchFolder;
using platform::test::read_text;
using platform::test::write_text;

void AddEntry(ArchiveStream& ar, const std::string& stored, const std::string& bytes, int64_t size = INT64_MIN)
{
    char path[260] = {};
    std::memcpy(path, stored.data(), std::min<std::size_t>(stored.size(), 260));
    ar.Write(path, 260);
    ar.WriteI32(static_cast<int32_t>(size != INT64_MIN ? size : static_cast<int64_t>(bytes.size())));
    ar.Write(bytes.data(), bytes.size());
}

std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> out;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.insert(e->d_name);
        ::closedir(d);
    }
    return out;
}

TEST(EmbeddedFiles, FilesLandOnlyInTheFolderUnderSafeNames)
{
    ScratchFolder dir;
    platform::test::make_dir(dir / "work");
    write_text(dir / "work/taken.bmp", "already here");
    const std::string folder = platform::to_stored_path(dir / "work");
    struct Case {
        std::string stored;
        std::string landed;  // file name in the folder (UTF-8)
    };
    const Case cases[] = {
        {"C:\\DATA\\plan.gyz", "plan.gyz"},
        {"..\\..\\x", "x"},
        {"/etc/passwd", "passwd"},
        {"a/b\\c", "c"},
        {"C:\\p\\bad\x01name\x1F.txt", "bad_name_.txt"},
        {"C:\\p\\what?.txt", "what_.txt"},
        {"C:\\p\\..", "embedded"},
        {"C:\\p\\", "embedded(2)"},
        {"D:\\other\\plan.gyz", "plan(2).gyz"},  // equal base names get distinct names
        {"E:\\taken.bmp", "taken(2).bmp"},       // an existing file is never replaced
        {platform::utf8_to_cp932("C:\\図面\\表.gyz"), "表.gyz"},
    };
    auto ar = ArchiveStream::ForWriting();
    for (const Case& c : cases) AddEntry(*ar, c.stored, "bytes of " + c.landed);
    auto in = ArchiveStream::ForReading(ar->MemoryBytes().data(), ar->MemoryBytes().size());
    auto doc = CTovwinDoc::CreateObject();
    std::vector<std::string> stored, made;
    for (const Case& c : cases) {
        EXPECT_EQ(doc->ReadEmbeddedFile(*in, stored, made, folder.c_str()), 0) << c.stored;
        EXPECT_EQ(stored.back(), c.stored);
        EXPECT_EQ(made.back(), platform::to_stored_path(dir / "work/" + c.landed)) << c.stored;
        EXPECT_EQ(read_text(dir / "work/" + c.landed), "bytes of " + c.landed) << c.stored;
    }
    EXPECT_EQ(read_text(dir / "work/taken.bmp"), "already here");
    EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"work"});  // nothing outside the folder
    EXPECT_EQ(FilesIn(dir / "work").size(), std::size(cases) + 1);
}

TEST(EmbeddedFiles, DamagedEntriesAndFoldersThatCannotTakeFiles)
{
    ScratchFolder dir;
    const std::string folder = platform::to_stored_path(dir.path());
    auto doc = CTovwinDoc::CreateObject();
    std::vector<std::string> stored, made;

    // A size beyond the stream: nothing is read or written.
    auto ar = ArchiveStream::ForWriting();
    AddEntry(*ar, "C:\\big.bin", "tiny", 0x7FFFFFF0);
    auto in = ArchiveStream::ForReading(ar->MemoryBytes().data(), ar->MemoryBytes().size());
    EXPECT_EQ(doc->ReadEmbeddedFile(*in, stored, made, folder.c_str()), -1);
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(FilesIn(dir.path()).empty());

    auto neg = ArchiveStream::ForWriting();
    AddEntry(*neg, "C:\\neg.bin", "", -5);
    in = ArchiveStream::ForReading(neg->MemoryBytes().data(), neg->MemoryBytes().size());
    EXPECT_EQ(doc->ReadEmbeddedFile(*in, stored, made, folder.c_str()), -1);

    // A folder that does not exist: the new path is still recorded.
    auto ok = ArchiveStream::ForWriting();
    AddEntry(*ok, "C:\\a.txt", "a");
    in = ArchiveStream::ForReading(ok->MemoryBytes().data(), ok->MemoryBytes().size());
    const std::string missing = platform::to_stored_path(dir / "missing");
    EXPECT_EQ(doc->ReadEmbeddedFile(*in, stored, made, missing.c_str()), -2);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], missing + "\\a.txt");

    // An entry cut short throws from the archive.
    auto cut = ArchiveStream::ForWriting();
    AddEntry(*cut, "C:\\c.txt", "0123456789");
    const std::vector<uint8_t> bytes(cut->MemoryBytes().begin(), cut->MemoryBytes().begin() + 100);
    in = ArchiveStream::ForReading(bytes.data(), bytes.size());
    EXPECT_THROW(doc->ReadEmbeddedFile(*in, stored, made, folder.c_str()), ArchiveException);
}

}  // namespace
