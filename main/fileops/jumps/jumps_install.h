// Puts the jump lists into the program: the list record and its file of
// the host's start-up and shut-down, the registration of every interactive
// open and save, and the commands J78, J268 and J269.  Called once before
// the host starts.
#pragma once

void files_jumps_install();
// The registration hook of the open and save services: stamps the path
// (saved 0 open time, 1 save time) in the host's list and makes its entry
// the current one; -1 when nothing was registered.
int jump_list_register_for_files(const char* path, int jump_mode, int saved);
