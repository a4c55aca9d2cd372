/*
 * Routes the engine's service calls through one process-wide table of function pointers. The
 * application side fills the table, and the free functions here look it up again on every call, so
 * a hook set or cleared takes effect at the next call. A null hook is a normal state, answered
 * with the caller's fallback, an empty string, zero or a null pointer. The settings session works
 * on the same table, but brackets a stretch of reads with a pair of calls.
 */
#include "engine/records/engine_neighbours.h"

#include "platform/files/file_system.h"

EngineNeighbours& engine_neighbours()
{
    // Built at the first call, so code that runs during static initialisation can already install
    // hooks. It starts with every pointer null, and callers write through the returned reference.
    static EngineNeighbours hooks;
    return hooks;
}

const std::string& EngineTempFolder()
{
    const EngineNeighbours& hooks = engine_neighbours();
    // The result is a reference, so a hook has to return a string that outlives the call, not a
    // local one.
    return hooks.temp_folder ? hooks.temp_folder() : platform::private_temp_folder();
}

std::string EngineProfilePath()
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.profile_path ? hooks.profile_path() : std::string();
}

int EngineProfileInt(const char* section, const char* key, int fallback)
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.profile_int ? hooks.profile_int(section, key, fallback) : fallback;
}

std::string EngineProfileString(const char* section, const char* key, const std::string& fallback)
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.profile_string ? hooks.profile_string(section, key, fallback) : fallback;
}

double EngineProfileDouble(const char* section, const char* key, double fallback)
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.profile_double ? hooks.profile_double(section, key, fallback) : fallback;
}

EngineProfileSession::EngineProfileSession()
{
    const EngineNeighbours& hooks = engine_neighbours();
    // Nested sessions send true, true, false, false, so the hook has to count them. It should stay
    // the same while a session lives, since the destructor looks it up afresh.
    if (hooks.profile_hold) hooks.profile_hold(true);
}

EngineProfileSession::~EngineProfileSession()
{
    const EngineNeighbours& hooks = engine_neighbours();
    if (hooks.profile_hold) hooks.profile_hold(false);
}

CacheFileEntry* EngineCacheSymbolFile(const char* path)
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.cache_symbol_file ? hooks.cache_symbol_file(path) : nullptr;
}

CacheFileEntry* EngineCacheOverlayFile(const char* path)
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.cache_overlay_file ? hooks.cache_overlay_file(path) : nullptr;
}

int EnginePurgeUnusedSymbols()
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.purge_unused_symbols ? hooks.purge_unused_symbols() : 0;
}

CTovwinDoc* EngineFindOpenDocument(const char* path)
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.find_open_document ? hooks.find_open_document(path) : nullptr;
}

CTovwinDoc* EngineOpenAuxDocument(const char* path, int makeVisible, int addToRecent, int owner)
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.open_aux_document ? hooks.open_aux_document(path, makeVisible, addToRecent, owner) : nullptr;
}

CTovwinDoc* EngineOpenAuxDocumentCopy(const char* path, int makeVisible, int deleteCopy, int addToRecent, int owner)
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.open_aux_document_copy
               ? hooks.open_aux_document_copy(path, makeVisible, deleteCopy, addToRecent, owner)
               : nullptr;
}

SansyaWorkspace* EngineAreaWorkspace()
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.area_workspace ? hooks.area_workspace() : nullptr;
}

CTovwinDoc* EngineOpenCacheDocument(const char* path, int owner)
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.open_cache_document ? hooks.open_cache_document(path, owner) : nullptr;
}

CTovDocTemplate* EngineDocTemplate()
{
    const EngineNeighbours& hooks = engine_neighbours();
    return hooks.doc_template ? hooks.doc_template() : nullptr;
}
