// Command J39: a new drawing in place of the current one, behind a
// confirmation panel when the current drawing has unsaved changes.
#pragma once

// 1 when a new drawing was started, 0 when the user cancelled.
int cmd_new_drawing();
