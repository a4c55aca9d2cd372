#include "main/print/link/block_fetch.h"

#include "main/print/link/block_extract.h"

int lan_fetch_block(ZumenRecord* z, const char* path, const char* block)
{
    if (z == nullptr) return 0;
    // No relay of the classroom link is known, so no running copy is
    // asked: the block comes from the drawing file.
    return block_extract(path, block, z, nullptr) == 1 ? 1 : 0;
}

void link_fill_slots(Xproc* table)
{
    if (table == nullptr) return;
    table->lan_fetch_block = lan_fetch_block;
}
