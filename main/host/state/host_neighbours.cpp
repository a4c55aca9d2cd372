#include "main/host/state/host_neighbours.h"

HostNeighbours& host_neighbours()
{
    static HostNeighbours hooks{};
    return hooks;
}
