/*
 * Memory k starts at k * 300 in one block, which holds zero bytes until host_reset_layer_memories
 * fills it.
 */
#include "main/host/settings/layer_memories.h"

#include <cstring>

namespace {
char g_memories[HOST_LAYER_MEMORIES * HOST_LAYER_MEMORY_SIZE];
}

char* host_layer_memory(int k)
{
    if (k < 0 || k >= HOST_LAYER_MEMORIES) return nullptr;
    return g_memories + k * HOST_LAYER_MEMORY_SIZE;
}

void host_reset_layer_memories() { std::memset(g_memories, '1', sizeof g_memories); }
