/*
 * Fills, resets and empties the document's picture caches. SetCachedBitmap puts a copy of a DIB
 * into an image entry, creating the entry's bitmap object on first use. Metafiles are loaded and
 * freed through the hooks in engine_neighbours(), so the delete hook has to be in place whenever
 * an entry holding a handle is reset or destroyed.
 */
#include "engine/document/storage/document_caches.h"

#include <cstring>
#include <new>

#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"

MetafileCacheEntry::~MetafileCacheEntry()
{
    if (metafile != nullptr && engine_neighbours().delete_metafile != nullptr)
        engine_neighbours().delete_metafile(metafile);
}

void CTovwinDoc::InitImageCacheEntry(ImageCacheEntry& entry)
{
    entry.path.clear();
    entry.name.clear();
    entry.fileTime = 0;
    entry.loadedTime = 0;
    entry.bitmap.reset();
    entry.secondBitmap.reset();
    entry.value1 = 0.0;
    entry.value2 = 1.0;
}

void CTovwinDoc::InitFileCacheEntry(MetafileCacheEntry& entry)
{
    entry.path.clear();
    entry.name.clear();
    entry.loadedTime = 0;
    if (entry.metafile != nullptr && engine_neighbours().delete_metafile != nullptr)
        engine_neighbours().delete_metafile(entry.metafile);
    // Null keeps the destructor from freeing the same handle again.
    entry.metafile = nullptr;
}

CachedBitmap* CTovwinDoc::SetCachedBitmap(ImageCacheEntry& entry, const uint8_t* dib, std::size_t size,
                                          double value1, double value2)
{
    if (!entry.bitmap) {
        if (!engine::AllocationAllowed()) return nullptr;
        entry.bitmap.reset(new (std::nothrow) CachedBitmap);
        if (!entry.bitmap) return nullptr;
    }
    if (dib != nullptr && size > 0) {
        // A copy the entry owns; when memory is short the entry keeps the
        // picture it had.
        engine::ByteBlock copy;
        if (!copy.Allocate(size)) return nullptr;
        std::memcpy(copy.data(), dib, size);
        entry.bitmap->dib = std::move(copy);
    }
    // Stored after the copy has succeeded, so a failed call leaves both as they were. With a null
    // dib or a size of 0 the picture stays and these still change.
    entry.value1 = value1;
    entry.value2 = value2;
    return entry.bitmap.get();
}

void CTovwinDoc::ClearImageCache() { m_ImageCache.clear(); }

void CTovwinDoc::ClearMetafileCache() { m_MetafileCache.clear(); }

void* CTovwinDoc::LoadMetafile(const char* path)
{
    if (path == nullptr || engine_neighbours().load_metafile == nullptr) return nullptr;
    return engine_neighbours().load_metafile(path);
}
