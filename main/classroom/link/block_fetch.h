// Slot 621: a block of another drawing fetched into a drawing.  While the
// classroom link runs and a relay is known, the copy that edits the drawing
// is asked for it; otherwise, or when that fails, the block is read from
// the drawing file (block_extract).  The program's one link lives here.
#pragma once

#include <string>

#include "main/host/table/xproc.h"
#include "main/classroom/link/lan_link.h"

// 2 when a running copy delivered the block, 1 when it was read from the
// file, 0 when neither worked.  On 1 or 2 the drawing holds the block and
// its base point as the paste origin.
int lan_fetch_block(ZumenRecord* z, const char* path, const char* block);

// The slots of the classroom link in a table.
void link_fill_slots(Xproc* table);

// The program's link: started at start-up when winsock_use is 1 (with the
// settings of the host's settings file), stopped at shut-down.
int lan_program_start();
int lan_program_stop();
int lan_program_cleanup();
void lan_program_title_changed(const char* path, int modified);
// The running link (null while the link is off).
LanLink* lan_program_link();
// Tests run the program's link with settings and hooks of their own
// (null hooks take the program's).
int lan_program_start_with(const LanSettings& settings, const LanLinkHooks* hooks);

// The hooks the link needs of the program: extraction on the UI thread.
bool lan_extract_packed(const std::string& file, const std::string& block, std::string& packed);
int lan_extract_into(ZumenRecord* z, const std::string& path, const std::string& block);

// Installs the link's start, stop and title hooks for the host core.
void link_install_hooks();
