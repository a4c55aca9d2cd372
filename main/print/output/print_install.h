// Puts printing into the program before the host starts: the slots of the
// print pipeline and the menu commands, the drawing-file printer of the
// jump list, and the view's print commands.
#pragma once

#include "main/host/table/xproc.h"

void print_install();
// The print commands J38, J67 and J69 with the built-in dispatcher.
void print_register_commands();
// The slots of printing in a table.
void print_fill_slots(Xproc* table);
