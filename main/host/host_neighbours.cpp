/*
 * Builds the hook set on first call, whatever the initialisation order between files.
 */
#include "main/host/host_neighbours.h"

HostNeighbours& host_neighbours()
{
    static HostNeighbours hooks{};
    return hooks;
}
