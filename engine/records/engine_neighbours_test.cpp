/*
 * Checks both sides of the service functions: the answers they give with null hooks, and the
 * passing on of arguments and results with hooks installed. Both tests write straight into the
 * shared table, so each first makes a scope object that copies it and puts it back at the end.
 */
#include "engine/records/engine_neighbours.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/file_system.h"

namespace {

// Without an application object the services answer as an engine without
// one: the process's own temporary folder, every profile value its
// fallback, no documents.
TEST(EngineNeighbours, ApplicationServicesWithoutTheApplication)
{
    // Has to come before the first change to the table, because its constructor takes the copy
    // that is restored.
    ScopedEngineNeighbours saved;
    EngineNeighbours& hooks = engine_neighbours();
    hooks.temp_folder = nullptr;
    hooks.profile_path = nullptr;
    hooks.profile_int = nullptr;
    hooks.profile_string = nullptr;
    hooks.profile_double = nullptr;
    hooks.cache_symbol_file = nullptr;
    hooks.cache_overlay_file = nullptr;
    hooks.purge_unused_symbols = nullptr;
    hooks.find_open_document = nullptr;
    hooks.open_aux_document = nullptr;
    hooks.open_aux_document_copy = nullptr;
    hooks.area_workspace = nullptr;

    // Compares addresses, not text: the service must hand out the very same string object, not an
    // equal copy.
    EXPECT_EQ(&EngineTempFolder(), &platform::private_temp_folder());
    EXPECT_EQ(EngineProfilePath(), "");
    EXPECT_EQ(EngineProfileInt("General", "nDrawOrder", 4), 4);
    EXPECT_EQ(EngineProfileString("MDL", "SymbolPath", "C:\\SYM"), "C:\\SYM");
    EXPECT_DOUBLE_EQ(EngineProfileDouble("DWGRead", "TextMagFactor", 0.5), 0.5);
    EXPECT_EQ(EngineCacheSymbolFile("C:\\A.GYZ"), nullptr);
    EXPECT_EQ(EngineCacheOverlayFile("C:\\A.GYZ"), nullptr);
    EXPECT_EQ(EnginePurgeUnusedSymbols(), 0);
    EXPECT_EQ(EngineFindOpenDocument("C:\\A.GYZ"), nullptr);
    EXPECT_EQ(EngineIsDocumentOpen("C:\\A.GYZ"), 0);
    EXPECT_EQ(EngineOpenAuxDocument(nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(EngineOpenAuxDocumentCopy("C:\\A.GYZ", 0, 1, 0, 0), nullptr);
    EXPECT_EQ(EngineAreaWorkspace(), nullptr);
}

// Installed hooks are what the services answer with.
TEST(EngineNeighbours, ApplicationServicesCallTheirHooks)
{
    ScopedEngineNeighbours saved;
    EngineNeighbours& hooks = engine_neighbours();
    // The hooks are plain function pointers, so these lambdas can't capture anything; what they
    // see comes in through their arguments.
    hooks.profile_int = [](const char*, const char* key, int fallback) {
        return std::string(key) == "n" ? 9 : fallback;
    };
    hooks.profile_string = [](const char* section, const char*, const std::string&) { return std::string(section); };
    hooks.profile_double = [](const char*, const char*, double fallback) { return fallback * 2; };
    hooks.purge_unused_symbols = []() { return 3; };
    EXPECT_EQ(EngineProfileInt("S", "n", 1), 9);
    // The hook is called here too: "m" isn't its key, so it returns the fallback 1 it was given.
    EXPECT_EQ(EngineProfileInt("S", "m", 1), 1);
    EXPECT_EQ(EngineProfileString("Sec", "k", ""), "Sec");
    // The hook doubles the fallback, so 2.5 from 1.25 shows that the fallback reaches it.
    EXPECT_DOUBLE_EQ(EngineProfileDouble("S", "k", 1.25), 2.5);
    EXPECT_EQ(EnginePurgeUnusedSymbols(), 3);
}

}  // namespace
