// The document's caches of pictures its records show: images (kept as
// packed DIBs: header, colour table, bits) and metafiles (handles of the
// metafile loader, freed through it).  Entries are made and looked up by the
// picture code; the document frees them when its contents go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/support/engine_memory.h"

// A bitmap held by the engine: one packed DIB.
struct CachedBitmap {
    engine::ByteBlock dib;
};

struct ImageCacheEntry {
    std::string path;         // full path (stored form)
    std::string name;         // file name
    int64_t fileTime = 0;     // last write of the file, nanoseconds since 1970
    int64_t loadedTime = 0;   // when the entry was loaded or last looked up
    std::unique_ptr<CachedBitmap> bitmap;
    std::unique_ptr<CachedBitmap> secondBitmap;
    double value1 = 0.0;
    double value2 = 1.0;
};

struct MetafileCacheEntry {
    MetafileCacheEntry() = default;
    MetafileCacheEntry(const MetafileCacheEntry&) = delete;
    MetafileCacheEntry& operator=(const MetafileCacheEntry&) = delete;
    // Frees the metafile through the loader.
    ~MetafileCacheEntry();

    std::string path;
    std::string name;
    int64_t loadedTime = 0;
    void* metafile = nullptr;  // handle of the metafile loader
};
