// Filling the host callback table: every slot whose service lies in the
// host or below it (the drawing library, the drawing files) is set here,
// the slots the owner column of xproc_slots.def gives the host; the layers
// above the host (the shell, the built-in commands, the file services,
// printing) fill their own slots through the fillers they register
// (xproc_fill.h).  Slots of services not
// built yet stay null.  Each assignment is checked against the slot's
// prototype by the compiler.
#include "main/files/exchange/clipboard_exchange.h"
#include "main/files/exchange/dimension_file.h"
#include "main/drawlib/store/handle_api.h"
#include "main/host/services/clipboard_lines.h"
#include "main/host/services/clipboard_text_service.h"
#include "main/host/services/host_services.h"
#include "main/host/services/small_services.h"
#include "main/host/table/xproc_fill.h"

#include <algorithm>
#include <vector>

#include "main/drawlib/geometry/cutting.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_repair.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/file_identity.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/library_strings.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/store/named_values.h"
#include "main/drawlib/geometry/polyline_chain.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_display.h"
#include "main/drawlib/display/view_window.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/drawing_settings_copy.h"
#include "main/base/path_text.h"
#include "main/host/input/basic_input_wait.h"
#include "main/base/basic_utils.h"
#include "main/host/runner/command_runner.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/drawing/drag_transform.h"
#include "main/host/view/float_bar.h"
#include "main/base/host_strings.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/input/input_services.h"
#include "main/host/input/input_source.h"
#include "main/host/state/message_boxes.h"
#include "main/host/state/name_list.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/settings/settings_cache.h"
#include "main/host/settings/settings_services.h"
#include "main/host/drawing/temporary_primitives.h"
#include "main/host/input/type_ahead.h"
#include "main/host/input/typed_commands.h"
#include "main/host/view/view_services.h"
#include "main/host/services/work_texts.h"
#include "main/host/view/offscreen_bitmap.h"

namespace {

std::vector<HostTableFiller>& table_fillers()
{
    static std::vector<HostTableFiller> fillers;
    return fillers;
}

}  // namespace

void host_add_table_filler(HostTableFiller filler)
{
    if (filler == nullptr) return;
    auto& fillers = table_fillers();
    if (std::find(fillers.begin(), fillers.end(), filler) == fillers.end()) fillers.push_back(filler);
}

void host_remove_table_filler(HostTableFiller filler)
{
    auto& fillers = table_fillers();
    fillers.erase(std::remove(fillers.begin(), fillers.end(), filler), fillers.end());
}

Xproc* host_fill_callback_table(Xproc* t)
{
    if (t == nullptr) return nullptr;
    host_fill_own_slots(t);
    for (HostTableFiller filler : table_fillers()) filler(t);
    return t;
}

Xproc* host_fill_own_slots(Xproc* t)
{
    if (t == nullptr) return nullptr;
    // Every slot the host owns, by the name of its service.
#define QV_SLOT(n, owner, name, ret, params) QV_FILL_SLOT_##owner(name)
#define QV_NULL_SLOT(n)
#define QV_FILL_SLOT_host(name) t->name = name;
#define QV_FILL_SLOT_host_alias(name)
#define QV_FILL_SLOT_shell(name)
#define QV_FILL_SLOT_files(name)
#define QV_FILL_SLOT_print(name)
#define QV_FILL_SLOT_commands(name)
#include "main/host/table/xproc_slots.def"
#undef QV_SLOT
#undef QV_NULL_SLOT
#undef QV_FILL_SLOT_host
#undef QV_FILL_SLOT_host_alias
#undef QV_FILL_SLOT_shell
#undef QV_FILL_SLOT_files
#undef QV_FILL_SLOT_print
#undef QV_FILL_SLOT_commands
    // The slots whose host service has a name of its own.
    t->input_wait_event = host_basic_input_wait;  // 178
    t->input_event_ready = host_basic_input_ready;  // 179
    t->clipboard_put_text = host_clipboard_put_text;  // 491
    return t;
}
