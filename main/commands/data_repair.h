// Repairing the current drawing's primitive list with the drawing library's
// repair (optionally deleting lines of length zero), compacting it and
// reporting how many slots were repaired or discarded.
#pragma once

void cmd_data_repair();
