// Command J37 "ファイル管理": the file browser at the cursor, a small
// panel to open or register the file picked there, and the drawing list of
// the folder (at once with the list-first switch "優先").
#pragma once

// 1 when the run ended in the drawing list, 0 otherwise.
int cmd_manage_files();

// Puts the file manager into the program: J37 and slots 516 and 518.
void files_browser_install();
