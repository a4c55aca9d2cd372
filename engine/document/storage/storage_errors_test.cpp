/*
 * Checks how failures of loading and saving reach m_nLastError, and how a document changes its
 * root storage. Exceptions are passed to ReportSaveLoadException directly, or come from a real
 * save that runs into a file size limit; the loading and SXF calls set the number themselves. The
 * storage test follows one document through several root storages and looks at the file on disk to
 * see what was committed.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <sys/resource.h>

#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/support/codecs/summary_information.h"
#include "engine/formats/archive/gyz_files.h"
#include "platform/storage/compound_file.h"
#include "platform/system/test_support.h"

namespace {

using platform::test::ScratchFolder;
using platform::test::read_text;
using platform::test::write_text;

// EndOfFile and Generic have no case of their own in the mapping and fall to its default of 1. One
// document serves for every case, since each call overwrites the number.
TEST(StorageErrors, ExceptionsBecomeErrorNumbers)
{
    struct Case {
        StorageCause cause;
        int n;
    };
    const Case cases[] = {
        {StorageCause::FileNotFound, 9},  {StorageCause::PathNotFound, 5},   {StorageCause::TooManyOpenFiles, 6},
        {StorageCause::AccessDenied, 13}, {StorageCause::OutOfMemory, 2},    {StorageCause::WriteProtected, 16},
        {StorageCause::ShareViolation, 7}, {StorageCause::LockViolation, 14}, {StorageCause::AlreadyExists, 15},
        {StorageCause::DiskFull, 12},     {StorageCause::EndOfFile, 1},      {StorageCause::Generic, 1},
    };
    auto doc = CTovwinDoc::CreateObject();
    for (const Case& c : cases) {
        const ArchiveException e(c.cause);
        doc->ReportSaveLoadException("x", &e, 0, 0);
        EXPECT_EQ(doc->m_nLastError, 0x10000 + c.n);
        doc->ReportSaveLoadException("x", &e, 1, 0);
        EXPECT_EQ(doc->m_nLastError, 0x20000 + c.n);
    }
    const std::bad_alloc memory;
    doc->ReportSaveLoadException("x", &memory, 0, 0);
    EXPECT_EQ(doc->m_nLastError, 0x10002);
    // A bad_alloc counts as out of memory only when loading; when saving it gives the general 1.
    // An ArchiveException with the cause OutOfMemory gives 2 both ways.
    doc->ReportSaveLoadException("x", &memory, 1, 0);
    EXPECT_EQ(doc->m_nLastError, 0x20001);
    // With no exception at all the casts yield null and n keeps its starting value of 1.
    doc->ReportSaveLoadException("x", nullptr, 0, 0);
    EXPECT_EQ(doc->m_nLastError, 0x10001);
}

TEST(StorageErrors, AFailedSaveKeepsTheDrawingThatWasThere)
{
    ScratchFolder dir;
    write_text(dir / "plan.gyz", "the drawing as it was");
    auto doc = CTovwinDoc::CreateObject();
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, and the archive can throw.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 10000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    try {
        auto ar = ArchiveStream::CreateFile(dir / "plan.gyz");
        const std::string body(200000, 'b');
        // 200000 bytes against a limit of 10000. The failure may surface here or in Commit, so
        // both stand inside the try.
        ar->Write(body.data(), body.size());
        ar->Commit();
    } catch (const ArchiveException& e) {
        doc->ReportSaveLoadException((dir / "plan.gyz").c_str(), &e, 1, 0);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal handler belong to the whole process, so both are put back before the checks
    // and the tests that follow.
    std::signal(SIGXFSZ, oldHandler);
    // 0x20000 for saving plus 12 for a full disk. A save that went through would have left the
    // number at 0.
    EXPECT_EQ(doc->m_nLastError, 0x2000C);
    EXPECT_EQ(read_text(dir / "plan.gyz"), "the drawing as it was");
}

TEST(StorageErrors, LoadingFromMemory)
{
    ScopedEngineNeighbours hooks;
    auto doc = CTovwinDoc::CreateObject();
    const uint8_t image[4] = {1, 2, 3, 4};
    // A null pointer and a length of 0 are each turned away before any error number is set.
    EXPECT_EQ(LoadGyzContents(*doc, nullptr, 4), 0);
    EXPECT_EQ(LoadGyzContents(*doc, image, 0), 0);
    EXPECT_EQ(doc->m_nLastError, 0);  // the document is not touched

    // Bytes that are no archive are refused (the archive tests read real
    // ones).
    EXPECT_EQ(LoadGyzContents(*doc, image, 4), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10001);

    // An SXF file of a drawing without records is refused, and not written.
    EXPECT_EQ(doc->WriteSxfFile("C:\\plan.p21"), 0);
    EXPECT_EQ(doc->m_nLastError, 0x20016);
}

TEST(RootStorage, TemporaryStorageAndSummaryInformation)
{
    ScratchFolder dir;
    auto doc = CTovwinDoc::CreateObject();
    doc->m_pRootStorage = platform::CompoundFile::create(dir / "plan.gyz");
    doc->m_pRootStorage->set_stream("Contents", "records");
    SummaryInformation info;
    info.title = "plan";
    info.pageCount = 1;
    EXPECT_EQ(doc->WriteSummaryInformation(doc->m_pRootStorage.get(), 0x1000, info), 1);
    info.title = "again";
    // The title "again" must not reach the storage; the file read back below still has to say
    // "plan".
    EXPECT_EQ(doc->WriteSummaryInformation(doc->m_pRootStorage.get(), 0, info), 0);  // exists, not replaced
    EXPECT_EQ(doc->WriteSummaryInformation(nullptr, 0x1000, info), 0);

    // The old storage is committed before the temporary one takes its place.
    ASSERT_EQ(doc->CreateTempStorage(1), 1);
    ASSERT_TRUE(doc->m_pRootStorage);
    EXPECT_TRUE(doc->m_pRootStorage->is_temporary());
    // Opened anew from the path, so what it shows was really written to disk and not just held by
    // the old storage object.
    auto file = platform::CompoundFile::open(dir / "plan.gyz");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file->stream("Contents"), "records");
    SummaryInformation back;
    ASSERT_TRUE(DecodeSummaryInformation(*file->stream(kSummaryInformationStream), back));
    EXPECT_EQ(back.title, "plan");
    EXPECT_EQ(back.pageCount, 1);

    // A commit that fails keeps the old storage.
    doc->m_pRootStorage = platform::CompoundFile::create(dir / "missing/plan.gyz");
    // Kept only to compare identity; the pointer owns nothing and is not followed.
    platform::CompoundFile* old = doc->m_pRootStorage.get();
    EXPECT_EQ(doc->CreateTempStorage(1), 0);
    EXPECT_EQ(doc->m_pRootStorage.get(), old);
    // With 0 the old storage is not committed first, so the one that could not be committed can
    // now be replaced.
    EXPECT_EQ(doc->CreateTempStorage(0), 1);
    EXPECT_TRUE(doc->m_pRootStorage->is_temporary());
    // Not a compound document, or an embedded one: nothing to do.
    doc->m_bCompoundFile = 0;
    old = doc->m_pRootStorage.get();
    EXPECT_EQ(doc->CreateTempStorage(1), 1);
    EXPECT_EQ(doc->m_pRootStorage.get(), old);

    // The archive header.
    EXPECT_FALSE(doc->IsArchiveHeaderValid());
    ASSERT_EQ(doc->AllocHeaderBuffer(), 1);
    // 18 characters and the closing zero make the 19 bytes.
    std::memcpy(doc->m_Header.data(), "TOVCAD for Windows", 19);
    EXPECT_TRUE(doc->IsArchiveHeaderValid());
    EXPECT_EQ(doc->FreeArchiveHeader(), 1);
    EXPECT_FALSE(doc->IsArchiveHeaderValid());
}

}  // namespace
