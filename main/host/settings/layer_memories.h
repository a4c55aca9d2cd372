// The ten layer-state memories of the typed "SL" and "AL" commands: 300
// characters each, "0" or "1" per layer; all "1" at start-up.
#pragma once

constexpr int HOST_LAYER_MEMORIES = 10;
constexpr int HOST_LAYER_MEMORY_SIZE = 300;

// Memory k (0..9), 300 characters (not zero-terminated).
char* host_layer_memory(int k);
void host_reset_layer_memories();
