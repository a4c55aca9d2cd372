// The active attributes of the current drawing (layer, group, colour,
// line style) set on a small panel; whatever ends the panel, the values
// shown are kept.
#pragma once

void cmd_active_attributes();
