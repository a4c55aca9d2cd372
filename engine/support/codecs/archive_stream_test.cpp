#include "engine/support/codecs/archive_stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

using platform::test::ScratchFolder;
using platform::test::read_text;
using platform::test::write_text;

// Writes a small archive: a header written twice (first with a zero, at
// the end with the length of what follows), then typed values.
void WriteSample(ArchiveStream& s)
{
    const uint64_t base = s.GetPosition();
    s.WriteI32(0);
    s.WriteI16(-2);
    s.WriteU16(0xBEEF);
    s.WriteU32(0xDEADBEEF);
    s.WriteF64(-1.5e300);
    s.WriteU8(7);
    const std::string big(100000, 'z');  // larger than any buffer
    s.Write(big.data(), big.size());
    const uint64_t end = s.GetPosition();
    s.Seek(base);
    s.WriteI32(static_cast<int32_t>(end - base));
    s.Seek(end);
}

void CheckSample(ArchiveStream& s)
{
    EXPECT_EQ(s.ReadI32(), 4 + 2 + 2 + 4 + 8 + 1 + 100000);
    EXPECT_EQ(s.ReadI16(), -2);
    EXPECT_EQ(s.ReadU16(), 0xBEEF);
    EXPECT_EQ(s.ReadU32(), 0xDEADBEEFu);
    EXPECT_EQ(s.ReadF64(), -1.5e300);
    EXPECT_EQ(s.ReadU8(), 7);
    std::string big(100000, '\0');
    s.Read(big.data(), big.size());
    EXPECT_EQ(big, std::string(100000, 'z'));
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST(ArchiveStream, TypedValuesAreLittleEndianInMemoryAndFiles)
{
    auto out = ArchiveStream::ForWriting();
    ASSERT_TRUE(out->IsStoring());
    WriteSample(*out);
    const std::vector<uint8_t>& bytes = out->MemoryBytes();
    ASSERT_EQ(bytes.size(), 100021u);
    EXPECT_EQ(bytes[4], 0xFE);  // -2
    EXPECT_EQ(bytes[5], 0xFF);
    EXPECT_EQ(bytes[6], 0xEF);  // 0xBEEF
    EXPECT_EQ(bytes[8], 0xEF);  // 0xDEADBEEF
    EXPECT_EQ(bytes[11], 0xDE);
    auto in = ArchiveStream::ForReading(bytes.data(), bytes.size());
    ASSERT_TRUE(in->IsLoading());
    CheckSample(*in);

    ScratchFolder dir;
    const std::string stored = platform::to_stored_path(dir / "a.gyx");
    auto file = ArchiveStream::CreateFile(stored);
    WriteSample(*file);
    file->Commit();
    file.reset();
    auto back = ArchiveStream::OpenFile(stored);
    EXPECT_EQ(back->GetLength(), 100021u);
    CheckSample(*back);
    // Reading again from a position.
    back->Seek(12);
    EXPECT_EQ(back->ReadF64(), -1.5e300);
}

TEST(ArchiveStream, ReadingPastTheEndThrowsAndKeepsThePosition)
{
    const uint8_t bytes[6] = {1, 0, 0, 0, 9, 9};
    auto in = ArchiveStream::ForReading(bytes, sizeof bytes);
    EXPECT_EQ(in->ReadI32(), 1);
    try {
        in->ReadI32();
        FAIL() << "no exception";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.Cause(), StorageCause::EndOfFile);
    }
    EXPECT_EQ(in->GetPosition(), 4u);
    EXPECT_EQ(in->ReadU16(), 0x0909);
    uint8_t more[4];
    EXPECT_EQ(in->ReadSome(more, 4), 0u);
    EXPECT_THROW(in->Write(more, 1), ArchiveException);
    in->Seek(100);
    EXPECT_EQ(in->Remaining(), 0u);
}

TEST(ArchiveStream, FileErrorsSayWhy)
{
    ScratchFolder dir;
    struct Case {
        std::string path;
        bool create;
        StorageCause cause;
    };
    const Case cases[] = {
        {dir / "missing.gyz", false, StorageCause::FileNotFound},
        {dir / "no/such/folder.gyz", true, StorageCause::PathNotFound},
        {dir.path(), false, StorageCause::AccessDenied},
        {dir / "sub", true, StorageCause::AccessDenied},
    };
    platform::test::make_dir(dir / "sub");
    for (const Case& c : cases) {
        try {
            if (c.create)
                ArchiveStream::CreateFile(c.path);
            else
                ArchiveStream::OpenFile(c.path);
            ADD_FAILURE() << c.path;
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.Cause(), c.cause) << c.path;
        }
    }
    struct Mapping {
        int error;
        StorageCause cause;
    };
    const Mapping mappings[] = {
        {ENOENT, StorageCause::FileNotFound},   {ENOTDIR, StorageCause::PathNotFound},
        {EMFILE, StorageCause::TooManyOpenFiles}, {EACCES, StorageCause::AccessDenied},
        {ENOMEM, StorageCause::OutOfMemory},    {EROFS, StorageCause::WriteProtected},
        {EBUSY, StorageCause::ShareViolation},  {EAGAIN, StorageCause::LockViolation},
        {EEXIST, StorageCause::AlreadyExists},  {ENOSPC, StorageCause::DiskFull},
        {EFBIG, StorageCause::DiskFull},        {EIO, StorageCause::Generic},
    };
    for (const Mapping& m : mappings) EXPECT_EQ(StorageCauseOfSystemError(m.error), m.cause) << m.error;
}

TEST(ArchiveStream, AFailedSaveLeavesTheOldFile)
{
    ScratchFolder dir;
    write_text(dir / "plan.gyz", "the drawing as it was");
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 50000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    StorageCause cause = StorageCause::Generic;
    try {
        auto s = ArchiveStream::CreateFile(dir / "plan.gyz");
        WriteSample(*s);
        s->Commit();
    } catch (const ArchiveException& e) {
        cause = e.Cause();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(cause, StorageCause::DiskFull);
    EXPECT_EQ(read_text(dir / "plan.gyz"), "the drawing as it was");
    // And a stream dropped before Commit changes nothing either.
    {
        auto s = ArchiveStream::CreateFile(dir / "plan.gyz");
        s->WriteI32(1);
    }
    EXPECT_EQ(read_text(dir / "plan.gyz"), "the drawing as it was");
}

}  // namespace
