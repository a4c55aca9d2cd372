/*
 * Holds the program's single classroom link and gets blocks either through it or straight from the
 * drawing file. The host starts, stops and informs the link through the functions that
 * link_install_hooks registers, while the table slot leads to lan_fetch_block. A start builds a
 * fresh LanLink from settings and hooks, and by default hands it the two extraction functions as
 * callbacks. The link's slot and the last announced path are shared by these functions and begin
 * anew with each start.
 */
#include "main/classroom/link/block_fetch.h"

#include <memory>

#include "main/drawlib/store/scratch_drawings.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/classroom/link/block_extract.h"
#include "main/classroom/link/lan_pack.h"
#include "platform/files/win_paths.h"
#include "platform/system/message_box.h"
#include "platform/widgets/window_system.h"

namespace {

std::unique_ptr<LanLink>& lan_program_slot()
{
    static std::unique_ptr<LanLink> link;
    return link;
}

// The drawing path last announced, so that repeated title updates for one drawing announce it
// once.
std::string lan_program_last_path;

}  // namespace

bool lan_extract_packed(const std::string& file, const std::string& block, std::string& packed)
{
    // The block comes from the file on disk: the unsaved changes of this
    // copy are not part of it.
    ScratchDrawingLease lease;
    ZumenRecord* w = lease.get();
    if (w == nullptr) return false;
    if (block_extract(file.c_str(), block.c_str(), w, nullptr) != 1) return false;
    return lan_pack_drawing(w, packed);
}

int lan_extract_into(ZumenRecord* z, const std::string& path, const std::string& block)
{
    return block_extract(path.c_str(), block.c_str(), z, nullptr) == 1 ? 1 : 0;
}

LanLink* lan_program_link() { return lan_program_slot().get(); }

int lan_fetch_block(ZumenRecord* z, const char* path, const char* block)
{
    if (z == nullptr) return 0;
    LanLink* link = lan_program_link();
    // A running link's result is returned as it is: a 0 from fetch is not retried against the file
    // here.
    if (link != nullptr && link->status() == LanLinkStatus::kRunning) return link->fetch(z, path, block);
    // No link: the block comes from the drawing file.
    return block_extract(path, block, z, nullptr) == 1 ? 1 : 0;
}

void link_fill_slots(Xproc* table)
{
    if (table == nullptr) return;
    table->lan_fetch_block = lan_fetch_block;
}

int lan_program_start_with(const LanSettings& settings, const LanLinkHooks* hooks)
{
    // The old link must be gone before its slot is refilled. With no link this returns -1, which
    // is ignored, so a first start and a restart take the same way.
    lan_program_stop();
    LanLinkHooks h;
    if (hooks != nullptr) {
        h = *hooks;
    } else {
        h.post_to_ui = [](std::function<void()> call) { platform::post_from_any_thread(std::move(call)); };
        h.show_message = [](const std::string& text) { platform::message_box(text, ""); };
        h.extract_packed = lan_extract_packed;
        h.extract_into = lan_extract_into;
    }
    lan_program_slot() = std::make_unique<LanLink>(settings, std::move(h));
    // A new link has announced nothing yet; without this a restart with the same drawing open
    // would stay silent.
    lan_program_last_path.clear();
    return lan_program_slot()->start(0);
}

int lan_program_start()
{
    const Xval* x = host_xval();
    if (x == nullptr) return -1;
    // The teacher is named by the installation (its system folder's
    // settings file), not by the user's own copy of it.
    const std::string install_ini = platform::to_posix_path(std::string(x->system_folder) + "TOV_V3.INI");
    return lan_program_start_with(
        lan_settings_read(platform::to_posix_path(x->host_ini_path), platform::find_existing_nocase(install_ini)),
        nullptr);
}

int lan_program_stop()
{
    if (lan_program_slot() == nullptr) return -1;
    // The link is still in its slot while it stops, and lan_program_link returns null only after
    // the reset.
    lan_program_slot()->stop();
    lan_program_slot().reset();
    return 0;
}

int lan_program_cleanup() { return 0; }

void lan_program_title_changed(const char* path, int modified)
{
    LanLink* link = lan_program_link();
    if (link == nullptr || path == nullptr) return;
    link->publish(path, modified != 0);
    // Saving or changing the same drawing publishes the new flag but announces nothing. An empty
    // path is published too, yet it leaves the last path alone, so closing and reopening one
    // drawing announces it once.
    if (path[0] != '\0' && lan_program_last_path != path) {
        lan_program_last_path = path;
        link->announce();
    }
}

void link_install_hooks()
{
    HostNeighbours& hooks = host_neighbours();
    hooks.lan_link_start = lan_program_start;
    hooks.lan_link_stop = lan_program_stop;
    hooks.lan_cleanup = lan_program_cleanup;
    hooks.lan_title_changed = lan_program_title_changed;
}
