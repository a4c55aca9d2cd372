// The commands of tierbook: Tierbook (the table of all layers in the
// parameter panel, edited, read and written as files, sorted by name,
// turned double-byte, reset, and a row made active) and LChange (the
// drawing's layers renumbered by name from a layer-name file).
#pragma once

namespace tierbook {

void layer_name_table();
void layer_change_by_name();

}  // namespace tierbook
