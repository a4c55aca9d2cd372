#include "engine/records/engine_neighbours.h"

EngineNeighbours& engine_neighbours()
{
    static EngineNeighbours hooks;
    return hooks;
}
