// The entries of list widgets and the folder scans that fill them.
#pragma once

#include "main/host/table/panel_records.h"

int widget_list_add(Widget* widget, const char* text);
int widget_list_clear(Widget* widget);
// Slot 340: "ADD", "CL", "FIND.FILE", "FIND.DIR" (ignoring case); the
// entry count, -1 for a widget that is not a list.
int host_widget_list_command(Widget* widget, const char* command, const char* text,
                             const char* pattern);
// Adds the names of the files in the folder that match the mask (ignoring
// case), drops duplicates, sorts ignoring case and selects the given name,
// scrolled to the third line; the entry count.
int widget_list_fill_files(Widget* widget, const char* folder, const char* mask, const char* select);
// The same after clearing the list; -1 for a widget that is not a list.
int widget_list_fill_files_cleared(Widget* widget, const char* folder, const char* mask,
                                   const char* select);
// Slot 521: the sub-folders (every folder entry except ".") after clearing.
int widget_list_fill_folders(Widget* widget, const char* folder, const char* mask,
                             const char* select);
