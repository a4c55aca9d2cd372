// Puts the drawing-file services that ask the user into the program: the
// open and save slots of the table, the commands J39 and J258 and the save
// panel at exit.  Called once before the host starts.
#pragma once

void files_install_services();
