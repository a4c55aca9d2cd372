/*
 * Runs the application's symbol and overlay caches against real drawing files in a private
 * temporary folder. The fixture copies a sample drawing there for each test, and the tests ask
 * theApp to cache it, then check which entry comes back, how often a file was loaded and what a
 * purge removes. The caches belong to the application and outlive a test, so load counts are
 * compared with a starting value and TearDown empties both caches before the folder goes.
 * Referring records are built by hand and appended to an open document, because the purges count
 * documents of the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/document/references/file_caches.h"
#include "engine/api/app/engine_app.h"
#include "engine/document/doc_template.h"
#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"

namespace {

std::string CachesSampleGyw() { return std::string(QV_SOURCE_DIR) + "/fuzz/corpus/gyw_file/drawing.gyw"; }

// A symbol (or overlay) record referring to the file: three head cells and
// the path cells.
std::vector<Cgyz> CachesReference(uint8_t type, const std::string& path)
{
    // The count must come from the same two paths that SetReferencePaths writes below, since it
    // sizes the vector that call writes into.
    const int pathCells = ReferencePathCellCount(path.c_str(), "");
    std::vector<Cgyz> cells(static_cast<std::size_t>(3 + pathCells));
    cells[0].bytes[kCellType] = type;
    // The head's count covers the whole record, path cells included, so it must equal the size of
    // the vector.
    PrimSetCellCount(&cells[0], 3 + pathCells);
    cells[1].bytes[kCellType] = 254;
    cells[2].bytes[kCellType] = 254;
    SetReferencePaths(cells.data() + 3, path.c_str(), "");
    return cells;
}

class EngineFileCaches : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = platform::create_unique_folder(platform::private_temp_folder(), "caches");
        ASSERT_FALSE(folder_.empty());
        std::string bytes;
        ASSERT_TRUE(platform::read_file(CachesSampleGyw(), bytes));
        // The mixed case of the name matters: the first test asks for PARTS.GYW and expects this
        // same file's entry.
        symbol_ = folder_ + "/Parts.gyw";
        ASSERT_TRUE(platform::write_file_atomic(symbol_, bytes));
    }
    void TearDown() override
    {
        // The argument 1 closes the cached documents along with their entries. Without this the
        // next test would start with entries for files of a removed folder.
        theApp.SymbolCache().Clear(1);
        theApp.OverlayCache().Clear(1);
        for (CTovwinDoc* doc : opened_) CloseAuxDocument(doc);
        platform::remove_folder_tree(folder_, true, true);
    }
    // A document of the engine (so that the purges count it).
    CTovwinDoc* Open(const char* path)
    {
        CTovwinDoc* doc = theApp.DocTemplate().OpenDocumentFile(path, 0);
        if (doc != nullptr) opened_.push_back(doc);
        return doc;
    }
    // Takes the document off the list before closing it, so that TearDown does not close it a
    // second time.
    void Forget(CTovwinDoc* doc)
    {
        std::erase(opened_, doc);
        CloseAuxDocument(doc);
    }
    int TemporaryFiles() const
    {
        // Counts plain files only; a folder whose name starts with TOV adds nothing.
        int n = 0;
        for (const auto& e : platform::list_matching(theApp.TempFolder() + "TOV*")) n += e.is_dir ? 0 : 1;
        return n;
    }

    std::string folder_, symbol_;
    std::vector<CTovwinDoc*> opened_;
};

TEST_F(EngineFileCaches, OneFileIsOneEntryHoweverItIsSpelled)
{
    EngineFileCache& cache = theApp.SymbolCache();
    // Other tests of the program may have loaded symbols before.
    const int loads = cache.Loads();
    CacheFileEntry* first = theApp.CacheSymbolFile(symbol_.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path, symbol_);
    EXPECT_EQ(first->fileName, "Parts.gyw");
    EXPECT_GT(first->recordCount, 0);
    // The vector holds one cell more than the count, because the end cell is stored but not
    // counted.
    EXPECT_EQ(first->records.size(), static_cast<std::size_t>(first->recordCount + 1));
    EXPECT_EQ(first->originalRecords.size(), static_cast<std::size_t>(first->originalCount + 1));
    // The cached document no longer names its file.
    EXPECT_EQ(first->document->GetPathName(), "");
    const std::string otherCase = folder_ + "/PARTS.GYW";
    const std::string dotted = folder_ + "/./Parts.gyw";
    EXPECT_EQ(theApp.CacheSymbolFile(otherCase.c_str()), first);
    EXPECT_EQ(theApp.CacheSymbolFile(dotted.c_str()), first);
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(cache.Loads(), loads + 1);
    // Missing files, folders and files that are no drawing cache nothing.
    const std::string missing = folder_ + "/missing.gyw";
    EXPECT_EQ(theApp.CacheSymbolFile(missing.c_str()), nullptr);
    EXPECT_EQ(theApp.CacheSymbolFile(folder_.c_str()), nullptr);
    EXPECT_EQ(theApp.CacheSymbolFile(nullptr), nullptr);
    // This file exists, so it gets past the checks that stop the missing file and the folder, and
    // fails only when it is opened as a drawing.
    ASSERT_TRUE(platform::write_file_atomic(folder_ + "/broken.gyw", "not a drawing"));
    EXPECT_EQ(theApp.CacheSymbolFile((folder_ + "/broken.gyw").c_str()), nullptr);
    EXPECT_EQ(cache.Count(), 1);
}

TEST_F(EngineFileCaches, AUsersDocumentIsReadFromAPrivateCopy)
{
    CTovwinDoc* user = Open(symbol_.c_str());
    ASSERT_NE(user, nullptr);
    // The flag is set so that the check below would notice a load that reset the user's document.
    user->SetModifiedFlag(1);
    const std::string dump = record_dump(*user);
    const std::string before = user->GetPathName();
    CacheFileEntry* entry = theApp.CacheSymbolFile(symbol_.c_str());
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->document, user);
    EXPECT_EQ(record_dump(*user), dump);
    EXPECT_EQ(user->GetPathName(), before);
    EXPECT_EQ(user->IsModified(), 1);
    EXPECT_EQ(TemporaryFiles(), 0);
}

TEST_F(EngineFileCaches, APurgeCountsReferringDocumentsOnce)
{
    // The same bytes under a second name make a different file, so symbol and overlay records
    // point at separate paths.
    const std::string overlay = folder_ + "/Site.gyw";
    std::string bytes;
    ASSERT_TRUE(platform::read_file(symbol_, bytes));
    ASSERT_TRUE(platform::write_file_atomic(overlay, bytes));
    CTovwinDoc* drawing = Open(nullptr);
    ASSERT_NE(drawing, nullptr);
    // Two records in one document must still give a use count of 1, not 2.
    for (int k = 0; k < 2; ++k) {
        const std::vector<Cgyz> cells = CachesReference(kPrimSymbol, symbol_);
        ASSERT_GE(drawing->AppendRecords(static_cast<int>(cells.size()), cells.data()), 0);
    }
    // The record spells the name SITE.gyw while the cache is asked for Site.gyw, so the purge has
    // to match canonical paths, not text.
    const std::vector<Cgyz> over = CachesReference(kPrimOverlay, folder_ + "/SITE.gyw");
    ASSERT_GE(drawing->AppendRecords(static_cast<int>(over.size()), over.data()), 0);
    ASSERT_NE(theApp.CacheSymbolFile(symbol_.c_str()), nullptr);
    ASSERT_NE(theApp.CacheOverlayFile(overlay.c_str()), nullptr);

    EXPECT_EQ(theApp.PurgeUnusedSymbols(), 0);
    EXPECT_EQ(theApp.SymbolCache().FindEntry(symbol_.c_str())->useCount, 1);
    EXPECT_EQ(theApp.PurgeUnusedOverlays(), 0);
    // A symbol record does not keep an overlay of the same file, nor the reverse.
    EXPECT_EQ(theApp.OverlayCache().FindEntry(overlay.c_str())->useCount, 1);

    Forget(drawing);
    EXPECT_EQ(theApp.PurgeUnusedOverlays(), 1);
    EXPECT_EQ(theApp.PurgeUnusedSymbols(), 1);
    EXPECT_EQ(theApp.OverlayCache().Count(), 0);
    // The load counter survives the purge, so a fresh load of the removed file shows as exactly
    // one more.
    const int loads = theApp.OverlayCache().Loads();
    ASSERT_NE(theApp.CacheOverlayFile(overlay.c_str()), nullptr);
    EXPECT_EQ(theApp.OverlayCache().Loads(), loads + 1);
}

}  // namespace
