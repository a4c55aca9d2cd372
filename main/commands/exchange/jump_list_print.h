// Printing from the jump list: every drawing whose FIX mark is set, in one
// run (into a PDF file when PDF output is on), and one drawing on a device
// context.  The page output belongs to printing; until it is installed both
// say that printing is not available and print nothing.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "main/host/table/xproc.h"

// The page output of a run: the drawings' stored paths, the output folder
// and name.  Returns what the run reports (0 when nothing was printed).
using JumpListFilesPrinter =
    std::function<int(const std::vector<std::string>& paths, const std::string& folder, const std::string& name)>;
void jump_list_set_files_printer(JumpListFilesPrinter printer);

// The local time the default PDF name is made from (null restores the
// system clock).
void jump_list_print_set_clock(std::function<std::tm()> clock);

// "Quorvel-JUMP_PDF-(yyyymmdd-hhmmss).pdf", or "xxxx<prefix>.pdf" when a
// PDF prefix is given.
std::string jump_list_print_default_name(const std::tm& now, const std::string& prefix);

// The stored paths of the list's FIX entries whose files exist, in list
// order.
std::vector<std::string> jump_list_fixed_paths();

// Returns the run's result, 0 when nothing was printed.
int jump_list_print_fixed_to_pdf();

// Prints the drawing of a stored path (or the current drawing when null)
// on the device context.  Returns 0; with read_ok given, whether the
// drawing could be read is written there.
int print_drawing_on_device(HostDC dc, const char* path, bool* read_ok = nullptr);
