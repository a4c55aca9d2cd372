// Expanding reference figures into the current drawing: the internal
// update of every reference or of the selected ones, the expansion of
// external references from other drawings, the copy of a definition that
// the drag preview and the immediate expansion place, and the deletion of
// expansions.  Copies are appended behind the list and joined by clearing
// the end markers in front of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/common/plugin_core.h"

namespace blklink {

// Every internal reference of every definition; with `finalise` the
// expansions take group numbers of their own, the reference markers go
// and the definitions (frames and markers) leave the drawing.
void update_internal_references(ZumenRecord* z, bool finalise);
// The internal references whose group holds a reference marker among the
// slots first .. end - 1 (what a selection left there).
void update_selected_internal_references(ZumenRecord* z, int first, int end);
// Every external reference among the slots first .. end - 1 (end -1: up to
// the end marker), fetched from its drawing file; with `groups` only those
// whose group is flagged there.
void expand_external_references(ZumenRecord* z, int first, int end, bool finalise,
                                const std::vector<uint8_t>* groups = nullptr);
// Flags of the groups that hold a reference marker among the slots
// first .. end - 1.
std::vector<uint8_t> reference_groups(ZumenRecord* z, int first, int end);

// A cleaned copy of the definition a marker text names, behind the list's
// end marker, for the drag preview and the immediate expansion.
struct DefinitionCopy {
    bool found = false;  // false: no such definition, or it spans nothing
    int before = -1;     // the end marker in front of the copy
    double scale = 1;
    double base_x = 0, base_y = 0;
};
DefinitionCopy extract_definition_copy(ZumenRecord* z, const std::string& marker_text);

// Deletes the expansions of the references among the slots first .. end
// - 1: every primitive of their groups except the reference markers.
void delete_expansions(ZumenRecord* z, int first, int end);

// The absolute path of an external reference's file, against the folder
// of the drawing.
std::string absolute_reference_path(ZumenRecord* z, const std::string& file);

}  // namespace blklink
