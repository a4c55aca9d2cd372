// The settings of STEELFIG's section command: the kind (fig_code, in the
// command's section), and per kind, in a section named after it, the last
// memory number, the output, rotation, offset and centre-cross settings,
// and eight quick memories of dimensions, reference point and mirroring.
#pragma once

#include "plugins/detail/steelfig/section_outline.h"

namespace steelfig {

// The settings section of a kind (CP932; "" for a code outside 300..304).
const char* section_name(int kind);

int read_kind();
void write_kind(int kind);
// The kind's quick_mem_number, brought into 0..7.
int read_memory_number(int kind);
void write_memory_number(int kind, int memory);
// All settings of the kind and its quick memory n.
void read_memory(int kind, int memory, SectionSettings& s);
void write_memory(int kind, int memory, const SectionSettings& s);

}  // namespace steelfig
