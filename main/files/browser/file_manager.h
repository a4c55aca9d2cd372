// Command J37 "ファイル管理": the drawing list of the current drawing's
// folder, to open, register, delete and comment drawings.
#pragma once

// 1 when the run ended in the drawing list.
int cmd_manage_files();

// Puts the file manager into the program: J37 and slot 518.
void files_browser_install();
