// Puts printing into the program before the host starts: the slots of the
// print pipeline and the menu commands, the drawing-file printer of the
// jump list, and the view's print commands.
#pragma once

void print_install();
