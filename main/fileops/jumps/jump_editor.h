// The jump-list editor behind the fourth zone of the J78 strip: a panel
// of ten entries a page in which the user chooses the entry to go to, sets
// the jump options, marks entries FIX, reorders, sorts, adds and deletes
// entries and loads and saves list files.
#pragma once

struct JumpList;

// The selected entry when the panel is left (the input result tells the
// button), or -1 when the batch printing of FIX entries was started.
int jump_list_edit();

// The entry shown in row r (0..9) of page p: (p x 10 + r) modulo 1000.
int jump_editor_entry_of_row(int page, int row);
// Sorts by a column (0 name, 1 folder, 2 open time) in the direction, then
// flips the direction.
void jump_editor_sort(JumpList& list, int column, int& direction);
// "全行削除": removes every entry without a FIX mark; the current entry
// stays.
void jump_editor_delete_unfixed(JumpList& list);
// A right click on a row's entry while `selected` is selected: another
// entry is swapped with it (the selected entry moves to the clicked
// place); on the selected entry itself 1 asks for its removal, 0 refuses
// it (current: notice sound; FIX: warning sound).  Returns what to do:
// 0 nothing, 1 swapped, 2 ask for removal.
int jump_editor_right_click(JumpList& list, int& selected, int entry);
