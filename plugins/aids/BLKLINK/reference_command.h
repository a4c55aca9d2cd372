// BLKLINK: the command of reference figures with its option panel and its
// six modes (define, place, update, delete, jump, finalise).  The mode
// commands preset the mode and run the same command.
#pragma once

namespace blklink {

// The command; `preset_mode` 0..5 is written into the settings first
// (-1 keeps the mode the settings hold).
void reference_command(int preset_mode);

}  // namespace blklink
