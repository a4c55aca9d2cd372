// J69: the right-button help on or off.
#pragma once

void cmd_toggle_help();
