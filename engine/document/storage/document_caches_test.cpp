/*
 * Checks who owns cached pictures and when they are released. A fake metafile loader, set into
 * engine_neighbours() by the fixture, counts the handles it frees, so a handle can be followed
 * through reset, clearing and closing of the document. Image entries are checked for copying and
 * for a failed allocation.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/support/engine_memory.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"

namespace {

// Metafile handles of a fake loader: which were made and which freed.
std::vector<std::string> g_loaded;
int g_freed = 0;
void* FakeLoad(const char* path)
{
    if (std::strstr(path, ".emf") == nullptr) return nullptr;
    g_loaded.push_back(path);
    // A heap int gives a distinct non-null handle, which FakeDelete must delete as the same type.
    return new int(static_cast<int>(g_loaded.size()));
}
void FakeDelete(void* metafile)
{
    delete static_cast<int*>(metafile);
    ++g_freed;
}

struct CacheTest : ::testing::Test {
    void SetUp() override
    {
        g_loaded.clear();
        g_freed = 0;
        engine_neighbours().load_metafile = FakeLoad;
        engine_neighbours().delete_metafile = FakeDelete;
    }
    // A member is constructed before SetUp and destroyed after the test body, so a document local
    // to the body is gone before this object.
    ScopedEngineNeighbours hooks;
};

TEST_F(CacheTest, BitmapsAreCopiedAndEntriesCleared)
{
    auto doc = CTovwinDoc::CreateObject();
    auto entry = std::make_unique<ImageCacheEntry>();
    entry->path = "C:\\pictures\\plan.bmp";
    entry->fileTime = 5;
    const std::vector<uint8_t> dib = {40, 0, 0, 0, 1, 2, 3, 4};
    CachedBitmap* bitmap = doc->SetCachedBitmap(*entry, dib.data(), dib.size(), 2.5, 0.5);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->dib.size(), dib.size());
    EXPECT_EQ(std::memcmp(bitmap->dib.data(), dib.data(), dib.size()), 0);
    EXPECT_NE(bitmap->dib.data(), dib.data());
    EXPECT_EQ(entry->value1, 2.5);
    EXPECT_EQ(entry->value2, 0.5);
    // A second picture goes into the same bitmap object.
    const std::vector<uint8_t> other = {40, 0, 0, 0, 9};
    EXPECT_EQ(doc->SetCachedBitmap(*entry, other.data(), other.size(), 1, 1), bitmap);
    EXPECT_EQ(bitmap->dib.size(), other.size());
    // Memory short: null, and the entry keeps the picture it had.
    engine::FailAllocation(1);
    // The entry already has its bitmap object, so the failure falls on the copy, before the old
    // bytes or the two values are touched.
    EXPECT_EQ(doc->SetCachedBitmap(*entry, dib.data(), dib.size(), 7, 7), nullptr);
    engine::FailAllocation(0);
    EXPECT_EQ(bitmap->dib.size(), other.size());

    // This destroys the CachedBitmap, so the pointer bitmap must not be used from here on.
    doc->InitImageCacheEntry(*entry);
    EXPECT_TRUE(entry->path.empty());
    EXPECT_EQ(entry->fileTime, 0);
    EXPECT_EQ(entry->bitmap, nullptr);
    EXPECT_EQ(entry->value1, 0.0);
    EXPECT_EQ(entry->value2, 1.0);

    doc->m_ImageCache.push_back(std::move(entry));
    doc->ClearImageCache();
    EXPECT_TRUE(doc->m_ImageCache.empty());
}

TEST_F(CacheTest, MetafilesAreFreedThroughTheLoader)
{
    auto doc = CTovwinDoc::CreateObject();
    EXPECT_EQ(doc->LoadMetafile("C:\\pictures\\not-a-metafile.txt"), nullptr);
    for (const char* path : {"C:\\a.emf", "C:\\b.emf", "C:\\c.emf"}) {
        auto entry = std::make_unique<MetafileCacheEntry>();
        entry->path = path;
        entry->metafile = doc->LoadMetafile(path);
        ASSERT_NE(entry->metafile, nullptr);
        doc->m_MetafileCache.push_back(std::move(entry));
    }
    // Frees the handle of a.emf at once but leaves the entry in the cache, now with a null handle.
    doc->InitFileCacheEntry(*doc->m_MetafileCache[0]);
    EXPECT_EQ(doc->m_MetafileCache[0]->metafile, nullptr);
    EXPECT_EQ(g_freed, 1);
    doc->ClearMetafileCache();
    // Two more, for b.emf and c.emf: the entry reset above has nothing left to free, so 1 + 2 = 3.
    EXPECT_EQ(g_freed, 3);
    EXPECT_TRUE(doc->m_MetafileCache.empty());

    // Closing the document empties both caches.
    auto entry = std::make_unique<MetafileCacheEntry>();
    entry->metafile = doc->LoadMetafile("C:\\d.emf");
    doc->m_MetafileCache.push_back(std::move(entry));
    doc->m_ImageCache.push_back(std::make_unique<ImageCacheEntry>());
    doc->OnCloseDocument();
    EXPECT_EQ(g_freed, 4);
    EXPECT_TRUE(doc->m_ImageCache.empty());
}

}  // namespace
