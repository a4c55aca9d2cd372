// The caches of symbol and overlay drawings: a drawing that records refer
// to is loaded once into an engine document of its own (detached from its
// file), and every referring record shares that entry until no open
// document refers to the file.  Files are told apart by their canonical
// POSIX path, so two spellings of one file (letter case, "..", links) are
// one entry.  A cached file is not reloaded when it changes on disk, and
// the caches have no size limit: the program unloads the engine after each
// conversion, so a cache lives for one conversion.
#pragma once

#include <ctime>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/record_cell.h"
#include "platform/files/file_system.h"

class CTovwinDoc;

// Closes an auxiliary document: emptied, closed and freed.
void CloseAuxDocument(CTovwinDoc* doc);

struct CacheFileEntry {
    CacheFileEntry() = default;
    CacheFileEntry(const CacheFileEntry&) = delete;
    CacheFileEntry& operator=(const CacheFileEntry&) = delete;
    ~CacheFileEntry();

    std::string path;           // as asked for (a stored path)
    std::string canonicalPath;  // the file it names
    std::string fileName;       // name and extension
    platform::FileTime fileTime = 0;
    std::time_t lastUse = 0;
    int useCount = 1;
    CTovwinDoc* document = nullptr;      // owned
    std::vector<Cgyz> records;           // the prepared records, end cell included
    int recordCount = 0;
    std::vector<Cgyz> originalRecords;   // as loaded
    int originalCount = 0;
};

class EngineFileCache {
public:
    // recordType: 23 symbols, 24 overlays; owner: the owner value of the
    // documents it opens (1 symbols, 2 overlays).
    EngineFileCache(int recordType, int owner) : recordType_(recordType), owner_(owner) {}

    // The entry of the file, loaded on the first lookup; null when the file
    // is missing, not an ordinary file or cannot be opened.
    CacheFileEntry* CacheFile(const char* path);
    // The entry of the file when it is cached, else null.
    CacheFileEntry* FindEntry(const char* path);
    // Counts for each entry the documents of the engine that refer to its
    // file (a document once however many records it holds) and removes the
    // entries no document refers to: their number.
    int PurgeUnused();
    // Removes every entry (closing its document when asked; else the
    // document is left to whoever still holds it).
    void Clear(int deleteDocuments);
    int Count() const { return static_cast<int>(entries_.size()); }
    // Documents loaded since the cache was made (a measure for tests).
    int Loads() const { return loads_; }

private:
    int recordType_;
    int owner_;
    int loads_ = 0;
    std::list<std::unique_ptr<CacheFileEntry>> entries_;
};

// The canonical POSIX path of a stored path's file; empty when it names none.
std::string CacheCanonicalPath(const char* storedPath);
