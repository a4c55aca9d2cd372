// The name list of the host state record: a growable list of names looked
// up ignoring case.  It holds the display-procedure names (settings value
// "udisp_proc_name"), which the view runs after each full redraw while
// udisp_proc_on is 1.  Entries 0 .. count - 1 are host strings.
#pragma once

// Index of the name, adding it when missing (index < 0: any position; see
// name_list.cpp).  -1 for a null name or when no host state exists.
int host_name_list_index(const char* name, int index);
// 1 when the first entry equal to the name (ignoring case) was freed and
// removed, the entries after it moving down; 0 when it is not in the list.
int host_name_list_remove(const char* name);
// Makes room: fewer than 10 free entries grow the list by 100.
void host_grow_name_list();
// Frees every name and the array; count, capacity and array become zero.
void host_free_name_list();
