// Continuous printing (slot 653): drawing files printed one after another,
// each as one page: on the printer as one document, into one PDF with a
// page per drawing, or into one PDF per drawing.  Each file is read into a
// drawing of its own; the user's drawing is never touched.  Shift held
// after a page asks whether to stop.
#pragma once

#include <string>
#include <vector>

// paths: the stored paths back to back (not terminated), total_length
// bytes; offsets and lengths of the count entries (an entry outside the
// buffer is skipped); folder for PDF output; name_buffer (512 bytes): the
// document name, the combined PDF's name, or (one PDF per drawing)
// overwritten with each PDF's path.  Returns the files handed to the
// printer (unreadable ones included), 0 without lengths or when the job
// does not start.
int print_marked_jump_files(const char* paths, int total_length, int count, const int* offsets, const int* lengths,
                            const char* folder, char* name_buffer);

// The same for a list of stored paths (the jump list's FIX printing).
int print_file_list(const std::vector<std::string>& paths, const std::string& folder, const std::string& name);
