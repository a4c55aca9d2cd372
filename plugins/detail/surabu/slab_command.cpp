/*
 * Runs the SURABU command as a loop of panel and drawing stage over one shared SlabRun, and draws
 * its preview while a stage waits for input. run_slab_command loads the keys and memories, then
 * alternates the panel with the stage the making mode picks until the panel reports an end. The
 * stages put preview_mode and the leader or hook values into that SlabRun; slab_rubber_band reads
 * them, rebuilds the shapes in the work area at the cursor and draws them.
 */
#include "plugins/detail/surabu/slab_command.h"

#include "plugins/common/host_steps.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/surabu/slab_stages.h"

namespace surabu {

SlabRun& slab_run()
{
    static SlabRun run;
    return run;
}

void run_slab_command()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    SlabRun& r = slab_run();
    // Must come before the reset: a fresh SlabRun no longer holds the pointers to the texts.
    free_run_texts(r);
    r = SlabRun{};
    r.memory_folder = folder_of(plugkit::ini_path());
    open_symbols(r);
    read_command_keys(r);
    slab_memory_load(r, r.bar_memory);
    slab_attr_load(r, r.attr_memory);
    load_slab_names(r);
    for (;;) {
        const bool left = slab_panel(r);
        // Saved before the test for the end, so settings changed in the last panel are kept as
        // well.
        slab_memory_save(r, r.bar_memory);
        slab_attr_save(r, r.attr_memory);
        write_command_keys(r);
        if (!left) break;
        symbols_in_range(r);
        switch (r.making_mode) {
        case 1: leaders_only(r); break;
        case 2: anchorage_only(r); break;
        default: full_drawing(r); break;
        }
    }
    close_symbols(r);
    free_run_texts(r);
    r = SlabRun{};
}

void slab_rubber_band()
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return;
    SlabRun& r = slab_run();
    const int work = plugkit::work_area_start();
    if (plugkit::cursor_drawn() == 1) {
        const plugkit::Point c = plugkit::cursor_point();
        const SlabPoint at{plugkit::host<&Xproc::screen_to_world_x>(c.x),
                           plugkit::host<&Xproc::screen_to_world_y>(c.y)};
        switch (r.s.preview_mode) {
        case kSnapLeader: {
            const int bar = snapped_bar(r.bars, at);
            if (bar >= 0) {
                r.s.leader_anchor = r.bars[static_cast<size_t>(bar)];
                write_leader(r, work);
            }
            break;
        }
        case kLeaderHeight: {
            const double sig = slab_sigma();
            r.s.leader_height = sig > 0 ? (at.y > r.s.leader_anchor.y ? at.y - r.s.leader_anchor.y
                                                                       : r.s.leader_anchor.y - at.y) /
                                              sig
                                        : 0;
            write_leader(r, work);
            break;
        }
        case kHookPreview:
            // A refused position empties the work area; otherwise the hook of the last good
            // position would be drawn again.
            if (!write_hook(r, work, at)) plugkit::put_end_marker(work);
            break;
        case kFreeLeader:
            r.s.leader_anchor = at;
            write_leader(r, work);
            break;
        default: break;
        }
    }
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), work, 7, plugkit::temp_draw_width(),
                                               0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
}

}  // namespace surabu
